// How CTest counts a test of the suite that skips itself or fails. The
// properties the suite's tests have (read from CTest itself, as it runs this
// test) are given to the probe's cases (SkipProbe.cpp) in a CTest folder of
// their own, and CTest runs them there: a skip shows as skipped, and a test
// with a failure as failed, whatever it printed, GoogleTest's own skip
// summary included.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

struct CTestRun {
    int exitCode = -1;
    QString output;
};

// What CTest prints (its errors too when `withErrors`) and how it ends; an
// exit code of -1 when it could not run.
CTestRun RunCTest(const QStringList& arguments, bool withErrors)
{
    QProcess ctest;
    ctest.setProcessChannelMode(withErrors ? QProcess::MergedChannels : QProcess::SeparateChannels);
    ctest.start(QStringLiteral(VORN_CTEST), arguments);
    CTestRun run;
    if (!ctest.waitForFinished(-1) || ctest.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = ctest.exitCode();
    run.output = QString::fromLocal8Bit(ctest.readAllStandardOutput());
    return run;
}

// A property's value as a bracket argument of a CTest file (a list joined with ";").
QString Argument(const QJsonValue& value)
{
    QString text;
    if (value.isArray()) {
        QStringList items;
        for (const QJsonValue& item : value.toArray())
            items << item.toVariant().toString();
        text = items.join(QLatin1Char(';'));
    } else if (value.isBool()) {
        text = value.toBool() ? QStringLiteral("ON") : QStringLiteral("OFF");
    } else {
        text = value.toVariant().toString();
    }
    return QStringLiteral("[==[") + text + QStringLiteral("]==]");
}

// The properties of this test as CTest holds them, in the form
// set_tests_properties takes them; empty when CTest does not list the test.
QString PropertiesOfThisTest()
{
    const QString name = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_suite()->name())
                         + QLatin1Char('.')
                         + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    const CTestRun listed =
        RunCTest({QStringLiteral("--test-dir"), QStringLiteral(VORN_BUILD_DIR), QStringLiteral("--show-only=json-v1"),
                  QStringLiteral("-R"), QLatin1Char('^') + QRegularExpression::escape(name) + QLatin1Char('$')},
                 false);
    const QJsonArray tests =
        QJsonDocument::fromJson(listed.output.toUtf8()).object().value(QStringLiteral("tests")).toArray();
    if (tests.size() != 1)
        return QString();
    QString properties;
    for (const QJsonValue& property : tests.first().toObject().value(QStringLiteral("properties")).toArray()) {
        const QJsonObject p = property.toObject();
        // Where it runs and what it is named do not decide its outcome.
        const QString key = p.value(QStringLiteral("name")).toString();
        if (key == QLatin1String("WORKING_DIRECTORY") || key == QLatin1String("LABELS"))
            continue;
        properties += QLatin1Char(' ') + key + QLatin1Char(' ') + Argument(p.value(QStringLiteral("value")));
    }
    return properties;
}

TEST(SkipCheck, ASkipShowsAsSkippedAndAFailureAsFailedWhateverItPrints)
{
    const QString properties = PropertiesOfThisTest();
    ASSERT_FALSE(properties.isEmpty()) << "CTest does not list this test in " VORN_BUILD_DIR;
    EXPECT_TRUE(properties.contains(QLatin1String("SKIP_RETURN_CODE"))) << properties.toStdString();

    struct Case {
        const char* test;    // of the probe
        const char* counted; // as CTest shows it
    };
    const Case cases[] = {
        {"Passes", "Passed"},
        {"Skips", "Skipped"},
        {"FailsPrintingTheSkipSummary", "Failed"},
        {"FailsThenSkips", "Failed"},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(QDir(folder.path()).filePath(QStringLiteral("CTestTestfile.cmake")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    {
        QTextStream out(&file);
        for (const Case& c : cases) {
            out << "add_test(" << c.test << " [==[" VORN_SKIP_PROBE "]==] --gtest_filter=Probe." << c.test << ")\n";
            out << "set_tests_properties(" << c.test << " PROPERTIES" << properties << ")\n";
        }
    }
    file.close();

    const CTestRun run = RunCTest({QStringLiteral("--test-dir"), folder.path()}, true);
    ASSERT_GE(run.exitCode, 0) << "ctest did not run";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.test);
        // "2/4 Test #2: Skips ......***Skipped   0.01 sec"
        const QRegularExpression line(QStringLiteral("Test +#\\d+: %1 [ .]*(?:\\*\\*\\*)?(\\w+)").arg(c.test));
        const QRegularExpressionMatch match = line.match(run.output);
        ASSERT_TRUE(match.hasMatch()) << run.output.toStdString();
        EXPECT_EQ(match.captured(1), QLatin1String(c.counted)) << run.output.toStdString();
    }
}

} // namespace
