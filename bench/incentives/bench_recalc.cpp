// Recalculates every measure of the largest project (50 measures of mixed
// types) through the results sheet of each, without showing a page, as the
// hubs do before a submittal; and, in the same rounds, those of a project of
// 200 measures. Measures whose results sheet is not part of this build yet
// are computed as general measures instead, so that every measure goes
// through a sheet; the engine's measures run the real engine. Before timing,
// one recalculation of each project shows which measures save nothing (a
// fixture of measures that compute zero would time little). Prints the
// median milliseconds per project, the deletion of the pages the
// recalculation unloads included, and judges how the time grows: 200
// measures should take no longer than four times 50, measured in the same run.
#include "BenchProgramFolder.h"
#include "BenchProjects.h"

#include "data/GlobalVars.h"
#include "incentives/GenMeasureFuncs.h"

#include <QApplication>

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchProgramFolder folder;
    const BenchProjects projects = SetUpBenchProjects(folder);

    const QStringList savingNothing = MeasuresSavingNothingOfBoth(projects);

    // Each round ends as the event loop would end it, inside the timing: the
    // pages the recalculation unloaded are deleted. The two projects take
    // turns, so that both meet the same load of the machine.
    int failed = 0;
    const auto recalc = [&failed](qint16 projectID) {
        failed += static_cast<int>(RecalcProjectMeasures(projectID).size());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    std::vector<double> largestMs, fourfoldMs;
    for (int r = 0; r < 9; ++r) {
        OpenBenchProject(projects.largest);
        largestMs.push_back(TimeMs([&] { recalc(projects.largest); }));
        OpenBenchProject(projects.fourfold);
        fourfoldMs.push_back(TimeMs([&] { recalc(projects.fourfold); }));
    }
    const double ms = Median(largestMs), ms4 = Median(fourfoldMs);
    const double ratio = GrowthRatio(ms, ms4);
    QString mix;
    for (auto it = projects.bySheet.cbegin(); it != projects.bySheet.cend(); ++it)
        mix += QStringLiteral(" %1 %2").arg(it.value()).arg(it.key());
    std::printf("measures of both projects by results sheet:%s\n", qPrintable(mix));
    std::printf("recalculate the largest project (50 measures): %.1f ms per project\n", ms);
    std::printf("recalculate the project of 200 measures: %.1f ms per project\n", ms4);
    if (!savingNothing.isEmpty())
        std::printf("  measures saving nothing: %s\n", qPrintable(savingNothing.join(QStringLiteral(", "))));
    // Why, for the measures whose sheets refused their stored rows.
    for (qint16 projectID : {projects.largest, projects.fourfold}) {
        OpenBenchProject(projectID);
        for (const MeasureNotRecalculated& m : RecalcProjectMeasures(projectID))
            std::printf("  measure %d: %s\n", m.measureID, qPrintable(m.reason));
    }
    const bool met = ratio <= kMaxGrowthRatio && failed == 0 && savingNothing.isEmpty();
    std::printf("recalculation, 200 measures against four times 50: ratio %.2f; %d not recalculated, %lld saving "
                "nothing (goal: ratio at most %.2f, every measure computed and saving something): %s\n",
                ratio, failed, static_cast<long long>(savingNothing.size()), kMaxGrowthRatio, Verdict(met));
    std::printf("peak memory: %.1f MB\n", PeakMemoryMB());
    return met ? 0 : 1;
}
