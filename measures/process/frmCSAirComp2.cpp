/*
 * Computes and shows the savings of an air compressor measure from reference tables. CalcSavings
 * reloads the record, looks up the demand of one unit and the annual hours of the shifts, and
 * multiplies them out. ShowSavings writes the result to the labels, and IncentiveToStore reads the
 * incentive back from there, so the labels must be filled first.
 */
#include "measures/process/frmCSAirComp2.h"

#include "ui_frmCSAirComp2.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/Utils.h"

frmCSAirComp2::frmCSAirComp2()
    : EquipmentResultsSheet(QStringLiteral("frmCSAirComp2"), QStringLiteral("Air Compressor"), QString()),
      m_ui(std::make_unique<Ui::frmCSAirComp2>())
{
    m_ui->setupUi(this);
    SetUpSheet();
}

frmCSAirComp2::~frmCSAirComp2() = default;

bool frmCSAirComp2::CalcSavings(CALC_RESULTS& savings, QString& reason)
{
    // Every calculation starts from the stored record alone.
    m_record = CSAirCompRecord();
    LoadCSAirCompMeasure(m_measure.measID, m_record);
    const CSAirCompDemand demand = LookupCSAirCompDemand(m_record);
    // Both lookups are checked before savings is touched, so a failed one leaves the passed
    // figures as they were and only gives the reason.
    if (!demand.Found) {
        reason = demand.Reason;
        return false;
    }
    const std::optional<double> hours = GetAnnualHoursForShifts(m_record.NumShifts);
    if (!hours) {
        reason = QStringLiteral("there are no annual hours for ") + QString::number(m_record.NumShifts)
                 + QStringLiteral(" shifts a week.");
        return false;
    }
    const double units = static_cast<double>(m_record.NumUnits);
    savings.dBaselineHourFL = 0;
    savings.dBaselineHourMod = *hours;
    // Demand is scaled by the units first and energy follows from it. With 2 units of 40 kW and
    // 4,000 hours this gives 80 kW and 320,000 kWh.
    savings.dBaselineKW = units * demand.BaseKW;
    savings.dBaselineKWH = savings.dBaselineKW * *hours;
    savings.dBaselineTherms = 0;
    savings.dProposedHourFL = 0;
    savings.dProposedHourMod = *hours;
    savings.dProposedKW = units * demand.PropKW;
    savings.dProposedKWH = savings.dProposedKW * *hours;
    savings.dProposedTherms = 0;
    return true;
}

void frmCSAirComp2::ShowSavings()
{
    const CALC_RESULTS& s = Results();
    const QString pattern = QStringLiteral("###,###,##0.0");
    m_ui->lblBaseKW->setText(Format(s.dBaselineKW, pattern));
    m_ui->lblBaseKWh->setText(Format(s.dBaselineKWH, pattern));
    m_ui->lblPropKW->setText(Format(s.dProposedKW, pattern));
    m_ui->lblPropKWh->setText(Format(s.dProposedKWH, pattern));
    m_ui->lblSaveKW->setText(Format(s.dBaselineKW - s.dProposedKW, pattern));
    m_ui->lblSaveKWh->setText(Format(s.dBaselineKWH - s.dProposedKWH, pattern));
    m_ui->lblHours->setText(Format(s.dBaselineHourMod, kShowWhole));
    // The incentive of the kWh saving as shown, to the cent.
    m_ui->lblIncentive->setText(Format(SafeCDbl(m_ui->lblSaveKWh->text()) * Rate(), QStringLiteral("$###,###,##0.00")));
}

// Returns the amount in the label, already rounded to the cent. A saving of 1,234.56 kWh is shown
// as 1,234.6, and at a rate of 0.05 both the label and the stored incentive are 61.73.
double frmCSAirComp2::IncentiveToStore() const
{
    return SafeCDbl(m_ui->lblIncentive->text());
}
