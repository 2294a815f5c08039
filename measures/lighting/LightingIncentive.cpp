#include "measures/lighting/LightingIncentive.h"

double GetLightingIncentiveRate(qint16 /*measureID*/)
{
    // The measure's end-use rates are not in this build yet: no rate.
    return 0;
}
