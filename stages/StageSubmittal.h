#pragma once
// The stage totals of a project: the Totals row of the installation (or
// first-year) figures, as the stage's incentive page and printed table show
// it, and the date of the stage's submittal, written into the project's row
// of the working database.

#include "stages/StageCounts.h"

#include <QDate>

// Writes the date (mm-dd-yyyy) and the stage's kW, kWh, therms and
// incentive; a project without measures gets 0 totals with the date.
void StampStageTotals(qint16 projectID, StageHubKind kind, const QDate& today = QDate::currentDate());
