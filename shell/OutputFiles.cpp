#include "shell/OutputFiles.h"

#include "ado/Ado.h"
#include "data/GlobalVars.h"
#include "shell/AppServices.h"
#include "sys/System.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

const QRegularExpression& TemporaryNamePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\..+\\.vorn-[A-Za-z0-9]{6}\\.part(-wal|-shm|-journal)?$"));
    return pattern;
}

// The first bytes of what the program writes under a temporary name: a
// database (the blank copied), a report (its first line), the note of a
// replacement; and the header each kind of database journal starts with.
const QByteArray kDatabaseMark("SQLite format 3\0", 16);
const QByteArray kReportMark("<html>\r\n");
const QByteArray kReplacementMark("Vorn2003: files replaced together\n");
// The largest note of a replacement that is read back.
constexpr qint64 kReplacementNoteLimit = 256 * 1024;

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

// Whether path is a regular file itself (not a link, a pipe, a device).
bool IsPlainFile(const QString& path, qint64* size = nullptr)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (size)
        *size = static_cast<qint64>(st.st_size);
    return true;
}

// The first count bytes of a plain file; empty when it cannot be read.
QByteArray FileStart(const QString& path, qint64 count)
{
    if (!IsPlainFile(path))
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(count);
}

// The size and SHA-256 of a plain file; false when it cannot be read.
bool FileDigest(const QString& path, qint64& size, QByteArray& digest)
{
    if (!IsPlainFile(path, &size))
        return false;
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return false;
    digest = hash.result().toHex();
    return true;
}

// ---------------------------------------------------------------- replacing files together

// What ReplaceFilesTogether is doing in one folder, as its note there says:
// for each file, the temporary file, the target, the second name that keeps
// the earlier file (none when there was no earlier file) and the size and
// digest of the new and the earlier file. Names are file names in the folder.
struct Replacement {
    struct Move {
        QString temporary;
        QString target;
        QString kept;
        qint64 size = 0;
        QByteArray digest;
        qint64 earlierSize = 0;
        QByteArray earlierDigest;
    };
    QString folder;
    QString note; // the note's file name
    QList<Move> moves;

    QString Path(const QString& name) const { return folder + QLatin1Char('/') + name; }
};

bool Holds(const QString& path, qint64 size, const QByteArray& digest)
{
    qint64 actual = 0;
    QByteArray actualDigest;
    struct stat st {};
    if (digest.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)
        || static_cast<qint64>(st.st_size) != size)
        return false;
    return FileDigest(path, actual, actualDigest) && actual == size && actualDigest == digest;
}

QByteArray NoteText(const Replacement& r)
{
    QJsonArray moves;
    for (const Replacement::Move& m : r.moves)
        moves.append(QJsonObject{
            {QStringLiteral("temporary"), m.temporary},
            {QStringLiteral("target"), m.target},
            {QStringLiteral("kept"), m.kept},
            {QStringLiteral("size"), QString::number(m.size)},
            {QStringLiteral("sha256"), QString::fromLatin1(m.digest)},
            {QStringLiteral("earlierSize"), QString::number(m.earlierSize)},
            {QStringLiteral("earlierSha256"), QString::fromLatin1(m.earlierDigest)},
        });
    return kReplacementMark + QJsonDocument(QJsonObject{{QStringLiteral("moves"), moves}}).toJson();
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

// Reads the note of a replacement. False when it is not one the program
// could have written: then nothing it names is touched.
bool ReadNote(const QString& folder, const QString& note, Replacement& r)
{
    r.folder = folder;
    r.note = note;
    QFile file(r.Path(note));
    qint64 size = 0;
    if (!IsPlainFile(file.fileName(), &size) || size > kReplacementNoteLimit || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    if (!text.startsWith(kReplacementMark))
        return false;
    const QJsonDocument doc = QJsonDocument::fromJson(text.mid(kReplacementMark.size()));
    const QJsonArray moves = doc.object().value(QStringLiteral("moves")).toArray();
    if (moves.isEmpty())
        return false;
    static const QRegularExpression digestPattern(QStringLiteral("^[0-9a-f]{64}$"));
    for (const QJsonValue& value : moves) {
        const QJsonObject o = value.toObject();
        Replacement::Move m;
        m.temporary = o.value(QStringLiteral("temporary")).toString();
        m.target = o.value(QStringLiteral("target")).toString();
        m.kept = o.value(QStringLiteral("kept")).toString();
        bool sizeOk = false;
        bool earlierOk = false;
        m.size = o.value(QStringLiteral("size")).toString().toLongLong(&sizeOk);
        m.earlierSize = o.value(QStringLiteral("earlierSize")).toString().toLongLong(&earlierOk);
        m.digest = o.value(QStringLiteral("sha256")).toString().toLatin1();
        m.earlierDigest = o.value(QStringLiteral("earlierSha256")).toString().toLatin1();
        // Only the program's temporary names are renamed or removed, and a
        // target is never one of the program's own files.
        if (!IsMainTemporaryName(m.temporary) || !IsPlainName(m.target) || IsTemporaryOutputName(m.target)
            || (!m.kept.isEmpty() && !IsMainTemporaryName(m.kept)) || !sizeOk || !earlierOk
            || !digestPattern.match(QString::fromLatin1(m.digest)).hasMatch()
            || (m.kept.isEmpty() != m.earlierDigest.isEmpty())
            || (!m.earlierDigest.isEmpty() && !digestPattern.match(QString::fromLatin1(m.earlierDigest)).hasMatch())
            || !OwnFileRefusal(r.Path(m.target)).isEmpty())
            return false;
        r.moves << m;
    }
    return true;
}

// Makes the files of a replacement whole: when every target holds its new
// file, the replacement was done and only its leftovers go; otherwise each
// target that holds its new file gets its earlier file back (or goes, when
// there was none). The temporary files, the kept files and the note go last.
// notRestored lists the targets that could not be put back.
void FinishOrUndo(const Replacement& r, QStringList* notRestored = nullptr)
{
    QList<bool> isNew;
    bool allNew = true;
    for (const Replacement::Move& m : r.moves) {
        isNew << Holds(r.Path(m.target), m.size, m.digest);
        allNew = allNew && isNew.last();
    }
    if (!allNew) {
        for (qsizetype i = 0; i < r.moves.size(); ++i) {
            const Replacement::Move& m = r.moves.at(i);
            const QString target = r.Path(m.target);
            // Not replaced, or the earlier file was the same as the new one.
            if (!isNew.at(i) || (!m.kept.isEmpty() && Holds(target, m.earlierSize, m.earlierDigest)))
                continue;
            bool restored = false;
            if (m.kept.isEmpty())
                restored = QFile::remove(target) && sys::SyncFolder(r.folder);
            else if (Holds(r.Path(m.kept), m.earlierSize, m.earlierDigest))
                restored = sys::ReplaceFile(r.Path(m.kept), target);
            if (!restored && notRestored)
                *notRestored << QDir::toNativeSeparators(target);
        }
    }
    for (const Replacement::Move& m : r.moves) {
        if (IsPlainFile(r.Path(m.temporary)))
            QFile::remove(r.Path(m.temporary));
        if (!m.kept.isEmpty() && IsPlainFile(r.Path(m.kept)))
            QFile::remove(r.Path(m.kept));
    }
    QFile::remove(r.Path(r.note));
}

// Finds the notes of replacements in folder and makes their files whole.
void FinishOrUndoReplacements(const QString& folder)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!IsMainTemporaryName(name)
            || !FileStart(dir.filePath(name), kReplacementMark.size()).startsWith(kReplacementMark))
            continue;
        Replacement r;
        if (ReadNote(dir.absolutePath(), name, r))
            FinishOrUndo(r);
        else
            // Written no further than its first bytes (the replacement never
            // began), or no note of ours: it names nothing that is touched.
            QFile::remove(dir.filePath(name));
    }
}

// The folders in which a replacement is under way, kept in the user's data
// folder so that the next start finds them.
QString PendingNotePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
           + QStringLiteral("/outputs-being-replaced.json");
}

QStringList PendingFolders()
{
    QFile file(PendingNotePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList folders;
    for (const QJsonValue& value : QJsonDocument::fromJson(file.read(kReplacementNoteLimit)).array())
        if (value.isString() && !value.toString().isEmpty())
            folders << value.toString();
    return folders;
}

void SetPendingFolders(const QStringList& folders)
{
    const QString path = PendingNotePath();
    if (folders.isEmpty()) {
        QFile::remove(path);
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return; // then only the next write into the folder makes it whole
    file.write(QJsonDocument(QJsonArray::fromStringList(folders)).toJson(QJsonDocument::Compact));
    file.commit();
}

void NotePending(const QString& folder, bool pending)
{
    QStringList folders = PendingFolders();
    folders.removeAll(folder);
    if (pending)
        folders << folder;
    // A list that only grows (folders gone for good) keeps its latest ones.
    while (folders.size() > 32)
        folders.removeFirst();
    SetPendingFolders(folders);
}

bool WriteNote(const Replacement& r)
{
    QFile file(r.Path(r.note));
    const QByteArray text = NoteText(r);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() || !file.flush())
        return false;
    file.close();
    return sys::SyncFile(file.fileName()) && sys::SyncFolder(r.folder);
}

// A second name for the file at target, kept until the new file is in place:
// a hard link where the file system has them, a copy otherwise.
bool KeepEarlierFile(const QString& target, const QString& kept)
{
    QFile::remove(kept);
    if (::link(QFile::encodeName(target).constData(), QFile::encodeName(kept).constData()) == 0)
        return true;
    if (QFile::copy(target, kept))
        return true;
    QFile::remove(kept);
    return false;
}

// ---------------------------------------------------------------- stale files

// Whether a temporary name holds what the program writes there: nothing
// yet, a database, a report; or, beside one, its journal.
bool CarriesProgramMark(const QString& folder, const QString& name)
{
    const QString path = folder + QLatin1Char('/') + name;
    qint64 size = 0;
    if (!IsPlainFile(path, &size))
        return false;
    const QString suffix = JournalSuffixOf(name);
    if (suffix.isEmpty()) {
        if (size == 0)
            return true;
        const QByteArray start = FileStart(path, 16);
        return start.startsWith(kDatabaseMark) || start.startsWith(kReportMark);
    }
    // A journal goes with its database: when that is still there, it must be one of ours.
    const QString main = name.left(name.size() - suffix.size());
    if (QFileInfo::exists(folder + QLatin1Char('/') + main) && !CarriesProgramMark(folder, main))
        return false;
    if (size == 0)
        return true;
    const QByteArray start = FileStart(path, 8);
    if (suffix == QLatin1String("-wal"))
        return start.startsWith(QByteArray::fromHex("377f0682")) || start.startsWith(QByteArray::fromHex("377f0683"));
    if (suffix == QLatin1String("-journal"))
        return start.startsWith(QByteArray::fromHex("d9d505f920a163d7"));
    // "-shm": the index version 3007000, as this machine stores it.
    const quint32 version = 3007000;
    return start.startsWith(QByteArray(reinterpret_cast<const char*>(&version), sizeof version));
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

    // Everything in the program folder (the engine, the templates, the
    // manuals ...) and the components' registration file.
    const QString registrationFile = LookupRegistrationFile();
    const QString registration = registrationFile.isEmpty() ? QString() : ResolvedPath(registrationFile);
    if (Inside(resolved, programFolder) || (!registration.isEmpty() && resolved == registration)) {
        if (info.exists() || resolved == registration)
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
    FinishOrUndoReplacements(folder);
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!IsTemporaryOutputName(name))
            continue;
        const QString path = dir.filePath(name);
        const QString suffix = JournalSuffixOf(name);
        if (ado::IsOpenDatabaseFile(path.left(path.size() - suffix.size())))
            continue;
        if (CarriesProgramMark(dir.absolutePath(), name))
            QFile::remove(path);
    }
}

void FinishInterruptedOutputs()
{
    const QStringList folders = PendingFolders();
    if (folders.isEmpty())
        return;
    QStringList left;
    for (const QString& folder : folders) {
        // A folder out of reach now (a medium not inserted) waits for the next start.
        if (!QFileInfo(folder).isDir()) {
            left << folder;
            continue;
        }
        RemoveStaleTemporaryOutputs(folder);
    }
    SetPendingFolders(left);
}

QString MakeTemporaryOutput(const QString& folder, const QString& finalName)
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
    QTemporaryFile file(QDir(folder).filePath(QLatin1Char('.') + name + QStringLiteral(".vorn-XXXXXX.part")));
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    // Handed out like any file the user saves, not private to the program.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                        | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return file.fileName();
}

bool ReplaceFilesTogether(const QList<OutputMove>& moves, QString& failure)
{
    auto removeTemporaries = [&] {
        for (const OutputMove& move : moves)
            QFile::remove(move.temporary);
    };
    if (moves.isEmpty())
        return true;

    Replacement r;
    r.folder = QFileInfo(moves.constFirst().target).absolutePath();
    auto dropKept = [&] {
        for (const Replacement::Move& m : std::as_const(r.moves))
            if (!m.kept.isEmpty())
                QFile::remove(r.Path(m.kept));
    };
    for (const OutputMove& move : moves) {
        const QFileInfo temporary(move.temporary);
        const QFileInfo target(move.target);
        Replacement::Move m;
        m.temporary = temporary.fileName();
        m.target = target.fileName();
        if (temporary.absolutePath() != r.folder || target.absolutePath() != r.folder
            || !FileDigest(move.temporary, m.size, m.digest)) {
            failure = QStringLiteral("The file ") + QDir::toNativeSeparators(move.target)
                      + QStringLiteral(" could not be put in place.  Nothing has been replaced.");
            dropKept();
            removeTemporaries();
            return false;
        }
        // A folder in the way is no earlier file: nothing can take its place.
        if (target.exists() && !target.isDir()) {
            const QString kept = MakeTemporaryOutput(r.folder, m.target);
            if (!kept.isEmpty())
                m.kept = QFileInfo(kept).fileName();
            if (kept.isEmpty() || !FileDigest(move.target, m.earlierSize, m.earlierDigest)) {
                r.moves << m;
                failure = QStringLiteral("The file ") + QDir::toNativeSeparators(move.target)
                          + QStringLiteral(" could not be kept while it is replaced.  Nothing has been replaced.");
                dropKept();
                removeTemporaries();
                return false;
            }
        }
        r.moves << m;
    }

    // The note goes first: from here on a kill is made good from it.
    const QString note = MakeTemporaryOutput(r.folder, r.moves.constFirst().target);
    r.note = QFileInfo(note).fileName();
    NotePending(r.folder, true);
    if (note.isEmpty() || !WriteNote(r)) {
        failure = QStringLiteral("A file could not be written in ") + QDir::toNativeSeparators(r.folder)
                  + QStringLiteral(".  Nothing has been replaced.");
        if (!note.isEmpty())
            QFile::remove(note);
        dropKept();
        removeTemporaries();
        NotePending(r.folder, false);
        return false;
    }

    // Every earlier file is kept under a second name until all are in place.
    for (qsizetype i = 0; i < r.moves.size(); ++i) {
        const Replacement::Move& m = r.moves.at(i);
        if (m.kept.isEmpty() || KeepEarlierFile(r.Path(m.target), r.Path(m.kept)))
            continue;
        failure = QStringLiteral("The file ") + QDir::toNativeSeparators(moves.at(i).target)
                  + QStringLiteral(" could not be kept while it is replaced.  Nothing has been replaced.");
        FinishOrUndo(r);
        NotePending(r.folder, false);
        return false;
    }

    for (qsizetype i = 0; i < r.moves.size(); ++i) {
        QString why;
        if (sys::ReplaceFile(moves.at(i).temporary, moves.at(i).target, &why))
            continue;
        // Back to the earlier files: each one put in place already returns.
        QStringList notRestored;
        FinishOrUndo(r, &notRestored);
        failure = why;
        if (notRestored.isEmpty())
            failure += QStringLiteral("\r\nNothing has been replaced.");
        else
            failure += QStringLiteral("\r\n") + notRestored.join(QStringLiteral(", "))
                       + QStringLiteral(" could not be put back as it was and now holds the new file.");
        NotePending(r.folder, false);
        return false;
    }
    // All in place: the kept files and the note go.
    FinishOrUndo(r);
    NotePending(r.folder, false);
    return true;
}
