// The two stage measure pages: the installation verification page and the
// first-year measure savings page (list and records, display write-backs,
// saving, the verification status, the actual incentive, reload only on
// return), and the hub side: the installation hub's verification status and
// the first-year rows made when the first-year hub opens.
#include "app/ApplicationWiring.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "stages/StageProjectPage.h"
#include "stages/frmInstallMeasure.h"
#include "stages/frmStageScope.h"
#include "stages/frmYear1Measure.h"

#include "MeasureFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace {

// A stage page that notes what the first-year hub does with it while it
// opens: the calls, the project named, and the hub's state meanwhile.
class ProbePage : public Page, public StageProjectPage {
public:
    // The probe builds the same frame as a real page, so the hub can load, fill and unload it
    // through the ordinary page machinery while its overrides only take notes.
    explicit ProbePage(const QString& name) : Page(name) { BuildStandardFrame(); }
    // Logs the call with the project number instead of keeping the number, so a test can compare
    // the whole order of calls as one list: project, load, save, unload.
    void SetProjectID(qint16 iProjID) override { calls << QStringLiteral("project %1").arg(iProjID); }
    void LoadData() override
    {
        // The hub is looked up by name among the loaded forms and then used without a null check,
        // so this probe works only while frmYear1Scope is loaded.
        auto* hub = FindLoadedForm(QStringLiteral("frmYear1Scope"));
        calls << QStringLiteral("load");
        // The booleans go through the integer form of arg and come out as 0 or 1. A hidden page
        // loaded while the hub's measure button is off and its message is showing therefore reads
        // "shown 0 buttons 0 message 1".
        seen << QStringLiteral("%1 entry %2 shown %3 buttons %4 message %5")
                    .arg(FormName())
                    .arg(EntryMethod)
                    .arg(isVisible())
                    .arg(hub->findChild<QPushButton*>(QStringLiteral("cmdMeasure"))->isEnabled())
                    .arg(hub->findChild<QWidget*>(QStringLiteral("picMessage"))->isVisible());
    }
    void SaveData() override { calls << QStringLiteral("save"); }
    void FormUnload() override { calls << QStringLiteral("unload"); }
    // Both lists are static because the hub creates and unloads the pages itself, so a test has no
    // object left to ask afterwards. They also outlive a test, which is why a test that uses them
    // clears them first.
    static inline QStringList calls;
    static inline QStringList seen;
};

// Fixture for both stage pages and both hubs. Each test starts with project 1 of program year 2003
// open, fills the tables through the helpers below, and queues its dialog answers before the
// action that raises the dialogs.
class StageMeasureTest : public MeasureTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the project is opened on what it prepares. A
        // test that needs the rules of another year changes the year values afterwards, before it
        // loads a page.
        MeasureTest::SetUp();
        OpenProject(2003, 1);
    }
    void TearDown() override
    {
        // The base class cleans up first; after that the dialog script is emptied, so answers left
        // unused by one test cannot be taken by a dialog of the next.
        MeasureTest::TearDown();
        DialogScript::Instance().Reset();
        // Tests that put fake wizard sheets in place of the real ones.
        RegisterApplicationPages();
    }

    // A measure of the project with its savings.
    void AddSavings(qint16 id, const QString& name, qint16 type, qint16 method, double savedKWh, double incentive,
                    qint16 approach = 2)
    {
        // The row has to exist before the UPDATE below, which finds it by ID and would otherwise
        // change nothing without failing.
        AddMeasure(id, name, type, method, approach);
        // Proposed use is derived so that baseline less proposed equals the savings: with 1234.4
        // kWh saved, 10000 - 1234.4 = 8765.6. Tests that check actual use rely on the fixed
        // baseline of 10000.
        Exec(QStringLiteral("UPDATE Measure SET SavedKW = 2.5, SavedKWh = ?, SavedTherm = 40, Incentive = ?, "
                            "BaselineKWh = 10000, ProposedKWh = ? WHERE ID = ?"),
             {savedKWh, incentive, 10000 - savedKWh, id});
    }
    // Makes a measure a gas measure (a boiler), with no kWh use after it.
    void MakeGas(qint16 id, double therms)
    {
        // This is an UPDATE too, so it must follow AddSavings for the same ID. It replaces the 40
        // therms set there and zeroes the three kWh columns, but leaves the incentive as it was.
        Exec(QStringLiteral("UPDATE Measure SET MeasureTypeID = 4, SavedKWh = 0, BaselineKWh = 0, ProposedKWh = 0, "
                            "SavedTherm = ? WHERE ID = ?"),
             {therms, id});
    }

    // Loads a page by its registered name, shows it and lets the pending events run, so that
    // whatever the page does on being shown has happened before a test reads its widgets.
    template <class T>
    static T* Shown(const char* formName)
    {
        auto* page = LoadAs<T>(QString::fromLatin1(formName));
        ShowForm(page);
        ProcessEvents();
        return page;
    }
    static QString Text(QWidget* page, const char* name)
    {
        return Find<QLabel>(page, QString::fromLatin1(name))->text();
    }
    static QComboBox* List(QWidget* page) { return Find<QComboBox>(page, QStringLiteral("cmbMeasures")); }
    // Sends the activation event straight to the page, so the handler has run when this returns
    // and the result does not depend on the window system really moving the focus.
    static void Activate(QWidget* page)
    {
        QEvent e(QEvent::WindowActivate);
        QCoreApplication::sendEvent(page, &e);
    }
    // One script serves the whole process, so a message raised by a page, a hub or a wizard draws
    // on the same queue of answers and lands in the same record.
    static DialogScript& Script() { return DialogScript::Instance(); }
};

// ---------------------------------------------------------------- installation verification

// Energy is written "kWh" on the stage measure pages, before and after a
// measure is shown.
TEST_F(StageMeasureTest, EnergyIsWrittenInKilowattHours)
{
    // The first two cases read the same label before and after a measure is displayed, because the
    // caption the page is built with and the one written on display are separate texts that could
    // differ.
    const struct {
        const char* page;
        const char* label;
        bool loaded; // shown with a measure
    } cases[] = {
        {"frmInstallMeasure", "lblSavingsType", false},
        {"frmInstallMeasure", "lblSavingsType", true},
        {"frmYear1Measure", "Label4", true},
        {"frmYear1Measure", "lblActualOpHrs", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts with no measures, so a measure added for the case before cannot turn an
        // unloaded case into a loaded one, and ID 1 is free again.
        Exec(QStringLiteral("DELETE FROM Measure"));
        if (c.loaded)
            AddSavings(1, QStringLiteral("Lighting"), 1, 2, 100, 10);
        // The page is loaded but not shown here, which lets the unloaded case read the caption as
        // built; LoadData is called by hand only where a measure is wanted.
        Page* page = Load(QLatin1String(c.page));
        if (c.loaded)
            page->LoadData();
        const QString text = Text(page, c.label);
        EXPECT_TRUE(text.contains(QStringLiteral("(kWh)"))) << text.toStdString();
        // The comparison is case-sensitive because the capital K is the very thing ruled out;
        // ignoring case would make the correct "kWh" match as well.
        EXPECT_FALSE(text.contains(QStringLiteral("KWh"), Qt::CaseSensitive)) << text.toStdString();
        UnloadForm(page);
        ProcessEvents();
    }
}

TEST_F(StageMeasureTest, SavingsShowAsWholeNumbersAndAreSavedAsShown)
{
    AddSavings(1, QStringLiteral("Warehouse lighting"), 1, 2, 1234.6, 500);
    AddSavings(2, QStringLiteral("Boiler"), 4, 2, 0, 900);
    MakeGas(2, 812.5);
    AddSavings(3, QStringLiteral("Chiller"), 2, 2, 1234.6, 700); // never shown

    auto* page = Shown<frmInstallMeasure>("frmInstallMeasure");
    EXPECT_EQ(Text(page, "lblSavingsType"), QStringLiteral("Measure Energy Savings (kWh)"));
    EXPECT_EQ(Text(page, "lblSavings"), QStringLiteral("1,235"));
    // Choosing the second position displays the boiler, and this display is what puts its rounded
    // therms into its record. The chiller is saved straight from its estimates.
    List(page)->setCurrentIndex(1);
    EXPECT_EQ(Text(page, "lblSavingsType"), QStringLiteral("Measure Energy Savings (Therms)"));
    EXPECT_EQ(Text(page, "lblSavings"), QStringLiteral("813"));
    EXPECT_FALSE(Find<QCheckBox>(page, QStringLiteral("chkPeakVerified"))->isEnabled());
    page->SaveData();

    EXPECT_EQ(Value(QStringLiteral("SELECT SavedKWh FROM InstallMeasure WHERE ID = 1")).toDouble(), 1235.0);
    EXPECT_EQ(Value(QStringLiteral("SELECT SavedTherm FROM InstallMeasure WHERE ID = 2")).toDouble(), 813.0);
    // Unit type 1 goes with the measure whose savings are in therms, matching the caption shown
    // for it above.
    EXPECT_EQ(Value(QStringLiteral("SELECT UnitType FROM InstallMeasure WHERE ID = 2")).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT SavedKWh FROM InstallMeasure WHERE ID = 3")).toDouble(), 1234.6);
    EXPECT_EQ(Value(QStringLiteral("SELECT Incentive FROM InstallMeasure WHERE ID = 3")).toDouble(), 700.0);
    // A measure's missing peak row is made; after 2001 every peak is verified.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM MeasureDemand WHERE PeakReduction = 0")).toInt(), 3);
    EXPECT_EQ(Value(QStringLiteral("SELECT PeakVerified FROM InstallMeasure WHERE ID = 3")).toInt(), 1);
    // The measure rows themselves are not touched.
    EXPECT_EQ(Value(QStringLiteral("SELECT SavedKWh FROM Measure WHERE ID = 1")).toDouble(), 1234.6);
}

// The tick is set by displaying the measure, not by loading it. Measure 1 is displayed and becomes
// verified; measure 2 has the same method but is not displayed, so its stored 0 goes through load
// and save unchanged.
TEST_F(StageMeasureTest, AReferenceTablesMeasureIsShownVerifiedWithTheBoxDisabled)
{
    AddSavings(1, QStringLiteral("Office lighting"), 1, 1, 800, 80);
    AddSavings(2, QStringLiteral("Rooftop units"), 2, 1, 900, 90); // never shown
    Exec(QStringLiteral("INSERT INTO InstallMeasure (ID, Verified) VALUES (2, 0)"));

    auto* page = Shown<frmInstallMeasure>("frmInstallMeasure");
    auto* box = Find<QCheckBox>(page, QStringLiteral("chkVerified"));
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(page->Records().at(0).Verified, 1);
    EXPECT_EQ(page->Records().at(1).Verified, 0);
    page->SaveData();
    EXPECT_EQ(Value(QStringLiteral("SELECT Verified FROM InstallMeasure WHERE ID = 1")).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT Verified FROM InstallMeasure WHERE ID = 2")).toInt(), 0);
    // One listed measure with a stored 0 is enough to make the whole project unverified, even
    // though measure 1 has just been saved as verified.
    EXPECT_FALSE(frmInstallMeasure::isLoadVerified());
}

TEST_F(StageMeasureTest, AnEmptyDatabaseIsVerifiedAndThePageHasNothingToShowOrSave)
{
    // With no measures there is none left unverified, so the answer is true. Code that uses this
    // status cannot take true to mean that measures exist.
    EXPECT_TRUE(frmInstallMeasure::isLoadVerified());
    auto* page = Shown<frmInstallMeasure>("frmInstallMeasure");
    EXPECT_EQ(page->MeasureCount(), 0);
    EXPECT_FALSE(Find<QPushButton>(page, QStringLiteral("cmdNextPage"))->isEnabled());
    page->SaveData();
    // A display request for position 0 of an empty list must pass without effect. The row count
    // below covers both this call and the save before it.
    page->DoFormDisplay(1, 0, 0, 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM InstallMeasure")).toInt(), 0);
    // The answer is queued before the press because the message opens and closes inside the press;
    // there is no chance to answer it afterwards.
    Script().AnswerMsgBox(vbOK);
    Press(page, QStringLiteral("cmdMeasure"));
    EXPECT_EQ(Script().LastPrompt(), QStringLiteral("Please select a measure to edit"));
}

TEST_F(StageMeasureTest, AnUnnamedMeasureIsNeitherListedNorCountedAndTheUserIsToldWhichOne)
{
    AddSavings(1, QStringLiteral("Lighting"), 1, 2, 100, 10);
    // A name made only of blanks counts as no name, while trailing blanks on a real name are just
    // trimmed: "Chiller  " below is listed as "Chiller".
    AddSavings(2, QStringLiteral("   "), 2, 2, 200, 20);
    AddSavings(3, QStringLiteral("Chiller  "), 2, 2, 300, 30);
    Exec(QStringLiteral("INSERT INTO InstallMeasure (ID, Verified) VALUES (1, 1)"));
    // Measure 1 is verified and measure 2 has no name, so it is measure 3, which has no
    // installation row yet, that makes this false. A measure without a row counts as unverified.
    EXPECT_FALSE(frmInstallMeasure::isLoadVerified());

    Script().AnswerMsgBox(vbOK);
    auto* page = Shown<frmInstallMeasure>("frmInstallMeasure");
    ASSERT_EQ(Script().MsgBoxes().size(), 1);
    EXPECT_TRUE(Script().MsgBoxes()[0].prompt.endsWith(QStringLiteral(":\nMeasure ID 2")));
    EXPECT_EQ(frmInstallMeasure::UnnamedMeasureIDs(), QList<qint16>{2});

    // Positions and records stay aligned past the unnamed measure.
    ASSERT_EQ(List(page)->count(), 2);
    EXPECT_EQ(List(page)->itemText(1), QStringLiteral("Chiller"));
    // Position and ID part company here: position 1 holds measure 3, because measure 2 takes no
    // place. Anything that turns a position into an ID must go through this list and not add one.
    EXPECT_EQ(page->ListedMeasureIDs(), (QList<qint16>{1, 3}));
    List(page)->setCurrentIndex(1);
    EXPECT_EQ(Text(page, "lblSavings"), QStringLiteral("300"));
    Find<QCheckBox>(page, QStringLiteral("chkVerified"))->setChecked(true);
    page->SaveData();
    EXPECT_EQ(Value(QStringLiteral("SELECT Verified FROM InstallMeasure WHERE ID = 3")).toInt(), 1);
    // The unnamed measure gets no installation row, and yet the status below turns true, since the
    // check leaves out the same measures as the list does.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM InstallMeasure WHERE ID = 2")).toInt(), 0);
    EXPECT_TRUE(frmInstallMeasure::isLoadVerified());

    // The same alignment on the first-year page.
    auto* year1 = Shown<frmYear1Measure>("frmYear1Measure");
    EXPECT_EQ(year1->ListedMeasureIDs(), (QList<qint16>{1, 3}));
    List(year1)->setCurrentIndex(1);
    EXPECT_EQ(Text(year1, "lblMeasEstKWh"), QStringLiteral("300"));
}

// Two ways of coming back to the page are kept apart. Activation alone must not reload, or closing
// a message box would wipe what was typed; being hidden and shown again must reload, because the
// stored data may have changed meanwhile.
TEST_F(StageMeasureTest, EditsStayWhenAMessageBoxClosesOverThePageAndGoOnReturn)
{
    AddSavings(1, QStringLiteral("Lighting"), 1, 2, 100, 10);
    auto* page = Shown<frmInstallMeasure>("frmInstallMeasure");
    Activate(page);
    // Loading may have set the flag already, so it is cleared here; the check below then proves
    // that the edits themselves set it.
    DataChanged = false;
    Find<QCheckBox>(page, QStringLiteral("chkVerified"))->setChecked(true);
    Find<QPlainTextEdit>(page, QStringLiteral("txtVerification"))->setPlainText(QStringLiteral("Fixtures counted"));
    EXPECT_TRUE(DataChanged);

    // A message box (or prompt, or the help window) closes: the page takes the focus back.
    Script().AnswerMsgBox(vbOK);
    // Nothing was saved before this message, so the tick and the text exist only in the page and
    // its records. A reload on the activation that follows would lose both.
    MsgBox(QStringLiteral("Some message"));
    Activate(page);
    EXPECT_TRUE(Find<QCheckBox>(page, QStringLiteral("chkVerified"))->isChecked());
    EXPECT_EQ(page->Records().at(0).Verification, QStringLiteral("Fixtures counted"));

    // Brought back by the navigation stack, the page shows what is stored.
    page->hide();
    ShowForm(page);
    EXPECT_FALSE(Find<QCheckBox>(page, QStringLiteral("chkVerified"))->isChecked());
    EXPECT_TRUE(Find<QPlainTextEdit>(page, QStringLiteral("txtVerification"))->toPlainText().isEmpty());
}

TEST_F(StageMeasureTest, AFailedSaveIsReportedAndWritesNoRowAtAll)
{
    AddSavings(1, QStringLiteral("Lighting"), 1, 2, 100, 10);
    AddSavings(2, QStringLiteral("Chiller"), 2, 2, 200, 20);
    // ABORT undoes only the INSERT that raised it; statements already run in the same transaction
    // stay. The count of 0 further down therefore holds only if the save itself takes back the row
    // of measure 1.
    Exec(QStringLiteral("CREATE TRIGGER FailSecond BEFORE INSERT ON InstallMeasure WHEN NEW.ID = 2 "
                        "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    auto* page = Shown<frmInstallMeasure>("frmInstallMeasure");
    Script().AnswerMsgBox(vbOK);
    Press(page, QStringLiteral("cmdOK"));
    ASSERT_EQ(Script().MsgBoxes().size(), 1);
    EXPECT_TRUE(Script().MsgBoxes()[0].prompt.startsWith(QStringLiteral("The measures could not be saved:")));
    // The one message of a failed save, as every page gives it.
    EXPECT_EQ(Script().MsgBoxes()[0].prompt.toStdString(), "The measures could not be saved:\ndisk full");
    EXPECT_EQ(Script().MsgBoxes()[0].icon().toStdString(), MsgBoxIconText(vbCritical).toStdString());
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM InstallMeasure")).toInt(), 0);
    // The page stays open after the failure, so the user still has the edits and can try again.
    EXPECT_TRUE(page->isVisible());
}

TEST_F(StageMeasureTest, EditMeasureParametersOpensTheWizardOfTheRouteTable)
{
    // Fake sheets record how they were opened without running a real wizard, so the test sees the
    // route chosen and the arguments passed and nothing of the wizard's own work.
    FakePages fakes({QStringLiteral("frmCalcSavings1"), QStringLiteral("frmLighting1")});
    AddSite(5, QStringLiteral("North Site"));
    AddSavings(1, QStringLiteral("Lighting"), 1, 1, 100, 10);
    AddSavings(2, QStringLiteral("Boiler"), 4, 1, 0, 10);
    Exec(QStringLiteral("UPDATE Measure SET SiteID = 5 WHERE ID = 1"));

    auto* page = Shown<frmInstallMeasure>("frmInstallMeasure");
    Press(page, QStringLiteral("cmdMeasure"));
    auto* sheet = qobject_cast<FakePage*>(FindLoadedForm(QStringLiteral("frmCalcSavings1")));
    ASSERT_NE(sheet, nullptr);
    // One display was made, with four arguments. The 5 is the site given to measure 1 above; the
    // other three are all 1 for this measure, so this line alone would not notice two of them
    // being swapped.
    EXPECT_EQ(sheet->displays, (QList<QList<qint16>>{{1, 1, 5, 1}}));
    EXPECT_TRUE(page->isHidden());
    // The stage page has to be on top of the stack while it is hidden, because that is how going
    // back from the wizard finds the page to show.
    EXPECT_EQ(StackedFormName(NavigationStackTop()), QStringLiteral("frmInstallMeasure"));
    // Saved before the wizard opened.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM InstallMeasure")).toInt(), 2);

    // Back from the wizard; a refused pair shows its message and stays.
    GoBack(sheet);
    ProcessEvents();
    ASSERT_TRUE(page->isVisible());
    // The boiler pairs type 4 with method 1, a pair with no wizard to open. The refusal comes as a
    // message and the page is not hidden, so nothing needs to be undone.
    List(page)->setCurrentIndex(1);
    Script().AnswerMsgBox(vbOK);
    Press(page, QStringLiteral("cmdMeasure"));
    EXPECT_EQ(Script().LastPrompt(), QStringLiteral("Reference Tables can not be used for boiler replacement."));
    EXPECT_TRUE(page->isVisible());
}

// Back from a measure's wizard, with or without its M&V plan, the stage
// measure page shows the measure that was edited, not the first one.
TEST_F(StageMeasureTest, BackFromAWizardAndItsPlanThePageShowsTheMeasureEdited)
{
    // Only the cooling wizard is a fake. The plan's two sheets are the real pages, which is why
    // the loop below has to fill them in and press their OK buttons.
    FakePages wizard({QStringLiteral("frmHVACClgUnit1")});
    AddSite(5, QStringLiteral("North Site"));
    AddSavings(1, QStringLiteral("Lighting"), 1, 2, 100, 10);
    AddSavings(2, QStringLiteral("Chiller"), 2, 2, 2000, 200);
    AddSavings(3, QStringLiteral("Motors"), 7, 2, 300, 30);
    // Each case goes through wizard, optional plan and return for one stage. The level has to
    // agree with the page, since it is set in the global before the page opens and also decides
    // which button and label are used.
    struct Case {
        const char* what;
        int level;
        const char* page;
        bool plan; // the M&V plan written after the wizard
    };
    const Case cases[] = {
        {"installation, with the plan", 3, "frmInstallMeasure", true},
        {"installation, without the plan", 3, "frmInstallMeasure", false},
        {"first year, with the plan", 4, "frmYear1Measure", true},
    };
    // The plan's sheets are left with their approaches unchosen.
    Script().AnswerMsgBoxesContaining(QStringLiteral("You have not filled in"), vbYes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stage is global state that the pages and the end of the wizard share, so it is set
        // before the page is loaded.
        SubmittalLevel = c.level;
        Page* page = LoadAs<Page>(QString::fromLatin1(c.page));
        ShowForm(page);
        ProcessEvents();
        // Real key and mouse events need an active window for focus to work, so the test stops
        // here if the window does not become active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(page));
        // The second measure, chosen with the keys, and its wizard opened with the mouse.
        List(page)->setFocus();
        // The page opens on position 0, and one Down moves it to position 1, the chiller. Taking a
        // measure other than the first is what makes a wrong return visible.
        QTest::keyClick(List(page), Qt::Key_Down);
        ASSERT_EQ(List(page)->currentText(), QStringLiteral("Chiller"));
        // The same action has a different button name on each page: cmdMeasure at level 3 and
        // cmdMeasures at level 4.
        QTest::mouseClick(Find<QPushButton>(page, QString::fromLatin1(c.level == 3 ? "cmdMeasure" : "cmdMeasures")),
                          Qt::LeftButton);
        ProcessEvents();
        Page* sheet = FindLoadedForm(QStringLiteral("frmHVACClgUnit1"));
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(page->isHidden());

        // The wizard's last OK: the M&V notice of a measured measure offers the plan.
        Script().AnswerMsgBox(c.plan ? vbYes : vbNo);
        FinishMeasureEntry(sheet, 2);
        ProcessEvents();
        // Without the plan the return comes straight from the wizard; with it, two more pages open
        // and close in between, and the stage page must still remember its measure.
        if (c.plan) {
            Page* first = FindLoadedForm(QStringLiteral("frmMnV1"));
            ASSERT_NE(first, nullptr);
            ASSERT_TRUE(first->isVisible());
            Find<QLineEdit>(first, QStringLiteral("txtName"))->setText(QStringLiteral("Ana Ruiz"));
            Find<QLineEdit>(first, QStringLiteral("txtPhone"))->setText(QStringLiteral("555-0100"));
            QTest::mouseClick(Find<QPushButton>(first, QStringLiteral("cmdOK")), Qt::LeftButton);
            ProcessEvents();
            Page* second = FindLoadedForm(QStringLiteral("frmMnV2"));
            ASSERT_NE(second, nullptr);
            ASSERT_TRUE(second->isVisible());
            QTest::mouseClick(Find<QPushButton>(second, QStringLiteral("cmdOK")), Qt::LeftButton);
            ProcessEvents();
            EXPECT_EQ(FindLoadedForm(QStringLiteral("frmMnV2")), nullptr);
        }
        ASSERT_TRUE(page->isVisible());
        EXPECT_EQ(List(page)->currentText(), QStringLiteral("Chiller"));
        // The figure is checked as well as the list, because the list could name the chiller while
        // the labels still showed the first measure. Its 2,000 cannot be mistaken for the 100 of
        // the lighting.
        if (c.level == 3)
            EXPECT_EQ(Text(page, "lblSavings"), QStringLiteral("2,000"));
        else
            EXPECT_EQ(Text(page, "lblMeasEstKWh"), QStringLiteral("2,000"));
        UnloadForm(page);
        ProcessEvents();
        // The next case must not find pages of this one on the navigation stack, or its return
        // could lead to the wrong page.
        ResetFormStack();
    }
}

TEST_F(StageMeasureTest, NextAndPreviousWalkTheListAndGuidedEntryPressesOKAfterTheLast)
{
    AddSavings(1, QStringLiteral("One"), 1, 2, 100, 10);
    auto* page = Shown<frmInstallMeasure>("frmInstallMeasure");
    EXPECT_TRUE(Find<QPushButton>(page, QStringLiteral("cmdNextPage"))->isEnabled());
    // With a single measure there is no position 1, so the selection stays at 0. What the press
    // changes is the buttons: Next goes off and Previous comes on.
    Press(page, QStringLiteral("cmdNextPage"));
    EXPECT_EQ(page->SelectedPosition(), 0);
    EXPECT_TRUE(Find<QPushButton>(page, QStringLiteral("cmdPreviousPage"))->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(page, QStringLiteral("cmdNextPage"))->isEnabled());
    UnloadForm(page);
    ProcessEvents();

    // Guided entry from the hub: each measure's prompts, then the question.
    AddSavings(2, QStringLiteral("Two"), 2, 2, 200, 20);
    EntryMethod = 1;
    Script().CancelPrompt(); // project name
    Script().CancelPrompt(); // project number
    auto* hub = LoadAs<StageScope>(QStringLiteral("frmInstallScope"));
    ProcessEvents();
    // The answers for both measures are queued up front because the one press below runs through
    // the whole walk. Each round takes a tick, a text and a No to the question whether to go on
    // with the same measure; the No moves the walk forward.
    for (int i = 0; i < 2; ++i) {
        Script().AnswerPromptCheck(true);
        Script().AnswerPromptText(QStringLiteral("Verified on site ") + QString::number(i + 1));
        Script().AnswerMsgBox(vbNo);
    }
    Press(hub, QStringLiteral("cmdMeasure"));
    // Exactly two questions, one for each measure. After the No for the last one OK is pressed
    // without a user, which saves the rows and brings the hub back.
    EXPECT_EQ(Script().MsgBoxes().size(), 2);
    EXPECT_EQ(Script().MsgBoxes()[0].prompt, QStringLiteral("Would you like to continue working on this measure?"));
    EXPECT_TRUE(hub->isVisible());
    EXPECT_EQ(Value(QStringLiteral("SELECT Verification FROM InstallMeasure WHERE ID = 2")).toString(),
              QStringLiteral("Verified on site 2"));
    EXPECT_EQ(Text(hub, "lblLoadVer"), QStringLiteral("All Measures Verified"));
}

TEST_F(StageMeasureTest, TheInstallationHubShowsTheVerificationStatusAfterLoadAndReturn)
{
    AddSavings(1, QStringLiteral("Lighting"), 1, 2, 100, 10);
    AddSavings(2, QStringLiteral(""), 1, 2, 100, 10); // unnamed: left out
    AddSavings(3, QStringLiteral("Chiller"), 2, 2, 300, 30);
    Exec(QStringLiteral("INSERT INTO InstallMeasure (ID, Verified) VALUES (1, 1)"));
    auto* hub = LoadAs<StageScope>(QStringLiteral("frmInstallScope"));
    ProcessEvents();
    // Measure 1 is verified and the unnamed one is left out, so the missing row of measure 3 alone
    // decides this text.
    EXPECT_EQ(Text(hub, "lblLoadVer"), QStringLiteral("All Measures Not Verified"));

    Script().AnswerMsgBox(vbOK); // the unnamed measure
    Press(hub, QStringLiteral("cmdMeasure"));
    auto* page = qobject_cast<frmInstallMeasure*>(FindLoadedForm(QStringLiteral("frmInstallMeasure")));
    ASSERT_NE(page, nullptr);
    // Next goes from position 0 to position 1, which is measure 3 because the unnamed measure 2 is
    // not listed. The tick that follows therefore belongs to the measure still unverified.
    Press(page, QStringLiteral("cmdNextPage"));
    Find<QCheckBox>(page, QStringLiteral("chkVerified"))->setChecked(true);
    // Unsaved edits do not count; Cancel leaves the status as stored.
    EXPECT_FALSE(frmInstallMeasure::isLoadVerified());
    Press(page, QStringLiteral("cmdOK"));
    ProcessEvents();
    EXPECT_TRUE(hub->isVisible());
    // The label was written when the hub loaded, so it can only read "Verified" here if the hub
    // works out the status again on return, after the page has saved.
    EXPECT_EQ(Text(hub, "lblLoadVer"), QStringLiteral("All Measures Verified"));
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmInstallMeasure")), nullptr);
}

// The operating hub's "Measure Load Verification" box says what the
// installation hub says, for the same project.
TEST_F(StageMeasureTest, BothHubsShowTheVerificationStatus)
{
    AddSavings(1, QStringLiteral("Lighting"), 1, 2, 100, 10);
    AddSavings(3, QStringLiteral("Chiller"), 2, 2, 300, 30);
    Exec(QStringLiteral("INSERT INTO InstallMeasure (ID, Verified) VALUES (1, 1)"));
    for (const char* verified : {"0", "1"}) {
        // The second pass finds the row of the first already there, so a plain INSERT would fail
        // on the ID; replacing it changes only the status between passes.
        Exec(QStringLiteral("INSERT OR REPLACE INTO InstallMeasure (ID, Verified) VALUES (3, %1)")
                 .arg(QLatin1String(verified)));
        QStringList shown;
        for (const char* name : {"frmInstallScope", "frmYear1Scope"}) {
            auto* hub = LoadAs<StageScope>(QLatin1String(name));
            ProcessEvents();
            shown << Text(hub, "lblLoadVer");
            // The first hub is gone before the second opens, so each label comes from a fresh load
            // and not from a hub left over with an older status.
            UnloadAllForms();
            ProcessEvents();
        }
        const QString expected = QLatin1String(verified) == QLatin1String("1")
                                     ? QStringLiteral("All Measures Verified")
                                     : QStringLiteral("All Measures Not Verified");
        EXPECT_EQ(shown, (QStringList{expected, expected}));
    }
}

// ---------------------------------------------------------------- first-year savings

TEST_F(StageMeasureTest, TypedActualSavingsGiveActualKWhAndAScaledIncentive)
{
    AddSavings(1, QStringLiteral("Lighting"), 1, 2, 1234.4, 617.2);
    auto* page = Shown<frmYear1Measure>("frmYear1Measure");
    auto* box = Find<QLineEdit>(page, QStringLiteral("txtMeasActKWh"));
    EXPECT_EQ(box->text(), QStringLiteral("1,234"));
    EXPECT_EQ(Text(page, "lblMeasEstKWh"), QStringLiteral("1,234"));
    EXPECT_EQ(Text(page, "lblMeasEstSav"), QStringLiteral("$617.20"));
    // The estimate left as shown keeps its exact value.
    EXPECT_EQ(page->Records().at(0).ActualSavedKWh, 1234.4);
    // Another number is typed first to move the record away from the estimate. Typing 1234, the
    // estimate as displayed but without its comma, then has to bring back 1234.4 and not store
    // 1234.
    box->setText(QStringLiteral("123"));
    EXPECT_EQ(page->Records().at(0).ActualSavedKWh, 123.0);
    box->setText(QStringLiteral("1234"));
    EXPECT_EQ(page->Records().at(0).ActualSavedKWh, 1234.4);

    box->setText(QStringLiteral("1,300"));
    const auto& r = page->Records().at(0);
    EXPECT_EQ(r.ActualSavedKWh, 1300.0);
    EXPECT_EQ(r.ActualKWh, 10000 - 1300.0);
    // The incentive scales with the savings: 617.2 / 1234.4 is 0.5 dollars for each kWh, and 0.5 x
    // 1300 = 650. Actual use is the baseline less the typed savings, 10000 - 1300 = 8700.
    const double exact = 617.2 * 1300 / 1234.4; // 650.0
    EXPECT_NEAR(frmYear1Measure::CalcActualIncentive(r), exact, 1e-9);
    EXPECT_EQ(Text(page, "lblMeasActSav"), QStringLiteral("$650.00"));
    page->SaveData();
    EXPECT_EQ(Value(QStringLiteral("SELECT SavedKWh FROM Year1Measure WHERE ID = 1")).toDouble(), 1300.0);
    EXPECT_EQ(Value(QStringLiteral("SELECT ActualKWh FROM Year1Measure WHERE ID = 1")).toDouble(), 8700.0);
    // The row holds the amount rounded to the cent, while CalcActualIncentive above gives the
    // unrounded one, so the expected value is rounded here too.
    EXPECT_EQ(Value(QStringLiteral("SELECT Incentive FROM Year1Measure WHERE ID = 1")).toDouble(),
              std::round(exact * 100) / 100);

    // Typed at the end of a grouped number, and letters refused: a comma
    // out of its place is read as no number, the savings stay as they were.
    box->setText(QStringLiteral("1,234"));
    box->setFocus();
    // The caret goes to the end without selecting, so the 5 is appended and gives "1,2345". With
    // the text selected it would replace the number and the case would be lost.
    box->end(false);
    for (const QChar c : QStringLiteral("5x")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(box, &press);
    }
    EXPECT_EQ(box->text(), QStringLiteral("1,2345"));
    EXPECT_EQ(page->Records().at(0).ActualSavedKWh, 1234.4);

    // A cleared box: no savings, actual use back at the baseline, no incentive.
    box->clear();
    // An empty box means zero savings and is not treated like a malformed text: the record
    // changes, to 10000 - 0, where a misplaced comma leaves it alone.
    EXPECT_EQ(page->Records().at(0).ActualKWh, 10000.0);
    EXPECT_EQ(Text(page, "lblMeasActSav"), QStringLiteral("$0.00"));
}

// Key by key, the actual incentive follows every well-formed number typed
// and shows nothing while the box holds a text that is refused, never a
// figure computed from an earlier text.
TEST_F(StageMeasureTest, TheActualIncentiveShowsNothingComputedFromARefusedText)
{
    // An incentive of 80 for 1000 kWh makes 0.08 for each kWh, so 3 gives 0.24 and 3,500 gives
    // 280.00. The different amounts show which text a figure was computed from.
    AddSavings(1, QStringLiteral("Lighting"), 1, 2, 1000, 80);
    auto* page = Shown<frmYear1Measure>("frmYear1Measure");
    ASSERT_TRUE(QTest::qWaitForWindowActive(page));
    auto* box = Find<QLineEdit>(page, QStringLiteral("txtMeasActKWh"));
    // The click selects the number shown, so the first key replaces it; otherwise the 3 would be
    // typed into the existing "1,000".
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(3, box->height() / 2));
    ProcessEvents();
    // The steps follow on from one another in one box. "3,50,00" has seven characters, so six
    // Backspaces leave the "3" and its figure must return; the comma then blanks the label until
    // ",500" completes a good number.
    const struct {
        const char* keys; // typed, or "<" for a Backspace
        const char* text;
        const char* incentive;
    } steps[] = {
        {"3", "3", "$0.24"},          {",", "3,", ""}, {"50,00", "3,50,00", ""}, {"<<<<<<", "3", "$0.24"},
        {",500", "3,500", "$280.00"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        for (const char* key = step.keys; *key; ++key) {
            if (*key == '<')
                QTest::keyClick(box, Qt::Key_Backspace);
            else
                QTest::keyClicks(box, QString(QLatin1Char(*key)));
        }
        EXPECT_EQ(box->text(), QLatin1String(step.text));
        EXPECT_EQ(Text(page, "lblMeasActSav"), QLatin1String(step.incentive));
    }
}

TEST_F(StageMeasureTest, AnEditedActualSavingShowsGroupedOnceTheBoxIsLeft)
{
    AddSavings(1, QStringLiteral("Lighting"), 1, 2, 1234.4, 617.2);
    auto* page = Shown<frmYear1Measure>("frmYear1Measure");
    auto* box = Find<QLineEdit>(page, QStringLiteral("txtMeasActKWh"));
    // Regrouping rewrites the box, which must not disturb the record. For 1234 the text becomes
    // "1,234", which still stands for the estimate, so the saved value stays 1234.4 and is not cut
    // to 1234.
    const struct {
        const char* typed;
        const char* shown;
        double saved;
    } cases[] = {
        {"35000", "35,000", 35000},
        {"123", "123", 123},
        {"1234", "1,234", 1234.4}, // the estimate as shown keeps its exact value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        box->setText(QLatin1String(c.typed));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        // The event is sent directly, so the regrouping runs even though the focus does not really
        // move to another widget.
        QCoreApplication::sendEvent(box, &out);
        EXPECT_EQ(box->text(), QLatin1String(c.shown));
        EXPECT_EQ(page->Records().at(0).ActualSavedKWh, c.saved);
    }
}

// The actual savings box with the mouse and keys: a click selects the
// number shown, so typing replaces it; typed into the number instead, the
// text is no well-formed number and OK, Tab, Enter and closing the window
// refuse it with a message that names the box, never storing some other
// number; Cancel leaves.
TEST_F(StageMeasureTest, ActualSavingsTypedIntoTheBoxAreTheNumberTyped)
{
    struct Case {
        const char* what;
        bool home; // the caret moved to the start after the click
        const char* typed;
        const char* text; // the box's text afterwards
        bool refused;
        double recorded; // the measure's actual savings: the last well-formed number typed
        double stored;   // Year1Measure.SavedKWh after OK; -1: no row written
    };
    // The recorded column follows the keys one at a time. For "12,34" the texts 1 and 12 are
    // numbers and the later ones are not, so 12 remains. In the first case each longer text is a
    // number again, and the last one, 35000, stands.
    const Case cases[] = {
        {"typed over the number", false, "35000", "35000", false, 35000, 35000},
        // On the way "336,792" was a number; "3500036,792" is none.
        {"typed in front of the number", true, "35000", "3500036,792", true, 336792, -1},
        {"grouped as it should be", false, "1,234.5", "1,234.5", false, 1234.5, 1234.5},
        {"a comma out of its place", false, "12,34", "12,34", true, 12, -1},
    };
    // This is a standing answer for any message with these words, because the number of refusals
    // differs from case to case; the counts below check how many really came.
    Script().AnswerMsgBoxesContaining(QStringLiteral("is not a number."), vbOK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(QStringLiteral("DELETE FROM Measure"));
        // The first-year rows go as well as the measures, so the page starts from the estimate of
        // 36,792 and the final query can see only a row written by this case.
        Exec(QStringLiteral("DELETE FROM Year1Measure"));
        AddSavings(1, QStringLiteral("Lighting"), 1, 2, 36792, 1000);
        auto* page = Shown<frmYear1Measure>("frmYear1Measure");
        ASSERT_TRUE(QTest::qWaitForWindowActive(page));
        auto* box = Find<QLineEdit>(page, QStringLiteral("txtMeasActKWh"));
        ASSERT_EQ(box->text(), QStringLiteral("36,792"));
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(3, box->height() / 2));
        ProcessEvents();
        EXPECT_EQ(box->selectedText(), QStringLiteral("36,792"));
        // Home drops the selection and puts the caret in front, so the keys are inserted before
        // "36,792" instead of replacing it.
        if (c.home)
            QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(page->Records().at(0).ActualSavedKWh, c.recorded);

        // The script's record grows over all the cases, so the refusals are counted from this
        // starting point.
        const qsizetype shown = Script().MsgBoxes().size();
        if (c.refused) {
            for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
                QTest::keyClick(box, key);
                ProcessEvents();
            }
        }
        QTest::mouseClick(Find<QPushButton>(page, QStringLiteral("cmdOK")), Qt::LeftButton);
        ProcessEvents();
        if (c.refused) {
            // Three refusals: one for Tab, one for Return and one for the click on OK. Each
            // attempt must give its own message and just one.
            ASSERT_EQ(Script().MsgBoxes().size(), shown + 3);
            EXPECT_EQ(Script().LastPrompt(),
                      QStringLiteral("Actual energy savings: \"") + QString::fromLatin1(c.text)
                          + QStringLiteral("\" is not a number.\nType the number with commas only between groups of "
                                           "three digits, as in 1,234.5."));
            EXPECT_TRUE(box->hasFocus());
            // The refused text is selected again, so the user's next keys replace it. The record
            // still holds the last good number, which is not what the box shows, and that is why
            // saving at this point has to be refused.
            EXPECT_EQ(box->selectedText(), QString::fromLatin1(c.text));
            EXPECT_EQ(page->Records().at(0).ActualSavedKWh, c.recorded);
            // Closing the window, which saves what the page shows, is refused too.
            page->close();
            ProcessEvents();
            EXPECT_TRUE(page->isVisible());
            ASSERT_EQ(Script().MsgBoxes().size(), shown + 4);
            // Cancel keeps nothing and may leave.
            QTest::mouseClick(Find<QPushButton>(page, QStringLiteral("cmdCancel")), Qt::LeftButton);
            ProcessEvents();
            // Cancel adds no fifth message although the box still holds the refused text, because
            // it stores nothing and has no need of a number.
            EXPECT_EQ(Script().MsgBoxes().size(), shown + 4);
        } else {
            EXPECT_EQ(Script().MsgBoxes().size(), shown);
        }
        EXPECT_EQ(FindLoadedForm(QStringLiteral("frmYear1Measure")), nullptr);
        const QVariant stored = Value(QStringLiteral("SELECT SavedKWh FROM Year1Measure WHERE ID = 1"));
        // A negative expectation stands for no row at all. Turning the result into a number would
        // give 0 for a missing row, so validity and null are tested instead.
        if (c.stored < 0)
            EXPECT_FALSE(stored.isValid() && !stored.isNull()) << stored.toString().toStdString();
        else
            EXPECT_EQ(stored.toDouble(), c.stored);
    }
}

TEST_F(StageMeasureTest, AnIncentiveThatDoesNotComeOutEvenIsStoredToTheCent)
{
    AddSavings(1, QStringLiteral("Lighting"), 1, 2, 1234.4, 500);
    auto* page = Shown<frmYear1Measure>("frmYear1Measure");
    Find<QLineEdit>(page, QStringLiteral("txtMeasActKWh"))->setText(QStringLiteral("1300"));
    page->SaveData();
    // 500 x 1300 / 1234.4 = 526.5716...
    EXPECT_EQ(Text(page, "lblMeasActSav"), QStringLiteral("$526.57"));
    // The column must hold 526.57 and not the longer quotient. The comparison allows for the last
    // bits of a double, which is far less than the difference between the two.
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT Incentive FROM Year1Measure WHERE ID = 1")).toDouble(), 526.57);
}

TEST_F(StageMeasureTest, AReferenceTablesMeasureStartsFromItsEstimatesWithTheBoxClosed)
{
    AddSavings(1, QStringLiteral("Reference lighting"), 1, 1, 400, 40);
    // The last argument gives this measure approach 1 in place of the default 2. With method 2
    // alone the box would be open for typing; it is the approach that closes it here and changes
    // the caption.
    AddSavings(2, QStringLiteral("Calculated chiller"), 2, 2, 500, 50, 1);
    // The stored figures are made to differ from the estimates of 400 and 40, so the test can tell
    // which of the two the page took.
    Exec(QStringLiteral("INSERT INTO Year1Measure (ID, ActualKWh, SavedKWh, Incentive, Verification) "
                        "VALUES (1, 1, 999, 99, 'old')"));
    DataChanged = false;
    auto* page = Shown<frmYear1Measure>("frmYear1Measure");
    // The page has replaced the stored 999 by the estimate on its own, so what it holds differs
    // from the database and counts as changed although nobody has typed.
    EXPECT_TRUE(DataChanged);
    auto* box = Find<QLineEdit>(page, QStringLiteral("txtMeasActKWh"));
    EXPECT_EQ(box->text(), QStringLiteral("400"));
    EXPECT_FALSE(box->isEnabled());
    // The figures start from the estimates; the description is the one typed.
    EXPECT_EQ(Find<QPlainTextEdit>(page, QStringLiteral("txtVerification"))->toPlainText(), QStringLiteral("old"));
    EXPECT_EQ(Text(page, "lblCap"),
              QStringLiteral("Revised project incentive will be limited to 110% of approved application incentive."));
    List(page)->setCurrentIndex(1);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(Text(page, "lblCap"),
              QStringLiteral("Savings verification is not necessary for calculated savings measures."));
}

// What the user types to describe a reference-tables measure's load
// verification stays with it through saving and the next load.
TEST_F(StageMeasureTest, AReferenceTablesMeasureKeepsTheLoadVerificationTypedForIt)
{
    AddSavings(1, QStringLiteral("Reference lighting"), 1, 1, 400, 40);
    auto* page = Shown<frmYear1Measure>("frmYear1Measure");
    Find<QPlainTextEdit>(page, QStringLiteral("txtVerification"))->setPlainText(QStringLiteral("Meters read in May"));
    // Save and load are done twice over: loading resets the figures of this measure to its
    // estimates, and the second save proves that neither that reset nor the writing of it takes
    // the text along.
    Press(page, QStringLiteral("cmdSave"));
    EXPECT_EQ(Value(QStringLiteral("SELECT Verification FROM Year1Measure WHERE ID = 1")).toString(),
              QStringLiteral("Meters read in May"));
    page->LoadData();
    EXPECT_EQ(Find<QPlainTextEdit>(page, QStringLiteral("txtVerification"))->toPlainText(),
              QStringLiteral("Meters read in May"));
    page->SaveData();
    EXPECT_EQ(Value(QStringLiteral("SELECT Verification FROM Year1Measure WHERE ID = 1")).toString(),
              QStringLiteral("Meters read in May"));
    EXPECT_EQ(Value(QStringLiteral("SELECT SavedKWh FROM Year1Measure WHERE ID = 1")).toDouble(), 400.0);
}

TEST_F(StageMeasureTest, AGasMeasureKeepsItsEstimatedIncentiveWhetherShownOrNot)
{
    // Both measures save 0 kWh, so the ratio of actual to estimated kWh used for other measures
    // would be 0 / 0 here. The estimated incentive is kept as it stands instead.
    AddSavings(1, QStringLiteral("Boiler one"), 4, 2, 0, 300);
    AddSavings(2, QStringLiteral("Boiler two"), 4, 2, 0, 450);
    MakeGas(1, 1000);
    MakeGas(2, 1500);
    auto* page = Shown<frmYear1Measure>("frmYear1Measure"); // shows the first only
    EXPECT_EQ(Text(page, "lblMeasActSav"), QStringLiteral("$300.00"));
    page->SaveData();
    EXPECT_EQ(Value(QStringLiteral("SELECT Incentive FROM Year1Measure WHERE ID = 1")).toDouble(), 300.0);
    // The second boiler is saved without having been displayed, so its amount has to be right from
    // loading alone and cannot depend on a display filling it in.
    EXPECT_EQ(Value(QStringLiteral("SELECT Incentive FROM Year1Measure WHERE ID = 2")).toDouble(), 450.0);
    EXPECT_EQ(Value(QStringLiteral("SELECT SavedTherm FROM Year1Measure WHERE ID = 2")).toDouble(), 1500.0);
    EXPECT_EQ(Value(QStringLiteral("SELECT UnitType FROM Year1Measure WHERE ID = 2")).toInt(), 1);
    // The total covers displayed and undisplayed measures alike: 300 + 450 = 750.
    EXPECT_DOUBLE_EQ(page->GetTotalActualIncentive(), 750.0);
}

TEST_F(StageMeasureTest, TheCapLabelShowsFromADollarBelowOneHundredTenPercent)
{
    // The limit is 110% of the approved 10000, that is 11000, and the label starts a dollar below
    // it. At exactly 10999.00 it is still hidden; at 10999.50 it shows.
    const struct {
        double incentive;
        bool shown;
    } cases[] = {{10999.00, false}, {10999.50, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.incentive);
        Exec(QStringLiteral("DELETE FROM Measure"));
        // AddSavings adds measure 1 anew in each case, so its link to the project has to go
        // together with the measure itself.
        Exec(QStringLiteral("DELETE FROM ProjectMeasure"));
        Exec(QStringLiteral("UPDATE Project SET AppIncentive = 10000"));
        AddSavings(1, QStringLiteral("Lighting"), 1, 2, 1000, c.incentive);
        auto* page = Shown<frmYear1Measure>("frmYear1Measure");
        // This reads the label's own hidden flag, so the result does not depend on whether the
        // window around it is on screen.
        EXPECT_EQ(!Find<QLabel>(page, QStringLiteral("lblCap"))->isHidden(), c.shown);
        UnloadForm(page);
        ProcessEvents();
    }
}

// ---------------------------------------------------------------- the first-year hub

TEST_F(StageMeasureTest, OpeningTheFirstYearHubMakesAFirstYearRowForEveryMeasure)
{
    AddSavings(1, QStringLiteral("Lighting"), 1, 2, 1234.4, 617.2);
    AddSavings(2, QStringLiteral("Boiler"), 4, 2, 0, 300);
    MakeGas(2, 1000);
    AddSavings(3, QStringLiteral("Reference cooling"), 2, 1, 500, 50);
    // Measure 3 already has a row, with figures unlike its estimates and a text of its own. It
    // shows which parts of an existing row the hub rewrites and which it keeps.
    Exec(QStringLiteral("INSERT INTO Year1Measure (ID, ActualKWh, SavedKWh, Incentive, Verification) "
                        "VALUES (3, 1, 999, 99, 'old')"));
    // In guided entry: only the hub's own name and number prompts, and the
    // entry method is as it was afterwards.
    EntryMethod = 1;
    Script().CancelPrompt();
    Script().CancelPrompt();
    auto* hub = LoadAs<StageScope>(QStringLiteral("frmYear1Scope"));
    ProcessEvents();
    // Only the hub's two prompts may appear. The measure page is loaded in the background during
    // guided entry, and it must not ask its own questions for each measure while nobody can see
    // it.
    EXPECT_EQ(Script().Prompts().size(), 2);
    EXPECT_TRUE(Script().MsgBoxes().isEmpty());
    EXPECT_EQ(EntryMethod, 1);
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmYear1Measure")), nullptr);
    EXPECT_TRUE(Find<QWidget>(hub, QStringLiteral("picMessage"))->isHidden());
    EXPECT_TRUE(Find<QPushButton>(hub, QStringLiteral("cmdMeasure"))->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(hub, QStringLiteral("cmdExpressEntry"))->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(hub, QStringLiteral("cmdNextPage"))->isEnabled());

    // Two rows are new and the third is the one that was there, rewritten and not added a second
    // time.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Year1Measure")).toInt(), 3);
    EXPECT_EQ(Value(QStringLiteral("SELECT SavedKWh FROM Year1Measure WHERE ID = 1")).toDouble(), 1234.4);
    EXPECT_EQ(Value(QStringLiteral("SELECT Incentive FROM Year1Measure WHERE ID = 1")).toDouble(), 617.2);
    // Until something is typed the actual savings equal the estimate, so actual use is 10000 -
    // 1234.4 = 8765.6 and the incentive above stays at its full 617.20.
    EXPECT_EQ(Value(QStringLiteral("SELECT ActualKWh FROM Year1Measure WHERE ID = 1")).toDouble(), 10000 - 1234.4);
    EXPECT_EQ(Value(QStringLiteral("SELECT Incentive FROM Year1Measure WHERE ID = 2")).toDouble(), 300.0);
    // The reference-tables measure is rewritten from its estimates, its
    // load-verification text kept.
    EXPECT_EQ(Value(QStringLiteral("SELECT SavedKWh FROM Year1Measure WHERE ID = 3")).toDouble(), 500.0);
    EXPECT_EQ(Value(QStringLiteral("SELECT Verification FROM Year1Measure WHERE ID = 3")).toString(),
              QStringLiteral("old"));
}

TEST_F(StageMeasureTest, TheFirstYearHubLoadsItsStagePagesHiddenWithItsButtonsOff)
{
    // The probes take the place of the real pages under the same names, so the hub opens them
    // without knowing. The lambda copies only a pointer, which stays good after the loop because
    // it points to a string literal.
    for (const char* name : {"frmYear1Measure", "frmYear1Report"})
        RegisterPage(QString::fromLatin1(name), [name] { return new ProbePage(QString::fromLatin1(name)); });
    ProbePage::calls.clear();
    ProbePage::seen.clear();
    AddSavings(1, QStringLiteral("Lighting"), 1, 2, 100, 10);
    EntryMethod = 1;
    Script().CancelPrompt();
    Script().CancelPrompt();
    auto* hub = LoadAs<StageScope>(QStringLiteral("frmYear1Scope"));
    ProcessEvents();
    // Guided entry was switched on as 1, yet both pages see 2 while they load; the hub changes the
    // method for the time of the loading and puts it back, as the check for 1 further down shows.
    EXPECT_EQ(ProbePage::seen, (QStringList{QStringLiteral("frmYear1Measure entry 2 shown 0 buttons 0 message 1"),
                                            QStringLiteral("frmYear1Report entry 2 shown 0 buttons 0 message 1")}));
    // The first page goes through project, load, save and unload before the second begins. The
    // project has to be named before the load, and the save must come before the unload so that
    // the rows get written.
    EXPECT_EQ(ProbePage::calls,
              (QStringList{QStringLiteral("project 1"), QStringLiteral("load"), QStringLiteral("save"),
                           QStringLiteral("unload"), QStringLiteral("project 1"), QStringLiteral("load"),
                           QStringLiteral("save"), QStringLiteral("unload")}));
    EXPECT_EQ(EntryMethod, 1);
    EXPECT_TRUE(Find<QPushButton>(hub, QStringLiteral("cmdMeasure"))->isEnabled());
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmYear1Report")), nullptr);

    // A project without measures keeps the entry method while the pages load.
    UnloadForm(hub);
    ProcessEvents();
    // Only the links are deleted and the measure row stays, so the hub has to go by the measures
    // of the project and not by the table of measures as a whole.
    Exec(QStringLiteral("DELETE FROM ProjectMeasure"));
    ProbePage::seen.clear();
    Script().CancelPrompt();
    Script().CancelPrompt();
    LoadAs<StageScope>(QStringLiteral("frmYear1Scope"));
    ProcessEvents();
    // The test stops here on a wrong count, because the next line reads the first entry and would
    // otherwise reach outside the list.
    ASSERT_EQ(ProbePage::seen.size(), 2);
    // The blank after the 1 closes the number, so a value such as 12 would not match.
    EXPECT_TRUE(ProbePage::seen[0].startsWith(QStringLiteral("frmYear1Measure entry 1 ")));
}

TEST_F(StageMeasureTest, In2001ThePeakRowIsShownAndItsVerificationReadBack)
{
    // The year has to change before the page loads, since it decides whether the peak row is shown
    // and whether its verification is read from the table or taken as given.
    SetYearValues(2001);
    AddSavings(1, QStringLiteral("Lighting"), 1, 2, 100, 10);
    AddSavings(2, QStringLiteral("Boiler"), 4, 2, 0, 10);
    MakeGas(2, 500);
    // The two stored flags are set to opposite values, so a page that read the peak box from the
    // general one would be caught.
    Exec(QStringLiteral("INSERT INTO InstallMeasure (ID, Verified, PeakVerified) VALUES (1, 0, 1)"));
    // The reduction of 12.6 is displayed rounded, as 13.
    Exec(QStringLiteral("INSERT INTO MeasureDemand (ID, PeakReduction, Incentive) VALUES (1, 12.6, 0)"));
    auto* page = Shown<frmInstallMeasure>("frmInstallMeasure");
    auto* peak = Find<QCheckBox>(page, QStringLiteral("chkPeakVerified"));
    EXPECT_FALSE(peak->isHidden());
    EXPECT_TRUE(peak->isChecked());
    EXPECT_EQ(Text(page, "lblPeakSavings"), QStringLiteral("13"));
    // A gas measure has no peak to verify.
    DataChanged = false;
    List(page)->setCurrentIndex(1);
    EXPECT_FALSE(peak->isChecked());
    EXPECT_FALSE(peak->isEnabled());
    // Moving to the gas measure clears the shared box. That must change only the record now
    // displayed: measure 1 keeps its 1 although the box on screen is unticked.
    EXPECT_EQ(page->Records().at(0).PeakVerified, 1);
    EXPECT_EQ(page->Records().at(1).PeakVerified, 0);
}

} // namespace
