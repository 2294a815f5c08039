#pragma once
// Thin stand-ins for the system services the application uses: the program
// folder, program-relative paths, ending the program and putting finished
// files in place on the disk.

#include <QIODevice>
#include <QString>

#include <functional>

class QFile;
class QFileDevice;

namespace sys {

// The folder the program runs from: the executable's folder (links
// resolved) unless a test or tool has named another one.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

// Turns a program-relative path written with backslashes ("Template2003\",
// "Manual2003\Vorn2003.pdf") into one with the platform's separators.
QString NativeRelativePath(const QString& relative);

// Ends the program at once. Tests replace the handler so that they can see the end.
[[noreturn]] void EndProgram(int exitCode);
using EndProgramHandler = std::function<void(int exitCode)>;
EndProgramHandler SetEndProgramHandler(EndProgramHandler handler);

// Flushes a file's data to the disk. False, with *error set, when that fails.
bool SyncFile(const QString& path, QString* error = nullptr);
// Flushes a folder's entries (a file renamed into it) to the disk.
bool SyncFolder(const QString& folder, QString* error = nullptr);
// Tests may watch the folder flushes; an empty function stops watching.
using FolderSyncObserver = std::function<void(const QString& folder)>;
FolderSyncObserver SetFolderSyncObserver(FolderSyncObserver observer);

// Puts the complete file from in the place of to, replacing a file there.
// When it returns true the change survives a power cut: from's data reached
// the disk before the rename, and the folder's entry after it. False, with
// *error set to what went wrong, when from could not be put in place (to is
// then as it was).
bool ReplaceFile(const QString& from, const QString& to, QString* error = nullptr);

// Writes all of bytes to file. A write that the system cuts short (a disk
// that fills up on the way) is continued, so that the write that fails
// leaves its reason in the file's error. False when not all were written.
bool WriteAll(QFileDevice& file, const QByteArray& bytes);

// Opens file (not yet open) on the file at path only when that is a regular
// file: a pipe, device, socket or folder under the name is refused without
// being read or waited on (the check is made on the open descriptor, so the
// name cannot be swapped between check and open). With followLinks false a
// symbolic link is refused as well. Write modes never create the file and
// never truncate it. False, with *error set to a message that names the file
// ("... is not a regular file."), when the file was not opened.
bool OpenRegularFile(QFile& file, const QString& path, QIODevice::OpenMode mode, bool followLinks = true,
                     QString* error = nullptr);

// Reads the regular file at path whole, when it holds at most limit bytes:
// opened as OpenRegularFile opens it (a pipe or device refused without
// waiting, a link refused unless followLinks). False when it is no such
// file, is larger, or cannot be read.
bool ReadRegularFile(const QString& path, qint64 limit, QByteArray& bytes, bool followLinks = false);

// Makes bytes the whole content of the file at path: written under a new
// name beside it and renamed into place, so that a reader sees the earlier
// content or the new one, and a link or any other file at path is replaced,
// never written through. With durable, the file and then the folder's entry
// reach the disk before this returns. False, with *error set, when it could
// not be done; path is then as it was.
bool WriteFileInPlaceOf(const QString& path, const QByteArray& bytes, bool durable, QString* error = nullptr);

// The program's own folder in the user's data folder (the notes and lists it
// keeps for itself, the report previews); empty when the system names none.
QString UserDataFolder();

// Why the file at path cannot be written where it lies, in words a user
// understands, or empty text when nothing in its place stands in the way:
// the medium it is on is read-only, or the file or its folder may only be
// read.
QString ReadOnlyReason(const QString& path);

// Whether two paths name the same file (the same device and inode), however
// they are written; false when either does not exist.
bool SameFile(const QString& a, const QString& b);

// What a failed file operation's system error number means, in words a user
// understands: "The disk is full." for a full disk or quota, "The disk is
// read-only." for a read-only file system, else the system's description.
QString FileErrorText(int errorNumber);
// The same for a file device's last error ("The disk is full." for a write
// that found no space).
QString FileErrorText(const QFileDevice& file);

} // namespace sys
