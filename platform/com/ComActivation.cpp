#include "ComActivation.h"

#include "VornComRegistry.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// Whether the file at path is a whole shared library of this platform: its
// program headers and the file part of every segment lie within the file.
// The loader maps the segments as the headers say and touching a mapped page
// beyond the end of the file kills the process, so a truncated library must
// never reach dlopen.
bool LibraryFileIsWhole(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    auto readAt = [fd, size](void* into, std::uint64_t length, std::uint64_t offset) {
        if (offset > size || length > size - offset)
            return false;
        return ::pread(fd, into, length, static_cast<off_t>(offset)) == static_cast<ssize_t>(length);
    };

    ElfW(Ehdr) header{};
    if (!readAt(&header, sizeof header, 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return false;
    const unsigned char elfClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
    if (header.e_ident[EI_CLASS] != elfClass || header.e_type != ET_DYN || header.e_phentsize != sizeof(ElfW(Phdr))
        || header.e_phnum == 0)
        return false;
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) segment{};
        if (!readAt(&segment, sizeof segment, header.e_phoff + std::uint64_t{i} * sizeof segment))
            return false;
        const bool loaded = segment.p_type == PT_LOAD || segment.p_type == PT_DYNAMIC;
        if (loaded && (segment.p_offset > size || segment.p_filesz > size - segment.p_offset))
            return false;
    }
    return true;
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
            // A damaged library counts as a missing one. (A bare name is
            // searched for by the loader; a registration names a file.)
            if (path.find('/') != std::string::npos && !LibraryFileIsWhole(path))
                return CO_E_DLLNOTFOUND;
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
