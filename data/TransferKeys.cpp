// Project transfer: the IDs a project's rows hold, the new IDs an import
// gives them, and the new names it asks for where the target holds a name.
#include "data/ProjectTransfer.h"

#include "data/Conversions.h"
#include "data/ProjectCopy.h"
#include "data/TransferUi.h"
#include "ui/MsgBox.h"

#include <algorithm>

namespace transfer {

using K = RecordKind;

bool IDMapContains(qint32 value, const IdMap& map)
{
    for (const IdPair& pair : map)
        if (pair.OldID == value)
            return true;
    return false;
}

// The map holds each record that the project's link rows name, once, in the
// order read. A link row whose ID is no record number (Null, text, 0, a
// negative, broken or too wide number, bytes) is left out and named: it
// names no record.
void ProjectTransfer::CollectLinkedIDs(IdMap& map, const QString& linkTable, const ado::ConnectionPtr& conn,
                                       qint32 projectID, const QString& idColumn, const QString& keyColumn)
{
    map = kEmptyMap;
    const QString& id = idColumn;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? LIMIT ?")
                .arg(KeyOf(id), ShownOf(id), Quoted(linkTable), FileKey(linkTable, keyColumn)),
            conn, ado::adOpenForwardOnly, ado::adLockReadOnly, {projectID, ReadLimit(linkTable)});
    CountRowsRead(linkTable, rs.RecordCount());
    IdMap linked;
    QSet<qint32> seen;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant key = rs.Fields(0).Value();
        const qint64 record = key.toLongLong();
        if (key.isNull() || record <= 0 || record > 32767) {
            LeftOut(QStringLiteral("A row of %1 links the project to %2 %3, which is no record number: it was left out")
                        .arg(linkTable, idColumn, Shown(rs.Fields(1).Value())));
        } else if (!seen.contains(static_cast<qint32>(record))) { // a repeated link brings its record in once
            seen.insert(static_cast<qint32>(record));
            linked.push_back({static_cast<qint32>(record), 0});
        }
    }
    rs.Close();
    if (!linked.isEmpty())
        map = linked;
}

// Adds to the map the records that a reference column names in the rows of
// the owners' records, each once, in the order of those records: one
// statement for all of them. A building description comes along only when
// the file holds it. A compressor whose OpHoursID is 0 keeps its hours under
// its own ID: they travel like any other compressor's (a file whose hours
// cannot be read loses them in the copy, which names that).
void ProjectTransfer::CollectReferencedIDs(IdMap& map, const ProjectTable& table, const ColumnReference& ref,
                                           const ado::ConnectionPtr& conn, const IdMap& owners)
{
    QVector<qint32> from;
    for (const IdPair& entry : owners)
        if (entry.OldID > 0)
            from << entry.OldID;
    if (from.isEmpty())
        return;
    const QString name = QLatin1String(table.name);
    const QString records = QLatin1String(RecordTable(ref.names));
    // The record a row names, as the whole number the file holds.
    const QString column = KeyOf(QStringLiteral("t.") + Quoted(QLatin1String(ref.column)));
    const QString rowKey = FileKey(name, QLatin1String(table.key), QStringLiteral("t."));
    const QString held = QStringLiteral(", %1 AS d").arg(Quoted(records));
    const QString heldID = FileKey(records, QStringLiteral("ID"), QStringLiteral("d."));
    auto add = [&](const QString& value, const QString& tables, const QString& condition, bool optional) {
        ado::Recordset rs;
        try {
            rs.Open(QStringLiteral("SELECT %1 FROM json_each(?) AS j, %2 AS t%3 WHERE %4 = j.value%5 ORDER BY j.key "
                                   "LIMIT ?")
                        .arg(value, Quoted(name), tables, rowKey, condition),
                    conn, ado::adOpenForwardOnly, ado::adLockReadOnly, {KeyList(from), ReadLimit(name)});
        } catch (const ado::DbError& e) {
            if (!optional || e.LimitReached())
                throw;
            return;
        }
        CountRowsRead(name, rs.RecordCount());
        for (; !rs.Eof(); rs.MoveNext()) {
            // A number no record can have names none: the copy names and clears it.
            const qint64 named = rs.Fields(0).Value().toLongLong();
            const qint32 id = named > 0 && named <= 32767 ? static_cast<qint32>(named) : 0;
            if (id > 0 && !IDMapContains(id, map)) {
                if (map.size() == 1 && map.first().OldID <= 0)
                    map.first() = {id, 0};
                else
                    map.push_back({id, 0});
            }
        }
    };
    const bool mustBeHeld = ref.names == RecordKind::BuildingDetail;
    add(column, mustBeHeld ? held : QString(),
        mustBeHeld ? QStringLiteral(" AND %1 = %2").arg(heldID, column) : QString(), false);
    if (ref.zeroNamesOwnRow)
        add(rowKey, held, QStringLiteral(" AND %1 = 0 AND %2 = %3").arg(column, heldID, rowKey), true);
}

// The maps of the records that the measures of the state's measure map name,
// and those their building descriptions name, read from the source by the
// reference columns of the tables' description. With report, a part that
// cannot be read is named and the result is false; without, its failure is
// thrown.
bool ProjectTransfer::CollectReferenceMaps(TransferState& s, const ado::ConnectionPtr& source, bool report)
{
    bool complete = true;
    for (const K owner : {K::Measure, K::BuildingDetail}) {
        for (const auto& [table, ref] : DetailReferencesOf(owner, Year)) {
            auto collect = [&] { CollectReferencedIDs(s.Map(ref->names), *table, *ref, source, s.Map(owner)); };
            if (report)
                complete &= Required(QStringLiteral("The column %1 of %2 could not be read")
                                         .arg(QLatin1String(ref->column), QLatin1String(table->name)),
                                     collect);
            else
                collect();
        }
        if (report && owner == K::Measure) {
            Progress(20);
            Progress(25);
        }
    }
    if (report)
        Progress(30);
    return complete;
}

// Fills the ID maps from the source; false when a part of them could not be read.
bool ProjectTransfer::CollectProjectIDs(const ado::ConnectionPtr& source)
{
    TransferState& s = State;
    const qint32 p = s.ProjectIDs().OldID;
    bool complete = Required(QStringLiteral("The project's sponsor could not be read"), [&] {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT %1 FROM Project WHERE %2 = ?")
                    .arg(KeyOf(QStringLiteral("SponsorID")), FileKey(QStringLiteral("Project"), QStringLiteral("ID"))),
                source, ado::adOpenForwardOnly, ado::adLockReadOnly, {p});
        const qint64 sponsor = rs.Eof() ? 0 : rs.Fields(0).Value().toLongLong();
        s.SponsorIDs().OldID = sponsor > 0 && sponsor <= 32767 ? static_cast<qint32>(sponsor) : 0;
        rs.Close();
    });
    complete &= Required(QStringLiteral("The project's customers could not be read"), [&] {
        CollectLinkedIDs(s.Map(K::Customer), "ProjectCustomer", source, p, "CustomerID", "ProjectID");
    });
    complete &= Required(QStringLiteral("The project's sites could not be read"),
                         [&] { CollectLinkedIDs(s.Map(K::Site), "ProjectSite", source, p, "SiteID", "ProjectID"); });
    complete &= Required(QStringLiteral("The project's measures could not be read"), [&] {
        CollectLinkedIDs(s.Map(K::Measure), "ProjectMeasure", source, p, "MeasureID", "ProjectID");
    });
    Progress(10);
    complete &= CollectReferenceMaps(s, source, true);
    return complete;
}

QString NoFreeIDText(const QString& table)
{
    return QStringLiteral("The project store has no free record number left in its table %1").arg(table);
}

// The ID after the highest that each kind's table holds and after every
// record number of the kind that a row names (by the tables' description;
// a dangling reference too, and the own number that a compressor's hours of
// 0 name), so that no record an import writes is one that a row of the
// store names already; 1 when there is none. One statement for all kinds,
// asked once a transfer unless asked afresh.
qint32 ProjectTransfer::NextRecordID(const ado::ConnectionPtr& target, RecordKind kind, bool afresh)
{
    const bool all = State.NextIDs.empty();
    if (all || afresh) {
        if (State.TargetSchema.isEmpty())
            State.TargetSchema = ReadSchema(target);
        QStringList highest;
        for (int k = 0; k < kRecordKinds; ++k) {
            if (!all && k != static_cast<int>(kind))
                continue;
            const QString table = QLatin1String(RecordTable(static_cast<K>(k)));
            // Ranges that the tables' indexes answer at once; text is above every number.
            highest << QStringLiteral("SELECT %1 AS k, MAX(ID) AS x FROM %2 WHERE ID BETWEEN 1 AND 9.2e18")
                           .arg(k)
                           .arg(Quoted(table));
            for (const auto& [other, ref] : ReferencesNaming(table)) {
                const QString name = QLatin1String(other->name);
                const QString column = QLatin1String(ref->column);
                // Of the tables and columns the target holds.
                const auto held = State.TargetSchema.constFind(name.toLower());
                if (held == State.TargetSchema.constEnd() || !held->names.contains(column, Qt::CaseInsensitive))
                    continue;
                // A number no record can have names none.
                const QString named =
                    ref->zeroNamesOwnRow
                        ? QStringLiteral("CASE WHEN %1 = 0 THEN %2 ELSE %1 END").arg(column, QLatin1String(other->key))
                        : column;
                highest << QStringLiteral("SELECT %1, MAX(%2) FROM %3 WHERE %2 BETWEEN 1 AND 32767")
                               .arg(k)
                               .arg(named, Quoted(name));
            }
        }
        ado::Recordset rs;
        rs.Open(
            QStringLiteral("SELECT k, MAX(x) FROM (%1) GROUP BY k").arg(highest.join(QStringLiteral(" UNION ALL "))),
            target);
        if (all)
            State.NextIDs.fill(1, kRecordKinds);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant value = rs.Fields(1).Value();
            bool ok = false;
            const double top = value.toDouble(&ok);
            State.NextIDs[SafeCLng(rs.Fields(0).Value())] = value.isNull() || !ok || top < 1 ? 1
                                                            : top >= 32767                   ? 32768
                                                                           : static_cast<qint32>(top) + 1;
        }
    }
    return State.NextIDs.value(static_cast<int>(kind), 1);
}

// The first new ID of the kind (NextRecordID); throws when no 16-bit ID is left.
qint32 ProjectTransfer::NextFreeID(RecordKind kind, const ado::ConnectionPtr& conn)
{
    const qint32 next = NextRecordID(conn, kind);
    if (next > 32767)
        throw ConversionError(6, NoFreeIDText(QLatin1String(RecordTable(kind))));
    return next;
}

// Every record of the map gets a new ID, consecutive in map order; entries
// that stand for no record get none.
void ProjectTransfer::AssignNewIDs(RecordKind kind, IdMap& map, const ado::ConnectionPtr& conn)
{
    const auto records = std::count_if(map.cbegin(), map.cend(), [](const IdPair& pair) { return pair.OldID > 0; });
    if (records == 0)
        return; // the map holds no record: nothing needs an ID
    qint32 next = NextFreeID(kind, conn);
    if (next + records - 1 > 32767)
        throw ConversionError(6, NoFreeIDText(QLatin1String(RecordTable(kind))));
    for (IdPair& pair : map)
        if (pair.OldID > 0)
            pair.NewID = next++;
}

// False when some record could not be given a new ID (named in Problems).
bool ProjectTransfer::AssignAllNewIDs(const ado::ConnectionPtr& target)
{
    TransferState& s = State;
    bool complete = true;
    auto required = [&](const char* table, auto&& step) {
        try {
            step();
        } catch (const ConversionError&) {
            s.Problems << NoFreeIDText(QString::fromLatin1(table));
            complete = false;
        } catch (const std::exception& e) {
            s.Problems << QStringLiteral("New record numbers for %1 could not be read: %2")
                              .arg(QString::fromLatin1(table), ErrorText(e));
            complete = false;
        }
    };
    required("Project", [&] { s.ProjectIDs().NewID = NextFreeID(K::Project, target); });
    if (s.SponsorIDs().OldID > 0)
        required("Sponsor", [&] { s.SponsorIDs().NewID = NextFreeID(K::Sponsor, target); });
    Progress(35);
    // The rest in the order of their kinds, the building definitions aside (their own numbering).
    for (int kind = static_cast<int>(K::Customer); kind <= static_cast<int>(K::EconoCycleDetail); ++kind) {
        required(RecordTable(static_cast<K>(kind)), [&] { AssignNewIDs(static_cast<K>(kind), s.Maps[kind], target); });
        const auto done = static_cast<K>(kind);
        if (done == K::Measure || done == K::StartStopTimes || done == K::OperatingPercentages)
            Progress(done == K::Measure ? 37 : done == K::StartStopTimes ? 40 : 45);
    }
    return complete;
}

void ProjectTransfer::PrepareBuildingDefMap(const ado::ConnectionPtr& source, const ado::ConnectionPtr& target,
                                            bool keepIDs)
{
    State.BuildingDefNames = QStringList();
    for (int i = 0; i < State.Map(K::BuildingDef).size(); ++i)
        State.BuildingDefNames << QString();
    if (keepIDs) {
        IdMap map;
        QStringList names;
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM BuildingDef ORDER BY ID"), source);
        while (!rs.Eof()) {
            map.push_back({SafeCLng(rs["ID"].Value()), 0});
            names << SafeCStr(rs["Name"].Value());
            rs.MoveNext();
        }
        rs.Close();
        State.Map(K::BuildingDef) = map.isEmpty() ? kEmptyMap : map;
        State.BuildingDefNames = map.isEmpty() ? QStringList{QString()} : names;
        return;
    }
    bool any = false;
    for (const IdPair& entry : State.Map(K::BuildingDef))
        any = any || entry.OldID > 17;
    if (!any)
        return;
    qint32 next = NextFreeID(K::BuildingDef, target);
    for (IdPair& entry : State.Map(K::BuildingDef)) {
        if (entry.OldID <= 17)
            continue;
        if (next > 32767)
            throw ConversionError(6, NoFreeIDText(QStringLiteral("BuildingDef")));
        entry.NewID = next++;
    }
}

// The name prompt; true when OK was pressed (the typed text is in newName).
bool ProjectTransfer::AskNewName(const QString& kind, const QString& currentName, QString& newName, bool reuseAllowed)
{
    // A record created without a name is shown as "Unnamed", not as ''; an
    // "&" of the name shows as itself, not as an access-key mark.
    const QString shownName = currentName.trimmed().isEmpty()
                                  ? QStringLiteral("Unnamed")
                                  : QString(currentName).replace(QLatin1Char('&'), QStringLiteral("&&"));
    QString prompt = "There is already a '" + shownName + "' " + kind + ".  Please enter a new name below.";
    if (reuseAllowed)
        prompt += "  TIP: You may use the current " + kind + " by typing 'Vorn2003' (Without the quotes).";
    QString typed;
    const auto& ask = CurrentTransferUi().askText;
    if (!ask || !ask(prompt, 100, ProgressWindow.data(), typed)) {
        // Cancel stops the whole import, every project of it.
        if (State.Clock)
            State.Clock->cancelled = true;
        return false;
    }
    newName = typed;
    return true;
}

bool ProjectTransfer::ResolveNameConflict(const QString& table, IdPair& pair, QString& newName,
                                          const ado::ConnectionPtr& source, const ado::ConnectionPtr& target,
                                          bool reuseAllowed)
{
    for (;;) {
        QString candidate = newName;
        if (candidate.isEmpty()) {
            ado::Recordset rs;
            // The name as the copy will store it: cut to the target's column.
            const int size = TextSizes(target, table).value(QStringLiteral("name"));
            const QString id = FileKey(table, QStringLiteral("ID"));
            if (size > 0)
                rs.Open("SELECT SUBSTR(Name, 1, ?) FROM " + table + " WHERE " + id + " = ?", source,
                        ado::adOpenForwardOnly, ado::adLockReadOnly, {size, pair.OldID});
            else
                rs.Open("SELECT Name FROM " + table + " WHERE " + id + " = ?", source, ado::adOpenForwardOnly,
                        ado::adLockReadOnly, {pair.OldID});
            candidate = rs.Eof() ? QString() : SafeCStr(rs.Fields(0).Value());
            rs.Close();
        }
        // Names come from another file and from the user: bound, never pasted.
        ado::Recordset found;
        found.Open("SELECT ID FROM " + table + " WHERE Name = ?", target, ado::adOpenForwardOnly, ado::adLockReadOnly,
                   {candidate});
        if (found.Eof())
            return true;
        const qint32 existingID = SafeCLng(found.Fields(0).Value());
        found.Close();

        if (!AskNewName(table, candidate, newName, reuseAllowed))
            return false;
        const bool isProductName = newName.compare(QStringLiteral("Vorn2003"), Qt::CaseInsensitive) == 0;
        if (newName.trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Invalid Name. Please select another."), vbExclamation | vbOKOnly, kAppTitle);
            newName.clear();
        } else if (table == QLatin1String("Project") && HasInvalidFileChars(newName)) {
            MsgBox(QStringLiteral(
                       "A project name cannot contain any of the following characters:\r\n\t\t\\ / : * ? \"\" < > |"),
                   vbExclamation | vbOKOnly, kAppTitle);
            newName.clear();
        } else if (reuseAllowed && isProductName) {
            MsgBox("Using previously created " + table, vbInformation | vbOKOnly, kAppTitle);
            newName.clear();
            pair.NewID = existingID;
            pair.Reused = true;
            return true;
        } else if (!reuseAllowed && isProductName) {
            MsgBox(QStringLiteral("Invalid Name. Please select another."), vbExclamation | vbOKOnly, kAppTitle);
            newName.clear();
        }
    }
}

bool ProjectTransfer::ResolveAllNameConflicts(const ado::ConnectionPtr& source, const ado::ConnectionPtr& target)
{
    TransferState& s = State;
    if (!ResolveNameConflict("Project", s.ProjectIDs(), s.NewProjectName, source, target, false))
        return false;
    if (s.SponsorIDs().OldID > 0) {
        // A sponsor that an earlier project of this import took is taken again, without a question.
        const qint32 taken = s.Clock ? s.Clock->sponsors.value(s.SponsorIDs().OldID) : 0;
        if (taken > 0) {
            s.SponsorIDs().NewID = taken;
            s.SponsorIDs().Reused = true;
        } else if (!ResolveNameConflict("Sponsor", s.SponsorIDs(), s.NewSponsorName, source, target, true)) {
            return false;
        }
    }
    s.BuildingDefNames = QStringList();
    for (int i = 0; i < s.Map(K::BuildingDef).size(); ++i)
        s.BuildingDefNames << QString();
    for (int i = 0; i < s.Map(K::BuildingDef).size(); ++i) {
        if (s.Map(K::BuildingDef)[i].OldID > 17
            && !ResolveNameConflict("BuildingDef", s.Map(K::BuildingDef)[i], s.BuildingDefNames[i], source, target,
                                    true))
            return false;
    }
    return true;
}

// An imported project must name a sponsor that its file holds; otherwise it
// is imported without one (sponsor 0, never an ID that a later sponsor of
// the store would take), and that is reported.
void ProjectTransfer::CheckSponsor(const ado::ConnectionPtr& source)
{
    TransferState& s = State;
    if (s.SponsorIDs().OldID > 0) {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT 1 FROM Sponsor WHERE %1 = ?").arg(FileKey("Sponsor", "ID")), source,
                ado::adOpenForwardOnly, ado::adLockReadOnly, {s.SponsorIDs().OldID});
        const bool held = !rs.Eof();
        rs.Close();
        if (held)
            return;
        LeftOut(QStringLiteral("The project's sponsor %1 is not in the file; it was imported without a sponsor")
                    .arg(s.SponsorIDs().OldID));
    } else {
        LeftOut(QStringLiteral("The project names no sponsor; it was imported without one"));
    }
    s.SponsorIDs() = IdPair{};
}

bool ProjectTransfer::CheckTransferNames(const ado::ConnectionPtr& source, const ado::ConnectionPtr& target)
{
    if (State.ProjectIDs().NewID == 0)
        return false;
    return ResolveAllNameConflicts(source, target);
}

} // namespace transfer
