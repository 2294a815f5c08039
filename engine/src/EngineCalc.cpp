/*
 * Keeps the last accepted input records, builds a baseline and a proposed model from them, runs
 * both through the bin model and reduces the pair to one result record. Each Set operation applies
 * its records at once, so CalcResults only runs the models as they stand. The baseline runs first
 * and the proposed case second, through the same three bin arrays. The equipment type selects the
 * ReduceResults overload at compile time, and a boiler also gets its run flag there.
 */
#include "EngineCalc.h"

#include "ModelTranslation.h"
#include "RecordChecks.h"

#include <algorithm>
#include <type_traits>

namespace vorn::engine {

namespace {

// Adds the ten occupied and ten unoccupied slots; they are cleared before each run, so the sum
// belongs to a single run.
double HistogramHours(const CALC_MODEL& m)
{
    double sum = 0;
    for (int k = 0; k < 10; ++k)
        sum += m.dFanHoursUnocc[k] + m.dFanHoursOcc[k];
    return sum;
}

// Applied to the proposed fan figures only: 100 kW is reported as 104 kW.
constexpr double kProposedFanAllowance = 1.04;

} // namespace

// Slots hold the characters '0' and '1', so zero-filled memory would not be a valid unoccupied
// week.
WEEK_SCHEDULE EmptyWeekSchedule()
{
    WEEK_SCHEDULE s;
    for (auto& day : s.slots)
        std::fill(std::begin(day), std::end(day), '0');
    return s;
}

// Boilers report therms and hours only; the other fields keep the defaults set by the reset. The
// unnamed record serves only to select this overload.
void ReduceResults(const CALC_MODEL& b, const CALC_MODEL& p, const BOILER_MODEL&, CALC_RESULTS& r)
{
    r = CALC_RESULTS{};
    r.dBaselineTherms = b.dThermsUnocc + b.dThermsOcc;
    r.dBaselineHourMod = b.dHeatHoursUnocc + b.dHeatHoursOcc;
    r.dProposedTherms = p.dThermsUnocc + p.dThermsOcc;
    r.dProposedHourMod = p.dHeatHoursUnocc + p.dHeatHoursOcc;
}

void ReduceResults(const CALC_MODEL& b, const CALC_MODEL& p, const HVAC_MODEL&, CALC_RESULTS& r)
{
    r = CALC_RESULTS{};
    r.dBaselineKW = b.dPeakPlantKw;
    r.dBaselineKWH = b.dPlantKwh;
    r.dBaselineHourMod = b.dHourMod;
    r.dBaselineHourFL = b.dHourFL;
    r.dProposedKW = p.dPeakPlantKw;
    r.dProposedKWH = p.dPlantKwh;
    r.dProposedHourMod = p.dHourMod;
    r.dProposedHourFL = p.dHourFL;
}

// The baseline kW is taken from the entered record, not from the run. The proposed kW is the
// larger of the two fan peaks with the allowance: peaks of 10 and 12 kW give 12 * 1.04 = 12.48 kW.
void ReduceResults(const CALC_MODEL& b, const CALC_MODEL& p, const VSD_MODEL& baselineRecord, CALC_RESULTS& r)
{
    r = CALC_RESULTS{};
    r.dBaselineKW = baselineRecord.dFanKw;
    r.dBaselineKWH = b.dHeatFanKwh + b.dFanKwh;
    r.dBaselineHourMod = HistogramHours(b);
    r.dProposedKW = std::max(p.dPeakFanKw, p.dPeakHeatFanKw) * kProposedFanAllowance;
    r.dProposedKWH = (p.dHeatFanKwh + p.dFanKwh) * kProposedFanAllowance;
    r.dProposedHourMod = HistogramHours(p);
}

void RunBaselineAndProposed(CALC_MODEL& baseline, const WEEK_SCHEDULE& baselineSchedule,
                            const WEEK_SCHEDULE& proposedSchedule, CALC_MODEL& proposed, CoolBins& coolBins,
                            HeatBins& heatOcc, HeatBins& heatUnocc)
{
    double modHoursOcc = 0;
    double modHoursUnocc = 0;
    // The histograms live in the models, which outlast a calculation, so they are cleared to start
    // every run from zero.
    baseline.dFanHoursOcc.fill(0);
    baseline.dFanHoursUnocc.fill(0);
    RunBinModel(baseline, baselineSchedule, coolBins, heatOcc, heatUnocc, modHoursOcc, modHoursUnocc);

    modHoursOcc = 0;
    modHoursUnocc = 0;
    proposed.dFanHoursOcc.fill(0);
    proposed.dFanHoursUnocc.fill(0);
    RunBinModel(proposed, proposedSchedule, coolBins, heatOcc, heatUnocc, modHoursOcc, modHoursUnocc);
}

template <class Equipment>
bool EngineCalc<Equipment>::SetBldgParams(const BLDG_MODEL& bldg, const WALL_MODEL& walls, const WINDOW_MODEL& windows,
                                          const DOOR_MODEL& doors, const BLDG_HVAC_MODEL& hvac)
{
    // The five records are accepted or refused as one set: a NaN in the windows record also leaves
    // the stored walls unchanged.
    const bool accepted = IsFiniteRecord(bldg) && IsFiniteRecord(walls) && IsFiniteRecord(windows)
                          && IsFiniteRecord(doors) && IsFiniteRecord(hvac);
    if (accepted) {
        m_bldg = bldg;
        m_walls = walls;
        m_windows = windows;
        m_doors = doors;
        m_hvac = hvac;
    }
    ApplyBuilding();
    return accepted;
}

template <class Equipment>
bool EngineCalc<Equipment>::SetBaselineParams(const Equipment& record)
{
    const bool accepted = IsFiniteRecord(record);
    if (accepted)
        m_baselineRecord = record;
    ApplyBaseline();
    return accepted;
}

template <class Equipment>
bool EngineCalc<Equipment>::SetProposedParams(const Equipment& record)
{
    const bool accepted = IsFiniteRecord(record);
    if (accepted)
        m_proposedRecord = record;
    ApplyProposed();
    return accepted;
}

template <class Equipment>
bool EngineCalc<Equipment>::CalcResults(CALC_RESULTS& results)
{
    if constexpr (std::is_same_v<Equipment, BOILER_MODEL>) {
        // Or-ing the flag in leaves the other option bits alone and has no further effect on a
        // repeated calculation.
        m_baseline.iOptions |= kBoilerRunFlag;
        m_proposed.iOptions |= kBoilerRunFlag;
    }
    RunBaselineAndProposed(m_baseline, m_baselineSchedule, m_proposedSchedule, m_proposed, m_coolBins, m_heatOcc,
                           m_heatUnocc);
    // Reducing into a local record means the caller receives either a complete finite result or a
    // cleared one.
    CALC_RESULTS computed{};
    ReduceResults(m_baseline, m_proposed, m_baselineRecord, computed);
    // Finite records of absurd magnitude can still overflow; such a result is never handed out.
    if (!IsFiniteRecord(computed)) {
        results = CALC_RESULTS{};
        return false;
    }
    results = computed;
    return true;
}

template <class Equipment>
void EngineCalc<Equipment>::ApplyBuilding()
{
    TranslateBuilding(m_baseline, m_proposed, m_bldg, m_walls, m_windows, m_doors, m_hvac);
}

template <class Equipment>
void EngineCalc<Equipment>::ApplyBaseline()
{
    OverlayEquipment(m_baseline, m_baselineRecord);
    // The schedule is rebuilt together with the overlay, so model and on/off times come from the
    // same record.
    BuildWeekSchedule(m_baselineSchedule, m_baselineRecord.dOnTime, m_baselineRecord.dOffTime);
}

template <class Equipment>
void EngineCalc<Equipment>::ApplyProposed()
{
    OverlayEquipment(m_proposed, m_proposedRecord);
    BuildWeekSchedule(m_proposedSchedule, m_proposedRecord.dOnTime, m_proposedRecord.dOffTime);
}

// The member definitions are visible only here, so another equipment type needs a line here, its
// extern declaration in the header and a ReduceResults overload.
template class EngineCalc<BOILER_MODEL>;
template class EngineCalc<HVAC_MODEL>;
template class EngineCalc<VSD_MODEL>;

} // namespace vorn::engine
