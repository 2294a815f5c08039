// The sample size of a usage group of the M&V plan.
#include "stages/MnVFuncs.h"

#include <gtest/gtest.h>

TEST(MnVFuncs, SampleSizeByPopulation)
{
    const struct {
        qint16 population;
        qint16 sample;
    } cases[] = {
        {0, 0},  {1, 1},  {2, 2},  {3, 2},  {4, 3},    {5, 3},    {8, 5},     {10, 5},
        {12, 6}, {20, 7}, {30, 8}, {50, 9}, {100, 10}, {200, 11}, {1000, 11}, {32767, 11},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetSampleSize(c.population), c.sample) << c.population;
}
