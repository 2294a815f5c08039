#include "shell/OutputFiles.h"

#include "ado/Ado.h"
#include "data/GlobalVars.h"
#include "shell/AppServices.h"
#include "sys/System.h"
#include "ui/MsgBox.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <QUuid>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const char* const kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

const QRegularExpression& TemporaryNamePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\..+\\.vorn-[A-Za-z0-9]{6}\\.part(-wal|-shm|-journal)?$"));
    return pattern;
}

// The first bytes of the note of a replacement.
const QByteArray kReplacementMark("Vorn2003: files replaced together\n");
// The largest note, and the largest list, that is read back.
constexpr qint64 kReplacementNoteLimit = 256 * 1024;
constexpr qint64 kListLimit = 4 * 1024 * 1024;
// The replacements the list keeps at most (folders gone for good drop out).
constexpr qsizetype kMostJobs = 32;
// What a note that is set aside is renamed to: its name and this.
const QString kSetAsideSuffix = QStringLiteral(".set-aside");

// The suffix of a database journal that name ends with (in any letter case,
// as a file system that ignores case would take it), or empty text.
QString JournalSuffixOf(const QString& name)
{
    for (const char* suffix : kJournalSuffixes)
        if (name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return QString::fromLatin1(suffix);
    return QString();
}

QString ProgramFolderPath()
{
    return AppPath.isEmpty() ? sys::ProgramFolder() : AppPath;
}

// The path as the file system resolves it, also for a file that does not
// exist yet: the nearest folder that exists is resolved and the rest kept.
QString ResolvedPath(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList rest;
    QString current = absolute;
    for (;;) {
        const QFileInfo info(current);
        if (info.exists()) {
            QString resolved = info.canonicalFilePath();
            for (const QString& part : std::as_const(rest))
                resolved += QLatin1Char('/') + part;
            return resolved;
        }
        const QString parent = info.absolutePath();
        if (parent == current)
            return absolute;
        rest.prepend(info.fileName());
        current = parent;
    }
}

bool Inside(const QString& path, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    return path == folder || path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

// The longest file name the folder's file system takes, in bytes.
qsizetype NameLimit(const QString& folder)
{
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<qsizetype>(limit) : 255;
}

// Which file is at path itself (a link is not followed): its device and
// inode, and the moment it was made where the file system keeps it, as
// "device:inode:seconds.nanoseconds", or empty text when there is nothing.
// The moment tells a file apart from a later one that took over its inode
// number after it was removed; writing into the file changes none of it.
QString IdentityOf(const QString& path)
{
    struct statx st {};
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &st) != 0)
        return QString();
    QString identity = QStringLiteral("%1:%2")
                           .arg(static_cast<quint64>(makedev(st.stx_dev_major, st.stx_dev_minor)))
                           .arg(static_cast<quint64>(st.stx_ino));
    if ((st.stx_mask & STATX_BTIME) != 0)
        identity += QStringLiteral(":%1.%2").arg(st.stx_btime.tv_sec).arg(st.stx_btime.tv_nsec);
    return identity;
}

// Whether the file at path is the one recorded with identity (never for an
// empty identity). An identity recorded by an earlier build names device and
// inode only, and is read as such.
bool IsFileOf(const QString& path, const QString& identity)
{
    if (identity.isEmpty())
        return false;
    const QString now = IdentityOf(path);
    return now == identity || (identity.count(QLatin1Char(':')) == 1 && now.startsWith(identity + QLatin1Char(':')));
}

bool Exists(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// The first count bytes of a regular file (no link, no pipe waited on);
// empty when it cannot be read.
QByteArray FileStart(const QString& path, qint64 count)
{
    QFile file;
    if (!sys::OpenRegularFile(file, path, QIODevice::ReadOnly, false))
        return QByteArray();
    return file.read(count);
}

// The size and SHA-256 of a regular file (no link, no pipe waited on);
// false when it cannot be read.
bool FileDigest(const QString& path, qint64& size, QByteArray& digest)
{
    QFile file;
    if (!sys::OpenRegularFile(file, path, QIODevice::ReadOnly, false))
        return false;
    size = file.size();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return false;
    digest = hash.result().toHex();
    return true;
}

bool Holds(const QString& path, qint64 size, const QByteArray& digest)
{
    qint64 actual = 0;
    QByteArray actualDigest;
    return !digest.isEmpty() && FileDigest(path, actual, actualDigest) && actual == size && actualDigest == digest;
}

// A file name of the folder, nothing else.
bool IsPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

bool IsMainTemporaryName(const QString& name)
{
    return IsTemporaryOutputName(name) && JournalSuffixOf(name).isEmpty();
}

// A temporary name for finalName in folder that no file has yet:
// ".NAME.vorn-XXXXXX.part", NAME cut short so that the name with the longest
// journal suffix fits the file system. Empty when none was found.
QString FreeTemporaryName(const QString& folder, const QString& finalName)
{
    // "." + NAME + ".vorn-XXXXXX.part", and room for the longest journal suffix.
    const qsizetype reserved = 1 + 6 + 6 + 5 + 8;
    QString name = finalName;
    const qsizetype limit = NameLimit(folder) - reserved;
    while (!name.isEmpty() && QFile::encodeName(name).size() > limit) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString random;
        for (int i = 0; i < 6; ++i)
            random += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
        const QString candidate = QLatin1Char('.') + name + QStringLiteral(".vorn-") + random + QStringLiteral(".part");
        if (!Exists(folder + QLatin1Char('/') + candidate))
            return candidate;
    }
    return QString();
}

// Renames a file the program cannot vouch for out of its temporary name, so
// that it is kept and nothing takes it for the program's own again, and
// adds to findings, for the user, what was kept and where.
void SetAside(const QString& path, QStringList& findings)
{
    for (int n = 1; n <= 100; ++n) {
        const QString aside = path + kSetAsideSuffix + (n == 1 ? QString() : QString::number(n));
        if (Exists(aside) || ::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0)
            continue;
        const QFileInfo kept(aside);
        findings << QStringLiteral("In the folder ") + QDir::toNativeSeparators(kept.absolutePath())
                        + QStringLiteral(" Vorn2003 found a note of files being replaced that it did not write as it "
                                         "is.  It changed none of the files the note names, and kept the note under "
                                         "the name ")
                        + kept.fileName() + QStringLiteral(".  You may delete it.");
        return;
    }
}

// Removes a temporary file the program made (it still is the file it made,
// and no database of the program has it open) with the journals SQLite
// left beside it under its name (whatever they hold: a journal cut short
// by a kill may not start as a journal does). Only the file proves the
// journals: they go first, while it is there, and nothing goes beside a
// file that is gone or is another. An empty identity stands for a file
// whose making was interrupted (before anything was written into it): it
// goes only while it is empty, and nothing beside it.
void RemoveMadeFile(const QString& path, const QString& identity)
{
    if (ado::IsOpenDatabaseFile(path))
        return;
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return;
    if (identity.isEmpty()) {
        if (S_ISREG(st.st_mode) && st.st_size == 0)
            QFile::remove(path);
        return;
    }
    if (!IsFileOf(path, identity))
        return;
    for (const char* suffix : kJournalSuffixes) {
        const QString journal = path + QLatin1String(suffix);
        struct stat journalStat {};
        if (::lstat(QFile::encodeName(journal).constData(), &journalStat) == 0 && S_ISREG(journalStat.st_mode))
            QFile::remove(journal);
    }
    QFile::remove(path);
}

// ---------------------------------------------------------------- the list of what is being replaced

// What ReplaceFilesTogether is doing in one folder: for each file, the
// temporary file (and which file it is on the disk), the target, the second
// name that keeps the earlier file (none when there was no earlier file) and
// the size and digest of the new and the earlier file; the note in the
// folder, the digest of its text and which file it is on the disk (recorded
// once it is written). Names are file names in the folder.
struct Replacement {
    struct Move {
        QString temporary;
        QString identity;
        QString target;
        QString kept;
        qint64 size = 0;
        QByteArray digest;
        qint64 earlierSize = 0;
        QByteArray earlierDigest;
    };
    QString folder;
    QString note;
    QByteArray noteDigest;
    QString noteIdentity;
    QList<Move> moves;

    QString Path(const QString& name) const { return folder + QLatin1Char('/') + name; }
};

// One write into a folder, as the list records it: the process that made it,
// the temporary files it made (with their identities; empty while one is
// being made) and, once it began to put files in place, its replacement.
struct Job {
    QString process;
    QString folder;
    QList<QPair<QString, QString>> made; // name, identity
    bool replacing = false;
    Replacement replacement;
};

// This process among the ones whose writes the list records.
const QString& ThisProcess()
{
    static const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return token;
}

QString ListPath()
{
    const QString folder = sys::UserDataFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/outputs-being-replaced.json");
}

bool SameFolder(const QString& a, const QString& b)
{
    if (QDir::cleanPath(a) == QDir::cleanPath(b))
        return true;
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

QJsonObject MovesObject(const Replacement& r)
{
    QJsonArray moves;
    for (const Replacement::Move& m : r.moves)
        moves.append(QJsonObject{
            {QStringLiteral("temporary"), m.temporary},
            {QStringLiteral("identity"), m.identity},
            {QStringLiteral("target"), m.target},
            {QStringLiteral("kept"), m.kept},
            {QStringLiteral("size"), QString::number(m.size)},
            {QStringLiteral("sha256"), QString::fromLatin1(m.digest)},
            {QStringLiteral("earlierSize"), QString::number(m.earlierSize)},
            {QStringLiteral("earlierSha256"), QString::fromLatin1(m.earlierDigest)},
        });
    return QJsonObject{{QStringLiteral("moves"), moves}};
}

// The text of the note in the folder.
QByteArray NoteText(const Replacement& r)
{
    return kReplacementMark + QJsonDocument(MovesObject(r)).toJson();
}

bool IsDigest(const QByteArray& digest)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{64}$"));
    return pattern.match(QString::fromLatin1(digest)).hasMatch();
}

// Reads a recorded replacement; false when it is not one the program could
// have recorded (then nothing it names is touched).
bool ReadReplacement(const QJsonObject& o, const QString& folder, Replacement& r)
{
    r.folder = folder;
    r.note = o.value(QStringLiteral("note")).toString();
    r.noteDigest = o.value(QStringLiteral("noteSha256")).toString().toLatin1();
    r.noteIdentity = o.value(QStringLiteral("noteIdentity")).toString();
    const QJsonArray moves = o.value(QStringLiteral("moves")).toArray();
    if (!IsMainTemporaryName(r.note) || !IsDigest(r.noteDigest) || moves.isEmpty())
        return false;
    for (const QJsonValue& value : moves) {
        const QJsonObject m = value.toObject();
        Replacement::Move move;
        move.temporary = m.value(QStringLiteral("temporary")).toString();
        move.identity = m.value(QStringLiteral("identity")).toString();
        move.target = m.value(QStringLiteral("target")).toString();
        move.kept = m.value(QStringLiteral("kept")).toString();
        bool sizeOk = false;
        bool earlierOk = false;
        move.size = m.value(QStringLiteral("size")).toString().toLongLong(&sizeOk);
        move.earlierSize = m.value(QStringLiteral("earlierSize")).toString().toLongLong(&earlierOk);
        move.digest = m.value(QStringLiteral("sha256")).toString().toLatin1();
        move.earlierDigest = m.value(QStringLiteral("earlierSha256")).toString().toLatin1();
        // Only the program's temporary names are renamed or removed, and a
        // target is never one of the program's own files.
        if (!IsMainTemporaryName(move.temporary) || move.identity.isEmpty() || !IsPlainName(move.target)
            || IsTemporaryOutputName(move.target) || (!move.kept.isEmpty() && !IsMainTemporaryName(move.kept))
            || !sizeOk || !earlierOk || !IsDigest(move.digest) || move.kept.isEmpty() != move.earlierDigest.isEmpty()
            || (!move.earlierDigest.isEmpty() && !IsDigest(move.earlierDigest))
            || !OwnFileRefusal(r.Path(move.target)).isEmpty())
            return false;
        r.moves << move;
    }
    return true;
}

// The writes the list records. A list that cannot be read, or one of an
// earlier build (which named folders only), proves nothing: it reads as empty.
QList<Job> LoadJobs()
{
    QList<Job> jobs;
    QByteArray text;
    const QString path = ListPath();
    if (path.isEmpty() || !sys::ReadRegularFile(path, kListLimit, text))
        return jobs;
    const QJsonArray entries = QJsonDocument::fromJson(text).object().value(QStringLiteral("jobs")).toArray();
    for (const QJsonValue& value : entries) {
        const QJsonObject o = value.toObject();
        Job job;
        job.process = o.value(QStringLiteral("process")).toString();
        job.folder = o.value(QStringLiteral("folder")).toString();
        if (job.folder.isEmpty() || QDir::isRelativePath(job.folder))
            continue;
        bool valid = true;
        for (const QJsonValue& made : o.value(QStringLiteral("made")).toArray()) {
            const QString name = made.toObject().value(QStringLiteral("name")).toString();
            valid = valid && IsMainTemporaryName(name);
            job.made.append({name, made.toObject().value(QStringLiteral("identity")).toString()});
        }
        const QJsonValue replacement = o.value(QStringLiteral("replacement"));
        if (replacement.isObject()) {
            job.replacing = true;
            valid = valid && ReadReplacement(replacement.toObject(), job.folder, job.replacement);
        }
        if (valid)
            jobs << job;
    }
    return jobs;
}

// Writes the list (removes it when it is empty). With durable, it reaches
// the disk before this returns.
bool SaveJobs(QList<Job> jobs, bool durable, QString* error = nullptr)
{
    const QString path = ListPath();
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("The system names no data folder for the program.");
        return false;
    }
    if (jobs.isEmpty()) {
        QFile::remove(path);
        return true;
    }
    while (jobs.size() > kMostJobs)
        jobs.removeFirst();
    QJsonArray entries;
    for (const Job& job : std::as_const(jobs)) {
        QJsonArray made;
        for (const auto& file : job.made)
            made.append(QJsonObject{{QStringLiteral("name"), file.first}, {QStringLiteral("identity"), file.second}});
        QJsonObject o{{QStringLiteral("process"), job.process},
                      {QStringLiteral("folder"), job.folder},
                      {QStringLiteral("made"), made}};
        if (job.replacing) {
            QJsonObject replacement = MovesObject(job.replacement);
            replacement.insert(QStringLiteral("note"), job.replacement.note);
            replacement.insert(QStringLiteral("noteSha256"), QString::fromLatin1(job.replacement.noteDigest));
            replacement.insert(QStringLiteral("noteIdentity"), job.replacement.noteIdentity);
            o.insert(QStringLiteral("replacement"), replacement);
        }
        entries.append(o);
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    return sys::WriteFileInPlaceOf(path, QJsonDocument(QJsonObject{{QStringLiteral("jobs"), entries}}).toJson(),
                                   durable, error);
}

// This process's write into folder in the list (added when missing).
Job& JobOf(QList<Job>& jobs, const QString& folder)
{
    for (Job& job : jobs)
        if (job.process == ThisProcess() && SameFolder(job.folder, folder))
            return job;
    Job job;
    job.process = ThisProcess();
    job.folder = folder;
    jobs << job;
    return jobs.last();
}

void DropJob(const QString& folder)
{
    QList<Job> jobs = LoadJobs();
    jobs.removeIf([&](const Job& job) { return job.process == ThisProcess() && SameFolder(job.folder, folder); });
    SaveJobs(jobs, false);
}

// ---------------------------------------------------------------- making a replacement whole

// Whether the target of a move holds the new file: the temporary file the
// program made, put in place, with the content recorded.
bool HoldsNewFile(const Replacement& r, const Replacement::Move& m)
{
    const QString target = r.Path(m.target);
    return IsFileOf(target, m.identity) && Holds(target, m.size, m.digest);
}

// Makes the files of a replacement whole: when every target holds its new
// file, the replacement was done and only its leftovers go. Otherwise each
// target that holds its new file gets its earlier file back (or goes, when
// there was none); when an earlier file is no longer there to come back
// (someone removed the copy kept of it) and finish is set, the replacement
// is finished instead, if every new file not yet in place is still whole
// under its temporary name. The earlier files kept under second names go
// once no target needs them. The note goes when it is the one the program
// wrote (by its text, or by which file it is), and is set aside otherwise.
// findings gets, for the user, a note set aside and a pair left neither
// earlier nor new; notRestored lists the targets that could not be put back.
void FinishOrUndo(const Replacement& r, bool finish, QStringList& findings, QStringList* notRestored = nullptr)
{
    const QString notePath = r.Path(r.note);
    bool ownNote = false;
    if (Exists(notePath)) {
        QByteArray text;
        ownNote = (sys::ReadRegularFile(notePath, kReplacementNoteLimit, text)
                   && QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex() == r.noteDigest)
                  || IsFileOf(notePath, r.noteIdentity);
        if (!ownNote)
            SetAside(notePath, findings);
    }

    QList<bool> isNew;
    for (const Replacement::Move& m : r.moves)
        isNew << HoldsNewFile(r, m);
    if (isNew.contains(false)) {
        bool canGoBack = true;
        bool canGoForward = finish;
        for (qsizetype i = 0; i < r.moves.size(); ++i) {
            const Replacement::Move& m = r.moves.at(i);
            if (isNew.at(i))
                canGoBack = canGoBack && (m.kept.isEmpty() || Holds(r.Path(m.kept), m.earlierSize, m.earlierDigest));
            else
                canGoForward = canGoForward && IsFileOf(r.Path(m.temporary), m.identity)
                               && Holds(r.Path(m.temporary), m.size, m.digest);
        }
        const bool forward = !canGoBack && canGoForward;
        for (qsizetype i = 0; i < r.moves.size(); ++i) {
            const Replacement::Move& m = r.moves.at(i);
            const QString target = r.Path(m.target);
            if (forward) {
                if (!isNew.at(i))
                    sys::ReplaceFile(r.Path(m.temporary), target);
                continue;
            }
            if (!isNew.at(i))
                continue;
            bool restored = false;
            if (m.kept.isEmpty())
                restored = QFile::remove(target) && sys::SyncFolder(r.folder);
            else if (Holds(r.Path(m.kept), m.earlierSize, m.earlierDigest))
                restored = sys::ReplaceFile(r.Path(m.kept), target);
            if (!restored && notRestored)
                *notRestored << QDir::toNativeSeparators(target);
        }
        isNew.clear();
        for (const Replacement::Move& m : r.moves)
            isNew << HoldsNewFile(r, m);
    }
    const bool allNew = !isNew.contains(false);
    if (finish && !allNew && isNew.contains(true)) {
        QStringList newFiles;
        QStringList otherFiles;
        for (qsizetype i = 0; i < r.moves.size(); ++i)
            (isNew.at(i) ? newFiles : otherFiles) << r.moves.at(i).target;
        findings << QStringLiteral("In the folder ") + QDir::toNativeSeparators(r.folder)
                        + QStringLiteral(" Vorn2003 was replacing files together when it stopped, and the earlier "
                                         "files could not be put back: ")
                        + newFiles.join(QStringLiteral(", ")) + QStringLiteral(" now holds the new file, ")
                        + otherFiles.join(QStringLiteral(", "))
                        + QStringLiteral(" does not.  The files do not belong together; please write them again "
                                         "(generate the submittal again).");
    }
    for (const Replacement::Move& m : r.moves) {
        const QString temporary = r.Path(m.temporary);
        if (IsFileOf(temporary, m.identity))
            QFile::remove(temporary);
        // An earlier file goes once its target no longer needs it.
        const QString kept = r.Path(m.kept);
        if (!m.kept.isEmpty() && Holds(kept, m.earlierSize, m.earlierDigest)
            && (allNew || Holds(r.Path(m.target), m.earlierSize, m.earlierDigest)))
            QFile::remove(kept);
    }
    // The note the program wrote has served once the pair is made whole, or
    // the user is told that it cannot be.
    if (ownNote)
        QFile::remove(notePath);
}

// Sets aside the notes of replacements in folder: none is left when the
// list's replacements there are made whole, so any note found is one the
// list does not vouch for.
void SetAsideUnprovenNotes(const QString& folder, QStringList& findings)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        if (IsMainTemporaryName(name)
            && FileStart(dir.filePath(name), kReplacementMark.size()).startsWith(kReplacementMark))
            SetAside(dir.filePath(name), findings);
}

// Makes the write the list records whole: its replacement, then the
// temporary files it made.
void MakeWhole(const Job& job, QStringList& findings)
{
    if (job.replacing)
        FinishOrUndo(job.replacement, true, findings);
    for (const auto& file : job.made)
        RemoveMadeFile(job.folder + QLatin1Char('/') + file.first, file.second);
}

// Writes the note of the replacement into a file of the note's name that
// nothing had (no link is followed); it reaches the disk with its folder.
bool WriteNote(const Replacement& r, const QByteArray& text)
{
    const QString path = r.Path(r.note);
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    QFile file;
    bool written = file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) && sys::WriteAll(file, text)
                   && file.flush() && ::fsync(fd) == 0;
    file.close();
    if (!written) {
        QFile::remove(path);
        return false;
    }
    return sys::SyncFolder(r.folder);
}

// A second name for the file at target, kept until the new file is in
// place: a hard link where the file system has them, a copy otherwise.
// Neither replaces anything at kept.
bool KeepEarlierFile(const QString& target, const QString& kept)
{
    if (::link(QFile::encodeName(target).constData(), QFile::encodeName(kept).constData()) == 0)
        return true;
    return errno != EEXIST && QFile::copy(target, kept);
}

// Tidies folder (RemoveStaleTemporaryOutputs); findings gets what the user
// should be told.
void TidyFolder(const QString& folder, QStringList& findings)
{
    QList<Job> jobs = LoadJobs();
    QList<Job> left;
    bool changed = false;
    for (const Job& job : std::as_const(jobs)) {
        if (!SameFolder(job.folder, folder)) {
            left << job;
            continue;
        }
        MakeWhole(job, findings);
        changed = true;
    }
    if (changed)
        SaveJobs(left, false);
    SetAsideUnprovenNotes(folder, findings);
}

// Tells the user, in one message, what a tidy found: each finding is made
// once (a note set aside is not looked at again, a pair left mixed is no
// longer listed).
void Tell(const QStringList& findings)
{
    if (!findings.isEmpty())
        Warn(findings.join(QStringLiteral("\n\n")));
}

} // namespace

QString OwnFileRefusal(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const QString retry = QStringLiteral("  Please choose another name or folder.");
    const QFileInfo info(path);
    const QString resolved = ResolvedPath(path);
    const QString programFolder = QFileInfo(ProgramFolderPath()).canonicalFilePath();

    // The databases: open ones wherever they lie, and those of the program folder.
    if (info.exists()) {
        bool database = ado::IsOpenDatabaseFile(path);
        if (!database && !programFolder.isEmpty()) {
            const QFileInfoList databases =
                QDir(programFolder).entryInfoList({QStringLiteral("*.mdb")}, QDir::Files | QDir::Hidden | QDir::System);
            for (const QFileInfo& db : databases)
                if (db.canonicalFilePath() == info.canonicalFilePath() || sys::SameFile(db.absoluteFilePath(), path)) {
                    database = true;
                    break;
                }
        }
        if (database)
            return QStringLiteral("The file ") + shown
                   + QStringLiteral(" is one of the program's own databases and cannot be replaced.") + retry;
    }

    // The journal or log of an open database: replaced, it would take the
    // database's saved work with it.
    const QString suffix = JournalSuffixOf(resolved);
    if (!suffix.isEmpty()) {
        const QString database = resolved.left(resolved.size() - suffix.size());
        if (ado::IsOpenDatabaseFile(database))
            return QStringLiteral("The file ") + shown + QStringLiteral(" belongs to the open database ")
                   + QDir::toNativeSeparators(database) + QStringLiteral(" and cannot be replaced.") + retry;
    }

    // The files the program keeps for itself: the components' registration
    // file, the program's temporary files and notes wherever they lie (by
    // their names), or the same file under another name.
    bool ownFile = IsTemporaryOutputName(info.fileName());
    const QString registration = LookupRegistrationFile();
    if (!registration.isEmpty())
        ownFile = ownFile || resolved == ResolvedPath(registration) || sys::SameFile(registration, path);
    if (ownFile)
        return QStringLiteral("The file ") + shown
               + QStringLiteral(" is one of the program's own files and cannot be replaced.") + retry;

    // Everything in the program folder (the engine, the templates, the
    // manuals ...) and in its own folder of the user's data (its lists and
    // notes, the report previews), or the same file as one there.
    const QString dataFolder = QFileInfo(sys::UserDataFolder()).canonicalFilePath();
    for (const QString& folder : {programFolder, dataFolder}) {
        if (folder.isEmpty())
            continue;
        bool inside = Inside(resolved, folder);
        if (!inside && info.exists() && !info.isDir()) {
            // Another name of one of its files (a hard link).
            for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
                if (sys::SameFile(file.absoluteFilePath(), path)) {
                    inside = true;
                    break;
                }
        }
        if (!inside)
            continue;
        if (info.exists())
            return QStringLiteral("The file ") + shown
                   + QStringLiteral(" is one of the program's own files and cannot be replaced.") + retry;
        return QStringLiteral("The folder ") + QDir::toNativeSeparators(info.absolutePath())
               + QStringLiteral(" holds the program's own files: nothing can be saved there.  Please choose another "
                                "folder.");
    }
    return QString();
}

bool IsTemporaryOutputName(const QString& fileName)
{
    return TemporaryNamePattern().match(fileName).hasMatch();
}

void RemoveStaleTemporaryOutputs(const QString& folder)
{
    QStringList findings;
    TidyFolder(folder, findings);
    Tell(findings);
}

void FinishInterruptedOutputs()
{
    QStringList folders;
    for (const Job& job : LoadJobs())
        if (!folders.contains(job.folder))
            folders << job.folder;
    // A folder out of reach now (a medium not inserted) waits for the next start.
    QStringList findings;
    for (const QString& folder : std::as_const(folders))
        if (QFileInfo(folder).isDir())
            TidyFolder(folder, findings);
    Tell(findings);
    // An earlier build's list, or one that cannot be read, proves nothing: it goes.
    const QString path = ListPath();
    if (folders.isEmpty() && !path.isEmpty() && Exists(path))
        QFile::remove(path);
}

QString MakeTemporaryOutput(const QString& folder, const QString& finalName)
{
    const QString name = FreeTemporaryName(folder, finalName);
    if (name.isEmpty())
        return QString();
    const QString path = QDir(folder).filePath(name);
    // Recorded before it is made, so that a kill right after the making
    // leaves nothing the next start does not know of.
    QList<Job> jobs = LoadJobs();
    Job& job = JobOf(jobs, QDir(folder).absolutePath());
    job.made.append({name, QString()});
    SaveJobs(jobs, false);
    // Handed out like any file the user saves, not private to the program.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        DiscardTemporaryOutput(path);
        return QString();
    }
    ::fchmod(fd, 0644);
    ::close(fd);
    jobs = LoadJobs();
    for (auto& file : JobOf(jobs, QDir(folder).absolutePath()).made)
        if (file.first == name)
            file.second = IdentityOf(path);
    SaveJobs(jobs, false);
    return path;
}

void DiscardTemporaryOutput(const QString& path)
{
    const QFileInfo info(path);
    QList<Job> jobs = LoadJobs();
    Job& job = JobOf(jobs, info.absolutePath());
    QString identity = IdentityOf(path);
    for (qsizetype i = 0; i < job.made.size(); ++i)
        if (job.made.at(i).first == info.fileName()) {
            identity = job.made.at(i).second;
            job.made.removeAt(i);
            break;
        }
    RemoveMadeFile(path, identity);
    if (job.made.isEmpty() && !job.replacing)
        jobs.removeIf(
            [&](const Job& j) { return j.process == ThisProcess() && SameFolder(j.folder, info.absolutePath()); });
    SaveJobs(jobs, false);
}

bool ReplaceFilesTogether(const QList<OutputMove>& moves, QString& failure)
{
    if (moves.isEmpty())
        return true;
    Replacement r;
    r.folder = QFileInfo(moves.constFirst().target).absolutePath();
    auto removeTemporaries = [&] {
        for (const OutputMove& move : moves)
            DiscardTemporaryOutput(move.temporary);
        DropJob(r.folder);
    };
    for (const OutputMove& move : moves) {
        const QFileInfo temporary(move.temporary);
        const QFileInfo target(move.target);
        Replacement::Move m;
        m.temporary = temporary.fileName();
        m.identity = IdentityOf(move.temporary);
        m.target = target.fileName();
        if (temporary.absolutePath() != r.folder || target.absolutePath() != r.folder
            || !FileDigest(move.temporary, m.size, m.digest)) {
            failure = QStringLiteral("The file ") + QDir::toNativeSeparators(move.target)
                      + QStringLiteral(" could not be put in place.  Nothing has been replaced.");
            removeTemporaries();
            return false;
        }
        // A folder in the way is no earlier file: nothing can take its place.
        if (Exists(move.target) && !target.isDir()) {
            m.kept = FreeTemporaryName(r.folder, m.target);
            if (m.kept.isEmpty() || !FileDigest(move.target, m.earlierSize, m.earlierDigest)) {
                failure = QStringLiteral("The file ") + QDir::toNativeSeparators(move.target)
                          + QStringLiteral(" could not be kept while it is replaced.  Nothing has been replaced.");
                removeTemporaries();
                return false;
            }
        }
        r.moves << m;
    }
    r.note = FreeTemporaryName(r.folder, r.moves.constFirst().target);
    const QByteArray note = NoteText(r);
    r.noteDigest = QCryptographicHash::hash(note, QCryptographicHash::Sha256).toHex();

    // The record goes first, and reaches the disk: from here on a kill is
    // made good from it, whatever becomes of the note.
    QList<Job> jobs = LoadJobs();
    Job& job = JobOf(jobs, r.folder);
    job.replacing = true;
    job.replacement = r;
    QString why;
    if (r.note.isEmpty() || !SaveJobs(jobs, true, &why)) {
        failure = QStringLiteral("The list of the files being replaced, ") + QDir::toNativeSeparators(ListPath())
                  + QStringLiteral(", could not be written: ") + why + QStringLiteral("  Nothing has been replaced.");
        removeTemporaries();
        return false;
    }
    // What the user is told of a note that is not the one written here.
    QStringList findings;
    if (!WriteNote(r, note)) {
        failure = QStringLiteral("A file could not be written in ") + QDir::toNativeSeparators(r.folder)
                  + QStringLiteral(".  Nothing has been replaced.");
        FinishOrUndo(r, false, findings);
        removeTemporaries();
        Tell(findings);
        return false;
    }
    // Which file the note is, so that it goes also when its text no longer
    // holds what was written (the record reaches the disk with the next one).
    r.noteIdentity = IdentityOf(r.Path(r.note));
    job.replacement = r;
    SaveJobs(jobs, false);

    // Every earlier file is kept under a second name until all are in place.
    for (qsizetype i = 0; i < r.moves.size(); ++i) {
        const Replacement::Move& m = r.moves.at(i);
        if (m.kept.isEmpty() || KeepEarlierFile(r.Path(m.target), r.Path(m.kept)))
            continue;
        failure = QStringLiteral("The file ") + QDir::toNativeSeparators(moves.at(i).target)
                  + QStringLiteral(" could not be kept while it is replaced.  Nothing has been replaced.");
        FinishOrUndo(r, false, findings);
        removeTemporaries();
        Tell(findings);
        return false;
    }

    for (qsizetype i = 0; i < r.moves.size(); ++i) {
        QString replaceFailure;
        if (sys::ReplaceFile(moves.at(i).temporary, moves.at(i).target, &replaceFailure))
            continue;
        // Back to the earlier files: each one put in place already returns.
        QStringList notRestored;
        FinishOrUndo(r, false, findings, &notRestored);
        failure = replaceFailure;
        if (notRestored.isEmpty())
            failure += QStringLiteral("\r\nNothing has been replaced.");
        else
            failure += QStringLiteral("\r\n") + notRestored.join(QStringLiteral(", "))
                       + QStringLiteral(" could not be put back as it was and now holds the new file.");
        removeTemporaries();
        Tell(findings);
        return false;
    }
    // All in place: the kept files and the note go.
    FinishOrUndo(r, false, findings);
    DropJob(r.folder);
    Tell(findings);
    return true;
}
