#pragma once
// Measurement-and-verification plan services.

#include <QtGlobal>

// The sample size of a usage group of that population: 0 for 0, else
// 11.225 / (11.225 / population + 1) to the nearest whole number (halves to
// even). Reads nothing, changes nothing.
qint16 GetSampleSize(qint16 population);
