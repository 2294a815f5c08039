/*
 * Runs the translation code on small building and equipment records and compares the resulting
 * calculation model with figures worked out by hand. Building tests start from the office fixture
 * or a fully numbered building, change a few inputs, go through Translate and read the model
 * fields back. The overlay test writes three equipment records in turn onto one model, and the
 * schedule tests turn start and stop hours into strings of half-hour slots marked '0' or '1'. The
 * tests share no state, since each builds its own inputs, so they can run in any order.
 */
#include "EngineFixtures.h"
#include "ModelTranslation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace vorn::engine {
namespace {

using fixtures::OfficeBuilding;

// Both models from one call are kept together, so that a test can compare them byte for byte as
// well as read single fields.
struct Translated {
    CALC_MODEL baseline;
    CALC_MODEL proposed;
};

// The baseline goes first in TranslateBuilding's argument list. Both models have the same type, so
// the compiler would accept them swapped.
Translated Translate(const fixtures::Building& b)
{
    Translated t;
    TranslateBuilding(t.baseline, t.proposed, b.bldg, b.walls, b.windows, b.doors, b.hvac);
    return t;
}

TEST(ModelTranslation, ReciprocalsOfRValuesAreZeroForZeroOrNegativeR)
{
    struct Case {
        double r;
        double u;
    };
    // An R of 4 gives a U of 1 / 4 = 0.25. An R of 0 or -3 must give a U of 0, where a plain
    // division would give infinity or a negative conductance.
    const Case cases[] = {{4, 0.25}, {19, 1.0 / 19}, {0, 0}, {-3, 0}};
    for (const Case& c : cases) {
        auto b = OfficeBuilding();
        // One R goes into the roof, the floor and all four walls and doors, so a single row of the
        // table exercises ten separate conversions.
        b.bldg.dRoofRVal = b.bldg.dFloorRVal = c.r;
        b.walls.dNRVal = b.walls.dSRVal = b.walls.dERVal = b.walls.dWRVal = c.r;
        b.doors.dNRVal = b.doors.dSRVal = b.doors.dERVal = b.doors.dWRVal = c.r;
        const CALC_MODEL m = Translate(b).baseline;
        for (double u : {m.dRoofU, m.dFloorU, m.dWallUN, m.dWallUS, m.dWallUE, m.dWallUW, m.dDoorUN, m.dDoorUS,
                         m.dDoorUE, m.dDoorUW})
            EXPECT_DOUBLE_EQ(u, c.u) << "R = " << c.r;
    }
}

TEST(ModelTranslation, BuildingRecordsMapToTheModel)
{
    // Figures expected below but not set here, such as the 800 of the east wall, come from the
    // office fixture. A change to that fixture needs the same change here.
    auto b = OfficeBuilding();
    // The model has one shading coefficient, and it is taken from the north windows.
    b.windows.dNSC = 0.55;
    b.windows.iSkylightType = STRANSLUCENT;
    // The two limits tell truncation from other conversions: rounding would turn 65.9 into 66, and
    // rounding down would turn -4.7 into -5.
    b.hvac.dEconLowLimit = 65.9;
    b.hvac.dEconLockout = -4.7;
    const Translated t = Translate(b);
    const CALC_MODEL& m = t.baseline;

    EXPECT_EQ(m.iWeatherCode, SACRAMENTO);
    EXPECT_DOUBLE_EQ(m.dSensPerPerson, 250);
    EXPECT_DOUBLE_EQ(m.dLatPerPerson, 200);
    EXPECT_DOUBLE_EQ(m.dShadeCoef, 0.55);
    EXPECT_DOUBLE_EQ(m.dSkylightU, 0.86);
    EXPECT_DOUBLE_EQ(m.dWinUN, 0.6);
    EXPECT_DOUBLE_EQ(m.dWallAreaE, 800);
    EXPECT_DOUBLE_EQ(m.dDoorAreaS, 40);
    // Percent inputs become fractions; the COP is taken as it stands.
    EXPECT_DOUBLE_EQ(m.dFanEff, 0.9);
    EXPECT_DOUBLE_EQ(m.dHeatEff, 0.8);
    EXPECT_DOUBLE_EQ(m.dLowFireEff, 0.8);
    EXPECT_DOUBLE_EQ(m.dCOP, 3.0);
    EXPECT_EQ(m.iEffCode, 1);
    // Economizer limits truncated toward zero.
    EXPECT_EQ(m.iEconLowLimit, 65);
    EXPECT_EQ(m.iEconLockout, -4);
    // Plant flags.
    EXPECT_EQ(m.iFanVolCtl, 0);
    EXPECT_EQ(m.iHeatSource, 2);
    EXPECT_EQ(m.iBoilerType, ON_OFF);
    EXPECT_DOUBLE_EQ(m.dHeatCap, 400000);
    // The building record gives one heating capacity and one efficiency. The low-fire fields
    // repeat them, 400000 and 0.8, while the mid-fire capacity stays 0.
    EXPECT_DOUBLE_EQ(m.dLowFireCap, 400000);
    EXPECT_DOUBLE_EQ(m.dMidFireCap, 0);
    EXPECT_EQ(m.iOptions, 0);
    // The proposed model is an exact copy.
    EXPECT_EQ(std::memcmp(&t.baseline, &t.proposed, sizeof(CALC_MODEL)), 0);
}

TEST(ModelTranslation, EveryFieldLandsInItsPlace)
{
    // Distinct values everywhere, so that no field can stand in for another.
    fixtures::Building b;
    // The records are filled by position, so this block depends on the declared order of their
    // fields. Reordering a record shifts the values and shows up in the table below.
    b.bldg = {LARGEOFFICE, FRESNO, 1001, 1002, 4, MEDIUM, 0.73, SUSPEND, 1003, 5, BOWLING, 17, 1004, 1005, 1006, 1007};
    // The even places hold R-values chosen for short reciprocals: 8, 10, 16 and 20 become 0.125,
    // 0.1, 0.0625 and 0.05. The closing 14 is expected in no model field.
    b.walls = {2001, 8, 2002, 10, 2003, 16, 2004, 20, 14};
    // Each side has its own shading coefficient, 0.41 to 0.44, so the 0.41 expected below can only
    // have come from the north side.
    b.windows = {3001, 0.31, 0.41, 3002, 0.32, 0.42, 3003, 0.33, 0.43, 3004, 0.34, 0.44, 3005, STRANSPARENT};
    b.doors = {4001, 2, 4002, 2.5, 4003, 3.2, 4004, 6.25};
    // The expected values show three treatments: 3.3 passes through unchanged, the percentages 87
    // and 95 become 0.87 and 0.95, and the limits 68.6 and 48.2 are cut to 68 and 48.
    b.hvac = {HERMETIC, 3.3,  44,  NONINTEGRATED,       68.6, 48.2,   INLETVANE, 12, 87, 76,
              82,       2100, 300, ELECTRIC_RESISTANCE, 95,   250000, 69,        58};
    const CALC_MODEL m = Translate(b).baseline;

    // Integer and enumeration fields are widened to double, which is exact for values of this
    // size, so one loop can compare them all. The name identifies the field when a comparison
    // fails.
    struct Field {
        const char* name;
        double value;
        double expected;
    };
    const Field fields[] = {
        {"dSqFt", m.dSqFt, 1001},
        {"dRoofArea", m.dRoofArea, 1002},
        {"dRoofU", m.dRoofU, 0.25},
        {"dRoofAbsorb", m.dRoofAbsorb, 0.73},
        {"dFloorArea", m.dFloorArea, 1003},
        {"dFloorU", m.dFloorU, 0.2},
        {"dNumPeople", m.dNumPeople, 17},
        {"dSensPerPerson", m.dSensPerPerson, 580},
        {"dLatPerPerson", m.dLatPerPerson, 870},
        {"dLightOcc", m.dLightOcc, 1004},
        {"dPlugOcc", m.dPlugOcc, 1005},
        {"dLightUnocc", m.dLightUnocc, 1006},
        {"dPlugUnocc", m.dPlugUnocc, 1007},
        {"dWallAreaN", m.dWallAreaN, 2001},
        {"dWallUN", m.dWallUN, 0.125},
        {"dWallAreaS", m.dWallAreaS, 2002},
        {"dWallUS", m.dWallUS, 0.1},
        {"dWallAreaE", m.dWallAreaE, 2003},
        {"dWallUE", m.dWallUE, 0.0625},
        {"dWallAreaW", m.dWallAreaW, 2004},
        {"dWallUW", m.dWallUW, 0.05},
        {"dWinAreaN", m.dWinAreaN, 3001},
        {"dWinUN", m.dWinUN, 0.31},
        {"dWinAreaS", m.dWinAreaS, 3002},
        {"dWinUS", m.dWinUS, 0.32},
        {"dWinAreaE", m.dWinAreaE, 3003},
        {"dWinUE", m.dWinUE, 0.33},
        {"dWinAreaW", m.dWinAreaW, 3004},
        {"dWinUW", m.dWinUW, 0.34},
        {"dShadeCoef", m.dShadeCoef, 0.41},
        {"dSkylightArea", m.dSkylightArea, 3005},
        {"dSkylightU", m.dSkylightU, 0.86},
        {"dDoorAreaN", m.dDoorAreaN, 4001},
        {"dDoorUN", m.dDoorUN, 0.5},
        {"dDoorAreaS", m.dDoorAreaS, 4002},
        {"dDoorUS", m.dDoorUS, 0.4},
        {"dDoorAreaE", m.dDoorAreaE, 4003},
        {"dDoorUE", m.dDoorUE, 0.3125},
        {"dDoorAreaW", m.dDoorAreaW, 4004},
        {"dDoorUW", m.dDoorUW, 0.16},
        {"dCOP", m.dCOP, 3.3},
        {"dHVACCap", m.dHVACCap, 44},
        {"dFanHP", m.dFanHP, 12},
        {"dFanEff", m.dFanEff, 0.87},
        {"dOccCoolSetpt", m.dOccCoolSetpt, 76},
        {"dOccVent", m.dOccVent, 2100},
        {"dHeatEff", m.dHeatEff, 0.95},
        {"dHeatCap", m.dHeatCap, 250000},
        {"dLowFireEff", m.dLowFireEff, 0.95},
        {"dLowFireCap", m.dLowFireCap, 250000},
        {"dMidFireEff", m.dMidFireEff, 0},
        {"dMidFireCap", m.dMidFireCap, 0},
        {"dOccHeatSetpt", m.dOccHeatSetpt, 69},
        {"dUnoccHeatSetpt", m.dUnoccHeatSetpt, 58},
        {"iWeatherCode", double(m.iWeatherCode), FRESNO},
        {"iRoofWeight", double(m.iRoofWeight), MEDIUM},
        {"iSuspendCeil", double(m.iSuspendCeil), SUSPEND},
        {"iHVACType", double(m.iHVACType), HERMETIC},
        {"iEconType", double(m.iEconType), NONINTEGRATED},
        {"iEconLowLimit", double(m.iEconLowLimit), 68},
        {"iEconLockout", double(m.iEconLockout), 48},
        {"iFanControl", double(m.iFanControl), INLETVANE},
        {"iFanVolCtl", double(m.iFanVolCtl), 1},
        {"iHeatType", double(m.iHeatType), ELECTRIC_RESISTANCE},
        {"iHeatSource", double(m.iHeatSource), 1},
        {"iBoilerType", double(m.iBoilerType), ON_OFF},
        {"iEffCode", double(m.iEffCode), 1},
        {"iOptions", double(m.iOptions), 0},
    };
    for (const Field& f : fields)
        EXPECT_DOUBLE_EQ(f.value, f.expected) << f.name;
}

TEST(ModelTranslation, HeatTypeAndFanControlFlags)
{
    struct Case {
        HEAT_TYPE heat;
        FAN_CONTROL fan;
        int heatSource;
        int fanVolCtl;
    };
    // The heat source is 2 for natural gas and 1 for the other three heat types. The fan volume
    // flag is 0 for a constant fan and 1 for the other three controls.
    const Case cases[] = {{NATURAL_GAS, CONSTANT, 2, 0},
                          {HEATPUMP, DAMPER, 1, 1},
                          {ELEC_RESIST_NO_FANS, INLETVANE, 1, 1},
                          {ELECTRIC_RESISTANCE, VSD, 1, 1}};
    for (const Case& c : cases) {
        auto b = OfficeBuilding();
        b.hvac.iHeatType = c.heat;
        b.hvac.iFanControl = c.fan;
        const CALC_MODEL m = Translate(b).baseline;
        EXPECT_EQ(m.iHeatSource, c.heatSource);
        EXPECT_EQ(m.iFanVolCtl, c.fanVolCtl);
        EXPECT_EQ(m.iHeatType, c.heat);
        EXPECT_EQ(m.iFanControl, c.fan);
    }
}

TEST(ModelTranslation, PeopleGainsByActivity)
{
    struct Case {
        ACTIVITY_TYPE activity;
        double sensible;
        double latent;
    };
    // Rows hold sensible gain, then latent gain. Some activities share a pair, for example 580 and
    // 870 for both BOWLING and HEAVY_MACHINE_FACTORY, so equal rows are intended.
    const Case cases[] = {
        {ATHLETICS, 710, 1090},
        {BOWLING, 580, 870},
        {HEAVY_MACHINE_LIFTING, 635, 965},
        {HEAVY_MACHINE_FACTORY, 580, 870},
        {LIGHT_BENCH, 275, 475},
        {MODERATE_DANCING, 305, 545},
        {MODERATE_OFFICE, 250, 200},
        {SEATED_THEATRE, 245, 105},
        {SEATED_LIGHT_WORK, 245, 155},
        {SEDENTARY_RESTAURANT, 275, 275},
        {STANDING_LIGHT_WORK, 250, 200},
        {WALKING_LIGHT_WORK, 375, 625},
        {WALKING_STANDING, 250, 250},
    };
    for (const Case& c : cases) {
        auto b = OfficeBuilding();
        b.bldg.iActivityType = c.activity;
        const CALC_MODEL m = Translate(b).baseline;
        EXPECT_DOUBLE_EQ(m.dSensPerPerson, c.sensible) << c.activity;
        EXPECT_DOUBLE_EQ(m.dLatPerPerson, c.latent) << c.activity;
    }
}

TEST(ModelTranslation, OutOfRangeActivityIsClampedIntoTheTable)
{
    auto b = OfficeBuilding();
    // A code past either end takes the nearest entry: 99 ends at the last activity and -5 at the
    // first. Without the clamp, such a code would reach outside the table.
    b.bldg.iActivityType = static_cast<ACTIVITY_TYPE>(99);
    EXPECT_DOUBLE_EQ(Translate(b).baseline.dSensPerPerson, 250); // WALKING_STANDING
    b.bldg.iActivityType = static_cast<ACTIVITY_TYPE>(-5);
    EXPECT_DOUBLE_EQ(Translate(b).baseline.dLatPerPerson, 1090); // ATHLETICS
}

TEST(ModelTranslation, EquipmentOverlays)
{
    // The same model receives all three overlays in turn, so each group of checks reads the fields
    // its own record has just written.
    CALC_MODEL m;
    HVAC_MODEL hvac{};
    hvac.iHVACType = CENTRIFUGAL;
    hvac.dHVACEff = 5.5;
    hvac.dHVACCap = 200;
    OverlayEquipment(m, hvac);
    EXPECT_EQ(m.iHVACType, CENTRIFUGAL);
    EXPECT_DOUBLE_EQ(m.dCOP, 5.5);
    EXPECT_DOUBLE_EQ(m.dHVACCap, 200);

    VSD_MODEL vsd{};
    vsd.iFanControl = VSD;
    // TranslateBuilding divides the fan efficiency by 100, but this overlay stores it as given.
    // With 90 and 10 kW the horsepower comes to 10 x 90 / 0.746, about 1206.4.
    vsd.dFanEff = 90;
    vsd.dFanKw = 10;
    OverlayEquipment(m, vsd);
    EXPECT_EQ(m.iFanVolCtl, 1);
    EXPECT_DOUBLE_EQ(m.dFanEff, 90); // unscaled
    // hp x 0.746 / efficiency gives back the record's kW.
    EXPECT_NEAR(m.dFanHP * 0.746 / m.dFanEff, 10.0, 1e-12);

    // Each firing stage is scaled by its own efficiency, not by the rated one: 500000 x 0.84 =
    // 420000 at mid fire and 250000 x 0.82 = 205000 at low fire.
    BOILER_MODEL boiler{};
    boiler.iBoilerType = MODULATING;
    boiler.dRatedCap = 1000000;
    boiler.dRatedEff = 80;
    boiler.dMidCap = 500000;
    boiler.dMidEff = 84;
    boiler.dMinCap = 250000;
    boiler.dMinEff = 82;
    OverlayEquipment(m, boiler);
    EXPECT_EQ(m.iHeatSource, 2);
    EXPECT_EQ(m.iHeatType, NATURAL_GAS);
    EXPECT_EQ(m.iBoilerType, MODULATING);
    EXPECT_DOUBLE_EQ(m.dHeatCap, 800000); // output = input x efficiency
    EXPECT_DOUBLE_EQ(m.dHeatEff, 0.8);
    EXPECT_DOUBLE_EQ(m.dMidFireCap, 420000);
    EXPECT_DOUBLE_EQ(m.dMidFireEff, 0.84);
    EXPECT_DOUBLE_EQ(m.dLowFireCap, 205000);
    EXPECT_DOUBLE_EQ(m.dLowFireEff, 0.82);
}

// Copies exactly kSlotsPerDay characters, so the row of slots needs no terminating null. The day
// must lie in 0 to kDays - 1.
std::string Day(const WEEK_SCHEDULE& s, int day)
{
    return std::string(s.slots[day], kSlotsPerDay);
}

TEST(WeekSchedule, StartAndStopHalfHours)
{
    struct Case {
        double on;
        double off;
        int firstSlot; // -1: never runs
        int lastSlot;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Slot numbers are hours times two, and the stop slot is excluded: 7.5 to 17.5 runs slots 15
    // to 34. 7.75 is cut to slot 15, hours outside the day are clamped, and 18 to 6 gives no slots
    // because a run does not wrap past midnight.
    const Case cases[] = {
        {7.5, 17.5, 15, 34}, {7.75, 17.5, 15, 34}, {0, 24, 0, 47}, {8, 8, -1, -1},       {0, 0, -1, -1},
        {18, 6, -1, -1},     {20, 30, 40, 47},     {-2, 1, 0, 1},  {1e300, inf, -1, -1},
    };
    for (const Case& c : cases) {
        double on[kDays];
        double off[kDays];
        for (int d = 0; d < kDays; ++d) {
            on[d] = c.on;
            off[d] = c.off;
        }
        // The schedule is not cleared first. The comparison covers all the slots of a day, so
        // BuildWeekSchedule has to write the '0' slots as well as the '1' slots.
        WEEK_SCHEDULE s;
        BuildWeekSchedule(s, on, off);
        std::string expected(kSlotsPerDay, '0');
        // Both ends are inclusive, hence the + 1: slots 15 to 34 are 20 characters. A first slot
        // of -1 must skip this step, because as an unsigned position it would make replace throw.
        if (c.firstSlot >= 0)
            expected.replace(c.firstSlot, c.lastSlot - c.firstSlot + 1, c.lastSlot - c.firstSlot + 1, '1');
        for (int d = 0; d < kDays; ++d)
            EXPECT_EQ(Day(s, d), expected) << c.on << " to " << c.off << ", day " << d;
    }
}

TEST(WeekSchedule, EachDayTakesItsOwnElement)
{
    // Days 0, 1, 5 and 6 have different hours, so a day that read another's element would show.
    // Day 5 runs 10 to 11, which is slots 20 and 21: 20 zeros, 2 ones and 26 zeros make 48.
    const double on[kDays] = {8, 9, 0, 0, 0, 10, 0};
    const double off[kDays] = {17, 12, 0, 0, 0, 11, 24};
    WEEK_SCHEDULE s;
    BuildWeekSchedule(s, on, off);
    EXPECT_EQ(Day(s, 0).find('1'), 16u);
    EXPECT_EQ(Day(s, 1).find('1'), 18u);
    EXPECT_EQ(Day(s, 2).find('1'), std::string::npos);
    EXPECT_EQ(Day(s, 5), std::string(20, '0') + "11" + std::string(26, '0'));
    EXPECT_EQ(Day(s, 6), std::string(48, '1'));
}

} // namespace
} // namespace vorn::engine
