// How the layer opens a database file: one opened for reading only is read
// without changing it or the log beside it (a private copy, or an immutable
// opening), SQLite opens nothing but regular files and never waits on a
// pipe, and a file that is no regular file is refused.

#include "ado/AdoInternal.h"

#include "sys/System.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <sys/stat.h>

namespace ado {

// Whether a database file's header marks it as in write-ahead-log mode.
bool InWalMode(const QString& path)
{
    QFile file;
    if (!sys::OpenRegularFile(file, path, QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(20);
    return header.size() == 20 && header.startsWith("SQLite format 3") && header.at(18) == 2 && header.at(19) == 2;
}

namespace {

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

} // namespace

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

namespace {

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

} // namespace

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

namespace {

// The files SQLite keeps beside a database file.
const char* const kBesideSuffixes[] = {"-wal", "-journal", "-shm"};

} // namespace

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

QString NotRegularFileRefusal(const QString& path)
{
    // A database this process holds open is a regular file, and is not
    // opened again here.
    return IsOpenDatabaseFile(path) ? QString() : NotRegularFileRefusalOfClosedFile(path);
}

} // namespace ado
