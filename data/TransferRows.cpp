// Project transfer: the rows of one table copied for all of the project's
// records in one statement, their references remapped to the new IDs in the
// same statement, and the rows and values an import leaves out or changes,
// each named with why.
#include "data/ProjectTransfer.h"

#include "data/Conversions.h"
#include "data/ProjectCopy.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace transfer {

QString ProjectTransfer::FileKey(const QString& table, const QString& column, const QString& qualifier) const
{
    // A name of the tables' description, never quoted: a column the file lacks
    // is an error, not a text.
    const auto file = State.SourceSchema.constFind(table.toLower());
    return FileKeyOf(file == State.SourceSchema.constEnd() ? nullptr : &*file, column, qualifier + column);
}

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

QString KeyListOf(const QSet<qint32>& ids)
{
    return KeyList(QVector<qint32>(ids.cbegin(), ids.cend()));
}

// Appends a parameter; its number, as a statement names it ("?3").
QString Param(QVariantList& params, const QVariant& value)
{
    params << value;
    return QStringLiteral("?%1").arg(params.size());
}

// What a reference holds when the record it named is not imported: the
// pages' 0 for a record the user chooses, nothing for a detail row.
QVariant ClearedValue(RecordKind kind)
{
    return IsMainRecord(kind) || kind == RecordKind::BuildingDef ? QVariant(0) : QVariant();
}

} // namespace

// Names what an import changes or leaves out of the file's rows of a table
// (those its read gives with readParams), found by one query of the store
// over them that returns only rows with something to say, each value judged
// as the file holds it by the verdicts that the copy writes it by. True when
// there was any: the copy then writes the rows as said.
bool ProjectTransfer::NameRowsToFix(const ProjectTable& table, const TableStatements& statements,
                                    const QVariantList& readParams, const ado::ConnectionPtr& source,
                                    const ado::ConnectionPtr& target)
{
    if (statements.check.isEmpty())
        return false;
    const QString name = QLatin1String(table.name);
    const QString key = QLatin1String(table.key);
    const QVector<ColumnPlan>& plans = statements.plans;
    const QVector<int>& judged = statements.judged;
    const QList<QVariantList> rows =
        ado::QueryOverRows(*target, statements.check, {ReadLimit(name)}, *source, statements.read, readParams);
    bool any = false;
    for (const QVariantList& row : rows) {
        const qint32 old = SafeCLng(row.at(0));
        const QString id = QString::number(old);
        QStringList said;
        bool leftOut = false;
        for (int j = 0; j < judged.size() && !leftOut; ++j) {
            const ColumnPlan& plan = plans.at(judged.at(j));
            const QString verdict = SafeCStr(row.at(1 + 2 * j));
            const QVariant& value = row.at(2 + 2 * j);
            const QString shown = Shown(value);
            const QString& column = plan.name;
            if (verdict == QLatin1String("row")) {
                LeftOut(QStringLiteral("A row of %1 (%2 %3) was left out: %4 is %5").arg(name, key, id, column, shown));
                leftOut = true;
            } else if (verdict == QLatin1String("ref")) {
                said << QStringLiteral("%1 %2 refers to %3 %4, which is not part of the project: the reference was "
                                       "cleared")
                            .arg(name, id, column, shown);
            } else if (verdict == QLatin1String("big") || verdict == QLatin1String("small")) {
                said << QStringLiteral("%1 of %2 %3 was left empty: %4 is too %5")
                            .arg(column, name, id, shown,
                                 verdict == QLatin1String("big") ? QStringLiteral("large") : QStringLiteral("small"));
            } else if (verdict == QLatin1String("nan")) {
                said << (!value.isNull() && shown.trimmed().isEmpty()
                             ? QStringLiteral("%1 of %2 %3 was left empty: it holds no number").arg(column, name, id)
                             : QStringLiteral("%1 of %2 %3 was left empty: %4 is no number")
                                   .arg(column, name, id, shown));
            } else if (verdict == QLatin1String("cut")
                       && !(table.rows == RowsAre::Records && Same(column, "Name")
                            && !NewNameOf(table.owner, old).isEmpty())) {
                said << QStringLiteral("%1 of %2 %3 was cut to its %4 characters").arg(column, name, id).arg(plan.size);
            }
        }
        if (leftOut) {
            any = true;
            continue;
        }
        for (const QString& what : std::as_const(said))
            LeftOut(what);
        any = any || !said.isEmpty();
    }
    return any;
}

// Most files hold nothing that an import changes or leaves out: their rows
// of a table are judged and copied in one read. The copy of the rows that
// nothing is said of stands when it wrote every row read (copied: their
// number); else it is undone, and the table is read again, what is to be
// said named and the rows copied as said. A copy that fails is undone too:
// the second reading meets its failure after naming what it names.
bool ProjectTransfer::CopiedClean(const TableStatements& statements, const QVariantList& readParams,
                                  const ado::ConnectionPtr& source, const ado::ConnectionPtr& target, int& copied)
{
    if (statements.cleanCopy.isEmpty())
        return false;
    ado::Transaction attempt(*target);
    int read = 0;
    try {
        read = ado::RunOverRows(*target, statements.cleanCopy, {}, *source, statements.read, readParams);
    } catch (const ado::DbError& e) {
        if (e.LimitReached())
            throw;
        return false;
    }
    ado::Recordset written;
    written.Open(QStringLiteral("SELECT changes()"), target, ado::adOpenForwardOnly, ado::adLockReadOnly);
    if (written.Fields(0).Value().toLongLong() != read)
        return false;
    written.Close();
    attempt.Commit();
    copied = read;
    return true;
}

// The rows of the file's table under the keys that repeat the numbers that
// find a row (a record's ID, a line's number under its record): each such
// row is left out, and named once. A record that repeats is left out with
// the rows that hang from it; the keys left are returned, and the lines
// left out go to repeated (a JSON list of [key, number] pairs, empty when
// none). A table whose key keeps its rows apart is not asked.
IdMap ProjectTransfer::WithoutRepeatedRows(const ProjectTable& table, const IdMap& keys, QString& repeated,
                                           const ado::ConnectionPtr& source)
{
    repeated.clear();
    if (table.rows == RowsAre::Links || keys.isEmpty())
        return keys;
    const QString name = QLatin1String(table.name);
    const auto file = State.SourceSchema.constFind(name.toLower());
    if (file == State.SourceSchema.constEnd())
        return keys; // the copy names what cannot be read
    const QStringList numbered = table.RowColumns();
    bool kept = file->keys.size() == numbered.size();
    for (const QString& column : numbered) {
        int i = -1;
        for (int c = 0; c < file->names.size(); ++c)
            if (file->names.at(c).compare(column, Qt::CaseInsensitive) == 0)
                i = c;
        if (i < 0)
            return keys; // the copy names a missing column
        kept = kept && file->keys.contains(file->names.at(i)) && NumericAffinity(file->types.at(i));
    }
    if (kept)
        return keys;
    QStringList values;
    for (const QString& column : numbered)
        values << FileKey(name, column);
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (SELECT value FROM json_each(?1)) AND %4 IS NOT NULL GROUP "
                           "BY %1 HAVING COUNT(*) > 1 LIMIT ?2")
                .arg(values.join(QStringLiteral(", ")), Quoted(name), values.first(), values.last()),
            source, ado::adOpenForwardOnly, ado::adLockReadOnly, {KeyList(OldIDs(keys)), kMostRowsPerTable});
    QSet<qint32> records;
    QJsonArray lines;
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint32 id = SafeCLng(rs.Fields(0).Value());
        if (numbered.size() == 1) {
            records.insert(id);
            LeftOut(QStringLiteral("%1 %2 is in the file more than once: it was left out").arg(name).arg(id));
            continue;
        }
        const qint32 number = SafeCLng(rs.Fields(1).Value());
        lines.append(QJsonArray{id, number});
        LeftOut(table.rows == RowsAre::Lines
                    ? QStringLiteral("Line %1 of %2 %3 is in the file more than once: it was left out")
                          .arg(number)
                          .arg(name)
                          .arg(id)
                    : QStringLiteral("%1 %2 of %3 %4 is in the file more than once: it was left out")
                          .arg(name)
                          .arg(number)
                          .arg(QLatin1String(RecordTable(table.owner)))
                          .arg(id));
    }
    if (!lines.isEmpty())
        repeated = QString::fromUtf8(QJsonDocument(lines).toJson(QJsonDocument::Compact));
    if (records.isEmpty())
        return keys;
    IdMap left;
    for (const IdPair& pair : keys) {
        if (!records.contains(pair.OldID))
            left << pair;
        else if (table.rows == RowsAre::Records)
            State.LeftOutRecords[static_cast<int>(table.owner)].insert(pair.OldID);
    }
    return left;
}

// Copies the file's rows of the table under the keys' records: one read of
// the source, one statement writing them, each key and reference rewritten to
// the record's new ID (an import) or kept (an open, which leaves a record
// the target holds already as it is). An import leaves out the lines that
// repeat (a JSON list of [key, number] pairs).
void ProjectTransfer::CopyTable(const ProjectTable& table, const IdMap& keys, const QString& repeated,
                                const ado::ConnectionPtr& source, const ado::ConnectionPtr& target)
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
                       .arg(FileKey(name, key), Quoted(name)),
                   {oldKeys});
            for (qint32 id : held)
                LeftOut(QStringLiteral("The file's table %1 has no column %2: its rows for %3 %4 were left out")
                            .arg(name, QLatin1String(needed), key, QString::number(id)));
            return;
        }
    }
    const bool leaving = importing && !repeated.isEmpty() && table.RowColumns().size() == 2;
    QVariantList readParams{oldKeys};
    if (leaving)
        readParams << repeated;
    readParams << ReadLimit(name);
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
    int copied = 0;
    if (importing) {
        const TableStatements& statements = TableStatementsFor(table, columns, *fileColumns, to, leaving);
        if (!CopiedClean(statements, readParams, source, target, copied)) {
            const bool fix = NameRowsToFix(table, statements, readParams, source, target);
            copied = ado::RunOverRows(*target, fix ? statements.fixedCopy : statements.copy, {}, *source,
                                      statements.read, readParams);
        }
    } else {
        copied = ado::RunOverRows(*target, KeptIDsCopy(table, columns, *fileColumns), {oldKeys}, *source,
                                  ReadStatement(table, columns, *fileColumns, false), readParams);
    }
    CountRowsRead(name, copied);
    if (copied > 0 && !unknown.isEmpty()) {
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

qint64 ProjectTransfer::SourceRowCount(const ado::ConnectionPtr& source, const QString& table, qint32 id) const
{
    try {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(Quoted(table), FileKey(table, "ID")), source,
                ado::adOpenForwardOnly, ado::adLockReadOnly, {id});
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
        if (!table.HeldIn(Year) || table.rows == RowsAre::Links)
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
    const Schema schema = ReadSchema(file);
    for (const ProjectTable& table : ProjectTables()) {
        const auto held = schema.constFind(QString::fromLatin1(table.name).toLower());
        if (held == schema.constEnd())
            continue;
        for (const ColumnReference& r : table.references)
            if (r.required && !held->names.contains(QString::fromLatin1(r.column), Qt::CaseInsensitive))
                missing << QStringLiteral("The file's table %1 has no column %2, which names each %3's %4")
                               .arg(QString::fromLatin1(table.name), QString::fromLatin1(r.column),
                                    QString::fromLatin1(table.name).toLower(), NamedByReference(r));
    }
    return missing;
}

// The keys whose rows in the file name every record they cannot be without,
// each judged as the file holds it by one query that returns only the rows
// that do not: a record that names none (Null, no whole number, none any
// record can have), one that names a record outside the project, or one
// left out or not written, is left out and named, and with it the rows that
// hang from it. A measure type of 0 (not chosen yet, as the pages store it) names one.
IdMap ProjectTransfer::WithRequiredReferences(const ProjectTable& table, const IdMap& keys,
                                              const ado::ConnectionPtr& source)
{
    QList<const ColumnReference*> references;
    for (const ColumnReference& r : table.references)
        if (r.required)
            references << &r;
    if (references.isEmpty() || keys.isEmpty())
        return keys;
    const QString name = QLatin1String(table.name);
    QVariantList params{KeyList(OldIDs(keys))};
    // Each value, what it shows and the whole number it stands for are read
    // once, in a subquery of their own (its LIMIT keeps SQLite from writing
    // them out again in each verdict), and judged outside it.
    QStringList read;
    QStringList selected;
    QStringList flagged;
    for (int i = 0; i < references.size(); ++i) {
        const ColumnReference* r = references.at(i);
        const QString column = QLatin1String(r->column);
        const QString x = QStringLiteral("vorn_x%1").arg(i);
        const QString key = QStringLiteral("vorn_k%1").arg(i);
        const QString shown = QStringLiteral("vorn_s%1").arg(i);
        read << QStringLiteral("%1 AS %2, %3 AS %4, %5 AS %6")
                    .arg(column, x, ShownOf(column), shown, KeyOf(column), key);
        QString verdict;
        if (r->names == RecordKind::None) {
            verdict = QStringLiteral("(CASE WHEN %1 BETWEEN 0 AND 32767 THEN NULL ELSE 'none' END)").arg(key);
        } else {
            const int kind = static_cast<int>(r->names);
            QVector<qint32> project;
            for (const IdPair& pair : State.Map(r->names))
                if (pair.OldID > 0)
                    project << pair.OldID;
            const QString written = Param(params, KeyListOf(State.Written[kind]));
            const QString leftOut = Param(params, KeyListOf(State.LeftOutRecords[kind]));
            const QString ofProject = Param(params, KeyList(project));
            verdict = QStringLiteral("(CASE WHEN typeof(%1) = 'integer' AND %1 IN (SELECT value FROM json_each(%2)) "
                                     "THEN NULL WHEN %3 IS NULL OR %3 NOT BETWEEN 1 AND 32767 THEN 'none' WHEN %3 IN "
                                     "(SELECT value FROM json_each(%2)) THEN NULL WHEN %3 IN (SELECT value FROM "
                                     "json_each(%4)) THEN 'left' WHEN %3 IN (SELECT value FROM json_each(%5)) THEN "
                                     "'lost' ELSE 'outside' END)")
                          .arg(x, written, key, leftOut, ofProject);
        }
        selected << verdict << shown << key;
        flagged << verdict + QStringLiteral(" IS NOT NULL");
    }
    QHash<qint32, QString> why; // by the ID in the file: why the record is left out
    try {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT vorn_id, %1 FROM (SELECT %2 AS vorn_id, %3 FROM %4 WHERE %2 IN (SELECT value "
                               "FROM json_each(?1)) LIMIT -1) WHERE %5")
                    .arg(selected.join(QStringLiteral(", ")), FileKey(name, QLatin1String(table.key)),
                         read.join(QStringLiteral(", ")), Quoted(name), flagged.join(QStringLiteral(" OR "))),
                source, ado::adOpenForwardOnly, ado::adLockReadOnly, params);
        for (; !rs.Eof(); rs.MoveNext()) {
            const qint32 id = SafeCLng(rs.Fields(0).Value());
            if (why.contains(id))
                continue;
            QStringList missing;
            QString other;
            for (int i = 0; i < references.size(); ++i) {
                const ColumnReference& r = *references.at(i);
                const QString verdict = SafeCStr(rs.Fields(1 + 3 * i).Value());
                const QVariant value = rs.Fields(2 + 3 * i).Value();
                const QString named =
                    QStringLiteral("%1 %2").arg(NamedByReference(r), Shown(rs.Fields(3 + 3 * i).Value()));
                if (verdict == QLatin1String("none"))
                    missing << QStringLiteral("%1 (%2 is %3)")
                                   .arg(NamedByReference(r), QLatin1String(r.column),
                                        !value.isNull() && Shown(value).trimmed().isEmpty() ? QStringLiteral("empty")
                                                                                            : Shown(value));
                else if (other.isEmpty() && verdict == QLatin1String("left"))
                    other = QStringLiteral("its %1 was left out").arg(named);
                else if (other.isEmpty() && verdict == QLatin1String("lost"))
                    other = QStringLiteral("its %1 was not imported").arg(named);
                else if (other.isEmpty() && verdict == QLatin1String("outside"))
                    other = QStringLiteral("its %1 is not part of the project").arg(named);
            }
            why.insert(id, !missing.isEmpty()
                               ? QStringLiteral("it names no %1").arg(missing.join(QStringLiteral(" and no ")))
                               : other);
        }
    } catch (const ado::DbError& e) {
        if (e.LimitReached())
            throw;
        return keys; // the copy names what cannot be read
    }
    if (why.isEmpty())
        return keys;
    IdMap given;
    for (const IdPair& pair : keys) {
        const auto reason = why.constFind(pair.OldID);
        if (reason == why.constEnd()) {
            given << pair;
            continue;
        }
        State.LeftOutRecords[static_cast<int>(table.owner)].insert(pair.OldID);
        LeftOut(QStringLiteral("%1 %2 was left out: %3").arg(name, QString::number(pair.OldID), *reason));
    }
    return given;
}

// A row whose reference's 0 (or Null) names a record under the row's own ID
// (a compressor's hours) would, under its new ID, name whatever the store
// keeps or later makes under that number, another project's record among
// them: each such row of the import gets a record of its own, blank, under
// a new ID, as a compressor the program makes gets one where its own number is taken.
void ProjectTransfer::GiveRowsRecordsOfTheirOwn(const ado::ConnectionPtr& target)
{
    for (const ProjectTable& table : ProjectTables()) {
        if (!table.HeldIn(Year))
            continue;
        for (const ColumnReference& ref : table.references) {
            if (!ref.zeroNamesOwnRow)
                continue;
            QVector<qint32> written;
            for (const IdPair& pair : State.Map(table.owner))
                if (pair.OldID > 0 && pair.NewID > 0 && WasWritten(table.owner, pair.OldID))
                    written << pair.NewID;
            const QString name = QLatin1String(table.name);
            const QString column = Quoted(QLatin1String(ref.column));
            QVector<qint32> rows;
            AddIDs(rows, target,
                   QStringLiteral("SELECT %1 FROM main.%2 WHERE %1 IN (SELECT value FROM json_each(?)) AND "
                                  "coalesce(%3, 0) = 0")
                       .arg(QLatin1String(table.key), Quoted(name), column),
                   {KeyList(written)});
            if (rows.isEmpty())
                continue;
            const QString records = QLatin1String(RecordTable(ref.names));
            const qint32 first = NextRecordID(target, ref.names, true);
            if (first + rows.size() - 1 > 32767)
                throw ImportStopped{NoFreeIDText(records)};
            QJsonArray pairs;
            for (int i = 0; i < rows.size(); ++i)
                pairs.append(QJsonArray{rows.at(i), first + i});
            const QString list = QString::fromUtf8(QJsonDocument(pairs).toJson(QJsonDocument::Compact));
            // A new row: a blank in every text column, 0 in every other.
            const TableColumns& columns = State.TargetSchema.value(records.toLower());
            QStringList names;
            QStringList values;
            for (int i = 0; i < columns.names.size(); ++i) {
                names << Quoted(columns.names.at(i));
                values << (Same(columns.names.at(i), "ID") ? QStringLiteral("value ->> 1")
                           : IsTextFieldType(ado::TypeFromDeclaration(columns.types.at(i))) ? QStringLiteral("' '")
                                                                                            : QStringLiteral("0"));
            }
            target->Execute(
                QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM json_each(?)")
                    .arg(Quoted(records), names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
                {list});
            target->Execute(QStringLiteral("UPDATE main.%1 SET %2 = (SELECT value ->> 1 FROM json_each(?1) WHERE "
                                           "value ->> 0 = %3) WHERE %3 IN (SELECT value ->> 0 FROM json_each(?1))")
                                .arg(Quoted(name), column, QLatin1String(table.key)),
                            {list});
        }
    }
}

} // namespace transfer
