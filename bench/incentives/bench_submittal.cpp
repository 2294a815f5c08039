// Generate Submittal of the largest project (50 measures of mixed types)
// without its dialogs: the recalculation, the completeness and limit checks
// (answered Yes), the stamp, the save to the store, then the submittal
// database, the printed report and the logo in a temporary folder. Prints
// the median milliseconds per submittal.
#include "BenchProgramFolder.h"
#include "ProjectFixture.h"

#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/GenMeasureFuncs.h"
#include "incentives/SubmittalFuncs.h"
#include "project/MeasureRouteTable.h"
#include "project/SubmittalFile.h"
#include "shell/ApplicationPages.h"
#include "shell/PageRegistry.h"

#include "ComActivation.h"
#include "VornComRegistry.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchProgramFolder folder;
    RegisterApplicationPages();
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
            notRecalculated = static_cast<int>(RecalcProjectMeasures(projectID).size());
            CheckProjectDataComplete(projectID);
            StampApplicationTotals(projectID);
            CheckSubmittalIncentiveLimits(projectID, 2);
            SaveProject();
            bool copyFailed = false;
            if (!WriteSubmittalFiles(target, projectID, failure, copyFailed))
                std::printf("submittal failed: %s\n", qPrintable(failure));
        });
    std::printf("generate the submittal of the largest project: %.1f ms per submittal (goal under 1000 ms); "
                "%d measures not recalculated; database %lld KB\n",
                ms, notRecalculated, static_cast<long long>(QFile(target).size() / 1024));
    return failure.isEmpty() ? 0 : 1;
}
