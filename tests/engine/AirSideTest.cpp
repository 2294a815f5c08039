#include "AirSide.h"
#include "BinFixtures.h"

#include <gtest/gtest.h>

namespace vorn::engine {
namespace {

using fixtures::BinOf;
using fixtures::EmptyCoolBins;
using fixtures::HoursInBlock;

TEST(FanCurves, FractionOfFullLoadPower)
{
    struct Case {
        int fanControl;
        double plr;
        double fraction;
    };
    // Four points of each curve pin all four coefficients.
    const Case cases[] = {
        {VSD, 0.5, 0.2667459},        {DAMPER, 0.5, 0.7713836},        {VSD, 0.25, 0.0703033},
        {INLETVANE, 1.0, 0.98938036}, {DAMPER, 0.0, 0.37073425},       {VSD, 1.0, 0.99900691},
        {VSD, 0.0, 0.00153028},       {DAMPER, 0.25, 0.5924594075},    {DAMPER, 1.0, 1.00082918},
        {INLETVANE, 0.0, 0.35071223}, {INLETVANE, 0.25, 0.4075145711}, {INLETVANE, 0.5, 0.4783941087},
        {9, 0.5, 0.2667459}, // codes past the table take the last curve
    };
    for (const Case& c : cases)
        EXPECT_NEAR(FanCurve(c.fanControl, c.plr), c.fraction, 5e-8) << c.fanControl << " at " << c.plr;
}

TEST(PlantCurves, FractionOfFullLoadPower)
{
    struct Case {
        int hvacType;
        double plr;
        double fraction;
    };
    // Three points of each curve pin all three coefficients.
    const Case cases[] = {
        {DX, 0.5, 0.5625},
        {HERMETIC, 1.0, 0.9954},
        {CENTRIFUGAL, 0.5, 0.417625},
        {RECIPROCATING, 0.5, 0.59985},
        {4, 0.5, 0.5625},
        {6, 0.5, 0.417625},
        {-1, 0.5, 0.5625},
        {DX, 0.25, 0.296875},
        {DX, 1.0, 1.0},
        {HERMETIC, 0.25, 0.27163125},
        {HERMETIC, 0.5, 0.448025},
        {CENTRIFUGAL, 0.25, 0.27859375},
        {CENTRIFUGAL, 1.0, 0.994},
        {RECIPROCATING, 0.25, 0.3816125},
        {RECIPROCATING, 1.0, 0.9944},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PlantCurve(c.hvacType, c.plr), c.fraction, 1e-12) << c.hvacType;
}

// Runs the supply air, return air and fan steps on bins with the given loads.
CoolBins RunFan(const CALC_MODEL& m, const BinHoursTable& hours, const double (&loads)[kBinCount])
{
    CoolBins bins = EmptyCoolBins();
    for (int i = 0; i < kBinCount; ++i)
        bins[i].TotalCoolingLoad = loads[i];
    CalcSupplyAir(m, hours, bins, ReturnAirHumidity);
    SetReturnAir(m, bins, ReturnAirHumidity);
    CalcFanPower(m, hours, bins);
    return bins;
}

TEST(SupplyAir, VolumeControlledFan)
{
    CALC_MODEL m;
    m.dOccCoolSetpt = 75;
    m.iFanVolCtl = 1;
    m.iFanControl = VSD;
    m.dFanHP = 10;
    m.dFanEff = 0.9;
    m.dPeopleLat = 4840;
    double loads[kBinCount] = {};
    loads[0] = 43200; // 2,000 cfm: the design volume
    loads[1] = 21600; // 1,000 cfm
    loads[2] = 4320;  // 200 cfm: 10 % of the design volume
    loads[3] = -5000;
    const CoolBins bins = RunFan(m, HoursInBlock(1, 10), loads);
    EXPECT_NEAR(bins[1].VSA, 1000, 1e-9);
    EXPECT_DOUBLE_EQ(bins[1].SADB, 55);
    EXPECT_NEAR(bins[1].SAW, 0.0094 - 4840 / (4840 * 1000.0), 1e-15);
    EXPECT_NEAR(bins[1].FanPLR, 0.5, 1e-12);
    EXPECT_NEAR(bins[1].FanFFLP, 0.2667459, 5e-8);
    EXPECT_NEAR(bins[1].FNPWR, 10 * bins[1].FanFFLP * 0.746 / 0.9, 1e-12);
    EXPECT_NEAR(bins[1].FanEnergy, bins[1].FNPWR * 10, 1e-12);
    EXPECT_NEAR(bins[2].FanPLR, 0.25, 1e-12);
    EXPECT_NEAR(bins[2].FanFFLP, 0.0703033, 5e-8);
    // No load: no air and no fan power, but the curve's constant as the fraction.
    EXPECT_EQ(bins[3].VSA, 0);
    EXPECT_EQ(bins[3].FanPLR, 0);
    EXPECT_NEAR(bins[3].FanFFLP, 0.00153028, 1e-12);
    EXPECT_EQ(bins[3].FNPWR, 0);
    EXPECT_EQ(bins[3].RAW, 0);
    EXPECT_EQ(bins[1].RAW, ReturnAirHumidity);
    EXPECT_EQ(bins[1].RADB, 75);
}

TEST(SupplyAir, ConstantVolumeFan)
{
    CALC_MODEL m;
    m.dOccCoolSetpt = 75;
    m.dFanHP = 10;
    m.dFanEff = 0.9;
    double loads[kBinCount] = {};
    loads[0] = 43200;
    loads[1] = 21600;
    loads[2] = -1000;
    BinHoursTable hours = HoursInBlock(1, 10);
    hours[BinOf(12)].occHours = 0;
    const CoolBins bins = RunFan(m, hours, loads);
    const double fullPower = 10 * 0.746 / 0.9;
    for (int i : {0, 1}) {
        EXPECT_NEAR(bins[i].VSA, 2000, 1e-9);
        EXPECT_EQ(bins[i].FanPLR, 1);
        EXPECT_NEAR(bins[i].FNPWR, fullPower, 1e-12);
    }
    EXPECT_NEAR(bins[1].SADB, 75 - 21600 / (1.08 * 2000), 1e-12);
    // A bin without load moves no air, but its fan draws full power over its hours.
    EXPECT_EQ(bins[2].VSA, 0);
    EXPECT_EQ(bins[2].FanPLR, 0);
    EXPECT_NEAR(bins[2].SADB, 75 + 1000 / (1.08 * 2000), 1e-12);
    EXPECT_NEAR(bins[2].FanEnergy, fullPower * 10, 1e-9);
    // A bin without occupied hours has no air and no fan energy.
    EXPECT_EQ(bins[BinOf(12)].VSA, 0);
    EXPECT_EQ(bins[BinOf(12)].FanEnergy, 0);
}

TEST(SupplyAir, GuardedDivisions)
{
    double loads[kBinCount] = {};
    loads[0] = 10000;
    for (int volCtl : {0, 1}) {
        CALC_MODEL m;
        m.iFanVolCtl = static_cast<std::int16_t>(volCtl);
        m.iFanControl = volCtl ? VSD : CONSTANT;
        m.dFanHP = 10;
        // A setpoint of exactly 55 F sizes no air; the fan still runs on its curve.
        m.dOccCoolSetpt = 55;
        m.dFanEff = 0.9;
        CoolBins bins = RunFan(m, HoursInBlock(1, 10), loads);
        EXPECT_EQ(bins[0].VSA, 0);
        EXPECT_EQ(bins[0].FanPLR, 0);
        EXPECT_NEAR(bins[0].FNPWR, 10 * (volCtl ? 0.00153028 : 1.0) * 0.746 / 0.9, 1e-12);
        // A fan efficiency of 0 gives no fan power.
        m.dOccCoolSetpt = 75;
        m.dFanEff = 0;
        bins = RunFan(m, HoursInBlock(1, 10), loads);
        EXPECT_GT(bins[0].VSA, 0);
        EXPECT_EQ(bins[0].FNPWR, 0);
        EXPECT_EQ(bins[0].FanEnergy, 0);
    }
}

// Economizer of lockout 50 and low limit 65, setpoint 75, supply volume 1,000 cfm in every bin.
CoolBins RunEconomizer(std::int16_t econType, double setpoint = 75, double occVent = 300)
{
    CALC_MODEL m;
    m.dOccCoolSetpt = setpoint;
    m.iFanVolCtl = 1;
    m.iFanControl = VSD;
    m.dFanHP = 5;
    m.dFanEff = 0.9;
    m.iEconType = econType;
    m.iEconLockout = 50;
    m.iEconLowLimit = 65;
    m.dOccVent = occVent;
    const BinHoursTable hours = HoursInBlock(1, 10);
    CoolBins bins = EmptyCoolBins();
    for (COOL_BIN& b : bins) {
        b.TotalCoolingLoad = (setpoint - 55) * 1.08 * 1000;
        b.OAW = 0.008;
    }
    CalcSupplyAir(m, hours, bins, ReturnAirHumidity);
    SetReturnAir(m, bins, ReturnAirHumidity);
    CalcFanPower(m, hours, bins);
    CalcCoilLeavingAir(m, hours, bins);
    CalcOutdoorAirVolume(m, bins);
    CalcMixedAir(m, bins);
    CalcCoilLoads(m, bins);
    return bins;
}

TEST(Economizer, BandAndLockout)
{
    struct Case {
        std::int16_t econType;
        int dryBulb;
        double oav;
        bool economizes;
    };
    const Case cases[] = {
        {INTEGRATED, 62, 1000, true},    {NONINTEGRATED, 62, 1000, true}, {INTEGRATED, 67, 1000, false},
        {NONINTEGRATED, 67, 300, false}, {INTEGRATED, 77, 300, false},    {NONINTEGRATED, 77, 300, false},
        {INTEGRATED, 47, 300, false},    {NONE, 62, 300, false},
    };
    for (const Case& c : cases) {
        const COOL_BIN b = RunEconomizer(c.econType)[BinOf(c.dryBulb)];
        SCOPED_TRACE(::testing::Message() << "economizer " << c.econType << ", " << c.dryBulb << " F");
        EXPECT_NEAR(b.OAV, c.oav, 1e-9);
        if (c.economizes) {
            EXPECT_EQ(b.TotalCoilLoad, 0);
            EXPECT_EQ(b.MADB, c.dryBulb);
            EXPECT_EQ(b.SADB, c.dryBulb);
            EXPECT_EQ(b.CCLADB, c.dryBulb);
        } else {
            EXPECT_GT(b.TotalCoilLoad, 0);
        }
    }
    // Above the band an integrated economizer takes all outdoor air with mechanical cooling.
    const COOL_BIN integrated = RunEconomizer(INTEGRATED)[BinOf(67)];
    EXPECT_EQ(integrated.MADB, 67);
    EXPECT_EQ(integrated.MAW, 0.008);
    const COOL_BIN nonIntegrated = RunEconomizer(NONINTEGRATED)[BinOf(67)];
    EXPECT_NEAR(nonIntegrated.MADB, 75 + (67 - 75) * 0.3, 1e-12);
}

TEST(Economizer, BinAtTheReturnAirTemperatureMixesByTheFormula)
{
    const COOL_BIN b = RunEconomizer(INTEGRATED, 77)[BinOf(77)];
    EXPECT_NEAR(b.OAV, 300, 1e-9);
    EXPECT_DOUBLE_EQ(b.MADB, b.RADB);

    // Also inside the band (setpoint 62): such a bin does not economize. The coil leaves at the
    // outdoor state, the mixed air is 62 F and 0.0094 + (0.008 - 0.0094) x 0.3 = 0.00898 lb/lb,
    // so the coil meets 4840 x 1,000 x (0.00898 - 0.008) = 4,743.2 Btu/h of latent load.
    const COOL_BIN inBand = RunEconomizer(INTEGRATED, 62)[BinOf(62)];
    EXPECT_NEAR(inBand.OAV, 300, 1e-9);
    EXPECT_DOUBLE_EQ(inBand.MADB, 62);
    EXPECT_NEAR(inBand.MAW, 0.00898, 1e-12);
    EXPECT_DOUBLE_EQ(inBand.SAW, 0.008); // supply air of the band: outdoor humidity
    EXPECT_DOUBLE_EQ(inBand.CCLADB, 62);
    EXPECT_EQ(inBand.SensCoilLoad, 0);
    EXPECT_NEAR(inBand.TotalCoilLoad, 4743.2, 1e-6);
}

TEST(Economizer, OutdoorShareAboveOne)
{
    // 2,000 cfm of outdoor air in 1,000 cfm of supply air: the mixed air lies beyond the
    // outdoor state (share 2), and the coil loads follow from it.
    const COOL_BIN b = RunEconomizer(NONE, 75, 2000)[BinOf(87)];
    EXPECT_NEAR(b.OAV, 2000, 1e-9);
    EXPECT_NEAR(b.MADB, 99, 1e-9);     // 75 + (87 - 75) x 2
    EXPECT_NEAR(b.MAW, 0.0066, 1e-12); // 0.0094 + (0.008 - 0.0094) x 2
    // Fan at full flow: 5 hp x 0.99900691 x 0.746 / 0.9 = 4.1403286 kW; coil leaves at
    // 54 - 4.1403286 x 2357.5 / 1000 = 44.239175 F.
    EXPECT_NEAR(b.CCLADB, 44.23917524, 1e-6);
    EXPECT_NEAR(b.SensCoilLoad, 59141.6907, 1e-3);
    EXPECT_EQ(b.LatCoilLoad, 0);
    EXPECT_NEAR(b.TotalCoilLoad, 59141.6907, 1e-3);
}

TEST(CoilLoads, LeavingAirAndLoads)
{
    const COOL_BIN b = RunEconomizer(NONE)[BinOf(87)];
    // Volume-controlled fan: the coil leaves at 54 F less the fan heat.
    EXPECT_NEAR(b.CCLADB, 54 - b.FNPWR * 2357.5 / b.VSA, 1e-12);
    EXPECT_DOUBLE_EQ(b.CCLAW, b.SAW);
    const double s = 300.0 / 1000;
    EXPECT_NEAR(b.MADB, 75 + 12 * s, 1e-12);
    EXPECT_NEAR(b.MAW, 0.0094 + (0.008 - 0.0094) * s, 1e-15);
    EXPECT_NEAR(b.SensCoilLoad, 1.08 * 1000 * (b.MADB - b.CCLADB), 1e-9);
    EXPECT_LT(b.MAW, b.CCLAW);
    EXPECT_EQ(b.LatCoilLoad, 0); // mixed air drier than the coil's leaving air
    EXPECT_NEAR(b.TotalCoilLoad, b.SensCoilLoad + b.LatCoilLoad, 1e-9);

    // Constant volume: the coil leaves 1 F below the supply air, less the fan heat.
    CALC_MODEL m;
    m.dOccCoolSetpt = 75;
    m.dFanHP = 5;
    m.dFanEff = 0.9;
    const BinHoursTable hours = HoursInBlock(1, 10);
    CoolBins bins = EmptyCoolBins();
    bins[0].TotalCoolingLoad = 21600;
    bins[1].TotalCoolingLoad = 10800;
    CalcSupplyAir(m, hours, bins, ReturnAirHumidity);
    SetReturnAir(m, bins, ReturnAirHumidity);
    CalcFanPower(m, hours, bins);
    CalcCoilLeavingAir(m, hours, bins);
    EXPECT_NEAR(bins[1].CCLADB, 65 - 1 - (5 * 0.746 / 0.9) * 2357.5 / 1000, 1e-9);
    EXPECT_EQ(bins[2].CCLADB, 0); // no air
}

TEST(CoolingPlant, PartLoadAndPower)
{
    struct Case {
        int hvacType;
        double cap;
        double cop;
        double coilLoad;
        double plr;
        double kw;
    };
    const Case cases[] = {
        {DX, 10, 3, 60000, 0.5, 6.6},
        {DX, 10, 3, 240000, 1.0, 10.0 / 3 * 3.52},
        {CENTRIFUGAL, 100, 5, 600000, 0.5, 100.0 / 5 * 0.417625 * 3.52},
        {DX, 10, 3, 0, 0, 0},
        {DX, 0, 3, 60000, 0, 0},    // zero capacity
        {DX, 10, 0, 60000, 0.5, 0}, // zero COP
    };
    for (const Case& c : cases) {
        CALC_MODEL m;
        m.iHVACType = static_cast<std::int16_t>(c.hvacType);
        m.dHVACCap = c.cap;
        m.dCOP = c.cop;
        CoolBins bins = EmptyCoolBins();
        bins[3].TotalCoilLoad = c.coilLoad;
        bins[3].FNPWR = 1.5;
        CalcCoolingPlantPower(m, HoursInBlock(1, 20), bins);
        SumBinPower(bins);
        EXPECT_NEAR(bins[3].ChillerPLR, c.plr, 1e-12);
        EXPECT_NEAR(bins[3].CLPWR, c.kw, 1e-9);
        EXPECT_NEAR(bins[3].CoolerEnergy, c.kw * 20, 1e-9);
        EXPECT_NEAR(bins[3].PPWR, c.kw + 1.5, 1e-9);
    }
}

} // namespace
} // namespace vorn::engine
