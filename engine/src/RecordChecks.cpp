/*
 * Tests the floating-point fields of a record and answers false as soon as one is NaN or infinite.
 * Each IsFiniteRecord overload lists its record's fields by hand and passes them to an AllFinite
 * helper, so a new double field goes unchecked until it is added to the list. Ranges and signs are
 * not judged: a negative area passes.
 */
#include "RecordChecks.h"

#include <cmath>
#include <initializer_list>

namespace vorn::engine {

namespace {

bool AllFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// Taking the array by reference keeps its length of seven in the type, so an array of another
// length does not compile here.
bool AllFinite(const double (&week)[7])
{
    for (double v : week)
        if (!std::isfinite(v))
            return false;
    return true;
}

} // namespace

bool IsFiniteRecord(const BLDG_MODEL& r)
{
    return AllFinite({r.dSqFt, r.dRoofArea, r.dRoofRVal, r.dRoofAbsorb, r.dFloorArea, r.dFloorRVal, r.dNumPeople,
                      r.dLightLoadOcc, r.dPlugLoadOcc, r.dLightLoadUnocc, r.dPlugLoadUnocc});
}

bool IsFiniteRecord(const WALL_MODEL& r)
{
    // Fields that the translation does not read, such as dHeight, count too: a NaN there rejects
    // the whole record.
    return AllFinite({r.dNArea, r.dNRVal, r.dSArea, r.dSRVal, r.dEArea, r.dERVal, r.dWArea, r.dWRVal, r.dHeight});
}

bool IsFiniteRecord(const WINDOW_MODEL& r)
{
    return AllFinite({r.dNArea, r.dNUVal, r.dNSC, r.dSArea, r.dSUVal, r.dSSC, r.dEArea, r.dEUVal, r.dESC, r.dWArea,
                      r.dWUVal, r.dWSC, r.dSkylightArea});
}

bool IsFiniteRecord(const DOOR_MODEL& r)
{
    return AllFinite({r.dNArea, r.dNRVal, r.dSArea, r.dSRVal, r.dEArea, r.dERVal, r.dWArea, r.dWRVal});
}

bool IsFiniteRecord(const BLDG_HVAC_MODEL& r)
{
    return AllFinite({r.dHVACEff, r.dHVACCap, r.dEconLowLimit, r.dEconLockout, r.dFanHP, r.dFanEff, r.dOccCoolSetpt,
                      r.dUnoccCoolSetpt, r.dOccVent, r.dUnoccVent, r.dHeatEff, r.dHeatCap, r.dOccHeatSetpt,
                      r.dUnoccHeatSetpt});
}

bool IsFiniteRecord(const HVAC_MODEL& r)
{
    // The two week arrays hold one value per day, so a single bad day fails the record.
    return AllFinite({r.dHVACEff, r.dHVACCap}) && AllFinite(r.dOnTime) && AllFinite(r.dOffTime);
}

bool IsFiniteRecord(const VSD_MODEL& r)
{
    return AllFinite({r.dFanEff, r.dFanKw}) && AllFinite(r.dOnTime) && AllFinite(r.dOffTime);
}

bool IsFiniteRecord(const BOILER_MODEL& r)
{
    return AllFinite({r.dRatedCap, r.dMidCap, r.dMinCap, r.dRatedEff, r.dMidEff, r.dMinEff, r.dStdEff, r.dRatedHours,
                      r.dMidHours, r.dMinHours})
           && AllFinite(r.dOnTime) && AllFinite(r.dOffTime);
}

bool IsFiniteRecord(const CALC_RESULTS& r)
{
    // Covers both the baseline and the proposed side, so one overflowed figure rejects the whole
    // result.
    return AllFinite({r.dBaselineKW, r.dBaselineKWH, r.dBaselineTherms, r.dBaselineHourMod, r.dBaselineHourFL,
                      r.dProposedKW, r.dProposedKWH, r.dProposedTherms, r.dProposedHourMod, r.dProposedHourFL});
}

} // namespace vorn::engine
