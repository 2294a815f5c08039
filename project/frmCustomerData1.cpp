/*
 * Shows and edits the project's customers one at a time, with the selector list as the single way
 * from one to the next. InitCustomerData reads the customers; a selection then reaches
 * SelectorClicked, which saves the customer shown before it loads the chosen one. m_current is a
 * position from 1, with 0 for none. Because code also changes the selector, m_filling silences its
 * handler altogether, while m_busy lets it update the Previous and Next buttons but not save or
 * load.
 */
#include "project/frmCustomerData1.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "project/RecordPageFuncs.h"
#include "shell/FormStack.h"
#include "shell/GuidedEntry.h"
#include "shell/KeyFilters.h"
#include "shell/PageRegistry.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ui_frmCustomerData1.h"

#include <QCoreApplication>
#include <QPushButton>

namespace {

const QString kFormName = QStringLiteral("frmCustomerData1");
// Limits what InitCustomerData reads: customers after the fiftieth in ID order do not appear in
// the selector.
constexpr int kMaxCustomers = 50;

} // namespace

frmCustomerData1::frmCustomerData1() : HubRecordPage(kFormName), m_ui(std::make_unique<Ui::frmCustomerData1>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();
    SetUpAddressBoxes(Address(), {m_ui->ckVornParticipant});
    connect(m_ui->cmbSelCust, &QComboBox::currentIndexChanged, this, [this] { SelectorClicked(); });
}

frmCustomerData1::~frmCustomerData1() = default;

void frmCustomerData1::FormLoad()
{
    // Filling the boxes is not an edit, so the flag is put back to what it was.
    const bool changed = DataChanged;
    m_busy = true;
    FillStatesCombo(m_ui->cmbState);
    m_ui->cmbState->setCurrentIndex(-1);
    LoadStepTooltips(this);
    m_busy = false;
    DataChanged = changed;
}

void frmCustomerData1::InitCustomerData()
{
    // Tells DoFormDisplay that the customers are already read, so it does not read them again.
    m_prepared = true;
    ReadProjectAndSponsor();

    ado::Recordset rs;
    m_customers.clear();
    rs.Open(QStringLiteral("SELECT * FROM Customer ORDER BY ID"), WorkingConnection, ado::adOpenStatic,
            ado::adLockReadOnly);
    while (!rs.Eof() && m_customers.size() < kMaxCustomers) {
        // Positions follow the order of the IDs, so the customer at position 1 is the one with the
        // lowest ID.
        m_customers.append(CustomerEntry{SafeCInt(rs[QStringLiteral("ID")].Value()),
                                         SafeCStr(rs[QStringLiteral("Name")].Value()).trimmed()});
        rs.MoveNext();
    }
    rs.Close();
    FillCustomerSelector();
    // No customer is shown yet. SaveRecord then has nothing to write, and a first choice of
    // position 1 still counts as a move.
    m_current = 0;
    CenterForm(this, false);
    const bool changed = DataChanged;
    if (ProjectType == 1) {
        m_ui->ckVornParticipant->setEnabled(true);
    } else {
        m_ui->ckVornParticipant->setEnabled(false);
        m_ui->ckVornParticipant->setChecked(false);
    }
    DataChanged = changed;
    m_ui->txtHostCustName->setFocus();
}

// Rebuilds the entries from m_customers, as "1 - Plant A" or "2 - Unnamed", and leaves none
// selected; a caller that wants one selects it afterwards. m_filling keeps the clearing and adding
// from reaching SelectorClicked.
void frmCustomerData1::FillCustomerSelector()
{
    m_filling = true;
    m_ui->cmbSelCust->clear();
    for (int i = 0; i < m_customers.size(); ++i) {
        const QString& name = m_customers[i].name;
        m_ui->cmbSelCust->addItem(QString::number(i + 1)
                                  + (name.isEmpty() ? QStringLiteral(" - Unnamed") : QStringLiteral(" - ") + name));
    }
    m_ui->cmbSelCust->setCurrentIndex(-1);
    m_filling = false;
}

// Takes a position from 1 and ignores one outside the list. The change of index runs
// SelectorClicked before this returns, so saving and loading are done by then.
void frmCustomerData1::SelectPosition(int position)
{
    if (position >= 1 && position <= m_ui->cmbSelCust->count())
        m_ui->cmbSelCust->setCurrentIndex(position - 1);
}

void frmCustomerData1::LoadCustomer()
{
    const bool changed = DataChanged;
    FillCustomerSelector();
    // The position equals m_current, so the handler only sets the Previous and Next buttons and
    // does not load again.
    SelectPosition(m_current);
    const qint16 customerID = m_current >= 1 && m_current <= m_customers.size() ? m_customers[m_current - 1].id : 0;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Customer WHERE ID=?"), WorkingConnection, ado::adOpenStatic,
            ado::adLockReadOnly, {customerID});
    ShowAddress(Address(), rs);
    m_ui->ckVornParticipant->setChecked(!rs.Eof() && SafeCInt(rs[QStringLiteral("FTParticipant")].Value()) == 1);
    // A box that is not offered stays unticked even when the row holds 1, and the next save then
    // writes 0.
    if (!m_ui->ckVornParticipant->isEnabled())
        m_ui->ckVornParticipant->setChecked(false);
    rs.Close();
    DataChanged = changed;
}

bool frmCustomerData1::SaveRecord()
{
    // With no customer shown there is nothing to save, and that counts as success, so the first
    // selection is not held up.
    if (m_current < 1 || m_current > m_customers.size())
        return true;
    if (!MaskedBoxesWhole(this))
        return false;
    CustomerEntry& entry = m_customers[m_current - 1];
    // Missing required fields do not stop the save; they are recorded with the row.
    const bool missing = !GetMissingRequiredFields(this).isEmpty();
    // The values are bound by position: the address in the order of kAddressColumns, then sponsor,
    // participant and the ID of the WHERE clause. Both places must change together.
    const QVariantList values =
        AddressValues(Address()) + QVariantList{m_sponsorID, m_ui->ckVornParticipant->isChecked() ? 1 : 0, entry.id};
    const bool saved = SaveInOneTransaction(QStringLiteral("The customer"), [&] {
        WorkingConnection->Execute(QStringLiteral("UPDATE Customer SET ") + kAddressColumns
                                       + QStringLiteral(", SponsorID=?, FTParticipant=? WHERE ID=?"),
                                   values);
        UpdateMissingData(kFormName, entry.id, 3, missing);
    });
    // The selector takes its texts from this entry, so the name follows only once the row is
    // written.
    if (saved)
        entry.name = m_ui->txtHostCustName->text().trimmed();
    return saved;
}

void frmCustomerData1::SelectorClicked()
{
    if (m_filling)
        return;
    const int index = m_ui->cmbSelCust->currentIndex();
    if (index < 0)
        return;
    const int position = index + 1;
    // Done before the test of m_busy, since LoadCustomer relies on it. At position 1 of 3 only
    // Next is enabled, at 3 of 3 only Previous, and with a single customer neither.
    m_cmdPreviousPage->setEnabled(position != 1);
    m_cmdNextPage->setEnabled(position != m_customers.size());
    if (position == m_current || m_busy)
        return;
    m_busy = true;
    // Must run while m_current still names the old customer; moved first, it would send the old
    // input to the new customer's row.
    if (!SaveRecord()) {
        // The customer shown stays, with the user's input.
        m_filling = true;
        m_ui->cmbSelCust->setCurrentIndex(m_current - 1);
        m_filling = false;
        // The handler was silenced while the selection went back, so the buttons are set here for
        // the old position.
        m_cmdPreviousPage->setEnabled(m_current > 1);
        m_cmdNextPage->setEnabled(m_current < m_customers.size());
        m_busy = false;
        return;
    }
    m_current = position;
    SetFormHeader(this, QStringLiteral("Customer Summary Information"),
                  QStringLiteral("Customer ") + QString::number(position) + QStringLiteral(" of ")
                      + QString::number(m_customers.size()));
    LoadCustomer();
    if (EntryMethod == 1)
        StepThroughForm(this);
    m_busy = false;
}

void frmCustomerData1::DoFormDisplay(qint16 iCust)
{
    // Covers a caller that has not prepared the page.
    if (!m_prepared)
        InitCustomerData();
    ShowForm(this);
    QCoreApplication::processEvents();
    repaint();
    // Processing events may have closed the page, so this is tested again after each step that can
    // let that happen.
    if (IsUnloading())
        return;
    if (iCust >= 1 && m_ui->cmbSelCust->count() >= iCust)
        SelectPosition(iCust);
    if (IsUnloading())
        return;
    if (iCust > 0 && EntryMethod == 1) {
        if (MsgBox(QStringLiteral("Would you like to continue working on this customer?"), vbQuestion | vbYesNo,
                   kAppTitle)
            != vbYes) {
            // On No the customer is saved and the next one displayed: with 3 customers, 2 leads to
            // 3, and 3 leads back to the hub. Input that cannot be saved keeps the page where it
            // is.
            if (IsUnloading() || !SaveRecord())
                return;
            if (iCust < m_ui->cmbSelCust->count()) {
                DoFormDisplay(static_cast<qint16>(iCust + 1));
            } else {
                ReturnToHub();
                return;
            }
        }
    }
    if (!IsUnloading())
        SetUpFirstTimeBox();
}

void frmCustomerData1::DoFormDisplay(qint16 iCust, qint16, qint16, qint16)
{
    DoFormDisplay(iCust);
}

// Offers the box for program year 2001 with project type 1. Type changes on the hub are met here,
// as this runs at the end of a display; clearing the tick is not counted as an edit.
void frmCustomerData1::SetUpFirstTimeBox()
{
    const bool changed = DataChanged;
    if (ProgramYear == 2001) {
        if (ProjectType == 1) {
            m_ui->ckVornParticipant->setEnabled(true);
        } else {
            m_ui->ckVornParticipant->setEnabled(false);
            m_ui->ckVornParticipant->setChecked(false);
        }
    } else {
        m_ui->ckVornParticipant->hide();
        m_ui->lblFirstTime->hide();
        m_ui->ckVornParticipant->setChecked(false);
    }
    DataChanged = changed;
}

// Loads the customer at this position, from 1, and returns its missing fields. m_busy keeps the
// selector from saving the boxes during the change, and m_current stays on the customer checked.
QString frmCustomerData1::CheckRequiredData(qint16 iCustomerIndex)
{
    m_busy = true;
    m_current = iCustomerIndex;
    LoadCustomer();
    const QString missing = GetMissingRequiredFields(this);
    m_busy = false;
    return missing;
}

void frmCustomerData1::OnSave()
{
    if (!SaveRecord())
        return;
    SaveProjectOrReport();
    m_busy = true;
    // Reloaded so that the selector shows a changed name; m_busy prevents a second save.
    LoadCustomer();
    m_busy = false;
}

void frmCustomerData1::OnPreviousPage()
{
    if (m_current > 1)
        SelectPosition(m_current - 1);
}

void frmCustomerData1::OnNextPage()
{
    if (m_current < m_ui->cmbSelCust->count())
        SelectPosition(m_current + 1);
}

AddressBoxes frmCustomerData1::Address() const
{
    // The order assigns each box its role. Two text boxes exchanged would still compile but would
    // swap their columns in both loading and saving.
    return {m_ui->txtHostCustName,
            m_ui->txtHostCustFedTaxID,
            m_ui->txtHostCustContactName,
            m_ui->txtStreetAddress1,
            m_ui->txtStreetAddress2,
            m_ui->txtHostCustContCity,
            m_ui->cmbState,
            m_ui->txtHostCustContZip,
            m_ui->mskPhone,
            m_ui->mskFax,
            m_ui->txtHostCustEMail,
            m_ui->txtHostCustCorpParentName,
            m_ui->txtHostCustCorpFedTaxID};
}
