// The cases the skip check runs through CTest (SkipCheckTest.cpp): one test
// that passes, one that skips itself, and two that fail, one with GoogleTest's
// own skip summary in its output and one that skips itself after a failure.
// Not a test of the suite: it fails on purpose.
#include <gtest/gtest.h>

#include <iostream>

namespace {

// What GoogleTest prints at the end of a run whose one test skipped itself.
constexpr const char* kSkipSummary = "[==========] 1 test from 1 test suite ran. (0 ms total)\n"
                                     "[  PASSED  ] 0 tests.\n"
                                     "[  SKIPPED ] 1 test, listed below:\n"
                                     "[  SKIPPED ] Probe.Skips\n";

TEST(Probe, Passes)
{
    SUCCEED();
}

TEST(Probe, Skips)
{
    GTEST_SKIP() << "nothing to check here";
}

TEST(Probe, FailsPrintingTheSkipSummary)
{
    std::cout << kSkipSummary << std::flush;
    ADD_FAILURE() << "a wrong figure; the log said:\n" << kSkipSummary;
}

TEST(Probe, FailsThenSkips)
{
    ADD_FAILURE() << "a wrong figure";
    GTEST_SKIP() << "and then nothing more to check";
}

} // namespace
