#pragma once
// Control entries of the fake engine library (libvorn_fake_engine.so). A test reaches
// them with dlopen on the same library and dlsym, after or before activation loads it.
//
// The fake serves the three engine classes. Its objects record every call in a log
// ("SetBldgParams;SetBaselineParams;SetProposedParams;CalcResults;"), return the results
// set with FakeEngine_SetResults, and fail on demand at one named step:
// "DllGetClassObject", "CreateInstance", "SetBldgParams", "SetBaselineParams",
// "SetProposedParams" or "CalcResults" (the step then returns E_FAIL). The records
// passed to SetBldgParams and to the two equipment calls are kept in call order.

#include "VornEngineCom.h"

#include <cstddef>

extern "C" {
using PFN_FakeEngine_Reset = void (*)();
using PFN_FakeEngine_CallLog = const char* (*)();
using PFN_FakeEngine_SetResults = void (*)(const CALC_RESULTS* results);
using PFN_FakeEngine_FailAt = void (*)(const char* step);
using PFN_FakeEngine_LiveObjects = long (*)();
using PFN_FakeEngine_BldgCallCount = int (*)();
// 1 and the records of the index-th SetBldgParams call, 0 when there was none.
using PFN_FakeEngine_GetBldgCall = int (*)(int index, BLDG_MODEL* bldg, WALL_MODEL* walls, WINDOW_MODEL* windows,
                                           DOOR_MODEL* doors, BLDG_HVAC_MODEL* hvac);
// 1 and the record of the index-th SetBaselineParams or SetProposedParams call
// (in call order), when there was one of that size; else 0.
using PFN_FakeEngine_GetEquipmentCall = int (*)(int index, void* record, std::size_t size);
}
