#include "shell/StartupRecovery.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/PageRegistry.h"
#include "shell/ProjectCommands.h"
#include "shell/Utils.h"
#include "shell/frmProjectSelection.h"
#include "shell/frmStartScreen.h"
#include "sys/System.h"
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
bool RecoveryStore(frmStartScreen* start, const QString& projectName, const ado::ConnectionPtr& yearStore,
                   ado::ConnectionPtr& store)
{
    store = yearStore;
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
    Warn(QStringLiteral("Project ") + projectName + QStringLiteral(" was opened from ") + origin
         + QStringLiteral(", which cannot be found or opened.  Please choose the project file to save your "
                          "changes into."));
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
        Warn(QStringLiteral("Unable to open the selected database."));
    }
}

// Whether path is the project store of one of the programme years (the
// installed one or the file File Open made it), by its name or another.
bool IsYearStore(const QString& path)
{
    for (const ado::ConnectionPtr* store : {&Store2001Connection, &Store2002Connection, &Store2003Connection})
        if (*store && (*store)->State() == ado::adStateOpen && sys::SameFile((*store)->FilePath(), path))
            return true;
    return false;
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

namespace {

// The working database and programme year that the recovery of one working
// database looks at, put back unless the project there is recovered.
class WorkingDatabaseInView {
public:
    WorkingDatabaseInView(const ado::ConnectionPtr& working, qint16 year)
        : m_working(WorkingConnection), m_year(ProgramYear)
    {
        WorkingConnection = working;
        ProgramYear = year;
    }
    ~WorkingDatabaseInView()
    {
        if (m_restore) {
            WorkingConnection = m_working;
            ProgramYear = m_year;
        }
    }
    WorkingDatabaseInView(const WorkingDatabaseInView&) = delete;
    WorkingDatabaseInView& operator=(const WorkingDatabaseInView&) = delete;
    void Keep() { m_restore = false; }

private:
    ado::ConnectionPtr m_working;
    qint16 m_year;
    bool m_restore = true;
};

// Offers the project left in the working database of a programme year;
// true when the user recovered it.
bool RecoverFrom(frmStartScreen* start, qint16 workingYear)
{
    const ado::ConnectionPtr working = WorkingOfYear(workingYear);
    if (!working)
        return false;
    WorkingDatabaseInView inView(working, workingYear);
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
    ado::ConnectionPtr& yearStore =
        workingYear == 2001 ? Store2001Connection : (workingYear == 2002 ? Store2002Connection : Store2003Connection);
    ado::ConnectionPtr origin;
    if (!RecoveryStore(start, projectName, yearStore, origin))
        return false;
    if (origin != yearStore) {
        // That file is the year's store for the rest of the run, as after File Open.
        if (yearStore)
            yearStore->Close();
        yearStore = origin;
    }
    inView.Keep();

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
    if (workingYear == 2003) {
        // The year's template folder goes with the recovered project, so that
        // its submittals find their templates; the project stays where it
        // is, in the 2003 working database with the 2003 store.
        const QString manual = ManualPath;
        const QString blank = BlankDatabaseName;
        SetYearValues(year == 2001 || year == 2002 ? year : 2003);
        ManualPath = manual;
        BlankDatabaseName = blank;
    } else {
        // A project of an earlier year goes on with all of its year's values.
        SetYearValues(workingYear);
    }
    WorkingConnection = working;
    StoreConnection = yearStore;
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

} // namespace

bool RecoverUnsavedWork(frmStartScreen* start)
{
    // A project is worked on in the working database of its programme year
    // (one of an earlier year too, opened from its year's store or with File
    // Open): the 2003 working database first, then those of 2001 and 2002.
    for (const qint16 year : {qint16(2003), qint16(2001), qint16(2002)})
        if (RecoverFrom(start, year))
            return true;
    return false;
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
    // A year's own store is open already (the program holds it alone): the
    // project list shows its projects.
    QString notRegular;
    if (!IsYearStore(path) && !OpenDatabaseFile(path, StoreConnection, &notRegular)) {
        QString why = notRegular.isEmpty() ? ReadOnlyProjectFileAdvice(path) : notRegular;
        if (why.isEmpty() && ado::IsOpenDatabaseFile(path))
            why = QStringLiteral("It is one of the program's own working databases, not a project file.");
        Warn(QStringLiteral("Error opening file ") + path + (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why));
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
