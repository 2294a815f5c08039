#pragma once
// A temporary program folder for the data benchmarks, with the six
// databases open, and the timing and raw-copy helpers they share.

#include "ado/Ado.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class BenchProgramFolder {
public:
    BenchProgramFolder();   // builds the folder and runs the program's start on it
    ~BenchProgramFolder();  // closes the six connections
    BenchProgramFolder(const BenchProgramFolder&) = delete;
    BenchProgramFolder& operator=(const BenchProgramFolder&) = delete;
    const QString& Path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Every table that holds project data.
const QStringList& ProjectTables();
// Median milliseconds of runs of work, each after prepare (not timed).
double MedianMs(int runs, const std::function<void()>& prepare, const std::function<void()>& work);
// Milliseconds of one raw copy: every project row of the database file
// `from` (built-in building definitions aside) inserted with ATTACH and
// INSERT … SELECT into a copy of the empty database file `emptyTarget`.
double RawCopyMs(const QString& from, const QString& emptyTarget, const QString& scratchFolder);
