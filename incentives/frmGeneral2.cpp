#include "incentives/frmGeneral2.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/GeneralSheets.h"
#include "shell/FormStack.h"
#include "shell/GuidedEntry.h"
#include "shell/KeyFilters.h"
#include "shell/PageRegistry.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"

#include "ui_frmGeneral2.h"

#include <QPushButton>

namespace {

const QString kFormName = QStringLiteral("frmGeneral2");
const QString kNumber = QStringLiteral("0.0");

} // namespace

frmGeneral2::frmGeneral2() : Page(kFormName), m_ui(std::make_unique<Ui::frmGeneral2>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();
    SetCancelButton(m_cmdCancel);
    SetDefaultButton(m_cmdOK);
    m_cmdPreviousPage->setEnabled(false);
    m_cmdNextPage->setEnabled(false);
    AttachDecimalKeyFilter(m_ui->txtPropLoad);
    AttachDecimalKeyFilter(m_ui->txtPropHour);

    const auto text = [this](QPlainTextEdit* box, QString GeneralMeasureRecord::*field) {
        connect(box, &QPlainTextEdit::textChanged, this, [this, box, field] {
            DataChanged = true;
            m_record.*field = box->toPlainText();
        });
    };
    text(m_ui->txtPropLoadDescription, &GeneralMeasureRecord::PropLoadDescription);
    text(m_ui->txtPropHourDescription, &GeneralMeasureRecord::PropHourDescription);
    const auto number = [this](QLineEdit* box, double GeneralMeasureRecord::*field) {
        connect(box, &QLineEdit::textChanged, this, [this, box, field] {
            DataChanged = true;
            m_record.*field = SafeCDbl(box->text());
        });
    };
    number(m_ui->txtPropLoad, &GeneralMeasureRecord::PropLoad);
    number(m_ui->txtPropHour, &GeneralMeasureRecord::PropHour);
}

frmGeneral2::~frmGeneral2() = default;

void frmGeneral2::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    const bool changed = DataChanged;
    m_projID = iProjID;
    m_sponID = iSponID;
    m_siteID = iSiteID;
    m_measID = iMeasID;
    SetGeneralSheetHeader(this, iMeasID, 2);
    LoadPage();
    DataChanged = changed;
    ShowForm(this);
    repaint();
    m_ui->txtPropLoadDescription->setFocus();
    if (EntryMethod == 1 && StepThroughForm(this) == 1)
        m_cmdOK->click();
}

void frmGeneral2::LoadPage()
{
    LoadGeneralMeasure(m_measID, m_record);
    const GeneralMeasureRecord stored = m_record;
    const bool variable = stored.LoadType != 0;
    m_ui->txtPropLoad->setText(variable ? kNumber : Format(stored.PropLoad, kNumber));
    SetTextBoxEnabled(m_ui->txtPropLoad, !variable);
    m_ui->lblPropLoadUnits->setText(stored.LoadUnits != 0 ? QStringLiteral("therms/hour") : QStringLiteral("kW"));
    m_ui->txtPropLoadDescription->setPlainText(stored.PropLoadDescription);
    m_ui->txtPropHourDescription->setPlainText(stored.PropHourDescription);
    m_ui->txtPropHour->setText(Format(stored.PropHour, kNumber));
}

bool frmGeneral2::SavePage()
{
    const bool missing = !GetMissingRequiredFields(this).isEmpty();
    return SaveInOneTransaction(
        [&] {
            SaveGeneralMeasure(m_measID, m_record, 2);
            UpdateMissingData(kFormName, m_measID, 5, missing);
        },
        QStringLiteral("The general measure"));
}

void frmGeneral2::SaveData()
{
    SavePage();
}

void frmGeneral2::OnOK()
{
    if (!CheckRequiredFields(this))
        return;
    if (!SavePage())
        return;
    SaveFormCenter(this, false);
    OpenNextGeneralSheet(this, QStringLiteral("frmGeneral3"), m_projID, m_sponID, m_siteID, m_measID);
}

void frmGeneral2::OnSave()
{
    if (!SavePage())
        return;
    if (!SaveProjectOrReport())
        return;
    const bool changed = DataChanged;
    LoadPage();
    DataChanged = changed;
}

void frmGeneral2::OnMainPage()
{
    SavePage();
    SaveFormCenter(this, false);
    GoMainPage(this);
}
