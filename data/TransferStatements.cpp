// The statements an import runs for one table of its file: each rule for a
// value is written once, as the verdict SQL that names what the import does
// with the value, and the value written follows from that verdict.
#include "data/TransferStatements.h"

#include "data/DatabaseFuncs.h"
#include "data/ProjectTransfer.h"

#include <QHash>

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
    // The number is worked out once and named: written out three times, it
    // made the statements that read keys several times longer to compile.
    return QStringLiteral(
               "(SELECT CASE WHEN vorn_n = CAST(vorn_n AS INTEGER) THEN CAST(vorn_n AS INTEGER) END FROM (SELECT %1 AS "
               "vorn_n))")
        .arg(NumberOf(x));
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

namespace {

// Whether the file's column holds a record number as the number it is (a
// column of numbers), rather than as a text or other value to be read.
bool ReadAsItStands(const TableColumns* file, const QString& column)
{
    if (file)
        for (int i = 0; i < file->names.size(); ++i)
            if (file->names.at(i).compare(column, Qt::CaseInsensitive) == 0)
                return NumericAffinity(file->types.at(i));
    return false;
}

} // namespace

QString FileKeyOf(const TableColumns* file, const QString& column, const QString& x)
{
    return ReadAsItStands(file, column) ? x : KeyOf(x);
}

QString Quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QHash<QString, int> TextSizesOf(const TableColumns& store)
{
    QHash<QString, int> sizes;
    for (int i = 0; i < store.names.size(); ++i) {
        const QString& declared = store.types.at(i);
        int size = SizeOfDeclaration(declared);
        if (size == 0)
            size = IsTextFieldType(ado::TypeFromDeclaration(declared)) ? kMemoSize : kTextInOtherColumnSize;
        sizes.insert(store.names.at(i).toLower(), size);
    }
    return sizes;
}

namespace {

bool Same(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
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

// The file's rows of the table under the keys (parameter ?1, a JSON list of
// their IDs in the file), without the rows that repeat a row's numbers when
// there are any (?2, a JSON list of [key, number] pairs).
QString RowsUnderKeys(const ProjectTable& table, const TableColumns& file, bool repeated)
{
    const QString key = QLatin1String(table.key);
    QString rows = QStringLiteral("%1 IN (SELECT value FROM json_each(?1))").arg(FileKeyOf(&file, key, key));
    const QStringList numbered = table.RowColumns();
    // Named with the table: json_each has columns of its own (id, key, value).
    const QString named = Quoted(QLatin1String(table.name)) + QLatin1Char('.');
    if (repeated && numbered.size() == 2)
        rows += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM json_each(?2) AS r WHERE r.value ->> 0 = %1 AND "
                               "r.value ->> 1 = %2)")
                    .arg(FileKeyOf(&file, key, named + key), FileKeyOf(&file, numbered.at(1), named + numbered.at(1)));
    return rows;
}

// The position of the table's key among the columns.
int KeyColumn(const ProjectTable& table, const QStringList& columns)
{
    int keyColumn = 0;
    while (keyColumn < columns.size() && !Same(columns.at(keyColumn), table.key))
        ++keyColumn;
    return keyColumn;
}

} // namespace

QString ReadStatement(const ProjectTable& table, const QStringList& columns, const TableColumns& file, bool leaving)
{
    QStringList read;
    for (const QString& column : columns)
        read << Quoted(column);
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT ?%4")
        .arg(read.join(QStringLiteral(", ")), Quoted(QLatin1String(table.name)), RowsUnderKeys(table, file, leaving))
        .arg(leaving ? 3 : 2);
}

QString KeptIDsCopy(const ProjectTable& table, const QStringList& columns, const TableColumns& file)
{
    QStringList names;
    QStringList values;
    for (int i = 0; i < columns.size(); ++i) {
        names << Quoted(columns.at(i));
        values << QStringLiteral("s.c%1").arg(i);
    }
    // A record the target holds already is left as it is.
    const QString key = QLatin1String(table.key);
    return QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM vorn_rows AS s WHERE %4 NOT IN (SELECT %5 FROM "
                          "main.%1 WHERE %5 IN (SELECT value FROM json_each(?1)))")
        .arg(Quoted(QLatin1String(table.name)), names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
             FileKeyOf(&file, key, values.value(KeyColumn(table, columns))), key);
}

QVector<ColumnPlan> ColumnPlans(const ProjectTable& table, const QStringList& columns, const TableColumns& store)
{
    const QHash<QString, int> sizes = TextSizesOf(store);
    QHash<QString, int> types; // by lower-case name
    for (int i = 0; i < store.names.size(); ++i)
        types.insert(store.names.at(i).toLower(), ado::TypeFromDeclaration(store.types.at(i)));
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

// The names under which the statements' rows (FileRows) hold a column's
// value as the file holds it, as the number and as the whole number it
// stands for, and its verdict.
ColumnNames NamesOf(int column)
{
    return {QStringLiteral("s.c%1").arg(column), QStringLiteral("s.n%1").arg(column),
            QStringLiteral("s.k%1").arg(column), QStringLiteral("s.v%1").arg(column)};
}

QString Verdict(const ColumnPlan& plan, const ColumnNames& c)
{
    const QString range = QStringLiteral("BETWEEN %1 AND %2").arg(plan.low).arg(plan.high);
    switch (plan.judged) {
    case Judged::Key:
    case Judged::Sponsor: return QString();
    case Judged::RowKey:
        return QStringLiteral(
                   "CASE WHEN typeof(%1) = 'integer' AND %1 %2 THEN NULL WHEN %3 %2 THEN NULL ELSE 'row' END")
            .arg(c.x, range, c.k);
    case Judged::Reference:
        // A record of the project is one of the key table's.
        return QStringLiteral("CASE WHEN %1 IS NULL THEN NULL WHEN %2 IS NULL THEN 'ref' WHEN %2 > %3 THEN (CASE WHEN "
                              "EXISTS (SELECT 1 FROM temp.vorn_keys WHERE kind = %4 AND old = %2) THEN NULL ELSE 'ref' "
                              "END) WHEN %2 < %5 THEN 'small' WHEN %2 > %6 THEN 'big' END")
            .arg(c.x, c.k)
            .arg(plan.ref->namesAbove)
            .arg(static_cast<int>(plan.ref->names))
            .arg(plan.low)
            .arg(plan.high);
    case Judged::Whole:
        return QStringLiteral("CASE WHEN %1 IS NULL OR typeof(%1) = 'integer' AND %1 %2 THEN NULL WHEN %3 IS NULL THEN "
                              "'nan' WHEN %3 < %4 THEN 'small' WHEN %3 > %5 THEN 'big' END")
            .arg(c.x, range, c.n)
            .arg(plan.low)
            .arg(plan.high);
    case Judged::Number:
        return QStringLiteral(
                   "CASE WHEN %1 IS NULL OR typeof(%1) IN ('integer', 'real') THEN NULL WHEN %2 IS NULL THEN "
                   "'nan' END")
            .arg(c.x, c.n);
    case Judged::Text:
        if (plan.size <= 0)
            return QString();
        return QStringLiteral("CASE WHEN typeof(%1) IN ('text', 'blob') AND length(%1) > %2 THEN 'cut' END")
            .arg(c.x)
            .arg(plan.size);
    }
    return QString();
}

QString Written(const ColumnPlan& plan, const ColumnNames& c, const QString& r)
{
    switch (plan.judged) {
    case Judged::Key:
    case Judged::Sponsor: return c.x;
    // A row whose number is left out is not written (BuildTableStatements).
    case Judged::RowKey: return c.k;
    case Judged::Reference:
        // The record's new ID; a number that names no record of the kind as
        // it stands; the pages' 0 for a record the user chooses, nothing for
        // a detail row, where it named a record not imported.
        return QStringLiteral(
                   "CASE WHEN %1.old IS NOT NULL THEN %1.new WHEN %2 IS NULL THEN %3 WHEN %2 = 'ref' THEN %4 "
                   "END")
            .arg(r, c.v, c.k,
                 IsMainRecord(plan.ref->names) || plan.ref->names == RecordKind::BuildingDef ? QStringLiteral("0")
                                                                                             : QStringLiteral("NULL"));
    case Judged::Whole:
    case Judged::Number: return QStringLiteral("CASE WHEN %1 IS NULL THEN %2 END").arg(c.v, c.n);
    case Judged::Text:
        if (Verdict(plan, c).isEmpty())
            return c.x;
        return QStringLiteral("CASE WHEN %1 IS NULL THEN %2 ELSE substr(%2, 1, %3) END").arg(c.v, c.x).arg(plan.size);
    }
    return c.x;
}

namespace {

// Whether the statements read a column as a number.
bool ReadAsNumber(const ColumnPlan& plan)
{
    return plan.judged != Judged::Text && plan.judged != Judged::Sponsor;
}

// The rows of vorn_rows with, beside each column's value as the file holds
// it (cI), the number and the whole number it stands for (nI, kI) and its
// verdict (vI), each worked out once, by name, from the one before.
QString FileRows(const QVector<ColumnPlan>& plans)
{
    QStringList values;
    QStringList numbers;
    QStringList keys;
    QStringList verdicts;
    for (int i = 0; i < plans.size(); ++i) {
        const ColumnNames c = NamesOf(i);
        const QString x = QStringLiteral("c%1").arg(i);
        values << x;
        if (ReadAsNumber(plans.at(i))) {
            numbers << QStringLiteral("%1 AS n%2").arg(NumberOf(x)).arg(i);
            keys << QStringLiteral("(CASE WHEN s.n%1 = CAST(s.n%1 AS INTEGER) THEN CAST(s.n%1 AS INTEGER) END) AS k%1")
                        .arg(i);
        }
        const QString verdict = Verdict(plans.at(i), c);
        if (!verdict.isEmpty())
            verdicts << QStringLiteral("(%1) AS v%2").arg(verdict).arg(i);
    }
    QString rows =
        QStringLiteral("WITH numbers AS (SELECT %1 FROM vorn_rows)").arg((values + numbers).join(QStringLiteral(", ")));
    rows += QStringLiteral(",\nkeys AS (SELECT s.*%1 FROM numbers AS s)")
                .arg(keys.isEmpty() ? QString() : QStringLiteral(", ") + keys.join(QStringLiteral(", ")));
    rows += QStringLiteral(",\njudged AS (SELECT s.*%1 FROM keys AS s)\n")
                .arg(verdicts.isEmpty() ? QString() : QStringLiteral(", ") + verdicts.join(QStringLiteral(", ")));
    return rows;
}

} // namespace

TableStatements BuildTableStatements(const ProjectTable& table, const QStringList& columns, const TableColumns& file,
                                     const TableColumns& store, bool repeated)
{
    const QString name = QLatin1String(table.name);
    const QString quotedName = Quoted(name);
    TableStatements built;
    built.plans = ColumnPlans(table, columns, store);
    built.read = ReadStatement(table, columns, file, repeated && table.RowColumns().size() == 2);
    const QString rows = FileRows(built.plans);

    // The numbers that find a row as the numbers they stand for: as they are
    // in a column of numbers of the file, else as read.
    auto asKey = [&file](const ColumnPlan& plan, const ColumnNames& c) {
        return ReadAsItStands(&file, plan.name) ? c.x : c.k;
    };
    const int keyColumn = KeyColumn(table, columns);
    const QString ownKey =
        keyColumn < built.plans.size() ? asKey(built.plans.at(keyColumn), NamesOf(keyColumn)) : QStringLiteral("NULL");

    QStringList selected;
    QStringList flagged;
    for (int i = 0; i < built.plans.size(); ++i) {
        if (Verdict(built.plans.at(i), NamesOf(i)).isEmpty())
            continue;
        const ColumnNames c = NamesOf(i);
        selected << c.v << ShownOf(c.x);
        flagged << c.v + QStringLiteral(" IS NOT NULL");
        built.judged << i;
    }
    if (!flagged.isEmpty())
        built.check = QStringLiteral("%1SELECT %2, %3\nFROM judged AS s WHERE %4 LIMIT ?1")
                          .arg(rows, ownKey, selected.join(QStringLiteral(", ")), flagged.join(QStringLiteral(" OR ")));

    // The copy: every key and reference through the key table, and, when
    // something is to be said, each value as its verdict says.
    for (const bool fix : {false, true}) {
        QStringList names;
        QStringList values;
        QStringList joins;
        QStringList rowsKept;
        for (int i = 0; i < built.plans.size(); ++i) {
            const ColumnPlan& plan = built.plans.at(i);
            const ColumnNames c = NamesOf(i);
            names << Quoted(plan.name);
            QString value = c.x;
            switch (plan.judged) {
            case Judged::Key: value = QStringLiteral("k.new"); break;
            case Judged::Sponsor:
                // The project's sponsor as the key table gives it; 0 without one.
                value = QStringLiteral("coalesce((SELECT new FROM temp.vorn_keys WHERE kind = %1), 0)")
                            .arg(static_cast<int>(RecordKind::Sponsor));
                break;
            case Judged::Reference: {
                const QString r = QStringLiteral("r%1").arg(i);
                const QString number = fix ? c.k : c.x;
                joins << QStringLiteral("LEFT JOIN temp.vorn_keys AS %1 ON %1.kind = %2 AND %1.old = %3")
                             .arg(r)
                             .arg(static_cast<int>(plan.ref->names))
                             .arg(plan.ref->zeroNamesOwnRow
                                      ? QStringLiteral("(CASE WHEN %1 = 0 THEN %2 ELSE %1 END)").arg(number, ownKey)
                                      : number);
                value = fix ? Written(plan, c, r) : QStringLiteral("coalesce(%1.new, %2)").arg(r, c.x);
                break;
            }
            case Judged::RowKey:
                if (fix) {
                    rowsKept << c.v + QStringLiteral(" IS NULL");
                    value = Written(plan, c, QString());
                } else {
                    value = asKey(plan, c);
                }
                break;
            case Judged::Whole:
            case Judged::Number:
            case Judged::Text:
                if (fix)
                    value = Written(plan, c, QString());
                break;
            }
            if (plan.judged == Judged::Text && Same(plan.name, "Name") && table.rows == RowsAre::Records)
                value = QStringLiteral("coalesce(k.name, %1)").arg(value);
            values << value;
        }
        QString write = QStringLiteral("%1INSERT INTO main.%2 (%3)\nSELECT %4\nFROM judged AS s JOIN temp.vorn_keys "
                                       "AS k ON k.kind = %5 AND k.old = %6")
                            .arg(rows, quotedName, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")))
                            .arg(static_cast<int>(table.owner))
                            .arg(ownKey);
        for (const QString& join : std::as_const(joins))
            write += QLatin1Char('\n') + join;
        if (!rowsKept.isEmpty())
            write += QStringLiteral("\nWHERE ") + rowsKept.join(QStringLiteral(" AND "));
        (fix ? built.fixedCopy : built.copy) = write;
        if (!fix && !flagged.isEmpty()) {
            QStringList clean;
            for (const int i : std::as_const(built.judged))
                clean << NamesOf(i).v + QStringLiteral(" IS NULL");
            built.cleanCopy = write + QStringLiteral("\nWHERE ") + clean.join(QStringLiteral(" AND "));
        }
    }
    return built;
}

const TableStatements& TableStatementsFor(const ProjectTable& table, const QStringList& columns,
                                          const TableColumns& file, const TableColumns& store, bool repeated)
{
    const QChar apart(QChar::Separator_Line);
    // A table is described once for each span of programme years whose
    // projects hold it (a boiler's detail rows are records of their own until
    // 2002, rows under the measure from 2003): the span is part of its shape.
    const QString shape = QLatin1String(table.name) + apart + QString::number(table.firstYear) + apart
                          + QString::number(table.lastYear) + apart
                          + (repeated ? QStringLiteral("repeated") : QString()) + apart + columns.join(apart) + apart
                          + file.names.join(apart) + apart + file.types.join(apart) + apart + store.names.join(apart)
                          + apart + store.types.join(apart);
    static QHash<QString, TableStatements> kept;
    if (const auto known = kept.constFind(shape); known != kept.constEnd())
        return *known;
    if (kept.size() >= 512)
        kept.clear();
    return *kept.insert(shape, BuildTableStatements(table, columns, file, store, repeated));
}

} // namespace transfer
