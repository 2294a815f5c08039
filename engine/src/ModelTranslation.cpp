/*
 * Turns the building, wall, window, door and HVAC records into one flat CALC_MODEL, then lets an
 * equipment record replace part of it. TranslateBuilding has to run first: it clears the baseline,
 * fills it and copies it to the proposed model, and an OverlayEquipment overload then overwrites
 * the fields of its own equipment class in whichever model it is given. R-values become U-factors
 * and percentages become fractions on the way in. BuildWeekSchedule stands apart from the models
 * and turns daily start and stop times into half-hour marks.
 */
#include "ModelTranslation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vorn::engine {

namespace {

struct PeopleGain {
    double sensible;
    double latent;
};

// Btu/h per person by ACTIVITY_TYPE.
constexpr PeopleGain kPeopleGains[] = {
    {710, 1090}, // ATHLETICS
    {580, 870},  // BOWLING
    {635, 965},  // HEAVY_MACHINE_LIFTING
    {580, 870},  // HEAVY_MACHINE_FACTORY
    {275, 475},  // LIGHT_BENCH
    {305, 545},  // MODERATE_DANCING
    {250, 200},  // MODERATE_OFFICE
    {245, 105},  // SEATED_THEATRE
    {245, 155},  // SEATED_LIGHT_WORK
    {275, 275},  // SEDENTARY_RESTAURANT
    {250, 200},  // STANDING_LIGHT_WORK
    {375, 625},  // WALKING_LIGHT_WORK
    {250, 250},  // WALKING_STANDING
};
// Taken from the table itself, so a row added there moves the upper clamp limit in GainFor along
// with it.
constexpr int kActivityCount = static_cast<int>(sizeof(kPeopleGains) / sizeof(kPeopleGains[0]));

// A negative activity gets the ATHLETICS row and one past the end gets WALKING_STANDING. The
// reference points into the static table, so it stays valid after the call.
const PeopleGain& GainFor(std::int32_t activityType)
{
    return kPeopleGains[std::clamp<std::int32_t>(activityType, 0, kActivityCount - 1)];
}

// U = 1/R; an element with R <= 0 (or too small to divide by) conducts nothing.
double UFromR(double rValue)
{
    // The test on R comes first because a negative R would otherwise give a negative U. R 20 gives
    // U 0.05; R 0 gives 0, not infinity.
    return rValue > 0.0 ? SafeDiv(1.0, rValue) : 0.0;
}

// The low 16 bits of an enumeration value.
std::int16_t Low16(std::int32_t value)
{
    // Higher bits are dropped, not clamped: 65538 becomes 2.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

// A temperature truncated toward zero to a whole degree, kept within 16 bits.
std::int16_t WholeDegrees(double value)
{
    // NaN would pass through the clamp below unchanged, and converting it to an integer is
    // undefined.
    if (std::isnan(value))
        return 0;
    // The limits are applied while the value is still a double, since casting an out-of-range
    // double is undefined. 68.9 gives 68, -3.7 gives -3 and 1e9 gives 32767.
    const double limited = std::clamp(std::trunc(value), double(std::numeric_limits<std::int16_t>::min()),
                                      double(std::numeric_limits<std::int16_t>::max()));
    return static_cast<std::int16_t>(limited);
}

} // namespace

double SensiblePerPerson(std::int32_t activityType)
{
    return GainFor(activityType).sensible;
}

double LatentPerPerson(std::int32_t activityType)
{
    return GainFor(activityType).latent;
}

void TranslateBuilding(CALC_MODEL& baseline, CALC_MODEL& proposed, const BLDG_MODEL& bldg, const WALL_MODEL& walls,
                       const WINDOW_MODEL& windows, const DOOR_MODEL& doors, const BLDG_HVAC_MODEL& hvac)
{
    CALC_MODEL& m = baseline;
    // Resets what an earlier translation or overlay left behind. Fields not assigned below, such
    // as dMidFireEff and dMidFireCap, keep this cleared state.
    m = CALC_MODEL{};

    m.iWeatherCode = bldg.iWeatherCode;
    m.dSqFt = bldg.dSqFt;
    m.dFloorArea = bldg.dFloorArea;
    m.dFloorU = UFromR(bldg.dFloorRVal);
    m.dRoofArea = bldg.dRoofArea;
    m.dRoofU = UFromR(bldg.dRoofRVal);
    m.dRoofAbsorb = bldg.dRoofAbsorb;
    m.iRoofWeight = Low16(bldg.iRoofWeight);
    m.iSuspendCeil = Low16(bldg.iSuspendCeil);
    m.dSensPerPerson = SensiblePerPerson(bldg.iActivityType);
    m.dLatPerPerson = LatentPerPerson(bldg.iActivityType);
    m.dNumPeople = bldg.dNumPeople;
    m.dLightOcc = bldg.dLightLoadOcc;
    m.dPlugOcc = bldg.dPlugLoadOcc;
    m.dLightUnocc = bldg.dLightLoadUnocc;
    m.dPlugUnocc = bldg.dPlugLoadUnocc;

    // A wall or door side: its area and the U-factor of its R-value.
    const auto side = [](double& area, double& u, double sideArea, double rValue) {
        area = sideArea;
        u = UFromR(rValue);
    };
    side(m.dWallAreaN, m.dWallUN, walls.dNArea, walls.dNRVal);
    side(m.dWallAreaS, m.dWallUS, walls.dSArea, walls.dSRVal);
    side(m.dWallAreaE, m.dWallUE, walls.dEArea, walls.dERVal);
    side(m.dWallAreaW, m.dWallUW, walls.dWArea, walls.dWRVal);

    // The window record already holds U-values, so these are copied without the inversion that
    // walls and doors go through.
    m.dWinAreaN = windows.dNArea;
    m.dWinAreaE = windows.dEArea;
    m.dWinAreaS = windows.dSArea;
    m.dWinAreaW = windows.dWArea;
    m.dWinUN = windows.dNUVal;
    m.dWinUE = windows.dEUVal;
    m.dWinUS = windows.dSUVal;
    m.dWinUW = windows.dWUVal;
    m.dShadeCoef = windows.dNSC; // the north coefficient stands for all glass
    m.dSkylightArea = windows.dSkylightArea;
    m.dSkylightU = 0.86; // both skylight types

    side(m.dDoorAreaN, m.dDoorUN, doors.dNArea, doors.dNRVal);
    side(m.dDoorAreaS, m.dDoorUS, doors.dSArea, doors.dSRVal);
    side(m.dDoorAreaE, m.dDoorUE, doors.dEArea, doors.dERVal);
    side(m.dDoorAreaW, m.dDoorUW, doors.dWArea, doors.dWRVal);

    m.iHVACType = Low16(hvac.iHVACType);
    m.dHVACCap = hvac.dHVACCap;
    m.dCOP = hvac.dHVACEff;
    m.iEffCode = 1;
    m.iEconType = Low16(hvac.iEconType);
    m.iEconLockout = WholeDegrees(hvac.dEconLockout);
    m.iEconLowLimit = WholeDegrees(hvac.dEconLowLimit);
    // A flag derived from the same record field as iFanControl below: 0 for CONSTANT, 1 for every
    // other control. The two must be changed together.
    m.iFanVolCtl = hvac.iFanControl != CONSTANT ? 1 : 0;
    m.iFanControl = Low16(hvac.iFanControl);
    m.dFanHP = hvac.dFanHP;
    m.dFanEff = hvac.dFanEff * 0.01;
    m.dOccCoolSetpt = hvac.dOccCoolSetpt;
    m.dOccVent = hvac.dOccVent;
    // Gas is source 2, the value the boiler overlay also writes; any other heat type is 1.
    m.iHeatSource = hvac.iHeatType == NATURAL_GAS ? 2 : 1;
    m.iHeatType = Low16(hvac.iHeatType);
    m.iBoilerType = ON_OFF;
    // Capacity is copied as it stands, whereas the boiler overlay multiplies its capacities by
    // efficiency. Low fire repeats the full-fire capacity and efficiency, in keeping with the
    // ON_OFF type set above.
    m.dHeatCap = hvac.dHeatCap;
    m.dLowFireCap = hvac.dHeatCap;
    m.dHeatEff = hvac.dHeatEff * 0.01;
    m.dLowFireEff = m.dHeatEff;
    m.dOccHeatSetpt = hvac.dOccHeatSetpt;
    m.dUnoccHeatSetpt = hvac.dUnoccHeatSetpt;

    // Must stay last: the copy takes the finished baseline, and from here on an overlay on one
    // model leaves the other alone.
    proposed = baseline;
}

void OverlayEquipment(CALC_MODEL& model, const HVAC_MODEL& record)
{
    model.iHVACType = Low16(record.iHVACType);
    model.dHVACCap = record.dHVACCap;
    model.dCOP = record.dHVACEff;
    model.iEffCode = 1;
}

// Replaces the fan fields alone; the economizer, ventilation and setpoints from TranslateBuilding
// remain.
void OverlayEquipment(CALC_MODEL& model, const VSD_MODEL& record)
{
    model.iFanVolCtl = record.iFanControl != CONSTANT ? 1 : 0;
    model.iFanControl = Low16(record.iFanControl);
    model.dFanEff = record.dFanEff; // any unit: it cancels out of the fan power
    // Works back from electrical input to horsepower: 10 kW at an efficiency of 0.9 gives 10 * 0.9
    // * 1.3405, about 12.06.
    model.dFanHP = record.dFanKw * record.dFanEff * 1.3404825737265416;
}

void OverlayEquipment(CALC_MODEL& model, const BOILER_MODEL& record)
{
    model.iHeatSource = 2;
    model.iHeatType = NATURAL_GAS;
    model.iBoilerType = Low16(record.iBoilerType);
    // Efficiency has to be set before the capacity on the next line, which multiplies by it. A
    // rated 1,000,000 at 80 percent gives 0.8 and 800,000. Mid and low fire follow the same order.
    model.dHeatEff = record.dRatedEff * 0.01;
    model.dHeatCap = record.dRatedCap * model.dHeatEff;
    model.dMidFireEff = record.dMidEff * 0.01;
    model.dMidFireCap = record.dMidCap * model.dMidFireEff;
    model.dLowFireEff = record.dMinEff * 0.01;
    model.dLowFireCap = record.dMinCap * model.dLowFireEff;
}

void BuildWeekSchedule(WEEK_SCHEDULE& schedule, const double onTime[kDays], const double offTime[kDays])
{
    // The marks are the characters '0' and '1', not numbers, and the schedule summaries count them
    // by subtracting '0'. On at 7.25 and off at 17.5 gives limits 14 and 35, so slots 14 to 34 are
    // marked. A day whose stop is not after its start gets no mark.
    for (int day = 0; day < kDays; ++day) {
        // Compared as doubles so that no start or stop value can overflow an integer.
        const double on = std::trunc(onTime[day] * 2.0);
        const double off = std::trunc(offTime[day] * 2.0);
        for (int slot = 0; slot < kSlotsPerDay; ++slot)
            schedule.slots[day][slot] = (on <= slot && slot < off) ? '1' : '0';
    }
}

} // namespace vorn::engine
