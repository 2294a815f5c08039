/*
 * Builds one template folder per process and gives each test its own copy, so tests can change
 * files independently. Construction points the program at that copy, and OpenGlobals then starts
 * the databases on it. Destruction closes the global connections first, because the temporary
 * directory member removes the files right after the destructor body.
 */
#include "TempProgramFolder.h"

#include "ProgramFolderBuilder.h"
#include "data/GlobalVars.h"
#include "sys/System.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace {

QString BuiltTemplate()
{
    static QTemporaryDir cache;
    static bool built = false;
    if (!built) {
        if (!cache.isValid())
            throw std::runtime_error("cannot make a temporary folder");
        mkprogram::BuildProgramFolder(ProgramFolderSources(), cache.path(), true);
        // Set only after the build returns, so a build that throws is tried again by the next
        // caller.
        built = true;
    }
    return cache.path();
}

} // namespace

QString ProgramFolderSources()
{
    return QStringLiteral(VORN_SOURCE_DIR "/programfolder");
}

TempProgramFolder::TempProgramFolder()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot make a temporary folder");
    m_path = QFileInfo(m_dir.path()).canonicalFilePath();
    mkprogram::CopyTree(BuiltTemplate(), m_path);
    sys::SetProgramFolder(m_path);
}

TempProgramFolder::~TempProgramFolder()
{
    CloseGlobals();
    sys::SetProgramFolder(QString());
}

void TempProgramFolder::OpenGlobals()
{
    InitGlobals();
}

void TempProgramFolder::CloseGlobals()
{
    for (ado::ConnectionPtr* conn :
         {&Working2001Connection, &Store2001Connection, &Working2002Connection, &Store2002Connection,
          &Working2003Connection, &Store2003Connection, &WorkingConnection, &StoreConnection}) {
        if (*conn)
            (*conn)->Close();
        conn->reset();
    }
}
