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
    // The measures of the fourfold project run past the block of IDs of its
    // number (2) into those of the numbers up to 5.
    struct Size {
        int number;
        int measures;
        const char* name;
    };
    for (const Size& size : {Size{6, 10, "Small"}, Size{1, 50, "Largest"}, Size{2, 200, "Fourfold"}}) {
        ProjectShape shape = LargestProject();
        shape.measures = size.measures;
        const qint16 id = BuildProject(StoreConnection, size.number, shape, QLatin1String(size.name));
        projects.bySize.append({id, size.measures, size.name});
        if (size.measures == 50)
            projects.largest = id;
    }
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

QStringList MeasuresSavingNothingOfAll(const BenchProjects& projects)
{
    QStringList savingNothing;
    for (const BenchProject& project : projects.bySize) {
        OpenBenchProject(project.id);
        RecalcProjectMeasures(project.id);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        savingNothing << MeasuresSavingNothing(WorkingConnection, project.id);
    }
    return savingNothing;
}

Growth GrowthOf(const BenchProjects& projects, const std::vector<double>& msPerProject)
{
    Growth growth;
    growth.linear = true;
    QStringList sizes, perMeasure, ratios, further;
    for (qsizetype i = 0; i < projects.bySize.size(); ++i) {
        const int measures = projects.bySize.at(i).measures;
        growth.msPerMeasure.push_back(msPerProject.at(i) / measures);
        sizes << QString::number(measures);
        perMeasure << QString::number(growth.msPerMeasure.back(), 'f', 2);
        if (i == 0)
            continue;
        const int fewer = projects.bySize.at(i - 1).measures;
        growth.msPerFurtherMeasure.push_back((msPerProject.at(i) - msPerProject.at(i - 1)) / (measures - fewer));
        further << QStringLiteral("from %1 to %2: %3 ms")
                       .arg(fewer)
                       .arg(measures)
                       .arg(growth.msPerFurtherMeasure.back(), 0, 'f', 2);
        const double before = growth.msPerMeasure.at(i - 1);
        const double ratio = before > 0 ? growth.msPerMeasure.back() / before : 0;
        growth.ratios.push_back(ratio);
        growth.linear = growth.linear && ratio > 0 && ratio <= kMaxGrowthRatio;
        ratios << QStringLiteral("%1 against %2: ratio %3")
                      .arg(measures)
                      .arg(projects.bySize.at(i - 1).measures)
                      .arg(ratio, 0, 'f', 2);
    }
    QString furtherText;
    const size_t steps = growth.msPerFurtherMeasure.size();
    if (steps >= 2) {
        const double before = growth.msPerFurtherMeasure.at(steps - 2);
        growth.furtherRatio = before > 0 ? growth.msPerFurtherMeasure.back() / before : 0;
        growth.linear = growth.linear && growth.furtherRatio > 0 && growth.furtherRatio <= kMaxFurtherRatio;
        const auto step = [&](size_t k) {
            return QStringLiteral("from %1 to %2")
                .arg(projects.bySize.at(static_cast<qsizetype>(k)).measures)
                .arg(projects.bySize.at(static_cast<qsizetype>(k) + 1).measures);
        };
        furtherText = QStringLiteral("; each further measure %1 against %2: ratio %3")
                          .arg(step(steps - 1), step(steps - 2))
                          .arg(growth.furtherRatio, 0, 'f', 2);
    }
    const QString last = sizes.takeLast();
    growth.text = QStringLiteral("per measure at %1 and %2 measures: %3 ms (each further measure %4); %5%6")
                      .arg(sizes.join(QStringLiteral(", ")), last, perMeasure.join(QStringLiteral(", ")),
                           further.join(QStringLiteral(", ")), ratios.join(QStringLiteral(", ")), furtherText);
    return growth;
}

QString GrowthGoal()
{
    return QStringLiteral("each ratio at most %1, each further measure from 50 to 200 at most %2 times one from 10 to "
                          "50")
        .arg(kMaxGrowthRatio, 0, 'f', 2)
        .arg(kMaxFurtherRatio, 0, 'f', 2);
}
