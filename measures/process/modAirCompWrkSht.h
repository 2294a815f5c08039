#pragma once
// The air compressor measure computed by the estimation worksheet: its record
// (the AirCompressorMeasure and HoursPerMonth rows), the control methods, the
// two worksheet columns (baseline and proposed, per unit) and the compressor
// library baseline that the results sheet stores.
//
// Pressures are psig, flows ACFM, efficiencies percent (93.6), hours those of
// one unit. The calculations take their reference values as arguments and are
// pure; the Get/Load/Save functions run on WorkingConnection with bound values.

#include <QString>

#include <array>
#include <vector>

class QComboBox;

// One measure's compressed-air data.
struct AirCompRecord {
    qint16 NumUnits = 0;
    QString Description;
    QString CompManuf;
    QString CompModel;
    qint16 CompType = 0;    // CompType.ID
    qint16 CompControl = 0; // control method code 1-4, 0 none
    float CompStorage = 0;  // cubic feet
    float CompPressure = 0; // rated full-load pressure
    float CompAirFlow = 0;  // rated full-load flow
    float CompBHP = 0;      // rated full-load brake horsepower
    QString MotorManuf;
    QString MotorModel;
    float MotorHP = 0;
    float MotorRPM = 0;
    float MotorServFactor = 0;
    qint16 MotorEncl = 0; // 0 ODP, 1 TEFC / TXPL
    float MotorNomEff = 0;
    float OpPressure = 0;
    std::array<float, 13> MonthlyHours{}; // 1 January ... 12 December; 0 unused
};

// One worksheet column, per unit.
struct AirWorksheetColumn {
    float FullLoadBhp100 = 0;     // full-load bhp per 100 ACFM at the column's reference pressure
    float CorrectedBhp100 = 0;    // the same corrected to OpPressure
    float ThreeQuarterBhp100 = 0; // bhp per 100 ACFM at three-quarter load
    float ThreeQuarterFlow = 0;   // the flow the kW is computed for
    float MotorAvgKW = 0;
    float UnitAnnualKWh = 0;
};

// Control method codes.
enum AirCompControl : qint16 {
    kControlInletModNoUnload = 1,
    kControlInletModUnload = 2,
    kControlVariableDisplacement = 3,
    kControlLoadUnload = 4,
};

// The list text of a control code; empty for any other code.
QString ControlMethodText(qint16 control);
// 0.923 for codes 1 and 2, 0.814 for 3 and 4, 0 otherwise.
float GetThreeQuarterLoadFactor(qint16 control);
// Months 1 to 12, summed in single precision.
float SumMonthlyHours(const std::array<float, 13>& monthlyHours);
// Type list positions 0 and 1 get the four control methods with position
// controlIndex selected (none when it is out of range); every other position
// gets "Load/Unload" alone, selected.
void FillControlMethodList(QComboBox* combo, qint16 typeIndex, qint16 controlIndex);
// The compressor types (CompType's descriptions in ID order, blank ones left
// out) in the list, none selected; the list signals no change while filling.
void FillCompTypeList(QComboBox* combo);
// Selects a stored control method: "Load/Unload" by its text, any other by
// its position (none when out of range).
void SelectControlMethod(QComboBox* combo, qint16 control);

// The adiabatic compression-power ratio of P to Pref (psig); 0 when the
// reference pressure gives no compression (Pref 0) or the ratio is no number.
double AirPressureRatio(double P, double Pref);

// The worksheet columns. epactEfficiency is the baseline motor's minimum
// efficiency, -1 when there is none.
void CalcBaselineAirWorksheet(const AirCompRecord& record, float epactEfficiency, AirWorksheetColumn& column);
// The same, with the efficiency read from EPACTEfficiency for the record's motor.
void CalcBaselineAirWorksheet(const AirCompRecord& record, AirWorksheetColumn& column);
// A rated pressure of 0 with an operating pressure above it gives a corrected
// value of 0 (and so no kW), not a division by zero.
void CalcProposedAirWorksheet(const AirCompRecord& record, AirWorksheetColumn& column);

// ---------------------------------------------------------------- compressor library
// One CompressorLib row of the record's size, type and control.
struct CompressorLibRow {
    double RatedPressure = 0;
    double SpecPackagePower = 0; // kW per 100 ACFM at full load and rated pressure
};

// The library baseline of all units.
struct AirLibraryBaseline {
    bool Found = false; // false: no rated pressures bracket OpPressure (or a zero power); kW and kWh are 0
    double KW = 0;
    double KWh = 0;
};

// The library keys of a record: HP rounded to whole hp, the control code, and
// the type with its remaps (type 2 at 140 psig rated or less reads type 1;
// type 5 with a motor of 75 hp or less reads type 4).
qint16 CompressorLibHP(const AirCompRecord& record);
qint16 CompressorLibType(const AirCompRecord& record);
// The specific package power at opPressure from the rows, in their order: the
// nearer of the lowest rated pressure at or above it and the highest at or
// below it (a tie takes the upper), corrected to opPressure. found is false,
// and the result 0, when one side has no row or a zero power.
double CompressorLibSpecificPower(const std::vector<CompressorLibRow>& rows, float opPressure, bool& found);
AirLibraryBaseline CalcLibraryBaseline(const AirCompRecord& record, const std::vector<CompressorLibRow>& rows);
// The rows of CompressorLib for the record's keys, in table order.
std::vector<CompressorLibRow> GetCompressorLibRows(const AirCompRecord& record);

// ---------------------------------------------------------------- results
// The savings of the results sheet as it shows them: the kW saving (baseline
// less proposed, as stored) to the tenth, the kWh saving (as stored) whole,
// and the incentive stored with them, that kWh saving as shown at the rate,
// in whole cents. A loss keeps its minus sign.
struct AirCompSavings {
    double SaveKW = 0;
    double SaveKWh = 0;
    double Incentive = 0;
};
AirCompSavings CalcAirCompSavingsFigures(double baseKW, double baseKWh, double propKW, double propKWh, double rate);

// ---------------------------------------------------------------- record
// Leaves the record's fields as they were when the measure has no
// AirCompressorMeasure row; twelve zero months when its hours row is missing.
void LoadAirCompMeasure(qint16 measureID, AirCompRecord& record);
// page 1: the compressor fields; page 2: also the motor fields, OpHoursID and
// the months. Writes nothing when the measure has no AirCompressorMeasure row.
void SaveAirCompMeasure(qint16 measureID, const AirCompRecord& record, qint16 page);
// Writes the months into HoursPerMonth row hoursID, adding it when missing.
void SaveHoursPerMonth(qint16 hoursID, const AirCompRecord& record);

// ---------------------------------------------------------------- sheets
// The pressure window of a compressor type, psig, bounds included: types 1
// and 2 100-200, 3 80-150, 4 and 5 80-125, any other type 0-0.
bool PressureInTypeWindow(qint16 compType, float pressure);
// Asks whether to go on with an operating pressure that does not suit the
// motor size, compressor type and control method; true when the user said Yes.
bool ContinueWithInvalidPressure();
