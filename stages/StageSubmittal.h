#pragma once
// The stage totals of a project: the sums of the installation (or
// first-year) rows of the project's measures and the date of the stage's
// submittal, written into the project's row of the working database.

#include "stages/StageCounts.h"

#include <QDate>

// Writes the date (mm-dd-yyyy) and the four sums; a project whose measures
// have no stage row gets 0 totals with the date.
void StampStageTotals(qint16 projectID, StageHubKind kind, const QDate& today = QDate::currentDate());
