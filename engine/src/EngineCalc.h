#pragma once
// One engine object's state and its four operations, for each equipment record.

#include "BinRun.h"
#include "EngineModel.h"

namespace vorn::engine {

// Reductions of the two runs into the result record, one per class.
void ReduceResults(const CALC_MODEL& b, const CALC_MODEL& p, const BOILER_MODEL& baselineRecord, CALC_RESULTS& results);
void ReduceResults(const CALC_MODEL& b, const CALC_MODEL& p, const HVAC_MODEL& baselineRecord, CALC_RESULTS& results);
void ReduceResults(const CALC_MODEL& b, const CALC_MODEL& p, const VSD_MODEL& baselineRecord, CALC_RESULTS& results);

// Runs the baseline and then the proposed model with the object's scratch areas.
void RunBaselineAndProposed(CALC_MODEL& baseline, const WEEK_SCHEDULE& baselineSchedule,
                            const WEEK_SCHEDULE& proposedSchedule, CALC_MODEL& proposed, CoolBins& coolBins,
                            HeatBins& heatOcc, HeatBins& heatUnocc);

WEEK_SCHEDULE EmptyWeekSchedule();

// The four operations of an engine object. A Set operation refuses (returns false
// for) a record holding a NaN or an infinity: the object then keeps the record last
// accepted by that operation and applies it again, so that a following calculation
// computes from the last accepted records. CalcResults returns false, and clears the
// results, when a result would not be a finite number.
template <class Equipment>
class EngineCalc {
public:
    bool SetBldgParams(const BLDG_MODEL& bldg, const WALL_MODEL& walls, const WINDOW_MODEL& windows,
                       const DOOR_MODEL& doors, const BLDG_HVAC_MODEL& hvac);
    bool SetBaselineParams(const Equipment& record);
    bool SetProposedParams(const Equipment& record);
    bool CalcResults(CALC_RESULTS& results);

    const CALC_MODEL& Baseline() const { return m_baseline; }
    const CALC_MODEL& Proposed() const { return m_proposed; }
    const WEEK_SCHEDULE& ProposedSchedule() const { return m_proposedSchedule; }

private:
    void ApplyBuilding();
    void ApplyBaseline();
    void ApplyProposed();

    BLDG_MODEL m_bldg{};
    WALL_MODEL m_walls{};
    WINDOW_MODEL m_windows{};
    DOOR_MODEL m_doors{};
    BLDG_HVAC_MODEL m_hvac{};
    CALC_MODEL m_baseline;
    CALC_MODEL m_proposed;
    Equipment m_baselineRecord{};
    Equipment m_proposedRecord{};
    WEEK_SCHEDULE m_baselineSchedule = EmptyWeekSchedule();
    WEEK_SCHEDULE m_proposedSchedule = EmptyWeekSchedule();
    CoolBins m_coolBins{};
    HeatBins m_heatOcc{};
    HeatBins m_heatUnocc{};
};

extern template class EngineCalc<BOILER_MODEL>;
extern template class EngineCalc<HVAC_MODEL>;
extern template class EngineCalc<VSD_MODEL>;

} // namespace vorn::engine
