// Generate Submittal of the largest project (50 measures of mixed types)
// without its dialogs: the recalculation, the completeness and limit checks
// (answered Yes), the stamp, the save to the store, then the submittal
// database, the printed report and the logo in a temporary folder, and the
// deletion of the pages the recalculation unloads; and, in the same rounds,
// the submittal of a project of 200 measures. Before timing, one
// recalculation of each project shows which measures save nothing. Prints
// the median milliseconds per submittal, each followed by the same submittal
// again with the statements the first kept, and judges how the time grows:
// 200 measures should take no longer than four times 50, measured in the
// same run.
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

#include <cstdio>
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
    const auto* viewer = qobject_cast<frmSubmitViewer*>(FindLoadedForm(QStringLiteral("frmSubmitViewer")));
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
    const QStringList savingNothing = MeasuresSavingNothingOfBoth(projects);
    SetMsgBoxHandler([](const QString&, int, const QString&) { return int(vbYes); });
    QTemporaryDir out;
    const QString target = QDir(out.path()).filePath(QStringLiteral("Submittal-Application.MDB"));
    int notRecalculated = 0;
    QString failure;
    std::vector<double> recalcMs, saveMs, filesMs;
    qint64 databaseKB = 0;
    const auto submittal = [&](qint16 projectID) {
        QFile::remove(target);
        recalcMs.push_back(TimeMs([&] {
            notRecalculated += static_cast<int>(RecalcProjectMeasures(projectID).size());
            CheckProjectDataComplete(projectID);
            StampApplicationTotals(projectID);
            CheckSubmittalIncentiveLimits(projectID, 2);
            // As the event loop would: the pages the recalculation unloaded are deleted.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }));
        saveMs.push_back(TimeMs([] { SaveProject(); }));
        filesMs.push_back(TimeMs([&] {
            bool copyFailed = false;
            if (!WriteSubmittalFiles(target, projectID, failure, copyFailed))
                std::printf("submittal failed: %s\n", qPrintable(failure));
        }));
        databaseKB = QFile(target).size() / 1024;
    };
    // The two projects take turns, so that both meet the same load of the machine.
    struct Timings {
        std::vector<double> first, again;
        qint64 databaseKB = 0;
    } largest, fourfold;
    for (int r = 0; r < 9; ++r) {
        for (auto [projectID, timings] : {std::pair{projects.largest, &largest}, {projects.fourfold, &fourfold}}) {
            OpenBenchProject(projectID);
            // No statement kept from the submittal before.
            WorkingConnection->ForgetStatements();
            StoreConnection->ForgetStatements();
            timings->first.push_back(TimeMs([&] { submittal(projectID); }));
            timings->again.push_back(TimeMs([&] { submittal(projectID); }));
            timings->databaseKB = databaseKB;
        }
    }
    std::printf("  of which (every run): recalculation, checks and page deletion %.1f ms, save to the store %.1f ms, "
                "submittal files %.1f ms\n",
                Median(recalcMs), Median(saveMs), Median(filesMs));
    const double ms = Median(largest.first), ms4 = Median(fourfold.first);
    for (const auto& [name, timings] :
         {std::pair{"the largest project (50 measures)", &largest}, {"the project of 200 measures", &fourfold}}) {
        const double first = Median(timings->first), again = Median(timings->again);
        std::printf("generate the submittal of %s: %.1f ms per submittal, database %lld KB; the same submittal "
                    "again, with the statements the first kept: %.1f ms (%.2fx)\n",
                    name, first, static_cast<long long>(timings->databaseKB), again, again / first);
    }
    if (!savingNothing.isEmpty())
        std::printf("  measures saving nothing: %s\n", qPrintable(savingNothing.join(QStringLiteral(", "))));
    const double ratio = GrowthRatio(ms, ms4);
    const bool met = failure.isEmpty() && notRecalculated == 0 && savingNothing.isEmpty() && ratio <= kMaxGrowthRatio;
    std::printf("submittal, 200 measures against four times 50: ratio %.2f; %d measures not recalculated, %lld saving "
                "nothing (goal: ratio at most %.2f, every measure computed and saving something, every submittal "
                "written): %s\n",
                ratio, notRecalculated, static_cast<long long>(savingNothing.size()), kMaxGrowthRatio, Verdict(met));
    std::printf("peak memory: %.1f MB\n", PeakMemoryMB());
    return met ? 0 : 1;
}
