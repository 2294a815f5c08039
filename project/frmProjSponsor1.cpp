/*
 * Shows the sponsor row whose ID is in m_sponsorID and writes the edited boxes back to it.
 * FormLoad has the IDs read before LoadSponsor queries with them, and SaveRecord stores the row
 * together with its missing-data mark in one transaction. Reading and writing both go through
 * Address(), so its box order decides which column each box belongs to.
 */
#include "project/frmProjSponsor1.h"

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

#include "ui_frmProjSponsor1.h"

#include <QLabel>

namespace {

const QString kFormName = QStringLiteral("frmProjSponsor1");

} // namespace

frmProjSponsor1::frmProjSponsor1() : HubRecordPage(kFormName), m_ui(std::make_unique<Ui::frmProjSponsor1>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();
    SetUpAddressBoxes(Address(), {m_ui->txtCABusLisc});
}

frmProjSponsor1::~frmProjSponsor1() = default;

void frmProjSponsor1::FormLoad()
{
    // Filling the boxes may look like editing, so the flag is kept here and put back once the page
    // is loaded.
    const bool changed = DataChanged;
    FillStatesCombo(m_ui->cmbState);
    SetFormHeader(this, QStringLiteral("Project Sponsor Summary Information"), QString());
    m_ui->txtProjName->setText(FittedText(m_lblProjName));
    ReadProjectAndSponsor();
    LoadSponsor();
    CenterForm(this, false);
    DataChanged = changed;
    LoadStepTooltips(this);
    m_ui->txtSponsorCompName->setFocus();
}

void frmProjSponsor1::LoadSponsor()
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Sponsor WHERE ID=?"), WorkingConnection, ado::adOpenStatic,
            ado::adLockReadOnly, {m_sponsorID});
    ShowAddress(Address(), rs);
    SetBoxText(m_ui->txtCABusLisc, RowText(rs, "BusinessLicNum"));
    rs.Close();
}

// A half-filled masked box stops the save. Empty required fields do not; they are just recorded
// through UpdateMissingData.
bool frmProjSponsor1::SaveRecord()
{
    if (!MaskedBoxesWhole(this))
        return false;
    const bool missing = !GetMissingRequiredFields(this).isEmpty();
    // The values are bound by position: the address columns, then the licence number, then the ID
    // for the WHERE clause.
    const QVariantList values =
        AddressValues(Address()) + QVariantList{SafeCStrOrSpace(m_ui->txtCABusLisc->text()), m_sponsorID};
    return SaveInOneTransaction(QStringLiteral("The sponsor"), [&] {
        WorkingConnection->Execute(QStringLiteral("UPDATE Sponsor SET ") + kAddressColumns
                                       + QStringLiteral(", BusinessLicNum=? WHERE ID=?"),
                                   values);
        UpdateMissingData(kFormName, m_sponsorID, 2, missing);
    });
}

void frmProjSponsor1::DoFormDisplay()
{
    ShowForm(this);
    repaint();
    if (EntryMethod != 1)
        return;
    StepThroughForm(this);
    // The walk and the question below let events run, so the page may be closing when they return;
    // it is tested after both before the page is used further.
    if (IsUnloading())
        return;
    if (MsgBox(QStringLiteral("Would you like to continue working on this page?"), vbQuestion | vbYesNo, kAppTitle)
        == vbYes)
        return;
    if (IsUnloading() || !SaveRecord())
        return;
    ReturnToHub();
}

void frmProjSponsor1::DoFormDisplay(qint16, qint16, qint16, qint16)
{
    DoFormDisplay();
}

QString frmProjSponsor1::CheckRequiredData(qint16 iProjectID)
{
    m_projectID = iProjectID;
    m_sponsorID = GetProjectSponsorID(iProjectID);
    // The required fields are checked on the form, so the boxes must hold this project's sponsor
    // first.
    LoadSponsor();
    return GetMissingRequiredFields(this);
}

void frmProjSponsor1::OnSave()
{
    if (SaveRecord())
        SaveProjectOrReport();
}

AddressBoxes frmProjSponsor1::Address() const
{
    // The order is the contract with AddressBoxes: two line edits exchanged here would still
    // compile but swap their columns.
    return {m_ui->txtSponsorCompName,
            m_ui->txtSponsorFedTaxID,
            m_ui->txtSponsorContName,
            m_ui->txtStreetAddress1,
            m_ui->txtStreetAddress2,
            m_ui->txtSponsorCity,
            m_ui->cmbState,
            m_ui->txtSponsorZip,
            m_ui->mskPhone,
            m_ui->mskFax,
            m_ui->txtSponsorContEmail,
            m_ui->txtSponsorCorpParName,
            m_ui->txtCorpParFedTaxID};
}
