#include "shell/OutputFiles.h"

#include "ado/Ado.h"
#include "data/GlobalVars.h"
#include "sys/System.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryFile>

#include <cerrno>

#include <unistd.h>

namespace {

const QRegularExpression& TemporaryNamePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}\\.part(-wal|-shm|-journal)?$"));
    return pattern;
}

// The database a temporary name belongs to: the name without a journal's suffix.
QString MainFileOf(const QString& path)
{
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        if (path.endsWith(QLatin1String(suffix)))
            return path.left(path.size() - static_cast<qsizetype>(qstrlen(suffix)));
    return path;
}

QString ProgramFolderPath()
{
    return AppPath.isEmpty() ? sys::ProgramFolder() : AppPath;
}

// The longest file name the folder's file system takes, in bytes.
qsizetype NameLimit(const QString& folder)
{
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<qsizetype>(limit) : 255;
}

// A second name for the file at target, kept until the new file is in place:
// a hard link where the file system has them, a copy otherwise. Empty when
// neither could be made.
QString KeepEarlierFile(const QString& target)
{
    const QFileInfo info(target);
    const QString kept = MakeTemporaryOutput(info.absolutePath(), info.fileName());
    if (kept.isEmpty() || !QFile::remove(kept))
        return QString();
    if (::link(QFile::encodeName(target).constData(), QFile::encodeName(kept).constData()) == 0)
        return kept;
    if (QFile::copy(target, kept))
        return kept;
    QFile::remove(kept);
    return QString();
}

} // namespace

QString OwnFileRefusal(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QString();
    bool own = ado::IsOpenDatabaseFile(path);
    if (!own) {
        const QDir programFolder(ProgramFolderPath());
        const QFileInfoList databases =
            programFolder.entryInfoList({QStringLiteral("*.mdb")}, QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo& database : databases)
            if (database.canonicalFilePath() == info.canonicalFilePath()
                || sys::SameFile(database.absoluteFilePath(), path)) {
                own = true;
                break;
            }
    }
    if (!own)
        return QString();
    return QStringLiteral("The file ") + QDir::toNativeSeparators(info.absoluteFilePath())
        + QStringLiteral(" is one of the program's own databases and cannot be replaced.  Please choose another name "
                         "or folder.");
}

bool IsTemporaryOutputName(const QString& fileName)
{
    return TemporaryNamePattern().match(fileName).hasMatch();
}

void RemoveStaleTemporaryOutputs(const QString& folder)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!IsTemporaryOutputName(name))
            continue;
        const QString path = dir.filePath(name);
        if (ado::IsOpenDatabaseFile(MainFileOf(path)))
            continue;
        QFile::remove(path);
    }
}

QString MakeTemporaryOutput(const QString& folder, const QString& finalName)
{
    // "." + NAME + ".XXXXXX.part", and room for the longest journal suffix.
    const qsizetype reserved = 1 + 7 + 5 + 8;
    QString name = finalName;
    const qsizetype limit = NameLimit(folder) - reserved;
    while (!name.isEmpty() && QFile::encodeName(name).size() > limit) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    QTemporaryFile file(QDir(folder).filePath(QLatin1Char('.') + name + QStringLiteral(".XXXXXX.part")));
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
    QStringList kept(moves.size());
    auto removeLeftovers = [&] {
        for (const OutputMove& move : moves)
            QFile::remove(move.temporary);
        for (const QString& path : std::as_const(kept))
            if (!path.isEmpty())
                QFile::remove(path);
    };

    // Every earlier file is kept under a second name until all are in place.
    for (qsizetype i = 0; i < moves.size(); ++i) {
        const QString& target = moves.at(i).target;
        // A folder in the way is no earlier file: nothing can take its place.
        if (!QFileInfo::exists(target) || QFileInfo(target).isDir())
            continue;
        kept[i] = KeepEarlierFile(target);
        if (kept.at(i).isEmpty()) {
            failure = QStringLiteral("The file ") + QDir::toNativeSeparators(target)
                + QStringLiteral(" could not be kept while it is replaced.  Nothing has been replaced.");
            removeLeftovers();
            return false;
        }
    }

    for (qsizetype i = 0; i < moves.size(); ++i) {
        QString why;
        if (sys::ReplaceFile(moves.at(i).temporary, moves.at(i).target, &why))
            continue;
        // Back to the earlier files: each one put in place already returns.
        QStringList replaced;
        for (qsizetype j = 0; j < i; ++j) {
            const QString& target = moves.at(j).target;
            const bool restored = kept.at(j).isEmpty()
                ? (QFile::remove(target) && sys::SyncFolder(QFileInfo(target).absolutePath()))
                : sys::ReplaceFile(kept.at(j), target);
            if (restored)
                kept[j].clear();
            else
                replaced << QDir::toNativeSeparators(target);
        }
        failure = why;
        if (replaced.isEmpty())
            failure += QStringLiteral("\r\nNothing has been replaced.");
        else
            failure += QStringLiteral("\r\n") + replaced.join(QStringLiteral(", "))
                + QStringLiteral(" could not be put back as it was and now holds the new file.");
        removeLeftovers();
        return false;
    }
    removeLeftovers();
    return true;
}
