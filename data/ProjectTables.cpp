/*
 * Describes the tables of a project as one constant list and answers questions from it: which
 * table has a name in a given year, which columns name which records, and in what order kinds of
 * record depend on each other. MakeTables builds the list, ProjectTables keeps it, and the lookups
 * hand out pointers into it, so it must not change once built. FindProjectTable and
 * DetailReferencesOf weigh the programme year; ReferencesNaming and KindsNamingFirst look at the
 * entries of all years. RecordTable links a RecordKind to its table's name and depends on the
 * order of the enum.
 */
#include "data/ProjectTables.h"

#include <QStringList>

#include <array>

namespace {

using K = RecordKind;
using R = RowsAre;

// Columns that name a building description, a measure's detail rows and so on.
const ColumnReference kBuilding{"BuildingDetail", K::BuildingDetail};
// Shared by the motor, PVSD and VSD measures, so that the column and its kind are stated once.
const ColumnReference kMeasurement{"MeasurementID", K::MotorFieldMeasurement};

// A table may be entered twice when its rows stand differently to their owner in different years.
// The year ranges of such entries must not overlap, since FindProjectTable returns the first that
// fits: BoilerDetail ends at 2002 as records of its own and starts at 2003 as a row under the
// measure.
std::vector<ProjectTable> MakeTables()
{
    // A measure's row in one table of its kind.
    auto ofMeasure = [](const char* name, std::vector<ColumnReference> refs = {}, qint16 first = 0,
                        qint16 last = 32767) {
        // Both years are inclusive, and the defaults 0 and 32767 (the largest qint16) leave a side
        // open: a first of 2002 holds the table from 2002 on, a last of 2002 up to and including
        // 2002.
        return ProjectTable{name, K::Measure, "ID", R::OneEach, std::move(refs), first, last};
    };
    auto linesOfMeasure = [](const char* name, qint16 first = 0) {
        // Line tables get an empty reference list, so they add nothing to the reference lookups or
        // to the order of kinds.
        return ProjectTable{name, K::Measure, "ID", R::Lines, {}, first};
    };
    auto records = [](const char* name, K kind, std::vector<ColumnReference> refs = {}, qint16 last = 32767) {
        // The owner here is the kind of the rows themselves: their key is their own ID, not that
        // of a record above them.
        return ProjectTable{name, kind, "ID", R::Records, std::move(refs), 0, last};
    };
    auto ofDefinition = [](const char* name) { return ProjectTable{name, K::BuildingDef, "ID", R::OneEach, {}}; };
    // Entries written out in full are those the helpers cannot express: another key column, a
    // project as owner, or a number within another table.
    return {
        records("Project", K::Project, {{"SponsorID", K::Sponsor}}),
        records("Sponsor", K::Sponsor),
        records("Customer", K::Customer, {{"SponsorID", K::Sponsor}}),
        records("Site", K::Site, {{"CustomerID", K::Customer, true}}),
        {"Meter", K::Site, "SiteID", R::Numbered, {}},
        {"SiteEnergyUse", K::Site, "SiteID", R::Numbered, {}},
        // A measure's meter is numbered within the measure's site: it goes
        // along with the site under any new ID, its number unchanged.
        {"Measure",
         K::Measure,
         "ID",
         R::Records,
         {{"MeasureTypeID", K::None, true}, {"SiteID", K::Site, true}},
         0,
         32767,
         {{"MeterID", "Meter"}}},
        {"ProjectCustomer", K::Project, "ProjectID", R::Links, {{"CustomerID", K::Customer}}},
        {"ProjectSite", K::Project, "ProjectID", R::Links, {{"SiteID", K::Site}}},
        {"ProjectMeasure", K::Project, "ProjectID", R::Links, {{"MeasureID", K::Measure}}},
        records("BuildingDetail", K::BuildingDetail,
                {{"BldgType", K::BuildingDef, false, false, 17}, {"StartStopTimes", K::StartStopTimes}}),
        records("StartStopTimes", K::StartStopTimes),
        ofMeasure("AirCompressorMeasure", {{"OpHoursID", K::HoursPerMonth, false, true}}),
        ofMeasure("LightingMeasure"),
        linesOfMeasure("LightingDetail"),
        linesOfMeasure("LightingDetailCustom"),
        ofMeasure("LightingControlMeasure", {}, 2002),
        linesOfMeasure("LightingControlDetail", 2002),
        linesOfMeasure("LightingControlDetailCustom", 2002),
        records("HoursPerMonth", K::HoursPerMonth),
        ofMeasure("MotorMeasure", {{"DetailIDE", K::MotorDetails}, {"DetailIDP", K::MotorDetails}, kMeasurement}),
        ofMeasure("PVSDMeasure", {{"DetailID", K::MotorDetails},
                                  kMeasurement,
                                  {"OpPercentageIDE", K::OperatingPercentages},
                                  {"OpPercentageIDP", K::OperatingPercentages}}),
        records("MotorDetails", K::MotorDetails),
        records("MotorFieldMeasurement", K::MotorFieldMeasurement),
        records("OperatingPercentages", K::OperatingPercentages),
        // Until 2002 a boiler measure names its two boilers' rows; from 2003
        // one row under the measure's ID holds them.
        ofMeasure("BoilerMeasure",
                  {{"ExistingBoiler", K::BoilerDetail}, {"ProposedBoiler", K::BoilerDetail}, kBuilding}, 0, 2002),
        records("BoilerDetail", K::BoilerDetail, {}, 2002),
        ofMeasure("BoilerDetail", {}, 2003),
        ofMeasure("CoolRoofMeasure", {}, 2003),
        ofMeasure("HVACMeasure", {{"HVACDetail", K::HVACDetail}, kBuilding}),
        ofMeasure("EconoCycleMeasure", {{"EconoCycleDetail", K::EconoCycleDetail}, kBuilding}),
        records("HVACDetail", K::HVACDetail),
        records("EconoCycleDetail", K::EconoCycleDetail),
        records("BuildingDef", K::BuildingDef),
        ofDefinition("WallDef"),
        ofDefinition("WindowDef"),
        ofDefinition("DoorDef"),
        ofDefinition("HVACDef"),
        ofMeasure("InjectionMolderMeasure"),
        ofMeasure("DairyPumpMeasure"),
        ofMeasure("CalcMeasure"),
        ofMeasure("VSDMeasure", {{"MotorDetail", K::MotorDetails}, kMeasurement, kBuilding}),
        linesOfMeasure("CalcDetail"),
        ofMeasure("MVDetail"),
        ofMeasure("GeneralMeasure"),
        ofMeasure("MeasureDemand"),
        ofMeasure("InstallMeasure"),
        ofMeasure("Year1Measure"),
        {"InstallReport", K::Project, "ID", R::OneEach, {}},
        {"Year1Report", K::Project, "ID", R::OneEach, {}},
    };
}

} // namespace

// The names stand in the order of the enum, because the kind's value is the index. A new kind
// needs its name at the same position here.
const char* RecordTable(RecordKind kind)
{
    static const char* const tables[] = {"Project",
                                         "Sponsor",
                                         "Customer",
                                         "Site",
                                         "Measure",
                                         "BuildingDetail",
                                         "StartStopTimes",
                                         "HoursPerMonth",
                                         "MotorDetails",
                                         "MotorFieldMeasurement",
                                         "OperatingPercentages",
                                         "BoilerDetail",
                                         "HVACDetail",
                                         "EconoCycleDetail",
                                         "BuildingDef"};
    // Catches a missing or extra name, but not two names in the wrong order.
    static_assert(sizeof(tables) / sizeof(tables[0]) == kRecordKinds);
    // None has the value 15, one past the last index 14, so it must be answered before the array
    // is read.
    return kind == RecordKind::None ? "" : tables[static_cast<int>(kind)];
}

bool IsMainRecord(RecordKind kind)
{
    // None is not a main record either, so a caller that wants detail kinds only has to rule it
    // out separately, as DetailReferencesOf does.
    return kind == RecordKind::Project || kind == RecordKind::Sponsor || kind == RecordKind::Customer
           || kind == RecordKind::Site || kind == RecordKind::Measure;
}

bool IsSharedRecord(RecordKind kind)
{
    // Being shared is independent of being a main record: a sponsor is both, while a building
    // definition is shared and still counts as a detail.
    return kind == RecordKind::Sponsor || kind == RecordKind::BuildingDef;
}

// For example, LightingDetail gives ID and LineItem, Meter gives SiteID and ID, and Measure gives
// ID alone. Link tables give an empty list, which a caller must handle before building a condition
// from it.
QStringList ProjectTable::RowColumns() const
{
    switch (rows) {
    case RowsAre::Lines: return {QStringLiteral("ID"), QStringLiteral("LineItem")};
    case RowsAre::Numbered: return {QString::fromLatin1(key), QStringLiteral("ID")};
    case RowsAre::Links: return {};
    case RowsAre::Records:
    case RowsAre::OneEach: break;
    }
    return {QStringLiteral("ID")};
}

const std::vector<ProjectTable>& ProjectTables()
{
    // Built on the first call and never altered, which keeps the pointers returned by the lookups
    // valid.
    static const std::vector<ProjectTable> tables = MakeTables();
    return tables;
}

// The year picks between entries of one name: BoilerDetail gives the Records entry for 2002 and
// the OneEach entry for 2003. LightingControlDetail gives null for 2001.
const ProjectTable* FindProjectTable(const QString& name, qint16 year)
{
    for (const ProjectTable& table : ProjectTables())
        if (table.HeldIn(year) && name.compare(QLatin1String(table.name), Qt::CaseInsensitive) == 0)
            return &table;
    return nullptr;
}

// Compares the table's name with that of the kind each column names, whatever the year.
// MotorDetails gives four columns: two of MotorMeasure and one each of PVSDMeasure and VSDMeasure.
// WallDef gives none, as a reference to a definition leads to BuildingDef.
std::vector<std::pair<const ProjectTable*, const ColumnReference*>> ReferencesNaming(const QString& table)
{
    std::vector<std::pair<const ProjectTable*, const ColumnReference*>> naming;
    for (const ProjectTable& other : ProjectTables())
        for (const ColumnReference& ref : other.references)
            if (table.compare(QLatin1String(RecordTable(ref.names)), Qt::CaseInsensitive) == 0)
                naming.emplace_back(&other, &ref);
    return naming;
}

// Goes one step only. For a measure it gives the building column but not that building's schedule,
// which takes a second call with BuildingDetail as owner.
std::vector<std::pair<const ProjectTable*, const ColumnReference*>> DetailReferencesOf(RecordKind owner, qint16 year)
{
    std::vector<std::pair<const ProjectTable*, const ColumnReference*>> references;
    for (const ProjectTable& table : ProjectTables()) {
        // For 2003 this skips BoilerMeasure with its two boiler columns and its building column.
        if (table.owner != owner || !table.HeldIn(year))
            continue;
        // Of the Measure table's own columns neither passes: SiteID names a main record and
        // MeasureTypeID names None.
        for (const ColumnReference& ref : table.references)
            if (!IsMainRecord(ref.names) && ref.names != RecordKind::None)
                references.emplace_back(&table, &ref);
    }
    return references;
}

// Derived from the references, so a new reference column moves the kinds without a second list to
// maintain. The result is Project, Measure, the detail kinds from BuildingDetail to BuildingDef,
// then Site, Customer and Sponsor.
const std::vector<RecordKind>& KindsNamingFirst()
{
    static const std::vector<RecordKind> order = [] {
        // Which kinds the rows of each kind name (the link rows are the project's).
        std::array<std::vector<RecordKind>, kRecordKinds> names;
        // Years are ignored, so that one order serves them all. A kind named twice is listed
        // twice, which does no harm to the test below.
        for (const ProjectTable& table : ProjectTables())
            for (const ColumnReference& ref : table.references)
                if (ref.names != RecordKind::None && ref.names != table.owner)
                    names[static_cast<int>(table.owner)].push_back(ref.names);
        // A kind goes once no kind still to place names it.
        std::vector<RecordKind> placed;
        std::array<bool, kRecordKinds> done{};
        // Ends in every case: a round either places at least one kind or falls through to the loop
        // that places all the rest.
        while (placed.size() < static_cast<size_t>(kRecordKinds)) {
            const size_t before = placed.size();
            for (int k = 0; k < kRecordKinds; ++k) {
                if (done[k])
                    continue;
                bool named = false;
                // Kinds already placed no longer count. Sponsor waits while Customer is unplaced,
                // Customer while Site is, and Site while Measure is.
                for (int other = 0; other < kRecordKinds && !named; ++other)
                    if (!done[other] && other != k)
                        for (RecordKind n : names[other])
                            named = named || static_cast<int>(n) == k;
                if (!named) {
                    // Takes effect within the same round: once Measure is placed, BuildingDetail
                    // and then StartStopTimes follow at once. Site has a lower number than
                    // Measure, so it was already passed over and waits for the next round.
                    done[k] = true;
                    placed.push_back(static_cast<RecordKind>(k));
                }
            }
            if (placed.size() > before)
                continue;
            // Kinds that name each other in a ring: the rest in their order.
            for (int k = 0; k < kRecordKinds; ++k)
                if (!done[k])
                    placed.push_back(static_cast<RecordKind>(k));
        }
        return placed;
    }();
    return order;
}
