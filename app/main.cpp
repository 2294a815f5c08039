// Vorn2003: the application's start. Loading the start screen runs the
// start-up; the event loop runs until the start screen is unloaded.
#include "app/ApplicationWiring.h"
#include "data/GlobalVars.h"
#include "shell/PageLook.h"
#include "shell/PageRegistry.h"
#include "shell/ProgramPicture.h"
#include "shell/StartupRecovery.h"
#include "ui/MessageDialog.h"
#include "ui/MsgBox.h"

#include "ado/Ado.h"
#include "sys/InstanceLock.h"
#include "sys/System.h"

#include <QAccessible>
#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <exception>
#include <thread>

#include <fontconfig/fontconfig.h>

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

// Whether the platform the program would show its windows on has a display
// to connect to: without one, creating the application ends the process.
bool HasDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("xcb"))
        return !qEnvironmentVariableIsEmpty("DISPLAY");
    if (platform.startsWith("wayland"))
        return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (!platform.isEmpty())
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv)
{
    // Reading the fonts' configuration is most of what the first text of the
    // start screen costs; it is read while the application connects to the
    // display, and is ready when the first text is drawn.
    std::thread fontConfiguration(FcInit);

    // One copy of the program at a time for its program folder's databases
    // (platform/sys/InstanceLock.h). A start that cannot take the lock says
    // why: on the terminal it was started from, and in a message box where
    // there is a display to show it.
    const sys::InstanceLock lock = sys::TakeInstanceLock(sys::ProgramFolder());
    if (lock.outcome != sys::InstanceLock::Outcome::Taken) {
        fontConfiguration.join();
        std::fprintf(stderr, "%s\n", lock.message.toLocal8Bit().constData());
        if (HasDisplay()) {
            VornApplication app(argc, argv);
            SetRealMsgBox(ShowMessageDialog);
            MsgBox(lock.message,
                   (lock.outcome == sys::InstanceLock::Outcome::Running ? vbExclamation : vbCritical) | vbOKOnly,
                   kAppTitle);
        }
        return 1;
    }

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
