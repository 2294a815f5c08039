/*
 * Writes a stage's submittal date and savings totals into the project's row, taking the
 * installation or the first-year figures as the kind asks.
 */
#include "stages/StageSubmittal.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/StageFigures.h"

void StampStageTotals(qint16 projectID, StageHubKind kind, const QDate& today)
{
    const bool installation = kind == StageHubKind::Installation;
    const QString prefix = installation ? QStringLiteral("Install") : QStringLiteral("Year1");
    // The stage's Totals row, as its incentive page and printed table show it.
    const StageTotals totals = installation ? GetInstallFigures(projectID).totals : GetY1Figures(projectID).totals;
    // arg() replaces every %1, so with Install the statement sets InstallSubmitDate,
    // InstallSavedKW and so on. The date goes in as text.
    WorkingConnection->Execute(QStringLiteral("UPDATE Project SET %1SubmitDate = ?, %1SavedKW = ?, %1SavedKWh = ?, "
                                              "%1SavedTherm = ?, %1Incentive = ? WHERE ID = ?")
                                   .arg(prefix),
                               {today.toString(QStringLiteral("MM-dd-yyyy")), totals.kW, totals.kWh, totals.therms,
                                totals.incentive, projectID});
}
