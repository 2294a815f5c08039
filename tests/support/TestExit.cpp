/*
 * Turns a fully skipped run into the skip code; a run that selected no tests keeps its result.
 */
#include "TestExit.h"

#include <gtest/gtest.h>

int TestRunExitCode(int runAllTestsResult)
{
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    if (runAllTestsResult == 0 && !run.Failed() && run.test_to_run_count() > 0
        && run.skipped_test_count() == run.test_to_run_count())
        return VORN_TEST_SKIP_CODE;
    return runAllTestsResult;
}
