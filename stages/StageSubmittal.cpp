#include "stages/StageSubmittal.h"

#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"

void StampStageTotals(qint16 projectID, StageHubKind kind, const QDate& today)
{
    const bool installation = kind == StageHubKind::Installation;
    const QString stageTable = installation ? QStringLiteral("InstallMeasure") : QStringLiteral("Year1Measure");
    const QString prefix = installation ? QStringLiteral("Install") : QStringLiteral("Year1");

    double sums[4] = {0, 0, 0, 0};
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT SUM(m.SavedKW), SUM(m.SavedKWh), SUM(m.SavedTherm), SUM(m.Incentive) FROM ")
                    + stageTable
                    + QStringLiteral(" m, ProjectMeasure pm WHERE pm.ProjectID = ? AND m.ID = pm.MeasureID"),
                WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {projectID});
        if (!rs.Eof())
            for (int i = 0; i < 4; ++i)
                sums[i] = SafeCDbl(rs.Fields(i).Value());
        rs.Close();
    }
    // Without stage rows the sums are empty: the totals are then 0, so that
    // no earlier submittal's figures stay beside today's date.
    WorkingConnection->Execute(
        QStringLiteral("UPDATE Project SET %1SubmitDate = ?, %1SavedKW = ?, %1SavedKWh = ?, "
                       "%1SavedTherm = ?, %1Incentive = ? WHERE ID = ?")
            .arg(prefix),
        {today.toString(QStringLiteral("MM-dd-yyyy")), sums[0], sums[1], sums[2], sums[3], projectID});
}
