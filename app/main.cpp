// Vorn2003: the application's start. Loading the start screen runs the
// start-up; the event loop runs until the start screen is unloaded.
#include "app/ApplicationWiring.h"
#include "data/GlobalVars.h"
#include "shell/PageLook.h"
#include "shell/PageRegistry.h"
#include "shell/ProgramPicture.h"
#include "shell/StartupRecovery.h"
#include "ui/MsgBox.h"

#include "ado/Ado.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>
#include <QSysInfo>

#include <exception>
#include <thread>

#include <fontconfig/fontconfig.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// An error that escapes a page's handler is shown to the user instead of
// ending the program; the page stays as the handler left it.
class VornApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const ado::DbError& e) {
            Report(e.Message());
        } catch (const std::exception& e) {
            Report(QString::fromLocal8Bit(e.what()));
        }
        return false;
    }

private:
    static void Report(const QString& what)
    {
        MsgBox(QStringLiteral("An unexpected error occurred:\n") + what, vbCritical | vbOKOnly, kAppTitle);
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Reading the fonts' configuration is most of what the first text of the
    // start screen costs; it is read while the application connects to the
    // display, and is ready when the first text is drawn.
    std::thread fontConfiguration(FcInit);

    // One copy of the program per user at a time: a second one ends at once,
    // without a window. The lock is the system's own lock on a file in the
    // user's runtime folder, which names the holder's process: the system lets
    // it go at every end, a crash or a missing display included, so a lock
    // file left by a copy that is gone stops no later start. Nothing in it has
    // to survive the machine, so it is not written through to the disk.
    const QByteArray lockPath =
        QFile::encodeName(QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
                              .filePath(QStringLiteral("Vorn2003.lock")));
    const int instanceLock = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (instanceLock < 0 || ::flock(instanceLock, LOCK_EX | LOCK_NB) != 0) {
        fontConfiguration.join();
        return 0;
    }
    // Named as a QLockFile names its holder (process ID, program, host,
    // machine and boot), so that a copy of an earlier build, which locks the
    // same file that way, recognises this lock and, once this copy is gone,
    // takes it over.
    const QByteArray holder = QByteArray::number(static_cast<qint64>(::getpid())) + '\n'
                              + QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName().toUtf8()
                              + '\n' + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n'
                              + QSysInfo::bootUniqueId() + '\n';
    if (::ftruncate(instanceLock, 0) != 0 || ::write(instanceLock, holder.constData(), holder.size()) != holder.size())
        qWarning("The lock file %s does not name this copy.", lockPath.constData());

    VornApplication app(argc, argv);
    fontConfiguration.join();
    QApplication::setApplicationName(QStringLiteral("Vorn2003"));
    // The desktop's accessibility check, which the first text of a widget
    // makes, looks for the session bus and, without one, starts a helper
    // process: made now, that copies a smaller process than once the start
    // screen is built, and nothing else runs beside it yet.
    (void)QAccessible::isActive();
    // The six databases open while the start screen is built; loading it takes them.
    StartOpeningDatabases();
    // The picture the build drew into the program folder: nothing is drawn,
    // and no text shaped, for it at the start.
    QApplication::setWindowIcon(QIcon(ProgramPicture(64, 64)));
    // Every page in the one face its twip layout suits.
    if (!InstallPageLook())
        qWarning("The page font %s is not installed (Debian package %s): pages may cut their texts.", kPageFontFamily,
                 kPageFontPackage);
    // The program ends when the start screen is unloaded, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);

    // The arguments: a project database and a project ID.
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    SetCommandLineArguments(arguments);

    RegisterApplicationPages();
    RegisterApplicationServices();
    try {
        if (!GetForm(QStringLiteral("frmStartScreen")))
            return 1;
    } catch (const ado::DbError& e) {
        EndWithDatabaseError(e.File(), e.Description());
    } catch (const std::exception& e) {
        EndWithDatabaseError(QString(), QString::fromLocal8Bit(e.what()));
    }
    const int exitCode = app.exec();
    // A clean end: the databases are closed and noted as left whole.
    EndGlobals();
    return exitCode;
}
