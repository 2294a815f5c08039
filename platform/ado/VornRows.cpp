// The table vorn_rows, through which a statement of one connection reads the
// rows of a statement of another, and the copies that run over it
// (RunOverRows, CopyRows).

#include "ado/AdoInternal.h"

#include <utility>

namespace ado {

// ---------------------------------------------------------------- rows of another connection

// The statement of another connection whose rows vorn_rows yields.
struct RowSource {
    sqlite3_stmt* stmt = nullptr;
    int rc = SQLITE_OK; // its failure, if it failed
    int rows = 0;       // the rows it gave
    int firstStep = 0;  // the result of a first step made before the statement ran (0: none)
    bool open = false;  // a cursor reads it: all cursors would share the one statement
};

namespace {

constexpr int kRowColumns = 64;

// The module's client data is where its connection keeps the source of the moment.
struct RowsTable {
    sqlite3_vtab base;
    RowSource** source;
};

struct RowsCursor {
    sqlite3_vtab_cursor base;
    RowSource* source;
    bool eof;
};

int RowsConnect(sqlite3* db, void* slot, int, const char* const*, sqlite3_vtab** table, char**)
{
    QByteArray schema = "CREATE TABLE x(c0";
    for (int c = 1; c < kRowColumns; ++c)
        schema += ", c" + QByteArray::number(c);
    schema += ')';
    const int rc = sqlite3_declare_vtab(db, schema.constData());
    if (rc != SQLITE_OK)
        return rc;
    // Only the program's own statements read it: no view or trigger of a
    // database the connection holds can.
    sqlite3_vtab_config(db, SQLITE_VTAB_DIRECTONLY);
    auto* t = static_cast<RowsTable*>(sqlite3_malloc(sizeof(RowsTable)));
    if (!t)
        return SQLITE_NOMEM;
    *t = RowsTable{};
    t->source = static_cast<RowSource**>(slot);
    *table = &t->base;
    return SQLITE_OK;
}

int RowsDisconnect(sqlite3_vtab* table)
{
    sqlite3_free(table);
    return SQLITE_OK;
}

// The rows are read once from the first on; any constraint is SQLite's to test.
int RowsBestIndex(sqlite3_vtab*, sqlite3_index_info* info)
{
    info->estimatedCost = 1e6;
    info->estimatedRows = 1000;
    return SQLITE_OK;
}

int RowsOpen(sqlite3_vtab* table, sqlite3_vtab_cursor** cursor)
{
    RowSource* source = *reinterpret_cast<RowsTable*>(table)->source;
    const char* refusal = !source        ? "vorn_rows gives rows only to a copy between two connections"
                          : source->open ? "vorn_rows is read once by a statement: it cannot be named twice in it"
                                         : nullptr;
    if (refusal) {
        sqlite3_free(table->zErrMsg);
        table->zErrMsg = sqlite3_mprintf("%s", refusal);
        return SQLITE_ERROR;
    }
    auto* c = static_cast<RowsCursor*>(sqlite3_malloc(sizeof(RowsCursor)));
    if (!c)
        return SQLITE_NOMEM;
    *c = RowsCursor{};
    c->source = source;
    source->open = true;
    *cursor = &c->base;
    return SQLITE_OK;
}

int RowsClose(sqlite3_vtab_cursor* cursor)
{
    reinterpret_cast<RowsCursor*>(cursor)->source->open = false;
    sqlite3_free(cursor);
    return SQLITE_OK;
}

int RowsNext(sqlite3_vtab_cursor* cursor)
{
    auto* c = reinterpret_cast<RowsCursor*>(cursor);
    const int rc = sqlite3_step(c->source->stmt);
    c->eof = rc != SQLITE_ROW;
    if (rc == SQLITE_ROW)
        ++c->source->rows;
    if (rc == SQLITE_ROW || rc == SQLITE_DONE)
        return SQLITE_OK;
    c->source->rc = rc;
    return rc;
}

int RowsFilter(sqlite3_vtab_cursor* cursor, int, const char*, int, sqlite3_value**)
{
    auto* c = reinterpret_cast<RowsCursor*>(cursor);
    c->source->rows = 0;
    // The first row read already (RowsCopy::HasRows) is the first row given.
    if (const int first = std::exchange(c->source->firstStep, 0); first == SQLITE_ROW) {
        c->eof = false;
        c->source->rows = 1;
        return SQLITE_OK;
    }
    sqlite3_reset(c->source->stmt);
    return RowsNext(cursor);
}

int RowsEof(sqlite3_vtab_cursor* cursor)
{
    return reinterpret_cast<RowsCursor*>(cursor)->eof;
}

int RowsColumn(sqlite3_vtab_cursor* cursor, sqlite3_context* context, int column)
{
    sqlite3_stmt* stmt = reinterpret_cast<RowsCursor*>(cursor)->source->stmt;
    if (column < sqlite3_column_count(stmt))
        sqlite3_result_value(context, sqlite3_column_value(stmt, column));
    return SQLITE_OK;
}

int RowsRowid(sqlite3_vtab_cursor* cursor, sqlite3_int64* row)
{
    *row = reinterpret_cast<RowsCursor*>(cursor)->source->rows;
    return SQLITE_OK;
}

sqlite3_module RowsModule()
{
    sqlite3_module module{};
    module.xConnect = RowsConnect; // no xCreate: the table is there without CREATE VIRTUAL TABLE
    module.xBestIndex = RowsBestIndex;
    module.xDisconnect = RowsDisconnect;
    module.xDestroy = RowsDisconnect;
    module.xOpen = RowsOpen;
    module.xClose = RowsClose;
    module.xFilter = RowsFilter;
    module.xNext = RowsNext;
    module.xEof = RowsEof;
    module.xColumn = RowsColumn;
    module.xRowid = RowsRowid;
    return module;
}

// The columns of a table's primary key, in key order, as the connection's
// schema declares them (kept until the tables change).
QStringList PrimaryKeyOf(Connection& conn, const QString& table)
{
    QHash<QString, QString>& derived = conn.Cache()->derived;
    const QString key = QStringLiteral("pk\x01") + table.toLower();
    auto known = derived.constFind(key);
    if (known != derived.constEnd())
        return known->isEmpty() ? QStringList() : known->split(QLatin1Char('\x01'));
    Statement info(conn, QStringLiteral("SELECT name, pk FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"));
    BindAll(conn.Handle(), info, {table});
    QStringList columns;
    int rc;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW)
        columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0)));
    if (rc != SQLITE_DONE)
        Throw(conn.Handle(), rc, info.sql());
    derived.insert(key, columns.join(QLatin1Char('\x01')));
    return columns;
}

bool SameColumns(const QStringList& a, const QStringList& b)
{
    if (a.size() != b.size())
        return false;
    for (const QString& name : a)
        if (!b.contains(name, Qt::CaseInsensitive))
            return false;
    return true;
}

} // namespace

// The rows vorn_rows yields while a statement runs over them: set on the
// target, whose statement also looks at the source's budget as it works,
// and taken back (with the target's own watch) when it ends or fails.
class RowsInstalled {
public:
    RowsInstalled(Connection& target, Connection& source, RowSource* rows)
        : m_target(target), m_outer(std::exchange(target.m_rowSource, rows))
    {
        if (source.m_budget.active)
            sqlite3_progress_handler(target.Handle(), kStepsBetweenChecks, &Connection::StepWatch::OnProgress, &source);
        m_handler = source.m_budget.active;
    }
    ~RowsInstalled() { Remove(); }
    RowsInstalled(const RowsInstalled&) = delete;
    RowsInstalled& operator=(const RowsInstalled&) = delete;

    void Remove()
    {
        if (m_removed)
            return;
        m_removed = true;
        m_target.m_rowSource = m_outer;
        if (!m_handler)
            return;
        if (m_target.m_budget.active)
            sqlite3_progress_handler(m_target.Handle(), kStepsBetweenChecks, &Connection::StepWatch::OnProgress,
                                     &m_target);
        else
            sqlite3_progress_handler(m_target.Handle(), 0, nullptr, nullptr);
    }

private:
    Connection& m_target;
    RowSource* m_outer;
    bool m_handler = false;
    bool m_removed = false;
};

// Runs statements of one connection over the rows of a statement of another.
class RowsCopy {
public:
    RowsCopy(Connection& target, Connection& source, const QString& query, const QVariantList& params)
        : m_target(target), m_source(source), m_read(CheckedSource(target, source, query), query), m_query(query)
    {
        BindAll(source.Handle(), m_read, params);
        if (sqlite3_column_count(m_read.get()) > kRowColumns)
            throw DbError(SQLITE_RANGE, QStringLiteral("A copy takes at most %1 columns of a row.").arg(kRowColumns),
                          query);
    }
    RowsCopy(const RowsCopy&) = delete;
    RowsCopy& operator=(const RowsCopy&) = delete;

    // The names of the query's columns.
    QStringList Columns() const
    {
        QStringList names;
        for (int c = 0; c < sqlite3_column_count(m_read.get()); ++c)
            names << QString::fromUtf8(sqlite3_column_name(m_read.get(), c));
        return names;
    }

    // Whether the query gives any row; reads its first row, which the next
    // Run takes as it is.
    bool HasRows()
    {
        int rc;
        {
            Connection::StepWatch sourceWatch(m_source);
            rc = sqlite3_step(m_read.get());
            if (rc != SQLITE_ROW && rc != SQLITE_DONE)
                sourceWatch.Fail(m_source.Handle(), rc, m_query);
        }
        m_firstStep = rc;
        return rc == SQLITE_ROW;
    }

    // Runs the statement over the query's rows; the rows the query gave.
    // Whether the statement returned a row goes to `answered`, if given.
    int Run(const QString& statement, const QVariantList& params, bool* answered = nullptr,
            QList<QVariantList>* returned = nullptr)
    {
        sqlite3* to = m_target.ReadyHandle();
        if (!m_target.m_rowsModule) {
            static const sqlite3_module module = RowsModule();
            const int rc = sqlite3_create_module(to, "vorn_rows", &module, &m_target.m_rowSource);
            if (rc != SQLITE_OK)
                Throw(to, rc, statement);
            m_target.m_rowsModule = true;
        }
        // The rows outlive the statement, which closes its cursor on them when it is given back.
        RowSource rows;
        rows.stmt = m_read.get();
        rows.firstStep = std::exchange(m_firstStep, 0);
        Statement write(m_target, statement);
        BindAll(to, write, params);
        int rc;
        {
            Connection::StepWatch sourceWatch(m_source);
            Connection::StepWatch targetWatch(m_target);
            // Set only now that the watches stand; taken back however the statement ends.
            RowsInstalled installed(m_target, m_source, &rows);
            while ((rc = sqlite3_step(write.get())) == SQLITE_ROW) {
                if (answered)
                    *answered = true;
                if (returned) {
                    QVariantList row;
                    for (int c = 0; c < sqlite3_column_count(write.get()); ++c)
                        row << ColumnValue(write.get(), c);
                    returned->append(row);
                }
            }
            installed.Remove();
            if (rows.rc != SQLITE_OK) {
                sqlite3_reset(write.get());
                sourceWatch.Fail(m_source.Handle(), rows.rc, m_query);
            }
            // The source's budget also stops the statement's own work on the rows.
            if (rc == SQLITE_INTERRUPT && m_source.m_budget.exceeded) {
                sqlite3_reset(write.get());
                sourceWatch.Fail(m_source.Handle(), rc, m_query);
            }
            if (rc != SQLITE_DONE)
                targetWatch.Fail(to, rc, statement);
        }
        sqlite3_reset(m_read.get());
        return rows.rows;
    }

private:
    static Connection& CheckedSource(Connection& target, Connection& source, const QString& query)
    {
        if (!source.Handle() || !target.Handle())
            throw DbError(SQLITE_MISUSE, QStringLiteral("Operation is not allowed when the object is closed."), query);
        if (&source == &target)
            throw DbError(SQLITE_MISUSE, QStringLiteral("Rows cannot be copied onto the connection they come from."),
                          query);
        return source;
    }

    Connection& m_target;
    Connection& m_source;
    Statement m_read;
    QString m_query;
    int m_firstStep = 0;
};

bool KeyedBy(Connection& conn, const QString& table, const QStringList& columns)
{
    return SameColumns(PrimaryKeyOf(conn, table), columns);
}

int RunOverRows(Connection& target, const QString& statement, const QVariantList& params, Connection& source,
                const QString& query, const QVariantList& queryParams)
{
    RowsCopy copy(target, source, query, queryParams);
    return copy.Run(statement, params);
}

QList<QVariantList> QueryOverRows(Connection& target, const QString& statement, const QVariantList& params,
                                  Connection& source, const QString& query, const QVariantList& queryParams)
{
    RowsCopy copy(target, source, query, queryParams);
    QList<QVariantList> rows;
    copy.Run(statement, params, nullptr, &rows);
    return rows;
}

int CopyRows(Connection& target, const QString& table, const QStringList& match, Connection& source,
             const QString& query, const QVariantList& params)
{
    RowsCopy copy(target, source, query, params);
    // No row to copy: the target is not looked at (it may lack the table).
    if (!copy.HasRows())
        return 0;
    // The statements, made once for the query's columns (the query on the
    // source's tables as they are) and the target's key.
    QHash<QString, QString>& derived = target.Cache()->derived;
    const QString key = QStringLiteral("copy\x01") + table + QLatin1Char('\x01') + match.join(QLatin1Char('\x01'))
                        + QLatin1Char('\x02') + QString::number(source.SchemaStamp()) + QLatin1Char('\x02') + query;
    QString statements = derived.value(key);
    if (statements.isEmpty()) {
        const QStringList columns = copy.Columns();
        QStringList names;
        QStringList values;
        QStringList sets;    // the columns an overwrite sets: all but the matched ones
        QStringList changed; // and whether one of them changes
        QStringList matched;
        for (int c = 0; c < columns.size(); ++c) {
            names << QuoteIdentifier(columns.at(c));
            values << QStringLiteral("c%1").arg(c);
            if (match.contains(columns.at(c), Qt::CaseInsensitive)) {
                matched << QStringLiteral("m.%1 = s.c%2").arg(names.last()).arg(c);
                continue;
            }
            sets << QStringLiteral("%1 = excluded.%1").arg(names.last());
            changed << QStringLiteral("%1 IS NOT excluded.%1 COLLATE BINARY").arg(names.last());
        }
        if (matched.size() != match.size())
            throw DbError(SQLITE_ERROR, QStringLiteral("no such column: %1").arg(match.join(QStringLiteral(", "))),
                          query);
        const QString quotedTable = QuoteIdentifier(table);
        const QString insert =
            QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM vorn_rows AS s")
                .arg(quotedTable, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
        if (match.isEmpty()) {
            statements = insert;
        } else if (SameColumns(match, PrimaryKeyOf(target, table))) {
            // Matched on the key: one statement adds the row or overwrites the
            // columns the source has where one of them changes.
            QStringList quotedKeys;
            for (const QString& k : match)
                quotedKeys << QuoteIdentifier(k);
            statements = insert
                         + QStringLiteral(" WHERE true ON CONFLICT (%1) DO ").arg(quotedKeys.join(QStringLiteral(", ")))
                         + (sets.isEmpty() ? QStringLiteral("NOTHING")
                                           : QStringLiteral("UPDATE SET ") + sets.join(QStringLiteral(", "))
                                                 + QStringLiteral(" WHERE ") + changed.join(QStringLiteral(" OR ")));
        } else {
            // Otherwise the first matching row is overwritten, then the rows
            // that match none are added.
            QStringList overwrite;
            QStringList differs;
            QStringList unequal; // the same, of the query ahead
            QStringList named;
            for (int c = 0; c < columns.size(); ++c) {
                named << QStringLiteral("c%1 AS %2").arg(c).arg(names.at(c));
                if (match.contains(columns.at(c), Qt::CaseInsensitive))
                    continue;
                overwrite << QStringLiteral("%1 = s.%1").arg(names.at(c));
                differs << QStringLiteral("%1.%2 IS NOT s.%2 COLLATE BINARY").arg(quotedTable, names.at(c));
                unequal << QStringLiteral(" OR t.%1 IS NOT s.c%2 COLLATE BINARY").arg(names.at(c)).arg(c);
            }
            QStringList found;
            for (const QString& k : match)
                found << QStringLiteral("m.%1 = s.%1").arg(QuoteIdentifier(k));
            const QString first = QStringLiteral("(SELECT m.rowid FROM %1 AS m WHERE %2 ORDER BY m.rowid LIMIT 1)")
                                      .arg(quotedTable, found.join(QStringLiteral(" AND ")));
            const QString update =
                overwrite.isEmpty()
                    ? QString()
                    : QStringLiteral("WITH s AS MATERIALIZED (SELECT %1 FROM vorn_rows) UPDATE %2 SET %3 FROM s WHERE "
                                     "%2.rowid = %4 AND (%5)")
                          .arg(named.join(QStringLiteral(", ")), quotedTable, overwrite.join(QStringLiteral(", ")),
                               first, differs.join(QStringLiteral(" OR ")));
            // A query ahead: whether a row matches none or differs from the
            // first it matches; without one neither statement writes.
            const QString check =
                QStringLiteral("SELECT 1 FROM vorn_rows AS s LEFT JOIN %1 AS t ON t.rowid = (SELECT m.rowid FROM %1 AS "
                               "m WHERE %2 ORDER BY m.rowid LIMIT 1) WHERE t.rowid IS NULL%3 LIMIT 1")
                    .arg(quotedTable, matched.join(QStringLiteral(" AND ")), unequal.join(QString()));
            statements = QLatin1Char('\x01') + check + QLatin1Char('\x01') + update + QLatin1Char('\x01') + insert
                         + QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM %1 AS m WHERE %2)")
                               .arg(quotedTable, matched.join(QStringLiteral(" AND ")));
        }
        derived.insert(key, statements);
    }
    // One statement, or (marked by a leading \x01) the query ahead, the
    // overwrite and the rows added.
    if (!statements.startsWith(QLatin1Char('\x01')))
        return copy.Run(statements, {});
    int rows = 0;
    for (const QString& statement : statements.split(QLatin1Char('\x01'), Qt::SkipEmptyParts)) {
        bool answered = false;
        rows = copy.Run(statement, {}, &answered);
        if (!answered && statement.startsWith(QLatin1String("SELECT ")))
            break;
    }
    return rows;
}

} // namespace ado
