// Loads the largest project the programme allows (5 customers, 30 sites, 50
// measures) from a project store that holds 50 projects into a cleared
// working database and, after edits of every measure and lighting line,
// saves it back, and copies the same rows raw from the same store (INSERT
// ... SELECT over ATTACH into an emptied database) for reference. The three run
// interleaved, round after round, so that the machine's load weighs on each
// alike. Prints the median of each, the ratios and whether each is within
// 4x of the raw copy, with the connections as the program opens them (the
// raw copies at the same synchronous level as the database they stand for).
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

constexpr double kGoal = 4.0;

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

    // The raw copies read the project's rows from the store the program loads it from.
    const QString blank = folder.Path() + QStringLiteral("/Blank2003.MDB");

    bool allMet = true;
    {
        const QString workingSync = SynchronousOf(WorkingConnection);
        const QString storeSync = SynchronousOf(StoreConnection);
        // One raw target at the working database's setting, one at the store's.
        RawCopy rawIntoWorking(StoreConnection, largest, blank, folder.Path() + QStringLiteral("/raw-working.db"),
                               workingSync);
        RawCopy rawIntoStore(StoreConnection, largest, blank, folder.Path() + QStringLiteral("/raw-store.db"),
                             storeSync);
        std::vector<double> loads, saves, rawWorking, rawStore;
        for (int r = 0; r < rounds; ++r) {
            ClearWorkingDatabase();
            loads.push_back(TimeMs([&] { LoadStoredProjectByID(largest); }));
            // The user's edits of a session: every measure's cost, every lighting line's hours.
            WorkingConnection->Execute(QStringLiteral("UPDATE Measure SET Cost = Cost + 1"));
            WorkingConnection->Execute(QStringLiteral("UPDATE LightingDetail SET OpHoursE = OpHoursE + 1"));
            saves.push_back(TimeMs([] { SaveProject(); }));
            rawWorking.push_back(rawIntoWorking.RunMs());
            rawStore.push_back(rawIntoStore.RunMs());
        }
        const double load = Median(loads), save = Median(saves);
        // Both copies move the same rows.
        const qint64 programRows = ProjectRowCount(WorkingConnection, QStringLiteral("main"));
        const qint64 rawRows = rawIntoWorking.RowsCopied();
        const double rawLoad = Median(rawWorking), rawSave = Median(rawStore);
        std::printf("-- working database synchronous=%s, project store synchronous=%s, %d interleaved rounds\n",
                    qPrintable(workingSync), qPrintable(storeSync), rounds);
        std::printf("project load, largest project from a store of 50 projects: %7.2f ms, %4.2fx raw copy "
                    "(goal within %.0fx): %s\n",
                    load, load / rawLoad, kGoal, Verdict(load / rawLoad <= kGoal));
        std::printf("project save into that store:                              %7.2f ms, %4.2fx raw copy "
                    "(goal within %.0fx): %s\n",
                    save, save / rawSave, kGoal, Verdict(save / rawSave <= kGoal));
        std::printf("raw copy of the same rows from the same store (INSERT ... SELECT): %.2f ms at the working "
                    "database's setting, %.2f ms at the store's; %lld rows, the program's load %lld\n",
                    rawLoad, rawSave, static_cast<long long>(rawRows), static_cast<long long>(programRows));
        if (rawRows != programRows)
            std::printf("the raw copy and the program's load moved different rows: goal missed\n");
        allMet = allMet && load / rawLoad <= kGoal && save / rawSave <= kGoal && rawRows == programRows;
    }
    std::printf("peak memory: %.1f MB\n", PeakMemoryMB());
    return allMet ? 0 : 1;
}
