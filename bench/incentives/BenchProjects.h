#pragma once
// The projects the recalculation and submittal benchmarks time, in the store
// of a benchmark program folder: a small project (10 measures), the largest
// project the programme allows (50 measures of mixed types) and the same
// project four times over (200 measures), whose times show how the work grows
// with the measures.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

class BenchProgramFolder;

struct BenchProject {
    qint16 id = 0;
    int measures = 0;
    const char* name = "";
};

struct BenchProjects {
    // By size: 10, 50 and 200 measures.
    QList<BenchProject> bySize;
    qint16 largest = 0; // 50 measures
    // How many measures go through each results sheet, "(passed over)" for
    // those that have none.
    QMap<QString, int> bySheet;
};

// Registers the program's pages and services and the engine classes (in a
// registration file of the folder's own).
void RegisterProgramAndEngine(const BenchProgramFolder& folder);
// Registers them as RegisterProgramAndEngine does, builds the projects in the store
// for programme year 2003 and completes their inputs. A measure whose results
// sheet is not part of this build is computed as a general measure, so that
// every measure goes through a sheet.
BenchProjects SetUpBenchProjects(const BenchProgramFolder& folder);
// Opens the stored project as the program does: the working database is
// cleared and the project loaded into it.
void OpenBenchProject(qint16 projectID);
// Opens and recalculates each project once (the pages it unloads deleted)
// and lists the measures of all that save nothing (MeasuresSavingNothing).
QStringList MeasuresSavingNothingOfAll(const BenchProjects& projects);

// The order in which the projects take their turns in round r: from the
// smallest to the largest in one round, back in the next, so that no size
// always follows the same other.
std::vector<qsizetype> TurnOrder(int round, qsizetype projects);

// How the work grows with the measures: the milliseconds a measure of each
// project (the median time of a project over its measures) and, judged, the
// median of the rounds' ratios of each project's figure to the next smaller
// one's (both measured in the same round), 1 when the work grows in step with
// the measures; and what each further measure adds, from one size to the
// next, with the median of the rounds' ratios of the last such figure to the
// one before it (what a measure adds from 50 to 200 against from 10 to 50),
// which a part of the work that does not grow with the measures cannot hide.
struct Growth {
    std::vector<double> msPerMeasure;
    std::vector<double> ratios;
    std::vector<double> msPerFurtherMeasure;
    double furtherRatio = 0;
    bool linear = false; // every ratio at most kMaxGrowthRatio, furtherRatio at most kMaxFurtherRatio
    // "per measure at 10, 50 and 200 measures: 1.50, 1.45, 1.52 ms (each
    // further measure from 10 to 50: 1.44 ms, from 50 to 200: 1.54 ms);
    // medians of the rounds' ratios: 50 against 10: ratio 0.97, 200 against
    // 50: ratio 1.05; each further measure from 50 to 200 against from 10 to
    // 50: ratio 1.07"
    QString text;
};
// From the milliseconds of each project in each round (msPerRound[project][round]),
// the projects in the order of bySize.
Growth GrowthOf(const BenchProjects& projects, const std::vector<std::vector<double>>& msPerRound);
// The most the growth ratio may be: the work grows in step with the measures,
// with a tenth to spare for the noise of a shared machine. Linear work keeps
// 200 against 50 within 1.00-1.05 even beside six busy processes; pages left
// to pile up until the end of a recalculation, each deleted control searching
// the posted events of all the others, make it 1.14-1.20.
constexpr double kMaxGrowthRatio = 1.10;
// The most a further measure from 50 to 200 may cost against one from 10 to
// 50. The difference of two medians is noisier than either, hence a fifth to
// spare.
constexpr double kMaxFurtherRatio = 1.20;
// "each ratio at most 1.10, each further measure from 50 to 200 at most 1.20
// times one from 10 to 50", for the goal lines.
QString GrowthGoal();
