// Loads the largest project the programme allows from the project store into
// a cleared working database and saves it back, and copies the same rows
// raw (ATTACH and INSERT … SELECT) for reference. Prints the median
// milliseconds of each and the ratios.
#include "BenchProgramFolder.h"
#include "ProjectFixture.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchProgramFolder folder;
    SetYearValues(2003);
    BuildProject(StoreConnection, 1, LargestProject(), QStringLiteral("Largest"));
    const int runs = 5;

    const double load = MedianMs(runs, [] { ClearWorkingDatabase(); }, [] { LoadStoredProject("Largest"); });
    const double save = MedianMs(runs, [] {}, [] { SaveProject(); });

    // The raw reference copies the store's rows into an empty working database.
    StoreConnection->Checkpoint();
    const QString storeCopy = folder.Path() + QStringLiteral("/raw-source.db");
    QFile::copy(folder.Path() + QStringLiteral("/vorn2003.mdb"), storeCopy);
    double raw = 0;
    {
        std::vector<double> times;
        for (int i = 0; i < 3 * runs; ++i)   // short and noisy: more runs
            times.push_back(RawCopyMs(storeCopy, folder.Path() + QStringLiteral("/Blank2003.MDB"), folder.Path()));
        std::sort(times.begin(), times.end());
        raw = times[times.size() / 2];
    }

    std::printf("project load (5 customers, 30 sites, 50 measures): %.1f ms, %.1fx raw copy\n", load, load / raw);
    std::printf("project save into the store:                       %.1f ms, %.1fx raw copy\n", save, save / raw);
    std::printf("raw copy of the same rows (ATTACH, INSERT ... SELECT): %.1f ms\n", raw);
    return 0;
}
