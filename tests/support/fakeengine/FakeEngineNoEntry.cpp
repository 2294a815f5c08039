// A component library without its class-object entry, for activation-failure tests.

#include "VornEngineCom.h"

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow()
{
    return S_OK;
}
