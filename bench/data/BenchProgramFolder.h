#pragma once
// A temporary program folder for the data benchmarks, with the six
// databases open, and the timing and raw-copy helpers they share.

#include "ado/Ado.h"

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
const QStringList& ProjectTables();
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
// Milliseconds one call of work takes.
double TimeMs(const std::function<void()>& work);
// The process's peak resident memory so far, in MB.
double PeakMemoryMB();
// "goal met" or "goal missed".
const char* Verdict(bool met);
// The rows of the project tables in the database attached as `schema`
// (built-in building definitions aside).
qint64 ProjectRowCount(const ado::ConnectionPtr& conn, const QString& schema);
// The raw reference of a project copy: project rows inserted with INSERT …
// SELECT, in one transaction, into a copy of the empty database file
// `emptyTarget` made at `target`, its `synchronous` level set as given unless
// empty, emptied before each round.
class RawCopy {
public:
    // Every project row of the database file `from` (built-in building
    // definitions aside), read over ATTACH from a copy of the file of its
    // own by a connection of the layer (so with the program's connection
    // settings) that stays open from round to round, as the program's does.
    RawCopy(const QString& from, const QString& emptyTarget, const QString& target,
            const QString& synchronous = QString());
    // The rows of one project, read from the store the program reads,
    // through its own connection, the target attached to it: the project's
    // IDs are gathered first, then each table's rows are copied by them.
    RawCopy(const ado::ConnectionPtr& store, qint16 projectID, const QString& emptyTarget, const QString& target,
            const QString& synchronous);
    ~RawCopy();
    RawCopy(const RawCopy&) = delete;
    RawCopy& operator=(const RawCopy&) = delete;
    // Milliseconds of one copy.
    double RunMs();
    // The rows the last copy wrote.
    qint64 RowsCopied();

private:
    ado::ConnectionPtr m_conn;
    QString m_source;
    QString m_target;
    qint16 m_projectID = 0;
};
