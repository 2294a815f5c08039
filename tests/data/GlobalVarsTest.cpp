#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"

#include "DialogScript.h"
#include "FileSystemFixtures.h"
#include "TempProgramFolder.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>

#include <functional>
#include <tuple>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QStringList kDatabases = {
    QStringLiteral("working.mdb"),  QStringLiteral("vorn2001.mdb"),    QStringLiteral("working2002.mdb"),
    QStringLiteral("vorn2002.mdb"), QStringLiteral("working2003.mdb"), QStringLiteral("vorn2003.mdb"),
};

QList<ado::ConnectionPtr> SixConnections()
{
    return {Working2001Connection, Store2001Connection,   Working2002Connection,
            Store2002Connection,   Working2003Connection, Store2003Connection};
}

class InitGlobalsTest : public ::testing::Test {
protected:
    TempProgramFolder m_folder;
};

TEST_F(InitGlobalsTest, OpensAllSixAndSetsStartValues)
{
    AppMode = 3;
    DataChanged = true;
    EntryMethod = 1;
    m_folder.OpenGlobals();

    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
    const auto six = SixConnections();
    for (int i = 0; i < six.size(); ++i) {
        ASSERT_TRUE(six[i]) << i;
        EXPECT_EQ(six[i]->State(), ado::adStateOpen) << i;
        EXPECT_EQ(six[i]->FilePath(), m_folder.File(kDatabases[i])) << i;
        EXPECT_TRUE(six[i]->ConnectionString().startsWith(kJet40Provider)) << i;
    }
    EXPECT_EQ(WorkingConnection, Working2003Connection);
    EXPECT_EQ(StoreConnection, Store2003Connection);
    EXPECT_EQ(AppMode, 1);
    EXPECT_EQ(ProjectType, 0);
    EXPECT_EQ(SubmittalLevel, 0);
    EXPECT_EQ(EntryMethod, 2);
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(ProgramYear, 0);
    EXPECT_TRUE(TemplateFolder.isEmpty());
    EXPECT_EQ(ManualPath, QStringLiteral("Manual2003\\Vorn2003.pdf"));
    EXPECT_EQ(BlankDatabaseName, QStringLiteral("Blank2003.MDB"));
    EXPECT_EQ(YearCaption, QStringLiteral("Default"));
    EXPECT_EQ(AppPath, m_folder.Path() + QLatin1Char('/'));
    EXPECT_FALSE(AppPath.endsWith(QStringLiteral("//")));

    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(FormCenterX, qint16(screen.width() * 15 / 2));
    EXPECT_EQ(FormCenterY, qint16(screen.height() * 15 / 2));
    EXPECT_EQ(PromptCenterX, FormCenterX);
    EXPECT_EQ(PromptCenterY, FormCenterY);
}

TEST_F(InitGlobalsTest, FallsBackToTheOlderProviderWhenTheFirstIsMissing)
{
    ado::SetProviderAvailable(QStringLiteral("Microsoft.Jet.OLEDB.4.0"), false);
    m_folder.OpenGlobals();
    ado::SetProviderAvailable(QStringLiteral("Microsoft.Jet.OLEDB.4.0"), true);
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
    for (const auto& conn : SixConnections()) {
        EXPECT_EQ(conn->State(), ado::adStateOpen);
        EXPECT_TRUE(conn->ConnectionString().startsWith(kJet351Provider));
    }
}

// The stores commit durably: a save reported done survives a power cut.
// The working databases, written row by row as the user types, need not
// wait for the disk. A store opened later (File Open, the command line, a
// submittal file) commits durably too.
TEST_F(InitGlobalsTest, TheStoresCommitDurably)
{
    m_folder.OpenGlobals();
    auto synchronous = [](ado::Connection& conn) {
        ado::Recordset rs;
        rs.Open(QStringLiteral("PRAGMA synchronous"), conn);
        const int level = rs.Fields(0).Value().toInt();
        rs.Close();
        return level;
    };
    constexpr int kFull = 2;
    constexpr int kNormal = 1;
    const auto six = SixConnections();
    for (int i = 0; i < six.size(); ++i)
        EXPECT_EQ(synchronous(*six[i]), i % 2 == 1 ? kFull : kNormal) << kDatabases[i].toStdString();

    const QString other = m_folder.File(QStringLiteral("Other.mdb"));
    ado::Connection::CreateFile(other);
    ado::ConnectionPtr opened;
    ASSERT_TRUE(OpenDatabaseFile(other, opened));
    EXPECT_EQ(synchronous(*opened), kFull);
    opened->Close();
    ado::Connection reopened;
    ASSERT_TRUE(ReopenConnection(reopened, other));
    EXPECT_EQ(synchronous(reopened), kFull);
    reopened.Close();
}

// One database missing: the other five still open, then the fatal message and the end.
// The same when the opening was begun early.
class MissingDatabaseTest : public ::testing::TestWithParam<std::tuple<int, bool>> {
protected:
    TempProgramFolder m_folder;
};

TEST_P(MissingDatabaseTest, ShowsTheFatalMessageAndEndsAfterOpeningTheOthers)
{
    const auto [missing, openedEarly] = GetParam();
    ASSERT_TRUE(QFile::remove(m_folder.File(kDatabases[missing])));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    if (openedEarly)
        StartOpeningDatabases();

    EXPECT_THROW(m_folder.OpenGlobals(), ProgramEnded);

    const auto six = SixConnections();
    for (int i = 0; i < six.size(); ++i)
        EXPECT_EQ(six[i]->State(), i == missing ? ado::adStateClosed : ado::adStateOpen) << i;

    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    const ShownMsgBox box = DialogScript::Instance().MsgBoxes().constFirst();
    EXPECT_EQ(box.title, QStringLiteral("Vorn2003"));
    EXPECT_EQ(box.icon(), QStringLiteral("Critical"));
    EXPECT_EQ(box.buttons(), QStringLiteral("OK"));
    const QStringList lines = box.prompt.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("There was a problem accessing the database.  Please try again."));
    EXPECT_FALSE(lines[1].isEmpty()); // the support desk's three lines
    EXPECT_FALSE(lines[3].isEmpty());
    EXPECT_TRUE(lines[4].isEmpty());
    // The message names the file that failed, whichever of the six it is.
    EXPECT_TRUE(lines[5].contains(m_folder.File(kDatabases[missing]))) << lines[5].toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachDatabase, MissingDatabaseTest,
                         ::testing::Combine(::testing::Values(0, 2, 5), ::testing::Bool()));

// A program folder that cannot be written: the message says so, once,
// instead of a database error for each of the six.
TEST(ReadOnlyProgramFolder, TheMessageNamesTheReadOnlyFolder)
{
    TempProgramFolder folder;
    ReadOnlyPath readOnly(folder.Path());
    if (!readOnly.Possible())
        GTEST_SKIP() << "a read-only folder cannot be made here";
    DialogScript::Instance().AnswerMsgBox(vbOK);
    EXPECT_THROW(folder.OpenGlobals(), ProgramEnded);
    TempProgramFolder::CloseGlobals();

    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    const QStringList lines = DialogScript::Instance().MsgBoxes().constFirst().prompt.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("There was a problem accessing the database.  Please try again."));
    EXPECT_EQ(lines[5], QStringLiteral("The program folder ") + folder.Path()
                            + QStringLiteral(" is read-only.  The program keeps its databases there and must be able "
                                             "to write to it."));
    DialogScript::Instance().Reset();
}

// A database file that cannot be written in a folder that can: the message
// names the file and says that it is read-only, not what SQLite made of it.
TEST(ReadOnlyDatabaseFile, TheMessageSaysTheFileIsReadOnly)
{
    for (const char* file : {"vorn2003.mdb", "working2003.mdb"}) {
        SCOPED_TRACE(file);
        TempProgramFolder folder;
        const QString path = folder.File(QString::fromLatin1(file));
        ReadOnlyPath readOnly(path);
        if (!readOnly.Possible())
            GTEST_SKIP() << "a read-only file cannot be made here";
        DialogScript::Instance().Reset();
        DialogScript::Instance().AnswerMsgBox(vbOK);
        EXPECT_THROW(folder.OpenGlobals(), ProgramEnded);
        TempProgramFolder::CloseGlobals();

        ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
        const QString message = DialogScript::Instance().MsgBoxes().constFirst().prompt;
        EXPECT_TRUE(message.endsWith(QStringLiteral("The file '") + path
                                     + QStringLiteral("' is read-only.  The program must be able to write to it.")))
            << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("disk I/O error")));
        DialogScript::Instance().Reset();
    }
}

class ConnectionSwitchTest : public ::testing::Test {
protected:
    void SetUp() override { m_folder.OpenGlobals(); }
    TempProgramFolder m_folder;
};

TEST_F(ConnectionSwitchTest, OpenDatabaseFileLeavesTheConnectionOnFailure)
{
    ado::ConnectionPtr conn = Store2003Connection;
    Store2003Connection.reset(); // the caller's reference must be its own

    EXPECT_FALSE(OpenDatabaseFile(m_folder.File(QStringLiteral("nothing.mdb")), conn));
    EXPECT_EQ(conn->State(), ado::adStateOpen);
    EXPECT_EQ(conn->FilePath(), m_folder.File(QStringLiteral("vorn2003.mdb")));

    QFile text(m_folder.File(QStringLiteral("text.mdb")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(200, 'x'));
    text.close();
    EXPECT_FALSE(OpenDatabaseFile(text.fileName(), conn));
    EXPECT_EQ(conn->State(), ado::adStateOpen);

    EXPECT_FALSE(OpenDatabaseFile(m_folder.Path(), conn)); // a folder

    const ado::ConnectionPtr old = conn;
    QFile::copy(m_folder.File(QStringLiteral("Blank2003.MDB")), m_folder.File(QStringLiteral("copy.mdb")));
    EXPECT_TRUE(OpenDatabaseFile(m_folder.File(QStringLiteral("copy.mdb")), conn));
    EXPECT_NE(conn, old);
    EXPECT_EQ(old->State(), ado::adStateClosed);
    EXPECT_EQ(conn->FilePath(), m_folder.File(QStringLiteral("copy.mdb")));
}

TEST_F(ConnectionSwitchTest, ReopenConnectionBothWays)
{
    ado::Connection own;
    EXPECT_FALSE(ReopenConnection(own, m_folder.File(QStringLiteral("nothing.mdb"))));
    EXPECT_EQ(own.State(), ado::adStateClosed);

    const QString first = m_folder.File(QStringLiteral("first.mdb"));
    const QString second = m_folder.File(QStringLiteral("second; one.mdb"));
    QFile::copy(m_folder.File(QStringLiteral("Blank2003.MDB")), first);
    QFile::copy(m_folder.File(QStringLiteral("Blank2003.MDB")), second);
    ASSERT_TRUE(ReopenConnection(own, first));
    EXPECT_TRUE(own.ConnectionString().contains(QStringLiteral("Data Source=\"") + first + QStringLiteral("\"")));

    ASSERT_TRUE(ReopenConnection(own, second));
    EXPECT_EQ(own.FilePath(), second);
    ado::Connection other;
    other.Open(kJet40Provider + first + kConnectionTail); // the old file is no longer held
    EXPECT_EQ(other.State(), ado::adStateOpen);

    // A file that cannot be opened: back on the file it held before.
    EXPECT_FALSE(ReopenConnection(own, m_folder.File(QStringLiteral("nothing.mdb"))));
    EXPECT_EQ(own.State(), ado::adStateOpen);
    EXPECT_EQ(own.FilePath(), second);
}

TEST_F(ConnectionSwitchTest, YearValuesChangeTogether)
{
    const struct {
        qint16 year;
        const char* templates;
        const char* manual;
        const char* blank;
        const char* caption;
        ado::ConnectionPtr working;
        ado::ConnectionPtr store;
    } cases[] = {
        {2001, "Template2001\\", "Manual2001\\5.0 Software Instructions.pdf", "Blank.MDB", "Project Year 2001",
         Working2001Connection, Store2001Connection},
        {2002, "Template2002\\", "Manual2002\\Vorn2002.pdf", "Blank2002.MDB", "Project Year 2002",
         Working2002Connection, Store2002Connection},
        {2003, "Template2003\\", "Manual2003\\Vorn2003.pdf", "Blank2003.MDB", "Project Year 2003",
         Working2003Connection, Store2003Connection},
        {2004, "Template2003\\", "Manual2003\\Vorn2003.pdf", "Blank2003.MDB", "Project Year 2003",
         Working2003Connection, Store2003Connection},
    };
    for (const auto& c : cases) {
        SetYearValues(c.year);
        EXPECT_EQ(ProgramYear, c.year);
        EXPECT_EQ(TemplateFolder, QString::fromUtf8(c.templates));
        EXPECT_EQ(ManualPath, QString::fromUtf8(c.manual));
        EXPECT_EQ(BlankDatabaseName, QString::fromUtf8(c.blank));
        EXPECT_EQ(YearCaption, QString::fromUtf8(c.caption));
        EXPECT_EQ(WorkingConnection, c.working);
        EXPECT_EQ(StoreConnection, c.store);
    }
    SetYearValues(0);
    EXPECT_EQ(YearCaption, QStringLiteral("Default"));
    EXPECT_TRUE(TemplateFolder.isEmpty());
    EXPECT_FALSE(StoreConnection);
    EXPECT_EQ(AppFile(QStringLiteral("Template2003\\report.htm")), AppPath + QStringLiteral("Template2003/report.htm"));
}

// Which databases a start checks through for damage, by how the run before
// it ended: none after a clean end, those changed since, every one after an
// end that left no note (a crash, a kill, a power cut).
struct EndingCase {
    const char* name;
    std::function<void(TempProgramFolder&)> end;
    QStringList checked;
};

void ChangeDatabase(const QString& path)
{
    ado::Connection conn;
    conn.Open(kJet40Provider + path + kConnectionTail);
    conn.Execute(QStringLiteral("UPDATE Messages SET Message = Message WHERE Code = 'Year'"));
    conn.Execute(QStringLiteral("CREATE TABLE Scratch (ID SHORT)"));
    conn.Close();
}

const EndingCase kEndings[] = {
    {"cleanEnd", [](TempProgramFolder&) { EndGlobals(); }, {}},
    {"cleanEndThenAStoreChanged",
     [](TempProgramFolder& folder) {
         EndGlobals();
         ChangeDatabase(folder.File(QStringLiteral("vorn2002.mdb")));
     },
     {QStringLiteral("vorn2002.mdb")}},
    {"cleanEndThenATimeChanged",
     [](TempProgramFolder& folder) {
         EndGlobals();
         QFile file(folder.File(QStringLiteral("working.mdb")));
         ASSERT_TRUE(file.open(QIODevice::ReadWrite));
         file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
     },
     {QStringLiteral("working.mdb")}},
    {"uncleanEnd", [](TempProgramFolder&) { TempProgramFolder::CloseGlobals(); }, kDatabases},
    {"uncleanEndOfARunThatFollowedACleanOne",
     [](TempProgramFolder& folder) {
         EndGlobals();
         folder.OpenGlobals();
         TempProgramFolder::CloseGlobals();
     },
     kDatabases},
};

// Each ending, with the databases opened by InitGlobals itself and with the
// opening begun beforehand (StartOpeningDatabases), as the program's start does.
class StartUpCheckTest : public ::testing::TestWithParam<std::tuple<EndingCase, bool>> {
protected:
    TempProgramFolder m_folder;
};

TEST_P(StartUpCheckTest, ChecksTheDatabasesThatMayHaveSufferedOnly)
{
    const auto& [ending, openedEarly] = GetParam();
    m_folder.OpenGlobals();
    EXPECT_EQ(DatabasesCheckedAtStart(), kDatabases); // a first start knows nothing of an earlier end
    ending.end(m_folder);
    if (openedEarly)
        StartOpeningDatabases();
    m_folder.OpenGlobals();
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
    EXPECT_EQ(DatabasesCheckedAtStart(), ending.checked);
    const auto six = SixConnections();
    for (int i = 0; i < six.size(); ++i) {
        EXPECT_EQ(six[i]->State(), ado::adStateOpen) << i;
        EXPECT_EQ(six[i]->FilePath(), m_folder.File(kDatabases[i])) << i;
    }
    EXPECT_EQ(WorkingConnection, Working2003Connection);
    EXPECT_EQ(StoreConnection, Store2003Connection);
}

INSTANTIATE_TEST_SUITE_P(EachEnding, StartUpCheckTest,
                         ::testing::Combine(::testing::ValuesIn(kEndings), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<EndingCase, bool>>& param) {
                             return std::string(std::get<0>(param.param).name)
                                    + (std::get<1>(param.param) ? "_openedEarly" : "");
                         });

// Ends the run cleanly; the note of that clean end in the user's data
// folder (empty text when no one note was added).
QString EndCleanlyAndFindTheNote()
{
    const QDir data(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    const auto notes = [&data] { return data.entryList({QStringLiteral("closed-*.txt")}, QDir::Files); };
    const QStringList before = notes();
    EndGlobals();
    QStringList added = notes();
    for (const QString& old : before)
        added.removeAll(old);
    EXPECT_EQ(added.size(), 1);
    return added.size() == 1 ? data.filePath(added.constFirst()) : QString();
}

// The opening begun early runs by itself: the note of the last clean end is
// read and taken away before InitGlobals asks for the databases.
TEST(EarlyOpening, RunsBeforeInitGlobalsAsksForIt)
{
    TempProgramFolder folder;
    folder.OpenGlobals();
    const QString note = EndCleanlyAndFindTheNote();
    ASSERT_FALSE(note.isEmpty());

    StartOpeningDatabases();
    QDeadlineTimer deadline(30000);
    while (QFile::exists(note) && !deadline.hasExpired())
        QThread::msleep(2);
    EXPECT_FALSE(QFile::exists(note));

    folder.OpenGlobals();
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
    EXPECT_TRUE(DatabasesCheckedAtStart().isEmpty());
}

// An opening begun for another folder is let go of; the folder InitGlobals
// is pointed at is opened, and the other's files are free again.
TEST(EarlyOpening, OfAnotherFolderIsLetGo)
{
    TempProgramFolder first;
    StartOpeningDatabases();
    TempProgramFolder second; // points the program at its own folder
    second.OpenGlobals();
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
    const auto six = SixConnections();
    for (int i = 0; i < six.size(); ++i) {
        EXPECT_EQ(six[i]->State(), ado::adStateOpen) << i;
        EXPECT_EQ(six[i]->FilePath(), second.File(kDatabases[i])) << i;
    }
    for (const QString& file : kDatabases) {
        ado::Connection conn;
        EXPECT_NO_THROW(conn.Open(kJet40Provider + first.File(file) + kConnectionTail)) << file.toStdString();
    }
}

// The note of a clean end is the program's own file in the user's data
// folder: a pipe in its place holds up no start, a link in its place leads
// nowhere (the file it names is neither read nor written), and each start
// then checks every database; the next clean end writes a note of its own
// in that place.
TEST(StartUpChecks, APipeOrALinkInPlaceOfTheCleanEndsNoteIsNotFollowed)
{
    const struct {
        const char* name;
        std::function<bool(const QString& note, const QString& mine)> put;
    } cases[] = {
        {"a pipe",
         [](const QString& note, const QString&) { return ::mkfifo(QFile::encodeName(note).constData(), 0600) == 0; }},
        {"a link to a file of the user's",
         [](const QString& note, const QString& mine) { return QFile::link(mine, note); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder folder;
        folder.OpenGlobals();
        const QString note = EndCleanlyAndFindTheNote();
        ASSERT_FALSE(note.isEmpty());
        const QString mine = folder.File(QStringLiteral("mine.txt"));
        const QByteArray text("working.mdb\tnot a note of the program's\n");
        {
            QFile file(mine);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        ASSERT_TRUE(QFile::remove(note));
        ASSERT_TRUE(c.put(note, mine));

        folder.OpenGlobals();
        EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
        EXPECT_EQ(DatabasesCheckedAtStart(), kDatabases);
        // Still there (or there again) when the run ends.
        if (!QFileInfo(note).isSymLink() && !QFileInfo::exists(note)) {
            ASSERT_TRUE(c.put(note, mine));
        }
        EndGlobals();
        QFile file(mine);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), text);
        EXPECT_TRUE(QFileInfo(note).isFile() && !QFileInfo(note).isSymLink());
        folder.OpenGlobals();
        EXPECT_TRUE(DatabasesCheckedAtStart().isEmpty());
        TempProgramFolder::CloseGlobals();
    }
}

TEST(StartUpChecks, ADatabaseDamagedAfterACleanEndIsStillReported)
{
    TempProgramFolder folder;
    folder.OpenGlobals();
    EndGlobals();
    const QString path = folder.File(QStringLiteral("vorn2001.mdb"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    for (qsizetype i = 4096; i < bytes.size(); i += 61)
        bytes[i] = static_cast<char>(0xA5);
    file.seek(0);
    file.write(bytes);
    file.close();
    DialogScript::Instance().AnswerMsgBox(vbOK);
    EXPECT_THROW(folder.OpenGlobals(), ProgramEnded);
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().contains(path))
        << DialogScript::Instance().LastPrompt().toStdString();
}

TEST(ProgramFolder, EveryDatabaseCarriesItsYearMark)
{
    TempProgramFolder folder;
    const struct {
        const char* file;
        const char* year;
    } cases[] = {
        {"working.mdb", "2001"},     {"vorn2001.mdb", "2001"}, {"Blank.MDB", "2001"},
        {"working2002.mdb", "2002"}, {"vorn2002.mdb", "2002"}, {"Blank2002.MDB", "2002"},
        {"working2003.mdb", "2003"}, {"vorn2003.mdb", "2003"}, {"Blank2003.MDB", "2003"},
    };
    for (const auto& c : cases) {
        ado::ConnectionPtr conn;
        ASSERT_TRUE(OpenDatabaseFile(folder.File(QString::fromLatin1(c.file)), conn)) << c.file;
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT Message FROM Messages WHERE Code ='Year'"), conn);
        ASSERT_FALSE(rs.Eof()) << c.file;
        EXPECT_EQ(rs["Message"].Value().toString(), QString::fromLatin1(c.year)) << c.file;
    }
}

} // namespace
