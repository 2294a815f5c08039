#pragma once
// The reference-table calculator record of a lighting retrofit (type 1),
// cooling-unit (2) or supply-fan drive (3) measure: building type, city and
// up to 20 line items of existing and proposed equipment, with its load and
// save against CalcMeasure / CalcDetail and the reference lookups of kW per
// unit and hours. Everything works on WorkingConnection; database failures
// pass on to the caller.

#include "VornEngineRecords.h"

#include <QString>

class QWidget;

#include <array>

constexpr int kCalcLineItems = 20;
constexpr int kCalcExisting = 1;
constexpr int kCalcProposed = 2;

struct CalcLineItem {
    // Indexed by side: [1] existing, [2] proposed ([0] unused).
    std::array<qint16, 3> EquipCode{};
    std::array<qint16, 3> Quantity{};
    std::array<double, 3> Demand{}; // kW per unit
    double Hours = 0;               // looked up, never stored
};

struct CalcRecord {
    qint32 MeasureTypeID = 0;
    qint16 BuildingType = 0;
    qint16 City = 0;
    std::array<CalcLineItem, kCalcLineItems + 1> LineItems{}; // 1 to 20
};

// BuildingType, City and every line item to 0; MeasureTypeID stays.
void ClearCalcRecord(CalcRecord& record);
// The line items that loading a record removed: those stored for another
// measure type than the measure's type now.
struct CalcLinesRemoved {
    qint32 count = 0;      // rows deleted; 0 when nothing was removed
    qint32 storedType = 0; // the measure type they were entered for
};
// Fills the record from the measure's rows; set MeasureTypeID first. When
// the stored type differs from it (or there is no CalcMeasure row) the
// measure's CalcDetail rows are deleted, no line items are loaded and the
// result says how many were removed.
CalcLinesRemoved LoadCalcMeasure(qint16 measureID, CalcRecord& record);
// Why the removed lines went, as the reason of a measure not computed (one
// sentence in lower case), and as the message of the line-item sheet.
QString CalcLinesRemovedReason(const CalcLinesRemoved& removed, qint32 measureTypeID);
QString CalcLinesRemovedMessage(const CalcLinesRemoved& removed, qint32 measureTypeID);
// True when a line item of the record names equipment on either side.
bool CalcRecordHasLines(const CalcRecord& record);
// Writes the record: the CalcMeasure row (added when missing) and one
// CalcDetail row per line item with a code on either side.
void SaveCalcMeasure(qint16 measureID, const CalcRecord& record);
// Hours and kW per unit of one line item from the reference tables; 0 where
// no reference row matches.
void LookupCalcHours(CalcRecord& record, int lineItem);
void LookupCalcDemand(CalcRecord& record, int lineItem);
// BuildingTypeCS.LetterCode of the building type; "" when none.
QString GetBuildingLetterCode(qint16 buildingTypeID);

// The totals of a record, unrounded: for each side (baseline existing,
// proposed) the kW (quantity x kW per unit), the hours of all lines and the
// kWh (quantity x kW per unit x hours) over lines 1 to 20; no therms.
CALC_RESULTS TotalCalcRecord(const CalcRecord& record);
// The heading of the quantity columns: "Quantity", "Total Tons" (cooling
// units) or "Total HP" (drives).
QString CalcQuantityHeading(qint32 measureTypeID);
// What the pages put before every equipment code: "A" for cooling units,
// "V" for drives, nothing for lighting.
QString CalcCodePrefix(qint32 measureTypeID);
// The title of the reference-table pages of a measure type: "Reference
// Tables - Lighting Retrofit", "... - HVAC Replacement" (the cooling label of
// the programme year), "... - HVAC VSDs"; the method's name for another type.
QString CalcTableTitle(qint32 measureTypeID);

// ---------------------------------------------------------------- conversion of a measure
// Results of BuildCalcRecordFromMeasure.
enum CalcConversionResult : qint32 {
    kConversionBuilt = 0,       // the record holds the measure (or stays cleared for another type)
    kConversionCancelled = 1,   // lighting: the building type prompt was cancelled
    kConversionNoEquipment = 2, // cooling unit or drive: no reference entry for the equipment
    kConversionNoBuilding = 3,  // cooling unit or drive: no building found for the measure
};

// The VSDDescriptionCS code of a drive's motor size band: below 10 hp "5",
// below 20 "10", below 50 "20", else "50".
QString DriveSizeBandCode(double hp);

// Fills the record with the line items of a lighting retrofit, cooling-unit
// or supply-fan drive measure entered on its own pages, and looks up their
// hours and kW per unit; writes nothing. A lighting measure asks for the
// building type in a list prompt in front of owner.
qint32 BuildCalcRecordFromMeasure(qint16 measureID, CalcRecord& record, QWidget* owner = nullptr);

// The coefficient of performance a reference cooling entry's description
// states: the number in the first six characters after its first "=", read
// as a seasonal energy efficiency ratio. False (cop untouched) when the
// description has no "=" or no number follows it.
bool ParseReferenceCOP(const QString& description, double& cop);
