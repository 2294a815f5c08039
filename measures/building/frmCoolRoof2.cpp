/*
 * Prices the savings that the cool-roof model finds for one measure, then shows and stores them.
 * ComputeSavings leaves the savings and the total incentive in members, and ShowSavings and
 * StoreSavings use those without computing again; the rates must therefore be read before it, and
 * it must succeed before they run. SummaryFigures takes the incentive from its label, so it needs
 * ShowSavings first. A calculation that cannot be done comes back as EngineRunError::None with a
 * reason, so the reason has to be looked at, not the code alone.
 */
#include "measures/building/frmCoolRoof2.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "incentives/IncentiveFuncs.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ui_frmCoolRoof2.h"

frmCoolRoof2::frmCoolRoof2()
    : BuildingResultsSheet(QStringLiteral("frmCoolRoof2"), 2, WithoutRecord::Quiet),
      m_ui(std::make_unique<Ui::frmCoolRoof2>())
{
    m_ui->setupUi(this);
    SetUpSheet();
}

frmCoolRoof2::~frmCoolRoof2() = default;

QString frmCoolRoof2::Title() const
{
    return QStringLiteral("Cool Roof");
}

QString frmCoolRoof2::RateCaption() const
{
    const QString rate = QStringLiteral("#,##0.00#");
    return QStringLiteral("Incentive (@ $") + Format(m_rate, rate) + QStringLiteral(" kWh and @ $")
           + Format(m_thermRate, rate) + QStringLiteral(" Therm)");
}

QString frmCoolRoof2::SummaryFigures() const
{
    return QStringLiteral("\n\t") + m_ui->lblIncentive->text() + QStringLiteral("\n\n");
}

void frmCoolRoof2::TellNotComputed(const QString& reason) const
{
    Warn(QStringLiteral("The savings of this measure cannot be calculated: ") + reason
         + QStringLiteral("\n\nThe stored savings and incentive of the measure are unchanged."));
}

QString frmCoolRoof2::ReadRate(qint16 measID)
{
    // The therms are priced at the gas end use's rate.
    QString reason = BuildingResultsSheet::ReadRate(measID);
    // An empty reason means the rate was read. The gas rate is asked for only after the kWh rate
    // succeeded; otherwise it is set to 0, so that none stays from an earlier measure. The :: is
    // needed to reach the free function, which this method's name hides.
    if (reason.isEmpty())
        reason = ::ReadRate([] { return GetMeasureTypeIncentiveRate(4); }, m_thermRate);
    else
        m_thermRate = 0;
    return reason;
}

EngineRunError frmCoolRoof2::ComputeSavings(CALC_RESULTS& savings, QString& reason)
{
    DataChanged = true;
    // Each computation reads this measure's row alone.
    CoolRoofInputs inputs;
    try {
        LoadCoolRoofInputs(m_measure.measID, inputs);
    } catch (const ado::DbError&) {
        // A read that broke off may have filled some fields, so all go back to their initial
        // values and the model never gets a mixture.
        inputs = CoolRoofInputs{};
    }
    savings = CALC_RESULTS{};
    // Only Computed goes on past the switch. The other outcomes return with a reason and leave the
    // savings and incentive members as they were.
    switch (CalcCoolRoofSavings(inputs, savings)) {
    case CoolRoofOutcome::Computed: break;
    case CoolRoofOutcome::UnusableInputs:
        reason = QStringLiteral("please enter ") + CoolRoofMissingInputs(inputs)
                 + QStringLiteral(" on the cool roof input sheet.");
        return EngineRunError::None;
    case CoolRoofOutcome::NoClimate:
        reason = QStringLiteral("the chosen city has no climate data for the cool roof model.  "
                                "Please select a city on the cool roof input sheet.");
        return EngineRunError::None;
    }

    QString utility;
    // If the utility cannot be read, its therms are counted like those of a utility that supplies
    // gas.
    try {
        utility = GetNameByID(GetProjectUtilityID(m_measure.projID), QStringLiteral("Utility"));
    } catch (const ado::DbError&) {
        utility.clear();
    }
    // Halvor supplies no gas: its customers' therms count for nothing.
    if (utility == QLatin1String("Halvor"))
        savings.dBaselineTherms = savings.dProposedTherms = 0.0;
    // The measure keeps the figures the sheet shows, so that its row, every
    // report and every total carry the one saving that earns its incentive.
    const double savedKWh = savings.dBaselineKWH - savings.dProposedKWH;
    const double savedTherms = savings.dBaselineTherms - savings.dProposedTherms;
    // Each fuel is cut off at zero by itself, so extra gas use never reduces the kWh incentive.
    // From 50,000 to 42,000 kWh saves 8,000; therms rising from 300 to 360 give -60, kept as 0. At
    // a rate of $0.10 per kWh the total is then $800.
    m_savedKWh = savedKWh > 0 ? savedKWh : 0.0;
    m_savedTherms = savedTherms > 0 ? savedTherms : 0.0;
    m_totalIncentive = m_savedKWh * m_rate + m_savedTherms * m_thermRate;
    return EngineRunError::None;
}

void frmCoolRoof2::ShowSavings(const CALC_RESULTS& s)
{
    const QString whole = QStringLiteral("#,###,##0");
    const QString dollars = QStringLiteral("$#,###,##0.00");
    m_ui->lblBaseKWH->setText(Format(s.dBaselineKWH, whole));
    m_ui->lblPropKWH->setText(Format(s.dProposedKWH, whole));
    m_ui->lblSaveKWH->setText(Format(m_savedKWh, whole));
    m_ui->lblBaseTherm->setText(Format(s.dBaselineTherms, whole));
    m_ui->lblPropTherm->setText(Format(s.dProposedTherms, whole));
    m_ui->lblSaveTherm->setText(Format(m_savedTherms, whole));
    // Each amount is rounded for display alone, so the two may miss the total by a cent: 10.004
    // and 5.004 show as 10.00 and 5.00, their sum as 15.01.
    m_ui->lblIncentiveKWH->setText(Format(m_savedKWh * m_rate, dollars));
    m_ui->lblIncentiveTherm->setText(Format(m_savedTherms * m_thermRate, dollars));
    m_ui->lblIncentive->setText(Format(m_totalIncentive, dollars));
}

// Relies on the members of the last successful ComputeSavings. A failed run leaves older figures
// in them, so it must not be followed by this call.
void frmCoolRoof2::StoreSavings()
{
    SaveMeasureSavings(m_measure.measID, Savings(), m_savedKWh, m_savedTherms, m_totalIncentive);
}

// Empties the labels only; the members keep their figures.
void frmCoolRoof2::ClearSavings()
{
    for (QLabel* label : {m_ui->lblBaseKWH, m_ui->lblPropKWH, m_ui->lblSaveKWH, m_ui->lblBaseTherm, m_ui->lblPropTherm,
                          m_ui->lblSaveTherm, m_ui->lblIncentiveKWH, m_ui->lblIncentiveTherm, m_ui->lblIncentive})
        label->clear();
}
