/*
 * Checks the hourly weather data and the way a weekly schedule divides it into occupied and
 * unoccupied hours. The table holds, for each station, 23 temperature bins with the hours of three
 * eight-hour blocks of the day. LoadWeatherBins picks a station's rows, SummarizeSchedule turns a
 * week into hours per block, and SplitBinHours combines the two. The table tests guard the data
 * itself, the later ones the calculations, including the lighting, plug and occupancy factors
 * taken straight from the schedule.
 */
#include "EngineFixtures.h"
#include "ModelTranslation.h"
#include "WeatherBins.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vorn::engine {
namespace {

// Finds the row from the bin temperature: 57 F gives (57 - 2) / 5 = 11. Pass a real bin value from
// 2 to 112 in steps of 5, since the cast truncates and 58 would also land in row 11.
const double* Row(int station, double dryBulb)
{
    const int r = static_cast<int>((dryBulb - 2) / 5);
    return WeatherBinTable[station][r];
}

// Published rows of the weather table. Hours must match exactly; the humidity
// ratio (column 6) derived from the public weather files matches within 1.5 %,
// except SAN_DIEGO at 72 F, whose published humidity cannot be derived from them.
TEST(WeatherBinTable, PublishedRows)
{
    struct Case {
        int station;
        double dryBulb;
        double h1, h2, h3;
        double oaw;
        double oawTolerance; // relative
    };
    const Case cases[] = {
        {ARCATA, 57, 659, 1000, 871, 0.00822640, 0.015},
        {SACRAMENTO, 52, 561, 291, 448, 0.00628658, 0.015},
        {SACRAMENTO, 102, 0, 24, 9, 0.00794362, 0.015},
        {SAN_DIEGO, 72, 52, 655, 200, 0.00381110, 2.0},
        {EL_CENTRO, 112, 0, 72, 12, 0.00691870, 0.015},
        {MT_SHASTA, 12, 9, 0, 0, 0.00140929, 0.015},
        {YUCCA_VALLEY_MARS, 7, 0, 0, 0.250021, 0.000848901, 1e-9},
        {BARSTOW_MARS, 2, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const double* row = Row(c.station, c.dryBulb);
        SCOPED_TRACE(::testing::Message() << "station " << c.station << ", " << c.dryBulb << " F");
        // Confirms that Row picked the intended bin before the other columns are compared.
        EXPECT_EQ(row[0], c.dryBulb);
        EXPECT_DOUBLE_EQ(row[1], c.h1);
        EXPECT_DOUBLE_EQ(row[2], c.h2);
        EXPECT_DOUBLE_EQ(row[3], c.h3);
        // The tolerance scales with the published value, so a zero value with zero tolerance must
        // match exactly. At 57 F in ARCATA 0.0082264 may differ by about 0.000123.
        EXPECT_NEAR(row[6], c.oaw, c.oaw * c.oawTolerance);
    }
    // The desert rows are kept as published, also the unread columns.
    EXPECT_DOUBLE_EQ(Row(YUCCA_VALLEY_MARS, 7)[4], 0.00106950);
    EXPECT_DOUBLE_EQ(Row(YUCCA_VALLEY_MARS, 7)[5], 6);
    EXPECT_DOUBLE_EQ(Row(BARSTOW_MARS, 2)[4], 0.000783855);
}

TEST(WeatherBinTable, EveryStationHasFullBlocksOfHours)
{
    for (int s = 0; s < kStationCount; ++s) {
        for (int col = 1; col <= 3; ++col) {
            double sum = 0;
            for (int r = 0; r < kBinCount; ++r)
                sum += WeatherBinTable[s][r][col];
            // Each block covers eight hours a day: 365 * 8 = 2920. The second block of EL_CENTRO
            // is three hours short in the data, and the test keeps it so.
            const double expected = (s == EL_CENTRO && col == 2) ? 2917 : 2920;
            EXPECT_NEAR(sum, expected, 1e-6) << "station " << s << ", column " << col;
        }
        for (int r = 0; r < kBinCount; ++r) {
            const double* row = WeatherBinTable[s][r];
            EXPECT_EQ(row[0], 2 + 5 * r);
            // Later stations are left out because their rows follow other rules: YUCCA_VALLEY_MARS
            // has 0.250021 hours in one bin, and BARSTOW_MARS has a nonzero column 4 in a bin
            // without hours.
            if (s <= MT_SHASTA) {
                for (int col = 1; col <= 3; ++col)
                    EXPECT_EQ(row[col], std::floor(row[col])) << "station " << s << ", row " << r;
                if (row[1] + row[2] + row[3] == 0) {
                    for (int col = 4; col <= 6; ++col)
                        EXPECT_EQ(row[col], 0) << "station " << s << ", row " << r;
                }
            }
        }
    }
}

TEST(WeatherBinTable, RangeOfBinsWithHours)
{
    struct Case {
        int station;
        double coldest;
        double hottest;
    };
    const Case cases[] = {{ARCATA, 32, 82}, {SACRAMENTO, 27, 102}, {EL_CENTRO, 32, 112}, {MT_SHASTA, 12, 97}};
    for (const Case& c : cases) {
        double coldest = 0;
        double hottest = 0;
        // Walks from the hottest bin down, so the last bin with hours to overwrite coldest is the
        // lowest one. For MT_SHASTA the first hit is row 19 (97 F) and the last is row 2 (12 F).
        for (int r = kBinCount - 1; r >= 0; --r) {
            const double* row = WeatherBinTable[c.station][r];
            if (row[1] + row[2] + row[3] > 0) {
                hottest = std::max(hottest, row[0]);
                coldest = row[0];
            }
        }
        EXPECT_EQ(coldest, c.coldest) << "station " << c.station;
        EXPECT_EQ(hottest, c.hottest) << "station " << c.station;
    }
}

TEST(WeatherBins, SolarCorrectionOfEveryStation)
{
    // Indexed by station code, so the order must follow the station enumeration.
    const double expected[kStationCount] = {0.49, 0.62, 0.66, 0.66, 0.66, 0.68, 0.68, 0.73, 0.73,
                                            0.78, 0.75, 0.77, 0.78, 0.81, 0.81, 0.62, 1,    1};
    for (int station = ARCATA; station <= YUCCA_VALLEY_MARS; ++station)
        EXPECT_DOUBLE_EQ(SolarFPS(station), expected[station]) << "station " << station;
}

// A code below the range falls to the first station and one above it to the last, so bad input
// still selects a row of the table instead of reading outside it.
TEST(WeatherBins, OutOfRangeWeatherCodesAreClamped)
{
    EXPECT_EQ(StationIndex(-1), 0);
    EXPECT_EQ(StationIndex(18), 17);
    EXPECT_EQ(StationIndex(EL_CENTRO), EL_CENTRO);
    EXPECT_DOUBLE_EQ(SolarFPS(ARCATA), 0.49);
    EXPECT_DOUBLE_EQ(SolarFPS(RIVERSIDE), 0.78);
    EXPECT_DOUBLE_EQ(SolarFPS(YUCCA_VALLEY_MARS), 1.0);
    EXPECT_DOUBLE_EQ(SolarFPS(1000), 1.0);

    CALC_MODEL m;
    m.iWeatherCode = 40;
    BinRows rows;
    LoadWeatherBins(m, rows);
    // The loaded rows keep the table's order, coldest first, so index 22 is the 112 F bin.
    EXPECT_EQ(rows[22][0], 112);
    EXPECT_DOUBLE_EQ(rows[1][3], WeatherBinTable[YUCCA_VALLEY_MARS][1][3]);
}

using fixtures::Week;

// The summary is kept beside the hours so that a test can check both stages of one calculation.
struct Split {
    SCHEDULE_SUMMARY summary;
    BinHoursTable hours;
};

// Runs the stages in the order they depend on each other: the split needs both the station's rows
// and the finished summary.
Split SplitFor(const WEEK_SCHEDULE& s, int station)
{
    Split result;
    CALC_MODEL m;
    m.iWeatherCode = station;
    BinRows rows;
    LoadWeatherBins(m, rows);
    SummarizeSchedule(s, result.summary);
    SplitBinHours(result.summary, rows, result.hours);
    return result;
}

TEST(BinHours, WeekdayEightToFive)
{
    const Split split = SplitFor(Week(8, 17), ARCATA);
    const auto& sum = split.summary.hours;
    // The first index is weekdays, Saturday, Sunday, then the daily average over the week; the
    // second is the block 0-8, 8-16 or 16-24. Five days from 8 to 17 give 5 * 8 = 40 and 5 * 1 =
    // 5.
    EXPECT_DOUBLE_EQ(sum[0][0], 0);
    EXPECT_DOUBLE_EQ(sum[0][1], 40);
    EXPECT_DOUBLE_EQ(sum[0][2], 5);
    for (int b = 0; b < 3; ++b) {
        EXPECT_DOUBLE_EQ(sum[1][b], 0);
        EXPECT_DOUBLE_EQ(sum[2][b], 0);
    }
    EXPECT_NEAR(sum[3][1], 40.0 / 7, 1e-12);
    EXPECT_NEAR(sum[3][2], 5.0 / 7, 1e-12);

    // Record 11 is the 57 F bin.
    const BIN_HOURS& h = split.hours[11];
    EXPECT_EQ(h.OADB, 57);
    EXPECT_DOUBLE_EQ(h.blockHours[1], 1000);
    EXPECT_NEAR(h.occBlockHours[0], 0, 1e-12);
    // The block's hours times the occupied share of its eight hours: 1000 * (40 / 7) / 8 = 714.29,
    // and for the evening 871 * (5 / 7) / 8 = 77.77.
    EXPECT_NEAR(h.occBlockHours[1], 714.2857142857, 1e-9);
    EXPECT_NEAR(h.occBlockHours[2], 77.7678571429, 1e-9);
    EXPECT_NEAR(h.occHours, 792.0535714286, 1e-9);
    EXPECT_NEAR(h.unoccHours, 659 + 1000 + 871 - 792.0535714286, 1e-9);
    // The split runs from hot to cold, the reverse of the loaded rows. Record 11 is the middle of
    // 23 and the same either way, so the end records are what shows the order.
    EXPECT_EQ(split.hours[0].OADB, 112);
    EXPECT_EQ(split.hours[22].OADB, 2);
}

TEST(BinHours, AroundTheClockAndNeverOccupied)
{
    const Split always = SplitFor(Week(0, 24, 0, 24), SACRAMENTO);
    for (int b = 0; b < 3; ++b)
        EXPECT_NEAR(always.summary.hours[3][b], 8, 1e-12);
    const Split never = SplitFor(Week(0, 0), SACRAMENTO);
    for (int i = 0; i < kBinCount; ++i) {
        const BIN_HOURS& a = always.hours[i];
        const double total = a.blockHours[0] + a.blockHours[1] + a.blockHours[2];
        EXPECT_NEAR(a.occHours, total, 1e-9);
        EXPECT_NEAR(a.unoccHours, 0, 1e-9);
        EXPECT_EQ(never.hours[i].occHours, 0);
        // With no occupied hours the bin's total must pass through unchanged, hence the exact
        // comparison.
        EXPECT_EQ(never.hours[i].unoccHours, total);
    }
}

TEST(BinHours, SaturdayAndSundayKeptApart)
{
    // Saturday 8-12, Sunday 13-20, no weekday hours.
    const double on[kDays] = {0, 0, 0, 0, 0, 8, 13};
    // Sunday from 13 to 20 crosses the block limit at 16: three hours go to the second block and
    // four to the third.
    const double off[kDays] = {0, 0, 0, 0, 0, 12, 20};
    WEEK_SCHEDULE s;
    BuildWeekSchedule(s, on, off);
    const Split split = SplitFor(s, ARCATA);
    const auto& sum = split.summary.hours;
    const double saturday[3] = {0, 4, 0};
    const double sunday[3] = {0, 3, 4};
    for (int b = 0; b < 3; ++b) {
        EXPECT_DOUBLE_EQ(sum[0][b], 0) << b;
        EXPECT_DOUBLE_EQ(sum[1][b], saturday[b]) << b;
        EXPECT_DOUBLE_EQ(sum[2][b], sunday[b]) << b;
        EXPECT_NEAR(sum[3][b], (saturday[b] + sunday[b]) / 7, 1e-12) << b;
    }
    // The factor is 0.4667 plus 0.0223 for each average daily hour; here 4 + 7 = 11 hours are
    // spread over seven days.
    EXPECT_NEAR(CalcLightPlugCLF(s), 0.4667 + 0.0223 * 11 / 7, 1e-12);
    EXPECT_NEAR(CalcOccupancyPct(s), 0.6, 1e-12); // 4 h and 7 h weekend days
}

// Occupancy is the average of the daily factors weighted by hours: (45 * 0.7 + 8 * 0.6) / 53 =
// 0.685. A week without hours gives 0. The 16.5 case shows that 8.5 hours already take the
// nine-hour factor, while the light and plug factor uses the fraction as it is.
TEST(CorrectionFactors, LightPlugAndOccupancy)
{
    struct Case {
        const char* name;
        WEEK_SCHEDULE week;
        double lightPlugCLF;
        double occupancyPct;
    };
    const Case cases[] = {
        {"24 h every day", Week(0, 24, 0, 24), 1.0019, (5 * 24 * 0.4 + 2 * 24 * 0.2) / 168},
        {"never", Week(0, 0), 0.4667, 0},
        {"weekdays 8 to 17", Week(8, 17), 0.4667 + 0.0223 * 45 / 7, 0.7},
        {"weekdays 8 to 16.5", Week(8, 16.5), 0.4667 + 0.0223 * 42.5 / 7, 0.7},
        {"weekdays 8 to 16", Week(8, 16), 0.4667 + 0.0223 * 40 / 7, 0.8},
        {"weekdays 8-17, weekends 10-14", Week(8, 17, 10, 14), 0.4667 + 0.0223 * 53 / 7, (45 * 0.7 + 8 * 0.6) / 53},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CalcLightPlugCLF(c.week), c.lightPlugCLF, 1e-12) << c.name;
        EXPECT_NEAR(CalcOccupancyPct(c.week), c.occupancyPct, 1e-12) << c.name;
    }
    EXPECT_NEAR(CalcLightPlugCLF(Week(8, 17)), 0.610057, 1e-6);
}

TEST(CorrectionFactors, OccupancyTablesByWholeHours)
{
    struct Case {
        int hours;
        double weekday;
        double weekend;
    };
    // Both sides of each step are listed; the factors drop after 8, 12, 16 and 20 hours.
    const Case cases[] = {{0, 0.8, 0.6},  {8, 0.8, 0.6},  {9, 0.7, 0.5},  {12, 0.7, 0.5}, {13, 0.6, 0.4},
                          {16, 0.6, 0.4}, {17, 0.5, 0.3}, {20, 0.5, 0.3}, {21, 0.4, 0.2}, {24, 0.4, 0.2}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(OccupancyWeekday(c.hours), c.weekday) << c.hours;
        EXPECT_DOUBLE_EQ(OccupancyWeekend(c.hours), c.weekend) << c.hours;
    }
}

} // namespace
} // namespace vorn::engine
