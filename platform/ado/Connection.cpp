// The connection: opening and holding a database file, running statements
// on it, and the statements it keeps for reuse.

#include "ado/AdoInternal.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QTemporaryDir>

#include <optional>

#include <sys/stat.h>

namespace ado {

namespace {

// The registries below live until the process ends and are never destroyed:
// connections held by globals close during static destruction and still use them.
QMutex& RegistryMutex()
{
    static QMutex* mutex = new QMutex;
    return *mutex;
}

// Files held open by this process, by canonical path.
QSet<QString>& OpenFiles()
{
    static QSet<QString>* files = new QSet<QString>;
    return *files;
}

// Device and inode of each file in OpenFiles(), taken when it was opened, so
// that the file is known under any other name too.
struct FileId {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileId& other) const { return device == other.device && inode == other.inode; }
};
QHash<QString, FileId>& OpenFileIds()
{
    static QHash<QString, FileId>* ids = new QHash<QString, FileId>;
    return *ids;
}

std::optional<FileId> IdOfFile(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileId{static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino)};
}

QSet<QString>& UnavailableProviders()
{
    static QSet<QString>* providers = new QSet<QString>;
    return *providers;
}

} // namespace

// The authorizer of every connection. It sees every action of a statement
// as SQLite prepares it: all but reading and writing rows may change the
// tables (creating, altering, dropping; a transaction that ends or is undone
// may take a change back). While the connection is query-only, only reading
// is allowed.
int Connection::Authorize(void* connection, int action, const char*, const char*, const char*, const char*)
{
    auto* conn = static_cast<Connection*>(connection);
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE: return SQLITE_OK;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE: break;
    default: ++conn->m_schemaActions; break;
    }
    return conn->QueryOnly() ? SQLITE_DENY : SQLITE_OK;
}

void SetProviderAvailable(const QString& provider, bool available)
{
    QMutexLocker lock(&RegistryMutex());
    if (available)
        UnavailableProviders().remove(provider.toLower());
    else
        UnavailableProviders().insert(provider.toLower());
}

// ---------------------------------------------------------------- Connection

Connection::Connection() = default;

Connection::~Connection()
{
    Close();
}

void Connection::Open(const QString& connectionString, const QString& /*userId*/, const QString& /*password*/)
{
    if (m_db)
        throw DbError(SQLITE_MISUSE, QStringLiteral("Operation is not allowed when the object is open."));

    const QString provider = ProviderOf(connectionString);
    {
        QMutexLocker lock(&RegistryMutex());
        if (UnavailableProviders().contains(provider.toLower()))
            throw DbError(SQLITE_CANTOPEN,
                          QStringLiteral("Provider cannot be found. It may not be properly installed."));
    }

    const QString path = DataSourceOf(connectionString);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("Could not find file '%1'.").arg(path));
    const QString canonical = info.canonicalFilePath();
    OpenFilesWithoutWaiting();

    {
        // The same file under another name (a hard link) is the same file.
        // Looked at before the file is opened at all: closing a descriptor
        // of a file lets go of the locks this process holds on it.
        const std::optional<FileId> id = IdOfFile(canonical);
        QMutexLocker lock(&RegistryMutex());
        bool inUse = OpenFiles().contains(canonical);
        for (auto open = OpenFileIds().cbegin(); !inUse && id && open != OpenFileIds().cend(); ++open)
            inUse = *open == *id;
        if (inUse)
            throw DbError(SQLITE_BUSY, QStringLiteral("The file '%1' is already in use.").arg(path));
        OpenFiles().insert(canonical);
    }
    if (const QString notRegular = NotRegularFileRefusalOfClosedFile(path); !notRegular.isEmpty()) {
        QMutexLocker lock(&RegistryMutex());
        OpenFiles().remove(canonical);
        throw DbError(SQLITE_CANTOPEN, notRegular);
    }

    const bool readOnly = ReadOnlyMode(connectionString);
    sqlite3* db = nullptr;
    std::unique_ptr<QTemporaryDir> privateCopy;
    auto fail = [&](int code, const QString& message) {
        if (db)
            sqlite3_close_v2(db);
        privateCopy.reset();
        QMutexLocker lock(&RegistryMutex());
        OpenFiles().remove(canonical);
        throw DbError(code, message);
    };
    QByteArray nativePath = QFile::encodeName(canonical);
    int flags = SQLITE_OPEN_READWRITE;
    if (readOnly) {
        try {
            flags = ReadOnlyOpening(canonical, nativePath, privateCopy);
        } catch (const DbError& e) {
            fail(e.Code(), e.Message());
        }
    }
    // A connection serves the program's one thread only: no locking of each call.
    // File names given as URIs ("file:...?mode=ro") are read as such, in an
    // ATTACH too; the paths opened here are absolute and never one.
    int rc = sqlite3_open_v2(nativePath.constData(), &db, flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK)
        fail(rc, ErrorText(db));

    sqlite3_busy_timeout(db, 0);
    sqlite3_extended_result_codes(db, 0);
    // Hold the file exclusively for the life of the connection; the first
    // write below takes the lock and fails at once when another process holds it.
    // Setting the journal mode or the synchronous level makes SQLite read the
    // whole schema: a file in write-ahead-log mode already keeps it, and the
    // level is set before the first statement, so that a database opened and
    // not used costs no more than its lock.
    static const char* const setup = "PRAGMA locking_mode=EXCLUSIVE;"
                                     "PRAGMA foreign_keys=OFF;"
                                     "BEGIN EXCLUSIVE; COMMIT;";
    static const char* const walSetup = "PRAGMA locking_mode=EXCLUSIVE;"
                                        "PRAGMA journal_mode=WAL;"
                                        "PRAGMA foreign_keys=OFF;"
                                        "BEGIN EXCLUSIVE; COMMIT;";
    // Read-only: the journal stays as the file has it; the first read takes
    // the shared lock, which exclusive mode keeps, so no other writer comes in.
    static const char* const readOnlySetup = "PRAGMA locking_mode=EXCLUSIVE;"
                                             "PRAGMA foreign_keys=OFF;"
                                             "PRAGMA query_only=ON;"
                                             "BEGIN; SELECT COUNT(*) FROM sqlite_master; COMMIT;";
    char* err = nullptr;
    rc = sqlite3_exec(db, readOnly ? readOnlySetup : InWalMode(canonical) ? setup : walSetup, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        QString message = err ? QString::fromUtf8(err) : ErrorText(db);
        sqlite3_free(err);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            message = QStringLiteral("The file '%1' is already in use.").arg(path);
        else if (rc == SQLITE_NOTADB)
            message = QStringLiteral("Unrecognized database format '%1'.").arg(path);
        // SQLite opens a file it may not write for reading only, and then
        // fails on the first write with a code that does not say why.
        else if (!readOnly && sqlite3_db_readonly(db, "main") == 1)
            message = QStringLiteral("The file '%1' is read-only.  The program must be able to write to it.").arg(path);
        else if (rc == SQLITE_CORRUPT)
            message = QStringLiteral("The file '%1' is damaged.").arg(path);
        else if (rc == SQLITE_IOERR)
            message =
                QStringLiteral("The file '%1' could not be read: it is damaged, or the disk it is on could not be "
                               "read.")
                    .arg(path);
        fail(rc, message);
    }

    sqlite3_set_authorizer(db, &Connection::Authorize, this);
    // Commits are durable until the program says otherwise (SetDurableCommits).
    m_pendingSetup = readOnly ? QByteArray() : QByteArrayLiteral("PRAGMA synchronous=FULL;");
    if (const std::optional<FileId> id = IdOfFile(canonical)) {
        QMutexLocker lock(&RegistryMutex());
        OpenFileIds().insert(canonical, *id);
    }
    m_db = db;
    m_privateCopy = std::move(privateCopy);
    m_cache = std::make_unique<StatementCache>();
    m_schemaCheckDue = true;
    m_path = canonical;
    m_readOnly = readOnly;
    m_connectionString = connectionString;
}

sqlite3* Connection::ReadyHandle()
{
    if (m_db && !m_pendingSetup.isEmpty()) {
        const QByteArray setup = m_pendingSetup;
        m_pendingSetup.clear();
        char* err = nullptr;
        const int rc = sqlite3_exec(m_db, setup.constData(), nullptr, nullptr, &err);
        const QString message = err ? QString::fromUtf8(err) : ErrorText(m_db);
        sqlite3_free(err);
        if (rc != SQLITE_OK)
            throw DbError(rc, message, QString::fromUtf8(setup));
    }
    return m_db;
}

bool IsOpenDatabaseFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    const std::optional<FileId> id = IdOfFile(path);
    QMutexLocker lock(&RegistryMutex());
    if (OpenFiles().contains(info.canonicalFilePath()))
        return true;
    if (!id)
        return false;
    for (const FileId& open : std::as_const(OpenFileIds()))
        if (open == *id)
            return true;
    return false;
}

void Connection::Close()
{
    if (!m_db)
        return;
    if (m_cache)
        m_cache->Clear();
    m_cache.reset();
    sqlite3_finalize(m_schemaVersion);
    m_schemaVersion = nullptr;
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_functions.clear();
    m_pendingSetup.clear();
    m_privateCopy.reset();
    QMutexLocker lock(&RegistryMutex());
    OpenFiles().remove(m_path);
    OpenFileIds().remove(m_path);
    m_path.clear();
    m_readOnly = false;
}

namespace {

QVariant ArgumentValue(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qlonglong>(sqlite3_value_int64(value)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(value));
    case SQLITE_TEXT:
        return QVariant(
            QString(reinterpret_cast<const QChar*>(sqlite3_value_text16(value)), sqlite3_value_bytes16(value) / 2));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value)));
    default: return QVariant();
    }
}

void CallFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    const auto* function = static_cast<const Connection::SqlFunction*>(sqlite3_user_data(context));
    QVariantList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments << ArgumentValue(argv[i]);
    QVariant result;
    try {
        result = (*function)(arguments);
    } catch (const std::exception& e) {
        sqlite3_result_error(context, e.what(), -1);
        return;
    }
    if (result.isNull() || !result.isValid()) {
        sqlite3_result_null(context);
        return;
    }
    switch (result.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: sqlite3_result_double(context, result.toDouble()); break;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong: sqlite3_result_int64(context, result.toLongLong()); break;
    default: {
        const QString text = result.toString();
        sqlite3_result_text16(context, text.utf16(), static_cast<int>(text.size() * 2), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

void Connection::DefineFunction(const QByteArray& name, int argCount, SqlFunction function)
{
    if (!m_db)
        throw DbError(SQLITE_MISUSE, QStringLiteral("Operation is not allowed when the object is closed."));
    if (m_functions.contains(name))
        return;
    // SQLite owns the function from here on: it deletes it when the
    // connection closes, or at once when it cannot define it.
    auto* held = new SqlFunction(std::move(function));
    const int rc = sqlite3_create_function_v2(m_db, name.constData(), argCount, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                              held, &CallFunction, nullptr, nullptr,
                                              [](void* owned) { delete static_cast<SqlFunction*>(owned); });
    if (rc != SQLITE_OK)
        Throw(m_db, rc, QString::fromLatin1(name));
    m_functions << name;
}

void Connection::SetDurableCommits(bool durable)
{
    if (!m_db)
        throw DbError(SQLITE_MISUSE, QStringLiteral("Operation is not allowed when the object is closed."));
    const char* pragma = durable ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
    // Not used yet: the level is set with the first statement.
    if (!m_pendingSetup.isEmpty()) {
        m_pendingSetup = QByteArray(pragma) + ';';
        return;
    }
    const int rc = sqlite3_exec(m_db, pragma, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        Throw(m_db, rc, QString::fromLatin1(pragma));
}

bool Connection::InTransaction() const
{
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

int Connection::Execute(const QString& sql, const QVariantList& params)
{
    if (!m_db)
        throw DbError(SQLITE_MISUSE, QStringLiteral("Operation is not allowed when the object is closed."), sql);
    int changes = 0;
    {
        Statement stmt(*this, sql);
        BindAll(m_db, stmt, params);
        StepWatch watch(*this);
        int rc;
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            watch.Fail(m_db, rc, sql);
        changes = sqlite3_changes(m_db);
    }
    return changes;
}

void Connection::ExecuteScript(const QString& sql)
{
    if (!m_db)
        throw DbError(SQLITE_MISUSE, QStringLiteral("Operation is not allowed when the object is closed."), sql);
    // A script may change tables: statements kept from before are let go.
    ForgetStatements();
    char* err = nullptr;
    const int rc = sqlite3_exec(ReadyHandle(), sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString message = err ? QString::fromUtf8(err) : ErrorText(m_db);
        sqlite3_free(err);
        throw DbError(rc, message, sql.left(2000));
    }
}

qint64 Connection::SchemaVersion()
{
    if (!m_db)
        return -1;
    if (!m_schemaVersion) {
        // The program's own statement: prepared also while the connection
        // takes queries only.
        const bool queryOnly = m_queryOnly;
        m_queryOnly = false;
        const int rc = sqlite3_prepare_v3(ReadyHandle(), "PRAGMA main.schema_version", -1, SQLITE_PREPARE_PERSISTENT,
                                          &m_schemaVersion, nullptr);
        m_queryOnly = queryOnly;
        if (rc != SQLITE_OK) {
            sqlite3_finalize(m_schemaVersion);
            m_schemaVersion = nullptr;
            return -1;
        }
    }
    const qint64 version =
        sqlite3_step(m_schemaVersion) == SQLITE_ROW ? sqlite3_column_int64(m_schemaVersion, 0) : qint64(-1);
    sqlite3_reset(m_schemaVersion);
    return version;
}

Connection::StatementCache* Connection::Cache()
{
    if (!m_cache)
        return nullptr;
    // Read again after a statement that may have changed the tables has run,
    // or SQLite has met such an action since (a statement prepared anew).
    if (!m_schemaCheckDue && m_schemaActions == m_schemaActionsChecked)
        return m_cache.get();
    const qint64 version = SchemaVersion();
    m_schemaActionsChecked = m_schemaActions;
    // A version that cannot be read keeps nothing, and is read again next time.
    m_schemaCheckDue = version < 0;
    if (version < 0 || version != m_cache->schemaVersion) {
        m_cache->Clear();
        m_cache->schemaVersion = version;
    }
    return m_cache.get();
}

quint64 Connection::SchemaStamp()
{
    StatementCache* cache = Cache();
    return cache ? cache->generation : 0;
}

void Connection::ForgetStatements()
{
    // Kept statements and the fields read from them describe the tables as
    // they were; after a change of tables they are made afresh.
    if (m_cache)
        m_cache->Clear();
}

void Connection::Checkpoint()
{
    if (!m_db)
        return;
    const int rc = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK)
        Throw(m_db, rc, QStringLiteral("checkpoint"));
}

void Connection::CreateFile(const QString& path)
{
    if (QFileInfo::exists(path))
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("The file '%1' already exists.").arg(path));
    OpenFilesWithoutWaiting();
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = ErrorText(db);
        sqlite3_close_v2(db);
        throw DbError(rc, message);
    }
    // An empty file is not yet a database: give it a header.
    char* err = nullptr;
    const int rc2 = sqlite3_exec(db, "PRAGMA user_version=1;", nullptr, nullptr, &err);
    sqlite3_free(err);
    sqlite3_close_v2(db);
    if (rc2 != SQLITE_OK)
        throw DbError(rc2, QStringLiteral("Could not create '%1'.").arg(path));
}

} // namespace ado
