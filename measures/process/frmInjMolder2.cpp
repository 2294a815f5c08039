/*
 * Works out and shows the savings of one injection molder measure on its results sheet.
 * CalcSavings reads the measure's stored row afresh and passes it to CalcInjMolderSavings;
 * ShowSavings then fills the labels from the base class's results, not from m_record.
 */
#include "measures/process/frmInjMolder2.h"

#include "ui_frmInjMolder2.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/Utils.h"

frmInjMolder2::frmInjMolder2()
    : EquipmentResultsSheet(QStringLiteral("frmInjMolder2"), QStringLiteral("High Efficiency Injection Molders"),
                            QString()),
      m_ui(std::make_unique<Ui::frmInjMolder2>())
{
    m_ui->setupUi(this);
    SetUpSheet();
}

// Defaulted here because the header only forward-declares Ui::frmInjMolder2, and unique_ptr needs
// the complete type to delete it.
frmInjMolder2::~frmInjMolder2() = default;

QString frmInjMolder2::IncentiveDescription(double rate) const
{
    return QStringLiteral("Total ") + EquipmentResultsSheet::IncentiveDescription(rate);
}

bool frmInjMolder2::CalcSavings(CALC_RESULTS& savings, QString& /*reason*/)
{
    // Start from an empty record: LoadInjMolderMeasure leaves the fields untouched when the
    // measure has no row, so old figures would otherwise be calculated again.
    m_record = InjMolderRecord();
    LoadInjMolderMeasure(m_measure.measID, m_record);
    CalcInjMolderSavings(m_record, savings);
    return true;
}

void frmInjMolder2::ShowSavings()
{
    const CALC_RESULTS& s = Results();
    const QString kw = QStringLiteral("###,###,##0.0");
    const QString kwh = QStringLiteral("###,###,##0");
    m_ui->lblBaseKW->setText(Format(s.dBaselineKW, kw));
    m_ui->lblPropKW->setText(Format(s.dProposedKW, kw));
    m_ui->lblBaseKWh->setText(Format(s.dBaselineKWH, kwh));
    m_ui->lblPropKWh->setText(Format(s.dProposedKWH, kwh));
    // The savings and the incentive as they are stored, a loss with its
    // minus sign.
    m_ui->lblSaveKW->setText(Format(SavedKW(), kw));
    m_ui->lblSaveKWh->setText(Format(SavedKWh(), kwh));
    m_ui->lblIncentive->setText(Format(IncentiveToStore(), QStringLiteral("$###,###,##0.00")));
    m_ui->lblHours->setText(Format(s.dBaselineHourMod, kShowWhole));
    m_ui->lblPropHours->setText(Format(s.dProposedHourMod, kShowWhole));
}
