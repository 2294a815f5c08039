#include "data/DatabaseFuncs.h"
#include "data/ProjectCopy.h"
#include "data/ProjectTables.h"
#include "shell/FormStack.h"

#include "DataFixture.h"
#include "ProjectFixture.h"

#include "VornEngineRecords.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMap>
#include <QWidget>

namespace {

class CopyEngineTest : public DataTest {};

// The table names read once are read again when the tables change, and a
// database of another connection has its own.
TEST_F(CopyEngineTest, TableNamesFollowTheTablesOfEachConnection)
{
    EXPECT_FALSE(TableNamesOf(StoreConnection).contains(QStringLiteral("vornnamestest")));
    Store("CREATE TABLE VornNamesTest (ID INTEGER)");
    EXPECT_TRUE(TableNamesOf(StoreConnection).contains(QStringLiteral("vornnamestest")));
    EXPECT_FALSE(TableNamesOf(WorkingConnection).contains(QStringLiteral("vornnamestest")));
    Store("DROP TABLE VornNamesTest");
    EXPECT_FALSE(TableNamesOf(StoreConnection).contains(QStringLiteral("vornnamestest")));
    EXPECT_TRUE(TableNamesOf(StoreConnection).contains(QStringLiteral("project")));
}

TEST_F(CopyEngineTest, LineItemsFollowTheSource)
{
    for (int line : {1, 2, 4})
        Store("INSERT INTO LightingDetail (ID, LineItem, NumFixturesE, AreaDescription) VALUES (9, ?, ?, 'store')",
              {line, 100 + line});
    for (int line : {1, 3, 5, -1})
        Work("INSERT INTO LightingDetail (ID, LineItem, NumFixturesE, AreaDescription) VALUES (9, ?, 0, 'old')",
             {line});
    Work("INSERT INTO LightingDetail (ID, LineItem, NumFixturesE) VALUES (10, 3, 7)");

    CopyLineItems("LightingDetail", 9, WorkingConnection, StoreConnection);
    EXPECT_EQ(Rows(WorkingConnection, "SELECT LineItem, NumFixturesE, AreaDescription FROM LightingDetail WHERE ID=9 "
                                      "ORDER BY LineItem"),
              (QList<QVariantList>{{-1, 0, "old"}, {1, 101, "store"}, {2, 102, "store"}, {4, 104, "store"}}));
    EXPECT_EQ(Count(WorkingConnection, "LightingDetail", "ID=10"), 1);

    // A source without lines leaves only the line numbered -1.
    CopyLineItems("LightingDetail", 9, WorkingConnection, Working2002Connection);
    EXPECT_EQ(Rows(WorkingConnection, "SELECT LineItem FROM LightingDetail WHERE ID=9"), (QList<QVariantList>{{-1}}));
}

TEST_F(CopyEngineTest, RowsLinksAndChildren)
{
    Store("INSERT INTO Site (ID, Name, City) VALUES (4, 'North', 'Fresno')");
    Work("INSERT INTO Site (ID, Name, City) VALUES (4, 'Old', 'Chico')");
    CopyTableData("Site", 4, WorkingConnection, StoreConnection);
    EXPECT_EQ(Rows(WorkingConnection, "SELECT Name, City FROM Site WHERE ID=4"),
              (QList<QVariantList>{{"North", "Fresno"}}));
    CopyTableData("Site", 5, WorkingConnection, StoreConnection); // no source row: nothing
    EXPECT_EQ(Count(WorkingConnection, "Site"), 1);

    // Link rows: replaced when the source has some, untouched otherwise.
    Work("INSERT INTO ProjectSite (ProjectID, SiteID) VALUES (1, 8)");
    CopyLinkTables("ProjectSite", 1, WorkingConnection, StoreConnection);
    EXPECT_EQ(Rows(WorkingConnection, "SELECT SiteID FROM ProjectSite WHERE ProjectID=1"), (QList<QVariantList>{{8}}));
    Store("INSERT INTO ProjectSite (ProjectID, SiteID) VALUES (1, 4)");
    Store("INSERT INTO ProjectSite (ProjectID, SiteID) VALUES (1, 6)");
    CopyLinkTables("ProjectSite", 1, WorkingConnection, StoreConnection);
    EXPECT_EQ(Rows(WorkingConnection, "SELECT SiteID FROM ProjectSite WHERE ProjectID=1 ORDER BY SiteID"),
              (QList<QVariantList>{{4}, {6}}));

    // Children of the target's parents; target rows the source lacks stay.
    Store("INSERT INTO Meter (ID, SiteID, UtilityMeterNum) VALUES (1, 4, 'new-1')");
    Store("INSERT INTO Meter (ID, SiteID, UtilityMeterNum) VALUES (2, 4, 'new-2')");
    Store("INSERT INTO Meter (ID, SiteID, UtilityMeterNum) VALUES (1, 9, 'other site')");
    Work("INSERT INTO Meter (ID, SiteID, UtilityMeterNum) VALUES (1, 4, 'old-1')");
    Work("INSERT INTO Meter (ID, SiteID, UtilityMeterNum) VALUES (3, 4, 'old-3')");
    CopyChildRecords("Site", "ID", "Meter", "SiteID", WorkingConnection, StoreConnection);
    EXPECT_EQ(Rows(WorkingConnection, "SELECT ID, UtilityMeterNum FROM Meter ORDER BY ID"),
              (QList<QVariantList>{{1, "new-1"}, {2, "new-2"}, {3, "old-3"}}));
}

// A site's meters, which no key keeps apart: into a target that holds some
// of the sites' meters each overwrites the first of its number or is added;
// into one that holds none each is added, in stored order.
TEST_F(CopyEngineTest, MetersOverwriteTheirNumberOrAreAddedOnce)
{
    Store("INSERT INTO Meter (ID, SiteID, UtilityMeterNum) VALUES (2, 4, 'new-2')");
    Store("INSERT INTO Meter (ID, SiteID, UtilityMeterNum) VALUES (1, 9, 'nine')");
    Store("INSERT INTO Meter (ID, SiteID, UtilityMeterNum) VALUES (1, 4, 'new-1')");
    Work("INSERT INTO Meter (ID, SiteID, UtilityMeterNum) VALUES (1, 4, 'old-1')");
    const ProjectTable& meters = *FindProjectTable(QStringLiteral("Meter"), ProgramYear);
    CopyTableRows(meters, {9, 4}, WorkingConnection, StoreConnection);
    EXPECT_EQ(Rows(WorkingConnection, "SELECT SiteID, ID, UtilityMeterNum FROM Meter ORDER BY rowid"),
              (QList<QVariantList>{{4, 1, "new-1"}, {4, 2, "new-2"}, {9, 1, "nine"}}));

    Work("DELETE FROM Meter");
    CopyTableRows(meters, {9, 4}, WorkingConnection, StoreConnection);
    EXPECT_EQ(Rows(WorkingConnection, "SELECT SiteID, ID, UtilityMeterNum FROM Meter ORDER BY rowid"),
              (QList<QVariantList>{{4, 2, "new-2"}, {9, 1, "nine"}, {4, 1, "new-1"}}));
}

TEST_F(CopyEngineTest, ChildRowsWithKeysNoParentHoldsDoNotStopTheCopy)
{
    // Keys outside the 16-bit range or not numbers at all belong to no parent.
    Store("INSERT INTO Meter (ID, SiteID, UtilityMeterNum) VALUES (1, 40000, 'stray')");
    Store("INSERT INTO Meter (ID, SiteID, UtilityMeterNum) VALUES (1, 'x', 'stray')");
    Store("INSERT INTO Meter (ID, SiteID, UtilityMeterNum) VALUES (1, 4, 'kept')");
    Work("INSERT INTO Site (ID, Name) VALUES (4, 'North')");
    EXPECT_NO_THROW(CopyChildRecords("Site", "ID", "Meter", "SiteID", WorkingConnection, StoreConnection));
    EXPECT_EQ(Rows(WorkingConnection, "SELECT SiteID, UtilityMeterNum FROM Meter"), (QList<QVariantList>{{4, "kept"}}));
}

TEST_F(CopyEngineTest, ColumnsOnlyTheTargetHasKeepTheirValues)
{
    Work("ALTER TABLE Site ADD COLUMN Extra TEXT(10) COLLATE NOCASE");
    Work("INSERT INTO Site (ID, Name, Extra) VALUES (4, 'Old', 'kept')");
    Store("INSERT INTO Site (ID, Name) VALUES (4, 'North')");
    CopyTableData("Site", 4, WorkingConnection, StoreConnection);
    EXPECT_EQ(Rows(WorkingConnection, "SELECT Name, Extra FROM Site WHERE ID=4"),
              (QList<QVariantList>{{"North", "kept"}}));
}

TEST_F(CopyEngineTest, CompressorHoursComeOnlyWithTheirMeasureRow)
{
    struct Case {
        const char* typeRow;
        qint16 hoursRow;
    };
    const Case cases[] = {
        {"INSERT INTO AirCompressorMeasure (ID, OpHoursID) VALUES (6, 0)", 6}, // 0: the measure's own ID
        {"INSERT INTO AirCompressorMeasure (ID, OpHoursID) VALUES (6, 9)", 9},
        {nullptr, -1}, // no type row: no hours
    };
    for (const Case& c : cases) {
        Store("DELETE FROM AirCompressorMeasure");
        Work("DELETE FROM AirCompressorMeasure");
        Work("DELETE FROM HoursPerMonth");
        Store("DELETE FROM ProjectMeasure");
        Store("DELETE FROM HoursPerMonth");
        Store("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (1, 6)");
        Store("INSERT INTO HoursPerMonth (ID, January) VALUES (6, 100)");
        Store("INSERT INTO HoursPerMonth (ID, January) VALUES (9, 200)");
        if (c.typeRow)
            Store(QString::fromLatin1(c.typeRow));
        CopyProjectMeasures(1, WorkingConnection, StoreConnection);
        EXPECT_EQ(Rows(WorkingConnection, "SELECT ID FROM HoursPerMonth"),
                  c.hoursRow < 0 ? QList<QVariantList>{} : (QList<QVariantList>{{c.hoursRow}}))
            << (c.typeRow ? c.typeRow : "no type row");
    }
}

TEST_F(CopyEngineTest, ProgressFormShowsThePercentage)
{
    SetProgressPercent(50, nullptr); // nothing, no failure
    QWidget form;
    auto* bar = new QWidget(&form);
    bar->setObjectName(QStringLiteral("imgPercent"));
    auto* label = new QLabel(&form);
    label->setObjectName(QStringLiteral("lblPercent"));
    SetProgressPercent(35, &form);
    EXPECT_EQ(bar->width(), 70);
    EXPECT_EQ(label->text(), QStringLiteral("35%"));
}

// A progress bar that logs every width it is given while shown.
class WidthLog : public QWidget {
public:
    using QWidget::QWidget;
    QList<int> widths;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        widths << width();
        QWidget::resizeEvent(event);
    }
};

class LoadSaveTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        ProjectShape shape;
        m_project = BuildProject(StoreConnection, 1, shape, "Office Tower");
        BuildProject(StoreConnection, 2, shape, "Depot");
    }

    // Every table of project data (each once), with a key to order its rows by.
    static QList<QPair<QString, QString>> ProjectTables()
    {
        QList<QPair<QString, QString>> tables;
        for (const ProjectTable& table : ::ProjectTables()) {
            const QString name = QLatin1String(table.name);
            bool listed = false;
            for (const auto& entry : std::as_const(tables))
                listed = listed || entry.first == name;
            if (!listed)
                tables << qMakePair(name, table.rows == RowsAre::Links ? QLatin1String(table.references.front().column)
                                                                       : table.RowColumns().join(QStringLiteral(", ")));
        }
        return tables;
    }

    // Every working row has an equal store row under the same key.
    void ExpectStoreHoldsWorkingProject()
    {
        for (const auto& [table, key] : ProjectTables()) {
            const auto working = Rows(WorkingConnection, "SELECT * FROM " + table + " ORDER BY " + key);
            for (const QVariantList& row : working) {
                // The key columns lead each table's column list except the link tables.
                const QString firstKey = key.section(QLatin1Char(','), 0, 0).trimmed();
                ado::Recordset rs;
                rs.Open("SELECT * FROM " + table, WorkingConnection);
                QStringList names;
                for (int i = 0; i < rs.FieldCount(); ++i)
                    names << rs.Fields(i).Name();
                rs.Close();
                QString where;
                QVariantList params;
                for (const QString& k : key.split(QLatin1Char(','))) {
                    where += (where.isEmpty() ? QString() : QStringLiteral(" AND ")) + k.trimmed() + " = ?";
                    params << row.at(names.indexOf(k.trimmed()));
                }
                if (table.startsWith(QLatin1String("Project")) && table != QLatin1String("Project")) {
                    where += QStringLiteral(" AND ProjectID = ?");
                    params << row.at(names.indexOf(QStringLiteral("ProjectID")));
                }
                EXPECT_EQ(Rows(StoreConnection, "SELECT * FROM " + table + " WHERE " + where, params).value(0), row)
                    << table.toStdString() << " " << firstKey.toStdString();
            }
        }
    }

    // Every row of every project table, each value with its storage class, in a stable order.
    static QMap<QString, QStringList> Snapshot(const ado::ConnectionPtr& conn)
    {
        QMap<QString, QStringList> tables;
        for (const auto& entry : ProjectTables()) {
            QStringList columns;
            for (const QVariantList& row : Rows(conn, "SELECT name FROM pragma_table_info('" + entry.first + "')"))
                columns << "quote(\"" + row.at(0).toString() + "\")";
            QStringList& rows = tables[entry.first];
            for (const QVariantList& row :
                 Rows(conn, "SELECT " + columns.join(" || ',' || ") + " FROM " + entry.first + " ORDER BY 1"))
                rows << row.at(0).toString();
        }
        return tables;
    }

    qint16 m_project = 0;
};

TEST_F(LoadSaveTest, LoadShowsItsProgressAndCopiesTheProject)
{
    QWidget form;
    auto* bar = new WidthLog(&form);
    bar->setObjectName(QStringLiteral("imgPercent"));
    auto* label = new QLabel(&form);
    label->setObjectName(QStringLiteral("lblPercent"));
    form.show();
    bar->widths.clear();
    DataChanged = true;
    LoadStoredProject("office tower", &form);

    QList<int> percents;
    for (int w : bar->widths)
        percents << w / 2;
    EXPECT_EQ(percents, (QList<int>{0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 60, 70, 80, 90, 95, 100}));
    EXPECT_EQ(label->text(), QStringLiteral("100%"));
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    EXPECT_EQ(Rows(WorkingConnection, "SELECT ID FROM Project"), (QList<QVariantList>{{m_project}}));
    EXPECT_EQ(Count(WorkingConnection, "Customer"), 2);
    EXPECT_EQ(Count(WorkingConnection, "Site"), 3);
    EXPECT_EQ(Count(WorkingConnection, "Meter"), 6);
    EXPECT_EQ(Count(WorkingConnection, "Measure"), 13);
    EXPECT_EQ(Count(WorkingConnection, "LightingDetail"), 3);
    EXPECT_EQ(Count(WorkingConnection, "InstallMeasure"), 13);
    // 2003: the boiler's own BoilerDetail row only, no BoilerMeasure.
    EXPECT_EQ(Count(WorkingConnection, "BoilerMeasure"), 0);
    EXPECT_EQ(Count(WorkingConnection, "BoilerDetail"), 1);
    // The building details of its three building-model measures and the one
    // custom definition they use; nothing of the other stored project, nor
    // the building that only the boiler's row of the 2002 form names (no
    // row of a 2003 project).
    EXPECT_EQ(Count(WorkingConnection, "BuildingDetail"), 3);
    EXPECT_EQ(Rows(WorkingConnection, "SELECT ID FROM BuildingDef WHERE ID > 17"), (QList<QVariantList>{{18}}));
    // Hours of a compressor with OpHoursID 0 are found under the measure's own ID.
    EXPECT_EQ(Count(WorkingConnection, "HoursPerMonth"), 1);
    ExpectStoreHoldsWorkingProject();
}

TEST_F(LoadSaveTest, OlderYearsSkipTheirMissingSteps)
{
    for (qint16 year : {2001, 2002}) {
        SetYearValues(year);
        BuildProject(StoreConnection, 1, ProjectShape(), "Office Tower");
        LoadStoredProject("Office Tower");
        EXPECT_EQ(Count(WorkingConnection, "LightingControlMeasure"), year == 2001 ? 0 : 1) << year;
        EXPECT_EQ(Count(WorkingConnection, "LightingControlDetail"), year == 2001 ? 0 : 3) << year;
        EXPECT_EQ(Count(WorkingConnection, "CoolRoofMeasure"), 0) << year;
        EXPECT_EQ(Count(WorkingConnection, "BoilerMeasure"), 1) << year;
        EXPECT_EQ(Count(WorkingConnection, "BoilerDetail"), 2) << year;
    }
}

TEST_F(LoadSaveTest, CalculatorLoadCopiesOneMeasure)
{
    Store("INSERT OR REPLACE INTO Project (ID, Name, SponsorID) VALUES (0, 'Project', 0)");
    Store("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (0, 7)");
    Store("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (0, 8)");
    CalculatorMeasureID = 8; // measure 8 of project 1: type 7, motors
    LoadStoredProject("Project");
    EXPECT_EQ(Rows(WorkingConnection, "SELECT ID FROM Measure"), (QList<QVariantList>{{8}}));
    EXPECT_EQ(Count(WorkingConnection, "MotorMeasure"), 1);
    EXPECT_EQ(Count(WorkingConnection, "MotorDetails"), 2);

    // Any project in calculator mode: only that measure too.
    ClearWorkingDatabase();
    AppMode = 3;
    LoadStoredProject("Office Tower");
    AppMode = 1;
    EXPECT_EQ(Rows(WorkingConnection, "SELECT ID FROM Measure"), (QList<QVariantList>{{8}}));
    CalculatorMeasureID = 0;
}

TEST_F(LoadSaveTest, RoundTripLeavesTheStoreEqualToTheWorkingProject)
{
    LoadStoredProject("Office Tower");
    Work("UPDATE Site SET Name = 'Renamed' WHERE ID = 2");
    Work("UPDATE Measure SET Cost = 7777 WHERE ID = 1");
    Work("DELETE FROM LightingDetail WHERE ID = 2 AND LineItem = 3");
    Work("INSERT INTO Meter (ID, SiteID, UtilityMeterNum) VALUES (3, 1, 'added')");
    DataChanged = true;
    SaveProject();
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ExpectStoreHoldsWorkingProject();
    // Line items follow the working project; the other project is untouched.
    EXPECT_EQ(Count(StoreConnection, "LightingDetail", "ID = 2"), 2);
    EXPECT_EQ(Count(StoreConnection, "Measure", "ID > 60"), 13);
}

// Each case opens one of the two stored projects (their turns alternate),
// changes the working project as a page would, saves, and opens the project
// again: the store and the reopened project hold what the working project
// held. Every earlier case still holds after the later saves.
TEST_F(LoadSaveTest, ASaveLeavesTheStoreAsTheWorkingProjectWasLeft)
{
    struct Case {
        const char* what;
        const char* project;
        QStringList store; // the store before the project is opened
        QStringList edits; // on the working project
        QString check;     // read in the store and in the reopened project
        QList<QVariantList> expected;
    };
    const Case cases[] = {
        {"meter 2 of a site emptied",
         "Office Tower",
         {},
         {"DELETE FROM Meter WHERE SiteID = 1 AND ID = 2"},
         "SELECT ID FROM Meter WHERE SiteID = 1 ORDER BY ID",
         {{1}}},
        {"an energy-use row emptied",
         "Depot",
         {},
         {"DELETE FROM SiteEnergyUse WHERE SiteID = 41 AND ID = 1"},
         "SELECT ID FROM SiteEnergyUse WHERE SiteID = 41 ORDER BY ID",
         {{2}}},
        {"a meter numbered anew, 2 -> 5",
         "Office Tower",
         {},
         {"UPDATE Meter SET ID = 5 WHERE SiteID = 2 AND ID = 2"},
         "SELECT ID FROM Meter WHERE SiteID = 2 ORDER BY ID",
         {{1}, {5}}},
        {"every meter of a site emptied",
         "Depot",
         {},
         {"DELETE FROM Meter WHERE SiteID = 42"},
         "SELECT COUNT(*) FROM Meter WHERE SiteID = 42",
         {{0}}},
        {"a lighting measure's type row gone with its lines",
         "Office Tower",
         {},
         {"UPDATE Measure SET MeasureTypeID = 2 WHERE ID = 2", "DELETE FROM LightingMeasure WHERE ID = 2",
          "DELETE FROM LightingDetail WHERE ID = 2", "DELETE FROM LightingDetailCustom WHERE ID = 2"},
         "SELECT (SELECT COUNT(*) FROM LightingMeasure WHERE ID = 2) + (SELECT COUNT(*) FROM LightingDetail WHERE ID "
         "= 2) + (SELECT COUNT(*) FROM LightingDetailCustom WHERE ID = 2)",
         {{0}}},
        {"a cooling unit's detail row gone",
         "Depot",
         {},
         {"DELETE FROM HVACDetail WHERE ID = (SELECT HVACDetail FROM HVACMeasure WHERE ID = 63)"},
         "SELECT COUNT(*) FROM HVACDetail WHERE ID IN (SELECT HVACDetail FROM HVACMeasure WHERE ID = 63)",
         {{0}}},
        {"the store holding a meter twice: the edit is its one row",
         "Office Tower",
         {"INSERT INTO Meter (ID, SiteID, UtilityMeterNum) VALUES (1, 3, 'repeated')"},
         {"UPDATE Meter SET UtilityMeterNum = 'edited' WHERE SiteID = 3 AND ID = 1"},
         "SELECT ID, UtilityMeterNum FROM Meter WHERE SiteID = 3 ORDER BY ID",
         {{1, "edited"}, {2, "M-3-2"}}},
        {"the working database holding a meter twice: its later row, as the page shows it",
         "Depot",
         {},
         {"INSERT INTO Meter (ID, SiteID, UtilityMeterNum) VALUES (2, 43, 'shown')"},
         "SELECT ID, UtilityMeterNum FROM Meter WHERE SiteID = 43 ORDER BY ID",
         {{1, "M-43-1"}, {2, "shown"}}},
    };
    QList<const Case*> done;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& sql : c.store)
            Store(sql);
        ClearWorkingDatabase();
        LoadStoredProject(QLatin1String(c.project));
        for (const QString& sql : c.edits)
            Work(sql);
        SaveProject();
        EXPECT_EQ(Rows(StoreConnection, c.check), c.expected);
        ClearWorkingDatabase();
        LoadStoredProject(QLatin1String(c.project));
        EXPECT_EQ(Rows(WorkingConnection, c.check), c.expected);
        ExpectStoreHoldsWorkingProject();
        done << &c;
        for (const Case* earlier : std::as_const(done))
            EXPECT_EQ(Rows(StoreConnection, earlier->check), earlier->expected) << earlier->what;
    }
}

// Edits of every shape of table (records, one row of a measure or project,
// line items, numbered rows, link rows) that add, change and remove rows,
// then save and open the project again: every table holds, row for row,
// what the working project held; the other stored project is untouched.
TEST_F(LoadSaveTest, EditsOfEveryShapeComeBackRowForRowAfterASave)
{
    const QStringList depot = ProjectContent(StoreConnection, 2);
    LoadStoredProject("Office Tower");
    const QStringList edits = {
        // Records: changed, added in place of another, gone though still named.
        "UPDATE Site SET Name = 'Renamed' WHERE ID = 2",
        "DELETE FROM MotorDetails WHERE ID = (SELECT MotorDetail FROM VSDMeasure WHERE ID = 4)",
        "INSERT INTO MotorDetails (ID, HP) VALUES (1500, 75)",
        "UPDATE VSDMeasure SET MotorDetail = 1500 WHERE ID = 4",
        "DELETE FROM StartStopTimes WHERE ID = (SELECT StartStopTimes FROM BuildingDetail WHERE ID = "
        "(SELECT BuildingDetail FROM HVACMeasure WHERE ID = 3))",
        // One row of a measure or of the project.
        "UPDATE CoolRoofMeasure SET RValue = 30 WHERE ID = 13",
        "INSERT INTO GeneralMeasure (ID, BaseLoad) VALUES (5, 1.5)",
        "DELETE FROM InstallMeasure WHERE ID = 6",
        "UPDATE Year1Report SET TotalDue = 1 WHERE ID = 1",
        // Line items.
        "UPDATE LightingDetail SET NumFixturesE = 99 WHERE ID = 2 AND LineItem = 1",
        "INSERT INTO LightingDetail (ID, LineItem, NumFixturesE) VALUES (2, 4, 4)",
        "DELETE FROM LightingDetailCustom WHERE ID = 2 AND LineItem = 2",
        // Rows numbered within a site.
        "UPDATE Meter SET RateSchedule = 'E-19' WHERE SiteID = 1 AND ID = 1",
        "INSERT INTO Meter (ID, SiteID, UtilityMeterNum) VALUES (3, 1, 'M-1-3')",
        "DELETE FROM SiteEnergyUse WHERE SiteID = 2 AND ID = 2",
        // Link rows: a site added, a customer gone.
        "INSERT INTO Site (ID, Name, CustomerID) VALUES (39, 'Added', 1)",
        "INSERT INTO ProjectSite (ProjectID, SiteID) VALUES (1, 39)",
        "UPDATE Site SET CustomerID = 1 WHERE CustomerID = 2",
        "DELETE FROM ProjectCustomer WHERE CustomerID = 2",
        "DELETE FROM Customer WHERE ID = 2",
    };
    for (const QString& sql : edits)
        Work(sql);
    const auto edited = Snapshot(WorkingConnection);
    SaveProject();
    ClearWorkingDatabase();
    LoadStoredProjectByID(m_project);
    const auto reopened = Snapshot(WorkingConnection);
    for (auto it = edited.cbegin(); it != edited.cend(); ++it)
        EXPECT_EQ(reopened.value(it.key()).join('\n').toStdString(), it.value().join('\n').toStdString())
            << it.key().toStdString();
    EXPECT_EQ(Count(StoreConnection, "Customer", "ID = 2"), 0);
    EXPECT_EQ(ProjectContent(StoreConnection, 2), depot);
}

TEST_F(LoadSaveTest, SaveWithoutProjectAndIntoASubmittalFile)
{
    DataChanged = true;
    const int before = Count(StoreConnection, "Project");
    SaveProject();
    EXPECT_TRUE(DataChanged);
    EXPECT_EQ(Count(StoreConnection, "Project"), before);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    LoadStoredProject("Depot");
    DataChanged = true;
    auto submittal = ado::NewConnection();
    submittal->Open(kJet40Provider + m_folder.File("Blank2003.MDB") + kConnectionTail);
    SaveProject(submittal);
    EXPECT_TRUE(DataChanged);
    EXPECT_EQ(Rows(submittal, "SELECT Name FROM Project"), (QList<QVariantList>{{"Depot"}}));
    EXPECT_EQ(Count(submittal, "Measure"), 13);
    submittal->Close();
}

TEST_F(LoadSaveTest, AFailedSaveWritesNothingAndPassesTheError)
{
    LoadStoredProject("Depot");
    DataChanged = true;
    auto submittal = ado::NewConnection();
    submittal->Open(kJet40Provider + m_folder.File("Blank2003.MDB") + kConnectionTail);
    submittal->Execute("DROP TABLE InstallReport"); // step 11 fails
    EXPECT_THROW(SaveProject(submittal), ado::DbError);
    EXPECT_TRUE(DataChanged);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Count(submittal, "Project"), 0);
    EXPECT_EQ(Count(submittal, "Measure"), 0);
    submittal->Close();

    // Into the store: a save that fails at its end leaves the stored project as it was.
    Work("UPDATE Measure SET Cost = 4242");
    Work("DELETE FROM LightingDetail");
    const auto before = Rows(StoreConnection, "SELECT * FROM LightingDetail ORDER BY ID, LineItem");
    Store("DROP TABLE MeasureDemand"); // step 15, the last one, fails
    EXPECT_THROW(SaveProject(), ado::DbError);
    EXPECT_TRUE(DataChanged);
    EXPECT_EQ(Count(StoreConnection, "Measure", "Cost = 4242"), 0);
    EXPECT_EQ(Rows(StoreConnection, "SELECT * FROM LightingDetail ORDER BY ID, LineItem"), before);
}

TEST_F(LoadSaveTest, AFailedLoadOrClearLeavesTheWorkingDatabaseAsItWas)
{
    // A clear that fails part way deletes nothing: the project stays whole,
    // never a Project row without the rows already deleted.
    LoadStoredProject("Office Tower");
    const int lines = Count(WorkingConnection, "LightingDetail");
    ASSERT_GT(lines, 0);
    const QString siteTable = Scalar(WorkingConnection, "SELECT sql FROM sqlite_master WHERE name = 'Site'").toString();
    Work("DROP TABLE Site"); // step 46 of 49
    EXPECT_THROW(ClearWorkingDatabase(), ado::DbError);
    EXPECT_EQ(Count(WorkingConnection, "Project"), 1);
    EXPECT_EQ(Count(WorkingConnection, "LightingDetail"), lines);
    EXPECT_EQ(Count(WorkingConnection, "Measure"), 13);
    EXPECT_EQ(Count(WorkingConnection, "InstallMeasure"), 13);
    Work(siteTable);
    ClearWorkingDatabase();
    EXPECT_EQ(Count(WorkingConnection, "Project"), 0);

    // A load that fails at its last step leaves the cleared database empty.
    Store("DROP TABLE MeasureDemand");
    DataChanged = true;
    EXPECT_THROW(LoadStoredProject("Office Tower"), ado::DbError);
    EXPECT_TRUE(DataChanged);
    EXPECT_EQ(Count(WorkingConnection, "Project"), 0);
    EXPECT_EQ(Count(WorkingConnection, "Measure"), 0);
    EXPECT_EQ(Count(WorkingConnection, "BuildingDef", "ID > 17"), 0);
}

TEST_F(LoadSaveTest, UnknownProjectNameCopiesNothing)
{
    DataChanged = true;
    LoadStoredProject("No such project");
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(Count(WorkingConnection, "Project"), 0);
    EXPECT_EQ(Count(WorkingConnection, "Measure"), 0);
    EXPECT_EQ(Count(WorkingConnection, "BuildingDef", "ID > 17"), 0);
    EXPECT_EQ(Count(WorkingConnection, "BuildingDetail"), 0);
}

// A store of three projects; the middle one, the largest the programme
// allows, has measures on both of its custom building definitions and a
// few stored values that only an exact copy keeps as they are.
class StoreOfProjectsTest : public LoadSaveTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        BuildProject(StoreConnection, 1, ProjectShape(), "First");
        m_project = BuildProject(StoreConnection, 2, LargestProject(), "Largest");
        BuildProject(StoreConnection, 3, ProjectShape(), "Third");
        // Project 2's building details: its first one on custom definition 23, the others on 22.
        Store("UPDATE BuildingDetail SET BldgType = 23 WHERE ID = (SELECT MIN(BuildingDetail) FROM HVACMeasure "
              "WHERE ID IN (SELECT MeasureID FROM ProjectMeasure WHERE ProjectID = 2))");
        Store("UPDATE Site SET FacilityArea = ' ' WHERE ID = 41"); // a blank in a number column
        Store("UPDATE Measure SET Description = NULL, Cost = 0.1 + 0.2 WHERE ID = 61");
        Store("UPDATE LightingDetail SET OpHoursE = 1e300, AreaDescription = 'it''s \"quoted\"' WHERE ID = 62");
    }

    // The IDs a column of the project's building-model measures holds in the store.
    static QList<QVariantList> StoreReferences(const QString& select)
    {
        return Rows(StoreConnection, select + " ORDER BY 1");
    }
};

TEST_F(StoreOfProjectsTest, LoadBringsTheBuildingRowsOfTheProjectsMeasuresOnly)
{
    LoadStoredProjectByID(m_project);
    const QString measures = "(SELECT MeasureID FROM ProjectMeasure WHERE ProjectID = 2)";
    const QString details = "SELECT BuildingDetail FROM HVACMeasure WHERE ID IN " + measures
                            + " UNION SELECT BuildingDetail FROM VSDMeasure WHERE ID IN " + measures
                            + " UNION SELECT BuildingDetail FROM EconoCycleMeasure WHERE ID IN " + measures;
    // Not the buildings that only the boilers' rows of the 2002 form name: a
    // 2003 project holds no such row.
    ASSERT_EQ(StoreReferences(details).size(), 12);
    EXPECT_EQ(Rows(WorkingConnection, "SELECT ID FROM BuildingDetail ORDER BY 1"), StoreReferences(details));
    EXPECT_EQ(Rows(WorkingConnection, "SELECT ID FROM StartStopTimes ORDER BY 1"),
              StoreReferences("SELECT StartStopTimes FROM BuildingDetail WHERE ID IN (" + details + ")"));
    for (const char* table : {"BuildingDef", "WallDef", "WindowDef", "DoorDef", "HVACDef"}) {
        EXPECT_EQ(Rows(WorkingConnection, QStringLiteral("SELECT ID FROM %1 WHERE ID > 17 ORDER BY 1").arg(table)),
                  (QList<QVariantList>{{22}, {23}}))
            << table;
    }
    ExpectStoreHoldsWorkingProject();
}

TEST_F(StoreOfProjectsTest, ARoundTripKeepsEveryStoredRowExactly)
{
    const auto before = Snapshot(StoreConnection);
    LoadStoredProjectByID(m_project);
    SaveProject();
    EXPECT_EQ(Snapshot(StoreConnection), before);

    // A change reaches the store, and nothing else changes there.
    Work("UPDATE Measure SET Cost = 1234.5 WHERE ID = 70");
    SaveProject();
    const auto after = Snapshot(StoreConnection);
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (it.key() != QLatin1String("Measure")) {
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
            continue;
        }
        QStringList changed = after.value(it.key());
        QStringList was = it.value();
        for (const QString& row : it.value())
            changed.removeOne(row);
        for (const QString& row : after.value(it.key()))
            was.removeOne(row);
        ASSERT_EQ(changed.size(), 1);
        ASSERT_EQ(was.size(), 1);
        EXPECT_TRUE(changed.first().startsWith(QLatin1String("70,")));
        EXPECT_TRUE(changed.first().contains(QLatin1String(",1234.5,"))) << changed.first().toStdString();
        EXPECT_TRUE(was.first().startsWith(QLatin1String("70,")));
    }
}

TEST_F(StoreOfProjectsTest, ADefinitionMadeButNotYetChosenIsSavedWithTheProject)
{
    LoadStoredProjectByID(m_project);
    const qint16 made = CreateCustomBuildingDef(-1);
    WALL_MODEL wall{};
    wall.dNArea = 321.0;
    WriteWallDef(made, wall, 1);
    SaveProject();
    EXPECT_EQ(Scalar(StoreConnection, "SELECT NorthArea FROM WallDef WHERE ID = ?", {made}).toDouble(), 321.0);
}

TEST_F(LoadSaveTest, ClearKeepsTheLibraryAndYearOnlyTables)
{
    struct Case {
        qint16 year;
        bool controlsCleared;
        bool coolRoofCleared;
    };
    for (const Case& c :
         {Case{0, false, false}, Case{2001, false, false}, Case{2002, true, false}, Case{2003, true, true}}) {
        SetYearValues(c.year == 0 ? 2003 : c.year);
        WorkingConnection = c.year == 0 ? Working2003Connection : WorkingConnection;
        BuildProject(WorkingConnection, 1, ProjectShape(), "Working");
        ProgramYear = c.year;
        ClearWorkingDatabase();
        EXPECT_EQ(Count(WorkingConnection, "LightingControlDetail") == 0, c.controlsCleared) << c.year;
        EXPECT_EQ(Count(WorkingConnection, "LightingControlMeasure") == 0, c.controlsCleared) << c.year;
        EXPECT_EQ(Count(WorkingConnection, "CoolRoofMeasure") == 0, c.coolRoofCleared) << c.year;
        EXPECT_EQ(Count(WorkingConnection, "Project"), 0) << c.year;
        EXPECT_EQ(Count(WorkingConnection, "Measure"), 0) << c.year;
        EXPECT_EQ(Count(WorkingConnection, "LightingDetail"), 0) << c.year;
        for (const char* table : {"BuildingDef", "WallDef", "WindowDef", "DoorDef", "HVACDef"}) {
            EXPECT_EQ(Count(WorkingConnection, table), 17) << table;
            EXPECT_EQ(Count(WorkingConnection, table, "ID > 17"), 0) << table;
        }
        // Every other table of project data is empty.
        const QStringList kept = {"BuildingDef",
                                  "WallDef",
                                  "WindowDef",
                                  "DoorDef",
                                  "HVACDef",
                                  "LightingControlMeasure",
                                  "LightingControlDetail",
                                  "LightingControlDetailCustom",
                                  "CoolRoofMeasure"};
        for (const auto& entry : ProjectTables()) {
            if (!kept.contains(entry.first)) {
                EXPECT_EQ(Count(WorkingConnection, entry.first), 0) << entry.first.toStdString() << " " << c.year;
            }
        }
        // Leave nothing behind for the next year's case.
        for (const char* table : {"LightingControlDetail", "LightingControlMeasure", "CoolRoofMeasure"})
            Work(QStringLiteral("DELETE FROM ") + table);
    }
}

} // namespace
