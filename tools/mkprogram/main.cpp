// Builds the program folder: vorn_mkprogram <programfolder sources> <output folder> [--fresh]
#include "ProgramFolderBuilder.h"

#include "ado/Ado.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

// Exit status 2 means wrong usage and 1 a failed build.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: vorn_mkprogram <programfolder sources> <output folder> [--fresh]\n");
        return 2;
    }
    // Found anywhere among the arguments, but the two folders are taken by position, so the option
    // has to follow them.
    const bool fresh = args.contains(QStringLiteral("--fresh"));
    try {
        const QStringList made = mkprogram::BuildProgramFolder(args.at(1), args.at(2), fresh);
        // Lists only databases made in this run; with none missing and no --fresh, nothing is
        // printed.
        for (const QString& name : made)
            std::printf("made %s\n", qPrintable(name));
    } catch (const ado::DbError& e) {
        std::fprintf(stderr, "vorn_mkprogram: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorn_mkprogram: %s\n", e.what());
        return 1;
    }
    return 0;
}
