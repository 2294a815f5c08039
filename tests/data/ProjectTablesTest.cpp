// The tables' description against the schema that ships, read from the
// blank databases: every table is one the description gives or one listed
// here as holding no project's rows, and every column whose name says that
// it names a record is described as a reference, as a number within another
// record, or listed here as naming a value of a reference list. A table or
// column added to the schema fails here, by name, until it has its place.
#include "data/ProjectTables.h"

#include "DataFixture.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// Tables that hold no project's rows: the program's own and the reference
// tables (lists, catalogues, rates, the calculators' tables).
const QSet<QString> kNoProjectRows = {
    "Messages",
    "ProjectOrigin",
    "Forms",
    "StepByStep",
    "Utility",
    "MeasureType",
    "EndUseType",
    "MVDefaults",
    "MVDefDetails",
    "WeatherZone",
    "BuildingType",
    "States",
    "BuildingTypeCS",
    "LightingTableDefs",
    "LightingTable",
    "ComprehensiveLightingTest",
    "LightingTableCS",
    "HVACDescriptionCS",
    "VSDDescriptionCS",
    "LightingSpaceTypes",
    "CoolSystemType",
    "LightingHoursCS",
    "HVACTableCS",
    "VSDTableCS",
    "EPACTEfficiency",
    "MotorCoefficients",
    "PVSDEfficiency",
    "CombustionEfficiency",
    "BoilerUsageRate",
    "BoilerCorrectionFactor",
    "CompType",
    "CompressorLib",
    "AnnOpHours",
    "CSCompRotary1",
    "CSCompRotary2",
    "CSCompRecip1",
    "CSCompRecip2",
    "CSCompCentrifugal",
};

// Columns of a project's tables that name a value of a reference list (a
// utility, a code, a catalogue entry), which every database of a year holds
// alike: a copy takes them as they are.
const QSet<QString> kNamingAReferenceList = {
    "Project.UtilityID",         // Utility
    "Meter.UtilityID",           // the Utility list, by position
    "Measure.ApproachID",        // the approaches, 1 calculated, 2 measured
    "Measure.CalcMethodID",      // the calculation methods
    "CalcMeasure.MeasureTypeID", // MeasureType
    "GeneralMeasure.EndUseID",   // EndUseType
    // The lamp catalogue (LightingTable), the existing and the proposed side.
    "LightingDetail.LampTypeIDE", "LightingDetail.LampTypeIDP", "LightingDetail.LampLengthIDE",
    "LightingDetail.LampLengthIDP", "LightingDetail.BallastTypeIDE", "LightingDetail.BallastTypeIDP",
    "LightingDetail.LampsPerFixIDE", "LightingDetail.LampsPerFixIDP", "LightingDetail.WattsPerLampIDE",
    "LightingDetail.WattsPerLampIDP", "LightingControlDetail.LampTypeID", "LightingControlDetail.LampLengthID",
    "LightingControlDetail.BallastTypeID", "LightingControlDetail.LampsPerFixID",
    "LightingControlDetail.WattsPerLampID",
    "LightingControlDetail.SpaceTypeID", // LightingSpaceTypes
};

// Whether a column's name and type say that it names a record: a whole
// number called ...ID (...IDE, ...IDP for the existing and proposed
// sides), a detail or boiler column, or one called as a record's table.
bool NamesARecord(const QString& column, const QString& type)
{
    static const QRegularExpression byName(QStringLiteral("(ID[EP]?$)|Detail|Boiler$"));
    if (!QStringList{"SHORT", "LONG", "BYTE"}.contains(type.toUpper()))
        return false;
    if (byName.match(column).hasMatch())
        return true;
    for (int k = 0; k < kRecordKinds; ++k)
        if (column == QLatin1String(RecordTable(static_cast<RecordKind>(k))))
            return true;
    return false;
}

// What the description says of a column of a table (of any year): a
// reference, a number within another record, its key; empty when nothing.
QString Described(const QString& table, const QString& column)
{
    for (const ProjectTable& t : ProjectTables()) {
        if (table != QLatin1String(t.name))
            continue;
        if (column == QLatin1String(t.key) || t.RowColumns().contains(column))
            return QStringLiteral("key");
        for (const ColumnReference& ref : t.references)
            if (column == QLatin1String(ref.column))
                return QStringLiteral("reference");
        for (const NumberWithin& number : t.numbers)
            if (column == QLatin1String(number.column))
                return QStringLiteral("number");
    }
    return QString();
}

bool IsDescribed(const QString& table)
{
    for (const ProjectTable& t : ProjectTables())
        if (table == QLatin1String(t.name))
            return true;
    return false;
}

class ProjectTablesTest : public DataTest {
protected:
    // The faults of one database's schema, each naming its table or column.
    static QStringList Faults(const QString& path)
    {
        auto conn = ado::NewConnection();
        conn->Open(kJet40Provider + ado::QuoteDataSource(path) + kReadOnlyConnectionTail);
        QStringList faults;
        QSet<QString> tables;
        for (const QVariantList& row : Rows(conn, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                                                  "LIKE 'sqlite%' ORDER BY name"))
            tables << row.at(0).toString();
        for (const QString& table : std::as_const(tables)) {
            const bool described = IsDescribed(table);
            if (!described && !kNoProjectRows.contains(table)) {
                faults << "table " + table + ": neither in the tables' description nor a table of no project's rows";
                continue;
            }
            if (!described)
                continue;
            for (const QVariantList& column :
                 Rows(conn, "SELECT name, type FROM pragma_table_info(?) ORDER BY cid", {table})) {
                const QString name = column.at(0).toString();
                if (NamesARecord(name, column.at(1).toString()) && Described(table, name).isEmpty()
                    && !kNamingAReferenceList.contains(table + '.' + name))
                    faults << "column " + table + '.' + name
                                  + ": names a record, but is neither described as a reference nor listed as naming "
                                    "a reference list";
            }
        }
        // What the description gives is there.
        for (const ProjectTable& t : ProjectTables()) {
            const QString table = QLatin1String(t.name);
            if (!tables.contains(table)) {
                faults << "table " + table + ": described, but not in the schema";
                continue;
            }
            QStringList columns;
            for (const QVariantList& column : Rows(conn, "SELECT name FROM pragma_table_info(?)", {table}))
                columns << column.at(0).toString();
            QStringList described = t.RowColumns();
            described << QLatin1String(t.key);
            for (const ColumnReference& ref : t.references)
                described << QLatin1String(ref.column);
            for (const NumberWithin& number : t.numbers)
                described << QLatin1String(number.column);
            for (const QString& column : std::as_const(described))
                if (!columns.contains(column))
                    faults << "column " + table + '.' + column + ": described, but not in the schema";
        }
        conn->Close();
        return faults;
    }
};

TEST_F(ProjectTablesTest, EveryTableAndRecordColumnOfTheSchemaHasItsPlace)
{
    for (const char* blank : {"Blank.MDB", "Blank2002.MDB", "Blank2003.MDB"}) {
        const QStringList faults = Faults(m_folder.File(QLatin1String(blank)));
        EXPECT_TRUE(faults.isEmpty()) << blank << ":\n" << faults.join('\n').toStdString();
    }
}

TEST_F(ProjectTablesTest, KindsComeBeforeTheKindsTheirRowsName)
{
    const std::vector<RecordKind>& order = KindsNamingFirst();
    ASSERT_EQ(order.size(), static_cast<size_t>(kRecordKinds));
    const auto at = [&order](RecordKind kind) { return std::find(order.begin(), order.end(), kind) - order.begin(); };
    for (const ProjectTable& table : ProjectTables()) {
        for (const ColumnReference& ref : table.references) {
            if (ref.names != RecordKind::None && ref.names != table.owner) {
                EXPECT_LT(at(table.owner), at(ref.names)) << table.name << '.' << ref.column;
            }
        }
    }
}

} // namespace
