// Only one copy of the program runs per user at a time: a second one ends at
// once, and a lock left behind by a copy that is gone stops no later start.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Starts the program; true when it is still running after its start-up.
bool StartsAndKeepsRunning(QProcess& process, const QProcessEnvironment& env)
{
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VORN_APP_EXECUTABLE), {});
    if (!process.waitForStarted(5000))
        return false;
    // A copy is running once it has taken the lock and opened its start screen.
    process.waitForFinished(1500);
    return process.state() == QProcess::Running;
}

// The copies run one after the other in one test: they share the program folder's databases.
TEST(SingleInstanceTest, ASecondCopyEndsAtOnceAndALeftLockIsTakenOver)
{
    QTemporaryDir lockHome;   // the user's runtime folder, where the lock file lives
    ASSERT_TRUE(lockHome.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), lockHome.path());
    env.insert(QStringLiteral("TMPDIR"), lockHome.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess first;
    ASSERT_TRUE(StartsAndKeepsRunning(first, env)) << first.readAllStandardError().toStdString();

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(VORN_APP_EXECUTABLE), {});
    ASSERT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    // The first copy dies without a chance to let its lock go: the lock file
    // stays, names a process that is gone, and the next start takes it over.
    first.kill();
    first.waitForFinished(5000);
    QProcess third;
    EXPECT_TRUE(StartsAndKeepsRunning(third, env)) << third.readAllStandardError().toStdString();
    third.kill();
    third.waitForFinished(5000);

    // A start without a display ends at once; the one after it runs.
    QProcessEnvironment noDisplay = env;
    noDisplay.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    noDisplay.remove(QStringLiteral("DISPLAY"));
    noDisplay.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess headless;
    headless.setProcessEnvironment(noDisplay);
    headless.start(QStringLiteral(VORN_APP_EXECUTABLE), {});
    ASSERT_TRUE(headless.waitForFinished(10000));
    QProcess fourth;
    EXPECT_TRUE(StartsAndKeepsRunning(fourth, env)) << fourth.readAllStandardError().toStdString();
    fourth.kill();
    fourth.waitForFinished(5000);
}

} // namespace
