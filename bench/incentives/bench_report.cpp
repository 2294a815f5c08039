// Writes the application report of the largest project the programme allows
// (5 customers, 30 sites, 50 measures) from the shipped 2003 templates, with
// every project-level section. Each round writes it twice: first with no
// statement kept on the connection (as the first report of a session), then
// again with the statements the first one kept. Prints both medians and
// their ratio. There is no verdict: the gain of keeping statements at all
// would need the same report with nothing kept, which the connection does
// not offer, and a figure measured on another machine is no reference.
#include "BenchProgramFolder.h"
#include "ProjectFixture.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/ReportFuncs.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchProgramFolder folder;
    SetYearValues(2003);
    AppMode = 2;
    ProjectType = 1;
    const qint16 projectID = BuildProject(StoreConnection, 1, LargestProject(), QStringLiteral("Largest"));
    ClearWorkingDatabase();
    LoadStoredProject(QStringLiteral("Largest"));
    const QString report = folder.Path() + QStringLiteral("/Largest-Application.html");

    bool allOk = true;
    for (const qint32 level : {2, 3, 4}) {
        SubmittalLevel = level;
        std::vector<double> first, again;
        for (int r = 0; r < 9; ++r) {
            WorkingConnection->ForgetStatements();
            first.push_back(TimeMs([&] { WriteSubmittalReport(report, projectID, 1); }));
            again.push_back(TimeMs([&] { WriteSubmittalReport(report, projectID, 1); }));
        }
        const double cold = Median(first), warm = Median(again);
        std::printf("report of the largest project, level %d (%lld KB): %.1f ms with no statement kept, %.1f ms "
                    "with the statements of the one before kept: %.2fx\n",
                    level, static_cast<long long>(QFileInfo(report).size() / 1024), cold, warm, warm / cold);
        allOk = allOk && QFileInfo(report).size() > 0;
    }
    std::printf("peak memory: %.1f MB\n", PeakMemoryMB());
    return allOk ? 0 : 1;
}
