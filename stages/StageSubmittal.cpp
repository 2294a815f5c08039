#include "stages/StageSubmittal.h"

#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"

void StampStageTotals(qint16 projectID, StageHubKind kind, const QDate& today)
{
    const bool installation = kind == StageHubKind::Installation;
    const QString stageTable = installation ? QStringLiteral("InstallMeasure") : QStringLiteral("Year1Measure");
    const QString prefix = installation ? QStringLiteral("Install") : QStringLiteral("Year1");

    // The savings and the incentive are the sums of the figures the stage's
    // incentive page and report show on their lines, as their Totals rows.
    double kW = 0;
    ShownTotal kWh(QStringLiteral("###,###,##0"));
    ShownTotal therms(QStringLiteral("###,###,##0"));
    ShownTotal incentive(QStringLiteral("$###,###,##0.00"));
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT m.SavedKW, m.SavedKWh, m.SavedTherm, m.Incentive FROM ") + stageTable
                    + QStringLiteral(" m, ProjectMeasure pm WHERE pm.ProjectID = ? AND m.ID = pm.MeasureID"),
                WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {projectID});
        while (!rs.Eof()) {
            kW += SafeCDbl(rs.Fields(0).Value());
            kWh.Add(SafeCDbl(rs.Fields(1).Value()));
            therms.Add(SafeCDbl(rs.Fields(2).Value()));
            incentive.Add(SafeCDbl(rs.Fields(3).Value()));
            rs.MoveNext();
        }
        rs.Close();
    }
    // Without stage rows the sums are empty: the totals are then 0, so that
    // no earlier submittal's figures stay beside today's date.
    WorkingConnection->Execute(
        QStringLiteral("UPDATE Project SET %1SubmitDate = ?, %1SavedKW = ?, %1SavedKWh = ?, "
                       "%1SavedTherm = ?, %1Incentive = ? WHERE ID = ?")
            .arg(prefix),
        {today.toString(QStringLiteral("MM-dd-yyyy")), kW, kWh.Sum(), therms.Sum(), incentive.Sum(), projectID});
}
