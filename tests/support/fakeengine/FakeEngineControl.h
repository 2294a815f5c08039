#pragma once
// Control entries of the fake engine library (libvorn_fake_engine.so). A test reaches
// them with dlopen on the same library and dlsym, after or before activation loads it.
//
// The fake serves the three engine classes. Its objects record every call in a log
// ("SetBldgParams;SetBaselineParams;SetProposedParams;CalcResults;"), return the results
// set with FakeEngine_SetResults, and fail on demand at one named step:
// "DllGetClassObject", "CreateInstance", "SetBldgParams", "SetBaselineParams",
// "SetProposedParams" or "CalcResults" (the step then returns E_FAIL).

#include "VornEngineCom.h"

extern "C" {
using PFN_FakeEngine_Reset = void (*)();
using PFN_FakeEngine_CallLog = const char* (*)();
using PFN_FakeEngine_SetResults = void (*)(const CALC_RESULTS* results);
using PFN_FakeEngine_FailAt = void (*)(const char* step);
using PFN_FakeEngine_LiveObjects = long (*)();
}
