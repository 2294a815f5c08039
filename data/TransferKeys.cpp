// Project transfer: the IDs a project's rows hold, the new IDs an import
// gives them, and the new names it asks for where the target holds a name.
#include "data/ProjectTransfer.h"

#include "data/Conversions.h"
#include "data/GlobalVars.h"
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
// negative or broken number) is left out and named: it names no record.
void ProjectTransfer::CollectLinkedIDs(IdMap& map, const QString& linkTable, const ado::ConnectionPtr& conn,
                                       qint32 projectID, const QString& idColumn, const QString& keyColumn)
{
    map = kEmptyMap;
    ado::Recordset rs;
    rs.Open("SELECT " + idColumn + " FROM " + linkTable + " WHERE " + keyColumn + " =? LIMIT ?", conn,
            ado::adOpenForwardOnly, ado::adLockReadOnly, {projectID, ReadLimit(linkTable)});
    CountRowsRead(linkTable, rs.RecordCount());
    IdMap linked;
    QSet<qint32> seen;
    while (!rs.Eof()) {
        const QVariant value = rs.Fields(0).Value();
        if (!IsRecordKey(value) || value.toDouble() <= 0) {
            LeftOut(QStringLiteral("A row of %1 links the project to %2 %3, which is no record number: it was left out")
                        .arg(linkTable, idColumn, Shown(value)));
        } else {
            const qint32 id = static_cast<qint32>(value.toDouble());
            if (!seen.contains(id)) { // a repeated link brings its record in once
                seen.insert(id);
                linked.push_back({id, 0});
            }
        }
        rs.MoveNext();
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
    const QString column = QStringLiteral("t.") + QLatin1String(ref.column);
    const QString held = QStringLiteral(", %1 AS d").arg(QLatin1String(RecordTable(ref.names)));
    auto add = [&](const QString& value, const QString& tables, const QString& condition, bool optional) {
        ado::Recordset rs;
        try {
            rs.Open(QStringLiteral("SELECT %1 FROM json_each(?) AS j, %2 AS t%3 WHERE t.%4 = j.value%5 ORDER BY j.key "
                                   "LIMIT ?")
                        .arg(value, name, tables, QLatin1String(table.key), condition),
                    conn, ado::adOpenForwardOnly, ado::adLockReadOnly, {KeyList(from), ReadLimit(name)});
        } catch (const ado::DbError& e) {
            if (!optional || e.LimitReached())
                throw;
            return;
        }
        CountRowsRead(name, rs.RecordCount());
        for (; !rs.Eof(); rs.MoveNext()) {
            const qint32 id = SafeCLng(rs.Fields(0).Value());
            if (id > 0 && !IDMapContains(id, map)) {
                if (map.size() == 1 && map.first().OldID <= 0)
                    map.first() = {id, 0};
                else
                    map.push_back({id, 0});
            }
        }
    };
    const bool mustBeHeld = ref.names == RecordKind::BuildingDetail;
    add(column, mustBeHeld ? held : QString(), mustBeHeld ? QStringLiteral(" AND d.ID = ") + column : QString(), false);
    if (ref.zeroNamesOwnRow)
        add(QStringLiteral("t.") + QLatin1String(table.key), held,
            QStringLiteral(" AND %1 = 0 AND d.ID = t.%2").arg(column, QLatin1String(table.key)), true);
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
        for (const ProjectTable& table : ProjectTables()) {
            if (table.owner != owner)
                continue;
            for (const ColumnReference& ref : table.references) {
                if (IsMainRecord(ref.names) || ref.names == K::None)
                    continue;
                auto collect = [&] { CollectReferencedIDs(s.Map(ref.names), table, ref, source, s.Map(owner)); };
                if (report)
                    complete &= Required(QStringLiteral("The column %1 of %2 could not be read")
                                             .arg(QLatin1String(ref.column), QLatin1String(table.name)),
                                         collect);
                else
                    collect();
            }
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
        rs.Open("SELECT SponsorID FROM Project WHERE ID = " + Num(p), source);
        s.SponsorIDs().OldID = rs.Eof() ? 0 : SafeCLng(rs.Fields(0).Value());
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

// The column's highest value in the table plus 1; 1 for an empty table.
// Throws when no 16-bit ID is left above the highest one.
qint32 NextFreeID(const QString& table, const ado::ConnectionPtr& conn, const QString& column)
{
    ado::Recordset rs;
    rs.Open("SELECT MAX(" + column + ") FROM " + table, conn);
    const QVariant value = rs.Eof() ? QVariant() : rs.Fields(0).Value();
    rs.Close();
    bool ok = false;
    const double highest = value.toDouble(&ok);
    if (value.isNull() || !ok || highest == 0)
        return 1;
    if (highest >= 32767)
        throw ConversionError(6, NoFreeIDText(table));
    return highest < 1 ? 1 : static_cast<qint32>(highest) + 1;
}

// Every record of the map gets a new ID, consecutive in map order; entries
// that stand for no record get none.
void AssignNewIDs(const QString& table, IdMap& map, const ado::ConnectionPtr& conn, const QString& column)
{
    const auto records = std::count_if(map.cbegin(), map.cend(), [](const IdPair& pair) { return pair.OldID > 0; });
    if (records == 0)
        return; // the map holds no record: nothing needs an ID
    qint32 next = NextFreeID(table, conn, column);
    if (next + records - 1 > 32767)
        throw ConversionError(6, NoFreeIDText(table));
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
    required("Project", [&] { s.ProjectIDs().NewID = NextFreeID("Project", target, "ID"); });
    if (s.SponsorIDs().OldID > 0)
        required("Sponsor", [&] { s.SponsorIDs().NewID = NextFreeID("Sponsor", target, "ID"); });
    Progress(35);
    // The rest in the order of their kinds, the building definitions aside (their own numbering).
    for (int kind = static_cast<int>(K::Customer); kind <= static_cast<int>(K::EconoCycleDetail); ++kind) {
        const QString table = QLatin1String(RecordTable(static_cast<K>(kind)));
        required(RecordTable(static_cast<K>(kind)),
                 [&] { AssignNewIDs(table, s.Maps[kind], target, QStringLiteral("ID")); });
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
    qint32 next = NextFreeID("BuildingDef", target, "ID");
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
            if (size > 0)
                rs.Open("SELECT SUBSTR(Name, 1, ?) FROM " + table + " WHERE ID =" + Num(pair.OldID), source,
                        ado::adOpenForwardOnly, ado::adLockReadOnly, {size});
            else
                rs.Open("SELECT Name FROM " + table + " WHERE ID =" + Num(pair.OldID), source);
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
        rs.Open(QStringLiteral("SELECT ID FROM Sponsor WHERE ID = ?"), source, ado::adOpenForwardOnly,
                ado::adLockReadOnly, {s.SponsorIDs().OldID});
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
