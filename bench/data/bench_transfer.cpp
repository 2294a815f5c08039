// Transfers the largest project the programme allows: imported from a
// project file into a store that holds 50 projects (new IDs, every key
// remapped), and opened from the store into a cleared working database
// (IDs kept). Prints the median milliseconds of each and the ratio to a raw
// copy of the same rows (ATTACH and INSERT … SELECT).
#include "BenchProgramFolder.h"
#include "ProjectFixture.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"

#include <QApplication>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchProgramFolder folder;
    SetYearValues(2003);
    const int runs = 5;

    // The store: the largest project and 49 ordinary ones.
    BuildProject(StoreConnection, 1, LargestProject(), QStringLiteral("Largest"));
    for (int n = 2; n <= 50; ++n)
        BuildProject(StoreConnection, n, ProjectShape(), QStringLiteral("Stored %1").arg(n));

    // The project file to import: the largest project alone.
    const QString file = folder.Path() + QStringLiteral("/import.mdb");
    QFile::copy(folder.Path() + QStringLiteral("/Blank2003.MDB"), file);
    auto source = ado::NewConnection();
    source->Open(kJet40Provider + file + kConnectionTail);
    BuildProject(source, 1, LargestProject(), QStringLiteral("Imported"));

    int copy = 0;
    const double import = MedianMs(
        runs,
        [&copy] {
            // Earlier copies step aside, so that no name asks the user.
            const QString suffix = QStringLiteral(" %1").arg(++copy);
            for (const char* table : {"Project", "Sponsor", "BuildingDef"})
                StoreConnection->Execute(QStringLiteral("UPDATE %1 SET Name = Name || ? WHERE Name LIKE 'Imported%%' "
                                                        "AND ID > 0")
                                             .arg(table)
                                             .replace(QStringLiteral("%%"), QStringLiteral("%")),
                                         {suffix});
        },
        [&source] { TransferProject(1, source, StoreConnection, nullptr, false); });
    const double open = MedianMs(runs, [] { ClearWorkingDatabase(); },
                                 [] { TransferProject(1, StoreConnection, WorkingConnection, nullptr, true); });
    source->Close();

    std::vector<double> raws;
    for (int i = 0; i < 3 * runs; ++i)   // short and noisy: more runs
        raws.push_back(RawCopyMs(file, folder.Path() + QStringLiteral("/Blank2003.MDB"), folder.Path()));
    std::sort(raws.begin(), raws.end());
    const double raw = raws[raws.size() / 2];

    // Each transfer ends with its fixed pause of 250 ms after showing 100 %.
    std::printf("import into a store of 50 projects (new IDs, keys remapped): %.1f ms, %.1fx raw copy (%.1f ms without the 250 ms closing pause)\n",
                import, import / raw, import - 250.0);
    std::printf("open into a cleared working database (IDs kept):            %.1f ms, %.1fx raw copy (%.1f ms without the pause)\n",
                open, open / raw, open - 250.0);
    std::printf("raw copy of the same rows (ATTACH, INSERT ... SELECT):         %.1f ms\n", raw);
    return 0;
}
