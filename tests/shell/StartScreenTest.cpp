// The start screen: start-up, its controls, the picture-button highlight,
// Help, Exit, and a picture of it for review.
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "shell/frmHelpViewer.h"
#include "shell/frmStartScreen.h"

#include "FilePermissionsApply.h"
#include "PageFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <iostream>

namespace {

// Drives a real start screen held in m_start and checks what start-up leaves behind, how its
// controls react and how the program ends. Tests that need a different start unload the screen,
// process events, close the global connections, alter the database files or the page registry, and
// then load the screen again. That order matters, since a new start opens the same files and
// globals. Message box answers are queued in DialogScript before the step that shows the box. A
// parameterized suite in between runs one start-up for each way of damaging a database file.
class StartScreenTest : public PageTest {
protected:
    // The cast is unchecked, so this may be used only while m_start points to a loaded
    // frmStartScreen, not after a test has unloaded the page or set the pointer to null.
    frmStartScreen* Start() { return static_cast<frmStartScreen*>(m_start); }

    // Sends a synthetic move straight to the named widget, so the real mouse pointer plays no
    // part, and the handler has finished when this returns. No button is held, which makes it a
    // hover and not a drag. A missing widget fails the test, but the ASSERT leaves only this
    // helper and the caller carries on.
    void MoveOver(const QString& name)
    {
        QWidget* w = Find(m_start, name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        const QPointF at(2, 2);
        QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
    }
    // Reads the highlight from the palette's Window role. Picture buttons count from 1 to 4 here:
    // 1 is cmdFirstTimeUsers, 2 is cmdCreateEditApp and 4 is cmdEnergySavCalc.
    QColor Colour(int k) { return Start()->PictureButton(k)->palette().color(QPalette::Window); }
};

TEST_F(StartScreenTest, StartUpOpensTheDatabasesEmptiesTheStackAndSetsTheCaption)
{
    // SetUp loaded the start screen, which ran the start-up.
    EXPECT_TRUE(m_start->isVisible());
    EXPECT_EQ(m_start->windowTitle(), QStringLiteral("Vorn2003 - Default"));
    // Checked for null first, because two null connections would also compare equal on the next
    // line.
    ASSERT_TRUE(WorkingConnection);
    EXPECT_EQ(WorkingConnection, Working2003Connection);
    // The top is an index, so -1 means an empty stack and 0 means one page on it.
    EXPECT_EQ(NavigationStackTop(), -1);
    EXPECT_EQ(Start()->CommonDialog1.Flags, 36876);
    EXPECT_EQ(Start()->CommonDialog1.FileName, QStringLiteral("Vorn2K.MDB"));
    EXPECT_EQ(Start()->CommonDialog1.DefaultExt, QStringLiteral(".MDB"));
    EXPECT_EQ(Start()->CommonDialog1.Filter, QStringLiteral("SBVorn 2K Database Files|*.MDB"));
    EXPECT_TRUE(Find<QLabel>(m_start, QStringLiteral("lblAdministrators"))
                    ->text()
                    .startsWith(QStringLiteral("Administered by:")));
    EXPECT_EQ(Find<QLabel>(m_start, QStringLiteral("lblProjtitle"))->text(), QStringLiteral("Keldrane Program"));
    // isHidden looks at the label's own hidden state, so it would not pass merely because a parent
    // was off the screen.
    EXPECT_TRUE(Find<QLabel>(m_start, QStringLiteral("lblProjtitle"))->isHidden());
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
    // Its tooltips come from the guided-entry rows, loaded last.
    EXPECT_EQ(Find(m_start, QStringLiteral("cmdCreateEditApp"))->toolTip(),
              QStringLiteral("Start a new project or open one of your projects."));
}

// A start screen that notes what the start-up has done by the time it
// reaches the recovery of unsaved work and the command line.
class RecordingStartScreen : public frmStartScreen {
public:
    // These start with values that the checks reject: 99 is neither the empty stack's -1 nor the
    // index of the one page pushed. If the hook below were not reached, the test would fail
    // instead of passing on defaults.
    bool visible = false;
    QString caption;
    QString administrators;
    qint16 stackTop = 99;
    bool connected = false;
    QString tooltip;
    int flags = 0;

protected:
    // Takes its notes first and calls the base version last, so they show the state before any
    // recovery question while the start-up still runs its normal course.
    void RecoverAndRunCommandLine() override
    {
        visible = isVisible();
        caption = windowTitle();
        administrators = findChild<QLabel*>(QStringLiteral("lblAdministrators"))->text();
        stackTop = NavigationStackTop();
        connected = WorkingConnection && WorkingConnection == Working2003Connection;
        tooltip = findChild<QWidget*>(QStringLiteral("cmdCreateEditApp"))->toolTip();
        flags = CommonDialog1.Flags;
        frmStartScreen::RecoverAndRunCommandLine();
    }
};

TEST_F(StartScreenTest, StartUpStandsBehindTheRecoveryQuestionAndLoadsTooltipsLast)
{
    // Ends the run that SetUp began. Events are processed so that deferred deletion can finish,
    // and the globals are closed so that the next start opens them afresh.
    UnloadForm(m_start);
    ProcessEvents();
    TempProgramFolder::CloseGlobals();
    FakePages fakes({QStringLiteral("frmStacked")});
    // Puts a page on the stack beforehand. Without it the -1 seen later would prove nothing, as
    // the stack would have been empty all along.
    PushForm(Load(QStringLiteral("frmStacked")));
    RegisterPage(QStringLiteral("frmStartScreen"), [] { return new RecordingStartScreen; });
    // GetForm builds the page through the factory registered just above. The dynamic_cast gives
    // null if some other class was built, which the ASSERT below catches.
    auto* start = dynamic_cast<RecordingStartScreen*>(GetForm(QStringLiteral("frmStartScreen")));
    // Puts the ordinary factory back at once, before an ASSERT can leave the test, so later loads
    // of the start screen do not get the recording class.
    RegisterPage(QStringLiteral("frmStartScreen"), [] { return new frmStartScreen; });
    ASSERT_NE(start, nullptr);
    m_start = start;

    // Globals, connections, an empty stack, the labels and the caption come
    // first, and the screen is on view before any question.
    EXPECT_TRUE(start->visible);
    EXPECT_EQ(start->caption, QStringLiteral("Vorn2003 - Default"));
    EXPECT_TRUE(start->administrators.startsWith(QStringLiteral("Administered by:")));
    EXPECT_EQ(start->stackTop, -1);
    EXPECT_TRUE(start->connected);
    EXPECT_EQ(start->flags, 36876);
    // The tooltips are loaded after it.
    EXPECT_EQ(start->tooltip, QString());
    // The same control had an empty tooltip inside the hook and has text now, which places the
    // loading of tooltips after the recovery step.
    EXPECT_FALSE(Find(m_start, QStringLiteral("cmdCreateEditApp"))->toolTip().isEmpty());
}

TEST_F(StartScreenTest, AMissingMessageLeavesItsLabelEmpty)
{
    UnloadForm(m_start);
    ProcessEvents();
    TempProgramFolder::CloseGlobals();
    {
        // Uses a connection of its own, since the global ones are closed at this point. It is
        // closed again before the start screen loads, so the start reads a file that nobody else
        // holds.
        ado::Connection conn;
        conn.Open(QStringLiteral("Data Source=") + m_folder.File(QStringLiteral("working2003.mdb")));
        conn.Execute(QStringLiteral("DELETE FROM Messages WHERE Code = 'lblAdministrators'"));
        conn.Close();
    }
    m_start = Load(QStringLiteral("frmStartScreen"));
    EXPECT_EQ(Find<QLabel>(m_start, QStringLiteral("lblAdministrators"))->text(), QString());
}

TEST_F(StartScreenTest, ADatabaseThatCannotBeOpenedEndsTheStartUpBeforeTheStack)
{
    UnloadForm(m_start);
    ProcessEvents();
    TempProgramFolder::CloseGlobals();
    // Removes an earlier year's store, not the 2003 one, to show that start-up needs that file as
    // well.
    ASSERT_TRUE(QFile::remove(m_folder.File(QStringLiteral("vorn2002.mdb"))));
    FakePages fakes({QStringLiteral("frmStacked")});
    PushForm(Load(QStringLiteral("frmStacked")));
    // The answer has to be queued before GetForm, because the message comes up while GetForm is
    // still running.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    EXPECT_THROW(GetForm(QStringLiteral("frmStartScreen")), ProgramEnded);
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().startsWith(
        QStringLiteral("There was a problem accessing the database.")));
    EXPECT_EQ(NavigationStackTop(), 0); // the program ended before the stack was emptied
    // GetForm threw and returned no page, so the pointer to the screen unloaded above is dropped.
    m_start = nullptr;
}

// Start-up with a working database or project store that cannot serve: each
// case ends in the fatal message naming the file, never in an abort.
struct BrokenDatabase {
    // The name becomes the last part of the test's name, so GoogleTest needs it to be unique and
    // made of letters, digits and underscores only.
    const char* name;
    const char* file;
    // Receives the full path of the file. It must run while no connection is open, since it may
    // delete or overwrite the file.
    std::function<void(const QString&)> breakIt;
};

// Replaces the whole content; an empty array leaves a file of zero bytes. The file is closed when
// the QFile goes out of scope, so the bytes are written out before the caller goes on.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
}

// An unreadable file gives an empty array and no failure of its own.
QByteArray ReadBytes(const QString& path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// The cases cover the 2003 working database, the 2003 project store and one earlier year's working
// database. Truncated files keep their first 20000 bytes, so they begin like a real database and
// break off later.
const BrokenDatabase kBrokenDatabases[] = {
    {"missing", "working2003.mdb", [](const QString& p) { QFile::remove(p); }},
    {"empty", "working2003.mdb", [](const QString& p) { WriteBytes(p, QByteArray()); }},
    {"truncated", "working2003.mdb", [](const QString& p) { WriteBytes(p, ReadBytes(p).left(20000)); }},
    {"corrupt", "working2003.mdb",
     [](const QString& p) {
         QByteArray bytes = ReadBytes(p);
         // Leaves the first 4096 bytes as they were and then overwrites one byte in every 61:
         // 4096, 4157, 4218 and so on. The file keeps its size and its beginning, so the damage
         // lies further in, unlike in the notADatabase case.
         for (int i = 4096; i < bytes.size(); i += 61)
             bytes[i] = static_cast<char>(0xA5);
         WriteBytes(p, bytes);
     }},
    {"notADatabase", "working2003.mdb", [](const QString& p) { WriteBytes(p, QByteArray(9000, 'x')); }},
    {"tableLess", "working2003.mdb",
     [](const QString& p) {
         // The old file goes first, so CreateFile starts a new database instead of meeting the
         // filled one.
         QFile::remove(p);
         ado::Connection::CreateFile(p);
     }},
    {"readOnly", "working2003.mdb",
     [](const QString& p) { QFile::setPermissions(p, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther); }},
    {"storeMissing", "vorn2003.mdb", [](const QString& p) { QFile::remove(p); }},
    {"storeEmpty", "vorn2003.mdb", [](const QString& p) { WriteBytes(p, QByteArray()); }},
    {"storeTruncated", "vorn2003.mdb", [](const QString& p) { WriteBytes(p, ReadBytes(p).left(20000)); }},
    {"storeTableLess", "vorn2003.mdb",
     [](const QString& p) {
         QFile::remove(p);
         ado::Connection::CreateFile(p);
     }},
    {"storeReadOnly", "vorn2003.mdb",
     [](const QString& p) { QFile::setPermissions(p, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther); }},
    {"olderYearEmpty", "working2002.mdb", [](const QString& p) { WriteBytes(p, QByteArray()); }},
};

// Joins the page fixture with GoogleTest's parameter interface. TestWithParam would not do as the
// second base, because it brings in its own testing::Test besides the one PageTest has.
class StartUpFailureTest : public PageTest, public ::testing::WithParamInterface<BrokenDatabase> {};

TEST_P(StartUpFailureTest, EndsInTheFatalMessageNamingTheFile)
{
    const BrokenDatabase& c = GetParam();
    UnloadForm(m_start);
    ProcessEvents();
    TempProgramFolder::CloseGlobals();
    const QString path = m_folder.File(QString::fromLatin1(c.file));
    // Runs only after the globals are closed, so the damage is done to a file at rest and is first
    // met by the start below.
    c.breakIt(path);
    // A read-only file is read-only for the superuser too: the start runs
    // with the permissions binding.
    FilePermissionsApply permissions;
    if (!permissions.Applies())
        GTEST_SKIP() << "the file permissions cannot be made to bind this test's user";
    DialogScript::Instance().AnswerMsgBox(vbOK);

    // Catches the exception by hand instead of using EXPECT_THROW, so that if the start wrongly
    // succeeds, m_start holds the new page and not the unloaded one.
    bool ended = false;
    try {
        m_start = GetForm(QStringLiteral("frmStartScreen"));
    } catch (const ProgramEnded&) {
        ended = true;
        m_start = nullptr;
    }
    EXPECT_TRUE(ended);
    // Exactly one box: the start-up must stop at the first fatal message and not go on to report
    // follow-up errors.
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    const QString message = DialogScript::Instance().LastPrompt();
    EXPECT_TRUE(message.startsWith(QStringLiteral("There was a problem accessing the database.  Please try again.")));
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
    // Only the broken file is named.
    for (const char* other : {"working.mdb", "vorn2001.mdb", "vorn2002.mdb"})
        EXPECT_FALSE(message.contains(QLatin1Char('/') + QString::fromLatin1(other))) << message.toStdString();
}

// The second argument names each case after its entry, so a failure reads as
// EachState/StartUpFailureTest with the ending /corrupt instead of a bare index.
INSTANTIATE_TEST_SUITE_P(EachState, StartUpFailureTest, ::testing::ValuesIn(kBrokenDatabases),
                         [](const ::testing::TestParamInfo<BrokenDatabase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(StartScreenTest, ControlsStandWhereTheFormPutsThem)
{
    struct Box {
        const char* name;
        const char* label;
        const char* caption;
        int left;
    };
    const Box boxes[] = {
        {"cmdFirstTimeUsers", "lblFirstTimeUsers", "First-Time Users", 360},
        {"cmdCreateEditApp", "lblCreateEditApp", "Create or Edit Applications", 2640},
        {"cmdHelpManual", "lblHelpManual", "Program Procedures Manual", 4920},
        {"cmdEnergySavCalc", "lblEnergySavCalc", "Energy Savings Calculator", 7200},
    };
    for (const Box& b : boxes) {
        auto* box = Find<QFrame>(m_start, QString::fromLatin1(b.name));
        ASSERT_NE(box, nullptr) << b.name;
        // Form units are divided by 15 to give pixels. For cmdCreateEditApp, 2640 / 15 is 176 and
        // 4440 / 15 is 296, so the box is expected at (176, 296). The four left values are
        // multiples of 15, so the division loses nothing.
        EXPECT_EQ(box->geometry(), QRect(b.left / 15, 4440 / 15, 129, 49)) << b.name;
        // The label is looked up inside its box, not in the whole form, so this also shows that
        // the label belongs to that box.
        EXPECT_EQ(Find<QLabel>(box, QString::fromLatin1(b.label))->text(), QString::fromLatin1(b.caption));
    }
    for (const char* hidden :
         {"cmdNewApp", "cmdEditApp", "cmdCalcApp", "cmdGeneralHelp", "cmdAppHelp", "cmdPeakWrkSht"})
        EXPECT_TRUE(Find<QPushButton>(m_start, QString::fromLatin1(hidden))->isHidden()) << hidden;
    EXPECT_EQ(Find<QPushButton>(m_start, QStringLiteral("cmdNewApp"))->text(), QStringLiteral("New    Project"));
    EXPECT_EQ(Find<QPushButton>(m_start, QStringLiteral("cmdOK"))->text(), QStringLiteral("E&xit"));
    EXPECT_FALSE(Find<QPushButton>(m_start, QStringLiteral("cmdSave"))->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(m_start, QStringLiteral("cmdCancel"))->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(m_start, QStringLiteral("cmdHelp"))->isEnabled());
    EXPECT_TRUE(Find<QFrame>(m_start, QStringLiteral("fraHeader"))->isHidden());
    EXPECT_EQ(Find<QFrame>(m_start, QStringLiteral("fraFooter1"))->geometry().top(), 5355 / 15);
    QStringList menus;
    for (QAction* a : Start()->MenuBar()->actions())
        menus << a->text();
    // Compares the whole list, so an extra menu or a changed order fails as well as a wrong
    // caption.
    EXPECT_EQ(menus, QStringList({QStringLiteral("&File"), QStringLiteral("&About")}));
}

TEST_F(StartScreenTest, MovingFromOnePictureButtonToAnotherMovesTheHighlight)
{
    MoveOver(QStringLiteral("cmdCreateEditApp"));
    EXPECT_EQ(Colour(2), frmStartScreen::kHighlightColor);
    MoveOver(QStringLiteral("lblEnergySavCalc")); // a label acts as its picture box
    EXPECT_EQ(Colour(4), frmStartScreen::kHighlightColor);
    EXPECT_EQ(Colour(2), frmStartScreen::kNormalColor);
    // A widget that is no picture button takes the highlight away without passing it on, so all
    // four must be back to normal.
    MoveOver(QStringLiteral("fraFooter2"));
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(Colour(k), frmStartScreen::kNormalColor) << k;
    MoveOver(QStringLiteral("cmdFirstTimeUsers"));
    MoveOver(QStringLiteral("lblAdministrators"));
    EXPECT_EQ(Colour(1), frmStartScreen::kNormalColor);
}

TEST_F(StartScreenTest, HelpOpensTheSoftwareInstructionsOfTheYear)
{
    Press(m_start, QStringLiteral("cmdHelp"));
    auto* viewer = qobject_cast<frmHelpViewer*>(FindLoadedForm(QStringLiteral("frmHelpViewer")));
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    // The path contains the year's manual folder, so this also checks that Help follows the
    // project year set by start-up.
    EXPECT_EQ(viewer->CurrentFile(), m_folder.File(QStringLiteral("Manual2003/4.0 Software Instructions.pdf")));
}

TEST_F(StartScreenTest, ExitUnloadsEveryPage)
{
    // Exit, File Exit and the window's close box: no question, every page goes.
    FakePages fakes({QStringLiteral("frmOther")});
    const std::function<void(Page*)> ways[] = {
        [](Page* start) { Press(start, QStringLiteral("cmdOK")); },
        [](Page* start) { Press(start, QStringLiteral("mnuFileExit")); },
        [](Page* start) { start->close(); },
    };
    for (const auto& exit : ways) {
        // The first round uses the screen from SetUp. Later rounds find null, because the round
        // before ended the program, and so they start it again.
        if (!m_start) {
            TempProgramFolder::CloseGlobals();
            m_start = Load(QStringLiteral("frmStartScreen"));
        }
        ASSERT_NE(m_start, nullptr);
        // Gives the exit a second page to unload; with the start screen alone, closing just that
        // window would pass too.
        Load(QStringLiteral("frmOther"));
        exit(m_start);
        ProcessEvents();
        m_start = nullptr;
        EXPECT_TRUE(LoadedForms().isEmpty());
        EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
    }
}

TEST_F(StartScreenTest, ActivateCentresItAndMakesTheProgramFolderCurrent)
{
    FakePages fakes({QStringLiteral("frmOther")});
    Page* other = Load(QStringLiteral("frmOther"));
    ShowForm(other);
    // Delivers the activation event directly, so the test does not depend on the window system
    // handing the focus over.
    auto activate = [](QWidget* w) {
        QEvent e(QEvent::WindowActivate);
        QCoreApplication::sendEvent(w, &e);
    };
    activate(other);
    // Moves the screen off centre and, just below, makes another folder current, so that both
    // checks can pass only if activation put things right.
    m_start->move(3, 3);
    const QString elsewhere = QDir::tempPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere));
    activate(m_start); // the start screen takes over again
    // Both sides are resolved to canonical paths, since a temporary folder may be reached through
    // a symbolic link.
    EXPECT_EQ(QDir(QDir::currentPath()).canonicalPath(), QDir(AppPath).canonicalPath());
    const QRect frame = m_start->frameGeometry();
    // Turns pixels into form units: a frame 630 wide at x = 100 has its centre at 1500 + 9450 / 2
    // = 6225. The tolerance of 15 is one pixel, to allow for rounding.
    EXPECT_LE(std::abs(frame.x() * 15 + frame.width() * 15 / 2 - FormCenterX), 15);
    EXPECT_LE(std::abs(frame.y() * 15 + frame.height() * 15 / 2 - FormCenterY), 15);
}

TEST_F(StartScreenTest, MainPageShowsTheStartScreen)
{
    // Hidden first, so that the screen can be visible again only through the button.
    m_start->hide();
    Press(m_start, QStringLiteral("cmdMainPage"));
    EXPECT_TRUE(m_start->isVisible());
}

// Return on the start screen never ends the program: wherever Tab or
// Shift+Tab put the focus, Return presses Help or Main Page, or nothing;
// Exit takes the focus only when it is clicked (which ends the program
// anyway), so no Return after Main Page or a message can press it.
TEST_F(StartScreenTest, ReturnNeverEndsTheProgram)
{
    // QPointer turns null when the page is destroyed, which is how the loop notices that Return
    // ended the program; the raw m_start would be left dangling.
    QPointer<Page> start = m_start;
    ShowForm(m_start);
    ProcessEvents();
    QStringList pressed;
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        for (int step = 0; step < 10; ++step) {
            // focusWidget is null when nothing in the form has the focus; the key then goes to the
            // form itself. It is read again after the Tab, which may have moved the focus.
            QWidget* at = m_start->focusWidget() ? m_start->focusWidget() : static_cast<QWidget*>(m_start);
            QTest::keyClick(at, key);
            at = m_start->focusWidget() ? m_start->focusWidget() : static_cast<QWidget*>(m_start);
            // The name is taken before Return is pressed, because the widget may no longer exist
            // afterwards.
            const QString name = at->objectName();
            QTest::keyClick(at, Qt::Key_Return);
            ProcessEvents();
            if (!start) {
                m_start = nullptr;
                FAIL() << "Return on " << name.toStdString() << " ended the program";
            }
            if (Page* help = FindLoadedForm(QStringLiteral("frmHelpViewer"))) {
                pressed << name;
                // Closes the viewer and shows the start screen again, so that the next step starts
                // from the same state.
                UnloadForm(help);
                ProcessEvents();
            }
            ShowForm(m_start);
        }
    }
    // Makes sure the walk did reach a button that reacts to Return. If the focus never moved, the
    // loop above would pass without testing anything.
    EXPECT_TRUE(pressed.contains(QStringLiteral("cmdHelp")));
    EXPECT_TRUE(m_start->isVisible());
}

// Not compared with anything: a picture of the start screen for a reviewer.
TEST_F(StartScreenTest, SavesAPictureOfTheStartScreen)
{
    ProcessEvents();
    const QPixmap picture = m_start->grab();
    // The folder macro is joined to the file name by the compiler, so it must be defined as a
    // quoted string literal.
    const QString path = QStringLiteral(VORN_TEST_OUTPUT_DIR "/start_screen.png");
    ASSERT_TRUE(picture.save(path));
    std::cout << "start screen picture: " << path.toStdString() << std::endl;
    // A pixmap's width is in device pixels, so 630 holds at a device pixel ratio of 1.
    EXPECT_EQ(picture.width(), 630);
}

} // namespace
