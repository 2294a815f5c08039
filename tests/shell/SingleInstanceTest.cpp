// Only one copy of the program runs per user at a time: a second one says
// that the program is already running and ends, and a lock left behind by a
// copy that is gone stops no later start. The lock file lives only in a
// private folder of the user's and never leads the program into another
// file; a start that cannot take it says why and ends with a failure status.
//
// The program is started as a user starts it, with the user's folders
// private to the test. A plugin of the tests (answerer/) writes each message
// box the program shows to its error output and presses its button.
#include "FileSystemFixtures.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Only a failure waits this long: a loaded machine may be slow, never wrong.
constexpr int kPatienceMs = 120000;

// The process ID the lock file names, or 0 when there is no lock file.
qint64 LockHolder(const QString& lockFile)
{
    QFile file(lockFile);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readLine().trimmed().toLongLong();
}

// Whether some process holds the system's lock on the file.
bool IsLocked(const QString& lockFile)
{
    const int fd = ::open(QFile::encodeName(lockFile).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return locked;
}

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

// A user of the program's own: home, data, cache and runtime folders in a
// temporary folder (the runtime folder private, as the system makes it),
// message boxes read and answered by the tests' plugin.
struct User {
    User()
    {
        EXPECT_TRUE(root.isValid());
        runtime = root.filePath(QStringLiteral("runtime"));
        home = root.filePath(QStringLiteral("home"));
        EXPECT_TRUE(QDir().mkpath(home));
        EXPECT_EQ(::mkdir(QFile::encodeName(runtime).constData(), 0700), 0);
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
        // The temporary folder apart: Qt's own files may go there.
        const QString temporary = root.filePath(QStringLiteral("tmp"));
        EXPECT_TRUE(QDir().mkpath(temporary));
        env.insert(QStringLiteral("TMPDIR"), temporary);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(VORN_TEST_PLUGINS));
        env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("vornmessageanswerer"));
    }
    QString Lock() const { return runtime + QStringLiteral("/Vorn2003.lock"); }

    QTemporaryDir root;
    QString runtime;
    QString home;
    QProcessEnvironment env;
};

void Start(QProcess& process, const QProcessEnvironment& env, const QString& folder = QString())
{
    process.setProcessEnvironment(env);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(QStringLiteral(VORN_APP_EXECUTABLE), {});
}

// Starts the program; true once the lock file names it and it is still
// running. What is waited for is the lock, not a span of time.
bool StartsAndTakesTheLock(QProcess& process, const QProcessEnvironment& env, const QString& lockFile,
                           const QString& folder = QString())
{
    Start(process, env, folder);
    if (!process.waitForStarted(kPatienceMs))
        return false;
    QDeadlineTimer patience(kPatienceMs);
    while (process.state() == QProcess::Running && LockHolder(lockFile) != process.processId()) {
        if (patience.hasExpired())
            return false;
        process.waitForFinished(50);
    }
    return process.state() == QProcess::Running;
}

// How a start that ends by itself ended: its status and what it said.
struct Ending {
    bool ended = false;
    bool normal = false;
    int status = 0;
    QString said; // the error output: its own lines and the message boxes
};

Ending StartToTheEnd(const QProcessEnvironment& env, const QString& folder = QString())
{
    QProcess process;
    Start(process, env, folder);
    Ending ending;
    ending.ended = process.waitForFinished(kPatienceMs);
    ending.normal = process.exitStatus() == QProcess::NormalExit;
    ending.status = process.exitCode();
    ending.said = QString::fromLocal8Bit(process.readAllStandardError());
    return ending;
}

void ExpectSaidAlreadyRunning(const Ending& ending)
{
    EXPECT_TRUE(ending.ended);
    EXPECT_TRUE(ending.normal);
    EXPECT_NE(ending.status, 0);
    EXPECT_TRUE(ending.said.contains(QStringLiteral("[message box] Exclamation: Vorn2003 is already running.")))
        << ending.said.toStdString();
}

// The copies run one after the other in one test: they share the program folder's databases.
TEST(SingleInstanceTest, ASecondCopySaysThatTheProgramRunsAndALeftLockIsTakenOver)
{
    User user;
    const QString lockFile = user.Lock();

    QProcess first;
    ASSERT_TRUE(StartsAndTakesTheLock(first, user.env, lockFile)) << first.readAllStandardError().toStdString();

    ExpectSaidAlreadyRunning(StartToTheEnd(user.env));
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(LockHolder(lockFile), first.processId());

    // The first copy dies without a chance to let its lock go: the lock file
    // stays, names a process that is gone, and the next start takes it over.
    first.kill();
    first.waitForFinished(kPatienceMs);
    QProcess third;
    EXPECT_TRUE(StartsAndTakesTheLock(third, user.env, lockFile)) << third.readAllStandardError().toStdString();
    third.kill();
    third.waitForFinished(kPatienceMs);

    // A start without a display ends at once; the one after it runs.
    QProcessEnvironment noDisplay = user.env;
    noDisplay.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    noDisplay.remove(QStringLiteral("DISPLAY"));
    noDisplay.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess headless;
    Start(headless, noDisplay);
    ASSERT_TRUE(headless.waitForFinished(kPatienceMs));
    QProcess fourth;
    EXPECT_TRUE(StartsAndTakesTheLock(fourth, user.env, lockFile)) << fourth.readAllStandardError().toStdString();
    fourth.kill();
    fourth.waitForFinished(kPatienceMs);
}

// Without a usable runtime folder the lock goes into the program's own
// folder under the user's cache folder, made private, wherever the program
// is started from: a copy started from another folder still finds it.
TEST(SingleInstanceTest, WithoutARuntimeFolderTheLockIsInTheProgramsOwnFolder)
{
    User user;
    const QString notAFolder = user.root.filePath(QStringLiteral("runtime file"));
    Write(notAFolder, "not a folder");
    user.env.insert(QStringLiteral("XDG_RUNTIME_DIR"), notAFolder);
    const QString own = user.home + QStringLiteral("/cache/Vorn2003");
    const QString lockFile = own + QStringLiteral("/Vorn2003.lock");
    const QString here = user.root.filePath(QStringLiteral("here"));
    const QString there = user.root.filePath(QStringLiteral("there"));
    ASSERT_TRUE(QDir().mkpath(here));
    ASSERT_TRUE(QDir().mkpath(there));

    QProcess first;
    ASSERT_TRUE(StartsAndTakesTheLock(first, user.env, lockFile, here)) << first.readAllStandardError().toStdString();
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(own).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    ExpectSaidAlreadyRunning(StartToTheEnd(user.env, there));
    EXPECT_EQ(first.state(), QProcess::Running);
    for (const QString& folder : {here, there})
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Vorn2003.lock"))) << folder.toStdString();
    first.kill();
    first.waitForFinished(kPatienceMs);
}

// A file of the user's that took the lock's name is locked as it is, never
// written: the program runs, and a second copy still finds it running.
TEST(SingleInstanceTest, AFileOfTheUsersUnderTheLocksNameIsNotWritten)
{
    User user;
    const QByteArray notes("my notes, not a lock\n");
    Write(user.Lock(), notes);

    QProcess first;
    Start(first, user.env);
    ASSERT_TRUE(first.waitForStarted(kPatienceMs));
    QDeadlineTimer patience(kPatienceMs);
    while (first.state() == QProcess::Running && !IsLocked(user.Lock()) && !patience.hasExpired())
        first.waitForFinished(50);
    ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();
    EXPECT_TRUE(IsLocked(user.Lock()));
    ExpectSaidAlreadyRunning(StartToTheEnd(user.env));
    EXPECT_EQ(Read(user.Lock()), notes);
    first.kill();
    first.waitForFinished(kPatienceMs);
}

// Starts that cannot take the lock: each says why in a message box and
// ends with a failure status, and no file outside the lock's place is
// written or made.
TEST(SingleInstanceTest, AStartThatCannotTakeTheLockSaysWhyAndTouchesNoOtherFile)
{
    struct Case {
        const char* name;
        // Prepares the user's folders; false when this machine cannot make the case.
        std::function<bool(User&, std::unique_ptr<ReadOnlyPath>&)> prepare;
        const char* says;
        // The folder the program is started from, under the user's temporary folder.
        const char* startFolder;
    };
    const QByteArray notes("my notes\n");
    const Case cases[] = {
        {"the lock's name links to a file of the user's",
         [&](User& u, auto&) {
             Write(u.root.filePath(QStringLiteral("notes.txt")), notes);
             return QFile::link(u.root.filePath(QStringLiteral("notes.txt")), u.Lock());
         },
         "is a link to another file", nullptr},
        {"the lock's name links to nothing",
         [](User& u, auto&) { return QFile::link(u.root.filePath(QStringLiteral("new.txt")), u.Lock()); },
         "is a link to another file", nullptr},
        {"a folder in the lock's place", [](User& u, auto&) { return QDir().mkpath(u.Lock()); }, "taken by a folder",
         nullptr},
        {"a pipe in the lock's place",
         [](User& u, auto&) { return ::mkfifo(QFile::encodeName(u.Lock()).constData(), 0600) == 0; },
         "is not a regular file", nullptr},
        {"a read-only runtime folder",
         [](User& u, auto& readOnly) {
             readOnly = std::make_unique<ReadOnlyPath>(u.runtime);
             return readOnly->Possible();
         },
         "The disk is read-only.", nullptr},
        // The runtime folder unset, the cache and temporary folders and the
        // folder the program starts from all read-only.
        {"no runtime folder and no folder that can be made",
         [](User& u, auto& readOnly) {
             u.env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
             u.env.insert(QStringLiteral("TMPDIR"), u.home);
             readOnly = std::make_unique<ReadOnlyPath>(u.home);
             return readOnly->Possible();
         },
         "has none that it can use", "home"},
        // The runtime folder unusable, started from a folder that can be written.
        {"a runtime folder that is no folder, and a cache folder that is no folder",
         [](User& u, auto&) {
             Write(u.root.filePath(QStringLiteral("runtime file")), "not a folder");
             u.env.insert(QStringLiteral("XDG_RUNTIME_DIR"), u.root.filePath(QStringLiteral("runtime file")));
             Write(u.home + QStringLiteral("/cache"), "not a folder");
             return true;
         },
         "has none that it can use", "home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        User user;
        std::unique_ptr<ReadOnlyPath> readOnly;
        if (!c.prepare(user, readOnly)) {
            std::printf("(case \"%s\" left out: this machine cannot make it)\n", c.name);
            continue;
        }
        const auto listing = [](const QString& folder) {
            QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
            names.removeAll(QStringLiteral("tmp"));
            return names;
        };
        const QStringList before = listing(user.root.path());
        const QStringList homeBefore = listing(user.home);
        const Ending ending =
            StartToTheEnd(user.env, c.startFolder ? user.root.filePath(QLatin1String(c.startFolder)) : QString());
        readOnly.reset();
        EXPECT_TRUE(ending.ended);
        EXPECT_TRUE(ending.normal);
        EXPECT_NE(ending.status, 0);
        EXPECT_TRUE(ending.said.contains(QStringLiteral("[message box] Critical: Vorn2003 cannot start.")))
            << ending.said.toStdString();
        EXPECT_TRUE(ending.said.contains(QLatin1String(c.says))) << ending.said.toStdString();
        // Nothing written through a link, nothing made where it leads or where the program started.
        EXPECT_EQ(listing(user.root.path()), before);
        EXPECT_EQ(listing(user.home), homeBefore);
        if (QFile::exists(user.root.filePath(QStringLiteral("notes.txt")))) {
            EXPECT_EQ(Read(user.root.filePath(QStringLiteral("notes.txt"))), notes);
        }
    }
}

} // namespace
