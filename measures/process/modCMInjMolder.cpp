/*
 * Loads, saves and calculates the injection molder measure. Energy comes from the weight of
 * material processed in a year times a factor for the machine type, so a saving arises from a
 * change of type. LoadInjMolderMeasure and SaveInjMolderMeasure exchange the whole record with one
 * table row, while CalcInjMolderSavings works on the record alone and needs it filled beforehand.
 */
#include "measures/process/modCMInjMolder.h"

#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"

#include "VornEngineRecords.h"

#include <QStringList>
#include <QVariantList>

namespace {

constexpr double kLbPerKg = 2.205;
constexpr double kUtilisation = 0.9;
constexpr double kDerating = 0.8;
constexpr double kThresholdPerTon = 0.275;
constexpr double kThresholdOffset = 10.0;

// Must stay in the order of the value list in SaveInjMolderMeasure, which pairs the two by
// position; loading goes by name and would not reveal a mix-up.
const QStringList kColumns{"Manufacturer",  "ModelNum",       "SerialNum", "QtyMachine",       "Type",
                           "Capacity",      "ProductionRate", "OpHours",   "PropManufacturer", "PropModelNum",
                           "PropSerialNum", "PropQtyMachine", "PropType",  "PropCapacity",     "PropProductionRate",
                           "PropOpHours"};

QVariant Int(qint16 value)
{
    return QVariant(static_cast<int>(value));
}

QVariant Text(const QString& value)
{
    return QVariant(SafeCStrOrSpace(QVariant(value)));
}

} // namespace

// The factor acts as kWh per kg, since multiplying it by kg per hour gives kW. An unknown type
// gives 0, and with it no demand or energy for that side.
double GetMolderEnergyFactor(qint16 machineType)
{
    switch (machineType) {
    case 1: return 0.93;
    case 2:
    case 3: return 0.53;
    case 4: return 0.2;
    default: return 0.0;
    }
}

QString GetMachineTypeName(qint16 machineType)
{
    switch (machineType) {
    case 1: return QStringLiteral("Standard Hydraulic Machine");
    case 2: return QStringLiteral("Variable Volume Machine");
    case 3: return QStringLiteral("Variable Speed Drive Machine");
    case 4: return QStringLiteral("All Electric Machine");
    default: return QString();
    }
}

void LoadInjMolderMeasure(qint16 measureID, InjMolderRecord& record)
{
    ado::Recordset rs;
    OpenRowToRead(rs, QStringLiteral("InjectionMolderMeasure"), measureID);
    // Without a row the record is left as it was, so callers should pass a fresh one.
    if (!rs.Eof()) {
        auto v = [&rs](const char* name) { return rs.Value(QString::fromLatin1(name)); };
        record.Manufacturer = SafeCStr(v("Manufacturer"));
        record.ModelNum = SafeCStr(v("ModelNum"));
        record.SerialNum = SafeCStr(v("SerialNum"));
        record.QtyMachine = SafeCInt(v("QtyMachine"));
        record.Type = SafeCInt(v("Type"));
        record.Capacity = SafeCDbl(v("Capacity"));
        record.ProductionRate = SafeCDbl(v("ProductionRate"));
        record.OpHours = SafeCDbl(v("OpHours"));
        record.PropManufacturer = SafeCStr(v("PropManufacturer"));
        record.PropModelNum = SafeCStr(v("PropModelNum"));
        record.PropSerialNum = SafeCStr(v("PropSerialNum"));
        record.PropQtyMachine = SafeCInt(v("PropQtyMachine"));
        record.PropType = SafeCInt(v("PropType"));
        record.PropCapacity = SafeCDbl(v("PropCapacity"));
        record.PropProductionRate = SafeCDbl(v("PropProductionRate"));
        record.PropOpHours = SafeCDbl(v("PropOpHours"));
    }
    rs.Close();
}

void SaveInjMolderMeasure(qint16 measureID, const InjMolderRecord& record)
{
    const QVariantList values{Text(record.Manufacturer),
                              Text(record.ModelNum),
                              Text(record.SerialNum),
                              Int(record.QtyMachine),
                              Int(record.Type),
                              record.Capacity,
                              record.ProductionRate,
                              record.OpHours,
                              Text(record.PropManufacturer),
                              Text(record.PropModelNum),
                              Text(record.PropSerialNum),
                              Int(record.PropQtyMachine),
                              Int(record.PropType),
                              record.PropCapacity,
                              record.PropProductionRate,
                              record.PropOpHours};
    SaveRowByID(QStringLiteral("InjectionMolderMeasure"), measureID, kColumns, values);
}

// Example: 2 machines at 220.5 lb per hour for 4000 hours, type 1 to type 4. Material is 100 *
// 4000 * 0.9 * 2 = 720,000 kg, baseline 669,600 kWh, proposed 144,000, saving 525,600. With a
// proposed capacity of 300 the threshold is 72.5 and the saving stands; with 1000 it is 265, and
// the saving falls to 420,480.
void CalcInjMolderSavings(const InjMolderRecord& record, CALC_RESULTS& results)
{
    const double threshold = record.PropCapacity * kThresholdPerTon - kThresholdOffset;
    const double fE = GetMolderEnergyFactor(record.Type);
    const double fP = GetMolderEnergyFactor(record.PropType);
    // Both energies use this one weight, taken from the existing side, so the proposed quantity,
    // rate and hours do not enter the kWh.
    const double material =
        record.ProductionRate / kLbPerKg * record.OpHours * kUtilisation * static_cast<double>(record.QtyMachine);
    const double baseline = material * fE;
    const double proposed = material * fP;
    double saving = baseline - proposed;
    // A rate equal to the threshold is derated too. The factor shrinks a loss as well: -100
    // becomes -80.
    if (!(record.ProductionRate > threshold))
        saving = saving * kDerating;

    // Demand is taken at the full production rate, without the 0.9 utilisation or the derating:
    // 186 kW in the example above.
    results.dBaselineKW = static_cast<double>(record.QtyMachine) * record.ProductionRate * fE / kLbPerKg;
    results.dBaselineKWH = baseline;
    results.dBaselineTherms = 0;
    results.dBaselineHourMod = record.OpHours;
    results.dProposedKW = static_cast<double>(record.PropQtyMachine) * record.PropProductionRate * fP / kLbPerKg;
    // Worked back from the saving, so that baseline less proposed gives the derated figure;
    // storing proposed directly would lose the derating.
    results.dProposedKWH = baseline - saving;
    results.dProposedTherms = 0;
    results.dProposedHourMod = record.PropOpHours;
}
