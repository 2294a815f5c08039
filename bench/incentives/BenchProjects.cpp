#include "BenchProjects.h"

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

#include <QCoreApplication>
#include <QList>

void RegisterProgramAndEngine(const BenchProgramFolder& folder)
{
    RegisterApplicationPages();
    RegisterApplicationServices();
    const std::string registration = folder.Path().toStdString() + "/ComRegistry.reg";
    vorn::registry::RegistryFile reg;
    for (const CLSID* clsid : {&CLSID_Vorn2K_HVAC, &CLSID_Vorn2K_VSD, &CLSID_Vorn2K_Boiler})
        reg.SetValue(std::string(vorn::registry::kClassesRoot) + "\\CLSID\\" + vorn::registry::GuidToString(*clsid)
                         + "\\InprocServer32",
                     "", VORN_ENGINE_LIBRARY);
    reg.Save(registration);
    com::SetRegistrationFile(registration);
}

BenchProjects SetUpBenchProjects(const BenchProgramFolder& folder)
{
    RegisterProgramAndEngine(folder);
    SetYearValues(2003);
    ProjectType = 1;

    BenchProjects projects;
    projects.largest = BuildProject(StoreConnection, 1, LargestProject(), QStringLiteral("Largest"));
    // Numbered last: its measures run past the block of IDs of its number.
    ProjectShape fourfold = LargestProject();
    fourfold.measures *= 4;
    projects.fourfold = BuildProject(StoreConnection, 2, fourfold, QStringLiteral("Fourfold"));
    CompleteForRecalculation(StoreConnection);

    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT ID, MeasureTypeID, CalcMethodID FROM Measure"), StoreConnection);
    QList<qint16> general;
    while (!rs.Eof()) {
        QString sheet = RecalcResultsSheet(SafeCInt(rs[QStringLiteral("MeasureTypeID")].Value()),
                                           SafeCInt(rs[QStringLiteral("CalcMethodID")].Value()), ProgramYear);
        if (!sheet.isEmpty() && !IsPageRegistered(sheet)) {
            general << SafeCInt(rs[QStringLiteral("ID")].Value());
            sheet = QStringLiteral("frmGeneral3");
        }
        ++projects.bySheet[sheet.isEmpty() ? QStringLiteral("(passed over)") : sheet];
        rs.MoveNext();
    }
    rs.Close();
    for (qint16 id : general)
        StoreConnection->Execute(QStringLiteral("UPDATE Measure SET CalcMethodID = 3 WHERE ID = ?"), {id});
    return projects;
}

void OpenBenchProject(qint16 projectID)
{
    ClearWorkingDatabase();
    LoadStoredProjectByID(projectID);
}

QStringList MeasuresSavingNothingOfBoth(const BenchProjects& projects)
{
    QStringList savingNothing;
    for (qint16 projectID : {projects.largest, projects.fourfold}) {
        OpenBenchProject(projectID);
        RecalcProjectMeasures(projectID);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        savingNothing << MeasuresSavingNothing(WorkingConnection, projectID);
    }
    return savingNothing;
}

double GrowthRatio(double largestMs, double fourfoldMs)
{
    return largestMs > 0 ? fourfoldMs / (4 * largestMs) : 0;
}
