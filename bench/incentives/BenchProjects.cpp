/*
 * Builds the stored projects that the benchmarks time and turns their times into a verdict on
 * growth. SetUpBenchProjects has to run first: it registers pages and engine classes, writes the
 * projects through StoreConnection and returns their ids. OpenBenchProject then replaces the
 * content of the one working database, so a project must be opened before it is recalculated and
 * its results read before the next is opened. TurnOrder yields indices into bySize, and GrowthOf
 * expects its times under those same indices.
 */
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
    // The pages must be registered before SetUpBenchProjects asks IsPageRegistered, or measures
    // would be turned into general ones needlessly.
    RegisterApplicationPages();
    RegisterApplicationServices();
    const std::string registration = folder.Path().toStdString() + "/ComRegistry.reg";
    vorn::registry::RegistryFile reg;
    for (const CLSID* clsid : {&CLSID_Vorn2K_HVAC, &CLSID_Vorn2K_VSD, &CLSID_Vorn2K_Boiler})
        reg.SetValue(std::string(vorn::registry::kClassesRoot) + "\\CLSID\\" + vorn::registry::GuidToString(*clsid)
                         + "\\InprocServer32",
                     "", VORN_ENGINE_LIBRARY);
    // The file is written before activation is pointed at it; the three classes in it name the
    // same engine library.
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
    // The sizes must rise from entry to entry, because GrowthOf divides by the difference between
    // neighbours. Small has number 6 to stay clear of the ID blocks 2 to 5 that Fourfold fills.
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
        // A measure without a sheet stays as it is and is only counted as passed over; one whose
        // sheet is not registered is noted for the update below and counted under its replacement.
        if (!sheet.isEmpty() && !IsPageRegistered(sheet)) {
            general << SafeCInt(rs[QStringLiteral("ID")].Value());
            sheet = QStringLiteral("frmGeneral3");
        }
        ++projects.bySheet[sheet.isEmpty() ? QStringLiteral("(passed over)") : sheet];
        rs.MoveNext();
    }
    rs.Close();
    // The updates wait until the recordset is closed, so the table does not change while it is
    // being read. They bring the stored rows into line with the tally, which already counts these
    // measures under frmGeneral3.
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
        // Deferred deletions are asked for by type, so the unloaded pages go now and do not pile
        // up from project to project.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        savingNothing << MeasuresSavingNothing(WorkingConnection, project.id);
    }
    return savingNothing;
}

std::vector<qsizetype> TurnOrder(int round, qsizetype projects)
{
    std::vector<qsizetype> order;
    // For three projects, round 0 gives 0, 1, 2 and round 1 gives 2, 1, 0.
    for (qsizetype i = 0; i < projects; ++i)
        order.push_back(round % 2 == 0 ? i : projects - 1 - i);
    return order;
}

Growth GrowthOf(const BenchProjects& projects, const std::vector<std::vector<double>>& msPerRound)
{
    Growth growth;
    // Starts true and can only be turned false by a failed comparison, so a single project, with
    // nothing to compare, counts as linear.
    growth.linear = true;
    QStringList sizes, perMeasure, ratios, further;
    const auto measuresOf = [&](size_t i) { return projects.bySize.at(static_cast<qsizetype>(i)).measures; };
    // What each further measure adds from project i - 1 to project i, round by round.
    const auto furtherOf = [&](size_t i) {
        // Subtracting within a round cancels the fixed cost of a project: 15 ms for 10 measures
        // and 75 ms for 50 give 60 / 40 = 1.5 ms for each further one.
        std::vector<double> added;
        for (size_t r = 0; r < msPerRound.at(i).size() && r < msPerRound.at(i - 1).size(); ++r)
            added.push_back((msPerRound.at(i)[r] - msPerRound.at(i - 1)[r]) / (measuresOf(i) - measuresOf(i - 1)));
        return added;
    };
    for (size_t i = 0; i < msPerRound.size(); ++i) {
        growth.msPerMeasure.push_back(Median(msPerRound.at(i)) / measuresOf(i));
        sizes << QString::number(measuresOf(i));
        perMeasure << QString::number(growth.msPerMeasure.back(), 'f', 2);
        if (i == 0)
            continue;
        growth.msPerFurtherMeasure.push_back(Median(furtherOf(i)));
        further << QStringLiteral("from %1 to %2: %3 ms")
                       .arg(measuresOf(i - 1))
                       .arg(measuresOf(i))
                       .arg(growth.msPerFurtherMeasure.back(), 0, 'f', 2);
        // Per measure, this project's time against the smaller one's of the same round.
        const double ratio = MedianRatio(msPerRound.at(i), msPerRound.at(i - 1)) * measuresOf(i - 1) / measuresOf(i);
        // The ratio of whole times is scaled to one measure: 50 measures taking 5.25 times as long
        // as 10 give 5.25 x 10 / 50 = 1.05, within the limit of 1.10.
        growth.ratios.push_back(ratio);
        growth.linear = growth.linear && ratio > 0 && ratio <= kMaxGrowthRatio;
        ratios << QStringLiteral("%1 against %2: ratio %3")
                      .arg(measuresOf(i))
                      .arg(measuresOf(i - 1))
                      .arg(ratio, 0, 'f', 2);
    }
    QString furtherText;
    const size_t last = msPerRound.size() - 1;
    // Comparing two steps between sizes takes three projects; with fewer, furtherRatio stays 0 and
    // is not judged.
    if (msPerRound.size() >= 3) {
        growth.furtherRatio = MedianRatio(furtherOf(last), furtherOf(last - 1));
        growth.linear = growth.linear && growth.furtherRatio > 0 && growth.furtherRatio <= kMaxFurtherRatio;
        furtherText = QStringLiteral("; each further measure from %1 to %2 against from %3 to %4: ratio %5")
                          .arg(measuresOf(last - 1))
                          .arg(measuresOf(last))
                          .arg(measuresOf(last - 2))
                          .arg(measuresOf(last - 1))
                          .arg(growth.furtherRatio, 0, 'f', 2);
    }
    // Taken off the list so that the text can read "10, 50 and 200"; measuresOf still knows the
    // size.
    const QString largest = sizes.takeLast();
    growth.text = QStringLiteral("per measure at %1 and %2 measures: %3 ms (each further measure %4); medians of the "
                                 "%5 rounds' ratios: %6%7")
                      .arg(sizes.join(QStringLiteral(", ")), largest, perMeasure.join(QStringLiteral(", ")),
                           further.join(QStringLiteral(", ")))
                      .arg(msPerRound.empty() ? 0 : msPerRound.front().size())
                      .arg(ratios.join(QStringLiteral(", ")), furtherText);
    return growth;
}

QString GrowthGoal()
{
    // The limits come from the constants, but 10, 50 and 200 are written out, so a change of the
    // sizes in SetUpBenchProjects must be repeated here.
    return QStringLiteral("each ratio at most %1, each further measure from 50 to 200 at most %2 times one from 10 to "
                          "50")
        .arg(kMaxGrowthRatio, 0, 'f', 2)
        .arg(kMaxFurtherRatio, 0, 'f', 2);
}
