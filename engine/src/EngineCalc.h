#pragma once
// One engine object's state and its four operations, for each equipment record.

#include "BinRun.h"
#include "EngineModel.h"

namespace vorn::engine {

// Reductions of the two runs into the result record, one per class.
void ReduceResults(const CALC_MODEL& b, const CALC_MODEL& p, const BOILER_MODEL& baselineRecord,
                   CALC_RESULTS& results);
void ReduceResults(const CALC_MODEL& b, const CALC_MODEL& p, const HVAC_MODEL& baselineRecord,
                   CALC_RESULTS& results);
void ReduceResults(const CALC_MODEL& b, const CALC_MODEL& p, const VSD_MODEL& baselineRecord,
                   CALC_RESULTS& results);

// Runs the baseline and then the proposed model with the object's scratch areas.
void RunBaselineAndProposed(CALC_MODEL& baseline, const WEEK_SCHEDULE& baselineSchedule,
                            const WEEK_SCHEDULE& proposedSchedule, CALC_MODEL& proposed, CoolBins& coolBins,
                            HeatBins& heatOcc, HeatBins& heatUnocc);

WEEK_SCHEDULE EmptyWeekSchedule();

template <class Equipment>
class EngineCalc {
public:
    void SetBldgParams(const BLDG_MODEL& bldg, const WALL_MODEL& walls, const WINDOW_MODEL& windows,
                       const DOOR_MODEL& doors, const BLDG_HVAC_MODEL& hvac);
    void SetBaselineParams(const Equipment& record);
    void SetProposedParams(const Equipment& record);
    void CalcResults(CALC_RESULTS& results);

    const CALC_MODEL& Baseline() const { return m_baseline; }
    const CALC_MODEL& Proposed() const { return m_proposed; }
    const WEEK_SCHEDULE& BaselineSchedule() const { return m_baselineSchedule; }
    const WEEK_SCHEDULE& ProposedSchedule() const { return m_proposedSchedule; }

private:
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
