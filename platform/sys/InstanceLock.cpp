#include "sys/InstanceLock.h"

#include "sys/System.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

const char kLockName[] = "Vorn2003.lock";
const char kOwnFolderName[] = "Vorn2003";
// A lock file that names a holder is a few lines; a larger file is not one.
constexpr qint64 kLargestHolder = 4096;

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Whether folder is a folder of the user's that nobody else may write into;
// otherwise false with why set. A link is followed only when followLinks.
bool IsPrivateFolder(const QString& folder, bool followLinks, QString& why)
{
    struct stat st {};
    const QByteArray name = QFile::encodeName(folder);
    if ((followLinks ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) != 0) {
        why = Shown(folder) + QStringLiteral(": ") + FileErrorText(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode))
        why = Shown(folder) + QStringLiteral(" is not a folder.");
    else if (st.st_uid != ::geteuid())
        why = Shown(folder) + QStringLiteral(" belongs to another user.");
    else if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        why = QStringLiteral("Other users may write into ") + Shown(folder) + QLatin1Char('.');
    else
        return true;
    return false;
}

// The user's runtime folder, when it is a private folder of the user's.
QString RuntimeFolder(QString& why)
{
    const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty()) {
        why = QStringLiteral("The user's runtime folder (XDG_RUNTIME_DIR) is not set.");
        return QString();
    }
    if (QDir::isRelativePath(folder)) {
        why = QStringLiteral("The user's runtime folder (XDG_RUNTIME_DIR) is not a full path.");
        return QString();
    }
    return IsPrivateFolder(folder, true, why) ? QDir::cleanPath(folder) : QString();
}

// The program's own folder under the user's cache folder (not made here).
QString OwnCacheFolder(QString& why)
{
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (cache.isEmpty() || QDir::isRelativePath(cache)) {
        QString home = qEnvironmentVariable("HOME");
        if (home.isEmpty() || QDir::isRelativePath(home)) {
            const passwd* user = ::getpwuid(::geteuid());
            home = user && user->pw_dir ? QFile::decodeName(user->pw_dir) : QString();
        }
        if (home.isEmpty() || QDir::isRelativePath(home)) {
            why = QStringLiteral("The user's home folder is not known.");
            return QString();
        }
        cache = home + QStringLiteral("/.cache");
    }
    return QDir::cleanPath(cache) + QLatin1Char('/') + QLatin1String(kOwnFolderName);
}

// Makes the program's own folder private to the user (mode 0700) where it
// is missing; true when it is a private folder of the user's.
bool MakeOwnFolder(const QString& folder, QString& why)
{
    const QByteArray name = QFile::encodeName(folder);
    QDir().mkpath(QFileInfo(folder).absolutePath());
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
        why =
            QStringLiteral("The folder ") + Shown(folder) + QStringLiteral(" cannot be made: ") + FileErrorText(errno);
        return false;
    }
    return IsPrivateFolder(folder, false, why);
}

// The holder's lines, as a QLockFile writes them.
QByteArray HolderText()
{
    return QByteArray::number(static_cast<qint64>(::getpid())) + '\n'
           + QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName().toUtf8() + '\n'
           + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId()
           + '\n';
}

// Whether the open file is empty or names a holder (its first line a process ID).
bool NamesAHolderOrNothing(int fd, const struct stat& st)
{
    if (st.st_size == 0)
        return true;
    if (st.st_size > kLargestHolder)
        return false;
    QByteArray text(static_cast<qsizetype>(st.st_size), '\0');
    const ssize_t n = ::pread(fd, text.data(), static_cast<size_t>(text.size()), 0);
    if (n <= 0)
        return false;
    const QByteArray first = text.left(n).split('\n').constFirst();
    if (first.isEmpty())
        return false;
    for (const char c : first)
        if (c < '0' || c > '9')
            return false;
    return true;
}

InstanceLock Failure(const QString& path, const QString& why)
{
    InstanceLock lock;
    lock.outcome = InstanceLock::Outcome::Failed;
    lock.path = path;
    lock.message = QStringLiteral("Vorn2003 cannot start.\n\n") + why;
    return lock;
}

// Why the lock file at path cannot be opened (open's error number).
QString OpenFailure(const QString& path, int errorNumber)
{
    const QString shown = Shown(path);
    switch (errorNumber) {
    case ELOOP:
        return QStringLiteral("Its lock file ") + shown
               + QStringLiteral(" is a link to another file, which the program does not open.  Remove the link and "
                                "start the program again.");
    case EISDIR:
        return QStringLiteral("The place of its lock file, ") + shown
               + QStringLiteral(", is taken by a folder.  Remove the folder and start the program again.");
    case ENXIO:
        return QStringLiteral("Its lock file ") + shown
               + QStringLiteral(" is not a regular file.  Remove it and start the program again.");
    default:
        return QStringLiteral("Its lock file ") + shown + QStringLiteral(" cannot be made or opened: ")
               + FileErrorText(errorNumber);
    }
}

} // namespace

QString InstanceLockPath(QString* why)
{
    QString runtimeWhy;
    QString folder = RuntimeFolder(runtimeWhy);
    QString cacheWhy;
    if (folder.isEmpty())
        folder = OwnCacheFolder(cacheWhy);
    if (folder.isEmpty()) {
        if (why)
            *why = runtimeWhy + QLatin1Char(' ') + cacheWhy;
        return QString();
    }
    return folder + QLatin1Char('/') + QLatin1String(kLockName);
}

InstanceLock TakeInstanceLock()
{
    QString runtimeWhy;
    QString folder = RuntimeFolder(runtimeWhy);
    if (folder.isEmpty()) {
        QString cacheWhy;
        folder = OwnCacheFolder(cacheWhy);
        if (folder.isEmpty() || !MakeOwnFolder(folder, cacheWhy))
            return Failure(QString(), QStringLiteral("It keeps its lock file in a private folder of yours and has none "
                                                     "that it can use.\n")
                                          + runtimeWhy + QLatin1Char('\n') + cacheWhy);
    }
    const QString path = folder + QLatin1Char('/') + QLatin1String(kLockName);
    const QByteArray name = QFile::encodeName(path);

    // Made by this copy, or the file that is there: never through a link.
    int fd = -1;
    bool made = false;
    for (int attempt = 0; fd < 0 && attempt < 3; ++attempt) {
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            made = true;
            break;
        }
        if (errno != EEXIST)
            return Failure(path, OpenFailure(path, errno));
        // Not blocking: a pipe under the name is opened without waiting, then refused.
        fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && errno != ENOENT) // gone in between: made anew
            return Failure(path, OpenFailure(path, errno));
    }
    if (fd < 0)
        return Failure(path, OpenFailure(path, ENOENT));
    struct stat st {};
    QString refusal;
    if (::fstat(fd, &st) != 0)
        refusal = OpenFailure(path, errno);
    else if (!S_ISREG(st.st_mode))
        refusal = OpenFailure(path, ENXIO);
    else if (st.st_uid != ::geteuid())
        refusal = QStringLiteral("Its lock file ") + Shown(path)
                  + QStringLiteral(" belongs to another user.  Remove it and start the program again.");
    if (!refusal.isEmpty()) {
        ::close(fd);
        return Failure(path, refusal);
    }

    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int failure = errno;
        ::close(fd);
        if (failure == EWOULDBLOCK) {
            InstanceLock running;
            running.outcome = InstanceLock::Outcome::Running;
            running.path = path;
            running.message = QStringLiteral("Vorn2003 is already running.");
            return running;
        }
        return Failure(path, QStringLiteral("Its lock file ") + Shown(path) + QStringLiteral(" cannot be locked: ")
                                 + FileErrorText(failure));
    }
    // Held until the process ends: the descriptor stays open.
    // Only a file this copy made, or one that names a holder (a lock file of
    // the program's or of an earlier build's), is written; nothing of a
    // user's file that took the name is changed.
    if (made || (st.st_nlink == 1 && NamesAHolderOrNothing(fd, st))) {
        const QByteArray holder = HolderText();
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, holder.constData(), holder.size(), 0) != holder.size())
            qWarning("The lock file %s does not name this copy.", name.constData());
    }
    InstanceLock taken;
    taken.outcome = InstanceLock::Outcome::Taken;
    taken.path = path;
    return taken;
}

} // namespace sys
