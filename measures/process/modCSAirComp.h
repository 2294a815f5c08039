#pragma once
// The air compressor measure computed by reference tables: its record (the
// route's columns of the AirCompressorMeasure row), the lookups in CompType,
// AnnOpHours and the per-type compressor tables, and the choice of a
// per-type table's demand columns by control method and rated pressure.
//
// Table and column names come from reference data (CompType.sTable) or are
// assembled from parts; each is checked against the database's own tables
// and columns before it is used, and one that does not exist is "not found".

#include <QList>
#include <QString>

#include <optional>

struct CSAirCompRecord {
    qint16 NumUnits = 0;
    qint16 CompType = 0;    // CompType.ID, 0 none
    qint16 CompControl = 0; // control method code 1-4, 0 none
    float MotorHP = 0;      // a MotorSize of the type's table
    float OpPressure = 0;   // psig
    qint16 NumShifts = 0;   // 8-8.5 hour shifts a week, 1-21, 0 none
};

// MinPressure <= pressure <= MaxPressure of the type (0 and 0 without a row).
bool IsPressureInTypeRange(float pressure, qint16 compTypeID);
// The rated pressure of the table's numbered column nearest to pressure (a
// tie takes the later, higher one; the first run of numbered columns
// decides); 0 when the table has none or does not exist. An empty table
// name takes the type's table.
qint16 FindNearestPressureColumn(float pressure, qint16 compTypeID, const QString& tableName = QString());
// The type's bCSUsesPressure; empty without a row.
std::optional<bool> GetCSUsesPressure(qint16 compTypeID);
// "InValwO", "InValW", "Geo", "LdUn" for codes 1-4; empty otherwise.
QString GetControlColumnCode(qint16 controlCode);
// AnnOpHours of the shift count; empty without a row.
std::optional<double> GetAnnualHoursForShifts(qint16 shiftsPerWeek);
// The type's sTable; empty without a row or value.
QString GetCompTypeTable(qint16 compTypeID);

// The motor sizes of the type's table within the type's MinHP-MaxHP, each
// once, ascending; none when the type offers no sizes or has no table.
QList<qint16> GetCompTypeMotorSizes(qint16 compTypeID);

// The demand of one unit as the record's type table gives it.
struct CSAirCompDemand {
    bool Found = false;
    double BaseKW = 0;
    double PropKW = 0;
    QString Reason; // why nothing was found
};
CSAirCompDemand LookupCSAirCompDemand(const CSAirCompRecord& record);

// Leaves the record as it was when the measure has no row.
void LoadCSAirCompMeasure(qint16 measureID, CSAirCompRecord& record);
// Writes the route's six columns, adding the row when it is missing.
void SaveCSAirCompMeasure(qint16 measureID, const CSAirCompRecord& record);
