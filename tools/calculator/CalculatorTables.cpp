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

#include <iterator>
#include <stdexcept>

namespace calctables {

namespace {

constexpr double kKWPerHP = 0.746;
// Efficiency units of EfficiencyToCOP: seasonal energy efficiency ratio.
constexpr qint32 kSeerUnits = 3;
// The flag columns of HVACDescriptionCS and VSDDescriptionCS, one per
// position in a building type list: every entry is offered for every
// building type, as the tables hold rows for every letter.
const char* const kFlagColumns[] = {"A", "B", "C", "D", "E", "F"};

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
           + QStringLiteral(" (BldgLetter, EquipmentCode, City, AnnualHours, OldKW, NewKW) VALUES (") + Quoted(r.letter)
           + QStringLiteral(", ") + Quoted(r.code) + QStringLiteral(", ") + QString::number(r.zone)
           + QStringLiteral(", ") + QString::number(r.hours, 'f', 1) + QStringLiteral(", ")
           + QString::number(r.oldKW, 'f', 4) + QStringLiteral(", ") + QString::number(r.newKW, 'f', 4)
           + QStringLiteral(");");
}

struct CodeRow {
    qint16 id = 0;
    QString code;
};

QString Ratio(double value)
{
    return QString::number(value, 'f', 1);
}

// One flag value per flag column.
QString FlagColumns()
{
    QStringList names;
    for (const char* c : kFlagColumns)
        names << QLatin1String(c);
    return names.join(QStringLiteral(", "));
}

QString FlagValues()
{
    QStringList ones;
    for (std::size_t i = 0; i < std::size(kFlagColumns); ++i)
        ones << QStringLiteral("1");
    return ones.join(QStringLiteral(", "));
}

QString DescriptionSql(const char* table, int id, const QString& description, const QString& code)
{
    return QStringLiteral("INSERT INTO ") + QLatin1String(table) + QStringLiteral(" (ID, Description, EquipmentCode, ")
           + FlagColumns() + QStringLiteral(") VALUES (") + QString::number(id) + QStringLiteral(", ")
           + Quoted(description) + QStringLiteral(", ") + Quoted(code) + QStringLiteral(", ") + FlagValues()
           + QStringLiteral(");");
}

// The attribute text of a catalogue ID; empty when there is none.
QString DefText(const QVariant& id)
{
    return LookupString(QStringLiteral("Description"), QStringLiteral("LightingTableDefs"), QStringLiteral("ID = ?"),
                        QString(), nullptr, {id})
        .trimmed();
}

// The calculator's lighting list: every fixture of the catalogue in ID
// order, numbered from 1, described by its attributes ("Fluorescent T8,
// 4 ft, 2 x 32 W, Electronic ballast"; a length "N/A" and a ballast "None" left
// out),
// with the catalogue's code and its input watts as kW per fixture.
void AppendLightingEntries(QStringList& out)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT LampTypeID, TubeLengthID, BallastTypeID, LampsPerFixID, WattsPerLampID, "
                           "WattsPerFixture, EquipmentCode FROM LightingTable ORDER BY ID"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly);
    int id = 0;
    while (!rs.Eof()) {
        const QString code = SafeCStr(rs[QStringLiteral("EquipmentCode")].Value()).trimmed();
        if (code.isEmpty())
            Fail(QStringLiteral("a fixture of the catalogue has no equipment code"));
        QStringList parts{DefText(rs[QStringLiteral("LampTypeID")].Value())};
        const QString length = DefText(rs[QStringLiteral("TubeLengthID")].Value());
        if (!length.isEmpty() && length != QLatin1String("N/A"))
            parts << length;
        parts << DefText(rs[QStringLiteral("LampsPerFixID")].Value()) + QStringLiteral(" x ")
                     + DefText(rs[QStringLiteral("WattsPerLampID")].Value()) + QStringLiteral(" W");
        const QString ballast = DefText(rs[QStringLiteral("BallastTypeID")].Value());
        if (!ballast.isEmpty() && ballast != QLatin1String("None"))
            parts << ballast + QStringLiteral(" ballast");
        const double kW = SafeCDbl(rs[QStringLiteral("WattsPerFixture")].Value()) / 1000.0;
        out << QStringLiteral("INSERT INTO LightingTableCS (ID, Description, EquipmentCode, kWPerFixture) VALUES (")
                   + QString::number(++id) + QStringLiteral(", ") + Quoted(parts.join(QStringLiteral(", ")))
                   + QStringLiteral(", ") + Quoted(code) + QStringLiteral(", ") + QString::number(kW, 'f', 3)
                   + QStringLiteral(");");
        rs.MoveNext();
    }
    rs.Close();
    if (id == 0)
        Fail(QStringLiteral("the fixture catalogue is empty"));
}

QList<CodeRow> Codes(const QString& sql, const char* codeColumn)
{
    QList<CodeRow> rows;
    ado::Recordset rs;
    rs.Open(sql, WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly);
    while (!rs.Eof()) {
        rows.append(
            {SafeCInt(rs[QStringLiteral("ID")].Value()), rs[QLatin1String(codeColumn)].Value().toString().trimmed()});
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
template <class Entry, class Run>
void AppendRows(QStringList& out, const char* table, const QList<const BuildingInputs*>& buildings,
                const QList<Entry>& entries, const QList<qint16>& zones, Run run)
{
    QString why;
    for (const BuildingInputs* b : buildings)
        for (const Entry& e : entries)
            for (qint16 zone : zones) {
                TableRow row;
                if (!run(*b, e, zone, row, &why))
                    Fail(RunName(b->letter, e.code, zone) + QStringLiteral(": ") + why);
                row.code = e.code;
                out << RowSql(table, row);
            }
}

// Entry codes are the keys of the tables: each one once.
template <class Entry>
void CheckCodesUnique(const QList<Entry>& entries, const QString& what)
{
    for (int i = 0; i < entries.size(); ++i)
        for (int j = i + 1; j < entries.size(); ++j)
            if (entries[i].code.compare(entries[j].code, Qt::CaseInsensitive) == 0)
                Fail(QStringLiteral("the inputs name the ") + what + QStringLiteral(" entry ") + entries[i].code
                     + QStringLiteral(" twice"));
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
        c.name = Text(o, "name", where);
        c.plantType = static_cast<qint32>(Number(o, "plantType", where));
        c.existingSEER = Number(o, "existingSEER", where);
        c.proposedSEER = Number(o, "proposedSEER", where);
        inputs.cooling.append(c);
    }
    for (const QJsonValue& v : List(root, "drives")) {
        const QJsonObject o = v.toObject();
        DriveInputs d;
        d.code = Text(o, "code", QStringLiteral("a drive entry"));
        const QString where = QStringLiteral("drive entry ") + d.code;
        d.name = Text(o, "name", where);
        d.existingControl = static_cast<qint32>(Number(o, "existingControl", where));
        d.motorEfficiency = Number(o, "motorEfficiency", where);
        if (d.motorEfficiency <= 0)
            Fail(where + QStringLiteral(": \"motorEfficiency\" must be above 0"));
        inputs.drives.append(d);
    }
    CheckCodesUnique(inputs.cooling, QStringLiteral("cooling"));
    CheckCodesUnique(inputs.drives, QStringLiteral("drive"));
    return inputs;
}

bool CoolingRow(const BuildingInputs& building, const CoolingInputs& cooling, qint16 zone, TableRow& row, QString* why)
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
    baseline.dHVACEff = EfficiencyToCOP(cooling.existingSEER, kSeerUnits);
    SetWeek(building, baseline);
    HVAC_MODEL proposed = baseline;
    proposed.dHVACEff = EfficiencyToCOP(cooling.proposedSEER, kSeerUnits);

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
    // The prototype's fan, driven by a motor of the entry's size band.
    const double hp = p.hvac.dFanHP;
    const double efficiency = drive.motorEfficiency; // percent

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

QString CoolingDescription(const CoolingInputs& cooling)
{
    return cooling.name + QStringLiteral(", SEER = ") + Ratio(cooling.proposedSEER);
}

QString MakeCalculatorTablesSql(const TableInputs& inputs)
{
    const QList<CodeRow> buildingTypes =
        Codes(QStringLiteral("SELECT ID, LetterCode FROM BuildingTypeCS ORDER BY ID"), "LetterCode");
    const QList<qint16> zones = ClimateZones();
    if (buildingTypes.isEmpty() || zones.isEmpty())
        Fail(QStringLiteral("the reference rows hold no building types or no climate zones"));
    if (inputs.cooling.isEmpty() || inputs.drives.isEmpty())
        Fail(QStringLiteral("the inputs hold no cooling or no drive entries"));

    QList<const BuildingInputs*> buildings;
    for (const CodeRow& type : buildingTypes) {
        const BuildingInputs* b = inputs.Building(type.code);
        if (!b)
            Fail(QStringLiteral("the inputs have no building letter ") + type.code);
        buildings.append(b);
    }

    QStringList out;
    out << QStringLiteral("-- Made by vorn_make_calculator_tables (tools/calculator) from the fixture catalogue,")
        << QStringLiteral("-- the building engine and tools/calculator/calculator_inputs.json; do not edit by hand.")
        << QStringLiteral("-- Lighting entries: the fixture catalogue, kW per fixture = its input watts / 1000.");
    AppendLightingEntries(out);
    out << QString()
        << QStringLiteral("-- Cooling entries; the ratio after \"=\" is the seasonal efficiency of the proposed unit.");
    for (int i = 0; i < inputs.cooling.size(); ++i)
        out << DescriptionSql("HVACDescriptionCS", i + 1, CoolingDescription(inputs.cooling[i]),
                              inputs.cooling[i].code);
    out << QString() << QStringLiteral("-- Supply-fan drive entries, one per motor size band.");
    for (int i = 0; i < inputs.drives.size(); ++i)
        out << DescriptionSql("VSDDescriptionCS", i + 1, inputs.drives[i].name, inputs.drives[i].code);
    out << QString() << QStringLiteral("-- Annual lighting hours by building type.");
    for (int i = 0; i < buildingTypes.size(); ++i)
        out << QStringLiteral("INSERT INTO LightingHoursCS (BldgType, AnnualHours) VALUES (%1, %2);")
                   .arg(buildingTypes[i].id)
                   .arg(QString::number(buildings[i]->lightingHours));
    out << QString()
        << QStringLiteral("-- Cooling units: the engine's full-load hours of the prototype's plant, and the")
        << QStringLiteral("-- existing and proposed kW per ton that give back its annual kWh.");
    AppendRows(out, "HVACTableCS", buildings, inputs.cooling, zones,
               [](const BuildingInputs& b, const CoolingInputs& c, qint16 zone, TableRow& row, QString* why) {
                   return CoolingRow(b, c, zone, row, why);
               });
    out << QString() << QStringLiteral("-- Supply-fan drives: the engine's fan hours of the prototype, and the")
        << QStringLiteral("-- average kW per HP before and after the drive that give back its annual kWh.");
    AppendRows(out, "VSDTableCS", buildings, inputs.drives, zones,
               [](const BuildingInputs& b, const DriveInputs& d, qint16 zone, TableRow& row, QString* why) {
                   return DriveRow(b, d, zone, row, why);
               });
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace calctables
