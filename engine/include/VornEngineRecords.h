/*
 * Defines the data that a calculation takes in and gives back: five records describe the building,
 * one of three equipment records describes the cooling plant, fan drive or boiler, and
 * CALC_RESULTS carries the outcome. Codes travel as integers and select table rows or branches in
 * the engine, so their numeric values belong to the contract as much as the field order does. The
 * assertions at the end turn a shifted field or a changed size into a build error instead of
 * misread numbers at run time.
 */
#pragma once
// Records and enumerations passed between the application and VornEngine.
// Both sides compile against this header; the layout is binary-stable:
// every field is a 64-bit IEEE float or a 32-bit signed enumeration, in the
// order listed, naturally aligned. Records always cross by reference.

#include <cstddef>
#include <cstdint>

// Numbering starts at 1, so a zero-filled BLDG_MODEL holds no named building type. Since the
// enumerations have a fixed 32-bit base, a record can still carry such an unnamed value, and code
// that reads one must cope with it.
enum BLDG_TYPE : std::int32_t {
    SMALLOFFICE = 1,
    LARGEOFFICE = 2,
    SMALLRETAIL = 3,
    LARGERETAIL = 4,
    GROCERY = 5,
    FASTFOOD = 6,
    SITDOWN = 7,
    STORAGEC = 8,
    HOTEL = 9,
    LARGESCHOOL = 10,
    COLLEGE = 11,
    ASSEMBLY = 12,
    HOSPITAL = 13,
    SMALLSCHOOL = 14,
    SINGLESTORYLGRETAIL = 15,
    UNIVERSITY = 16,
    INDUSTRIAL = 17,
    CUSTOM = 18
};

// Starts at 0, unlike BLDG_TYPE, so a zero-filled record names ARCATA and looks like a deliberate
// choice.
enum WEATHER_CODE : std::int32_t {
    ARCATA = 0,
    SANTA_ROSA = 1,
    OAKLAND = 2,
    SUNYVALE = 3,
    SANTA_MARIA = 4,
    LONG_BEACH = 5,
    SAN_DIEGO = 6,
    EL_TORO = 7,
    BURBANK = 8,
    RIVERSIDE = 9,
    RED_BLUFF = 10,
    SACRAMENTO = 11,
    FRESNO = 12,
    CHINA_LAKE = 13,
    EL_CENTRO = 14,
    MT_SHASTA = 15,
    BARSTOW_MARS = 16,
    YUCCA_VALLEY_MARS = 17
};

enum ROOF_WEIGHT : std::int32_t { LIGHT = 0, MEDIUM = 1, HEAVY = 2 };

enum SUSPEND_CEIL : std::int32_t { NONSUSPEND = 0, SUSPEND = 1 };

enum ACTIVITY_TYPE : std::int32_t {
    ATHLETICS = 0,
    BOWLING = 1,
    HEAVY_MACHINE_LIFTING = 2,
    HEAVY_MACHINE_FACTORY = 3,
    LIGHT_BENCH = 4,
    MODERATE_DANCING = 5,
    MODERATE_OFFICE = 6,
    SEATED_THEATRE = 7,
    SEATED_LIGHT_WORK = 8,
    SEDENTARY_RESTAURANT = 9,
    STANDING_LIGHT_WORK = 10,
    WALKING_LIGHT_WORK = 11,
    WALKING_STANDING = 12
};

enum SKYLIGHT_TYPE : std::int32_t { STRANSPARENT = 0, STRANSLUCENT = 1 };

// The values are row numbers of PlantCurveTable in AirSide.cpp: CENTRIFUGAL = 2 picks the third
// row. Reordering or inserting a type means changing that table too.
enum HVAC_TYPE : std::int32_t { DX = 0, HERMETIC = 1, CENTRIFUGAL = 2, RECIPROCATING = 3 };

// Both economizer kinds bring in full outdoor air inside the temperature band. Above the band, but
// still below return temperature, INTEGRATED stays on outdoor air while NONINTEGRATED goes back to
// the occupied ventilation rate.
enum ECON_TYPE : std::int32_t { NONE = 0, INTEGRATED = 1, NONINTEGRATED = 2 };

// DAMPER to VSD map to rows 0 to 2 of the fan curve table by subtracting DAMPER, so they must stay
// consecutive. CONSTANT has no row of its own.
enum FAN_CONTROL : std::int32_t { CONSTANT = 0, DAMPER = 1, INLETVANE = 2, VSD = 3 };

enum HEAT_TYPE : std::int32_t { NATURAL_GAS = 0, HEATPUMP = 1, ELEC_RESIST_NO_FANS = 2, ELECTRIC_RESISTANCE = 3 };

// Starts at 1, as does BOILER_OUTPUT, so zero names no boiler type or output.
enum BOILER_TYPE : std::int32_t { ON_OFF = 1, HI_LO = 2, MODULATING = 3 };

enum BOILER_OUTPUT : std::int32_t { STEAM = 1, WATER = 2 };

// Building shell and internal loads.
struct BLDG_MODEL {
    BLDG_TYPE iBldgType;
    WEATHER_CODE iWeatherCode;
    double dSqFt;
    double dRoofArea;
    double dRoofRVal;
    // A lone 4-byte code ahead of a double leaves 4 unused bytes: iRoofWeight sits at 32 and
    // dRoofAbsorb at 40. The content of such gaps is unspecified, so compare records field by
    // field, not as raw memory.
    ROOF_WEIGHT iRoofWeight;
    double dRoofAbsorb;
    SUSPEND_CEIL iSuspendCeil;
    double dFloorArea;
    double dFloorRVal;
    ACTIVITY_TYPE iActivityType;
    double dNumPeople;
    double dLightLoadOcc;
    double dPlugLoadOcc;
    double dLightLoadUnocc;
    double dPlugLoadUnocc;
};

// Opaque walls by orientation.
struct WALL_MODEL {
    double dNArea;
    double dNRVal;
    double dSArea;
    double dSRVal;
    double dEArea;
    double dERVal;
    double dWArea;
    double dWRVal;
    double dHeight;
};

// Glazing by orientation, and skylights.
struct WINDOW_MODEL {
    double dNArea;
    double dNUVal;
    double dNSC;
    double dSArea;
    double dSUVal;
    double dSSC;
    double dEArea;
    double dEUVal;
    double dESC;
    double dWArea;
    double dWUVal;
    double dWSC;
    double dSkylightArea;
    SKYLIGHT_TYPE iSkylightType;
};

// Doors by orientation.
struct DOOR_MODEL {
    double dNArea;
    double dNRVal;
    double dSArea;
    double dSRVal;
    double dEArea;
    double dERVal;
    double dWArea;
    double dWRVal;
};

// The building's air system and plant.
struct BLDG_HVAC_MODEL {
    HVAC_TYPE iHVACType;
    double dHVACEff;
    double dHVACCap;
    ECON_TYPE iEconType;
    double dEconLowLimit;
    double dEconLockout;
    FAN_CONTROL iFanControl;
    double dFanHP;
    double dFanEff;
    double dOccCoolSetpt;
    double dUnoccCoolSetpt;
    double dOccVent;
    double dUnoccVent;
    HEAT_TYPE iHeatType;
    double dHeatEff;
    double dHeatCap;
    double dOccHeatSetpt;
    double dUnoccHeatSetpt;
};

// Equipment record of the cooling-plant class. Element 0 of the week arrays is Monday.
struct HVAC_MODEL {
    HVAC_TYPE iHVACType;
    double dHVACEff;
    double dHVACCap;
    // Index 6 is Sunday, at offset 24 + 6 * 8 = 72. The same day in dOffTime lies seven doubles,
    // or 56 bytes, further on.
    double dOnTime[7];
    double dOffTime[7];
};

// Equipment record of the supply-fan drive class.
struct VSD_MODEL {
    // Size and array offsets equal those of HVAC_MODEL, so a size check cannot tell the two
    // records apart; the Equipment type in the interface table does.
    FAN_CONTROL iFanControl;
    double dFanEff;
    double dFanKw;
    double dOnTime[7];
    double dOffTime[7];
};

// Equipment record of the boiler class.
struct BOILER_MODEL {
    BOILER_TYPE iBoilerType;
    BOILER_OUTPUT iBoilerOutput;
    double dRatedCap;
    double dMidCap;
    double dMinCap;
    double dRatedEff;
    double dMidEff;
    double dMinEff;
    double dStdEff;
    double dRatedHours;
    double dMidHours;
    double dMinHours;
    double dOnTime[7];
    double dOffTime[7];
};

// Result of a calculation, and the savings record of every measure.
struct CALC_RESULTS {
    // The five proposed fields repeat the baseline five in the same order, 40 bytes later:
    // dBaselineKWH is at 8 and dProposedKWH at 48. Keep the halves parallel when changing them.
    double dBaselineKW;
    double dBaselineKWH;
    double dBaselineTherms;
    double dBaselineHourMod;
    double dBaselineHourFL;
    double dProposedKW;
    double dProposedKWH;
    double dProposedTherms;
    double dProposedHourMod;
    double dProposedHourFL;
};

// Layout checks: any change here breaks the binary interface.
static_assert(sizeof(double) == 8, "records need 64-bit floats");
static_assert(sizeof(BLDG_TYPE) == 4 && sizeof(WEATHER_CODE) == 4 && sizeof(ROOF_WEIGHT) == 4
                  && sizeof(SUSPEND_CEIL) == 4 && sizeof(ACTIVITY_TYPE) == 4 && sizeof(SKYLIGHT_TYPE) == 4
                  && sizeof(HVAC_TYPE) == 4 && sizeof(ECON_TYPE) == 4 && sizeof(FAN_CONTROL) == 4
                  && sizeof(HEAT_TYPE) == 4 && sizeof(BOILER_TYPE) == 4 && sizeof(BOILER_OUTPUT) == 4,
              "enumerations are 32-bit");

// The alignment test rejects an ABI that aligns doubles in structs to 4 bytes; there dRoofAbsorb
// would move from 40 to 36 and the fields after it would shift as well.
static_assert(alignof(BLDG_MODEL) == 8 && sizeof(BLDG_MODEL) == 120, "BLDG_MODEL layout");
static_assert(offsetof(BLDG_MODEL, iWeatherCode) == 4 && offsetof(BLDG_MODEL, dSqFt) == 8
                  && offsetof(BLDG_MODEL, dRoofRVal) == 24 && offsetof(BLDG_MODEL, iRoofWeight) == 32
                  && offsetof(BLDG_MODEL, dRoofAbsorb) == 40 && offsetof(BLDG_MODEL, iSuspendCeil) == 48
                  && offsetof(BLDG_MODEL, dFloorArea) == 56 && offsetof(BLDG_MODEL, iActivityType) == 72
                  && offsetof(BLDG_MODEL, dNumPeople) == 80 && offsetof(BLDG_MODEL, dPlugLoadUnocc) == 112,
              "BLDG_MODEL offsets");

static_assert(sizeof(WALL_MODEL) == 72 && offsetof(WALL_MODEL, dHeight) == 64, "WALL_MODEL layout");

static_assert(sizeof(WINDOW_MODEL) == 112 && offsetof(WINDOW_MODEL, dSkylightArea) == 96
                  && offsetof(WINDOW_MODEL, iSkylightType) == 104,
              "WINDOW_MODEL layout");

static_assert(sizeof(DOOR_MODEL) == 64 && offsetof(DOOR_MODEL, dWRVal) == 56, "DOOR_MODEL layout");

static_assert(sizeof(BLDG_HVAC_MODEL) == 144 && offsetof(BLDG_HVAC_MODEL, dHVACEff) == 8
                  && offsetof(BLDG_HVAC_MODEL, iEconType) == 24 && offsetof(BLDG_HVAC_MODEL, dEconLowLimit) == 32
                  && offsetof(BLDG_HVAC_MODEL, iFanControl) == 48 && offsetof(BLDG_HVAC_MODEL, dFanHP) == 56
                  && offsetof(BLDG_HVAC_MODEL, iHeatType) == 104 && offsetof(BLDG_HVAC_MODEL, dHeatEff) == 112
                  && offsetof(BLDG_HVAC_MODEL, dUnoccHeatSetpt) == 136,
              "BLDG_HVAC_MODEL layout");

static_assert(sizeof(HVAC_MODEL) == 136 && offsetof(HVAC_MODEL, dHVACEff) == 8 && offsetof(HVAC_MODEL, dOnTime) == 24
                  && offsetof(HVAC_MODEL, dOffTime) == 80,
              "HVAC_MODEL layout");

static_assert(sizeof(VSD_MODEL) == 136 && offsetof(VSD_MODEL, dFanEff) == 8 && offsetof(VSD_MODEL, dFanKw) == 16
                  && offsetof(VSD_MODEL, dOnTime) == 24 && offsetof(VSD_MODEL, dOffTime) == 80,
              "VSD_MODEL layout");

static_assert(sizeof(BOILER_MODEL) == 200 && offsetof(BOILER_MODEL, iBoilerOutput) == 4
                  && offsetof(BOILER_MODEL, dRatedCap) == 8 && offsetof(BOILER_MODEL, dMinHours) == 80
                  && offsetof(BOILER_MODEL, dOnTime) == 88 && offsetof(BOILER_MODEL, dOffTime) == 144,
              "BOILER_MODEL layout");

static_assert(sizeof(CALC_RESULTS) == 80 && offsetof(CALC_RESULTS, dProposedKW) == 40
                  && offsetof(CALC_RESULTS, dProposedHourFL) == 72,
              "CALC_RESULTS layout");
