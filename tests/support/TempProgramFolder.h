#pragma once
// A program folder of its own for one test, made from the real programfolder/
// sources (schema, reference rows, installed files). The first one of a test
// run is built from the sources; later ones are copies of it.

#include <QString>
#include <QTemporaryDir>

class TempProgramFolder {
public:
    // Makes the folder and points the program at it (sys::SetProgramFolder).
    TempProgramFolder();
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    const QString& Path() const { return m_path; }
    QString File(const QString& name) const { return m_path + QLatin1Char('/') + name; }

    // Runs the six-database start of the program on this folder (InitGlobals).
    void OpenGlobals();
    // Closes every global connection so the files can be changed or removed.
    static void CloseGlobals();

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Source folder of the repository's programfolder/.
QString ProgramFolderSources();
