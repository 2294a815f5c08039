#pragma once
// A temporary program folder for the data benchmarks, with the six
// databases open, and the timing and raw-copy helpers they share.

#include "ado/Ado.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <vector>

class BenchProgramFolder {
public:
    BenchProgramFolder();  // builds the folder and runs the program's start on it
    ~BenchProgramFolder(); // closes the six connections
    // Closes the program's connections, as at its end, so that a start can open them afresh.
    static void CloseDatabases();
    BenchProgramFolder(const BenchProgramFolder&) = delete;
    BenchProgramFolder& operator=(const BenchProgramFolder&) = delete;
    const QString& Path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Every table that holds project data.
const QStringList& ProjectDataTables();
// Gives the measures of the database the inputs the project fixture leaves
// out (a bracketed compressor pressure, the roof's reflectances and the
// building's systems, the cooling system types and a building that cools,
// the motors' computed kW and the drives' hours, the replaced boilers' data,
// the molders', vacuum pumps' and occupancy sensors' inputs), so that every
// measure computes and saves something. The lamp catalogue is read from the
// working database.
void CompleteForRecalculation(const ado::ConnectionPtr& conn);
// The measures of the project in the database that save nothing (kW, kWh
// and therms all zero after their computation), as "ID (type N)" each: a
// benchmark of "computed" measures times only those that computed something.
QStringList MeasuresSavingNothing(const ado::ConnectionPtr& conn, qint16 projectID);
// Median milliseconds of runs of work, each after prepare (not timed).
double MedianMs(int runs, const std::function<void()>& prepare, const std::function<void()>& work);
// The median of a set of timings.
double Median(std::vector<double> values);
// The value at the fraction p of the values in order (0.5 the median, 0.9
// the 90th percentile), by rank; 0 for none.
double Percentile(std::vector<double> values, double p);
// The median of the rounds' ratios a[i] / b[i]: each round measures both
// sides under the same load of the machine, so that the ratio holds when the
// machine's speed drifts between rounds. Rounds in which either side is not
// positive are left out; 0 when none is left.
double MedianRatio(const std::vector<double>& a, const std::vector<double>& b);
// Whether round r runs the program's side first: the order alternates from
// round to round, so that neither side always meets what the other left
// (warm caches, a written log, a machine that just got busier).
inline bool ProgramFirst(int round)
{
    return round % 2 == 0;
}
// Runs the two sides of a round in the round's order.
void InRoundOrder(int round, const std::function<void()>& program, const std::function<void()>& reference);
// Milliseconds one call of work takes.
double TimeMs(const std::function<void()>& work);
// The processor time the process has used, in milliseconds.
double CpuMs();
// The process's peak resident memory so far, in MB.
double PeakMemoryMB();
// "goal met" or "goal missed".
const char* Verdict(bool met);
// The rows of the project tables in the database attached as `schema`
// (built-in building definitions aside).
qint64 ProjectRowCount(const ado::ConnectionPtr& conn, const QString& schema);
// The rows of the project tables of one project in the database attached
// as `schema` (gathered as the raw copies gather them).
qint64 ProjectRows(const ado::ConnectionPtr& conn, const QString& schema, qint16 projectID);
// The rows of a project, table by table, as a bare copy selects them: the
// tables that hold none are left out; a table whose rows are all the
// project's is taken whole, the others by the rows' own row numbers.
struct RowSelection {
    QStringList tables;
    QHash<QString, QString> where; // by table: empty for the whole table, else "rowid IN (...)"
    qint64 rows = 0;
};
// The rows of one project (every project row with projectID 0, as in a
// working database) in the database attached as `schema`, found through its
// IDs; with everyDefinition the custom building definitions are all the
// database's, as a stored project's open takes them.
RowSelection SelectProjectRows(const ado::ConnectionPtr& conn, const QString& schema, qint16 projectID,
                               bool everyDefinition = false);

// The raw reference of a project load or save: the bare INSERT ... SELECT of
// the rows of one project (every project row with projectID 0: a working
// database's), read from the database `source` holds through that connection
// (with the program's settings), in one transaction into a copy of the empty
// database file `emptyTarget` made at `target` and attached to it, its
// `synchronous` level set as given unless empty. Before each copy, untimed,
// the target is emptied and the rows are found again (a save between two
// copies may have moved them); the copy itself gathers no IDs.
class RawCopy {
public:
    RawCopy(const ado::ConnectionPtr& source, qint16 projectID, const QString& emptyTarget, const QString& target,
            const QString& synchronous, bool everyDefinition = false);
    ~RawCopy();
    RawCopy(const RawCopy&) = delete;
    RawCopy& operator=(const RawCopy&) = delete;
    // Milliseconds of one copy.
    double RunMs();
    // The processor time of the last copy, in milliseconds.
    double LastCpuMs() const { return m_cpuMs; }
    // The rows the last copy wrote.
    qint64 RowsCopied() const { return m_rows; }

private:
    ado::ConnectionPtr m_conn;
    QString m_target;
    qint16 m_projectID = 0;
    bool m_everyDefinition = false;
    qint64 m_rows = 0;
    double m_cpuMs = 0;
};

// The raw reference of an import: the bare INSERT ... SELECT of the rows of
// one project of the project file `file` into the store's own tables, in one
// transaction at the store's own settings, through the program's connection
// `store`. The file is attached read only (as the import page reads it)
// once and stays attached: a database attached and detached on that
// connection every round would make SQLite compile again every statement the
// program keeps there, a cost the program never has. The rows were found
// once, when the file was first read. Each table's key column (ID, or ProjectID where there is none) is
// raised by `shift`, so that no stored row is met, and nothing else is
// changed. After each copy, untimed, the rows it wrote, and only those, are
// removed again.
class RawImport {
public:
    RawImport(const ado::ConnectionPtr& store, const QString& file, qint16 projectID, int shift);
    ~RawImport();
    RawImport(const RawImport&) = delete;
    RawImport& operator=(const RawImport&) = delete;
    double RunMs();
    // The processor time of the last copy, in milliseconds.
    double LastCpuMs() const { return m_cpuMs; }
    // The rows the last copy wrote.
    qint64 RowsCopied() const { return m_rows; }

private:
    ado::ConnectionPtr m_conn;
    QString m_uri;
    qint64 m_rows = 0;
    double m_cpuMs = 0;
    QStringList m_tables;
    QHash<QString, QString> m_inserts; // by table
};
