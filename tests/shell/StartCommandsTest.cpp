// The start screen's commands: New Project, Existing Project, File Open,
// the calculator's new measure and the manual buttons.
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/CalculatorEntry.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/StartupRecovery.h"
#include "shell/Utils.h"
#include "shell/frmHelpViewer.h"
#include "shell/frmProjectSelection.h"
#include "shell/frmStartScreen.h"

#include "FileSystemFixtures.h"
#include "PageFixture.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <unistd.h>

namespace {

// Each test drives the start screen as a user would: it queues answers in DialogScript, presses a
// button or menu entry, lets pending events run, and then checks the dialogs shown, the rows in
// the store and working databases, and shared values such as ProgramYear, StoreConnection and
// AppMode. The answers must be queued before the press, because the questions are asked while the
// press is being handled. The fixture wraps the prompt handler to note the state of the picture
// buttons at each question, and makes small project files for the file commands to open.
class StartCommandsTest : public PageTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so the handler saved below is the one it left in place.
        // Wrapping in the other order would let the base replace the wrapper, and the list of
        // button states could stay empty.
        PageTest::SetUp();
        // Every prompt notes whether the picture buttons were enabled while it waited.
        m_saved = SetPromptHandler([this](const PromptRequest& request) {
            // The state is read before the request is passed on, so it is the state at the moment
            // the question appears. One button, number 2, stands for the whole set.
            m_buttonsEnabledDuringPrompt << Start()->PictureButton(2)->isEnabled();
            // The lambda reads m_saved through this when it is called, not when it is made. By
            // then the assignment has stored the earlier handler, so the answer still comes from
            // the script.
            return m_saved(request);
        });
    }
    void TearDown() override
    {
        // The earlier handler goes back before the base tears down. The wrapper holds a pointer to
        // this fixture and must not remain installed after the fixture is gone.
        SetPromptHandler(m_saved);
        PageTest::TearDown();
    }

    // The cast is unchecked, so it relies on m_start being the start screen in every test of this
    // fixture.
    frmStartScreen* Start() { return static_cast<frmStartScreen*>(m_start); }
    static const QList<PromptRequest>& Prompts() { return DialogScript::Instance().Prompts(); }

    // A project database of a year: a copy of a blank database with its year
    // mark changed (or removed, for year -1) and projects added.
    QString MakeProjectFile(const QString& name, int year, const QList<QPair<int, QString>>& projects = {})
    {
        // The path depends on the name alone, so a second call with the same name replaces the
        // first file. The removal is needed because QFile::copy refuses to overwrite an existing
        // file.
        const QString path = m_folder.File(name);
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(m_folder.File(QStringLiteral("Blank2003.MDB")), path));
        ado::Connection conn;
        conn.Open(QStringLiteral("Data Source=") + path);
        // A negative year takes the row away, while 0 keeps a row whose text is "0". The two are
        // separate cases: the refusal test expects a message for the missing mark and none for the
        // zero.
        if (year < 0)
            conn.Execute(QStringLiteral("DELETE FROM Messages WHERE Code = 'Year'"));
        else
            conn.Execute(QStringLiteral("UPDATE Messages SET Message = ? WHERE Code = 'Year'"),
                         {QString::number(year)});
        // The caller chooses the IDs. The tests use numbers from 1 upwards, because ID 0 belongs
        // to the calculator's holding project.
        for (const auto& p : projects)
            conn.Execute(QStringLiteral("INSERT INTO Project (ID, Name) VALUES (?, ?)"), {p.first, p.second});
        // The file is closed before its path is handed out, so the command under test opens a
        // finished file that this helper no longer holds.
        conn.Close();
        return path;
    }

    // Scripts the four questions of New Project.
    static void AnswerNewProject(const QString& name, const QString& utility, int size)
    {
        // The answers are queued in the order the questions come: name, utility, size. The sponsor
        // question appears only when the store has a sponsor, so a test that adds one queues that
        // answer itself after this call.
        DialogScript::Instance().AnswerPromptText(name);
        DialogScript::Instance().AnswerPromptText(utility);
        DialogScript::Instance().AnswerPromptOption(size);
    }

    // Holds one entry per prompt, in the order asked, so entry i belongs to Prompts()[i].
    QList<bool> m_buttonsEnabledDuringPrompt;
    // The handler in force before this fixture's own. It answers the prompts during a test and is
    // put back afterwards.
    PromptHandler m_saved;
};

// ---------------------------------------------------------------- New Project

TEST_F(StartCommandsTest, NewProjectCreatesTheProjectAndOpensTheSubmittalLevel)
{
    // This row makes the sponsor question appear, as the fifth prompt, and it is the only name
    // that question offers.
    Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (4, 'Bright Energy')"), {}, Store2003Connection);
    DialogScript::Instance().AnswerPromptOption(1); // Create a New Project Application
    AnswerNewProject(QStringLiteral("Harbor Lights"), QStringLiteral("Norvale Gas and Electric"), 2);
    DialogScript::Instance().AnswerPromptText(QStringLiteral("Coastal Partners"));
    // Set to true beforehand so that the later check for false proves that the command cleared it.
    DataChanged = true;
    Press(m_start, QStringLiteral("cmdCreateEditApp"));
    ProcessEvents();

    const auto& prompts = Prompts();
    // Stops the test if the count differs, since the checks below index the list up to entry 4.
    ASSERT_EQ(prompts.size(), 5);
    EXPECT_EQ(prompts[0].kind, QStringLiteral("PromptOption"));
    EXPECT_EQ(prompts[0].prompt, QStringLiteral("Enter Selection."));
    EXPECT_EQ(prompts[0].caption1, QStringLiteral("Create a New Project Application"));
    EXPECT_EQ(prompts[0].caption2, QStringLiteral("Edit an Existing Project Application"));
    EXPECT_TRUE(prompts[0].state);
    EXPECT_EQ(prompts[1].prompt, QStringLiteral("Enter a name for the project"));
    EXPECT_EQ(prompts[1].maxLength, 100);
    EXPECT_EQ(prompts[1].defaultText, QString());
    EXPECT_EQ(prompts[2].prompt, QStringLiteral("Select the Utility."));
    EXPECT_EQ(prompts[2].items,
              (QStringList{QStringLiteral("Halvor Power and Light"), QStringLiteral("Norvale Gas and Electric"),
                           QStringLiteral("Kestin Energy")}));
    EXPECT_TRUE(prompts[3].state); // the small-customer option preset
    EXPECT_EQ(prompts[4].kind, QStringLiteral("PromptEditableList"));
    EXPECT_EQ(prompts[4].prompt, QStringLiteral("Select the existing project sponsor from the drop down list or type "
                                                "in a new project sponsor name."));
    EXPECT_EQ(prompts[4].items, QStringList{QStringLiteral("Bright Energy")});
    // All five questions, the opening choice included, find the buttons disabled. The calculator
    // differs: its opening choice leaves them enabled.
    EXPECT_EQ(m_buttonsEnabledDuringPrompt, (QList<bool>{false, false, false, false, false}));
    EXPECT_TRUE(Start()->PictureButton(2)->isEnabled());

    // The program assigns the ID, so it is looked up by name in the 2003 store. The check two
    // lines further on then compares it with the project that was loaded, which must carry the
    // same ID.
    const QVariant id =
        Value(QStringLiteral("SELECT ID FROM Project WHERE Name = 'Harbor Lights'"), {}, Store2003Connection);
    ASSERT_TRUE(id.isValid());
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Project")).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT ID FROM Project")), id);
    EXPECT_EQ(Value(QStringLiteral("SELECT Type FROM Project")).toInt(), 2);
    // Norvale Gas and Electric is the second of the three utilities offered, and the project is
    // expected to hold its ID, 2, rather than its name.
    EXPECT_EQ(Value(QStringLiteral("SELECT UtilityID FROM Project")).toInt(), 2);
    // The join finds a name only if the typed sponsor got a row of its own and the project points
    // to it, so one query checks both.
    EXPECT_EQ(Value(QStringLiteral("SELECT s.Name FROM Sponsor s, Project p WHERE s.ID = p.SponsorID")).toString(),
              QStringLiteral("Coastal Partners"));
    // The size answered was 2. It must reach both the Type column, checked above, and this shared
    // value.
    EXPECT_EQ(ProjectType, 2);
    EXPECT_EQ(ProgramYear, 2003);
    EXPECT_EQ(StoreConnection, Store2003Connection);
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(AppMode, 1);
    Page* level = FindLoadedForm(QStringLiteral("frmSubmittalLevel"));
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->isVisible());
    EXPECT_FALSE(m_start->isVisible());
}

// Every refusal shows one message box and then asks for the name again, so the script alternates a
// name with a box answer until a name is accepted.
TEST_F(StartCommandsTest, NewProjectRefusesDuplicateAndInvalidNamesAndAsksAgain)
{
    // The doubled quote is SQL's way of writing one, so the stored name is Joe's Diner. A name
    // with an apostrophe also shows that the duplicate lookup copes with quotes in the typed text.
    Exec(QStringLiteral("INSERT INTO Project (ID, Name) VALUES (3, 'Joe''s Diner')"), {}, Store2003Connection);
    Exec(QStringLiteral("INSERT INTO Project (ID, Name) VALUES (3, 'Old Mill')"), {}, Store2001Connection);
    const QString invalidMessage = QStringLiteral("A project name cannot contain any of the following characters:\n"
                                                  "\t\t\\ / : * ? \"\" < > |");
    DialogScript::Instance().AnswerPromptText(QStringLiteral("joe's diner")); // a duplicate, whatever the case
    DialogScript::Instance().AnswerMsgBox(vbOK);
    DialogScript::Instance().AnswerPromptText(QStringLiteral("Joe's Diner"));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    DialogScript::Instance().AnswerPromptText(QStringLiteral("Plant A/B"));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    // An apostrophe is not among the forbidden characters and no project has this name, so this
    // fourth name is the one accepted.
    DialogScript::Instance().AnswerPromptText(QStringLiteral("Bob's Bakery"));
    DialogScript::Instance().AnswerPromptText(QStringLiteral("Kestin Energy"));
    DialogScript::Instance().AnswerPromptOption(1);
    Press(m_start, QStringLiteral("cmdNewApp"));
    ProcessEvents();

    const auto& boxes = DialogScript::Instance().MsgBoxes();
    // Three of the four names are refused, which gives three boxes. The prompts come to six: four
    // for the name, then utility and size.
    ASSERT_EQ(boxes.size(), 3);
    // The message repeats the name as it was typed, in lower case, although the stored name is
    // Joe's Diner.
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("A project named 'joe's diner' already exists"));
    EXPECT_EQ(boxes[0].icon(), MsgBoxIconText(vbExclamation));
    EXPECT_EQ(boxes[1].prompt, QStringLiteral("A project named 'Joe's Diner' already exists"));
    EXPECT_EQ(boxes[2].prompt, invalidMessage);
    EXPECT_EQ(boxes[2].icon(), MsgBoxIconText(vbExclamation));
    // No sponsor in the store: no sponsor question, an empty sponsor name.
    EXPECT_EQ(Prompts().size(), 6);
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Project")).toString(), QStringLiteral("Bob's Bakery"));
    // The trim lets a sponsor name of blanks count as empty.
    EXPECT_EQ(
        Value(QStringLiteral("SELECT s.Name FROM Sponsor s, Project p WHERE s.ID = p.SponsorID")).toString().trimmed(),
        QString());
    EXPECT_NE(FindLoadedForm(QStringLiteral("frmSubmittalLevel")), nullptr);
}

// A new project's name is kept without the blanks around it, as a rename
// keeps it, and a refused name comes back in the question to be corrected.
TEST_F(StartCommandsTest, NewProjectNamesAreTrimmedAndARefusedNameComesBackToCorrect)
{
    Exec(QStringLiteral("INSERT INTO Project (ID, Name) VALUES (3, 'Old Mill')"), {}, Store2003Connection);
    // This name is refused for its < > and / characters. It should come back without the outer
    // blanks but with its markup characters unchanged.
    DialogScript::Instance().AnswerPromptText(QStringLiteral("  <b>Harbor</b> "));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    // With its blanks this differs from the stored "Old Mill", so it is found to be a duplicate
    // only if the name is trimmed before the comparison.
    DialogScript::Instance().AnswerPromptText(QStringLiteral(" Old Mill "));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    AnswerNewProject(QStringLiteral("  Harbor Lights  "), QStringLiteral("Kestin Energy"), 1);
    Press(m_start, QStringLiteral("cmdNewApp"));
    ProcessEvents();
    const auto& prompts = Prompts();
    // The prompts are the three name questions followed by utility and size. Only the first three
    // are looked at, so a lower bound is enough to protect the indexes.
    ASSERT_GE(prompts.size(), 3);
    EXPECT_EQ(prompts[0].defaultText, QString());
    // Each default is the name refused just before it, trimmed: the first question starts empty,
    // the second offers the first answer, and the third offers the second.
    EXPECT_EQ(prompts[1].defaultText, QStringLiteral("<b>Harbor</b>"));
    EXPECT_EQ(prompts[2].defaultText, QStringLiteral("Old Mill"));
    EXPECT_EQ(DialogScript::Instance().MsgBoxes()[1].prompt,
              QStringLiteral("A project named 'Old Mill' already exists"));
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Project")).toString(), QStringLiteral("Harbor Lights"));
    // The exact comparison in SQL would miss a name stored with its blanks, so a count of 1 shows
    // that the store has the trimmed form too.
    EXPECT_EQ(
        Value(QStringLiteral("SELECT COUNT(*) FROM Project WHERE Name = 'Harbor Lights'"), {}, Store2003Connection)
            .toInt(),
        1);
}

// The name A/B is both taken and invalid. Expecting the duplicate message fixes the order of the
// two checks: existing names first, forbidden characters second.
TEST_F(StartCommandsTest, ADuplicateWithASlashGetsTheDuplicateMessageAndAnOlderYearsNameIsAccepted)
{
    // The row is inserted directly, past the name question, since that question would not let a
    // slash through.
    Exec(QStringLiteral("INSERT INTO Project (ID, Name) VALUES (9, 'A/B')"), {}, Store2003Connection);
    // The same name in the 2001 store must not count as a duplicate, because a new project is
    // compared with the names in the 2003 store only.
    Exec(QStringLiteral("INSERT INTO Project (ID, Name) VALUES (3, 'Old Mill')"), {}, Store2001Connection);
    DialogScript::Instance().AnswerPromptText(QStringLiteral("A/B"));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    AnswerNewProject(QStringLiteral("Old Mill"), QStringLiteral("Halvor Power and Light"), 1);
    Press(m_start, QStringLiteral("cmdNewApp"));
    ProcessEvents();
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    EXPECT_EQ(DialogScript::Instance().LastPrompt(), QStringLiteral("A project named 'A/B' already exists"));
    // The older Old Mill is in another store, so the single row counted here is the new project.
    EXPECT_EQ(
        Value(QStringLiteral("SELECT COUNT(*) FROM Project WHERE Name = 'Old Mill'"), {}, Store2003Connection).toInt(),
        1);
}

TEST_F(StartCommandsTest, AProjectThatCannotBeLoadedIsReportedAndTheStartScreenStays)
{
    // The trigger makes each insert into the working database's Project table fail with this text.
    // The questions can therefore all be answered, and the command fails only when it comes to
    // load the project.
    Exec(QStringLiteral("CREATE TRIGGER NoProjects BEFORE INSERT ON Project BEGIN "
                        "SELECT RAISE(ABORT, 'the working file is read-only'); END"),
         {}, Working2003Connection);
    AnswerNewProject(QStringLiteral("Depot"), QStringLiteral("Kestin Energy"), 1);
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(m_start, QStringLiteral("cmdNewApp"));
    ProcessEvents();
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    const ShownMsgBox box = DialogScript::Instance().MsgBoxes().first();
    EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("The project could not be created.")));
    EXPECT_TRUE(box.prompt.contains(QStringLiteral("the working file is read-only")));
    EXPECT_EQ(box.icon(), MsgBoxIconText(vbCritical));
    // A sponsor row left behind would show that the failed load had been kept in part. The working
    // database must end up as empty as it began.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Sponsor"), {}, Working2003Connection).toInt(), 0);
    // The year values also go back to those of no project, although creating a project works with
    // the year 2003.
    EXPECT_EQ(ProgramYear, 0);
    EXPECT_FALSE(DataChanged);
    EXPECT_TRUE(m_start->isVisible());
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmSubmittalLevel")), nullptr);
}

TEST_F(StartCommandsTest, CancelAtEachNewProjectQuestionCreatesNothing)
{
    // Without a sponsor in the store there would be no fourth question, and the case that answers
    // three would have nothing left to cancel.
    Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (4, 'Bright Energy')"), {}, Store2003Connection);
    // The year left depends on the question cancelled. Cancelling the name gives 0 and cancelling
    // the utility keeps 2003, while cancelling the size or the sponsor gives 0 again.
    const struct {
        int answered;     // questions answered before the cancel
        qint16 yearAfter; // the year values left
    } cases[] = {{0, 0}, {1, 2003}, {2, 0}, {3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answered);
        // Each round starts without a year. Otherwise the 2003 left by the second case could be
        // mistaken for a result of the third.
        SetYearValues(0);
        WorkingConnection = Working2003Connection;
        const QStringList answers = {QStringLiteral("Depot"), QStringLiteral("Kestin Energy")};
        // Only the first two answers are texts, hence the second bound. With answered at 3 the
        // loop queues Depot and Kestin Energy, the option follows, and the cancel falls on the
        // sponsor question.
        for (int i = 0; i < c.answered && i < 2; ++i)
            DialogScript::Instance().AnswerPromptText(answers[i]);
        if (c.answered >= 3)
            DialogScript::Instance().AnswerPromptOption(1);
        DialogScript::Instance().CancelPrompt();
        Press(m_start, QStringLiteral("cmdNewApp"));
        ProcessEvents();
        EXPECT_EQ(ProgramYear, c.yearAfter);
        // Comparing two truth values checks both directions: a store is current when the year is
        // 2003, and none is when the year is 0.
        EXPECT_EQ(StoreConnection != nullptr, c.yearAfter == 2003);
        EXPECT_EQ(WorkingConnection, Working2003Connection);
        // The condition leaves out the holding project with ID 0, which is in the 2003 store from
        // the start.
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Project WHERE ID > 0"), {}, Store2003Connection).toInt(),
                  0);
        EXPECT_TRUE(m_start->isVisible());
        EXPECT_EQ(FindLoadedForm(QStringLiteral("frmSubmittalLevel")), nullptr);
    }
}

TEST_F(StartCommandsTest, DisabledPictureButtonsStartNothing)
{
    // The captions of the buttons, drawn dark on their grey face.
    const auto darkPixels = [this](const char* label) {
        // Grabbing the widget gives the picture it would paint, so the test sees the caption's
        // real colour and not merely a property.
        const QImage image = Find(m_start, QString::fromLatin1(label))->grab().toImage();
        int dark = 0;
        // A pixel counts as dark when its grey value is below 96 on the scale from 0 to 255. RGB
        // 64,64,64 has grey 64 and counts; RGB 128,128,128 has grey 128 and does not.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
        return dark;
    };
    const int enabledDark = darkPixels("cmdCreateEditApp");
    // Guards the later comparison. If no caption had been drawn, the two counts could agree at
    // zero and prove nothing.
    ASSERT_GT(enabledDark, 20);
    EnablePictureButtons(m_start, false);
    // The list mixes buttons with caption labels, because a press on either can start a command
    // and both must be dead while the buttons are disabled.
    for (const char* name : {"cmdFirstTimeUsers", "lblCreateEditApp", "cmdHelpManual", "lblEnergySavCalc"})
        Press(m_start, QString::fromLatin1(name)); // an unscripted prompt would fail the test
    EXPECT_TRUE(Prompts().isEmpty());
    // Disabled, the captions stay readable: as dark as when enabled, not grey on grey.
    EXPECT_EQ(darkPixels("cmdCreateEditApp"), enabledDark);
    // The counter-check: once enabled, the same label gives exactly one prompt, so the silence
    // before came from the disabling. Its cancel is queued only now, since none was to be used up
    // earlier.
    EnablePictureButtons(m_start, true);
    DialogScript::Instance().CancelPrompt();
    Press(m_start, QStringLiteral("lblCreateEditApp"));
    EXPECT_EQ(Prompts().size(), 1);
}

TEST_F(StartCommandsTest, TheChoiceLeadsToTheProjectListOrNowhere)
{
    DialogScript::Instance().CancelPrompt();
    Press(m_start, QStringLiteral("lblCreateEditApp"));
    ProcessEvents();
    EXPECT_TRUE(m_start->isVisible());
    EXPECT_TRUE(Start()->PictureButton(2)->isEnabled());

    // A year is set first so that the reset to 0 can be seen. Choosing the project list must drop
    // the current store.
    SetYearValues(2002);
    DialogScript::Instance().AnswerPromptOption(2);
    Press(m_start, QStringLiteral("cmdCreateEditApp"));
    ProcessEvents();
    EXPECT_EQ(ProgramYear, 0);
    EXPECT_FALSE(StoreConnection);
    // No year is current now, yet the working connection is still set: without a year it falls
    // back to the 2003 working database.
    EXPECT_EQ(WorkingConnection, Working2003Connection);
    EXPECT_EQ(AppMode, 2);
    Page* list = FindLoadedForm(QStringLiteral("frmProjectSelection"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(m_start->isVisible());
    // A top of -1 means that the stack is empty, so the start screen was not left on it when the
    // list opened.
    EXPECT_EQ(NavigationStackTop(), -1);
}

// ---------------------------------------------------------------- File Open

// File Open says what its dialog is for, whatever the submittal's dialog,
// which shares it, left in it.
TEST_F(StartCommandsTest, FileOpenTitlesItsDialogAfterASubmittal)
{
    auto* start = qobject_cast<frmStartScreen*>(m_start);
    ASSERT_NE(start, nullptr);
    // Leaves another command's title in the shared dialog object. File Open must set its own title
    // on every use and not rely on what it finds there.
    start->CommonDialog1.DialogTitle = QStringLiteral("Generate Submittal...");
    DialogScript::Instance().CancelFileDialog();
    Press(m_start, QStringLiteral("mnuFileOpen"));
    ASSERT_EQ(DialogScript::Instance().FileDialogs().size(), 1);
    EXPECT_EQ(DialogScript::Instance().FileDialogs()[0].title, QStringLiteral("Open project file..."));
}

TEST_F(StartCommandsTest, FileOpenMakesTheFileItsYearsStore)
{
    const QString path = MakeProjectFile(QStringLiteral("Depot2002.mdb"), 2002, {{4, QStringLiteral("Depot")}});
    SetYearValues(2002); // the 2002 store is current: the file takes its place there too
    DialogScript::Instance().ChooseFile(path);
    Press(m_start, QStringLiteral("mnuFileOpen"));
    ASSERT_EQ(DialogScript::Instance().FileDialogs().size(), 1);
    EXPECT_EQ(DialogScript::Instance().FileDialogs()[0].flags, 36868);
    EXPECT_EQ(DialogScript::Instance().FileDialogs()[0].fileName, QStringLiteral("Vorn2K.MDB"));
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
    // The window title and YearCaption show the bare file name without its folder.
    EXPECT_EQ(m_start->windowTitle(), QStringLiteral("Vorn2003 - Depot2002.mdb"));
    EXPECT_EQ(YearCaption, QStringLiteral("Depot2002.mdb"));
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Project WHERE ID = 4"), {}, Store2002Connection).toString(),
              QStringLiteral("Depot"));
    EXPECT_EQ(StoreConnection, Store2002Connection);

    auto* list = LoadAs<frmProjectSelection>(QStringLiteral("frmProjectSelection"));
    // One entry means that only the opened file's project is listed. The holding project in the
    // 2003 store does not appear.
    ASSERT_EQ(list->lstProjects()->count(), 1);
    EXPECT_EQ(list->lstProjects()->item(0)->text(), QStringLiteral("Depot - 2002"));
}

// A year mark that is not a whole number is no year, never rounded to one:
// File Open refuses the file as one whose mark is not a year.
TEST_F(StartCommandsTest, FileOpenRefusesAFractionalYearMark)
{
    // The file starts out as a valid 2002 file, so the altered year mark is the only ground for
    // refusing it.
    const QString path = MakeProjectFile(QStringLiteral("Fraction.mdb"), 2002, {{4, QStringLiteral("Depot")}});
    {
        ado::Connection conn;
        conn.Open(QStringLiteral("Data Source=") + path);
        // Rounded, 2001.6 would become 2002, a year the program accepts. The file would then
        // replace the 2002 store, which the comparison at the end would show.
        conn.Execute(QStringLiteral("UPDATE Messages SET Message = '2001.6' WHERE Code = 'Year'"));
        conn.Close();
    }
    // The connection string names the file behind a store, so comparing it before and after shows
    // whether the store was replaced.
    const QString storeBefore = Store2002Connection->ConnectionString();
    auto& script = DialogScript::Instance();
    script.ChooseFile(path);
    // The refusal brings the dialog back, so the script needs this cancel to end the command. That
    // makes two dialogs and no message box.
    script.CancelFileDialog();
    Press(m_start, QStringLiteral("mnuFileOpen"));
    EXPECT_EQ(script.FileDialogs().size(), 2);
    EXPECT_TRUE(script.MsgBoxes().isEmpty());
    EXPECT_EQ(Store2002Connection->ConnectionString(), storeBefore);
}

TEST_F(StartCommandsTest, FileOpenLeavesAnotherYearsCurrentStoreCurrent)
{
    // Only the 2001 store should change. The year chosen below, 2003, stays current, since opening
    // a file does not switch years when a store is already in use.
    const QString path = MakeProjectFile(QStringLiteral("Old.mdb"), 2001, {{2, QStringLiteral("Old Mill")}});
    SetYearValues(2003);
    DialogScript::Instance().ChooseFile(path);
    Press(m_start, QStringLiteral("mnuFileOpen"));
    EXPECT_EQ(StoreConnection, Store2003Connection);
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Project WHERE ID = 2"), {}, Store2001Connection).toString(),
              QStringLiteral("Old Mill"));

    // Without a current store the file becomes the current one.
    const QString path2 = MakeProjectFile(QStringLiteral("New.mdb"), 2003);
    // Takes away the current store. The 2003 file then both replaces the 2003 store and becomes
    // current, which the next two checks tell apart.
    SetYearValues(0);
    DialogScript::Instance().ChooseFile(path2);
    Press(m_start, QStringLiteral("mnuFileOpen"));
    EXPECT_EQ(StoreConnection, Store2003Connection);
    EXPECT_TRUE(Store2003Connection->ConnectionString().contains(QStringLiteral("New.mdb")));
    // The earlier replacement stays.
    EXPECT_TRUE(Store2001Connection->ConnectionString().contains(QStringLiteral("Old.mdb")));
    // The replaced 2001 store must also still be open, not just keep its connection string, after
    // the second file was opened.
    EXPECT_EQ(Store2001Connection->State(), ado::adStateOpen);
}

TEST_F(StartCommandsTest, FileOpenRefusesFilesItCannotUseAndShowsTheDialogAgain)
{
    // The first four files are real databases that differ only in the year mark: missing, 0, one
    // year too early and one year too late. The fifth is not a database at all.
    const QString noYear = MakeProjectFile(QStringLiteral("NoYear.mdb"), -1);
    const QString zero = MakeProjectFile(QStringLiteral("Zero.mdb"), 0);
    const QString old = MakeProjectFile(QStringLiteral("Old.mdb"), 2000);
    const QString future = MakeProjectFile(QStringLiteral("Future.mdb"), 2004);
    const QString text = m_folder.File(QStringLiteral("notes.mdb"));
    {
        // The file object lives in its own block, so the text is written out and the file closed
        // before File Open gets it.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a database");
    }
    const QString storeBefore = Store2003Connection->ConnectionString();
    auto& script = DialogScript::Instance();
    script.ChooseFile(text);
    script.AnswerMsgBox(vbOK);
    script.ChooseFile(noYear);
    script.AnswerMsgBox(vbOK);
    // No box answer follows this choice: a year mark of 0 is refused without a message and the
    // dialog simply returns.
    script.ChooseFile(zero);
    script.ChooseFile(old);
    script.AnswerMsgBox(vbOK);
    script.ChooseFile(future);
    script.AnswerMsgBox(vbOK);
    script.CancelFileDialog();
    Press(m_start, QStringLiteral("mnuFileOpen"));

    // Five files are refused and the sixth dialog is cancelled. Four of the five refusals show a
    // box, the zero mark being the silent one.
    EXPECT_EQ(script.FileDialogs().size(), 6);
    const auto& boxes = script.MsgBoxes();
    ASSERT_EQ(boxes.size(), 4);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("Unable to open the selected database."));
    EXPECT_EQ(boxes[0].icon(), MsgBoxIconText(vbExclamation));
    EXPECT_EQ(boxes[1].prompt, QStringLiteral("Unable to determine year"));
    EXPECT_EQ(boxes[1].icon(), MsgBoxIconText(vbOKOnly));
    EXPECT_EQ(boxes[1].title, QStringLiteral("Vorn2003"));
    EXPECT_EQ(boxes[2].prompt, QStringLiteral("This database is from a year prior to 2001.  Due to changes in the "
                                              "database structure, this file cannot be opened."));
    EXPECT_EQ(boxes[2].icon(), MsgBoxIconText(vbCritical));
    EXPECT_TRUE(boxes[3].prompt.contains(QStringLiteral("after 2003")));
    EXPECT_EQ(Store2003Connection->ConnectionString(), storeBefore);
    // A title is set from a file only when it is accepted, so after five refusals it still shows
    // the default.
    EXPECT_EQ(m_start->windowTitle(), QStringLiteral("Vorn2003 - Default"));
    // A refused file is let go when the command ends.
    ado::Connection again;
    EXPECT_NO_THROW(again.Open(QStringLiteral("Data Source=") + future));
}

// A project file, or a file beside it (its log, journal or shared memory),
// that is not a regular file is refused by File Open and by the command
// line, and named, without being read: a pipe without a writer would be
// waited on for ever.
TEST_F(StartCommandsTest, FilesThatAreNotRegularFilesAreRefusedAndNamed)
{
    struct Case {
        // The text is added to the project file's path: "-wal" for the second case gives
        // Piped2.mdb-wal. An empty text leaves the path as it is.
        const char* beside; // "": the file itself
        bool folder;        // a folder under the name, else a pipe
    };
    const Case cases[] = {{"", false}, {"-wal", false}, {"-journal", true}, {"-shm", false}};
    auto& script = DialogScript::Instance();
    const QString storeBefore = Store2002Connection->ConnectionString();
    // Numbering gives every case its own file, so a pipe or folder left beside one project file
    // cannot affect the next.
    int made = 0;
    for (const Case& c : cases) {
        const QString path =
            MakeProjectFile(QStringLiteral("Piped%1.mdb").arg(++made), 2002, {{4, QStringLiteral("Depot")}});
        const QString odd = path + QString::fromLatin1(c.beside);
        SCOPED_TRACE(odd.toStdString());
        // In the first case this is the path of the database just made, so the pipe has to take
        // the place of that file. In the others it is put next to an intact database.
        ASSERT_TRUE(MakeNotRegularFile(odd, c.folder));
        const QString named = QDir::toNativeSeparators(odd) + QStringLiteral(" is not a regular file.");

        // Clears what the round before recorded, which is why the counts below can be 1 and then 2
        // in every round.
        script.Reset();
        script.ChooseFile(path);
        script.AnswerMsgBox(vbOK);
        script.CancelFileDialog();
        Press(m_start, QStringLiteral("mnuFileOpen"));
        ASSERT_EQ(script.MsgBoxes().size(), 1);
        // The message names the odd file itself. For a side file that is not the file the user
        // chose, so the text tells them which one is in the way.
        EXPECT_EQ(script.LastPrompt(), QStringLiteral("Unable to open the selected database.\n\n") + named);
        EXPECT_EQ(Store2002Connection->ConnectionString(), storeBefore);

        script.AnswerMsgBox(vbOK);
        // The same path now goes through the command line. Its box is added to the one from File
        // Open, and it begins with its own words before the shared reason.
        RunCommandLine(Start(), QStringList{path});
        ASSERT_EQ(script.MsgBoxes().size(), 2);
        EXPECT_EQ(script.LastPrompt(), QStringLiteral("Error opening file ") + path + QStringLiteral("\n\n") + named);
        // The next round presses a menu entry on the start screen, so the screen is shown again
        // after the command line has run.
        ShowForm(m_start);
        ProcessEvents();
    }
}

// A submittal handed out on a read-only medium cannot become a year's store,
// which the program writes into; File Open and the command line say why and
// what the user can do instead (import its projects, or open a copy), and
// change nothing.
TEST_F(StartCommandsTest, AProjectFileOnAReadOnlyMediumIsRefusedWithWhatToDo)
{
    const QString medium = m_folder.File(QStringLiteral("medium"));
    ASSERT_TRUE(QDir().mkpath(medium));
    const QString path = medium + QStringLiteral("/Plant-Application.MDB");
    // The project is built elsewhere and then moved in, because nothing could be written to the
    // folder once it is read-only.
    ASSERT_TRUE(
        QFile::rename(MakeProjectFile(QStringLiteral("Plant.mdb"), 2003, {{1, QStringLiteral("Plant")}}), path));
    // Both the folder and the file are protected, and only after the move. The two objects stay in
    // scope to the end of the test, so the protection covers both commands.
    ReadOnlyPath readOnlyMedium(medium);
    ReadOnlyPath readOnlyFile(path);
    // Where the protection cannot be set up, the commands would open the file normally, so the
    // test is skipped instead of failing.
    if (!readOnlyMedium.Possible() || !readOnlyFile.Possible())
        GTEST_SKIP() << "a read-only medium cannot be made here";
    const QString storeBefore = Store2003Connection->ConnectionString();
    auto& script = DialogScript::Instance();
    script.ChooseFile(path);
    script.AnswerMsgBox(vbOK);
    script.CancelFileDialog();
    Press(m_start, QStringLiteral("mnuFileOpen"));
    script.AnswerMsgBox(vbOK);
    RunCommandLine(Start(), path);

    const auto& boxes = script.MsgBoxes();
    ASSERT_EQ(boxes.size(), 2);
    // Ordinary permission bits do not stop the root user, so the reason expected depends on who
    // runs the test: a read-only medium for root, a file that can only be read for anyone else.
    const QString reason = ::geteuid() == 0
                               ? QStringLiteral("The file ") + path + QStringLiteral(" is on a read-only medium.")
                               : QStringLiteral("The file ") + path + QStringLiteral(" can only be read.");
    const QString advice = QStringLiteral("  The program writes into the project file it opens.  To work with its "
                                          "projects, import them (File, Import), or copy the file to a folder of your "
                                          "own, such as your documents folder, and open the copy.");
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("Unable to open the selected database.\n\n") + reason + advice);
    EXPECT_EQ(boxes[1].prompt, QStringLiteral("Error opening file ") + path + QStringLiteral("\n\n") + reason + advice);
    EXPECT_EQ(boxes[1].icon(), MsgBoxIconText(vbExclamation));
    // Both dialogs come from File Open, one for the choice and one for the cancel. The command
    // line shows none.
    EXPECT_EQ(script.FileDialogs().size(), 2);
    EXPECT_EQ(Store2003Connection->ConnectionString(), storeBefore);
    EXPECT_EQ(m_start->windowTitle(), QStringLiteral("Vorn2003 - Default"));
    EXPECT_TRUE(m_start->isVisible());
}

// ---------------------------------------------------------------- Import

TEST_F(StartCommandsTest, ImportCancelledLeavesTheStartScreenAndAFileShowsTheImportDialog)
{
    // A cancelled import has to end without a message or a new page. The second half repeats the
    // command with a file, so the missing page in the first half is due to the cancel.
    DialogScript::Instance().CancelFileDialog();
    Press(m_start, QStringLiteral("mnuImport"));
    ProcessEvents();
    EXPECT_TRUE(m_start->isVisible());
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmImport")), nullptr);
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());

    DialogScript::Instance().ChooseFile(
        MakeProjectFile(QStringLiteral("Other.mdb"), 2002, {{3, QStringLiteral("Depot")}}));
    Press(m_start, QStringLiteral("mnuImport"));
    ProcessEvents();
    Page* import = FindLoadedForm(QStringLiteral("frmImport"));
    ASSERT_NE(import, nullptr);
    EXPECT_TRUE(import->isVisible());
    EXPECT_FALSE(m_start->isVisible());
}

// ---------------------------------------------------------------- calculator

TEST_F(StartCommandsTest, ANewCalculatorMeasureOpensTheFirstSheetOfItsType)
{
    FakePages sheets({QStringLiteral("frmLighting1"), QStringLiteral("frmCoolRoof1")});
    // Both shared values start out different from what is expected later: EntryMethod goes from 1
    // to 2 and AppMode from 2 to 3.
    EntryMethod = 1;
    AppMode = 2;
    Exec(QStringLiteral("INSERT INTO Measure (ID, Name) VALUES (5, 'Roof')"), {}, Store2003Connection);
    // The existing Roof is tied to project 2. Calculator measures are tied to project 0, so the
    // name is still free for the new measure.
    Exec(QStringLiteral("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (2, 5)"), {}, Store2003Connection);
    DialogScript::Instance().AnswerPromptOption(1);                    // Create a New Measure
    DialogScript::Instance().AnswerPromptText(QStringLiteral("Roof")); // only a real project's measure has it
    DialogScript::Instance().AnswerPromptOption(2);
    // The list is answered with a name, and the name is fetched by its type number. The test thus
    // does not depend on the wording, and 12 is also the type expected in the row.
    DialogScript::Instance().AnswerPromptText(GetMeasureTypeName(12));
    Press(m_start, QStringLiteral("cmdEnergySavCalc"));
    ProcessEvents();

    const auto& prompts = Prompts();
    ASSERT_EQ(prompts.size(), 4);
    EXPECT_EQ(prompts[0].caption1, QStringLiteral("Create a New Measure"));
    EXPECT_EQ(prompts[0].caption2, QStringLiteral("Edit an Existing Measure"));
    EXPECT_EQ(prompts[1].prompt, QStringLiteral("Enter a name for the measure"));
    EXPECT_EQ(prompts[1].maxLength, 50);
    EXPECT_EQ(prompts[3].prompt, QStringLiteral("Select Measure Type"));
    EXPECT_TRUE(prompts[3].items.contains(GetMeasureTypeName(12))); // cool roof: always programme year 2003
    // The picture buttons stay enabled during the first question only.
    EXPECT_EQ(m_buttonsEnabledDuringPrompt, (QList<bool>{true, false, false, false}));

    EXPECT_EQ(EntryMethod, 2);
    EXPECT_EQ(AppMode, 3);
    EXPECT_EQ(ProjectType, 2);
    EXPECT_EQ(ProgramYear, 2003);
    const qint16 id = CalculatorMeasureID;
    // The store already has measure 5, so the new measure must get a higher ID and not take over
    // the existing row.
    EXPECT_GT(id, 5);
    EXPECT_EQ(
        Value(QStringLiteral("SELECT ProjectID FROM ProjectMeasure WHERE MeasureID = ?"), {id}, Store2003Connection)
            .toInt(),
        0);
    // The ID noted above is used again here, so these checks follow one measure from the store to
    // the loaded copy.
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Measure WHERE ID = ?"), {id}).toString(), QStringLiteral("Roof"));
    EXPECT_EQ(Value(QStringLiteral("SELECT ApproachID FROM Measure WHERE ID = ?"), {id}).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT MeasureTypeID FROM Measure WHERE ID = ?"), {id}).toInt(), 12);
    EXPECT_EQ(Value(QStringLiteral("SELECT CalcMethodID FROM Measure WHERE ID = ?"), {id}).toInt(), 2);
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Project WHERE ID = 0")).toString(), QStringLiteral("Project"));

    auto* sheet = static_cast<FakePage*>(FindLoadedForm(QStringLiteral("frmCoolRoof1")));
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    // One inner list per display call: the sheet was asked to display once, with the new measure's
    // ID in the last place and zeros before it.
    EXPECT_EQ(sheet->displays, (QList<QList<qint16>>{{0, 0, 0, id}}));
    EXPECT_FALSE(m_start->isVisible());
}

// After a project was worked on at any level, the calculator starts afresh:
// Cancel on the first sheet of a new motor measure goes back to the start
// screen and never opens the project's measure page.
TEST_F(StartCommandsTest, TheCalculatorKeepsNothingOfTheLastProjectsLevel)
{
    for (const qint32 level : {2, 3}) {
        SCOPED_TRACE(level);
        // Plays the part of a project left at this level. The calculator must set it to 0, or
        // Cancel could follow the path back into a project.
        SubmittalLevel = level;
        DialogScript::Instance().AnswerPromptOption(1); // Create a New Measure
        // The level is part of the name because the first round's measure stays in the store.
        // Using the same name again in the second round would be refused as a duplicate.
        DialogScript::Instance().AnswerPromptText(QStringLiteral("Motors %1").arg(level));
        DialogScript::Instance().AnswerPromptOption(1);
        DialogScript::Instance().AnswerPromptText(GetMeasureTypeName(7));
        Press(m_start, QStringLiteral("cmdEnergySavCalc"));
        ProcessEvents();
        EXPECT_EQ(SubmittalLevel, 0);
        Page* sheet = FindLoadedForm(QStringLiteral("frmCMMotors1"));
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(sheet->isVisible());
        Press(sheet, QStringLiteral("cmdCancel"));
        ProcessEvents();
        // The measure page may have been loaded without being shown, so the check accepts either
        // no page or a hidden one.
        const Page* measurePage = FindLoadedForm(QStringLiteral("frmMeasureData1"));
        EXPECT_TRUE(!measurePage || !measurePage->isVisible()) << "a project page opened in the calculator";
        EXPECT_TRUE(m_start->isVisible());
    }
}

// Cancel on the first sheet of a new calculator measure leaves the
// calculator as Main Page does: the holding project leaves the working
// database (the measure stays in the store, as created), and the project
// list shown next names no project.
TEST_F(StartCommandsTest, CancelOnACalculatorMeasureLeavesNoProjectOpen)
{
    DialogScript::Instance().AnswerPromptOption(1); // Create a New Measure
    DialogScript::Instance().AnswerPromptText(QStringLiteral("Shop motors"));
    DialogScript::Instance().AnswerPromptOption(1);
    DialogScript::Instance().AnswerPromptText(GetMeasureTypeName(7));
    Press(m_start, QStringLiteral("cmdEnergySavCalc"));
    ProcessEvents();
    Page* sheet = FindLoadedForm(QStringLiteral("frmCMMotors1"));
    ASSERT_NE(sheet, nullptr);
    // A real mouse click follows, so the test waits until the sheet's window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
    // Shows that the holding project is in the working database while the sheet is open. Without
    // this, the count of 0 after Cancel could mean that it had never been loaded.
    ASSERT_EQ(Value(QStringLiteral("SELECT Name FROM Project WHERE ID = 0"), {}, Working2003Connection).toString(),
              QStringLiteral("Project"));
    // A mouse click is sent to the button itself here, so Cancel is reached through the same
    // events as in real use.
    QTest::mouseClick(Find<QPushButton>(sheet, QStringLiteral("cmdCancel")), Qt::LeftButton);
    ProcessEvents();
    ASSERT_TRUE(m_start->isVisible());
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Project"), {}, Working2003Connection).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Measure"), {}, Working2003Connection).toInt(), 0);
    EXPECT_FALSE(DataChanged);
    // CalculatorMeasureID keeps its value after Cancel, so it still finds the new measure's link
    // to project 0 in the store.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ProjectMeasure WHERE ProjectID = 0 AND MeasureID = ?"),
                    {CalculatorMeasureID}, Store2003Connection)
                  .toInt(),
              1);

    DialogScript::Instance().AnswerPromptOption(2); // Edit an Existing Project Application
    Press(m_start, QStringLiteral("cmdCreateEditApp"));
    ProcessEvents();
    Page* list = FindLoadedForm(QStringLiteral("frmProjectSelection"));
    ASSERT_NE(list, nullptr);
    // Both labels must be empty. The holding project is named "Project", and that would show here
    // if it had stayed open.
    EXPECT_EQ(Find<QLabel>(list, QStringLiteral("lblProjName"))->text(), QString());
    EXPECT_EQ(Find<QLabel>(list, QStringLiteral("lblProjSponsor"))->text(), QString());
}

// The project list shows no submittal level: no project is open.
TEST_F(StartCommandsTest, TheProjectListShowsNoLevelOfTheLastProject)
{
    // A leftover level from an earlier project. The list must clear it, as its label would
    // otherwise describe a project that is no longer open.
    SubmittalLevel = 4;
    DialogScript::Instance().AnswerPromptOption(2);
    Press(m_start, QStringLiteral("cmdCreateEditApp"));
    ProcessEvents();
    Page* list = FindLoadedForm(QStringLiteral("frmProjectSelection"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Find<QLabel>(list, QStringLiteral("lblSubmitLevel"))->text(), QString());
}

// The counterpart of the Roof case: here the existing measure is tied to project 0, so it is a
// calculator measure and its name is refused.
TEST_F(StartCommandsTest, ACalculatorMeasureNameMustBeNewAmongTheCalculatorMeasures)
{
    FakePages sheets({QStringLiteral("frmLighting1")});
    Exec(QStringLiteral("INSERT INTO Measure (ID, Name) VALUES (5, 'Bob''s Lamps')"), {}, Store2003Connection);
    Exec(QStringLiteral("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (0, 5)"), {}, Store2003Connection);
    DialogScript::Instance().AnswerPromptText(QStringLiteral("Bob's Lamps"));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    DialogScript::Instance().AnswerPromptText(QStringLiteral("Bob's Lamps 2"));
    DialogScript::Instance().AnswerPromptOption(1);
    DialogScript::Instance().AnswerPromptText(GetMeasureTypeName(1));
    // Called directly, which skips the question whether to create or edit. The first prompt is
    // therefore already the measure's name.
    NewCalculatorMeasure(Start());
    ProcessEvents();
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    EXPECT_EQ(DialogScript::Instance().LastPrompt(), QStringLiteral("A measure named 'Bob's Lamps' already exists"));
    EXPECT_EQ(DialogScript::Instance().MsgBoxes()[0].icon(), MsgBoxIconText(vbExclamation));
    // The lookup goes by the ID the command left behind and finds the second name, so the refused
    // one was not used.
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Measure WHERE ID = ?"), {CalculatorMeasureID}).toString(),
              QStringLiteral("Bob's Lamps 2"));
    EXPECT_NE(FindLoadedForm(QStringLiteral("frmLighting1")), nullptr);
}

TEST_F(StartCommandsTest, TheGeneralMeasureOrACancelCreatesNoCalculatorMeasure)
{
    // The count before the three attempts. Comparing with it keeps the test independent of how
    // many measures the store starts with.
    const QVariant measuresBefore = Value(QStringLiteral("SELECT COUNT(*) FROM Measure"), {}, Store2003Connection);
    // Cancel at the name: the no-project values.
    DialogScript::Instance().CancelPrompt();
    NewCalculatorMeasure(Start());
    EXPECT_EQ(ProgramYear, 0);
    EXPECT_FALSE(StoreConnection);
    // Cancel at the type: the 2003 values stay.
    DialogScript::Instance().AnswerPromptText(QStringLiteral("Fans"));
    // The size is answered and the type is cancelled, so the attempt ends one question later than
    // the first and leaves other year values behind.
    DialogScript::Instance().AnswerPromptOption(1);
    DialogScript::Instance().CancelPrompt();
    NewCalculatorMeasure(Start());
    EXPECT_EQ(ProgramYear, 2003);
    // The general measure has no sheet of its own here.
    DialogScript::Instance().AnswerPromptText(QStringLiteral("Fans"));
    // The name Fans is used a second time. It passes without a message because the cancelled
    // attempt before created no measure.
    DialogScript::Instance().AnswerPromptOption(1);
    DialogScript::Instance().AnswerPromptText(GetMeasureTypeName(0));
    NewCalculatorMeasure(Start());
    ProcessEvents();
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Measure"), {}, Store2003Connection), measuresBefore);
    EXPECT_TRUE(m_start->isVisible());
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
    EXPECT_NE(AppMode, 3);
}

TEST_F(StartCommandsTest, EditingACalculatorMeasureShowsTheChooser)
{
    FakePages chooser({QStringLiteral("frmMeasureSelection")});
    // A year is set so that the reset to 0 can be seen when the chooser opens.
    SetYearValues(2002);
    DialogScript::Instance().AnswerPromptOption(2); // Edit an Existing Measure
    Press(m_start, QStringLiteral("lblEnergySavCalc"));
    ProcessEvents();
    Page* page = FindLoadedForm(QStringLiteral("frmMeasureSelection"));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(m_start->isVisible());
    EXPECT_EQ(ProgramYear, 0);
    EXPECT_FALSE(StoreConnection);
    EXPECT_EQ(WorkingConnection, Working2003Connection);
    EXPECT_EQ(EntryMethod, 2);
}

TEST_F(StartCommandsTest, TheHoldingProjectIsInTheStoreOnly)
{
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Project WHERE ID = 0"), {}, Store2003Connection).toString(),
              QStringLiteral("Project"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Project")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Project"), {}, Store2002Connection).toInt(), 0);
    // Opens the blank database directly, past the program's own connections. New project files are
    // copied from it, so a holding project in it would turn up in each copy.
    const ado::ConnectionPtr blank = ado::NewConnection();
    blank->Open(QStringLiteral("Data Source=") + m_folder.File(QStringLiteral("Blank2003.MDB")));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Project"), {}, blank).toInt(), 0);
}

// ---------------------------------------------------------------- manual buttons

TEST_F(StartCommandsTest, TheManualCommandsGiveBackTheProgramYearAfterCancel)
{
    // Both commands ask for a year of their own, so the test sets one first and checks after each
    // cancel that it is current again.
    SetYearValues(2002);
    for (const char* button : {"cmdFirstTimeUsers", "cmdHelpManual"}) {
        SCOPED_TRACE(button);
        DialogScript::Instance().CancelPrompt();
        Press(m_start, QString::fromLatin1(button));
        EXPECT_EQ(ProgramYear, 2002);
        EXPECT_EQ(FindLoadedForm(QStringLiteral("frmHelpViewer")), nullptr);
    }
    // The last prompt belongs to the second button, since each press asked one question and was
    // cancelled there.
    const PromptRequest year = Prompts().constLast();
    EXPECT_EQ(year.prompt, QStringLiteral("Select the program year you wish to view manuals for"));
    EXPECT_EQ(year.defaultText, QStringLiteral("Vorn 2003"));
    EXPECT_EQ(year.items,
              (QStringList{QStringLiteral("Vorn 2001"), QStringLiteral("Vorn 2002"), QStringLiteral("Vorn 2003")}));
    EXPECT_EQ(m_buttonsEnabledDuringPrompt, (QList<bool>{false, false}));
}

TEST_F(StartCommandsTest, TheProceduresManualOpensTheChosenSectionOfTheChosenYear)
{
    SetYearValues(0);
    DialogScript::Instance().AnswerPromptText(QStringLiteral("Vorn 2002"));
    DialogScript::Instance().AnswerPromptText(QString()); // OK without a choice: asked again
    DialogScript::Instance().AnswerPromptText(QStringLiteral("Index"));
    Press(m_start, QStringLiteral("lblHelpManual"));
    ProcessEvents();
    // One question for the year and two for the section, because the empty answer brought the
    // section list back with the same items.
    ASSERT_EQ(Prompts().size(), 3);
    EXPECT_EQ(Prompts()[1].prompt,
              QStringLiteral("Select the section of the Program Procedure Manual you wish to view."));
    EXPECT_EQ(Prompts()[1].items.size(), 10);
    EXPECT_EQ(Prompts()[2].items, Prompts()[1].items);
    auto* viewer = qobject_cast<frmHelpViewer*>(FindLoadedForm(QStringLiteral("frmHelpViewer")));
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    // Only the end of the path is compared, so the test does not depend on the folder the manuals
    // are kept in.
    EXPECT_TRUE(viewer->CurrentFile().endsWith(QStringLiteral("Manual2002/Index.pdf")))
        << viewer->CurrentFile().toStdString();
    // The year 2002 was chosen for the manual alone. The program's own year is still 0, as it was
    // before.
    EXPECT_EQ(ProgramYear, 0);
}

TEST_F(StartCommandsTest, TheHiddenManualButtonsOpenTheirFiles)
{
    // These buttons ask no question and work from the year that is set. The first two open the
    // 2002 file, while the third opens a file in the 2001 folder even though the year is 2002.
    SetYearValues(2002);
    const struct {
        const char* button;
        const char* fileEnd;
    } cases[] = {{"cmdGeneralHelp", "Manual2002/Vorn2002.pdf"},
                 {"cmdAppHelp", "Manual2002/Vorn2002.pdf"},
                 {"cmdPeakWrkSht", "Manual2001/SBVorn PIW.pdf"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Press(m_start, QString::fromLatin1(c.button));
        ProcessEvents();
        auto* viewer = qobject_cast<frmHelpViewer*>(FindLoadedForm(QStringLiteral("frmHelpViewer")));
        ASSERT_NE(viewer, nullptr);
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_TRUE(viewer->CurrentFile().endsWith(QString::fromLatin1(c.fileEnd)))
            << viewer->CurrentFile().toStdString();
        // The viewer is unloaded after each round, so the next round can only find one that its
        // own press opened.
        UnloadForm(viewer);
        ProcessEvents();
    }
}

TEST_F(StartCommandsTest, FirstTimeUsersOpensTheGuideOfTheChosenYear)
{
    // The current year differs from the 2001 chosen below, so the folder shows which of the two
    // decided the file and the last check shows that the current one was kept.
    SetYearValues(2003);
    DialogScript::Instance().AnswerPromptText(QStringLiteral("Vorn 2001"));
    Press(m_start, QStringLiteral("lblFirstTimeUsers"));
    ProcessEvents();
    auto* viewer = qobject_cast<frmHelpViewer*>(FindLoadedForm(QStringLiteral("frmHelpViewer")));
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->CurrentFile().contains(QStringLiteral("Manual2001/"))) << viewer->CurrentFile().toStdString();
    EXPECT_EQ(ProgramYear, 2003);
}

} // namespace
