// The process drive calculation over the speed bins, and the strategy's curves.
#include "measures/motors/modPVSD.h"

#include "VornEngineRecords.h"

#include <gtest/gtest.h>

namespace {

// Checks how FillPVSDSavings turns a load, a unit count, hours and each side's power curve and
// time profile into kW and kWh, and how strategies map to list entries and curves. Flat and At
// build the curves and profiles passed in. They are indexed by speed in steps of 5 %, so 10 is
// half speed, and bins not named in At stay 0.
SpeedProfile Flat(float value)
{
    SpeedProfile p{};
    p.fill(value);
    return p;
}

SpeedProfile At(std::initializer_list<std::pair<int, float>> bins)
{
    SpeedProfile p{};
    for (const auto& [element, value] : bins)
        p[element] = value;
    return p;
}

} // namespace

TEST(PVSDCalcTest, TwoDrivesAllTimeAtHalfSpeed)
{
    CALC_RESULTS r{};
    const SpeedProfile half = At({{10, 100.0f}});
    // 10 x 2 units x 0.9 = 18 kW, and 4,000 hours of that are 72,000 kWh. The proposed factor of
    // 0.2 gives 4 and 16,000.
    FillPVSDSavings(10.0f, 2, 4000.0f, Flat(0.9f), half, Flat(0.2f), half, r);
    EXPECT_NEAR(r.dBaselineKW, 18.0, 1e-4);
    EXPECT_NEAR(r.dBaselineKWH, 72000.0, 0.1);
    EXPECT_NEAR(r.dProposedKW, 4.0, 1e-4);
    EXPECT_NEAR(r.dProposedKWH, 16000.0, 0.1);
    EXPECT_DOUBLE_EQ(r.dBaselineHourMod, 4000.0);
    EXPECT_DOUBLE_EQ(r.dProposedHourMod, 4000.0);
    EXPECT_EQ(r.dBaselineHourFL, 0.0);
    EXPECT_EQ(r.dProposedHourFL, 0.0);
    EXPECT_EQ(r.dBaselineTherms, 0.0);
}

TEST(PVSDCalcTest, PeakComesOnlyFromBinsWithTime)
{
    // Half the time at 100 % and half at 60 %; the 30 % bin has the highest
    // factor but no time, the 5 % bin (not on the sheet) has time and counts.
    SpeedProfile curve = Flat(0.5f);
    curve[20] = 1.0f;
    curve[12] = 0.6f;
    curve[6] = 2.0f;
    curve[1] = 0.1f;
    CALC_RESULTS r{};
    FillPVSDSavings(10.0f, 1, 1000.0f, curve, At({{20, 50.0f}, {12, 50.0f}}), curve, At({{12, 40.0f}, {1, 60.0f}}), r);
    // If bins without time counted, the 2.0 at 30 % speed would make both peaks 20.
    EXPECT_NEAR(r.dBaselineKW, 10.0, 1e-4);
    EXPECT_NEAR(r.dBaselineKWH, 10.0 * 500 + 6.0 * 500, 0.01);
    EXPECT_NEAR(r.dProposedKW, 6.0, 1e-4);
    EXPECT_NEAR(r.dProposedKWH, 6.0 * 400 + 1.0 * 600, 0.01);
}

TEST(PVSDCalcTest, NoHoursGiveNothing)
{
    CALC_RESULTS r{};
    // The factors alone would give 10 x 3 = 30 kW, but without hours the peak is 0 too.
    FillPVSDSavings(10.0f, 3, 0.0f, Flat(1.0f), Flat(5.0f), Flat(1.0f), Flat(5.0f), r);
    EXPECT_EQ(r.dBaselineKW, 0.0);
    EXPECT_EQ(r.dBaselineKWH, 0.0);
    EXPECT_EQ(r.dProposedKW, 0.0);
    EXPECT_EQ(r.dProposedKWH, 0.0);
    EXPECT_EQ(r.dProposedHourMod, 0.0);
}

TEST(PVSDCalcTest, StrategiesListCurvesAndLowSpeeds)
{
    struct Case {
        qint16 strategy;
        qint16 drive;
        int listIndex;
        bool noLowSpeeds;
    };
    // The list index is the strategy less 2, which leaves strategy 1 at -1, no selection.
    for (const Case& c : {Case{1, 9, -1, false}, Case{2, 9, 0, false}, Case{3, 9, 1, true}, Case{4, 8, 2, true},
                          Case{5, 10, 3, false}, Case{6, 10, 4, false}, Case{7, 10, 5, false}}) {
        SCOPED_TRACE(c.strategy);
        EXPECT_EQ(PVSDDriveCurve(c.strategy), c.drive);
        EXPECT_EQ(PVSDListIndexFromStrategy(c.strategy), c.listIndex);
        EXPECT_EQ(PVSDStrategyFromListIndex(c.listIndex), c.strategy);
        EXPECT_EQ(PVSDStrategyHasNoLowSpeeds(c.listIndex), c.noLowSpeeds);
    }
    EXPECT_EQ(PVSDStrategyNames().size(), 6);
    EXPECT_EQ(PVSDStrategyNames().at(2), QStringLiteral("Centrifugal Pump with throtle valve to VSD"));
}
