/*
 * Wraps the POSIX file calls and a few Qt lookups behind functions that take Qt strings and report
 * failure as a result plus an optional error text. Files are replaced by one pattern: write or
 * flush the data, rename it over the target, then flush the folder where durability is wanted.
 * Error numbers pass through FileErrorText, so the same cause reads alike wherever it arises. The
 * folder override, the end handler and the sync observer are process-wide state that later calls
 * consult.
 */
#include "sys/System.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace sys {

namespace {

// A static inside a function is built on its first use, so other static initialisers may call this
// in any order. An empty string means no override.
QString& FolderOverride()
{
    static QString folder;
    return folder;
}

EndProgramHandler& EndHandler()
{
    static EndProgramHandler handler;
    return handler;
}

FolderSyncObserver& SyncObserver()
{
    static FolderSyncObserver observer;
    return observer;
}

// fsync of the file or folder at path; the error number of the failure, 0 on success.
int SyncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int failure = 0;
    // The error number is kept before close, which may overwrite errno.
    if (::fsync(fd) != 0)
        failure = errno;
    ::close(fd);
    return failure;
}

void SetError(QString* error, const QString& what, int errorNumber)
{
    if (error)
        *error = what + QStringLiteral(": ") + FileErrorText(errorNumber);
}

} // namespace

QString ProgramFolder()
{
    if (!FolderOverride().isEmpty())
        return FolderOverride();
    // The executable's folder, links resolved, as the system names it: the
    // same before the application object exists (the single-instance lock
    // is taken then) as after.
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    // The path is empty when the link cannot be resolved, for example where /proc is not mounted;
    // the fallbacks below then apply.
    if (!executable.isEmpty())
        return QFileInfo(executable).absolutePath();
    // applicationDirPath needs the application object, so before that exists the current folder is
    // the last resort.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void SetProgramFolder(const QString& folder)
{
    // An empty folder removes the override, and ProgramFolder goes back to the executable's
    // folder.
    FolderOverride() = folder;
}

QString NativeRelativePath(const QString& relative)
{
    QString path = relative;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

void EndProgram(int exitCode)
{
    // An empty handler tests false; calling it would throw. Should a handler return, std::exit
    // below still keeps the promise of [[noreturn]].
    if (EndHandler())
        EndHandler()(exitCode);
    // The handler of a test does not return (it throws); the real end leaves at once.
    std::exit(exitCode);
}

EndProgramHandler SetEndProgramHandler(EndProgramHandler handler)
{
    // The earlier handler goes back to the caller, who can restore it later. The moved-from slot
    // has no dependable value until the next line assigns it.
    EndProgramHandler previous = std::move(EndHandler());
    EndHandler() = std::move(handler);
    return previous;
}

bool SyncFile(const QString& path, QString* error)
{
    const int failure = SyncPath(path, O_RDONLY);
    if (failure != 0)
        SetError(error, QDir::toNativeSeparators(path), failure);
    return failure == 0;
}

bool SyncFolder(const QString& folder, QString* error)
{
    // The observer is told before the flush, so it also sees folders whose flush then fails.
    if (SyncObserver())
        SyncObserver()(folder);
    const int failure = SyncPath(folder, O_RDONLY | O_DIRECTORY);
    // Some file systems cannot flush a folder; the rename is then as safe as they make it.
    if (failure != 0 && failure != EINVAL && failure != EROFS) {
        SetError(error, QDir::toNativeSeparators(folder), failure);
        return false;
    }
    return true;
}

FolderSyncObserver SetFolderSyncObserver(FolderSyncObserver observer)
{
    FolderSyncObserver previous = std::move(SyncObserver());
    SyncObserver() = std::move(observer);
    return previous;
}

bool ReplaceFile(const QString& from, const QString& to, QString* error)
{
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on a file with missing content.
    if (!SyncFile(from, error))
        return false;
    // A rename works only within one file system; across two it fails and the target stays
    // untouched.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        SetError(error,
                 QStringLiteral("The file ") + QDir::toNativeSeparators(to) + QStringLiteral(" could not be replaced"),
                 errno);
        return false;
    }
    // In place now; a folder that cannot be flushed leaves it as durable as
    // the file system makes a rename.
    SyncFolder(QFileInfo(to).absolutePath());
    return true;
}

bool WriteAll(QFileDevice& file, const QByteArray& bytes)
{
    qint64 written = 0;
    // If 10 bytes are asked for and 6 are taken, the next round offers the remaining 4 from offset
    // 6. Empty input succeeds without a write.
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        // Zero counts as failure too, since a device that takes nothing would keep the loop going
        // for ever.
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

bool OpenRegularFile(QFile& file, const QString& path, QIODevice::OpenMode mode, bool followLinks, QString* error)
{
    const bool writes = mode & QIODevice::WriteOnly;
    // ReadWrite contains both bits and gives O_RDWR. Neither O_CREAT nor O_TRUNC is ever added, so
    // a missing file is an error and existing content stays.
    int flags = (writes ? ((mode & QIODevice::ReadOnly) ? O_RDWR : O_WRONLY) : O_RDONLY) | O_NONBLOCK | O_CLOEXEC;
    // O_NOFOLLOW concerns only the last part of the path; links among the folders before it are
    // still followed.
    if (!followLinks)
        flags |= O_NOFOLLOW;
    // Append must come together with WriteOnly or ReadWrite, because by itself it leaves the
    // descriptor read-only.
    if (mode & QIODevice::Append)
        flags |= O_APPEND;
    const QString shown = QDir::toNativeSeparators(path);
    // Not blocking: a pipe is opened without waiting for its other end, then refused.
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0) {
        const int failure = errno;
        if (error) {
            // ENXIO: a pipe opened for writing with nobody reading it.
            if (failure == ELOOP)
                *error = shown + QStringLiteral(" is a link, not a regular file.");
            else if (failure == ENXIO || failure == EISDIR)
                *error = shown + QStringLiteral(" is not a regular file.");
            else
                *error = shown + QStringLiteral(": ") + FileErrorText(failure);
        }
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (error)
            *error = shown + QStringLiteral(" is not a regular file.");
        return false;
    }
    // A regular file never blocks; the flag goes so that reads behave as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Creation and truncation flags have no part in a descriptor that is already open. On success
    // file owns fd and closes it; until then this function must.
    if (!file.open(fd, mode & ~(QIODevice::Truncate | QIODevice::NewOnly | QIODevice::ExistingOnly),
                   QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (error)
            *error = shown + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

bool ReadRegularFile(const QString& path, qint64 limit, QByteArray& bytes, bool followLinks)
{
    QFile file;
    if (!OpenRegularFile(file, path, QIODevice::ReadOnly, followLinks) || file.size() > limit)
        return false;
    // One byte beyond the limit shows a file that grew after the size check: with a limit of 100,
    // reading 101 bytes makes the result false.
    bytes = file.read(limit + 1);
    return file.error() == QFileDevice::NoError && bytes.size() <= limit;
}

bool WriteFileInPlaceOf(const QString& path, const QByteArray& bytes, bool durable, QString* error)
{
    const QString folder = QFileInfo(path).absolutePath();
    // The temporary file lies in the target's folder so that the rename stays within one file
    // system. For "list.txt" the pattern is ".list.txt.XXXXXX", whose X's become a unique ending.
    // Early returns let the destructor delete it.
    QTemporaryFile file(folder + QLatin1Char('/') + QLatin1Char('.') + QFileInfo(path).fileName()
                        + QStringLiteral(".XXXXXX"));
    // flush hands Qt's buffer to the system; without it the fsync below would miss bytes still
    // held in the process.
    if (!file.open() || !WriteAll(file, bytes) || !file.flush()) {
        if (error)
            *error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + FileErrorText(file);
        return false;
    }
    if (durable && ::fsync(file.handle()) != 0) {
        SetError(error, QDir::toNativeSeparators(path), errno);
        return false;
    }
    file.close();
    // A rename replaces the name itself: a link there is not followed.
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        SetError(error, QDir::toNativeSeparators(path), errno);
        return false;
    }
    // The temporary name is gone after the rename, so the destructor must no longer try to remove
    // it.
    file.setAutoRemove(false);
    return !durable || SyncFolder(folder, error);
}

QString UserDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString ReadOnlyReason(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const QByteArray name = QFile::encodeName(path);
    if (!QFileInfo::exists(path))
        return QString();
    struct statvfs medium {};
    if (::statvfs(name.constData(), &medium) == 0 && (medium.f_flag & ST_RDONLY) != 0)
        return QStringLiteral("The file ") + shown + QStringLiteral(" is on a read-only medium.");
    // Only refusals of permission count here; other errors are not reported as read-only.
    if (::access(name.constData(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        return QStringLiteral("The file ") + shown + QStringLiteral(" can only be read.");
    const QString folder = QFileInfo(path).absolutePath();
    // The folder matters because replacing a file by rename changes the folder's entries, even
    // when the file itself is writable.
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0
        && (errno == EACCES || errno == EROFS || errno == EPERM))
        return QStringLiteral("The folder ") + QDir::toNativeSeparators(folder) + QStringLiteral(" can only be read.");
    return QString();
}

bool SameFile(const QString& a, const QString& b)
{
    // stat follows links, so a link and its target count as the same file. Inode numbers are
    // unique only within a device, hence both are compared.
    struct stat first {};
    struct stat second {};
    if (::stat(QFile::encodeName(a).constData(), &first) != 0 || ::stat(QFile::encodeName(b).constData(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

QString FileErrorText(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("The disk is full.");
    case EROFS: return QStringLiteral("The disk is read-only.");
    default: return QString::fromLocal8Bit(std::strerror(errorNumber)) + QLatin1Char('.');
    }
}

QString FileErrorText(const QFileDevice& file)
{
    // Qt's text of a failed write is the system's description of its error number.
    const QString text = file.errorString();
    // The error is recognised by its text: a message equal to the system's wording for ENOSPC
    // becomes "The disk is full.", and an unmatched one is returned unchanged.
    for (const int errorNumber : {ENOSPC, EDQUOT, EROFS})
        if (text == QString::fromLocal8Bit(std::strerror(errorNumber)))
            return FileErrorText(errorNumber);
    return text;
}

} // namespace sys
