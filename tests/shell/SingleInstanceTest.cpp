// One copy of the program at a time for one program folder: a second start
// from the folder says that the program is already running and ends,
// whatever the environment of either start and in either order; nothing in
// the user's folders can let a second copy past (the lock is the program
// folder's own, no file); a lock left by a copy that is gone stops no later
// start; a renamed program folder takes its lock along, and a copy of the
// program in a folder of its own runs beside it.
//
// The program is started as a user starts it, from a copy of the built
// program folder, with the user's folders private to the test. A plugin of
// the tests (answerer/) writes each message box the program shows to its
// error output and presses its button.
#include "FileSystemFixtures.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Only a failure waits this long: a loaded machine may be slow, never wrong.
constexpr int kPatienceMs = 120000;

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// The process that holds the system's lock (flock) on the folder, by the
// system's table of locks (reading it takes no lock), or 0.
qint64 LockHolder(const QString& folder)
{
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
        return 0;
    const QList<QByteArray> lines = Read(QStringLiteral("/proc/locks")).split('\n');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // "1: FLOCK ADVISORY WRITE <pid> <major>:<minor>:<inode> 0 EOF"; waiters have "->" second.
        if (fields.size() < 6 || fields.at(1) != "FLOCK")
            continue;
        const QList<QByteArray> place = fields.at(5).split(':');
        if (place.size() == 3 && place.at(2).toULongLong() == static_cast<quint64>(st.st_ino))
            return fields.at(4).toLongLong();
    }
    return 0;
}

// A copy of the built program folder: the program itself linked (it is
// large and only read), everything else copied, so that each copy has
// databases of its own.
bool CopyProgramFolder(const QString& to)
{
    const QString from = QFileInfo(QStringLiteral(VORN_APP_EXECUTABLE)).absolutePath();
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            return false;
        const bool program = file == QFileInfo(QStringLiteral(VORN_APP_EXECUTABLE)).absoluteFilePath();
        if (program && ::link(QFile::encodeName(file).constData(), QFile::encodeName(target).constData()) == 0)
            continue;
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

// The environment of one start: a user's home, data, cache and runtime
// folders in a temporary folder, set as the case asks; message boxes read
// and answered by the tests' plugin.
QProcessEnvironment Environment(const QString& root, const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    EXPECT_TRUE(QDir().mkpath(home));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    // The temporary folder apart: Qt's own files may go there.
    const QString temporary = root + QStringLiteral("/tmp");
    EXPECT_TRUE(QDir().mkpath(temporary));
    env.insert(QStringLiteral("TMPDIR"), temporary);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(VORN_TEST_PLUGINS));
    env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("vornmessageanswerer"));
    return env;
}

// A folder made with the given permissions (not lessened by the umask).
QString MakeFolder(const QString& path, mode_t mode)
{
    EXPECT_TRUE(QDir().mkpath(path));
    EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    return path;
}

// A program folder of the test's own and the user's folders beside it.
struct ProgramCopy {
    ProgramCopy()
    {
        EXPECT_TRUE(root.isValid());
        program = root.filePath(QStringLiteral("program"));
        EXPECT_TRUE(CopyProgramFolder(program));
        runtime = MakeFolder(root.filePath(QStringLiteral("runtime")), 0700);
        home = root.filePath(QStringLiteral("home"));
        env = Environment(root.path(), home);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    }
    QString Executable() const { return program + QStringLiteral("/Vorn2003"); }

    QTemporaryDir root;
    QString program;
    QString runtime;
    QString home;
    QProcessEnvironment env;
};

void Start(QProcess& process, const QString& executable, const QProcessEnvironment& env)
{
    process.setProcessEnvironment(env);
    process.start(executable, {});
}

// Starts the program; true once it holds the lock on its folder and still
// runs. What is waited for is the lock, not a span of time.
bool StartsAndTakesTheLock(QProcess& process, const QString& executable, const QProcessEnvironment& env)
{
    Start(process, executable, env);
    if (!process.waitForStarted(kPatienceMs))
        return false;
    const QString folder = QFileInfo(executable).absolutePath();
    QDeadlineTimer patience(kPatienceMs);
    while (process.state() == QProcess::Running && LockHolder(folder) != process.processId()) {
        if (patience.hasExpired())
            return false;
        process.waitForFinished(20);
    }
    return process.state() == QProcess::Running;
}

void Stop(QProcess& process)
{
    process.kill();
    process.waitForFinished(kPatienceMs);
}

// How a start that ends by itself ended: its status and what it said.
struct Ending {
    bool ended = false;
    bool normal = false;
    int status = 0;
    QString said; // the error output: its own lines and the message boxes
};

Ending StartToTheEnd(const QString& executable, const QProcessEnvironment& env)
{
    QProcess process;
    Start(process, executable, env);
    Ending ending;
    ending.ended = process.waitForFinished(kPatienceMs);
    ending.normal = process.exitStatus() == QProcess::NormalExit;
    ending.status = process.exitCode();
    ending.said = QString::fromLocal8Bit(process.readAllStandardError());
    return ending;
}

// The start ended by itself with status 1 after a message box that says box.
void ExpectEndedAfter(const Ending& ending, const QString& box)
{
    EXPECT_TRUE(ending.ended);
    EXPECT_TRUE(ending.normal);
    EXPECT_EQ(ending.status, 1);
    EXPECT_TRUE(ending.said.contains(QStringLiteral("[message box] ") + box)) << ending.said.toStdString();
}

void ExpectSaidAlreadyRunning(const Ending& ending)
{
    ExpectEndedAfter(ending, QStringLiteral("Exclamation: Vorn2003 is already running."));
    EXPECT_FALSE(ending.said.contains(QStringLiteral("problem accessing the database"))) << ending.said.toStdString();
}

TEST(SingleInstanceTest, ASecondCopySaysThatTheProgramRunsAndALeftLockIsTakenOver)
{
    ProgramCopy setup;
    QProcess first;
    ASSERT_TRUE(StartsAndTakesTheLock(first, setup.Executable(), setup.env))
        << first.readAllStandardError().toStdString();

    ExpectSaidAlreadyRunning(StartToTheEnd(setup.Executable(), setup.env));
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(LockHolder(setup.program), first.processId());

    // The first copy dies without a chance to let its lock go: the next start takes it.
    Stop(first);
    QProcess third;
    EXPECT_TRUE(StartsAndTakesTheLock(third, setup.Executable(), setup.env))
        << third.readAllStandardError().toStdString();
    Stop(third);

    // A start without a display ends at once; the one after it runs.
    QProcessEnvironment noDisplay = setup.env;
    noDisplay.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    noDisplay.remove(QStringLiteral("DISPLAY"));
    noDisplay.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess headless;
    Start(headless, setup.Executable(), noDisplay);
    ASSERT_TRUE(headless.waitForFinished(kPatienceMs));
    QProcess fourth;
    EXPECT_TRUE(StartsAndTakesTheLock(fourth, setup.Executable(), setup.env))
        << fourth.readAllStandardError().toStdString();
    Stop(fourth);
}

// Two starts that would open the same databases meet the same lock whatever
// either one's environment, in either order: a runtime folder that does not
// exist, one private to the user, none at all, one that others may write
// into, or another home and cache folder altogether.
TEST(SingleInstanceTest, EveryStartFromTheFolderMeetsTheSameLockWhateverItsEnvironment)
{
    ProgramCopy setup;
    using Prepare = std::function<QProcessEnvironment(const ProgramCopy&)>;
    const struct {
        const char* name;
        Prepare env;
    } kinds[] = {
        {"a runtime folder that does not exist",
         [](const ProgramCopy& s) {
             QProcessEnvironment env = s.env;
             env.insert(QStringLiteral("XDG_RUNTIME_DIR"), s.root.filePath(QStringLiteral("no such folder")));
             return env;
         }},
        {"a private runtime folder", [](const ProgramCopy& s) { return s.env; }},
        {"no runtime folder",
         [](const ProgramCopy& s) {
             QProcessEnvironment env = s.env;
             env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
             return env;
         }},
        {"a runtime folder others may write into",
         [](const ProgramCopy& s) {
             QProcessEnvironment env = s.env;
             env.insert(QStringLiteral("XDG_RUNTIME_DIR"), MakeFolder(s.root.filePath(QStringLiteral("shared")), 0777));
             return env;
         }},
        {"another home and cache folder",
         [](const ProgramCopy& s) {
             QProcessEnvironment env = Environment(s.root.path(), s.root.filePath(QStringLiteral("other home")));
             env.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                        MakeFolder(s.root.filePath(QStringLiteral("other runtime")), 0700));
             return env;
         }},
    };
    // Pairs of kinds, each started first and second.
    const int pairs[][2] = {{0, 1}, {1, 2}, {1, 3}, {2, 4}};
    for (const auto& pair : pairs) {
        for (const bool swapped : {false, true}) {
            const auto& firstKind = kinds[pair[swapped ? 1 : 0]];
            const auto& secondKind = kinds[pair[swapped ? 0 : 1]];
            SCOPED_TRACE(std::string("first with ") + firstKind.name + ", then with " + secondKind.name);
            QProcess first;
            ASSERT_TRUE(StartsAndTakesTheLock(first, setup.Executable(), firstKind.env(setup)))
                << first.readAllStandardError().toStdString();
            ExpectSaidAlreadyRunning(StartToTheEnd(setup.Executable(), secondKind.env(setup)));
            EXPECT_EQ(first.state(), QProcess::Running);
            Stop(first);
        }
    }
}

// Nothing in the user's folders decides whether a second copy starts: with
// the user's runtime and cache folders emptied while the first copy runs,
// or a file naming another process, a link, a folder or a pipe put under
// the name "Vorn2003.lock" there, a second start still finds the first
// running. The program opens none of those files and changes none of them.
TEST(SingleInstanceTest, NothingInTheUsersFoldersLetsASecondCopyPast)
{
    ProgramCopy setup;
    const QString cache = setup.home + QStringLiteral("/cache/Vorn2003");
    const QByteArray notes("my notes\n");
    const QByteArray otherProcess("1\nVorn2003\nanother host\n");
    const struct {
        const char* name;
        std::function<bool(const QString& lockName)> put;
        // What the file under the name holds afterwards, when it is a file.
        const QByteArray* holds;
    } cases[] = {
        {"the folders emptied", [](const QString&) { return true; }, nullptr},
        {"a file naming another process",
         [&](const QString& lockName) {
             Write(lockName, otherProcess);
             return true;
         },
         &otherProcess},
        {"a link to a file of the user's",
         [&](const QString& lockName) {
             Write(setup.root.filePath(QStringLiteral("notes.txt")), notes);
             return QFile::link(setup.root.filePath(QStringLiteral("notes.txt")), lockName);
         },
         &notes},
        {"a folder", [](const QString& lockName) { return QDir().mkpath(lockName); }, nullptr},
        {"a pipe", [](const QString& lockName) { return ::mkfifo(QFile::encodeName(lockName).constData(), 0600) == 0; },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess first;
        ASSERT_TRUE(StartsAndTakesTheLock(first, setup.Executable(), setup.env))
            << first.readAllStandardError().toStdString();
        for (const QString& folder : {setup.runtime, cache}) {
            QDir(folder).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_TRUE(c.put(folder + QStringLiteral("/Vorn2003.lock")));
        }
        // The same environment, and one without a runtime folder (the cache folder's turn).
        QProcessEnvironment noRuntime = setup.env;
        noRuntime.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        for (const QProcessEnvironment& env : {setup.env, noRuntime})
            ExpectSaidAlreadyRunning(StartToTheEnd(setup.Executable(), env));
        EXPECT_EQ(first.state(), QProcess::Running);
        EXPECT_EQ(LockHolder(setup.program), first.processId());
        Stop(first);
        if (c.holds) {
            for (const QString& folder : {setup.runtime, cache})
                EXPECT_EQ(Read(folder + QStringLiteral("/Vorn2003.lock")), *c.holds);
        }
    }
}

// A full disk under the user's runtime and cache folders changes nothing of
// the lock: the first copy runs and says nothing of it, a second one finds
// it running.
TEST(SingleInstanceTest, AFullDiskInTheUsersFoldersChangesNothingOfTheLock)
{
    ProgramCopy setup;
    const QString disk = setup.root.filePath(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(disk));
    SmallDisk small(disk, 64 * 1024);
    if (!small.Possible()) {
        std::printf("(left out: only the superuser can make a small disk)\n");
        GTEST_SKIP();
    }
    QProcessEnvironment env = setup.env;
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), MakeFolder(disk + QStringLiteral("/runtime"), 0700));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), MakeFolder(disk + QStringLiteral("/cache"), 0700));
    {
        QFile filler(disk + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        for (int i = 0; i < 64 && filler.write(block) == block.size() && filler.flush(); ++i) {
        }
    }
    QProcess first;
    ASSERT_TRUE(StartsAndTakesTheLock(first, setup.Executable(), env)) << first.readAllStandardError().toStdString();
    ExpectSaidAlreadyRunning(StartToTheEnd(setup.Executable(), env));
    EXPECT_EQ(first.state(), QProcess::Running);
    Stop(first);
    const QString said = QString::fromLocal8Bit(first.readAllStandardError());
    EXPECT_FALSE(said.contains(QStringLiteral("lock"), Qt::CaseInsensitive)) << said.toStdString();
}

// The lock is the program folder's: renamed while the program runs, the
// folder takes its databases and its lock along, and a start from its new
// name finds the program running; a copy of the program in a folder of its
// own, with databases of its own, runs beside it.
TEST(SingleInstanceTest, TheLockGoesWithTheProgramFolder)
{
    ProgramCopy setup;
    QProcess first;
    ASSERT_TRUE(StartsAndTakesTheLock(first, setup.Executable(), setup.env))
        << first.readAllStandardError().toStdString();
    const QString renamed = setup.root.filePath(QStringLiteral("program renamed"));
    ASSERT_TRUE(QDir().rename(setup.program, renamed));
    ExpectSaidAlreadyRunning(StartToTheEnd(renamed + QStringLiteral("/Vorn2003"), setup.env));
    EXPECT_EQ(LockHolder(renamed), first.processId());

    const QString another = setup.root.filePath(QStringLiteral("another program"));
    ASSERT_TRUE(CopyProgramFolder(another));
    QProcess beside;
    EXPECT_TRUE(StartsAndTakesTheLock(beside, another + QStringLiteral("/Vorn2003"), setup.env))
        << beside.readAllStandardError().toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
    Stop(beside);
    Stop(first);
}

// A start that cannot take the lock says why in a message box and ends with
// a failure status: a program folder that may not be read.
TEST(SingleInstanceTest, AStartThatCannotTakeTheLockSaysWhy)
{
    if (::geteuid() == 0) {
        // The superuser reads every folder whatever its permissions.
        std::printf("(left out: the superuser cannot be refused a folder)\n");
        GTEST_SKIP();
    }
    ProgramCopy setup;
    ASSERT_EQ(::chmod(QFile::encodeName(setup.program).constData(), 0311), 0);
    const Ending ending = StartToTheEnd(setup.Executable(), setup.env);
    ::chmod(QFile::encodeName(setup.program).constData(), 0755);
    ExpectEndedAfter(ending, QStringLiteral("Critical: Vorn2003 cannot start."));
    EXPECT_TRUE(ending.said.contains(QStringLiteral("cannot be opened"))) << ending.said.toStdString();
}

} // namespace
