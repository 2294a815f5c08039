/*
 * Makes read-only paths and small disks with chmod or mount and keeps flags that tell the
 * destructors what to undo; a pipe or folder put under a name stays.
 */
#include "FileSystemFixtures.h"

#include <QDir>
#include <QFile>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

ReadOnlyPath::ReadOnlyPath(const QString& path) : m_path(QFile::encodeName(path))
{
    struct stat st {};
    if (::stat(m_path.constData(), &st) != 0)
        return;
    m_mode = st.st_mode & 07777;
    if (::geteuid() != 0) {
        // A mode of 0644 becomes 0444; m_mode keeps the old bits for Undo().
        m_chmod = ::chmod(m_path.constData(), m_mode & ~0222u) == 0;
        return;
    }
    m_mounted = ::mount(m_path.constData(), m_path.constData(), nullptr, MS_BIND, nullptr) == 0;
    // The first bind call does not apply MS_RDONLY, so a remount sets it; if that fails, Undo()
    // detaches the mount and Possible() is false.
    if (m_mounted && ::mount(nullptr, m_path.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        Undo();
}

void ReadOnlyPath::Undo()
{
    if (m_chmod)
        ::chmod(m_path.constData(), m_mode);
    if (m_mounted)
        ::umount2(m_path.constData(), MNT_DETACH);
    m_chmod = m_mounted = false;
}

SmallDisk::SmallDisk(const QString& folder, qint64 bytes) : m_path(QFile::encodeName(folder))
{
    if (::geteuid() != 0)
        return;
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0777";
    m_mounted = ::mount("tmpfs", m_path.constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        ::umount2(m_path.constData(), MNT_DETACH);
}

bool MakeNotRegularFile(const QString& path, bool folder)
{
    // Does not remove a folder: one already there makes the call below fail.
    QFile::remove(path);
    if (folder)
        return QDir().mkdir(path);
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}
