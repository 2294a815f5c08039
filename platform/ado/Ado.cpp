#include "ado/Ado.h"

#include "sys/System.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <optional>

#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <list>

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

QString ErrorText(sqlite3* db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

[[noreturn]] void Throw(sqlite3* db, int code, const QString& statement)
{
    // SQLite's "database or disk is full" is about the disk, where the program's files are written.
    DbError error(code, code == SQLITE_FULL ? sys::FileErrorText(ENOSPC) : ErrorText(db), statement);
    if (db)
        if (const char* file = sqlite3_db_filename(db, "main"))
            error.SetFile(QString::fromUtf8(file));
    throw error;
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

struct Connection::StatementCache {
    static constexpr int kLimit = 1024;
    // Idle statements, most recently used first, and where each text's are.
    struct Idle {
        QString key;
        sqlite3_stmt* stmt;
        bool mayChangeSchema; // SQLite met an action that may change the tables in preparing it
    };
    std::list<Idle> order;
    QHash<QString, std::vector<std::list<Idle>::iterator>> idle;
    // Stamps counted over every connection of the process (SchemaStamp).
    static quint64 NextGeneration()
    {
        static std::atomic<quint64> last{0};
        return ++last;
    }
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

namespace {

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

void BindValue(sqlite3* db, sqlite3_stmt* stmt, int index, const QVariant& value, const QString& sql)
{
    int rc = SQLITE_OK;
    if (value.isNull() || !value.isValid()) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool: rc = sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0); break;
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar: rc = sqlite3_bind_int64(stmt, index, value.toLongLong()); break;
        case QMetaType::Double:
        case QMetaType::Float: rc = sqlite3_bind_double(stmt, index, value.toDouble()); break;
        case QMetaType::QDateTime:
            rc = sqlite3_bind_text16(stmt, index,
                                     value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).utf16(), -1,
                                     SQLITE_TRANSIENT);
            break;
        case QMetaType::QDate:
            rc = sqlite3_bind_text16(stmt, index, value.toDate().toString(QStringLiteral("yyyy-MM-dd")).utf16(), -1,
                                     SQLITE_TRANSIENT);
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob(stmt, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QString text = value.toString();
            rc = sqlite3_bind_text16(stmt, index, text.utf16(), static_cast<int>(text.size() * 2), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        Throw(db, rc, sql);
}

void BindAll(sqlite3* db, const Statement& stmt, const QVariantList& params)
{
    const int expected = sqlite3_bind_parameter_count(stmt.get());
    if (expected != params.size())
        throw DbError(
            SQLITE_RANGE,
            QStringLiteral("The statement takes %1 parameters but %2 were given.").arg(expected).arg(params.size()),
            stmt.sql());
    for (int i = 0; i < params.size(); ++i)
        BindValue(db, stmt.get(), i + 1, params.at(i), stmt.sql());
}

QVariant ColumnValue(sqlite3_stmt* stmt, int col)
{
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, col)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt, col));
    case SQLITE_TEXT:
        return QVariant(QString(reinterpret_cast<const QChar*>(sqlite3_column_text16(stmt, col)),
                                sqlite3_column_bytes16(stmt, col) / 2));
    case SQLITE_BLOB:
        return QVariant(
            QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, col)), sqlite3_column_bytes(stmt, col)));
    default: return QVariant();
    }
}

int TypeFromValue(sqlite3_stmt* stmt, int col)
{
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER: return adInteger;
    case SQLITE_FLOAT: return adDouble;
    case SQLITE_TEXT: return adVarWChar;
    case SQLITE_BLOB: return adLongVarBinary;
    default: return adEmpty;
    }
}

// Keywords that may follow the data source in a connection string.
const char* const kFollowingKeys[] = {
    ";Mode=", ";Persist Security Info=", ";User ID=", ";Password=", ";Jet OLEDB:", ";Extended Properties=",
};

QString QuoteIdentifier(const QString& name)
{
    return QStringLiteral("\"") + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\""))
           + QStringLiteral("\"");
}

// Type codes of declared column types seen so far, so that opening a record
// set does not parse the same declarations again.
int TypeFromDeclaredBytes(const char* decl)
{
    static QHash<QByteArray, int>* known = new QHash<QByteArray, int>;
    const QByteArray key(decl);
    auto it = known->constFind(key);
    if (it != known->constEnd())
        return *it;
    const int type = TypeFromDeclaration(QString::fromUtf8(key));
    known->insert(key, type);
    return type;
}

// Whether a database file's header marks it as in write-ahead-log mode.
bool InWalMode(const QString& path)
{
    QFile file;
    if (!sys::OpenRegularFile(file, path, QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(20);
    return header.size() == 20 && header.startsWith("SQLite format 3") && header.at(18) == 2 && header.at(19) == 2;
}

// Whether a connection string asks for read access only: a Mode that names
// Read and no Write ("Mode=Read", "Mode=Read|Share Deny Write").
bool ReadOnlyMode(const QString& connectionString)
{
    // The mode follows the data source, which may itself hold ";Mode=".
    static const QString key = QStringLiteral(";Mode=");
    const int at = connectionString.lastIndexOf(key, -1, Qt::CaseInsensitive);
    if (at < 0)
        return false;
    const int end = connectionString.indexOf(QLatin1Char(';'), at + 1);
    const QString mode = connectionString.mid(at + key.size(), end < 0 ? -1 : end - at - key.size());
    bool read = false;
    for (const QString& part : mode.split(QLatin1Char('|'))) {
        const QString token = part.trimmed();
        if (token.compare(QStringLiteral("Read"), Qt::CaseInsensitive) == 0)
            read = true;
        else if (token.compare(QStringLiteral("Write"), Qt::CaseInsensitive) == 0
                 || token.compare(QStringLiteral("ReadWrite"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return read;
}

// ---------------------------------------------------------------- reading a file without changing it

const QString kPrivateCopyPrefix = QStringLiteral("vorn-readonly-");

// Removes the private copies that processes which have ended left behind
// (one killed while it read a file): their folders are named after the process.
void RemoveStalePrivateCopies()
{
    QDir temp(QDir::tempPath());
    const QStringList folders =
        temp.entryList({kPrivateCopyPrefix + QStringLiteral("*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& folder : folders) {
        bool ok = false;
        const qint64 pid = folder.mid(kPrivateCopyPrefix.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
        if (ok && pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            QDir(temp.filePath(folder)).removeRecursively();
    }
}

// A file read into the private copy: opened only as a regular file, and
// read up to the size it had when it was opened.
struct CopiedFile {
    QString suffix; // "" for the database file itself
    std::unique_ptr<QFile> file;
};

// Opens the file at path (a regular one, or refused with a message naming it).
std::unique_ptr<QFile> OpenForCopy(const QString& path)
{
    auto file = std::make_unique<QFile>();
    QString error;
    if (!sys::OpenRegularFile(*file, path, QIODevice::ReadOnly, true, &error))
        throw DbError(SQLITE_CANTOPEN, error);
    return file;
}

// A private copy of the open files (the database file and the log or
// journal beside it), in a folder of its own that goes with the connection.
std::unique_ptr<QTemporaryDir> MakePrivateCopy(const QString& path, const std::vector<CopiedFile>& files, QString& copy)
{
    RemoveStalePrivateCopies();
    auto folder = std::make_unique<QTemporaryDir>(
        QDir::temp().filePath(kPrivateCopyPrefix + QString::number(::getpid()) + QStringLiteral("-XXXXXX")));
    if (!folder->isValid())
        throw DbError(SQLITE_CANTOPEN,
                      QStringLiteral("The file '%1' could not be read: %2").arg(path, folder->errorString()));
    copy = folder->filePath(QStringLiteral("source.db"));
    for (const CopiedFile& source : files) {
        QFile target(copy + source.suffix);
        auto failed = [&](const QString& why) {
            return DbError(SQLITE_CANTOPEN,
                           QStringLiteral("The file '%1' could not be read: %2").arg(path + source.suffix, why));
        };
        if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw failed(target.errorString());
        // No more than the size it had when it was opened and measured.
        qint64 left = source.file->size();
        QByteArray buffer(qMin<qint64>(left, 1 << 20), Qt::Uninitialized);
        while (left > 0) {
            const qint64 n = source.file->read(buffer.data(), qMin<qint64>(left, buffer.size()));
            if (n < 0)
                throw failed(source.file->errorString());
            if (n == 0)
                break;
            if (!sys::WriteAll(target, QByteArray::fromRawData(buffer.constData(), static_cast<qsizetype>(n))))
                throw failed(sys::FileErrorText(target));
            left -= n;
        }
        if (!target.flush())
            throw failed(sys::FileErrorText(target));
    }
    return folder;
}

// How a file opened for reading only is opened so that nothing of it, nor
// of the log or journal beside it, ever changes: the flags, and the name to
// open (a private copy or an immutable URI where needed).
int ReadOnlyOpening(const QString& path, QByteArray& name, std::unique_ptr<QTemporaryDir>& privateCopy)
{
    std::vector<CopiedFile> logs;
    const qint64 mostLogBytes = OutsideQueryLimits().logBytes;
    for (const char* suffix : {"-wal", "-journal"}) {
        const QString logPath = path + QLatin1String(suffix);
        const QFileInfo log(logPath);
        if (!log.exists() && !log.isSymLink())
            continue;
        std::unique_ptr<QFile> file = OpenForCopy(logPath);
        // A log of any size would be copied whole (a sparse one of
        // gigabytes too): one larger than a project's work ever leaves is refused.
        if (file->size() > mostLogBytes)
            throw DbError(SQLITE_TOOBIG,
                          QStringLiteral("The log '%1' beside the file holds more than %2 MB, more than a project file "
                                         "leaves: the file was not opened.")
                              .arg(log.fileName())
                              .arg(mostLogBytes / (1024 * 1024)));
        logs.push_back({QLatin1String(suffix), std::move(file)});
    }
    if (!logs.empty()) {
        // What the log holds is part of the file: it is read too, in the
        // copy, where SQLite may merge or roll it back.
        logs.insert(logs.begin(), CopiedFile{QString(), OpenForCopy(path)});
        QString copy;
        privateCopy = MakePrivateCopy(path, logs, copy);
        name = QFile::encodeName(copy);
        return SQLITE_OPEN_READWRITE;
    }
    if (InWalMode(path)) {
        // Read-only, SQLite would still make a log beside it.
        name = QByteArrayLiteral("file:") + QFile::encodeName(path).toPercentEncoding("/")
               + QByteArrayLiteral("?immutable=1");
        return SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    }
    name = QFile::encodeName(path);
    return SQLITE_OPEN_READONLY;
}

// ---------------------------------------------------------------- SQLite's own opening of files

// SQLite opens the database file and the files beside it itself. Its
// opening of a name is made without waiting and refused on the descriptor
// unless that is a regular file, a folder (which it opens to flush it) or
// one of the two system devices it reads itself: a pipe or device under the
// name of a database, log or journal is never waited on nor read.
using OpenCall = int (*)(const char*, int, int);
OpenCall& SqliteOpen()
{
    static OpenCall call = nullptr;
    return call;
}

int OpenWithoutWaiting(const char* path, int flags, int mode)
{
    const int fd = SqliteOpen()(path, flags | O_NONBLOCK, mode);
    if (fd < 0)
        return fd;
    struct stat info {};
    const bool device = std::strcmp(path, "/dev/null") == 0 || std::strcmp(path, "/dev/urandom") == 0;
    if (::fstat(fd, &info) != 0 || !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode) || device)) {
        ::close(fd);
        errno = ENXIO;
        return -1;
    }
    if (!(flags & O_NONBLOCK))
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Puts OpenWithoutWaiting in the place of SQLite's opening of files, once,
// before the process's first database is opened.
void OpenFilesWithoutWaiting()
{
    static const bool installed = [] {
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        if (!vfs || vfs->iVersion < 3 || !vfs->xGetSystemCall || !vfs->xSetSystemCall)
            return false;
        SqliteOpen() = reinterpret_cast<OpenCall>(vfs->xGetSystemCall(vfs, "open"));
        return SqliteOpen()
               && vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&OpenWithoutWaiting))
                      == SQLITE_OK;
    }();
    (void)installed;
}

// The files SQLite keeps beside a database file.
const char* const kBesideSuffixes[] = {"-wal", "-journal", "-shm"};

bool IsTextType(int type)
{
    return type == adBSTR || type == adChar || type == adWChar || type == adVarChar || type == adLongVarChar
           || type == adVarWChar || type == adLongVarWChar;
}

} // namespace

int TypeFromDeclaration(const QString& declaredType)
{
    const QString t = declaredType.trimmed().toUpper();
    auto starts = [&t](const char* name) {
        const QString n = QString::fromLatin1(name);
        if (!t.startsWith(n))
            return false;
        return t.size() == n.size() || !t.at(n.size()).isLetterOrNumber();
    };
    if (starts("TEXT") || starts("VARCHAR") || starts("CHAR") || starts("NVARCHAR"))
        return adVarWChar;
    if (starts("MEMO") || starts("LONGTEXT") || starts("NOTE"))
        return adLongVarWChar;
    if (starts("BYTE"))
        return adUnsignedTinyInt;
    if (starts("SHORT") || starts("SMALLINT") || starts("INTEGER2"))
        return adSmallInt;
    if (starts("LONG") || starts("INTEGER") || starts("INT") || starts("COUNTER") || starts("AUTOINCREMENT"))
        return adInteger;
    if (starts("SINGLE") || starts("REAL") || starts("FLOAT4"))
        return adSingle;
    if (starts("DOUBLE") || starts("FLOAT") || starts("NUMBER"))
        return adDouble;
    if (starts("CURRENCY") || starts("MONEY"))
        return adCurrency;
    if (starts("DATETIME") || starts("DATE") || starts("TIME"))
        return adDate;
    if (starts("YESNO") || starts("BIT") || starts("BOOLEAN") || starts("LOGICAL"))
        return adBoolean;
    return adEmpty;
}

DbError::DbError(int code, const QString& message, const QString& statement)
    : std::runtime_error(
        (statement.isEmpty() ? message : message + QStringLiteral(" [") + statement + QStringLiteral("]"))
            .toStdString()),
      m_code(code), m_message(message), m_statement(statement)
{
}

QString DataSourceOf(const QString& connectionString)
{
    static const QString key = QStringLiteral("Data Source=");
    const int at = connectionString.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    const int start = at + key.size();
    if (start < connectionString.size() && connectionString.at(start) == QLatin1Char('"')) {
        // A doubled quote stands for one quote of the value. The closing quote
        // is the one that ends the string or is followed by the next keyword,
        // so a path holding a single quote is taken whole too.
        auto closesAt = [&connectionString](int q) {
            const QString rest = connectionString.mid(q + 1);
            bool atKey = rest.trimmed().isEmpty();
            for (const char* follow : kFollowingKeys)
                atKey = atKey || rest.startsWith(QString::fromLatin1(follow), Qt::CaseInsensitive);
            return atKey;
        };
        QString value;
        for (int i = start + 1; i < connectionString.size(); ++i) {
            const QChar c = connectionString.at(i);
            if (c == QLatin1Char('"')) {
                if (i + 1 < connectionString.size() && connectionString.at(i + 1) == QLatin1Char('"') && !closesAt(i)) {
                    value += c;
                    ++i;
                    continue;
                }
                if (closesAt(i))
                    return value;
            }
            value += c;
        }
        // No closing quote that ends the value: up to the first quote.
        const int close = connectionString.indexOf(QLatin1Char('"'), start + 1);
        return close < 0 ? connectionString.mid(start + 1) : connectionString.mid(start + 1, close - start - 1);
    }
    int end = connectionString.size();
    for (const char* follow : kFollowingKeys) {
        const int pos = connectionString.indexOf(QString::fromLatin1(follow), start, Qt::CaseInsensitive);
        if (pos >= 0 && pos < end)
            end = pos;
    }
    return connectionString.mid(start, end - start);
}

QString QuoteDataSource(const QString& path)
{
    return QStringLiteral("\"") + QString(path).replace(QLatin1Char('"'), QStringLiteral("\"\""))
           + QStringLiteral("\"");
}

QString ProviderOf(const QString& connectionString)
{
    // The first part, at the start or after a semicolon, that is "Provider="
    // after blanks; read without a pattern, which the start-up would compile
    // for its first connection.
    static const QLatin1String key("Provider=");
    for (QStringView part : QStringView(connectionString).split(QLatin1Char(';'))) {
        while (!part.isEmpty() && QLatin1String(" \t\n\v\f\r").contains(part.front()))
            part = part.sliced(1);
        if (part.startsWith(key, Qt::CaseInsensitive))
            return part.sliced(key.size()).trimmed().toString();
    }
    return QString();
}

namespace {

// NotRegularFileRefusal for a file no connection of this process holds:
// closing a descriptor of a file lets go of every lock the process holds
// on it, SQLite's included.
QString NotRegularFileRefusalOfClosedFile(const QString& path)
{
    for (const QString& suffix :
         QStringList{QString()} + QStringList{kBesideSuffixes[0], kBesideSuffixes[1], kBesideSuffixes[2]}) {
        const QString name = path + suffix;
        QFile file;
        QString error;
        if (sys::OpenRegularFile(file, name, QIODevice::ReadOnly, true, &error))
            continue;
        // Only what is there and is something else is refused here; a file
        // that is not there or may not be read is SQLite's to report.
        struct stat info {};
        if (::stat(QFile::encodeName(name).constData(), &info) == 0 && !S_ISREG(info.st_mode))
            return error;
    }
    return QString();
}

} // namespace

QString NotRegularFileRefusal(const QString& path)
{
    // A database this process holds open is a regular file, and is not
    // opened again here.
    return IsOpenDatabaseFile(path) ? QString() : NotRegularFileRefusalOfClosedFile(path);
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

// ---------------------------------------------------------------- limits of outside statements

namespace {

QueryLimits& Limits()
{
    static QueryLimits* limits = new QueryLimits;
    return *limits;
}

// The layer's monotonic clock, in nanoseconds.
qint64 ClockNs()
{
    static const QElapsedTimer* clock = [] {
        auto* timer = new QElapsedTimer;
        timer->start();
        return timer;
    }();
    return clock->nsecsElapsed();
}

// How many virtual-machine steps SQLite runs between two looks at the clock.
constexpr int kStepsBetweenChecks = 1000;

} // namespace

QueryLimits OutsideQueryLimits()
{
    return Limits();
}

void SetOutsideQueryLimits(const QueryLimits& limits)
{
    Limits() = limits;
}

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

QueryBudget::QueryBudget(Connection& connection) : m_conn(connection), m_saved(connection.m_budget)
{
    const QueryLimits limits = OutsideQueryLimits();
    Connection::Budget budget;
    budget.active = true;
    budget.limitNs = static_cast<qint64>(limits.milliseconds) * 1000000;
    budget.bytes = limits.bytes;
    m_conn.m_budget = budget;
    if (m_conn.m_db)
        sqlite3_progress_handler(m_conn.m_db, kStepsBetweenChecks, &Connection::StepWatch::OnProgress, &m_conn);
}

QueryBudget::~QueryBudget()
{
    m_conn.m_budget = m_saved;
    if (m_conn.m_db && !m_saved.active)
        sqlite3_progress_handler(m_conn.m_db, 0, nullptr, nullptr);
}

bool QueryBudget::Exceeded() const
{
    return m_conn.m_budget.exceeded;
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Connection& connection) : m_conn(connection)
{
    // One name serves every level: each statement names the innermost savepoint.
    m_name = QStringLiteral("vorn_tx");
    m_conn.Execute(QStringLiteral("SAVEPOINT ") + m_name);
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        m_conn.Execute(QStringLiteral("ROLLBACK TO ") + m_name);
        m_conn.Execute(QStringLiteral("RELEASE ") + m_name);
    } catch (const DbError&) {
        // The connection was lost: what it had not committed is gone with it.
    }
}

void Transaction::Commit()
{
    m_conn.Execute(QStringLiteral("RELEASE ") + m_name);
    m_done = true;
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

// ---------------------------------------------------------------- values

namespace {

// A stored integer as the layer reads it: an int where it fits, else whole,
// never wrapped into an int.
QVariant WholeInteger(const QVariant& stored)
{
    const qlonglong v = stored.toLongLong();
    return v >= INT_MIN && v <= INT_MAX ? QVariant(static_cast<int>(v)) : stored;
}

} // namespace

QVariant ValueForType(const QVariant& stored, int type)
{
    if (stored.isNull() || !stored.isValid())
        return QVariant();
    switch (type) {
    case adVarWChar:
    case adLongVarWChar:
    case adBSTR:
    case adChar:
    case adWChar:
    case adVarChar:
    case adLongVarChar: return stored.typeId() == QMetaType::QString ? stored : QVariant(stored.toString());
    case adBoolean:
        if (stored.typeId() == QMetaType::QString) {
            const QString s = stored.toString().trimmed();
            return QVariant(s.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0
                            || s.compare(QStringLiteral("yes"), Qt::CaseInsensitive) == 0 || (s.toDouble() != 0.0));
        }
        return QVariant(stored.toDouble() != 0.0);
    case adSmallInt:
    case adInteger:
    case adUnsignedTinyInt:
    case adTinyInt:
    case adBigInt:
        if (stored.typeId() == QMetaType::LongLong)
            return WholeInteger(stored);
        return stored; // text in a number column (a blank, say) is passed on as it is
    case adSingle:
    case adDouble:
    case adCurrency:
        if (stored.typeId() == QMetaType::LongLong || stored.typeId() == QMetaType::Double)
            return QVariant(stored.toDouble());
        return stored;
    case adDate:
        if (stored.typeId() == QMetaType::QString) {
            const QString s = stored.toString();
            QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (!dt.isValid())
                dt = QDateTime::fromString(s, Qt::ISODate);
            if (dt.isValid())
                return QVariant(dt);
            const QDate d = QDate::fromString(s, Qt::ISODate);
            if (d.isValid())
                return QVariant(d.startOfDay());
        }
        if (stored.typeId() == QMetaType::LongLong)
            return WholeInteger(stored);
        return stored;
    default: return stored.typeId() == QMetaType::LongLong ? WholeInteger(stored) : stored;
    }
}

// ---------------------------------------------------------------- Field

QVariant Field::Value() const
{
    return m_owner->CurrentValue(m_index);
}

void Field::SetValue(const QVariant& value)
{
    m_owner->SetCurrentValue(m_index, value);
}

// ---------------------------------------------------------------- Recordset

void Recordset::Open(const QString& source, const ConnectionPtr& connection, CursorType cursor, LockType lock,
                     const QVariantList& params)
{
    if (!connection)
        throw DbError(SQLITE_MISUSE, QStringLiteral("The connection cannot be used to perform this operation."),
                      source);
    Open(source, *connection, cursor, lock, params);
    m_connHold = connection;
}

void Recordset::Open(const QString& source, Connection& connection, CursorType /*cursor*/, LockType lock,
                     const QVariantList& params)
{
    OpenSet(source, connection, lock, params, false);
}

void Recordset::OpenQuery(const QString& source, const ConnectionPtr& connection, const QVariantList& params)
{
    if (!connection)
        throw DbError(SQLITE_MISUSE, QStringLiteral("The connection cannot be used to perform this operation."),
                      source);
    // A template's statement runs under the outside limits of its own.
    QueryBudget budget(*connection);
    OpenSet(source, *connection, adLockReadOnly, params, true);
    m_connHold = connection;
}

void Recordset::OpenSet(const QString& source, Connection& connection, LockType lock, const QVariantList& params,
                        bool queryOnly)
{
    if (m_open)
        throw DbError(SQLITE_MISUSE, QStringLiteral("Operation is not allowed when the object is open."), source);
    sqlite3* db = connection.Handle();
    if (!db)
        throw DbError(SQLITE_MISUSE, QStringLiteral("Operation is not allowed when the object is closed."), source);

    Close();
    const bool readOnly = (lock == adLockReadOnly);

    // A query written outside the program is prepared and run under the
    // authorizer's watch, and kept apart from the program's own statements:
    // a kept statement of the same text was prepared without that watch.
    struct QueryOnlyWhileOpening {
        Connection& conn;
        bool on;
        QueryOnlyWhileOpening(Connection& c, bool set) : conn(c), on(set)
        {
            if (on)
                conn.m_queryOnly = true;
        }
        ~QueryOnlyWhileOpening()
        {
            if (on)
                conn.m_queryOnly = false;
        }
        QueryOnlyWhileOpening(const QueryOnlyWhileOpening&) = delete;
        QueryOnlyWhileOpening& operator=(const QueryOnlyWhileOpening&) = delete;
    } queryOnlyGuard(connection, queryOnly);
    auto stmt = std::make_unique<Statement>(connection, source, queryOnly ? Keep::AsQuery : Keep::ByText);
    const int columns = sqlite3_column_count(stmt->get());

    // An updatable set over one table also reads each row's rowid, so that
    // changes to existing rows can be written back.
    bool withRowId = false;
    if (!readOnly && columns > 0) {
        QHash<QString, QString>& derived = connection.Cache()->derived;
        const QString key = QStringLiteral("rowid\x01") + source;
        auto known = derived.constFind(key);
        QString rewritten;
        if (known != derived.constEnd()) {
            rewritten = *known;
        } else {
            QString singleTable;
            bool oneTable = true;
            for (int c = 0; c < columns && oneTable; ++c) {
                const char* table = sqlite3_column_table_name(stmt->get(), c);
                const QString t = table ? QString::fromUtf8(table) : QString();
                if (t.isEmpty())
                    oneTable = false;
                else if (singleTable.isEmpty())
                    singleTable = t;
                else if (singleTable.compare(t, Qt::CaseInsensitive) != 0)
                    oneTable = false;
            }
            static const QRegularExpression selectHead(QStringLiteral("^\\s*SELECT\\s+(?!DISTINCT\\b)"),
                                                       QRegularExpression::CaseInsensitiveOption);
            const auto m = selectHead.match(source);
            if (oneTable && m.hasMatch())
                rewritten = source.left(m.capturedEnd()) + QuoteIdentifier(singleTable)
                            + QStringLiteral(".rowid AS __rowid__, ") + source.mid(m.capturedEnd());
            derived.insert(key, rewritten);
        }
        if (!rewritten.isEmpty()) {
            try {
                auto alt = std::make_unique<Statement>(connection, rewritten);
                if (sqlite3_column_count(alt->get()) == columns + 1) {
                    stmt = std::move(alt);
                    withRowId = true;
                }
            } catch (const DbError&) {
                // Not rewritable (an aliased table, say): the set can still add rows.
            }
        }
    }

    BindAll(db, *stmt, params);
    const int first = withRowId ? 1 : 0;
    auto& known = connection.Cache()->fields;
    auto fieldsOfStatement = known.find(stmt->sql());
    // The fields kept for the text describe this statement only if it has as many columns.
    if (fieldsOfStatement != known.end() && fieldsOfStatement->size() != static_cast<size_t>(columns)) {
        known.erase(fieldsOfStatement);
        fieldsOfStatement = known.end();
    }
    if (fieldsOfStatement == known.end()) {
        std::vector<Field> fields;
        fields.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            Field f;
            f.m_index = c;
            f.m_name = QString::fromUtf8(sqlite3_column_name(stmt->get(), c + first));
            const char* decl = sqlite3_column_decltype(stmt->get(), c + first);
            f.m_type = decl ? TypeFromDeclaredBytes(decl) : adEmpty;
            const char* table = sqlite3_column_table_name(stmt->get(), c + first);
            const char* origin = sqlite3_column_origin_name(stmt->get(), c + first);
            f.m_table = table ? QString::fromUtf8(table) : QString();
            f.m_column = origin ? QString::fromUtf8(origin) : QString();
            fields.push_back(f);
        }
        fieldsOfStatement = known.insert(stmt->sql(), std::move(fields));
    }
    m_fields = *fieldsOfStatement;
    for (Field& f : m_fields)
        f.m_owner = this;

    int rc;
    bool typesFromValues = false;
    Connection::StepWatch watch(connection);
    while ((rc = sqlite3_step(stmt->get())) == SQLITE_ROW) {
        std::vector<QVariant> row;
        row.reserve(static_cast<size_t>(columns));
        if (!typesFromValues) {
            for (int c = 0; c < columns; ++c)
                if (m_fields[static_cast<size_t>(c)].m_type == adEmpty)
                    m_fields[static_cast<size_t>(c)].m_type = TypeFromValue(stmt->get(), c + first);
            typesFromValues = true;
        }
        for (int c = 0; c < columns; ++c)
            row.push_back(ColumnValue(stmt->get(), c + first));
        if (withRowId)
            m_rowIds.push_back(sqlite3_column_int64(stmt->get(), 0));
        if (watch.Active() && !watch.Count(row)) {
            rc = SQLITE_TOOBIG;
            break;
        }
        m_rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        m_rows.clear();
        m_rowIds.clear();
        m_fields.clear();
        watch.Fail(db, rc, source);
    }
    m_hasRowIds = withRowId;

    m_conn = &connection;
    m_source = source;
    m_readOnly = readOnly;
    m_open = true;
    m_pos = 0;
}

void Recordset::Close()
{
    m_open = false;
    m_conn = nullptr;
    m_connHold.reset();
    m_fields.clear();
    m_rows.clear();
    m_rowIds.clear();
    m_hasRowIds = false;
    m_pos = 0;
    m_editing = m_adding = false;
    m_buffer.clear();
    m_dirty.clear();
    m_lastInsertMask.clear();
    m_lastInsertSql.clear();
    m_rereadSql.clear();
}

void Recordset::RequireOpen() const
{
    if (!m_open)
        throw DbError(SQLITE_MISUSE, QStringLiteral("Operation is not allowed when the object is closed."), m_source);
}

void Recordset::RequireRow() const
{
    RequireOpen();
    if (!m_adding && (m_pos < 0 || m_pos >= static_cast<int>(m_rows.size())))
        throw DbError(SQLITE_MISUSE,
                      QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                     "Requested operation requires a current record."),
                      m_source);
}

bool Recordset::Bof() const
{
    RequireOpen();
    return m_rows.empty() || m_pos < 0;
}

bool Recordset::Eof() const
{
    RequireOpen();
    return m_rows.empty() || m_pos >= static_cast<int>(m_rows.size());
}

void Recordset::MoveFirst()
{
    RequireOpen();
    if (m_adding || m_editing)
        Update();
    m_pos = 0;
}

void Recordset::MoveNext()
{
    RequireOpen();
    if (m_adding || m_editing)
        Update();
    if (Eof())
        throw DbError(SQLITE_MISUSE, QStringLiteral("Either BOF or EOF is True."), m_source);
    ++m_pos;
}

void Recordset::MovePrevious()
{
    RequireOpen();
    if (m_adding || m_editing)
        Update();
    if (Bof())
        throw DbError(SQLITE_MISUSE, QStringLiteral("Either BOF or EOF is True."), m_source);
    --m_pos;
}

void Recordset::MoveLast()
{
    RequireOpen();
    if (m_adding || m_editing)
        Update();
    m_pos = m_rows.empty() ? 0 : static_cast<int>(m_rows.size()) - 1;
}

int Recordset::RecordCount() const
{
    RequireOpen();
    return static_cast<int>(m_rows.size());
}

int Recordset::FieldIndex(const QString& name) const
{
    // Names that match ignoring case are as long as each other: the length
    // passes over most columns before the slower comparison.
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].m_name.size() == name.size() && m_fields[i].m_name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

bool Recordset::HasField(const QString& name) const
{
    return FieldIndex(name) >= 0;
}

Field& Recordset::Fields(int index)
{
    RequireOpen();
    if (index < 0 || index >= static_cast<int>(m_fields.size()))
        throw DbError(
            SQLITE_RANGE,
            QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."),
            m_source);
    return m_fields[static_cast<size_t>(index)];
}

Field& Recordset::Fields(const QString& name)
{
    RequireOpen();
    const int index = FieldIndex(name);
    if (index < 0)
        throw DbError(SQLITE_RANGE,
                      QStringLiteral("Item cannot be found in the collection corresponding to the requested name or "
                                     "ordinal: %1.")
                          .arg(name),
                      m_source);
    return m_fields[static_cast<size_t>(index)];
}

QVariant Recordset::CurrentValue(int index) const
{
    RequireRow();
    const int type = m_fields[static_cast<size_t>(index)].m_type;
    if (m_adding || m_editing) {
        if (m_dirty[static_cast<size_t>(index)])
            return ValueForType(m_buffer[static_cast<size_t>(index)], type);
        if (m_adding)
            return QVariant();
    }
    return ValueForType(m_rows[static_cast<size_t>(m_pos)][static_cast<size_t>(index)], type);
}

void Recordset::SetCurrentValue(int index, const QVariant& value)
{
    RequireRow();
    if (m_readOnly)
        throw DbError(SQLITE_READONLY,
                      QStringLiteral("Current Recordset does not support updating. This may be a limitation of the "
                                     "provider, or of the selected locktype."),
                      m_source);
    if (!m_adding && !m_editing) {
        m_editing = true;
        m_buffer.assign(m_fields.size(), QVariant());
        m_dirty.assign(m_fields.size(), false);
    }
    m_buffer[static_cast<size_t>(index)] = value;
    m_dirty[static_cast<size_t>(index)] = true;
}

void Recordset::AddNew()
{
    RequireOpen();
    if (m_readOnly)
        throw DbError(SQLITE_READONLY,
                      QStringLiteral("Current Recordset does not support updating. This may be a limitation of the "
                                     "provider, or of the selected locktype."),
                      m_source);
    if (m_adding || m_editing)
        Update();
    m_adding = true;
    m_buffer.assign(m_fields.size(), QVariant());
    m_dirty.assign(m_fields.size(), false);
}

void Recordset::CancelUpdate()
{
    m_adding = m_editing = false;
    m_buffer.clear();
    m_dirty.clear();
}

void Recordset::Update()
{
    RequireOpen();
    if (!m_adding && !m_editing)
        return;
    sqlite3* db = m_conn->Handle();
    if (!db)
        throw DbError(SQLITE_MISUSE, QStringLiteral("Operation is not allowed when the object is closed."), m_source);

    QString table;
    QStringList columns;
    QVariantList values;
    std::vector<int> written;
    bool sameInsert = m_adding && !m_lastInsertSql.isEmpty() && m_dirty == m_lastInsertMask;
    QString insertKey;
    if (m_adding && !sameInsert) {
        insertKey = QStringLiteral("insert\x01") + m_source + QLatin1Char('\x01');
        for (bool dirty : m_dirty)
            insertKey += dirty ? QLatin1Char('1') : QLatin1Char('0');
        auto known = m_conn->Cache()->derived.constFind(insertKey);
        if (known != m_conn->Cache()->derived.constEnd()) {
            m_lastInsertSql = *known;
            m_lastInsertMask = m_dirty;
            sameInsert = true;
        }
    }
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (!m_dirty[i])
            continue;
        const Field& f = m_fields[i];
        if (f.m_table.isEmpty() || f.m_column.isEmpty())
            throw DbError(SQLITE_READONLY, QStringLiteral("Field '%1' cannot be updated.").arg(f.m_name), m_source);
        if (table.isEmpty())
            table = f.m_table;
        else if (table.compare(f.m_table, Qt::CaseInsensitive) != 0)
            throw DbError(SQLITE_READONLY, QStringLiteral("Fields of more than one table cannot be updated together."),
                          m_source);
        if (!sameInsert)
            columns << QuoteIdentifier(f.m_column);
        values << m_buffer[i];
        written.push_back(static_cast<int>(i));
    }
    if (table.isEmpty() && !m_fields.empty())
        table = m_fields.front().m_table;
    const QString quotedTable = QuoteIdentifier(table);

    if (m_adding) {
        QString sql;
        if (sameInsert) {
            sql = m_lastInsertSql;
        } else if (columns.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedTable);
        } else {
            QStringList marks;
            for (int i = 0; i < columns.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quotedTable, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        if (!insertKey.isEmpty())
            m_conn->Cache()->derived.insert(insertKey, sql);
        m_lastInsertSql = sql;
        m_lastInsertMask = m_dirty;
        m_conn->Execute(sql, values);
        const qint64 rowid = sqlite3_last_insert_rowid(db);
        // The new row joins the set as it now stands in the table.
        std::vector<QVariant> row(m_fields.size());
        bool reread = false;
        try {
            if (m_rereadSql.isEmpty()) {
                const QString key = QStringLiteral("reread\x01") + m_source;
                QHash<QString, QString>& derived = m_conn->Cache()->derived;
                m_rereadSql = derived.value(key);
                if (m_rereadSql.isEmpty()) {
                    QStringList cols;
                    for (const Field& f : m_fields)
                        cols << (f.m_column.isEmpty() ? QStringLiteral("NULL") : QuoteIdentifier(f.m_column));
                    m_rereadSql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                      .arg(cols.join(QStringLiteral(", ")), quotedTable);
                    derived.insert(key, m_rereadSql);
                }
            }
            Statement s(*m_conn, m_rereadSql);
            BindAll(db, s, {rowid});
            if (sqlite3_step(s.get()) == SQLITE_ROW) {
                for (int c = 0; c < static_cast<int>(m_fields.size()); ++c)
                    row[static_cast<size_t>(c)] = ColumnValue(s.get(), c);
                reread = true;
            }
        } catch (const DbError&) {
        }
        if (!reread)
            for (size_t i = 0; i < m_fields.size(); ++i)
                row[i] = m_dirty[i] ? m_buffer[i] : QVariant();
        m_rows.push_back(std::move(row));
        if (m_hasRowIds)
            m_rowIds.push_back(rowid);
        m_pos = static_cast<int>(m_rows.size()) - 1;
    } else {
        if (!m_hasRowIds || m_rowIds.size() != m_rows.size())
            throw DbError(SQLITE_READONLY, QStringLiteral("The record cannot be updated in this record set."),
                          m_source);
        if (!columns.isEmpty()) {
            QStringList sets;
            for (const QString& c : columns)
                sets << c + QStringLiteral(" = ?");
            values << QVariant(static_cast<qlonglong>(m_rowIds[static_cast<size_t>(m_pos)]));
            m_conn->Execute(
                QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quotedTable, sets.join(QStringLiteral(", "))),
                values);
            for (int i : written)
                m_rows[static_cast<size_t>(m_pos)][static_cast<size_t>(i)] = m_buffer[static_cast<size_t>(i)];
        }
    }
    m_adding = m_editing = false;
    m_buffer.clear();
    m_dirty.clear();
}

void Recordset::Find(const QString& criteria)
{
    RequireOpen();
    static const QRegularExpression re(
        QStringLiteral("^\\s*\\[?([A-Za-z_][A-Za-z0-9_ ]*?)\\]?\\s*(<>|<=|>=|=|<|>|\\bLIKE\\b)\\s*(.+?)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(criteria);
    if (!m.hasMatch())
        throw DbError(SQLITE_ERROR,
                      QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or "
                                     "are in conflict with one another."),
                      criteria);
    const int index = FieldIndex(m.captured(1).trimmed());
    if (index < 0)
        throw DbError(SQLITE_RANGE, QStringLiteral("Item cannot be found in the collection: %1.").arg(m.captured(1)),
                      criteria);
    const QString op = m.captured(2).toUpper();
    QString literal = m.captured(3);
    QVariant wanted;
    bool textual = false;
    if (literal.size() >= 2
        && ((literal.startsWith(QLatin1Char('\'')) && literal.endsWith(QLatin1Char('\'')))
            || (literal.startsWith(QLatin1Char('#')) && literal.endsWith(QLatin1Char('#'))))) {
        wanted = literal.mid(1, literal.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        textual = true;
    } else {
        bool ok = false;
        const double d = literal.toDouble(&ok);
        if (ok)
            wanted = d;
        else {
            wanted = literal;
            textual = true;
        }
    }
    QRegularExpression like;
    if (op == QLatin1String("LIKE")) {
        QString pattern = QRegularExpression::escape(wanted.toString());
        pattern.replace(QStringLiteral("\\*"), QStringLiteral(".*")).replace(QStringLiteral("%"), QStringLiteral(".*"));
        pattern.replace(QStringLiteral("\\?"), QStringLiteral(".")).replace(QStringLiteral("_"), QStringLiteral("."));
        like =
            QRegularExpression(QRegularExpression::anchoredPattern(pattern), QRegularExpression::CaseInsensitiveOption);
    }

    if (m_pos < 0)
        m_pos = 0;
    for (; m_pos < static_cast<int>(m_rows.size()); ++m_pos) {
        const QVariant v = ValueForType(m_rows[static_cast<size_t>(m_pos)][static_cast<size_t>(index)],
                                        m_fields[static_cast<size_t>(index)].m_type);
        if (v.isNull())
            continue;
        int cmp;
        if (op == QLatin1String("LIKE")) {
            if (like.match(v.toString()).hasMatch())
                return;
            continue;
        }
        if (textual || IsTextType(m_fields[static_cast<size_t>(index)].m_type)) {
            cmp = QString::compare(v.toString(), wanted.toString(), Qt::CaseInsensitive);
        } else {
            bool ok = false;
            const double a = v.toDouble(&ok);
            if (!ok)
                continue;
            const double b = wanted.toDouble();
            cmp = a < b ? -1 : (a > b ? 1 : 0);
        }
        if ((op == QLatin1String("=") && cmp == 0) || (op == QLatin1String("<>") && cmp != 0)
            || (op == QLatin1String("<") && cmp < 0) || (op == QLatin1String(">") && cmp > 0)
            || (op == QLatin1String("<=") && cmp <= 0) || (op == QLatin1String(">=") && cmp >= 0))
            return;
    }
}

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
    const QStringList columns = copy.Columns();
    // The statements, made once for the source's columns and the target's key.
    QHash<QString, QString>& derived = target.Cache()->derived;
    const QString key = QStringLiteral("copy\x01") + table + QLatin1Char('\x01') + match.join(QLatin1Char('\x01'))
                        + QLatin1Char('\x02') + columns.join(QLatin1Char('\x01'));
    QString statements = derived.value(key);
    if (statements.isEmpty()) {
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
            statements = check + QLatin1Char('\x01') + update + QLatin1Char('\x01') + insert
                         + QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM %1 AS m WHERE %2)")
                               .arg(quotedTable, matched.join(QStringLiteral(" AND ")));
        }
        derived.insert(key, statements);
    }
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
