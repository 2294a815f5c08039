#pragma once
// File systems that a test needs in a hostile state: a file or folder that
// cannot be written, a disk that is (nearly) full. Possible() is false where
// the machine does not let the test make them; the test is then skipped.

#include <QByteArray>
#include <QString>

// A file or folder made read-only for the life of the object: by its
// permissions for an ordinary user, by a read-only bind mount for the
// superuser (who may write whatever the permissions say).
class ReadOnlyPath {
public:
    explicit ReadOnlyPath(const QString& path);
    ~ReadOnlyPath() { Undo(); }
    ReadOnlyPath(const ReadOnlyPath&) = delete;
    ReadOnlyPath& operator=(const ReadOnlyPath&) = delete;
    bool Possible() const { return m_chmod || m_mounted; }

private:
    void Undo();
    QByteArray m_path;
    unsigned m_mode = 0;
    bool m_chmod = false;
    bool m_mounted = false;
};

// A small disk of its own (a memory file system of the given size mounted
// on folder, an empty folder), for as long as the object lives; only the
// superuser can make one.
class SmallDisk {
public:
    SmallDisk(const QString& folder, qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Possible() const { return m_mounted; }

private:
    QByteArray m_path;
    bool m_mounted = false;
};

// Puts something that is not a regular file under the name, in the place of
// what was there: a folder, or else a pipe that nobody writes to (a reader
// that opened it would wait for ever). False when it could not be made.
bool MakeNotRegularFile(const QString& path, bool folder);
