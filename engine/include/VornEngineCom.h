/*
 * Lays down, as plain structs, status codes and identifiers, the contract by which the application
 * calls engine objects without sharing C++ classes. A caller holds an interface pointer, reads the
 * function table through lpVtbl and passes the same pointer back as self. IClassFactory creates
 * objects; the three engine interfaces take building and equipment records through setters and
 * hand back a CALC_RESULTS. They share one table template, so a slot added or moved there shifts
 * the calls of all three, and both sides must be rebuilt together.
 */
#pragma once
// The binary interface of VornEngine: a minimal component model of our own
// with COM's binary layout on this platform. An interface pointer points to a
// struct whose first member points to a table of function pointers; every
// function takes the interface pointer first and returns an HRESULT.

#include "VornEngineRecords.h"

#include <cstdint>
#include <cstring>

// The fields add up to 4 + 2 + 2 + 8 = 16 bytes with no padding, which is what lets IsEqualGUID
// compare raw memory.
struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};
static_assert(sizeof(GUID) == 16, "GUID layout");

using IID = GUID;
using CLSID = GUID;
using HRESULT = std::int32_t;

inline bool IsEqualGUID(const GUID& a, const GUID& b)
{
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

constexpr HRESULT S_OK = 0;
// A success code despite its name: SUCCEEDED(S_FALSE) is true, while a comparison with S_OK is
// not.
constexpr HRESULT S_FALSE = 1;
// The cast from an unsigned literal sets the sign bit, so the codes from here on are negative:
// 0x80004001 becomes -2147467263. That sign is what SUCCEEDED and FAILED test.
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201u);
constexpr HRESULT CO_E_DLLNOTFOUND = static_cast<HRESULT>(0x800401F8u);
constexpr HRESULT CO_E_ERRORINDLL = static_cast<HRESULT>(0x800401F9u);

inline bool SUCCEEDED(HRESULT hr)
{
    return hr >= 0;
}
inline bool FAILED(HRESULT hr)
{
    return hr < 0;
}

// ---- IUnknown ---------------------------------------------------------------

struct IUnknown;
// These three slots open the other tables in the same order, so a pointer to one of those
// interfaces can be used as an IUnknown pointer. Reordering them would send calls to the wrong
// function.
struct IUnknownVtbl {
    HRESULT (*QueryInterface)(IUnknown* self, const IID* iid, void** out);
    std::uint32_t (*AddRef)(IUnknown* self);
    std::uint32_t (*Release)(IUnknown* self);
};
struct IUnknown {
    const IUnknownVtbl* lpVtbl;
};

// ---- IClassFactory -----------------------------------------------------------

struct IClassFactory;
struct IClassFactoryVtbl {
    HRESULT (*QueryInterface)(IClassFactory* self, const IID* iid, void** out);
    std::uint32_t (*AddRef)(IClassFactory* self);
    std::uint32_t (*Release)(IClassFactory* self);
    // As in COM, outer is the controlling object when the new one is to be aggregated;
    // CLASS_E_NOAGGREGATION is the code for a class that refuses this.
    HRESULT (*CreateInstance)(IClassFactory* self, IUnknown* outer, const IID* iid, void** out);
    // The flag is a 32-bit integer, not a C++ bool, to keep the argument width of COM's BOOL.
    HRESULT (*LockServer)(IClassFactory* self, std::int32_t lock);
};
struct IClassFactory {
    const IClassFactoryVtbl* lpVtbl;
};

// ---- ISupportErrorInfo --------------------------------------------------------

struct ISupportErrorInfo;
struct ISupportErrorInfoVtbl {
    HRESULT (*QueryInterface)(ISupportErrorInfo* self, const IID* iid, void** out);
    std::uint32_t (*AddRef)(ISupportErrorInfo* self);
    std::uint32_t (*Release)(ISupportErrorInfo* self);
    HRESULT (*InterfaceSupportsErrorInfo)(ISupportErrorInfo* self, const IID* iid);
};
struct ISupportErrorInfo {
    const ISupportErrorInfoVtbl* lpVtbl;
};

// ---- The engine interfaces -----------------------------------------------------
// IUnknown's three slots, IDispatch's four (the engine answers E_NOTIMPL; the
// application binds to the table), then the four operations.

template <class Self, class Equipment>
struct VornEngineVtbl {
    // Self and Equipment appear only behind pointers, so the instantiations have the same layout.
    // Counting from 0, IUnknown takes slots 0 to 2, IDispatch 3 to 6 and the engine operations 7
    // to 10.
    HRESULT (*QueryInterface)(Self* self, const IID* iid, void** out);
    std::uint32_t (*AddRef)(Self* self);
    std::uint32_t (*Release)(Self* self);
    HRESULT (*GetTypeInfoCount)(Self* self, std::uint32_t* count);
    HRESULT (*GetTypeInfo)(Self* self, std::uint32_t index, std::uint32_t lcid, void** typeInfo);
    HRESULT(*GetIDsOfNames)
    (Self* self, const IID* iid, char16_t** names, std::uint32_t count, std::uint32_t lcid, std::int32_t* dispIds);
    HRESULT(*Invoke)
    (Self* self, std::int32_t dispId, const IID* iid, std::uint32_t lcid, std::uint16_t flags, void* params,
     void* result, void* excepInfo, std::uint32_t* argErr);
    HRESULT(*SetBldgParams)
    (Self* self, const BLDG_MODEL* bldgParams, const WALL_MODEL* wallParams, const WINDOW_MODEL* windowParams,
     const DOOR_MODEL* doorParams, const BLDG_HVAC_MODEL* hvacParams);
    HRESULT (*SetBaselineParams)(Self* self, const Equipment* baselineModel);
    HRESULT (*SetProposedParams)(Self* self, const Equipment* proposedModel);
    HRESULT (*CalcResults)(Self* self, CALC_RESULTS* returnVal);
};

struct IVorn2K_Boiler {
    const VornEngineVtbl<IVorn2K_Boiler, BOILER_MODEL>* lpVtbl;
};
struct IVorn2K_HVAC {
    const VornEngineVtbl<IVorn2K_HVAC, HVAC_MODEL>* lpVtbl;
};
struct IVorn2K_VSD {
    const VornEngineVtbl<IVorn2K_VSD, VSD_MODEL>* lpVtbl;
};

// ---- Identifiers --------------------------------------------------------------

constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID IID_ISupportErrorInfo = {0xDF0B3D60, 0x548F, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xA8, 0xF4}};

constexpr GUID LIBID_VORNENGINELib = {0x07EB6C47, 0x0FFA, 0x11D4, {0x9C, 0x29, 0x00, 0x10, 0x5A, 0xCE, 0x78, 0x42}};
// Class and interface identifiers come in pairs that differ in the last digit of Data1: the
// interface is one below its class, here 56 and 57. Comparison covers the full 16 bytes, so both
// sides need identical values.
constexpr CLSID CLSID_Vorn2K_Boiler = {0x07EB6C57, 0x0FFA, 0x11D4, {0x9C, 0x29, 0x00, 0x10, 0x5A, 0xCE, 0x78, 0x42}};
constexpr IID IID_IVorn2K_Boiler = {0x07EB6C56, 0x0FFA, 0x11D4, {0x9C, 0x29, 0x00, 0x10, 0x5A, 0xCE, 0x78, 0x42}};
constexpr CLSID CLSID_Vorn2K_HVAC = {0x07EB6C59, 0x0FFA, 0x11D4, {0x9C, 0x29, 0x00, 0x10, 0x5A, 0xCE, 0x78, 0x42}};
constexpr IID IID_IVorn2K_HVAC = {0x07EB6C58, 0x0FFA, 0x11D4, {0x9C, 0x29, 0x00, 0x10, 0x5A, 0xCE, 0x78, 0x42}};
constexpr CLSID CLSID_Vorn2K_VSD = {0x07EB6C5B, 0x0FFA, 0x11D4, {0x9C, 0x29, 0x00, 0x10, 0x5A, 0xCE, 0x78, 0x42}};
constexpr IID IID_IVorn2K_VSD = {0x07EB6C5A, 0x0FFA, 0x11D4, {0x9C, 0x29, 0x00, 0x10, 0x5A, 0xCE, 0x78, 0x42}};

// ---- Exports of an in-process server library --------------------------------------

extern "C" {
using PFN_DllGetClassObject = HRESULT (*)(const CLSID* clsid, const IID* iid, void** out);
using PFN_DllCanUnloadNow = HRESULT (*)();
using PFN_DllRegisterServer = HRESULT (*)();
using PFN_DllUnregisterServer = HRESULT (*)();
}
