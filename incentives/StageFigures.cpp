#include "incentives/StageFigures.h"

#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/IncentiveFuncs.h"

#include <QVariantList>

#include <algorithm>
#include <cmath>

namespace {

double Shown(const QVariant& value, const QString& pattern)
{
    return ShownNumber(SafeCDbl(value), pattern);
}

// Adds a line's figures to the Totals row; each sum is taken to its
// pattern again, so that binary fractions add nothing to it.
void AddToTotals(StageTotals& totals, const StageLine& line)
{
    const struct {
        double StageTotals::*figure;
        const QString& pattern;
    } figures[] = {{&StageTotals::kW, kStageKW},        {&StageTotals::kWh, kStageWhole},
                   {&StageTotals::therms, kStageWhole}, {&StageTotals::incentive, kStageMoney},
                   {&StageTotals::earned, kStageMoney}, {&StageTotals::demandIncentive, kStageMoney},
                   {&StageTotals::cost, kStageMoney}};
    for (const auto& f : figures)
        totals.*f.figure = ShownNumber(totals.*f.figure + line.*f.figure, f.pattern);
}

enum class FiguresStage { Application, Installation, FirstYear };

StageFigures ReadStageFigures(qint16 projID, FiguresStage stage, StageRates rates)
{
    const bool firstYear = stage == FiguresStage::FirstYear;
    // The measures of the project with their own figures, and at the first
    // year their first-year rows.
    QString sql = QStringLiteral("SELECT m.ID, m.SavedKW, m.SavedKWh, m.SavedTherm, m.Incentive, m.Cost, "
                                 "m.ProposedKWh, t.Name AS TypeName, d.Incentive AS DemandIncentive");
    // Past the application, whether each is a gas measure: read with it.
    const bool gasRead = stage != FiguresStage::Application;
    if (gasRead)
        sql += QStringLiteral(", m.MeasureTypeID AS GasTypeID, g.EndUseID AS GeneralEndUse");
    if (firstYear)
        sql += QStringLiteral(", y.ID AS Year1ID, y.SavedKW AS Year1KW, y.ActualKWh AS Year1ActualKWh, "
                              "y.SavedKWh AS Year1KWh, y.Incentive AS Year1Incentive");
    sql += QStringLiteral(" FROM Measure m INNER JOIN ProjectMeasure pm ON pm.MeasureID = m.ID "
                          "LEFT JOIN MeasureType t ON t.ID = m.MeasureTypeID "
                          "LEFT JOIN MeasureDemand d ON d.ID = m.ID");
    if (gasRead)
        sql += QStringLiteral(" LEFT JOIN GeneralMeasure g ON g.ID = m.ID");
    if (firstYear)
        sql += QStringLiteral(" LEFT JOIN Year1Measure y ON y.ID = m.ID");
    sql += QStringLiteral(" WHERE pm.ProjectID = ? ORDER BY m.ID");

    StageFigures figures;
    ado::Recordset rs;
    rs.Open(sql, WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {projID});
    for (; !rs.Eof(); rs.MoveNext()) {
        const auto value = [&rs](const char* column) { return rs[QLatin1String(column)].Value(); };
        StageLine line;
        line.measureID = SafeCInt(value("ID"));
        line.typeName = SafeCStr(value("TypeName")).trimmed();
        line.cost = Shown(value("Cost"), kStageMoney);
        line.demandIncentive = Shown(value("DemandIncentive"), kStageMoney);
        if (!firstYear) {
            line.kW = Shown(value("SavedKW"), kStageKW);
            line.kWh = Shown(value("SavedKWh"), kStageWhole);
            line.therms = Shown(value("SavedTherm"), kStageWhole);
            line.incentive = Shown(value("Incentive"), kStageMoney);
            line.earned = line.incentive;
        } else {
            line.stageRow = !value("Year1ID").isNull();
            // The first year pays what the first-year measure page stored.
            line.kW = Shown(value("Year1KW"), kStageKW);
            line.incentive = Shown(value("Year1Incentive"), kStageMoney);
            // A measure earns what it is paid, up to 110 % of the incentive
            // estimated for it (for savings of either sign): savings within
            // 110 % of the estimate give no adjustment, and a measure paid
            // nothing earns nothing.
            const double limit = ShownNumber(1.1 * std::fabs(SafeCDbl(value("Incentive"))), kStageMoney);
            line.earned = std::min(line.incentive, limit);
            line.credited = FirstYearSavingsCount(SafeCDbl(value("ProposedKWh")), SafeCDbl(value("Year1ActualKWh")));
            line.kWh = line.credited ? Shown(value("Year1KWh"), kStageWhole) : 0.0;
            // The estimate's therms: the first year carries a gas measure's
            // therm savings over unchanged.
            line.therms = Shown(value("SavedTherm"), kStageWhole);
        }
        if (gasRead)
            line.gas = GasMeasureOf(value("GasTypeID"), [&value] { return value("GeneralEndUse"); }) == 1;
        figures.lines.append(line);
    }
    rs.Close();

    for (StageLine& line : figures.lines) {
        if (gasRead) {
            // A gas measure saves therms at these stages, any other kWh.
            if (line.gas) {
                line.kWh = 0;
                line.credited = true;
            } else {
                line.therms = 0;
            }
        }
        if (rates == StageRates::Read)
            line.rate = GetMeasureIncentiveRate(line.measureID);
        AddToTotals(figures.totals, line);
    }
    return figures;
}

} // namespace

StageFigures GetApplicationFigures(qint16 ProjID)
{
    return ReadStageFigures(ProjID, FiguresStage::Application, StageRates::Skipped);
}

StageFigures GetInstallFigures(qint16 ProjID, StageRates rates)
{
    return ReadStageFigures(ProjID, FiguresStage::Installation, rates);
}

StageFigures GetY1Figures(qint16 ProjID, StageRates rates)
{
    return ReadStageFigures(ProjID, FiguresStage::FirstYear, rates);
}
