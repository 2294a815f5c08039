#include "sys/System.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdlib>

namespace sys {

namespace {

QString& FolderOverride()
{
    static QString folder;
    return folder;
}

EndProgramHandler& EndHandler()
{
    static EndProgramHandler handler;
    return handler;
}

} // namespace

QString ProgramFolder()
{
    if (!FolderOverride().isEmpty())
        return FolderOverride();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void SetProgramFolder(const QString& folder)
{
    FolderOverride() = folder;
}

QString NativeRelativePath(const QString& relative)
{
    QString path = relative;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

void EndProgram(int exitCode)
{
    if (EndHandler())
        EndHandler()(exitCode);
    // The handler of a test does not return (it throws); the real end leaves at once.
    std::exit(exitCode);
}

EndProgramHandler SetEndProgramHandler(EndProgramHandler handler)
{
    EndProgramHandler previous = std::move(EndHandler());
    EndHandler() = std::move(handler);
    return previous;
}

} // namespace sys
