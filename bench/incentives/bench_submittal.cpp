// Generate Submittal of projects of 10, 50 (the largest the programme
// allows) and 200 measures of mixed types without its dialogs, the projects
// taking turns in the same rounds: the recalculation, the completeness and
// limit checks (answered Yes), the stamp, the save to the store, then the
// submittal database, the printed report and the logo in a temporary folder
// (each project its own files, which its next submittal replaces),
// and the deletion of the pages the recalculation unloads. Before timing, one
// recalculation of each project shows which measures save nothing. Prints
// the median milliseconds per submittal, each followed by the same submittal
// again with the statements the first kept, and judges how the time grows,
// by the medians of the rounds' ratios (the projects take turns from the
// smallest in one round and from the largest in the next): a measure of 50
// should take no longer than one of 10, nor one of 200 longer than one of 50
// (a tenth to spare), nor a further measure from 50 to 200 cost more than 1.2
// times one from 10 to 50. Argument: the number of rounds, or --memory.
//
// With --memory, it does instead what a user does once: opens the largest
// project, generates its submittal and shows the printed submittal in the
// viewer, and prints the peak memory of the process at that point (nothing
// is timed, no other project is opened).
#include "BenchProgramFolder.h"
#include "BenchProjects.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/GenMeasureFuncs.h"
#include "incentives/SubmittalFuncs.h"
#include "project/SubmittalFile.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "shell/frmSubmitViewer.h"

#include "ui/MsgBox.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The largest project open, its submittal generated and shown in the viewer.
int PeakMemoryWithTheViewerOpen(qint16 projectID)
{
    OpenBenchProject(projectID);
    SetMsgBoxHandler([](const QString&, int, const QString&) { return int(vbYes); });
    QTemporaryDir out;
    const QString target = QDir(out.path()).filePath(QStringLiteral("Largest-Application.MDB"));
    const bool recalculated = RecalcProjectMeasures(projectID).isEmpty();
    CheckProjectDataComplete(projectID);
    StampApplicationTotals(projectID);
    CheckSubmittalIncentiveLimits(projectID, 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SaveProject();
    QString failure;
    bool copyFailed = false;
    const bool written = WriteSubmittalFiles(target, projectID, failure, copyFailed);
    QString report;
    for (QDirIterator it(out.path(), {QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files); it.hasNext();)
        report = it.next();
    if (!recalculated || !written || report.isEmpty()) {
        std::printf("peak memory with the submittal in the viewer: the submittal was not made (%s)\n",
                    qPrintable(failure));
        return 1;
    }
    ShowSubmittalFile(nullptr, report);
    QCoreApplication::processEvents();
    auto* viewer = qobject_cast<frmSubmitViewer*>(FindLoadedForm(QStringLiteral("frmSubmitViewer")));
    if (!viewer || !viewer->isVisible() || viewer->CurrentFile() != report
        || viewer->Browser()->document()->isEmpty()) {
        std::printf("peak memory with the submittal in the viewer: the viewer does not show %s\n", qPrintable(report));
        return 1;
    }
    std::printf("peak memory with the largest project open, its submittal generated and shown in the viewer: "
                "%.1f MB\n",
                PeakMemoryMB());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchProgramFolder folder;
    const BenchProjects projects = SetUpBenchProjects(folder);
    if (argc > 1 && qstrcmp(argv[1], "--memory") == 0)
        return PeakMemoryWithTheViewerOpen(projects.largest);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;
    const QStringList savingNothing = MeasuresSavingNothingOfAll(projects);
    SetMsgBoxHandler([](const QString&, int, const QString&) { return int(vbYes); });
    QTemporaryDir out;
    // Each project's submittal has files of its own, which its next
    // submittal replaces, as when a user generates it again: one project's
    // files replacing another's, of another size, would charge the one with
    // the other's.
    const auto targetOf = [&](qint16 projectID) {
        return QDir(out.path()).filePath(QStringLiteral("Submittal-%1-Application.MDB").arg(projectID));
    };
    int notRecalculated = 0;
    QString failure;
    // The parts of each submittal, by project.
    struct Parts {
        std::vector<double> recalc, save, files;
    };
    std::vector<Parts> parts(projects.bySize.size());
    Parts* part = nullptr;
    qint64 databaseKB = 0;
    const auto submittal = [&](qint16 projectID) {
        const QString target = targetOf(projectID);
        QFile::remove(target);
        part->recalc.push_back(TimeMs([&] {
            notRecalculated += static_cast<int>(RecalcProjectMeasures(projectID).size());
            CheckProjectDataComplete(projectID);
            StampApplicationTotals(projectID);
            CheckSubmittalIncentiveLimits(projectID, 2);
            // As the event loop would: the pages the recalculation unloaded are deleted.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }));
        part->save.push_back(TimeMs([] { SaveProject(); }));
        part->files.push_back(TimeMs([&] {
            bool copyFailed = false;
            if (!WriteSubmittalFiles(target, projectID, failure, copyFailed))
                std::printf("submittal failed: %s\n", qPrintable(failure));
        }));
        databaseKB = QFile(target).size() / 1024;
    };
    // The projects take turns, so that all meet the same load of the machine.
    struct Timings {
        std::vector<double> first, again;
        qint64 databaseKB = 0;
    };
    std::vector<Timings> timings(projects.bySize.size());
    for (int r = 0; r < rounds; ++r) {
        for (const qsizetype i : TurnOrder(r, projects.bySize.size())) {
            const qint16 projectID = projects.bySize.at(i).id;
            part = &parts[i];
            OpenBenchProject(projectID);
            // No statement kept from the submittal before.
            WorkingConnection->ForgetStatements();
            StoreConnection->ForgetStatements();
            // Between the submittals, untimed, the rest of what was posted
            // is delivered as the event loop would before the next click.
            timings[i].first.push_back(TimeMs([&] { submittal(projectID); }));
            QCoreApplication::sendPostedEvents();
            timings[i].again.push_back(TimeMs([&] { submittal(projectID); }));
            QCoreApplication::sendPostedEvents();
            timings[i].databaseKB = databaseKB;
        }
    }
    std::vector<std::vector<double>> firstTimes;
    for (qsizetype i = 0; i < projects.bySize.size(); ++i) {
        const double first = Median(timings[i].first), again = Median(timings[i].again);
        firstTimes.push_back(timings[i].first);
        std::printf("generate the submittal of the %s project (%d measures): %.1f ms per submittal, database %lld KB; "
                    "the same submittal again, with the statements the first kept: %.1f ms (%.2fx, median of the "
                    "rounds' ratios)\n",
                    projects.bySize.at(i).name, projects.bySize.at(i).measures, first,
                    static_cast<long long>(timings[i].databaseKB), again,
                    MedianRatio(timings[i].again, timings[i].first));
        std::printf("  of which (every run): recalculation, checks and page deletion %.1f ms, save to the store "
                    "%.1f ms, submittal files %.1f ms\n",
                    Median(parts[i].recalc), Median(parts[i].save), Median(parts[i].files));
    }
    if (!savingNothing.isEmpty())
        std::printf("  measures saving nothing: %s\n", qPrintable(savingNothing.join(QStringLiteral(", "))));
    const Growth growth = GrowthOf(projects, firstTimes);
    const bool met = failure.isEmpty() && notRecalculated == 0 && savingNothing.isEmpty() && growth.linear;
    std::printf("submittal, %s; %d measures not recalculated, %lld saving nothing (goal: %s, every measure "
                "computed and saving something, every submittal written): %s\n",
                qPrintable(growth.text), notRecalculated, static_cast<long long>(savingNothing.size()),
                qPrintable(GrowthGoal()), Verdict(met));
    std::printf("peak memory: %.1f MB\n", PeakMemoryMB());
    return met ? 0 : 1;
}
