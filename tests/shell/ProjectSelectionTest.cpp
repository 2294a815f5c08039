// The project list: its lines across the three stores, the ID search of the
// command line, Delete and Open.
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/frmProjectSelection.h"

#include "PageFixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

// Each test writes its projects straight into one or more of the year stores, opens the list
// through List() and then checks the stores, the working databases, the form stack and the
// recorded message boxes.
class ProjectSelectionTest : public PageTest {
protected:
    // No year is chosen at the start: ProgramYear is 0 until a project is opened, which is why a
    // failed copy is later expected to leave it at 0. The base set-up has to run before the two
    // globals are set here.
    void SetUp() override
    {
        PageTest::SetUp();
        SetYearValues(0);
        WorkingConnection = Working2003Connection;
    }

    // Writes one row for the project into each of the six tables that Delete clears. SponsorID is
    // 1, but the Sponsor row itself is not written, so the tests that open a project add sponsor 1
    // to the same store themselves.
    static void PutStored(const ado::ConnectionPtr& store, int id, const QString& name)
    {
        Exec(QStringLiteral("INSERT INTO Project (ID, Name, SponsorID) VALUES (?, ?, 1)"), {id, name}, store);
        Exec(QStringLiteral("INSERT INTO ProjectCustomer (ProjectID, CustomerID) VALUES (?, 1)"), {id}, store);
        Exec(QStringLiteral("INSERT INTO ProjectSite (ProjectID, SiteID) VALUES (?, 1)"), {id}, store);
        Exec(QStringLiteral("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (?, 1)"), {id}, store);
        Exec(QStringLiteral("INSERT INTO InstallReport (ID) VALUES (?)"), {id}, store);
        Exec(QStringLiteral("INSERT INTO Year1Report (ID) VALUES (?)"), {id}, store);
    }
    // A placeholder in SQL can stand for a value but not for a table or column name, so these two
    // are joined into the text. Pass literals for them; the id stays a bound parameter.
    static int Count(const QString& table, const QString& column, int id, const ado::ConnectionPtr& store)
    {
        return Value(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + column
                         + QStringLiteral(" = ?"),
                     {id}, store)
            .toInt();
    }

    // Fill the stores before calling this, because the tests expect the lines to be there as soon
    // as it returns.
    frmProjectSelection* List()
    {
        auto* page = LoadAs<frmProjectSelection>(QStringLiteral("frmProjectSelection"));
        ShowForm(page);
        return page;
    }
    // Returns the texts in row order, so that one comparison checks the contents and the sorting
    // together.
    static QStringList Lines(frmProjectSelection* page)
    {
        QStringList lines;
        for (int i = 0; i < page->lstProjects()->count(); ++i)
            lines << page->lstProjects()->item(i)->text();
        return lines;
    }
    // sendEvent runs the handlers before it returns, so the answers to the message boxes that
    // Delete raises must be queued before this call. The events go straight to the list, which
    // therefore needs no focus.
    static void PressDelete(frmProjectSelection* page)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(page->lstProjects(), &press);
        QCoreApplication::sendEvent(page->lstProjects(), &release);
    }
};

TEST_F(ProjectSelectionTest, LinesListTheStoresByYearThenByNameWithoutTheHoldingProject)
{
    // The rows go in out of order on purpose: Beta before Alpha, and 2003 before 2002. Aardvark
    // would come first by name alone, but is expected last because the year sorts before the name.
    PutStored(Store2001Connection, 3, QStringLiteral("Beta"));
    PutStored(Store2001Connection, 4, QStringLiteral("Alpha"));
    // The calculator's holding project, 0, is in the 2003 store.
    PutStored(Store2003Connection, 9, QStringLiteral("Aardvark"));
    // This name holds the same " - " that joins a name to its year, so only the part after the
    // last one is the year.
    PutStored(Store2002Connection, 2, QStringLiteral("Mill - East Wing"));
    frmProjectSelection* page = List();
    EXPECT_EQ(Lines(page), (QStringList{QStringLiteral("Alpha - 2001"), QStringLiteral("Beta - 2001"),
                                        QStringLiteral("Mill - East Wing - 2002"), QStringLiteral("Aardvark - 2003")}));
    // The first line is current and selected without a click, so OK and Delete have a line to act
    // on at once.
    EXPECT_EQ(page->lstProjects()->currentRow(), 0);
    EXPECT_TRUE(page->lstProjects()->item(0)->isSelected());
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblFormTitle"))->text(), QStringLiteral("Select Project"));
    EXPECT_TRUE(Find<QWidget>(page, QStringLiteral("cmdImport"))->isHidden());
}

TEST_F(ProjectSelectionTest, TheIdSearchFindsTheFirstLineInListOrder)
{
    // ID 12 is in two stores. The 2001 line is listed first although it was written second, so the
    // search gives row 0; ID 5 of 2002 follows in row 1. An ID alone does not tell the year.
    PutStored(Store2003Connection, 12, QStringLiteral("Later"));
    PutStored(Store2001Connection, 12, QStringLiteral("Earlier"));
    PutStored(Store2002Connection, 5, QStringLiteral("Middle"));
    frmProjectSelection* page = List();
    EXPECT_EQ(page->GetIndexForIDNum(12), 0);
    EXPECT_EQ(page->GetIndexForIDNum(5), 1);
    // The holding project 0 has no line, so it gives -1 just as the unknown ID 77 does.
    EXPECT_EQ(page->GetIndexForIDNum(0), -1);
    EXPECT_EQ(page->GetIndexForIDNum(77), -1);
}

TEST_F(ProjectSelectionTest, AnEmptyListAsksToSelectForOpenAndDelete)
{
    frmProjectSelection* page = List();
    EXPECT_EQ(page->lstProjects()->count(), 0);
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, QStringLiteral("cmdOK"));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    PressDelete(page);
    const auto& boxes = DialogScript::Instance().MsgBoxes();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes.at(0).prompt,
              QStringLiteral("Please select a project or press cancel to return to the main menu."));
    EXPECT_EQ(boxes.at(0).icon(), MsgBoxIconText(vbOKOnly));
    EXPECT_EQ(boxes.at(1).prompt, QStringLiteral("Please selected the project you with to delete."));
    EXPECT_EQ(boxes.at(1).title, QStringLiteral("Vorn2003"));
    // Neither request closes the list: the same page object is still loaded after both messages.
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmProjectSelection")), page);
}

TEST_F(ProjectSelectionTest, DeleteRemovesTheProjectsOwnRowsFromItsYearsStoreOnly)
{
    // Both stores get the same ID and the same name, so the year of the line is the one thing that
    // tells the two projects apart.
    PutStored(Store2002Connection, 6, QStringLiteral("Depot - North"));
    PutStored(Store2003Connection, 6, QStringLiteral("Depot - North"));
    frmProjectSelection* page = List();
    ASSERT_EQ(Lines(page).size(), 2);
    DialogScript::Instance().AnswerMsgBox(vbYes);
    // No row is chosen here: the 2002 line is first and so already current.
    PressDelete(page);

    const ShownMsgBox box = DialogScript::Instance().MsgBoxes().constLast();
    EXPECT_EQ(box.prompt, QStringLiteral("Are you sure you want to delete Depot - North(project year 2002)?\n"
                                         "This operation cannot be undone."));
    EXPECT_EQ(box.title, QStringLiteral("Delete Project"));
    EXPECT_EQ(box.icon(), MsgBoxIconText(vbQuestion));
    EXPECT_EQ(box.buttons(), MsgBoxButtonsText(vbYesNo));

    // Pairs each table with the column that holds the project's ID. The link tables call it
    // ProjectID, while the project and the two reports use it as their own ID.
    const struct {
        const char* table;
        const char* column;
    } rows[] = {{"Project", "ID"},
                {"ProjectCustomer", "ProjectID"},
                {"ProjectSite", "ProjectID"},
                {"ProjectMeasure", "ProjectID"},
                {"InstallReport", "ID"},
                {"Year1Report", "ID"}};
    for (const auto& r : rows) {
        EXPECT_EQ(Count(QString::fromLatin1(r.table), QString::fromLatin1(r.column), 6, Store2002Connection), 0)
            << r.table;
        EXPECT_EQ(Count(QString::fromLatin1(r.table), QString::fromLatin1(r.column), 6, Store2003Connection), 1)
            << r.table;
    }
    // The list is read again after the delete, and the line that is left becomes the current one.
    EXPECT_EQ(Lines(page), QStringList{QStringLiteral("Depot - North - 2003")});
    EXPECT_EQ(page->lstProjects()->currentRow(), 0);
    // No store stays current once the delete is done; opening a project is what sets this
    // connection.
    EXPECT_FALSE(StoreConnection);
}

TEST_F(ProjectSelectionTest, DeleteAnsweredNoKeepsEverything)
{
    PutStored(Store2003Connection, 8, QStringLiteral("Alpha"));
    frmProjectSelection* page = List();
    DialogScript::Instance().AnswerMsgBox(vbNo);
    PressDelete(page);
    EXPECT_EQ(Count(QStringLiteral("Project"), QStringLiteral("ID"), 8, Store2003Connection), 1);
    // The last prompt is still the question itself, so nothing more was shown after the answer No.
    EXPECT_EQ(
        DialogScript::Instance().LastPrompt(),
        QStringLiteral("Are you sure you want to delete Alpha(project year 2003)?\nThis operation cannot be undone."));
    EXPECT_EQ(Lines(page).size(), 1);
}

TEST_F(ProjectSelectionTest, AFailingDeleteStopsReportsAndLeavesNoLineSelected)
{
    PutStored(Store2003Connection, 8, QStringLiteral("Alpha"));
    frmProjectSelection* page = List();
    // The third statement fails: the first two stay done.
    Exec(QStringLiteral("CREATE TRIGGER NoSiteDelete BEFORE DELETE ON ProjectSite BEGIN "
                        "SELECT RAISE(ABORT, 'site rows are locked'); END"),
         {}, Store2003Connection);
    // Two boxes will come in this order: Yes answers the question, OK closes the error report.
    DialogScript::Instance().AnswerMsgBox(vbYes);
    DialogScript::Instance().AnswerMsgBox(vbOK);
    PressDelete(page);
    const ShownMsgBox box = DialogScript::Instance().MsgBoxes().constLast();
    EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("Error deleting project - ")));
    EXPECT_TRUE(box.prompt.contains(QStringLiteral("site rows are locked")));
    EXPECT_TRUE(box.prompt.endsWith(QStringLiteral("\nYou should shut down and restart the program.")));
    EXPECT_EQ(box.icon(), MsgBoxIconText(vbOKOnly));
    // The counts show the order of the statements and that nothing is rolled back: Project and
    // ProjectCustomer are gone, ProjectSite is where it stopped, and ProjectMeasure was not
    // reached.
    EXPECT_EQ(Count(QStringLiteral("Project"), QStringLiteral("ID"), 8, Store2003Connection), 0);
    EXPECT_EQ(Count(QStringLiteral("ProjectCustomer"), QStringLiteral("ProjectID"), 8, Store2003Connection), 0);
    EXPECT_EQ(Count(QStringLiteral("ProjectSite"), QStringLiteral("ProjectID"), 8, Store2003Connection), 1);
    EXPECT_EQ(Count(QStringLiteral("ProjectMeasure"), QStringLiteral("ProjectID"), 8, Store2003Connection), 1);
    EXPECT_FALSE(StoreConnection);
    // The Project row went before the failure, so the list has no line for it any more although
    // site and measure rows remain.
    EXPECT_EQ(page->lstProjects()->count(), 0);
    EXPECT_EQ(page->lstProjects()->currentRow(), -1);
}

TEST_F(ProjectSelectionTest, OpenCopiesTheProjectOfItsLinesYearAndGoesToTheSubmittalLevel)
{
    PutStored(Store2002Connection, 6, QStringLiteral("Depot - North"));
    Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (1, 'Bright Energy')"), {}, Store2002Connection);
    PutStored(Store2003Connection, 6, QStringLiteral("Depot - North"));
    // A row from an earlier project in the working database. The count of 1 after opening shows
    // that the copy replaces the old contents and does not add to them.
    Exec(QStringLiteral("INSERT INTO Project (ID, Name) VALUES (3, 'Left over')"), {}, Working2002Connection);
    // Set so that the later check sees Open clear it; a freshly opened project has no unsaved
    // changes.
    DataChanged = true;
    // Hidden first, so that finding the start screen visible at the end proves that Cancel showed
    // it again.
    m_start->hide();
    frmProjectSelection* page = List();
    page->lstProjects()->setCurrentRow(0);
    Press(page, QStringLiteral("cmdOK"));
    ProcessEvents();

    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
    EXPECT_EQ(ProgramYear, 2002);
    EXPECT_EQ(WorkingConnection, Working2002Connection);
    EXPECT_EQ(StoreConnection, Store2002Connection);
    EXPECT_EQ(YearCaption, QStringLiteral("Project Year 2002"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Project")).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Project WHERE ID = 6")).toString(),
              QStringLiteral("Depot - North"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Project"), {}, Working2003Connection).toInt(), 0);
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(AppMode, 2);
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmProjectSelection")), nullptr);
    Page* level = FindLoadedForm(QStringLiteral("frmSubmittalLevel"));
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->isVisible());
    // The list's page is unloaded, yet its name is kept at the bottom of the navigation stack, at
    // index 0.
    EXPECT_EQ(StackedFormName(0), QStringLiteral("frmProjectSelection"));

    // The submittal level page's Cancel goes to the start screen, not to the list.
    Press(level, QStringLiteral("cmdCancel"));
    ProcessEvents();
    EXPECT_TRUE(m_start->isVisible());
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmProjectSelection")), nullptr);
    // -1 means an empty stack; with one entry the top is 0.
    EXPECT_EQ(NavigationStackTop(), -1);
}

// Enter on the selected line opens that project, as OK and a double-click do.
TEST_F(ProjectSelectionTest, EnterOnTheSelectedLineOpensItsProject)
{
    PutStored(Store2001Connection, 4, QStringLiteral("Alpha"));
    PutStored(Store2003Connection, 6, QStringLiteral("Depot"));
    Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (1, 'Bright Energy')"), {}, Store2003Connection);
    m_start->hide();
    frmProjectSelection* page = List();
    // Real key clicks need an active window for the focus to land in the list, so the test waits
    // for that first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(page));
    QListWidget* list = page->lstProjects();
    list->setFocus();
    // Moves from "Alpha - 2001" to "Depot - 2003", so Enter must open the line moved to and not
    // the first one.
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentItem()->text(), QStringLiteral("Depot - 2003"));
    QTest::keyClick(list, Qt::Key_Return);
    ProcessEvents();

    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
    EXPECT_EQ(ProgramYear, 2003);
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Project WHERE ID = 6")).toString(), QStringLiteral("Depot"));
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmProjectSelection")), nullptr);
    Page* level = FindLoadedForm(QStringLiteral("frmSubmittalLevel"));
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->isVisible());
}

TEST_F(ProjectSelectionTest, WhileTheCopyRunsNeitherADoubleClickNorTheDeleteKeyStartsAnything)
{
    PutStored(Store2003Connection, 6, QStringLiteral("Depot"));
    Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (1, 'Bright Energy')"), {}, Store2003Connection);
    frmProjectSelection* page = List();
    // Becomes null if the page is destroyed, so the timer's function can tell whether the page
    // still exists.
    QPointer<frmProjectSelection> guard(page);
    bool firedDuringCopy = false;
    // Runs when the copy first lets the event loop run.
    QTimer::singleShot(0, page, [guard, &firedDuringCopy] {
        if (!guard || !guard->isVisible())
            return;
        // OK is disabled while the copy runs. If the timer fired at another time the flag would
        // stay false and the test would fail instead of passing without having tried anything.
        firedDuringCopy = !guard->findChild<QWidget*>(QStringLiteral("cmdOK"))->isEnabled();
        emit guard->lstProjects()->itemDoubleClicked(guard->lstProjects()->item(0));
        PressDelete(guard);
    });
    Press(page, QStringLiteral("cmdOK"));
    ProcessEvents();
    EXPECT_TRUE(firedDuringCopy);
    // Delete asks before it removes anything, so the absence of boxes shows that the key was
    // ignored.
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
    EXPECT_EQ(Count(QStringLiteral("Project"), QStringLiteral("ID"), 6, Store2003Connection), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Project WHERE ID = 6")).toInt(), 1);
    // One entry on the stack: the double-click did not start a second opening.
    EXPECT_EQ(NavigationStackTop(), 0);
    EXPECT_NE(FindLoadedForm(QStringLiteral("frmSubmittalLevel")), nullptr);
}

TEST_F(ProjectSelectionTest, AFailedCopyIsReportedAndTheListStays)
{
    PutStored(Store2003Connection, 6, QStringLiteral("Depot"));
    Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (1, 'Bright Energy')"), {}, Store2003Connection);
    // The trigger sits in the working database, so reading the store succeeds and the copy fails
    // when it inserts the Project row.
    Exec(QStringLiteral("CREATE TRIGGER NoProjectCopy BEFORE INSERT ON Project BEGIN "
                        "SELECT RAISE(ABORT, 'the working file is full'); END"),
         {}, Working2003Connection);
    frmProjectSelection* page = List();
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, QStringLiteral("cmdOK"));
    ProcessEvents();

    // Stops the test here if no box was shown, since constLast must not be called on an empty
    // list.
    ASSERT_FALSE(DialogScript::Instance().MsgBoxes().isEmpty());
    const ShownMsgBox box = DialogScript::Instance().MsgBoxes().constLast();
    EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("The project could not be copied completely")));
    EXPECT_EQ(box.icon(), MsgBoxIconText(vbExclamation));
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmProjectSelection")), page);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmSubmittalLevel")), nullptr);
    // The page is usable again after the failure: OK is enabled and the message picture is gone,
    // so the user can try once more.
    EXPECT_TRUE(Find<QWidget>(page, QStringLiteral("cmdOK"))->isEnabled());
    EXPECT_TRUE(Find<QWidget>(page, QStringLiteral("picMessage"))->isHidden());
    // Nothing of the project is left in the working database, and no year is current.
    for (const char* table : {"Project", "Sponsor", "ProjectCustomer", "ProjectSite", "ProjectMeasure"})
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table), {}, Working2003Connection)
                      .toInt(),
                  0)
            << table;
    EXPECT_EQ(ProgramYear, 0);
    EXPECT_FALSE(StoreConnection);
    EXPECT_EQ(NavigationStackTop(), -1);
}

TEST_F(ProjectSelectionTest, CancelAndMainPageReturnToTheStartScreen)
{
    for (const char* button : {"cmdCancel", "cmdMainPage"}) {
        SCOPED_TRACE(button);
        // Hidden again on each pass, so the second button cannot pass on what the first one did.
        m_start->hide();
        frmProjectSelection* page = List();
        Press(page, QString::fromLatin1(button));
        ProcessEvents();
        EXPECT_TRUE(m_start->isVisible());
        EXPECT_EQ(FindLoadedForm(QStringLiteral("frmProjectSelection")), nullptr);
    }
}

} // namespace
