#pragma once
// One project transfer (an import, or the open of a stored project): the
// object holds all that the transfer knows while it runs (the IDs it found,
// the new IDs and names it gave, the rows it wrote, its clock and the
// file's limits), the programme year whose tables it copies, and its report
// of what it left out and why. Nothing of it outlives the transfer but that
// report, which it returns to its caller (TransferReport).
// Used by the files of the transfer only (ProjectTransfer.cpp,
// TransferKeys.cpp, TransferRows.cpp, TransferWalk.cpp).
#include "data/DatabaseFuncs.h"
#include "data/ProjectTables.h"
#include "data/TransferStatements.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <array>

#include <exception>
#include <functional>

class QObject;

namespace transfer {

struct IdPair {
    qint32 OldID = 0;    // ID in the source; 0 or less = no record
    qint32 NewID = 0;    // ID in the target; 0 = keeps OldID
    bool Reused = false; // NewID names a record the target held already (the user chose it)
};
using IdMap = QVector<IdPair>;
inline const IdMap kEmptyMap = {IdPair{}};

// The target key of a pair: its new ID when it has one, else its old ID.
inline qint32 TargetKey(const IdPair& pair)
{
    return pair.NewID > 0 ? pair.NewID : pair.OldID;
}

// The most characters an import writes into a memo column, and into a
// column of numbers that the file gives a text: no more than the longest
// text column.
constexpr int kMemoSize = 65535;
constexpr int kTextInOtherColumnSize = 255;

// The most rows an import reads of one table for one project: ten times
// what the largest project the programme allows holds in any table.
constexpr qint64 kMostRowsPerTable = 10000;

// Ends an import at once, before anything of it is kept.
struct ImportStopped {
    QString why;
};

// The time an import has run (several projects' transfers, when they are
// one import), whether its user asked it to stop, and the answers that hold
// for all of its projects.
struct ImportClock {
    // Spent before the running stretch, and the clock's reading since that
    // began (-1 while the user answers a name question).
    qint64 spentMs = 0;
    qint64 runningSinceMs = -1;
    bool cancelled = false;
    // Why the import was stopped as a whole (out of time, cancelled); empty while it was not.
    QString stopped;
    // The sponsors of the file that projects of the import took, by their ID
    // in the file: the sponsor's ID in the target (the record the first of
    // them wrote, or the target's own that the user chose). Each sponsor is
    // asked about once; the other projects of that sponsor take it too.
    QHash<qint32, qint32> sponsors;
};

// The columns of a database's tables, by lower-case table name.
using Schema = QHash<QString, TableColumns>;

// The state of the running transfer, reset at the start of each.
struct TransferState {
    TransferState() { Maps.fill(kEmptyMap); }
    // The IDs of the project's records by kind, in the order found; the
    // project's and its sponsor's hold one pair each.
    std::array<IdMap, kRecordKinds> Maps;
    IdMap& Map(RecordKind kind) { return Maps[static_cast<int>(kind)]; }
    const IdMap& Map(RecordKind kind) const { return Maps[static_cast<int>(kind)]; }
    IdPair& ProjectIDs() { return Map(RecordKind::Project).first(); }
    IdPair& SponsorIDs() { return Map(RecordKind::Sponsor).first(); }
    const IdPair& ProjectIDs() const { return Map(RecordKind::Project).first(); }
    QString NewProjectName;
    QString NewSponsorName;
    QStringList BuildingDefNames;
    // Steps of the copy walk that failed and were left out.
    int FailedSteps = 0;
    // What failed or was left out, in words for the user.
    QStringList Problems;
    // The target's columns and the most characters an import writes into
    // each, by table, then by lower-case column name.
    Schema SourceSchema;
    Schema TargetSchema;
    QHash<QString, QHash<QString, int>> TextSizes;
    // Why reading the file was stopped by its limits, when it was.
    QString Stopped;
    // Import mode: new IDs, remapped keys, and the file's limits.
    bool Importing = false;
    // The records the transfer wrote (or found there already), by kind: their IDs in the source.
    std::array<QSet<qint32>, kRecordKinds> Written;
    // Records of the file that an import left out with the reason named.
    std::array<QSet<qint32>, kRecordKinds> LeftOutRecords;
    // Once some measure of an import was left out: the detail records that
    // the measures it wrote use, by kind (only those are copied).
    bool OnlyUsedDetails = false;
    std::array<QSet<qint32>, kRecordKinds> Used;
    // Rows read from the file, by table.
    QHash<QString, qint64> RowsRead;
    // The first new ID of each kind in the target, once asked (NextRecordID).
    QVector<qint32> NextIDs;
    QStringList Notes;
    // The clock of the running import: its own, or that of the import it
    // is part of (ImportRun).
    ImportClock* Clock = nullptr;
};

// The measure type of a boiler measure.
constexpr qint16 kBoilerMeasureType = 4;

QString Num(qint64 value);
// The size in a declared column type such as "TEXT(100)"; 0 when it has none.
int SizeOfDeclaration(const QString& declaredType);
QString NoFreeIDText(const QString& table);
// A value of the file as a message shows it: "Null", or its text (a long one cut).
QString Shown(const QVariant& value);
bool IDMapContains(qint32 value, const IdMap& map);
// Milliseconds on a monotonic clock (or the one a test gave).
qint64 ImportClockMs();
void StartImportClock(ImportClock& clock);
// The columns of every table of a database, read in one statement.
Schema ReadSchema(const ado::ConnectionPtr& conn);
// The file's tables that lack a column of a required reference, one line each.
QStringList MissingRequiredColumns(const ado::ConnectionPtr& file);

class ProjectTransfer {
public:
    // A transfer of a project of the programme year: it copies the tables
    // that a project of that year holds.
    ProjectTransfer(QObject* progressWindow, qint16 year) : ProgressWindow(progressWindow), Year(year) {}

    // Runs the transfer and reports it; a transfer that the file's limits
    // (budget) stopped reports only that.
    TransferReport RunTransfer(qint32 projectID, const ado::ConnectionPtr& source, const ado::ConnectionPtr& target,
                               bool keepIDs, const ado::QueryBudget* budget, ImportClock& clock);

    TransferState State;

private:
    QString ErrorText(const std::exception& e);
    // Notes something left out of the copy; the copy goes on.
    void LeftOut(const QString& what);
    void PauseImportClock();
    void ResumeImportClock();
    void CheckImportTime();
    qint64 ReadLimit(const QString& table);
    void CountRowsRead(const QString& table, qint64 rows);
    bool WasWritten(RecordKind kind, qint32 oldID) const;
    // The new name an import gives a record (the user's answer); empty when it keeps its own.
    QString NewNameOf(RecordKind kind, qint32 oldID) const;
    const QHash<QString, int>& TextSizes(const ado::ConnectionPtr& target, const QString& table);
    void Progress(qint16 percent);
    void ResetTransferState(qint32 projectID);
    // Waits the moment after a copy, through the installed TransferUi.
    void PauseAfterCopy();

    // Runs one step of a walk that ignores failures and goes on; counts them and
    // names them (what: the rows the step copies).
    template <typename Step>
    void Attempt(const QString& what, Step&& step)
    {
        CheckImportTime();
        try {
            step();
        } catch (const std::exception& e) {
            LeftOut(what + QStringLiteral(": ") + ErrorText(e));
        }
    }

    // A step of the collection or ID assignment. A failure is named and makes
    // the transfer fail before anything is written: a project copied without
    // part of its IDs would keep keys that belong to other records of the target.
    template <typename Step>
    bool Required(const QString& what, Step&& step)
    {
        try {
            step();
            return true;
        } catch (const std::exception& e) {
            State.Problems << what + QStringLiteral(": ") + ErrorText(e);
            return false;
        }
    }

    // The IDs of the project (TransferKeys.cpp).
    void CollectLinkedIDs(IdMap& map, const QString& linkTable, const ado::ConnectionPtr& conn, qint32 projectID,
                          const QString& idColumn, const QString& keyColumn);
    void CollectReferencedIDs(IdMap& map, const ProjectTable& table, const ColumnReference& ref,
                              const ado::ConnectionPtr& conn, const IdMap& owners);
    bool CollectReferenceMaps(TransferState& s, const ado::ConnectionPtr& source, bool report);
    bool CollectProjectIDs(const ado::ConnectionPtr& source);
    // The ID after the highest that the kind's table of the target holds and
    // after every record number of the kind that a row of it names (a
    // dangling reference too, and the own number that a compressor's hours
    // of 0 name); above 32767 when no 16-bit ID is left.
    qint32 NextRecordID(const ado::ConnectionPtr& target, RecordKind kind, bool afresh = false);
    qint32 NextFreeID(RecordKind kind, const ado::ConnectionPtr& conn);
    void AssignNewIDs(RecordKind kind, IdMap& map, const ado::ConnectionPtr& conn);
    bool AssignAllNewIDs(const ado::ConnectionPtr& target);
    void PrepareBuildingDefMap(const ado::ConnectionPtr& source, const ado::ConnectionPtr& target, bool keepIDs);
    bool AskNewName(const QString& kind, const QString& currentName, QString& newName, bool reuseAllowed);
    bool ResolveNameConflict(const QString& table, IdPair& pair, QString& newName, const ado::ConnectionPtr& source,
                             const ado::ConnectionPtr& target, bool reuseAllowed);
    bool ResolveAllNameConflicts(const ado::ConnectionPtr& source, const ado::ConnectionPtr& target);
    void CheckSponsor(const ado::ConnectionPtr& source);
    bool CheckTransferNames(const ado::ConnectionPtr& source, const ado::ConnectionPtr& target);

    // The rows (TransferRows.cpp).
    // A key column of the file's table as the record number it stands for (a
    // text of digits in a column without a type included).
    QString FileKey(const QString& table, const QString& column, const QString& qualifier = QString()) const;
    // The number of the source's rows of a table keyed by an ID; 0 when the
    // table cannot be read (a file of a year without it).
    qint64 SourceRowCount(const ado::ConnectionPtr& source, const QString& table, qint32 id) const;
    IdMap WithoutRepeatedRows(const ProjectTable& table, const IdMap& keys, QString& repeated,
                              const ado::ConnectionPtr& source);
    void CopyTable(const ProjectTable& table, const IdMap& keys, const QString& repeated,
                   const ado::ConnectionPtr& source, const ado::ConnectionPtr& target);
    bool NameRowsToFix(const ProjectTable& table, const TableStatements& statements, const QVariantList& readParams,
                       const ado::ConnectionPtr& source, const ado::ConnectionPtr& target);
    bool CopiedClean(const TableStatements& statements, const QVariantList& readParams,
                     const ado::ConnectionPtr& source, const ado::ConnectionPtr& target, int& copied);
    void GiveRowsRecordsOfTheirOwn(const ado::ConnectionPtr& target);
    void RewriteProjectLinks(const ProjectTable& table, const ado::ConnectionPtr& source,
                             const ado::ConnectionPtr& target);
    void ClearReferencesToRowsNotWritten(const ado::ConnectionPtr& source, const ado::ConnectionPtr& target);
    IdMap WithRequiredReferences(const ProjectTable& table, const IdMap& keys, const ado::ConnectionPtr& source);

    // The walk over the project's tables (TransferWalk.cpp).
    IdMap KeysToCopy(const ProjectTable& table);
    void CopyRecords(const ProjectTable& table, const ado::ConnectionPtr& source, const ado::ConnectionPtr& target);
    void NameRowsNotHeld(const ProjectTable& table, const ado::ConnectionPtr& source);
    void NoteDetailsOfWrittenMeasures(const ado::ConnectionPtr& source);
    void FillKeyTable(const ado::ConnectionPtr& target);
    void CopyProjectTables(const ado::ConnectionPtr& source, const ado::ConnectionPtr& target);
    void RemoveRowsUnderNewIDs(const ado::ConnectionPtr& target);
    TransferOutcome CopyTransfer(const ado::ConnectionPtr& source, const ado::ConnectionPtr& target, bool keepIDs,
                                 const ado::QueryBudget* budget);
    // The run itself (RunTransfer), before its report.
    TransferOutcome Run(qint32 projectID, const ado::ConnectionPtr& source, const ado::ConnectionPtr& target,
                        bool keepIDs, const ado::QueryBudget* budget, ImportClock& clock);

    // The window the transfer shows its progress on (none when its caller
    // gave none, or when it was closed meanwhile).
    QPointer<QObject> ProgressWindow;
    // The programme year of the project: the tables the copy walks are those it holds.
    const qint16 Year;
};

} // namespace transfer
