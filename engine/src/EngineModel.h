#pragma once
// Internal model of one case of a building and the per-bin working records
// of the bin model. Nothing here crosses the library boundary.

#include "VornEngineRecords.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace vorn::engine {

constexpr int kBinCount = 23;     // 5 F bins from 2 F to 112 F
constexpr int kStationCount = 18; // weather stations
constexpr int kBinColumns = 7;    // columns of a weather bin row
constexpr int kDays = 7;          // Monday .. Sunday
constexpr int kSlotsPerDay = 48;  // half hours

// Boiler flag of the option word: the run applies the occupancy and solar corrections.
constexpr std::int32_t kBoilerRunFlag = 0x10000000;

// Divisors whose magnitude is below this count as zero: a subnormal or vanishing
// R-value, COP, capacity or fan efficiency would otherwise give an infinite quotient.
constexpr double kDivisorThreshold = 1e-9;

// Whether a value is large enough to divide by. NaN is not taken for zero: it comes
// only from an overflow of absurd inputs, and must reach the result to be refused there.
inline bool IsUsableDivisor(double divisor)
{
    return !(std::fabs(divisor) < kDivisorThreshold);
}

// Quotient that is 0 for a divisor that counts as zero.
inline double SafeDiv(double numerator, double divisor)
{
    return IsUsableDivisor(divisor) ? numerator / divisor : 0.0;
}

// One case (baseline or proposed) of a building. Value-initialised to 0.
struct CALC_MODEL {
    double dSqFt = 0;
    double dFloorArea = 0;
    double dFloorU = 0;
    double dWallAreaN = 0, dWallAreaS = 0, dWallAreaE = 0, dWallAreaW = 0;
    double dWallUN = 0;
    double dRoofArea = 0;
    double dRoofU = 0;
    double dRoofAbsorb = 0;
    std::int16_t iRoofWeight = 0;
    double dWinAreaN = 0, dWinAreaE = 0, dWinAreaS = 0, dWinAreaW = 0;
    double dWinUW = 0;
    double dShadeCoef = 0;
    std::int16_t iSuspendCeil = 0;
    double dNumPeople = 0;
    double dOccCoolSetpt = 0;
    double dOccHeatSetpt = 0;
    double dUnoccHeatSetpt = 0;
    std::int16_t iHVACType = 0;
    std::int16_t iEconLockout = 0;
    double dCOP = 0;
    double dOccVent = 0;
    double dHVACCap = 0;
    double dFanHP = 0;
    std::int16_t iFanVolCtl = 0;
    std::int16_t iHeatSource = 0; // 2 fuel-fired, 1 electric
    std::int16_t iHeatType = 0;
    double dHeatCap = 0;
    double dHeatEff = 0;
    std::int16_t iFanControl = 0;
    std::int32_t iWeatherCode = 0;
    double dFanEff = 0;
    std::int16_t iEconType = 0;
    double dWallUS = 0, dWallUE = 0, dWallUW = 0;
    std::int32_t iOptions = 0;
    double dSensPerPerson = 0;
    double dLatPerPerson = 0;
    double dWinUN = 0, dWinUE = 0, dWinUS = 0;
    double dSkylightArea = 0;
    double dSkylightU = 0;
    double dDoorAreaN = 0, dDoorUN = 0;
    double dDoorAreaS = 0, dDoorUS = 0;
    std::int16_t iEffCode = 0;
    double dLightOcc = 0, dPlugOcc = 0, dLightUnocc = 0, dPlugUnocc = 0;
    double dDoorUE = 0, dDoorUW = 0;
    double dDoorAreaE = 0, dDoorAreaW = 0;
    std::int16_t iEconLowLimit = 0;
    double dLowFireEff = 0;
    double dLowFireCap = 0;
    double dMidFireEff = 0;
    double dMidFireCap = 0;
    std::int16_t iBoilerType = 0;

    // Working values of a run.
    double dShellUA = 0;
    double dRoofUA = 0;
    double dPeopleSens = 0;
    double dPeopleLat = 0;

    // Run totals.
    double dFanKwh = 0;
    double dPlantKwh = 0;
    double dPeakFanKw = 0;
    double dPeakPlantKw = 0;
    double dPeakHeatFanKw = 0;
    double dHeatFanKwh = 0;
    double dThermsOcc = 0, dThermsUnocc = 0;
    double dHeatHoursOcc = 0, dHeatHoursUnocc = 0;
    double dHourMod = 0;
    double dHourFL = 0;
    std::array<double, 10> dFanHoursOcc{};
    std::array<double, 10> dFanHoursUnocc{};
};

// Occupied half hours of a week: row 0 Monday .. row 6 Sunday, '1' occupied, '0' not.
struct WEEK_SCHEDULE {
    char slots[kDays][kSlotsPerDay];
};

// Occupied hours per 8-hour block: rows Monday-Friday, Saturday, Sunday, average day.
struct SCHEDULE_SUMMARY {
    double hours[4][3];
};

// One bin's hours split by block and occupancy. Index 0 is the 112 F bin.
struct BIN_HOURS {
    std::int16_t OADB;
    double blockHours[3];      // fields 1-3
    double occBlockHours[3];   // fields 4-6
    double occHours;           // field 7
    double unoccBlockHours[3]; // fields 8-10
    double unoccHours;         // field 11
};

using BinRows = double[kBinCount][kBinColumns];

// Cooling record of one bin, occupied hours.
struct COOL_BIN {
    std::int16_t OADB;
    double OAW;
    std::int16_t EconomizerOn;
    double ShellLoad;
    double RoofLoad;
    double SolarGlassGain;
    double TotalCoolingLoad;
    double VSA;
    double SADB;
    double SAW;
    double RADB;
    double RAW;
    double ECLADB;
    double ECLAW;
    double CCLADB;
    double CCLAW;
    double OAV;
    double MADB;
    double MAW;
    double SensCoilLoad;
    double LatCoilLoad;
    double TotalCoilLoad;
    double FanPLR;
    double FanFFLP;
    double FNPWR;
    double FanEnergy;
    double ChillerPLR;
    double ChillerFFLP;
    double CLPWR;
    double CoolerEnergy;
    double PPWR;
};

// Heating record of one bin in one occupancy.
struct HEAT_BIN {
    std::int16_t OADB;
    double Hours;
    double TBal;
    double TempDelta;
    double HeatLoss;
    double QIntgCoef;
    double QIntg;
    double CycleFactor;
    double QAdj;
    double QInput;
    double FractionHr;
    double QSupp;
    double EHtg;
    double VSA;
    double FanPLR;
    double FanFFLP;
    double FNPWR;
    double FanEnergy;
};

using CoolBins = std::array<COOL_BIN, kBinCount>;
using HeatBins = std::array<HEAT_BIN, kBinCount>;
using BinHoursTable = std::array<BIN_HOURS, kBinCount>;

} // namespace vorn::engine
