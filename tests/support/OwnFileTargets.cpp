/*
 * Builds a set of paths that lead to files the program owns, each with the refusal text expected
 * for it, and takes snapshots of them. The constructor creates the links and files first and then
 * lists them, along with paths where nothing need exist. A test compares Contents and Identities
 * from before and after its attempts: the first shows changed bytes, the second a replaced file.
 * One extra database stays open through m_other for the life of the object.
 */
#include "OwnFileTargets.h"

#include "data/GlobalVars.h"
#include "sys/System.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Leaves an existing file as it is, so files already in the folders keep their bytes. A failed
// assertion returns from this helper only; the constructor goes on with its next step.
void MakeFile(const QString& path, const QByteArray& bytes)
{
    if (QFile::exists(path))
        return;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

} // namespace

// The checks here are EXPECT and not ASSERT, because a fatal assertion returns from its function
// in a way a constructor does not allow.
OwnFileTargets::OwnFileTargets(const QString& programFolder, const QString& folder)
{
    const QDir program(programFolder);
    const QDir out(folder);
    const QString store = program.filePath(QStringLiteral("vorn2003.mdb"));
    const QString symlink = out.filePath(QStringLiteral("Store link.mdb"));
    const QString hardLink = out.filePath(QStringLiteral("Store copy.mdb"));
    EXPECT_TRUE(QFile::link(store, symlink));
    // A hard link shares the store's inode and has no target path to resolve, so only a comparison
    // of file identity can recognise it. It cannot cross file systems.
    EXPECT_EQ(::link(QFile::encodeName(store).constData(), QFile::encodeName(hardLink).constData()), 0);
    const QString other = out.filePath(QStringLiteral("Other open.mdb"));
    ado::Connection::CreateFile(other);
    m_other = ado::NewConnection();
    m_other->Open(kJet40Provider + ado::QuoteDataSource(other) + kConnectionTail);
    m_other->Execute(QStringLiteral("CREATE TABLE Kept (ID LONG)"));
    // The program folder's other files, as an installed one has them.
    const QString engine = program.filePath(QStringLiteral("libVornEngine.so"));
    const QString registration = program.filePath(QStringLiteral("ComRegistry.reg"));
    // The literal is split after \x7f because the E that follows is a hex digit and would be read
    // as part of the escape. The length is 1 + 14 = 15 bytes, without the closing null.
    MakeFile(engine, QByteArray("\x7f"
                                "ELF the engine",
                                15));
    MakeFile(registration, QByteArray("REGEDIT4\r\n"));
    const QString programLink = out.filePath(QStringLiteral("Program link"));
    EXPECT_TRUE(QFile::link(programFolder, programLink));

    // The files the program keeps for itself in the user's folders: the list
    // of what is being replaced, a note of a clean end, a report preview; a
    // note of a replacement in the test's folder.
    const QDir data(sys::UserDataFolder());
    // The folder must exist before the files are made in it, since opening a file for writing does
    // not create its folder.
    EXPECT_TRUE(QDir().mkpath(data.path()));
    const QString list = data.filePath(QStringLiteral("outputs-being-replaced.json"));
    MakeFile(list, QByteArray("{\"jobs\": []}"));
    const QString cleanEnd = data.filePath(QStringLiteral("closed-0123456789abcdef.txt"));
    MakeFile(cleanEnd, QByteArray("vorn2003.mdb\t1 2.3 4.5 6\n"));
    const QString preview = data.filePath(QStringLiteral("Plant A-Application.html"));
    MakeFile(preview, QByteArray("<html>\r\n"));
    const QString note = out.filePath(QStringLiteral(".Plant.MDB.vorn-Ab12Cd.part"));
    // Both the name and the first 34 bytes follow the form that NoteIn looks for, so this file is
    // recognised as a note by either test.
    MakeFile(note, QByteArray("Vorn2003: files replaced together\n{}"));
    const QString listCopy = out.filePath(QStringLiteral("List copy.mdb"));
    // This link runs from the user's data folder to the test's folder, so those two must share a
    // file system as well.
    EXPECT_EQ(::link(QFile::encodeName(list).constData(), QFile::encodeName(listCopy).constData()), 0);
    const QString dataLink = out.filePath(QStringLiteral("Data link"));
    EXPECT_TRUE(QFile::link(data.path(), dataLink));

    const QString database = QStringLiteral("one of the program's own databases");
    const QString companion = QStringLiteral("belongs to the open database");
    const QString ownFile = QStringLiteral("one of the program's own files");
    const QString ownFolder = QStringLiteral("holds the program's own files");
    // Entries without a fourth value keep database = false. Logs, journals and new files are
    // listed by path alone and need not exist.
    m_targets = {
        {QStringLiteral("the store"), store, database, true},
        {QStringLiteral("the working database"), program.filePath(QStringLiteral("working2003.mdb")), database, true},
        {QStringLiteral("a blank database"), program.filePath(QStringLiteral("Blank2003.MDB")), database, true},
        {QStringLiteral("the store through a link"), symlink, database, true},
        {QStringLiteral("the store under another name"), hardLink, database, true},
        {QStringLiteral("another open database"), other, database, true},
        {QStringLiteral("the store's log"), store + QStringLiteral("-wal"), companion},
        {QStringLiteral("the store's rollback journal"), store + QStringLiteral("-journal"), companion},
        {QStringLiteral("the store's shared memory"), store + QStringLiteral("-shm"), companion},
        {QStringLiteral("the log of the store through a linked folder"),
         programLink + QStringLiteral("/vorn2003.mdb-wal"), companion},
        {QStringLiteral("another open database's log"), other + QStringLiteral("-wal"), companion},
        {QStringLiteral("another open database's journal in capitals"), other + QStringLiteral("-JOURNAL"), companion},
        {QStringLiteral("the engine library"), engine, ownFile},
        {QStringLiteral("the registration file"), registration, ownFile},
        {QStringLiteral("a template"), program.filePath(QStringLiteral("Template2003/SponInfo.html")), ownFile},
        {QStringLiteral("a new file in the program folder"), program.filePath(QStringLiteral("New submittal.MDB")),
         ownFolder},
        {QStringLiteral("a new file in the program folder through a link"),
         programLink + QStringLiteral("/Template2003/New.htm"), ownFolder},
        {QStringLiteral("the list of the files being replaced"), list, ownFile},
        {QStringLiteral("the list under another name"), listCopy, ownFile},
        {QStringLiteral("the note of a clean end"), cleanEnd, ownFile},
        {QStringLiteral("a report preview"), preview, ownFile},
        {QStringLiteral("the note of a replacement"), note, ownFile},
        {QStringLiteral("a new file in the user's data folder of the program"),
         data.filePath(QStringLiteral("New submittal.MDB")), ownFolder},
        {QStringLiteral("the list through a linked folder"), dataLink + QStringLiteral("/outputs-being-replaced.json"),
         ownFile},
    };
}

OwnFileTargets::~OwnFileTargets()
{
    m_other->Close();
}

// The entries stand in the order of Targets(), so two snapshots can be compared index by index.
// Links are followed to the bytes behind them. A missing file and an empty one compare equal here;
// Identities tells them apart.
QList<QByteArray> OwnFileTargets::Contents() const
{
    QList<QByteArray> contents;
    for (const OwnFileTarget& target : m_targets) {
        QFile file(target.path);
        contents << (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return contents;
}

QStringList OwnFileTargets::Identities() const
{
    QStringList identities;
    for (const OwnFileTarget& target : m_targets) {
        // lstat describes a link itself and not its target, so a link overwritten by an ordinary
        // file shows up as a change. Writing into a file in place keeps its device and inode;
        // renaming another file over it does not.
        struct stat st {};
        identities << (::lstat(QFile::encodeName(target.path).constData(), &st) == 0
                           ? QStringLiteral("%1:%2").arg(st.st_dev).arg(st.st_ino)
                           : QString());
    }
    return identities;
}
