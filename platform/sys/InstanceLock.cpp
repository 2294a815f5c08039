#include "sys/InstanceLock.h"

#include "sys/System.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

// How often the lock is taken again when the folder's name leads elsewhere
// once it is held (someone renames folders while the program starts).
constexpr int kAttempts = 3;

InstanceLock Outcome(InstanceLock::Outcome outcome, const QString& folder, const QString& message)
{
    InstanceLock lock;
    lock.outcome = outcome;
    lock.folder = folder;
    lock.message = message;
    return lock;
}

InstanceLock Failure(const QString& folder, const QString& why)
{
    return Outcome(InstanceLock::Outcome::Failed, folder, QStringLiteral("Vorn2003 cannot start.\n\n") + why);
}

bool SameFolder(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

InstanceLock TakeInstanceLock(const QString& folder)
{
    const QString shown = QDir::toNativeSeparators(folder);
    const QByteArray name = QFile::encodeName(folder);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Read-only, as a folder: nothing in it is made or changed.
        const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return Failure(folder, QStringLiteral("Its program folder ") + shown + QStringLiteral(" cannot be opened: ")
                                       + FileErrorText(errno));
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int failure = errno;
            ::close(fd);
            if (failure == EWOULDBLOCK)
                return Outcome(InstanceLock::Outcome::Running, folder, QStringLiteral("Vorn2003 is already running."));
            return Failure(folder, QStringLiteral("Its program folder ") + shown + QStringLiteral(" cannot be locked: ")
                                       + FileErrorText(failure));
        }
        // The lock is on the folder the descriptor holds; the databases are
        // opened by the folder's name. Both must be the same folder, else the
        // name was given to another folder in between.
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && ::stat(name.constData(), &named) == 0 && SameFolder(held, named))
            return Outcome(InstanceLock::Outcome::Taken, folder, QString()); // held until the process ends
        ::close(fd);
    }
    return Failure(folder, QStringLiteral("Its program folder ") + shown
                               + QStringLiteral(" was renamed or replaced while the program started.  Start the "
                                                "program again."));
}

} // namespace sys
