// Project transfer: the rows of one record copied, their references remapped
// to the new IDs, and the rows an import leaves out, each named with why.
#include "data/ProjectTransfer.h"

#include "data/Conversions.h"
#include "data/GlobalVars.h"

namespace transfer {

// make the copied project impossible to load or save again. A 16-bit column
// that holds a number outside that range is listed in blanked: it is copied
// empty, since no page could show or store it. Columns left out (unknown,
// by lower-case name) do not count.
QString UncopyableReason(ado::Recordset& from, qint32 newID, const QString& keyColumn, QStringList& blanked,
                         const QSet<QString>& unknown)
{
    blanked.clear();
    for (int i = 0; i < from.FieldCount(); ++i) {
        ado::Field& field = from.Fields(i);
        const QString& name = field.Name();
        const bool replaced = newID > 0 && name.compare(keyColumn, Qt::CaseInsensitive) == 0;
        if (replaced || (!unknown.isEmpty() && unknown.contains(name.toLower())))
            continue;
        const QVariant value = field.Value();
        const bool isKey = name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0
                           || name.compare(QLatin1String("LineItem"), Qt::CaseInsensitive) == 0
                           || name.compare(keyColumn, Qt::CaseInsensitive) == 0;
        if (isKey && !IsRecordKey(value))
            return QStringLiteral("%1 is %2").arg(name, Shown(value));
        if (!isKey && field.Type() == ado::adSmallInt && !value.isNull()) {
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (ok && (number < -32768 || number > 32767))
                blanked << name;
        }
    }
    return QString();
}

// Appends the source row to the target. Texts longer than their target
// column's declared size (sizes, by lower-case column name; empty when
// nothing is cut) are cut to it, in whole characters as the store counts
// them; returns the columns that were. Columns of the source that the
// target does not have (unknown, by lower-case name) are left out.
QStringList CopyRowFields(ado::Recordset& from, ado::Recordset& to, qint32 newID, const QString& newName,
                          const QString& keyColumn, const QStringList& blanked = {},
                          const QHash<QString, int>& sizes = {}, const QSet<QString>& unknown = {})
{
    QStringList cut;
    to.AddNew();
    for (int i = 0; i < from.FieldCount(); ++i) {
        const QString& name = from.Fields(i).Name();
        if (!unknown.isEmpty() && unknown.contains(name.toLower()))
            continue;
        QVariant value = blanked.contains(name) ? QVariant() : from.Fields(i).Value();
        const int size = sizes.value(name.toLower());
        const bool renamed = !newName.isEmpty() && name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0;
        if (size > 0 && !renamed) {
            if (value.typeId() == QMetaType::QString && CharacterCount(value.toString()) > size) {
                value = LeftCharacters(value.toString(), size);
                cut << name;
            } else if (value.typeId() == QMetaType::QByteArray && value.toByteArray().size() > size) {
                value = value.toByteArray().left(size);
                cut << name;
            }
        }
        to[name] = value;
    }
    if (newID > 0)
        to[keyColumn] = newID;
    if (!newName.isEmpty())
        to["Name"] = newName;
    to.Update();
    return cut;
}

// The columns of the file's table that the target's table lacks (by
// lower-case name), found the first time the table is copied and named once:
// a file of a later version may hold columns this one does not know.
const QSet<QString>& ProjectTransfer::UnknownColumnsOf(const QString& table, ado::Recordset& from,
                                                       const ado::Recordset& to)
{
    const auto known = State.UnknownColumns.constFind(table);
    if (known != State.UnknownColumns.constEnd())
        return *known;
    QSet<QString> unknown;
    QStringList shown;
    for (int i = 0; i < from.FieldCount(); ++i) {
        const QString& name = from.Fields(i).Name();
        if (!to.HasField(name)) {
            unknown.insert(name.toLower());
            shown << Shown(name);
        }
    }
    if (shown.size() == 1)
        State.Notes << QStringLiteral(
                           "The file's table %1 has a column this version does not know: %2; it was left out")
                           .arg(table, shown.constFirst());
    else if (shown.size() > 1)
        State.Notes << QStringLiteral("The file's table %1 has columns this version does not know: %2; they were left "
                                      "out")
                           .arg(table, shown.join(QStringLiteral(", ")));
    return *State.UnknownColumns.insert(table, unknown);
}

// Copies the source rows keyed by the pair; false when the source has none.
// A row whose keys could not be loaded or saved again is left out and named.
bool ProjectTransfer::CopyKeyedRows(const QString& table, const IdPair& pair, const ado::ConnectionPtr& source,
                                    const ado::ConnectionPtr& target, const QString& newName, const QString& keyColumn)
{
    if (pair.OldID <= 0)
        return false;
    // An import writes every record under its new ID, never under the file's
    // own one, which may belong to another project of the store.
    const bool importing = State.Importing;
    if (importing && pair.NewID <= 0) {
        LeftOut(
            QStringLiteral("%1 %2 was left out: it has no new record number").arg(table, QString::number(pair.OldID)));
        return false;
    }
    ado::Recordset from;
    const QString sql = "SELECT * FROM " + table + " WHERE " + keyColumn + " =?";
    from.Open(sql + QStringLiteral(" LIMIT ?"), source, ado::adOpenForwardOnly, ado::adLockReadOnly,
              {pair.OldID, ReadLimit(table)});
    CountRowsRead(table, from.RecordCount());
    if (from.Eof())
        return false; // nothing to copy
    ado::Recordset to;
    to.Open(sql, target, ado::adOpenDynamic, ado::adLockPessimistic, {TargetKey(pair)});
    if (!to.Eof()) {
        if (!importing || pair.Reused) {
            // The target holds the record already (the user chose to use
            // it, or a store's project is opened): left as it is.
            State.Copied[table].insert(pair.OldID);
            return true;
        }
        // Rows under a newly given ID belong to no record of the target:
        // the copied record never takes them over.
        to.Close();
        target->Execute("DELETE FROM " + table + " WHERE " + keyColumn + " = ?", {pair.NewID});
        to.Open(sql, target, ado::adOpenDynamic, ado::adLockPessimistic, {pair.NewID});
    }
    // Rows without a key column of the target would enter it with that key
    // Null: a project that could not be loaded again.
    for (const QString& key : {QStringLiteral("ID"), QStringLiteral("LineItem")}) {
        if (to.HasField(key) && !from.HasField(key)) {
            LeftOut(QStringLiteral("The file's table %1 has no column %2: its rows for %3 %4 were left out")
                        .arg(table, key, keyColumn, QString::number(pair.OldID)));
            return true;
        }
    }
    static const QSet<QString> kNone;
    const QSet<QString>& unknown = importing ? UnknownColumnsOf(table, from, to) : kNone;
    QStringList blanked;
    bool written = false;
    while (!from.Eof()) {
        CheckImportTime();
        const QString reason = UncopyableReason(from, pair.NewID, keyColumn, blanked, unknown);
        if (!reason.isEmpty()) {
            LeftOut(QStringLiteral("A row of %1 (%2 %3) was left out: %4")
                        .arg(table, keyColumn, QString::number(pair.OldID), reason));
        } else {
            const QStringList cut =
                CopyRowFields(from, to, pair.NewID, newName, keyColumn, blanked,
                              importing ? TextSizes(target, table) : QHash<QString, int>(), unknown);
            written = true;
            for (const QString& column : cut)
                LeftOut(QStringLiteral("%1 of %2 %3 was cut to its %4 characters")
                            .arg(column, table, QString::number(pair.OldID))
                            .arg(TextSizes(target, table).value(column.toLower())));
            for (const QString& column : blanked)
                LeftOut(QStringLiteral("%1 of %2 %3 was left empty: %4 is too large")
                            .arg(column, table, QString::number(pair.OldID), Shown(from[column].Value())));
        }
        from.MoveNext();
    }
    if (written)
        State.Copied[table].insert(pair.OldID);
    return true;
}

qint64 SourceRowCount(const ado::ConnectionPtr& source, const QString& table, qint32 id)
{
    try {
        ado::Recordset rs;
        rs.Open("SELECT COUNT(*) FROM " + table + " WHERE ID = ?", source, ado::adOpenForwardOnly, ado::adLockReadOnly,
                {id});
        return rs.Eof() ? 0 : rs.Fields(0).Value().toLongLong();
    } catch (const std::exception&) {
        return 0;
    }
}

// In import mode a link is written only to a record that the import wrote:
// a link to a missing record would point at whatever record later takes its ID.
void ProjectTransfer::RewriteProjectLinks(const QString& linkTable, const IdPair& project, const QString& idColumn,
                                          const IdMap& map, const ado::ConnectionPtr& source,
                                          const ado::ConnectionPtr& target, const QString& recordTable)
{
    target->Execute("DELETE FROM " + linkTable + " WHERE ProjectID = " + Num(TargetKey(project)));
    ado::Recordset rs;
    rs.Open("SELECT * FROM " + linkTable + " WHERE ProjectID = " + Num(TargetKey(project)), target, ado::adOpenDynamic,
            ado::adLockPessimistic);
    const bool renumbered = project.NewID > 0;
    for (const IdPair& entry : map) {
        if (entry.OldID <= 0)
            continue;
        if (renumbered && !WasCopied(recordTable, entry.OldID)) {
            // A record left out for a reason already named is not named again.
            if (!State.LeftOutRecords.value(recordTable).contains(entry.OldID)
                && SourceRowCount(source, recordTable, entry.OldID) == 0)
                LeftOut(
                    QStringLiteral("The project links to %1 %2, which the file does not hold: the link was left out")
                        .arg(recordTable, QString::number(entry.OldID)));
            continue;
        }
        rs.AddNew();
        rs["ProjectID"] = renumbered ? project.NewID : project.OldID;
        rs[idColumn] = renumbered ? entry.NewID : entry.OldID;
        rs.Update();
    }
    rs.Close();
}

void ProjectTransfer::SetColumnValue(const QString& column, const QString& table, qint32 key, const QVariant& value,
                                     const ado::ConnectionPtr& target, const QString& keyColumn)
{
    Attempt(QStringLiteral("%1 of %2 %3").arg(column, table, QString::number(key)), [&] {
        ado::Recordset rs;
        rs.Open("SELECT " + column + " FROM " + table + " WHERE " + keyColumn + " =?", target, ado::adOpenDynamic,
                ado::adLockPessimistic, {key});
        rs.Fields(0) = value;
        rs.Update();
    });
}

// What a key of a copied row named.
enum class KeyTarget {
    None,     // no record (empty, 0, not a number)
    InMap,    // a record of the project, rewritten to its new ID
    NotInMap, // a record that is not part of the project
};

// Rewrites a key to its new ID. A key of 0 stands for the record zeroMeans
// when that is above 0 and the map holds it (a compressor's own hours).
// named receives the file's ID the key named.
KeyTarget RemapFieldValue(ado::Field& field, const IdMap& map, qint32 zeroMeans, qint32& named)
{
    const QVariant stored = field.Value();
    bool ok = false;
    double number = stored.toDouble(&ok);
    if (stored.isNull() || !ok)
        return KeyTarget::None;
    if (number == 0 && zeroMeans > 0) {
        if (!IDMapContains(zeroMeans, map))
            return KeyTarget::None;
        number = zeroMeans;
    }
    if (number <= 0)
        return KeyTarget::None;
    for (const IdPair& entry : map) {
        if (entry.OldID == number) {
            if (entry.NewID > 0)
                field = entry.NewID;
            named = entry.OldID;
            return KeyTarget::InMap;
        }
    }
    return KeyTarget::NotInMap;
}

void ProjectTransfer::RemapColumn(const QString& column, const QString& table, const IdPair& row, const IdMap& map,
                                  const ado::ConnectionPtr& target, const Reference& reference)
{
    ado::Recordset rs;
    rs.Open("SELECT " + column + " FROM " + table + " WHERE " + QString::fromLatin1(reference.keyExpression) + " =?",
            target, ado::adOpenDynamic, ado::adLockPessimistic, {row.NewID});
    if (rs.Eof())
        return;
    const QVariant before = rs.Fields(0).Value();
    qint32 named = 0;
    switch (RemapFieldValue(rs.Fields(0), map, reference.zeroMeans, named)) {
    case KeyTarget::NotInMap:
        rs.Fields(0) = reference.cleared;
        LeftOut(QStringLiteral("%1 %2 refers to %3 %4, which is not part of the project: the reference was cleared")
                    .arg(table, QString::number(row.OldID), column, Shown(before)));
        break;
    case KeyTarget::InMap:
        State.References.push_back({table, column, row.NewID, row.OldID, QString::fromLatin1(reference.detailTable),
                                    named, reference.cleared, reference.quietWhenOwnRowMissing});
        break;
    case KeyTarget::None: break;
    }
    rs.Update();
    rs.Close();
}

// Clears every reference of the copy to a record that the copy did not
// write: it would name whatever record later takes that ID.
void ProjectTransfer::ClearReferencesToRowsNotWritten(const ado::ConnectionPtr& source,
                                                      const ado::ConnectionPtr& target)
{
    for (const PendingReference& r : std::as_const(State.References)) {
        if (WasCopied(r.detailTable, r.detailOldID))
            continue;
        Attempt(QStringLiteral("%1 of %2 %3").arg(r.column, r.table, QString::number(r.rowOldID)), [&] {
            target->Execute("UPDATE " + r.table + " SET " + r.column + " = ? WHERE ID = ?", {r.cleared, r.rowKey});
        });
        const bool held = SourceRowCount(source, r.detailTable, r.detailOldID) > 0;
        if (r.quietWhenOwnRowMissing && r.detailOldID == r.rowOldID && !held)
            continue; // a compressor whose hours were never entered
        LeftOut(
            QStringLiteral("%1 %2 refers to %3 %4, %5: the reference was cleared")
                .arg(r.table, QString::number(r.rowOldID), r.column, QString::number(r.detailOldID),
                     held ? QStringLiteral("which was not imported") : QStringLiteral("which the file does not hold")));
    }
}

// The references a record cannot be without, by table. A row of the file
// that names no record there (Null, empty, or a number no record can have)
// is left out with the rows that hang from it, as is a row whose record was
// left out so; a file whose table lacks the column is refused whole.
struct RequiredReference {
    const char* table;
    const char* column;
    const char* row;         // a row of the table, in the user's words
    const char* names;       // what the column names
    const char* recordTable; // the table of the record it names; none for the store's own lists
    bool zeroNamesNone;      // 0 stands for "not chosen yet", as the pages store it
};
const RequiredReference kRequiredReferences[] = {
    {"Site", "CustomerID", "site", "customer", "Customer", false},
    {"Measure", "MeasureTypeID", "measure", "measure type", nullptr, true},
    {"Measure", "SiteID", "measure", "site", "Site", false},
};

// Whether a value of a required reference names a record.
bool NamesARecord(const QVariant& value, const RequiredReference& reference)
{
    if (!IsRecordKey(value))
        return false;
    const double number = value.toDouble();
    return number > 0 || (number == 0 && reference.zeroNamesNone);
}

// The file's tables that lack a column of a required reference, each line
// naming the table and the column; a table the file does not hold is left
// to the copy, which names what it cannot read.
QStringList MissingRequiredColumns(const ado::ConnectionPtr& file)
{
    QStringList missing;
    for (const RequiredReference& r : kRequiredReferences) {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT COUNT(*), SUM(name = ? COLLATE NOCASE) FROM pragma_table_info(?)"), file,
                ado::adOpenForwardOnly, ado::adLockReadOnly,
                {QString::fromLatin1(r.column), QString::fromLatin1(r.table)});
        if (rs.Fields(0).Value().toLongLong() > 0 && rs.Fields(1).Value().toLongLong() == 0)
            missing << QStringLiteral("The file's table %1 has no column %2, which names each %3's %4")
                           .arg(QString::fromLatin1(r.table), QString::fromLatin1(r.column), QString::fromLatin1(r.row),
                                QString::fromLatin1(r.names));
    }
    return missing;
}

// Whether the file's row names every record it cannot be without, and none
// that was left out for that; a row that does not is left out and named.
bool ProjectTransfer::RequiredReferencesGiven(const ado::ConnectionPtr& source, const QString& table,
                                              const IdPair& pair)
{
    if (pair.OldID <= 0)
        return true;
    QList<const RequiredReference*> references;
    QStringList columns;
    for (const RequiredReference& r : kRequiredReferences) {
        if (table == QLatin1String(r.table)) {
            references << &r;
            columns << QString::fromLatin1(r.column);
        }
    }
    if (references.isEmpty())
        return true;
    QStringList missing;
    QString recordLeftOut;
    try {
        ado::Recordset rs;
        rs.Open("SELECT " + columns.join(QStringLiteral(", ")) + " FROM " + table + " WHERE ID = ?", source,
                ado::adOpenForwardOnly, ado::adLockReadOnly, {pair.OldID});
        if (rs.Eof())
            return true; // the copy finds no row, and the link says so
        for (int i = 0; i < references.size(); ++i) {
            const RequiredReference& r = *references.at(i);
            const QVariant value = rs.Fields(i).Value();
            if (!NamesARecord(value, r))
                missing << QStringLiteral("%1 (%2 is %3)")
                               .arg(QString::fromLatin1(r.names), columns.at(i),
                                    !value.isNull() && value.toString().trimmed().isEmpty() ? QStringLiteral("empty")
                                                                                            : Shown(value));
            else if (r.recordTable && recordLeftOut.isEmpty()
                     && State.LeftOutRecords.value(QString::fromLatin1(r.recordTable))
                            .contains(static_cast<qint32>(value.toDouble())))
                recordLeftOut = QStringLiteral("%1 %2").arg(QString::fromLatin1(r.names), Shown(value));
        }
    } catch (const ado::DbError& e) {
        if (e.LimitReached())
            throw;
        return true; // the copy names what cannot be read
    }
    if (missing.isEmpty() && recordLeftOut.isEmpty())
        return true;
    State.LeftOutRecords[table].insert(pair.OldID);
    if (!missing.isEmpty())
        LeftOut(QStringLiteral("%1 %2 was left out: it names no %3")
                    .arg(table, QString::number(pair.OldID), missing.join(QStringLiteral(" and no "))));
    else
        LeftOut(QStringLiteral("%1 %2 was left out: its %3 was left out")
                    .arg(table, QString::number(pair.OldID), recordLeftOut));
    return false;
}

qint32 SourceMeasureType(const ado::ConnectionPtr& source, qint32 measureID)
{
    try {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT MeasureTypeID FROM Measure WHERE ID = ?"), source, ado::adOpenForwardOnly,
                ado::adLockReadOnly, {measureID});
        return rs.Eof() ? -1 : SafeCLng(rs.Fields(0).Value());
    } catch (const std::exception&) {
        return -1;
    }
}

// The maps of the detail rows that the measures an import wrote use: a

} // namespace transfer
