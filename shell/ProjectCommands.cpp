#include "shell/ProjectCommands.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "shell/frmStartScreen.h"
#include "ui/MsgBox.h"

#include <QFileInfo>

namespace {

// The open dialog's flags of File Open: hide the read-only box, the file
// must exist, no read-only return.
constexpr int kFileOpenFlags = 36868;

// The year mark of an open project database: 0 when it cannot be read;
// false when the database has no year row.
bool ReadYearMark(const ado::ConnectionPtr& conn, qint16& year)
{
    year = 0;
    try {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT Message FROM Messages WHERE Code ='Year'"), conn, ado::adOpenForwardOnly,
                ado::adLockReadOnly);
        if (rs.Eof()) {
            rs.Close();
            return false;
        }
        year = SafeCInt(rs[QStringLiteral("Message")].Value());
        rs.Close();
    } catch (const ado::DbError&) {
        year = 0;
    }
    return true;
}

ado::ConnectionPtr* StoreGlobalOfYear(qint16 year)
{
    switch (year) {
    case 2001: return &Store2001Connection;
    case 2002: return &Store2002Connection;
    default: return &Store2003Connection;
    }
}

} // namespace

void SetNoProjectValues()
{
    SetYearValues(0);
    WorkingConnection = Working2003Connection;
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
    // One connection for this command's tries; it becomes a year's store
    // when the file is accepted.
    const ado::ConnectionPtr conn = ado::NewConnection();
    for (;;) {
        if (!dialog.ShowOpen())
            return;
        const QString path = dialog.FileName;
        if (!ReopenConnection(*conn, path)) {
            MsgBox(QStringLiteral("Unable to open the selected database."), vbExclamation | vbOKOnly, kAppTitle);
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
            MsgBox(QStringLiteral("This database is from a year after 2003 and cannot be opened with this "
                                  "version of the program."),
                   vbExclamation | vbOKOnly, kAppTitle);
            continue;
        }
        if (year < 2001)
            continue;

        ado::ConnectionPtr& yearStore = *StoreGlobalOfYear(year);
        const bool storeWasCurrent = !StoreConnection
            || (yearStore && StoreConnection->ConnectionString() == yearStore->ConnectionString());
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
