#pragma once
// Weather bins of the stations, the split of bin hours into occupied and
// unoccupied hours, and the occupancy correction factors of a boiler run.

#include "EngineModel.h"

namespace vorn::engine {

// [station][row][column], rows in ascending dry bulb (row r = 2 + 5 r F). Columns:
// 0 dry bulb F; 1-3 hours in the blocks 00-08, 08-16, 16-24; 4 and 5 unused;
// 6 outdoor humidity ratio, lb/lb.
extern const double WeatherBinTable[kStationCount][kBinCount][kBinColumns];

// Station index for a weather code; codes outside the stations are clamped to the nearest one.
int StationIndex(std::int32_t weatherCode);

// Solar correction of a boiler run by station.
double SolarFPS(std::int32_t weatherCode);

// Occupancy correction by whole occupied hours of one day (0 to 24).
double OccupancyWeekday(int hours);
double OccupancyWeekend(int hours);

// Copies the 23 rows of the model's station.
void LoadWeatherBins(const CALC_MODEL& model, BinRows& rows);

void SummarizeSchedule(const WEEK_SCHEDULE& schedule, SCHEDULE_SUMMARY& summary);

void SplitBinHours(const SCHEDULE_SUMMARY& summary, const BinRows& rows, BinHoursTable& binHours);

double CalcLightPlugCLF(const WEEK_SCHEDULE& schedule);

double CalcOccupancyPct(const WEEK_SCHEDULE& schedule);

} // namespace vorn::engine
