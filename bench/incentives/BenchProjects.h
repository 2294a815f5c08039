#pragma once
// The projects the recalculation and submittal benchmarks time, in the store
// of a benchmark program folder: the largest project the programme allows
// (50 measures of mixed types) and the same project four times over (200
// measures), whose times show how the work grows with the measures.

#include <QMap>
#include <QString>
#include <QStringList>

class BenchProgramFolder;

struct BenchProjects {
    qint16 largest = 0;  // 50 measures
    qint16 fourfold = 0; // 200 measures
    // How many measures go through each results sheet, "(passed over)" for
    // those that have none.
    QMap<QString, int> bySheet;
};

// Registers the program's pages and services and the engine classes (in a
// registration file of the folder's own).
void RegisterProgramAndEngine(const BenchProgramFolder& folder);
// Registers them as RegisterProgramAndEngine does, builds both projects in the store
// for programme year 2003 and completes their inputs. A measure whose results
// sheet is not part of this build is computed as a general measure, so that
// every measure goes through a sheet.
BenchProjects SetUpBenchProjects(const BenchProgramFolder& folder);
// Opens the stored project as the program does: the working database is
// cleared and the project loaded into it.
void OpenBenchProject(qint16 projectID);
// Opens and recalculates each project once (the pages it unloads deleted)
// and lists the measures of both that save nothing (MeasuresSavingNothing).
QStringList MeasuresSavingNothingOfBoth(const BenchProjects& projects);
// The larger project's time against four times the smaller's: 1 when the
// work grows in step with the measures.
double GrowthRatio(double largestMs, double fourfoldMs);
// The most the growth ratio may be: the work grows in step with the measures,
// with a quarter to spare for the noise of a shared machine.
constexpr double kMaxGrowthRatio = 1.25;
