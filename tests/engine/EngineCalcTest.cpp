/*
 * Runs whole calculations through EngineCalc for its three equipment kinds: cooling plant, fan
 * drive and boiler. Small builders make the equipment records, Calculate passes the building, the
 * baseline and the proposed record in that order and collects the results, and Fresh does the same
 * on a new engine. The tests compare results with each other to check symmetry, reuse and ignored
 * inputs, and with worked figures for four office variants. The order matters because setting the
 * building discards equipment already set, though not the schedule.
 */
#include "EngineCalc.h"
#include "EngineFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace vorn::engine {
namespace {

using fixtures::Building;
using fixtures::OfficeBuilding;
using fixtures::SetWeek;

// The efficiency is a COP and the capacity is in tons. Every such record starts with an occupied
// week of weekdays 8 to 17, so two of them differ only in what the caller passes, unless a test
// sets another week.
HVAC_MODEL Cooling(HVAC_TYPE type, double cop, double tons)
{
    HVAC_MODEL r{};
    r.iHVACType = type;
    r.dHVACEff = cop;
    r.dHVACCap = tons;
    SetWeek(r, 8, 17);
    return r;
}

// The week includes weekend hours from 8 to 12, unlike those of the other two builders. The
// efficiency may be given as a fraction or in percent.
VSD_MODEL FanDrive(FAN_CONTROL control, double eff, double kw)
{
    VSD_MODEL r{};
    r.iFanControl = control;
    r.dFanEff = eff;
    r.dFanKw = kw;
    SetWeek(r, 7, 19, 8, 12);
    return r;
}

// Just the type and the rated efficiency vary. The middle and low firing stages are fixed at a
// half and a quarter of the rated capacity, with efficiencies in percent.
BOILER_MODEL Boiler(BOILER_TYPE type, double ratedEff)
{
    BOILER_MODEL r{};
    r.iBoilerType = type;
    r.iBoilerOutput = WATER;
    r.dRatedCap = 500000;
    r.dRatedEff = ratedEff;
    r.dMidCap = 250000;
    r.dMidEff = 84;
    r.dMinCap = 125000;
    r.dMinEff = 82;
    r.dStdEff = 80;
    SetWeek(r, 6, 18);
    return r;
}

// The building must come first: SetBldgParams drops the equipment values from both models, so a
// later call would undo the two records.
template <class Equipment>
CALC_RESULTS Calculate(EngineCalc<Equipment>& engine, const Building& b, const Equipment& baseline,
                       const Equipment& proposed)
{
    engine.SetBldgParams(b.bldg, b.walls, b.windows, b.doors, b.hvac);
    engine.SetBaselineParams(baseline);
    engine.SetProposedParams(proposed);
    CALC_RESULTS r;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Filling every field with NaN makes a field that CalcResults fails to write visible, because
    // ExpectAllWritten accepts finite values only.
    r = {nan, nan, nan, nan, nan, nan, nan, nan, nan, nan};
    engine.CalcResults(r);
    return r;
}

// A new engine for each call gives the reference for the reuse tests: no state from an earlier
// calculation can be present.
template <class Equipment>
CALC_RESULTS Fresh(const Building& b, const Equipment& baseline, const Equipment& proposed)
{
    EngineCalc<Equipment> engine;
    return Calculate(engine, b, baseline, proposed);
}

// Bitwise equality is stricter than ==: it tells 0.0 from -0.0 and treats identical NaNs as equal.
// The structure holds only doubles, so no padding bytes can disturb the comparison.
bool Same(const CALC_RESULTS& a, const CALC_RESULTS& b)
{
    return std::memcmp(&a, &b, sizeof(CALC_RESULTS)) == 0;
}

void ExpectAllWritten(const CALC_RESULTS& r)
{
    for (double v : {r.dBaselineKW, r.dBaselineKWH, r.dBaselineTherms, r.dBaselineHourMod, r.dBaselineHourFL,
                     r.dProposedKW, r.dProposedKWH, r.dProposedTherms, r.dProposedHourMod, r.dProposedHourFL})
        EXPECT_TRUE(std::isfinite(v));
}

// A boiler calculation leaves electricity and full-load hours at exactly 0 on both sides. Of the
// two boilers, the one with 75 percent rated efficiency must burn more gas than the one with 88.
TEST(CalcResults, BoilerReportsGasAndHeatingHoursOnly)
{
    const CALC_RESULTS r = Fresh(OfficeBuilding(), Boiler(ON_OFF, 75), Boiler(MODULATING, 88));
    ExpectAllWritten(r);
    for (double v :
         {r.dBaselineKW, r.dBaselineKWH, r.dBaselineHourFL, r.dProposedKW, r.dProposedKWH, r.dProposedHourFL})
        EXPECT_EQ(v, 0);
    EXPECT_GT(r.dBaselineTherms, r.dProposedTherms);
    EXPECT_GT(r.dProposedTherms, 0);
    EXPECT_GT(r.dBaselineHourMod, 0);
}

TEST(CalcResults, HvacReportsThePlantAlone)
{
    const CALC_RESULTS r = Fresh(OfficeBuilding(), Cooling(DX, 2.5, 30), Cooling(DX, 3.5, 30));
    ExpectAllWritten(r);
    EXPECT_EQ(r.dBaselineTherms, 0); // also with a gas-heated building
    EXPECT_EQ(r.dProposedTherms, 0);
    EXPECT_GT(r.dBaselineKW, r.dProposedKW);
    EXPECT_GT(r.dBaselineKWH, r.dProposedKWH);
    // With equal capacity and load, the energy differs only by the COP, so the ratio is 3.5 / 2.5
    // = 1.4. For the same reason the full-load hours below must agree.
    EXPECT_NEAR(r.dBaselineKWH / r.dProposedKWH, 3.5 / 2.5, 1e-9); // same loads, power in 1/COP
    EXPECT_GT(r.dBaselineHourFL, 0);
    EXPECT_DOUBLE_EQ(r.dBaselineHourFL, r.dProposedHourFL);
    EXPECT_GT(r.dBaselineHourMod, 0);
}

// Identical records do not give identical sides. The baseline demand is copied from the record,
// and the proposed energy carries an extra factor of 1.04.
TEST(CalcResults, FanDriveWithIdenticalRecords)
{
    const VSD_MODEL drive = FanDrive(DAMPER, 90, 7.5);
    const CALC_RESULTS r = Fresh(OfficeBuilding(), drive, drive);
    ExpectAllWritten(r);
    EXPECT_EQ(r.dBaselineKW, 7.5); // the record's input, not a computed peak
    EXPECT_GT(r.dBaselineKWH, 0);
    EXPECT_DOUBLE_EQ(r.dProposedKWH, r.dBaselineKWH * 1.04);
    EXPECT_EQ(r.dBaselineHourMod, r.dProposedHourMod);
    EXPECT_EQ(r.dBaselineTherms, 0);
    EXPECT_EQ(r.dBaselineHourFL, 0);
    // The factor for the energy does not carry over to the demand: 7.5 * 1.04 = 7.8 is not the
    // proposed demand.
    EXPECT_NE(r.dProposedKW, 7.5 * 1.04);
}

// The same drives are given once with an efficiency of 0.9 and once with 90. The results must
// agree, up to rounding, so neither the unit nor the value may reach them.
TEST(CalcResults, FanDriveEfficiencyCancelsOut)
{
    const CALC_RESULTS fraction = Fresh(OfficeBuilding(), FanDrive(CONSTANT, 0.9, 10), FanDrive(VSD, 0.9, 10));
    const CALC_RESULTS percent = Fresh(OfficeBuilding(), FanDrive(CONSTANT, 90, 10), FanDrive(VSD, 90, 10));
    EXPECT_NEAR(fraction.dBaselineKWH, percent.dBaselineKWH, 1e-9 * percent.dBaselineKWH);
    EXPECT_NEAR(fraction.dProposedKWH, percent.dProposedKWH, 1e-9 * percent.dProposedKWH);
    EXPECT_NEAR(fraction.dProposedKW, percent.dProposedKW, 1e-9 * percent.dProposedKW);
    EXPECT_LT(percent.dProposedKWH, percent.dBaselineKWH);
}

// For cooling plants and boilers both sides go through the same arithmetic, so swapping the
// records must swap the results exactly. The fan drive is left out because its two sides are
// treated differently, as the test with identical records shows.
TEST(CalcResults, SwappingTheRecordsSwapsTheSides)
{
    const Building b = OfficeBuilding();
    const CALC_RESULTS hvac = Fresh(b, Cooling(DX, 2.5, 30), Cooling(CENTRIFUGAL, 5, 40));
    const CALC_RESULTS hvacSwapped = Fresh(b, Cooling(CENTRIFUGAL, 5, 40), Cooling(DX, 2.5, 30));
    EXPECT_EQ(hvac.dBaselineKW, hvacSwapped.dProposedKW);
    EXPECT_EQ(hvac.dBaselineKWH, hvacSwapped.dProposedKWH);
    EXPECT_EQ(hvac.dBaselineHourMod, hvacSwapped.dProposedHourMod);
    EXPECT_EQ(hvac.dProposedHourFL, hvacSwapped.dBaselineHourFL);

    const CALC_RESULTS boiler = Fresh(b, Boiler(ON_OFF, 75), Boiler(HI_LO, 85));
    const CALC_RESULTS boilerSwapped = Fresh(b, Boiler(HI_LO, 85), Boiler(ON_OFF, 75));
    EXPECT_EQ(boiler.dBaselineTherms, boilerSwapped.dProposedTherms);
    EXPECT_EQ(boiler.dProposedHourMod, boilerSwapped.dBaselineHourMod);
}

// An engine can be used again without a reset: setting the building and both records replaces
// everything that affects the result. The second calculation changes station, fan and economizer
// as well as the plants, so leftovers from the first would alter it.
TEST(CalcResults, TwoCalculationsOnOneObjectEqualTwoFreshObjects)
{
    Building second = OfficeBuilding();
    second.bldg.iWeatherCode = FRESNO;
    second.hvac.iFanControl = INLETVANE;
    second.hvac.iEconType = INTEGRATED;

    EngineCalc<HVAC_MODEL> reused;
    const CALC_RESULTS first = Calculate(reused, OfficeBuilding(), Cooling(DX, 2.5, 30), Cooling(DX, 3, 30));
    const CALC_RESULTS again = Calculate(reused, second, Cooling(RECIPROCATING, 3, 25), Cooling(HERMETIC, 4, 25));
    EXPECT_TRUE(Same(first, Fresh(OfficeBuilding(), Cooling(DX, 2.5, 30), Cooling(DX, 3, 30))));
    EXPECT_TRUE(Same(again, Fresh(second, Cooling(RECIPROCATING, 3, 25), Cooling(HERMETIC, 4, 25))));
    // The same inputs a second time must give the same bits, which would fail if totals were added
    // to those of the previous calculation.
    const CALC_RESULTS repeat = Calculate(reused, second, Cooling(RECIPROCATING, 3, 25), Cooling(HERMETIC, 4, 25));
    EXPECT_TRUE(Same(again, repeat));

    // Objects of different classes used in turn do not see each other's state.
    EngineCalc<BOILER_MODEL> boiler;
    const CALC_RESULTS gas = Calculate(boiler, OfficeBuilding(), Boiler(ON_OFF, 75), Boiler(ON_OFF, 85));
    // The cooling engine runs again after the boiler engine and the other way round, so state
    // shared between the classes, such as the boiler flag, would be noticed.
    EXPECT_TRUE(Same(Calculate(reused, second, Cooling(RECIPROCATING, 3, 25), Cooling(HERMETIC, 4, 25)), again));
    EXPECT_TRUE(Same(Calculate(boiler, OfficeBuilding(), Boiler(ON_OFF, 75), Boiler(ON_OFF, 85)), gas));
}

TEST(CalcResults, BoilerFlagChangesOnlyBoilerRuns)
{
    // The boiler class raises the ventilation to 0.15 cfm/ft2 and corrects the gains;
    // an HVAC run of the same building leaves them.
    Building b = OfficeBuilding();
    // Lower than the 1500 that the boiler class sets, so the two classes end with different
    // ventilation for the same building.
    b.hvac.dOccVent = 500;
    EngineCalc<BOILER_MODEL> boiler;
    Calculate(boiler, b, Boiler(ON_OFF, 80), Boiler(ON_OFF, 80));
    EXPECT_TRUE(boiler.Baseline().iOptions & kBoilerRunFlag);
    EXPECT_DOUBLE_EQ(boiler.Baseline().dOccVent, 1500);
    // The baseline is checked for ventilation and the proposed side for lights, so both models are
    // seen to be corrected.
    EXPECT_LT(boiler.Proposed().dLightOcc, 15000);

    EngineCalc<HVAC_MODEL> hvac;
    Calculate(hvac, b, Cooling(DX, 3, 30), Cooling(DX, 3, 30));
    EXPECT_EQ(hvac.Baseline().iOptions, 0);
    EXPECT_DOUBLE_EQ(hvac.Baseline().dOccVent, 500);
    EXPECT_DOUBLE_EQ(hvac.Proposed().dLightOcc, 15000);
}

// Each change alters one group of inputs and must leave the results bit for bit the same. Should
// the model begin to use one of these inputs, this test fails and its list has to change with it.
TEST(CalcResults, InputsTheCalculationDoesNotRead)
{
    const Building base = OfficeBuilding();
    const CALC_RESULTS reference = Fresh(base, Cooling(DX, 3, 30), Cooling(DX, 4, 30));
    const CALC_RESULTS boilerReference = Fresh(base, Boiler(MODULATING, 80), Boiler(HI_LO, 84));

    struct Change {
        const char* name;
        // The lambdas capture nothing, so they convert to a plain function pointer.
        void (*apply)(Building&);
    };
    const Change unread[] = {
        {"south shading coefficient", [](Building& b) { b.windows.dSSC = 0.2; }},
        {"east and west shading", [](Building& b) { b.windows.dESC = b.windows.dWSC = 0.1; }},
        {"skylight type", [](Building& b) { b.windows.iSkylightType = STRANSLUCENT; }},
        {"unoccupied cooling setpoint", [](Building& b) { b.hvac.dUnoccCoolSetpt = 60; }},
        {"unoccupied ventilation", [](Building& b) { b.hvac.dUnoccVent = 5000; }},
        {"wall height", [](Building& b) { b.walls.dHeight = 40; }},
        {"building type", [](Building& b) { b.bldg.iBldgType = HOSPITAL; }},
        {"R of 0 versus negative", [](Building& b) { b.bldg.dFloorRVal = 0; }},
    };
    // A floor R-value of 0 and one of -4 must have the same effect. That effect need not match the
    // unchanged office, so this pair gets a reference of its own.
    Building zeroR = base;
    zeroR.bldg.dFloorRVal = -4;
    const CALC_RESULTS negativeR = Fresh(zeroR, Cooling(DX, 3, 30), Cooling(DX, 4, 30));
    for (const Change& c : unread) {
        Building b = base;
        c.apply(b);
        const CALC_RESULTS r = Fresh(b, Cooling(DX, 3, 30), Cooling(DX, 4, 30));
        // The choice of reference hangs on this exact text, so renaming the case in the table
        // means changing it here too.
        if (std::string(c.name) == "R of 0 versus negative")
            EXPECT_TRUE(Same(r, negativeR)) << c.name;
        else
            EXPECT_TRUE(Same(r, reference)) << c.name;
    }
    // The counter-check: the north shading coefficient is read, so changing it must change the
    // results. It shows that the comparisons above are able to fail.
    Building north = base;
    north.windows.dNSC = 0.3;
    EXPECT_FALSE(Same(Fresh(north, Cooling(DX, 3, 30), Cooling(DX, 4, 30)), reference));

    // The boiler record has unread fields as well: the output medium, the standard efficiency and
    // the hours of the firing stages.
    BOILER_MODEL other = Boiler(MODULATING, 80);
    other.iBoilerOutput = STEAM;
    other.dStdEff = 60;
    other.dRatedHours = other.dMidHours = other.dMinHours = 1234;
    EXPECT_TRUE(Same(Fresh(base, other, Boiler(HI_LO, 84)), boilerReference));
}

// Calls the setters in the opposite order to Calculate. The building then overwrites the
// centrifugal plant of 100 tons in the proposed model with its own DX plant, COP 3 and 30 tons.
TEST(CalcResults, SetBldgParamsDropsTheEquipmentOverlay)
{
    const Building b = OfficeBuilding();
    EngineCalc<HVAC_MODEL> engine;
    engine.SetBaselineParams(Cooling(CENTRIFUGAL, 6, 100));
    engine.SetProposedParams(Cooling(CENTRIFUGAL, 6, 100));
    engine.SetBldgParams(b.bldg, b.walls, b.windows, b.doors, b.hvac);
    EXPECT_EQ(engine.Proposed().iHVACType, DX);
    EXPECT_DOUBLE_EQ(engine.Proposed().dCOP, 3.0);
    EXPECT_DOUBLE_EQ(engine.Proposed().dHVACCap, 30);
    // The schedule stays.
    EXPECT_EQ(engine.ProposedSchedule().slots[0][16], '1');
}

// The office in four plant and climate variants.
Building OfficeVariant(int variant)
{
    // Each variant changes a fresh copy of the office, so no variant inherits settings from
    // another. A number other than 1 to 3 gives the plain office.
    Building b = OfficeBuilding(); // 0: Sacramento, constant fan, no economizer, gas
    if (variant == 1) {            // Fresno, variable-speed fan, integrated economizer, heat pump
        b.bldg.iWeatherCode = FRESNO;
        b.hvac.iFanControl = VSD;
        b.hvac.iEconType = INTEGRATED;
        b.hvac.iHeatType = HEATPUMP;
        b.hvac.dHeatEff = 300;
        b.hvac.dHeatCap = 200000;
    } else if (variant == 2) { // Mt Shasta, inlet vanes, non-integrated, resistance with fans, light roof
        b.bldg.iWeatherCode = MT_SHASTA;
        b.bldg.iSuspendCeil = NONSUSPEND;
        b.bldg.iRoofWeight = LIGHT;
        b.hvac.iFanControl = INLETVANE;
        b.hvac.iEconType = NONINTEGRATED;
        b.hvac.iHeatType = ELECTRIC_RESISTANCE;
        b.hvac.dHeatCap = 300000;
    } else if (variant == 3) { // El Centro, dampers, integrated, resistance without fans, athletics
        b.bldg.iWeatherCode = EL_CENTRO;
        b.bldg.iActivityType = ATHLETICS;
        b.hvac.iFanControl = DAMPER;
        b.hvac.iEconType = INTEGRATED;
        b.hvac.iHeatType = ELEC_RESIST_NO_FANS;
        b.hvac.dHeatCap = 100000;
    }
    return b;
}

// The expected array is taken by reference with its size, so a table of another length does not
// compile.
void ExpectFigures(const CALC_RESULTS& r, const double (&expected)[10], const char* name, int variant)
{
    // Baseline first, then proposed, each as kW, kWh, therms, running hours and full-load hours.
    // The figures in the case table follow this order, and the field number in a failure message
    // is an index into it.
    const double actual[10] = {r.dBaselineKW, r.dBaselineKWH, r.dBaselineTherms, r.dBaselineHourMod, r.dBaselineHourFL,
                               r.dProposedKW, r.dProposedKWH, r.dProposedTherms, r.dProposedHourMod, r.dProposedHourFL};
    for (int k = 0; k < 10; ++k) {
        // A relative tolerance has no meaning for an expected 0, so those fields must match
        // exactly.
        if (expected[k] == 0)
            EXPECT_EQ(actual[k], 0) << name << ", variant " << variant << ", field " << k;
        else
            EXPECT_NEAR(actual[k], expected[k], 1e-9 * std::fabs(expected[k]))
                << name << ", variant " << variant << ", field " << k;
    }
}

// Whole calculations against figures worked out independently from the model's
// definition (every bin, both occupancies, all reductions). Relative tolerance 1e-9.
TEST(CalcResults, WorkedFiguresOfAnOffice)
{
    HVAC_MODEL coolingBase = Cooling(DX, 2.5, 30); // weekdays 8-17
    HVAC_MODEL coolingProp = Cooling(CENTRIFUGAL, 5, 40);
    // Replaces the week from the builder with one that starts on a half hour and includes
    // weekends, so the two sides differ in schedule as well as in plant.
    SetWeek(coolingProp, 7.5, 18, 9, 13);
    const VSD_MODEL fanBase = FanDrive(CONSTANT, 90, 7.5); // weekdays 7-19, weekends 8-12
    VSD_MODEL fanProp = FanDrive(VSD, 90, 7.5);
    // SetWeek replaces the whole week: the weekend hours that FanDrive entered are gone
    // afterwards.
    SetWeek(fanProp, 6, 20);
    const BOILER_MODEL onOff = Boiler(ON_OFF, 75); // weekdays 6-18
    const BOILER_MODEL modulating = Boiler(MODULATING, 88);
    BOILER_MODEL hiLo = Boiler(HI_LO, 85);
    SetWeek(hiLo, 8, 17);

    struct Case {
        int variant;
        double hvac[10];
        double vsd[10];        // constant fan against a variable-speed fan on weekdays 6-20
        double boiler[10];     // ON_OFF 75 % against MODULATING 88 %
        double boilerHiLo[10]; // HI_LO 85 %, weekdays 8-17, against ON_OFF 75 %
    };
    // The on/off boiler is the baseline in one column and the proposed side in the other, so its
    // figures appear twice in each variant. They can be checked by hand: 519.65 therms in 103.93
    // hours is 500000 Btu an hour, the rated capacity. The modulating boiler burns less but runs
    // longer, since it also fires below its rated stage.
    const Case cases[] = {
        {0,
         {39.0004340716, 40003.3629309, 0, 2238.26065009, 844.131623662, 16.2540546057, 25849.1610302, 0, 2973.67590433,
          797.710779447},
         {7.5, 26937.0870536, 0, 3700.91071429, 0, 7.65466617181, 5850.50563866, 0, 4265, 0},
         {0, 0, 519.651449794, 103.930289959, 0, 0, 0, 475.274637199, 379.867206142, 0},
         {0, 0, 177.925462878, 110.038267044, 0, 0, 0, 519.651449794, 103.930289959, 0}},
        {1,
         {41.8566456317, 34704.0856233, 0, 1416.61784748, 748.756992849, 19.141172311, 18720.0840905, 0, 1837.19167849,
          711.552899079},
         {7.5, 26974.9553571, 0, 3767.41071429, 0, 7.72153432956, 6568.16633375, 0, 4189.10714286, 0},
         {0, 0, 441.526863661, 88.3053727323, 0, 0, 0, 403.828167578, 322.903329847, 0},
         {0, 0, 149.560826006, 94.9285026889, 0, 0, 0, 441.526863661, 88.3053727323, 0}},
        {2,
         {36.8136899112, 17711.7908691, 0, 794.684075696, 374.712360426, 14.9212425169, 9271.59680384, 0, 1022.06699102,
          350.354062389},
         {7.5, 30080.5580357, 0, 5338.67857143, 0, 7.71097048914, 4289.50195064, 0, 4851.21428571, 0},
         {0, 0, 2167.0428058, 433.408561159, 0, 0, 0, 1980.62646089, 1555.433404, 0},
         {0, 0, 1385.30406245, 703.684571753, 0, 0, 0, 2167.0428058, 433.408561159, 0}},
        {3,
         {41.8518966923, 65535.3139529, 0, 2033.92857143, 1486.90625018, 25.0929036692, 37665.0282651, 0, 2666.4598991,
          1475.40114602},
         {7.5, 26573.5714286, 0, 3812.19642857, 0, 7.69156056739, 10112.2730914, 0, 4177.07142857, 0},
         {0, 0, 193.696250898, 38.7392501797, 0, 0, 0, 177.16120509, 141.728964072, 0},
         {0, 0, 60.3337633188, 41.5559226143, 0, 0, 0, 193.696250898, 38.7392501797, 0}},
    };
    // The cooling and fan records also run with the heat pump and resistance variants, where their
    // therms must stay 0. The boiler pairs run on all four buildings too, whatever heat type the
    // building itself names.
    for (const Case& c : cases) {
        const Building b = OfficeVariant(c.variant);
        ExpectFigures(Fresh(b, coolingBase, coolingProp), c.hvac, "cooling plant", c.variant);
        ExpectFigures(Fresh(b, fanBase, fanProp), c.vsd, "supply-fan drive", c.variant);
        ExpectFigures(Fresh(b, onOff, modulating), c.boiler, "boiler", c.variant);
        ExpectFigures(Fresh(b, hiLo, onOff), c.boilerHiLo, "boiler, high-low", c.variant);
    }
}

// Neither building, equipment nor schedule has been set, so areas, capacities and efficiencies may
// be 0. The calculation still has to finish without dividing its way to an infinity or NaN.
TEST(CalcResults, FreshObjectWithoutInputsComputesZeros)
{
    EngineCalc<VSD_MODEL> engine;
    CALC_RESULTS r{};
    engine.CalcResults(r);
    ExpectAllWritten(r);
    EXPECT_EQ(r.dBaselineKWH, 0);
    EXPECT_EQ(r.dProposedHourMod, 0);
}

} // namespace
} // namespace vorn::engine
