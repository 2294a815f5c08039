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

HVAC_MODEL Cooling(HVAC_TYPE type, double cop, double tons)
{
    HVAC_MODEL r{};
    r.iHVACType = type;
    r.dHVACEff = cop;
    r.dHVACCap = tons;
    SetWeek(r, 8, 17);
    return r;
}

VSD_MODEL FanDrive(FAN_CONTROL control, double eff, double kw)
{
    VSD_MODEL r{};
    r.iFanControl = control;
    r.dFanEff = eff;
    r.dFanKw = kw;
    SetWeek(r, 7, 19, 8, 12);
    return r;
}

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

template <class Equipment>
CALC_RESULTS Calculate(EngineCalc<Equipment>& engine, const Building& b, const Equipment& baseline,
                       const Equipment& proposed)
{
    engine.SetBldgParams(b.bldg, b.walls, b.windows, b.doors, b.hvac);
    engine.SetBaselineParams(baseline);
    engine.SetProposedParams(proposed);
    CALC_RESULTS r;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    r = {nan, nan, nan, nan, nan, nan, nan, nan, nan, nan};
    engine.CalcResults(r);
    return r;
}

template <class Equipment>
CALC_RESULTS Fresh(const Building& b, const Equipment& baseline, const Equipment& proposed)
{
    EngineCalc<Equipment> engine;
    return Calculate(engine, b, baseline, proposed);
}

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

TEST(CalcResults, BoilerReportsGasAndHeatingHoursOnly)
{
    const CALC_RESULTS r = Fresh(OfficeBuilding(), Boiler(ON_OFF, 75), Boiler(MODULATING, 88));
    ExpectAllWritten(r);
    for (double v : {r.dBaselineKW, r.dBaselineKWH, r.dBaselineHourFL, r.dProposedKW, r.dProposedKWH,
                     r.dProposedHourFL})
        EXPECT_EQ(v, 0);
    EXPECT_GT(r.dBaselineTherms, r.dProposedTherms);
    EXPECT_GT(r.dProposedTherms, 0);
    EXPECT_GT(r.dBaselineHourMod, 0);
}

TEST(CalcResults, HvacReportsThePlantAlone)
{
    const CALC_RESULTS r = Fresh(OfficeBuilding(), Cooling(DX, 2.5, 30), Cooling(DX, 3.5, 30));
    ExpectAllWritten(r);
    EXPECT_EQ(r.dBaselineTherms, 0);  // also with a gas-heated building
    EXPECT_EQ(r.dProposedTherms, 0);
    EXPECT_GT(r.dBaselineKW, r.dProposedKW);
    EXPECT_GT(r.dBaselineKWH, r.dProposedKWH);
    EXPECT_NEAR(r.dBaselineKWH / r.dProposedKWH, 3.5 / 2.5, 1e-9);  // same loads, power in 1/COP
    EXPECT_GT(r.dBaselineHourFL, 0);
    EXPECT_DOUBLE_EQ(r.dBaselineHourFL, r.dProposedHourFL);
    EXPECT_GT(r.dBaselineHourMod, 0);
}

TEST(CalcResults, FanDriveWithIdenticalRecords)
{
    const VSD_MODEL drive = FanDrive(DAMPER, 90, 7.5);
    const CALC_RESULTS r = Fresh(OfficeBuilding(), drive, drive);
    ExpectAllWritten(r);
    EXPECT_EQ(r.dBaselineKW, 7.5);  // the record's input, not a computed peak
    EXPECT_GT(r.dBaselineKWH, 0);
    EXPECT_DOUBLE_EQ(r.dProposedKWH, r.dBaselineKWH * 1.04);
    EXPECT_EQ(r.dBaselineHourMod, r.dProposedHourMod);
    EXPECT_EQ(r.dBaselineTherms, 0);
    EXPECT_EQ(r.dBaselineHourFL, 0);
    EXPECT_NE(r.dProposedKW, 7.5 * 1.04);
}

TEST(CalcResults, FanDriveEfficiencyCancelsOut)
{
    const CALC_RESULTS fraction = Fresh(OfficeBuilding(), FanDrive(CONSTANT, 0.9, 10), FanDrive(VSD, 0.9, 10));
    const CALC_RESULTS percent = Fresh(OfficeBuilding(), FanDrive(CONSTANT, 90, 10), FanDrive(VSD, 90, 10));
    EXPECT_NEAR(fraction.dBaselineKWH, percent.dBaselineKWH, 1e-9 * percent.dBaselineKWH);
    EXPECT_NEAR(fraction.dProposedKWH, percent.dProposedKWH, 1e-9 * percent.dProposedKWH);
    EXPECT_NEAR(fraction.dProposedKW, percent.dProposedKW, 1e-9 * percent.dProposedKW);
    EXPECT_LT(percent.dProposedKWH, percent.dBaselineKWH);
}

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

TEST(CalcResults, TwoCalculationsOnOneObjectEqualTwoFreshObjects)
{
    Building second = OfficeBuilding();
    second.bldg.iWeatherCode = FRESNO;
    second.hvac.iFanControl = INLETVANE;
    second.hvac.iEconType = INTEGRATED;

    EngineCalc<HVAC_MODEL> reused;
    const CALC_RESULTS first = Calculate(reused, OfficeBuilding(), Cooling(DX, 2.5, 30), Cooling(DX, 3, 30));
    const CALC_RESULTS again =
        Calculate(reused, second, Cooling(RECIPROCATING, 3, 25), Cooling(HERMETIC, 4, 25));
    EXPECT_TRUE(Same(first, Fresh(OfficeBuilding(), Cooling(DX, 2.5, 30), Cooling(DX, 3, 30))));
    EXPECT_TRUE(Same(again, Fresh(second, Cooling(RECIPROCATING, 3, 25), Cooling(HERMETIC, 4, 25))));
    const CALC_RESULTS repeat =
        Calculate(reused, second, Cooling(RECIPROCATING, 3, 25), Cooling(HERMETIC, 4, 25));
    EXPECT_TRUE(Same(again, repeat));

    // Objects of different classes used in turn do not see each other's state.
    EngineCalc<BOILER_MODEL> boiler;
    const CALC_RESULTS gas = Calculate(boiler, OfficeBuilding(), Boiler(ON_OFF, 75), Boiler(ON_OFF, 85));
    EXPECT_TRUE(Same(Calculate(reused, second, Cooling(RECIPROCATING, 3, 25), Cooling(HERMETIC, 4, 25)), again));
    EXPECT_TRUE(Same(Calculate(boiler, OfficeBuilding(), Boiler(ON_OFF, 75), Boiler(ON_OFF, 85)), gas));
}

TEST(CalcResults, BoilerFlagChangesOnlyBoilerRuns)
{
    // The boiler class raises the ventilation to 0.15 cfm/ft2 and corrects the gains;
    // an HVAC run of the same building leaves them.
    Building b = OfficeBuilding();
    b.hvac.dOccVent = 500;
    EngineCalc<BOILER_MODEL> boiler;
    Calculate(boiler, b, Boiler(ON_OFF, 80), Boiler(ON_OFF, 80));
    EXPECT_TRUE(boiler.Baseline().iOptions & kBoilerRunFlag);
    EXPECT_DOUBLE_EQ(boiler.Baseline().dOccVent, 1500);
    EXPECT_LT(boiler.Proposed().dLightOcc, 15000);

    EngineCalc<HVAC_MODEL> hvac;
    Calculate(hvac, b, Cooling(DX, 3, 30), Cooling(DX, 3, 30));
    EXPECT_EQ(hvac.Baseline().iOptions, 0);
    EXPECT_DOUBLE_EQ(hvac.Baseline().dOccVent, 500);
    EXPECT_DOUBLE_EQ(hvac.Proposed().dLightOcc, 15000);
}

TEST(CalcResults, InputsTheCalculationDoesNotRead)
{
    const Building base = OfficeBuilding();
    const CALC_RESULTS reference = Fresh(base, Cooling(DX, 3, 30), Cooling(DX, 4, 30));
    const CALC_RESULTS boilerReference = Fresh(base, Boiler(MODULATING, 80), Boiler(HI_LO, 84));

    struct Change {
        const char* name;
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
    Building zeroR = base;
    zeroR.bldg.dFloorRVal = -4;
    const CALC_RESULTS negativeR = Fresh(zeroR, Cooling(DX, 3, 30), Cooling(DX, 4, 30));
    for (const Change& c : unread) {
        Building b = base;
        c.apply(b);
        const CALC_RESULTS r = Fresh(b, Cooling(DX, 3, 30), Cooling(DX, 4, 30));
        if (std::string(c.name) == "R of 0 versus negative")
            EXPECT_TRUE(Same(r, negativeR)) << c.name;
        else
            EXPECT_TRUE(Same(r, reference)) << c.name;
    }
    Building north = base;
    north.windows.dNSC = 0.3;
    EXPECT_FALSE(Same(Fresh(north, Cooling(DX, 3, 30), Cooling(DX, 4, 30)), reference));

    BOILER_MODEL other = Boiler(MODULATING, 80);
    other.iBoilerOutput = STEAM;
    other.dStdEff = 60;
    other.dRatedHours = other.dMidHours = other.dMinHours = 1234;
    EXPECT_TRUE(Same(Fresh(base, other, Boiler(HI_LO, 84)), boilerReference));
}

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
