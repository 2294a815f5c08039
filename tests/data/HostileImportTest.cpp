// Imports of damaged or hostile project files: nothing that could not be
// loaded or saved again enters the store, and nothing is left out silently.
#include "data/DatabaseFuncs.h"

#include "DataFixture.h"
#include "DialogScript.h"
#include "ProjectFixture.h"
#include "QueryLimitsScope.h"

#include "shell/Page.h"

#include <QElapsedTimer>
#include <QFile>

namespace {

struct HostileCase {
    const char* name;
    const char* sourceSql;   // applied to the project file (project 1, "Office Tower")
    const char* storeSql;    // applied to the store before the import
    TransferOutcome outcome;
    const char* problem;     // a part of the message that names what went wrong
    int measures = 13;       // measures of the imported project, loaded again
    const char* notSaid = nullptr;   // a part that the message must not hold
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
    ado::ConnectionPtr SourceFile()
    {
        const QString path = m_folder.File(QStringLiteral("hostile.mdb"));
        QFile::copy(m_folder.File("Blank2003.MDB"), path);
        m_source = ado::NewConnection();
        m_source->Open(kJet40Provider + ado::QuoteDataSource(path) + kConnectionTail);
        return m_source;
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
};

TEST_P(HostileImportTest, IsRefusedOrReportedAndLeavesAStoreThatLoadsAndSaves)
{
    const HostileCase& c = GetParam();
    BuildProject(StoreConnection, 2, ProjectShape(), "Depot");
    if (c.storeSql)
        for (const QString& sql : QString::fromLatin1(c.storeSql).split(QLatin1Char(';')))
            Store(sql);
    const auto source = SourceFile();
    BuildProject(source, 1, ProjectShape(), "Office Tower");
    for (const QString& sql : QString::fromLatin1(c.sourceSql).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        source->Execute(sql);
    const auto before = StoreCounts();

    Page page(QStringLiteral("frmImport"));
    EXPECT_EQ(TransferProject(1, source, StoreConnection, &page, false), c.outcome);
    const QString problems = LastTransferProblems().join(QLatin1Char('\n'));
    EXPECT_TRUE(problems.contains(QString::fromLatin1(c.problem))) << problems.toStdString();
    if (c.notSaid) {
        EXPECT_FALSE(problems.contains(QString::fromLatin1(c.notSaid))) << problems.toStdString();
    }

    if (c.outcome == TransferOutcome::Failed) {
        EXPECT_EQ(StoreCounts(), before);   // nothing was written
        return;
    }
    // Every key of the store is a 16-bit record number, never Null.
    for (const char* check : {"SELECT COUNT(*) FROM LightingDetail WHERE LineItem IS NULL OR LineItem > 32767",
                              "SELECT COUNT(*) FROM Meter WHERE ID IS NULL OR ID > 32767",
                              "SELECT COUNT(*) FROM SiteEnergyUse WHERE ID IS NULL OR ID > 32767",
                              // nothing was written under the file's own record numbers
                              "SELECT COUNT(*) FROM Measure WHERE ID NOT IN (SELECT MeasureID FROM ProjectMeasure)",
                              "SELECT COUNT(*) FROM Site WHERE ID NOT IN (SELECT SiteID FROM ProjectSite)",
                              "SELECT COUNT(*) FROM Customer WHERE ID NOT IN (SELECT CustomerID FROM ProjectCustomer)",
                              "SELECT COUNT(*) FROM LightingDetail WHERE ID NOT IN (SELECT ID FROM Measure)",
                              "SELECT COUNT(*) FROM Project WHERE SponsorID IS NULL",
                              "SELECT COUNT(*) FROM Site WHERE NumFloors > 32767",
                              "SELECT COUNT(*) FROM ProjectSite WHERE SiteID NOT IN (SELECT ID FROM Site)"})
        EXPECT_EQ(Scalar(StoreConnection, QString::fromLatin1(check)).toInt(), 0) << check;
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
}

const HostileCase kCases[] = {
    {"StoreWithoutFreeCustomerID", "", "INSERT INTO Customer (ID, Name) VALUES (32767, 'Last')", TransferOutcome::Failed,
     "no free record number left in its table Customer"},
    {"StoreWithoutFreeProjectID", "", "INSERT INTO Project (ID, Name) VALUES (32767, 'Last')", TransferOutcome::Failed,
     "no free record number left in its table Project"},
    {"StoreWithoutFreeMotorDetailID", "", "INSERT INTO MotorDetails (ID) VALUES (32767)", TransferOutcome::Failed,
     "MotorDetails"},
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
    {"DanglingSiteCustomer", "UPDATE Site SET CustomerID = 9999 WHERE ID = 2", nullptr,
     TransferOutcome::CopiedIncompletely, "Site 2 refers to CustomerID 9999"},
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
    {"FirstSiteLinkText", "UPDATE ProjectSite SET SiteID = 'north' WHERE SiteID = 1", nullptr,
     TransferOutcome::CopiedIncompletely, "ProjectSite links the project to SiteID north"},
    {"FirstCustomerLinkNull", "UPDATE ProjectCustomer SET CustomerID = NULL WHERE CustomerID = 1", nullptr,
     TransferOutcome::CopiedIncompletely, "ProjectCustomer links the project to CustomerID Null"},
    // Repeated link rows bring their record in once.
    {"EveryLinkListedTwice",
     "INSERT INTO ProjectMeasure (ProjectID, MeasureID) SELECT ProjectID, MeasureID FROM ProjectMeasure;"
     "INSERT INTO ProjectSite (ProjectID, SiteID) SELECT ProjectID, SiteID FROM ProjectSite;"
     "INSERT INTO ProjectCustomer (ProjectID, CustomerID) SELECT ProjectID, CustomerID FROM ProjectCustomer",
     nullptr, TransferOutcome::Copied, ""},
    // A table without a key column that its rows need: they are left out.
    {"MeterWithoutID", "ALTER TABLE Meter DROP COLUMN ID", nullptr, TransferOutcome::CopiedIncompletely,
     "The file's table Meter has no column ID"},
    {"SiteEnergyUseWithoutID", "ALTER TABLE SiteEnergyUse DROP COLUMN ID", nullptr,
     TransferOutcome::CopiedIncompletely, "The file's table SiteEnergyUse has no column ID"},
    {"LightingDetailWithoutLineItem",
     "CREATE TABLE Bare AS SELECT ID, MeasureType, AreaDescription FROM LightingDetail; DROP TABLE LightingDetail;"
     "ALTER TABLE Bare RENAME TO LightingDetail",
     nullptr, TransferOutcome::CopiedIncompletely, "The file's table LightingDetail has no column LineItem"},
};

INSTANTIATE_TEST_SUITE_P(Files, HostileImportTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& param) {
                             return std::string(param.param.name);
                         });

// Files whose tables never end: a view that computes without a row, or one
// that returns rows without end. Reading stops at the limits, the import
// fails with that said, and nothing is written.
using EndlessImportTest = HostileFileTest;

TEST_F(EndlessImportTest, StopsAtTheLimitsAndWritesNothing)
{
    // Counting to a hundred million takes SQLite tens of seconds.
    const QString counting = QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1)");
    struct Case {
        const char* name;
        QString view;
        const char* said;
        ado::QueryLimits limits = TimeLimitFirst();
    };
    const Case cases[] = {
        {"ProjectMeasure computes without a row",
         "CREATE VIEW ProjectMeasure AS " + counting.arg(100000000)
             + " SELECT 1 AS ProjectID, x AS MeasureID FROM n WHERE x < 0",
         "A query ran longer than 1 seconds and was stopped."},
        {"ProjectMeasure returns rows without end",
         "CREATE VIEW ProjectMeasure AS " + counting.arg(3000000) + " SELECT 1 AS ProjectID, x AS MeasureID FROM n",
         "A query returned more than 32 MB and was stopped.", SizeLimitFirst()},
        {"LightingDetail computes without a row",
         "CREATE VIEW LightingDetail AS " + counting.arg(100000000)
             + " SELECT 1 AS ID, 1 AS LineItem FROM n WHERE x < 0",
         "A query ran longer than 1 seconds and was stopped."},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QueryLimitsScope limits(c.limits);
        if (m_source)
            m_source->Close();
        QFile::remove(m_folder.File(QStringLiteral("hostile.mdb")));
        const auto source = SourceFile();
        BuildProject(source, 1, ProjectShape(), QStringLiteral("Office Tower %1").arg(++made));
        const QString table = QString::fromLatin1(c.name).section(QLatin1Char(' '), 0, 0);
        source->Execute(QStringLiteral("DROP TABLE ") + table);
        source->Execute(c.view);
        const int projects = Count(StoreConnection, "Project");

        QElapsedTimer timer;
        timer.start();
        Page page(QStringLiteral("frmImport"));
        EXPECT_EQ(TransferProject(1, source, StoreConnection, &page, false), TransferOutcome::Failed);
        EXPECT_LT(timer.elapsed(), StoppedWithinMs(c.limits));
        EXPECT_EQ(LastTransferProblems(), QStringList{QStringLiteral("Reading the file was stopped: ")
                                                      + QString::fromLatin1(c.said)});
        EXPECT_EQ(Count(StoreConnection, "Project"), projects);
        EXPECT_EQ(Count(StoreConnection, "Measure"), 0);
    }
    // The program's own statements on the file are not limited.
    EXPECT_EQ(Scalar(m_source, QStringLiteral("SELECT COUNT(*) FROM Measure")).toInt(), 13);
}

} // namespace
