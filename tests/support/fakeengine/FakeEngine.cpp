// A fake engine library for activation and application tests: the binary
// interface of the engine without its calculation.

#include "FakeEngineControl.h"
#include "VornComRegistry.h"

#include <dlfcn.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Guards the log, the failing step, the results and both call lists. It is not recursive, and Step
// and RecordEquipment take it themselves, so neither may be called with it held.
std::mutex g_mutex;
std::string g_log;
std::string g_failAt;
CALC_RESULTS g_results{};
std::atomic<long> g_objects{0};

// The records of every SetBldgParams call and of every equipment call, in order.
struct BldgCall {
    BLDG_MODEL bldg;
    WALL_MODEL walls;
    WINDOW_MODEL windows;
    DOOR_MODEL doors;
    BLDG_HVAC_MODEL hvac;
};
std::vector<BldgCall> g_bldgCalls;
// Raw bytes rather than typed records, so that calls with different equipment types share one list
// and keep their order.
std::vector<std::vector<unsigned char>> g_equipmentCalls;

void RecordEquipment(const void* record, std::size_t size)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto* bytes = static_cast<const unsigned char*>(record);
    g_equipmentCalls.emplace_back(bytes, bytes + size);
}

// Logs the step before deciding its outcome, so a step told to fail still shows in the log. The
// failure repeats on every call until FakeEngine_FailAt or FakeEngine_Reset changes it.
bool Step(const char* name)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_log += name;
    g_log += ';';
    return g_failAt != name;
}

template <class Iface, class Equipment>
struct FakeObject {
    using Vtbl = VornEngineVtbl<Iface, Equipment>;
    // Must stay the first member: callers hold a pointer to it, and From casts that pointer
    // straight back to the whole object.
    Iface iface{&kVtbl};
    // Starts at 1 for the reference that Create holds and gives up again.
    std::atomic<std::uint32_t> refs{1};
    const IID* iid;

    explicit FakeObject(const IID* ownIid) : iid(ownIid) { ++g_objects; }
    ~FakeObject() { --g_objects; }

    static FakeObject* From(Iface* self) { return reinterpret_cast<FakeObject*>(self); }

    // Answers for IUnknown and the object's own interface with the same pointer, and adds a
    // reference only on success. Any other interface leaves null in out.
    static HRESULT QueryInterface(Iface* self, const IID* iid, void** out)
    {
        *out = nullptr;
        if (!IsEqualGUID(*iid, IID_IUnknown) && !IsEqualGUID(*iid, *From(self)->iid))
            return E_NOINTERFACE;
        AddRef(self);
        *out = self;
        return S_OK;
    }
    static std::uint32_t AddRef(Iface* self) { return ++From(self)->refs; }
    static std::uint32_t Release(Iface* self)
    {
        // Kept in a local because the object may be gone by the time the count is returned.
        const std::uint32_t count = --From(self)->refs;
        if (count == 0)
            delete From(self);
        return count;
    }
    // The NotImpl functions fill slots 4 to 7 of the function table, so that the engine calls
    // after them sit at their expected positions.
    static HRESULT NotImpl4(Iface*, std::uint32_t*) { return E_NOTIMPL; }
    static HRESULT NotImpl5(Iface*, std::uint32_t, std::uint32_t, void**) { return E_NOTIMPL; }
    static HRESULT NotImpl6(Iface*, const IID*, char16_t**, std::uint32_t, std::uint32_t, std::int32_t*)
    {
        return E_NOTIMPL;
    }
    static HRESULT NotImpl7(Iface*, std::int32_t, const IID*, std::uint32_t, std::uint16_t, void*, void*, void*,
                            std::uint32_t*)
    {
        return E_NOTIMPL;
    }
    static HRESULT SetBldgParams(Iface*, const BLDG_MODEL* bldg, const WALL_MODEL* walls, const WINDOW_MODEL* windows,
                                 const DOOR_MODEL* doors, const BLDG_HVAC_MODEL* hvac)
    {
        // A call with a missing record is logged but not stored, so the log can show more
        // SetBldgParams steps than FakeEngine_BldgCallCount reports.
        if (bldg && walls && windows && doors && hvac) {
            // The lock ends with this block, before Step locks the same mutex; holding it longer
            // would deadlock.
            std::lock_guard<std::mutex> lock(g_mutex);
            g_bldgCalls.push_back({*bldg, *walls, *windows, *doors, *hvac});
        }
        return Step("SetBldgParams") ? S_OK : E_FAIL;
    }
    static HRESULT SetBaselineParams(Iface*, const Equipment* record)
    {
        if (record)
            RecordEquipment(record, sizeof(Equipment));
        return Step("SetBaselineParams") ? S_OK : E_FAIL;
    }
    static HRESULT SetProposedParams(Iface*, const Equipment* record)
    {
        if (record)
            RecordEquipment(record, sizeof(Equipment));
        return Step("SetProposedParams") ? S_OK : E_FAIL;
    }
    static HRESULT CalcResults(Iface*, CALC_RESULTS* results)
    {
        // On failure the caller's results stay untouched.
        if (!Step("CalcResults"))
            return E_FAIL;
        std::lock_guard<std::mutex> lock(g_mutex);
        *results = g_results;
        return S_OK;
    }

    static const Vtbl kVtbl;
};

// Callers reach these functions by position, so the order here has to match the members of
// VornEngineVtbl.
template <class Iface, class Equipment>
const typename FakeObject<Iface, Equipment>::Vtbl FakeObject<Iface, Equipment>::kVtbl = {
    QueryInterface, AddRef,        Release,           NotImpl4,          NotImpl5,   NotImpl6,
    NotImpl7,       SetBldgParams, SetBaselineParams, SetProposedParams, CalcResults};

template <class Iface, class Equipment>
HRESULT Create(const IID* ownIid, const IID* iid, void** out)
{
    auto* object = new (std::nothrow) FakeObject<Iface, Equipment>(ownIid);
    if (!object)
        return E_OUTOFMEMORY;
    // The count goes from 1 to 2 here and back to 1 on Release, leaving the caller's reference. If
    // the interface is refused, it stays at 1 and Release deletes the object.
    const HRESULT hr = FakeObject<Iface, Equipment>::QueryInterface(&object->iface, iid, out);
    FakeObject<Iface, Equipment>::Release(&object->iface);
    return hr;
}

// The interface comes first, as in FakeObject, because FactoryCreateInstance casts the interface
// pointer back to a Factory to find the class.
struct Factory {
    IClassFactory iface;
    const CLSID* clsid;
};

HRESULT FactoryQueryInterface(IClassFactory* self, const IID* iid, void** out)
{
    *out = nullptr;
    if (!IsEqualGUID(*iid, IID_IUnknown) && !IsEqualGUID(*iid, IID_IClassFactory))
        return E_NOINTERFACE;
    *out = self;
    return S_OK;
}
// The factories are static and never freed, so AddRef and Release return fixed numbers and nothing
// is counted.
std::uint32_t FactoryAddRef(IClassFactory*)
{
    return 2;
}
std::uint32_t FactoryRelease(IClassFactory*)
{
    return 1;
}
HRESULT FactoryCreateInstance(IClassFactory* self, IUnknown* outer, const IID* iid, void** out)
{
    *out = nullptr;
    // Refused before Step, so an aggregation attempt does not appear in the log.
    if (outer)
        return CLASS_E_NOAGGREGATION;
    if (!Step("CreateInstance"))
        return E_FAIL;
    const CLSID& clsid = *reinterpret_cast<Factory*>(self)->clsid;
    if (IsEqualGUID(clsid, CLSID_Vorn2K_Boiler))
        return Create<IVorn2K_Boiler, BOILER_MODEL>(&IID_IVorn2K_Boiler, iid, out);
    if (IsEqualGUID(clsid, CLSID_Vorn2K_HVAC))
        return Create<IVorn2K_HVAC, HVAC_MODEL>(&IID_IVorn2K_HVAC, iid, out);
    // No comparison is needed: g_factories holds three classes and the other two are handled
    // above.
    return Create<IVorn2K_VSD, VSD_MODEL>(&IID_IVorn2K_VSD, iid, out);
}
HRESULT FactoryLockServer(IClassFactory*, std::int32_t)
{
    return S_OK;
}

const IClassFactoryVtbl kFactoryVtbl = {FactoryQueryInterface, FactoryAddRef, FactoryRelease, FactoryCreateInstance,
                                        FactoryLockServer};
Factory g_factories[] = {{{&kFactoryVtbl}, &CLSID_Vorn2K_Boiler},
                         {{&kFactoryVtbl}, &CLSID_Vorn2K_HVAC},
                         {{&kFactoryVtbl}, &CLSID_Vorn2K_VSD}};

} // namespace

FAKE_EXPORT HRESULT DllGetClassObject(const CLSID* clsid, const IID* iid, void** out)
{
    *out = nullptr;
    // Comes before the class lookup, so a request for an unknown class is logged too.
    if (!Step("DllGetClassObject"))
        return E_FAIL;
    for (Factory& f : g_factories)
        if (IsEqualGUID(*clsid, *f.clsid))
            return FactoryQueryInterface(&f.iface, iid, out);
    return CLASS_E_CLASSNOTAVAILABLE;
}

FAKE_EXPORT HRESULT DllCanUnloadNow()
{
    // Counts engine objects only; a held factory does not keep the library loaded.
    return g_objects.load() == 0 ? S_OK : S_FALSE;
}

// Registers the three engine classes with this library, in the registration file
// that VORN_COM_REGISTRY names.
FAKE_EXPORT HRESULT DllRegisterServer()
{
    Dl_info info{};
    // Asks the loader which file this function came from, so the registration names the library at
    // the path it was loaded from.
    if (dladdr(reinterpret_cast<void*>(&DllRegisterServer), &info) == 0 || !info.dli_fname)
        return E_FAIL;
    const std::string file = vorn::registry::DefaultRegistrationFile();
    vorn::registry::RegistryFile reg;
    // The existing file is loaded first so that Save writes the new values together with the
    // entries already read.
    if (!reg.Load(file))
        return E_FAIL;
    for (const Factory& f : g_factories)
        reg.SetValue(std::string(vorn::registry::kClassesRoot) + "\\CLSID\\" + vorn::registry::GuidToString(*f.clsid)
                         + "\\InprocServer32",
                     "", info.dli_fname);
    return reg.Save(file) ? S_OK : E_FAIL;
}

// Leaves g_objects alone, since objects that a test still holds remain alive and will lower the
// count when released.
FAKE_EXPORT void FakeEngine_Reset()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_log.clear();
    g_failAt.clear();
    g_results = CALC_RESULTS{};
    g_bldgCalls.clear();
    g_equipmentCalls.clear();
}

FAKE_EXPORT const char* FakeEngine_CallLog()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // The pointer refers to the live log, and the lock ends on return. Copy the text before the
    // next engine call or reset, which may move or change it.
    return g_log.c_str();
}

FAKE_EXPORT void FakeEngine_SetResults(const CALC_RESULTS* results)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_results = *results;
}

FAKE_EXPORT void FakeEngine_FailAt(const char* step)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // Null clears the failure, as the empty name matches no step. Names are compared exactly, so a
    // misspelled step fails nothing.
    g_failAt = step ? step : "";
}

FAKE_EXPORT long FakeEngine_LiveObjects()
{
    return g_objects.load();
}

FAKE_EXPORT int FakeEngine_BldgCallCount()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return static_cast<int>(g_bldgCalls.size());
}

FAKE_EXPORT int FakeEngine_GetBldgCall(int index, BLDG_MODEL* bldg, WALL_MODEL* walls, WINDOW_MODEL* windows,
                                       DOOR_MODEL* doors, BLDG_HVAC_MODEL* hvac)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // Indexes start at 0; with two recorded calls, 0 and 1 are valid, and 2 returns 0 without
    // touching the outputs.
    if (index < 0 || index >= static_cast<int>(g_bldgCalls.size()))
        return 0;
    const BldgCall& c = g_bldgCalls[static_cast<std::size_t>(index)];
    *bldg = c.bldg;
    *walls = c.walls;
    *windows = c.windows;
    *doors = c.doors;
    *hvac = c.hvac;
    return 1;
}

FAKE_EXPORT int FakeEngine_GetEquipmentCall(int index, void* record, std::size_t size)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (index < 0 || index >= static_cast<int>(g_equipmentCalls.size()))
        return 0;
    const std::vector<unsigned char>& bytes = g_equipmentCalls[static_cast<std::size_t>(index)];
    // The size is the only check on the record's type, and it also keeps the copy within the
    // caller's buffer.
    if (bytes.size() != size)
        return 0;
    std::memcpy(record, bytes.data(), size);
    return 1;
}
