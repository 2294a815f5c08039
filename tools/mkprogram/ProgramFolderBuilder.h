#pragma once
// Assembles a program folder from the repository's programfolder/ sources:
// the nine databases made from the schema and reference SQL, and the
// installed files (templates, support text, logo).

#include <QString>
#include <QStringList>

namespace mkprogram {

enum class DatabaseKind { Working, Store, Blank };

struct DatabaseFile {
    QString fileName;
    int year;
    DatabaseKind kind;
};

// Copies every file below from into the same place below to, replacing files there.
void CopyTree(const QString& from, const QString& to);

// The report template folders of the program folder ("Template2001" ...): one
// per programme year, and any other Template* folder of the sources.
QStringList TemplateFolders(const QString& sourceDir);

// The source of one installed template file: templates/<folder>/<name> when
// that folder has its own, else templates/common/<name> (the file every year
// shares). Empty when neither exists.
QString TemplateSource(const QString& sourceDir, const QString& folder, const QString& name);

// Fills every template folder below outputDir: the shared files of
// templates/common, then the folder's own files over them.
void InstallTemplates(const QString& sourceDir, const QString& outputDir);

// The nine databases of the program folder.
const QList<DatabaseFile>& ProgramDatabases();

// The SQL files that make one database, in the order they run.
QStringList SqlFilesFor(const QString& sourceDir, const DatabaseFile& db);

// Makes one database file from the sources. The file is written under a
// temporary name and renamed when complete. Throws ado::DbError or
// std::runtime_error on failure; an existing file is replaced only when
// replace is set.
void BuildDatabase(const QString& sourceDir, const QString& outputDir, const DatabaseFile& db, bool replace);

// Makes every database that does not exist yet (all of them when fresh is
// set) and copies the installed files. Returns the names of the databases made.
QStringList BuildProgramFolder(const QString& sourceDir, const QString& outputDir, bool fresh);

} // namespace mkprogram
