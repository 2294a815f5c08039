// Loads the largest project the programme allows (5 customers, 30 sites, 50
// measures) from a project store that holds 50 projects into a cleared
// working database and, after edits of every measure and lighting line,
// saves it back, and copies the same rows raw for reference (INSERT ...
// SELECT over ATTACH, in one transaction, into an emptied database): for
// the load from the same store, through the program's store connection, at
// the working database's setting; for the save from the same working
// database, through the program's working connection, at the store's. The
// four run interleaved, round after round, so that the machine's load weighs
// on each alike. Prints the median of each, the ratios and whether each is
// within 2x of its raw copy.
#include "BenchProgramFolder.h"
#include "ProjectFixture.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"

#include <QCoreApplication>
#include <QFile>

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
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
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
            double cpu = CpuMs();
            loads.push_back(TimeMs([&] { LoadStoredProjectByID(largest); }));
            loadCpu.push_back(CpuMs() - cpu);
            // The user's edits of a session: every measure's cost, every lighting line's hours.
            WorkingConnection->Execute(QStringLiteral("UPDATE Measure SET Cost = Cost + 1"));
            WorkingConnection->Execute(QStringLiteral("UPDATE LightingDetail SET OpHoursE = OpHoursE + 1"));
            cpu = CpuMs();
            saves.push_back(TimeMs([] { SaveProject(); }));
            saveCpu.push_back(CpuMs() - cpu);
            rawWorking.push_back(rawIntoWorking.RunMs());
            rawWorkingCpu.push_back(rawIntoWorking.LastCpuMs());
            rawStore.push_back(rawIntoStore.RunMs());
            rawStoreCpu.push_back(rawIntoStore.LastCpuMs());
        }
        const double load = Median(loads), save = Median(saves);
        // Both copies move the same rows.
        const qint64 programRows = ProjectRowCount(WorkingConnection, QStringLiteral("main"));
        const qint64 rawRows = rawIntoWorking.RowsCopied();
        const qint64 rawSavedRows = rawIntoStore.RowsCopied();
        const double rawLoad = Median(rawWorking), rawSave = Median(rawStore);
        std::printf("-- working database synchronous=%s, project store synchronous=%s, %d interleaved rounds\n",
                    qPrintable(workingSync), qPrintable(storeSync), rounds);
        std::printf("project load, largest project from a store of 50 projects: %7.2f ms, %4.2fx raw copy "
                    "(goal within %.0fx): %s\n",
                    load, load / rawLoad, kGoal, Verdict(load / rawLoad <= kGoal));
        std::printf("project save into that store:                              %7.2f ms, %4.2fx raw copy "
                    "(goal within %.0fx): %s\n",
                    save, save / rawSave, kGoal, Verdict(save / rawSave <= kGoal));
        std::printf("raw copies of the same rows (INSERT ... SELECT): %.2f ms from the same store at the working "
                    "database's setting, %.2f ms from the same working database at the store's; %lld and %lld rows, "
                    "the program's project %lld\n",
                    rawLoad, rawSave, static_cast<long long>(rawRows), static_cast<long long>(rawSavedRows),
                    static_cast<long long>(programRows));
        const double lc = Median(loadCpu), sc = Median(saveCpu), rlc = Median(rawWorkingCpu), rsc = Median(rawStoreCpu);
        std::printf("for comparison, processor time: load %.2f ms against its raw copy's %.2f ms (%.2fx), save %.2f "
                    "ms against %.2f ms (%.2fx)\n",
                    lc, rlc, lc / rlc, sc, rsc, sc / rsc);
        const bool sameRows = rawRows == programRows && rawSavedRows == programRows;
        if (!sameRows)
            std::printf("a raw copy and the program moved different rows: goal missed\n");
        allMet = allMet && load / rawLoad <= kGoal && save / rawSave <= kGoal && sameRows;
    }
    std::printf("peak memory: %.1f MB\n", PeakMemoryMB());
    return allMet ? 0 : 1;
}
