#pragma once
// A small ADO-like database layer over SQLite: Connection, Recordset, Field and
// the ADO type codes. It is the only code of the application that talks to sqlite3.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class QTemporaryDir;

namespace ado {

enum ObjectState { adStateClosed = 0, adStateOpen = 1 };
enum CursorType { adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
enum LockType { adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3, adLockBatchOptimistic = 4 };

// ADO data type codes.
enum DataType {
    adEmpty = 0,
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adCurrency = 6,
    adDate = 7,
    adBSTR = 8,
    adBoolean = 11,
    adDecimal = 14,
    adTinyInt = 16,
    adUnsignedTinyInt = 17,
    adBigInt = 20,
    adLongVarBinary = 205,
    adChar = 129,
    adWChar = 130,
    adNumeric = 131,
    adVarChar = 200,
    adLongVarChar = 201,
    adVarWChar = 202,
    adLongVarWChar = 203,
};

// The ADO type code of a declared column type (Access type names such as
// TEXT(50), MEMO, BYTE, SHORT, LONG, SINGLE, DOUBLE, CURRENCY, DATETIME, YESNO).
int TypeFromDeclaration(const QString& declaredType);

// A database error: the SQLite result code, its message and the statement that failed.
class DbError : public std::runtime_error {
public:
    DbError(int code, const QString& message, const QString& statement = QString());
    int Code() const { return m_code; }
    const QString& Message() const { return m_message; }
    const QString& Statement() const { return m_statement; }
    // "message" or "message (statement)": what a user-facing box shows as the description.
    QString Description() const { return m_message; }
    // Whether the statement was stopped by the limits of a QueryBudget.
    bool LimitReached() const { return m_limitReached; }
    void SetLimitReached() { m_limitReached = true; }
    // The database file the error arose in, when known.
    const QString& File() const { return m_file; }
    void SetFile(const QString& file) { m_file = file; }

private:
    int m_code;
    QString m_message;
    QString m_statement;
    QString m_file;
    bool m_limitReached = false;
};

// The data source of a connection string: the value of "Data Source=", quoted
// or not. An unquoted value runs up to the next known keyword, so that a path
// holding a semicolon is taken whole.
QString DataSourceOf(const QString& connectionString);
// A path written as the data source of a connection string: quoted, with any
// quote in it doubled, so that DataSourceOf gives it back whole whatever it holds.
QString QuoteDataSource(const QString& path);
// The provider named in a connection string ("Microsoft.Jet.OLEDB.4.0"), or empty.
QString ProviderOf(const QString& connectionString);

// Whether path names a database file that a connection of this process holds
// open: the same file once links are resolved, or the same device and inode
// under another name (a hard link).
bool IsOpenDatabaseFile(const QString& path);

// Why the database file at path may not be opened because it, or the log,
// journal or shared memory file SQLite keeps beside it, is there but is not
// a regular file (a pipe, a device, a folder): "<name> is not a regular
// file."; empty otherwise. Looked at on an open descriptor, without waiting
// on a pipe; nothing is read. Connection::Open refuses such a file with it.
QString NotRegularFileRefusal(const QString& path);

// Providers can be switched off so that a test can make the first attempt fail.
void SetProviderAvailable(const QString& provider, bool available);

class Connection;

// The limits of statements that come from outside the program (an imported
// file's tables and views, a report template's queries), so that one that
// never ends, or returns without end, is stopped with a DbError that says so
// (LimitReached) instead of running on.
struct QueryLimits {
    int milliseconds = 15000;           // the time all statements of one budget may run together
    qint64 bytes = 256LL * 1024 * 1024; // the data one record set of the budget may hold
    // The largest log or journal beside a file opened for reading only that
    // is read with it (copied first); beside a larger one the file is not opened.
    qint64 logBytes = 64LL * 1024 * 1024;
};
QueryLimits OutsideQueryLimits();
// Tests make the limits small.
void SetOutsideQueryLimits(const QueryLimits& limits);

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the file named by the connection string's data source. The file
    // must exist and be a database; it is held exclusively until Close: a
    // second open of the same file, by this process or another, fails.
    // "Mode=Read" (without Write) opens it read-only: nothing of the file is
    // changed, nor of the log or journal beside it. A file with a log or
    // journal beside it is read from a private copy of them (so that what the
    // log holds is read too); a file in write-ahead-log mode without one as
    // immutable; any other file with other writers kept out.
    void Open(const QString& connectionString, const QString& userId = QString(), const QString& password = QString());
    void Close();
    int State() const { return m_db ? adStateOpen : adStateClosed; }
    const QString& ConnectionString() const { return m_connectionString; }
    // The file this connection holds (empty when closed).
    const QString& FilePath() const { return m_path; }
    bool IsReadOnly() const { return m_readOnly; }
    // How a commit reaches the disk. Durable, as every connection opens: a
    // commit that returned survives a power cut. Not durable: a commit waits
    // for no disk flush of its own, and a power cut may undo the last ones
    // but never damages the file (for a database written row by row).
    void SetDurableCommits(bool durable);
    // Whether a transaction is open on the connection.
    bool InTransaction() const;

    // Runs a statement with bound parameters; returns the number of rows changed.
    int Execute(const QString& sql, const QVariantList& params = {});
    // Runs a script of several statements without parameters (schema files).
    void ExecuteScript(const QString& sql);
    // Lets go of kept statements (done by the layer after a statement that changes tables).
    void ForgetStatements();
    // Writes the write-ahead log back into the database file, so the file can be copied on its own.
    void Checkpoint();

    // Creates an empty database file (fails if one exists).
    static void CreateFile(const QString& path);

    // A scalar SQL function of the program's own for the statements run on
    // this connection: it gets the statement's arguments (Null as a null
    // QVariant) and answers a value (a null QVariant for Null); an exception
    // it throws fails the statement.
    using SqlFunction = std::function<QVariant(const QVariantList& arguments)>;
    // Defines it on the open connection under name, for argCount arguments,
    // unless this connection has a function of that name of its own already.
    // It lasts until the connection is closed.
    void DefineFunction(const QByteArray& name, int argCount, SqlFunction function);

    sqlite3* Handle() const { return m_db; }
    // The handle with every setting of the connection in place (some are
    // made just before the first statement); statements are prepared on it.
    sqlite3* ReadyHandle();

    // While set, only statements that read can be prepared on the connection:
    // SELECT (with WITH and functions); anything else fails with SQLITE_AUTH.
    // Used by Recordset::OpenQuery.
    bool QueryOnly() const { return m_queryOnly; }

    // Prepared statements kept for reuse, by their text, with what the layer
    // learnt from them (fields, derived statements). They describe the tables
    // as they are: after any statement that SQLite found to create, change or
    // drop something, or to end or undo a transaction, the database's schema
    // version is read, and when it has moved since they were kept, they are
    // let go before the cache is handed out.
    struct StatementCache;
    StatementCache* Cache();
    // For the layer's statements: how many such actions SQLite has met in
    // preparing statements so far, and that one of them has now run.
    quint64 SchemaActions() const { return m_schemaActions; }
    void SchemaMayHaveChanged() { m_schemaCheckDue = true; }
    // A number that stands for this connection with its tables as they are
    // now: a new one after the tables change or the connection is opened
    // again, never the same for two connections of the process, so that
    // what is worked out of a database's tables can be kept under it.
    quint64 SchemaStamp();

private:
    // The time and data limits that the statements run under (QueryBudget).
    struct Budget {
        bool active = false;
        bool exceeded = false;
        qint64 limitNs = 0;
        qint64 bytes = 0;
        qint64 spentNs = 0;
        qint64 since = -1; // when the running statement started on the layer's clock; -1: none runs
    };
    // Times the stepping of one statement against the budget.
    class StepWatch;
    friend class QueryBudget;
    // The rows of another connection's statement that vorn_rows yields now
    // (RunOverRows), and whether the table is known to the connection.
    struct RowSource* m_rowSource = nullptr;
    bool m_rowsModule = false;
    friend class RowsCopy;
    friend class RowsInstalled;

    // The schema version of the main database; -1 when it cannot be read.
    qint64 SchemaVersion();
    // SQLite's authorizer: counts the actions that may change the tables and,
    // while the connection takes queries only, refuses all but reading.
    static int Authorize(void* connection, int action, const char*, const char*, const char*, const char*);
    quint64 m_schemaActions = 0;
    quint64 m_schemaActionsChecked = 0;
    bool m_schemaCheckDue = true;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_schemaVersion = nullptr; // PRAGMA schema_version, prepared once
    QByteArray m_pendingSetup;               // settings made before the first statement
    Budget m_budget;
    // The folder of the private copy a read-only connection reads, if any.
    std::unique_ptr<QTemporaryDir> m_privateCopy;
    std::unique_ptr<StatementCache> m_cache;
    QString m_connectionString;
    QString m_path;
    bool m_readOnly = false;
    bool m_queryOnly = false;
    QList<QByteArray> m_functions; // the names DefineFunction defined
    friend class Recordset;
};

// While it lives, the statements run on the connection share one budget of
// the outside limits: their running time together, and the data each record
// set holds. Once the time is spent every further statement fails at once.
// Budgets nest: an inner one counts on its own and the outer one goes on after it.
class QueryBudget {
public:
    explicit QueryBudget(Connection& connection);
    ~QueryBudget();
    QueryBudget(const QueryBudget&) = delete;
    QueryBudget& operator=(const QueryBudget&) = delete;
    // Whether a statement of this budget was stopped.
    bool Exceeded() const;

private:
    Connection& m_conn;
    Connection::Budget m_saved;
};

// All or nothing: the writes made on the connection while the object lives
// are kept by Commit; without it (an exception, a return) they are rolled
// back. Transactions nest (savepoints), so one may run inside another's.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Connection& m_conn;
    QString m_name;
    bool m_done = false;
};

using ConnectionPtr = std::shared_ptr<Connection>;
inline ConnectionPtr NewConnection()
{
    return std::make_shared<Connection>();
}

class Recordset;

class Field {
public:
    const QString& Name() const { return m_name; }
    int Type() const { return m_type; }
    QVariant Value() const;
    bool IsNull() const { return Value().isNull(); }
    void SetValue(const QVariant& value);
    Field& operator=(const QVariant& value)
    {
        SetValue(value);
        return *this;
    }

private:
    friend class Recordset;
    Recordset* m_owner = nullptr;
    int m_index = 0;
    QString m_name;
    QString m_table;  // origin table, for writes
    QString m_column; // origin column, for writes
    int m_type = adEmpty;
};

// A materialised record set. Rows added with AddNew/Update become part of the
// set, so a later MoveFirst or Find sees them.
class Recordset {
public:
    Recordset() = default;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    void Open(const QString& source, const ConnectionPtr& connection, CursorType cursor = adOpenForwardOnly,
              LockType lock = adLockReadOnly, const QVariantList& params = {});
    void Open(const QString& source, Connection& connection, CursorType cursor = adOpenForwardOnly,
              LockType lock = adLockReadOnly, const QVariantList& params = {});
    // Opens a read-only set for a statement written outside the program (a
    // report template's): only a statement that reads runs; one that would
    // change anything, attach a file or set a pragma fails with a DbError
    // (SQLITE_AUTH) before it runs. Such statements are kept for reuse apart
    // from the program's own, so a kept statement of the same text that was
    // prepared without that check is never taken for one.
    void OpenQuery(const QString& source, const ConnectionPtr& connection, const QVariantList& params = {});
    void Close();
    int State() const { return m_open ? adStateOpen : adStateClosed; }

    bool Bof() const;
    bool Eof() const;
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    int RecordCount() const;
    int AbsolutePosition() const { return m_pos + 1; }

    // Finds the next row, from the current one on, that meets a criterion of
    // the form "Column op value" (op one of = <> < > <= >= LIKE; value a
    // number, 'text' or #date#). Leaves the set at EOF when none does.
    void Find(const QString& criteria);

    void AddNew();
    void Update();
    void CancelUpdate();

    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    Field& Fields(int index);
    Field& Fields(const QString& name);
    Field& operator[](const QString& name) { return Fields(name); }
    Field& operator[](int index) { return Fields(index); }
    bool HasField(const QString& name) const;
    QVariant Value(const QString& name) { return Fields(name).Value(); }

private:
    friend class Field;
    QVariant CurrentValue(int index) const;
    void SetCurrentValue(int index, const QVariant& value);
    void RequireRow() const;
    void RequireOpen() const;
    int FieldIndex(const QString& name) const;

    void OpenSet(const QString& source, Connection& connection, LockType lock, const QVariantList& params,
                 bool queryOnly);

    Connection* m_conn = nullptr;
    ConnectionPtr m_connHold;
    QString m_source;
    bool m_open = false;
    bool m_readOnly = true;
    std::vector<Field> m_fields;
    std::vector<std::vector<QVariant>> m_rows;
    std::vector<qint64> m_rowIds; // rowid of each row when the set is updatable
    bool m_hasRowIds = false;
    int m_pos = 0; // index of the current row; -1 = BOF, size = EOF
    bool m_editing = false;
    bool m_adding = false;
    std::vector<QVariant> m_buffer;
    std::vector<bool> m_dirty;
    // Statements of the last insert and of reading a row back, kept for the next row.
    std::vector<bool> m_lastInsertMask;
    QString m_lastInsertSql;
    QString m_rereadSql;
};

// Runs `statement` (a statement of the program's, with `params`) on `target`
// while the table vorn_rows of that connection yields the rows that `query`
// (with `queryParams`) returns on `source`, its columns as c0, c1, ... in
// the query's order (at most 64): one INSERT ... SELECT over vorn_rows
// copies a table's rows from one connection's database into another's, its
// values as they are stored, changed on the way as the statement says.
// Returns the number of rows the query gave. The query runs under the
// source's QueryBudget, if one is active, and the statement under the
// target's; a failure of either passes to the caller as a DbError (one that
// a budget stopped says so), and both connections stay usable.
int RunOverRows(Connection& target, const QString& statement, const QVariantList& params, Connection& source,
                const QString& query, const QVariantList& queryParams = {});

// Runs a query of `target` over the rows of `query` on `source`, as
// RunOverRows runs a statement, and returns the rows it gives, each value
// as it is stored (an integer, a real, a text, bytes or Null).
QList<QVariantList> QueryOverRows(Connection& target, const QString& statement, const QVariantList& params,
                                  Connection& source, const QString& query, const QVariantList& queryParams = {});

// Whether the connection's table has the columns as its primary key, in any order.
bool KeyedBy(Connection& conn, const QString& table, const QStringList& columns);

// Copies the rows that `query` (a SELECT over one table, with its bound
// parameters) returns on `source` into `table` of `target`, column by column
// by name, each value as it is stored: a row overwrites the target row whose
// `match` columns hold the same values, or is added when there is none (with
// no match columns every row is added); a target row that holds the row's
// values already is not written. Target columns that the source lacks keep
// their values; a source column that the target lacks is an error, and then
// nothing is written. Returns the number of rows copied. Source and target
// are two connections (RunOverRows).
int CopyRows(Connection& target, const QString& table, const QStringList& match, Connection& source,
             const QString& query, const QVariantList& params = {});

// Converts a value as the layer stores it for a column of the given type.
QVariant ValueForType(const QVariant& stored, int type);

} // namespace ado
