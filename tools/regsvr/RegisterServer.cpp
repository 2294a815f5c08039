// vorn_regsvr [-u] LIBRARY: registers (or with -u unregisters) an in-process
// component library by calling its DllRegisterServer (DllUnregisterServer).
// The registration file is the one VORN_COM_REGISTRY names, else the user's.

#include "VornEngineCom.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    const bool unregister = argc == 3 && std::strcmp(argv[1], "-u") == 0;
    if (argc != 2 && !unregister) {
        std::fprintf(stderr, "usage: %s [-u] LIBRARY\n", argv[0]);
        return 2;
    }
    const char* library = argv[argc - 1];
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "%s: %s\n", argv[0], dlerror());
        return 1;
    }
    const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    auto* function = reinterpret_cast<PFN_DllRegisterServer>(dlsym(handle, entry));
    if (!function) {
        std::fprintf(stderr, "%s: %s has no %s\n", argv[0], library, entry);
        dlclose(handle);
        return 1;
    }
    const HRESULT hr = function();
    dlclose(handle);
    if (FAILED(hr)) {
        std::fprintf(stderr, "%s: %s failed (0x%08X)\n", argv[0], entry, static_cast<unsigned>(hr));
        return 1;
    }
    return 0;
}
