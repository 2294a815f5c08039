#pragma once
// Envelope, solar and internal loads of the cooling bins (occupied hours).

#include "EngineModel.h"

namespace vorn::engine {

// Row of the roof temperature-difference table; codes outside the table are clamped
// (suspended ceiling to 0..1, roof weight to 0..2).
int RoofCLTDRow(std::int32_t suspendCeil, std::int32_t roofWeight);

// Cooling-load temperature difference of a roof row in one block of the day, F.
double RoofCLTD(int row, int block);

void LoadOutdoorAir(const CALC_MODEL& model, const BinRows& rows, CoolBins& bins);
void CalcPeopleGains(CALC_MODEL& model);
void CalcShellLoad(CALC_MODEL& model, const BinHoursTable& hours, CoolBins& bins);
void CalcRoofLoad(CALC_MODEL& model, const BinHoursTable& hours, CoolBins& bins);

// Mode 1 fills each bin's solar glass gain; any other mode writes no bin and
// returns the design-day glass gain in designGain.
void CalcSolarGlassGain(int mode, const CALC_MODEL& model, const BinHoursTable& hours, CoolBins& bins,
                        double& designGain);

void CalcCoolingLoad(const CALC_MODEL& model, const BinHoursTable& hours, CoolBins& bins);

} // namespace vorn::engine
