/*
 * Shows what a project earns at the installation stage as a grid of measures above a short
 * statement. The constructor hands the base page the grid header, the statement lines and the
 * InstallReport columns with the labels that belong to them. Each activation ends in a reload, and
 * LoadData gets the grid and the statement from one set of figures so that they agree.
 */
#include "stages/frmInstallReport.h"

#include "data/GlobalVars.h"
#include "incentives/IncentiveFuncs.h"
#include "incentives/StageFigures.h"
#include "shell/Utils.h"

#include "ui_frmInstallReport.h"

// Each line has two captions, the first for programme year 2001 and the second for other years,
// and LoadData picks its amounts to match. lblIncentiveAdj is paired with no column.
frmInstallReport::frmInstallReport()
    : StageIncentivePage(
        QStringLiteral("frmInstallReport"), QStringLiteral("frmInstallScope"),
        QStringLiteral(">Measure #|<Type|<Savings|<Rate|<Incentive|<Measure Cost"),
        {{"lblIncentive", "lblIncentiveCap", "Energy Savings Incentive", 3120, "Energy Savings Incentive", 3600},
         {"lblIncentiveAdj", "lblIncentiveAdjCap", "Energy Savings Incentive Adjustment", 3600,
          "Comprehensive Lighting Rule Adjustment", 4080},
         {"lblBonus", "lblBonusCap", "Peak Demand Reduction Incentive", 4080, "", 0},
         {"lblFirstTime", "lblFirstTimeCap", "Small Customer Incentive", 4560, "Capital Cost Rule Adjustment", 4560},
         {"lblTotal", "Label4", "Total Incentive", 5160, "Total Incentive", 5160}},
        QStringLiteral("InstallReport"),
        {{"Incentive", "lblIncentive"}, {"FirstTime", "lblFirstTime"}, {"Bonus", "lblBonus"}, {"Total", "lblTotal"}}),
      m_ui(std::make_unique<Ui::frmInstallReport>())
{
    m_ui->setupUi(this);
    BuildPage(9450, 6300);
}

frmInstallReport::~frmInstallReport() = default;

void frmInstallReport::FormActivate()
{
    StageIncentivePage::FormActivate();
    LoadDataReported();
}

void frmInstallReport::LoadData()
{
    // Noted before the early return, so a load without a project is recorded too.
    m_loadedFor = iProjID;
    ClearGrid();
    // Clears the amounts of the project shown before; with no project these zeros are what stays.
    for (const char* line : {"lblIncentive", "lblIncentiveAdj", "lblBonus", "lblFirstTime", "lblTotal"})
        ShowAmount(line, 0);
    if (iProjID < 1)
        return;

    // The stage's lines, and its statement worked out from the same lines.
    const StageFigures figures = GetInstallFigures(iProjID, StageRates::Read);
    FillGrid(figures, [](const StageLine& line) {
        return line.gas ? SavingsText(line.therms) + QStringLiteral(" Therm")
                        : SavingsText(line.kWh) + QStringLiteral(" kWh");
    });
    // The lines of the statement: the same figures as the hub and the report.
    const IncentiveStatement statement = GetInstallStatement(iProjID, figures.totals);
    ShowAmount("lblIncentive", statement.incentive);
    if (ProgramYear == 2001) {
        ShowAmount("lblIncentiveAdj", statement.limitAdjustment);
        ShowAmount("lblBonus", statement.peakBonus);
        ShowAmount("lblFirstTime", statement.customerBonus);
    } else {
        // lblBonus is not set in these years and keeps the 0 from above. lblFirstTime, paired with
        // the FirstTime column, now holds the capital cost adjustment instead of the small
        // customer incentive.
        ShowAmount("lblIncentiveAdj", statement.comprehensive);
        ShowAmount("lblFirstTime", statement.capitalCost);
    }
    // The total adds the lines as they show, each to the cent.
    ShowAmount("lblTotal", statement.Total());
    DataChanged = true;
}
