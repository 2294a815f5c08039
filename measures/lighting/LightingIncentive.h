#pragma once
// The incentive rate of a lighting measure, in dollars per kWh saved.

#include <QtGlobal>

double GetLightingIncentiveRate(qint16 measureID);
