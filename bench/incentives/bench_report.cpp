// Writes the application report of the largest project the programme allows
// (5 customers, 30 sites, 50 measures) from the shipped 2003 templates, with
// every project-level section, and prints the median milliseconds against
// the median before.
#include "BenchProgramFolder.h"
#include "ProjectFixture.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/ReportFuncs.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <utility>

namespace {

// The medians of the same reports before their statements were kept per
// connection, by submittal level: medians of runs interleaved with this
// build's on the same fixture (8-core shared build machine, release build).
constexpr std::pair<qint32, double> kBefore[] = {{2, 48.0}, {3, 52.0}, {4, 65.0}};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchProgramFolder folder;
    SetYearValues(2003);
    AppMode = 2;
    ProjectType = 1;
    const qint16 projectID = BuildProject(StoreConnection, 1, LargestProject(), QStringLiteral("Largest"));
    ClearWorkingDatabase();
    LoadStoredProject(QStringLiteral("Largest"));
    const QString report = folder.Path() + QStringLiteral("/Largest-Application.html");

    bool allMet = true;
    for (const auto& [level, beforeMs] : kBefore) {
        SubmittalLevel = level;
        // Each report starts with no statement kept from the one before.
        const double ms = MedianMs(
            9, [] { WorkingConnection->ForgetStatements(); }, [&] { WriteSubmittalReport(report, projectID, 1); });
        const bool met = ms <= 0.8 * beforeMs;
        std::printf("report of the largest project, level %d: %.1f ms (%lld KB), before %.0f ms: %.0f%% faster "
                    "(goal at least 20%% faster): %s\n",
                    level, ms, static_cast<long long>(QFileInfo(report).size() / 1024), beforeMs,
                    100.0 * (1.0 - ms / beforeMs), Verdict(met));
        allMet = allMet && met;
    }
    std::printf("peak memory: %.1f MB\n", PeakMemoryMB());
    return allMet ? 0 : 1;
}
