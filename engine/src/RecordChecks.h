#pragma once
// Whether every number of a record is finite. The engine computes only with
// records that pass, and hands back only results that pass.

#include "VornEngineRecords.h"

namespace vorn::engine {

bool IsFiniteRecord(const BLDG_MODEL& record);
bool IsFiniteRecord(const WALL_MODEL& record);
bool IsFiniteRecord(const WINDOW_MODEL& record);
bool IsFiniteRecord(const DOOR_MODEL& record);
bool IsFiniteRecord(const BLDG_HVAC_MODEL& record);
bool IsFiniteRecord(const HVAC_MODEL& record);
bool IsFiniteRecord(const VSD_MODEL& record);
bool IsFiniteRecord(const BOILER_MODEL& record);
bool IsFiniteRecord(const CALC_RESULTS& record);

} // namespace vorn::engine
