// Project transfer: the rows of one table copied for all of the project's
// records in one statement, their references remapped to the new IDs in the
// same statement, and the rows and values an import leaves out or changes,
// each named with why.
#include "data/ProjectTransfer.h"

#include "data/Conversions.h"
#include "data/GlobalVars.h"
#include "data/ProjectCopy.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <limits>

namespace transfer {

// ---------------------------------------------------------------- the file's values, judged in SQL

QString NumberOf(const QString& x)
{
    // A text longer than any number is measured, never read; a shorter one is
    // a number when the store's columns of numbers would take it as one.
    return QStringLiteral("(CASE typeof(%1) WHEN 'integer' THEN %1 WHEN 'real' THEN %1 WHEN 'text' THEN (CASE WHEN "
                          "length(substr(%1, 1, 41)) > 40 THEN NULL WHEN %1 = CAST(%1 AS NUMERIC) THEN CAST(%1 AS "
                          "NUMERIC) END) END)")
        .arg(x);
}

QString KeyOf(const QString& x)
{
    const QString number = NumberOf(x);
    return QStringLiteral("(CASE WHEN %1 = CAST(%1 AS INTEGER) THEN CAST(%1 AS INTEGER) END)").arg(number);
}

QString ShownOf(const QString& x)
{
    return QStringLiteral("(CASE typeof(%1) WHEN 'null' THEN NULL WHEN 'blob' THEN 'bytes ' || hex(substr(%1, 1, 13)) "
                          "WHEN 'text' THEN substr(%1, 1, 31) ELSE CAST(%1 AS TEXT) END)")
        .arg(x);
}

bool NumericAffinity(const QString& declaredType)
{
    const QString t = declaredType.toUpper();
    if (t.contains(QLatin1String("INT")))
        return true;
    for (const char* text : {"CHAR", "CLOB", "TEXT", "BLOB"})
        if (t.contains(QLatin1String(text)))
            return false;
    return !t.trimmed().isEmpty();
}

QString ProjectTransfer::FileKey(const QString& table, const QString& column, const QString& qualifier) const
{
    // A name of the tables' description, never quoted: a column the file lacks
    // is an error, not a text.
    const QString q = qualifier + column;
    const auto file = State.SourceSchema.constFind(table.toLower());
    if (file == State.SourceSchema.constEnd())
        return KeyOf(q);
    for (int i = 0; i < file->names.size(); ++i)
        if (file->names.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return NumericAffinity(file->types.at(i)) ? q : KeyOf(q);
    return KeyOf(q);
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

// The whole numbers a column of the type holds; false for other types.
bool WholeRange(int type, qint64& low, qint64& high)
{
    switch (type) {
    case ado::adSmallInt: low = -32768, high = 32767; return true;
    case ado::adInteger: low = -2147483648LL, high = 2147483647LL; return true;
    case ado::adTinyInt: low = -128, high = 127; return true;
    case ado::adUnsignedTinyInt: low = 0, high = 255; return true;
    default: return false;
    }
}

bool IsNumberType(int type)
{
    switch (type) {
    case ado::adSingle:
    case ado::adDouble:
    case ado::adCurrency:
    case ado::adDecimal:
    case ado::adNumeric:
    case ado::adBigInt: return true;
    default: return false;
    }
}

} // namespace

// How an import takes each column of a table: by what the column is to the
// table (its key, a number of its rows, a reference) and by the type the
// store declares for it.
QVector<ColumnPlan> ProjectTransfer::ColumnPlans(const ProjectTable& table, const QStringList& columns,
                                                 const ado::ConnectionPtr& target)
{
    const QString name = QLatin1String(table.name);
    const QHash<QString, int>& sizes = TextSizes(target, name);
    QHash<QString, int> types; // by lower-case name
    if (const auto store = State.TargetSchema.constFind(name.toLower()); store != State.TargetSchema.constEnd())
        for (int i = 0; i < store->names.size(); ++i)
            types.insert(store->names.at(i).toLower(), ado::TypeFromDeclaration(store->types.at(i)));
    QVector<ColumnPlan> plans;
    plans.reserve(columns.size());
    for (const QString& column : columns) {
        ColumnPlan plan;
        plan.name = column;
        const int type = types.value(column.toLower(), ado::adEmpty);
        const bool whole = WholeRange(type, plan.low, plan.high);
        plan.ref = ReferenceIn(table, column);
        if (Same(column, table.key)) {
            plan.judged = Judged::Key;
        } else if (Same(column, "ID") || Same(column, "LineItem")) {
            plan.judged = Judged::RowKey;
            if (!whole)
                plan.low = -32768, plan.high = 32767;
        } else if (plan.ref && plan.ref->names == RecordKind::Sponsor) {
            plan.judged = Judged::Sponsor;
        } else if (Remapped(plan.ref)) {
            plan.judged = Judged::Reference;
            if (!whole)
                plan.low = std::numeric_limits<qint64>::min(), plan.high = std::numeric_limits<qint64>::max();
        } else if (whole) {
            plan.judged = Judged::Whole;
        } else if (IsNumberType(type)) {
            plan.judged = Judged::Number;
        } else {
            plan.judged = Judged::Text;
            plan.size = sizes.value(column.toLower());
        }
        plans << plan;
    }
    return plans;
}

// The SQL that says how the value x of a column fares in an import: Null
// when it is written as it stands; 'row' when its row is left out, 'ref' when
// the reference is cleared, 'big', 'small' or 'nan' when the value is left
// empty, 'cut' when the text is cut to its column. A reference's takes the
// key list of the kind it names as a parameter: the kind is appended to
// lists, numbered after the statement's first parameters. Empty for a column
// that nothing is checked of.
QString ProjectTransfer::Verdict(const ColumnPlan& plan, const QString& x, QVector<RecordKind>& lists, int first)
{
    const QString range = QStringLiteral("BETWEEN %1 AND %2").arg(plan.low).arg(plan.high);
    switch (plan.judged) {
    case Judged::Key:
    case Judged::Sponsor: return QString();
    case Judged::RowKey:
        return QStringLiteral("(CASE WHEN typeof(%1) = 'integer' AND %1 %2 THEN NULL WHEN %3 %2 THEN NULL ELSE 'row' "
                              "END)")
            .arg(x, range, KeyOf(x));
    case Judged::Reference: {
        lists << plan.ref->names;
        const QString keys = QStringLiteral("?%1").arg(first + lists.size());
        return QStringLiteral(
                   "(CASE WHEN %1 IS NULL THEN NULL WHEN %4 IS NULL THEN 'ref' WHEN %4 > %2 THEN (CASE "
                   "WHEN %4 IN (SELECT value FROM json_each(%3)) THEN NULL ELSE 'ref' END) WHEN %4 < %5 THEN "
                   "'small' WHEN %4 > %6 THEN 'big' END)")
            .arg(x)
            .arg(plan.ref->namesAbove)
            .arg(keys, KeyOf(x))
            .arg(plan.low)
            .arg(plan.high);
    }
    case Judged::Whole:
        return QStringLiteral("(CASE WHEN %1 IS NULL OR typeof(%1) = 'integer' AND %1 %2 THEN NULL WHEN %3 IS NULL "
                              "THEN 'nan' WHEN %3 < %4 THEN 'small' WHEN %3 > %5 THEN 'big' END)")
            .arg(x, range, NumberOf(x))
            .arg(plan.low)
            .arg(plan.high);
    case Judged::Number:
        return QStringLiteral("(CASE WHEN %1 IS NULL OR typeof(%1) IN ('integer', 'real') THEN NULL WHEN %2 IS NULL "
                              "THEN 'nan' END)")
            .arg(x, NumberOf(x));
    case Judged::Text:
        if (plan.size <= 0)
            return QString();
        return QStringLiteral("(CASE WHEN typeof(%1) IN ('text', 'blob') AND length(%1) > %2 THEN 'cut' END)")
            .arg(x)
            .arg(plan.size);
    }
    return QString();
}

// The value an import writes of x, as its verdict says (Verdict); r names the
// key table's row of a reference's record.
QString ProjectTransfer::Written(const ColumnPlan& plan, const QString& x, const QString& r)
{
    switch (plan.judged) {
    case Judged::Key:
    case Judged::Sponsor: return x;
    case Judged::RowKey: return KeyOf(x);
    case Judged::Reference: {
        const QString key = KeyOf(x);
        return QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL WHEN %2.old IS NOT NULL THEN %2.new WHEN %3 <= %4 THEN "
                              "(CASE WHEN %3 BETWEEN %5 AND %6 THEN %3 END) ELSE %7 END)")
            .arg(x, r, key)
            .arg(plan.ref->namesAbove)
            .arg(plan.low)
            .arg(plan.high)
            .arg(ClearedValue(plan.ref->names).isNull() ? QStringLiteral("NULL") : QStringLiteral("0"));
    }
    case Judged::Whole:
        return QStringLiteral("(CASE WHEN %1 BETWEEN %2 AND %3 THEN %1 END)")
            .arg(NumberOf(x))
            .arg(plan.low)
            .arg(plan.high);
    case Judged::Number: return NumberOf(x);
    case Judged::Text:
        if (plan.size <= 0)
            return x;
        return QStringLiteral("(CASE WHEN typeof(%1) IN ('text', 'blob') AND length(%1) > %2 THEN substr(%1, 1, %2) "
                              "ELSE %1 END)")
            .arg(x)
            .arg(plan.size);
    }
    return x;
}

// The file's rows of the table under the keys (parameter ?1, a JSON list of
// their IDs in the file), without the rows that repeat a row's numbers when
// there are any (?2, a JSON list of [key, number] pairs).
QString ProjectTransfer::RowsUnderKeys(const ProjectTable& table, bool repeated) const
{
    const QString name = QLatin1String(table.name);
    const QString key = FileKey(name, QLatin1String(table.key));
    QString rows = QStringLiteral("%1 IN (SELECT value FROM json_each(?1))").arg(key);
    const QStringList numbered = table.RowColumns();
    // Named with the table: json_each has columns of its own (id, key, value).
    const QString named = Quoted(name) + QLatin1Char('.');
    if (repeated && numbered.size() == 2)
        rows += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM json_each(?2) AS r WHERE r.value ->> 0 = %1 AND "
                               "r.value ->> 1 = %2)")
                    .arg(FileKey(name, QLatin1String(table.key), named), FileKey(name, numbered.at(1), named));
    return rows;
}

// How an import reads a table of its file, worked out once for each shape
// of the table in the file and the store and then kept, as the statements
// themselves are: the columns' plans, the rows under the keys, and the query
// that names what the import changes of them.
const TableReading& ProjectTransfer::Reading(const ProjectTable& table, const QStringList& columns, bool repeated,
                                             const ado::ConnectionPtr& target)
{
    const QString name = QLatin1String(table.name);
    const TableColumns file = State.SourceSchema.value(name.toLower());
    const TableColumns store = State.TargetSchema.value(name.toLower());
    const QChar apart(QChar::Separator_Line);
    const QString shape = name + apart + (repeated ? QStringLiteral("repeated") : QString()) + apart
                          + columns.join(apart) + apart + file.names.join(apart) + apart + file.types.join(apart)
                          + apart + store.names.join(apart) + apart + store.types.join(apart);
    static QHash<QString, TableReading> kept;
    if (const auto known = kept.constFind(shape); known != kept.constEnd())
        return *known;
    if (kept.size() >= 512)
        kept.clear();
    TableReading reading;
    reading.plans = ColumnPlans(table, columns, target);
    reading.rows = RowsUnderKeys(table, repeated);
    const int first = repeated && table.RowColumns().size() == 2 ? 2 : 1;
    QStringList selected;
    QStringList flagged;
    for (int i = 0; i < reading.plans.size(); ++i) {
        const QString x = Quoted(reading.plans.at(i).name);
        const QString verdict = Verdict(reading.plans.at(i), x, reading.lists, first);
        if (verdict.isEmpty())
            continue;
        selected << verdict << ShownOf(x);
        flagged << verdict + QStringLiteral(" IS NOT NULL");
        reading.judged << i;
    }
    if (!flagged.isEmpty())
        reading.check = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 AND (%5) LIMIT ?%6")
                            .arg(FileKey(name, QLatin1String(table.key)), selected.join(QStringLiteral(", ")),
                                 Quoted(name), reading.rows, flagged.join(QStringLiteral(" OR ")))
                            .arg(first + reading.lists.size() + 1);
    return *kept.insert(shape, reading);
}

// Names what an import changes or leaves out of the file's rows of a table
// (those of rowParams: the keys, and the repeated lines when any), found by
// one query that returns only rows with something to say, each value judged
// as the file holds it by the same SQL that the copy writes it with
// (Verdict, Written). True when there was any: the copy then writes the rows
// as said.
bool ProjectTransfer::NameRowsToFix(const ProjectTable& table, const TableReading& reading,
                                    const QVariantList& rowParams, const ado::ConnectionPtr& source)
{
    if (reading.check.isEmpty())
        return false;
    const QString name = QLatin1String(table.name);
    const QString key = QLatin1String(table.key);
    QVariantList params = rowParams;
    for (const RecordKind kind : reading.lists) {
        QVector<qint32> held; // the records of the key table
        for (const IdPair& pair : State.Map(kind))
            if (pair.OldID > 0 && pair.NewID > 0)
                held << pair.OldID;
        params << KeyList(held);
    }
    params << ReadLimit(name);
    const QVector<ColumnPlan>& plans = reading.plans;
    const QVector<int>& judged = reading.judged;
    ado::Recordset rs;
    rs.Open(reading.check, source, ado::adOpenForwardOnly, ado::adLockReadOnly, params);
    bool any = false;
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint32 old = SafeCLng(rs.Fields(0).Value());
        const QString id = QString::number(old);
        QStringList said;
        bool leftOut = false;
        for (int j = 0; j < judged.size() && !leftOut; ++j) {
            const ColumnPlan& plan = plans.at(judged.at(j));
            const QString verdict = SafeCStr(rs.Fields(1 + 2 * j).Value());
            const QVariant value = rs.Fields(2 + 2 * j).Value();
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
    QVariantList readParams{oldKeys};
    const bool leaving = importing && !repeated.isEmpty() && table.RowColumns().size() == 2;
    if (leaving)
        readParams << repeated;
    const TableReading* reading = importing ? &Reading(table, columns, leaving, target) : nullptr;
    const QString rows = reading ? reading->rows : RowsUnderKeys(table, false);
    const bool fix = reading && NameRowsToFix(table, *reading, readParams, source);
    QStringList names;
    QStringList values;
    QStringList joins;
    QStringList rowsKept;
    QStringList read;
    int keyColumn = 0;
    while (keyColumn < columns.size() && !Same(columns.at(keyColumn), table.key))
        ++keyColumn;
    const QString ownKey = QStringLiteral("s.c%1").arg(keyColumn);
    for (int i = 0; i < columns.size(); ++i) {
        const QString& column = columns.at(i);
        const QString q = QStringLiteral("s.c%1").arg(i);
        names << Quoted(column);
        if (!importing) {
            read << Quoted(column);
            values << q;
            continue;
        }
        const ColumnPlan& plan = reading->plans.at(i);
        // The numbers that find a row, as the numbers they stand for.
        read << (plan.judged == Judged::Key || plan.judged == Judged::RowKey ? FileKey(name, column) : Quoted(column));
        QString value = q;
        switch (plan.judged) {
        case Judged::Key: value = QStringLiteral("k.new"); break;
        case Judged::Sponsor: value = QString::number(State.SponsorIDs().NewID); break;
        case Judged::Reference: {
            const QString r = QStringLiteral("r%1").arg(i);
            const QString number = fix ? KeyOf(q) : q;
            joins << QStringLiteral("LEFT JOIN temp.vorn_keys AS %1 ON %1.kind = %2 AND %1.old = %3")
                         .arg(r)
                         .arg(static_cast<int>(plan.ref->names))
                         .arg(plan.ref->zeroNamesOwnRow
                                  ? QStringLiteral("(CASE WHEN %1 = 0 THEN %2 ELSE %1 END)").arg(number, ownKey)
                                  : number);
            value = fix ? Written(plan, q, r) : QStringLiteral("coalesce(%1.new, %2)").arg(r, q);
            break;
        }
        case Judged::RowKey:
            if (fix) {
                rowsKept << QStringLiteral("%1 BETWEEN %2 AND %3").arg(KeyOf(q)).arg(plan.low).arg(plan.high);
                value = Written(plan, q, QString());
            }
            break;
        case Judged::Whole:
        case Judged::Number:
        case Judged::Text:
            if (fix)
                value = Written(plan, q, QString());
            break;
        }
        if (plan.judged == Judged::Text && Same(column, "Name") && table.rows == RowsAre::Records)
            value = QStringLiteral("coalesce(k.name, %1)").arg(value);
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
    const QString limit = Param(readParams, ReadLimit(name));
    const int copied = ado::RunOverRows(*target, write, params, *source,
                                        QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT %4")
                                            .arg(read.join(QStringLiteral(", ")), Quoted(name), rows, limit),
                                        readParams);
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
    QStringList selected;
    QStringList flagged;
    for (const ColumnReference* r : std::as_const(references)) {
        const QString x = QLatin1String(r->column);
        const QString key = KeyOf(x);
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
        selected << verdict << ShownOf(x) << key;
        flagged << verdict + QStringLiteral(" IS NOT NULL");
    }
    QHash<qint32, QString> why; // by the ID in the file: why the record is left out
    try {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IN (SELECT value FROM json_each(?1)) AND (%4)")
                    .arg(FileKey(name, QLatin1String(table.key)), selected.join(QStringLiteral(", ")), Quoted(name),
                         flagged.join(QStringLiteral(" OR "))),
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
        if (!table.HeldIn(ProgramYear))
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
