/*
 * Runs the whole bin calculation for one building model and leaves its totals in that model.
 * RunBinModel serialises runs, prepares the weather and schedule tables and passes them to
 * RunBinSteps, which works in a fixed order: gains, cooling load, air side, heating, then peaks
 * and sums. CALC_MODEL is input and output at once, and some inputs are scaled in place, so a
 * second run needs a fresh model. The modulating-hour references are added to, not set, so the
 * caller must initialise them.
 */
#include "BinRun.h"

#include "AirSide.h"
#include "HeatingPlant.h"
#include "Loads.h"
#include "WeatherBins.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace vorn::engine {

namespace {

// Process-wide working tables of the bin model, rewritten by every run.
std::mutex g_runLock;
// Guarded by g_runLock. RunBinSteps receives g_binHours by reference, so the lock has to be held
// until the last step returns.
SCHEDULE_SUMMARY g_scheduleSummary;
BinHoursTable g_binHours;

constexpr double kMinVentPerFt2 = 0.15; // cfm of outdoor air per ft2 in a boiler run
constexpr double kBtuToTherms = 0.00001;

} // namespace

CorrectionFactors ApplyRunCorrections(CALC_MODEL& model, const WEEK_SCHEDULE& schedule)
{
    CorrectionFactors f;
    // Without the flag the factors keep their defaults and dOccVent stays as given. With it, 800
    // cfm for 10000 ft2 is raised to 0.15 * 10000 = 1500 cfm, while a higher rate is kept.
    if (model.iOptions & kBoilerRunFlag) {
        f.LightPlugCLF = CalcLightPlugCLF(schedule);
        f.SolarFPS = SolarFPS(model.iWeatherCode);
        f.OccupancyPct = CalcOccupancyPct(schedule);
        model.dOccVent = std::max(model.dOccVent, kMinVentPerFt2 * model.dSqFt);
    }
    return f;
}

void RunBinModel(CALC_MODEL& model, const WEEK_SCHEDULE& schedule, CoolBins& coolBins, HeatBins& heatOcc,
                 HeatBins& heatUnocc, double& modHoursOcc, double& modHoursUnocc)
{
    std::lock_guard<std::mutex> lock(g_runLock);
    const CorrectionFactors factors = ApplyRunCorrections(model, schedule);
    BinRows rows;
    LoadWeatherBins(model, rows);
    SummarizeSchedule(schedule, g_scheduleSummary);
    SplitBinHours(g_scheduleSummary, rows, g_binHours);
    RunBinSteps(model, factors, rows, g_binHours, coolBins, heatOcc, heatUnocc, modHoursOcc, modHoursUnocc);
}

void RunBinSteps(CALC_MODEL& model, const CorrectionFactors& factors, const BinRows& rows, const BinHoursTable& hours,
                 CoolBins& coolBins, HeatBins& heatOcc, HeatBins& heatUnocc, double& modHoursOcc, double& modHoursUnocc)
{
    LoadOutdoorAir(model, rows, coolBins);
    CalcPeopleGains(model);
    CalcShellLoad(model, hours, coolBins);
    CalcRoofLoad(model, hours, coolBins);
    // Mode 1 is called for the gains in the bins, so its last argument is dropped. CalcPeakDemand
    // calls mode 2 for that argument instead.
    double unused = 0;
    CalcSolarGlassGain(1, model, hours, coolBins, unused);

    // Scaled in place, so a second pass over the same model would compound a factor of 0.8 to
    // 0.64. The people gains below start afresh from per-person values, and dPeopleLat must be
    // final before CalcSupplyAir reads it.
    model.dLightOcc = model.dLightOcc * factors.LightPlugCLF;
    model.dPlugOcc = model.dPlugOcc * factors.OccupancyPct * factors.LightPlugCLF;
    model.dPeopleSens = model.dSensPerPerson * model.dNumPeople * factors.OccupancyPct * factors.LightPlugCLF;
    model.dPeopleLat = model.dLatPerPerson * model.dNumPeople * factors.OccupancyPct * factors.LightPlugCLF;
    for (COOL_BIN& b : coolBins)
        b.SolarGlassGain = b.SolarGlassGain * factors.SolarFPS;

    CalcCoolingLoad(model, hours, coolBins);

    ClearEvapCoolerState(model, coolBins);
    CalcSupplyAir(model, hours, coolBins, ReturnAirHumidity);
    SetReturnAir(model, coolBins, ReturnAirHumidity);
    CalcFanPower(model, hours, coolBins);
    CalcCoilLeavingAir(model, hours, coolBins);
    CalcOutdoorAirVolume(model, coolBins);
    CalcMixedAir(model, coolBins);
    CalcCoilLoads(model, coolBins);
    CalcCoolingPlantPower(model, hours, coolBins);
    SumBinPower(coolBins);

    CalcHeatingLoads(model, coolBins, hours, heatOcc, heatUnocc);

    CalcPeakDemand(model, hours, coolBins);
    CalcHeatingPeaks(model, heatOcc, heatUnocc);
    SumCoolingEnergy(model, coolBins);
    SumHeatingElectric(model, heatOcc);
    SumHeatingTherms(model, heatOcc, heatUnocc);
    SumHeatingHours(model, hours, heatOcc, heatUnocc, modHoursOcc, modHoursUnocc);
    // Copied before TallyLoadHistogram adds cooling hours to the same variable. Starting from 0,
    // 300 heating and 1200 cooling hours leave 300 here and 1500 in dHourMod.
    model.dHeatHoursOcc = modHoursOcc;
    model.dHeatHoursUnocc = modHoursUnocc;
    TallyLoadHistogram(model, hours, coolBins, modHoursOcc);
    model.dHourMod = modHoursOcc;
}

void CalcPeakDemand(CALC_MODEL& model, const BinHoursTable& hours, CoolBins& coolBins)
{
    double peakFan = 0;
    double peakPlant = 0;
    double peakGlass = 0;
    double peakLoad = 0;
    for (const COOL_BIN& b : coolBins) {
        peakFan = std::max(peakFan, b.FNPWR);
        peakPlant = std::max(peakPlant, b.CLPWR);
        peakGlass = std::max(peakGlass, b.SolarGlassGain);
        peakLoad = std::max(peakLoad, b.TotalCoolingLoad);
    }
    double designGlass = 0;
    CalcSolarGlassGain(2, model, hours, coolBins, designGlass);
    // Scales the bin peaks to the design day's glass gain.
    const double ratio = SafeDiv(peakLoad, peakLoad - peakGlass + designGlass);
    model.dPeakFanKw = ratio * peakFan;
    model.dPeakPlantKw = ratio * peakPlant;
}

void CalcHeatingPeaks(CALC_MODEL& model, const HeatBins& heatOcc, const HeatBins& heatUnocc)
{
    double peak = 0;
    // Takes the larger of the two periods, not their sum. Bins without heating input are skipped,
    // and with no heating at all the peak is 0.
    for (const HeatBins* bins : {&heatOcc, &heatUnocc})
        for (const HEAT_BIN& b : *bins)
            if (b.EHtg > 0)
                peak = std::max(peak, b.FNPWR);
    model.dPeakHeatFanKw = peak;
}

void SumCoolingEnergy(CALC_MODEL& model, const CoolBins& coolBins)
{
    // Reset first because the loop accumulates; a repeated call gives the same totals.
    model.dFanKwh = 0;
    model.dPlantKwh = 0;
    for (const COOL_BIN& b : coolBins) {
        model.dFanKwh += b.FanEnergy;
        model.dPlantKwh += b.CoolerEnergy;
    }
}

void SumHeatingElectric(CALC_MODEL& model, const HeatBins& heatOcc)
{
    model.dHeatFanKwh = 0;
    for (const HEAT_BIN& b : heatOcc)
        model.dHeatFanKwh += b.FanEnergy;
}

void SumHeatingTherms(CALC_MODEL& model, const HeatBins& heatOcc, const HeatBins& heatUnocc)
{
    model.dThermsOcc = 0;
    model.dThermsUnocc = 0;
    // Source 2 is the one counted in therms; for other sources both totals stay at the 0 set
    // above.
    if (model.iHeatSource != 2)
        return;
    for (const HEAT_BIN& b : heatOcc)
        model.dThermsOcc += b.EHtg;
    for (const HEAT_BIN& b : heatUnocc)
        model.dThermsUnocc += b.EHtg;
    model.dThermsOcc *= kBtuToTherms;
    model.dThermsUnocc *= kBtuToTherms;
}

void SumHeatingHours(CALC_MODEL& model, const BinHoursTable& hours, const HeatBins& heatOcc, const HeatBins& heatUnocc,
                     double& modHoursOcc, double& modHoursUnocc)
{
    for (int i = 0; i < kBinCount; ++i) {
        const HEAT_BIN& occ = heatOcc[i];
        const HEAT_BIN& unocc = heatUnocc[i];
        // The heating fan runs at a part load of 0.25: the third tenth.
        if (occ.EHtg > 0 || occ.FanEnergy > 0)
            model.dFanHoursOcc[2] += hours[i].occHours;
        // The fan histogram above takes the full bin hours, but modulating hours count the running
        // fraction: 40 h at a FractionHr of 0.5 add 20.
        if (occ.EHtg > 0)
            modHoursOcc += occ.FractionHr * hours[i].occHours;
        if (unocc.EHtg > 0 || unocc.FanEnergy > 0)
            model.dFanHoursUnocc[2] += hours[i].unoccHours;
        if (unocc.EHtg > 0)
            modHoursUnocc += unocc.FractionHr * hours[i].unoccHours;
    }
}

void TallyLoadHistogram(CALC_MODEL& model, const BinHoursTable& hours, const CoolBins& coolBins, double& modHoursOcc)
{
    for (int i = 0; i < kBinCount; ++i) {
        const COOL_BIN& b = coolBins[i];
        const double o = hours[i].occHours;
        // Tenth of fan part load; a stopped fan counts nowhere.
        const int tenth =
            b.FanPLR > 0 ? std::min(9, static_cast<int>(std::ceil(10 * std::min(b.FanPLR, 1.0))) - 1) : -1;
        // Rounding up puts a boundary value in the lower tenth: a part load of 0.5 gives index 4,
        // 0.25 gives 2 and 1.0 gives 9. The test also keeps the -1 of a stopped fan away from the
        // array.
        if (tenth >= 0 && (b.FanEnergy > 0 || b.CoolerEnergy > 0))
            model.dFanHoursOcc[tenth] += o;
        if (b.CLPWR > 0) {
            // Accumulates full-load equivalent hours: 100 h at a part load of 0.6 add 60 here but
            // 100 to modHoursOcc.
            model.dHourFL += b.ChillerPLR * o;
            modHoursOcc += o;
        }
    }
}

} // namespace vorn::engine
