// The navigation stack and the moves between pages.
#include "app/ApplicationWiring.h"
#include "shell/AppServices.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "shell/WizardSheet.h"

#include "PageFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPair>
#include <QPointer>

namespace {

// Checks how pages are stacked, shown and unloaded as the user moves between them, and what
// happens to the project on the way. Fake pages are pushed and left through the shell's own
// functions, and the results are read from the stack, from page visibility and from the working
// and store databases. The stack, DataChanged, AppMode and the program year are globals that the
// moves read or change, so each test sets those it depends on. Unloading finishes only when events
// run, hence ProcessEvents() before a page is expected to be gone. The later tests cover the
// lookup of wizard and role pages, the progress bar and the tooltips.
class FormStackTest : public PageTest {
protected:
    // The base set-up runs first, then the year is fixed. The Main Page tests count on 2003, which
    // shows in their message title "Vorn2003".
    void SetUp() override
    {
        PageTest::SetUp();
        SetYearValues(2003);
    }

    FakePage* Fake(const QString& name) { return LoadAs<FakePage>(name); }

    // A project in the working database with its sponsor.
    static void PutWorkingProject()
    {
        // The project names sponsor 3, so the two rows belong together; a save has to carry both
        // tables to the store.
        Exec(QStringLiteral("INSERT INTO Project (ID, Name, SponsorID) VALUES (5, 'Alpha Retrofit', 3)"));
        Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (3, 'Bright Energy')"));
    }
    static int WorkingProjects() { return Value(QStringLiteral("SELECT COUNT(*) FROM Project")).toInt(); }
    // Unlike WorkingProjects(), this looks in the store, and only for project 5, the one
    // PutWorkingProject() adds.
    static int StoredProjects()
    {
        return Value(QStringLiteral("SELECT COUNT(*) FROM Project WHERE ID = 5"), {}, StoreConnection).toInt();
    }

    // Makes these three names loadable as fake pages for the length of one test; Fake() is meant
    // for them.
    FakePages m_fakes{{QStringLiteral("frmPageA"), QStringLiteral("frmPageB"), QStringLiteral("frmPageC")}};
};

// The stack holds 20 entries, at positions 0 to 19, and the same page may take several of them. A
// push onto a full stack returns false and must not overwrite the top entry.
TEST_F(FormStackTest, TwentyPushesSucceedAndTheTwentyFirstStoresNothing)
{
    FakePage* page = Fake(QStringLiteral("frmPageA"));
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(PushForm(page)) << i;
    EXPECT_EQ(NavigationStackTop(), 19);
    EXPECT_FALSE(PushForm(Fake(QStringLiteral("frmPageB"))));
    EXPECT_EQ(NavigationStackTop(), 19);
    EXPECT_EQ(StackedFormName(19), QStringLiteral("frmPageA"));
}

// A top of -1 means empty. Popping then must leave it at -1 and not count further down, or the
// next push would land at a wrong position.
TEST_F(FormStackTest, PoppingAnEmptyStackGivesTheStartScreenEveryTime)
{
    for (int i = 0; i < 3; ++i) {
        Page* popped = PopForm();
        ASSERT_NE(popped, nullptr);
        EXPECT_EQ(popped->FormName(), QStringLiteral("frmStartScreen"));
        EXPECT_EQ(popped, m_start);
        EXPECT_EQ(NavigationStackTop(), -1);
    }
}

TEST_F(FormStackTest, GoBackShowsThePreviousPageAndUnloadsTheOneLeft)
{
    FakePage* a = Fake(QStringLiteral("frmPageA"));
    ShowForm(a);
    PushForm(a);
    // The test hides the page itself, so that its being visible later can only come from GoBack().
    a->hide();
    // A QPointer turns null when its page is deleted, which lets the test ask about the page after
    // it has gone.
    QPointer<FakePage> b = Fake(QStringLiteral("frmPageB"));
    ShowForm(b);

    GoBack(b);
    ProcessEvents();
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(b.isNull());
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmPageB")));
    EXPECT_EQ(NavigationStackTop(), -1);

    // Back from the oldest page: the start screen.
    m_start->hide();
    GoBack(a);
    EXPECT_TRUE(m_start->isVisible());
}

// The stack is A, B, A, C at positions 0 to 3. The return goes to position 0 and not to the nearer
// A at 2, and that entry is used up as well, which leaves the stack empty.
TEST_F(FormStackTest, GoBackToFormReturnsToTheLowerOfTwoSameNamedEntries)
{
    FakePage* a = Fake(QStringLiteral("frmPageA"));
    PushForm(a);
    PushForm(Fake(QStringLiteral("frmPageB")));
    PushForm(a); // the same page stacked a second time
    PushForm(Fake(QStringLiteral("frmPageC")));
    QPointer<FakePage> leaving = Fake(QStringLiteral("frmPageB"));
    ASSERT_EQ(NavigationStackTop(), 3);

    GoBackToForm(leaving, QStringLiteral("frmPageA"));
    ProcessEvents();
    EXPECT_EQ(NavigationStackTop(), -1);
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmPageB")));
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmPageC")));
    // The upper entry was the page itself, so it was unloaded and is shown loaded afresh.
    Page* shown = FindLoadedForm(QStringLiteral("frmPageA"));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
}

// An unknown name must leave the stack, the current page and its visibility alone. A name that
// differs only in case counts as unknown.
TEST_F(FormStackTest, GoBackToFormWithANameNotStackedChangesNothing)
{
    FakePage* a = Fake(QStringLiteral("frmPageA"));
    PushForm(a);
    FakePage* b = Fake(QStringLiteral("frmPageB"));
    ShowForm(b);
    GoBackToForm(b, QStringLiteral("frmPageC"));
    GoBackToForm(b, QStringLiteral("frmpagea")); // names compare exactly
    EXPECT_EQ(NavigationStackTop(), 0);
    EXPECT_TRUE(IsFormLoaded(QStringLiteral("frmPageB")));
    EXPECT_TRUE(b->isVisible());
}

// The start screen can be reached by name without being on the stack. This way back differs from
// Main Page: unsaved changes raise no question, and the working project and DataChanged stay as
// they are.
TEST_F(FormStackTest, GoBackToTheStartScreenAsksNothingAndKeepsTheWorkingProject)
{
    PutWorkingProject();
    DataChanged = true;
    PushForm(Fake(QStringLiteral("frmPageA")));
    FakePage* b = Fake(QStringLiteral("frmPageB"));
    m_start->hide();
    GoBackToForm(b, QStringLiteral("frmStartScreen"));
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
    EXPECT_EQ(WorkingProjects(), 1);
    EXPECT_TRUE(DataChanged);
    EXPECT_TRUE(m_start->isVisible());
    EXPECT_EQ(NavigationStackTop(), -1);
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmPageA")));
}

// Main Page: the save question and what each answer leaves behind.
struct MainPageCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    bool changed;
    // Selects the wording: 3 asks about a calculator measure, 2 about the project.
    int appMode;
    int answer; // 0: no question expected
    const char* question;
    bool leaves; // the start screen is shown and the page unloaded
    bool stored; // the project reached the store
    bool workingCleared;
    bool changedAfter;
};

// Gives every case the fixture's fresh stack, fake pages and databases, and GetParam() supplies
// the case.
class MainPageTest : public FormStackTest, public ::testing::WithParamInterface<MainPageCase> {};

TEST_P(MainPageTest, AnswersTheSaveQuestion)
{
    const MainPageCase& c = GetParam();
    PutWorkingProject();
    AppMode = c.appMode;
    DataChanged = c.changed;
    // One entry below the current page shows whether the stack was emptied (-1) or left alone (0).
    PushForm(Fake(QStringLiteral("frmPageA")));
    QPointer<FakePage> page = Fake(QStringLiteral("frmPageB"));
    // Hidden so that its visibility afterwards tells whether the move took place.
    m_start->hide();
    ShowForm(page);
    if (c.answer)
        DialogScript::Instance().AnswerMsgBox(c.answer);

    GoMainPage(page);
    ProcessEvents();

    const auto& boxes = DialogScript::Instance().MsgBoxes();
    if (c.answer) {
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, QString::fromUtf8(c.question));
        EXPECT_EQ(boxes[0].title, QStringLiteral("Vorn2003"));
        EXPECT_EQ(boxes[0].buttons(), QStringLiteral("Yes/No/Cancel"));
        EXPECT_EQ(boxes[0].icon(), QStringLiteral("Question"));
    } else {
        EXPECT_TRUE(boxes.isEmpty());
    }
    // Leaving goes together: the start screen is shown, the page is deleted and the stack is
    // empty, or, after Cancel, none of the three.
    EXPECT_EQ(m_start->isVisible(), c.leaves);
    EXPECT_EQ(page.isNull(), c.leaves);
    EXPECT_EQ(NavigationStackTop(), c.leaves ? -1 : 0);
    EXPECT_EQ(StoredProjects(), c.stored ? 1 : 0);
    EXPECT_EQ(WorkingProjects(), c.workingCleared ? 0 : 1);
    EXPECT_EQ(DataChanged, c.changedAfter);
    EXPECT_EQ(AppMode, c.appMode); // Main Page changes no other global
    EXPECT_EQ(ProgramYear, 2003);
}

const char* const kProjectQuestion = "Would you like to save your changes to this project?";
const char* const kCalculatorQuestion =
    "Would you like to save your changes to this energy savings calculator measure?";

// Without changes no question is asked, yet the working project is still cleared and nothing is
// stored. No clears it too, giving up the changes. Cancel is the one answer that keeps the
// project, the flag and the page.
INSTANTIATE_TEST_SUITE_P(
    Answers, MainPageTest,
    ::testing::Values(MainPageCase{"Unchanged", false, 2, 0, "", true, false, true, false},
                      MainPageCase{"Yes", true, 2, vbYes, kProjectQuestion, true, true, true, false},
                      MainPageCase{"No", true, 2, vbNo, kProjectQuestion, true, false, true, false},
                      MainPageCase{"Cancel", true, 2, vbCancel, kProjectQuestion, false, false, false, true},
                      MainPageCase{"CalculatorYes", true, 3, vbYes, kCalculatorQuestion, true, true, true, false}),
    [](const ::testing::TestParamInfo<MainPageCase>& param) { return std::string(param.param.name); });

TEST_F(FormStackTest, MainPageYesCallsThePageSaveAndIgnoresItsFailure)
{
    PutWorkingProject();
    DataChanged = true;
    FakePage* page = Fake(QStringLiteral("frmPageA"));
    // The page's own SaveData() throws after the user has said Yes. The project as it stands in
    // the working database must still reach the store, and the working copy is cleared as after
    // any Yes.
    page->throwInSaveData = true;
    DialogScript::Instance().AnswerMsgBox(vbYes);
    GoMainPage(page);
    EXPECT_EQ(page->saveDataCalls, 1);
    EXPECT_EQ(StoredProjects(), 1);
    EXPECT_EQ(WorkingProjects(), 0);
}

TEST_F(FormStackTest, MainPageYesWhenTheStoreCannotBeWrittenKeepsTheWorkAndThePage)
{
    PutWorkingProject();
    // With its table gone, the store refuses the project, while the working database is untouched.
    StoreConnection->Execute(QStringLiteral("DROP TABLE Project"));
    DataChanged = true;
    PushForm(Fake(QStringLiteral("frmPageA")));
    QPointer<FakePage> page = Fake(QStringLiteral("frmPageB"));
    m_start->hide();
    ShowForm(page);
    DialogScript::Instance().AnswerMsgBox(vbYes);
    // A second answer is needed, as the failed save reports itself in a message of its own.
    DialogScript::Instance().AnswerMsgBox(vbOK);

    GoMainPage(page);
    ProcessEvents();

    const auto& boxes = DialogScript::Instance().MsgBoxes();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].prompt.startsWith(QStringLiteral("Your changes could not be saved")));
    EXPECT_EQ(boxes[1].icon(), QStringLiteral("Critical"));
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(m_start->isVisible());
    // The working rows are now the only copy of the changes, so they, the changed flag and the
    // page must all survive a failed save.
    EXPECT_EQ(WorkingProjects(), 1);
    EXPECT_TRUE(DataChanged);
    EXPECT_EQ(NavigationStackTop(), 0);
}

TEST_F(FormStackTest, SaveButtonStoresTheProjectOrReportsWhyItCannot)
{
    PutWorkingProject();
    DataChanged = true;
    FakePage* page = Fake(QStringLiteral("frmPageA"));
    ShowForm(page);
    Press(page, QStringLiteral("cmdSave"));
    EXPECT_EQ(StoredProjects(), 1);
    EXPECT_FALSE(DataChanged);

    // The first press worked with both tables present; now the sponsor part of the project cannot
    // be stored. The flag must stay set so that the changes still count as unsaved.
    StoreConnection->Execute(QStringLiteral("DROP TABLE Sponsor"));
    DataChanged = true;
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, QStringLiteral("cmdSave"));
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().startsWith(QStringLiteral("Your changes could not be saved")));
    EXPECT_TRUE(DataChanged);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(WorkingProjects(), 1);
}

// Walks the table of first sheets. An empty name means that the combination has no wizard, as for
// types 0 and 13 and for method 3.
TEST_F(FormStackTest, MeasureEntryFormByTypeMethodAndYear)
{
    struct Case {
        qint16 year, type, method;
        const char* form;
    };
    // Type 4 is the one row set that depends on the year: 2001 and 2002 give frmBoiler1, 2003
    // gives frmNewBoiler1. Under method 1, types 1 and 3 share one sheet.
    const Case cases[] = {
        {2003, 0, 2, ""},
        {2003, 1, 2, "frmLighting1"},
        {2003, 2, 2, "frmHVACClgUnit1"},
        {2003, 3, 2, "frmHvacVSD1"},
        {2002, 4, 2, "frmBoiler1"},
        {2003, 4, 2, "frmNewBoiler1"},
        {2001, 4, 2, "frmBoiler1"},
        {2003, 5, 2, "frmCMPVSD1"},
        {2003, 6, 2, "frmInjMolder1"},
        {2003, 7, 2, "frmCMMotors1"},
        {2003, 8, 2, "frmCMAirComp1"},
        {2003, 9, 2, "frmEconoCycle1"},
        {2003, 10, 2, "frmCSDairyPumps1"},
        {2003, 11, 2, "frmLightingControl1"},
        {2003, 12, 2, "frmCoolRoof1"},
        {2003, 13, 2, ""},
        {2003, 1, 1, "frmCalcSavings1"},
        {2003, 3, 1, "frmCalcSavings1"},
        {2003, 8, 1, "frmCSAirComp1"},
        {2003, 11, 1, ""},
        {2003, 1, 3, ""},
        {2003, 0, 1, ""},
    };
    for (const Case& c : cases) {
        // Set before each lookup, because the year is read from the global state and is not an
        // argument.
        SetYearValues(c.year);
        EXPECT_EQ(MeasureEntryFormName(c.type, c.method), QString::fromLatin1(c.form))
            << c.year << " type " << c.type << " method " << c.method;
    }
}

TEST_F(FormStackTest, MeasureEntryFormIsNoneUntilItsPageIsRegistered)
{
    // A destructor puts the real lighting pages back even when an ASSERT ends the test early. It
    // runs after the inner block, so the fake registration has ended by then.
    struct RealPagesBack {
        ~RealPagesBack() { RegisterLightingPages(); }
    } realPagesBack;
    UnregisterPage(QStringLiteral("frmLighting1"));
    // The lookup still yields a name for this type, but no page can be made from it, so the result
    // is null.
    EXPECT_EQ(GetMeasureEntryForm(1, 2), nullptr);
    {
        FakePages lighting({QStringLiteral("frmLighting1")});
        Page* sheet = GetMeasureEntryForm(1, 2);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->FormName(), QStringLiteral("frmLighting1"));
        EXPECT_FALSE(sheet->isVisible()); // created, not shown
        // Unloaded while its fake registration still stands, since the inner block ends right
        // after.
        UnloadForm(sheet);
    }
}

// The pages of the layers above that the shell opens for their part, named
// for the test by their roles; the program's names come back afterwards.
class RolePages {
public:
    // Notes each role's present page before replacing it. List a role only once: given twice, the
    // second note would hold the first replacement, and the destructor, going forward through the
    // list, would leave that one in place.
    explicit RolePages(const QList<QPair<PageRole, QString>>& roles)
    {
        for (const auto& [role, name] : roles) {
            m_was.append({role, PageForRole(role)});
            SetPageForRole(role, name);
        }
    }
    ~RolePages()
    {
        for (const auto& [role, name] : m_was)
            SetPageForRole(role, name);
    }
    // A copy would put the old names back when it is destroyed, while the original is still in
    // use.
    RolePages(const RolePages&) = delete;
    RolePages& operator=(const RolePages&) = delete;

private:
    QList<QPair<PageRole, QString>> m_was;
};

// A measure page that records the measures it is asked to show.
class RecordingMeasurePage : public FakePage {
public:
    explicit RecordingMeasurePage(const QString& name) : FakePage(name) {}
    // Takes only the measure's ID and loads nothing, so the test can compare exactly what was
    // asked for.
    void DoFormDisplayID(qint16 iMeasureID) override { shownIDs << iMeasureID; }
    QList<qint16> shownIDs;
};

// The first sheet of a measure wizard, with nothing of its own to save.
class FirstSheet : public WizardSheet {
public:
    // The sheet has no controls of its own; the standard frame supplies the cmdCancel button that
    // the test presses.
    FirstSheet() : WizardSheet(QStringLiteral("frmFirstSheet"), SheetKind::First) { BuildStandardFrame(); }
    // Hands the four IDs to the wizard base, which needs the measure's ID again when the sheet is
    // cancelled.
    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override
    {
        TakeMeasure(iProjID, iSponID, iSiteID, iMeasID);
    }

protected:
    // Reports success, so the sheet itself never holds up a move.
    bool SaveSheet() override { return true; }
};

TEST_F(FormStackTest, TheMeasurePageAndThePeakWorksheetAreReachedByTheirRoles)
{
    const QString measures = QStringLiteral("frmRoleMeasures");
    const QString peak = QStringLiteral("frmRolePeak");
    RegisterPage(measures, [measures] { return new RecordingMeasurePage(measures); });
    RegisterPage(QStringLiteral("frmFirstSheet"), [] { return new FirstSheet; });
    FakePages peakPage({peak});
    // Locals are destroyed in reverse order: the roles declared below get their old pages back
    // first, and then these two names are unregistered. No role is left pointing at a page that
    // can no longer be made.
    struct Unregister {
        ~Unregister()
        {
            UnregisterPage(QStringLiteral("frmRoleMeasures"));
            UnregisterPage(QStringLiteral("frmFirstSheet"));
        }
    } unregister;
    RolePages roles({{PageRole::ProjectMeasure, measures}, {PageRole::PeakWorksheet, peak}});
    SubmittalLevel = 1;

    // Cancel on the first sheet of a wizard shows the measure on the measure page.
    Page* sheet = Load(QStringLiteral("frmFirstSheet"));
    // Project 5, sponsor 3, site 2 and measure 7. Cancel must pass on just the 7.
    sheet->DoFormDisplay(5, 3, 2, 7);
    ShowForm(sheet);
    Press(sheet, QStringLiteral("cmdCancel"));
    ProcessEvents();
    // RecordingMeasurePage has no Q_OBJECT macro, which qobject_cast needs to recognise a class,
    // so dynamic_cast is used here.
    auto* measurePage = dynamic_cast<RecordingMeasurePage*>(FindLoadedForm(measures));
    ASSERT_NE(measurePage, nullptr);
    EXPECT_EQ(measurePage->shownIDs, QList<qint16>{7});

    // A results sheet hands over to the peak demand worksheet of the measure.
    Page* results = Fake(QStringLiteral("frmPageA"));
    ShowForm(results);
    Page* worksheet = OpenPeakWorksheet(results, MeasureContext{5, 3, 2, 7});
    ASSERT_NE(worksheet, nullptr);
    EXPECT_EQ(worksheet->FormName().toStdString(), peak.toStdString());
    EXPECT_EQ(qobject_cast<FakePage*>(worksheet)->displays, (QList<QList<qint16>>{{5, 3, 2, 7}}));
    // The results page was pushed on the way, so going back from the worksheet returns to it.
    EXPECT_EQ(StackedFormName(NavigationStackTop()), QStringLiteral("frmPageA"));

    // Without a worksheet named, nothing moves.
    SetPageForRole(PageRole::PeakWorksheet, QString());
    // With an empty name for the role the call gives null and must not hide or unload the page it
    // was called from.
    EXPECT_EQ(OpenPeakWorksheet(worksheet, MeasureContext{5, 3, 2, 7}), nullptr);
    EXPECT_TRUE(worksheet->isVisible());
}

TEST_F(FormStackTest, UpdateProgressDrawsTheBarAndItsLabel)
{
    FakePage* page = Fake(QStringLiteral("frmPageA"));
    auto* bar = new QLabel(page);
    bar->setObjectName(QStringLiteral("imgPercent"));
    // Begins with no width, so the widths below come from UpdateProgress() alone: two pixels for
    // each percent, 50 giving 100 and 100 giving 200.
    bar->resize(0, 12);
    auto* label = new QLabel(page);
    label->setObjectName(QStringLiteral("lblPercent"));

    UpdateProgress(50, page);
    EXPECT_EQ(bar->width(), 100);
    EXPECT_EQ(label->text(), QStringLiteral("50%"));

    // When no page is passed, the one held in ProgressForm is used.
    ProgressForm = page;
    UpdateProgress(100);
    EXPECT_EQ(bar->width(), 200);
    EXPECT_EQ(label->text(), QStringLiteral("100%"));
    // The global must not go on pointing at a page that ends with this test.
    ProgressForm = nullptr;
    UpdateProgress(10); // no page: only lets events run
    EXPECT_EQ(label->text(), QStringLiteral("100%"));
}

TEST_F(FormStackTest, TooltipsComeFromTheGuidedEntryRows)
{
    FakePage* page = Fake(QStringLiteral("frmPageA"));
    auto* name = new QLineEdit(page);
    name->setObjectName(QStringLiteral("txtName"));
    QList<QLineEdit*> hours;
    for (int i = 0; i < 2; ++i) {
        hours << new QLineEdit(page);
        // Both boxes carry the same object name and are told apart by their "index" property,
        // another way to form a control array than names ending in _0 and _1.
        hours.back()->setObjectName(QStringLiteral("txtHours"));
        hours.back()->setProperty("index", i);
    }
    Exec(QStringLiteral("INSERT INTO Forms (ID, Name, HelpRef) VALUES (901, 'frmPageA', '')"));
    // The rows belong to the page through form ID 901. They cover a doubled ampersand, which is
    // shown as one, a <WEEKDAY> mark filled from the box's index, with 0 as Monday and 1 as
    // Tuesday, and a control the page lacks, which must be passed over.
    Exec(QStringLiteral("INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt) VALUES "
                        "(1, 901, 'txtName', 3, 'Name of the R&&D site'), "
                        "(2, 901, 'txtHours', 3, 'Hours on <WEEKDAY>'), "
                        "(3, 901, 'txtMissing', 3, 'No such control')"));
    LoadStepTooltips(page);
    EXPECT_EQ(name->toolTip(), QStringLiteral("Name of the R&D site"));
    EXPECT_EQ(hours[0]->toolTip(), QStringLiteral("Hours on Monday"));
    EXPECT_EQ(hours[1]->toolTip(), QStringLiteral("Hours on Tuesday"));
}

} // namespace
