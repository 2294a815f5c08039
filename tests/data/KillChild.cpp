// The child process of the kill test: opens the program folder's databases,
// says "go" and runs one operation, which the test kills at a random moment.
// With VORN_KILL_AT_FOLDER_SYNC=n set, it kills itself when a file reaches
// the disk for the n-th time (at the n-th flush of a folder).
// Usage: vorn_kill_child <operation> <program folder>
#include "KillOperations.h"

#include "data/GlobalVars.h"
#include "sys/System.h"

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fputs("usage: vorn_kill_child <operation> <program folder>\n", stderr);
        return 2;
    }
    try {
        sys::SetProgramFolder(args.at(2));
        InitGlobals();
        bool stopSet = false;
        const int stopAt = qEnvironmentVariableIntValue("VORN_KILL_AT_FOLDER_SYNC", &stopSet);
        if (stopSet && stopAt > 0)
            sys::SetFolderSyncObserver([stopAt, flushes = 0](const QString&) mutable {
                if (++flushes == stopAt)
                    std::raise(SIGKILL);
            });
        std::fputs("go\n", stdout);
        std::fflush(stdout);
        RunKillOperation(args.at(1), args.at(2));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fputs("done\n", stdout);
    std::fflush(stdout);
    return 0;
}
