#include "stages/frmYear1Report.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/IncentiveFuncs.h"
#include "shell/Utils.h"

#include "ui_frmYear1Report.h"

#include <QLabel>

namespace {

// A measure's first-year row; all 0 when it has none.
struct FirstYearFigures {
    double actualKWh = 0;
    double savedKWh = 0;
    double incentive = 0;
};

FirstYearFigures ReadFirstYear(qint16 measureID)
{
    FirstYearFigures figures;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT ActualKWh, SavedKWh, Incentive FROM Year1Measure WHERE ID = ?"), WorkingConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly, {measureID});
    if (!rs.Eof()) {
        figures.actualKWh = SafeCDbl(rs[QStringLiteral("ActualKWh")].Value());
        figures.savedKWh = SafeCDbl(rs[QStringLiteral("SavedKWh")].Value());
        figures.incentive = SafeCDbl(rs[QStringLiteral("Incentive")].Value());
    }
    rs.Close();
    return figures;
}

} // namespace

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
    m_loadedFor = iProjID;
    ClearGrid();
    ShowAmount("lblTotal", 0);
    for (const char* line : {"lblIncentive", "lblIncentiveAdj", "lblContingencyAdj", "lblCapitalCostAdj"})
        Line(line)->clear();
    if (iProjID < 1)
        return;
    setCursor(Qt::WaitCursor);

    const double incentive = FillGrid([](const ProjectMeasureRow& m) {
        const FirstYearFigures year1 = ReadFirstYear(m.id);
        RowFigures row;
        if (m.gas) {
            // A gas measure is judged by its therm savings, which the first
            // year carries over unchanged; its kWh figures are 0.
            row.therms = m.savedTherm;
            row.savings = SavingsText(row.therms) + QStringLiteral(" Therms");
        } else if (!FirstYearSavingsCount(m.proposedKWh, year1.actualKWh)) {
            row.savings = QStringLiteral("0.0 kWh");
        } else {
            row.kwh = year1.savedKWh;
            row.savings = SavingsText(row.kwh) + QStringLiteral(" kWh");
        }
        row.incentive = year1.incentive;
        return row;
    });
    const IncentiveStatement statement = GetY1Statement(iProjID);
    ShowAmount("lblIncentive", incentive);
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
    DataChanged = true;
}
