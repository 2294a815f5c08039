#pragma once
// What the files of the database layer share and its callers do not see: the
// errors of SQLite, the statements kept for reuse, the values passed to and
// from statements, the watch of the query budget, the opening of files and
// the mode of a connection string. Included by platform/ado/*.cpp only.

#include "ado/Ado.h"

#include <sqlite3.h>

#include <QHash>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <list>
#include <memory>
#include <vector>

namespace ado {

// ---------------------------------------------------------------- errors (DbError.cpp)

QString ErrorText(sqlite3* db);
[[noreturn]] void Throw(sqlite3* db, int code, const QString& statement);

// ---------------------------------------------------------------- kept statements (Connection.cpp)

struct Connection::StatementCache {
    static constexpr int kLimit = 1024;
    // Stamps counted over every connection of the process (SchemaStamp).
    static quint64 NextGeneration()
    {
        static std::atomic<quint64> last{0};
        return ++last;
    }
    // Idle statements, most recently used first, and where each text's are.
    struct Idle {
        QString key;
        sqlite3_stmt* stmt;
        bool mayChangeSchema; // SQLite met an action that may change the tables in preparing it
    };
    std::list<Idle> order;
    QHash<QString, std::vector<std::list<Idle>::iterator>> idle;
    // Statement texts the layer derives from a record set's source (its rowid
    // form, its inserts, its read-back), so that they are built once.
    QHash<QString, QString> derived;
    // The fields (names, declared types, origins) of each statement text.
    QHash<QString, std::vector<Field>> fields;
    // The schema version all of the above was made under, and how often the
    // cache has been emptied: a statement taken out before that is not kept.
    qint64 schemaVersion = -1;
    quint64 generation = NextGeneration();

    // An idle statement kept under the key, or none.
    sqlite3_stmt* Take(const QString& key, bool& mayChangeSchema)
    {
        auto it = idle.find(key);
        if (it == idle.end() || it->empty())
            return nullptr;
        const auto entry = it->back();
        it->pop_back();
        if (it->empty())
            idle.erase(it);
        sqlite3_stmt* stmt = entry->stmt;
        mayChangeSchema = entry->mayChangeSchema;
        order.erase(entry);
        return stmt;
    }
    // Keeps a statement that is done with (reset, bindings cleared); the one
    // used longest ago goes when the cache is full.
    void Give(const QString& key, sqlite3_stmt* stmt, bool mayChangeSchema)
    {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (static_cast<int>(order.size()) >= kLimit) {
            const auto oldest = std::prev(order.end());
            auto list = idle.find(oldest->key);
            if (list != idle.end()) {
                list->erase(std::find(list->begin(), list->end(), oldest));
                if (list->empty())
                    idle.erase(list);
            }
            sqlite3_finalize(oldest->stmt);
            order.erase(oldest);
        }
        order.push_front(Idle{key, stmt, mayChangeSchema});
        idle[key].push_back(order.begin());
    }
    int Count() const { return static_cast<int>(order.size()); }
    void Clear()
    {
        generation = NextGeneration();
        derived.clear();
        fields.clear();
        for (const Idle& entry : order)
            sqlite3_finalize(entry.stmt);
        order.clear();
        idle.clear();
    }
};

// How a statement is kept for reuse: in the connection's cache by its text;
// apart from those (a query of a text written outside the program, prepared
// while the connection refuses anything but reading); or not at all.
enum class Keep { ByText, AsQuery, No };

// A prepared statement: taken from the connection's cache when one of the
// same text is idle there, and given back (reset, bindings cleared) when done,
// so that no kept statement holds a read open on the file.
class Statement {
public:
    Statement(Connection& conn, const QString& sql, Keep keep = Keep::ByText)
        : m_conn(conn), m_cache(keep == Keep::No ? nullptr : conn.Cache()), m_sql(sql)
    {
        if (m_cache) {
            m_generation = m_cache->generation;
            m_key = keep == Keep::AsQuery ? QStringLiteral("\x01query\x01") + sql : sql;
            m_stmt = m_cache->Take(m_key, m_mayChangeSchema);
            if (m_stmt)
                return;
        }
        sqlite3* db = conn.ReadyHandle();
        const QByteArray utf8 = sql.toUtf8();
        const quint64 actions = conn.SchemaActions();
        const int rc =
            sqlite3_prepare_v3(db, utf8.constData(), utf8.size(), SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
        m_mayChangeSchema = conn.SchemaActions() != actions;
        if (rc != SQLITE_OK)
            Throw(db, rc, sql);
    }
    ~Statement()
    {
        if (!m_stmt)
            return;
        // It has run: what is kept is checked against the tables before its next use.
        if (m_mayChangeSchema)
            m_conn.SchemaMayHaveChanged();
        // One made before the tables changed is not kept.
        if (m_cache && m_cache->generation == m_generation)
            m_cache->Give(m_key, m_stmt, m_mayChangeSchema);
        else
            sqlite3_finalize(m_stmt);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_stmt; }
    const QString& sql() const { return m_sql; }

private:
    Connection& m_conn;
    Connection::StatementCache* m_cache;
    bool m_mayChangeSchema = false;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
    QString m_key;
    quint64 m_generation = 0;
};

inline QString QuoteIdentifier(const QString& name)
{
    return QStringLiteral("\"") + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\""))
           + QStringLiteral("\"");
}

// ---------------------------------------------------------------- values (Values.cpp)

void BindAll(sqlite3* db, const Statement& stmt, const QVariantList& params);
QVariant ColumnValue(sqlite3_stmt* stmt, int col);
int TypeFromValue(sqlite3_stmt* stmt, int col);
// Type codes of declared column types seen so far, so that opening a record
// set does not parse the same declarations again.
int TypeFromDeclaredBytes(const char* decl);

// ---------------------------------------------------------------- the query budget's watch (QueryBudget.cpp)

// The layer's monotonic clock, in nanoseconds.
qint64 ClockNs();

// How many virtual-machine steps SQLite runs between two looks at the clock.
constexpr int kStepsBetweenChecks = 1000;

class Connection::StepWatch {
public:
    explicit StepWatch(Connection& connection) : m_budget(connection.m_budget)
    {
        if (!m_budget.active)
            return;
        if (m_budget.exceeded || m_budget.spentNs > m_budget.limitNs)
            Stop(SQLITE_INTERRUPT);
        m_budget.since = ClockNs();
        m_timing = true;
    }
    ~StepWatch()
    {
        if (!m_timing)
            return;
        m_budget.spentNs += ClockNs() - m_budget.since;
        m_budget.since = -1;
    }
    StepWatch(const StepWatch&) = delete;
    StepWatch& operator=(const StepWatch&) = delete;

    bool Active() const { return m_timing; }
    // Counts the data of a row read; false when the set now holds more than the budget allows.
    bool Count(const std::vector<QVariant>& row)
    {
        constexpr qint64 kRowOverhead = 64; // the row's own vector and its allocation
        m_bytes += kRowOverhead;
        for (const QVariant& value : row) {
            m_bytes += static_cast<qint64>(sizeof(QVariant));
            if (value.typeId() == QMetaType::QString)
                m_bytes += 2 * static_cast<qint64>(value.toString().size());
            else if (value.typeId() == QMetaType::QByteArray)
                m_bytes += value.toByteArray().size();
        }
        if (m_bytes <= m_budget.bytes)
            return true;
        m_budget.exceeded = true;
        return false;
    }
    // Throws the error of a statement that failed; one the budget stopped says so.
    [[noreturn]] void Fail(sqlite3* db, int rc, const QString& sql)
    {
        if (m_timing && m_budget.exceeded && (rc == SQLITE_INTERRUPT || rc == SQLITE_TOOBIG))
            Stop(rc);
        Throw(db, rc, sql);
    }
    // SQLite's progress handler while a budget is active: nonzero stops the statement.
    static int OnProgress(void* connection)
    {
        Budget& budget = static_cast<Connection*>(connection)->m_budget;
        if (!budget.active || budget.since < 0 || budget.spentNs + (ClockNs() - budget.since) <= budget.limitNs)
            return 0;
        budget.exceeded = true;
        return 1;
    }

private:
    [[noreturn]] void Stop(int rc)
    {
        m_budget.exceeded = true;
        const QString message =
            rc == SQLITE_TOOBIG
                ? QStringLiteral("A query returned more than %1 MB and was stopped.")
                      .arg(QString::number(static_cast<double>(m_budget.bytes) / (1024.0 * 1024.0), 'g', 4))
                : QStringLiteral("A query ran longer than %1 seconds and was stopped.")
                      .arg(QString::number(static_cast<double>(m_budget.limitNs) / 1e9, 'g', 4));
        DbError error(rc, message);
        error.SetLimitReached();
        throw error;
    }

    Budget& m_budget;
    bool m_timing = false;
    qint64 m_bytes = 0;
};

// ---------------------------------------------------------------- opening files (FileOpening.cpp)

// Whether a database file's header marks it as in write-ahead-log mode.
bool InWalMode(const QString& path);
// How a file opened for reading only is opened so that nothing of it, nor
// of the log or journal beside it, ever changes: the flags, and the name to
// open (a private copy or an immutable URI where needed).
int ReadOnlyOpening(const QString& path, QByteArray& name, std::unique_ptr<QTemporaryDir>& privateCopy);
// Puts SQLite's opening of files in the hands of one that never waits on a
// pipe and opens nothing but regular files, once, before the process's first
// database is opened.
void OpenFilesWithoutWaiting();
// NotRegularFileRefusal for a file no connection of this process holds.
QString NotRegularFileRefusalOfClosedFile(const QString& path);

// ---------------------------------------------------------------- connection strings (ConnectionString.cpp)

// Whether a connection string asks for read access only: a Mode that names
// Read and no Write ("Mode=Read", "Mode=Read|Share Deny Write").
bool ReadOnlyMode(const QString& connectionString);

} // namespace ado
