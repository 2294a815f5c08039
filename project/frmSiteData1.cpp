/*
 * Edits the project's sites one at a time, with the cmbSelSite combo box as the switch. The page
 * buttons and DoFormDisplay merely set its index; SiteSelected then saves the site being left and
 * loads the chosen one. InitSiteData must run first, as it fills m_sites and m_customers.
 * m_currentSite and m_currentCustomer count from 1, with 0 for none, while combo indexes count
 * from 0. m_filling silences the combo handlers during refills, and m_loading keeps a site change
 * from starting inside another.
 */
#include "project/frmSiteData1.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "project/RecordPageFuncs.h"
#include "project/frmSiteData2.h"
#include "shell/FormStack.h"
#include "shell/GuidedEntry.h"
#include "shell/KeyFilters.h"
#include "shell/PageRegistry.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ui_frmSiteData1.h"

#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

namespace {

const QString kFormName = QStringLiteral("frmSiteData1");
constexpr int kMaxEntries = 50;

// Position 2 with the name "Depot" gives "2 - Depot"; with an empty name it gives "2 - Unnamed".
QString EntryText(int position, const QString& name)
{
    return QString::number(position) + (name.isEmpty() ? QStringLiteral(" - Unnamed") : QStringLiteral(" - ") + name);
}

// Rows of a table with ID above 0, ascending: ID and trimmed name.
template <class Entry>
QList<Entry> ReadEntries(const QString& table)
{
    QList<Entry> entries;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT ID, Name FROM ") + table + QStringLiteral(" WHERE ID > 0 ORDER BY ID"),
            WorkingConnection, ado::adOpenStatic, ado::adLockReadOnly);
    // Rows past the first kMaxEntries are not read, so they cannot be chosen on the page.
    while (!rs.Eof() && entries.size() < kMaxEntries) {
        entries.append(
            Entry{SafeCInt(rs[QStringLiteral("ID")].Value()), SafeCStr(rs[QStringLiteral("Name")].Value()).trimmed()});
        rs.MoveNext();
    }
    rs.Close();
    return entries;
}

} // namespace

frmSiteData1::frmSiteData1() : HubRecordPage(kFormName), m_ui(std::make_unique<Ui::frmSiteData1>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();
    m_ui->mskPhone->setInputMask(kPhoneMask);
    // Esc opens the meter data; Cancel has no key.
    SetCancelButton(m_ui->cmdEditMeter);
    m_ui->cmdEditMeter->setAutoDefault(false);
    AttachNumberKeyFilter(m_ui->txtBldgArea, NumberKeys::Decimal);
    AttachNumberKeyFilter(m_ui->txtBldgAge, NumberKeys::Integer);
    AttachNumberKeyFilter(m_ui->txtNoFloors, NumberKeys::Integer);
    MarkChangesOf({m_ui->txtSiteName, m_ui->txtStreetAddress1, m_ui->txtStreetAddress2, m_ui->txtSiteCity,
                   m_ui->cmbState, m_ui->txtSiteZip, m_ui->txtSiteContactName, m_ui->mskPhone, m_ui->txtSiteDescrip,
                   m_ui->txtBldgArea, m_ui->txtBldgAge, m_ui->txtNoFloors});
    connect(m_ui->cmbSelSite, &QComboBox::currentIndexChanged, this, [this] { SiteSelected(); });
    connect(m_ui->cmbSelCust, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_filling)
            return;
        // A combo box without a selection reports -1, which becomes 0, the value for no customer.
        m_currentCustomer = index + 1;
        DataChanged = true;
    });
    connect(m_ui->cmdEditMeter, &QPushButton::clicked, this, [this] { EditMeterData(); });
}

frmSiteData1::~frmSiteData1() = default;

// Reads the project's IDs and both lists, and leaves the page with no site loaded. Without a
// project row the two IDs keep their former values. DataChanged is put back at the end, since
// setting up the controls is not an edit.
void frmSiteData1::InitSiteData()
{
    m_prepared = true;
    const bool changed = DataChanged;
    m_ui->cmbState->clear();
    m_ui->cmbState->addItem(QStringLiteral("CA"));
    m_ui->cmbState->setCurrentIndex(0);

    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT ID, SponsorID FROM Project WHERE ID > 0"), WorkingConnection, ado::adOpenStatic,
            ado::adLockReadOnly);
    if (CountRecords(rs) > 0) {
        m_projectID = SafeCInt(rs[QStringLiteral("ID")].Value());
        m_sponsorID = SafeCInt(rs[QStringLiteral("SponsorID")].Value());
    }
    rs.Close();
    m_sites = ReadEntries<Entry>(QStringLiteral("Site"));
    FillSiteList();
    m_customers = ReadEntries<Entry>(QStringLiteral("Customer"));
    FillCustomerList();
    // With 0 here, the next site chosen differs from the current one, so SiteSelected goes on to
    // load it.
    m_currentSite = 0;
    m_currentCustomer = 0;
    // This fires the customer handler, which sets m_currentCustomer to 1 and DataChanged to true;
    // the flag is restored below.
    if (m_ui->cmbSelCust->count() > 0)
        m_ui->cmbSelCust->setCurrentIndex(0);
    CenterForm(this, false);
    DataChanged = changed;
    m_ui->cmbSelSite->setFocus();
}

// Rebuilds the combo box from m_sites and leaves it without a selection. Qt selects the first item
// added to an empty combo box and signals it, so the handler is silenced meanwhile. Ending at -1
// makes a later choice of index 0 a real change that is signalled.
void frmSiteData1::FillSiteList()
{
    m_filling = true;
    m_ui->cmbSelSite->clear();
    for (int i = 0; i < m_sites.size(); ++i)
        m_ui->cmbSelSite->addItem(EntryText(i + 1, m_sites[i].name));
    m_ui->cmbSelSite->setCurrentIndex(-1);
    m_filling = false;
}

void frmSiteData1::FillCustomerList()
{
    m_filling = true;
    m_ui->cmbSelCust->clear();
    for (int i = 0; i < m_customers.size(); ++i)
        m_ui->cmbSelCust->addItem(EntryText(i + 1, m_customers[i].name));
    m_ui->cmbSelCust->setCurrentIndex(-1);
    m_filling = false;
}

// Gives the position counted from 1, as m_currentCustomer holds it, or 0 when the ID is not in the
// list.
int frmSiteData1::FindCustomerIndex(qint16 id) const
{
    for (int i = 0; i < m_customers.size(); ++i)
        if (m_customers[i].id == id)
            return i + 1;
    return 0;
}

qint16 frmSiteData1::CurrentCustomerID() const
{
    return m_currentCustomer >= 1 && m_currentCustomer <= m_customers.size() ? m_customers[m_currentCustomer - 1].id
                                                                             : qint16(0);
}

void frmSiteData1::ClearFields()
{
    for (QLineEdit* box :
         {m_ui->txtSiteName, m_ui->txtStreetAddress1, m_ui->txtStreetAddress2, m_ui->txtSiteCity, m_ui->txtSiteZip,
          m_ui->txtSiteContactName, m_ui->mskPhone, m_ui->txtBldgArea, m_ui->txtBldgAge, m_ui->txtNoFloors})
        box->clear();
    m_ui->txtSiteDescrip->clear();
    m_ui->cmbState->setCurrentIndex(-1);
}

// Shows the row of m_currentSite. The list is refilled first because a save may have changed a
// name. Selecting the site again calls SiteSelected, which sets the page buttons and then returns,
// as that site is already the current one.
void frmSiteData1::LoadSite()
{
    if (m_currentSite < 1)
        return;
    const bool changed = DataChanged;
    try {
        FillSiteList();
        m_ui->cmbSelSite->setCurrentIndex(m_currentSite - 1);
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Site WHERE ID=?"), WorkingConnection, ado::adOpenStatic,
                ado::adLockReadOnly, {m_sites[m_currentSite - 1].id});
        // A missing row is turned into a DbError so that it takes the same path as a failed query.
        if (rs.Eof())
            throw ado::DbError(0, QStringLiteral("The site has no row."));
        const QVariant customerID = rs[QStringLiteral("CustomerID")].Value();
        int customer = customerID.isNull() ? 0 : FindCustomerIndex(SafeCInt(customerID));
        // A site without a customer, or with one not in the list, falls back to the first
        // customer. If there are no customers, the test below fails and the selection is left
        // alone.
        if (customer == 0)
            customer = 1;
        if (customer <= m_ui->cmbSelCust->count()) {
            m_ui->cmbSelCust->setCurrentIndex(customer - 1);
            // Set directly as well, because selecting the index that is already current sends no
            // signal.
            m_currentCustomer = customer;
        }
        const auto text = [&](const char* column) { return SafeCStr(rs[QLatin1String(column)].Value()).trimmed(); };
        SetBoxText(m_ui->txtSiteName, text("Name"));
        SetBoxText(m_ui->txtStreetAddress1, text("Address1"));
        SetBoxText(m_ui->txtStreetAddress2, text("Address2"));
        SetBoxText(m_ui->txtSiteCity, text("City"));
        SetBoxText(m_ui->txtSiteZip, text("Zip"));
        SetBoxText(m_ui->txtSiteContactName, text("ContactName"));
        m_ui->txtSiteDescrip->setPlainText(text("Description"));
        SelectComboItemByText(m_ui->cmbState, text("State"));
        m_ui->mskPhone->setText(text("ContactPhone"));
        const auto number = [&](const char* column, QLineEdit* box) {
            const QVariant value = rs[QLatin1String(column)].Value();
            // Zero, negative and null values appear as an empty box. For the area, SaveRecord
            // writes an empty box as 0, so a stored 0 survives loading and saving.
            box->setText(SafeCDbl(value) > 0 ? SafeCStr(value) : QString());
        };
        number("FacilityArea", m_ui->txtBldgArea);
        number("FacilityAge", m_ui->txtBldgAge);
        number("NumFloors", m_ui->txtNoFloors);
        rs.Close();
        m_loadFailed = false;
    } catch (const ado::DbError&) {
        // Nothing of another site may stay on the page to be saved into this one.
        ClearFields();
        // Makes SaveRecord skip the write but still return true, so the user can move on to
        // another site.
        m_loadFailed = true;
        DataChanged = changed;
        MsgBox(QStringLiteral("There has been an internal error.  It is strongly recommended that you restart the "
                              "program."),
               vbCritical | vbOKOnly, kAppTitle);
        return;
    }
    DataChanged = changed;
}

// Writes the boxes to the current site's row. It returns true when there is nothing to write, and
// false when the input is refused or the transaction fails; callers then stay on the site.
bool frmSiteData1::SaveRecord()
{
    if (m_currentSite < 1 || m_currentSite > m_sites.size() || m_loadFailed)
        return true;
    if (!MaskedBoxesWhole(this))
        return false;
    qint16 age = 0;
    qint16 floors = 0;
    if (!WholeNumberOfBox(m_ui->txtBldgAge, age) || !WholeNumberOfBox(m_ui->txtNoFloors, floors)) {
        Warn(QStringLiteral("The building age and the number of floors must be whole numbers from 0 to 32767."));
        return false;
    }
    Entry& site = m_sites[m_currentSite - 1];
    const bool missing = !GetMissingRequiredFields(this).isEmpty();
    const QString state = m_ui->cmbState->currentIndex() >= 0 ? m_ui->cmbState->currentText() : QString();
    const QString area = m_ui->txtBldgArea->text().trimmed();
    // Bound by position, so the order must match the columns of the UPDATE below, with the site ID
    // last.
    const QVariantList values = {
        SafeCStrOrSpace(m_ui->txtSiteName->text()),
        CurrentCustomerID(),
        SafeCStrOrSpace(m_ui->txtStreetAddress1->text()),
        SafeCStrOrSpace(m_ui->txtStreetAddress2->text()),
        SafeCStrOrSpace(m_ui->txtSiteCity->text()),
        SafeCStrOrSpace(state),
        SafeCStrOrSpace(m_ui->txtSiteZip->text()),
        SafeCStrOrSpace(m_ui->txtSiteContactName->text()),
        SafeCStrOrSpace(MaskedFieldText(m_ui->mskPhone)),
        SafeCStrOrSpace(m_ui->txtSiteDescrip->toPlainText()),
        area.isEmpty() ? 0.0 : SafeCDbl(area),
        age,
        floors,
        site.id,
    };
    const bool saved = SaveInOneTransaction(QStringLiteral("The site"), [&] {
        WorkingConnection->Execute(
            QStringLiteral("UPDATE Site SET Name=?, CustomerID=?, Address1=?, Address2=?, City=?, State=?, Zip=?, "
                           "ContactName=?, ContactPhone=?, Description=?, FacilityArea=?, FacilityAge=?, NumFloors=? "
                           "WHERE ID=?"),
            values);
        UpdateMissingData(kFormName, site.id, 4, missing);
    });
    // The name in memory follows the row only after a successful save; the next FillSiteList shows
    // it.
    if (saved)
        site.name = m_ui->txtSiteName->text().trimmed();
    return saved;
}

// Runs on a change of the site combo box, by the user or by code, and does the whole switch: save
// the old site, load the new one and, in guided entry, walk its fields and offer the meter data.
void frmSiteData1::SiteSelected()
{
    if (m_filling)
        return;
    const int index = m_ui->cmbSelSite->currentIndex();
    if (index < 0)
        return;
    const int k = index + 1;
    // Set before the early return below, so that the reselection in LoadSite also refreshes them.
    // With 3 sites, site 1 disables Previous and site 3 disables Next.
    m_cmdPreviousPage->setEnabled(k != 1);
    m_cmdNextPage->setEnabled(k != m_sites.size());
    if (k == m_currentSite || m_loading)
        return;
    const bool changed = DataChanged;
    m_loading = true;
    if (!SaveRecord()) {
        // The site shown stays, with the user's input.
        m_filling = true;
        m_ui->cmbSelSite->setCurrentIndex(m_currentSite - 1);
        m_filling = false;
        m_cmdPreviousPage->setEnabled(m_currentSite > 1);
        m_cmdNextPage->setEnabled(m_currentSite < m_sites.size());
        m_loading = false;
        return;
    }
    // Must lie between the save and the load: SaveRecord writes to the site m_currentSite names,
    // and LoadSite reads it.
    m_currentSite = k;
    SetFormHeader(this, QStringLiteral("Site Summary Information"),
                  QStringLiteral("Site ") + QString::number(k) + QStringLiteral(" of ")
                      + QString::number(m_sites.size()));
    LoadSite();
    DataChanged = changed;
    // m_loading stays true during the walk, the question and the wait for the meter page, so
    // another choice made meanwhile does not start a second switch.
    if (EntryMethod == 1) {
        StepThroughForm(this);
        if (!IsUnloading()) {
            if (MsgBox(QStringLiteral("Would you like to enter the meter data for this site?"), vbYesNo, kAppTitle)
                == vbYes) {
                // DoFormDisplay tests this flag and then returns without its own question about
                // continuing.
                bDoingExpress = true;
                EditMeterData();
                WaitForMeterPage();
            } else {
                bDoingExpress = false;
            }
        }
    }
    m_loading = false;
}

// EditMeterData returns as soon as the meter page is displayed, so the guided walk waits here. A
// nested event loop keeps the program responsive while a timer checks every 20 ms whether the page
// has been hidden, unloaded or removed. If the page did not open, the method returns at once.
void frmSiteData1::WaitForMeterPage()
{
    const auto meterShown = [] {
        Page* meter = FindLoadedForm(QStringLiteral("frmSiteData2"));
        return meter && !meter->IsUnloading() && meter->isVisible();
    };
    if (!meterShown())
        return;
    PageDeletionHold hold;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!meterShown())
            loop.quit();
    });
    poll.start();
    loop.exec();
}

// Saves the site first and stays here if that is refused. The meter page is obtained before this
// one is pushed and hidden, so a failure to get it leaves this page visible.
void frmSiteData1::EditMeterData()
{
    if (m_currentSite < 1 || m_currentSite > m_sites.size())
        return;
    if (!SaveRecord())
        return;
    SaveFormCenter(this, false);
    auto* meter = qobject_cast<frmSiteData2*>(GetForm(QStringLiteral("frmSiteData2")));
    if (!meter)
        return;
    PushForm(this);
    hide();
    meter->DoFormDisplay(m_projectID, m_sponsorID, CurrentCustomerID(), m_sites[m_currentSite - 1].id,
                         static_cast<qint16>(m_currentSite), static_cast<qint16>(m_sites.size()));
}

// Shows the page and, for a valid iSite, selects that site; SiteSelected has finished, guided walk
// included, when the selection returns. In guided entry, declining to continue saves the site and
// calls this method for the next. With 3 sites, iSite 2 leads to 3, and 3 leads to ReturnToHub. An
// iSite of 0 just shows the page.
void frmSiteData1::DoFormDisplay(qint16 iSite)
{
    if (!m_prepared)
        InitSiteData();
    ShowForm(this);
    repaint();
    if (iSite >= 1 && m_sites.size() >= iSite)
        m_ui->cmbSelSite->setCurrentIndex(iSite - 1);
    if (IsUnloading())
        return;
    if (iSite <= 0 || EntryMethod != 1 || bDoingExpress)
        return;
    if (MsgBox(QStringLiteral("Would you like to continue working on this site?"), vbQuestion | vbYesNo, kAppTitle)
        == vbYes)
        return;
    if (IsUnloading() || !SaveRecord())
        return;
    if (iSite < m_sites.size())
        DoFormDisplay(static_cast<qint16>(iSite + 1));
    else
        ReturnToHub();
}

void frmSiteData1::DoFormDisplay(qint16 iSite, qint16, qint16, qint16)
{
    DoFormDisplay(iSite);
}

void frmSiteData1::OnSave()
{
    if (!SaveRecord())
        return;
    SaveProjectOrReport();
    // Reading the row again shows the values as stored and brings a changed name into the site
    // list.
    LoadSite();
}

void frmSiteData1::OnPreviousPage()
{
    // The index is one less than the site number, so from site 3 index 1 selects site 2.
    if (m_currentSite > 1)
        m_ui->cmbSelSite->setCurrentIndex(m_currentSite - 2);
}

void frmSiteData1::OnNextPage()
{
    // For the same reason m_currentSite itself is the index of the next site: from site 2, index 2
    // selects site 3.
    if (m_currentSite < m_sites.size())
        m_ui->cmbSelSite->setCurrentIndex(m_currentSite);
}
