/*
 * Builds the program folder: a fixed list of databases, each made by running SQL scripts into a
 * new file, and then the plain files and report templates copied over. The kind and year of a
 * database decide which scripts it gets, and the file name endings narrow that choice. Databases
 * are written under a temporary name and renamed when complete, so a failed script leaves the
 * existing one in place. Existing databases are kept unless a fresh build is asked for, while the
 * copied files are replaced on every run.
 */
#include "ProgramFolderBuilder.h"

#include "ado/Ado.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace mkprogram {

namespace {

// Read without text mode, so line ends inside the SQL reach the database as they stand in the
// file.
QString ReadText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + path).toStdString());
    return QString::fromUtf8(file.readAll());
}

// Picks the scripts of one folder in name order, which is the order they run in. A .store.sql file
// is taken only when store is set, whatever everyDatabaseOnly says; the other files are all taken,
// or only the .all.sql ones when everyDatabaseOnly is set. A folder that does not exist gives an
// empty list.
QStringList SqlIn(const QString& dir, bool everyDatabaseOnly, bool store = false)
{
    QStringList out;
    const QDir d(dir);
    for (const QString& name : d.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        const bool every = name.endsWith(QLatin1String(".all.sql"));
        const bool storeOnly = name.endsWith(QLatin1String(".store.sql"));
        if (storeOnly ? store : (!everyDatabaseOnly || every))
            out << d.filePath(name);
    }
    return out;
}

} // namespace

void CopyTree(const QString& from, const QString& to)
{
    // Absolute, so that a relative source folder keeps its files' places.
    const QDir root(QFileInfo(from).absoluteFilePath());
    // Lists files only, so an empty folder is not recreated in the target.
    QDirIterator it(root.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QLatin1Char('/') + root.relativeFilePath(source);
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy refuses to overwrite, so an older copy is removed first.
        QFile::remove(target);
        if (!QFile::copy(source, target))
            throw std::runtime_error(("cannot copy " + source).toStdString());
    }
}

const QList<DatabaseFile>& ProgramDatabases()
{
    // The order counts: databases are built in it, and TemplateFolders takes its years from it.
    static const QList<DatabaseFile> databases = {
        {QStringLiteral("working.mdb"), 2001, DatabaseKind::Working},
        {QStringLiteral("vorn2001.mdb"), 2001, DatabaseKind::Store},
        {QStringLiteral("working2002.mdb"), 2002, DatabaseKind::Working},
        {QStringLiteral("vorn2002.mdb"), 2002, DatabaseKind::Store},
        {QStringLiteral("working2003.mdb"), 2003, DatabaseKind::Working},
        {QStringLiteral("vorn2003.mdb"), 2003, DatabaseKind::Store},
        {QStringLiteral("Blank.MDB"), 2001, DatabaseKind::Blank},
        {QStringLiteral("Blank2002.MDB"), 2002, DatabaseKind::Blank},
        {QStringLiteral("Blank2003.MDB"), 2003, DatabaseKind::Blank},
    };
    return databases;
}

QStringList TemplateFolders(const QString& sourceDir)
{
    QStringList folders;
    for (const DatabaseFile& db : ProgramDatabases()) {
        const QString folder = QStringLiteral("Template") + QString::number(db.year);
        // Three databases share each year, so without this check every year's folder would be
        // listed three times.
        if (!folders.contains(folder))
            folders << folder;
    }
    const QDir templates(sourceDir + QStringLiteral("/templates"));
    for (const QString& folder : templates.entryList({QStringLiteral("Template*")}, QDir::Dirs, QDir::Name)) {
        if (!folders.contains(folder))
            folders << folder;
    }
    return folders;
}

QString TemplateSource(const QString& sourceDir, const QString& folder, const QString& name)
{
    // The folder's own file wins over the common one, the same result InstallTemplates reaches by
    // copying the common files first.
    for (const QString& dir : {folder, QStringLiteral("common")}) {
        const QString path = sourceDir + QStringLiteral("/templates/") + dir + QLatin1Char('/') + name;
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

void InstallTemplates(const QString& sourceDir, const QString& outputDir)
{
    const QString common = sourceDir + QStringLiteral("/templates/common");
    for (const QString& folder : TemplateFolders(sourceDir)) {
        const QString own = sourceDir + QStringLiteral("/templates/") + folder;
        const QString target = outputDir + QLatin1Char('/') + folder;
        if (QFileInfo::exists(common))
            CopyTree(common, target);
        // Must come after the common copy, because CopyTree replaces files of the same name.
        if (QFileInfo::exists(own))
            CopyTree(own, target);
    }
}

QStringList SqlFilesFor(const QString& sourceDir, const DatabaseFile& db)
{
    // schema/*.sql make every database; reference/*.sql and reference/<year>/*.sql
    // fill the working databases; files named *.all.sql there fill every
    // database of the year, files named *.store.sql only its project store.
    const bool working = db.kind == DatabaseKind::Working;
    const bool store = db.kind == DatabaseKind::Store;
    // The store flag is left off here, so a .store.sql file in the schema folder would be run for
    // no database.
    QStringList files = SqlIn(sourceDir + QStringLiteral("/schema"), false);
    // A working database takes everything but .store.sql, a project store takes .all.sql and
    // .store.sql, and a blank one .all.sql alone. The year's folder follows, so its scripts can
    // build on the shared rows.
    files << SqlIn(sourceDir + QStringLiteral("/reference"), !working, store);
    files << SqlIn(sourceDir + QStringLiteral("/reference/") + QString::number(db.year), !working, store);
    return files;
}

void BuildDatabase(const QString& sourceDir, const QString& outputDir, const DatabaseFile& db, bool replace)
{
    const QString target = outputDir + QLatin1Char('/') + db.fileName;
    if (QFileInfo::exists(target) && !replace)
        return;
    const QString temp = target + QStringLiteral(".building");
    // Clears what an interrupted build may have left under this name.
    QFile::remove(temp);
    ado::Connection::CreateFile(temp);
    {
        ado::Connection conn;
        conn.Open(QStringLiteral("Data Source=") + temp);
        // One transaction spans all the scripts, so a script with its own COMMIT would end it
        // early.
        conn.ExecuteScript(QStringLiteral("BEGIN;"));
        for (const QString& file : SqlFilesFor(sourceDir, db)) {
            try {
                conn.ExecuteScript(ReadText(file));
            } catch (const ado::DbError& e) {
                // Puts the script's file name before the message and keeps the code and statement,
                // as the error alone would not say which file failed.
                throw ado::DbError(e.Code(), QFileInfo(file).fileName() + QStringLiteral(": ") + e.Message(),
                                   e.Statement());
            }
        }
        // Needs the Messages table, which the scripts must have made by now. The year is stored as
        // text, such as "2001".
        conn.Execute(QStringLiteral("INSERT INTO Messages (Code, Message, FormID) VALUES ('Year', ?, 0)"),
                     {QString::number(db.year)});
        conn.ExecuteScript(QStringLiteral("COMMIT;"));
        // Only this one file is renamed below, so everything has to be in it and the connection
        // closed first.
        conn.Checkpoint();
        conn.Close();
    }
    QFile::remove(target);
    if (!QFile::rename(temp, target))
        throw std::runtime_error(("cannot write " + target).toStdString());
}

QStringList BuildProgramFolder(const QString& sourceDir, const QString& outputDir, bool fresh)
{
    QDir().mkpath(outputDir);
    QStringList made;
    for (const DatabaseFile& db : ProgramDatabases()) {
        const bool exists = QFileInfo::exists(outputDir + QLatin1Char('/') + db.fileName);
        if (exists && !fresh)
            continue;
        // Replace can be set here, since a database that should be kept was skipped above.
        BuildDatabase(sourceDir, outputDir, db, true);
        made << db.fileName;
    }
    if (QFileInfo::exists(sourceDir + QStringLiteral("/files")))
        CopyTree(sourceDir + QStringLiteral("/files"), outputDir);
    if (QFileInfo::exists(sourceDir + QStringLiteral("/templates")))
        InstallTemplates(sourceDir, outputDir);
    return made;
}

} // namespace mkprogram
