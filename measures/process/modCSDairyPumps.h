#pragma once
// The dairy vacuum pump measure: its record (the DairyPumpMeasure row), the
// code lists the sheets offer, the vacuum pump type factors, the motor
// efficiency tables and the savings calculation with the demand reductions
// of the milking and the wash cycle. All constants are the programme's own.

#include <QString>

struct CALC_RESULTS;

// One measure's pumps; "E" the existing system, "P" the proposed one.
struct DairyPumpRecord {
    QString Location;
    qint16 OpHoursPerDayE = 0;
    qint16 PrimPumpSizeE = 0;    // pump size code 1-14, 0 none
    qint16 PrimTypeofMotorE = 0; // 1 NEPA, 2 premium, 0 none
    qint16 AddPumpSizeE = 0;     // pump size code of each additional motor
    qint16 AddPumpNumE = 0;
    qint32 VacuumTypeE = 0; // 1-4, 0 none
    qint16 OpHoursPerDayP = 0;
    qint16 PrimPumpSizeP = 0;
    qint16 PrimTypeofMotorP = 0;
    qint16 PrimASDInstalledP = 0; // 1 drive on the proposed primary motor
    qint16 AddTypeofServiceP = 0; // 1-3, 0 none
    qint32 VacuumTypeP = 0;
    QString Description;
    double MilkingReductionkW = 0;
    double WashReductionkW = 0;
};

// Horsepower of a pump size code (1 "0" ... 14 "50"); 0 for any other code.
double GetDairyPumpSizeHP(qint16 code);
// Names of the codes; empty for any other code.
QString GetDairyMotorTypeName(qint16 code);
QString GetDairyServiceName(qint16 code);
QString GetVacuumPumpTypeName(qint32 code);
// Relative power of a vacuum pump type (Turbine 1); 1 for any other code.
double GetVacuumTypeFactor(qint32 code);
// Full-load efficiency in percent by horsepower; 0 for a size not in the tables.
double GetStandardMotorEfficiency(double hp);
double GetPremiumMotorEfficiency(double hp);
double GetNepaMotorEfficiency(double hp);

// Leaves the record as it was when the measure has no row.
void LoadDairyPumpMeasure(qint16 measureID, DairyPumpRecord& record);
// Writes every data column, adding the row when it is missing.
void SaveDairyPumpMeasure(qint16 measureID, const DairyPumpRecord& record);

// Fills the savings record's hours, kW, kWh and therms (not the full-load
// hours) and the record's two demand reductions. Annual hours are computed
// in double precision, so any hours per day give their product.
DairyPumpRecord& CalcDairyPumpSavings(DairyPumpRecord& record, CALC_RESULTS& results);
