/*
 * Collects the proposed half of a general measure: the load, the hours and their explanations.
 * What sheet 1 decided arrives through the stored record, not from the other page: LoadType locks
 * the load box and LoadUnits picks the unit label. The watchers carry the user's edits into
 * m_record, and OK leads to sheet 3, where the energy use is worked out.
 */
#include "measures/general/frmGeneral2.h"

#include "shell/KeyFilters.h"
#include "shell/Utils.h"

#include "ui_frmGeneral2.h"

namespace {

const QString kNumber = QStringLiteral("0.0");

} // namespace

frmGeneral2::frmGeneral2() : GeneralSheet(QStringLiteral("frmGeneral2"), 2), m_ui(std::make_unique<Ui::frmGeneral2>())
{
    m_ui->setupUi(this);
    SetUpSheet();
    AttachDecimalKeyFilter(m_ui->txtPropLoad);
    AttachDecimalKeyFilter(m_ui->txtPropHour);

    WatchText(m_ui->txtPropLoadDescription, &GeneralMeasureRecord::PropLoadDescription);
    WatchText(m_ui->txtPropHourDescription, &GeneralMeasureRecord::PropHourDescription);
    WatchNumber(m_ui->txtPropLoad, &GeneralMeasureRecord::PropLoad);
    WatchNumber(m_ui->txtPropHour, &GeneralMeasureRecord::PropHour);
}

frmGeneral2::~frmGeneral2() = default;

void frmGeneral2::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    ShowGeneralSheet(iProjID, iSponID, iSiteID, iMeasID, m_ui->txtPropLoadDescription);
}

void frmGeneral2::ReloadSheet()
{
    LoadGeneralMeasure(m_measure.measID, m_record);
    // Filling the boxes makes the watchers write to m_record, so the values to show are taken from
    // a copy that stays as loaded.
    const GeneralMeasureRecord stored = m_record;
    const bool variable = stored.LoadType != 0;
    // A non-zero load type shows 0.0 whatever load is stored.
    m_ui->txtPropLoad->setText(variable ? kNumber : Format(stored.PropLoad, kNumber));
    SetTextBoxEnabled(m_ui->txtPropLoad, !variable);
    m_ui->lblPropLoadUnits->setText(stored.LoadUnits != 0 ? QStringLiteral("therms/hour") : QStringLiteral("kW"));
    m_ui->txtPropLoadDescription->setPlainText(stored.PropLoadDescription);
    m_ui->txtPropHourDescription->setPlainText(stored.PropHourDescription);
    m_ui->txtPropHour->setText(Format(stored.PropHour, kNumber));
}

void frmGeneral2::OnOK()
{
    GoToNextSheet(QStringLiteral("frmGeneral3"));
}
