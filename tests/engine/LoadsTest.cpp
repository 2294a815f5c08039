/*
 * Checks the cooling-side loads against hand-worked figures: roof, glass, shell, people and
 * outdoor air. The calculations leave their results in the bins or in the model, and
 * CalcCoolingLoad sums what it finds there, so people gains and shell load have to be worked out
 * before it. HoursInBlock puts the occupied hours into one block of the day, which selects the
 * table value under test.
 */
#include "BinFixtures.h"
#include "Loads.h"

#include <gtest/gtest.h>

namespace vorn::engine {
namespace {

using fixtures::BinOf;
using fixtures::EmptyCoolBins;
using fixtures::HoursInBlock;

TEST(Loads, RoofLoadFromTheOccupiedHourAverageCLTD)
{
    struct Case {
        int suspendCeil;
        int roofWeight;
        int block;
        double cltd;
    };
    // Roof UA 100, absorptance 0.9, setpoint 78, the 87 F bin.
    const Case cases[] = {
        {NONSUSPEND, LIGHT, 0, -3.5},
        {NONSUSPEND, LIGHT, 1, 40},
        {NONSUSPEND, LIGHT, 2, 33},
        {NONSUSPEND, MEDIUM, 0, 9},
        {NONSUSPEND, MEDIUM, 1, 29},
        {NONSUSPEND, MEDIUM, 2, 50},
        {NONSUSPEND, HEAVY, 0, 15},
        {NONSUSPEND, HEAVY, 1, 30},
        {NONSUSPEND, HEAVY, 2, 44},
        {SUSPEND, LIGHT, 0, 13},
        {SUSPEND, LIGHT, 1, 30},
        {SUSPEND, LIGHT, 2, 46},
        {SUSPEND, MEDIUM, 0, 19},
        {SUSPEND, MEDIUM, 1, 21},
        {SUSPEND, MEDIUM, 2, 48},
        {SUSPEND, HEAVY, 0, 25},
        {SUSPEND, HEAVY, 1, 26},
        {SUSPEND, HEAVY, 2, 36},
        {7, 9, 1, 26},   // out-of-range codes are clamped to suspended, heavy
        {-1, -1, 1, 40}, // and to non-suspended, light
    };
    for (const Case& c : cases) {
        CALC_MODEL m;
        m.dRoofU = 0.5;
        m.dRoofArea = 200;
        m.dRoofAbsorb = 0.9;
        m.dOccCoolSetpt = 78;
        m.iSuspendCeil = static_cast<std::int16_t>(c.suspendCeil);
        m.iRoofWeight = static_cast<std::int16_t>(c.roofWeight);
        CoolBins bins = EmptyCoolBins();
        CalcRoofLoad(m, HoursInBlock(c.block, 100), bins);
        // CalcRoofLoad writes the roof conductance back into the model, here 0.5 x 200;
        // CalcHeatingLoads works from the same field.
        EXPECT_DOUBLE_EQ(m.dRoofUA, 100);
        // At a setpoint of 78 the setpoint term is zero, the 87 F bin adds 87 - 85 = 2, and 75 is
        // 0.75 x the UA of 100. A CLTD of -3.5 gives (-9 + 2) x 75 = -525, so a negative roof load
        // is kept.
        EXPECT_NEAR(bins[BinOf(87)].RoofLoad, ((c.cltd - 6.5) * 0.9 + 2) * 75, 1e-9)
            << c.suspendCeil << "/" << c.roofWeight << " block " << c.block;
    }
    // The worked case of a light, non-suspended roof.
    CALC_MODEL m;
    m.dRoofU = 1;
    m.dRoofArea = 100;
    m.dRoofAbsorb = 0.9;
    m.dOccCoolSetpt = 78;
    CoolBins bins = EmptyCoolBins();
    CalcRoofLoad(m, HoursInBlock(1, 50), bins);
    // The ceiling and weight codes keep their defaults, and block 1 gives a CLTD of 40: (33.5 x
    // 0.9 + 2) x 75 = 2,411.25.
    EXPECT_NEAR(bins[BinOf(87)].RoofLoad, 2411.25, 1e-9);
}

TEST(Loads, RoofCLTDMixesBlocksByOccupiedHours)
{
    CALC_MODEL m;
    m.dRoofU = 1;
    m.dRoofArea = 100;
    m.dRoofAbsorb = 1;
    m.dOccCoolSetpt = 78;
    BinHoursTable hours = HoursInBlock(1, 30);
    // The block hours and their total are changed together, 30 + 10 = 40, so that the row stays
    // consistent.
    hours[BinOf(87)].occBlockHours[2] = 10;
    hours[BinOf(87)].occHours = 40;
    CoolBins bins = EmptyCoolBins();
    CalcRoofLoad(m, hours, bins);
    // Weighting by hours gives 1,530 / 40 = 38.25 and a load of 2,531.25; a plain mean of 40 and
    // 33 would give 36.5 and 2,400.
    const double cltd = (40 * 30 + 33 * 10) / 40.0;
    EXPECT_NEAR(bins[BinOf(87)].RoofLoad, ((cltd - 6.5) + 2) * 75, 1e-9);
}

TEST(Loads, SolarGlassGainByOrientation)
{
    struct Case {
        const char* glass;
        // Points to the one glass area that the row sets, so the whole gain comes from a single
        // orientation.
        double CALC_MODEL::*area;
        int block;
        double perFt2; // share x multiplier
        // Repeats for the three blocks of an orientation, because the design-day value doesn't
        // depend on when the occupied hours fall.
        double designFt2;
    };
    const Case cases[] = {
        {"north, 00-08", &CALC_MODEL::dWinAreaN, 0, 0.23 * 32.1, 24.42},
        {"north, 08-16", &CALC_MODEL::dWinAreaN, 1, 0.74 * 32.1, 24.42},
        {"north, 16-24", &CALC_MODEL::dWinAreaN, 2, 0.48 * 32.1, 24.42},
        {"east, 00-08", &CALC_MODEL::dWinAreaE, 0, 0.15 * 203.9, 88.15},
        {"east, 08-16", &CALC_MODEL::dWinAreaE, 1, 0.41 * 203.9, 88.15},
        {"east, 16-24", &CALC_MODEL::dWinAreaE, 2, 0.12 * 203.9, 88.15},
        {"south, 00-08", &CALC_MODEL::dWinAreaS, 0, 0.07 * 162.8, 85.5},
        {"south, 08-16", &CALC_MODEL::dWinAreaS, 1, 0.5 * 162.8, 85.5},
        {"south, 16-24", &CALC_MODEL::dWinAreaS, 2, 0.23 * 162.8, 85.5},
        {"west, 00-08", &CALC_MODEL::dWinAreaW, 0, 0.08 * 203.9, 53.75},
        {"west, 08-16", &CALC_MODEL::dWinAreaW, 1, 0.25 * 203.9, 53.75},
        {"west, 16-24", &CALC_MODEL::dWinAreaW, 2, 0.36 * 203.9, 53.75},
        {"skylight, 00-08", &CALC_MODEL::dSkylightArea, 0, 0.1 * 233.1, 151.28},
        {"skylight, 08-16", &CALC_MODEL::dSkylightArea, 1, 0.62 * 233.1, 151.28},
        {"skylight, 16-24", &CALC_MODEL::dSkylightArea, 2, 0.31 * 233.1, 151.28},
    };
    for (const Case& c : cases) {
        CALC_MODEL m;
        m.dShadeCoef = 1;
        m.*c.area = 100;
        CoolBins bins = EmptyCoolBins();
        // A negative start value shows whether mode 1 leaves the argument alone, since a real gain
        // here is positive.
        double design = -1;
        CalcSolarGlassGain(1, m, HoursInBlock(c.block, 20), bins, design);
        EXPECT_EQ(design, -1) << "mode 1 gives no design-day value";
        for (const COOL_BIN& b : bins)
            EXPECT_NEAR(b.SolarGlassGain, 100 * c.perFt2, 1e-9) << c.glass;
        CalcSolarGlassGain(2, m, HoursInBlock(c.block, 20), bins, design);
        EXPECT_NEAR(design, 100 * c.designFt2, 1e-9) << c.glass;
    }
    CALC_MODEL m;
    m.dShadeCoef = 1;
    m.dWinAreaE = 100;
    CoolBins bins = EmptyCoolBins();
    double design = 0;
    CalcSolarGlassGain(1, m, HoursInBlock(1, 20), bins, design);
    // 0.41 x 203.9 x 100 = 8,359.9. The index is arbitrary, as each bin has the same hours and so
    // the same gain.
    EXPECT_NEAR(bins[5].SolarGlassGain, 8359.9, 1e-9);
    CalcSolarGlassGain(2, m, HoursInBlock(1, 20), bins, design);
    EXPECT_NEAR(design, 8815, 1e-9);
    // The shading coefficient scales every glass area.
    m.dShadeCoef = 0.5;
    m.dSkylightArea = 10;
    CalcSolarGlassGain(2, m, HoursInBlock(1, 20), bins, design);
    EXPECT_NEAR(design, 0.5 * (8815 + 1512.8), 1e-9);
}

TEST(Loads, ShellAndCoolingLoad)
{
    CALC_MODEL m;
    m.dOccCoolSetpt = 75;
    m.dFloorU = 0.1;
    m.dFloorArea = 1000;
    m.dWallUN = 0.1;
    m.dWallAreaN = 500;
    m.dWinUW = 0.5;
    m.dWinAreaW = 100;
    m.dSkylightU = 0.86;
    m.dSkylightArea = 50;
    m.dDoorUE = 0.5;
    m.dDoorAreaE = 20;
    m.dLightOcc = 1000;
    m.dPlugOcc = 500;
    m.dOccVent = 200;
    m.dSensPerPerson = 250;
    m.dLatPerPerson = 200;
    m.dNumPeople = 4;
    // Has to run before CalcCoolingLoad, which takes the people gain from dPeopleSens; the latent
    // gain is stored apart.
    CalcPeopleGains(m);
    EXPECT_DOUBLE_EQ(m.dPeopleSens, 1000);
    EXPECT_DOUBLE_EQ(m.dPeopleLat, 800);

    BinHoursTable hours = HoursInBlock(1, 10);
    hours[BinOf(52)].occHours = 0; // a bin without occupied hours
    CoolBins bins = EmptyCoolBins();
    CalcShellLoad(m, hours, bins);
    // Floor, north wall, west window, skylight and east door, in that order: 253 Btu/h-F.
    const double ua = 100 + 50 + 50 + 43 + 10;
    EXPECT_NEAR(m.dShellUA, ua, 1e-12);
    // The shell load is worked out even without occupied hours, -23 x 253 = -5,819; it is
    // CalcCoolingLoad that sets such a bin's total to 0.
    EXPECT_NEAR(bins[BinOf(52)].ShellLoad, (52 - 75) * ua, 1e-9);
    EXPECT_NEAR(bins[BinOf(97)].ShellLoad, 22 * ua, 1e-9);

    for (COOL_BIN& b : bins) {
        b.SolarGlassGain = 300;
        b.RoofLoad = 200;
    }
    CalcCoolingLoad(m, hours, bins);
    EXPECT_EQ(bins[BinOf(52)].TotalCoolingLoad, 0);
    // 5,119.5 for lights and plugs + 4,752 for outdoor air + 300 for glass + 1,000 for people +
    // 5,566 for the shell + 200 for the roof = 16,937.5. The latent 800 from people is not part of
    // this total.
    EXPECT_NEAR(bins[BinOf(97)].TotalCoolingLoad, 1500 * 3.413 + 22 * 200 * 1.08 + 300 + 1000 + 22 * ua + 200, 1e-9);
    // Below the setpoint the load can be negative.
    EXPECT_LT(bins[BinOf(22)].TotalCoolingLoad, 0);

    // Without occupied hours a bin has no roof load and no glass gain either.
    m.dRoofU = 0.05;
    m.dRoofArea = 1000;
    m.dRoofAbsorb = 0.8;
    m.dShadeCoef = 1;
    m.dWinAreaS = 100;
    CalcRoofLoad(m, hours, bins);
    double design = 0;
    CalcSolarGlassGain(1, m, hours, bins, design);
    // The bin held 200 and 300 from the loop above, so both functions have to write the zero;
    // skipping the bin would leave the old values.
    EXPECT_EQ(bins[BinOf(52)].RoofLoad, 0);
    EXPECT_EQ(bins[BinOf(52)].SolarGlassGain, 0);
    // The 97 F bin, non-suspended light roof, hours in 08-16 (CLTD 40):
    // ((40 - 6.5) x 0.8 + (78 - 75) + (97 - 85)) x 0.75 x 50 = 1,567.5 Btu/h;
    // glass 0.5 x 162.8 x 100 (south) + 0.25 x 203.9 x 100 (west) + 0.62 x 233.1 x 50 (skylight)
    // = 8,140 + 5,097.5 + 7,226.1 = 20,463.6 Btu/h.
    EXPECT_NEAR(bins[BinOf(97)].RoofLoad, 1567.5, 1e-9);
    EXPECT_NEAR(bins[BinOf(97)].SolarGlassGain, 20463.6, 1e-9);
}

TEST(Loads, OutdoorAirAndEconomizerFlag)
{
    BinRows rows{};
    for (int r = 0; r < kBinCount; ++r) {
        // Rows run from cold to hot, 2 F up to 112 F, while the bins run from hot to cold. The
        // last row, with 0.001 x 22 in column 6, therefore lands in bins[0].
        rows[r][0] = 2 + 5 * r;
        rows[r][6] = 0.001 * r;
    }
    CALC_MODEL m;
    m.iEconType = INTEGRATED;
    m.iEconLowLimit = 65;
    CoolBins bins{};
    LoadOutdoorAir(m, rows, bins);
    EXPECT_EQ(bins[0].OADB, 112);
    EXPECT_DOUBLE_EQ(bins[0].OAW, 0.022);
    EXPECT_EQ(bins[BinOf(62)].EconomizerOn, 1);
    EXPECT_EQ(bins[BinOf(67)].EconomizerOn, 0);
    m.iEconLowLimit = 62; // at the limit itself the economizer may run
    LoadOutdoorAir(m, rows, bins);
    EXPECT_EQ(bins[BinOf(62)].EconomizerOn, 1);
    m.iEconType = NONE;
    // The flag is still 1 from the call before, so this call has to clear it.
    LoadOutdoorAir(m, rows, bins);
    EXPECT_EQ(bins[BinOf(62)].EconomizerOn, 0);
}

} // namespace
} // namespace vorn::engine
