#pragma once
// Supply, return, outdoor, mixed and coil air of the cooling bins, with the
// air-side economizer; supply-fan and cooling-plant power.

#include "EngineModel.h"

namespace vorn::engine {

constexpr double ReturnAirHumidity = 0.0094; // lb/lb

// Fraction of full-load fan power of a fan with volume control at a part-load ratio.
// Codes outside DAMPER..VSD are clamped to the nearest curve.
double FanCurve(std::int32_t fanControl, double plr);

// Fraction of full-load plant power at a part-load ratio. A plant type of 4 or more
// takes the curve of its remainder modulo 4; a negative type takes the DX curve.
double PlantCurve(std::int32_t hvacType, double plr);

// True when the bin's dry bulb lies in the economizer band.
bool InEconomizerBand(const CALC_MODEL& model, const COOL_BIN& bin);

void ClearEvapCoolerState(const CALC_MODEL& model, CoolBins& bins);
void CalcSupplyAir(const CALC_MODEL& model, const BinHoursTable& hours, CoolBins& bins, double returnAirHumidity);
void SetReturnAir(const CALC_MODEL& model, CoolBins& bins, double returnAirHumidity);
void CalcFanPower(const CALC_MODEL& model, const BinHoursTable& hours, CoolBins& bins);
void CalcCoilLeavingAir(const CALC_MODEL& model, const BinHoursTable& hours, CoolBins& bins);
void CalcOutdoorAirVolume(const CALC_MODEL& model, CoolBins& bins);
void CalcMixedAir(const CALC_MODEL& model, CoolBins& bins);
void CalcCoilLoads(const CALC_MODEL& model, CoolBins& bins);
void CalcCoolingPlantPower(const CALC_MODEL& model, const BinHoursTable& hours, CoolBins& bins);
void SumBinPower(CoolBins& bins);

} // namespace vorn::engine
