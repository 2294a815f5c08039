// Writes the application report of projects of 10, 50 (the largest the
// programme allows: 5 customers, 30 sites, 50 measures) and 200 measures of
// mixed types from the shipped 2003 templates, with every project-level
// section, the projects taking turns in the same rounds. Each round writes
// each report twice: first with no statement kept on the connection (as the
// first report of a session), then again with the statements the first one
// kept. Prints the medians, their ratio and the size of each report, and
// judges how the first time grows with the measures, as the recalculation
// and the submittal are judged (medians of the rounds' ratios, the projects
// taking turns from the smallest in one round and from the largest in the
// next): a measure of 50 should take no longer than one of 10, nor one of 200
// longer than one of 50 (a tenth to spare), nor a further measure from 50 to
// 200 cost more than 1.2 times one from 10 to 50. Argument: the number of rounds.
// The installation and first-year reports of the largest project are timed
// as well, without a verdict.
#include "BenchProgramFolder.h"
#include "BenchProjects.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/ReportFuncs.h"

#include <QApplication>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    BenchProgramFolder folder;
    const BenchProjects projects = SetUpBenchProjects(folder);
    AppMode = 2;
    const QString report = folder.Path() + QStringLiteral("/Report-Application.html");

    struct Timings {
        std::vector<double> first, again;
        qint64 kb = 0;
    };
    // One report of the project at the level, twice: with no statement kept, then again.
    const auto writeTwice = [&](const BenchProject& project, qint32 level, Timings& timings) {
        SubmittalLevel = level;
        OpenBenchProject(project.id);
        WorkingConnection->ForgetStatements();
        timings.first.push_back(TimeMs([&] { WriteSubmittalReport(report, project.id, 1); }));
        timings.again.push_back(TimeMs([&] { WriteSubmittalReport(report, project.id, 1); }));
        timings.kb = QFileInfo(report).size() / 1024;
    };
    const auto show = [](const QString& what, const Timings& t) {
        std::printf("%s (%lld KB): %.1f ms with no statement kept, %.1f ms with the statements of the one before "
                    "kept: %.2fx (median of the rounds' ratios)\n",
                    qPrintable(what), static_cast<long long>(t.kb), Median(t.first), Median(t.again),
                    MedianRatio(t.again, t.first));
    };

    bool allWritten = true;
    std::vector<Timings> bySize(projects.bySize.size());
    for (int r = 0; r < rounds; ++r)
        for (const qsizetype i : TurnOrder(r, projects.bySize.size()))
            writeTwice(projects.bySize.at(i), 2, bySize[static_cast<size_t>(i)]);
    std::vector<std::vector<double>> firstTimes;
    for (qsizetype i = 0; i < projects.bySize.size(); ++i) {
        firstTimes.push_back(bySize[i].first);
        show(QStringLiteral("application report of the %1 project (%2 measures)")
                 .arg(QLatin1String(projects.bySize.at(i).name))
                 .arg(projects.bySize.at(i).measures),
             bySize[i]);
        allWritten = allWritten && bySize[i].kb > 0;
    }
    for (const qint32 level : {3, 4}) {
        Timings timings;
        for (int r = 0; r < rounds; ++r)
            writeTwice(projects.bySize.at(1), level, timings);
        show(QStringLiteral("report of the largest project, level %1").arg(level), timings);
        allWritten = allWritten && timings.kb > 0;
    }
    const Growth growth = GrowthOf(projects, firstTimes);
    const bool met = growth.linear && allWritten;
    std::printf("report writing, %s (goal: %s, every report written): %s\n", qPrintable(growth.text),
                qPrintable(GrowthGoal()), Verdict(met));
    std::printf("peak memory: %.1f MB\n", PeakMemoryMB());
    return met ? 0 : 1;
}
