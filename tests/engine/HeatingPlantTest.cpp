/*
 * Checks the heating calculation bin by bin against hand-worked values for heat pumps, electric
 * resistance and fuel-fired boilers. A test sets up a model, passes it through RunHeating and
 * looks up a bin by its outdoor temperature with BinOf. The load there is the conductance times
 * the setpoint minus the bin temperature, less any gains, so a chosen setpoint and conductance
 * give round loads. RunHeating gives each bin 100 hours, which makes its energy 100 times the
 * hourly figure.
 */
#include "BinFixtures.h"
#include "HeatingPlant.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vorn::engine {
namespace {

using fixtures::BinOf;
using fixtures::EmptyCoolBins;

// Heating bins of 100 h each with a conductance of ua Btu/h-F, no gains.
HeatBins RunHeating(const CALC_MODEL& m, double setpoint, double ua, double internalGain = 0, double glassGain = 0)
{
    // Works on a copy, so the caller's model keeps its own dShellUA and can be used again.
    CALC_MODEL model = m;
    model.dShellUA = ua;
    CoolBins cool = EmptyCoolBins();
    for (COOL_BIN& b : cool)
        b.SolarGlassGain = glassGain;
    HeatBins bins{};
    for (HEAT_BIN& b : bins)
        b.Hours = 100;
    CalcHeatingBins(model, cool, bins, internalGain, 0, setpoint);
    return bins;
}

CALC_MODEL HeatPump(double capacity, double cop)
{
    CALC_MODEL m;
    m.iHeatSource = 1;
    m.iHeatType = HEATPUMP;
    m.dHeatCap = capacity;
    m.dHeatEff = cop;
    m.dFanHP = 2;
    m.dFanEff = 0.8;
    return m;
}

// Efficiency is highest at mid fire, 0.84 against 0.80 at full and 0.82 at low fire, so a fuel
// figure shows which firing point or line was used.
CALC_MODEL Boiler(std::int16_t boilerType)
{
    CALC_MODEL m;
    m.iHeatSource = 2;
    m.iHeatType = NATURAL_GAS;
    m.iBoilerType = boilerType;
    m.dHeatCap = 800000;
    m.dHeatEff = 0.80;
    m.dMidFireCap = 400000;
    m.dMidFireEff = 0.84;
    m.dLowFireCap = 200000;
    m.dLowFireEff = 0.82;
    m.dFanHP = 5;
    m.dFanEff = 0.9;
    return m;
}

TEST(HeatPump, CapacityCurve)
{
    struct Case {
        double dryBulb;
        double fraction;
    };
    // Temperatures beyond the ends of the curve take the end value: -20 F gives the 2 F fraction
    // and 112 F the 62 F fraction.
    const Case cases[] = {{2, 0.3563}, {17, 0.5419}, {47, 0.8767}, {62, 1.0999}, {-20, 0.3563}, {112, 1.0999}};
    for (const Case& c : cases)
        EXPECT_NEAR(HeatPumpCapacityCurve(c.dryBulb), c.fraction, 5e-5) << c.dryBulb;
}

TEST(HeatPump, CyclingAtTheFortySevenDegreeBin)
{
    const CALC_MODEL m = HeatPump(60000, 3);
    const HEAT_BIN b = RunHeating(m, 77, 1000)[BinOf(47)];
    EXPECT_NEAR(b.TempDelta, 30, 1e-12);
    EXPECT_NEAR(b.HeatLoss, 30000, 1e-9);
    // The curve leaves 52,604.95 of the 60,000 Btu/h, so the load ratio is 30,000 / 52,604.95 =
    // 0.570289. The cycle factor works out as 1 - 0.25 x (1 - 0.570289) = 0.892572, the adjusted
    // capacity as 52,604.95 x 0.892572 = 46,953.71, and the running fraction as 30,000 / 46,953.71
    // = 0.638927.
    EXPECT_NEAR(b.QIntg, 52604.95, 0.01);
    EXPECT_NEAR(b.CycleFactor, 0.892572, 1e-6);
    EXPECT_NEAR(b.QAdj, 46953.71, 0.01);
    EXPECT_NEAR(b.FractionHr, 0.638927, 1e-6);
    EXPECT_EQ(b.QSupp, 0);
    // The fan heat, about 4,774 Btu/h, raises the COP to 3 x 60,000 / 55,226 = 3.259, which gives
    // an input of about 4.22.
    const double fanHeat = 2 * 1909.5735 / 0.8;
    const double input = b.QAdj / (3413 * 3 * 60000 / (60000 - fanHeat));
    EXPECT_NEAR(b.QInput, input, 1e-9);
    EXPECT_NEAR(b.EHtg, b.FractionHr * input * 100, 1e-9);
}

TEST(HeatPump, BackupHeatAboveTheAdjustedCapacity)
{
    const CALC_MODEL m = HeatPump(60000, 3);
    const HEAT_BIN b = RunHeating(m, 77, 1000)[BinOf(17)]; // loses 60,000 Btu/h
    // The four-digit curve fraction can be off by 0.00005, or 3 Btu/h at this capacity, which the
    // tolerance covers.
    EXPECT_NEAR(b.QIntg, 0.5419 * 60000, 5);
    EXPECT_EQ(b.CycleFactor, 1);
    EXPECT_EQ(b.FractionHr, 1);
    // The adjusted capacity is about 32,514 Btu/h with no cycling loss, so backup heat carries the
    // other 27,486, about 8.05 after the division by 3413.
    EXPECT_NEAR(b.QSupp, (60000 - b.QAdj) / 3413, 1e-9);
    EXPECT_NEAR(b.EHtg, (b.QInput + b.QSupp) * 100, 1e-9);
}

TEST(HeatPump, DivisionsWithoutAFiniteQuotientGiveNoInput)
{
    struct Case {
        const char* name;
        double fanHP;
        double fanEff;
        double cap;
        double cop;
    };
    // Each row brings a divisor to zero. In the second, 1 x 1909.5735 / (1909.5735 / 60000) comes
    // to 60,000, so it is the capacity less the fan heat that vanishes.
    const Case cases[] = {
        {"fan efficiency 0", 2, 0, 60000, 3},
        {"fan heat equal to the capacity", 1, 1909.5735 / 60000, 60000, 3},
        {"capacity 0", 2, 0.8, 0, 3},
        {"COP 0", 2, 0.8, 60000, 0},
    };
    for (const Case& c : cases) {
        CALC_MODEL m = HeatPump(c.cap, c.cop);
        m.dFanHP = c.fanHP;
        m.dFanEff = c.fanEff;
        for (const HEAT_BIN& b : RunHeating(m, 77, 1000)) {
            EXPECT_TRUE(std::isfinite(b.QInput) && std::isfinite(b.EHtg) && std::isfinite(b.FNPWR)) << c.name;
        }
    }
    // With a fan efficiency of 0 the fan adds no heat: the COP is used as it stands.
    CALC_MODEL m = HeatPump(60000, 3);
    m.dFanEff = 0;
    const HEAT_BIN b = RunHeating(m, 77, 1000)[BinOf(47)];
    EXPECT_NEAR(b.QInput, b.QAdj / (3413 * 3), 1e-9);
    EXPECT_EQ(b.FNPWR, 0);
}

TEST(ResistanceHeat, PartLoadAndFans)
{
    for (std::int16_t type : {ELECTRIC_RESISTANCE, ELEC_RESIST_NO_FANS}) {
        CALC_MODEL m;
        m.iHeatSource = 1;
        m.iHeatType = type;
        m.dHeatCap = 100000;
        m.dHeatEff = 0.5; // not applied
        m.dFanHP = 4;
        m.dFanEff = 0.8;
        const HeatBins bins = RunHeating(m, 72, 2000);
        const HEAT_BIN& part = bins[BinOf(57)]; // 30,000 Btu/h
        EXPECT_NEAR(part.FractionHr, 0.3, 1e-12);
        // Input stays at capacity / 3413, about 29.3, even at part load; applying the efficiency
        // of 0.5 would double it. The part load enters through the energy instead: 29.3 x 0.3 x
        // 100 h is about 879.
        EXPECT_NEAR(part.QInput, 100000 / 3413.0, 1e-9);
        EXPECT_NEAR(part.EHtg, 100000 / 3413.0 * 0.3 * 100, 1e-9);
        EXPECT_EQ(bins[BinOf(2)].FractionHr, 1); // 140,000 Btu/h
        const double fanKw = type == ELECTRIC_RESISTANCE ? 4 * 0.5595 / 0.8 : 0;
        EXPECT_NEAR(part.FNPWR, fanKw, 1e-12);
        // The fan is charged for all 100 hours of the bin, although the heater runs for only 0.3
        // of them.
        EXPECT_NEAR(part.FanEnergy, fanKw * 100, 1e-9);
        EXPECT_EQ(part.FanPLR, type == ELECTRIC_RESISTANCE ? 1 : 0);
    }
}

TEST(FuelFired, FiringControls)
{
    // Setpoint 62 and 10,000 Btu/h-F: the 2 F bin loses 600,000, the 32 F bin 300,000,
    // the 52 F bin 100,000 Btu/h.
    struct Case {
        std::int16_t boilerType;
        int dryBulb;
        double fuelPerHour; // Btu per hour of the bin
        double fractionHr;
    };
    // On/off divides the load by the full-fire efficiency. Modulating follows the line through mid
    // and full fire, extended below mid fire: at 300,000 Btu/h it gives 0.84 + 0.01 = 0.85, hence
    // 352,941 of fuel. The 100,000 load lies under low fire, so both other controls burn 100,000 /
    // 0.82 for 100,000 / 200,000 of the hour. At 300,000 high-low goes to full fire and matches
    // on/off.
    const Case cases[] = {
        {ON_OFF, 32, 37500000 / 100.0, 0.375},   {ON_OFF, 52, 100000 / 0.8, 0.125},
        {MODULATING, 32, 35294117.647 / 100, 1}, {MODULATING, 52, 121951.2195, 0.5},
        {HI_LO, 52, 121951.2195, 0.5},           {HI_LO, 32, 37500000 / 100.0, 0.375},
        {7, 32, 35294117.647 / 100, 1}, // other codes modulate
    };
    for (const Case& c : cases) {
        const HEAT_BIN b = RunHeating(Boiler(c.boilerType), 62, 10000)[BinOf(c.dryBulb)];
        SCOPED_TRACE(::testing::Message() << "boiler type " << c.boilerType << ", " << c.dryBulb << " F");
        EXPECT_NEAR(b.EHtg / 100, c.fuelPerHour, 1e-3);
        EXPECT_NEAR(b.FractionHr, c.fractionHr, 1e-9);
        // Input is the full-fire capacity / 3413 under each control; only the fuel and the
        // fraction differ.
        EXPECT_NEAR(b.QInput, 800000 / 3413.0, 1e-9);
    }
}

TEST(FuelFired, ZeroCapacitiesAndEfficienciesStayFinite)
{
    struct Case {
        const char* name;
        double heatCap, heatEff, midCap, midEff, lowCap, lowEff;
    };
    const Case cases[] = {
        {"zero full-fire capacity", 0, 0.8, 400000, 0.84, 200000, 0.82},
        {"all zero", 0, 0, 0, 0, 0, 0},
        {"zero low fire", 800000, 0.8, 400000, 0.84, 0, 0},
        {"line reaching 0", 800000, 0.4, 400000, 0.8, 200000, 0.82},
        {"low-fire efficiency 0", 800000, 0.8, 400000, 0.84, 200000, 0},
    };
    for (const Case& c : cases) {
        for (std::int16_t type : {ON_OFF, HI_LO, MODULATING}) {
            CALC_MODEL m = Boiler(type);
            m.dHeatCap = c.heatCap;
            m.dHeatEff = c.heatEff;
            m.dMidFireCap = c.midCap;
            m.dMidFireEff = c.midEff;
            m.dLowFireCap = c.lowCap;
            m.dLowFireEff = c.lowEff;
            for (const HEAT_BIN& b : RunHeating(m, 62, 10000))
                EXPECT_TRUE(std::isfinite(b.EHtg) && std::isfinite(b.FractionHr)) << c.name << ", type " << type;
        }
    }
    // The line through (400,000, 0.8) and (800,000, 0.4) reaches 0 at 1,200,000 Btu/h only;
    // at full fire it gives 0.4.
    CALC_MODEL m = Boiler(MODULATING);
    m.dHeatEff = 0.4;
    m.dMidFireEff = 0.8;
    // The load has to be capped before the efficiency is read off the line, since at 1,200,000 the
    // divisor would be 0.
    const HEAT_BIN b = RunHeating(m, 62, 20000)[BinOf(2)]; // 1,200,000 Btu/h, capped at full fire
    EXPECT_NEAR(b.EHtg, 100 * 800000 / 0.4, 1e-3);
}

TEST(HeatingBins, GainsAndOccupancy)
{
    CALC_MODEL m = Boiler(ON_OFF);
    // Gains larger than the loss: no heat, no fan.
    HeatBins bins = RunHeating(m, 62, 1000, 20000, 15000);
    const HEAT_BIN& warm = bins[BinOf(32)]; // 30,000 - 35,000 < 0
    EXPECT_EQ(warm.HeatLoss, 0);
    EXPECT_EQ(warm.EHtg, 0);
    EXPECT_EQ(warm.FNPWR, 0);
    EXPECT_EQ(warm.FanPLR, 0);
    // The temperature difference is kept even when the gains cancel the load.
    EXPECT_NEAR(warm.TempDelta, 30, 1e-12);
    EXPECT_NEAR(bins[BinOf(2)].HeatLoss, 60000 - 35000, 1e-9);

    // Occupied and unoccupied sets: people and ventilation only in the occupied one,
    // the glass gain in both.
    m.dShellUA = 500;
    m.dRoofUA = 500;
    m.dOccVent = 100;
    m.dPeopleSens = 1000;
    m.dLightOcc = 1000;
    m.dPlugOcc = 1000;
    m.dLightUnocc = 100;
    m.dPlugUnocc = 100;
    m.dOccHeatSetpt = 70;
    m.dUnoccHeatSetpt = 60;
    CoolBins cool = EmptyCoolBins();
    cool[BinOf(32)].SolarGlassGain = 500;
    BinHoursTable hours = fixtures::HoursInBlock(1, 40, 60);
    HeatBins occ{};
    HeatBins unocc{};
    CalcHeatingLoads(m, cool, hours, occ, unocc);
    EXPECT_EQ(occ[BinOf(32)].Hours, 40);
    EXPECT_EQ(unocc[BinOf(32)].Hours, 60);
    // Occupied: 38 F x (1,000 for shell and roof + 100 x 1.08 for ventilation) = 42,104, less
    // 6,826 for lights and plugs, 1,000 for people and 500 for glass, leaves 33,778. Unoccupied:
    // 28,000 - 682.6 - 500 = 26,817.4.
    EXPECT_NEAR(occ[BinOf(32)].HeatLoss, 38 * (1000 + 108) - 2000 * 3.413 - 1000 - 500, 1e-9);
    EXPECT_NEAR(unocc[BinOf(32)].HeatLoss, 28 * 1000 - 200 * 3.413 - 500, 1e-9);
}

TEST(HeatingFan, ConstantAndVariableFans)
{
    struct Case {
        std::int16_t volCtl;
        std::int16_t fanControl;
        double fraction;
        double plr;
    };
    // A variable fan has a part-load ratio of 0.25 in the 32 F bin, while the boiler's running
    // fraction there is 300,000 / 800,000 = 0.375. The two are separate figures and can't stand in
    // for each other.
    const Case cases[] = {{0, CONSTANT, 1, 1}, {1, VSD, 0.0703033, 0.25}, {1, DAMPER, 0.5924, 0.25}};
    for (const Case& c : cases) {
        CALC_MODEL m = Boiler(ON_OFF);
        m.iFanVolCtl = c.volCtl;
        m.iFanControl = c.fanControl;
        HeatBins bins = RunHeating(m, 62, 10000);
        // This bin still carries its heat loss from RunHeating, so its zero fan power below comes
        // from the missing hours alone.
        bins[BinOf(2)].Hours = 0;
        CalcHeatingFanPower(m, bins);
        const HEAT_BIN& b = bins[BinOf(32)];
        EXPECT_NEAR(b.FanFFLP, c.fraction, 1e-4) << c.fanControl;
        EXPECT_EQ(b.FanPLR, c.plr);
        EXPECT_NEAR(b.FNPWR, 5 * b.FanFFLP * 0.5595 / 0.9, 1e-12);
        EXPECT_NEAR(b.FanEnergy, b.FNPWR * 100, 1e-9);
        // A bin without hours has no fan power; a bin without heat no fan at all.
        EXPECT_EQ(bins[BinOf(2)].FNPWR, 0);
        EXPECT_EQ(bins[BinOf(62)].FNPWR, 0);
        EXPECT_EQ(bins[BinOf(62)].FanPLR, 0);
    }
}

} // namespace
} // namespace vorn::engine
