/*
 * Carries out the start screen's commands: making a new project, going to an existing one, opening
 * a project file as a year's store, and importing. The answers to their questions land in shared
 * globals (the connections, the year values, AppMode, ProjectType, SubmittalLevel), and a next
 * page is loaded through GetForm, which runs its load handler. A prompt result of 1 means
 * accepted; other results end the command. SetNoProjectValues puts the globals back to having no
 * project, and a database error while a project is created goes through ReportCommandFailure.
 */
#include "shell/ProjectCommands.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/InputBoxFuncs.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "shell/frmImport.h"
#include "shell/frmStartScreen.h"
#include "sys/System.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QFileInfo>

namespace {

// The open dialog's flags of File Open: hide the read-only box, the file
// must exist, no read-only return.
constexpr int kFileOpenFlags = 36868;

// The year mark of an open project database: 0 when it cannot be read or
// is no whole number; false when the database has no year row.
bool ReadYearMark(const ado::ConnectionPtr& conn, qint16& year)
{
    // A missing row gives false, while a database error gives true with year 0, so the caller can
    // tell the two apart.
    year = 0;
    try {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT Message FROM Messages WHERE Code ='Year'"), conn, ado::adOpenForwardOnly,
                ado::adLockReadOnly);
        if (rs.Eof()) {
            rs.Close();
            return false;
        }
        year = SafeCIntOfWhole(rs[QStringLiteral("Message")].Value());
        rs.Close();
    } catch (const ado::DbError&) {
        year = 0;
    }
    return true;
}

// Gives the address of the global and not its value, so the caller can put another connection in
// it. The caller lets through just 2001 to 2003, so default stands for 2003.
ado::ConnectionPtr* StoreGlobalOfYear(qint16 year)
{
    switch (year) {
    case 2001: return &Store2001Connection;
    case 2002: return &Store2002Connection;
    default: return &Store2003Connection;
    }
}

// True when a project of that name is in the current store.
bool StoredProjectNameExists(const QString& name)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT ID FROM Project WHERE Name = ?"), StoreConnection, ado::adOpenForwardOnly,
            ado::adLockReadOnly, {name});
    const bool found = !rs.Eof();
    rs.Close();
    return found;
}

// Refuses a project name that cannot be a file name, and says why.
bool RefuseInvalidFileName(const QString& name)
{
    if (!HasInvalidFileChars(name))
        return false;
    Warn(QStringLiteral("A project name cannot contain any of the following characters:\n\t\t"
                        "\\ / : * ? \"\" < > |"));
    return true;
}

} // namespace

// Runs create when the accepted choice is 1 and edit otherwise. Without pictureButtonsOff the
// question is asked directly and the buttons are left as they are.
void ChooseNewOrExisting(frmStartScreen* start, const QString& newOption, const QString& existingOption,
                         bool pictureButtonsOff, void (*create)(frmStartScreen*), void (*edit)(frmStartScreen*))
{
    qint16 choice = 1;
    const auto ask = [&] {
        return PromptOption(QStringLiteral("Enter Selection."), newOption, existingOption, true, start, QString(),
                            choice);
    };
    const qint16 result = pictureButtonsOff ? AskWithPictureButtonsOff(start, ask) : ask();
    if (result != 1)
        return;
    (choice == 1 ? create : edit)(start);
}

// Asks until a name passes both checks or the user cancels. exists is asked first; refuse, which
// may be empty, must tell the user itself, since nothing is said here when it returns true. name
// is written only on success. The year values are then left at 2003, while a cancel puts them back
// through SetNoProjectValues.
bool AskNewName(frmStartScreen* start, const QString& prompt, int maxLength, const QString& taken,
                const std::function<bool(const QString&)>& exists, QString& name,
                const std::function<bool(const QString&)>& refuse)
{
    SetYearValues(2003);
    // A refused name comes back in the question, for the user to correct.
    QString refused;
    for (;;) {
        QString answer;
        const qint16 result = AskWithPictureButtonsOff(
            start, [&] { return PromptText(prompt, refused, start, QString(), answer, maxLength); });
        if (result != 1) {
            SetNoProjectValues();
            return false;
        }
        // Names are kept without the blanks around them, as a rename keeps them.
        answer = answer.trimmed();
        refused = answer;
        if (exists(answer)) {
            Warn(taken.arg(answer));
            continue;
        }
        if (refuse && refuse(answer))
            continue;
        name = answer;
        return true;
    }
}

void CreateEditApp(frmStartScreen* start)
{
    ChooseNewOrExisting(start, QStringLiteral("Create a New Project Application"),
                        QStringLiteral("Edit an Existing Project Application"), true, NewProject, ExistingProject);
}

void NewProject(frmStartScreen* start)
{
    QString name;
    if (!AskNewName(start, QStringLiteral("Enter a name for the project"), 100,
                    QStringLiteral("A project named '%1' already exists"), StoredProjectNameExists, name,
                    RefuseInvalidFileName))
        return;

    QString utility;
    // An accepted but empty choice asks again: a project goes on only with a utility.
    while (utility.isEmpty()) {
        const qint16 result = AskWithPictureButtonsOff(start, [&] {
            return PromptList(QStringLiteral("Select the Utility."), QString(), GetUtilityNames(), start, QString(),
                              utility);
        });
        if (result != 1)
            return;
    }

    qint16 size = 1;
    if (AskWithPictureButtonsOff(start, [&] { return AskCustomerSize(true, start, QString(), size); }) != 1) {
        SetNoProjectValues();
        return;
    }
    ProjectType = size;

    QString sponsor;
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT Name FROM Sponsor WHERE ID > 0"), StoreConnection, ado::adOpenStatic,
                ado::adLockReadOnly);
        // Without a stored sponsor the question is skipped and sponsor stays empty. The prompt
        // gets the recordset itself, so it is closed only after the answer, on both ways out.
        if (!rs.Eof()) {
            const qint16 result = AskWithPictureButtonsOff(start, [&] {
                return PromptEditableList(QStringLiteral("Select the existing project sponsor from the drop down list "
                                                         "or type in a new project sponsor name."),
                                          rs, start, QString(), sponsor);
            });
            if (result != 1) {
                rs.Close();
                SetNoProjectValues();
                return;
            }
        }
        rs.Close();
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        CreateProject(name, sponsor, static_cast<qint16>(ProjectType), utility);
        ClearWorkingDatabase();
        LoadStoredProject(name, nullptr);
    } catch (const ado::DbError& e) {
        // Restored before the report, whose message box would otherwise show the wait cursor;
        // override cursors stack, so each set needs its own restore.
        QApplication::restoreOverrideCursor();
        ReportCommandFailure(QStringLiteral("The project could not be created."), e);
        return;
    }
    DataChanged = false;
    QApplication::restoreOverrideCursor();

    SaveFormCenter(start, false);
    // Set before GetForm, which runs the load handler at once: a handler that reads AppMode finds
    // the new value.
    AppMode = 1;
    if (Page* level = GetForm(QStringLiteral("frmSubmittalLevel")))
        ShowForm(level);
    start->hide();
}

// Switches the buttons on again after an exception as well. They are switched on whatever their
// state was before, so with one call inside another they would come on while the outer question
// still waits.
qint16 AskWithPictureButtonsOff(frmStartScreen* start, const std::function<qint16()>& ask)
{
    EnablePictureButtons(start, false);
    qint16 result = 2;
    try {
        result = ask();
    } catch (...) {
        EnablePictureButtons(start, true);
        throw;
    }
    EnablePictureButtons(start, true);
    return result;
}

void ReportCommandFailure(const QString& what, const ado::DbError& error)
{
    // A failure to clear is dropped, so the user reads the error that stopped the command. The box
    // comes last, when the globals are already reset.
    try {
        ClearWorkingDatabase();
    } catch (const ado::DbError&) {
    }
    DataChanged = false;
    SetNoProjectValues();
    MsgBox(what + QStringLiteral("\n\n") + error.Description(), vbCritical | vbOKOnly, kAppTitle);
}

void SetNoProjectValues()
{
    SetYearValues(0);
    WorkingConnection = Working2003Connection;
    // No project, no submittal level: the level of the last project is gone.
    SubmittalLevel = 0;
}

void ExistingProject(frmStartScreen* start)
{
    SetNoProjectValues();
    SaveFormCenter(start, false);
    AppMode = 2;
    if (Page* list = GetForm(QStringLiteral("frmProjectSelection")))
        ShowForm(list);
    if (start)
        start->hide();
}

void FileOpenCommand(frmStartScreen* start)
{
    CommonDialog& dialog = start->CommonDialog1;
    dialog.Flags = kFileOpenFlags;
    // The dialog is shared with the submittal's: it says what it is for now.
    dialog.DialogTitle = QStringLiteral("Open project file...");
    // One connection for this command's tries; it becomes a year's store
    // when the file is accepted.
    const ado::ConnectionPtr conn = ado::NewConnection();
    // Each pass is one chosen file. The globals change only after all checks have passed, so a
    // cancel leaves the open store as it was.
    for (;;) {
        if (!dialog.ShowOpen())
            return;
        const QString path = dialog.FileName;
        QString notRegular;
        if (!ReopenConnection(*conn, path, &notRegular)) {
            const QString why = notRegular.isEmpty() ? ReadOnlyProjectFileAdvice(path) : notRegular;
            Warn(QStringLiteral("Unable to open the selected database.")
                 + (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why));
            continue;
        }
        qint16 year = 0;
        if (!ReadYearMark(conn, year)) {
            MsgBox(QStringLiteral("Unable to determine year"), vbOKOnly, kAppTitle);
            continue;
        }
        if (year >= 1 && year <= 2000) {
            MsgBox(QStringLiteral("This database is from a year prior to 2001.  Due to changes in the database "
                                  "structure, this file cannot be opened."),
                   vbCritical | vbOKOnly, kAppTitle);
            continue;
        }
        if (year > 2003) {
            Warn(QStringLiteral("This database is from a year after 2003 and cannot be opened with this "
                                "version of the program."));
            continue;
        }
        // Years from 1 to 2000 and after 2003 have been answered above; a year of 0 or below lands
        // here, and the dialog opens again.
        if (year < 2001)
            continue;

        ado::ConnectionPtr& yearStore = *StoreGlobalOfYear(year);
        // Compared before the year's global is closed and replaced. If the current store is the
        // 2002 file and a 2003 file is opened, only Store2003Connection changes; if another 2002
        // file is opened, StoreConnection moves to it too, or it could keep the closed connection.
        const bool storeWasCurrent =
            !StoreConnection || (yearStore && StoreConnection->ConnectionString() == yearStore->ConnectionString());
        if (yearStore)
            yearStore->Close();
        yearStore = conn;
        if (storeWasCurrent)
            StoreConnection = conn;

        YearCaption = QFileInfo(path).fileName();
        start->setWindowTitle(QStringLiteral("Vorn2003") + QStringLiteral(" - ") + YearCaption);
        return;
    }
}

QString ReadOnlyProjectFileAdvice(const QString& path)
{
    const QString reason = sys::ReadOnlyReason(path);
    if (reason.isEmpty())
        return QString();
    return reason
           + QStringLiteral("  The program writes into the project file it opens.  To work with its projects, "
                            "import them (File, Import), or copy the file to a folder of your own, such as your "
                            "documents folder, and open the copy.");
}

void OpenImportDialog(Page* from, bool pushFrom)
{
    auto* import = qobject_cast<frmImport*>(GetForm(QStringLiteral("frmImport")));
    if (!import)
        return;
    // The page is loaded but not yet shown, so a cancelled file choice needs no more than
    // unloading it; from stays on the screen untouched.
    if (!import->getImportFile()) {
        UnloadForm(import);
        return;
    }
    SaveFormCenter(from, false);
    if (pushFrom) {
        HandOver(from, import);
        return;
    }
    ShowForm(import);
    from->hide();
}

// The start screen is not pushed: it is only hidden once the import page shows.
void ImportCommand(frmStartScreen* start)
{
    OpenImportDialog(start, false);
}
