#pragma once
// Heat loss of the heating bins (occupied and unoccupied hours) and the energy
// of the heating plant and its supply fan.

#include "EngineModel.h"

namespace vorn::engine {

// Heat-pump capacity fraction at an outdoor dry bulb (limited to 2..62 F).
double HeatPumpCapacityCurve(double dryBulb);

// Fills both heating arrays from the cooling bins and the bin hours.
void CalcHeatingLoads(const CALC_MODEL& model, const CoolBins& coolBins, const BinHoursTable& hours, HeatBins& occupied,
                      HeatBins& unoccupied);

// Fills one heating array whose Hours are set; internal gain in Btu/h, ventilation
// conductance in Btu/h-F.
void CalcHeatingBins(const CALC_MODEL& model, const CoolBins& coolBins, HeatBins& bins, double internalGain,
                     double ventConductance, double setpoint);

void CalcHeatingFanPower(const CALC_MODEL& model, HeatBins& bins);

} // namespace vorn::engine
