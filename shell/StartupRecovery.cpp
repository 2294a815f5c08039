#include "shell/StartupRecovery.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/PageRegistry.h"
#include "shell/ProjectCommands.h"
#include "shell/Utils.h"
#include "shell/frmProjectSelection.h"
#include "shell/frmStartScreen.h"
#include "ui/MsgBox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

#include <exception>

namespace {

QString& StoredCommandLine()
{
    static QString text;
    return text;
}

// The words of the command line when the program was given exactly two
// arguments; empty otherwise.
QStringList& StoredArguments()
{
    static QStringList words;
    return words;
}

// Runs one step of the command-line sequence; a step that fails is skipped.
template <class Step>
void Guarded(Step step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
}

// The project store that recovered work is saved into: the one its project
// was loaded from, noted in the working database (a file chosen with File
// Open is not the year's default store, and saving into that one would
// overwrite its project of the same ID). When that file is gone, the user
// chooses the file; false when the user cancels.
bool RecoveryStore(frmStartScreen* start, const QString& projectName, ado::ConnectionPtr& store)
{
    store = Store2003Connection;
    QString origin;
    try {
        origin = WorkingProjectOrigin();
    } catch (const ado::DbError&) {
        origin.clear();
    }
    if (origin.isEmpty() || (store && origin == store->FilePath()))
        return true;
    ado::ConnectionPtr conn;
    if (OpenDatabaseFile(origin, conn)) {
        store = conn;
        return true;
    }
    MsgBox(QStringLiteral("Project ") + projectName + QStringLiteral(" was opened from ") + origin
               + QStringLiteral(", which cannot be found or opened.  Please choose the project file to save your "
                                "changes into."),
           vbExclamation | vbOKOnly, kAppTitle);
    for (;;) {
        if (!start)
            return false;
        CommonDialog& dialog = start->CommonDialog1;
        dialog.Filter = QStringLiteral("Vorn Database File (*.mdb)|*.mdb|All Files(*.*)|*.*");
        dialog.DialogTitle = QStringLiteral("Select the project file for your changes...");
        if (!dialog.ShowOpen())
            return false;
        const QString chosen = QFileInfo(dialog.FileName).canonicalFilePath();
        if (store && !chosen.isEmpty() && chosen == store->FilePath())
            return true; // the year's own store, already open
        if (OpenDatabaseFile(dialog.FileName, conn)) {
            store = conn;
            return true;
        }
        MsgBox(QStringLiteral("Unable to open the selected database."), vbExclamation | vbOKOnly, kAppTitle);
    }
}

} // namespace

void SetCommandLineText(const QString& text)
{
    StoredCommandLine() = text;
    StoredArguments().clear();
}

void SetCommandLineArguments(const QStringList& arguments)
{
    SetCommandLineText(arguments.join(QLatin1Char(' ')));
    // Two arguments are the path and the ID as given: a path holding a blank stays whole.
    if (arguments.size() == 2)
        StoredArguments() = arguments;
}

QStringList CommandLineWords()
{
    if (!StoredArguments().isEmpty())
        return StoredArguments();
    return StoredCommandLine().split(QLatin1Char(' '), Qt::KeepEmptyParts);
}

QString CommandLineText()
{
    return StoredCommandLine();
}

bool RecoverUnsavedWork(frmStartScreen* start)
{
    QVariant projectID;
    QString projectName;
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Project"), WorkingConnection, ado::adOpenForwardOnly,
                ado::adLockReadOnly);
        if (rs.Eof())
            return false;
        projectID = rs[QStringLiteral("ID")].Value();
        projectName = SafeCStr(rs[QStringLiteral("Name")].Value());
        rs.Close();
    }
    if (SafeCLng(projectID) == 0) {
        ClearWorkingDatabase();
        return false;
    }
    if (MsgBox(QStringLiteral("Would you like to recover your changes to project ") + projectName + QStringLiteral("?"),
               vbYesNo, kAppTitle)
        != vbYes) {
        ClearWorkingDatabase();
        return false;
    }
    // Without a store to save into, the work is not recovered now; it stays
    // in the working database and is offered again at the next start.
    ado::ConnectionPtr origin;
    if (!RecoveryStore(start, projectName, origin))
        return false;
    if (origin != Store2003Connection) {
        // That file is the 2003 store for the rest of the run, as after File Open.
        if (Store2003Connection)
            Store2003Connection->Close();
        Store2003Connection = origin;
    }

    DataChanged = false;
    SaveFormCenter(start, false);
    AppMode = 2;
    qint16 year = 0;
    try {
        year = SafeCInt(LookupString(QStringLiteral("Message"), QStringLiteral("Messages"),
                                     QStringLiteral("Code ='Year'"), QString()));
    } catch (const ado::DbError&) {
        year = 0;
    }
    // The year's template folder goes with the recovered project, so that its
    // submittals find their templates; the project stays where it is, in the
    // 2003 working database with the 2003 store.
    const ado::ConnectionPtr working = WorkingConnection;
    const ado::ConnectionPtr store = Store2003Connection;
    const QString manual = ManualPath;
    const QString blank = BlankDatabaseName;
    SetYearValues(year == 2001 || year == 2002 ? year : 2003);
    WorkingConnection = working;
    StoreConnection = store;
    ManualPath = manual;
    BlankDatabaseName = blank;
    ProgramYear = year;
    if (year == 2001)
        YearCaption = QStringLiteral("Project Year 2001");
    else if (year == 2002)
        YearCaption = QStringLiteral("Project Year 2002");
    else
        YearCaption = QStringLiteral("Project Year 2003");

    if (Page* level = GetForm(QStringLiteral("frmSubmittalLevel")))
        ShowForm(level);
    if (start)
        start->hide();
    return true;
}

void RunCommandLine(frmStartScreen* start, const QString& commandLine)
{
    if (commandLine.isEmpty())
        return;
    RunCommandLine(start, commandLine.split(QLatin1Char(' '), Qt::KeepEmptyParts));
}

void RunCommandLine(frmStartScreen* start, const QStringList& words)
{
    if (words.isEmpty() || words.join(QLatin1Char(' ')).isEmpty())
        return;
    const QString path = words.value(0);

    // The store reference is let go first, so that the open closes no year store.
    StoreConnection.reset();
    if (!OpenDatabaseFile(path, StoreConnection)) {
        const QString advice = ReadOnlyProjectFileAdvice(path);
        MsgBox(QStringLiteral("Error opening file ") + path
                   + (advice.isEmpty() ? QString() : QStringLiteral("\n\n") + advice),
               vbExclamation | vbOKOnly, kAppTitle);
        return;
    }

    Guarded([&] {
        QCoreApplication::processEvents();
        ExistingProject(start);
    });
    Guarded([&] {
        if (Page* wait = GetForm(QStringLiteral("frmWait")))
            ShowForm(wait);
    });
    if (words.size() >= 2 && SafeCInt(words.at(1)) >= 1) {
        Guarded([&] {
            QCoreApplication::processEvents();
            auto* list = qobject_cast<frmProjectSelection*>(FindLoadedForm(QStringLiteral("frmProjectSelection")));
            if (!list)
                return;
            const qint16 index = list->GetIndexForIDNum(SafeCLng(words.at(1)));
            if (index < 0) {
                list->lstProjects()->clearSelection();
                list->lstProjects()->setCurrentRow(-1);
                return;
            }
            list->lstProjects()->setCurrentRow(index);
            if (auto* ok = list->findChild<QPushButton*>(QStringLiteral("cmdOK")))
                ok->click();
        });
    }
    Guarded([&] {
        if (Page* wait = FindLoadedForm(QStringLiteral("frmWait")))
            UnloadForm(wait);
    });
}
