#include "ComActivation.h"

#include "VornComRegistry.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

namespace com {

namespace {

struct LoadedLibrary {
    void* handle = nullptr;
    PFN_DllCanUnloadNow canUnloadNow = nullptr;
};

// Recursive: a server may create further objects while it creates one.
std::recursive_mutex g_mutex;
std::string g_registrationFile;
std::map<std::string, LoadedLibrary> g_libraries;

std::string ExecutableFolder()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

// Registration files in the order they are searched.
std::vector<std::string> RegistrationFiles()
{
    if (!g_registrationFile.empty())
        return {g_registrationFile};
    if (const char* path = std::getenv("VORN_COM_REGISTRY"); path && *path)
        return {path};
    std::vector<std::string> files{vorn::registry::DefaultRegistrationFile()};
    const std::string folder = ExecutableFolder();
    if (!folder.empty())
        files.push_back((std::filesystem::path(folder) / vorn::registry::kRegistrationFileName).string());
    return files;
}

std::string LookupLibrary(const CLSID& clsid)
{
    const std::string key = std::string(vorn::registry::kClassesRoot) + "\\CLSID\\"
                            + vorn::registry::GuidToString(clsid) + "\\InprocServer32";
    for (const std::string& file : RegistrationFiles()) {
        vorn::registry::RegistryFile reg;
        std::string library;
        if (reg.Load(file) && reg.GetValue(key, "", library) && !library.empty())
            return library;
    }
    return {};
}

// Unloads a library when it says it can go. Called with the mutex held.
void UnloadIfUnused(const std::string& path)
{
    const auto it = g_libraries.find(path);
    if (it == g_libraries.end())
        return;
    // A library that cannot say whether it is in use stays loaded.
    if (!it->second.canUnloadNow || it->second.canUnloadNow() != S_OK)
        return;
    dlclose(it->second.handle);
    g_libraries.erase(it);
}

} // namespace

void SetRegistrationFile(const std::string& path)
{
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    g_registrationFile = path;
}

std::string RegistrationFile()
{
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    return RegistrationFiles().front();
}

std::string RegisteredLibrary(const CLSID& clsid)
{
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    try {
        return LookupLibrary(clsid);
    } catch (...) {
        return {};
    }
}

HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, const IID& iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    try {
        const std::string path = LookupLibrary(clsid);
        if (path.empty())
            return REGDB_E_CLASSNOTREG;

        auto it = g_libraries.find(path);
        if (it == g_libraries.end()) {
            void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!handle)
                return CO_E_DLLNOTFOUND;
            LoadedLibrary library;
            library.handle = handle;
            library.canUnloadNow = reinterpret_cast<PFN_DllCanUnloadNow>(dlsym(handle, "DllCanUnloadNow"));
            it = g_libraries.emplace(path, library).first;
        }

        auto getClassObject = reinterpret_cast<PFN_DllGetClassObject>(dlsym(it->second.handle, "DllGetClassObject"));
        if (!getClassObject) {
            dlclose(it->second.handle);
            g_libraries.erase(it);
            return CO_E_ERRORINDLL;
        }

        void* factoryPtr = nullptr;
        HRESULT hr = getClassObject(&clsid, &IID_IClassFactory, &factoryPtr);
        if (SUCCEEDED(hr) && !factoryPtr)
            hr = E_UNEXPECTED;
        if (SUCCEEDED(hr)) {
            auto* factory = static_cast<IClassFactory*>(factoryPtr);
            hr = factory->lpVtbl->CreateInstance(factory, outer, &iid, out);
            factory->lpVtbl->Release(factory);
            if (SUCCEEDED(hr) && !*out)
                hr = E_UNEXPECTED;
        }
        if (FAILED(hr)) {
            *out = nullptr;
            UnloadIfUnused(path);
        }
        return hr;
    } catch (...) {
        *out = nullptr;
        return E_UNEXPECTED;
    }
}

void CoFreeUnusedLibraries()
{
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    std::vector<std::string> paths;
    for (const auto& entry : g_libraries)
        paths.push_back(entry.first);
    for (const std::string& path : paths)
        UnloadIfUnused(path);
}

int LoadedLibraryCount()
{
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    return static_cast<int>(g_libraries.size());
}

} // namespace com
