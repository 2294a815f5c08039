/*
 * Works out, bin by bin, how the air system meets the cooling load and what power the fan and
 * cooling plant draw for it. The steps hand results on through COOL_BIN fields, so their order
 * matters: load gives supply air, supply air gives return state and fan power, fan heat gives the
 * coil leaving state, and outdoor and mixed air then give coil load and plant power. A supply
 * volume of 0 marks a bin without air flow, which later steps test for. The economizer replaces
 * coil and supply states with outdoor air.
 */
#include "AirSide.h"

#include <algorithm>

namespace vorn::engine {

namespace {

constexpr double kSizingSupplyTemp = 55.0; // F
constexpr double kVavLeavingTemp = 54.0;   // F
constexpr double kSensibleFactor = 1.08;   // Btu/h per cfm and F
constexpr double kLatentFactor = 4840.0;   // Btu/h per cfm and lb/lb
constexpr double kFanHeat = 2357.5;        // F per kW per cfm
constexpr double kKwPerHp = 0.746;
constexpr double kMinFanPlr = 0.25;
constexpr double kBtuhPerTon = 12000.0;
constexpr double kKwPerTonAtCop1 = 3.52;

// c0 + c1 x + c2 x^2 + c3 x^3 for DAMPER, INLETVANE, VSD.
constexpr double FanCurveTable[3][4] = {
    {0.37073425, 0.97250253, -0.3424076, 0},
    {0.35071223, 0.3080535, -0.5413736, 0.87198823},
    {0.00153028, 0.00520806, 1.1086242, -0.11635563},
};

// d0 + d1 x + d2 x^2 for DX, HERMETIC, CENTRIFUGAL, RECIPROCATING.
constexpr double PlantCurveTable[4][3] = {
    {0, 1.25, -0.25},
    {0.1601, 0.3164, 0.5189},
    {0.239, -0.0405, 0.7955},
    {0.1494, 0.9568, -0.1118},
};

// Supply volume that meets a load at the sizing supply temperature; 0 at a setpoint of 55 F.
double VolumeForLoad(double load, double setpoint)
{
    // A load of 21600 Btu/h at a setpoint of 75 F needs 21600 / (20 * 1.08) = 1000 cfm. A negative
    // load, or a positive one with a setpoint below 55 F, would give a negative volume, which is
    // cut to 0.
    return std::max(0.0, SafeDiv(load, (setpoint - kSizingSupplyTemp) * kSensibleFactor));
}

bool Economizes(const CALC_MODEL& model, const COOL_BIN& b)
{
    return InEconomizerBand(model, b) && b.OADB < b.RADB;
}

} // namespace

double FanCurve(std::int32_t fanControl, double plr)
{
    // Codes 1 to 3 become rows 0 to 2, and CONSTANT lands on the DAMPER row. At a plr of 0.5 the
    // VSD row gives about 0.27 and the DAMPER row about 0.77.
    const double* c = FanCurveTable[std::clamp<std::int32_t>(fanControl, DAMPER, VSD) - DAMPER];
    return c[0] + c[1] * plr + c[2] * plr * plr + c[3] * plr * plr * plr;
}

double PlantCurve(std::int32_t hvacType, double plr)
{
    const double* d = PlantCurveTable[hvacType >= 0 ? hvacType % 4 : 0];
    return d[0] + d[1] * plr + d[2] * plr * plr;
}

bool InEconomizerBand(const CALC_MODEL& model, const COOL_BIN& bin)
{
    // Both limits are inclusive, and iEconLowLimit is the upper end: with a lockout of 40 F and a
    // limit of 60 F, a 60 F bin is in. Return temperature plays no part here, which is why
    // Economizes adds that test.
    return model.iEconType != NONE && model.iEconLockout <= bin.OADB && bin.OADB <= model.iEconLowLimit;
}

void ClearEvapCoolerState(const CALC_MODEL&, CoolBins& bins)
{
    for (COOL_BIN& b : bins) {
        b.ECLADB = 0;
        b.ECLAW = 0;
    }
}

void CalcSupplyAir(const CALC_MODEL& model, const BinHoursTable& hours, CoolBins& bins, double returnAirHumidity)
{
    const double t = model.dOccCoolSetpt;
    // The largest bin load sizes the system. Take a setpoint of 75 F, a design volume of 1000 cfm
    // and a bin at half the design load, outside the economizer band: with iFanVolCtl 1 it gets
    // 500 cfm at 55 F, otherwise 1000 cfm at 75 - 10 = 65 F.
    double maxLoad = bins[0].TotalCoolingLoad;
    for (const COOL_BIN& b : bins)
        maxLoad = std::max(maxLoad, b.TotalCoolingLoad);
    const double designVolume = VolumeForLoad(maxLoad, t);

    for (int i = 0; i < kBinCount; ++i) {
        COOL_BIN& b = bins[i];
        if (hours[i].occHours == 0) {
            b.VSA = b.SADB = b.SAW = 0;
            continue;
        }
        const double load = b.TotalCoolingLoad;
        const bool inBand = InEconomizerBand(model, b);
        if (model.iFanVolCtl == 1) {
            b.VSA = VolumeForLoad(load, t);
            b.SADB = inBand ? b.OADB : kSizingSupplyTemp;
        } else {
            if (inBand)
                b.SADB = b.OADB;
            else if (IsUsableDivisor(designVolume))
                b.SADB = std::max(0.0, t - SafeDiv(load, kSensibleFactor * designVolume));
            else
                b.SADB = 0;
            b.VSA = load > 0 ? designVolume : 0;
        }
        // Tested first because the humidity formula divides by the volume. With a dPeopleLat of
        // 4840 Btu/h and 1000 cfm, supply air must be 0.001 lb/lb drier than return air.
        if (b.VSA == 0)
            b.SAW = 0;
        else if (inBand)
            b.SAW = b.OAW;
        else
            b.SAW = returnAirHumidity - SafeDiv(model.dPeopleLat, kLatentFactor * b.VSA);
    }
}

void SetReturnAir(const CALC_MODEL& model, CoolBins& bins, double returnAirHumidity)
{
    for (COOL_BIN& b : bins) {
        b.RADB = model.dOccCoolSetpt;
        b.RAW = b.VSA != 0 ? returnAirHumidity : 0;
    }
}

void CalcFanPower(const CALC_MODEL& model, const BinHoursTable& hours, CoolBins& bins)
{
    double designVolume = bins[0].VSA;
    for (const COOL_BIN& b : bins)
        designVolume = std::max(designVolume, b.VSA);
    const bool constantVolume = model.iFanVolCtl == 0;

    for (int i = 0; i < kBinCount; ++i) {
        COOL_BIN& b = bins[i];
        b.FanPLR = SafeDiv(b.VSA, designVolume);
        // Zero stays zero so that a stopped fan remains recognisable; a running fan at 0.1 is
        // raised to 0.25 before its curve is read.
        if (b.FanPLR > 0)
            b.FanPLR = std::max(b.FanPLR, kMinFanPlr);
        b.FanFFLP = constantVolume ? 1.0 : FanCurve(model.iFanControl, b.FanPLR);
        const bool runs = IsUsableDivisor(model.dFanEff) && (constantVolume || b.TotalCoolingLoad > 0);
        b.FNPWR = runs ? model.dFanHP * b.FanFFLP * kKwPerHp / model.dFanEff : 0;
        b.FanEnergy = b.FNPWR * hours[i].occHours;
    }
}

void CalcCoilLeavingAir(const CALC_MODEL& model, const BinHoursTable& hours, CoolBins& bins)
{
    for (int i = 0; i < kBinCount; ++i) {
        COOL_BIN& b = bins[i];
        if (hours[i].occHours == 0 || b.VSA <= 0) {
            b.CCLADB = 0;
            b.CCLAW = b.SAW;
        } else if (InEconomizerBand(model, b)) {
            b.CCLADB = b.OADB;
            b.CCLAW = b.OAW;
        } else {
            b.CCLAW = b.SAW;
            // The heat the fan will add is taken off the coil temperature: 4 kW over 10000 cfm is
            // about 0.94 F. This reads FNPWR, so CalcFanPower must have run.
            const double fanRise = SafeDiv(b.FNPWR * kFanHeat, b.VSA);
            b.CCLADB = model.iFanVolCtl == 0 ? b.SADB - 1 - fanRise : kVavLeavingTemp - fanRise;
        }
    }
}

void CalcOutdoorAirVolume(const CALC_MODEL& model, CoolBins& bins)
{
    for (COOL_BIN& b : bins) {
        if (model.iEconType == NONE || b.OADB >= b.RADB || b.OADB < model.iEconLockout) {
            b.OAV = model.dOccVent;
        } else if (b.OADB <= model.iEconLowLimit) {
            b.OAV = b.VSA;
            // Leaving and mixed states become equal, so CalcCoilLoads finds no load. This
            // overwrites what CalcSupplyAir and CalcCoilLeavingAir stored and must therefore come
            // after them.
            b.CCLADB = b.SADB = b.MADB = b.OADB;
            b.CCLAW = b.SAW = b.MAW = b.OAW;
        } else if (model.iEconType == INTEGRATED) {
            b.OAV = b.VSA;
            b.MADB = b.OADB;
            b.MAW = b.OAW;
        } else {
            b.OAV = model.dOccVent;
        }
    }
}

void CalcMixedAir(const CALC_MODEL& model, CoolBins& bins)
{
    for (COOL_BIN& b : bins) {
        if (b.VSA == 0) {
            b.MADB = b.MAW = 0;
        } else if (model.iEconType != NONE && b.OADB < b.RADB && b.OADB >= model.iEconLockout
                   && (b.OADB <= model.iEconLowLimit || model.iEconType == INTEGRATED)) {
            b.MADB = b.OADB;
            b.MAW = b.OAW;
        } else {
            const double share = SafeDiv(b.OAV, b.VSA); // not limited to 1
            // With 200 of 1000 cfm from outdoors at 95 F and return air at 75 F, the mix is 75 +
            // 20 * 0.2 = 79 F.
            b.MADB = b.RADB + (b.OADB - b.RADB) * share;
            b.MAW = b.RAW + (b.OAW - b.RAW) * share;
        }
    }
}

void CalcCoilLoads(const CALC_MODEL& model, CoolBins& bins)
{
    for (COOL_BIN& b : bins) {
        b.SensCoilLoad = b.MADB >= b.CCLADB ? kSensibleFactor * b.VSA * (b.MADB - b.CCLADB) : 0;
        b.LatCoilLoad = b.MAW >= b.CCLAW ? kLatentFactor * b.VSA * (b.MAW - b.CCLAW) : 0;
        b.TotalCoilLoad = Economizes(model, b) ? 0 : b.SensCoilLoad + b.LatCoilLoad;
    }
}

void CalcCoolingPlantPower(const CALC_MODEL& model, const BinHoursTable& hours, CoolBins& bins)
{
    for (int i = 0; i < kBinCount; ++i) {
        COOL_BIN& b = bins[i];
        b.ChillerPLR = std::min(1.0, SafeDiv(b.TotalCoilLoad, model.dHVACCap * kBtuhPerTon));
        // Zero load bypasses the curve because three of the four rows have a constant term;
        // HERMETIC would otherwise charge an idle plant about 16 percent of full power.
        b.ChillerFFLP = b.ChillerPLR == 0 ? 0 : PlantCurve(model.iHVACType, b.ChillerPLR);
        // A plant of 100 tons at a COP of 4 draws 100 / 4 * 3.52 = 88 kW where the curve gives 1.
        b.CLPWR = SafeDiv(model.dHVACCap, model.dCOP) * b.ChillerFFLP * kKwPerTonAtCop1;
        b.CoolerEnergy = b.CLPWR * hours[i].occHours;
    }
}

void SumBinPower(CoolBins& bins)
{
    for (COOL_BIN& b : bins)
        b.PPWR = b.FNPWR + b.CLPWR;
}

} // namespace vorn::engine
