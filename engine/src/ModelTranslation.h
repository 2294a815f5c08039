#pragma once
// Translation of the building and equipment records into internal models,
// and the week schedule of an equipment record.

#include "EngineModel.h"

namespace vorn::engine {

// Sensible and latent gain per person, Btu/h, for an activity (clamped into the table).
double SensiblePerPerson(std::int32_t activityType);
double LatentPerPerson(std::int32_t activityType);

// Clears the baseline model, translates the five records into it and copies it to the proposed model.
void TranslateBuilding(CALC_MODEL& baseline, CALC_MODEL& proposed, const BLDG_MODEL& bldg, const WALL_MODEL& walls,
                       const WINDOW_MODEL& windows, const DOOR_MODEL& doors, const BLDG_HVAC_MODEL& hvac);

// Equipment overlays of the three classes.
void OverlayEquipment(CALC_MODEL& model, const HVAC_MODEL& record);
void OverlayEquipment(CALC_MODEL& model, const VSD_MODEL& record);
void OverlayEquipment(CALC_MODEL& model, const BOILER_MODEL& record);

// Marks slot i of day d occupied when trunc(2 on[d]) <= i < trunc(2 off[d]); no wrap past midnight.
void BuildWeekSchedule(WEEK_SCHEDULE& schedule, const double onTime[kDays], const double offTime[kDays]);

} // namespace vorn::engine
