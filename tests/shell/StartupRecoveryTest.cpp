// The start-up's recovery of unsaved work and the command line.
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/ProjectCommands.h"
#include "shell/StartupRecovery.h"
#include "shell/frmProjectSelection.h"
#include "shell/frmStartScreen.h"

#include "PageFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>

namespace {

// Checks what a start does with work left in a working database and with a project file named on
// the command line. Most tests fill the stores or working databases, stop the program with
// StopAndChange, queue the message box answers and then Restart, so that recovery runs as part of
// a real start-up. Others call RunCommandLine on the screen that is already loaded. Results are
// read from the global connections and the loaded forms while the program runs, and from the files
// through StoredName once the globals are closed. Answers must be queued before the call that
// shows the boxes.
class StartupRecoveryTest : public PageTest {
protected:
    // The command line text is kept outside the fixture, so it is cleared here to stop the next
    // test's start from opening this test's file.
    void TearDown() override
    {
        SetCommandLineText(QString());
        PageTest::TearDown();
    }

    // Ends the program's run and changes a database file before the next start.
    void StopAndChange(const QString& file, const QStringList& statements)
    {
        // The program's own connections must be closed before the file is opened here. With an
        // empty list of statements this is simply a stop, which several tests use. Until Restart,
        // m_start and the global connections must not be used.
        UnloadForm(m_start);
        ProcessEvents();
        TempProgramFolder::CloseGlobals();
        ado::Connection conn;
        conn.Open(QStringLiteral("Data Source=") + m_folder.File(file));
        for (const QString& sql : statements)
            conn.Execute(sql);
        conn.Close();
    }
    // Start-up, the recovery question and the command line all run inside Load, so answers and
    // command line have to be set before this call.
    void Restart() { m_start = Load(QStringLiteral("frmStartScreen")); }

    // A project database to name on the command line.
    QString ProjectFile()
    {
        const QString path = m_folder.File(QStringLiteral("Named.mdb"));
        // QFile::copy does not overwrite an existing file, so one left from an earlier call has to
        // go first.
        QFile::remove(path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(QFile::copy(m_folder.File(QStringLiteral("Blank2003.MDB")), path));
        return path;
    }
    static void PutStored(const ado::ConnectionPtr& store, int id, const QString& name)
    {
        // The project always points to sponsor 1, which the next statement adds. The sponsor is
        // inserted on every call, so the tests call this once per store.
        Exec(QStringLiteral("INSERT INTO Project (ID, Name, SponsorID) VALUES (?, ?, 1)"), {id, name}, store);
        Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (1, 'Bright Energy')"), {}, store);
    }
    // Works on project 1 opened from another project file (as after File
    // Open), then stops without saving. The default store holds another
    // project 1. Returns the other file.
    QString LeaveProjectOfAnotherFile()
    {
        // A second project with the same ID but another name. If recovery saved by ID into the
        // default store, this one would be overwritten and the name check would show it.
        PutStored(Store2003Connection, 1, QStringLiteral("Office Tower"));
        const QString other = ProjectFile();
        auto conn = ado::NewConnection();
        conn->Open(kJet40Provider + ado::QuoteDataSource(other) + kConnectionTail);
        PutStored(conn, 1, QStringLiteral("Harbor Lights"));
        // The working database is emptied first, so that the transferred project is the only one
        // the next start finds there.
        ClearWorkingDatabase();
        EXPECT_EQ(TransferProject(1, conn, Working2003Connection, nullptr, true), TransferOutcome::Copied);
        conn->Close();
        // Renames the project in the working database only. The file still says Harbor Lights, so
        // the two names tell saved work from unsaved work.
        StopAndChange(QStringLiteral("working2003.mdb"),
                      {QStringLiteral("UPDATE Project SET Name = 'Harbor Lights 2' WHERE ID = 1")});
        return other;
    }
    // Opens the file on a connection of its own, so it works with the globals closed. The callers
    // close them first, so the name comes from what was really saved.
    static QString StoredName(const QString& file, int id = 1)
    {
        ado::ConnectionPtr conn = ado::NewConnection();
        conn->Open(kJet40Provider + ado::QuoteDataSource(file) + kConnectionTail);
        const QString name = Value(QStringLiteral("SELECT Name FROM Project WHERE ID = ?"), {id}, conn).toString();
        conn->Close();
        return name;
    }
    // Null when the list is not loaded, which the tests use to show that a project was opened
    // without the user having to choose.
    static frmProjectSelection* List()
    {
        return qobject_cast<frmProjectSelection*>(FindLoadedForm(QStringLiteral("frmProjectSelection")));
    }
};

TEST_F(StartupRecoveryTest, AnEmptyWorkingDatabaseAsksNothing)
{
    // Adds a row that is not a project. It must neither raise the question nor be cleared away,
    // which the count at the end confirms.
    StopAndChange(QStringLiteral("working2003.mdb"),
                  {QStringLiteral("INSERT INTO Utility (ID, FullName) VALUES (9, 'Extra')")});
    Restart();
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
    EXPECT_TRUE(m_start->isVisible());
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Utility WHERE ID = 9")).toInt(), 1);
}

TEST_F(StartupRecoveryTest, TheHoldingProjectIsClearedWithoutAQuestion)
{
    // ID 0 marks the holding project, in contrast to the ID 5 used in the next tests. The measure
    // and its link are added to show that clearing takes the related rows too, not just the
    // project.
    StopAndChange(QStringLiteral("working2003.mdb"),
                  {QStringLiteral("INSERT INTO Project (ID, Name) VALUES (0, 'Project')"),
                   QStringLiteral("INSERT INTO Measure (ID, Name) VALUES (3, 'Lamps')"),
                   QStringLiteral("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (0, 3)")});
    Restart();
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Project")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Measure")).toInt(), 0);
}

TEST_F(StartupRecoveryTest, NoClearsTheLeftProject)
{
    StopAndChange(QStringLiteral("working2003.mdb"),
                  {QStringLiteral("INSERT INTO Project (ID, Name) VALUES (5, 'Harbor Lights')")});
    // Only one answer is queued, and the check below expects exactly one box, so No must clear the
    // project without asking again.
    DialogScript::Instance().AnswerMsgBox(vbNo);
    Restart();
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    const ShownMsgBox box = DialogScript::Instance().MsgBoxes().first();
    // The name in the question comes from the row left in the working database.
    EXPECT_EQ(box.prompt, QStringLiteral("Would you like to recover your changes to project Harbor Lights?"));
    EXPECT_EQ(box.buttons(), MsgBoxButtonsText(vbYesNo));
    EXPECT_EQ(box.icon(), MsgBoxIconText(vbYesNo));
    EXPECT_EQ(box.title, QStringLiteral("Vorn2003"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Project")).toInt(), 0);
    EXPECT_TRUE(m_start->isVisible());
}

TEST_F(StartupRecoveryTest, YesOpensTheSubmittalLevelAndTheCommandLineIsNotRun)
{
    StopAndChange(QStringLiteral("working2003.mdb"),
                  {QStringLiteral("INSERT INTO Project (ID, Name) VALUES (5, 'Harbor Lights')")});
    // Names a file that does not exist. Had the command line been run after the recovery, its
    // error would have been a second message box.
    SetCommandLineText(m_folder.File(QStringLiteral("missing.mdb")) + QStringLiteral(" 5"));
    DialogScript::Instance().AnswerMsgBox(vbYes);
    Restart();
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().size(), 1); // no "Error opening file"
    EXPECT_EQ(AppMode, 2);
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(ProgramYear, 2003);
    EXPECT_EQ(YearCaption, QStringLiteral("Project Year 2003"));
    // Recovery has to set the year's working and store connections as a pair, since a later save
    // goes from one to the other.
    EXPECT_EQ(WorkingConnection, Working2003Connection);
    EXPECT_EQ(StoreConnection, Store2003Connection);
    // The recovered project's submittals find the year's templates.
    EXPECT_EQ(TemplateFolder, QStringLiteral("Template2003\\"));
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Project WHERE ID = 5")).toString(),
              QStringLiteral("Harbor Lights"));
    Page* level = FindLoadedForm(QStringLiteral("frmSubmittalLevel"));
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->isVisible());
    EXPECT_FALSE(m_start->isVisible());
    EXPECT_EQ(List(), nullptr);
}

TEST_F(StartupRecoveryTest, TheCommandLineOpensTheFirstListedProjectWithTheId)
{
    // Two stores hold a project 12. The 2001 one is expected, so with equal IDs the earlier year's
    // comes first in the list and wins.
    PutStored(Store2003Connection, 12, QStringLiteral("Later"));
    PutStored(Store2001Connection, 12, QStringLiteral("Earlier"));
    const QString path = ProjectFile();
    // No statements: this only stops the program, which also closes the connections that the rows
    // above were written through.
    StopAndChange(QStringLiteral("working.mdb"), {});
    SetCommandLineText(path + QStringLiteral(" 12"));
    Restart();
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
    EXPECT_EQ(ProgramYear, 2001);
    EXPECT_EQ(WorkingConnection, Working2001Connection);
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Project WHERE ID = 12")).toString(), QStringLiteral("Earlier"));
    EXPECT_EQ(AppMode, 2);
    Page* level = FindLoadedForm(QStringLiteral("frmSubmittalLevel"));
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->isVisible());
    EXPECT_EQ(List(), nullptr);
    // The wait form must be gone too, or it would stay on view over the opened project.
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmWait")), nullptr);
    EXPECT_FALSE(m_start->isVisible());
    // The named file was only opened, then let go; the year stores stay open.
    ado::Connection again;
    EXPECT_NO_THROW(again.Open(QStringLiteral("Data Source=") + path));
    // Closing the named file must not close a year's store along with it, as later work still
    // needs that connection.
    EXPECT_EQ(Store2003Connection->State(), ado::adStateOpen);
}

TEST_F(StartupRecoveryTest, APathWithABlankGivenAsOneArgumentStaysWhole)
{
    PutStored(Store2003Connection, 12, QStringLiteral("Later"));
    PutStored(Store2001Connection, 12, QStringLiteral("Earlier"));
    const QString dir = m_folder.File(QStringLiteral("my projects"));
    QDir().mkpath(dir);
    const QString path = dir + QStringLiteral("/named project.mdb");
    ASSERT_TRUE(QFile::copy(m_folder.File(QStringLiteral("Blank2003.MDB")), path));

    // Two arguments are the path and the ID as given, blanks and all.
    SetCommandLineArguments({path, QStringLiteral("12")});
    // The words stay as they were given, while the text joins them with a blank. The blank inside
    // "my projects" can no longer be told from the one before 12 in the text, so the words are
    // what must be used to open the file.
    EXPECT_EQ(CommandLineWords(), (QStringList{path, QStringLiteral("12")}));
    EXPECT_EQ(CommandLineText(), path + QStringLiteral(" 12"));

    StopAndChange(QStringLiteral("working.mdb"), {});
    Restart();
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty()); // no "Error opening file"
    EXPECT_EQ(AppMode, 2);
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Project WHERE ID = 12")).toString(), QStringLiteral("Earlier"));
    Page* level = FindLoadedForm(QStringLiteral("frmSubmittalLevel"));
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->isVisible());
    EXPECT_EQ(List(), nullptr);
    EXPECT_FALSE(m_start->isVisible());
}

TEST_F(StartupRecoveryTest, TwoWordsRunDirectlyOpenTheNamedFile)
{
    PutStored(Store2002Connection, 4, QStringLiteral("Alpha"));
    const QString dir = m_folder.File(QStringLiteral("my projects"));
    QDir().mkpath(dir);
    const QString path = dir + QStringLiteral("/p.mdb");
    ASSERT_TRUE(QFile::copy(m_folder.File(QStringLiteral("Blank2003.MDB")), path));
    // Passes a list of words, so the blank in the folder name does no harm. Compare the test
    // further down that passes a similar path as one string.
    RunCommandLine(static_cast<frmStartScreen*>(m_start), QStringList{path, QStringLiteral("4")});
    ProcessEvents();
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Project WHERE ID = 4")).toString(), QStringLiteral("Alpha"));
    EXPECT_NE(FindLoadedForm(QStringLiteral("frmSubmittalLevel")), nullptr);
    EXPECT_EQ(List(), nullptr);
}

TEST_F(StartupRecoveryTest, WithoutAUsableIdTheListStaysOnScreen)
{
    PutStored(Store2002Connection, 4, QStringLiteral("Alpha"));
    PutStored(Store2003Connection, 6, QStringLiteral("Beta"));
    const QString path = ProjectFile();
    const struct {
        const char* tail;
        int selected; // the list's selection left
    } cases[] = {{"", 0}, {" 0", 0}, {" -3", 0}, {" abc", 0}, {"  12", 0}, {" 77", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tail);
        RunCommandLine(static_cast<frmStartScreen*>(m_start), path + QString::fromLatin1(c.tail));
        ProcessEvents();
        EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
        frmProjectSelection* list = List();
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->isVisible());
        // Alpha from the 2002 store and Beta from the 2003 store. The named file is a copy of the
        // blank database and adds no row.
        EXPECT_EQ(list->lstProjects()->count(), 2);
        EXPECT_EQ(list->lstProjects()->currentRow(), c.selected);
        EXPECT_EQ(FindLoadedForm(QStringLiteral("frmSubmittalLevel")), nullptr);
        EXPECT_EQ(FindLoadedForm(QStringLiteral("frmWait")), nullptr);
        // Nothing may be copied into the working database before the user has picked a project.
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Project"), {}, Working2003Connection).toInt(), 0);
        // Takes the list away and shows the start screen again, so that each case begins as the
        // first one did.
        UnloadForm(list);
        ShowForm(m_start);
        ProcessEvents();
    }
}

// The year's own store named on the command line is open already: its
// projects are listed, and the project with the ID is opened from it. A
// working database is no project file, and the message says so.
TEST_F(StartupRecoveryTest, TheYearsOwnStoreOnTheCommandLineIsListed)
{
    // Stored before the stop, so the next start finds the project already in the year's own store.
    PutStored(Store2003Connection, 12, QStringLiteral("Later"));
    const QString store = m_folder.File(QStringLiteral("vorn2003.mdb"));
    StopAndChange(QStringLiteral("working.mdb"), {});
    SetCommandLineText(store + QStringLiteral(" 12"));
    Restart();
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty()) << DialogScript::Instance().LastPrompt().toStdString();
    EXPECT_EQ(AppMode, 2);
    EXPECT_EQ(StoreConnection, Store2003Connection);
    // The store was open before the command line named it, so it must not be closed as a
    // separately opened file would be.
    EXPECT_EQ(Store2003Connection->State(), ado::adStateOpen);
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Project WHERE ID = 12")).toString(), QStringLiteral("Later"));
    Page* level = FindLoadedForm(QStringLiteral("frmSubmittalLevel"));
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->isVisible());

    // Goes back to the start screen without a restart, so the second half runs with the working
    // databases open.
    UnloadForm(level);
    ShowForm(m_start);
    ProcessEvents();
    const QString working = m_folder.File(QStringLiteral("working2003.mdb"));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    RunCommandLine(static_cast<frmStartScreen*>(m_start), working + QStringLiteral(" 12"));
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    // The prompt gives the path alone, without the ID, and the reason follows after an empty line.
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().first().prompt,
              QStringLiteral("Error opening file ") + working
                  + QStringLiteral("\n\nIt is one of the program's own working databases, not a project file."));
    EXPECT_TRUE(m_start->isVisible());
    EXPECT_EQ(List(), nullptr);
}

TEST_F(StartupRecoveryTest, AFileThatCannotBeOpenedIsReportedAndTheStartScreenStays)
{
    const QString dir = m_folder.File(QStringLiteral("my projects"));
    QDir().mkpath(dir);
    // The file does exist, so the error below can come only from the way the text is split.
    ASSERT_TRUE(QFile::copy(m_folder.File(QStringLiteral("Blank2003.MDB")), dir + QStringLiteral("/p.mdb")));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    // A single string is cut at its first blank: "my projects/p.mdb 12" gives the file name "my",
    // which is the path the message reports. This needs a temporary folder whose own path has no
    // blank.
    RunCommandLine(static_cast<frmStartScreen*>(m_start), dir + QStringLiteral("/p.mdb 12"));
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    const ShownMsgBox box = DialogScript::Instance().MsgBoxes().first();
    EXPECT_EQ(box.prompt, QStringLiteral("Error opening file ") + m_folder.File(QStringLiteral("my")));
    EXPECT_EQ(box.icon(), MsgBoxIconText(vbExclamation));
    EXPECT_TRUE(m_start->isVisible());
    EXPECT_EQ(List(), nullptr);
}

TEST_F(StartupRecoveryTest, RecoveredWorkIsSavedIntoTheFileItWasOpenedFrom)
{
    const QString other = LeaveProjectOfAnotherFile();
    DialogScript::Instance().AnswerMsgBox(vbYes);
    Restart();
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    ASSERT_NE(FindLoadedForm(QStringLiteral("frmSubmittalLevel")), nullptr);
    // Compared as a canonical path, so that a symbolic link on the way to the temporary folder
    // makes no difference.
    EXPECT_EQ(StoreConnection->FilePath(), QFileInfo(other).canonicalFilePath());
    // The 2003 connection itself now stands for the other file, so code that asks for the year's
    // store and code that asks for the current store write to the same place.
    EXPECT_EQ(Store2003Connection, StoreConnection);
    SaveProject();
    UnloadForm(FindLoadedForm(QStringLiteral("frmSubmittalLevel")));
    ProcessEvents();
    // Closed before the files are read, so that StoredName sees only what has been written.
    TempProgramFolder::CloseGlobals();
    EXPECT_EQ(StoredName(other), QStringLiteral("Harbor Lights 2"));
    // The default store's project of the same ID is untouched.
    EXPECT_EQ(StoredName(m_folder.File(QStringLiteral("vorn2003.mdb"))), QStringLiteral("Office Tower"));
}

TEST_F(StartupRecoveryTest, WhenItsFileIsGoneTheUserChoosesWhereToSave)
{
    const QString other = LeaveProjectOfAnotherFile();
    // Renamed, not deleted: the recorded path leads nowhere, but the same project file can still
    // be chosen in the second half under its new name.
    ASSERT_TRUE(QFile::rename(other, m_folder.File(QStringLiteral("Moved.mdb"))));

    // Cancel: nothing is recovered now and nothing is lost; the next start asks again.
    DialogScript::Instance().AnswerMsgBox(vbYes);
    DialogScript::Instance().AnswerMsgBox(vbOK);
    DialogScript::Instance().CancelFileDialog();
    // The three answers are used in turn during this start: Yes to the recovery, OK to the notice
    // that the file is missing, and Cancel in the file dialog.
    Restart();
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 2);
    // Uses the absolute path, because canonicalFilePath returns an empty string for a file that
    // does not exist.
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().at(1).prompt,
              QStringLiteral("Project Harbor Lights 2 was opened from ") + QFileInfo(other).absoluteFilePath()
                  + QStringLiteral(", which cannot be found or opened.  Please choose the project file to save your "
                                   "changes into."));
    EXPECT_TRUE(m_start->isVisible());
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmSubmittalLevel")), nullptr);
    // The changed name is still in the working database, which is what lets the next start offer
    // the work again.
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Project WHERE ID = 1")).toString(),
              QStringLiteral("Harbor Lights 2"));

    StopAndChange(QStringLiteral("working2003.mdb"), {});
    // Clears the script from the first start, so that the answers queued next belong to the second
    // one alone.
    DialogScript::Instance().Reset();
    DialogScript::Instance().AnswerMsgBox(vbYes);
    DialogScript::Instance().AnswerMsgBox(vbOK);
    // Picks the renamed file, so the save has to follow the user's choice and not the path
    // remembered from before.
    DialogScript::Instance().ChooseFile(m_folder.File(QStringLiteral("Moved.mdb")));
    Restart();
    ASSERT_NE(FindLoadedForm(QStringLiteral("frmSubmittalLevel")), nullptr);
    SaveProject();
    UnloadForm(FindLoadedForm(QStringLiteral("frmSubmittalLevel")));
    ProcessEvents();
    TempProgramFolder::CloseGlobals();
    EXPECT_EQ(StoredName(m_folder.File(QStringLiteral("Moved.mdb"))), QStringLiteral("Harbor Lights 2"));
    // Again the default store keeps its own project 1, although the user had to choose the file by
    // hand.
    EXPECT_EQ(StoredName(m_folder.File(QStringLiteral("vorn2003.mdb"))), QStringLiteral("Office Tower"));
}

// A project of an earlier programme year opened from its file with File Open
// is worked on in that year's working database. Left unsaved, it is offered
// at the next start like a 2003 project: Yes opens it with its year's values
// and saves into that file, No clears it.
TEST_F(StartupRecoveryTest, AnEarlierYearsProjectOpenedWithFileOpenIsOfferedAfterARestart)
{
    // One round per year and answer. The blank and working files are spelled out because the 2001
    // names carry no year, so they cannot be built from it.
    struct Case {
        qint16 year;
        const char* blank;
        const char* working;
        int answer;
    };
    const Case cases[] = {
        {2001, "Blank.MDB", "working.mdb", vbYes},
        {2002, "Blank2002.MDB", "working2002.mdb", vbYes},
        {2001, "Blank.MDB", "working.mdb", vbNo},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + (c.answer == vbYes ? " Yes" : " No"));
        // Numbered by round and not by year, since 2001 comes up twice: the files are Mill1.mdb,
        // Mill2.mdb and Mill3.mdb.
        const QString file = m_folder.File(QStringLiteral("Mill%1.mdb").arg(++number));
        ASSERT_TRUE(QFile::copy(m_folder.File(QString::fromLatin1(c.blank)), file));
        {
            // This connection is closed before the menu command below opens the same file.
            auto conn = ado::NewConnection();
            conn->Open(kJet40Provider + ado::QuoteDataSource(file) + kConnectionTail);
            PutStored(conn, 7, QStringLiteral("Old Mill"));
            conn->Close();
        }
        // The choice is queued first, because the file dialog comes up while the menu command is
        // still running.
        DialogScript::Instance().ChooseFile(file);
        Press(m_start, QStringLiteral("mnuFileOpen"));
        ExistingProject(qobject_cast<frmStartScreen*>(m_start));
        frmProjectSelection* list = List();
        ASSERT_NE(list, nullptr);
        // The list shows the name followed by the year, for example "Old Mill - 2001". The exact
        // match also proves that the project was put under its own year.
        const QString line = QStringLiteral("Old Mill - %1").arg(c.year);
        const auto found = list->lstProjects()->findItems(line, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << line.toStdString();
        list->lstProjects()->setCurrentItem(found.first());
        Press(list, QStringLiteral("cmdOK"));
        ProcessEvents();
        // An ASSERT, since in the wrong year the change below would go into another working
        // database and the rest of the round would mean nothing.
        ASSERT_EQ(ProgramYear, c.year);
        // Work on the project, then the program ends without saving it.
        Exec(QStringLiteral("UPDATE Project SET Name = 'Old Mill 2' WHERE ID = 7"));
        // Stops the program without a save. The new name is now in that year's working database
        // only, while the project file still says Old Mill.
        StopAndChange(QString::fromLatin1(c.working), {});

        DialogScript::Instance().Reset();
        DialogScript::Instance().AnswerMsgBox(c.answer);
        Restart();
        ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
        EXPECT_EQ(DialogScript::Instance().MsgBoxes().first().prompt,
                  QStringLiteral("Would you like to recover your changes to project Old Mill 2?"));
        if (c.answer == vbYes) {
            ASSERT_NE(FindLoadedForm(QStringLiteral("frmSubmittalLevel")), nullptr);
            EXPECT_TRUE(FindLoadedForm(QStringLiteral("frmSubmittalLevel"))->isVisible());
            EXPECT_EQ(ProgramYear, c.year);
            EXPECT_EQ(YearCaption, QStringLiteral("Project Year %1").arg(c.year));
            // The start-up began with 2003, so this shows that recovery switched to the year of
            // the project it found.
            EXPECT_EQ(WorkingConnection, WorkingOfYear(c.year));
            EXPECT_EQ(StoreConnection->FilePath(), QFileInfo(file).canonicalFilePath());
            EXPECT_EQ(TemplateFolder, QStringLiteral("Template%1\\").arg(c.year));
            // Saved and closed as Main Page does.
            SaveProject();
            // Empties the working database after the save, never before it. A project left here
            // would bring the question up again at the restart that ends the round.
            ClearWorkingDatabase();
            UnloadForm(FindLoadedForm(QStringLiteral("frmSubmittalLevel")));
            ProcessEvents();
            StopAndChange(QString::fromLatin1(c.working), {});
            EXPECT_EQ(StoredName(file, 7), QStringLiteral("Old Mill 2"));
        } else {
            EXPECT_TRUE(m_start->isVisible());
            // Names the year's working database explicitly, because after No the program is not
            // working in that year.
            EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Project"), {}, WorkingOfYear(c.year)).toInt(), 0);
            StopAndChange(QString::fromLatin1(c.working), {});
            // No throws away only the working copy; the file keeps the name it had before the
            // change.
            EXPECT_EQ(StoredName(file, 7), QStringLiteral("Old Mill"));
        }
        DialogScript::Instance().Reset();
        // This start checks that nothing is offered any more, and it also leaves a loaded start
        // screen for the next round to press File Open on.
        Restart();
        EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty()); // nothing left to offer
    }
}

} // namespace
