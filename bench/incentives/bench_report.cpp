// Writes the application report of the largest project the programme allows
// (5 customers, 30 sites, 50 measures) from the shipped 2003 templates, with
// every project-level section, and prints the median milliseconds.
#include "BenchProgramFolder.h"
#include "ProjectFixture.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/ReportFuncs.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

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

    for (const qint32 level : {2, 3, 4}) {
        SubmittalLevel = level;
        // Each report starts with no statement kept from the one before.
        const double ms = MedianMs(
            9, [] { WorkingConnection->ForgetStatements(); }, [&] { WriteSubmittalReport(report, projectID, 1); });
        std::printf("report of the largest project, level %d: %.1f ms (%lld KB)\n", level, ms,
                    static_cast<long long>(QFileInfo(report).size() / 1024));
    }
    return 0;
}
