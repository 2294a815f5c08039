/*
 * Shows what a project earns after its first year, as a grid of measures with summary amounts
 * below. The constructor gives the base page its columns, line labels and the label whose amount
 * is stored; LoadData then fills them for the project in iProjID. The totals from GetY1Figures
 * feed GetY1Statement, so the grid and the summary rest on one calculation.
 */
#include "stages/frmYear1Report.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/IncentiveFuncs.h"
#include "incentives/StageFigures.h"
#include "shell/Utils.h"

#include "ui_frmYear1Report.h"

#include <QLabel>

frmYear1Report::frmYear1Report()
    : StageIncentivePage(
        QStringLiteral("frmYear1Report"), QStringLiteral("frmYear1Scope"),
        QStringLiteral(">Measure #|<Type|<Actual Savings|<Rate|<Incentive Earned|<Measure Cost"),
        {{"lblIncentive", "lblIncentiveCap", "Energy Savings Incentive", 4320, "Energy Savings Incentive", 3600},
         {"lblIncentiveAdj", "lblIncentiveAdjCap", "Energy Savings Incentive Adjustment", 4680,
          "Comprehensive Lighting Rule Adjustment", 3960},
         {"lblContingencyAdj", "lblContingencyAdjCap", "", 0, "Measured Savings Contingency Adjustment", 4320},
         {"lblCapitalCostAdj", "lblCapitalCostAdjCap", "", 0, "Capital Cost Rule Adjustment", 4680},
         {"lblTotal", "Label4", "Total Incentive", 5160, "Total Incentive", 5160}},
        QStringLiteral("Year1Report"), {{"TotalDue", "lblTotal"}}),
      m_ui(std::make_unique<Ui::frmYear1Report>())
{
    m_ui->setupUi(this);
    BuildPage(9420, 6270);
}

frmYear1Report::~frmYear1Report() = default;

void frmYear1Report::LoadData()
{
    // Set ahead of the early return, so it is recorded even when no project is selected.
    m_loadedFor = iProjID;
    ClearGrid();
    ShowAmount("lblTotal", 0);
    // These lines are blanked, not set to zero: one that the program year does not use stays
    // empty, as the last two do for 2001.
    for (const char* line : {"lblIncentive", "lblIncentiveAdj", "lblContingencyAdj", "lblCapitalCostAdj"})
        Line(line)->clear();
    if (iProjID < 1)
        return;
    setCursor(Qt::WaitCursor);

    const StageFigures figures = GetY1Figures(iProjID, StageRates::Read);
    FillGrid(figures, [](const StageLine& line) {
        // A gas measure is judged by its therm savings, which the first year
        // carries over unchanged.
        if (line.gas)
            return SavingsText(line.therms) + QStringLiteral(" Therms");
        // Gas is tested first, so a gas measure shows its therms whether credited or not; an
        // uncredited one here shows zero whatever kWh it holds.
        if (!line.credited)
            return QStringLiteral("0.0 kWh");
        return SavingsText(line.kWh) + QStringLiteral(" kWh");
    });
    const IncentiveStatement statement = GetY1Statement(iProjID, figures.totals);
    ShowAmount("lblIncentive", statement.incentive);
    if (ProgramYear == 2001) {
        ShowAmount("lblIncentiveAdj", statement.limitAdjustment);
    } else {
        ShowAmount("lblIncentiveAdj", statement.comprehensive);
        ShowAmount("lblCapitalCostAdj", statement.capitalCost);
        ShowAmount("lblContingencyAdj", statement.contingency);
    }
    // The total adds the lines as they show, each to the cent.
    ShowAmount("lblTotal", statement.Total());
    unsetCursor();
    // Set although the user typed nothing, because the total has just been recomputed.
    DataChanged = true;
}
