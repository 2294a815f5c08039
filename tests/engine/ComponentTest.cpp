// The engine library through its exports, as any client sees it.
#include "EngineCalc.h"
#include "EngineFixtures.h"
#include "EngineLibrary.h"
#include "VornComRegistry.h"
#include "VornEngineCom.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using vorn::engine::fixtures::EngineLibrary;
using vorn::registry::GuidToString;
using vorn::registry::RegistryFile;

// Reads in binary mode so that the comparison of two registrations is byte for byte. The string is
// sized from the file first, and file_size throws if the file does not exist.
std::string ReadFile(const std::string& path)
{
    std::string text(static_cast<std::size_t>(std::filesystem::file_size(path)), '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    return text;
}

// Ties a class to its own interface. The name is also the tail of the ProgID and the start of the
// class description, so the registration test builds its expected keys from it.
struct ClassCase {
    const char* name;
    const CLSID* clsid;
    const IID* iid;
};
const ClassCase kClasses[] = {{"Vorn2K_Boiler", &CLSID_Vorn2K_Boiler, &IID_IVorn2K_Boiler},
                              {"Vorn2K_HVAC", &CLSID_Vorn2K_HVAC, &IID_IVorn2K_HVAC},
                              {"Vorn2K_VSD", &CLSID_Vorn2K_VSD, &IID_IVorn2K_VSD}};

// A class object answers for IUnknown but not for the interface of the objects it creates. Failed
// requests must also null the out pointer, as COM requires, so that a caller never keeps a stale
// address.
TEST_F(EngineLibrary, ClassObjects)
{
    for (const ClassCase& c : kClasses) {
        void* out = nullptr;
        EXPECT_EQ(m_getClassObject(c.clsid, &IID_IUnknown, &out), S_OK) << c.name;
        ASSERT_NE(out, nullptr);
        // A held class object keeps the library loaded.
        EXPECT_EQ(m_canUnloadNow(), S_FALSE);
        // The interfaces are C-style function tables, so the object is passed explicitly as the
        // first argument. Without this release the library would go on reporting that it is in
        // use.
        static_cast<IUnknown*>(out)->lpVtbl->Release(static_cast<IUnknown*>(out));
        EXPECT_EQ(m_canUnloadNow(), S_OK);
        EXPECT_EQ(m_getClassObject(c.clsid, c.iid, &out), E_NOINTERFACE) << c.name;
        EXPECT_EQ(out, nullptr);
    }
    // Starting from a non-null value proves that the failing call itself writes the null. An
    // interface id serves as a class id that the library does not know.
    void* out = &out;
    EXPECT_EQ(m_getClassObject(&IID_IVorn2K_HVAC, &IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(m_getClassObject(&CLSID_Vorn2K_HVAC, &IID_IClassFactory, nullptr), E_POINTER);
}

// Aggregation has to be refused before the outer object is used: its function table pointer is
// null, so a call through it would crash. The final unload check shows that a refused creation
// leaves no object counted.
TEST_F(EngineLibrary, AggregationIsRefused)
{
    IUnknown outer{};
    for (const ClassCase& c : kClasses) {
        IClassFactory* factory = Factory(*c.clsid);
        void* out = &outer;
        EXPECT_EQ(factory->lpVtbl->CreateInstance(factory, &outer, c.iid, &out), CLASS_E_NOAGGREGATION) << c.name;
        EXPECT_EQ(out, nullptr);
        factory->lpVtbl->Release(factory);
    }
    EXPECT_EQ(m_canUnloadNow(), S_OK);
}

// Follows the references on one object from creation to destruction. Each successful
// QueryInterface adds one that must be released, or the exact counts at the end would not match.
TEST_F(EngineLibrary, InterfacesOfAnObject)
{
    auto* hvac = Create<IVorn2K_HVAC>(CLSID_Vorn2K_HVAC, IID_IVorn2K_HVAC);
    ASSERT_NE(hvac, nullptr);
    void* out = nullptr;
    for (const IID* iid : {&IID_IUnknown, &IID_IDispatch, &IID_IVorn2K_HVAC}) {
        EXPECT_EQ(hvac->lpVtbl->QueryInterface(hvac, iid, &out), S_OK);
        // These three interfaces share one pointer, which is why the reference just gained can be
        // released through hvac.
        EXPECT_EQ(out, hvac);
        hvac->lpVtbl->Release(hvac);
    }
    EXPECT_EQ(hvac->lpVtbl->QueryInterface(hvac, &IID_IVorn2K_VSD, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(hvac->lpVtbl->QueryInterface(hvac, &IID_IClassFactory, &out), E_NOINTERFACE);

    // Error info may be reached at another address than the object, so the result is kept in its
    // own variable and called through its own table.
    ASSERT_EQ(hvac->lpVtbl->QueryInterface(hvac, &IID_ISupportErrorInfo, &out), S_OK);
    auto* errorInfo = static_cast<ISupportErrorInfo*>(out);
    EXPECT_EQ(errorInfo->lpVtbl->InterfaceSupportsErrorInfo(errorInfo, &IID_IVorn2K_HVAC), S_OK);
    EXPECT_EQ(errorInfo->lpVtbl->InterfaceSupportsErrorInfo(errorInfo, &IID_IVorn2K_VSD), S_FALSE);
    // Back from the error-info interface to the same object.
    EXPECT_EQ(errorInfo->lpVtbl->QueryInterface(errorInfo, &IID_IUnknown, &out), S_OK);
    EXPECT_EQ(out, hvac);
    // Gives back the reference gained by the query for IUnknown; the next line gives back the one
    // held through errorInfo. Only the reference from Create is left.
    hvac->lpVtbl->Release(hvac);
    errorInfo->lpVtbl->Release(errorInfo);

    std::uint32_t count = 7;
    EXPECT_EQ(hvac->lpVtbl->GetTypeInfoCount(hvac, &count), E_NOTIMPL);
    // The object answers for IDispatch, but its methods are only placeholders in the table: a
    // client has to call through the custom interface.
    EXPECT_EQ(hvac->lpVtbl->Invoke(hvac, 1, &IID_IUnknown, 0, 0, nullptr, nullptr, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(hvac->lpVtbl->CalcResults(hvac, nullptr), E_POINTER);
    // A count of 2 here means that all the earlier references were balanced. After the last
    // Release returns 0, hvac must not be used again.
    EXPECT_EQ(hvac->lpVtbl->AddRef(hvac), 2u);
    EXPECT_EQ(hvac->lpVtbl->Release(hvac), 1u);
    EXPECT_EQ(hvac->lpVtbl->Release(hvac), 0u);
}

// The library's use count spans all classes: releasing the fan-drive object is not enough while
// the boiler object lives. Server locks and held class objects block unloading independently of
// each other.
TEST_F(EngineLibrary, CanUnloadOnlyWhenNoObjectOrLockRemains)
{
    EXPECT_EQ(m_canUnloadNow(), S_OK);
    auto* vsd = Create<IVorn2K_VSD>(CLSID_Vorn2K_VSD, IID_IVorn2K_VSD);
    auto* boiler = Create<IVorn2K_Boiler>(CLSID_Vorn2K_Boiler, IID_IVorn2K_Boiler);
    EXPECT_EQ(m_canUnloadNow(), S_FALSE);
    vsd->lpVtbl->Release(vsd);
    EXPECT_EQ(m_canUnloadNow(), S_FALSE);
    boiler->lpVtbl->Release(boiler);
    EXPECT_EQ(m_canUnloadNow(), S_OK);

    IClassFactory* factory = Factory(CLSID_Vorn2K_HVAC);
    EXPECT_EQ(factory->lpVtbl->LockServer(factory, 1), S_OK);
    EXPECT_EQ(m_canUnloadNow(), S_FALSE);
    EXPECT_EQ(factory->lpVtbl->LockServer(factory, 0), S_OK);
    EXPECT_EQ(m_canUnloadNow(), S_FALSE); // the class object itself is still held
    factory->lpVtbl->Release(factory);
    EXPECT_EQ(m_canUnloadNow(), S_OK);
}

// The four operations through the function table give what the engine core computes.
TEST_F(EngineLibrary, OperationsInTableOrder)
{
    // The same inputs go through the C++ core and through the COM table. A method in the wrong
    // slot, or swapped baseline and proposed records, would show up because the two plants differ
    // in type and efficiency.
    const auto b = vorn::engine::fixtures::OfficeBuilding();
    // The values are positional: plant type, efficiency as a COP, then capacity in tons. The empty
    // schedule members are filled by SetWeek below.
    HVAC_MODEL baseline{DX, 2.6, 30, {}, {}};
    HVAC_MODEL proposed{RECIPROCATING, 3.4, 30, {}, {}};
    vorn::engine::fixtures::SetWeek(baseline, 7, 18);
    vorn::engine::fixtures::SetWeek(proposed, 7, 18);

    vorn::engine::EngineCalc<HVAC_MODEL> core;
    core.SetBldgParams(b.bldg, b.walls, b.windows, b.doors, b.hvac);
    core.SetBaselineParams(baseline);
    core.SetProposedParams(proposed);
    CALC_RESULTS expected{};
    core.CalcResults(expected);

    auto* hvac = Create<IVorn2K_HVAC>(CLSID_Vorn2K_HVAC, IID_IVorn2K_HVAC);
    EXPECT_EQ(hvac->lpVtbl->SetBldgParams(hvac, &b.bldg, &b.walls, &b.windows, &b.doors, &b.hvac), S_OK);
    EXPECT_EQ(hvac->lpVtbl->SetBaselineParams(hvac, &baseline), S_OK);
    EXPECT_EQ(hvac->lpVtbl->SetProposedParams(hvac, &proposed), S_OK);
    CALC_RESULTS results{};
    EXPECT_EQ(hvac->lpVtbl->CalcResults(hvac, &results), S_OK);
    hvac->lpVtbl->Release(hvac);
    // Compares bits, not values within a tolerance: both paths are expected to run the same
    // arithmetic. This works because the structure consists of doubles and has no padding.
    EXPECT_EQ(std::memcmp(&results, &expected, sizeof results), 0);
    EXPECT_GT(results.dBaselineKWH, results.dProposedKWH);
}

// Registration is a merge into an existing file: the library adds its own keys, leaves foreign
// ones alone, gives the same result when repeated and later removes just what it added. The steps
// build on each other, so most failures end the test.
TEST_F(EngineLibrary, RegistrationWritesAndRemovesTheKeys)
{
    // Something else registered in the same file stays.
    {
        // The foreign entries are saved before the first registration, in a scope of their own so
        // that this copy is not confused with the one loaded afterwards.
        RegistryFile reg;
        reg.SetValue("HKEY_CLASSES_ROOT\\CLSID\\{11111111-2222-3333-4444-555555555555}", "", "Other Class");
        reg.SetValue("HKEY_CLASSES_ROOT\\Other.Thing", "", "Other");
        ASSERT_TRUE(reg.Save(m_registration));
    }
    ASSERT_EQ(m_register(), S_OK);
    RegistryFile reg = Registration();
    std::string value;
    for (const ClassCase& c : kClasses) {
        const std::string progId = std::string("HKEY_CLASSES_ROOT\\VornEngine.") + c.name;
        const std::string clsid = GuidToString(*c.clsid);
        const std::string classKey = "HKEY_CLASSES_ROOT\\CLSID\\" + clsid;
        const std::string description = std::string(c.name) + " Class";
        SCOPED_TRACE(c.name);
        // The ProgID exists with and without a version. The versioned one names the class
        // directly; the plain one does so too and points to the current version through CurVer.
        ASSERT_TRUE(reg.GetValue(progId + ".1", "", value));
        EXPECT_EQ(value, description);
        ASSERT_TRUE(reg.GetValue(progId + ".1\\CLSID", "", value));
        EXPECT_EQ(value, clsid);
        ASSERT_TRUE(reg.GetValue(progId, "", value));
        EXPECT_EQ(value, description);
        ASSERT_TRUE(reg.GetValue(progId + "\\CLSID", "", value));
        EXPECT_EQ(value, clsid);
        ASSERT_TRUE(reg.GetValue(progId + "\\CurVer", "", value));
        EXPECT_EQ(value, std::string("VornEngine.") + c.name + ".1");
        ASSERT_TRUE(reg.GetValue(classKey, "", value));
        EXPECT_EQ(value, description);
        ASSERT_TRUE(reg.GetValue(classKey + "\\ProgID", "", value));
        EXPECT_EQ(value, std::string("VornEngine.") + c.name + ".1");
        ASSERT_TRUE(reg.GetValue(classKey + "\\VersionIndependentProgID", "", value));
        EXPECT_EQ(value, std::string("VornEngine.") + c.name);
        EXPECT_TRUE(reg.HasKey(classKey + "\\Programmable"));
        ASSERT_TRUE(reg.GetValue(classKey + "\\InprocServer32", "", value));
        // Compares the files themselves and not the spelling of their paths, so a relative or
        // linked path still matches.
        EXPECT_TRUE(std::filesystem::equivalent(value, VORN_ENGINE_LIBRARY));
        ASSERT_TRUE(reg.GetValue(classKey + "\\InprocServer32", "ThreadingModel", value));
        EXPECT_EQ(value, "Apartment");
        ASSERT_TRUE(reg.GetValue(classKey + "\\TypeLib", "", value));
        EXPECT_EQ(value, "{07EB6C47-0FFA-11D4-9C29-00105ACE7842}");
    }
    ASSERT_TRUE(reg.GetValue("HKEY_CLASSES_ROOT\\TypeLib\\{07EB6C47-0FFA-11D4-9C29-00105ACE7842}\\1.0", "", value));
    EXPECT_EQ(value, "VornEngine 1.0 Type Library");

    // Registering twice gives the same file.
    const std::string once = ReadFile(m_registration);
    ASSERT_EQ(m_register(), S_OK);
    EXPECT_EQ(ReadFile(m_registration), once);

    ASSERT_EQ(m_unregister(), S_OK);
    // The file has to be loaded again, because reg still holds the entries read before
    // unregistering.
    reg = Registration();
    for (const ClassCase& c : kClasses) {
        EXPECT_FALSE(reg.HasKey(std::string("HKEY_CLASSES_ROOT\\VornEngine.") + c.name + ".1"));
        EXPECT_FALSE(reg.HasKey(std::string("HKEY_CLASSES_ROOT\\VornEngine.") + c.name));
        EXPECT_FALSE(reg.HasKey("HKEY_CLASSES_ROOT\\CLSID\\" + GuidToString(*c.clsid)));
        // The subkey is checked separately, so that removing a class key while leaving its
        // children behind is noticed.
        EXPECT_FALSE(reg.HasKey("HKEY_CLASSES_ROOT\\CLSID\\" + GuidToString(*c.clsid) + "\\InprocServer32"));
    }
    EXPECT_FALSE(reg.HasKey("HKEY_CLASSES_ROOT\\TypeLib\\{07EB6C47-0FFA-11D4-9C29-00105ACE7842}"));
    EXPECT_TRUE(reg.GetValue("HKEY_CLASSES_ROOT\\CLSID\\{11111111-2222-3333-4444-555555555555}", "", value));
    EXPECT_TRUE(reg.HasKey("HKEY_CLASSES_ROOT\\Other.Thing"));
}

TEST(RegistryFile, ValuesRoundTripThroughTheFile)
{
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/vorn-registry-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // The directory "sub" does not exist yet, so Save has to create it before it can write the
    // file.
    const std::string path = std::string(pattern) + "/sub/ComRegistry.reg";
    RegistryFile reg;
    // Backslashes and quotes need escaping in the file, and the equals sign in the next value must
    // not be taken for the separator between name and value.
    reg.SetValue("HKEY_CLASSES_ROOT\\A\\B", "", "C:\\dir \"quoted\"");
    reg.SetValue("HKEY_CLASSES_ROOT\\A\\B", "Named", "x=y");
    // A key without values has to be written too, or it would vanish on the round trip.
    reg.CreateKey("HKEY_CLASSES_ROOT\\A\\Empty");
    ASSERT_TRUE(reg.Save(path));
    RegistryFile back;
    ASSERT_TRUE(back.Load(path));
    std::string value;
    ASSERT_TRUE(back.GetValue("hkey_classes_root\\a\\b", "", value)); // key names ignore case
    EXPECT_EQ(value, "C:\\dir \"quoted\"");
    ASSERT_TRUE(back.GetValue("HKEY_CLASSES_ROOT\\A\\B", "Named", value));
    EXPECT_EQ(value, "x=y");
    EXPECT_TRUE(back.HasKey("HKEY_CLASSES_ROOT\\A\\Empty"));
    // Deleting the parent must take its subkeys along; only A is named here, yet A\B has to be
    // gone.
    back.DeleteTree("HKEY_CLASSES_ROOT\\A");
    EXPECT_FALSE(back.HasKey("HKEY_CLASSES_ROOT\\A\\B"));
    std::filesystem::remove_all(pattern);
}

} // namespace
