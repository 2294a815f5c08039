// Recalculates every measure of the largest project (50 measures of mixed
// types) through the results sheet of each, without showing a page, as the
// hubs do before a submittal. Measures whose results sheet is not part of
// this build yet are computed as general measures instead, so that every
// measure goes through a sheet; the engine's measures run the real engine.
// Prints the median milliseconds per project.
#include "BenchProgramFolder.h"
#include "ProjectFixture.h"

#include "app/ApplicationWiring.h"
#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/GenMeasureFuncs.h"
#include "project/MeasureRouteTable.h"
#include "shell/PageRegistry.h"

#include "ComActivation.h"
#include "VornComRegistry.h"

#include <QApplication>
#include <QMap>

#include <cstdio>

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

    QMap<QString, int> bySheet;
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT ID, MeasureTypeID, CalcMethodID FROM Measure"), WorkingConnection);
        QList<qint16> general;
        while (!rs.Eof()) {
            const qint16 id = SafeCInt(rs[QStringLiteral("ID")].Value());
            QString sheet = RecalcResultsSheet(SafeCInt(rs[QStringLiteral("MeasureTypeID")].Value()),
                                               SafeCInt(rs[QStringLiteral("CalcMethodID")].Value()), ProgramYear);
            if (!sheet.isEmpty() && !IsPageRegistered(sheet)) {
                general << id;
                sheet = QStringLiteral("frmGeneral3");
            }
            ++bySheet[sheet.isEmpty() ? QStringLiteral("(passed over)") : sheet];
            rs.MoveNext();
        }
        rs.Close();
        for (qint16 id : general)
            WorkingConnection->Execute(QStringLiteral("UPDATE Measure SET CalcMethodID = 3 WHERE ID = ?"), {id});
    }

    // Each round ends as the event loop would end it: the pages the
    // recalculation unloaded are deleted before the next one.
    int failed = 0;
    const double ms = MedianMs(
        9, [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); },
        [&] { failed = static_cast<int>(RecalcProjectMeasures(projectID).size()); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QString mix;
    for (auto it = bySheet.cbegin(); it != bySheet.cend(); ++it)
        mix += QStringLiteral(" %1 %2").arg(it.value()).arg(it.key());
    const bool met = ms < 1000 && failed == 0;
    std::printf("recalculate the largest project: %.1f ms per project;%s; %d not recalculated (goal under 1000 ms, "
                "every measure computed): %s\n",
                ms, qPrintable(mix), failed, Verdict(met));
    // Why, for the measures whose sheets refused their stored rows.
    for (const MeasureNotRecalculated& m : RecalcProjectMeasures(projectID))
        std::printf("  measure %d: %s\n", m.measureID, qPrintable(m.reason));
    std::printf("peak memory: %.1f MB\n", PeakMemoryMB());
    return met ? 0 : 1;
}
