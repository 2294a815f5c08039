/*
 * Tests the bin calculation at three depths. The steps that derive peaks, heating hours and the
 * fan histogram are called directly on hand-made bins with only a few non-zero entries, so the
 * expected figures can be worked by hand. Whole runs go through RunOffice, which translates a
 * building into a model and passes that model and a week schedule to RunBinModel. The
 * design-extremes test sits between the two: it translates building records but feeds made-up rows
 * and hours to RunBinSteps. Each such run fills a new model and new bin arrays, so no run sees
 * another's totals.
 */
#include "BinFixtures.h"
#include "BinRun.h"
#include "EngineFixtures.h"
#include "ModelTranslation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace vorn::engine {
namespace {

using fixtures::BinOf;
using fixtures::EmptyCoolBins;
using fixtures::HoursInBlock;

// Keeps the model, the bins and both hour totals of one run by value, so a test can check
// intermediate bins as well as the totals. Everything but the model is explicitly zeroed before
// the run.
struct BinRunResult {
    CALC_MODEL model;
    CoolBins cool{};
    HeatBins occ{};
    HeatBins unocc{};
    double modOcc = 0;
    double modUnocc = 0;
};

using fixtures::Week;

// The options are set after TranslateBuilding has filled the model and before RunBinModel uses
// them; set earlier, they could be lost to the translation. TranslateBuilding fills a baseline and
// a proposed model, and only the first is run here.
BinRunResult RunOffice(const fixtures::Building& b, const WEEK_SCHEDULE& week, std::int32_t options = 0)
{
    BinRunResult run;
    CALC_MODEL proposed;
    TranslateBuilding(run.model, proposed, b.bldg, b.walls, b.windows, b.doors, b.hvac);
    run.model.iOptions = options;
    RunBinModel(run.model, week, run.cool, run.occ, run.unocc, run.modOcc, run.modUnocc);
    return run;
}

// The initial value must be 0.0 and not 0: std::accumulate sums in the type of that argument, so
// an int would drop the fraction at each addition.
double Sum(const std::array<double, 10>& values)
{
    return std::accumulate(values.begin(), values.end(), 0.0);
}

// The ratio is peakLoad / (peakLoad - peakGlass + designGlass): the glass gain found in the bins
// is exchanged for the design-day one. In the first case that is 100000 / (100000 - 20000 + 30000)
// = 0.909, so the fan peak of 10 becomes 9.09 and the plant peak of 30 becomes 27.27. A load that
// is not positive or a denominator of 0 (10000 - 20000 + 10000) gives 0 instead of a division.
TEST(PeakDemand, RatioOfPeakLoadToDesignDayGlass)
{
    struct Case {
        const char* name;
        double peakLoad;
        double peakGlass;
        double designGlass;
        double ratio;
    };
    const Case cases[] = {
        {"worked", 100000, 20000, 30000, 100000.0 / 110000},
        {"no glass", 50000, 0, 0, 1},
        {"no positive load", -1000, 0, 8815, 0},
        {"zero denominator", 10000, 20000, 10000, 0},
    };
    for (const Case& c : cases) {
        CALC_MODEL m;
        m.dShadeCoef = 1;
        // With a shading coefficient of 1, this east window area makes the design glass gain come
        // out as designGlass; 8815, for example, needs an area of 100.
        m.dWinAreaE = c.designGlass / 88.15;
        CoolBins bins = EmptyCoolBins();
        // Load, glass gain, fan power and plant power peak in different bins (3, 5, 7 and 6), so
        // the expected values hold only if each maximum is searched for on its own.
        bins[3].TotalCoolingLoad = c.peakLoad;
        bins[4].TotalCoolingLoad = c.peakLoad / 2;
        bins[5].SolarGlassGain = c.peakGlass;
        bins[6].FNPWR = 8;
        bins[7].FNPWR = 10;
        bins[6].CLPWR = 30;
        bins[7].CLPWR = 20;
        CalcPeakDemand(m, HoursInBlock(1, 10), bins);
        EXPECT_NEAR(m.dPeakFanKw, c.ratio * 10, 1e-9) << c.name;
        EXPECT_NEAR(m.dPeakPlantKw, c.ratio * 30, 1e-9) << c.name;
    }
}

// The heater's hours are the bin hours times FractionHr: 100 * 0.4 = 40 occupied and 50 * 0.5 = 25
// unoccupied. The fan histogram takes the bin hours unweighted, from the heating bin and from the
// fan-only bin alike, hence 100 + 100 and 50 + 50, all in the third tenth.
TEST(BinRunTotals, HeatingHoursWeightedByTheHeatersShare)
{
    CALC_MODEL m;
    const BinHoursTable hours = HoursInBlock(1, 100, 50);
    HeatBins occ{};
    HeatBins unocc{};
    occ[4].EHtg = 1;
    occ[4].FractionHr = 0.4;
    occ[6].FanEnergy = 2; // a fan without heat counts in the histogram only
    unocc[5].EHtg = 1;
    unocc[5].FractionHr = 0.5;
    unocc[7].FanEnergy = 2; // likewise unoccupied
    double modOcc = 0;
    double modUnocc = 0;
    SumHeatingHours(m, hours, occ, unocc, modOcc, modUnocc);
    EXPECT_DOUBLE_EQ(modOcc, 40);
    EXPECT_DOUBLE_EQ(m.dFanHoursOcc[2], 200);
    EXPECT_DOUBLE_EQ(modUnocc, 25);
    EXPECT_DOUBLE_EQ(m.dFanHoursUnocc[2], 100);
}

// The peak is the largest FNPWR over both occupancies among bins with heating energy. One model is
// used for all three calls, so the falling results 3.25, 2.5 and 0 also show that a call replaces
// the earlier peak and does not keep the higher one.
TEST(BinRunTotals, PeakHeatingFanPower)
{
    CALC_MODEL m;
    HeatBins occ{};
    HeatBins unocc{};
    occ[3].EHtg = 10;
    occ[3].FNPWR = 2.5;
    occ[4].EHtg = 10;
    occ[4].FNPWR = 1.5;
    unocc[8].EHtg = 5;
    unocc[8].FNPWR = 3.25;
    unocc[9].FNPWR = 9; // no heating energy: not a peak
    CalcHeatingPeaks(m, occ, unocc);
    EXPECT_DOUBLE_EQ(m.dPeakHeatFanKw, 3.25);
    unocc[8].FNPWR = 1;
    CalcHeatingPeaks(m, occ, unocc);
    EXPECT_DOUBLE_EQ(m.dPeakHeatFanKw, 2.5);
    CalcHeatingPeaks(m, HeatBins{}, HeatBins{});
    EXPECT_EQ(m.dPeakHeatFanKw, 0);
}

TEST(BinRunTotals, HistogramOfFanPartLoad)
{
    struct Case {
        double fanPlr;
        int tenth; // -1: counts nowhere
    };
    const Case cases[] = {{1.0, 9}, {0.25, 2}, {0.5, 4}, {0.55, 5}, {0.91, 9}, {0, -1}};
    for (const Case& c : cases) {
        CALC_MODEL m;
        CoolBins bins = EmptyCoolBins();
        bins[2].FanPLR = c.fanPlr;
        bins[2].FanEnergy = 1;
        bins[2].CLPWR = 5;
        bins[2].ChillerPLR = 0.5;
        double modOcc = 0;
        TallyLoadHistogram(m, HoursInBlock(1, 30), bins, modOcc);
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(m.dFanHoursOcc[k], k == c.tenth ? 30 : 0) << c.fanPlr << " tenth " << k;
        // Full-load hours are 30 bin hours times the chiller part load of 0.5. The plant's running
        // hours count in full, and neither figure depends on the fan part load, so they hold for
        // the 0 case too.
        EXPECT_DOUBLE_EQ(m.dHourFL, 15);
        EXPECT_DOUBLE_EQ(modOcc, 30);
    }
}

// With no occupied slot, the occupied results and all cooling results must be exactly 0, while the
// whole year falls to unoccupied heating. The setpoint of 120 lies above the hottest bin, 112, so
// no bin escapes heating.
TEST(BinRun, NoOccupiedSlot)
{
    auto b = fixtures::OfficeBuilding();
    b.hvac.dUnoccHeatSetpt = 120; // every bin needs heat
    b.hvac.dHeatCap = 1000;       // and the heater runs all hours
    for (int station : {ARCATA, EL_CENTRO}) {
        b.bldg.iWeatherCode = static_cast<WEATHER_CODE>(station);
        const BinRunResult run = RunOffice(b, Week(0, 0));
        const CALC_MODEL& m = run.model;
        // The bin hours of EL_CENTRO add up to 8757, three short of a full year, so the expected
        // total depends on the station.
        const double yearHours = station == EL_CENTRO ? 8757 : 8760;
        EXPECT_EQ(m.dFanKwh, 0);
        EXPECT_EQ(m.dPlantKwh, 0);
        EXPECT_EQ(m.dPeakPlantKw, 0);
        EXPECT_EQ(m.dPeakFanKw, 0);
        EXPECT_EQ(m.dHourMod, 0);
        EXPECT_EQ(m.dHourFL, 0);
        EXPECT_EQ(Sum(m.dFanHoursOcc), 0);
        EXPECT_EQ(m.dThermsOcc, 0);
        EXPECT_EQ(m.dHeatHoursOcc, 0);
        EXPECT_EQ(m.dHeatFanKwh, 0);
        EXPECT_NEAR(m.dHeatHoursUnocc, yearHours, 1e-9);
        EXPECT_NEAR(m.dFanHoursUnocc[2], yearHours, 1e-9);
        // Output of 1000 over an efficiency of 0.8, in units of 100000 per therm: 8760 hours give
        // 109.5 therms.
        EXPECT_NEAR(m.dThermsUnocc, yearHours * 1000 / 0.8 * 1e-5, 1e-6);
    }
}

// A constant fan runs at full load, so its hours fall in the last tenth, apart from heating hours
// in the third. A variable-speed fan must spread over several tenths.
TEST(BinRun, FanHistogramByFanKind)
{
    auto b = fixtures::OfficeBuilding();
    const BinRunResult constant = RunOffice(b, Week(8, 17));
    const CALC_MODEL& c = constant.model;
    EXPECT_GT(c.dFanHoursOcc[9], 0);
    for (int k = 0; k < 9; ++k) {
        if (k != 2) {
            EXPECT_EQ(c.dFanHoursOcc[k], 0) << k;
        }
    }
    // The third tenth holds heating hours only; without heating it stays empty.
    b.hvac.dOccHeatSetpt = -100;
    // Both setpoints stay at -100 for the variable-speed run below as well, so hours found there
    // in the third tenth come from the fan's part load and not from heating.
    b.hvac.dUnoccHeatSetpt = -100;
    EXPECT_EQ(RunOffice(b, Week(8, 17)).model.dFanHoursOcc[2], 0);

    b.hvac.iFanControl = VSD;
    const BinRunResult variable = RunOffice(b, Week(8, 17));
    int tenthsUsed = 0;
    for (int k = 0; k < 10; ++k) {
        if (variable.model.dFanHoursOcc[k] > 0) {
            ++tenthsUsed;
            EXPECT_GE(k, 2);
        }
    }
    EXPECT_GT(tenthsUsed, 2);
}

// Checks the corrections twice: first through ApplyRunCorrections alone, with and without the
// boiler flag, then through a whole run that must apply the same factors to its loads.
TEST(BinRun, BoilerRunCorrections)
{
    auto b = fixtures::OfficeBuilding();
    b.hvac.dOccVent = 1000;
    const WEEK_SCHEDULE week = Week(8, 17);

    CALC_MODEL m;
    CALC_MODEL proposed;
    TranslateBuilding(m, proposed, b.bldg, b.walls, b.windows, b.doors, b.hvac);
    // Copied before the flag is set, so both calls start from the same translated model and m can
    // serve as the uncorrected case.
    CALC_MODEL boilerRun = m;
    boilerRun.iOptions = kBoilerRunFlag;
    const CorrectionFactors f = ApplyRunCorrections(boilerRun, week);
    EXPECT_NEAR(f.LightPlugCLF, 0.610057, 1e-6);
    EXPECT_NEAR(f.OccupancyPct, 0.7, 1e-12);
    EXPECT_DOUBLE_EQ(f.SolarFPS, 0.77); // SACRAMENTO
    EXPECT_DOUBLE_EQ(boilerRun.dOccVent, 1500);

    const CorrectionFactors none = ApplyRunCorrections(m, week);
    EXPECT_EQ(none.LightPlugCLF, 1);
    EXPECT_EQ(none.OccupancyPct, 1);
    EXPECT_EQ(none.SolarFPS, 1);
    EXPECT_DOUBLE_EQ(m.dOccVent, 1000);

    // The whole run corrects the occupied loads in the model, not the unoccupied ones.
    const BinRunResult run = RunOffice(b, week, kBoilerRunFlag);
    EXPECT_NEAR(run.model.dLightOcc, 15000 * f.LightPlugCLF, 1e-9);
    // Plug and people loads take the occupancy share as well as the cooling load factor, while the
    // lights take only the latter. For the plugs that is 7500 * 0.7 * 0.610057, about 3203.
    EXPECT_NEAR(run.model.dPlugOcc, 7500 * 0.7 * f.LightPlugCLF, 1e-9);
    EXPECT_NEAR(run.model.dPeopleSens, 250 * 50 * 0.7 * f.LightPlugCLF, 1e-9);
    EXPECT_NEAR(run.model.dPeopleLat, 200 * 50 * 0.7 * f.LightPlugCLF, 1e-9);
    EXPECT_DOUBLE_EQ(run.model.dLightUnocc, 1500);
    EXPECT_DOUBLE_EQ(run.model.dOccVent, 1500);
}

// Every plant type at the design extremes: bins of 2 F and 112 F with hours in every block.
TEST(BinRun, DesignExtremesGiveFiniteValuesForEveryPlant)
{
    // Rows run upward from 2 F, whereas the bin tables run downward from 112 F, so row 0 belongs
    // to the last bin.
    BinRows rows{};
    for (int r = 0; r < kBinCount; ++r) {
        rows[r][0] = 2 + 5 * r;
        rows[r][6] = 0.001 + 0.0005 * r;
    }
    // Zero hours everywhere leaves just the dry bulbs set; the loop then gives hours to the
    // hottest and the coldest bin alone. Each of the three blocks gets 50 occupied and 50
    // unoccupied hours, which must agree with the totals of 150.
    BinHoursTable hours = HoursInBlock(1, 0);
    for (int i : {0, kBinCount - 1}) {
        for (int block = 0; block < 3; ++block) {
            hours[i].blockHours[block] = 100;
            hours[i].occBlockHours[block] = 50;
            hours[i].unoccBlockHours[block] = 50;
        }
        hours[i].occHours = hours[i].unoccHours = 150;
    }

    // The zero fan efficiencies and heating capacities in the table are deliberate: they are
    // possible divisors, and the results must stay finite with them.
    struct Plant {
        HEAT_TYPE heat;
        std::int16_t boilerType;
        FAN_CONTROL fan;
        HVAC_TYPE cooling;
        double fanEff;
        double heatCap;
    };
    const Plant plants[] = {
        {NATURAL_GAS, ON_OFF, CONSTANT, DX, 90, 400000},
        {NATURAL_GAS, HI_LO, DAMPER, HERMETIC, 90, 400000},
        {NATURAL_GAS, MODULATING, INLETVANE, CENTRIFUGAL, 90, 0},
        {HEATPUMP, ON_OFF, VSD, RECIPROCATING, 90, 200000},
        {HEATPUMP, ON_OFF, VSD, DX, 0, 200000},
        {ELEC_RESIST_NO_FANS, ON_OFF, CONSTANT, DX, 90, 300000},
        {ELECTRIC_RESISTANCE, ON_OFF, DAMPER, DX, 0, 0},
    };
    for (const Plant& p : plants) {
        auto b = fixtures::OfficeBuilding();
        b.hvac.iHeatType = p.heat;
        b.hvac.iFanControl = p.fan;
        b.hvac.iHVACType = p.cooling;
        b.hvac.dFanEff = p.fanEff;
        b.hvac.dHeatCap = p.heatCap;
        b.hvac.iEconType = INTEGRATED;
        BinRunResult run;
        CALC_MODEL proposed;
        TranslateBuilding(run.model, proposed, b.bldg, b.walls, b.windows, b.doors, b.hvac);
        // The firing stages go straight into the model after the translation, since the building
        // records passed to it carry none here. They scale with the capacity, so a capacity of 0
        // makes all stages 0.
        run.model.iBoilerType = p.boilerType;
        run.model.dMidFireCap = p.heatCap / 2;
        run.model.dMidFireEff = 0.84;
        run.model.dLowFireCap = p.heatCap / 4;
        run.model.dLowFireEff = 0.82;
        RunBinSteps(run.model, CorrectionFactors{}, rows, hours, run.cool, run.occ, run.unocc, run.modOcc,
                    run.modUnocc);
        SCOPED_TRACE(::testing::Message() << "heat " << p.heat << ", boiler " << p.boilerType << ", fan " << p.fan
                                          << ", fan efficiency " << p.fanEff);
        for (int i : {0, kBinCount - 1}) {
            const COOL_BIN& c = run.cool[i];
            for (double v : {c.TotalCoolingLoad, c.VSA, c.SADB, c.SAW, c.MADB, c.MAW, c.CCLADB, c.TotalCoilLoad,
                             c.FNPWR, c.CLPWR, c.FanEnergy, c.CoolerEnergy})
                EXPECT_TRUE(std::isfinite(v)) << "cooling bin " << i;
            for (const HEAT_BIN* h : {&run.occ[i], &run.unocc[i]})
                for (double v : {h->HeatLoss, h->QInput, h->FractionHr, h->QSupp, h->EHtg, h->FNPWR, h->FanEnergy})
                    EXPECT_TRUE(std::isfinite(v)) << "heating bin " << i;
        }
        const CALC_MODEL& m = run.model;
        for (double v : {m.dFanKwh, m.dPlantKwh, m.dPeakFanKw, m.dPeakPlantKw, m.dPeakHeatFanKw, m.dHeatFanKwh,
                         m.dThermsOcc, m.dThermsUnocc, m.dHeatHoursOcc, m.dHeatHoursUnocc, m.dHourMod, m.dHourFL})
            EXPECT_TRUE(std::isfinite(v));
        // Guards against a run that is finite only because it computed nothing: the 2 F bin must
        // lose heat and the 112 F bin must have a cooling load.
        EXPECT_GT(run.occ[kBinCount - 1].HeatLoss, 0);
        EXPECT_GT(run.cool[0].TotalCoolingLoad, 0);
    }
}

} // namespace
} // namespace vorn::engine
