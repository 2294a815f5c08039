#pragma once
// The tables a project owns, described once: how the rows of each are found
// (the record they belong to and the column that holds its ID), the columns
// that name other records, and the programme years whose projects hold the
// table. The copies of a project (load, save, open, import), the new keys of
// an import, the checks of what an import leaves out and the removal of rows
// left under an ID all read this description; a table added to the schema is
// added here, once.

#include <QString>

#include <utility>
#include <vector>

// The records a project's rows belong to or name.
enum class RecordKind {
    Project,
    Sponsor,
    Customer,
    Site,
    Measure,
    BuildingDetail,
    StartStopTimes,
    HoursPerMonth,
    MotorDetails,
    MotorFieldMeasurement,
    OperatingPercentages,
    BoilerDetail,
    HVACDetail,
    EconoCycleDetail,
    BuildingDef,
    None, // a value of a reference table (a measure type): no record of the project
};
constexpr int kRecordKinds = static_cast<int>(RecordKind::None);

// The table holding the records of a kind.
const char* RecordTable(RecordKind kind);
// Whether a kind's records are the project's own records, which a project
// lists in its link tables (customers, sites, measures) or names itself
// (its sponsor), rather than detail rows that its rows name.
bool IsMainRecord(RecordKind kind);
// Whether records of the kind may be named by several projects of a store:
// a sponsor, found by name when a project is made, and a custom building
// definition, which any project's building may use. Nothing that one
// project drops takes them away.
bool IsSharedRecord(RecordKind kind);

// A column that holds the ID of another record.
struct ColumnReference {
    const char* column;
    RecordKind names;
    // A row that names none (Null, not a number) cannot be imported.
    bool required = false;
    // 0 names the row's own record of the kind: a compressor's hours kept
    // under its measure's ID.
    bool zeroNamesOwnRow = false;
    // Only values above this name a record of the kind (the built-in building
    // types 1 to 17 are no record of a project).
    qint32 namesAbove = 0;
};

// A column that holds the number of a row within a record that its row names
// as well: a measure's meter, numbered within the measure's site. Such rows
// keep their numbers when their record gets a new ID, so the column needs no
// remapping.
struct NumberWithin {
    const char* column;
    const char* table; // the table of the numbered rows
};

// How a table's rows stand to the record whose ID is in their key column.
enum class RowsAre {
    Records,  // the records themselves, one row each, keyed by ID
    OneEach,  // one row of each record, keyed by its ID (a measure's type row)
    Lines,    // rows of each record numbered by LineItem
    Numbered, // rows of each record numbered by their own ID within it (a site's meters)
    Links,    // the project's link rows, keyed by ProjectID
};

struct ProjectTable {
    const char* name;
    RecordKind owner; // the record whose ID is in the key column
    const char* key;
    RowsAre rows;
    std::vector<ColumnReference> references;
    qint16 firstYear = 0; // the programme years whose projects hold the table's rows
    qint16 lastYear = 32767;
    std::vector<NumberWithin> numbers = {};

    bool HeldIn(qint16 year) const { return year >= firstYear && year <= lastYear; }
    // The columns that find one row: the key, with LineItem or ID under it.
    QStringList RowColumns() const;
};

// Every table a project owns, in the order a copy goes through them: a table
// that names records of another comes before it, and the records of a kind
// before the rows under them.
const std::vector<ProjectTable>& ProjectTables();
// The table of that name whose rows projects of the year hold; none when the
// year's projects hold none.
const ProjectTable* FindProjectTable(const QString& name, qint16 year);
// The reference columns that name rows of the table as records of their own
// (a compressor's hours, a boiler's detail rows), with the tables that hold them.
std::vector<std::pair<const ProjectTable*, const ColumnReference*>> ReferencesNaming(const QString& table);
// The references by which the rows of an owner's tables that projects of
// the year hold name records that go along with the project (its details,
// buildings, schedules and definitions; not its main records), table by
// table in copy order. A row of a table the year does not hold is no row of
// the project: the records it names are none of the project's.
std::vector<std::pair<const ProjectTable*, const ColumnReference*>> DetailReferencesOf(RecordKind owner, qint16 year);
// Every kind of record, each before the kinds that its rows name (a measure
// before its site, its site before its customer, a building description
// before its schedule): the order in which rows can go without one that is
// going still naming another.
const std::vector<RecordKind>& KindsNamingFirst();
