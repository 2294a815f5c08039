/*
 * Computes a sample size that levels off at 11 for large populations.
 */
#include "incentives/MnVSampleSize.h"

#include <cmath>

qint16 GetSampleSize(qint16 population)
{
    if (population == 0)
        return 0;
    const double size = 11.225 / (11.225 / population + 1.0);
    return static_cast<qint16>(std::nearbyint(size));
}
