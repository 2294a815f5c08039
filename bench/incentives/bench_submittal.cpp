// Generate Submittal of the largest project (50 measures of mixed types)
// without its dialogs: the recalculation, the completeness and limit checks
// (answered Yes), the stamp, the save to the store, then the submittal
// database, the printed report and the logo in a temporary folder. Prints
// the median milliseconds per submittal against the median before.
#include "BenchProgramFolder.h"
#include "ProjectFixture.h"

#include "app/ApplicationWiring.h"
#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/GenMeasureFuncs.h"
#include "incentives/SubmittalFuncs.h"
#include "project/MeasureRouteTable.h"
#include "project/SubmittalFile.h"
#include "shell/PageRegistry.h"

#include "ComActivation.h"
#include "VornComRegistry.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

// The median of the same submittal on this fixture before query statements
// were kept per connection: the median of runs interleaved with this build's
// (8-core shared build machine, release build).
constexpr double kBeforeMs = 265.0;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchProgramFolder folder;
    RegisterApplicationPages();
    RegisterApplicationServices();
    // The engine classes registered in a registration file of the run's own.
    const std::string registration = folder.Path().toStdString() + "/ComRegistry.reg";
    vorn::registry::RegistryFile reg;
    for (const CLSID* clsid : {&CLSID_Vorn2K_HVAC, &CLSID_Vorn2K_VSD, &CLSID_Vorn2K_Boiler})
        reg.SetValue(std::string(vorn::registry::kClassesRoot) + "\\CLSID\\" + vorn::registry::GuidToString(*clsid)
                         + "\\InprocServer32",
                     "", VORN_ENGINE_LIBRARY);
    reg.Save(registration);
    com::SetRegistrationFile(registration);
    SetYearValues(2003);
    ProjectType = 1;
    const qint16 projectID = BuildProject(StoreConnection, 1, LargestProject(), QStringLiteral("Largest"));
    CompleteForRecalculation(StoreConnection);
    ClearWorkingDatabase();
    LoadStoredProjectByID(projectID);

    // Measures whose results sheet is not part of this build yet are
    // computed as general measures, so that every measure is recalculated.
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT ID, MeasureTypeID, CalcMethodID FROM Measure"), WorkingConnection);
        QList<qint16> general;
        while (!rs.Eof()) {
            const QString sheet = RecalcResultsSheet(SafeCInt(rs[QStringLiteral("MeasureTypeID")].Value()),
                                                     SafeCInt(rs[QStringLiteral("CalcMethodID")].Value()), ProgramYear);
            if (!sheet.isEmpty() && !IsPageRegistered(sheet))
                general << SafeCInt(rs[QStringLiteral("ID")].Value());
            rs.MoveNext();
        }
        rs.Close();
        for (qint16 id : general)
            WorkingConnection->Execute(QStringLiteral("UPDATE Measure SET CalcMethodID = 3 WHERE ID = ?"), {id});
    }
    SetMsgBoxHandler([](const QString&, int, const QString&) { return int(vbYes); });
    QTemporaryDir out;
    const QString target = QDir(out.path()).filePath(QStringLiteral("Largest-Application.MDB"));
    int notRecalculated = 0;
    QString failure;
    std::vector<double> recalcMs, saveMs, filesMs;
    // Each round ends as the event loop would end it: the pages the
    // recalculation unloaded are deleted before the next one.
    const double ms = MedianMs(
        9,
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QFile::remove(target);
            // No statement kept from the submittal before.
            WorkingConnection->ForgetStatements();
            StoreConnection->ForgetStatements();
        },
        [&] {
            recalcMs.push_back(TimeMs([&] {
                notRecalculated = static_cast<int>(RecalcProjectMeasures(projectID).size());
                CheckProjectDataComplete(projectID);
                StampApplicationTotals(projectID);
                CheckSubmittalIncentiveLimits(projectID, 2);
            }));
            saveMs.push_back(TimeMs([] { SaveProject(); }));
            filesMs.push_back(TimeMs([&] {
                bool copyFailed = false;
                if (!WriteSubmittalFiles(target, projectID, failure, copyFailed))
                    std::printf("submittal failed: %s\n", qPrintable(failure));
            }));
        });
    std::printf("  of which: recalculation and checks %.1f ms, save to the store %.1f ms, submittal files %.1f ms\n",
                Median(recalcMs), Median(saveMs), Median(filesMs));
    const bool met = failure.isEmpty() && notRecalculated == 0 && ms < 1000 && ms <= 0.8 * kBeforeMs;
    std::printf("generate the submittal of the largest project: %.1f ms per submittal, before %.0f ms: %.0f%% faster; "
                "%d measures not recalculated; database %lld KB (goal under 1000 ms, every measure computed, at "
                "least 20%% faster): %s\n",
                ms, kBeforeMs, 100.0 * (1.0 - ms / kBeforeMs), notRecalculated,
                static_cast<long long>(QFile(target).size() / 1024), Verdict(met));
    std::printf("peak memory: %.1f MB\n", PeakMemoryMB());
    return met ? 0 : 1;
}
