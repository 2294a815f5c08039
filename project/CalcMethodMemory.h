#pragma once
// For the run of the program: the calculation method for which each measure's
// missing-data list was last built, by measure ID. A measure's list is rebuilt
// only when its method really changes from what is remembered here.

#include <QList>

// Starts remembering the measures of the open project: a measure seen for the
// first time is remembered with its stored method (its list is taken as
// built for it). Another project, or another programme year, starts afresh;
// measures no longer in the project are forgotten.
void RememberProjectCalcMethods(qint16 projectID, const QList<qint16>& measureIDs);

// Whether the method differs from the remembered one (a measure not
// remembered yet counts as unchanged, and is remembered with this method).
bool CalcMethodChanged(qint16 measureID, qint32 calcMethodID);

void RememberCalcMethod(qint16 measureID, qint32 calcMethodID);

// Rebuilds the measure's missing-data list for its stored type and the
// method when the method differs from the remembered one, and remembers it.
// Returns whether it rebuilt the list.
bool RebuildMissingDataOnMethodChange(qint16 measureID, qint32 calcMethodID);

// Forgets everything (tests start from a fresh run).
void ForgetCalcMethods();
