#include "stages/frmInstallReport.h"

#include "data/GlobalVars.h"
#include "incentives/IncentiveFuncs.h"
#include "shell/Utils.h"

#include "ui_frmInstallReport.h"

namespace {

const QString kMoney = QStringLiteral("$###,###,##0.00");

} // namespace

frmInstallReport::frmInstallReport()
    : StageIncentivePage(QStringLiteral("frmInstallReport"), QStringLiteral("frmInstallScope"),
                         QStringLiteral(">Measure #|<Type|<Savings|<Rate|<Incentive|<Measure Cost"),
                         {{"lblIncentive", "lblIncentiveCap", "Energy Savings Incentive", 3120, "Energy Savings Incentive",
                           3600},
                          {"lblIncentiveAdj", "lblIncentiveAdjCap", "Energy Savings Incentive Adjustment", 3600,
                           "Comprehensive Lighting Rule Adjustment", 4080},
                          {"lblBonus", "lblBonusCap", "Peak Demand Reduction Incentive", 4080, "", 0},
                          {"lblFirstTime", "lblFirstTimeCap", "Small Customer Incentive", 4560,
                           "Capital Cost Rule Adjustment", 4560},
                          {"lblTotal", "Label4", "Total Incentive", 5160, "Total Incentive", 5160}}),
      m_ui(std::make_unique<Ui::frmInstallReport>())
{
    m_ui->setupUi(this);
    BuildPage(9450, 6300);
}

frmInstallReport::~frmInstallReport() = default;

QString frmInstallReport::ReportTable() const
{
    return QStringLiteral("InstallReport");
}

QList<StageIncentivePage::StoredAmount> frmInstallReport::StoredColumns() const
{
    return {{"Incentive", "lblIncentive"}, {"FirstTime", "lblFirstTime"}, {"Bonus", "lblBonus"}, {"Total", "lblTotal"}};
}

void frmInstallReport::FormActivate()
{
    StageIncentivePage::FormActivate();
    LoadDataReported();
}

void frmInstallReport::LoadData()
{
    m_loadedFor = iProjID;
    ClearGrid();
    for (const char* line : {"lblIncentive", "lblIncentiveAdj", "lblBonus", "lblFirstTime", "lblTotal"})
        ShowAmount(line, 0);
    if (iProjID < 1)
        return;

    qint32 therms = 0;
    qint32 kwh = 0;
    double incentive = 0;
    double cost = 0;
    int position = 0;
    for (const ProjectMeasureRow& m : ReadProjectMeasures()) {
        const qint32 savings = WholeSavings(m.gas ? m.savedTherm : m.savedKWh);
        (m.gas ? therms : kwh) += savings;
        incentive += m.incentive;
        cost += m.cost;
        AddGridRow(QString::number(++position),
                   {m.typeName, SavingsText(savings) + (m.gas ? QStringLiteral(" Therm") : QStringLiteral(" KWh")),
                    RateText(m.rate, m.gas), Format(m.incentive, kMoney), Format(m.cost, kMoney)});
        LetEventsRun();
    }
    AddTotalsRow(therms, kwh, incentive, cost);

    ShowAmount("lblIncentive", incentive);
    if (ProgramYear == 2001) {
        ShowAmount("lblIncentiveAdj", GetFullPreBonus(iProjID, true) - incentive);
        ShowAmount("lblBonus", GetPeakBonus(iProjID, true));
        ShowAmount("lblFirstTime", GetCustBonus(iProjID));
        // The total adds the three lines as they show, each to the cent.
        ShowAmount("lblTotal", incentive + ShownAmount("lblIncentiveAdj") + ShownAmount("lblBonus")
                                   + ShownAmount("lblFirstTime"));
    } else {
        ShowAmount("lblIncentiveAdj", GetComprehensiveAdjustment(iProjID));
        ShowAmount("lblFirstTime", GetCapitalCostAdjustment(iProjID));
        ShowAmount("lblTotal", GetAdjustedTotal(iProjID));
    }
    DataChanged = true;
}
