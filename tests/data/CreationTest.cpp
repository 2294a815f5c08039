/*
 * Exercises the functions that add projects, sponsors, customers, sites, measures and detail rows,
 * and checks with plain SQL what they leave in the store and in the working database. A test seeds
 * rows through Store or Work, calls a Create or Ensure function, then reads both connections back.
 * A Create function hands out the highest stored ID plus one; an Ensure function takes a measure's
 * ID and returns it after making the type row, or -1 when that row is already there. Steps within
 * a test build on each other, so moving an insert or a call changes the IDs expected further down.
 */
#include "data/DatabaseFuncs.h"

#include "DataFixture.h"

#include "VornEngineRecords.h"

#include <functional>

namespace {

class CreationTest : public DataTest {};

TEST_F(CreationTest, NewIdsAndSeeds)
{
    // Only the calculator's project 0: the first real project gets 1.
    Store("INSERT OR REPLACE INTO Project (ID, Name) VALUES (0, 'Project')");
    // The arguments cover three edge cases at once: an apostrophe in the project name, an empty
    // sponsor name and a utility name that matches nothing, which is stored as -1.
    const qint16 project = CreateProject("O'Neil Plaza", "", 2, "no such utility");
    EXPECT_EQ(project, 1);
    // value(0) gives an empty row when the query finds nothing, so a missing project shows up as
    // failed expectations and not as an out-of-range access.
    const auto row = Rows(StoreConnection, "SELECT Name, SponsorID, UtilityID, Type, MissingData, GlobalID, "
                                           "AppSubmitDate, AppSavedKW FROM Project WHERE ID=1")
                         .value(0);
    EXPECT_EQ(row.value(0).toString(), QStringLiteral("O'Neil Plaza"));
    EXPECT_EQ(row.value(1).toInt(), 1);
    EXPECT_EQ(row.value(2).toInt(), -1);
    EXPECT_EQ(row.value(3).toInt(), 2);
    EXPECT_EQ(row.value(4).toString(), QStringLiteral(" "));
    // 36 characters is the length of a UUID written with hyphens and without braces.
    EXPECT_EQ(row.value(5).toString().size(), 36);
    EXPECT_EQ(row.value(6).toString(), QStringLiteral(" "));
    EXPECT_EQ(row.value(7).toDouble(), 0.0);
    // The sponsor keeps the empty name it was given, while City, which nobody supplied, gets the
    // blank used for unset text.
    EXPECT_EQ(Rows(StoreConnection, "SELECT Name, MissingData, City FROM Sponsor"),
              (QList<QVariantList>{{"", "frmProjSponsor1,", " "}}));
    EXPECT_EQ(Count(WorkingConnection, "Project"), 0); // the caller loads it

    // A sponsor name that exists is reused, matched without regard to case.
    Store("UPDATE Sponsor SET Name = 'Kern''s Builders' WHERE ID = 1");
    EXPECT_EQ(CreateProject("Second", "kern's builders", 1, "Kestin Energy"), 2);
    EXPECT_EQ(Scalar(StoreConnection, "SELECT SponsorID FROM Project WHERE ID=2").toInt(), 1);
    EXPECT_EQ(Scalar(StoreConnection, "SELECT UtilityID FROM Project WHERE ID=2").toInt(), 3);
    // An empty name always makes a new sponsor.
    CreateProject("Third", "", 1, "");
    // Sponsor 1 now has a name and project 2 reused it, so the next new sponsor is 2, and the
    // named one after it is 3.
    EXPECT_EQ(Scalar(StoreConnection, "SELECT SponsorID FROM Project WHERE ID=3").toInt(), 2);
    EXPECT_EQ(CreateSponsor("Named"), 3);

    // One row per kind of record: its table, the function that creates it, the MissingData text it
    // starts with, and the table and column that link it to a project.
    struct Seed {
        const char* table;
        qint16 (*create)(qint16);
        const char* missing;
        const char* link;
        const char* column;
    };
    const Seed seeds[] = {
        {"Customer", CreateCustomer, "frmCustomerData1,", "ProjectCustomer", "CustomerID"},
        {"Site", CreateSite, "frmSiteData1,frmSiteData2,", "ProjectSite", "SiteID"},
        {"Measure", CreateMeasure, "frmMeasureData1,", "ProjectMeasure", "MeasureID"},
    };
    for (const Seed& s : seeds) {
        const QString table = QString::fromLatin1(s.table);
        // The gap before 40 tells the numbering rules apart: highest plus one gives 41, while the
        // first free ID or a row count would give a small number.
        Store("INSERT INTO " + table + " (ID) VALUES (40)");
        const qint16 id = s.create(project);
        EXPECT_EQ(id, 41) << s.table;
        EXPECT_EQ(Scalar(StoreConnection, "SELECT MissingData FROM " + table + " WHERE ID=41").toString(),
                  QString::fromLatin1(s.missing));
        // Comparing whole rows catches a column that is filled in one database and not in the
        // other.
        EXPECT_EQ(Rows(WorkingConnection, "SELECT * FROM " + table + " WHERE ID=41"),
                  Rows(StoreConnection, "SELECT * FROM " + table + " WHERE ID=41"));
        const QString links = QStringLiteral("SELECT * FROM %1 WHERE ProjectID=%2 ORDER BY %3")
                                  .arg(QString::fromLatin1(s.link))
                                  .arg(project)
                                  .arg(QString::fromLatin1(s.column));
        EXPECT_EQ(Rows(WorkingConnection, links), Rows(StoreConnection, links)) << s.link;
        // Two empty lists would also compare equal, so the count proves that the link row is
        // really there.
        EXPECT_EQ(Count(WorkingConnection, s.link), 1) << s.link;
        // The highest row deleted: its ID is handed out again.
        Store("DELETE FROM " + table + " WHERE ID=41");
        // The DELETE reaches only the store, so the second call has to succeed while the working
        // database still holds row 41 and both databases still hold its link.
        EXPECT_EQ(s.create(project), 41) << s.table;
    }
}

TEST_F(CreationTest, TheSixteenBitLimitFailsWithoutWriting)
{
    // 32767 is the largest qint16, so the next ID would be 32768, which must raise ConversionError
    // and not wrap round to a negative number.
    Store("INSERT INTO Customer (ID) VALUES (32767)");
    EXPECT_THROW(CreateCustomer(1), ConversionError);
    // The single customer is the seed row, and the empty link table shows that no link was written
    // ahead of the failed record.
    EXPECT_EQ(Count(StoreConnection, "Customer"), 1);
    EXPECT_EQ(Count(StoreConnection, "ProjectCustomer"), 0);
    Store("INSERT INTO MotorDetails (ID) VALUES (32767)");
    EXPECT_THROW(CreateDetailRecord("MotorDetails", true), ConversionError);
    EXPECT_EQ(Count(StoreConnection, "MotorDetails"), 1);
    Store("INSERT INTO Project (ID) VALUES (32767)");
    EXPECT_THROW(CreateProject("Too many", "S", 1, ""), ConversionError);
    EXPECT_EQ(Count(StoreConnection, "Project"), 2); // 32767 and the calculator's project 0
    Store("INSERT INTO BuildingDef (ID, Name) VALUES (32767, 'last')");
    EXPECT_THROW(CreateCustomBuildingDef(-1), ConversionError);
    // Rows 1 to 17 and the 32767 seed are left out of the count, so anything counted here was
    // written by the failed call. All five definition tables are checked because a partial write
    // could be in one of them alone.
    for (const char* table : {"BuildingDef", "WallDef", "WindowDef", "DoorDef", "HVACDef"})
        EXPECT_EQ(Count(StoreConnection, table, "ID NOT BETWEEN 1 AND 17 AND ID <> 32767"), 0) << table;
}

TEST_F(CreationTest, CalculatorMeasureAndLeftOverMVDetail)
{
    // Measure is empty here, so the new measure gets ID 1, the same ID as this stale row.
    Store("INSERT INTO MVDetail (ID, Name, NumGroups) VALUES (1, 'left over', 4)");
    EXPECT_EQ(CreateMeasure(0), 1);
    // One row with blank and zero values means the stale row was replaced: neither its name nor
    // its group count of 4 carries over to the new measure.
    EXPECT_EQ(Rows(StoreConnection, "SELECT ID, Name, NumGroups, PopSizes FROM MVDetail"),
              (QList<QVariantList>{{1, " ", 0, " "}}));
    EXPECT_EQ(Rows(WorkingConnection, "SELECT ID, Name FROM MVDetail"), (QList<QVariantList>{{1, " "}}));
    // Project 0 is linked like any other project, in both databases, so 0 must not be taken to
    // mean "no project".
    for (const auto& conn : {StoreConnection, WorkingConnection})
        EXPECT_EQ(Rows(conn, "SELECT ProjectID, MeasureID FROM ProjectMeasure"), (QList<QVariantList>{{0, 1}}));
    EXPECT_EQ(Rows(WorkingConnection, "SELECT MeasureTypeID, CalcMethodID, ApproachID, Name FROM Measure"),
              (QList<QVariantList>{{0, 0, 0, " "}}));
}

TEST_F(CreationTest, EnsureMakesTypeRowsOnce)
{
    // The measure is put into the working database only, which is where GetMissingData finds its
    // text.
    Work("INSERT INTO Measure (ID, MissingData) VALUES (5, 'frmMeasureData1,')");
    EXPECT_EQ(EnsureMotorMeasure(5), 5);
    // The two motors take IDs 1 and 2 in creation order, E before P, and both share the one
    // measurement row.
    EXPECT_EQ(
        Rows(StoreConnection, "SELECT DetailIDE, DetailIDP, MeasurementID, QuantityE, Location FROM MotorMeasure"),
        (QList<QVariantList>{{1, 2, 1, 0, " "}}));
    EXPECT_EQ(Rows(WorkingConnection, "SELECT * FROM MotorMeasure"),
              Rows(StoreConnection, "SELECT * FROM MotorMeasure"));
    EXPECT_EQ(Count(WorkingConnection, "MotorDetails"), 2);
    EXPECT_EQ(Count(WorkingConnection, "MotorFieldMeasurement"), 1);
    // The new form names are added behind the text already present, so what the measure was
    // missing before is not lost.
    EXPECT_EQ(GetMissingData(5, 5),
              QStringLiteral("frmMeasureData1,frmCMMotors1,frmMotorDetailsEx,frmMotorDetailsPr,"));

    // The marker text would change if the second call added its form names again. Together with
    // the unchanged motor count it shows that a call returning -1 writes nothing.
    Work("UPDATE Measure SET MissingData='kept,' WHERE ID=5");
    EXPECT_EQ(EnsureMotorMeasure(5), -1);
    EXPECT_EQ(Count(StoreConnection, "MotorDetails"), 2);
    EXPECT_EQ(GetMissingData(5, 5), QStringLiteral("kept,"));
}

TEST_F(CreationTest, AnEnsureThatFailsKeepsTheDetailRowsItMade)
{
    // The first motor gets the last 16-bit ID; the second cannot have one.
    Work("INSERT INTO Measure (ID, MissingData) VALUES (5, 'frmMeasureData1,')");
    // With 32766 as the highest ID, the first motor gets 32767 and the second would need 32768, so
    // the call stops halfway.
    Store("INSERT INTO MotorDetails (ID) VALUES (32766)");
    EXPECT_THROW(EnsureMotorMeasure(5), ConversionError);
    EXPECT_EQ(Count(StoreConnection, "MotorMeasure"), 0);
    EXPECT_EQ(Count(WorkingConnection, "MotorMeasure"), 0);
    // The first motor stays in both databases: the failure does not undo a detail row that was
    // already made.
    EXPECT_EQ(Count(StoreConnection, "MotorDetails", "ID = 32767"), 1);
    EXPECT_EQ(Count(WorkingConnection, "MotorDetails", "ID = 32767"), 1);
    // Motors are made before the measurement, so the call never gets as far as this table.
    EXPECT_EQ(Count(StoreConnection, "MotorFieldMeasurement"), 0);
    // The form names are added only once the type row exists, so a failed call leaves the text as
    // it was.
    EXPECT_EQ(GetMissingData(5, 5), QStringLiteral("frmMeasureData1,"));
}

TEST_F(CreationTest, EachEnsureMakesItsDetailRows)
{
    // Describes one Ensure function by its effects. Pointers may be left out for types without
    // detail rows, and the counts expected for details are one per table except for
    // OperatingPercentages, which gets two.
    struct Case {
        qint16 (*ensure)(qint16);
        const char* table;
        QList<const char*> details; // tables that get one new row each (BuildingDetail brings StartStopTimes)
        const char* missing;
        // The type row's pointer columns and the detail tables they point into, in creation order.
        QList<std::pair<const char*, const char*>> pointers = {};
    };
    const Case cases[] = {
        {EnsureCalcMeasure, "CalcMeasure", {}, "frmCalcSavings1,"},
        {EnsureLightingMeasure, "LightingMeasure", {}, "frmLighting1,frmLighting2,"},
        {EnsureLightingControlMeasure, "LightingControlMeasure", {}, "frmLightingControl1,frmLightingControl2,"},
        {EnsureHVACMeasure,
         "HVACMeasure",
         {"HVACDetail", "BuildingDetail", "StartStopTimes"},
         "frmHVACClgUnit1,frmBuildingDef1,",
         {{"HVACDetail", "HVACDetail"}, {"BuildingDetail", "BuildingDetail"}}},
        {EnsureVSDMeasure,
         "VSDMeasure",
         {"MotorDetails", "BuildingDetail", "StartStopTimes", "MotorFieldMeasurement"},
         "frmHvacVSD1,frmMotorDetailsEx,frmBuildingDef1,",
         {{"MotorDetail", "MotorDetails"},
          {"BuildingDetail", "BuildingDetail"},
          {"MeasurementID", "MotorFieldMeasurement"}}},
        {EnsurePVSDMeasure,
         "PVSDMeasure",
         {"MotorDetails", "MotorFieldMeasurement", "OperatingPercentages"},
         "frmCMPVSD1,frmMotorDetailsEx,",
         {{"DetailID", "MotorDetails"},
          {"MeasurementID", "MotorFieldMeasurement"},
          {"OpPercentageIDE", "OperatingPercentages"},
          {"OpPercentageIDP", "OperatingPercentages"}}},
        {EnsureInjMolderMeasure, "InjectionMolderMeasure", {}, "frmInjMolder1,"},
        {EnsureEconoCycleMeasure,
         "EconoCycleMeasure",
         {"EconoCycleDetail", "BuildingDetail", "StartStopTimes"},
         "frmEconoCycle1,",
         {{"EconoCycleDetail", "EconoCycleDetail"}, {"BuildingDetail", "BuildingDetail"}}},
        {EnsureDairyPumpMeasure, "DairyPumpMeasure", {}, "frmCSDairyPumps1,"},
        {EnsureCoolRoofMeasure, "CoolRoofMeasure", {}, "frmCoolRoof1,"},
        {EnsureGeneralMeasure, "GeneralMeasure", {}, "frmGeneral1,frmGeneral2,frmGeneral3,"},
    };
    // Raised before use, so the eleven cases run with measures 11 to 21 and no two share an ID.
    qint16 measure = 10;
    for (const Case& c : cases) {
        ++measure;
        Work("INSERT INTO Measure (ID, MissingData) VALUES (?, ' ')", {measure});
        // Several cases add to the same detail tables, BuildingDetail for instance, so growth is
        // measured against a count taken just before the call.
        QMap<QString, int> before;
        for (const char* t : c.details)
            before[t] = Count(StoreConnection, t);
        // MAX(ID) of an empty table is NULL, which toInt turns into 0, so the first pointer is
        // then expected to be 1. This has to be read before the call, or the new rows would be
        // included.
        QMap<QString, int> highest;
        for (const auto& pointer : c.pointers)
            highest[pointer.second] =
                Scalar(StoreConnection, QStringLiteral("SELECT MAX(ID) FROM %1").arg(pointer.second)).toInt();
        EXPECT_EQ(c.ensure(measure), measure) << c.table;
        // Each pointer names the next new row of its table, in the order listed.
        for (const auto& pointer : c.pointers)
            EXPECT_EQ(Scalar(StoreConnection,
                             QStringLiteral("SELECT %1 FROM %2 WHERE ID=?").arg(pointer.first, c.table), {measure})
                          .toInt(),
                      ++highest[pointer.second])
                << c.table << "." << pointer.first;
        // Each case has a type table of its own, so the comparison covers just the row made by
        // this call.
        EXPECT_EQ(Rows(WorkingConnection, QStringLiteral("SELECT * FROM %1").arg(c.table)),
                  Rows(StoreConnection, QStringLiteral("SELECT * FROM %1").arg(c.table)))
            << c.table;
        for (const char* t : c.details) {
            const int added = Count(StoreConnection, t) - before[t];
            // OperatingPercentages grows by two because OpPercentageIDE and OpPercentageIDP each
            // point to a row of their own: from a highest ID of 6 they would get 7 and 8.
            EXPECT_EQ(added, QString::fromLatin1(t) == QLatin1String("OperatingPercentages") ? 2 : 1)
                << c.table << " " << t;
            EXPECT_EQ(Count(WorkingConnection, t), Count(StoreConnection, t)) << t;
        }
        // The measure started with a single blank, and that blank is gone from the result: it
        // counts as empty text and is not kept in front of the form names.
        EXPECT_EQ(GetMissingData(measure, 5), QString::fromLatin1(c.missing)) << c.table;
        EXPECT_EQ(c.ensure(measure), -1) << c.table;
    }
    // The new building description: no building, no city, no area, correction 1.
    EXPECT_EQ(Rows(WorkingConnection, "SELECT City, BldgType, ConditionedArea, WeatherCorrection FROM BuildingDetail "
                                      "WHERE ID = (SELECT BuildingDetail FROM HVACMeasure)"),
              (QList<QVariantList>{{0, 0, 0.0, 1.0}}));
    // Follows the chain from HVACMeasure to BuildingDetail to StartStopTimes, so a broken pointer
    // at either step yields no row and fails the comparison.
    EXPECT_EQ(Rows(WorkingConnection, "SELECT MondayOn, SundayOff FROM StartStopTimes WHERE ID = "
                                      "(SELECT StartStopTimes FROM BuildingDetail WHERE ID = "
                                      "(SELECT BuildingDetail FROM HVACMeasure))"),
              (QList<QVariantList>{{0.0, 0.0}}));
}

TEST_F(CreationTest, BoilerRowsByYearAndCompressorHours)
{
    // Under 2003, the year chosen by the fixture, the boiler is one BoilerDetail row that carries
    // the measure's own ID, and BoilerMeasure stays empty.
    Work("INSERT INTO Measure (ID, MissingData) VALUES (3, ' ')");
    EXPECT_EQ(EnsureBoilerMeasure(3), 3);
    EXPECT_EQ(Count(StoreConnection, "BoilerMeasure"), 0);
    EXPECT_EQ(Rows(WorkingConnection, "SELECT ID, Application, ManufacturerE FROM BoilerDetail"),
              (QList<QVariantList>{{3, 0, " "}}));
    EXPECT_EQ(GetMissingData(3, 5), QStringLiteral("frmNewBoiler1,frmNewBoiler2a,"));

    // The year decides which tables a boiler uses, so it must be switched before the next Ensure
    // call. From here on a boiler is a BoilerMeasure row pointing to two boilers and a building.
    SetYearValues(2002);
    Work("INSERT INTO Measure (ID, MissingData) VALUES (3, ' ')");
    EXPECT_EQ(EnsureBoilerMeasure(3), 3);
    EXPECT_EQ(
        Rows(StoreConnection, "SELECT Application, ExistingBoiler, ProposedBoiler, BuildingDetail FROM BoilerMeasure"),
        (QList<QVariantList>{{0, 1, 2, 1}}));
    // Boilers 1 and 2 account for both rows, so the row with ID 3 made under 2003 is no longer in
    // the working database after the switch.
    EXPECT_EQ(Count(WorkingConnection, "BoilerDetail"), 2);
    EXPECT_EQ(GetMissingData(3, 5), QStringLiteral("frmBoiler1,frmBoiler2,"));

    Work("INSERT INTO Measure (ID, MissingData) VALUES (9, ' ')");
    EXPECT_EQ(EnsureAirCompMeasure(9, 1), 9);
    // No hours are stored under 9, so the compressor takes its own ID as its hours ID, and no
    // HoursPerMonth row is written to the store yet.
    EXPECT_EQ(Scalar(WorkingConnection, "SELECT OpHoursID FROM AirCompressorMeasure WHERE ID=9").toInt(), 9);
    EXPECT_EQ(Count(StoreConnection, "HoursPerMonth"), 0);
    EXPECT_EQ(GetMissingData(9, 5), QStringLiteral("frmCSAirComp1,"));
}

TEST_F(CreationTest, NewRowDefaultsGoByColumnType)
{
    // A blank in every text column, 0 in every other column whatever its type.
    struct Case {
        const char* column;
        const char* type;
        QVariant value;
    };
    const Case cases[] = {
        {"ShortText", "TEXT(20) COLLATE NOCASE", QStringLiteral(" ")},
        {"Memo", "LONGTEXT COLLATE NOCASE", QStringLiteral(" ")},
        {"Stamp", "DATETIME", 0},
        {"Flag", "YESNO", 0},
        {"Money", "CURRENCY", 0},
        {"Small", "BYTE", 0},
        {"Ratio", "SINGLE", 0},
    };
    // The columns are added while the test runs, so CreateDetailRecord can fill them only by going
    // through the table's actual columns and their declared types.
    for (const Case& c : cases)
        Store(QStringLiteral("ALTER TABLE StartStopTimes ADD COLUMN %1 %2").arg(c.column, c.type));
    const qint16 id = CreateDetailRecord("StartStopTimes", false);
    for (const Case& c : cases) {
        const QVariant stored =
            Scalar(StoreConnection, QStringLiteral("SELECT %1 FROM StartStopTimes WHERE ID=?").arg(c.column), {id});
        // A null QVariant converts to 0.0 and would pass the number check below, so null has to be
        // ruled out first.
        EXPECT_FALSE(stored.isNull()) << c.column;
        if (c.value.typeId() == QMetaType::QString)
            EXPECT_EQ(stored.toString(), c.value.toString()) << c.column;
        else // a Yes/No column reads back as False
            EXPECT_EQ(stored.toDouble(), 0.0) << c.column;
    }
}

// A new record starts without the rows that a removed record or a damaged
// import left under its ID; rows that another record owns or uses stay.
TEST_F(CreationTest, ANewRecordTakesOverNoRowsLeftUnderItsId)
{
    // A number of rows the store must hold for one filter: 0 for leftovers that have to go, 1 for
    // rows that have to stay.
    struct Held {
        const char* table;
        const char* where;
        int rows;
    };
    // The before statements run in the store, then create must return id. It is a std::function so
    // that a case can make more than one call.
    struct Case {
        const char* record;
        QStringList before;
        std::function<qint16()> create;
        qint16 id;
        QList<Held> after; // in the store; the working database holds none of the leftovers either
    };
    // In each case 40 is the highest real record, so the new one becomes 41 and meets the rows
    // planted under 41. LightingDetail 40 belongs to measure 40, and HoursPerMonth 41 is used by
    // compressor 40 through OpHoursID, so both must survive.
    const Case cases[] = {
        {"measure",
         {"INSERT INTO Measure (ID) VALUES (40)", "INSERT INTO LightingDetail (ID, LineItem) VALUES (40, 1)",
          "INSERT INTO LightingMeasure (ID) VALUES (41)",
          "INSERT INTO LightingDetail (ID, LineItem) VALUES (41, 1), (41, 2)",
          "INSERT INTO HVACMeasure (ID, HVACDetail) VALUES (41, 7)",
          "INSERT INTO InstallMeasure (ID, Verified) VALUES (41, 1)",
          "INSERT INTO AirCompressorMeasure (ID, OpHoursID) VALUES (40, 41)",
          "INSERT INTO HoursPerMonth (ID, January) VALUES (41, 300)"},
         [] {
             // Had the planted LightingMeasure row 41 survived CreateMeasure, the Ensure call
             // would return -1. That table is missing from the after list because this call puts a
             // new row there.
             const qint16 id = CreateMeasure(1);
             EXPECT_EQ(EnsureLightingMeasure(id), id); // made anew, not found
             return id;
         },
         41,
         {{"LightingDetail", "ID = 41", 0},
          {"HVACMeasure", "ID = 41", 0},
          {"InstallMeasure", "ID = 41", 0},
          {"LightingDetail", "ID = 40", 1},
          {"HoursPerMonth", "ID = 41", 1}}},
        {"site",
         {"INSERT INTO Site (ID) VALUES (40)", "INSERT INTO Meter (ID, SiteID) VALUES (1, 40), (1, 41), (2, 41)",
          "INSERT INTO SiteEnergyUse (ID, SiteID) VALUES (1, 41)"},
         [] { return CreateSite(1); },
         41,
         {{"Meter", "SiteID = 41", 0}, {"SiteEnergyUse", "SiteID = 41", 0}, {"Meter", "SiteID = 40", 1}}},
        {"project",
         {"INSERT INTO Project (ID, Name) VALUES (40, 'Forty')", "INSERT INTO InstallReport (ID) VALUES (41)",
          "INSERT INTO Year1Report (ID) VALUES (41)",
          "INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (41, 5)"},
         [] { return CreateProject(QStringLiteral("New"), QString(), 1, QString()); },
         41,
         {{"InstallReport", "ID = 41", 0}, {"Year1Report", "ID = 41", 0}, {"ProjectMeasure", "ProjectID = 41", 0}}},
    };
    // The cases share one database and run in order, and the compressor check after the loop needs
    // measure 41 from the first of them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        for (const QString& sql : c.before)
            Store(sql);
        EXPECT_EQ(c.create(), c.id);
        for (const Held& held : c.after)
            EXPECT_EQ(Count(StoreConnection, held.table, held.where), held.rows) << held.table << " " << held.where;
        // The same four filters are checked after every case, so a later creation that brought an
        // earlier leftover into the working database would be noticed too.
        for (const auto& [table, where] : {std::pair{"LightingDetail", "ID = 41"},
                                           {"HVACMeasure", "ID = 41"},
                                           {"Meter", "SiteID = 41"},
                                           {"InstallReport", "ID = 41"}})
            EXPECT_EQ(Count(WorkingConnection, table, where), 0) << table;
    }
    // Hours that another compressor uses are not the new compressor's: it gets hours of its own.
    EXPECT_EQ(EnsureAirCompMeasure(41, 1), 41);
    // The number of the new hours row is read back and not assumed; what matters is that it
    // differs from 41 and that exactly one row exists under it.
    const int hours = Scalar(StoreConnection, "SELECT OpHoursID FROM AirCompressorMeasure WHERE ID = 41").toInt();
    EXPECT_NE(hours, 41);
    EXPECT_EQ(Count(StoreConnection, "HoursPerMonth", "ID = " + QString::number(hours)), 1);
    // The 300 hours planted for compressor 40 are neither cleared nor overwritten.
    EXPECT_EQ(Scalar(StoreConnection, "SELECT January FROM HoursPerMonth WHERE ID = 41").toDouble(), 300.0);
}

TEST_F(CreationTest, DetailRecordTakesTheNextId)
{
    // MondayOn is 8 here so that a value copied from the previous row could be told from the
    // default of 0.
    Store("INSERT INTO StartStopTimes (ID, MondayOn) VALUES (40, 8)");
    EXPECT_EQ(CreateDetailRecord("StartStopTimes", true), 41);
    // Passing true loads just the new row into the working database; row 40 stays in the store
    // alone.
    EXPECT_EQ(Rows(WorkingConnection, "SELECT ID, MondayOn FROM StartStopTimes"), (QList<QVariantList>{{41, 0.0}}));
    EXPECT_EQ(CreateDetailRecord("StartStopTimes", false), 42);
    // Passing false still uses up the next ID in the store but adds nothing to the working
    // database, so the count stays at 1.
    EXPECT_EQ(Count(WorkingConnection, "StartStopTimes"), 1);
}

} // namespace
