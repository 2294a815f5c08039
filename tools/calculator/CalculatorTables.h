#pragma once
// The reference tables of the reference-table calculator. The equipment
// lists: LightingTableCS is the fixture catalogue (LightingTable) itself, one
// entry per catalogue fixture with its code and kW per fixture;
// HVACDescriptionCS and VSDDescriptionCS are the cooling and drive entries of
// the inputs file, every cooling description stating "SEER = <ratio>" of its
// proposed unit. The hours and kW tables come from the building engine: for
// every building letter of BuildingTypeCS, every cooling and drive entry and
// every climate zone of WeatherZone, the engine runs the letter's prototype
// building in that zone as the cooling-unit and supply-fan drive measures run
// it (ReadPrototypeBuilding, RunHvacEngine, RunVsdEngine). The row takes the
// engine's hours and the kW per unit (per ton, per HP) that give back the
// engine's annual kWh: quantity x kW per unit x hours.
//
// What the engine cannot know (which prototype stands for a building letter,
// its weekly operating hours, the lighting hours, the existing and proposed
// efficiency of a cooling entry, the fan control a drive replaces and the
// efficiency of its motor size) is read from the inputs file,
// tools/calculator/calculator_inputs.json.

#include "VornEngineRecords.h"

#include <QList>
#include <QString>

namespace calctables {

// A building letter of BuildingTypeCS and what stands for it.
struct BuildingInputs {
    QString letter;
    qint16 prototype = 0;     // BuildingDef.ID of the prototype building
    double lightingHours = 0; // LightingHoursCS.AnnualHours
    double on[7] = {};        // the plant's weekly on and off hours, Monday first
    double off[7] = {};
};

// A cooling entry: its code, description, plant type and the seasonal
// energy efficiency ratio of the unit before and after. Its description in
// HVACDescriptionCS is the name followed by ", SEER = " and the proposed ratio.
struct CoolingInputs {
    QString code;
    QString name;
    qint32 plantType = 0; // HVAC_TYPE
    double existingSEER = 0;
    double proposedSEER = 0;
};

// A drive entry: its code (the motor size band), description, the fan
// control the drive replaces and the full-load efficiency (percent) of the
// band's motor.
struct DriveInputs {
    QString code;
    QString name;
    qint32 existingControl = 0; // FAN_CONTROL
    double motorEfficiency = 0;
};

struct TableInputs {
    QList<BuildingInputs> buildings;
    QList<CoolingInputs> cooling;
    QList<DriveInputs> drives;

    const BuildingInputs* Building(const QString& letter) const;
    const CoolingInputs* Cooling(const QString& code) const;
    const DriveInputs* Drive(const QString& code) const;
};

// Reads the inputs file. Throws std::runtime_error naming what is wrong.
TableInputs ReadTableInputs(const QString& path);

// One row of HVACTableCS or VSDTableCS.
struct TableRow {
    QString letter;
    QString code;
    qint16 zone = 0;
    double hours = 0;
    double oldKW = 0;
    double newKW = 0;
};

// The engine run of one building, entry and zone, on WorkingConnection's
// prototype rows and the registered engine. False (with the reason in *why)
// when the engine gave no figures.
bool CoolingRow(const BuildingInputs& building, const CoolingInputs& cooling, qint16 zone, TableRow& row,
                QString* why = nullptr);
bool DriveRow(const BuildingInputs& building, const DriveInputs& drive, qint16 zone, TableRow& row,
              QString* why = nullptr);

// The description of a cooling entry in HVACDescriptionCS.
QString CoolingDescription(const CoolingInputs& cooling);

// The whole SQL file: LightingTableCS from WorkingConnection's fixture
// catalogue, HVACDescriptionCS and VSDDescriptionCS from the inputs, and
// LightingHoursCS, HVACTableCS and VSDTableCS for every building letter,
// entry and climate zone. Throws std::runtime_error when an input or an
// engine run is missing.
QString MakeCalculatorTablesSql(const TableInputs& inputs);

} // namespace calctables
