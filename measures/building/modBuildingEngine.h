#pragma once
// The engine runs of the building measures: the measure's building
// description (a prototype or custom building definition, scaled to the
// conditioned area and placed in its weather zone) runs through the engine
// with a baseline and a proposed equipment record on the measure's week.
//
// The results sheets of the cooling-unit, economizer, supply-fan drive and
// space-heating boiler measures load their inputs with LoadBuildingRunInputs,
// fill their equipment records, call their run and store the savings record
// only when the run returns true. A failed run leaves the savings record as
// it was; the reason is given in *why, for the sheet's one message.

#include "VornEngineRecords.h"

#include <QString>
#include <QStringList>

// The building inputs of one measure's run.
struct BuildingRunInputs {
    qint16 iBldgDefID = 0;      // BuildingDetail.BldgType: the building definition
    qint16 iWeatherCode = 0;    // WeatherZone.ZoneID of BuildingDetail.City; -1 when none
    double dCondArea = 0;       // BuildingDetail.ConditionedArea, ft2
    qint16 iStartStopTimes = 0; // BuildingDetail.StartStopTimes
    bool described = false;     // the measure's BuildingDetail row was found
};

// Why a run gave no figures.
enum class EngineRunError {
    None,
    NoLocation,        // the weather code names no station of the engine
    EngineUnavailable, // the engine component is not registered or cannot be created
    EngineFailed,      // the engine refused the records or its calculation failed
};

// The measure's type table by measure type: HVACMeasure (2), VSDMeasure (3),
// EconoCycleMeasure (9), BoilerMeasure (any other type).
QString BuildingMeasureTable(qint32 measureTypeID);

// Reads the measure's building description: the BuildingDetail ID from its
// type row, then definition, weather code, area and schedule ID. A
// description ID below 1 reads nothing and leaves inputs as they are; a
// missing row gives 0 for all four. True when a description was read.
bool LoadBuildingRunInputs(qint16 measureID, const QString& measureTable, BuildingRunInputs& inputs);

// The measure's week: when the schedule ID is 1 or more, the StartStopTimes
// row's on and off times (Monday first; 0 when the row is missing) into the
// baseline record, then copied into the proposed one. Without a schedule ID
// both records keep their times.
void LoadBuildingSchedule(const BuildingRunInputs& inputs, double baselineOn[7], double baselineOff[7],
                          double proposedOn[7], double proposedOff[7]);
template <class Equipment>
void LoadBuildingSchedule(const BuildingRunInputs& inputs, Equipment& baseline, Equipment& proposed)
{
    LoadBuildingSchedule(inputs, baseline.dOnTime, baseline.dOffTime, proposed.dOnTime, proposed.dOffTime);
}

// Annual operating hours of a week of on and off times (hours of the day,
// Monday first): each day with on >= 0 and off > on adds (off - on) hours
// 52.14... times (8760 / 168); a day whose off time is not later than its on
// time (overnight, or equal) adds nothing, as it runs nothing in the engine.
double AnnualHoursOfWeek(const double onTimes[7], const double offTimes[7]);

// The prototype building of the run: the definition's five records, its
// economizer code turned into the engine's, the weather code set and the
// building scaled to the conditioned area.
struct PrototypeBuilding {
    BLDG_MODEL bldg{};
    WALL_MODEL walls{};
    WINDOW_MODEL windows{};
    DOOR_MODEL doors{};
    BLDG_HVAC_MODEL hvac{};
};
PrototypeBuilding ReadPrototypeBuilding(const BuildingRunInputs& inputs);

// The weather code is one of the engine's stations.
bool IsEngineWeatherCode(qint32 weatherCode);

// Cooling units: run A with the existing economizer, run B with the new one,
// on one object; baseline figures from run A, proposed from run B; both kWh
// rounded to whole numbers, halves to even.
bool RunHvacEngine(const BuildingRunInputs& inputs, const HVAC_MODEL& baseline, const HVAC_MODEL& proposed,
                   qint16 econoCycExist, qint16 econoCycNew, CALC_RESULTS& savings, EngineRunError* why = nullptr);
// Economizer: run A without an economizer, run B with the measure's; taken
// over as for cooling units, kWh not rounded. The caller refreshes its
// incentive rate before the run.
bool RunEconoEngine(const BuildingRunInputs& inputs, const HVAC_MODEL& baseline, const HVAC_MODEL& proposed,
                    qint16 econoType, CALC_RESULTS& savings, EngineRunError* why = nullptr);
// Supply-fan drive: one run with the prototype's own economizer; the whole record.
bool RunVsdEngine(const BuildingRunInputs& inputs, const VSD_MODEL& baseline, const VSD_MODEL& proposed,
                  CALC_RESULTS& savings, EngineRunError* why = nullptr);
// Space-heating boiler: as the supply-fan drive, with the boiler class.
bool RunBoilerEngine(const BuildingRunInputs& inputs, const BOILER_MODEL& baseline, const BOILER_MODEL& proposed,
                     CALC_RESULTS& savings, EngineRunError* why = nullptr);

// The inputs of the measure's building that no run can do without and that
// are missing or 0, named for the user: the building description itself, its
// building type, its conditioned area and its operating schedule (the week
// of onTimes and offTimes, as loaded, without any operating hours). Empty
// when the building is complete; the location is the run's own check.
QStringList MissingBuildingInputs(const BuildingRunInputs& inputs, const double onTimes[7], const double offTimes[7]);
// The reason a failed run gives in the messages and in the recalculation's
// report, as one sentence in lower case.
QString EngineRunErrorReason(EngineRunError error);

// The message a results sheet shows (on interactive display only) for a failed run.
QString EngineRunErrorText(EngineRunError error);
// Shows that message when the sheet is displayed interactively; nothing for None.
void ReportEngineRunError(EngineRunError error, bool interactive);
