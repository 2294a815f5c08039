// Loads the largest project the programme allows (5 customers, 30 sites, 50
// measures) from a project store that holds 50 projects into a cleared
// working database and, after edits of every measure and lighting line,
// saves it back, and copies the same rows raw for reference: the bare INSERT
// ... SELECT over ATTACH of those rows, in one transaction, into an emptied
// database (the rows found beforehand, untimed: the copy gathers no IDs); for
// the load from the same store, through the program's store connection, at
// the working database's setting; for the save from the same working
// database, through the program's working connection, at the store's. Each
// round runs the program and its raw copy side by side, in turns first, so
// that the machine's load weighs on both alike. Prints the median of each,
// both row counts, and judges the median of the rounds' ratios: each within
// 2x of its raw copy. Argument: the number of rounds.
#include "BenchProgramFolder.h"
#include "ProjectFixture.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr double kGoal = 2.0;

QString SynchronousOf(const ado::ConnectionPtr& conn)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("PRAGMA synchronous"), conn);
    const int level = rs.Fields(0).Value().toInt();
    rs.Close();
    return level >= 2 ? QStringLiteral("FULL") : level == 1 ? QStringLiteral("NORMAL") : QStringLiteral("OFF");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 41;
    BenchProgramFolder folder;
    SetYearValues(2003);
    const qint16 largest = BuildProject(StoreConnection, 1, LargestProject(), QStringLiteral("Largest"));
    for (int n = 2; n <= 50; ++n)
        BuildProject(StoreConnection, n, ProjectShape(), QStringLiteral("Stored %1").arg(n));

    const QString blank = folder.Path() + QStringLiteral("/Blank2003.MDB");

    bool allMet = true;
    {
        const QString workingSync = SynchronousOf(WorkingConnection);
        const QString storeSync = SynchronousOf(StoreConnection);
        // Each raw copy reads the file the program reads: the load's the
        // project's rows of the store, into a target at the working
        // database's setting; the save's every row of the working database,
        // as the save takes them, into a target at the store's.
        RawCopy rawIntoWorking(StoreConnection, largest, blank, folder.Path() + QStringLiteral("/raw-working.db"),
                               workingSync);
        RawCopy rawIntoStore(WorkingConnection, 0, blank, folder.Path() + QStringLiteral("/raw-store.db"), storeSync);
        std::vector<double> loads, saves, rawWorking, rawStore, loadCpu, saveCpu, rawWorkingCpu, rawStoreCpu;
        for (int r = 0; r < rounds; ++r) {
            ClearWorkingDatabase();
            InRoundOrder(
                r,
                [&] {
                    const double cpu = CpuMs();
                    loads.push_back(TimeMs([&] { LoadStoredProjectByID(largest); }));
                    loadCpu.push_back(CpuMs() - cpu);
                },
                [&] {
                    rawWorking.push_back(rawIntoWorking.RunMs());
                    rawWorkingCpu.push_back(rawIntoWorking.LastCpuMs());
                });
            // The user's edits of a session: every measure's cost, every lighting line's hours.
            WorkingConnection->Execute(QStringLiteral("UPDATE Measure SET Cost = Cost + 1"));
            WorkingConnection->Execute(QStringLiteral("UPDATE LightingDetail SET OpHoursE = OpHoursE + 1"));
            InRoundOrder(
                r,
                [&] {
                    const double cpu = CpuMs();
                    saves.push_back(TimeMs([] { SaveProject(); }));
                    saveCpu.push_back(CpuMs() - cpu);
                },
                [&] {
                    rawStore.push_back(rawIntoStore.RunMs());
                    rawStoreCpu.push_back(rawIntoStore.LastCpuMs());
                });
        }
        const double load = Median(loads), save = Median(saves);
        const double loadRatio = MedianRatio(loads, rawWorking), saveRatio = MedianRatio(saves, rawStore);
        // Both copies move the same rows.
        const qint64 programRows = ProjectRowCount(WorkingConnection, QStringLiteral("main"));
        const qint64 rawRows = rawIntoWorking.RowsCopied();
        const qint64 rawSavedRows = rawIntoStore.RowsCopied();
        const double rawLoad = Median(rawWorking), rawSave = Median(rawStore);
        std::printf("-- working database synchronous=%s, project store synchronous=%s, %d rounds, the program and "
                    "its raw copy in each, in turns first\n",
                    qPrintable(workingSync), qPrintable(storeSync), rounds);
        std::printf("project load, largest project from a store of 50 projects: %7.2f ms, %4.2fx its raw copy, "
                    "median of the rounds' ratios (goal within %.0fx): %s\n",
                    load, loadRatio, kGoal, Verdict(loadRatio <= kGoal));
        std::printf("project save into that store:                              %7.2f ms, %4.2fx its raw copy, "
                    "median of the rounds' ratios (goal within %.0fx): %s\n",
                    save, saveRatio, kGoal, Verdict(saveRatio <= kGoal));
        std::printf("raw copies of the same rows (bare INSERT ... SELECT, no IDs gathered): %.2f ms from the same "
                    "store at the working database's setting, %lld rows (the program's load %lld); %.2f ms from the "
                    "same working database at the store's, %lld rows (the program's save %lld)\n",
                    rawLoad, static_cast<long long>(rawRows), static_cast<long long>(programRows), rawSave,
                    static_cast<long long>(rawSavedRows), static_cast<long long>(programRows));
        std::printf("for comparison, processor time, medians of the rounds' ratios: load %.2f ms against its raw "
                    "copy's %.2f ms (%.2fx), save %.2f ms against %.2f ms (%.2fx)\n",
                    Median(loadCpu), Median(rawWorkingCpu), MedianRatio(loadCpu, rawWorkingCpu), Median(saveCpu),
                    Median(rawStoreCpu), MedianRatio(saveCpu, rawStoreCpu));
        const bool sameRows = rawRows == programRows && rawSavedRows == programRows;
        if (!sameRows)
            std::printf("a raw copy and the program moved different rows: goal missed\n");
        allMet = allMet && loadRatio <= kGoal && saveRatio <= kGoal && sameRows;
    }
    std::printf("peak memory: %.1f MB\n", PeakMemoryMB());
    return allMet ? 0 : 1;
}
