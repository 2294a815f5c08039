// Building definitions: custom definitions, lookup by name, and the maps
// between the five definition tables and the building model records.
#include "data/DatabaseFuncs.h"

#include "data/Conversions.h"
#include "data/GlobalVars.h"

#include "VornEngineRecords.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

// Gives digits with at most a minus sign, so the result can be joined into SQL text without
// quotes.
QString Num(qint64 value)
{
    return QString::number(value);
}

// One mapped column: its name and how the record field is read and set.
// Floats convert as 64-bit floats, enumerations as 32-bit integers.
template <typename Record>
struct Column {
    // Points to a string literal in the column lists below, so it stays valid for the whole run.
    const char* name;
    std::function<QVariant(const Record&)> get;
    std::function<void(Record&, const QVariant&)> set;
};

// The lambdas hold a pointer to the member, not to a record, so one Column serves whichever record
// is passed to it.
template <typename Record>
Column<Record> Real(const char* name, double Record::*field)
{
    return {name, [field](const Record& r) { return QVariant(r.*field); },
            [field](Record& r, const QVariant& v) { r.*field = PlainCDbl(v); }};
}

template <typename Record, typename Enum>
Column<Record> Enum32(const char* name, Enum Record::*field)
{
    return {name, [field](const Record& r) { return QVariant(static_cast<qint32>(r.*field)); },
            [field](Record& r, const QVariant& v) {
                // Rounds before the cast, halves to even in the default rounding mode: a stored
                // 2.5 becomes 2 and 3.5 becomes 4. A bare cast would cut 2.9 down to 2.
                r.*field = static_cast<Enum>(static_cast<qint32>(std::nearbyint(PlainCDbl(v))));
            }};
}

// Built at the first call and shared by ReadDef and WriteDef, so a column added here is both read
// and written. The name must be that of a column in BuildingDef. Name and ID are left out, so
// writing a model does not change the name of the definition.
const std::vector<Column<BLDG_MODEL>>& BuildingColumns()
{
    static const std::vector<Column<BLDG_MODEL>> columns = {
        Enum32("BldgType", &BLDG_MODEL::iBldgType),         Real("SquareFt", &BLDG_MODEL::dSqFt),
        Real("RoofArea", &BLDG_MODEL::dRoofArea),           Real("RoofRVal", &BLDG_MODEL::dRoofRVal),
        Enum32("RoofWeight", &BLDG_MODEL::iRoofWeight),     Real("RoofAbsorption", &BLDG_MODEL::dRoofAbsorb),
        Enum32("SuspendedCeil", &BLDG_MODEL::iSuspendCeil), Real("FloorArea", &BLDG_MODEL::dFloorArea),
        Real("FloorRVal", &BLDG_MODEL::dFloorRVal),         Enum32("ActivityType", &BLDG_MODEL::iActivityType),
        Real("NumOccupants", &BLDG_MODEL::dNumPeople),      Real("LightLoadOcc", &BLDG_MODEL::dLightLoadOcc),
        Real("PlugLoadOcc", &BLDG_MODEL::dPlugLoadOcc),     Real("LightLoadUnocc", &BLDG_MODEL::dLightLoadUnocc),
        Real("PlugLoadUnocc", &BLDG_MODEL::dPlugLoadUnocc),
    };
    return columns;
}

const std::vector<Column<WALL_MODEL>>& WallColumns()
{
    static const std::vector<Column<WALL_MODEL>> columns = {
        Real("NorthArea", &WALL_MODEL::dNArea), Real("NorthRVal", &WALL_MODEL::dNRVal),
        Real("SouthArea", &WALL_MODEL::dSArea), Real("SouthRVal", &WALL_MODEL::dSRVal),
        Real("EastArea", &WALL_MODEL::dEArea),  Real("EastRVal", &WALL_MODEL::dERVal),
        Real("WestArea", &WALL_MODEL::dWArea),  Real("WestRVal", &WALL_MODEL::dWRVal),
        Real("Height", &WALL_MODEL::dHeight),
    };
    return columns;
}

const std::vector<Column<WINDOW_MODEL>>& WindowColumns()
{
    static const std::vector<Column<WINDOW_MODEL>> columns = {
        Real("NorthArea", &WINDOW_MODEL::dNArea),
        Real("NorthUVal", &WINDOW_MODEL::dNUVal),
        Real("NorthSC", &WINDOW_MODEL::dNSC),
        Real("SouthArea", &WINDOW_MODEL::dSArea),
        Real("SouthUVal", &WINDOW_MODEL::dSUVal),
        Real("SouthSC", &WINDOW_MODEL::dSSC),
        Real("EastArea", &WINDOW_MODEL::dEArea),
        Real("EastUVal", &WINDOW_MODEL::dEUVal),
        Real("EastSC", &WINDOW_MODEL::dESC),
        Real("WestArea", &WINDOW_MODEL::dWArea),
        Real("WestUVal", &WINDOW_MODEL::dWUVal),
        Real("WestSC", &WINDOW_MODEL::dWSC),
        Real("SkylightArea", &WINDOW_MODEL::dSkylightArea),
        Enum32("SkylightType", &WINDOW_MODEL::iSkylightType),
    };
    return columns;
}

// The names are the same as in WallColumns, without Height; they need to be unique only within one
// table.
const std::vector<Column<DOOR_MODEL>>& DoorColumns()
{
    static const std::vector<Column<DOOR_MODEL>> columns = {
        Real("NorthArea", &DOOR_MODEL::dNArea), Real("NorthRVal", &DOOR_MODEL::dNRVal),
        Real("SouthArea", &DOOR_MODEL::dSArea), Real("SouthRVal", &DOOR_MODEL::dSRVal),
        Real("EastArea", &DOOR_MODEL::dEArea),  Real("EastRVal", &DOOR_MODEL::dERVal),
        Real("WestArea", &DOOR_MODEL::dWArea),  Real("WestRVal", &DOOR_MODEL::dWRVal),
    };
    return columns;
}

// The four enumerations here are the ones ReadHVACDef must set itself when the row is missing.
const std::vector<Column<BLDG_HVAC_MODEL>>& HVACColumns()
{
    using H = BLDG_HVAC_MODEL;
    static const std::vector<Column<H>> columns = {
        Enum32("HVACType", &H::iHVACType),
        Real("HVACEff", &H::dHVACEff),
        Real("HVACCap", &H::dHVACCap),
        Enum32("EconType", &H::iEconType),
        Real("EconLowLimit", &H::dEconLowLimit),
        Real("EconLockout", &H::dEconLockout),
        Enum32("FanControl", &H::iFanControl),
        Real("FanHP", &H::dFanHP),
        Real("FanEff", &H::dFanEff),
        Real("CoolSetOcc", &H::dOccCoolSetpt),
        Real("CoolSetUnocc", &H::dUnoccCoolSetpt),
        Real("VentilationOcc", &H::dOccVent),
        Real("VentilationUnocc", &H::dUnoccVent),
        Enum32("HeatType", &H::iHeatType),
        Real("HeatEff", &H::dHeatEff),
        Real("HeatCap", &H::dHeatCap),
        Real("HeatSetOcc", &H::dOccHeatSetpt),
        Real("HeatSetUnocc", &H::dUnoccHeatSetpt),
    };
    return columns;
}

// Fills the record from the definition row; false when there is none.
template <typename Record>
bool ReadDef(const QString& table, qint16 defID, Record& record, const std::vector<Column<Record>>& columns)
{
    ado::Recordset rs;
    rs.Open("SELECT * FROM " + table + " WHERE ID=" + Num(defID), WorkingConnection);
    if (rs.Eof()) {
        // The record has not been touched at this point; the Read functions below replace it with
        // defaults when they get false.
        rs.Close();
        return false;
    }
    for (const Column<Record>& c : columns) {
        // Looked up by name, so the order of the columns in the table does not matter.
        c.set(record, rs[QString::fromLatin1(c.name)].Value());
    }
    rs.Close();
    return true;
}

// Update-or-insert of the definition row from the record, leaving out the
// columns that skip names.
template <typename Record>
void WriteDef(const QString& table, qint16 defID, const Record& record, const std::vector<Column<Record>>& columns,
              const QStringList& skip = {})
{
    ado::Recordset rs;
    rs.Open("SELECT * FROM " + table + " WHERE ID=" + Num(defID), WorkingConnection, ado::adOpenDynamic,
            ado::adLockPessimistic);
    // A missing row is added first. Its ID is set here because the column lists do not hold it.
    if (rs.Eof()) {
        rs.AddNew();
        rs["ID"] = defID;
    }
    for (const Column<Record>& c : columns) {
        const QString name = QString::fromLatin1(c.name);
        // A skipped column keeps its stored value in an existing row.
        if (skip.contains(name))
            continue;
        rs[name] = c.get(record);
    }
    rs.Update();
    rs.Close();
}

} // namespace

// Adds one row to each of the five definition tables of the store, all under the same new ID, and
// passes each to CopyTableData with both connections. The values come from the base definition in
// the working database, or are blanks when baseDefID is below 1. Returns the new ID.
qint16 CreateCustomBuildingDef(qint16 baseDefID)
{
    const qint16 customType = LookupInt("ID", "BuildingType", "Name='Custom'", -1);
    qint16 newID = 0;
    // BuildingDef must stay first: its turn sets newID, which the other four tables reuse.
    for (const char* name : {"BuildingDef", "WallDef", "WindowDef", "DoorDef", "HVACDef"}) {
        const QString table = QString::fromLatin1(name);
        ado::Recordset store;
        store.Open("SELECT * FROM " + table, StoreConnection, ado::adOpenDynamic, ado::adLockPessimistic);
        ado::Recordset base;
        base.Open("SELECT * FROM " + table + " WHERE ID=" + Num(baseDefID), WorkingConnection);
        if (table == QLatin1String("BuildingDef")) {
            // The highest ID is taken from the store, and an empty table counts as 0. So the first
            // definition gets ID 1, and after a highest ID of 12 comes 13.
            const qint16 highest =
                CountRecords(store) > 0 ? LookupInt("MAX(ID)", table, QString(), 0, StoreConnection) : qint16(0);
            // 32767 is the largest qint16, so one more would not fit. The error is thrown before
            // the first AddNew, when no table has a new row yet.
            if (highest >= 32767)
                throw ConversionError(6, QStringLiteral("Overflow"));
            newID = static_cast<qint16>(highest + 1);
        }
        store.AddNew();
        for (int i = 0; i < store.FieldCount(); ++i) {
            ado::Field& field = store.Fields(i);
            // Without a base, text fields get a single space and the others 0; the base recordset
            // is not read.
            if (baseDefID < 1)
                field = IsTextFieldType(field.Type()) ? QVariant(QStringLiteral(" ")) : QVariant(0);
            else
                field = base[field.Name()].Value();
        }
        // Must come after the loop, which has just filled ID with that of the base, or with 0.
        store["ID"] = newID;
        if (table == QLatin1String("BuildingDef")) {
            // Name and type do not follow the base: the copy starts with a blank name and the type
            // whose name is Custom.
            store["Name"] = QStringLiteral(" ");
            store["BldgType"] = customType;
        } else if (table == QLatin1String("HVACDef")) {
            // These four replace whatever the loop put in, copied values as well as zeros, so a
            // custom definition does not inherit them from its base.
            store["HVACEff"] = 2.9;
            store["HVACCap"] = 57;
            store["HeatEff"] = 80;
            store["HeatCap"] = 1116000;
        }
        store.Update();
        // Both recordsets are closed before CopyTableData works on the same table.
        store.Close();
        base.Close();
        CopyTableData(table, newID, WorkingConnection, StoreConnection);
    }
    return newID;
}

// Returns -1 when no definition has the name. The name goes in as a parameter, so an apostrophe in
// it does not break the statement.
qint16 GetBuildingDefIDByName(const QString& name)
{
    QString bare = name;
    // Cuts at the marker and drops whatever follows it: "Office (Custom)" is looked up as
    // "Office".
    const int at = bare.indexOf(QStringLiteral(" (Custom)"));
    if (at >= 0)
        bare = bare.left(at);
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT ID FROM BuildingDef WHERE Name = ?"), WorkingConnection, ado::adOpenForwardOnly,
            ado::adLockReadOnly, {bare});
    const qint16 id = rs.Eof() ? qint16(-1) : PlainCInt(rs.Fields(0).Value());
    rs.Close();
    return id;
}

void ReadBuildingDef(qint16 defID, BLDG_MODEL& model)
{
    // A missing row resets the whole model, so nothing from an earlier definition stays in it.
    if (!ReadDef(QStringLiteral("BuildingDef"), defID, model, BuildingColumns())) {
        model = BLDG_MODEL{};
        model.iBldgType = ASSEMBLY;
    }
    // Set whether or not the row was found, so a weather code put in before the call is lost;
    // callers must set it afterwards.
    model.iWeatherCode = ARCATA; // not stored: the caller fills it in
}

void ReadWallDef(qint16 defID, WALL_MODEL& model)
{
    // On a missing row the caller gets an empty record instead of the values it passed in.
    if (!ReadDef(QStringLiteral("WallDef"), defID, model, WallColumns()))
        model = WALL_MODEL{};
}

void ReadWindowDef(qint16 defID, WINDOW_MODEL& model)
{
    if (!ReadDef(QStringLiteral("WindowDef"), defID, model, WindowColumns()))
        model = WINDOW_MODEL{};
}

void ReadDoorDef(qint16 defID, DOOR_MODEL& model)
{
    if (!ReadDef(QStringLiteral("DoorDef"), defID, model, DoorColumns()))
        model = DOOR_MODEL{};
}

void ReadHVACDef(qint16 defID, BLDG_HVAC_MODEL& model)
{
    // The enumerations get named defaults after the reset, so the result does not depend on which
    // enumerator is zero.
    if (!ReadDef(QStringLiteral("HVACDef"), defID, model, HVACColumns())) {
        model = BLDG_HVAC_MODEL{};
        model.iHVACType = CENTRIFUGAL;
        model.iEconType = INTEGRATED;
        model.iFanControl = CONSTANT;
        model.iHeatType = ELEC_RESIST_NO_FANS;
    }
}

// Sheet 1 leaves the six internal load columns of an existing row as they are stored; another
// sheet number writes all fifteen columns.
void WriteBuildingDef(qint16 defID, const BLDG_MODEL& model, qint16 sheet)
{
    // The spelling must match BuildingColumns exactly: a name that matches no column skips
    // nothing, and its column is overwritten.
    static const QStringList internalLoads = {"ActivityType",   "NumOccupants", "LightLoadOcc",
                                              "LightLoadUnocc", "PlugLoadOcc",  "PlugLoadUnocc"};
    WriteDef(QStringLiteral("BuildingDef"), defID, model, BuildingColumns(),
             sheet == 1 ? internalLoads : QStringList());
}

// The sheet makes no difference here: all nine wall columns are written at each call, and a
// missing row is added.
void WriteWallDef(qint16 defID, const WALL_MODEL& model, qint16 /*sheet*/)
{
    WriteDef(QStringLiteral("WallDef"), defID, model, WallColumns());
}

void WriteWindowDef(qint16 defID, const WINDOW_MODEL& model, qint16 /*sheet*/)
{
    WriteDef(QStringLiteral("WindowDef"), defID, model, WindowColumns());
}

void WriteDoorDef(qint16 defID, const DOOR_MODEL& model, qint16 /*sheet*/)
{
    WriteDef(QStringLiteral("DoorDef"), defID, model, DoorColumns());
}

// Writes all eighteen columns whatever the sheet, including the four figures that
// CreateCustomBuildingDef presets.
void WriteHVACDef(qint16 defID, const BLDG_HVAC_MODEL& model, qint16 /*sheet*/)
{
    WriteDef(QStringLiteral("HVACDef"), defID, model, HVACColumns());
}
