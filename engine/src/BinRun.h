#pragma once
// One year of one case through the 23 bins, and the run's totals.

#include "EngineModel.h"

namespace vorn::engine {

// Corrections of a boiler run; all 1 otherwise.
struct CorrectionFactors {
    double LightPlugCLF = 1;
    double SolarFPS = 1;
    double OccupancyPct = 1;
};

// Step 1 of a run: the correction factors, and the raised ventilation of a boiler run.
CorrectionFactors ApplyRunCorrections(CALC_MODEL& model, const WEEK_SCHEDULE& schedule);

// The whole run: bins and hours (through the process-wide working tables), loads,
// air side, plant and totals. One run at a time per process; a lock keeps runs apart.
void RunBinModel(CALC_MODEL& model, const WEEK_SCHEDULE& schedule, CoolBins& coolBins, HeatBins& heatOcc,
                 HeatBins& heatUnocc, double& modHoursOcc, double& modHoursUnocc);

// The steps after the bin hours are known (loads to totals), on given bin rows and hours.
void RunBinSteps(CALC_MODEL& model, const CorrectionFactors& factors, const BinRows& rows, const BinHoursTable& hours,
                 CoolBins& coolBins, HeatBins& heatOcc, HeatBins& heatUnocc, double& modHoursOcc,
                 double& modHoursUnocc);

void CalcPeakDemand(CALC_MODEL& model, const BinHoursTable& hours, CoolBins& coolBins);
void CalcHeatingPeaks(CALC_MODEL& model, const HeatBins& heatOcc, const HeatBins& heatUnocc);
void SumCoolingEnergy(CALC_MODEL& model, const CoolBins& coolBins);
void SumHeatingElectric(CALC_MODEL& model, const HeatBins& heatOcc);
void SumHeatingTherms(CALC_MODEL& model, const HeatBins& heatOcc, const HeatBins& heatUnocc);
void SumHeatingHours(CALC_MODEL& model, const BinHoursTable& hours, const HeatBins& heatOcc, const HeatBins& heatUnocc,
                     double& modHoursOcc, double& modHoursUnocc);
void TallyLoadHistogram(CALC_MODEL& model, const BinHoursTable& hours, const CoolBins& coolBins, double& modHoursOcc);

} // namespace vorn::engine
