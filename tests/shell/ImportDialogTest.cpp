#include "data/DatabaseFuncs.h"
#include "data/TransferUi.h"
#include "shell/frmImport.h"

#include "FileSystemFixtures.h"
#include "PageFixture.h"
#include "ProjectFixture.h"
#include "QueryLimitsScope.h"

#include "shell/FormStack.h"
#include "shell/PageRegistry.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <unistd.h>

namespace {

class ImportDialogTest : public PageTest {
protected:
    // A project file: a copy of the year's blank database holding the named
    // projects, with its year mark set to yearMark (a null text removes the row).
    // measures: of each project, their types cycling through all thirteen.
    QString MakeFile(const QStringList& projects, const QVariant& yearMark, bool dropMessages = false, int measures = 4)
    {
        const QString path = m_folder.File(QStringLiteral("import%1.mdb").arg(++m_files));
        QFile::copy(m_folder.File("Blank2003.MDB"), path);
        auto conn = ado::NewConnection();
        conn->Open(kJet40Provider + path + kConnectionTail);
        ProjectShape shape;
        shape.measures = measures;
        int n = 0;
        for (const QString& name : projects)
            BuildProject(conn, ++n, shape, name);
        conn->Execute("DELETE FROM Messages WHERE Code = 'Year'");
        if (!yearMark.isNull())
            conn->Execute("INSERT INTO Messages (Code, Message, FormID) VALUES ('Year', ?, 0)", {yearMark});
        if (dropMessages)
            conn->Execute("DROP TABLE Messages");
        conn->Close();
        return path;
    }
    static void ChangeFile(const QString& path, const QString& sql)
    {
        auto conn = ado::NewConnection();
        conn->Open(kJet40Provider + ado::QuoteDataSource(path) + kConnectionTail);
        for (const QString& statement : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            conn->Execute(statement);
        conn->Close();
    }
    frmImport* Choose(const QString& path, bool expected)
    {
        auto* page = LoadAs<frmImport>("frmImport");
        DialogScript::Instance().ChooseFile(path);
        EXPECT_EQ(page->getImportFile(), expected);
        return page;
    }
    static QStringList Lines(frmImport* page)
    {
        QStringList out;
        auto* list = Find<QListWidget>(page, "lstImport");
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    int m_files = 0;
};

TEST_F(ImportDialogTest, ImportsTheSelectedProjectsIntoTheStoreOfTheFileYear)
{
    const QString path = MakeFile({"Office Tower", "Warehouse"}, "2003");
    auto* page = Choose(path, true);
    const auto& dialogs = DialogScript::Instance().FileDialogs();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].title, QStringLiteral("Select project file to import..."));
    EXPECT_EQ(dialogs[0].filter, QStringLiteral("Vorn Database File (*.mdb)|*.mdb|All Files(*.*)|*.*"));
    EXPECT_EQ(Lines(page), (QStringList{"Office Tower - 2003", "Warehouse - 2003"}));

    Exec("INSERT INTO Project (ID, Name) VALUES (7, 'Stored')", {}, Store2003Connection);
    ProgramYear = 2002;
    Find<QListWidget>(page, "lstImport")->selectAll();
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, "cmdOK");
    EXPECT_EQ(ProgramYear, 2002);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Project WHERE ID > 7", {}, Store2003Connection).toInt(), 2);
    EXPECT_EQ(Value("SELECT ID FROM Project WHERE Name = 'Warehouse'", {}, Store2003Connection).toInt(), 9);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ProjectMeasure WHERE ProjectID = 9", {}, Store2003Connection).toInt(), 4);
    // One message says what came in under which name.
    const auto& boxes = DialogScript::Instance().MsgBoxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("Office Tower was imported as \"Office Tower\".\n"
                                              "Warehouse was imported as \"Warehouse\"."));
    EXPECT_EQ(boxes[0].icon(), MsgBoxIconText(vbInformation));
}

// Opened from the start screen after a 2001 project was left at its
// application, the import page names no project, no level and no year.
TEST_F(ImportDialogTest, WithNoProjectOpenTheHeaderNamesNone)
{
    const QString path = MakeFile({"Office Tower"}, "2003");
    SetYearValues(2001);
    SubmittalLevel = 2;
    Exec("INSERT INTO Project (ID, Name) VALUES (3, 'Mill')");
    Exec("INSERT INTO Sponsor (ID, Name) VALUES (1, 'Bright Energy')");
    FakePages left({QStringLiteral("frmLeftProject")});
    Page* hub = Load(QStringLiteral("frmLeftProject"));
    ShowForm(hub);
    m_start->hide();
    GoMainPage(hub);
    ProcessEvents();
    ASSERT_TRUE(m_start->isVisible());

    DialogScript::Instance().ChooseFile(path);
    Press(m_start, "mnuImport");
    ProcessEvents();
    auto* page = qobject_cast<frmImport*>(FindLoadedForm("frmImport"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    EXPECT_EQ(Find<QLabel>(page, "lblFormTitle")->text(), QStringLiteral("Import Project"));
    for (const char* name : {"lblSubmitLevel", "lblProjName", "lblProjSponsor"})
        EXPECT_EQ(Find<QLabel>(page, name)->text(), QString()) << name;
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Vorn2003 - Default"));
    EXPECT_EQ(page->windowTitle(), m_start->windowTitle());
}

TEST_F(ImportDialogTest, SameNamedProjectsAreImportedEachByItsOwnId)
{
    const QString path = MakeFile({"Twin", "Twin"}, "2003");
    auto* page = Choose(path, true);
    EXPECT_EQ(Lines(page), (QStringList{"Twin - 2003", "Twin - 2003"}));
    Find<QListWidget>(page, "lstImport")->selectAll();
    // The second one meets the first one's name in the store.
    DialogScript::Instance().AnswerPromptText("Twin 2");
    DialogScript::Instance().AnswerPromptText("VORN2003"); // its sponsor name is taken too: reuse it
    DialogScript::Instance().AnswerMsgBox(vbOK);
    DialogScript::Instance().AnswerPromptText("Twin bldg 1 copy");
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, "cmdOK");
    // Both of the file's projects arrived, not the first one twice.
    EXPECT_EQ(Value("SELECT GlobalID FROM Project WHERE Name = 'Twin'", {}, Store2003Connection).toString(),
              QStringLiteral("GUID-1"));
    EXPECT_EQ(Value("SELECT GlobalID FROM Project WHERE Name = 'Twin 2'", {}, Store2003Connection).toString(),
              QStringLiteral("GUID-2"));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Measure", {}, Store2003Connection).toInt(), 8);
    EXPECT_EQ(DialogScript::Instance().LastPrompt(),
              QStringLiteral("Twin was imported as \"Twin\".\nTwin was imported as \"Twin 2\"."));
}

// Cancel at a name prompt imports nothing of that project, and says so
// beside what the same OK did import. The prompt names the project as it is
// written, its "&" included.
TEST_F(ImportDialogTest, ACancelledNamePromptImportsNothingAndSaysSo)
{
    Exec("INSERT INTO Project (ID, Name) VALUES (7, 'Twin & Co')", {}, Store2003Connection);
    auto* page = Choose(MakeFile({"Twin & Co", "Solo"}, "2003"), true);
    Find<QListWidget>(page, "lstImport")->selectAll();
    DialogScript::Instance().CancelPrompt();
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, "cmdOK");
    ProcessEvents();
    // The prompt label shows "&&" as one "&".
    ASSERT_EQ(DialogScript::Instance().Prompts().size(), 1);
    const QString prompt = DialogScript::Instance().Prompts()[0].prompt;
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("There is already a 'Twin && Co' Project."))) << prompt.toStdString();
    // Cancel in the prompt stops the whole import: the project after it is not imported either.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Project WHERE Name = 'Twin & Co'", {}, Store2003Connection).toInt(), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Project WHERE Name = 'Solo'", {}, Store2003Connection).toInt(), 0);
    const auto& boxes = DialogScript::Instance().MsgBoxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("The import was cancelled; nothing of it was written."));
    EXPECT_EQ(FindLoadedForm("frmImport"), nullptr);
}

TEST_F(ImportDialogTest, OlderAndUnmarkedFilesAreRefused)
{
    struct Case {
        QVariant mark;
        bool dropMessages;
        const char* message;
    };
    const Case cases[] = {
        {"2000", false,
         "This database is from a year prior to 2001.  Due to changes in the database structure, these "
         "projects cannot be imported."},
        {"abc", false, "This database is not a valid Vorn database and cannot be imported."},
        // Not rounded to 2001: a year mark is a whole number, as a record number is.
        {"2000.6", false, "This database is not a valid Vorn database and cannot be imported."},
        {"2002.5", false, "This database is not a valid Vorn database and cannot be imported."},
        // No programme year after 2003 exists for this program: refused as File Open refuses it.
        {"9999", false,
         "This database is from a year after 2003 and cannot be imported with this version of the "
         "program."},
        {"2004", false,
         "This database is from a year after 2003 and cannot be imported with this version of the "
         "program."},
        {QVariant(), true, "This database is not a valid Vorn database and cannot be imported."},
    };
    for (const Case& c : cases) {
        DialogScript::Instance().AnswerMsgBox(vbOK);
        Choose(MakeFile({"Office Tower"}, c.mark, c.dropMessages), false);
        const auto& boxes = DialogScript::Instance().MsgBoxes();
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_EQ(boxes.last().prompt, QString::fromLatin1(c.message));
        EXPECT_EQ(boxes.last().title, QStringLiteral("Vorn2003"));
        UnloadForm(FindLoadedForm("frmImport"));
        ProcessEvents();
    }
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Choose(MakeFile({}, "2003"), false);
    EXPECT_EQ(DialogScript::Instance().LastPrompt(), QStringLiteral("No projects found in file"));
}

TEST_F(ImportDialogTest, AFileWithoutYearRowAsksAndImportsIntoThe2003Store)
{
    const QString path = MakeFile({"Office Tower"}, QVariant(), false, 13);
    DialogScript::Instance().AnswerMsgBox(vbNo);
    Choose(path, false);
    EXPECT_EQ(
        DialogScript::Instance().LastPrompt(),
        QStringLiteral("This database could not be verified.  Importing this database may damage your program and "
                       "you may lose data.  Continue?"));
    UnloadForm(FindLoadedForm("frmImport"));
    ProcessEvents();

    DialogScript::Instance().AnswerMsgBox(vbYes);
    auto* page = Choose(path, true);
    EXPECT_EQ(Lines(page), QStringList{"Office Tower - year not marked, imported as 2003"});
    Find<QListWidget>(page, "lstImport")->selectAll();
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, "cmdOK");
    EXPECT_EQ(DialogScript::Instance().LastPrompt(), QStringLiteral("Office Tower was imported as \"Office Tower\"."));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Project WHERE Name = 'Office Tower'", {}, Store2003Connection).toInt(), 1);
    // Copied as a project of the store it goes into: nothing of 2003 is left behind.
    for (const char* table : {"LightingControlMeasure", "LightingControlDetail", "CoolRoofMeasure"})
        EXPECT_GT(
            Value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table)), {}, Store2003Connection)
                .toInt(),
            0)
            << table;
}

TEST_F(ImportDialogTest, YearMarksChooseTheStore)
{
    for (const char* mark : {"2001", "2002"}) {
        auto* page = Choose(MakeFile({QStringLiteral("Plant %1").arg(mark)}, mark), true);
        Find<QListWidget>(page, "lstImport")->selectAll();
        DialogScript::Instance().AnswerMsgBox(vbOK);
        Press(page, "cmdOK");
        ProcessEvents();
    }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Project WHERE Name = 'Plant 2001'", {}, Store2001Connection).toInt(), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Project WHERE Name = 'Plant 2002'", {}, Store2002Connection).toInt(), 1);
}

TEST_F(ImportDialogTest, RowsTheStoreOfTheYearCannotHoldAreNamed)
{
    // The fixture's boiler measure (the fifth) carries both boiler layouts;
    // each case keeps one. Lighting controls are the twelfth measure, cool
    // roofs the thirteenth.
    struct Case {
        const char* mark;
        const char* change;
        QStringList named;
        QStringList notNamed;
    };
    const Case cases[] = {
        {"2001",
         "DELETE FROM BoilerMeasure",
         {"LightingControlMeasure for measure 12", "LightingControlDetail for measure 12",
          "CoolRoofMeasure for measure 13", "BoilerDetail for measure 5", "a 2001 project cannot hold them"},
         {"BoilerMeasure"}},
        {"2002",
         "DELETE FROM BoilerMeasure",
         {"CoolRoofMeasure for measure 13", "BoilerDetail for measure 5"},
         {"LightingControl"}},
        {"2003", "DELETE FROM BoilerDetail WHERE ID = 5", {"BoilerMeasure for measure 5"}, {"CoolRoof", "Lighting"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        const QString path = MakeFile({"Office Tower"}, c.mark, false, 13);
        ChangeFile(path, QString::fromLatin1(c.change));
        auto* page = Choose(path, true);
        Find<QListWidget>(page, "lstImport")->selectAll();
        DialogScript::Instance().AnswerMsgBox(vbOK);
        Press(page, "cmdOK");
        ProcessEvents();
        const QString said = DialogScript::Instance().LastPrompt();
        EXPECT_TRUE(said.startsWith(QStringLiteral("Office Tower was imported incompletely as \"Office Tower\":")))
            << said.toStdString();
        for (const QString& part : c.named)
            EXPECT_TRUE(said.contains(part)) << part.toStdString() << "\n" << said.toStdString();
        for (const QString& part : c.notNamed)
            EXPECT_FALSE(said.contains(part)) << part.toStdString() << "\n" << said.toStdString();
        EXPECT_EQ(Value("SELECT COUNT(*) FROM Project WHERE Name = 'Office Tower'", {},
                        StoreOfYear(static_cast<qint16>(QString::fromLatin1(c.mark).toInt())))
                      .toInt(),
                  1);
    }
}

TEST_F(ImportDialogTest, NothingSelectedAndOpenDatabasesAndIncompleteImports)
{
    auto* page = Choose(MakeFile({"Office Tower"}, "2003"), true);
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, "cmdOK");
    EXPECT_EQ(DialogScript::Instance().LastPrompt(), QStringLiteral("Please select a project to import."));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Project WHERE ID > 0", {}, Store2003Connection).toInt(), 0);
    UnloadForm(page);
    ProcessEvents();

    // One of the program's own open databases cannot be opened again.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Choose(m_folder.File("vorn2002.mdb"), false);
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().startsWith(QStringLiteral("Error opening project file: ")));
    UnloadForm(FindLoadedForm("frmImport"));
    ProcessEvents();

    // A project copied with a step left out is named at the end.
    const QString path = MakeFile({"Office Tower"}, "2003");
    {
        auto conn = ado::NewConnection();
        conn->Open(kJet40Provider + path + kConnectionTail);
        conn->Execute("DROP TABLE MVDetail");
        conn->Close();
    }
    page = Choose(path, true);
    Find<QListWidget>(page, "lstImport")->selectAll();
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, "cmdOK");
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().startsWith(QStringLiteral(
        "Office Tower was imported incompletely as \"Office Tower\":\n- MVDetail 1: no such table: MVDetail")))
        << DialogScript::Instance().LastPrompt().toStdString();
}

TEST_F(ImportDialogTest, TheChosenFileIsReadWholeAndNeverChanged)
{
    // A file in the rollback-journal mode of another program: importing from
    // it changes no byte of it and leaves no journal beside it.
    const QString made = MakeFile({"Office Tower"}, "2003");
    {
        auto conn = ado::NewConnection();
        conn->Open(kJet40Provider + made + kConnectionTail);
        conn->Execute("PRAGMA journal_mode=DELETE");
        conn->Close();
    }
    // Its name holds ";Mode=": cut there, it would name the decoy beside it.
    const QString path = m_folder.File(QStringLiteral("plant;Mode=Read|Share Deny None;.mdb"));
    ASSERT_TRUE(QFile::rename(made, path));
    ASSERT_TRUE(QFile::copy(MakeFile({"Decoy"}, "2003"), m_folder.File(QStringLiteral("plant"))));
    auto digest = [](const QString& file) {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    };
    const QByteArray before = digest(path);

    auto* page = Choose(path, true);
    EXPECT_EQ(Lines(page), QStringList{"Office Tower - 2003"});
    Find<QListWidget>(page, "lstImport")->selectAll();
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, "cmdOK");
    ProcessEvents();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Project WHERE Name = 'Office Tower'", {}, Store2003Connection).toInt(), 1);
    EXPECT_EQ(digest(path), before);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));

    // An empty file stays empty: it is no project file and does not become a database.
    const QString empty = m_folder.File(QStringLiteral("empty.mdb"));
    {
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Choose(empty, false);
    EXPECT_EQ(DialogScript::Instance().LastPrompt(), QStringLiteral("No projects found in file"));
    EXPECT_EQ(QFileInfo(empty).size(), 0);
    EXPECT_FALSE(QFile::exists(empty + QStringLiteral("-wal")));
}

TEST_F(ImportDialogTest, AFileInWriteAheadLogModeIsReadWithItsLogAndNeverChanged)
{
    // A file of another program in write-ahead-log mode, left with committed
    // work in its log beside it (as a crash leaves it).
    const QString made = MakeFile({"Office Tower"}, "2003");
    const QString path = m_folder.File(QStringLiteral("logged.mdb"));
    {
        auto conn = ado::NewConnection();
        conn->Open(kJet40Provider + made + kConnectionTail);
        conn->Checkpoint();
        ProjectShape shape;
        shape.measures = 4;
        BuildProject(conn, 2, shape, QStringLiteral("Warehouse")); // only in the log
        ASSERT_TRUE(QFile::copy(made, path));
        ASSERT_TRUE(QFile::copy(made + QStringLiteral("-wal"), path + QStringLiteral("-wal")));
        conn->Close();
    }
    auto digest = [](const QString& file) {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    };
    const QByteArray file = digest(path);
    const QByteArray log = digest(path + QStringLiteral("-wal"));

    auto* page = Choose(path, true);
    EXPECT_EQ(Lines(page), (QStringList{"Office Tower - 2003", "Warehouse - 2003"}));
    Find<QListWidget>(page, "lstImport")->selectAll();
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, "cmdOK");
    ProcessEvents();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ProjectMeasure WHERE ProjectID = (SELECT ID FROM Project WHERE Name = "
                    "'Warehouse')",
                    {}, Store2003Connection)
                  .toInt(),
              4);
    EXPECT_EQ(digest(path), file);
    EXPECT_EQ(digest(path + QStringLiteral("-wal")), log);
    for (const char* beside : {"-shm", "-journal"})
        EXPECT_FALSE(QFile::exists(path + QLatin1String(beside))) << beside;

    // The same file once its log is merged: nothing is made beside it.
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(made, path));
    const QByteArray merged = digest(path);
    page = Choose(path, true);
    EXPECT_EQ(Lines(page), (QStringList{"Office Tower - 2003", "Warehouse - 2003"}));
    UnloadForm(page);
    ProcessEvents();
    EXPECT_EQ(digest(path), merged);
    for (const char* beside : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(QFile::exists(path + QLatin1String(beside))) << beside;
}

// A file whose project list is a view (one that computes without end, one
// that returns rows without end) or a virtual table is refused before
// anything of it is read, and says why.
TEST_F(ImportDialogTest, AProjectListThatIsNoTableIsRefusedUnread)
{
    struct Case {
        const char* name;
        const char* view;
        const char* said;
    };
    const Case cases[] = {
        {"computes without end",
         "CREATE VIEW Project AS SELECT * FROM Stored WHERE NOT EXISTS (WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL "
         "SELECT x + 1 FROM n WHERE x < 100000000) SELECT 1 FROM n WHERE x < 0)",
         "This file cannot be imported: Project is a view, where a project file holds a table."},
        {"returns rows without end",
         "CREATE VIEW Project AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 3000000) "
         "SELECT x AS ID, 'Copy ' || x AS Name FROM n",
         "This file cannot be imported: Project is a view, where a project file holds a table."},
        {"a virtual table beside it",
         "CREATE VIEW Project AS SELECT * FROM Stored; CREATE VIRTUAL TABLE Notes USING rtree(ID, a, b)",
         "This file cannot be imported: Notes is a virtual table, Project is a view, where a project file holds a "
         "table."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QueryLimitsScope limits(TimeLimitFirst());
        const QString path = MakeFile({"Office Tower"}, "2003");
        ChangeFile(path, QStringLiteral("ALTER TABLE Project RENAME TO Stored;") + QString::fromLatin1(c.view));
        DialogScript::Instance().AnswerMsgBox(vbOK);
        Choose(path, false);
        EXPECT_EQ(DialogScript::Instance().LastPrompt(), QString::fromLatin1(c.said));
        UnloadForm(FindLoadedForm("frmImport"));
        ProcessEvents();
    }
}

// A project whose record number is not a whole number in the 16-bit range
// of record numbers is listed as one that cannot be imported, and nothing is
// imported for it: Alpha (1.5) never brings in Beta (2).
TEST_F(ImportDialogTest, ProjectsWithoutAUsableRecordNumberAreListedAndNotImported)
{
    const QString path = MakeFile({"Alpha", "Beta", "Gamma", "Delta", "Zero"}, "2003", false, 1);
    ChangeFile(path, QStringLiteral("UPDATE Project SET ID = 1.5 WHERE Name = 'Alpha';"
                                    "UPDATE Project SET ID = 0.4 WHERE Name = 'Gamma';"
                                    "UPDATE Project SET ID = 40000 WHERE Name = 'Delta';"
                                    "UPDATE Project SET ID = 0 WHERE Name = 'Zero'"));
    auto* page = Choose(path, true);
    // Only the projects that can be chosen are listed; the others are
    // named, in the file's order of record numbers, on a line of their own.
    EXPECT_EQ(Lines(page).join(QLatin1Char('\n')).toStdString(),
              QStringList({"Beta - 2003",
                           "Not listed: 3 projects of the file whose record numbers are not whole numbers from 1 to "
                           "32767 (Gamma, Alpha, Delta)"})
                  .join(QLatin1Char('\n'))
                  .toStdString());
    auto* list = Find<QListWidget>(page, "lstImport");

    // A click on that line chooses nothing.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_TRUE(list->selectedItems().isEmpty());
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, "cmdOK");
    EXPECT_EQ(DialogScript::Instance().LastPrompt(), QStringLiteral("Please select a project to import."));

    list->selectAll();
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, "cmdOK");
    EXPECT_EQ(DialogScript::Instance().LastPrompt(), QStringLiteral("Beta was imported as \"Beta\"."));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Project WHERE ID > 0", {}, Store2003Connection).toInt(), 1);
    EXPECT_EQ(Value("SELECT GlobalID FROM Project WHERE ID > 0", {}, Store2003Connection).toString(),
              QStringLiteral("GUID-2"));
}

// A log beside the file larger than any a project file leaves is not
// copied to be read with it: the file is refused and the log named.
TEST_F(ImportDialogTest, ALogBesideTheFileLargerThanAnyProjectLeavesIsRefused)
{
    const QString path = MakeFile({"Office Tower"}, "2003");
    const QString log = path + QStringLiteral("-wal");
    const qint64 size = ado::OutsideQueryLimits().logBytes + 1;
    {
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(size)); // sparse: it takes no room on the disk
    }
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Choose(path, false);
    EXPECT_EQ(
        DialogScript::Instance().LastPrompt(),
        "Error opening project file: The log '" + QFileInfo(log).fileName()
            + "' beside the file holds more than 64 MB, more than a project file leaves: the file was not opened.");
    EXPECT_EQ(QFileInfo(log).size(), size);
}

// An import file, or its log, journal or shared memory beside it, that is
// not a regular file is refused and named, never read: a pipe without a
// writer would be waited on for ever.
TEST_F(ImportDialogTest, FilesThatAreNotRegularFilesAreRefusedUnread)
{
    struct Case {
        const char* beside; // "": the chosen file itself
        bool folder;        // a folder under the name, else a pipe
    };
    const Case cases[] = {{"", false}, {"", true}, {"-wal", false}, {"-journal", false}, {"-shm", true}};
    for (const Case& c : cases) {
        const QString path = MakeFile({"Office Tower"}, "2003");
        const QString odd = path + QString::fromLatin1(c.beside);
        SCOPED_TRACE(odd.toStdString());
        ASSERT_TRUE(MakeNotRegularFile(odd, c.folder));
        DialogScript::Instance().AnswerMsgBox(vbOK);
        Choose(path, false);
        EXPECT_EQ(DialogScript::Instance().LastPrompt(), QStringLiteral("Error opening project file: ")
                                                             + QDir::toNativeSeparators(odd)
                                                             + QStringLiteral(" is not a regular file."));
        UnloadForm(FindLoadedForm("frmImport"));
        ProcessEvents();
    }
}

// One of the program's open stores under another name, a hard link or a
// symbolic one, is the same file: it cannot be imported from, as under its
// own name.
TEST_F(ImportDialogTest, AnOpenStoreUnderAnotherNameIsRefused)
{
    Exec("INSERT INTO Project (ID, Name) VALUES (5, 'Stored')", {}, Store2003Connection);
    const QString store = Store2003Connection->FilePath();
    const QString hard = m_folder.File(QStringLiteral("hard.mdb"));
    const QString soft = m_folder.File(QStringLiteral("soft.mdb"));
    ASSERT_EQ(::link(QFile::encodeName(store).constData(), QFile::encodeName(hard).constData()), 0);
    ASSERT_TRUE(QFile::link(store, soft));
    for (const QString& path : {hard, soft}) {
        SCOPED_TRACE(path.toStdString());
        DialogScript::Instance().AnswerMsgBox(vbOK);
        Choose(path, false);
        EXPECT_EQ(DialogScript::Instance().LastPrompt(), QStringLiteral("Error opening project file: The file '") + path
                                                             + QStringLiteral("' is already in use."));
        UnloadForm(FindLoadedForm("frmImport"));
        ProcessEvents();
    }
}

// A file whose header is damaged is named as damaged, in words a user
// understands, not as what SQLite made of it.
TEST_F(ImportDialogTest, ADamagedHeaderIsNamedAsDamage)
{
    const QString path = MakeFile({"Office Tower"}, "2003");
    {
        // The header's write version says rollback journal, its read version write-ahead log.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(18));
        ASSERT_EQ(f.write(QByteArray(1, '\x01')), 1);
    }
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Choose(path, false);
    EXPECT_EQ(DialogScript::Instance().LastPrompt(),
              QStringLiteral("Error opening project file: The file '") + path
                  + QStringLiteral("' could not be read: it is damaged, or the disk it is on could not be read."));
}

TEST_F(ImportDialogTest, AHugeProjectNameIsCutToItsColumnAndNamed)
{
    // 64 MB of name in a column declared TEXT(100).
    const QString path = MakeFile({"Office Tower"}, "2003");
    ChangeFile(path, QStringLiteral("UPDATE Project SET Name = 'Huge' || hex(zeroblob(33554432))"));
    auto* page = Choose(path, true);
    const QString cut = QStringLiteral("Huge") + QString(96, QLatin1Char('0'));
    EXPECT_EQ(Lines(page), QStringList{cut + QStringLiteral(" - 2003")});
    Find<QListWidget>(page, "lstImport")->selectAll();
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, "cmdOK");
    ProcessEvents();
    const QString said = DialogScript::Instance().LastPrompt();
    EXPECT_TRUE(said.startsWith(cut + QStringLiteral(" was imported incompletely as \"") + cut + QStringLiteral("\":")))
        << said.left(300).toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Name of Project 1 was cut to its 100 characters")))
        << said.left(300).toStdString();
    EXPECT_LT(said.size(), 2000);
    EXPECT_EQ(Value("SELECT Name FROM Project WHERE ID > 0", {}, Store2003Connection).toString(), cut);
}

TEST_F(ImportDialogTest, TheButtonsDoNothingWhileAnImportRuns)
{
    auto* page = Choose(MakeFile({"Office Tower", "Warehouse"}, "2003"), true);
    auto* list = Find<QListWidget>(page, "lstImport");
    list->selectAll();
    QPointer<frmImport> alive(page);
    bool tried = false;
    // Runs while the import yields to the event loop: every way out of the
    // page, and OK again, as a user could press them.
    QMetaObject::invokeMethod(
        page,
        [&] {
            tried = true;
            // (Cancel and Esc stop the import: see below.)
            for (const char* button : {"cmdMainPage", "cmdOK"}) {
                auto* b = Find<QPushButton>(page, button);
                EXPECT_FALSE(b->isEnabled()) << button;
                b->click();
            }
            emit list->itemDoubleClicked(list->item(0));
            page->close();
            ProcessEvents();
        },
        Qt::QueuedConnection);
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, "cmdOK");
    EXPECT_TRUE(tried);
    ASSERT_FALSE(alive.isNull());
    ProcessEvents();
    // Both projects came in once, and OK went back as it does.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Project WHERE ID > 0", {}, Store2003Connection).toInt(), 2);
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    EXPECT_EQ(FindLoadedForm("frmImport"), nullptr);
}

// While an import runs, Cancel (its button, or Esc) stops it: nothing of
// it is written, not even the project it had copied before, and the page
// goes back as OK does.
TEST_F(ImportDialogTest, CancelStopsARunningImportAndWritesNothing)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Esc" : "Cancel");
        auto* page = Choose(MakeFile({"Alpha", "Beta"}, "2003"), true);
        ShowForm(page); // as its opener shows it: Esc presses the Cancel it sees
        Find<QListWidget>(page, "lstImport")->selectAll();
        int copies = 0;
        TransferUi ui = CurrentTransferUi();
        const auto show = ui.showProgress;
        ui.showProgress = [&](qint16 percent, QObject* window) {
            show(percent, window);
            // The user presses it as the second project's copy begins.
            if (percent != 66 || ++copies != 2)
                return;
            auto* cancel = Find<QPushButton>(page, "cmdCancel");
            EXPECT_TRUE(cancel->isEnabled());
            if (escape) {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(page, &key);
            } else {
                cancel->click();
            }
        };
        const TransferUi saved = SetTransferUi(ui);
        DialogScript::Instance().AnswerMsgBox(vbOK);
        Press(page, "cmdOK");
        SetTransferUi(saved);
        ProcessEvents();
        EXPECT_EQ(copies, 2);
        EXPECT_EQ(Value("SELECT COUNT(*) FROM Project WHERE ID > 0", {}, Store2003Connection).toInt(), 0);
        EXPECT_EQ(Value("SELECT COUNT(*) FROM Measure", {}, Store2003Connection).toInt(), 0);
        EXPECT_EQ(DialogScript::Instance().LastPrompt(),
                  QStringLiteral("The import was cancelled; nothing of it was written."));
        EXPECT_EQ(FindLoadedForm("frmImport"), nullptr);
    }
}

// The time limit covers the whole import, however many projects it holds,
// but not the time the user takes to answer its name questions; an import
// stopped by it writes nothing, not even the projects it had copied. A clock
// of the test's stands in for the time: each project's copy takes what the
// case says.
TEST_F(ImportDialogTest, TheTimeLimitCoversTheWholeImport)
{
    qint64 now = 0;
    const auto savedClock = SetImportClock([&now] { return now; });
    struct Case {
        const char* name;
        qint64 copyTakes;   // ms, of each project
        qint64 answerTakes; // ms, of each name question (the store holds each name already)
        bool imported;
    };
    const Case cases[] = {
        {"three projects of 6 s each", 6000, -1, false},
        {"three projects of 4 s each", 4000, -1, true},
        {"three projects of 4 s each, each name answered in a minute", 4000, 60000, true},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        now = 0;
        QStringList names;
        for (const char* name : {"Alpha", "Beta", "Gamma"})
            names << QStringLiteral("%1 %2").arg(QString::fromLatin1(name)).arg(++made);
        const QString path = MakeFile(names, "2003");
        if (c.answerTakes >= 0) {
            for (int i = 0; i < names.size(); ++i) {
                Exec("INSERT INTO Project (ID, Name) VALUES (?, ?)", {1000 + made * 10 + i, names.at(i)},
                     Store2003Connection);
                DialogScript::Instance().AnswerPromptText(names.at(i) + QStringLiteral(" (2)"));
            }
        }
        const int before = Value("SELECT COUNT(*) FROM Project", {}, Store2003Connection).toInt();
        auto* page = Choose(path, true);
        Find<QListWidget>(page, "lstImport")->selectAll();
        TransferUi ui = CurrentTransferUi();
        const auto show = ui.showProgress;
        const auto ask = ui.askText;
        ui.showProgress = [&](qint16 percent, QObject* window) {
            show(percent, window);
            if (percent == 66)
                now += c.copyTakes;
        };
        ui.askText = [&](const QString& prompt, qint16 length, QObject* owner, QString& typed) {
            now += c.answerTakes;
            return ask(prompt, length, owner, typed);
        };
        const TransferUi saved = SetTransferUi(ui);
        DialogScript::Instance().AnswerMsgBox(vbOK);
        Press(page, "cmdOK");
        SetTransferUi(saved);
        ProcessEvents();
        const int after = Value("SELECT COUNT(*) FROM Project", {}, Store2003Connection).toInt();
        if (c.imported) {
            EXPECT_EQ(after, before + 3);
            EXPECT_TRUE(DialogScript::Instance().LastPrompt().startsWith(names.at(0) + QStringLiteral(" was imported")))
                << DialogScript::Instance().LastPrompt().toStdString();
        } else {
            EXPECT_EQ(after, before);
            EXPECT_EQ(DialogScript::Instance().LastPrompt(),
                      QStringLiteral("The import was stopped: it ran longer than 15 seconds; nothing of it was "
                                     "written."));
        }
        EXPECT_EQ(FindLoadedForm("frmImport"), nullptr);
    }
    SetImportClock(savedClock);
}

// A file of a later version whose Project and Measure tables have a column
// this version does not know: its projects come in whole with the columns it
// knows, and the closing message names each unknown column once.
TEST_F(ImportDialogTest, ColumnsThisVersionDoesNotKnowAreLeftOutAndNamedOnce)
{
    const QString path = MakeFile({"Office Tower", "Warehouse"}, "2003");
    ChangeFile(path, QStringLiteral("ALTER TABLE Measure ADD COLUMN Evil TEXT; UPDATE Measure SET Evil = 'later';"
                                    "ALTER TABLE Project ADD COLUMN \"Say \"\"when\"\"\" TEXT"));
    auto* page = Choose(path, true);
    Find<QListWidget>(page, "lstImport")->selectAll();
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, "cmdOK");
    ProcessEvents();
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    EXPECT_EQ(
        DialogScript::Instance().LastPrompt(),
        QStringLiteral("Office Tower was imported as \"Office Tower\".\nWarehouse was imported as \"Warehouse\".\n"
                       "The file's table Project has a column this version does not know: Say \"when\"; it was "
                       "left out.\nThe file's table Measure has a column this version does not know: Evil; it was "
                       "left out."));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Measure", {}, Store2003Connection).toInt(), 8);
}

// A project table of more rows than a 16-bit count holds is listed, not
// taken for an empty one: the projects that can be chosen, and a line for
// the one whose record number is beyond the 16-bit range.
TEST_F(ImportDialogTest, AFileOfMoreProjectsThanA16BitCountIsListed)
{
    const QString path = MakeFile({}, "2003");
    ChangeFile(path, QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 32768) "
                                    "INSERT INTO Project (ID, Name) SELECT x, 'P' || x FROM n"));
    auto* page = Choose(path, true);
    const QStringList lines = Lines(page);
    ASSERT_EQ(lines.size(), 32768);
    EXPECT_EQ(lines.first(), QStringLiteral("P1 - 2003"));
    EXPECT_EQ(lines.at(32766), QStringLiteral("P32767 - 2003"));
    EXPECT_EQ(lines.last(), QStringLiteral("Not listed: 1 project of the file whose record number is not a whole "
                                           "number from 1 to 32767 (P32768)"));
}

// A file of many projects of one sponsor whose name the store holds asks
// about that sponsor once: the answer holds for every project of it, and
// Cancel in that question stops the whole import.
TEST_F(ImportDialogTest, OneSponsorQuestionForAllProjectsOfTheSponsor)
{
    qint64 now = 0; // the import's clock stands still: the copies take no time
    const auto savedClock = SetImportClock([&now] { return now; });
    struct Case {
        const char* name;
        int projects;
        const char* answer; // empty: Cancel
    };
    const Case cases[] = {
        {"200 projects, the store's sponsor used", 200, "Vorn2003"},
        {"5 projects, a new name for the sponsor", 5, "Acme Energy West"},
        {"5 projects, the question cancelled", 5, ""},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList names;
        for (int i = 0; i < c.projects; ++i)
            names << QStringLiteral("Plant %1").arg(++made);
        const QString path = MakeFile(names, "2003", false, 0);
        ChangeFile(path, QStringLiteral("UPDATE Project SET SponsorID = 1; UPDATE Customer SET SponsorID = 1;"
                                        "DELETE FROM Sponsor WHERE ID > 1; UPDATE Sponsor SET Name = 'Acme Energy'"));
        Exec("DELETE FROM Sponsor WHERE Name LIKE 'Acme%'", {}, Store2003Connection);
        Exec("INSERT INTO Sponsor (ID, Name) VALUES (900, 'Acme Energy')", {}, Store2003Connection);
        const int projectsBefore = Value("SELECT COUNT(*) FROM Project", {}, Store2003Connection).toInt();
        const int sponsorsBefore = Value("SELECT COUNT(*) FROM Sponsor", {}, Store2003Connection).toInt();

        auto* page = Choose(path, true);
        Find<QListWidget>(page, "lstImport")->selectAll();
        DialogScript::Instance().Reset();
        if (*c.answer)
            DialogScript::Instance().AnswerPromptText(QString::fromLatin1(c.answer));
        else
            DialogScript::Instance().CancelPrompt();
        if (QString::fromLatin1(c.answer) == QLatin1String("Vorn2003"))
            DialogScript::Instance().AnswerMsgBox(vbOK); // "Using previously created Sponsor"
        DialogScript::Instance().AnswerMsgBox(vbOK);     // what was imported, or that nothing was
        TransferUi ui = CurrentTransferUi();
        ui.pause = [](int, QObject*) {};
        const TransferUi saved = SetTransferUi(ui);
        Press(page, "cmdOK");
        SetTransferUi(saved);
        ProcessEvents();

        EXPECT_EQ(DialogScript::Instance().Prompts().size(), 1);
        const int projects = Value("SELECT COUNT(*) FROM Project", {}, Store2003Connection).toInt() - projectsBefore;
        const int sponsors = Value("SELECT COUNT(*) FROM Sponsor", {}, Store2003Connection).toInt() - sponsorsBefore;
        if (!*c.answer) {
            EXPECT_EQ(projects, 0);
            EXPECT_EQ(sponsors, 0);
            EXPECT_EQ(DialogScript::Instance().LastPrompt(),
                      QStringLiteral("The import was cancelled; nothing of it was written."));
            continue;
        }
        EXPECT_EQ(projects, c.projects);
        const bool reused = QString::fromLatin1(c.answer) == QLatin1String("Vorn2003");
        EXPECT_EQ(sponsors, reused ? 0 : 1);
        const QVariant sponsorID = reused ? QVariant(900)
                                          : Value("SELECT ID FROM Sponsor WHERE Name = ?",
                                                  {QString::fromLatin1(c.answer)}, Store2003Connection);
        EXPECT_EQ(Value("SELECT COUNT(*) FROM Project WHERE Name LIKE 'Plant %' AND SponsorID = ?", {sponsorID},
                        Store2003Connection)
                      .toInt(),
                  c.projects)
            << "every project of the file names the one sponsor";
        Exec("DELETE FROM Project WHERE Name LIKE 'Plant %'", {}, Store2003Connection);
    }
    SetImportClock(savedClock);
}

} // namespace
