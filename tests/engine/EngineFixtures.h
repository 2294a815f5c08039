#pragma once
// A small office building used by several engine tests, and schedule helpers.

#include "ModelTranslation.h"
#include "VornEngineRecords.h"

namespace vorn::engine::fixtures {

struct Building {
    BLDG_MODEL bldg{};
    WALL_MODEL walls{};
    WINDOW_MODEL windows{};
    DOOR_MODEL doors{};
    BLDG_HVAC_MODEL hvac{};
};

// A 10,000 ft2 one-storey office in Sacramento with a DX plant, a gas furnace and a constant fan.
inline Building OfficeBuilding()
{
    Building b;
    b.bldg.iBldgType = SMALLOFFICE;
    b.bldg.iWeatherCode = SACRAMENTO;
    b.bldg.dSqFt = 10000;
    b.bldg.dRoofArea = 10000;
    b.bldg.dRoofRVal = 19;
    b.bldg.iRoofWeight = MEDIUM;
    b.bldg.dRoofAbsorb = 0.7;
    b.bldg.iSuspendCeil = SUSPEND;
    b.bldg.dFloorArea = 10000;
    b.bldg.dFloorRVal = 10;
    b.bldg.iActivityType = MODERATE_OFFICE;
    b.bldg.dNumPeople = 50;
    b.bldg.dLightLoadOcc = 15000;
    b.bldg.dPlugLoadOcc = 7500;
    b.bldg.dLightLoadUnocc = 1500;
    b.bldg.dPlugLoadUnocc = 2000;

    b.walls = {1200, 11, 1200, 11, 800, 11, 800, 11, 12};
    b.windows = {300, 0.6, 0.7, 300, 0.6, 0.7, 200, 0.6, 0.7, 200, 0.6, 0.7, 100, STRANSPARENT};
    b.doors = {40, 2, 40, 2, 0, 0, 0, 0};

    b.hvac.iHVACType = DX;
    b.hvac.dHVACEff = 3.0;
    b.hvac.dHVACCap = 30;
    b.hvac.iEconType = NONE;
    b.hvac.dEconLowLimit = 65;
    b.hvac.dEconLockout = 50;
    b.hvac.iFanControl = CONSTANT;
    b.hvac.dFanHP = 10;
    b.hvac.dFanEff = 90;
    b.hvac.dOccCoolSetpt = 75;
    b.hvac.dUnoccCoolSetpt = 85;
    b.hvac.dOccVent = 1500;
    b.hvac.dUnoccVent = 0;
    b.hvac.iHeatType = NATURAL_GAS;
    b.hvac.dHeatEff = 80;
    b.hvac.dHeatCap = 400000;
    b.hvac.dOccHeatSetpt = 70;
    b.hvac.dUnoccHeatSetpt = 60;
    return b;
}

// Fills a week: Monday-Friday from weekdayOn to weekdayOff, weekends from weekendOn to weekendOff.
template <class Record>
void SetWeek(Record& record, double weekdayOn, double weekdayOff, double weekendOn = 0, double weekendOff = 0)
{
    for (int d = 0; d < 7; ++d) {
        record.dOnTime[d] = d < 5 ? weekdayOn : weekendOn;
        record.dOffTime[d] = d < 5 ? weekdayOff : weekendOff;
    }
}

// A week schedule: Monday-Friday from weekdayOn to weekdayOff, weekends from weekendOn to weekendOff.
inline WEEK_SCHEDULE Week(double weekdayOn, double weekdayOff, double weekendOn = 0, double weekendOff = 0)
{
    HVAC_MODEL record{};
    SetWeek(record, weekdayOn, weekdayOff, weekendOn, weekendOff);
    WEEK_SCHEDULE s;
    BuildWeekSchedule(s, record.dOnTime, record.dOffTime);
    return s;
}

} // namespace vorn::engine::fixtures
