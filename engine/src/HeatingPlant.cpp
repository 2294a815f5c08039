/*
 * Finds the heat loss of every bin, then the energy of the heating plant and its supply fan.
 * CalcHeatingLoads makes one pass for occupied and one for unoccupied hours, each with its own
 * gains, ventilation and setpoint. A pass resets the bins, computes the losses, branches on the
 * heat source and adds fan power last. The outdoor temperature and solar gain of the cooling bins,
 * and the shell, roof and people values of the model, must be set beforehand. EHtg is in kWh for
 * electric heat, but is capacity over efficiency times hours for fuel.
 */
#include "HeatingPlant.h"

#include "AirSide.h"

#include <algorithm>

namespace vorn::engine {

namespace {

constexpr double kWattsToBtuh = 3.413;
constexpr double kSensibleFactor = 1.08;
constexpr double kKwPerBtuh = 0.0002929973630237328; // 1 / 3413
constexpr double kBtuhPerKw = 3413.0;
constexpr double kFanHeatPerHp = 1909.5735; // Btu/h per hp, before the motor efficiency
// Share of full flow assumed for a variable-volume fan in every heating bin.
constexpr double kHeatingFanPlr = 0.25;
constexpr double kCycleLossWeight = 0.25;
constexpr double kHeatingFanKwPerHp = 0.5595;

void HeatPumpBin(const CALC_MODEL& m, HEAT_BIN& b)
{
    b.QIntgCoef = HeatPumpCapacityCurve(b.OADB);
    b.QIntg = b.QIntgCoef * m.dHeatCap;
    // Capacity beyond the loss costs up to a quarter through cycling. With 40000 Btu/h available
    // and a loss of 20000, the factor is 1 - 0.25 * (1 - 0.5) = 0.875, which leaves 35000.
    b.CycleFactor = b.QIntg > b.HeatLoss ? 1 - kCycleLossWeight * (1 - b.HeatLoss / std::max(b.QIntg, 1.0)) : 1;
    b.QAdj = b.CycleFactor * b.QIntg;
    if (IsUsableDivisor(m.dHeatEff)) {
        // The COP is scaled by capacity / (capacity - fan heat). A fan efficiency of 0
        // counts as no fan heat, and a fan heat equal to the capacity gives no input,
        // so that neither yields an infinite or undefined result.
        const double fanHeat = SafeDiv(m.dFanHP * kFanHeatPerHp, m.dFanEff);
        // A capacity of 50000 with fan heat of 10000 gives 50000 / 40000 = 1.25, which lowers the
        // input by a fifth.
        const double scale = SafeDiv(m.dHeatCap, m.dHeatCap - fanHeat);
        b.QInput = SafeDiv(b.QAdj, kBtuhPerKw * m.dHeatEff * scale);
    } else {
        b.QInput = 0;
    }
    // The loss is above 0 here, so an adjusted capacity of 0 takes the branch with 1 and is never
    // divided by.
    b.FractionHr = b.HeatLoss < b.QAdj ? b.HeatLoss / b.QAdj : 1;
    // The shortfall is met one to one by electric heat: 10000 Btu/h short adds about 2.93 kW.
    b.QSupp = b.HeatLoss > b.QAdj ? (b.HeatLoss - b.QAdj) * kKwPerBtuh : 0;
    b.EHtg = (b.FractionHr * b.QInput + b.QSupp) * b.Hours;
}

// A capacity of 34130 Btu/h is 10 kW; a loss of 17065 runs it half the time, so 100 hours use 500
// kWh. Loss beyond the capacity is not made up, unlike in HeatPumpBin.
void ResistanceBin(const CALC_MODEL& m, HEAT_BIN& b)
{
    b.FractionHr = m.dHeatCap < b.HeatLoss ? 1 : b.HeatLoss / m.dHeatCap;
    b.QInput = m.dHeatCap * kKwPerBtuh;
    b.EHtg = b.QInput * b.FractionHr * b.Hours;
}

// Fuel input over a bin's hours at low fire; 0 when the low-fire efficiency is 0.
double LowFireInput(const CALC_MODEL& m, const HEAT_BIN& b)
{
    return b.Hours * b.FractionHr * SafeDiv(m.dLowFireCap, m.dLowFireEff);
}

void FuelFiredBins(const CALC_MODEL& m, HeatBins& bins)
{
    // The low-fire limit scales with the largest loss of this pass: low fire 40000, full fire
    // 100000 and a largest loss of 80000 give 32000.
    double maxLoss = 0;
    for (const HEAT_BIN& b : bins)
        maxLoss = std::max(maxLoss, b.HeatLoss);
    // A zero full-fire capacity gives a low-fire threshold of 0.
    const double lowThreshold = SafeDiv(m.dLowFireCap, m.dHeatCap) * maxLoss;

    // Efficiency line through the mid-fire and full-fire points.
    double a = m.dHeatEff;
    double slope = 0;
    if (IsUsableDivisor(m.dHeatCap - m.dMidFireCap)) {
        // The intercept and slope give efficiency by output. Mid fire 50000 at 0.84 and full fire
        // 100000 at 0.80 give a = 0.88 and a slope of -0.0000008, so 0.82 at 75000. Equal
        // capacities keep the full-fire efficiency throughout.
        a = m.dMidFireEff - SafeDiv(m.dMidFireCap * (m.dHeatEff - m.dMidFireEff), m.dHeatCap - m.dMidFireCap);
        slope = SafeDiv(m.dHeatEff - a, m.dHeatCap);
    }

    for (HEAT_BIN& b : bins) {
        // Skipped bins keep the zeros of the reset, and a positive loss means a zero capacity
        // below is never a divisor.
        if (b.HeatLoss <= 0)
            continue;
        b.FractionHr = m.dHeatCap < b.HeatLoss ? 1 : b.HeatLoss / m.dHeatCap;
        b.QInput = m.dHeatCap * kKwPerBtuh;
        if (!IsUsableDivisor(m.dHeatEff)) {
            b.EHtg = 0;
            continue;
        }
        const double fullFire = b.Hours * b.FractionHr * m.dHeatCap / m.dHeatEff;
        if (m.iBoilerType == ON_OFF) {
            b.EHtg = fullFire;
        } else if (m.iBoilerType == HI_LO) {
            if (b.HeatLoss > lowThreshold) {
                b.EHtg = fullFire;
            } else {
                b.FractionHr = m.dLowFireCap < b.HeatLoss ? 1 : b.HeatLoss / m.dLowFireCap;
                b.EHtg = LowFireInput(m, b);
            }
        } else if (b.HeatLoss > m.dMidFireCap || b.HeatLoss > m.dLowFireCap) {
            // Output follows the loss up to full capacity, so the burner counts as running the
            // whole hour and FractionHr becomes 1.
            const double q = b.FractionHr * m.dHeatCap;
            // An efficiency line that reaches 0 gives no fuel figure rather than an infinite one.
            b.EHtg = b.Hours * SafeDiv(q, a + slope * q);
            b.FractionHr = 1;
        } else {
            // The loss is no more than the low-fire capacity here, so the burner cycles at low
            // fire for a fraction of at most 1.
            b.FractionHr = SafeDiv(b.HeatLoss, m.dLowFireCap);
            b.EHtg = LowFireInput(m, b);
        }
    }
}

} // namespace

double HeatPumpCapacityCurve(double dryBulb)
{
    // Outside these limits the fifth-degree polynomial is not evaluated: a 67 F bin uses the value
    // at 62 F.
    const double t = std::clamp(dryBulb, 2.0, 62.0);
    return 0.336438130810018 + 0.008463192993451 * t + 0.000849483168773 * t * t - 0.000056708864664 * t * t * t
           + 0.000001294289044 * t * t * t * t - 0.000000009426848 * t * t * t * t * t;
}

void CalcHeatingLoads(const CALC_MODEL& model, const CoolBins& coolBins, const BinHoursTable& hours, HeatBins& occupied,
                      HeatBins& unoccupied)
{
    for (int i = 0; i < kBinCount; ++i)
        occupied[i].Hours = hours[i].occHours;
    CalcHeatingBins(model, coolBins, occupied, (model.dPlugOcc + model.dLightOcc) * kWattsToBtuh + model.dPeopleSens,
                    model.dOccVent * kSensibleFactor, model.dOccHeatSetpt);

    for (int i = 0; i < kBinCount; ++i)
        unoccupied[i].Hours = hours[i].unoccHours;
    // Unoccupied hours have no people gain and no ventilation.
    CalcHeatingBins(model, coolBins, unoccupied, (model.dPlugUnocc + model.dLightUnocc) * kWattsToBtuh, 0,
                    model.dUnoccHeatSetpt);
}

void CalcHeatingBins(const CALC_MODEL& model, const CoolBins& coolBins, HeatBins& bins, double internalGain,
                     double ventConductance, double setpoint)
{
    for (int i = 0; i < kBinCount; ++i) {
        HEAT_BIN& b = bins[i];
        const double hours = b.Hours;
        // Only the hours survive the reset; otherwise bins skipped later would keep energy from
        // the previous run.
        b = HEAT_BIN{};
        b.Hours = hours;
        b.OADB = coolBins[i].OADB;
        b.TBal = 0;
        b.TempDelta = setpoint - b.OADB;
        // At 70 F indoors and 32 F outdoors, a conductance of 1000 loses 38000; gains of 8000 and
        // sun of 5000 leave 25000. A negative balance counts as no loss.
        const double loss = b.TempDelta * (model.dShellUA + model.dRoofUA + ventConductance) - internalGain
                            - coolBins[i].SolarGlassGain;
        b.HeatLoss = loss > 0 ? loss : 0;
    }

    bool withFan = true;
    if (model.iHeatSource == 2) {
        FuelFiredBins(model, bins);
    } else {
        // Electric heating. Heat types other than the heat pump and the two resistance
        // kinds are run as resistance heat with a fan.
        for (HEAT_BIN& b : bins) {
            if (b.HeatLoss <= 0)
                continue;
            if (model.iHeatType == HEATPUMP)
                HeatPumpBin(model, b);
            else
                ResistanceBin(model, b);
        }
        withFan = model.iHeatType != ELEC_RESIST_NO_FANS;
    }
    if (withFan)
        CalcHeatingFanPower(model, bins);
}

void CalcHeatingFanPower(const CALC_MODEL& model, HeatBins& bins)
{
    const bool constantVolume = model.iFanVolCtl == 0;
    for (HEAT_BIN& b : bins) {
        b.FanPLR = kHeatingFanPlr;
        if (constantVolume) {
            b.FanFFLP = 1;
            b.FanPLR = 1;
        } else {
            b.FanFFLP = FanCurve(model.iFanControl, kHeatingFanPlr);
        }
        if (b.HeatLoss > 0 && IsUsableDivisor(model.dFanEff)) {
            b.FNPWR = model.dFanHP * b.FanFFLP * kHeatingFanKwPerHp / model.dFanEff;
        } else {
            // A bin without heat loss, or a fan without usable efficiency, gets no fan power or
            // part-load figures.
            b.FanPLR = b.FanFFLP = b.FNPWR = 0;
        }
        b.FanEnergy = b.Hours * b.FNPWR;
        // A bin with no hours must not show a fan power either.
        if (b.FanEnergy == 0)
            b.FNPWR = 0;
    }
}

} // namespace vorn::engine
