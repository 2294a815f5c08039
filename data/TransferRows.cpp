// Project transfer: the rows of one table copied for all of the project's
// records in one statement, their references remapped to the new IDs in the
// same statement, and the rows and values an import leaves out or changes,
// each named with why.
#include "data/ProjectTransfer.h"

#include "data/Conversions.h"
#include "data/GlobalVars.h"
#include "data/ProjectCopy.h"

namespace transfer {

namespace {

bool Same(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

QVector<qint32> OldIDs(const IdMap& keys)
{
    QVector<qint32> ids;
    for (const IdPair& pair : keys)
        ids << pair.OldID;
    return ids;
}

// The reference of the table that a column holds; none for other columns.
const ColumnReference* ReferenceIn(const ProjectTable& table, const QString& column)
{
    for (const ColumnReference& ref : table.references)
        if (Same(column, ref.column))
            return &ref;
    return nullptr;
}

// A reference an import remaps: to a record of the project (not to a value
// of the store's own lists, and not to the sponsor, which every record of
// the project names alike).
bool Remapped(const ColumnReference* ref)
{
    return ref && ref->names != RecordKind::None && ref->names != RecordKind::Sponsor;
}

// What a reference holds when the record it named is not imported: the
// pages' 0 for a record the user chooses, nothing for a detail row.
QVariant ClearedValue(RecordKind kind)
{
    return IsMainRecord(kind) || kind == RecordKind::BuildingDef ? QVariant(0) : QVariant();
}

// A column of 16-bit numbers in the file.
bool IsSmallInt(const TableColumns& columns, const QString& column)
{
    const auto i = columns.names.indexOf(column);
    return i >= 0 && ado::TypeFromDeclaration(columns.types.at(i)) == ado::adSmallInt;
}

// A number of 16 bits that the store keeps as one, tested without leaving SQL.
QString IsShortInteger(const QString& value)
{
    return QStringLiteral("typeof(%1) = 'integer' AND %1 BETWEEN -32768 AND 32767").arg(value);
}

// The number a value of the file stands for, as the program reads it; Null when none.
QString NumberOf(const QString& value)
{
    return QStringLiteral("(CASE typeof(%1) WHEN 'integer' THEN %1 WHEN 'real' THEN %1 WHEN 'null' THEN NULL "
                          "ELSE vorn_number(%1) END)")
        .arg(value);
}

void DefineValueFunctions(ado::Connection& conn)
{
    conn.DefineFunction("vorn_number", 1, [](const QVariantList& arguments) -> QVariant {
        bool ok = false;
        const double number = arguments.value(0).toDouble(&ok);
        return ok && !arguments.value(0).isNull() ? QVariant(number) : QVariant();
    });
    conn.DefineFunction("vorn_record_key", 1, [](const QVariantList& arguments) -> QVariant {
        return IsRecordKey(arguments.value(0)) ? 1 : 0;
    });
}

// Whether a value of a 16-bit column is a number outside 16 bits.
bool Outside16Bits(const QVariant& value)
{
    bool ok = false;
    const double number = value.isNull() ? 0 : value.toDouble(&ok);
    return ok && (number < -32768 || number > 32767);
}

// Whether a text or bytes value is longer than the column's size, as the store counts it.
bool LongerThan(const QVariant& value, int size)
{
    if (value.typeId() == QMetaType::QString)
        return CharacterCount(value.toString()) > size;
    return value.typeId() == QMetaType::QByteArray && value.toByteArray().size() > size;
}

} // namespace

// Names what an import changes or leaves out of the file's rows of a table
// under the keys (a JSON list of their IDs in the file), found by one query
// that returns only rows with something to say: a row whose keys the program
// could not load again is left out; a 16-bit column holding a larger number
// is left empty, a text longer than its column cut, a reference to a record
// outside the project cleared. True when there was any: the copy then
// writes the rows as said.
bool ProjectTransfer::NameRowsToFix(const ProjectTable& table, const QStringList& columns, const QString& keys,
                                    const ado::ConnectionPtr& source, const ado::ConnectionPtr& target)
{
    const QString name = QLatin1String(table.name);
    const QString key = QLatin1String(table.key);
    const TableColumns& file = State.SourceSchema.value(name.toLower());
    const QHash<QString, int>& sizes = TextSizes(target, name);
    QStringList checked;
    QStringList values;
    QStringList conditions;
    QVariantList params{keys};
    for (const QString& column : columns) {
        const QString q = Quoted(column);
        if (Same(column, table.key))
            continue; // written under its new ID
        const ColumnReference* ref = ReferenceIn(table, column);
        const bool rowKey = Same(column, "ID") || Same(column, "LineItem");
        const bool small = !rowKey && IsSmallInt(file, column);
        const int size = rowKey ? 0 : sizes.value(column.toLower());
        const QString longer = QStringLiteral("(typeof(%1) IN ('text', 'blob') AND length(%1) > %2)").arg(q).arg(size);
        if (rowKey)
            conditions << QStringLiteral("NOT (%1)").arg(IsShortInteger(q));
        if (small)
            conditions
                << QStringLiteral("(typeof(%1) NOT IN ('integer', 'null') OR %1 NOT BETWEEN -32768 AND 32767)").arg(q);
        if (size > 0)
            conditions << longer;
        if (Remapped(ref)) {
            conditions << QStringLiteral("NOT (%1 IS NULL OR typeof(%1) = 'integer' AND (%1 <= %2 OR %1 IN (SELECT "
                                         "value FROM json_each(?))))")
                              .arg(q)
                              .arg(ref->namesAbove);
            params << KeyList(OldIDs(State.Map(ref->names)));
        }
        checked << column;
        // Of a text that is only measured, whether it is too long (not the text, which can be huge).
        values << (rowKey || small || Remapped(ref) || size <= 0 ? q : longer);
    }
    if (conditions.isEmpty())
        return false;
    params << ReadLimit(name);
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IN (SELECT value FROM json_each(?)) AND (%4) LIMIT ?")
                .arg(key, values.join(QStringLiteral(", ")), Quoted(name), conditions.join(QStringLiteral(" OR "))),
            source, ado::adOpenForwardOnly, ado::adLockReadOnly, params);
    bool any = false;
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint32 old = SafeCLng(rs.Fields(0).Value());
        const QString id = QString::number(old);
        QStringList said;
        QString reason;
        QStringList cut;
        QStringList blanked;
        for (int i = 1; i < rs.FieldCount() && reason.isEmpty(); ++i) {
            const QString& column = checked.at(i - 1);
            const QVariant value = rs.Fields(i).Value();
            if (Same(column, "ID") || Same(column, "LineItem")) {
                if (!IsRecordKey(value))
                    reason = QStringLiteral("%1 is %2").arg(column, Shown(value));
                continue;
            }
            const ColumnReference* ref = ReferenceIn(table, column);
            const bool small = IsSmallInt(file, column);
            const bool blank = small && Outside16Bits(value);
            const int size = sizes.value(column.toLower());
            const bool measured = !small && !Remapped(ref) && size > 0;
            if (blank)
                blanked << QStringLiteral("%1 of %2 %3 was left empty: %4 is too large")
                               .arg(column, name, id, Shown(value));
            else if (size > 0 && (measured ? value.toInt() != 0 : LongerThan(value, size))
                     && !(table.rows == RowsAre::Records && Same(column, "Name")
                          && !NewNameOf(table.owner, old).isEmpty()))
                cut << QStringLiteral("%1 of %2 %3 was cut to its %4 characters").arg(column, name, id).arg(size);
            if (!Remapped(ref) || blank)
                continue;
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (!ok || value.isNull() || number <= ref->namesAbove)
                continue;
            if (number > 32767 || number != static_cast<double>(static_cast<qint32>(number))
                || !IDMapContains(static_cast<qint32>(number), State.Map(ref->names)))
                said << QStringLiteral("%1 %2 refers to %3 %4, which is not part of the project: the reference was "
                                       "cleared")
                            .arg(name, id, column, Shown(value));
        }
        if (!reason.isEmpty()) {
            LeftOut(QStringLiteral("A row of %1 (%2 %3) was left out: %4").arg(name, key, id, reason));
            any = true;
            continue;
        }
        for (const QString& what : cut + blanked + said)
            LeftOut(what);
        any = any || !cut.isEmpty() || !blanked.isEmpty() || !said.isEmpty();
    }
    return any;
}

// Copies the file's rows of the table under the keys' records: one read of
// the source, one statement writing them, each key and reference rewritten to
// the record's new ID (an import) or kept (an open, which leaves a record
// the target holds already as it is).
void ProjectTransfer::CopyTable(const ProjectTable& table, const IdMap& keys, const ado::ConnectionPtr& source,
                                const ado::ConnectionPtr& target)
{
    if (keys.isEmpty())
        return;
    const bool importing = State.Importing;
    const QString name = QLatin1String(table.name);
    const QString key = QLatin1String(table.key);
    const QString oldKeys = KeyList(OldIDs(keys));
    const auto fileColumns = State.SourceSchema.constFind(name.toLower());
    if (fileColumns == State.SourceSchema.constEnd()) {
        ado::Recordset rs; // names why the file's table cannot be read
        rs.Open("SELECT * FROM " + Quoted(name), source);
        return;
    }
    const TableColumns& to = State.TargetSchema.value(name.toLower());
    auto known = [&to](const QString& column) { return to.names.contains(column, Qt::CaseInsensitive); };
    QStringList columns;
    QStringList unknown;
    for (const QString& column : fileColumns->names)
        (importing && !known(column) ? unknown : columns) << column;
    if (importing) {
        // Rows without a key column of the target would enter it with that
        // key Null: a project that could not be loaded again.
        for (const char* needed : {"ID", "LineItem"}) {
            if (!known(QLatin1String(needed)) || columns.contains(QLatin1String(needed), Qt::CaseInsensitive))
                continue;
            QVector<qint32> held;
            AddIDs(held, source,
                   QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IN (SELECT value FROM json_each(?))")
                       .arg(key, Quoted(name)),
                   {oldKeys});
            for (qint32 id : held)
                LeftOut(QStringLiteral("The file's table %1 has no column %2: its rows for %3 %4 were left out")
                            .arg(name, QLatin1String(needed), key, QString::number(id)));
            return;
        }
    }
    const bool fix = importing && NameRowsToFix(table, columns, oldKeys, source, target);
    if (fix)
        DefineValueFunctions(*target);
    QStringList names;
    QStringList values;
    QStringList joins;
    QStringList rowsKept;
    int keyColumn = 0;
    while (keyColumn < columns.size() && !Same(columns.at(keyColumn), table.key))
        ++keyColumn;
    const QString ownKey = QStringLiteral("s.c%1").arg(keyColumn);
    for (int i = 0; i < columns.size(); ++i) {
        const QString& column = columns.at(i);
        const QString q = QStringLiteral("s.c%1").arg(i);
        names << Quoted(column);
        if (!importing) {
            values << q;
            continue;
        }
        if (i == keyColumn) {
            values << QStringLiteral("k.new");
            continue;
        }
        QString value = q;
        const bool rowKey = Same(column, "ID") || Same(column, "LineItem");
        if (fix && rowKey)
            rowsKept << QStringLiteral("(%1 OR vorn_record_key(%2))").arg(IsShortInteger(q), q);
        if (fix && !rowKey && IsSmallInt(*fileColumns, column))
            value = QStringLiteral("(CASE WHEN %1 IS NULL OR %2 THEN %1 WHEN vorn_number(%1) NOT BETWEEN -32768 AND "
                                   "32767 THEN NULL ELSE %1 END)")
                        .arg(value, IsShortInteger(value));
        if (const int size = TextSizes(target, name).value(column.toLower()); fix && !rowKey && size > 0)
            value = QStringLiteral("(CASE WHEN typeof(%1) IN ('text', 'blob') AND length(%1) > %2 THEN substr(%1, 1, "
                                   "%2) ELSE %1 END)")
                        .arg(value)
                        .arg(size);
        const ColumnReference* ref = ReferenceIn(table, column);
        if (ref && ref->names == RecordKind::Sponsor) {
            value = QString::number(State.SponsorIDs().NewID);
        } else if (Remapped(ref)) {
            const QString r = QStringLiteral("r%1").arg(i);
            const QString number = fix ? NumberOf(value) : value;
            joins << QStringLiteral("LEFT JOIN temp.vorn_keys AS %1 ON %1.kind = %2 AND %1.old = %3")
                         .arg(r)
                         .arg(static_cast<int>(ref->names))
                         .arg(ref->zeroNamesOwnRow
                                  ? QStringLiteral("(CASE WHEN %1 = 0 THEN %2 ELSE %1 END)").arg(number, ownKey)
                                  : number);
            value =
                fix ? QStringLiteral("(CASE WHEN %1.old IS NOT NULL THEN %1.new WHEN %2 IS NULL OR %2 <= %3 THEN "
                                     "%4 ELSE %5 END)")
                          .arg(r, number)
                          .arg(ref->namesAbove)
                          .arg(value, ClearedValue(ref->names).isNull() ? QStringLiteral("NULL") : QStringLiteral("0"))
                    : QStringLiteral("coalesce(%1.new, %2)").arg(r, value);
        } else if (Same(column, "Name") && table.rows == RowsAre::Records) {
            value = QStringLiteral("coalesce(k.name, %1)").arg(value);
        }
        values << value;
    }
    QString write = QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM vorn_rows AS s")
                        .arg(Quoted(name), names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    QVariantList params;
    if (importing) {
        write += QStringLiteral(" JOIN temp.vorn_keys AS k ON k.kind = %1 AND k.old = %2 ")
                     .arg(static_cast<int>(table.owner))
                     .arg(ownKey)
                 + joins.join(QLatin1Char(' '));
        if (!rowsKept.isEmpty())
            write += QStringLiteral(" WHERE ") + rowsKept.join(QStringLiteral(" AND "));
    } else {
        // A record the target holds already is left as it is.
        write += QStringLiteral(" WHERE %1 NOT IN (SELECT %2 FROM main.%3 WHERE %2 IN (SELECT value FROM "
                                "json_each(?)))")
                     .arg(ownKey, key, Quoted(name));
        params << oldKeys;
    }
    if (importing && table.rows != RowsAre::Records && !ReferencesNaming(name).empty()) {
        // Rows under a newly given ID belong to no record of the target; the
        // removal of leftovers keeps those that another row refers to: the
        // copied record never takes them over.
        QVector<qint32> newKeys;
        for (const IdPair& pair : keys)
            newKeys << pair.NewID;
        target->Execute(
            QStringLiteral("DELETE FROM main.%1 WHERE %2 IN (SELECT value FROM json_each(?))").arg(Quoted(name), key),
            {KeyList(newKeys)});
    }
    QStringList read;
    for (const QString& column : columns)
        read << Quoted(column);
    const int rows = ado::RunOverRows(*target, write, params, *source,
                                      QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (SELECT value FROM json_each(?)) "
                                                     "LIMIT ?")
                                          .arg(read.join(QStringLiteral(", ")), Quoted(name), key),
                                      {oldKeys, ReadLimit(name)});
    CountRowsRead(name, rows);
    if (rows > 0 && !unknown.isEmpty()) {
        QStringList shown;
        for (const QString& column : unknown)
            shown << Shown(column);
        State.Notes << (shown.size() == 1
                            ? QStringLiteral("The file's table %1 has a column this version does not know: %2; it "
                                             "was left out")
                            : QStringLiteral("The file's table %1 has columns this version does not know: %2; they "
                                             "were left out"))
                           .arg(name, shown.join(QStringLiteral(", ")));
    }
    if (table.rows != RowsAre::Records)
        return;
    // The records written, or there already.
    QHash<qint32, qint32> oldOf;
    QVector<qint32> targetKeys;
    for (const IdPair& pair : keys) {
        oldOf.insert(TargetKey(pair), pair.OldID);
        targetKeys << TargetKey(pair);
    }
    QVector<qint32> there;
    AddIDs(there, target,
           QStringLiteral("SELECT ID FROM main.%1 WHERE ID IN (SELECT value FROM json_each(?))").arg(Quoted(name)),
           {KeyList(targetKeys)});
    for (qint32 id : there)
        State.Written[static_cast<int>(table.owner)].insert(oldOf.value(id));
}

qint64 SourceRowCount(const ado::ConnectionPtr& source, const QString& table, qint32 id)
{
    try {
        ado::Recordset rs;
        rs.Open("SELECT COUNT(*) FROM " + Quoted(table) + " WHERE ID = ?", source, ado::adOpenForwardOnly,
                ado::adLockReadOnly, {id});
        return rs.Eof() ? 0 : rs.Fields(0).Value().toLongLong();
    } catch (const std::exception&) {
        return 0;
    }
}

// The project's links to its records of a kind. An import writes a link
// only to a record that it wrote: a link to a missing record would point at
// whatever record later takes its ID.
void ProjectTransfer::RewriteProjectLinks(const ProjectTable& table, const ado::ConnectionPtr& source,
                                          const ado::ConnectionPtr& target)
{
    const QString name = QLatin1String(table.name);
    const ColumnReference& link = table.references.front();
    const QString recordTable = QLatin1String(RecordTable(link.names));
    const qint32 project = TargetKey(State.ProjectIDs());
    target->Execute(QStringLiteral("DELETE FROM %1 WHERE ProjectID = ?").arg(Quoted(name)), {project});
    QVector<qint32> linked;
    for (const IdPair& entry : State.Map(link.names)) {
        if (entry.OldID <= 0)
            continue;
        if (State.Importing && !WasWritten(link.names, entry.OldID)) {
            // A record left out for a reason already named is not named again.
            if (!State.LeftOutRecords[static_cast<int>(link.names)].contains(entry.OldID)
                && SourceRowCount(source, recordTable, entry.OldID) == 0)
                LeftOut(
                    QStringLiteral("The project links to %1 %2, which the file does not hold: the link was left out")
                        .arg(recordTable, QString::number(entry.OldID)));
            continue;
        }
        linked << (State.Importing ? entry.NewID : entry.OldID);
    }
    if (!linked.isEmpty())
        target->Execute(QStringLiteral("INSERT INTO %1 (ProjectID, %2) SELECT ?, value FROM json_each(?)")
                            .arg(Quoted(name), Quoted(QLatin1String(link.column))),
                        {project, KeyList(linked)});
}

// Clears every reference of the copy to a record that the copy did not
// write: it would name whatever record later takes that ID.
void ProjectTransfer::ClearReferencesToRowsNotWritten(const ado::ConnectionPtr& source,
                                                      const ado::ConnectionPtr& target)
{
    for (const ProjectTable& table : ProjectTables()) {
        if (!table.HeldIn(ProgramYear) || table.rows == RowsAre::Links)
            continue;
        const QString name = QLatin1String(table.name);
        for (const ColumnReference& ref : table.references) {
            if (ref.names == RecordKind::None)
                continue;
            QHash<qint32, qint32> notWritten; // new ID to the file's
            for (const IdPair& entry : State.Map(ref.names))
                if (entry.OldID > 0 && entry.NewID > 0 && !WasWritten(ref.names, entry.OldID))
                    notWritten.insert(entry.NewID, entry.OldID);
            if (notWritten.isEmpty())
                continue;
            QHash<qint32, qint32> rowOld;
            QVector<qint32> rowKeys;
            for (const IdPair& row : State.Map(table.owner)) {
                if (row.OldID > 0 && row.NewID > 0) {
                    rowOld.insert(row.NewID, row.OldID);
                    rowKeys << row.NewID;
                }
            }
            const QString column = QLatin1String(ref.column);
            ado::Recordset rs;
            rs.Open(QStringLiteral("SELECT %1, %2 FROM main.%3 WHERE %1 IN (SELECT value FROM json_each(?)) AND %2 IN "
                                   "(SELECT value FROM json_each(?))")
                        .arg(QLatin1String(table.key), column, Quoted(name)),
                    target, ado::adOpenForwardOnly, ado::adLockReadOnly,
                    {KeyList(rowKeys), KeyList(QVector<qint32>(notWritten.keyBegin(), notWritten.keyEnd()))});
            for (; !rs.Eof(); rs.MoveNext()) {
                const qint32 rowKey = SafeCLng(rs.Fields(0).Value());
                const qint32 rowOldID = rowOld.value(rowKey);
                const qint32 detailOldID = notWritten.value(SafeCLng(rs.Fields(1).Value()));
                const QString what = QStringLiteral("%1 of %2 %3").arg(column, name, QString::number(rowOldID));
                Attempt(what, [&] {
                    target->Execute(QStringLiteral("UPDATE main.%1 SET %2 = ? WHERE %3 = ?")
                                        .arg(Quoted(name), column, QLatin1String(table.key)),
                                    {ClearedValue(ref.names), rowKey});
                });
                const bool held = SourceRowCount(source, QLatin1String(RecordTable(ref.names)), detailOldID) > 0;
                if (ref.zeroNamesOwnRow && detailOldID == rowOldID && !held)
                    continue; // a compressor whose hours were never entered
                LeftOut(QStringLiteral("%1 %2 refers to %3 %4, %5: the reference was cleared")
                            .arg(name, QString::number(rowOldID), column, QString::number(detailOldID),
                                 held ? QStringLiteral("which was not imported")
                                      : QStringLiteral("which the file does not hold")));
            }
        }
    }
}

// Whether a value of a required reference names a record: 0 stands for "not
// chosen yet" of a value of the store's own lists, as the pages store it.
bool NamesARecord(const QVariant& value, const ColumnReference& reference)
{
    if (!IsRecordKey(value))
        return false;
    const double number = value.toDouble();
    return number > 0 || (number == 0 && reference.names == RecordKind::None);
}

// What a required reference names, in the user's words.
QString NamedByReference(const ColumnReference& reference)
{
    return reference.names == RecordKind::None ? QStringLiteral("measure type")
                                               : QString::fromLatin1(RecordTable(reference.names)).toLower();
}

// The file's tables that lack a column of a required reference, each line
// naming the table and the column; a table the file does not hold is left
// to the copy, which names what it cannot read.
QStringList MissingRequiredColumns(const ado::ConnectionPtr& file)
{
    QStringList missing;
    for (const ProjectTable& table : ProjectTables()) {
        for (const ColumnReference& r : table.references) {
            if (!r.required)
                continue;
            ado::Recordset rs;
            rs.Open(QStringLiteral("SELECT COUNT(*), SUM(name = ? COLLATE NOCASE) FROM pragma_table_info(?)"), file,
                    ado::adOpenForwardOnly, ado::adLockReadOnly,
                    {QString::fromLatin1(r.column), QString::fromLatin1(table.name)});
            if (rs.Fields(0).Value().toLongLong() > 0 && rs.Fields(1).Value().toLongLong() == 0)
                missing << QStringLiteral("The file's table %1 has no column %2, which names each %3's %4")
                               .arg(QString::fromLatin1(table.name), QString::fromLatin1(r.column),
                                    QString::fromLatin1(table.name).toLower(), NamedByReference(r));
        }
    }
    return missing;
}

// The keys whose rows in the file name every record they cannot be without,
// and none that was left out for that; a record that does not is left out
// and named, and with it the rows that hang from it.
IdMap ProjectTransfer::WithRequiredReferences(const ProjectTable& table, const IdMap& keys,
                                              const ado::ConnectionPtr& source)
{
    QList<const ColumnReference*> references;
    QStringList columns;
    for (const ColumnReference& r : table.references) {
        if (r.required) {
            references << &r;
            columns << QLatin1String(r.column);
        }
    }
    if (references.isEmpty() || keys.isEmpty())
        return keys;
    const QString name = QLatin1String(table.name);
    QHash<qint32, QVariantList> rows;
    try {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT ID, %1 FROM %2 WHERE ID IN (SELECT value FROM json_each(?))")
                    .arg(columns.join(QStringLiteral(", ")), Quoted(name)),
                source, ado::adOpenForwardOnly, ado::adLockReadOnly, {KeyList(OldIDs(keys))});
        for (; !rs.Eof(); rs.MoveNext()) {
            const qint32 id = SafeCLng(rs.Fields(0).Value());
            if (rows.contains(id))
                continue;
            QVariantList values;
            for (int i = 1; i < rs.FieldCount(); ++i)
                values << rs.Fields(i).Value();
            rows.insert(id, values);
        }
    } catch (const ado::DbError& e) {
        if (e.LimitReached())
            throw;
        return keys; // the copy names what cannot be read
    }
    IdMap given;
    for (const IdPair& pair : keys) {
        const auto row = rows.constFind(pair.OldID);
        QStringList missing;
        QString recordLeftOut;
        for (int i = 0; row != rows.constEnd() && i < references.size(); ++i) {
            const ColumnReference& r = *references.at(i);
            const QVariant value = row->at(i);
            if (!NamesARecord(value, r))
                missing << QStringLiteral("%1 (%2 is %3)")
                               .arg(NamedByReference(r), QLatin1String(r.column),
                                    !value.isNull() && value.toString().trimmed().isEmpty() ? QStringLiteral("empty")
                                                                                            : Shown(value));
            else if (r.names != RecordKind::None && recordLeftOut.isEmpty()
                     && State.LeftOutRecords[static_cast<int>(r.names)].contains(static_cast<qint32>(value.toDouble())))
                recordLeftOut = QStringLiteral("%1 %2").arg(NamedByReference(r), Shown(value));
        }
        if (missing.isEmpty() && recordLeftOut.isEmpty()) {
            given << pair;
            continue;
        }
        State.LeftOutRecords[static_cast<int>(table.owner)].insert(pair.OldID);
        if (!missing.isEmpty())
            LeftOut(QStringLiteral("%1 %2 was left out: it names no %3")
                        .arg(name, QString::number(pair.OldID), missing.join(QStringLiteral(" and no "))));
        else
            LeftOut(QStringLiteral("%1 %2 was left out: its %3 was left out")
                        .arg(name, QString::number(pair.OldID), recordLeftOut));
    }
    return given;
}

} // namespace transfer
