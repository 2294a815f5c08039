// Recalculates every measure of projects of 10, 50 (the largest the
// programme allows) and 200 measures of mixed types through the results sheet
// of each, without showing a page, as the hubs do before a submittal, the
// projects taking turns in the same rounds. Measures whose results sheet is
// not part of this build yet are computed as general measures instead, so
// that every measure goes through a sheet; the engine's measures run the real
// engine. Before timing, one recalculation of each project shows which
// measures save nothing (a fixture of measures that compute zero would time
// little). Prints the median milliseconds per project, the deletion of the
// pages the recalculation unloads included, and judges how the time grows,
// by the medians of the rounds' ratios (the projects take turns in each
// round, from the smallest in one round and from the largest in the next): a
// measure of 50 should take no longer than one of 10, nor one of 200 longer
// than one of 50 (a tenth to spare), nor a further measure from 50 to 200
// cost more than 1.2 times one from 10 to 50. Argument: the number of rounds.
#include "BenchProgramFolder.h"
#include "BenchProjects.h"

#include "data/GlobalVars.h"
#include "incentives/GenMeasureFuncs.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;
    BenchProgramFolder folder;
    const BenchProjects projects = SetUpBenchProjects(folder);

    const QStringList savingNothing = MeasuresSavingNothingOfAll(projects);

    // Each round ends as the event loop would end it, inside the timing: the
    // pages the recalculation unloaded are deleted. The projects take turns,
    // so that all meet the same load of the machine.
    int failed = 0;
    const auto recalc = [&failed](qint16 projectID) {
        failed += static_cast<int>(RecalcProjectMeasures(projectID).size());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    std::vector<std::vector<double>> runsMs(projects.bySize.size());
    for (int r = 0; r < rounds; ++r) {
        for (const qsizetype i : TurnOrder(r, projects.bySize.size())) {
            const qint16 projectID = projects.bySize.at(i).id;
            OpenBenchProject(projectID);
            runsMs[i].push_back(TimeMs([&] { recalc(projectID); }));
            // The rest of what was posted is delivered, untimed, as the event
            // loop would before the next click: each run starts from an empty
            // queue, as in the program.
            QCoreApplication::sendPostedEvents();
        }
    }
    QString mix;
    for (auto it = projects.bySheet.cbegin(); it != projects.bySheet.cend(); ++it)
        mix += QStringLiteral(" %1 %2").arg(it.value()).arg(it.key());
    std::printf("measures of all projects by results sheet:%s\n", qPrintable(mix));
    for (qsizetype i = 0; i < projects.bySize.size(); ++i)
        std::printf("recalculate the %s project (%d measures): %.1f ms per project\n", projects.bySize.at(i).name,
                    projects.bySize.at(i).measures, Median(runsMs[i]));
    if (!savingNothing.isEmpty())
        std::printf("  measures saving nothing: %s\n", qPrintable(savingNothing.join(QStringLiteral(", "))));
    // Why, for the measures whose sheets refused their stored rows.
    for (const BenchProject& project : projects.bySize) {
        OpenBenchProject(project.id);
        for (const MeasureNotRecalculated& m : RecalcProjectMeasures(project.id))
            std::printf("  measure %d: %s\n", m.measureID, qPrintable(m.reason));
    }
    const Growth growth = GrowthOf(projects, runsMs);
    const bool met = growth.linear && failed == 0 && savingNothing.isEmpty();
    std::printf("recalculation, %s; %d not recalculated, %lld saving nothing (goal: %s, every measure computed and "
                "saving something): %s\n",
                qPrintable(growth.text), failed, static_cast<long long>(savingNothing.size()), qPrintable(GrowthGoal()),
                Verdict(met));
    std::printf("peak memory: %.1f MB\n", PeakMemoryMB());
    return met ? 0 : 1;
}
