// Only one copy of the program runs per user at a time: a second one ends at
// once, and a lock left behind by a copy that is gone stops no later start.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

// Starts the program; true once it holds the lock and is still running.
// What is waited for is the lock naming this copy, not a span of time.
bool StartsAndTakesTheLock(QProcess& process, const QProcessEnvironment& env, const QString& lockFile)
{
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VORN_APP_EXECUTABLE), {});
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

// The copies run one after the other in one test: they share the program folder's databases.
TEST(SingleInstanceTest, ASecondCopyEndsAtOnceAndALeftLockIsTakenOver)
{
    QTemporaryDir lockHome; // the user's runtime folder, where the lock file lives
    ASSERT_TRUE(lockHome.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), lockHome.path());
    env.insert(QStringLiteral("TMPDIR"), lockHome.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString lockFile = QDir(lockHome.path()).filePath(QStringLiteral("Vorn2003.lock"));

    QProcess first;
    ASSERT_TRUE(StartsAndTakesTheLock(first, env, lockFile)) << first.readAllStandardError().toStdString();

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(VORN_APP_EXECUTABLE), {});
    ASSERT_TRUE(second.waitForFinished(kPatienceMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(LockHolder(lockFile), first.processId());

    // The first copy dies without a chance to let its lock go: the lock file
    // stays, names a process that is gone, and the next start takes it over.
    first.kill();
    first.waitForFinished(kPatienceMs);
    QProcess third;
    EXPECT_TRUE(StartsAndTakesTheLock(third, env, lockFile)) << third.readAllStandardError().toStdString();
    third.kill();
    third.waitForFinished(kPatienceMs);

    // A start without a display ends at once; the one after it runs.
    QProcessEnvironment noDisplay = env;
    noDisplay.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    noDisplay.remove(QStringLiteral("DISPLAY"));
    noDisplay.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess headless;
    headless.setProcessEnvironment(noDisplay);
    headless.start(QStringLiteral(VORN_APP_EXECUTABLE), {});
    ASSERT_TRUE(headless.waitForFinished(kPatienceMs));
    QProcess fourth;
    EXPECT_TRUE(StartsAndTakesTheLock(fourth, env, lockFile)) << fourth.readAllStandardError().toStdString();
    fourth.kill();
    fourth.waitForFinished(kPatienceMs);
}

} // namespace
