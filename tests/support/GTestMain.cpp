// The main of the test executables that need no application: GoogleTest's
// own, ending as CTest tells a skipped test (TestExit.h).
#include "TestExit.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return TestRunExitCode(RUN_ALL_TESTS());
}
