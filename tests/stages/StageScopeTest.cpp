// The two stage hubs: the project summary and counts on load, the approach
// row by programme year, the name and number edits in both databases and
// the count changes applied by Save.
#include "app/ApplicationWiring.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/ReportFuncs.h"
#include "shell/PageRegistry.h"
#include "shell/frmSubmitViewer.h"
#include "stages/frmStageScope.h"

#include "OwnFileTargets.h"
#include "PageFixture.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Opens a stage hub over a prepared project and drives it by script: a test queues dialog answers,
// presses a button, then checks labels, database rows and DataChanged. One class, StageScope,
// serves both hubs, so several tests loop over the two form names. Answers must be queued before
// the press, because the dialogs take them while it runs.
class StageScopeTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        SetYearValues(2003);
        EntryMethod = 2;
        ExpressEditActive = false;
    }
    void TearDown() override
    {
        // The script is cleared after the base tear-down, so a dialog shown during that step can
        // still draw on queued answers. DialogScript is one instance for the whole run; without
        // Reset, leftover answers and logs would reach the next test.
        PageTest::TearDown();
        DialogScript::Instance().Reset();
    }

    // Leaves the named project in the working database with the given numbers of customers and
    // sites, and returns the ID that the tests use for queries on both databases. The working
    // database is emptied before the load so that earlier rows do not mix in. A count of 0 adds no
    // rows.
    qint16 OpenProject(const QString& name, int customers, int sites)
    {
        const qint16 id = CreateProject(name, QStringLiteral("Bay Sponsor"), 1, QStringLiteral("Kestin Energy"));
        ClearWorkingDatabase();
        LoadStoredProject(name);
        for (int i = 0; i < customers; ++i)
            CreateCustomer(id);
        for (int i = 0; i < sites; ++i)
            CreateSite(id);
        // Cleared last, after the loading and adding of rows, so that a true found later can be
        // put down to the hub.
        DataChanged = false;
        return id;
    }

    static StageScope* Hub(const char* formName)
    {
        auto* hub = LoadAs<StageScope>(QString::fromLatin1(formName));
        ProcessEvents();
        return hub;
    }
    static QString Text(QWidget* hub, const char* name) { return Find<QLabel>(hub, QString::fromLatin1(name))->text(); }
    static QComboBox* List(QWidget* hub, const char* name) { return Find<QComboBox>(hub, QString::fromLatin1(name)); }
    // Runs one query on both databases and returns the working value first and the store value
    // second, so {2, 2} in an expectation means that both hold 2.
    static QList<QVariant> Both(const QString& sql, const QVariantList& params = {})
    {
        return {Value(sql, params, WorkingConnection), Value(sql, params, StoreConnection)};
    }
    static DialogScript& Script() { return DialogScript::Instance(); }
};

// With 2 customers and 3 sites the lists must hold exactly 2 and 3 entries, the highest one
// selected: a count can be kept or lowered here, but not raised.
TEST_F(StageScopeTest, BothHubsShowTheProjectAndOfferOnlyLowerCounts)
{
    const struct {
        const char* form;
        QString title;
        QString incentiveButton;
        bool approach;
        // The first-year hub brings the project's first-year rows and its
        // incentive statement up to date as it opens: a change of the project.
        bool changedOnOpening;
    } cases[] = {
        {"frmInstallScope", QStringLiteral("Installation Report"), QStringLiteral("View Incentive Calculation"), true,
         false},
        {"frmYear1Scope", QStringLiteral("Operating Report"), QStringLiteral("View Incentive Summary"), false, true},
    };
    OpenProject(QStringLiteral("North Plant"), 2, 3);
    Exec(QStringLiteral("UPDATE Project SET ApplicationID = 'NP-7 '"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        StageScope* hub = Hub(c.form);
        ASSERT_NE(hub, nullptr);
        EXPECT_FALSE(hub->isSubmitting);
        EXPECT_EQ(DataChanged, c.changedOnOpening);
        DataChanged = false;
        EXPECT_EQ(Text(hub, "lblFormTitle"), c.title);
        EXPECT_EQ(Text(hub, "lblProjectName"), QStringLiteral("North Plant"));
        EXPECT_EQ(Text(hub, "lblProjectNumber"), QStringLiteral("NP-7"));
        EXPECT_EQ(Text(hub, "lblSponsorName"), QStringLiteral("Bay Sponsor"));
        EXPECT_EQ(Find<QPushButton>(hub, QStringLiteral("cmdCalc"))->text(), c.incentiveButton);
        EXPECT_EQ(List(hub, "cmbNumCust")->count(), 2);
        EXPECT_EQ(List(hub, "cmbNumCust")->currentText(), QStringLiteral("2"));
        EXPECT_EQ(List(hub, "cmbNumSite")->count(), 3);
        EXPECT_EQ(List(hub, "cmbNumSite")->currentText(), QStringLiteral("3"));
        // A missing label counts as false: the first-year hub has no approach label at all,
        // whereas the installation hub in 2001 has one that is hidden.
        EXPECT_EQ(Find<QLabel>(hub, QStringLiteral("lblApproach")) != nullptr, c.approach);
        EXPECT_FALSE(Find<QPushButton>(hub, QStringLiteral("cmdExpressEntry"))->isEnabled());
    }
}

// Opens the installation hub twice, first under the 2003 set by SetUp and then under 2001. The y
// values are kept as plain numbers because the first hub is unloaded before the second opens.
// Widgets below the hidden row must sit exactly 24 pixels higher, so one at y 300 would move to
// 276.
TEST_F(StageScopeTest, In2001TheApproachRowIsHiddenAndTheRowsBelowMoveUp)
{
    OpenProject(QStringLiteral("North Plant"), 0, 0);
    StageScope* later = Hub("frmInstallScope");
    const int laterY = Find<QWidget>(later, QStringLiteral("cmdGenSubmittal"))->y();
    const int laterLabel = Find<QWidget>(later, QStringLiteral("Label3"))->y();
    EXPECT_FALSE(Find<QWidget>(later, QStringLiteral("cmdEditApproach"))->isHidden());
    EXPECT_EQ(Text(later, "lblApproach"), QStringLiteral("Unknown"));
    // A project with no customer.
    EXPECT_EQ(List(later, "cmbNumCust")->currentIndex(), -1);
    Script().AnswerMsgBox(vbOK);
    Press(later, QStringLiteral("cmdEditCustomer"));
    ASSERT_EQ(Script().MsgBoxes().size(), 1);
    EXPECT_EQ(Script().MsgBoxes()[0].prompt,
              QStringLiteral("You must set the number of customers before you can edit customer information."));
    UnloadForm(later);
    ProcessEvents();

    SetYearValues(2001);
    StageScope* hub = Hub("frmInstallScope");
    ASSERT_NE(hub, nullptr);
    // isHidden tells whether the widget itself was hidden; isVisible would be false as well while
    // a parent is not shown.
    for (const char* name : {"Label8", "lblApproach", "cmdEditApproach"})
        EXPECT_TRUE(Find<QWidget>(hub, QString::fromLatin1(name))->isHidden()) << name;
    EXPECT_EQ(Find<QWidget>(hub, QStringLiteral("cmdGenSubmittal"))->y(), laterY - 24);
    EXPECT_EQ(Find<QWidget>(hub, QStringLiteral("Label3"))->y(), laterLabel - 24);
}

// Both edits must arrive in the working database and the store without a press of Save. The number
// SP-1 is written to the store alone, so the duplicate check has to look there. It is stored with
// a trailing blank that the comparison must ignore.
TEST_F(StageScopeTest, NameAndNumberEditsReachBothDatabases)
{
    const qint16 id = OpenProject(QStringLiteral("North Plant"), 0, 0);
    CreateProject(QStringLiteral("South Plant"), QStringLiteral("Bay Sponsor"), 1, QStringLiteral("Kestin Energy"));
    Exec(QStringLiteral("UPDATE Project SET ApplicationID = 'SP-1 ' WHERE Name LIKE 'South Plant%'"), {},
         StoreConnection);
    Exec(QStringLiteral("UPDATE Project SET ApplicationID = 'NP-7 '"));

    // The first-year hub asks again after a duplicate name.
    StageScope* hub = Hub("frmYear1Scope");
    // Prompts and message boxes have separate queues, so what counts is the order within each
    // queue, not between them. The typed name differs from South Plant in case and outer blanks
    // and must still be a duplicate; the message quotes it trimmed but in the typed case.
    Script().AnswerPromptText(QStringLiteral(" south plant "));
    Script().AnswerMsgBox(vbOK);
    Script().AnswerPromptText(QStringLiteral("North Plant East "));
    Press(hub, QStringLiteral("cmdEditProjName"));
    ASSERT_EQ(Script().Prompts().size(), 2);
    EXPECT_EQ(Script().MsgBoxes()[0].prompt, QStringLiteral("A project named 'south plant' already exists"));
    EXPECT_EQ(Both(QStringLiteral("SELECT Name FROM Project WHERE ID = ?"), {id}),
              (QList<QVariant>{"North Plant East", "North Plant East"}));
    EXPECT_EQ(Text(hub, "lblProjectName"), QStringLiteral("North Plant East"));
    EXPECT_TRUE(DataChanged);

    // A duplicate number is asked again; an empty number is stored as one blank.
    DataChanged = false;
    // Reset empties the logs too, so index 0 below means the first dialog of the number edit.
    Script().Reset();
    Script().AnswerPromptText(QStringLiteral("SP-1"));
    Script().AnswerMsgBox(vbOK);
    // A null string here is still an OK with empty text; a cancel is a different reply, made by
    // CancelPrompt.
    Script().AnswerPromptText(QString());
    Press(hub, QStringLiteral("cmdEditProjNumber"));
    ASSERT_EQ(Script().Prompts().size(), 2);
    EXPECT_EQ(Script().Prompts()[0].prompt, QStringLiteral("Enter a new project number"));
    EXPECT_EQ(Script().Prompts()[0].defaultText, QStringLiteral("NP-7"));
    EXPECT_EQ(Script().MsgBoxes()[0].prompt, QStringLiteral("A project number 'SP-1' already exists"));
    EXPECT_EQ(Both(QStringLiteral("SELECT ApplicationID FROM Project WHERE ID = ?"), {id}),
              (QList<QVariant>{" ", " "}));
    EXPECT_TRUE(DataChanged);

    // The same number again, or a cancel, changes nothing.
    DataChanged = false;
    Script().Reset();
    // The stored number is now one blank, which equals an empty entry once trimmed, so this OK
    // gives the same number again.
    Script().AnswerPromptText(QString());
    Press(hub, QStringLiteral("cmdEditProjNumber"));
    Script().CancelPrompt();
    Press(hub, QStringLiteral("cmdEditProjName"));
    EXPECT_FALSE(DataChanged);
}

// Index 0 of the list 1, 2, 3 asks for one customer, so two have to go. The first prompt picks
// entry 3 and the message box is answered Yes, which leaves 2; the second prompt is cancelled,
// which stops the removal there. What was removed stays removed in both databases, and the list
// returns to the actual 2 instead of the chosen 1.
TEST_F(StageScopeTest, SaveAppliesALoweredCustomerCountAndCancelKeepsTheRest)
{
    const qint16 id = OpenProject(QStringLiteral("North Plant"), 3, 0);
    StageScope* hub = Hub("frmInstallScope");
    List(hub, "cmbNumCust")->setCurrentIndex(0);
    Script().AnswerPromptText(QStringLiteral("3 - Unnamed"));
    Script().AnswerMsgBox(vbYes);
    Script().CancelPrompt();
    Press(hub, QStringLiteral("cmdSave"));
    EXPECT_EQ(Script().Prompts().size(), 2);
    EXPECT_EQ(Both(QStringLiteral("SELECT COUNT(*) FROM ProjectCustomer WHERE ProjectID = ?"), {id}),
              (QList<QVariant>{2, 2}));
    EXPECT_EQ(List(hub, "cmbNumCust")->currentText(), QStringLiteral("2"));
    EXPECT_EQ(hub->Counts().CustomerCount(), 2);
}

} // namespace

namespace {

// Selects a count of 1 and then previews: the report must not start the removal that Save would,
// so no prompt appears and the count stays 2. The viewer from the first hub is not unloaded, so
// after the second preview the viewer found must show the second file.
TEST_F(StageScopeTest, PreviewShowsTheStageReportWithoutApplyingCounts)
{
    const struct {
        const char* form;
        QString file;
    } cases[] = {{"frmInstallScope", QStringLiteral("North Plant-Installation.html")},
                 {"frmYear1Scope", QStringLiteral("North Plant-Operating.html")}};
    OpenProject(QStringLiteral("North Plant"), 2, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        StageScope* hub = Hub(c.form);
        List(hub, "cmbNumCust")->setCurrentIndex(0);
        Press(hub, QStringLiteral("cmdGenReport"));
        ProcessEvents();
        EXPECT_TRUE(Script().Prompts().isEmpty());
        auto* viewer = qobject_cast<frmSubmitViewer*>(FindLoadedForm(QStringLiteral("frmSubmitViewer")));
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->CurrentFile(), ReportPreviewPath(c.file));
        EXPECT_TRUE(QFileInfo::exists(ReportPreviewPath(c.file)));
        EXPECT_EQ(hub->Counts().CustomerCount(), 2);
    }
}

} // namespace

namespace {

TEST_F(StageScopeTest, GenerateWritesTheStageSubmittalWithItsReportAndLogo)
{
    const qint16 id = OpenProject(QStringLiteral("North Plant"), 1, 1);
    QTemporaryDir out;
    const QString chosen = QDir(out.path()).filePath(QStringLiteral("North Plant-Installation.MDB"));
    StageScope* hub = Hub("frmInstallScope");
    Script().AnswerMsgBox(vbYes); // the completeness question
    Script().ChooseFile(chosen);
    Script().AnswerMsgBox(vbOK);
    Press(hub, QStringLiteral("cmdGenSubmittal"));
    ProcessEvents();
    ASSERT_EQ(Script().FileDialogs().size(), 1);
    // The log holds the name proposed by the page, because the script records the dialog before it
    // puts in the chosen path.
    EXPECT_EQ(Script().FileDialogs()[0].fileName, QStringLiteral("North Plant-Installation.MDB"));
    ASSERT_FALSE(Script().MsgBoxes().isEmpty());
    EXPECT_EQ(Script().MsgBoxes().last().prompt,
              QStringLiteral("You should print three copies of the Installation Report to submit along with the "
                             "electronic submittal file."));
    // The whole folder is compared, so an extra file fails the test as well as a missing one. The
    // sort by name is case-sensitive, which puts .MDB before .htm: a capital M sorts ahead of a
    // small h.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("North Plant-Installation.MDB"),
                           QStringLiteral("North Plant-Installation.htm"), QStringLiteral("VornLogo.gif")}));
    // No stage row: 0 totals with today's date, saved into the store too.
    const QString today = QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy"));
    EXPECT_EQ(Both(QStringLiteral("SELECT InstallSubmitDate FROM Project WHERE ID = ?"), {id}),
              (QList<QVariant>{today, today}));
    EXPECT_FALSE(hub->isSubmitting);
    EXPECT_TRUE(DataChanged);
}

// Every file of the program's own is refused on both hubs, the store and
// its log among them, and every file in the program folder.
TEST_F(StageScopeTest, BothHubsRefuseTheProgramsOwnFilesAsTheSubmittalFile)
{
    const qint16 id = OpenProject(QStringLiteral("North Plant"), 1, 1);
    QTemporaryDir out;
    const OwnFileTargets own(m_folder.Path(), out.path());
    // Noted before the first hub opens and compared after each one, since a refusal message alone
    // does not prove that the files were left as they were.
    const QStringList identities = own.Identities();
    for (const char* form : {"frmInstallScope", "frmYear1Scope"}) {
        SCOPED_TRACE(form);
        Script().Reset();
        StageScope* hub = Hub(form);
        Script().AnswerMsgBox(vbYes); // the completeness question
        // Each refusal leads back to the file dialog, so a single press goes through the whole
        // list and the final cancel ends it. With 3 targets that makes 4 file dialogs and 4
        // message boxes: box 0 is the completeness question, and the refusal of target i is box 1
        // + i.
        for (const OwnFileTarget& target : own.Targets()) {
            Script().ChooseFile(target.path);
            Script().AnswerMsgBox(vbOK);
        }
        Script().CancelFileDialog();
        Press(hub, QStringLiteral("cmdGenSubmittal"));
        ProcessEvents();
        ASSERT_EQ(Script().MsgBoxes().size(), 1 + own.Targets().size());
        for (qsizetype i = 0; i < own.Targets().size(); ++i)
            EXPECT_TRUE(Script().MsgBoxes()[1 + i].prompt.contains(own.Targets()[i].refusal))
                << own.Targets()[i].label.toStdString() << ": " << Script().MsgBoxes()[1 + i].prompt.toStdString();
        EXPECT_EQ(Script().FileDialogs().size(), own.Targets().size() + 1);
        EXPECT_EQ(
            Value(QStringLiteral("SELECT TRIM(Name) FROM Project WHERE ID = ?"), {id}, StoreConnection).toString(),
            QStringLiteral("North Plant"));
        EXPECT_EQ(own.Identities(), identities);
        UnloadForm(hub);
        ProcessEvents();
    }
}

TEST_F(StageScopeTest, BothHubsEndTheSubmittalWithTheirButtonsAsTheyWere)
{
    // Screen Edit: Express Edit, Previous and Next are off on both hubs and
    // stay off after a submittal, whether it is written or declined.
    const auto enabled = [](QWidget* hub) {
        // Gathers the names of the enabled buttons and lists into one sorted string, so the states
        // before and after are compared at once and a failure prints the names. Sorting makes the
        // result independent of the order in the widget tree.
        QStringList names;
        for (QWidget* w : hub->findChildren<QWidget*>())
            if ((qobject_cast<QPushButton*>(w) || qobject_cast<QComboBox*>(w)) && w->isEnabled())
                names << w->objectName();
        names.sort();
        return names.join(QLatin1Char(' ')).toStdString();
    };
    OpenProject(QStringLiteral("North Plant"), 1, 1);
    QTemporaryDir out;
    int run = 0;
    for (const char* form : {"frmInstallScope", "frmYear1Scope"}) {
        for (const bool finish : {true, false}) {
            SCOPED_TRACE(
                QStringLiteral("%1, %2").arg(QString::fromLatin1(form), finish ? "written" : "declined").toStdString());
            Script().Reset();
            StageScope* hub = Hub(form);
            const std::string before = enabled(hub);
            // The comparison below would also pass if these buttons were on both before and after,
            // so their starting state is asserted here.
            ASSERT_EQ(before.find("cmdExpressEntry"), std::string::npos);
            ASSERT_EQ(before.find("cmdNextPage"), std::string::npos);
            if (finish) {
                Script().AnswerMsgBox(vbYes); // the completeness question
                Script().ChooseFile(QDir(out.path()).filePath(QStringLiteral("Run %1.MDB").arg(++run)));
                Script().AnswerMsgBox(vbOK);
            } else {
                Script().AnswerMsgBox(vbNo);
            }
            Press(hub, QStringLiteral("cmdGenSubmittal"));
            ProcessEvents();
            // With no answer left over, the run met the dialogs scripted for it and did not stop
            // early with the buttons untouched.
            EXPECT_EQ(Script().PendingAnswers(), 0);
            EXPECT_EQ(enabled(hub), before);
            UnloadForm(hub);
            ProcessEvents();
        }
    }
}

// A No must end the process before the file dialog and leave the submittal date unset. A null and
// a text of blanks both count as unset.
TEST_F(StageScopeTest, NoInTheCompletenessCheckWritesNothing)
{
    OpenProject(QStringLiteral("North Plant"), 1, 1);
    StageScope* hub = Hub("frmYear1Scope");
    Script().AnswerMsgBox(vbNo);
    Press(hub, QStringLiteral("cmdGenSubmittal"));
    ProcessEvents();
    EXPECT_TRUE(Script().FileDialogs().isEmpty());
    EXPECT_TRUE(Value(QStringLiteral("SELECT Year1SubmitDate FROM Project")).isNull()
                || Value(QStringLiteral("SELECT Year1SubmitDate FROM Project")).toString().trimmed().isEmpty());
}

} // namespace

namespace {

TEST_F(StageScopeTest, AStagePageThatIsNotPartOfTheBuildIsRefusedWithAMessage)
{
    // The two pages taken out of this build for the test.
    struct WithoutStagePages {
        WithoutStagePages()
        {
            UnregisterPage(QStringLiteral("frmYear1Measure"));
            UnregisterPage(QStringLiteral("frmYear1Report"));
        }
        // The destructor runs even when an ASSERT returns early, so the pages are registered again
        // for later tests.
        ~WithoutStagePages() { RegisterStagePages(); }
    } without;
    OpenProject(QStringLiteral("North Plant"), 1, 1);
    StageScope* hub = Hub("frmYear1Scope");
    Script().AnswerMsgBox(vbOK);
    Script().AnswerMsgBox(vbOK);
    Press(hub, QStringLiteral("cmdMeasure"));
    Press(hub, QStringLiteral("cmdCalc"));
    ASSERT_EQ(Script().MsgBoxes().size(), 2);
    EXPECT_EQ(Script().MsgBoxes()[0].prompt,
              QStringLiteral("The page frmYear1Measure is not available in this version of the program."));
    EXPECT_EQ(Script().MsgBoxes()[1].prompt,
              QStringLiteral("The page frmYear1Report is not available in this version of the program."));
    // A refused page change must leave the hub on screen, or the user would have no page to go on
    // from.
    EXPECT_TRUE(hub->isVisible());
}

} // namespace

namespace {

// Five times No must bring up the five questions in this order: a No moves on to the next topic
// and does not end the chain. ExpressEditActive must be off again after the last one. The second
// run checks the same for a Cancel at question 2, after which the other three are not asked.
TEST_F(StageScopeTest, ExpressEditAnsweredNoWalksTheWholeChainAndCancelEndsIt)
{
    OpenProject(QStringLiteral("North Plant"), 1, 1);
    StageScope* hub = Hub("frmInstallScope");
    for (int i = 0; i < 5; ++i)
        Script().AnswerMsgBox(vbNo);
    // The hub opens with this button off, so the test switches it on itself.
    hub->findChild<QPushButton*>(QStringLiteral("cmdExpressEntry"))->setEnabled(true);
    Press(hub, QStringLiteral("cmdExpressEntry"));
    QStringList questions;
    for (const ShownMsgBox& m : Script().MsgBoxes())
        questions << m.prompt;
    EXPECT_EQ(questions, (QStringList{QStringLiteral("Would you like to edit the sponsor information?"),
                                      QStringLiteral("Would you like to edit customer information?"),
                                      QStringLiteral("Would you like to edit site information?"),
                                      QStringLiteral("Would you like to edit measure verification information?"),
                                      QStringLiteral("Would you like to edit the incentive calculation?")}));
    EXPECT_FALSE(ExpressEditActive);
    EXPECT_TRUE(hub->isVisible());

    Script().Reset();
    Script().AnswerMsgBox(vbNo);
    Script().AnswerMsgBox(vbCancel);
    Press(hub, QStringLiteral("cmdExpressEntry"));
    EXPECT_EQ(Script().MsgBoxes().size(), 2);
    EXPECT_FALSE(ExpressEditActive);
}

} // namespace

namespace {

// Makes the report step fail on both hubs by renaming the template folder of 2003, the year set by
// SetUp. The last message must tell of the failure, the request to print copies must not appear,
// and the hub must be ready for another attempt.
TEST_F(StageScopeTest, AFailingReportWriterIsReportedWithoutThePrintMessage)
{
    OpenProject(QStringLiteral("North Plant"), 1, 1);
    // Without the year's templates the report writer fails.
    ASSERT_TRUE(QDir(AppPath).rename(QStringLiteral("Template2003"), QStringLiteral("Template2003 away")));
    for (const char* form : {"frmInstallScope", "frmYear1Scope"}) {
        SCOPED_TRACE(form);
        Script().Reset();
        QTemporaryDir out;
        StageScope* hub = Hub(form);
        Script().AnswerMsgBox(vbYes); // the completeness question
        Script().ChooseFile(QDir(out.path()).filePath(QStringLiteral("np.MDB")));
        Script().AnswerMsgBox(vbOK);
        Press(hub, QStringLiteral("cmdGenSubmittal"));
        ProcessEvents();
        ASSERT_FALSE(Script().MsgBoxes().isEmpty());
        const ShownMsgBox& last = Script().MsgBoxes().last();
        EXPECT_TRUE(last.prompt.startsWith(QStringLiteral("The printed submittal could not be written:")))
            << last.prompt.toStdString();
        EXPECT_TRUE(last.prompt.endsWith(QStringLiteral("The submittal has not been generated.")));
        EXPECT_EQ(last.icon(), MsgBoxIconText(vbExclamation));
        for (const ShownMsgBox& m : Script().MsgBoxes())
            EXPECT_FALSE(m.prompt.contains(QStringLiteral("three copies"))) << m.prompt.toStdString();
        // Nothing half-written is left in the chosen folder, and no viewer opens.
        EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(FindLoadedForm(QStringLiteral("frmSubmitViewer")), nullptr);
        EXPECT_FALSE(hub->isSubmitting);
        EXPECT_TRUE(Find<QPushButton>(hub, QStringLiteral("cmdGenSubmittal"))->isEnabled());
        UnloadForm(hub);
        ProcessEvents();
    }
}

// Changes the approach through the prompt and follows the effect on measures, label and incentive.
// Measures 1 and 2 are linked to the project and measure 3 is not, so the hub first shows 2 times
// 100 = $200.00 and not $300.00.
TEST_F(StageScopeTest, EditApproachSetsEveryMeasureOfTheProjectAndRefreshesTheIncentive)
{
    const qint16 id = OpenProject(QStringLiteral("North Plant"), 0, 0);
    for (int measure : {1, 2, 3}) {
        Exec(QStringLiteral("INSERT INTO Measure (ID, Name, MeasureTypeID, ApproachID, CalcMethodID, Incentive, Cost) "
                            "VALUES (?, 'Chiller', 2, 1, 2, 100, 1000)"),
             {measure});
    }
    // Measure 3 belongs to no project of this hub.
    for (int measure : {1, 2})
        Exec(QStringLiteral("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (?, ?)"), {id, measure});
    StageScope* hub = Hub("frmInstallScope");
    EXPECT_EQ(Text(hub, "lblApproach"), QStringLiteral("Calculated"));
    EXPECT_EQ(Text(hub, "lblIncentive"), QStringLiteral("$200.00"));
    // The measures were recalculated since the hub showed its incentive.
    Exec(QStringLiteral("UPDATE Measure SET Incentive = 150"));

    Script().AnswerPromptText(QStringLiteral("Measured"));
    Press(hub, QStringLiteral("cmdEditApproach"));
    ASSERT_EQ(Script().Prompts().size(), 1);
    EXPECT_EQ(Script().Prompts()[0].prompt, QStringLiteral("Select a new measure approach"));
    EXPECT_EQ(Script().Prompts()[0].defaultText, QStringLiteral("Calculated"));
    EXPECT_EQ(Text(hub, "lblApproach"), QStringLiteral("Measured"));
    // The inner query sorts by ID, so the text reads as measures 1, 2 and 3: the first two have
    // the new approach 2, and the unlinked third keeps 1.
    EXPECT_EQ(Value(QStringLiteral("SELECT GROUP_CONCAT(ApproachID) FROM (SELECT ApproachID FROM Measure ORDER BY ID)"))
                  .toString(),
              QStringLiteral("2,2,1"));
    // Each incentive is 150 by now, and 2 times 150 gives $300.00: the edit has to read the
    // measures again instead of keeping the $200.00 on display.
    EXPECT_EQ(Text(hub, "lblIncentive"), QStringLiteral("$300.00"));
    EXPECT_TRUE(DataChanged);
    // The project store receives the approach with the next save.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Measure WHERE ApproachID = 2"), {}, StoreConnection).toInt(),
              0);

    // The same choice again, or a cancel, changes nothing.
    DataChanged = false;
    // A refresh would now show 2 times 50 = $100.00, so the unchanged $300.00 below proves that
    // neither press recalculated.
    Exec(QStringLiteral("UPDATE Measure SET Incentive = 50"));
    Script().Reset();
    Script().AnswerPromptText(QStringLiteral("Measured"));
    Press(hub, QStringLiteral("cmdEditApproach"));
    Script().CancelPrompt();
    Press(hub, QStringLiteral("cmdEditApproach"));
    EXPECT_EQ(Script().Prompts().size(), 2);
    EXPECT_EQ(Text(hub, "lblIncentive"), QStringLiteral("$300.00"));
    EXPECT_FALSE(DataChanged);
}

} // namespace
