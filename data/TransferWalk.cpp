// Project transfer: the walk over a project's tables, in one transaction,
// one statement copying each table's rows for all of the project's records.
#include "data/ProjectTransfer.h"

#include "data/Conversions.h"
#include "data/GlobalVars.h"
#include "data/ProjectCopy.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <iterator>

namespace transfer {

bool ProjectTransfer::WasWritten(RecordKind kind, qint32 oldID) const
{
    return State.Written[static_cast<int>(kind)].contains(oldID);
}

QString ProjectTransfer::NewNameOf(RecordKind kind, qint32 oldID) const
{
    switch (kind) {
    case RecordKind::Project: return State.NewProjectName;
    case RecordKind::Sponsor: return State.NewSponsorName;
    case RecordKind::BuildingDef: {
        const IdMap& defs = State.Map(kind);
        for (int i = 0; i < defs.size(); ++i)
            if (defs[i].OldID == oldID)
                return State.BuildingDefNames.value(i);
        return QString();
    }
    default: return QString();
    }
}

// The records whose rows of the table the transfer copies. An open takes
// every record of the project. An import writes each under its new ID; it
// leaves out a record that the user chose to use again (the target holds
// it), the rows that hang from a project's record it did not write, and the
// detail records that none of the measures it wrote use.
IdMap ProjectTransfer::KeysToCopy(const ProjectTable& table)
{
    const RecordKind owner = table.owner;
    IdMap keys;
    for (const IdPair& pair : State.Map(owner)) {
        if (pair.OldID <= 0 || (owner == RecordKind::BuildingDef && pair.OldID <= 17))
            continue; // no record, or a built-in building type
        if (State.Importing) {
            if (pair.NewID <= 0) {
                LeftOut(QStringLiteral("%1 %2 was left out: it has no new record number")
                            .arg(QLatin1String(table.name), QString::number(pair.OldID)));
                continue;
            }
            const bool hangs = table.rows != RowsAre::Records && IsMainRecord(owner);
            if (pair.Reused || (hangs && !WasWritten(owner, pair.OldID))
                || (!IsMainRecord(owner) && State.OnlyUsedDetails
                    && !State.Used[static_cast<int>(owner)].contains(pair.OldID)))
                continue;
        }
        keys << pair;
    }
    return keys;
}

// Copies one table of the project; a failure leaves its rows out, named for
// each record, and the transfer goes on. Without its project row nothing of
// an import may be kept.
void ProjectTransfer::CopyRecords(const ProjectTable& table, const ado::ConnectionPtr& source,
                                  const ado::ConnectionPtr& target)
{
    CheckImportTime();
    IdMap keys = KeysToCopy(table);
    QString repeated;
    const bool project = table.owner == RecordKind::Project && table.rows == RowsAre::Records;
    try {
        if (State.Importing) {
            keys = WithoutRepeatedRows(table, keys, repeated, source);
            keys = WithRequiredReferences(table, keys, source);
        }
        CopyTable(table, keys, repeated, source, target);
    } catch (const std::exception& e) {
        if (project && State.Importing)
            throw ImportStopped{QStringLiteral("The project could not be copied: ") + ErrorText(e)};
        for (const IdPair& pair : std::as_const(keys))
            LeftOut(
                QStringLiteral("%1 %2: %3").arg(QLatin1String(table.name), QString::number(pair.OldID), ErrorText(e)));
    }
    if (project && State.Importing && !WasWritten(RecordKind::Project, State.ProjectIDs().OldID))
        throw ImportStopped{
            QStringLiteral("The project could not be copied")
            + (State.Problems.isEmpty() ? QString() : QStringLiteral(": ") + State.Problems.constLast())};
}

// Rows of a measure in a table that projects of this programme year have no
// place for: an import names each measure whose rows it leaves out so. A
// boiler keeps its rows in one of two layouts by year: the other year's
// counts only where the measure has none of this year's.
void ProjectTransfer::NameRowsNotHeld(const ProjectTable& table, const ado::ConnectionPtr& source)
{
    if (!State.Importing || table.owner != RecordKind::Measure)
        return;
    QVector<qint32> measures;
    for (const IdPair& m : State.Map(RecordKind::Measure))
        if (m.OldID > 0 && WasWritten(RecordKind::Measure, m.OldID))
            measures << m.OldID;
    if (measures.isEmpty())
        return;
    const QString name = QLatin1String(table.name);
    const QString id = FileKey(name, QStringLiteral("ID"));
    QString sql =
        QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IN (SELECT value FROM json_each(?))").arg(id, Quoted(name));
    const bool boiler = name == QLatin1String("BoilerMeasure") || name == QLatin1String("BoilerDetail");
    if (boiler) {
        const QString other =
            name == QLatin1String("BoilerMeasure") ? QStringLiteral("BoilerDetail") : QStringLiteral("BoilerMeasure");
        sql += QStringLiteral(" AND %1 IN (SELECT %2 FROM Measure WHERE MeasureTypeID = %3) AND %1 NOT IN (SELECT %4 "
                              "FROM %5)")
                   .arg(id, FileKey(QStringLiteral("Measure"), QStringLiteral("ID")))
                   .arg(kBoilerMeasureType)
                   .arg(FileKey(other, QStringLiteral("ID")), other);
    }
    QVector<qint32> held;
    try {
        AddIDs(held, source, sql, {KeyList(measures)});
    } catch (const std::exception&) {
        return; // a file of a year without the table
    }
    for (qint32 m : measures)
        if (held.contains(m))
            LeftOut(QStringLiteral("The rows of %1 for measure %2 were left out: a %3 project cannot hold them")
                        .arg(name, QString::number(m), QString::number(ProgramYear)));
}

// Once an import has left out some measure: the detail rows that only
// measures left out use are left out with them.
void ProjectTransfer::NoteDetailsOfWrittenMeasures(const ado::ConnectionPtr& source)
{
    IdMap written;
    qsizetype measures = 0;
    for (const IdPair& m : State.Map(RecordKind::Measure)) {
        measures += m.OldID > 0;
        if (m.OldID > 0 && WasWritten(RecordKind::Measure, m.OldID))
            written.push_back(m);
    }
    if (written.size() == measures)
        return;
    TransferState used;
    used.Map(RecordKind::Measure) = written.isEmpty() ? kEmptyMap : written;
    try {
        CollectReferenceMaps(used, source, false);
    } catch (const std::exception&) {
        return; // read once already: a failure now is the file's limits, which end the import
    }
    State.OnlyUsedDetails = true;
    for (int kind = 0; kind < kRecordKinds; ++kind)
        for (const IdPair& pair : used.Maps[kind])
            State.Used[kind].insert(pair.OldID);
}

// The import's key table: each record's ID in the file, its new ID and its
// new name, which the copy statements join the file's rows to.
void ProjectTransfer::FillKeyTable(const ado::ConnectionPtr& target)
{
    target->Execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS vorn_keys (kind INTEGER NOT NULL, old INTEGER NOT "
                                   "NULL, new INTEGER NOT NULL, name TEXT, PRIMARY KEY (kind, old)) WITHOUT ROWID"));
    target->Execute(QStringLiteral("DELETE FROM temp.vorn_keys"));
    QJsonArray keys;
    for (int kind = 0; kind < kRecordKinds; ++kind) {
        for (const IdPair& pair : std::as_const(State.Maps[kind])) {
            if (pair.OldID <= 0 || pair.NewID <= 0)
                continue;
            const QString name = NewNameOf(static_cast<RecordKind>(kind), pair.OldID);
            keys.append(QJsonArray{kind, pair.OldID, pair.NewID, name.isEmpty() ? QJsonValue() : QJsonValue(name)});
            if (pair.Reused) // there already
                State.Written[kind].insert(pair.OldID);
        }
    }
    target->Execute(QStringLiteral("INSERT OR IGNORE INTO temp.vorn_keys (kind, old, new, name) SELECT value ->> 0, "
                                   "value ->> 1, value ->> 2, value ->> 3 FROM json_each(?)"),
                    {QString::fromUtf8(QJsonDocument(keys).toJson(QJsonDocument::Compact))});
}

void ProjectTransfer::CopyProjectTables(const ado::ConnectionPtr& source, const ado::ConnectionPtr& target)
{
    try {
        if (State.TargetSchema.isEmpty())
            State.TargetSchema = ReadSchema(target);
        if (State.Importing)
            FillKeyTable(target);
    } catch (const std::exception& e) {
        throw ImportStopped{QStringLiteral("The file could not be read: ") + ErrorText(e)};
    }
    static const qint16 shown[] = {71, 72, 73, 74, 75, 76, 77, 78, 80, 82, 83, 84, 85, 86, 87, 88, 89, 90, 94, 98, 99};
    const auto& tables = ProjectTables();
    size_t next = 0;
    for (size_t t = 0; t < tables.size(); ++t) {
        const ProjectTable& table = tables[t];
        if (!table.HeldIn(ProgramYear))
            NameRowsNotHeld(table, source);
        else if (table.rows == RowsAre::Links)
            Attempt(QLatin1String(table.name), [&] { RewriteProjectLinks(table, source, target); });
        else
            CopyRecords(table, source, target);
        if (State.Importing && table.rows == RowsAre::Records && table.owner == RecordKind::Measure)
            NoteDetailsOfWrittenMeasures(source);
        const auto done = static_cast<qint16>(71 + 28 * (t + 1) / tables.size());
        for (; next < std::size(shown) && shown[next] <= done; ++next)
            Progress(shown[next]);
    }
    if (State.Importing) {
        ClearReferencesToRowsNotWritten(source, target);
        GiveRowsRecordsOfTheirOwn(target);
    }
}

// Before an import writes: rows under the IDs it hands out that no record
// owns go, so that none of its records takes over another's leftovers.
void ProjectTransfer::RemoveRowsUnderNewIDs(const ado::ConnectionPtr& target)
{
    auto newIDs = [this](RecordKind kind) {
        QVector<qint32> ids;
        for (const IdPair& pair : State.Map(kind))
            if (pair.OldID > 0 && pair.NewID > 0 && !pair.Reused)
                ids << pair.NewID;
        return ids;
    };
    for (RecordKind kind : {RecordKind::Project, RecordKind::Site, RecordKind::Measure, RecordKind::BuildingDef})
        RemoveOrphanRows(target, kind, newIDs(kind));
}

TransferOutcome ProjectTransfer::CopyTransfer(const ado::ConnectionPtr& source, const ado::ConnectionPtr& target,
                                              bool keepIDs, const ado::QueryBudget* budget)
{
    Progress(5);
    const bool collected = CollectProjectIDs(source);
    Progress(33);
    if (!collected)
        return TransferOutcome::Failed;
    try {
        PrepareBuildingDefMap(source, target, keepIDs);
        if (!keepIDs) {
            CheckSponsor(source);
            const bool assigned = AssignAllNewIDs(target);
            Progress(50);
            if (!assigned || State.ProjectIDs().NewID == 0) // some record could not get a new ID
                return TransferOutcome::Failed;
            PauseImportClock();
            const bool named = CheckTransferNames(source, target);
            ResumeImportClock();
            if (!named)
                return TransferOutcome::NotCopied;
        }
    } catch (const std::exception& e) {
        // A failure before the copy: nothing has been written.
        State.Problems << ErrorText(e);
        return TransferOutcome::Failed;
    }
    Progress(66);
    {
        // The copy is one transaction: a kill leaves the target as it was.
        ado::Transaction transaction(*target);
        if (!keepIDs)
            RemoveRowsUnderNewIDs(target);
        CopyProjectTables(source, target);
        CheckImportTime();
        if (budget && budget->Exceeded()) // a part of the file could not be read: nothing is kept
            return TransferOutcome::Failed;
        if (keepIDs) // opening a stored project: the working database notes where it comes from
            NoteProjectOrigin(target, source);
        transaction.Commit();
    }
    Progress(100);
    return State.FailedSteps == 0 ? TransferOutcome::Copied : TransferOutcome::CopiedIncompletely;
}

} // namespace transfer
