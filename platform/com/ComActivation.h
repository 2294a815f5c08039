#pragma once
// Component activation: creates an object of a registered class by its class
// identifier, as the platform's CoCreateInstance does for in-process servers.
// The class is looked up in the registration file, its library is loaded and its
// class object asked for a new object. Every failure is a failure result.

#include "VornEngineCom.h"

#include <string>
#include <utility>

namespace com {

// Activation errors beyond the standard codes of the binary interface.
constexpr HRESULT CO_E_CLASSSTRING = static_cast<HRESULT>(0x800401F3u);

// Registration file to read. Empty (the default) reads the file VORN_COM_REGISTRY
// names; without it, the user's registration file and then the program folder's
// ("ComRegistry.reg" beside the executable).
void SetRegistrationFile(const std::string& path);
std::string RegistrationFile();

// The library registered for a class, or an empty text when none is.
std::string RegisteredLibrary(const CLSID& clsid);

// Creates an object of the class and returns its interface iid in *out (null on failure).
// REGDB_E_CLASSNOTREG: no registration; CO_E_DLLNOTFOUND: the library cannot be loaded;
// CO_E_ERRORINDLL: the library has no class-object entry; otherwise the server's result.
HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, const IID& iid, void** out);

// Unloads the libraries whose DllCanUnloadNow answers S_OK.
void CoFreeUnusedLibraries();

// Number of component libraries currently loaded by activation.
int LoadedLibraryCount();

// Owns one reference to an interface.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { Reset(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_ptr = std::exchange(other.m_ptr, nullptr);
        }
        return *this;
    }

    T* Get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }

    // Where an out parameter writes the new reference; releases the old one first.
    void** Put()
    {
        Reset();
        return reinterpret_cast<void**>(&m_ptr);
    }

    void Reset()
    {
        if (m_ptr) {
            T* ptr = std::exchange(m_ptr, nullptr);
            ptr->lpVtbl->Release(ptr);
        }
    }

private:
    T* m_ptr = nullptr;
};

// Creates an object of the class with its interface iid.
template <class T>
HRESULT CreateInstance(const CLSID& clsid, const IID& iid, ComPtr<T>& out)
{
    return CoCreateInstance(clsid, nullptr, iid, out.Put());
}

} // namespace com
