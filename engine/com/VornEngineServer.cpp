// VornEngine as an in-process component server: the three engine classes, their
// class objects, the four exports and the registration.

#include "EngineCalc.h"
#include "VornComRegistry.h"
#include "VornEngineCom.h"

#include <dlfcn.h>

#include <atomic>
#include <filesystem>
#include <new>
#include <string>

#define VORN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using vorn::engine::EngineCalc;

// Engine objects alive now, over all three classes; DllCanUnloadNow reads it together with the
// lock count.
std::atomic<long> g_objectCount{0};
// Counts both LockServer calls and references that clients hold to the static class objects.
std::atomic<long> g_lockCount{0};

// Everything a class needs to be served and registered.
struct ClassInfo {
    const CLSID* clsid;
    const IID* iid;
    const char* name; // "Vorn2K_Boiler"
};

constexpr ClassInfo kBoilerClass{&CLSID_Vorn2K_Boiler, &IID_IVorn2K_Boiler, "Vorn2K_Boiler"};
constexpr ClassInfo kHvacClass{&CLSID_Vorn2K_HVAC, &IID_IVorn2K_HVAC, "Vorn2K_HVAC"};
constexpr ClassInfo kVsdClass{&CLSID_Vorn2K_VSD, &IID_IVorn2K_VSD, "Vorn2K_VSD"};
// Register and RemoveEntries walk this table, but DllGetClassObject compares the class IDs by
// itself. A further class needs an entry here, a Traits specialisation and a branch there.
constexpr const ClassInfo* kClasses[] = {&kBoilerClass, &kHvacClass, &kVsdClass};

// The general template has no body, so an EngineObject for an interface without a specialisation
// below does not compile.
template <class Iface>
struct Traits;
template <>
struct Traits<IVorn2K_Boiler> {
    using Equipment = BOILER_MODEL;
    static const ClassInfo& Info() { return kBoilerClass; }
};
template <>
struct Traits<IVorn2K_HVAC> {
    using Equipment = HVAC_MODEL;
    static const ClassInfo& Info() { return kHvacClass; }
};
template <>
struct Traits<IVorn2K_VSD> {
    using Equipment = VSD_MODEL;
    static const ClassInfo& Info() { return kVsdClass; }
};

// One engine object: its dual interface and its error-info interface, each with a
// pointer back to the object.
template <class Iface>
struct EngineObject {
    using Equipment = typename Traits<Iface>::Equipment;
    using Vtbl = VornEngineVtbl<Iface, Equipment>;

    // A client holds only the address of iface. As iface is the first member, that is also the
    // address of the part, and From can cast back to it and read the owner. Nothing may be placed
    // before iface.
    struct InterfacePart {
        Iface iface;
        EngineObject* owner;
    };
    // Laid out like InterfacePart for the same reason: Owner casts the interface pointer back to
    // this part.
    struct ErrorInfoPart {
        ISupportErrorInfo iface;
        EngineObject* owner;
    };

    InterfacePart main;
    ErrorInfoPart errorInfo;
    // Starts at 1 for the creator, which has to give that reference up with Release, as
    // CreateInstance does.
    std::atomic<std::uint32_t> refCount{1};
    EngineCalc<Equipment> calc;

    // Each part gets its static function table and the pointer back to this object. The count
    // rises in the body, after all members are built, so a member that throws while being built
    // leaves it unchanged.
    EngineObject() : main{{&kVtbl}, this}, errorInfo{{&kErrorInfoVtbl}, this} { ++g_objectCount; }
    ~EngineObject() { --g_objectCount; }
    // A copy would carry owner pointers that lead to the object it was copied from.
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    static EngineObject* From(Iface* self) { return reinterpret_cast<InterfacePart*>(self)->owner; }

    HRESULT QueryInterface(const IID* iid, void** out)
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        // From here on *out is null, so a refused call leaves the client no stale pointer.
        if (!iid)
            return E_POINTER;
        // IUnknown and IDispatch are answered with the same address as the engine interface. A
        // query through the error-info part ends here too, so both parts give one IUnknown
        // pointer, by which COM clients tell whether two interfaces belong to one object.
        if (IsEqualGUID(*iid, IID_IUnknown) || IsEqualGUID(*iid, IID_IDispatch)
            || IsEqualGUID(*iid, *Traits<Iface>::Info().iid))
            *out = &main.iface;
        else if (IsEqualGUID(*iid, IID_ISupportErrorInfo))
            *out = &errorInfo.iface;
        else
            return E_NOINTERFACE;
        // The returned pointer is a reference of its own, which the client has to release. Both
        // parts share the one refCount.
        AddRef();
        return S_OK;
    }

    std::uint32_t AddRef() { return ++refCount; }

    std::uint32_t Release()
    {
        // The new count is kept in a local because refCount is gone once the object has deleted
        // itself.
        const std::uint32_t count = --refCount;
        if (count == 0)
            delete this;
        return count;
    }

    // --- function table -------------------------------------------------------

    static HRESULT CallQueryInterface(Iface* self, const IID* iid, void** out)
    {
        // The table functions are static and get the interface pointer as an argument. They check
        // it for null before From reads the owner through it.
        return self ? From(self)->QueryInterface(iid, out) : E_POINTER;
    }
    static std::uint32_t CallAddRef(Iface* self) { return self ? From(self)->AddRef() : 0; }
    static std::uint32_t CallRelease(Iface* self) { return self ? From(self)->Release() : 0; }

    // Automation through the type library has no form here; clients bind to the table.
    static HRESULT GetTypeInfoCount(Iface*, std::uint32_t* count)
    {
        // The outputs are cleared although the call is refused, so a client that ignores the
        // result reads zero type infos.
        if (count)
            *count = 0;
        return E_NOTIMPL;
    }
    static HRESULT GetTypeInfo(Iface*, std::uint32_t, std::uint32_t, void** typeInfo)
    {
        if (typeInfo)
            *typeInfo = nullptr;
        return E_NOTIMPL;
    }
    static HRESULT GetIDsOfNames(Iface*, const IID*, char16_t**, std::uint32_t, std::uint32_t, std::int32_t*)
    {
        return E_NOTIMPL;
    }
    static HRESULT Invoke(Iface*, std::int32_t, const IID*, std::uint32_t, std::uint16_t, void*, void*, void*,
                          std::uint32_t*)
    {
        return E_NOTIMPL;
    }

    // S_OK when the engine takes the call, E_INVALIDARG when it refuses it,
    // E_UNEXPECTED when it fails.
    template <class Call>
    static HRESULT Answer(Call call)
    {
        // No C++ exception may cross the function table into a client, so whatever the engine
        // throws is turned into a result code here.
        try {
            return call() ? S_OK : E_INVALIDARG;
        } catch (...) {
            return E_UNEXPECTED;
        }
    }

    // A record holding a NaN or an infinity is refused with E_INVALIDARG, and so is a
    // calculation whose result would not be finite (its record is then cleared).
    static HRESULT SetBldgParams(Iface* self, const BLDG_MODEL* bldg, const WALL_MODEL* walls,
                                 const WINDOW_MODEL* windows, const DOOR_MODEL* doors, const BLDG_HVAC_MODEL* hvac)
    {
        // All pointers are checked before the lambda turns them into references; a null one gives
        // E_POINTER and the engine is not called.
        if (!self || !bldg || !walls || !windows || !doors || !hvac)
            return E_POINTER;
        return Answer([&] { return From(self)->calc.SetBldgParams(*bldg, *walls, *windows, *doors, *hvac); });
    }
    static HRESULT SetBaselineParams(Iface* self, const Equipment* record)
    {
        if (!self || !record)
            return E_POINTER;
        return Answer([&] { return From(self)->calc.SetBaselineParams(*record); });
    }
    static HRESULT SetProposedParams(Iface* self, const Equipment* record)
    {
        if (!self || !record)
            return E_POINTER;
        return Answer([&] { return From(self)->calc.SetProposedParams(*record); });
    }
    static HRESULT CalcResults(Iface* self, CALC_RESULTS* results)
    {
        if (!self || !results)
            return E_POINTER;
        return Answer([&] { return From(self)->calc.CalcResults(*results); });
    }

    // --- ISupportErrorInfo --------------------------------------------------------

    static EngineObject* Owner(ISupportErrorInfo* self) { return reinterpret_cast<ErrorInfoPart*>(self)->owner; }
    static HRESULT ErrorInfoQueryInterface(ISupportErrorInfo* self, const IID* iid, void** out)
    {
        return self ? Owner(self)->QueryInterface(iid, out) : E_POINTER;
    }
    static std::uint32_t ErrorInfoAddRef(ISupportErrorInfo* self) { return self ? Owner(self)->AddRef() : 0; }
    static std::uint32_t ErrorInfoRelease(ISupportErrorInfo* self) { return self ? Owner(self)->Release() : 0; }
    static HRESULT InterfaceSupportsErrorInfo(ISupportErrorInfo*, const IID* iid)
    {
        // S_FALSE is a success code meaning no. Only the engine interface of this class gets S_OK;
        // IUnknown, IDispatch and a null iid get S_FALSE.
        return iid && IsEqualGUID(*iid, *Traits<Iface>::Info().iid) ? S_OK : S_FALSE;
    }

    static const Vtbl kVtbl;
    static const ISupportErrorInfoVtbl kErrorInfoVtbl;
};

// The entries are matched to the table's slots by position. Clients call by slot, so a changed
// order would send their calls to the wrong function.
template <class Iface>
const typename EngineObject<Iface>::Vtbl EngineObject<Iface>::kVtbl = {
    CallQueryInterface, CallAddRef,        CallRelease,       GetTypeInfoCount, GetTypeInfo, GetIDsOfNames, Invoke,
    SetBldgParams,      SetBaselineParams, SetProposedParams, CalcResults};

template <class Iface>
const ISupportErrorInfoVtbl EngineObject<Iface>::kErrorInfoVtbl = {ErrorInfoQueryInterface, ErrorInfoAddRef,
                                                                   ErrorInfoRelease, InterfaceSupportsErrorInfo};

// --- class objects ---------------------------------------------------------------

template <class Iface>
struct ClassObject {
    static HRESULT QueryInterface(IClassFactory* self, const IID* iid, void** out)
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (!iid)
            return E_POINTER;
        if (!IsEqualGUID(*iid, IID_IUnknown) && !IsEqualGUID(*iid, IID_IClassFactory))
            return E_NOINTERFACE;
        *out = self;
        // A class object has no count of its own; this raises the lock count, which the client's
        // Release lowers again.
        AddRef(self);
        return S_OK;
    }
    // The class objects are static; a client's reference to one keeps the library
    // loaded as a lock does, so that the pointer it holds stays valid.
    static std::uint32_t AddRef(IClassFactory*)
    {
        ++g_lockCount;
        // The object is static and is not destroyed by Release, so the numbers returned here and
        // in Release are fixed and only tell a client that it still exists.
        return 2;
    }
    static std::uint32_t Release(IClassFactory*)
    {
        --g_lockCount;
        return 1;
    }

    static HRESULT CreateInstance(IClassFactory*, IUnknown* outer, const IID* iid, void** out)
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        // An outer object would have to take over this object's IUnknown, which EngineObject has
        // no means for.
        if (outer)
            return CLASS_E_NOAGGREGATION;
        // Failed allocation gives null through nothrow, while an exception from the constructor
        // ends in the catch; both are reported as E_OUTOFMEMORY.
        try {
            auto* object = new (std::nothrow) EngineObject<Iface>();
            if (!object)
                return E_OUTOFMEMORY;
            // The new object starts with count 1. A successful query makes it 2 and the Release
            // below leaves 1, the client's. If the query fails, the Release takes 1 to 0 and
            // deletes the object, so nothing is leaked.
            const HRESULT hr = object->QueryInterface(iid, out);
            object->Release();
            return hr;
        } catch (...) {
            return E_OUTOFMEMORY;
        }
    }

    static HRESULT LockServer(IClassFactory*, std::int32_t lock)
    {
        // Any value other than zero locks. Each lock needs its own unlock before DllCanUnloadNow
        // can agree.
        if (lock)
            ++g_lockCount;
        else
            --g_lockCount;
        return S_OK;
    }

    static const IClassFactoryVtbl kVtbl;
    static IClassFactory instance;
};

template <class Iface>
const IClassFactoryVtbl ClassObject<Iface>::kVtbl = {QueryInterface, AddRef, Release, CreateInstance, LockServer};
template <class Iface>
IClassFactory ClassObject<Iface>::instance = {&ClassObject<Iface>::kVtbl};

// --- registration ---------------------------------------------------------------------

constexpr const char* kProgIdPrefix = "VornEngine.";
constexpr const char* kTypeLibVersion = "1.0";
constexpr const char* kTypeLibHelp = "VornEngine 1.0 Type Library";
constexpr const char* kModuleVersion = "2.0.0.6";

std::string ModulePath()
{
    // Looks up the file that this function's own code was loaded from, which is the library and
    // not the program using it. The result is empty when the lookup fails, and Register then
    // stops.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ModulePath), &info) == 0 || !info.dli_fname)
        return {};
    std::error_code ec;
    // The path is made absolute because a relative one would depend on the working directory of
    // whoever reads the registration. If that fails, the loader's name is used as it is.
    const auto path = std::filesystem::absolute(info.dli_fname, ec);
    return ec ? std::string(info.dli_fname) : path.string();
}

std::string Root(const std::string& key)
{
    return std::string(vorn::registry::kClassesRoot) + "\\" + key;
}

std::string ClassKey(const ClassInfo& c)
{
    return Root("CLSID\\" + vorn::registry::GuidToString(*c.clsid));
}

std::string TypeLibKey()
{
    return Root("TypeLib\\" + vorn::registry::GuidToString(LIBID_VORNENGINELib));
}

void RemoveEntries(vorn::registry::RegistryFile& reg)
{
    for (const ClassInfo* c : kClasses) {
        const std::string progId = std::string(kProgIdPrefix) + c->name;
        // The versioned name needs a call of its own: DeleteTree takes only the key and what
        // follows it after a backslash, and ".1" follows after a dot.
        reg.DeleteTree(Root(progId + ".1"));
        reg.DeleteTree(Root(progId));
        reg.DeleteTree(ClassKey(*c));
    }
    reg.DeleteTree(TypeLibKey());
}

// Works on a copy of the registration in memory and writes it back at the end. A return before
// Save leaves the file as it was.
HRESULT Register()
{
    const std::string module = ModulePath();
    if (module.empty())
        return SELFREG_E_CLASS;
    const std::string file = vorn::registry::DefaultRegistrationFile();
    vorn::registry::RegistryFile reg;
    // Loading first keeps the entries of other components, since Save writes the whole file anew.
    // A missing file loads as an empty registry, so a first registration works.
    if (!reg.Load(file))
        return SELFREG_E_CLASS;
    const std::string libId = vorn::registry::GuidToString(LIBID_VORNENGINELib);

    for (const ClassInfo* c : kClasses) {
        // For the boiler class this gives "VornEngine.Vorn2K_Boiler", and below
        // "VornEngine.Vorn2K_Boiler.1" for the versioned name.
        const std::string progId = std::string(kProgIdPrefix) + c->name;
        const std::string versioned = progId + ".1";
        const std::string description = std::string(c->name) + " Class";
        const std::string clsid = vorn::registry::GuidToString(*c->clsid);

        // The name keys are not deleted first: these values are overwritten, and others under the
        // same keys stay.
        reg.SetValue(Root(versioned), "", description);
        reg.SetValue(Root(versioned + "\\CLSID"), "", clsid);
        reg.SetValue(Root(progId), "", description);
        reg.SetValue(Root(progId + "\\CLSID"), "", clsid);
        reg.SetValue(Root(progId + "\\CurVer"), "", versioned);

        // An existing class key is replaced whole.
        const std::string classKey = ClassKey(*c);
        reg.DeleteTree(classKey);
        reg.SetValue(classKey, "", description);
        reg.SetValue(classKey + "\\ProgID", "", versioned);
        reg.SetValue(classKey + "\\VersionIndependentProgID", "", progId);
        reg.CreateKey(classKey + "\\Programmable");
        reg.SetValue(classKey + "\\InprocServer32", "", module);
        reg.SetValue(classKey + "\\InprocServer32", "ThreadingModel", "Apartment");
        reg.SetValue(classKey + "\\InprocServer32", "Version", kModuleVersion);
        reg.SetValue(classKey + "\\TypeLib", "", libId);
    }

    // The type library has no file of its own here: its identity and the module stand for it.
    const std::string typeLib = TypeLibKey() + "\\" + kTypeLibVersion;
    // Removes the entries of every version of the library, not only the one written next.
    reg.DeleteTree(TypeLibKey());
    reg.SetValue(typeLib, "", kTypeLibHelp);
    reg.SetValue(typeLib + "\\0\\linux", "", module);
    reg.SetValue(typeLib + "\\FLAGS", "", "0");
    // The folder of the module: "/opt/vorn/libVornEngine.so" gives "/opt/vorn".
    reg.SetValue(typeLib + "\\HELPDIR", "", std::filesystem::path(module).parent_path().string());

    return reg.Save(file) ? S_OK : SELFREG_E_CLASS;
}

HRESULT Unregister()
{
    const std::string file = vorn::registry::DefaultRegistrationFile();
    vorn::registry::RegistryFile reg;
    // A missing file counts as empty here too; the removal then finds nothing, and Save writes a
    // file with just the header.
    if (!reg.Load(file))
        return SELFREG_E_CLASS;
    RemoveEntries(reg);
    return reg.Save(file) ? S_OK : SELFREG_E_CLASS;
}

} // namespace

VORN_EXPORT HRESULT DllGetClassObject(const CLSID* clsid, const IID* iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (!clsid || !iid)
        return E_POINTER;
    // Each branch picks the static class object of one class; an unknown class ID returns with
    // *out still null.
    IClassFactory* factory = nullptr;
    if (IsEqualGUID(*clsid, CLSID_Vorn2K_Boiler))
        factory = &ClassObject<IVorn2K_Boiler>::instance;
    else if (IsEqualGUID(*clsid, CLSID_Vorn2K_HVAC))
        factory = &ClassObject<IVorn2K_HVAC>::instance;
    else if (IsEqualGUID(*clsid, CLSID_Vorn2K_VSD))
        factory = &ClassObject<IVorn2K_VSD>::instance;
    else
        return CLASS_E_CLASSNOTAVAILABLE;
    // The query checks the requested interface and counts the reference, so a client that gets a
    // pointer here keeps the library loaded until it releases it.
    return factory->lpVtbl->QueryInterface(factory, iid, out);
}

VORN_EXPORT HRESULT DllCanUnloadNow()
{
    // Both counts must be down. A lock count below zero, after more unlocks than locks, is taken
    // as unlocked.
    return g_objectCount.load() == 0 && g_lockCount.load() <= 0 ? S_OK : S_FALSE;
}

VORN_EXPORT HRESULT DllRegisterServer()
{
    // The string and file work may throw, and the caller of an exported C function expects a
    // result code.
    try {
        return Register();
    } catch (...) {
        return SELFREG_E_CLASS;
    }
}

VORN_EXPORT HRESULT DllUnregisterServer()
{
    try {
        return Unregister();
    } catch (...) {
        return SELFREG_E_CLASS;
    }
}
