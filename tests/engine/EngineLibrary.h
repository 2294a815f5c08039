/*
 * Runs each test against the loaded engine library with a registration file of its own. SetUp
 * points the registry variable at a new temporary directory, loads the library and resolves its
 * four entry points. Factory and Create reach objects through those, and Registration reads back
 * what was written. TearDown closes the library and deletes the directory, so a test must release
 * its objects before it ends.
 */
#pragma once
// Test fixture that loads the built engine library and creates its objects through
// its exports, as any client does. Registration goes to a temporary file.

#include "VornComRegistry.h"
#include "VornEngineCom.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace vorn::engine::fixtures {

class EngineLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array.
        char pattern[] = "/tmp/vorn-engine-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_registration = m_dir + "/ComRegistry.reg";
        // Set before the library is loaded, so that no code in it runs with another registration
        // path.
        setenv("VORN_COM_REGISTRY", m_registration.c_str(), 1);

        m_handle = dlopen(VORN_ENGINE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_handle, nullptr) << dlerror();
        m_getClassObject = reinterpret_cast<PFN_DllGetClassObject>(dlsym(m_handle, "DllGetClassObject"));
        m_canUnloadNow = reinterpret_cast<PFN_DllCanUnloadNow>(dlsym(m_handle, "DllCanUnloadNow"));
        m_register = reinterpret_cast<PFN_DllRegisterServer>(dlsym(m_handle, "DllRegisterServer"));
        m_unregister = reinterpret_cast<PFN_DllUnregisterServer>(dlsym(m_handle, "DllUnregisterServer"));
        ASSERT_TRUE(m_getClassObject && m_canUnloadNow && m_register && m_unregister);
    }

    void TearDown() override
    {
        // TearDown also runs after a fatal failure in SetUp, when the handle may still be null.
        if (m_handle)
            dlclose(m_handle);
        unsetenv("VORN_COM_REGISTRY");
        std::filesystem::remove_all(m_dir);
    }

    IClassFactory* Factory(const CLSID& clsid)
    {
        void* out = nullptr;
        EXPECT_EQ(m_getClassObject(&clsid, &IID_IClassFactory, &out), S_OK);
        return static_cast<IClassFactory*>(out);
    }

    // Takes a factory for the class, makes one object and drops the factory again; the caller owns
    // the returned reference.
    template <class Iface>
    Iface* Create(const CLSID& clsid, const IID& iid)
    {
        IClassFactory* factory = Factory(clsid);
        void* out = nullptr;
        EXPECT_EQ(factory->lpVtbl->CreateInstance(factory, nullptr, &iid, &out), S_OK);
        factory->lpVtbl->Release(factory);
        return static_cast<Iface*>(out);
    }

    vorn::registry::RegistryFile Registration()
    {
        vorn::registry::RegistryFile reg;
        EXPECT_TRUE(reg.Load(m_registration));
        return reg;
    }

    std::string m_dir;
    std::string m_registration;
    void* m_handle = nullptr;
    PFN_DllGetClassObject m_getClassObject = nullptr;
    PFN_DllCanUnloadNow m_canUnloadNow = nullptr;
    PFN_DllRegisterServer m_register = nullptr;
    PFN_DllUnregisterServer m_unregister = nullptr;
};

} // namespace vorn::engine::fixtures
