#pragma once
// How a test executable ends, for CTest: CTest counts a test as skipped by
// its exit code alone (vorn_add_test gives every test SKIP_RETURN_CODE), never
// by what the test printed, so that a failure whose message holds GoogleTest's
// skip summary is still a failure.

// The exit code of a run of GoogleTest tests: the code of RUN_ALL_TESTS, or
// VORN_TEST_SKIP_CODE when every test that ran skipped itself and the run had
// no failure at all.
int TestRunExitCode(int runAllTestsResult);
