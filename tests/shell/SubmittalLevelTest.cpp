// The submittal level page: which levels are offered, the "already
// completed" question, the entry method and the hub it opens.
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/frmHelpViewer.h"
#include "shell/frmSubmittalLevel.h"

#include "LayoutCheck.h"
#include "PageFixture.h"
#include "ShownControls.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <iostream>

namespace {

// A hub page: counts the presses of its Express Edit button, which it
// enables only for the guided entry, as the hubs do when they load.
class FakeHub : public FakePage {
public:
    // The label of the button plays no part in the tests; its object name does, since that is what
    // code looking the button up by name needs to match.
    explicit FakeHub(const QString& name) : FakePage(name)
    {
        auto* express = new QPushButton(QStringLiteral("Express Edit"), this);
        express->setObjectName(QStringLiteral("cmdExpressEntry"));
        // EntryMethod is read once, while the hub is built. If the level page set it only
        // afterwards, the button would stay disabled, and a click on a disabled button emits no
        // clicked(), so expressPresses would stay 0.
        express->setEnabled(EntryMethod == 1);
        connect(express, &QPushButton::clicked, this, [this] { ++expressPresses; });
    }
    int expressPresses = 0;
};

// SetUp and TearDown both walk this list, so the pages registered for a test and those taken away
// after it cannot drift apart.
const QStringList kHubs = {QStringLiteral("frmApplicationScope"), QStringLiteral("frmInstallScope"),
                           QStringLiteral("frmYear1Scope")};

class SubmittalLevelTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // The factory captures the name by value because it runs later, when a page is loaded, not
        // during this loop. Each load builds a new FakeHub, so its press count starts at 0.
        for (const QString& name : kHubs)
            RegisterPage(name, [name] { return new FakeHub(name); });
        // The base year of the tests. The table of stages below sets another one for some of its
        // rows, before it loads the page.
        SetYearValues(2003);
        AppMode = 2;
    }
    void TearDown() override
    {
        PageTest::TearDown();
        // Runs over all of kHubs, also after the test that has already unregistered
        // frmApplicationScope itself, so that name is unregistered twice there.
        for (const QString& name : kHubs)
            UnregisterPage(name);
    }

    // A project in the working database with its stage dates and, when
    // approach is above 0, one measure of that approach.
    static void PutProject(const QString& app, const QString& install, const QString& year1, int approach = 0)
    {
        // The project is always ID 7 and its measure ID 11. A test that calls this in a loop needs
        // the old rows gone before the next call, either by its own DELETE or because the page
        // under test removed them.
        Exec(QStringLiteral("INSERT INTO Project (ID, Name, SponsorID, AppSubmitDate, InstallSubmitDate, "
                            "Year1SubmitDate) VALUES (7, 'Harbor Lights', 1, ?, ?, ?)"),
             {app, install, year1});
        // With approach 0 neither a Measure nor a ProjectMeasure row is written, so the project
        // has no measure at all rather than one with an approach of 0.
        if (approach > 0) {
            Exec(QStringLiteral("INSERT INTO Measure (ID, Name, ApproachID) VALUES (11, 'Lamps', ?)"), {approach});
            Exec(QStringLiteral("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (7, 11)"));
        }
    }

    // The page comes back loaded; tests that go on to press a button call ShowForm on it first.
    frmSubmittalLevel* Level() { return LoadAs<frmSubmittalLevel>(QStringLiteral("frmSubmittalLevel")); }

    // The index is the option's own number, as in optSubmittal(2) for the application, not a
    // position counted from 0.
    static bool Enabled(frmSubmittalLevel* page, int index) { return page->optSubmittal(index)->isEnabled(); }
};

TEST_F(SubmittalLevelTest, LoadShowsTheDefaultsAndTheHeader)
{
    PutProject(QString(), QString(), QString());
    frmSubmittalLevel* page = Level();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->optSubmittal(2)->isChecked());
    EXPECT_TRUE(page->optMethod(2)->isChecked());
    EXPECT_FALSE(page->optMethod(0)->isChecked());
    EXPECT_FALSE(page->optMethod(1)->isChecked());
    // isHidden() is true only for a widget hidden itself, so it means something although the page
    // was never shown; isVisible() would be false for every option here.
    EXPECT_TRUE(page->optSubmittal(1)->isHidden());
    EXPECT_FALSE(page->optSubmittal(1)->isEnabled());
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblFormTitle"))->text(), QStringLiteral("Select Submittal Level"));
    // The text is compared exactly, and the space at its end belongs to it.
    EXPECT_EQ(page->optMethod(1)->toolTip(),
              QStringLiteral("Steps through inputs of sections selected, select Express Entry to process all steps "));
    // Levels 1 to 4 all count as elements, the hidden first one included.
    EXPECT_EQ(page->ArrayElements(QStringLiteral("optSubmittal")).size(), 4);
    EXPECT_FALSE(Find<QPushButton>(page, QStringLiteral("cmdSave"))->isEnabled());
}

TEST_F(SubmittalLevelTest, StagesAreOfferedByTheLastSubmittedLevelYearAndApproach)
{
    // One row is one project state and the two options it should switch. There is no field for the
    // application, because the loop expects it enabled in every row, even once it has been
    // submitted.
    struct Case {
        const char* what;
        qint16 year;
        const char* app;
        const char* install;
        const char* year1;
        int approach;
        bool installEnabled;
        bool operatingEnabled;
    };
    // Installation needs an application date. Operating needs an installation date as well and, in
    // the 2002 and 2003 rows, an approach other than 1: the same dates with approach 1 give true
    // for 2001 and false for 2002. No measure counts like approach 2, and dates made of spaces
    // count as not submitted.
    const Case cases[] = {
        {"new project", 2003, "", "", "", 0, false, false},
        {"application submitted", 2003, "1/5/2003", "", "", 2, true, false},
        {"installation, calculated", 2003, "1/5/2003", "3/5/2003", "", 1, true, false},
        {"installation, measured", 2003, "1/5/2003", "3/5/2003", "", 2, true, true},
        {"installation, no measure", 2003, "1/5/2003", "3/5/2003", "", 0, true, true},
        {"2001 installation, calculated", 2001, "1/5/2001", "3/5/2001", "", 1, true, true},
        {"2002 installation, calculated", 2002, "1/5/2002", "3/5/2002", "", 1, true, false},
        {"operating report submitted", 2003, "1/5/2003", "3/5/2003", "6/5/2004", 2, true, true},
        {"blank dates", 2003, " ", "  ", " ", 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetYearValues(c.year);
        // All three tables are emptied, as the rows share their IDs. A link left from the row
        // before would give "installation, no measure" a measure, and so an approach it must not
        // have.
        Exec(QStringLiteral("DELETE FROM Project"));
        Exec(QStringLiteral("DELETE FROM Measure"));
        Exec(QStringLiteral("DELETE FROM ProjectMeasure"));
        // fromLatin1 turns "" into an empty string, not a null one, so these rows test empty
        // dates; null dates have their own test below.
        PutProject(QString::fromLatin1(c.app), QString::fromLatin1(c.install), QString::fromLatin1(c.year1),
                   c.approach);
        frmSubmittalLevel* page = Level();
        EXPECT_TRUE(Enabled(page, 2));
        EXPECT_EQ(Enabled(page, 3), c.installEnabled);
        EXPECT_EQ(Enabled(page, 4), c.operatingEnabled);
        // Unloading the page and letting pending events run makes the next turn start with a page
        // that works out its options from the new rows.
        UnloadForm(page);
        ProcessEvents();
    }
}

TEST_F(SubmittalLevelTest, AnEmptyWorkingDatabaseOrUnreadableDatesOfferOnlyTheApplication)
{
    // No project is put in first, so the page has no row to read its dates from and must still
    // load.
    frmSubmittalLevel* page = Level();
    EXPECT_FALSE(Enabled(page, 3));
    EXPECT_FALSE(Enabled(page, 4));
    UnloadForm(page);
    ProcessEvents();

    // Null stage dates cannot be read as text.
    Exec(QStringLiteral("INSERT INTO Project (ID, Name, AppSubmitDate, InstallSubmitDate, Year1SubmitDate) "
                        "VALUES (7, 'Harbor Lights', '1/5/2003', NULL, NULL)"));
    page = Level();
    // The application date alone would offer the installation, as the "application submitted" row
    // above shows. The nulls beside it make the page fall back to the application only.
    EXPECT_FALSE(Enabled(page, 3));
    EXPECT_FALSE(Enabled(page, 4));
}

TEST_F(SubmittalLevelTest, OkOnANewProjectOpensTheApplicationHubWithoutAQuestion)
{
    PutProject(QString(), QString(), QString());
    frmSubmittalLevel* page = Level();
    ShowForm(page);
    Press(page, QStringLiteral("cmdOK"));
    ProcessEvents();
    // Without an application date level 2, the default, has not been reached yet, so OK has
    // nothing to ask.
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
    EXPECT_EQ(SubmittalLevel, 2);
    EXPECT_EQ(EntryMethod, 2);
    // The cast holds because SetUp registered this name with a FakeHub. A null result stays null
    // through it, so the assertion below still catches a hub that did not open.
    auto* hub = static_cast<FakeHub*>(FindLoadedForm(QStringLiteral("frmApplicationScope")));
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->isVisible());
    EXPECT_EQ(hub->expressPresses, 0); // Screen Edit presses nothing
    // The level page is unloaded, not just hidden. What remains of it is its name on the stack,
    // which is enough for GoBack to load it again.
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmSubmittalLevel")), nullptr);
    // A top of 0 means one entry; an empty stack has a top of -1.
    EXPECT_EQ(NavigationStackTop(), 0);
    EXPECT_EQ(StackedFormName(0), QStringLiteral("frmSubmittalLevel"));

    // The hub's Cancel shows the page again, loaded afresh with the defaults.
    GoBack(hub);
    ProcessEvents();
    // The page is looked up anew because the earlier pointer belongs to the page that was
    // unloaded.
    auto* again = static_cast<frmSubmittalLevel*>(FindLoadedForm(QStringLiteral("frmSubmittalLevel")));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    EXPECT_TRUE(again->optSubmittal(2)->isChecked());
    EXPECT_TRUE(again->optMethod(2)->isChecked());
}

// The arrow keys on the level options, as a user tries them, leave one
// level chosen, and only an enabled one: a project never submitted goes to
// its application hub without the question of a level already completed.
TEST_F(SubmittalLevelTest, ArrowKeysKeepOneLevelChosen)
{
    // With no date stored, levels 3 and 4 are disabled and level 1 is hidden, so from level 2 no
    // arrow key has another level to move to. The four runs try both directions, mixed ones and
    // the sideways keys.
    const Qt::Key keys[][3] = {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down},
                               {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up},
                               {Qt::Key_Down, Qt::Key_Up, Qt::Key_Right},
                               {Qt::Key_Left, Qt::Key_Down, Qt::Key_Left}};
    for (const auto& presses : keys) {
        Exec(QStringLiteral("DELETE FROM Project"));
        PutProject(QString(), QString(), QString());
        // Cleared so that the 2 expected at the end must have been written by this turn's OK, not
        // left by the turn before.
        SubmittalLevel = 0;
        frmSubmittalLevel* page = Level();
        ShowForm(page);
        // Keyboard focus is given only in an active window; without this wait the focus check and
        // the key presses below could fail by chance.
        ASSERT_TRUE(QTest::qWaitForWindowActive(page));
        QRadioButton* application = page->optSubmittal(2);
        // A radio button reacts to clicks on its indicator and label, not on its whole width, so
        // the click goes near the left edge at half height instead of the centre.
        QTest::mouseClick(application, Qt::LeftButton, Qt::NoModifier, QPoint(8, application->height() / 2));
        ProcessEvents();
        ASSERT_TRUE(application->hasFocus());
        for (Qt::Key key : presses) {
            // Each key goes to whatever holds the focus at that moment, as with a real keyboard,
            // since an earlier key may have moved it. The page itself takes the key when nothing
            // has the focus.
            QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : page;
            QTest::keyClick(focused, key);
            ProcessEvents();
        }
        for (int index = 1; index <= 4; ++index)
            EXPECT_EQ(page->optSubmittal(index)->isChecked(), index == 2) << "option " << index;
        // The entry method keeps its one choice too.
        int methods = 0;
        // Only the number of chosen methods matters here, so the sum must be 1 whichever of the
        // three it is.
        for (int index = 0; index <= 2; ++index)
            methods += page->optMethod(index)->isChecked() ? 1 : 0;
        EXPECT_EQ(methods, 1);
        Press(page, QStringLiteral("cmdOK"));
        ProcessEvents();
        // A level chosen by mistake could bring up a question here; its prompt is added to the
        // failure message to show which one.
        EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty())
            << DialogScript::Instance().LastPrompt().toStdString();
        EXPECT_EQ(SubmittalLevel, 2);
        ASSERT_NE(FindLoadedForm(QStringLiteral("frmApplicationScope")), nullptr);
        UnloadForm(FindLoadedForm(QStringLiteral("frmApplicationScope")));
        ProcessEvents();
        // Forgets what this turn recorded, so the check for no message boxes starts clean on the
        // next set of keys.
        DialogScript::Instance().Reset();
    }
}

TEST_F(SubmittalLevelTest, ALevelAlreadyReachedAsksAndNoStaysOnThePage)
{
    // The application date makes level 2, the page's default choice, one that has been reached, so
    // OK must ask.
    PutProject(QStringLiteral("1/5/2003"), QString(), QString());
    frmSubmittalLevel* page = Level();
    ShowForm(page);
    // The answer is queued before the press because the question comes up while the press is being
    // handled.
    DialogScript::Instance().AnswerMsgBox(vbNo);
    Press(page, QStringLiteral("cmdOK"));
    ProcessEvents();
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    const ShownMsgBox& box = DialogScript::Instance().MsgBoxes().first();
    // The prompt has two spaces before "Continue?", and the comparison is exact.
    EXPECT_EQ(box.prompt, QStringLiteral("You have already completed this section.  Continue?"));
    EXPECT_EQ(box.title, QStringLiteral("Vorn2003"));
    EXPECT_EQ(box.buttons(), MsgBoxButtonsText(vbYesNo));
    // vbYesNo carries no icon flag, so this expects a box without an icon.
    EXPECT_EQ(box.icon(), MsgBoxIconText(vbYesNo));
    // Comparing with the same pointer shows that the page stayed loaded and was not replaced by a
    // new one.
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmSubmittalLevel")), page);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmApplicationScope")), nullptr);
    // Answering No must leave no entry behind, or a later step back would find a page that was
    // never left.
    EXPECT_EQ(NavigationStackTop(), -1);

    // The installation report is beyond the last level: no question.
    page->optSubmittal(3)->setChecked(true);
    Press(page, QStringLiteral("cmdOK"));
    ProcessEvents();
    // Still the one box from the first press; the second press added none.
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    EXPECT_EQ(SubmittalLevel, 3);
    EXPECT_NE(FindLoadedForm(QStringLiteral("frmInstallScope")), nullptr);
}

TEST_F(SubmittalLevelTest, EveryReachedLevelAsksAndYesGoesToItsHub)
{
    const struct {
        int level;
        const char* hub;
    } cases[] = {{2, "frmApplicationScope"}, {3, "frmInstallScope"}, {4, "frmYear1Scope"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Exec(QStringLiteral("DELETE FROM Project"));
        Exec(QStringLiteral("DELETE FROM Measure"));
        Exec(QStringLiteral("DELETE FROM ProjectMeasure"));
        // All three dates are set, so every level counts as reached. Approach 2 is needed too:
        // with approach 1 in 2003 the operating report would be disabled.
        PutProject(QStringLiteral("1/5/2003"), QStringLiteral("3/5/2003"), QStringLiteral("6/5/2004"), 2);
        frmSubmittalLevel* page = Level();
        ShowForm(page);
        page->optSubmittal(c.level)->setChecked(true);
        DialogScript::Instance().AnswerMsgBox(vbYes);
        Press(page, QStringLiteral("cmdOK"));
        ProcessEvents();
        EXPECT_EQ(DialogScript::Instance().LastPrompt(),
                  QStringLiteral("You have already completed this section.  Continue?"));
        EXPECT_EQ(SubmittalLevel, c.level);
        Page* hub = FindLoadedForm(QString::fromLatin1(c.hub));
        ASSERT_NE(hub, nullptr);
        UnloadForm(hub);
        // The hub is unloaded directly and not left through GoBack, so the entry that OK put on
        // the stack has to be dropped here before the next turn.
        ResetFormStack();
        ProcessEvents();
    }
}

TEST_F(SubmittalLevelTest, BothGuidedMethodsSetEntryMethodOneAndPressExpressEdit)
{
    // Options 0 and 1 differ on the page but must both end in EntryMethod 1; Screen Edit, option
    // 2, gives 2.
    for (int method : {0, 1}) {
        SCOPED_TRACE(method);
        PutProject(QString(), QString(), QString());
        frmSubmittalLevel* page = Level();
        ShowForm(page);
        page->optMethod(method)->setChecked(true);
        // The method buttons are a group of their own.
        EXPECT_TRUE(page->optSubmittal(2)->isChecked());
        Press(page, QStringLiteral("cmdOK"));
        ProcessEvents();
        EXPECT_EQ(EntryMethod, 1);
        auto* hub = static_cast<FakeHub*>(FindLoadedForm(QStringLiteral("frmApplicationScope")));
        ASSERT_NE(hub, nullptr);
        // Exactly one press also proves the order: EntryMethod was 1 before the hub was built,
        // else its button would have ignored the click.
        EXPECT_EQ(hub->expressPresses, 1);
        UnloadForm(hub);
        ResetFormStack();
        Exec(QStringLiteral("DELETE FROM Project"));
        ProcessEvents();
    }
}

TEST_F(SubmittalLevelTest, CancelAndMainPageLeaveTheProjectForTheStartScreen)
{
    for (const char* button : {"cmdCancel", "cmdMainPage"}) {
        SCOPED_TRACE(button);
        // No DELETE is needed between the two turns, because leaving the page removes the project;
        // the count at the end of the loop checks that.
        PutProject(QString(), QString(), QString());
        // Hidden first, so that finding the start screen visible afterwards shows that the button
        // brought it back.
        m_start->hide();
        frmSubmittalLevel* page = Level();
        ShowForm(page);
        DataChanged = false;
        Press(page, QString::fromLatin1(button));
        ProcessEvents();
        EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
        EXPECT_TRUE(m_start->isVisible());
        EXPECT_EQ(FindLoadedForm(QStringLiteral("frmSubmittalLevel")), nullptr);
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Project")).toInt(), 0);
    }
}

TEST_F(SubmittalLevelTest, ALevelWhoseHubIsNotBuiltKeepsTheUserOnThePage)
{
    PutProject(QString(), QString(), QString());
    // SetUp has registered this hub, so it is taken away before the page tries to open it.
    UnregisterPage(QStringLiteral("frmApplicationScope"));
    frmSubmittalLevel* page = Level();
    ShowForm(page);
    Press(page, QStringLiteral("cmdOK"));
    ProcessEvents();
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmSubmittalLevel")), page);
    EXPECT_TRUE(page->isVisible());
    // The stack stays empty, so a failed opening leaves no entry for a page the user is still on.
    EXPECT_EQ(NavigationStackTop(), -1);
}

TEST_F(SubmittalLevelTest, HelpOfTheLevelPageAndTheProjectListOpensTheirManualPage)
{
    for (const char* form : {"frmSubmittalLevel", "frmProjectSelection"}) {
        SCOPED_TRACE(form);
        // The two forms have different classes, so they are loaded and used through their common
        // Page type.
        Page* page = Load(QString::fromLatin1(form));
        ShowForm(page);
        Press(page, QStringLiteral("cmdHelp"));
        ProcessEvents();
        auto* viewer = qobject_cast<frmHelpViewer*>(FindLoadedForm(QStringLiteral("frmHelpViewer")));
        ASSERT_NE(viewer, nullptr);
        // Only the end of the path is compared, which keeps the test independent of the folder the
        // manuals are in.
        EXPECT_TRUE(viewer->CurrentFile().endsWith(QStringLiteral("Manual2003/4.0 Software Instructions.pdf")));
        // Without pages to count the page check is skipped, while the file name above is checked
        // in either case.
        if (viewer->PageCount() > 0) { // the manuals are built with the PDF support
            EXPECT_EQ(viewer->CurrentPage(), 7);
        }
        UnloadForm(viewer);
        UnloadForm(page);
        ProcessEvents();
    }
}

// The level page and the project list as their pictures show them, for a
// project whose application was submitted: the controls in view with their
// texts and states, every text whole. The pictures stay in the build folder
// for a reviewer.
TEST_F(SubmittalLevelTest, TheLevelPageAndTheProjectListShowTheirControlsWhole)
{
    // This row goes through Store2003Connection and feeds the project list, while PutProject fills
    // the working database for the level page. Hence two projects of the same name with different
    // IDs, 4 and 7.
    Exec(QStringLiteral("INSERT INTO Project (ID, Name) VALUES (4, 'Harbor Lights')"), {}, Store2003Connection);
    PutProject(QStringLiteral("1/5/2003"), QString(), QString());
    struct Case {
        const char* form;
        // Each entry is the object name, the text in quotes with its & shortcut mark, and a state
        // such as disabled or checked when there is one. The order counts in the comparison: names
        // sort with capitals first, so Frame1 comes before cmdCancel.
        QStringList shown;
    };
    // optSubmittal_1 is missing from the first list on purpose, since the page hides it. An added,
    // renamed or newly hidden control has to be reflected here.
    const Case cases[] = {
        // Installation offered after the application, the operating report not yet; Screen Edit by default.
        {"frmSubmittalLevel",
         {QStringLiteral("Frame1"),
          QStringLiteral("cmdCancel \"&Cancel\""),
          QStringLiteral("cmdHelp \"&Help\""),
          QStringLiteral("cmdMainPage \"&Main Page\""),
          QStringLiteral("cmdNextPage \"&Next\" disabled"),
          QStringLiteral("cmdOK \"&OK\""),
          QStringLiteral("cmdPreviousPage \"&Previous\" disabled"),
          QStringLiteral("cmdSave \"&Save\" disabled"),
          QStringLiteral("fraFooter1"),
          QStringLiteral("fraFooter2"),
          QStringLiteral("fraFooter3"),
          QStringLiteral("fraHeader"),
          QStringLiteral("lblEntryMethod \"Selection of Data Entry Method\""),
          QStringLiteral("lblFormTitle \"Select Submittal Level\""),
          QStringLiteral("lblProjName \"Harbor Lights\""),
          QStringLiteral("lblProjSponsor \"\""),
          QStringLiteral("lblSheetID \"\""),
          QStringLiteral("lblSubmitLevel \"\""),
          QStringLiteral("lblSubmittelLevel \"Choose the Submittal Level you Wish to Enter\""),
          QStringLiteral("optMethod_0 \"Complete Application\""),
          QStringLiteral("optMethod_1 \"Step-by-Step\""),
          QStringLiteral("optMethod_2 \"Screen Edit\" checked"),
          QStringLiteral("optSubmittal_2 \"Project Application\" checked"),
          QStringLiteral("optSubmittal_3 \"Installation Report\""),
          QStringLiteral("optSubmittal_4 \"Operating Report\" disabled")}},
        // The stored project listed with its year and chosen.
        {"frmProjectSelection",
         {QStringLiteral("Label1 \"Select the project you would like to edit, and click 'OK'.\""),
          QStringLiteral("cmdCancel \"&Cancel\""), QStringLiteral("cmdHelp \"&Help\""),
          QStringLiteral("cmdMainPage \"&Main Page\""), QStringLiteral("cmdNextPage \"&Next\" disabled"),
          QStringLiteral("cmdOK \"&OK\""), QStringLiteral("cmdPreviousPage \"&Previous\" disabled"),
          QStringLiteral("cmdSave \"&Save\" disabled"), QStringLiteral("fraFooter1"), QStringLiteral("fraFooter2"),
          QStringLiteral("fraFooter3"), QStringLiteral("fraHeader"), QStringLiteral("lblFormTitle \"Select Project\""),
          QStringLiteral("lblProjName \"Harbor Lights\""), QStringLiteral("lblProjSponsor \"\""),
          QStringLiteral("lblSheetID \"\""), QStringLiteral("lblSubmitLevel \"\""),
          QStringLiteral("lstProjects [\"Harbor Lights - 2003\" selected]")}},
    };
    for (const Case& c : cases) {
        const char* form = c.form;
        SCOPED_TRACE(form);
        Page* page = Load(QString::fromLatin1(form));
        ShowForm(page);
        ProcessEvents();
        // VORN_TEST_OUTPUT_DIR has to be defined as a quoted string, because it is joined with "/"
        // at compile time.
        const QString path =
            QStringLiteral(VORN_TEST_OUTPUT_DIR "/") + QString::fromLatin1(form) + QStringLiteral(".png");
        // save() returns false when the file cannot be written, for example into a folder that
        // does not exist, and that fails the test too.
        EXPECT_TRUE(page->grab().save(path));
        std::cout << "picture: " << path.toStdString() << std::endl;
        // The faults are compared as text with an empty string, so a failure prints what is wrong
        // with the layout and not just that something is.
        EXPECT_EQ(DescribeLayoutFaults(QString::fromLatin1(form), CheckLayout(page)), QString());
        EXPECT_EQ(ShownControls(page), c.shown);
    }
}

} // namespace
