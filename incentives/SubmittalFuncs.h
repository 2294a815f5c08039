#pragma once
// Checks run before an application submittal is generated.

#include <QtGlobal>

// Holds the project against the programme's limits on incentives and
// savings, warning for each limit it breaks and asking whether to go on.
// True when every check passed or the user answered Yes to each warning;
// false as soon as the user answers No (the later checks are not run).
// Changes no data. The checks do not depend on SubmittalLevel.
bool CheckSubmittalIncentiveLimits(qint16 ProjID, qint16 SubmittalLevel);
