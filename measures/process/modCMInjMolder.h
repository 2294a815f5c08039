#pragma once
// The injection molding machine measure: its record (the
// InjectionMolderMeasure row), the machine types with their specific energy
// and the savings calculation.

#include <QString>

struct CALC_RESULTS;

// One measure's machines: the existing side first, then the proposed side.
struct InjMolderRecord {
    QString Manufacturer;
    QString ModelNum;
    QString SerialNum;
    qint16 QtyMachine = 0;
    qint16 Type = 0;           // machine type 1-4, 0 none
    double Capacity = 0;       // tons
    double ProductionRate = 0; // lb/hr
    double OpHours = 0;
    QString PropManufacturer;
    QString PropModelNum;
    QString PropSerialNum;
    qint16 PropQtyMachine = 0;
    qint16 PropType = 0;
    double PropCapacity = 0;
    double PropProductionRate = 0;
    double PropOpHours = 0;
};

// Specific energy in kWh per kg of material; 0 for a code outside 1-4.
double GetMolderEnergyFactor(qint16 machineType);
// The machine type's name; empty for a code outside 1-4.
QString GetMachineTypeName(qint16 machineType);

// Leaves the record as it was when the measure has no row.
void LoadInjMolderMeasure(qint16 measureID, InjMolderRecord& record);
// Writes every data column (an empty text as one blank), adding the row when
// it is missing.
void SaveInjMolderMeasure(qint16 measureID, const InjMolderRecord& record);

// Fills the savings record's kW, kWh, therms and hours (not the full-load
// hours). Reads and writes nothing in the database.
void CalcInjMolderSavings(const InjMolderRecord& record, CALC_RESULTS& results);
