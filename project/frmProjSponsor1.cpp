#include "project/frmProjSponsor1.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "project/RecordPageFuncs.h"
#include "shell/FormStack.h"
#include "shell/GuidedEntry.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ui_frmProjSponsor1.h"

#include <QLabel>

namespace {

const QString kFormName = QStringLiteral("frmProjSponsor1");

} // namespace

frmProjSponsor1::frmProjSponsor1() : Page(kFormName), m_ui(std::make_unique<Ui::frmProjSponsor1>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();
    m_ui->mskPhone->setInputMask(kPhoneMask);
    m_ui->mskFax->setInputMask(kPhoneMask);
    MarkChangesOf({m_ui->txtSponsorCompName, m_ui->txtSponsorFedTaxID, m_ui->txtSponsorContName,
                   m_ui->txtStreetAddress1, m_ui->txtStreetAddress2, m_ui->txtSponsorCity, m_ui->cmbState,
                   m_ui->txtSponsorZip, m_ui->mskPhone, m_ui->mskFax, m_ui->txtSponsorContEmail, m_ui->txtCABusLisc,
                   m_ui->txtSponsorCorpParName, m_ui->txtCorpParFedTaxID});
}

frmProjSponsor1::~frmProjSponsor1() = default;

void frmProjSponsor1::FormLoad()
{
    const bool changed = DataChanged;
    FillStatesCombo(m_ui->cmbState);
    SetFormHeader(this, QStringLiteral("Project Sponsor Summary Information"), QString());
    m_ui->txtProjName->setText(m_lblProjName->text());
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Project"), WorkingConnection, ado::adOpenStatic, ado::adLockReadOnly);
    if (CountRecords(rs) > 0) {
        m_projectID = SafeCInt(rs[QStringLiteral("ID")].Value());
        m_sponsorID = SafeCInt(rs[QStringLiteral("SponsorID")].Value());
    }
    rs.Close();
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
    const bool found = !rs.Eof();
    const auto text = [&](const char* column) {
        return found ? SafeCStr(rs[QLatin1String(column)].Value()).trimmed() : QString();
    };
    SetBoxText(m_ui->txtSponsorCompName, text("Name"));
    SetBoxText(m_ui->txtSponsorFedTaxID, text("TaxID"));
    SetBoxText(m_ui->txtSponsorContName, text("ContactName"));
    SetBoxText(m_ui->txtStreetAddress1, text("Address1"));
    SetBoxText(m_ui->txtStreetAddress2, text("Address2"));
    SetBoxText(m_ui->txtSponsorCity, text("City"));
    SelectComboItemByText(m_ui->cmbState, text("State"));
    SetBoxText(m_ui->txtSponsorZip, text("ZIP"));
    m_ui->mskPhone->setText(text("Phone"));
    m_ui->mskFax->setText(text("Fax"));
    SetBoxText(m_ui->txtSponsorContEmail, text("Email"));
    SetBoxText(m_ui->txtCABusLisc, text("BusinessLicNum"));
    SetBoxText(m_ui->txtSponsorCorpParName, text("CorpParentName"));
    SetBoxText(m_ui->txtCorpParFedTaxID, text("CorpParentTaxID"));
    rs.Close();
}

bool frmProjSponsor1::SaveSponsor()
{
    const bool missing = !GetMissingRequiredFields(this).isEmpty();
    const QString state = m_ui->cmbState->currentIndex() >= 0 ? m_ui->cmbState->currentText() : QString();
    const QVariantList values = {
        SafeCStrOrSpace(m_ui->txtSponsorCompName->text()),    SafeCStrOrSpace(m_ui->txtSponsorFedTaxID->text()),
        SafeCStrOrSpace(m_ui->txtSponsorContName->text()),    SafeCStrOrSpace(m_ui->txtStreetAddress1->text()),
        SafeCStrOrSpace(m_ui->txtStreetAddress2->text()),     SafeCStrOrSpace(m_ui->txtSponsorCity->text()),
        SafeCStrOrSpace(state),                               SafeCStrOrSpace(m_ui->txtSponsorZip->text()),
        SafeCStrOrSpace(MaskedFieldText(m_ui->mskPhone)),     SafeCStrOrSpace(MaskedFieldText(m_ui->mskFax)),
        SafeCStrOrSpace(m_ui->txtSponsorContEmail->text()),   SafeCStrOrSpace(m_ui->txtCABusLisc->text()),
        SafeCStrOrSpace(m_ui->txtSponsorCorpParName->text()), SafeCStrOrSpace(m_ui->txtCorpParFedTaxID->text()),
        m_sponsorID,
    };
    return SaveInOneTransaction(QStringLiteral("The sponsor"), [&] {
        WorkingConnection->Execute(
            QStringLiteral("UPDATE Sponsor SET Name=?, TaxID=?, ContactName=?, Address1=?, Address2=?, City=?, "
                           "State=?, ZIP=?, Phone=?, Fax=?, Email=?, BusinessLicNum=?, CorpParentName=?, "
                           "CorpParentTaxID=? WHERE ID=?"),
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
    if (IsUnloading())
        return;
    if (MsgBox(QStringLiteral("Would you like to continue working on this page?"), vbQuestion | vbYesNo, kAppTitle)
        == vbYes)
        return;
    if (IsUnloading() || !SaveSponsor())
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
    LoadSponsor();
    return GetMissingRequiredFields(this);
}

void frmProjSponsor1::SaveData()
{
    SaveSponsor();
}

void frmProjSponsor1::ReturnToHub()
{
    SaveFormCenter(this, false);
    GoBack(this);
    ReturnToLevelHub(kFormName);
}

void frmProjSponsor1::OnOK()
{
    if (!CheckRequiredFields(this))
        return;
    if (!SaveSponsor())
        return;
    ReturnToHub();
}

void frmProjSponsor1::OnCancel()
{
    ReturnToHub();
}

void frmProjSponsor1::OnSave()
{
    if (SaveSponsor())
        SaveProjectOrReport();
}

void frmProjSponsor1::OnMainPage()
{
    if (!SaveSponsor())
        return;
    SaveFormCenter(this, false);
    GoMainPage(this);
}
