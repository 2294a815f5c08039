#pragma once
// The M&V sample size: the M&V pages (stages/) show it per usage group and
// the M&V section of a submittal report (incentives/ReportTemplate.cpp)
// prints it, so it lives below both.

#include <QtGlobal>

// The sample size of a usage group of that population: 0 for 0, else
// 11.225 / (11.225 / population + 1) to the nearest whole number (halves to
// even). Reads nothing, changes nothing.
qint16 GetSampleSize(qint16 population);
