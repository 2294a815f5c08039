#include "CalculatorTables.h"

#include "measures/building/modBuildingEngine.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/Utils.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <stdexcept>

namespace calctables {

namespace {

constexpr double kKWPerHP = 0.746;
// Efficiency units of EfficiencyToCOP: kW per ton.
constexpr qint32 kKWPerTonUnits = 4;

[[noreturn]] void Fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

double Number(const QJsonObject& o, const char* key, const QString& where)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isDouble())
        Fail(where + QStringLiteral(": \"") + QLatin1String(key) + QStringLiteral("\" is not a number"));
    return v.toDouble();
}

QString Text(const QJsonObject& o, const char* key, const QString& where)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isString() || v.toString().trimmed().isEmpty())
        Fail(where + QStringLiteral(": \"") + QLatin1String(key) + QStringLiteral("\" is not a text"));
    return v.toString().trimmed();
}

void Week(const QJsonObject& o, const char* key, const QString& where, double (&hours)[7])
{
    const QJsonArray a = o.value(QLatin1String(key)).toArray();
    const QString name = where + QStringLiteral(": \"") + QLatin1String(key) + QStringLiteral("\"");
    if (a.size() != 7)
        Fail(name + QStringLiteral(" needs seven hours, Monday first"));
    for (int d = 0; d < 7; ++d) {
        if (!a.at(d).isDouble())
            Fail(name + QStringLiteral(" holds a value that is not a number"));
        hours[d] = a.at(d).toDouble();
    }
}

QJsonArray List(const QJsonObject& root, const char* key)
{
    const QJsonValue v = root.value(QLatin1String(key));
    if (!v.isArray())
        Fail(QStringLiteral("the inputs have no list \"") + QLatin1String(key) + QStringLiteral("\""));
    return v.toArray();
}

// kWh per unit and hour; 0 where there are no hours or no units.
double PerUnit(double kWh, double hours, double units)
{
    return hours > 0 && units > 0 ? kWh / (hours * units) : 0.0;
}

// The prototype at its own floor area in the zone; the week is set on the
// equipment records, not through a schedule row.
BuildingRunInputs PrototypeInputs(const BuildingInputs& building, qint16 zone)
{
    BLDG_MODEL bldg{};
    ReadBuildingDef(building.prototype, bldg);
    BuildingRunInputs in;
    in.iBldgDefID = building.prototype;
    in.iWeatherCode = zone;
    in.dCondArea = bldg.dSqFt;
    in.iStartStopTimes = 0;
    return in;
}

template <class Equipment>
void SetWeek(const BuildingInputs& building, Equipment& e)
{
    for (int d = 0; d < 7; ++d) {
        e.dOnTime[d] = building.on[d];
        e.dOffTime[d] = building.off[d];
    }
}

bool Failed(EngineRunError error, QString* why)
{
    if (why)
        *why = EngineRunErrorText(error);
    return false;
}

QString Quoted(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString RowSql(const char* table, const TableRow& r)
{
    return QStringLiteral("INSERT INTO ") + QLatin1String(table)
           + QStringLiteral(" (BldgLetter, EquipmentCode, City, AnnualHours, OldKW, NewKW) VALUES (")
           + Quoted(r.letter) + QStringLiteral(", ") + Quoted(r.code) + QStringLiteral(", ") + QString::number(r.zone)
           + QStringLiteral(", ") + QString::number(r.hours, 'f', 1) + QStringLiteral(", ")
           + QString::number(r.oldKW, 'f', 4) + QStringLiteral(", ") + QString::number(r.newKW, 'f', 4)
           + QStringLiteral(");");
}

struct CodeRow {
    qint16 id = 0;
    QString code;
};

QList<CodeRow> Codes(const QString& sql, const char* codeColumn)
{
    QList<CodeRow> rows;
    ado::Recordset rs;
    rs.Open(sql, WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly);
    while (!rs.Eof()) {
        rows.append({SafeCInt(rs[QStringLiteral("ID")].Value()),
                     rs[QLatin1String(codeColumn)].Value().toString().trimmed()});
        rs.MoveNext();
    }
    rs.Close();
    return rows;
}

QList<qint16> ClimateZones()
{
    QList<qint16> zones;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT DISTINCT ZoneID FROM WeatherZone ORDER BY ZoneID"), WorkingConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly);
    while (!rs.Eof()) {
        const qint16 zone = SafeCInt(rs[QStringLiteral("ZoneID")].Value());
        if (IsEngineWeatherCode(zone))
            zones.append(zone);
        rs.MoveNext();
    }
    rs.Close();
    return zones;
}

QString RunName(const QString& letter, const QString& code, qint16 zone)
{
    return QStringLiteral("building %1, entry %2, zone %3").arg(letter, code).arg(zone);
}

// The rows of one table: every building, entry and zone in that order.
template <class Run>
void AppendRows(QStringList& out, const char* table, const QList<const BuildingInputs*>& buildings,
                const QList<CodeRow>& codes, const QList<qint16>& zones, Run run)
{
    QString why;
    for (const BuildingInputs* b : buildings)
        for (const CodeRow& c : codes)
            for (qint16 zone : zones) {
                TableRow row;
                if (!run(*b, c.code, zone, row, &why))
                    Fail(RunName(b->letter, c.code, zone) + QStringLiteral(": ") + why);
                row.code = c.code;
                out << RowSql(table, row);
            }
}

} // namespace

const BuildingInputs* TableInputs::Building(const QString& letter) const
{
    for (const BuildingInputs& b : buildings)
        if (b.letter.compare(letter, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

const CoolingInputs* TableInputs::Cooling(const QString& code) const
{
    for (const CoolingInputs& c : cooling)
        if (c.code.compare(code, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const DriveInputs* TableInputs::Drive(const QString& code) const
{
    for (const DriveInputs& d : drives)
        if (d.code.compare(code, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

TableInputs ReadTableInputs(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("cannot read ") + path + QStringLiteral(": ") + file.errorString());
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (doc.isNull() || !doc.isObject())
        Fail(path + QStringLiteral(": ") + error.errorString());
    const QJsonObject root = doc.object();

    TableInputs inputs;
    for (const QJsonValue& v : List(root, "buildings")) {
        const QJsonObject o = v.toObject();
        BuildingInputs b;
        b.letter = Text(o, "letter", QStringLiteral("a building"));
        const QString where = QStringLiteral("building ") + b.letter;
        b.prototype = static_cast<qint16>(Number(o, "prototype", where));
        b.lightingHours = Number(o, "lightingHours", where);
        Week(o, "on", where, b.on);
        Week(o, "off", where, b.off);
        inputs.buildings.append(b);
    }
    for (const QJsonValue& v : List(root, "cooling")) {
        const QJsonObject o = v.toObject();
        CoolingInputs c;
        c.code = Text(o, "code", QStringLiteral("a cooling entry"));
        const QString where = QStringLiteral("cooling entry ") + c.code;
        c.plantType = static_cast<qint32>(Number(o, "plantType", where));
        c.existingKWPerTon = Number(o, "existingKWPerTon", where);
        c.proposedKWPerTon = Number(o, "proposedKWPerTon", where);
        inputs.cooling.append(c);
    }
    for (const QJsonValue& v : List(root, "drives")) {
        const QJsonObject o = v.toObject();
        DriveInputs d;
        d.code = Text(o, "code", QStringLiteral("a drive entry"));
        d.existingControl = static_cast<qint32>(Number(o, "existingControl", QStringLiteral("drive entry ") + d.code));
        inputs.drives.append(d);
    }
    return inputs;
}

bool CoolingRow(const BuildingInputs& building, const CoolingInputs& cooling, qint16 zone, TableRow& row,
                QString* why)
{
    const BuildingRunInputs in = PrototypeInputs(building, zone);
    const PrototypeBuilding p = ReadPrototypeBuilding(in);
    // The prototype's own economizer, as stored, on both sides.
    BLDG_HVAC_MODEL stored{};
    ReadHVACDef(building.prototype, stored);
    const qint16 economizer = static_cast<qint16>(stored.iEconType);

    HVAC_MODEL baseline{};
    baseline.iHVACType = static_cast<HVAC_TYPE>(cooling.plantType);
    baseline.dHVACCap = p.hvac.dHVACCap;
    baseline.dHVACEff = EfficiencyToCOP(cooling.existingKWPerTon, kKWPerTonUnits);
    SetWeek(building, baseline);
    HVAC_MODEL proposed = baseline;
    proposed.dHVACEff = EfficiencyToCOP(cooling.proposedKWPerTon, kKWPerTonUnits);

    CALC_RESULTS r{};
    EngineRunError error = EngineRunError::None;
    if (!RunHvacEngine(in, baseline, proposed, economizer, economizer, r, &error))
        return Failed(error, why);
    // Full-load hours: a ton of the existing unit at its full-load kW for
    // these hours uses the engine's annual kWh.
    const double tons = baseline.dHVACCap;
    row.letter = building.letter;
    row.code = cooling.code;
    row.zone = zone;
    row.hours = r.dBaselineHourFL;
    row.oldKW = PerUnit(r.dBaselineKWH, row.hours, tons);
    row.newKW = PerUnit(r.dProposedKWH, row.hours, tons);
    return true;
}

bool DriveRow(const BuildingInputs& building, const DriveInputs& drive, qint16 zone, TableRow& row, QString* why)
{
    const BuildingRunInputs in = PrototypeInputs(building, zone);
    const PrototypeBuilding p = ReadPrototypeBuilding(in);
    const double hp = p.hvac.dFanHP;
    const double efficiency = p.hvac.dFanEff;   // percent

    VSD_MODEL baseline{};
    baseline.iFanControl = static_cast<FAN_CONTROL>(drive.existingControl);
    baseline.dFanEff = efficiency;
    baseline.dFanKw = efficiency > 0 ? hp * kKWPerHP / (efficiency / 100.0) : 0.0;
    SetWeek(building, baseline);
    VSD_MODEL proposed = baseline;
    proposed.iFanControl = VSD;

    CALC_RESULTS r{};
    EngineRunError error = EngineRunError::None;
    if (!RunVsdEngine(in, baseline, proposed, r, &error))
        return Failed(error, why);
    // The fan's running hours; kW per HP is its average draw over them.
    row.letter = building.letter;
    row.code = drive.code;
    row.zone = zone;
    row.hours = r.dBaselineHourMod;
    row.oldKW = PerUnit(r.dBaselineKWH, row.hours, hp);
    row.newKW = PerUnit(r.dProposedKWH, row.hours, hp);
    return true;
}

QString MakeCalculatorTablesSql(const TableInputs& inputs)
{
    const QList<CodeRow> buildingTypes =
        Codes(QStringLiteral("SELECT ID, LetterCode FROM BuildingTypeCS ORDER BY ID"), "LetterCode");
    const QList<CodeRow> coolingCodes =
        Codes(QStringLiteral("SELECT ID, EquipmentCode FROM HVACDescriptionCS ORDER BY ID"), "EquipmentCode");
    const QList<CodeRow> driveCodes =
        Codes(QStringLiteral("SELECT ID, EquipmentCode FROM VSDDescriptionCS ORDER BY ID"), "EquipmentCode");
    const QList<qint16> zones = ClimateZones();
    if (buildingTypes.isEmpty() || zones.isEmpty())
        Fail(QStringLiteral("the reference rows hold no building types or no climate zones"));

    QList<const BuildingInputs*> buildings;
    for (const CodeRow& type : buildingTypes) {
        const BuildingInputs* b = inputs.Building(type.code);
        if (!b)
            Fail(QStringLiteral("the inputs have no building letter ") + type.code);
        buildings.append(b);
    }
    for (const CodeRow& c : coolingCodes)
        if (!inputs.Cooling(c.code))
            Fail(QStringLiteral("the inputs have no cooling entry ") + c.code);
    for (const CodeRow& d : driveCodes)
        if (!inputs.Drive(d.code))
            Fail(QStringLiteral("the inputs have no drive entry ") + d.code);

    QStringList out;
    out << QStringLiteral("-- Made by vorn_make_calculator_tables (tools/calculator) from the building engine and")
        << QStringLiteral("-- tools/calculator/calculator_inputs.json; do not edit by hand.")
        << QStringLiteral("-- Annual lighting hours by building type.");
    for (int i = 0; i < buildingTypes.size(); ++i)
        out << QStringLiteral("INSERT INTO LightingHoursCS (BldgType, AnnualHours) VALUES (%1, %2);")
                   .arg(buildingTypes[i].id)
                   .arg(QString::number(buildings[i]->lightingHours));
    out << QString()
        << QStringLiteral("-- Cooling units: the engine's full-load hours of the prototype's plant, and the")
        << QStringLiteral("-- existing and proposed kW per ton that give back its annual kWh.");
    AppendRows(out, "HVACTableCS", buildings, coolingCodes, zones,
               [&](const BuildingInputs& b, const QString& code, qint16 zone, TableRow& row, QString* why) {
                   return CoolingRow(b, *inputs.Cooling(code), zone, row, why);
               });
    out << QString() << QStringLiteral("-- Supply-fan drives: the engine's fan hours of the prototype, and the")
        << QStringLiteral("-- average kW per HP before and after the drive that give back its annual kWh.");
    AppendRows(out, "VSDTableCS", buildings, driveCodes, zones,
               [&](const BuildingInputs& b, const QString& code, qint16 zone, TableRow& row, QString* why) {
                   return DriveRow(b, *inputs.Drive(code), zone, row, why);
               });
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace calctables
