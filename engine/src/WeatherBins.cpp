/*
 * Supplies the weather and occupancy figures of a run. LoadWeatherBins copies a station's rows,
 * SummarizeSchedule reduces the week schedule to occupied hours by eight-hour block, and
 * SplitBinHours combines both, so it needs those two results first. The light and occupancy
 * factors are worked out directly from the schedule. Lookups clamp their index, so an unknown code
 * or hour count gets the nearest entry.
 */
#include "WeatherBins.h"

#include <algorithm>
#include <cmath>

namespace vorn::engine {

namespace {

constexpr double SolarFPSTable[kStationCount] = {
    0.49, // ARCATA
    0.62, // SANTA_ROSA
    0.66, // OAKLAND
    0.66, // SUNYVALE
    0.66, // SANTA_MARIA
    0.68, // LONG_BEACH
    0.68, // SAN_DIEGO
    0.73, // EL_TORO
    0.73, // BURBANK
    0.78, // RIVERSIDE
    0.75, // RED_BLUFF
    0.77, // SACRAMENTO
    0.78, // FRESNO
    0.81, // CHINA_LAKE
    0.81, // EL_CENTRO
    0.62, // MT_SHASTA
    1.0,  // BARSTOW_MARS
    1.0,  // YUCCA_VALLEY_MARS
};

// Occupancy by the whole occupied hours of one day, 0 to 24.
constexpr double OccupancyTableWeekday[25] = {
    0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, // 0 to 8
    0.7, 0.7, 0.7, 0.7,                          // 9 to 12
    0.6, 0.6, 0.6, 0.6,                          // 13 to 16
    0.5, 0.5, 0.5, 0.5,                          // 17 to 20
    0.4, 0.4, 0.4, 0.4,                          // 21 to 24
};
// Each entry is 0.2 below the weekday entry for the same hours.
constexpr double OccupancyTableWeekend[25] = {
    0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, // 0 to 8
    0.5, 0.5, 0.5, 0.5,                          // 9 to 12
    0.4, 0.4, 0.4, 0.4,                          // 13 to 16
    0.3, 0.3, 0.3, 0.3,                          // 17 to 20
    0.2, 0.2, 0.2, 0.2,                          // 21 to 24
};

// Counts occupied half-hours, so callers halve it. This relies on every slot holding '0' or '1';
// another character would distort the sum.
int DaySlots(const WEEK_SCHEDULE& schedule, int day)
{
    int count = 0;
    for (char c : schedule.slots[day])
        count += c - '0';
    return count;
}

} // namespace

int StationIndex(std::int32_t weatherCode)
{
    return std::clamp<std::int32_t>(weatherCode, 0, kStationCount - 1);
}

double SolarFPS(std::int32_t weatherCode)
{
    return SolarFPSTable[StationIndex(weatherCode)];
}

double OccupancyWeekday(int hours)
{
    return OccupancyTableWeekday[std::clamp(hours, 0, 24)];
}

double OccupancyWeekend(int hours)
{
    return OccupancyTableWeekend[std::clamp(hours, 0, 24)];
}

void LoadWeatherBins(const CALC_MODEL& model, BinRows& rows)
{
    const auto& station = WeatherBinTable[StationIndex(model.iWeatherCode)];
    for (int r = 0; r < kBinCount; ++r)
        for (int c = 0; c < kBinColumns; ++c)
            rows[r][c] = station[r][c];
}

void SummarizeSchedule(const WEEK_SCHEDULE& schedule, SCHEDULE_SUMMARY& summary)
{
    summary = SCHEDULE_SUMMARY{};
    for (int s = 0; s < 16; ++s) {
        for (int b = 0; b < 3; ++b) {
            // A block is 16 half-hour slots: block 1 with s = 2 is slot 18, which starts at 09:00.
            const int slot = 16 * b + s;
            // Row 0 sums the first five days, while rows 1 and 2 hold one day each, so row 0 can
            // reach 40 hours per block.
            for (int day = 0; day < 5; ++day)
                summary.hours[0][b] += schedule.slots[day][slot] - '0';
            summary.hours[1][b] += schedule.slots[5][slot] - '0';
            summary.hours[2][b] += schedule.slots[6][slot] - '0';
        }
    }
    // Half-hour counts become hours here, before the average below uses them.
    for (int row = 0; row < 3; ++row)
        for (int b = 0; b < 3; ++b)
            summary.hours[row][b] *= 0.5;
    // Row 3 is the average per day over all seven days. Eight hours on five days alone gives 40 /
    // 7, about 5.71.
    for (int b = 0; b < 3; ++b)
        summary.hours[3][b] = (summary.hours[0][b] + summary.hours[1][b] + summary.hours[2][b]) * 0.14285714285714285;
}

void SplitBinHours(const SCHEDULE_SUMMARY& summary, const BinRows& rows, BinHoursTable& binHours)
{
    const double* average = summary.hours[3];
    for (int i = 0; i < kBinCount; ++i) {
        // Rows come in ascending temperature and are read from the end, so binHours[0] is the
        // hottest bin.
        const double* row = rows[kBinCount - 1 - i];
        BIN_HOURS& h = binHours[i];
        h.OADB = static_cast<std::int16_t>(row[0]);
        for (int b = 0; b < 3; ++b) {
            h.blockHours[b] = row[1 + b];
            // The average out of eight hours is the occupied share of the block. With 100 bin
            // hours and an average of 6, 75 are occupied and 25 unoccupied, so the two parts add
            // up to the block.
            h.occBlockHours[b] = h.blockHours[b] * average[b] * 0.125;
            h.unoccBlockHours[b] = h.blockHours[b] * (8.0 - average[b]) * 0.125;
        }
        h.occHours = h.occBlockHours[2] + h.occBlockHours[1] + h.occBlockHours[0];
        h.unoccHours = h.unoccBlockHours[2] + h.unoccBlockHours[0] + h.unoccBlockHours[1];
    }
}

double CalcLightPlugCLF(const WEEK_SCHEDULE& schedule)
{
    int slots = 0;
    for (int day = 0; day < kDays; ++day)
        slots += DaySlots(schedule, day);
    // A straight line in average occupied hours per day: 84 hours a week is 12 a day and gives
    // about 0.734; an empty week gives 0.4667.
    return slots * 0.5 * 0.14285714285714285 * 0.0223 + 0.4667;
}

double CalcOccupancyPct(const WEEK_SCHEDULE& schedule)
{
    double weighted = 0.0;
    double total = 0.0;
    for (int day = 0; day < kDays; ++day) {
        const double h = 0.5 * DaySlots(schedule, day);
        // The table is read with hours rounded up, but the weight stays unrounded: a weekday of
        // 8.5 hours uses the entry for 9, which is 0.7.
        const int k = static_cast<int>(std::ceil(h));
        weighted += h * (day < 5 ? OccupancyWeekday(k) : OccupancyWeekend(k));
        total += h;
    }
    // A week without occupied hours would divide zero by zero.
    return total > 0.0 ? weighted / total : 0.0;
}

} // namespace vorn::engine
