#include "data/DatabaseFuncs.h"
#include "data/ProjectTransfer.h"

#include "DataFixture.h"
#include "DialogScript.h"
#include "ProjectFixture.h"

#include "shell/Page.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>

namespace {

// A progress page whose bar logs every width it is given while shown.
class ProgressPage : public Page {
public:
    ProgressPage() : Page(QStringLiteral("frmProjectSelection"))
    {
        m_bar = new BarLog(this);
        m_bar->setObjectName(QStringLiteral("imgPercent"));
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("lblPercent"));
        show();
        m_bar->widths.clear();
    }
    QList<int> Percents() const
    {
        QList<int> out;
        for (int w : m_bar->widths)
            out << w / 2;
        return out;
    }

private:
    class BarLog : public QWidget {
    public:
        using QWidget::QWidget;
        QList<int> widths;

    protected:
        void resizeEvent(QResizeEvent* e) override
        {
            widths << width();
            QWidget::resizeEvent(e);
        }
    };
    BarLog* m_bar;
};

class TransferTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        m_shape.measures = 13;
    }
    void TearDown() override
    {
        if (m_source)
            m_source->Close();
    }
    // A project file of the year: a copy of the blank database with projects in it.
    ado::ConnectionPtr SourceFile(const QString& name = QStringLiteral("import.mdb"))
    {
        const QString path = m_folder.File(name);
        QFile::copy(m_folder.File("Blank2003.MDB"), path);
        m_source = ado::NewConnection();
        m_source->Open(kJet40Provider + path + kConnectionTail);
        return m_source;
    }
    static QList<int> Ints(const ado::ConnectionPtr& conn, const QString& sql)
    {
        QList<int> out;
        for (const QVariantList& row : Rows(conn, sql))
            out << row.value(0).toInt();
        return out;
    }

    ProjectShape m_shape;
    ado::ConnectionPtr m_source;
};

// The progress of a keep-IDs transfer as the bar shows it (98, given once per
// measure, draws once).
QList<int> KeepIdsProgress()
{
    return {5,  10, 20, 25, 30, 33, 66, 71, 72, 73, 74, 75, 76, 77, 78,
            80, 82, 83, 84, 85, 86, 87, 88, 89, 90, 94, 98, 99, 100};
}

// Every row of a table, in a fixed order.
QList<QVariantList> Sorted(QList<QVariantList> rows)
{
    std::sort(rows.begin(), rows.end(), [](const QVariantList& a, const QVariantList& b) {
        for (int i = 0; i < a.size() && i < b.size(); ++i) {
            if (a[i].toString() != b[i].toString())
                return a[i].toDouble() != b[i].toDouble() ? a[i].toDouble() < b[i].toDouble()
                                                          : a[i].toString() < b[i].toString();
        }
        return false;
    });
    return rows;
}

TEST_F(TransferTest, KeepIdsOpenEqualsTheStoredProject)
{
    BuildProject(StoreConnection, 1, m_shape, "Office Tower");
    BuildProject(StoreConnection, 2, m_shape, "Depot");
    ProgressPage page;
    ClearWorkingDatabase();
    EXPECT_EQ(TransferProject(1, 2003, StoreConnection, WorkingConnection, &page, true).Outcome,
              TransferOutcome::Copied);
    EXPECT_EQ(page.Percents(), KeepIdsProgress());

    // The same project as the load copies, table by table, under the store's IDs.
    const QStringList tables = {"Project",
                                "Sponsor",
                                "Customer",
                                "Site",
                                "Meter",
                                "SiteEnergyUse",
                                "Measure",
                                "ProjectCustomer",
                                "ProjectSite",
                                "ProjectMeasure",
                                "MVDetail",
                                "InstallReport",
                                "InstallMeasure",
                                "Year1Report",
                                "Year1Measure",
                                "MeasureDemand",
                                "GeneralMeasure",
                                "LightingMeasure",
                                "LightingDetail",
                                "LightingDetailCustom",
                                "LightingControlMeasure",
                                "LightingControlDetail",
                                "HVACMeasure",
                                "HVACDetail",
                                "VSDMeasure",
                                "MotorDetails",
                                "MotorFieldMeasurement",
                                "MotorMeasure",
                                "PVSDMeasure",
                                "OperatingPercentages",
                                "BoilerDetail",
                                "InjectionMolderMeasure",
                                "AirCompressorMeasure",
                                "HoursPerMonth",
                                "EconoCycleMeasure",
                                "EconoCycleDetail",
                                "DairyPumpMeasure",
                                "CoolRoofMeasure",
                                "CalcMeasure",
                                "CalcDetail",
                                "BuildingDef",
                                "WallDef",
                                "WindowDef",
                                "DoorDef",
                                "HVACDef"};
    QMap<QString, QList<QVariantList>> transferred;
    for (const QString& t : tables)
        transferred[t] = Sorted(Rows(WorkingConnection, "SELECT * FROM " + t));
    const auto details = Rows(WorkingConnection, "SELECT * FROM BuildingDetail ORDER BY ID");
    ClearWorkingDatabase();
    LoadStoredProject("Office Tower");
    for (const QString& t : tables) {
        const auto loaded = Sorted(Rows(WorkingConnection, "SELECT * FROM " + t));
        if (t.endsWith(QLatin1String("Def"))) {
            // The load brings the definitions the project's buildings use, the open every one of the store.
            for (const QVariantList& row : loaded)
                EXPECT_TRUE(transferred[t].contains(row)) << t.toStdString();
            continue;
        }
        EXPECT_EQ(transferred[t], loaded) << t.toStdString();
    }
    EXPECT_EQ(transferred["BuildingDef"].size(), 17 + 2); // every custom definition of the store
    // Only this project's building details travel with it, with the open as with the load.
    EXPECT_EQ(Rows(WorkingConnection, "SELECT * FROM BuildingDetail ORDER BY ID"), details);
    // Those of the three building-model measures: the building that only the
    // boiler's row of the 2002 form names is no 2003 project's, with the open
    // as with the import.
    EXPECT_EQ(details.size(), 3);
    for (const QVariantList& d : details)
        EXPECT_LT(d.value(0).toInt(), 1200) << "a building detail of the other project";
}

TEST_F(TransferTest, ImportGivesNewIdsAndRemapsEveryKey)
{
    for (int n = 1; n <= 3; ++n)
        BuildProject(StoreConnection, n, m_shape, QStringLiteral("Stored %1").arg(n));
    const auto source = SourceFile();
    BuildProject(source, 1, m_shape, "Office Tower");
    const int maxProject = Scalar(StoreConnection, "SELECT MAX(ID) FROM Project").toInt();
    const int maxMeasure = Scalar(StoreConnection, "SELECT MAX(ID) FROM Measure").toInt();
    const int maxDef = Scalar(StoreConnection, "SELECT MAX(ID) FROM BuildingDef").toInt();
    QMap<QString, int> maxBefore;
    for (const char* t : {"MotorDetails", "MotorFieldMeasurement", "OperatingPercentages", "HVACDetail",
                          "EconoCycleDetail", "HoursPerMonth", "BuildingDetail", "StartStopTimes"})
        maxBefore[t] = Scalar(StoreConnection, QStringLiteral("SELECT MAX(ID) FROM %1").arg(t)).toInt();

    // One building detail on a built-in building type, which keeps it.
    source->Execute("UPDATE BuildingDetail SET BldgType = 5 WHERE ID = (SELECT BuildingDetail FROM VSDMeasure)");
    const int defsBefore = Count(StoreConnection, "BuildingDef");
    ProgressPage page;
    EXPECT_EQ(TransferProject(1, 2003, source, StoreConnection, &page, false).Outcome, TransferOutcome::Copied);
    EXPECT_TRUE(DialogScript::Instance().Prompts().isEmpty());
    // The building details that share a custom definition bring it once; the
    // project's unused custom definition stays behind.
    EXPECT_EQ(Count(StoreConnection, "BuildingDef"), defsBefore + 1);
    QList<int> expected = {5, 10, 20, 25, 30, 33, 35, 37, 40, 45, 50};
    expected << KeepIdsProgress().mid(6);
    EXPECT_EQ(page.Percents(), expected);

    const int p = maxProject + 1;
    EXPECT_EQ(Ints(StoreConnection, "SELECT ID FROM Project WHERE Name = 'Office Tower'"), QList<int>{p});
    const int sponsor =
        Scalar(StoreConnection, "SELECT SponsorID FROM Project WHERE ID = " + QString::number(p)).toInt();
    EXPECT_EQ(Scalar(StoreConnection, "SELECT Name FROM Sponsor WHERE ID = " + QString::number(sponsor)).toString(),
              QStringLiteral("Office Tower Sponsor"));
    const QString pid = QString::number(p);
    // Customers: linked under new IDs, pointing at the new sponsor.
    const QList<int> customers = Ints(StoreConnection, "SELECT CustomerID FROM ProjectCustomer WHERE ProjectID=" + pid);
    ASSERT_EQ(customers.size(), 2);
    for (int c : customers)
        EXPECT_EQ(Scalar(StoreConnection, "SELECT SponsorID FROM Customer WHERE ID=" + QString::number(c)).toInt(),
                  sponsor);
    // Sites point at the project's new customers; meters and energy use follow them.
    const QList<int> sites = Ints(StoreConnection, "SELECT SiteID FROM ProjectSite WHERE ProjectID=" + pid);
    ASSERT_EQ(sites.size(), 3);
    for (int s : sites) {
        const QString sid = QString::number(s);
        EXPECT_TRUE(customers.contains(Scalar(StoreConnection, "SELECT CustomerID FROM Site WHERE ID=" + sid).toInt()));
        EXPECT_EQ(Count(StoreConnection, "Meter", "SiteID=" + sid), 2);
        EXPECT_EQ(Count(StoreConnection, "SiteEnergyUse", "SiteID=" + sid), 2);
    }
    // Measures: new IDs above the store's, pointing at the new sites.
    const QList<int> measures =
        Ints(StoreConnection, "SELECT MeasureID FROM ProjectMeasure WHERE ProjectID=" + pid + " ORDER BY MeasureID");
    ASSERT_EQ(measures.size(), 13);
    EXPECT_EQ(measures.first(), maxMeasure + 1);
    for (int m : measures) {
        const QString mid = QString::number(m);
        EXPECT_TRUE(sites.contains(Scalar(StoreConnection, "SELECT SiteID FROM Measure WHERE ID=" + mid).toInt()));
        EXPECT_EQ(Count(StoreConnection, "MVDetail", "ID=" + mid), 1);
        EXPECT_EQ(Count(StoreConnection, "InstallMeasure", "ID=" + mid), 1);
    }
    // Details behind the measures: every pointer names a row copied with the project.
    auto pointsAtCopy = [&](const QString& table, const QString& column, const QString& detailTable, int measure) {
        const int id =
            Scalar(StoreConnection, QStringLiteral("SELECT %1 FROM %2 WHERE ID=%3").arg(column, table).arg(measure))
                .toInt();
        EXPECT_GT(id, maxBefore.value(detailTable)) << table.toStdString() << "." << column.toStdString();
        EXPECT_EQ(Count(StoreConnection, detailTable, "ID=" + QString::number(id)), 1) << detailTable.toStdString();
        return id;
    };
    const int motors = measures[7]; // type 7
    const int motorE = pointsAtCopy("MotorMeasure", "DetailIDE", "MotorDetails", motors);
    const int motorP = pointsAtCopy("MotorMeasure", "DetailIDP", "MotorDetails", motors);
    EXPECT_EQ(
        Scalar(StoreConnection, "SELECT Efficiency FROM MotorDetails WHERE ID=" + QString::number(motorE)).toDouble(),
        88.0);
    EXPECT_EQ(
        Scalar(StoreConnection, "SELECT Efficiency FROM MotorDetails WHERE ID=" + QString::number(motorP)).toDouble(),
        93.0);
    pointsAtCopy("MotorMeasure", "MeasurementID", "MotorFieldMeasurement", motors);
    pointsAtCopy("PVSDMeasure", "OpPercentageIDP", "OperatingPercentages", measures[5]);
    pointsAtCopy("VSDMeasure", "MotorDetail", "MotorDetails", measures[3]);
    pointsAtCopy("HVACMeasure", "HVACDetail", "HVACDetail", measures[2]);
    pointsAtCopy("EconoCycleMeasure", "EconoCycleDetail", "EconoCycleDetail", measures[9]);
    pointsAtCopy("AirCompressorMeasure", "OpHoursID", "HoursPerMonth", measures[8]);
    const int detail = pointsAtCopy("HVACMeasure", "BuildingDetail", "BuildingDetail", measures[2]);
    const QString did = QString::number(detail);
    // The building detail points at the new custom definition and schedule.
    const int def = Scalar(StoreConnection, "SELECT BldgType FROM BuildingDetail WHERE ID=" + did).toInt();
    EXPECT_EQ(def, maxDef + 1);
    for (const char* t : {"BuildingDef", "WallDef", "WindowDef", "DoorDef", "HVACDef"})
        EXPECT_EQ(Count(StoreConnection, t, "ID=" + QString::number(def)), 1) << t;
    pointsAtCopy("BuildingDetail", "StartStopTimes", "StartStopTimes", detail);
    // Line items under the new measure ID; the 2003 boiler row keyed by it.
    EXPECT_EQ(Count(StoreConnection, "LightingDetail", "ID=" + QString::number(measures[1])), 3);
    EXPECT_EQ(Count(StoreConnection, "BoilerDetail", "ID=" + QString::number(measures[4])), 1);
    EXPECT_EQ(Count(StoreConnection, "InstallReport", "ID=" + pid), 1);
    const int vsdDetail =
        Scalar(StoreConnection, "SELECT BuildingDetail FROM VSDMeasure WHERE ID=" + QString::number(measures[3]))
            .toInt();
    EXPECT_EQ(
        Scalar(StoreConnection, "SELECT BldgType FROM BuildingDetail WHERE ID=" + QString::number(vsdDetail)).toInt(),
        5);
}

TEST_F(TransferTest, AProjectWithoutMeasuresBringsItsRecordsOnly)
{
    const auto source = SourceFile();
    m_shape.measures = 0;
    BuildProject(source, 1, m_shape, "Empty Plant");
    ProgressPage page;
    EXPECT_EQ(TransferProject(1, 2003, source, StoreConnection, &page, false).Outcome, TransferOutcome::Copied);
    const QList<std::pair<const char*, int>> counts = {{"Project", 2 /* with the calculator's project 0 */},
                                                       {"Sponsor", 1},
                                                       {"Customer", 2},
                                                       {"Site", 3},
                                                       {"Meter", 6},
                                                       {"SiteEnergyUse", 6},
                                                       {"ProjectCustomer", 2},
                                                       {"ProjectSite", 3},
                                                       {"ProjectMeasure", 0},
                                                       {"InstallReport", 1},
                                                       {"Year1Report", 1},
                                                       {"Measure", 0},
                                                       {"BuildingDetail", 0},
                                                       {"StartStopTimes", 0},
                                                       {"MotorDetails", 0},
                                                       {"BuildingDef", 17}};
    for (const auto& [table, count] : counts)
        EXPECT_EQ(Count(StoreConnection, table), count) << table;
}

TEST_F(TransferTest, NameConflictsAreResolvedWithTheUser)
{
    BuildProject(StoreConnection, 1, m_shape, "Office Tower"); // same project, sponsor and building names
    BuildProject(StoreConnection, 2, m_shape, "Depot");
    const auto source = SourceFile();
    BuildProject(source, 1, m_shape, "Office Tower");
    const int sponsors = Count(StoreConnection, "Sponsor");
    auto& script = DialogScript::Instance();
    script.AnswerPromptText("vorn2003"); // not for a project
    script.AnswerMsgBox(vbOK);
    script.AnswerPromptText("   "); // blank
    script.AnswerMsgBox(vbOK);
    script.AnswerPromptText("A/B"); // not a file name
    script.AnswerMsgBox(vbOK);
    script.AnswerPromptText("Depot"); // taken too: asked again
    script.AnswerPromptText("New Tower");
    script.AnswerPromptText("VORN2003"); // the sponsor: reuse the stored one
    script.AnswerMsgBox(vbOK);
    script.AnswerPromptText("Office Tower bldg 1 (imported)"); // the custom building
    ProgressPage page;
    ASSERT_EQ(TransferProject(1, 2003, source, StoreConnection, &page, false).Outcome, TransferOutcome::Copied);

    const auto& prompts = script.Prompts();
    ASSERT_EQ(prompts.size(), 7);
    EXPECT_EQ(prompts[0].kind, QStringLiteral("PromptText"));
    EXPECT_EQ(prompts[0].prompt,
              QStringLiteral("There is already a 'Office Tower' Project.  Please enter a new name below."));
    EXPECT_EQ(prompts[0].maxLength, 100);
    EXPECT_EQ(prompts[4].prompt, QStringLiteral("There is already a 'Depot' Project.  Please enter a new name below."));
    EXPECT_EQ(
        prompts[5].prompt,
        QStringLiteral("There is already a 'Office Tower Sponsor' Sponsor.  Please enter a new name below.  TIP: You "
                       "may use the current Sponsor by typing 'Vorn2003' (Without the quotes)."));
    EXPECT_EQ(
        prompts[6].prompt,
        QStringLiteral("There is already a 'Office Tower bldg 1' BuildingDef.  Please enter a new name below.  TIP: "
                       "You may use the current BuildingDef by typing 'Vorn2003' (Without the quotes)."));
    const auto& boxes = script.MsgBoxes();
    ASSERT_EQ(boxes.size(), 4);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("Invalid Name. Please select another."));
    EXPECT_EQ(boxes[1].prompt, QStringLiteral("Invalid Name. Please select another."));
    EXPECT_EQ(
        boxes[2].prompt,
        QStringLiteral("A project name cannot contain any of the following characters:\r\n\t\t\\ / : * ? \"\" < > |"));
    EXPECT_EQ(boxes[3].prompt, QStringLiteral("Using previously created Sponsor"));
    EXPECT_EQ(boxes[3].title, QStringLiteral("Vorn2003"));

    // The project under the typed name, with the stored sponsor reused.
    const int p = Scalar(StoreConnection, "SELECT ID FROM Project WHERE Name = 'New Tower'").toInt();
    EXPECT_GT(p, 2);
    EXPECT_EQ(Scalar(StoreConnection, "SELECT SponsorID FROM Project WHERE ID=" + QString::number(p)).toInt(), 1);
    EXPECT_EQ(Count(StoreConnection, "Sponsor"), sponsors);
    EXPECT_EQ(Ints(StoreConnection, "SELECT DISTINCT c.SponsorID FROM Customer c, ProjectCustomer pc WHERE "
                                    "pc.CustomerID = c.ID AND pc.ProjectID = "
                                        + QString::number(p)),
              QList<int>{1});
    EXPECT_EQ(Count(StoreConnection, "BuildingDef", "Name = 'Office Tower bldg 1 (imported)'"), 1);
}

TEST_F(TransferTest, TheProjectNumberTravelsWithTheProject)
{
    const QString number = QStringLiteral("APP-0417 ");
    const qint16 id = BuildProject(StoreConnection, 1, m_shape, "Office Tower");
    Store("UPDATE Project SET ApplicationID = ? WHERE ID = ?", {number, id});
    const QString select = "SELECT ApplicationID FROM Project WHERE ID = " + QString::number(id);

    // Open and save.
    ClearWorkingDatabase();
    LoadStoredProject("Office Tower");
    EXPECT_EQ(Scalar(WorkingConnection, select).toString(), number);
    Work("UPDATE Project SET ApplicationID = 'APP-0418 '");
    SaveProject();
    EXPECT_EQ(Scalar(StoreConnection, select).toString(), QStringLiteral("APP-0418 "));

    // Into a submittal file, and from it into the working database as it stands.
    const auto file = SourceFile("submittal.mdb");
    SaveProject(file);
    EXPECT_EQ(Scalar(file, select).toString(), QStringLiteral("APP-0418 "));
    ClearWorkingDatabase();
    ProgressPage page;
    ASSERT_EQ(TransferProject(id, 2003, file, WorkingConnection, &page, true).Outcome, TransferOutcome::Copied);
    EXPECT_EQ(Scalar(WorkingConnection, select).toString(), QStringLiteral("APP-0418 "));

    // Imported under a new ID and name.
    DialogScript::Instance().AnswerPromptText("Office Tower 2");
    DialogScript::Instance().AnswerPromptText("Office Tower Sponsor 2");
    DialogScript::Instance().AnswerPromptText("Office Tower bldg 1 (2)");
    ASSERT_EQ(TransferProject(id, 2003, file, StoreConnection, &page, false).Outcome, TransferOutcome::Copied);
    EXPECT_EQ(Scalar(StoreConnection, "SELECT ApplicationID FROM Project WHERE Name = 'Office Tower 2'").toString(),
              QStringLiteral("APP-0418 "));
}

TEST_F(TransferTest, AnUnnamedSponsorIsAskedAboutAsUnnamed)
{
    BuildProject(StoreConnection, 2, m_shape, "Depot");
    const auto source = SourceFile();
    BuildProject(source, 1, m_shape, "Office Tower");
    // Both sponsors were created without a name: their names are a single blank.
    StoreConnection->Execute(QStringLiteral("UPDATE Sponsor SET Name = ' '"));
    source->Execute(QStringLiteral("UPDATE Sponsor SET Name = ' '"));
    auto& script = DialogScript::Instance();
    script.AnswerPromptText("Vorn2003"); // reuse the stored sponsor
    script.AnswerMsgBox(vbOK);
    ProgressPage page;
    ASSERT_EQ(TransferProject(1, 2003, source, StoreConnection, &page, false).Outcome, TransferOutcome::Copied);

    ASSERT_GE(script.Prompts().size(), 1);
    EXPECT_EQ(
        script.Prompts()[0].prompt,
        QStringLiteral("There is already a 'Unnamed' Sponsor.  Please enter a new name below.  TIP: You may use the "
                       "current Sponsor by typing 'Vorn2003' (Without the quotes)."));
}

TEST_F(TransferTest, CancelAtTheBuildingPromptImportsNothing)
{
    BuildProject(StoreConnection, 2, m_shape, "Depot");
    StoreConnection->Execute("UPDATE BuildingDef SET Name = 'Office Tower bldg 1' WHERE ID = 22");
    const auto source = SourceFile();
    BuildProject(source, 1, m_shape, "Office Tower");
    QMap<QString, int> before;
    for (const char* t :
         {"Project", "Sponsor", "Customer", "Site", "Meter", "Measure", "BuildingDef", "ProjectMeasure"})
        before[t] = Count(StoreConnection, t);
    DialogScript::Instance().CancelPrompt();
    ProgressPage page;
    EXPECT_EQ(TransferProject(1, 2003, source, StoreConnection, &page, false).Outcome, TransferOutcome::NotCopied);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(Count(StoreConnection, it.key()), it.value()) << it.key().toStdString();
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
}

TEST_F(TransferTest, NothingForProjectZeroAndStepsThatFailAreReported)
{
    ProgressPage page;
    EXPECT_EQ(TransferProject(0, 2003, StoreConnection, WorkingConnection, &page, true).Outcome,
              TransferOutcome::NotCopied);
    EXPECT_TRUE(page.Percents().isEmpty());
    // A project that is no longer in its store is not reported as opened.
    EXPECT_EQ(TransferProject(77, 2003, StoreConnection, WorkingConnection, &page, true).Outcome,
              TransferOutcome::NotCopied);
    EXPECT_TRUE(page.Percents().isEmpty());
    EXPECT_EQ(Count(WorkingConnection, "Project"), 0);

    const auto source = SourceFile();
    BuildProject(source, 1, m_shape, "Office Tower");
    source->Execute("DROP TABLE MVDetail");
    EXPECT_EQ(TransferProject(1, 2003, source, StoreConnection, &page, false).Outcome,
              TransferOutcome::CopiedIncompletely);
    EXPECT_EQ(Count(StoreConnection, "Measure"), 13);
    EXPECT_EQ(Count(StoreConnection, "MVDetail"), 0);
    EXPECT_EQ(Count(StoreConnection, "Year1Measure"), 13);
}

// Each transfer copies the tables of the programme year it is given,
// whatever year the program holds meanwhile, and reports to its caller: the
// projects of one import and a transfer after it each have a report of their own.
TEST_F(TransferTest, EachTransferCopiesItsOwnYearAndReportsToItsCaller)
{
    const auto source = SourceFile();
    BuildProject(source, 1, m_shape, "Office Tower");
    BuildProject(source, 2, m_shape, "Depot");
    ProgramYear = 2001; // the program's year is another one
    ProgressPage page;
    TransferReport tower;
    TransferReport depot;
    {
        ImportRun run(source, StoreConnection, 2003);
        tower = run.Import(1, &page);
        depot = run.Import(2, &page);
        run.Commit();
    }
    EXPECT_EQ(tower.Outcome, TransferOutcome::Copied) << tower.Problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(depot.Outcome, TransferOutcome::Copied) << depot.Problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_NE(tower.ProjectID, depot.ProjectID);
    // Each brought its lighting controls (from 2002) and its cool roof (2003 only).
    EXPECT_EQ(Count(StoreConnection, "LightingControlMeasure"), 2);
    EXPECT_EQ(Count(StoreConnection, "CoolRoofMeasure"), 2);

    // The same project as one of 2002: its cool roof, which only a 2003
    // project holds, is left out and named, in its own report.
    auto& script = DialogScript::Instance();
    script.AnswerPromptText("Office Tower 2002");
    script.AnswerPromptText("Office Tower Sponsor 2002");
    script.AnswerPromptText("Office Tower bldg 1 (2002)");
    const TransferReport older = TransferProject(1, 2002, source, StoreConnection, &page, false);
    EXPECT_EQ(older.Outcome, TransferOutcome::CopiedIncompletely);
    EXPECT_EQ(older.Problems,
              QStringList{QStringLiteral(
                  "The rows of CoolRoofMeasure for measure 13 were left out: a 2002 project cannot hold them")});
    EXPECT_EQ(Scalar(StoreConnection, "SELECT Name FROM Project WHERE ID = " + QString::number(older.ProjectID)),
              QStringLiteral("Office Tower 2002"));
    EXPECT_EQ(Count(StoreConnection, "LightingControlMeasure"), 3);
    EXPECT_EQ(Count(StoreConnection, "CoolRoofMeasure"), 2);
    EXPECT_TRUE(tower.Problems.isEmpty());
    EXPECT_EQ(ProgramYear, 2001);
}

TEST_F(TransferTest, TheClosingPauseWaitsWithoutKeepingTheProcessorBusy)
{
    BuildProject(StoreConnection, 1, m_shape, "Office Tower");
    ClearWorkingDatabase();
    // Each pass of the event loop that does not wait for events wakes the
    // dispatcher: a wait that polls does so thousands of times in 250 ms.
    int passes = 0;
    const auto counting = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                                           [&passes] { ++passes; });
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(TransferProject(1, 2003, StoreConnection, WorkingConnection, nullptr, true).Outcome,
              TransferOutcome::Copied);
    const qint64 elapsed = timer.elapsed();
    QObject::disconnect(counting);
    EXPECT_GE(elapsed, 250);
    EXPECT_LT(passes, 100);
}

// The columns of a file are read once for the text that declares its tables:
// a file opened again for each import is described from the first reading,
// one whose tables changed between two opens afresh, and the readings of
// many files side by side stay whole.
TEST_F(TransferTest, TheColumnsOfAFileFollowTheTextOfItsTablesFromOpenToOpen)
{
    auto columnsOfMeasure = [this](const QString& name) {
        auto file = ado::NewConnection();
        file->Open(kJet40Provider + ado::QuoteDataSource(m_folder.File(name)) + kReadOnlyConnectionTail);
        const QStringList names = transfer::ReadSchema(file).value(QStringLiteral("measure")).names;
        file->Close();
        return names;
    };
    auto addColumn = [this](const QString& name, const QString& column) {
        auto file = ado::NewConnection();
        file->Open(kJet40Provider + m_folder.File(name) + kConnectionTail);
        file->Execute(QStringLiteral("ALTER TABLE Measure ADD COLUMN %1 TEXT").arg(column));
        file->Close();
    };
    SourceFile(QStringLiteral("first.mdb"))->Close();
    const QStringList plain = columnsOfMeasure(QStringLiteral("first.mdb"));
    ASSERT_TRUE(plain.contains(QStringLiteral("Cost")));
    EXPECT_EQ(columnsOfMeasure(QStringLiteral("first.mdb")), plain);
    addColumn(QStringLiteral("first.mdb"), QStringLiteral("Added"));
    EXPECT_EQ(columnsOfMeasure(QStringLiteral("first.mdb")), plain + QStringList{QStringLiteral("Added")});
    // More files than are kept, each of its own tables and opened twice:
    // the second reading is the first one's, also when the kept ones are full.
    for (int n = 0; n < 20; ++n) {
        const QString name = QStringLiteral("file%1.mdb").arg(n);
        const QString column = QStringLiteral("Extra%1").arg(n);
        SourceFile(name)->Close();
        addColumn(name, column);
        EXPECT_EQ(columnsOfMeasure(name), plain + QStringList{column}) << name.toStdString();
        EXPECT_EQ(columnsOfMeasure(name), plain + QStringList{column}) << name.toStdString();
    }
}

} // namespace
