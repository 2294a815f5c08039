// Imports of damaged or hostile project files: nothing that could not be
// loaded or saved again enters the store, and nothing is left out silently.
#include "data/DatabaseFuncs.h"

#include "DataFixture.h"
#include "DialogScript.h"
#include "ProjectFixture.h"
#include "QueryLimitsScope.h"

#include "data/ProjectTables.h"
#include "data/TransferUi.h"
#include "shell/Page.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringDecoder>

#include <sqlite3.h>

#include <array>
#include <optional>

namespace {

struct HostileCase {
    const char* name;
    const char* sourceSql; // applied to the project file (project 1, "Office Tower")
    const char* storeSql;  // applied to the store before the import
    TransferOutcome outcome;
    const char* problem;           // a part of the message that names what went wrong
    int measures = 13;             // measures of the imported project, loaded again
    const char* notSaid = nullptr; // a part that the message must not hold
    bool storeFull = false;        // no project can be imported into the store
    // A query with the imported project's ID as its parameter that returns 1
    // when the store holds what it should.
    const char* holds = nullptr;
    // The most data one query of the file may return (0: the program's own limit).
    qint64 mostBytes = 0;
};

void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.name;
}

// A project file made in the test, open for changes to it.
class HostileFileTest : public DataTest {
protected:
    void TearDown() override
    {
        if (m_source)
            m_source->Close();
    }
    // A new one each time: the one made before is closed and goes.
    ado::ConnectionPtr SourceFile()
    {
        const QString path = m_folder.File(QStringLiteral("hostile.mdb"));
        if (m_source)
            m_source->Close();
        QFile::remove(path);
        QFile::copy(m_folder.File("Blank2003.MDB"), path);
        m_source = ado::NewConnection();
        m_source->Open(kJet40Provider + ado::QuoteDataSource(path) + kConnectionTail);
        return m_source;
    }

    // What breaks the store's rules after an import: each reference of a
    // project's rows (by the tables' description) names a record of that
    // project or none; no customer, site, measure or detail record belongs
    // to two projects; a column of whole numbers holds whole numbers within
    // its type, and a column of numbers holds numbers.
    static QStringList StoreRuleBreaks()
    {
        QStringList breaks;
        using Owned = std::array<QSet<qint64>, kRecordKinds>;
        QMap<qint64, Owned> projects;
        auto list = [](const QSet<qint64>& ids) {
            QJsonArray array;
            for (qint64 id : ids)
                array.append(id);
            return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
        };
        for (const QVariantList& project : Rows(StoreConnection, QStringLiteral("SELECT ID FROM Project"))) {
            const qint64 p = project.value(0).toLongLong();
            Owned& owned = projects[p];
            owned[static_cast<int>(RecordKind::Project)].insert(p);
            for (const ProjectTable& table : ProjectTables()) {
                if (table.rows != RowsAre::Links)
                    continue;
                const ColumnReference& link = table.references.front();
                for (const QVariantList& row : Rows(StoreConnection,
                                                    QStringLiteral("SELECT %1 FROM %2 WHERE ProjectID = ?")
                                                        .arg(QLatin1String(link.column), QLatin1String(table.name)),
                                                    {p}))
                    owned[static_cast<int>(link.names)].insert(row.value(0).toLongLong());
            }
            // The records that the project's rows name, until no more are found.
            for (bool grew = true; grew;) {
                grew = false;
                for (const ProjectTable& table : ProjectTables()) {
                    const QSet<qint64>& rows = owned[static_cast<int>(table.owner)];
                    if (!table.HeldIn(2003) || table.rows == RowsAre::Links || rows.isEmpty())
                        continue;
                    for (const ColumnReference& ref : table.references) {
                        if (ref.names == RecordKind::None || ref.names == RecordKind::Sponsor
                            || ref.names == RecordKind::BuildingDef) // a sponsor and a definition are shared at the
                                                                     // user's word
                            continue;
                        const auto found = Rows(
                            StoreConnection,
                            QStringLiteral("SELECT %1, %2, typeof(%2) FROM %3 WHERE %1 IN (SELECT value FROM "
                                           "json_each(?))")
                                .arg(QLatin1String(table.key), QLatin1String(ref.column), QLatin1String(table.name)),
                            {list(rows)});
                        for (const QVariantList& row : found) {
                            const QString what = QStringLiteral("%1 %2 of project %3: %4 ")
                                                     .arg(QLatin1String(table.name), row.value(0).toString())
                                                     .arg(p)
                                                     .arg(QLatin1String(ref.column));
                            if (row.value(1).isNull())
                                continue;
                            if (row.value(2).toString() != QLatin1String("integer")) {
                                breaks << what + QStringLiteral("holds a ") + row.value(2).toString();
                                continue;
                            }
                            qint64 named = row.value(1).toLongLong();
                            if (ref.zeroNamesOwnRow && named == 0)
                                named = row.value(0).toLongLong();
                            else if (named <= ref.namesAbove)
                                continue;
                            QSet<qint64>& records = owned[static_cast<int>(ref.names)];
                            if (IsMainRecord(ref.names)) {
                                // A reference to no record at all names no other project's.
                                if (!records.contains(named) && Exists(ref.names, named))
                                    breaks << what + QString::number(named) + QStringLiteral(", not the project's");
                            } else if (!records.contains(named)) {
                                records.insert(named);
                                grew = true;
                            }
                        }
                    }
                }
            }
        }
        for (int kind = 0; kind < kRecordKinds; ++kind) {
            const auto k = static_cast<RecordKind>(kind);
            if (k == RecordKind::Project || k == RecordKind::Sponsor || k == RecordKind::BuildingDef)
                continue;
            QHash<qint64, qint64> projectOf;
            for (auto p = projects.cbegin(); p != projects.cend(); ++p)
                for (qint64 id : p.value()[kind])
                    if (projectOf.contains(id))
                        breaks << QStringLiteral("%1 %2 belongs to projects %3 and %4")
                                      .arg(QLatin1String(RecordTable(k)))
                                      .arg(id)
                                      .arg(projectOf.value(id))
                                      .arg(p.key());
                    else
                        projectOf.insert(id, p.key());
        }
        QSet<QString> seen;
        for (const ProjectTable& table : ProjectTables()) {
            const QString name = QLatin1String(table.name);
            if (seen.contains(name))
                continue;
            seen.insert(name);
            for (const QVariantList& column :
                 Rows(StoreConnection, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {name})) {
                const QString c = QLatin1Char('"') + column.value(0).toString() + QLatin1Char('"');
                QString wrong;
                switch (ado::TypeFromDeclaration(column.value(1).toString())) {
                case ado::adSmallInt:
                    wrong = QStringLiteral("NOT (typeof(%1) IN ('integer', 'real') AND %1 BETWEEN -32768 AND 32767)");
                    break;
                case ado::adInteger:
                    wrong = QStringLiteral(
                        "NOT (typeof(%1) IN ('integer', 'real') AND %1 BETWEEN -2147483648 AND 2147483647)");
                    break;
                case ado::adUnsignedTinyInt:
                    wrong = QStringLiteral("NOT (typeof(%1) IN ('integer', 'real') AND %1 BETWEEN 0 AND 255)");
                    break;
                case ado::adSingle:
                case ado::adDouble:
                case ado::adCurrency: wrong = QStringLiteral("typeof(%1) NOT IN ('integer', 'real', 'null')"); break;
                default: continue;
                }
                const auto bad = Rows(
                    StoreConnection,
                    QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NOT NULL AND (%3)").arg(name, c, wrong.arg(c)));
                if (bad.value(0).value(0).toInt() > 0)
                    breaks << QStringLiteral("%1.%2 holds %3 values outside its type")
                                  .arg(name, column.value(0).toString(), bad.value(0).value(0).toString());
            }
        }
        breaks.removeDuplicates();
        return breaks;
    }
    static std::string Text(const QStringList& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }
    static bool Exists(RecordKind kind, qint64 id)
    {
        return Scalar(StoreConnection,
                      QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = ?").arg(QLatin1String(RecordTable(kind))),
                      {id})
                   .toInt()
               > 0;
    }

    ado::ConnectionPtr m_source;
};

class HostileImportTest : public HostileFileTest, public ::testing::WithParamInterface<HostileCase> {
protected:
    // Row counts of every table an import writes.
    static QMap<QString, int> StoreCounts()
    {
        QMap<QString, int> counts;
        for (const char* t : {"Project", "Sponsor", "Customer", "Site", "Meter", "SiteEnergyUse", "Measure",
                              "ProjectCustomer", "ProjectSite", "ProjectMeasure", "LightingDetail", "MVDetail",
                              "BuildingDetail", "BuildingDef", "MotorDetails", "InstallReport"})
            counts[t] = Count(StoreConnection, t);
        return counts;
    }
    // Rows that no record owns, and references that name no row.
    static QMap<QString, int> Strays()
    {
        QMap<QString, int> strays;
        for (const char* check :
             {"SELECT COUNT(*) FROM LightingDetail WHERE ID NOT IN (SELECT ID FROM Measure)",
              "SELECT COUNT(*) FROM Meter WHERE SiteID NOT IN (SELECT ID FROM Site)",
              "SELECT COUNT(*) FROM HVACMeasure WHERE ID NOT IN (SELECT ID FROM Measure)",
              "SELECT COUNT(*) FROM HVACMeasure WHERE HVACDetail > 0 AND HVACDetail NOT IN (SELECT ID FROM HVACDetail)",
              "SELECT COUNT(*) FROM AirCompressorMeasure WHERE OpHoursID > 0 AND OpHoursID NOT IN "
              "(SELECT ID FROM HoursPerMonth)",
              "SELECT COUNT(*) FROM MotorMeasure WHERE DetailIDE > 0 AND DetailIDE NOT IN (SELECT ID FROM "
              "MotorDetails)",
              "SELECT COUNT(*) FROM VSDMeasure WHERE MotorDetail > 0 AND MotorDetail NOT IN (SELECT ID FROM "
              "MotorDetails)",
              "SELECT COUNT(*) FROM Measure WHERE SiteID > 0 AND SiteID NOT IN (SELECT ID FROM Site)",
              "SELECT COUNT(*) FROM Site WHERE CustomerID > 0 AND CustomerID NOT IN (SELECT ID FROM Customer)"})
            strays[QString::fromLatin1(check)] = Scalar(StoreConnection, QString::fromLatin1(check)).toInt();
        return strays;
    }
    // A new measure (a lighting one) and a new site that the program makes
    // in the stored project Depot, as its pages do with Depot open.
    static std::pair<qint16, qint16> AddToDepot()
    {
        ClearWorkingDatabase();
        LoadStoredProject(QStringLiteral("Depot"));
        const qint16 measure = CreateMeasure(2);
        EnsureLightingMeasure(measure);
        return {measure, CreateSite(2)};
    }
    // What a new measure and site of Depot hold, in the store and in the
    // working database.
    static QStringList Added(qint16 measure, qint16 site)
    {
        return {MeasureContent(StoreConnection, measure), SiteContent(StoreConnection, site),
                MeasureContent(WorkingConnection, measure), SiteContent(WorkingConnection, site)};
    }
    // After any import, hostile or not: an ordinary project imported next,
    // and a measure and a site the program adds to Depot, hold what they hold
    // alone; the project imported before keeps what it held.
    void ExpectLaterRecordsUntouched(const QStringList& hostileBefore)
    {
        const auto [measure, site] = AddToDepot();
        EXPECT_EQ(Text(Added(measure, site)), Text(m_addedAlone));

        const QString path = m_folder.File(QStringLiteral("plain.mdb"));
        QFile::copy(m_folder.File("Blank2003.MDB"), path);
        auto plain = ado::NewConnection();
        plain->Open(kJet40Provider + ado::QuoteDataSource(path) + kConnectionTail);
        BuildProject(plain, 1, ProjectShape(), QStringLiteral("Plain Works"));
        plain->Execute(QStringLiteral("DELETE FROM BoilerMeasure")); // the fixture's other year's layout
        Page page(QStringLiteral("frmImport"));
        if (GetParam().storeFull) {
            EXPECT_EQ(TransferProject(1, 2003, plain, StoreConnection, &page, false).Outcome, TransferOutcome::Failed);
        } else {
            const TransferReport report = TransferProject(1, 2003, plain, StoreConnection, &page, false);
            EXPECT_EQ(report.Outcome, TransferOutcome::Copied) << Text(report.Problems);
            EXPECT_EQ(Text(ProjectContent(StoreConnection, report.ProjectID)), Text(ProjectContent(plain, 1)));
        }
        plain->Close();
        if (!hostileBefore.isEmpty()) {
            EXPECT_EQ(Text(ProjectContent(StoreConnection, m_hostileID)), Text(hostileBefore));
        }
    }

    QStringList m_addedAlone;
    qint32 m_hostileID = 0;
};

TEST_P(HostileImportTest, IsRefusedOrReportedAndLeavesAStoreThatLoadsAndSaves)
{
    const HostileCase& c = GetParam();
    BuildProject(StoreConnection, 2, ProjectShape(), "Depot");
    // What a new measure and site hold in a store no import has touched.
    {
        const auto [measure, site] = AddToDepot();
        m_addedAlone = Added(measure, site);
    }
    if (c.storeSql)
        StoreConnection->ExecuteScript(QString::fromLatin1(c.storeSql));
    const auto source = SourceFile();
    BuildProject(source, 1, ProjectShape(), "Office Tower");
    for (const QString& sql : QString::fromLatin1(c.sourceSql).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        source->Execute(sql);
    const auto before = StoreCounts();
    const auto straysBefore = Strays();

    Page page(QStringLiteral("frmImport"));
    TransferReport report;
    {
        std::optional<QueryLimitsScope> limits;
        if (c.mostBytes > 0)
            limits.emplace(ado::QueryLimits{60000, c.mostBytes});
        report = TransferProject(1, 2003, source, StoreConnection, &page, false);
        EXPECT_EQ(report.Outcome, c.outcome);
    }
    const QString problems = report.Problems.join(QLatin1Char('\n'));
    EXPECT_TRUE(problems.contains(QString::fromLatin1(c.problem))) << problems.toStdString();
    if (c.notSaid) {
        EXPECT_FALSE(problems.contains(QString::fromLatin1(c.notSaid))) << problems.toStdString();
    }
    // A row the store refuses is named in the user's words, not SQLite's.
    EXPECT_FALSE(problems.contains(QLatin1String("constraint failed"))) << problems.toStdString();
    EXPECT_EQ(Text(StoreRuleBreaks()), "");

    if (c.outcome == TransferOutcome::Failed) {
        EXPECT_EQ(StoreCounts(), before); // nothing was written
        ExpectLaterRecordsUntouched({});
        return;
    }
    m_hostileID = report.ProjectID;
    if (c.holds) {
        EXPECT_EQ(Scalar(StoreConnection, QString::fromLatin1(c.holds), {m_hostileID}).toInt(), 1) << c.holds;
    }
    // Every key of the store is a 16-bit record number, never Null.
    for (const char* check :
         {"SELECT COUNT(*) FROM LightingDetail WHERE LineItem IS NULL OR LineItem > 32767",
          "SELECT COUNT(*) FROM Meter WHERE ID IS NULL OR ID > 32767",
          "SELECT COUNT(*) FROM SiteEnergyUse WHERE ID IS NULL OR ID > 32767",
          // nothing was written under the file's own record numbers
          "SELECT COUNT(*) FROM Measure WHERE ID NOT IN (SELECT MeasureID FROM ProjectMeasure)",
          "SELECT COUNT(*) FROM Site WHERE ID NOT IN (SELECT SiteID FROM ProjectSite)",
          "SELECT COUNT(*) FROM Customer WHERE ID NOT IN (SELECT CustomerID FROM ProjectCustomer)",
          "SELECT COUNT(*) FROM Project WHERE SponsorID IS NULL", "SELECT COUNT(*) FROM Site WHERE NumFloors > 32767",
          "SELECT COUNT(*) FROM ProjectSite WHERE SiteID NOT IN (SELECT ID FROM Site)"})
        EXPECT_EQ(Scalar(StoreConnection, QString::fromLatin1(check)).toInt(), 0) << check;
    // No row was written without its record, nor a reference to a row not written.
    const auto strays = Strays();
    for (auto it = strays.cbegin(); it != strays.cend(); ++it)
        EXPECT_LE(it.value(), straysBefore.value(it.key())) << it.key().toStdString();
    // The imported project loads and saves again, and shares no record with Depot.
    ClearWorkingDatabase();
    ASSERT_NO_THROW(LoadStoredProject(QStringLiteral("Office Tower")));
    EXPECT_EQ(Count(WorkingConnection, "Project"), 1);
    EXPECT_EQ(Count(WorkingConnection, "Measure"), c.measures);
    EXPECT_EQ(Count(WorkingConnection, "ProjectMeasure"), c.measures);
    DataChanged = true;
    ASSERT_NO_THROW(SaveProject());
    EXPECT_EQ(Scalar(StoreConnection, "SELECT COUNT(*) FROM ProjectMeasure a JOIN ProjectMeasure b "
                                      "ON a.MeasureID = b.MeasureID AND a.ProjectID <> b.ProjectID")
                  .toInt(),
              0);
    ExpectLaterRecordsUntouched(ProjectContent(StoreConnection, m_hostileID));
    EXPECT_EQ(Text(StoreRuleBreaks()), "");
}

const HostileCase kCases[] = {
    {"StoreWithoutFreeCustomerID", "", "INSERT INTO Customer (ID, Name) VALUES (32767, 'Last')",
     TransferOutcome::Failed, "no free record number left in its table Customer", 13, nullptr, true},
    {"StoreWithoutFreeProjectID", "", "INSERT INTO Project (ID, Name) VALUES (32767, 'Last')", TransferOutcome::Failed,
     "no free record number left in its table Project", 13, nullptr, true},
    {"StoreWithoutFreeMotorDetailID", "", "INSERT INTO MotorDetails (ID) VALUES (32767)", TransferOutcome::Failed,
     "MotorDetails", 13, nullptr, true},
    {"FileWithoutProjectSite", "DROP TABLE ProjectSite", nullptr, TransferOutcome::Failed,
     "The project's sites could not be read"},
    {"FileWithoutMotorMeasure", "DROP TABLE MotorMeasure", nullptr, TransferOutcome::Failed, "MotorMeasure"},
    {"LineItemOutside16Bits", "UPDATE LightingDetail SET LineItem = 40000 WHERE LineItem = 2", nullptr,
     TransferOutcome::CopiedIncompletely, "LineItem is 40000"},
    {"NullLineItem", "UPDATE LightingDetail SET LineItem = NULL WHERE LineItem = 3", nullptr,
     TransferOutcome::CopiedIncompletely, "LineItem is Null"},
    {"MeterIDOutside16Bits", "UPDATE Meter SET ID = 70000 WHERE SiteID = 1 AND ID = 2", nullptr,
     TransferOutcome::CopiedIncompletely, "ID is 70000"},
    {"ShortColumnOutside16Bits", "UPDATE Site SET NumFloors = 99999 WHERE ID = 2", nullptr,
     TransferOutcome::CopiedIncompletely, "NumFloors of Site 2 was left empty: 99999 is too large"},
    // A required reference to a record outside the project leaves its row
    // out, with the rows that hang from it (a site takes measures 2, 5, 8, 11).
    {"DanglingSiteCustomer", "UPDATE Site SET CustomerID = 9999 WHERE ID = 2", nullptr,
     TransferOutcome::CopiedIncompletely, "Site 2 was left out: its customer 9999 is not part of the project", 9,
     "the reference was cleared"},
    {"MeasureSiteTheFileLacks", "UPDATE Measure SET SiteID = 9999 WHERE ID = 4", nullptr,
     TransferOutcome::CopiedIncompletely, "Measure 4 was left out: its site 9999 is not part of the project", 12,
     "the reference was cleared"},
    {"MeasureSiteOfAnotherProjectOfTheFile",
     "INSERT INTO Site (ID, Name, CustomerID) VALUES (41, 'Elsewhere', 1);"
     "INSERT INTO ProjectSite (ProjectID, SiteID) VALUES (2, 41); UPDATE Measure SET SiteID = 41 WHERE ID = 4",
     nullptr, TransferOutcome::CopiedIncompletely, "Measure 4 was left out: its site 41 is not part of the project", 12,
     "the reference was cleared"},
    {"NullProjectSponsor", "UPDATE Project SET SponsorID = NULL", nullptr, TransferOutcome::CopiedIncompletely,
     "names no sponsor"},
    {"MissingSponsorRow", "DELETE FROM Sponsor", nullptr, TransferOutcome::CopiedIncompletely,
     "sponsor 1 is not in the file"},
    {"LinkToAMissingSite", "INSERT INTO ProjectSite (ProjectID, SiteID) VALUES (1, 555)", nullptr,
     TransferOutcome::CopiedIncompletely, "links to Site 555"},
    // A link row whose key is no record number is left out; the others are
    // still given new numbers (the first row is the one that counted).
    {"FirstMeasureLinkZero", "UPDATE ProjectMeasure SET MeasureID = 0 WHERE MeasureID = 1", nullptr,
     TransferOutcome::CopiedIncompletely, "ProjectMeasure links the project to MeasureID 0", 12, "does not hold"},
    {"FirstMeasureLinkNegative", "UPDATE ProjectMeasure SET MeasureID = -4 WHERE MeasureID = 1", nullptr,
     TransferOutcome::CopiedIncompletely, "ProjectMeasure links the project to MeasureID -4", 12, "does not hold"},
    {"FirstMeasureLinkText", "UPDATE ProjectMeasure SET MeasureID = 'first' WHERE MeasureID = 1", nullptr,
     TransferOutcome::CopiedIncompletely, "ProjectMeasure links the project to MeasureID first", 12, "does not hold"},
    {"FirstMeasureLinkFraction", "UPDATE ProjectMeasure SET MeasureID = 1.5 WHERE MeasureID = 1", nullptr,
     TransferOutcome::CopiedIncompletely, "ProjectMeasure links the project to MeasureID 1.5", 12, "does not hold"},
    // Measures of a site (1, 4, 7, 10, 13) or customer left out go with it.
    {"FirstSiteLinkText", "UPDATE ProjectSite SET SiteID = 'north' WHERE SiteID = 1", nullptr,
     TransferOutcome::CopiedIncompletely, "ProjectSite links the project to SiteID north", 8},
    {"FirstCustomerLinkNull", "UPDATE ProjectCustomer SET CustomerID = NULL WHERE CustomerID = 1", nullptr,
     TransferOutcome::CopiedIncompletely, "ProjectCustomer links the project to CustomerID Null", 4},
    // Repeated link rows bring their record in once.
    {"EveryLinkListedTwice",
     "INSERT INTO ProjectMeasure (ProjectID, MeasureID) SELECT ProjectID, MeasureID FROM ProjectMeasure;"
     "INSERT INTO ProjectSite (ProjectID, SiteID) SELECT ProjectID, SiteID FROM ProjectSite;"
     "INSERT INTO ProjectCustomer (ProjectID, CustomerID) SELECT ProjectID, CustomerID FROM ProjectCustomer",
     nullptr, TransferOutcome::Copied, ""},
    // A table without a key column that its rows need: they are left out.
    {"MeterWithoutID", "ALTER TABLE Meter DROP COLUMN ID", nullptr, TransferOutcome::CopiedIncompletely,
     "The file's table Meter has no column ID"},
    {"SiteEnergyUseWithoutID", "ALTER TABLE SiteEnergyUse DROP COLUMN ID", nullptr, TransferOutcome::CopiedIncompletely,
     "The file's table SiteEnergyUse has no column ID"},
    {"LightingDetailWithoutLineItem",
     "CREATE TABLE Bare AS SELECT ID, MeasureType, AreaDescription FROM LightingDetail; DROP TABLE LightingDetail;"
     "ALTER TABLE Bare RENAME TO LightingDetail",
     nullptr, TransferOutcome::CopiedIncompletely, "The file's table LightingDetail has no column LineItem"},
    // Rows whose record the file does not hold stay out of the store, so that
    // no record the store makes later takes them over.
    {"SiteLinksWithMetersButNoSites",
     "INSERT INTO ProjectSite (ProjectID, SiteID) VALUES (1, 777), (1, 778);"
     "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 4) "
     "INSERT INTO Meter (ID, SiteID, UtilityMeterNum) SELECT x, s, 'Stray' FROM n, (SELECT 777 AS s UNION SELECT 778);"
     "INSERT INTO SiteEnergyUse (ID, SiteID, Supplier) VALUES (1, 777, 'Stray'), (1, 778, 'Stray')",
     nullptr, TransferOutcome::CopiedIncompletely, "The project links to Site 777, which the file does not hold"},
    {"MeasureLinksWithLinesButNoMeasures",
     "INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (1, 901), (1, 902);"
     "INSERT INTO LightingMeasure (ID) VALUES (901), (902);"
     "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 20) "
     "INSERT INTO LightingDetail (ID, LineItem, AreaDescription) SELECT m, x, 'Stray' FROM n, "
     "(SELECT 901 AS m UNION SELECT 902)",
     nullptr, TransferOutcome::CopiedIncompletely, "The project links to Measure 901, which the file does not hold"},
    // A record table without its ID column: its records are left out, and
    // the rows that hang from them or refer to them with them.
    {"MeasureWithoutID",
     "CREATE TABLE Bare AS SELECT * FROM Measure; ALTER TABLE Bare DROP COLUMN ID; DROP TABLE Measure;"
     "ALTER TABLE Bare RENAME TO Measure",
     nullptr, TransferOutcome::CopiedIncompletely, "Measure 1: no such column: ID", 0},
    {"SiteWithoutID",
     "CREATE TABLE Bare AS SELECT * FROM Site; ALTER TABLE Bare DROP COLUMN ID; DROP TABLE Site;"
     "ALTER TABLE Bare RENAME TO Site",
     nullptr, TransferOutcome::CopiedIncompletely, "Measure 1 was left out: its site 1 was not imported", 0},
    {"HVACDetailWithoutID",
     "CREATE TABLE Bare AS SELECT * FROM HVACDetail; ALTER TABLE Bare DROP COLUMN ID; DROP TABLE HVACDetail;"
     "ALTER TABLE Bare RENAME TO HVACDetail",
     nullptr, TransferOutcome::CopiedIncompletely, "HVACMeasure 3 refers to HVACDetail "},
    {"MotorDetailsWithoutID",
     "CREATE TABLE Bare AS SELECT * FROM MotorDetails; ALTER TABLE Bare DROP COLUMN ID; DROP TABLE MotorDetails;"
     "ALTER TABLE Bare RENAME TO MotorDetails",
     nullptr, TransferOutcome::CopiedIncompletely, "MotorMeasure 8 refers to DetailIDE "},
    {"HoursPerMonthWithoutID",
     "CREATE TABLE Bare AS SELECT * FROM HoursPerMonth; ALTER TABLE Bare DROP COLUMN ID; DROP TABLE HoursPerMonth;"
     "ALTER TABLE Bare RENAME TO HoursPerMonth",
     nullptr, TransferOutcome::CopiedIncompletely, "AirCompressorMeasure 9 refers to OpHoursID "},
    // A detail key naming a row the file does not hold is cleared, never
    // given a free number that a later import's row would take.
    {"HVACDetailNotInTheFile", "UPDATE HVACMeasure SET HVACDetail = 999", nullptr, TransferOutcome::CopiedIncompletely,
     "HVACMeasure 3 refers to HVACDetail 999, which the file does not hold: the reference was cleared"},
    {"CompressorHoursNotInTheFile", "UPDATE AirCompressorMeasure SET OpHoursID = 999", nullptr,
     TransferOutcome::CopiedIncompletely,
     "AirCompressorMeasure 9 refers to OpHoursID 999, which the file does not hold: the reference was cleared"},
    {"HVACDetailKeyAFraction", "UPDATE HVACMeasure SET HVACDetail = HVACDetail + 0.5", nullptr,
     TransferOutcome::CopiedIncompletely, "which is not part of the project: the reference was cleared"},
    // A record without a record it cannot be without is left out.
    {"MeasureWithoutType", "UPDATE Measure SET MeasureTypeID = NULL WHERE ID = 2", nullptr,
     TransferOutcome::CopiedIncompletely, "Measure 2 was left out: it names no measure type", 12},
    {"MeasureWithoutSite", "UPDATE Measure SET SiteID = NULL WHERE ID = 4", nullptr,
     TransferOutcome::CopiedIncompletely, "Measure 4 was left out: it names no site", 12},
    // A site left out takes its measures (2, 5, 8 and 11) with it.
    {"SiteWithoutCustomer", "UPDATE Site SET CustomerID = NULL WHERE ID = 2", nullptr,
     TransferOutcome::CopiedIncompletely, "Site 2 was left out: it names no customer", 9},
    {"SiteCustomerZero", "UPDATE Site SET CustomerID = 0 WHERE ID = 2", nullptr, TransferOutcome::CopiedIncompletely,
     "Measure 5 was left out: its site 2 was left out", 9, "refers to SiteID"},
    // A required reference that no record of the file can have is no
    // reference; a measure type of 0 (not yet chosen: measure 1's) is one.
    {"MeasureSiteZero", "UPDATE Measure SET SiteID = 0 WHERE ID = 4", nullptr, TransferOutcome::CopiedIncompletely,
     "Measure 4 was left out: it names no site (SiteID is 0)", 12},
    {"MeasureSiteNegative", "UPDATE Measure SET SiteID = -2 WHERE ID = 4", nullptr, TransferOutcome::CopiedIncompletely,
     "Measure 4 was left out: it names no site (SiteID is -2)", 12},
    {"MeasureSiteAFraction", "UPDATE Measure SET SiteID = 1.5 WHERE ID = 4", nullptr,
     TransferOutcome::CopiedIncompletely, "Measure 4 was left out: it names no site (SiteID is 1.5)", 12},
    {"MeasureSiteOutside16Bits", "UPDATE Measure SET SiteID = 65537 WHERE ID = 4", nullptr,
     TransferOutcome::CopiedIncompletely, "Measure 4 was left out: it names no site (SiteID is 65537)", 12},
    {"MeasureSiteEmpty", "UPDATE Measure SET SiteID = '' WHERE ID = 4", nullptr, TransferOutcome::CopiedIncompletely,
     "Measure 4 was left out: it names no site", 12},
    {"MeasureTypeNegative", "UPDATE Measure SET MeasureTypeID = -1 WHERE ID = 2", nullptr,
     TransferOutcome::CopiedIncompletely, "Measure 2 was left out: it names no measure type (MeasureTypeID is -1)", 12},
    // A file without a column that every row of its table needs is refused whole.
    {"MeasureWithoutSiteColumn", "ALTER TABLE Measure DROP COLUMN SiteID", nullptr, TransferOutcome::Failed,
     "The file's table Measure has no column SiteID"},
    {"MeasureWithoutTypeColumn", "ALTER TABLE Measure DROP COLUMN MeasureTypeID", nullptr, TransferOutcome::Failed,
     "The file's table Measure has no column MeasureTypeID"},
    {"SiteWithoutCustomerColumn", "ALTER TABLE Site DROP COLUMN CustomerID", nullptr, TransferOutcome::Failed,
     "The file's table Site has no column CustomerID"},
    // Fields and tables within bounds.
    {"DescriptionLongerThanAMemo", "UPDATE Measure SET Description = hex(zeroblob(40000)) WHERE ID = 1", nullptr,
     TransferOutcome::CopiedIncompletely, "Description of Measure 1 was cut to its 65535 characters"},
    {"BlobInANumberColumn", "UPDATE Measure SET Cost = zeroblob(100000) WHERE ID = 2", nullptr,
     TransferOutcome::CopiedIncompletely, "Cost of Measure 2 was left empty: bytes 000000000000000000000000..."},
    // A table of which the store refuses one row, and the import has
    // something to say of another: what is said is named before the
    // refusal, and none of the table's rows enters the store.
    {"StoreRefusingRowsWithSomethingToSay",
     "UPDATE Year1Measure SET UnitType = 'each' WHERE ID = 3;"
     "UPDATE Year1Measure SET ActualKWh = 123.25 WHERE ID = 2",
     "CREATE TRIGGER RefuseYear1 BEFORE INSERT ON Year1Measure WHEN NEW.ActualKWh = 123.25 BEGIN SELECT "
     "RAISE(ABORT, 'the disk is full'); END",
     TransferOutcome::CopiedIncompletely, "UnitType of Year1Measure 3 was left empty: each is no number", 13, nullptr,
     false,
     "SELECT COUNT(*) = 0 FROM Year1Measure WHERE ID IN (SELECT MeasureID FROM ProjectMeasure WHERE ProjectID = ?)"},
    {"MoreMetersThanAnyProject",
     "WITH RECURSIVE n(x) AS (SELECT 100 UNION ALL SELECT x + 1 FROM n WHERE x < 10100) "
     "INSERT INTO Meter (ID, SiteID) SELECT x, 1 FROM n",
     nullptr, TransferOutcome::Failed, "The file's table Meter holds more than 10000 rows for this project"},
    // A customer link naming a site's number is named as what it is.
    {"CustomerLinkNamingASite", "UPDATE ProjectCustomer SET CustomerID = 3 WHERE CustomerID = 2", nullptr,
     TransferOutcome::CopiedIncompletely, "The project links to Customer 3, which the file does not hold", 9, "BOF"},
    // A store holding rows under free numbers (left by an earlier import or
    // a removed record): no imported or new record takes them over.
    {"StoreWithRowsUnderFreeNumbers", "",
     "WITH RECURSIVE n(x) AS (SELECT 75 UNION ALL SELECT x + 1 FROM n WHERE x < 130) "
     "INSERT INTO LightingDetail (ID, LineItem, AreaDescription) SELECT x, 1, 'Left over' FROM n;"
     "WITH RECURSIVE n(x) AS (SELECT 75 UNION ALL SELECT x + 1 FROM n WHERE x < 130) "
     "INSERT INTO HVACMeasure (ID, HVACDetail) SELECT x, 5 FROM n;"
     "WITH RECURSIVE n(x) AS (SELECT 45 UNION ALL SELECT x + 1 FROM n WHERE x < 90) "
     "INSERT INTO Meter (ID, SiteID, UtilityMeterNum) SELECT 1, x, 'Left over' FROM n;"
     "INSERT INTO InstallReport (ID, Incentive) VALUES (3, 1), (4, 1), (5, 1)",
     TransferOutcome::Copied, ""},
    // Boiler rows under free measure numbers that rows of the other boiler
    // layout refer to outlive the removal of leftovers: an imported boiler
    // under such a number still gets its own row.
    {"StoreWithReferredBoilerRowsUnderFreeNumbers", "",
     "WITH RECURSIVE n(x) AS (SELECT MAX(ID) + 1 FROM Measure UNION ALL SELECT x + 1 FROM n WHERE x < (SELECT "
     "MAX(ID) + 13 FROM Measure)) INSERT INTO BoilerDetail (ID) SELECT x FROM n;"
     "INSERT INTO BoilerMeasure (ID, ExistingBoiler) SELECT ID + 1000, ID FROM BoilerDetail WHERE ID > (SELECT "
     "MAX(ID) FROM Measure)",
     TransferOutcome::Copied, ""},
    // A reference is judged as the file holds it: a number wider than 32 bits
    // or bytes of digits name no record of the project, and are cleared.
    {"DetailReferenceWiderThan32Bits", "UPDATE HVACMeasure SET HVACDetail = HVACDetail + 4294967296", nullptr,
     TransferOutcome::CopiedIncompletely,
     "HVACMeasure 3 refers to HVACDetail 4294968297, which is not part of the project: the reference was cleared"},
    {"DetailReferenceAsBytes", "UPDATE HVACMeasure SET HVACDetail = CAST(CAST(HVACDetail AS TEXT) AS BLOB)", nullptr,
     TransferOutcome::CopiedIncompletely,
     "HVACMeasure 3 refers to HVACDetail bytes 31303031, which is not part of the project: the reference was cleared"},
    {"MotorDetailWiderThan32Bits", "UPDATE MotorMeasure SET DetailIDE = DetailIDE + 4294967296", nullptr,
     TransferOutcome::CopiedIncompletely, "MotorMeasure 8 refers to DetailIDE 4294968312, which is not part of"},
    {"MeasurementWiderThan32Bits", "UPDATE MotorMeasure SET MeasurementID = MeasurementID + 4294967296", nullptr,
     TransferOutcome::CopiedIncompletely, "MotorMeasure 8 refers to MeasurementID 4294968314, which is not part of"},
    {"CompressorHoursWiderThan32Bits", "UPDATE AirCompressorMeasure SET OpHoursID = OpHoursID + 4294967296", nullptr,
     TransferOutcome::CopiedIncompletely,
     "AirCompressorMeasure 9 refers to OpHoursID 4294968315, which is not part of"},
    {"MeasureSiteWiderThan32Bits", "UPDATE Measure SET SiteID = SiteID + 4294967296 WHERE ID = 4", nullptr,
     TransferOutcome::CopiedIncompletely, "Measure 4 was left out: it names no site (SiteID is 4294967297)", 12},
    {"SiteCustomerWiderThan32Bits", "UPDATE Site SET CustomerID = CustomerID + 4294967296 WHERE ID = 2", nullptr,
     TransferOutcome::CopiedIncompletely, "Site 2 was left out: it names no customer (CustomerID is 4294967298)", 9},
    // Numbers far outside 16 bits in 16-bit columns, named as the file holds them.
    {"LineItemWiderThan32Bits", "UPDATE LightingDetail SET LineItem = 4294967299 WHERE LineItem = 2", nullptr,
     TransferOutcome::CopiedIncompletely, "A row of LightingDetail (ID 2) was left out: LineItem is 4294967299", 13,
     nullptr, false,
     "SELECT COUNT(*) = 2 FROM LightingDetail WHERE ID IN (SELECT MeasureID FROM ProjectMeasure WHERE ProjectID = ?)"},
    {"LineItemOfLargest64Bits", "UPDATE LightingDetail SET LineItem = 9223372036854775807 WHERE LineItem = 2", nullptr,
     TransferOutcome::CopiedIncompletely,
     "A row of LightingDetail (ID 2) was left out: LineItem is 9223372036854775807"},
    {"FixturesWiderThan32Bits", "UPDATE LightingDetail SET NumFixturesE = 4294967301 WHERE LineItem = 1", nullptr,
     TransferOutcome::CopiedIncompletely, "NumFixturesE of LightingDetail 2 was left empty: 4294967301 is too large"},
    {"FixturesOf2To31", "UPDATE LightingDetail SET NumFixturesE = 2147483648 WHERE LineItem = 1", nullptr,
     TransferOutcome::CopiedIncompletely, "NumFixturesE of LightingDetail 2 was left empty: 2147483648 is too large"},
    {"FixturesFarBelow16Bits", "UPDATE LightingDetail SET NumFixturesE = -4294967301 WHERE LineItem = 1", nullptr,
     TransferOutcome::CopiedIncompletely, "NumFixturesE of LightingDetail 2 was left empty: -4294967301 is too small"},
    {"MeasureTypeWiderThan32Bits", "UPDATE Measure SET MeasureTypeID = 4294967297 WHERE ID = 2", nullptr,
     TransferOutcome::CopiedIncompletely,
     "Measure 2 was left out: it names no measure type (MeasureTypeID is 4294967297)", 12},
    {"LifeWiderThan32Bits", "UPDATE Measure SET Life = 4294967311 WHERE ID = 1", nullptr,
     TransferOutcome::CopiedIncompletely, "Life of Measure 1 was left empty: 4294967311 is too large"},
    {"BuildingTypeWiderThan32Bits", "UPDATE BuildingDetail SET BldgType = 4294967313", nullptr,
     TransferOutcome::CopiedIncompletely, "BuildingDetail 1003 refers to BldgType 4294967313, which is not part of"},
    // A compressor whose hours the file lacks keeps them under its own
    // number, which another project's compressor may name in the store
    // (Depot's compressor 69 names the number the import gives measure 9).
    {"CompressorOwnHoursTakenInTheStore", "UPDATE AirCompressorMeasure SET OpHoursID = 0; DELETE FROM HoursPerMonth",
     "UPDATE HoursPerMonth SET ID = (SELECT MAX(ID) + 9 FROM Measure) WHERE ID = (SELECT OpHoursID FROM "
     "AirCompressorMeasure WHERE ID = 69);"
     "UPDATE AirCompressorMeasure SET OpHoursID = (SELECT MAX(ID) + 9 FROM Measure) WHERE ID = 69",
     TransferOutcome::Copied, ""},
    {"CompressorHoursClearedWhereTheStoreNamesItsNumber", "UPDATE AirCompressorMeasure SET OpHoursID = 'x'",
     "UPDATE HoursPerMonth SET ID = (SELECT MAX(ID) + 9 FROM Measure) WHERE ID = (SELECT OpHoursID FROM "
     "AirCompressorMeasure WHERE ID = 69);"
     "UPDATE AirCompressorMeasure SET OpHoursID = (SELECT MAX(ID) + 9 FROM Measure) WHERE ID = 69",
     TransferOutcome::CopiedIncompletely,
     "AirCompressorMeasure 9 refers to OpHoursID x, which is not part of the project: the reference was cleared"},
    // A store whose project names records above the highest one it holds
    // (a dangling reference): an import's records never take those numbers.
    {"StoreNamingADetailAboveItsHighest", "",
     "UPDATE HVACMeasure SET HVACDetail = (SELECT MAX(ID) + 1 FROM HVACDetail) WHERE ID = 63;"
     "UPDATE MotorMeasure SET DetailIDP = (SELECT MAX(ID) + 2 FROM MotorDetails) WHERE ID = 68;"
     "UPDATE AirCompressorMeasure SET OpHoursID = (SELECT MAX(ID) + 1 FROM HoursPerMonth) WHERE ID = 69",
     TransferOutcome::Copied, ""},
    {"StoreNamingASiteAndAMeasureAboveItsHighest", "",
     "UPDATE Measure SET SiteID = (SELECT MAX(ID) + 1 FROM Site) WHERE ID = 61;"
     "INSERT INTO ProjectMeasure (ProjectID, MeasureID) SELECT 2, MAX(ID) + 3 FROM Measure",
     TransferOutcome::Copied, ""},
    // A table without a key that repeats a row: only that row's record (or
    // line) is left out, and named in the user's words.
    {"MeasureRowRepeated",
     "CREATE TABLE Bare AS SELECT * FROM Measure; DROP TABLE Measure; ALTER TABLE Bare RENAME TO Measure;"
     "INSERT INTO Measure SELECT * FROM Measure WHERE ID = 3",
     nullptr, TransferOutcome::CopiedIncompletely, "Measure 3 is in the file more than once: it was left out", 12,
     "was not imported"},
    {"LightingLineRepeated",
     "CREATE TABLE Bare AS SELECT * FROM LightingDetail; DROP TABLE LightingDetail;"
     "ALTER TABLE Bare RENAME TO LightingDetail; INSERT INTO LightingDetail SELECT * FROM LightingDetail WHERE "
     "LineItem = 2",
     nullptr, TransferOutcome::CopiedIncompletely,
     "Line 2 of LightingDetail 2 is in the file more than once: it was left out", 13, nullptr, false,
     "SELECT COUNT(*) = 2 FROM LightingDetail WHERE ID IN (SELECT MeasureID FROM ProjectMeasure WHERE ProjectID = ?)"},
    {"MeterRepeated", "INSERT INTO Meter SELECT * FROM Meter WHERE SiteID = 3 AND ID = 2", nullptr,
     TransferOutcome::CopiedIncompletely, "Meter 2 of Site 3 is in the file more than once: it was left out", 13,
     nullptr, false,
     "SELECT COUNT(*) = 5 FROM Meter WHERE SiteID IN (SELECT SiteID FROM ProjectSite WHERE ProjectID = ?)"},
    {"MotorDetailsRepeated",
     "CREATE TABLE Bare AS SELECT * FROM MotorDetails; DROP TABLE MotorDetails;"
     "ALTER TABLE Bare RENAME TO MotorDetails; INSERT INTO MotorDetails SELECT * FROM MotorDetails WHERE ID = 1016",
     nullptr, TransferOutcome::CopiedIncompletely, "MotorDetails 1016 is in the file more than once: it was left out"},
    // Values that are no number in columns of numbers are left empty and named.
    {"LifeAsText", "UPDATE Measure SET Life = 'forty' WHERE ID = 1", nullptr, TransferOutcome::CopiedIncompletely,
     "Life of Measure 1 was left empty: forty is no number"},
    {"ApproachAsText", "UPDATE Measure SET ApproachID = 'x' WHERE ID = 1", nullptr, TransferOutcome::CopiedIncompletely,
     "ApproachID of Measure 1 was left empty: x is no number"},
    {"FixturesAsText", "UPDATE LightingDetail SET NumFixturesE = 'many' WHERE LineItem = 1", nullptr,
     TransferOutcome::CopiedIncompletely, "NumFixturesE of LightingDetail 2 was left empty: many is no number"},
    {"LampTypeAsBytes", "UPDATE LightingDetail SET LampTypeIDE = x'00FF' WHERE LineItem = 1", nullptr,
     TransferOutcome::CopiedIncompletely, "LampTypeIDE of LightingDetail 2 was left empty: bytes 00FF is no number"},
    {"CostAsText", "UPDATE Measure SET Cost = 'dear' WHERE ID = 2", nullptr, TransferOutcome::CopiedIncompletely,
     "Cost of Measure 2 was left empty: dear is no number"},
    // Keys held as text of an integer (a table whose columns have no type)
    // are taken as that integer.
    {"LineKeysAsText",
     "CREATE TABLE Bare (ID, LineItem, MeasureType, AreaDescription); INSERT INTO Bare SELECT ID, LineItem, "
     "MeasureType, AreaDescription FROM LightingDetail; DROP TABLE LightingDetail; ALTER TABLE Bare RENAME TO "
     "LightingDetail; UPDATE LightingDetail SET ID = CAST(ID AS TEXT), LineItem = CAST(LineItem AS TEXT) WHERE "
     "LineItem >= 2",
     nullptr, TransferOutcome::Copied, "", 13, nullptr, false,
     "SELECT COUNT(*) = 3 FROM LightingDetail WHERE ID IN (SELECT MeasureID FROM ProjectMeasure WHERE ProjectID = ?) "
     "AND typeof(LineItem) = 'integer'"},
    {"MeasureKeyAsText",
     "CREATE TABLE Bare (ID, Name, SiteID, MeterID, MeasureTypeID, ApproachID, CalcMethodID, Cost); INSERT INTO Bare "
     "SELECT ID, Name, SiteID, MeterID, MeasureTypeID, ApproachID, CalcMethodID, Cost FROM Measure; DROP TABLE "
     "Measure; ALTER TABLE Bare RENAME TO Measure; UPDATE Measure SET ID = ' ' || ID, SiteID = CAST(SiteID AS TEXT) "
     "WHERE ID = 4",
     nullptr, TransferOutcome::Copied, ""},
    // Megabytes of text in a reference are no reference: cleared and named
    // at the cost of a length check, never read whole.
    {"ReferenceOfMegabytes", "UPDATE HVACMeasure SET HVACDetail = '1' || hex(zeroblob(4000000)) || 'x'", nullptr,
     TransferOutcome::CopiedIncompletely, "HVACMeasure 3 refers to HVACDetail 100000000000000000000000000000..., which",
     13, nullptr, false, nullptr, 1024 * 1024},
    {"ScheduleReferenceOfMegabytes",
     "UPDATE BuildingDetail SET StartStopTimes = replace(hex(zeroblob(4000000)), '0', 'x')", nullptr,
     TransferOutcome::CopiedIncompletely, "BuildingDetail 1003 refers to StartStopTimes xxxxxxxxxx", 13, nullptr, false,
     nullptr, 1024 * 1024},
};

INSTANTIATE_TEST_SUITE_P(Files, HostileImportTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& param) {
                             return std::string(param.param.name);
                         });

// Files whose tables are views (one that computes without a row, one that
// returns rows without end) or virtual tables: an import reads tables only,
// so the file is refused before any of them is read, and nothing is written.
using EndlessImportTest = HostileFileTest;

TEST_F(EndlessImportTest, ViewsAndVirtualTablesAreRefusedUnreadAndWriteNothing)
{
    // Counting to a hundred million takes SQLite tens of seconds.
    const QString counting =
        QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1)");
    struct Case {
        const char* name;
        QString view;
        const char* named; // what the file holds
        const char* said;
    };
    const Case cases[] = {
        {"ProjectMeasure computes without a row",
         "CREATE VIEW ProjectMeasure AS " + counting.arg(100000000)
             + " SELECT 1 AS ProjectID, x AS MeasureID FROM n WHERE x < 0",
         "ProjectMeasure is a view",
         "The file's ProjectMeasure is a view, not a table: a project file holds tables only"},
        {"ProjectMeasure returns rows without end",
         "CREATE VIEW ProjectMeasure AS " + counting.arg(3000000) + " SELECT 1 AS ProjectID, x AS MeasureID FROM n",
         "ProjectMeasure is a view",
         "The file's ProjectMeasure is a view, not a table: a project file holds tables only"},
        {"LightingDetail computes without a row",
         "CREATE VIEW LightingDetail AS " + counting.arg(100000000)
             + " SELECT 1 AS ID, 1 AS LineItem FROM n WHERE x < 0",
         "LightingDetail is a view",
         "The file's LightingDetail is a view, not a table: a project file holds tables only"},
        {"Meter is a virtual table", "CREATE VIRTUAL TABLE Meter USING rtree(ID, SiteID, UtilityID)",
         "Meter is a virtual table",
         "The file's Meter is a virtual table, not a table: a project file holds tables only"},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QueryLimitsScope limits(TimeLimitFirst());
        if (m_source)
            m_source->Close();
        QFile::remove(m_folder.File(QStringLiteral("hostile.mdb")));
        const auto source = SourceFile();
        BuildProject(source, 1, ProjectShape(), QStringLiteral("Office Tower %1").arg(++made));
        const QString table = QString::fromLatin1(c.name).section(QLatin1Char(' '), 0, 0);
        source->Execute(QStringLiteral("DROP TABLE ") + table);
        source->Execute(c.view);
        const int projects = Count(StoreConnection, "Project");

        Page page(QStringLiteral("frmImport"));
        const TransferReport report = TransferProject(1, 2003, source, StoreConnection, &page, false);
        EXPECT_EQ(report.Outcome, TransferOutcome::Failed);
        EXPECT_EQ(report.Problems, QStringList{QString::fromLatin1(c.said)});
        EXPECT_EQ(ImportFileNonTables(source), QStringList{QString::fromLatin1(c.named)});
        EXPECT_EQ(Count(StoreConnection, "Project"), projects);
        EXPECT_EQ(Count(StoreConnection, "Measure"), 0);
    }
    // The program's own statements on the file are not limited.
    EXPECT_EQ(Scalar(m_source, QStringLiteral("SELECT COUNT(*) FROM Measure")).toInt(), 13);
}

// A file of a later version, whose tables hold columns this one does not
// know (under any name): the columns it knows are imported, each unknown one
// is left out and named once, and nothing else is left out.
TEST_F(HostileFileTest, ColumnsThisVersionDoesNotKnowAreLeftOutAndNamed)
{
    struct Case {
        const char* table;
        QStringList columns;
        const char* note;
    };
    const Case cases[] = {
        {"Measure",
         {"Evil"},
         "The file's table Measure has a column this version does not know: Evil; it was left out"},
        {"Project",
         {"Evil"},
         "The file's table Project has a column this version does not know: Evil; it was left out"},
        {"Measure",
         {"Say \"when\"", "it's"},
         "The file's table Measure has columns this version does not know: Say \"when\", it's; they were left out"},
        {"Site",
         {"ID]; DROP TABLE Site; --"},
         "The file's table Site has a column this version does not know: ID]; DROP TABLE Site; --; it was left out"},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        const auto source = SourceFile();
        const QString name = QStringLiteral("Later %1").arg(++made);
        BuildProject(source, 1, ProjectShape(), name);
        const QString table = QString::fromLatin1(c.table);
        for (const QString& column : c.columns) {
            const QString quoted =
                QLatin1Char('"') + QString(column).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
            source->Execute("ALTER TABLE " + table + " ADD COLUMN " + quoted + " TEXT");
            source->Execute("UPDATE " + table + " SET " + quoted + " = 'from a later version'");
        }

        Page page(QStringLiteral("frmImport"));
        const TransferReport report = TransferProject(1, 2003, source, StoreConnection, &page, false);
        EXPECT_EQ(report.Outcome, TransferOutcome::Copied) << report.Problems.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(report.Notes, QStringList{QString::fromLatin1(c.note)});
        const qint32 imported = report.ProjectID;
        EXPECT_EQ(
            Scalar(StoreConnection, QStringLiteral("SELECT Name FROM Project WHERE ID = ?"), {imported}).toString(),
            name);
        EXPECT_EQ(Count(StoreConnection, "ProjectMeasure", QStringLiteral("ProjectID = %1").arg(imported)), 13);
        EXPECT_EQ(
            Scalar(StoreConnection,
                   QStringLiteral("SELECT COUNT(*) FROM Measure WHERE ID IN (SELECT MeasureID FROM ProjectMeasure "
                                  "WHERE ProjectID = ?)"),
                   {imported})
                .toInt(),
            13);
        EXPECT_EQ(Count(StoreConnection, "Site",
                        QStringLiteral("ID IN (SELECT SiteID FROM ProjectSite WHERE "
                                       "ProjectID = %1)")
                            .arg(imported)),
                  3);
    }
}

// The file is read in one transaction, its checks and its copy alike: what
// the import judged is what it copies, and no other program changes the file
// meanwhile.
TEST_F(HostileFileTest, TheFileIsReadInOneTransaction)
{
    const auto source = SourceFile();
    BuildProject(source, 1, ProjectShape(), QStringLiteral("Office Tower"));
    source->Execute(QStringLiteral("DELETE FROM BoilerMeasure"));  // the fixture's other year's layout
    source->Execute(QStringLiteral("PRAGMA journal_mode=DELETE")); // a file another program can lock
    const QString path = m_folder.File(QStringLiteral("hostile.mdb"));
    source->Close();
    source->Open(kJet40Provider + ado::QuoteDataSource(path) + kReadOnlyConnectionTail);
    int shown = 0;
    int outside = 0;
    int changed = SQLITE_OK - 1;
    TransferUi ui = CurrentTransferUi();
    const auto show = ui.showProgress;
    ui.showProgress = [&](qint16 percent, QObject* window) {
        ++shown;
        if (!source->InTransaction())
            ++outside;
        if (percent == 50) { // the file's records are known, their rows not copied yet
            sqlite3* other = nullptr;
            sqlite3_open(QFile::encodeName(path).constData(), &other);
            changed = sqlite3_exec(other, "DELETE FROM LightingDetail", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        if (show)
            show(percent, window);
    };
    const TransferUi saved = SetTransferUi(ui);
    Page page(QStringLiteral("frmImport"));
    const TransferReport report = TransferProject(1, 2003, source, StoreConnection, &page, false);
    EXPECT_EQ(report.Outcome, TransferOutcome::Copied);
    SetTransferUi(saved);
    EXPECT_GT(shown, 0);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(changed, SQLITE_BUSY);
    EXPECT_FALSE(source->InTransaction());
    EXPECT_EQ(Text(ProjectContent(StoreConnection, report.ProjectID)), Text(ProjectContent(source, 1)));
}

// Texts are measured and cut in whole characters, as the store's declared
// sizes count them: a character beyond the 65,536 of two bytes counts once
// and is never cut in two (which would leave the store invalid UTF-8).
TEST_F(HostileFileTest, TextsAreCutAtWholeCharacters)
{
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
    struct Case {
        const char* name;
        QString city; // of Site 2, in a column declared TEXT(30)
        QString stored;
    };
    const Case cases[] = {
        {"thirty faces fit", face.repeated(30), face.repeated(30)},
        {"a letter and 29 faces fit", QLatin1Char('a') + face.repeated(29), QLatin1Char('a') + face.repeated(29)},
        {"31 faces are cut to 30", face.repeated(31), face.repeated(30)},
        {"a letter and 30 faces are cut after the 29th face", QLatin1Char('a') + face.repeated(30),
         QLatin1Char('a') + face.repeated(29)},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto source = SourceFile();
        BuildProject(source, 1, ProjectShape(), QStringLiteral("Faces %1").arg(++made));
        source->Execute(QStringLiteral("UPDATE Site SET City = ? WHERE ID = 2"), {c.city});
        const bool cut = c.stored != c.city;

        Page page(QStringLiteral("frmImport"));
        const TransferReport report = TransferProject(1, 2003, source, StoreConnection, &page, false);
        EXPECT_EQ(report.Outcome, cut ? TransferOutcome::CopiedIncompletely : TransferOutcome::Copied);
        EXPECT_EQ(report.Problems,
                  cut ? QStringList{QStringLiteral("City of Site 2 was cut to its 30 characters")} : QStringList());
        const QByteArray bytes = QByteArray::fromHex(
            Scalar(StoreConnection,
                   QStringLiteral("SELECT hex(City) FROM Site WHERE Name = 'Site 2' AND ID IN (SELECT SiteID FROM "
                                  "ProjectSite WHERE ProjectID = ?)"),
                   {report.ProjectID})
                .toByteArray());
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString read = utf8(bytes);
        EXPECT_FALSE(utf8.hasError()) << bytes.toHex().toStdString();
        EXPECT_EQ(read, c.stored);
    }
}

// The time an import may take covers the whole import, the writing of the
// store included, but not the user's answers to its name questions. A clock
// of the test's stands in for the time.
TEST_F(EndlessImportTest, TheTimeLimitCoversTheWritingButNotTheQuestions)
{
    const QueryLimitsScope limits(TimeLimitFirst()); // one second
    qint64 now = 0;
    const auto savedClock = SetImportClock([&now] { return now; });
    struct Case {
        const char* name;
        qint16 passedAt;    // the progress at which the clock passes the limit; 0: never
        bool namePrompt;    // the project's name is taken: the user is asked for another
        qint64 answerTakes; // how long the user takes to answer
        TransferOutcome outcome;
    };
    const Case cases[] = {
        {"the limit passes while the store is written", 72, false, 0, TransferOutcome::Failed},
        {"the limit passes at the last rows", 99, false, 0, TransferOutcome::Failed},
        {"the user answers for a minute", 0, true, 60000, TransferOutcome::Copied},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        now = 0;
        if (m_source)
            m_source->Close();
        QFile::remove(m_folder.File(QStringLiteral("hostile.mdb")));
        const auto source = SourceFile();
        const QString name = QStringLiteral("Office Tower %1").arg(++made);
        BuildProject(source, 1, ProjectShape(), name);
        if (c.namePrompt) {
            BuildProject(StoreConnection, 3, ProjectShape(), name);
            DialogScript::Instance().AnswerPromptText(name + QStringLiteral(" (2)"));
            DialogScript::Instance().AnswerPromptText(name + QStringLiteral(" Sponsor (2)"));
            DialogScript::Instance().AnswerPromptText(name + QStringLiteral(" bldg 1 (2)"));
        }
        TransferUi ui = CurrentTransferUi();
        const auto ask = ui.askText;
        ui.showProgress = [&](qint16 percent, QObject*) {
            if (c.passedAt > 0 && percent >= c.passedAt)
                now = 1001;
        };
        ui.askText = [&](const QString& prompt, qint16 length, QObject* owner, QString& typed) {
            now += c.answerTakes;
            return ask(prompt, length, owner, typed);
        };
        const TransferUi saved = SetTransferUi(ui);
        const auto before = Count(StoreConnection, "Measure");
        Page page(QStringLiteral("frmImport"));
        const TransferReport report = TransferProject(1, 2003, source, StoreConnection, &page, false);
        EXPECT_EQ(report.Outcome, c.outcome);
        SetTransferUi(saved);
        if (c.outcome == TransferOutcome::Failed) {
            EXPECT_EQ(report.Problems,
                      QStringList{QStringLiteral("The import was stopped: it ran longer than 1 seconds")});
            EXPECT_EQ(Count(StoreConnection, "Measure"), before);
            EXPECT_EQ(Count(StoreConnection, "Project", "Name = '" + name + "'"), 0);
        }
    }
    SetImportClock(savedClock);
}
} // namespace
