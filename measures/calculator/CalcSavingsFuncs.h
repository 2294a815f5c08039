#pragma once
// The reference-table calculator record of a lighting retrofit (type 1),
// cooling-unit (2) or supply-fan drive (3) measure: building type, city and
// up to 20 line items of existing and proposed equipment, with its load and
// save against CalcMeasure / CalcDetail and the reference lookups of kW per
// unit and hours. Everything works on WorkingConnection; database failures
// pass on to the caller.

#include <QString>

#include <array>

constexpr int kCalcLineItems = 20;
constexpr int kCalcExisting = 1;
constexpr int kCalcProposed = 2;

struct CalcLineItem {
    // Indexed by side: [1] existing, [2] proposed ([0] unused).
    std::array<qint16, 3> EquipCode{};
    std::array<qint16, 3> Quantity{};
    std::array<double, 3> Demand{};   // kW per unit
    double Hours = 0;                 // looked up, never stored
};

struct CalcRecord {
    qint32 MeasureTypeID = 0;
    qint16 BuildingType = 0;
    qint16 City = 0;
    std::array<CalcLineItem, kCalcLineItems + 1> LineItems{};   // 1 to 20
};

// BuildingType, City and every line item to 0; MeasureTypeID stays.
void ClearCalcRecord(CalcRecord& record);
// Fills the record from the measure's rows; set MeasureTypeID first. When
// the stored type differs from it (or there is no CalcMeasure row) the
// measure's CalcDetail rows are deleted and no line items are loaded.
void LoadCalcMeasure(qint16 measureID, CalcRecord& record);
// Writes the record: the CalcMeasure row (added when missing) and one
// CalcDetail row per line item with a code on either side.
void SaveCalcMeasure(qint16 measureID, const CalcRecord& record);
// Hours and kW per unit of one line item from the reference tables; 0 where
// no reference row matches.
void LookupCalcHours(CalcRecord& record, int lineItem);
void LookupCalcDemand(CalcRecord& record, int lineItem);
// BuildingTypeCS.LetterCode of the building type; "" when none.
QString GetBuildingLetterCode(qint16 buildingTypeID);
