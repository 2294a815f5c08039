/*
 * Tests creating COM-style objects from shared libraries, using a registration file that maps
 * class ids to library paths. The base fixture gives each test a temporary folder and points
 * activation at a registration file in it; a library's own registration entry, or the test itself,
 * then fills that file. Tests create objects through the com functions, drive them through their
 * method tables, and check result codes, cleared out pointers and the number of libraries still
 * loaded. A derived fixture registers a fake engine instead, whose exported control functions read
 * its call log, set its results and plan failures. Objects must be released before unused
 * libraries are freed, or the libraries stay loaded.
 */
#include "ComActivation.h"
#include "FakeEngineControl.h"
#include "VornComRegistry.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using vorn::registry::GuidToString;
using vorn::registry::RegistryFile;

// A prototype small office: 5,000 ft2 in Sacramento, DX plant, gas heat, damper fan.
struct Office {
    BLDG_MODEL bldg{SMALLOFFICE, SACRAMENTO,      5000, 5000, 19,   MEDIUM, 0.7, SUSPEND, 5000,
                    10,          MODERATE_OFFICE, 25,   7500, 4000, 750,    1000};
    WALL_MODEL walls{700, 11, 700, 11, 500, 11, 500, 11, 12};
    WINDOW_MODEL windows{150, 0.6, 0.7, 150, 0.6, 0.7, 100, 0.6, 0.7, 100, 0.6, 0.7, 0, STRANSPARENT};
    DOOR_MODEL doors{20, 2, 20, 2, 0, 0, 0, 0};
    BLDG_HVAC_MODEL hvac{DX, 3, 15, NONE, 65, 50, DAMPER, 5, 88, 75, 85, 750, 0, NATURAL_GAS, 80, 200000, 70, 60};
};

// Works on its own by-value copy, so a temporary record can be filled in and passed on in one
// expression. Indexes 0 to 4 run from 8 to 18; indexes 5 and 6 get 0 for both, an empty span.
template <class Record>
Record Week(Record r)
{
    for (int d = 0; d < 7; ++d) {
        r.dOnTime[d] = d < 5 ? 8 : 0;
        r.dOffTime[d] = d < 5 ? 18 : 0;
    }
    return r;
}

// Builds the key under which a class's library path is the default value. The failure table puts
// the same string in brackets in its hand-written registration text, so both ways of registering
// must agree on it.
std::string ClassKey(const CLSID& clsid)
{
    return "HKEY_CLASSES_ROOT\\CLSID\\" + GuidToString(clsid) + "\\InprocServer32";
}

class Activation : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/vorn-com-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_registration = m_dir + "/ComRegistry.reg";
        com::SetRegistrationFile(m_registration);
    }

    void TearDown() override
    {
        // Frees what the test left loaded, so that the next test's library count starts from 0.
        // Test-local objects are already released by now, because the body's variables are
        // destroyed before TearDown runs.
        com::CoFreeUnusedLibraries();
        com::SetRegistrationFile("");
        // Also covers a RegisterLibrary that stopped at a failed assertion before reaching its own
        // unsetenv.
        unsetenv("VORN_COM_REGISTRY");
        std::filesystem::remove_all(m_dir);
    }

    // Calls a library's registration entry with the test's registration file.
    void RegisterLibrary(const char* library, const char* entry)
    {
        // The entry takes no arguments, so the path reaches it through the environment.
        setenv("VORN_COM_REGISTRY", m_registration.c_str(), 1);
        void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
        // A fatal assertion in this helper ends only the helper; the calling test carries on.
        ASSERT_NE(handle, nullptr) << dlerror();
        auto* function = reinterpret_cast<PFN_DllRegisterServer>(dlsym(handle, entry));
        ASSERT_NE(function, nullptr);
        EXPECT_EQ(function(), S_OK);
        // Gives up this helper's own reference, which would otherwise keep the library mapped
        // after activation has let it go.
        dlclose(handle);
        unsetenv("VORN_COM_REGISTRY");
    }

    void RegisterClass(const CLSID& clsid, const std::string& library)
    {
        RegistryFile reg;
        reg.Load(m_registration);
        reg.SetValue(ClassKey(clsid), "", library);
        ASSERT_TRUE(reg.Save(m_registration));
    }

    std::string m_dir;
    std::string m_registration;
};

// Makes the four calls in the order the fake engine's log is later compared with. The checks are
// EXPECT because the fatal ASSERT forms cannot be used in a function that returns a value.
template <class Iface, class Record>
CALC_RESULTS Calculate(Iface* engine, const Record& baseline, const Record& proposed)
{
    const Office o;
    CALC_RESULTS results{};
    EXPECT_EQ(engine->lpVtbl->SetBldgParams(engine, &o.bldg, &o.walls, &o.windows, &o.doors, &o.hvac), S_OK);
    EXPECT_EQ(engine->lpVtbl->SetBaselineParams(engine, &baseline), S_OK);
    EXPECT_EQ(engine->lpVtbl->SetProposedParams(engine, &proposed), S_OK);
    EXPECT_EQ(engine->lpVtbl->CalcResults(engine, &results), S_OK);
    return results;
}

TEST_F(Activation, CreatesEachEngineClassAndCalculates)
{
    RegisterLibrary(VORN_ENGINE_LIBRARY, "DllRegisterServer");
    // Compares the files themselves, so a differently spelled path to the same library passes.
    EXPECT_TRUE(std::filesystem::equivalent(com::RegisteredLibrary(CLSID_Vorn2K_HVAC), VORN_ENGINE_LIBRARY));
    {
        // The three pointers live only in this block. Their release at its end lets the second
        // CoFreeUnusedLibraries bring the count from 1 to 0.
        com::ComPtr<IVorn2K_HVAC> hvac;
        ASSERT_EQ(com::CreateInstance(CLSID_Vorn2K_HVAC, IID_IVorn2K_HVAC, hvac), S_OK);
        const CALC_RESULTS r =
            Calculate(hvac.Get(), Week(HVAC_MODEL{DX, 2.6, 15, {}, {}}), Week(HVAC_MODEL{DX, 3.5, 15, {}, {}}));
        // The two records differ only in 2.6 against 3.5, so the difference in energy must come
        // from that value.
        EXPECT_GT(r.dBaselineKWH, r.dProposedKWH);
        EXPECT_GT(r.dProposedKW, 0);
        EXPECT_EQ(r.dBaselineTherms, 0);

        com::ComPtr<IVorn2K_VSD> vsd;
        ASSERT_EQ(com::CreateInstance(CLSID_Vorn2K_VSD, IID_IVorn2K_VSD, vsd), S_OK);
        const CALC_RESULTS f =
            Calculate(vsd.Get(), Week(VSD_MODEL{INLETVANE, 88, 4, {}, {}}), Week(VSD_MODEL{VSD, 88, 4, {}, {}}));
        EXPECT_EQ(f.dBaselineKW, 4);
        EXPECT_GT(f.dBaselineKWH, f.dProposedKWH);

        com::ComPtr<IVorn2K_Boiler> boiler;
        ASSERT_EQ(com::CreateInstance(CLSID_Vorn2K_Boiler, IID_IVorn2K_Boiler, boiler), S_OK);
        BOILER_MODEL old{ON_OFF, WATER, 300000, 0, 0, 72, 0, 0, 80, 0, 0, 0, {}, {}};
        BOILER_MODEL fresh{MODULATING, WATER, 300000, 150000, 75000, 85, 88, 87, 80, 0, 0, 0, {}, {}};
        const CALC_RESULTS g = Calculate(boiler.Get(), Week(old), Week(fresh));
        EXPECT_GT(g.dBaselineTherms, g.dProposedTherms);
        EXPECT_GT(g.dProposedTherms, 0);
        // Three live objects of three classes, but one library serves them all and is counted
        // once.
        EXPECT_EQ(com::LoadedLibraryCount(), 1);
        // Still in use: nothing is unloaded.
        com::CoFreeUnusedLibraries();
        EXPECT_EQ(com::LoadedLibraryCount(), 1);
    }
    com::CoFreeUnusedLibraries();
    EXPECT_EQ(com::LoadedLibraryCount(), 0);
}

TEST_F(Activation, TheBuiltProgramFolderIsRegistered)
{
    // Replaces the temporary file chosen in SetUp with the one from the build; TearDown clears the
    // setting again.
    com::SetRegistrationFile(VORN_PROGRAM_REGISTRATION);
    for (const CLSID* clsid : {&CLSID_Vorn2K_Boiler, &CLSID_Vorn2K_HVAC, &CLSID_Vorn2K_VSD}) {
        com::ComPtr<IUnknown> object;
        EXPECT_EQ(com::CreateInstance(*clsid, IID_IUnknown, object), S_OK) << GuidToString(*clsid);
    }
}

TEST_F(Activation, UnregisteredClassesCannotBeCreated)
{
    RegisterLibrary(VORN_ENGINE_LIBRARY, "DllRegisterServer");
    RegisterLibrary(VORN_ENGINE_LIBRARY, "DllUnregisterServer");
    for (const CLSID* clsid : {&CLSID_Vorn2K_Boiler, &CLSID_Vorn2K_HVAC, &CLSID_Vorn2K_VSD}) {
        // Starts as a non-null value, so the null check below proves that the failed call cleared
        // it.
        void* out = &out;
        EXPECT_EQ(com::CoCreateInstance(*clsid, nullptr, IID_IUnknown, &out), REGDB_E_CLASSNOTREG);
        EXPECT_EQ(out, nullptr);
    }
    EXPECT_EQ(com::LoadedLibraryCount(), 0);
}

// Each stage of activation has its own code: no usable entry gives REGDB_E_CLASSNOTREG, a file
// that cannot be loaded CO_E_DLLNOTFOUND, a library lacking the entry point CO_E_ERRORINDLL, and a
// library that does not know the class CLASS_E_CLASSNOTAVAILABLE.
TEST_F(Activation, FailuresAreResultsNotCrashes)
{
    struct Case {
        const char* name;
        std::string registration; // file content; empty: no file at all
        const CLSID* clsid;
        HRESULT expected;
    };
    const std::string hvacKey = ClassKey(CLSID_Vorn2K_HVAC);
    // The engine cut short, as by a broken copy: its segments reach past the
    // end of the file, and mapping them would kill the process.
    const std::string truncated = m_dir + "/libVornEngine.so";
    std::filesystem::copy_file(VORN_ENGINE_LIBRARY, truncated);
    std::filesystem::resize_file(truncated, 16384);
    // The header alone: no segment lies within the file.
    const std::string headerOnly = m_dir + "/libHeaderOnly.so";
    std::filesystem::copy_file(VORN_ENGINE_LIBRARY, headerOnly);
    std::filesystem::resize_file(headerOnly, 64);
    // The last case registers an interface id as if it were a class id: the real engine loads, but
    // has no such class.
    const Case cases[] = {
        {"no registration file", "", &CLSID_Vorn2K_HVAC, REGDB_E_CLASSNOTREG},
        {"unreadable registration", "\x01\x02 not a registry\n[[[\n@=\n", &CLSID_Vorn2K_HVAC, REGDB_E_CLASSNOTREG},
        {"class key without a library", "REGEDIT4\n[" + hvacKey + "]\n", &CLSID_Vorn2K_HVAC, REGDB_E_CLASSNOTREG},
        {"missing library", "REGEDIT4\n[" + hvacKey + "]\n@=\"" + "/nonexistent/libVornEngine.so\"\n",
         &CLSID_Vorn2K_HVAC, CO_E_DLLNOTFOUND},
        {"not a library", "REGEDIT4\n[" + hvacKey + "]\n@=\"/etc/hostname\"\n", &CLSID_Vorn2K_HVAC, CO_E_DLLNOTFOUND},
        {"truncated library", "REGEDIT4\n[" + hvacKey + "]\n@=\"" + truncated + "\"\n", &CLSID_Vorn2K_HVAC,
         CO_E_DLLNOTFOUND},
        {"library header only", "REGEDIT4\n[" + hvacKey + "]\n@=\"" + headerOnly + "\"\n", &CLSID_Vorn2K_HVAC,
         CO_E_DLLNOTFOUND},
        {"library without the class-object entry", "REGEDIT4\n[" + hvacKey + "]\n@=\"" + FAKE_NOENTRY_LIBRARY + "\"\n",
         &CLSID_Vorn2K_HVAC, CO_E_ERRORINDLL},
        {"library without the class",
         "REGEDIT4\n[" + ClassKey(IID_IVorn2K_HVAC) + "]\n@=\"" + VORN_ENGINE_LIBRARY + "\"\n", &IID_IVorn2K_HVAC,
         CLASS_E_CLASSNOTAVAILABLE},
    };
    for (const Case& c : cases) {
        // Removes the previous case's text; the first case needs the file to be absent.
        std::filesystem::remove(m_registration);
        // The temporary stream closes at the end of its statement, so the text is on disk before
        // activation reads it.
        if (!c.registration.empty())
            std::ofstream(m_registration) << c.registration;
        void* out = &out;
        EXPECT_EQ(com::CoCreateInstance(*c.clsid, nullptr, IID_IUnknown, &out), c.expected) << c.name;
        EXPECT_EQ(out, nullptr) << c.name;
        EXPECT_EQ(com::LoadedLibraryCount(), 0) << c.name;
    }
    // The last case left only the interface id registered, so this class is unregistered too;
    // E_POINTER shows that the null out pointer is reported ahead of the failed lookup.
    EXPECT_EQ(com::CoCreateInstance(CLSID_Vorn2K_HVAC, nullptr, IID_IUnknown, nullptr), E_POINTER);
}

TEST_F(Activation, AggregationAndUnknownInterfacesAreRefused)
{
    RegisterLibrary(VORN_ENGINE_LIBRARY, "DllRegisterServer");
    // Only its address matters: any non-null outer object asks for aggregation, which must be
    // refused.
    IUnknown outer{};
    void* out = &out;
    EXPECT_EQ(com::CoCreateInstance(CLSID_Vorn2K_VSD, &outer, IID_IUnknown, &out), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(com::CoCreateInstance(CLSID_Vorn2K_VSD, nullptr, IID_IVorn2K_HVAC, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(com::LoadedLibraryCount(), 0); // nothing alive: unloaded again
}

class FakeEngine : public Activation {
protected:
    void SetUp() override
    {
        // Must come first, since it sets the registration path that RegisterLibrary writes to.
        Activation::SetUp();
        RegisterLibrary(FAKE_ENGINE_LIBRARY, "DllRegisterServer");
        // Keeps the fake loaded so that its log survives activation's unloading.
        m_handle = dlopen(FAKE_ENGINE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_handle, nullptr);
        // Loading the same file twice yields one copy in the process, so these functions act on
        // the very state that activation's calls change.
        m_reset = reinterpret_cast<PFN_FakeEngine_Reset>(dlsym(m_handle, "FakeEngine_Reset"));
        m_log = reinterpret_cast<PFN_FakeEngine_CallLog>(dlsym(m_handle, "FakeEngine_CallLog"));
        m_setResults = reinterpret_cast<PFN_FakeEngine_SetResults>(dlsym(m_handle, "FakeEngine_SetResults"));
        m_failAt = reinterpret_cast<PFN_FakeEngine_FailAt>(dlsym(m_handle, "FakeEngine_FailAt"));
        m_live = reinterpret_cast<PFN_FakeEngine_LiveObjects>(dlsym(m_handle, "FakeEngine_LiveObjects"));
        ASSERT_TRUE(m_reset && m_log && m_setResults && m_failAt && m_live);
        // Empties the log and drops any planned failure.
        m_reset();
    }
    void TearDown() override
    {
        Activation::TearDown();
        // Closed after the base TearDown, which still needs its turn at unloading. The handle is
        // null if SetUp failed early, as TearDown runs even then.
        if (m_handle)
            dlclose(m_handle);
    }

    void* m_handle = nullptr;
    // These pointers lead into the fake library and are valid only while m_handle is open.
    PFN_FakeEngine_Reset m_reset = nullptr;
    PFN_FakeEngine_CallLog m_log = nullptr;
    PFN_FakeEngine_SetResults m_setResults = nullptr;
    PFN_FakeEngine_FailAt m_failAt = nullptr;
    PFN_FakeEngine_LiveObjects m_live = nullptr;
};

TEST_F(FakeEngine, RecordsCallsAndReturnsFixedResults)
{
    // Ten different values, so a result copied into the wrong field would show; the test checks
    // the first and the last.
    const CALC_RESULTS fixed{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    m_setResults(&fixed);
    {
        com::ComPtr<IVorn2K_HVAC> hvac;
        ASSERT_EQ(com::CreateInstance(CLSID_Vorn2K_HVAC, IID_IVorn2K_HVAC, hvac), S_OK);
        EXPECT_EQ(m_live(), 1);
        const CALC_RESULTS r = Calculate(hvac.Get(), HVAC_MODEL{}, HVAC_MODEL{});
        EXPECT_EQ(r.dBaselineKW, 1);
        EXPECT_EQ(r.dProposedHourFL, 10);
    }
    EXPECT_EQ(m_live(), 0);
    EXPECT_STREQ(m_log(), "DllGetClassObject;CreateInstance;SetBldgParams;SetBaselineParams;SetProposedParams;"
                          "CalcResults;");
}

TEST_F(FakeEngine, FailsOnDemand)
{
    for (const char* step : {"DllGetClassObject", "CreateInstance"}) {
        // Without this, the failure planned for the previous step would still be in force.
        m_reset();
        m_failAt(step);
        void* out = &out;
        EXPECT_EQ(com::CoCreateInstance(CLSID_Vorn2K_Boiler, nullptr, IID_IVorn2K_Boiler, &out), E_FAIL) << step;
        EXPECT_EQ(out, nullptr);
    }
    m_reset();
    // Here creation succeeds and only the later method call fails, so the error has to come from
    // the object itself.
    m_failAt("CalcResults");
    com::ComPtr<IVorn2K_Boiler> boiler;
    ASSERT_EQ(com::CreateInstance(CLSID_Vorn2K_Boiler, IID_IVorn2K_Boiler, boiler), S_OK);
    CALC_RESULTS r{};
    EXPECT_EQ(boiler->lpVtbl->CalcResults(boiler.Get(), &r), E_FAIL);
}

} // namespace
