/*
 * Lists the projects found in the connected year stores and lets the user open or delete one. The
 * list widget and m_items are filled together in the same order, so a row number is also an index
 * into m_items, and the year is read back from the end of the displayed text to choose the store.
 * Opening sets the current year, copies the project to the working database while m_busy holds off
 * other actions, then goes on to the next page, or resets the year and stays here when the copy
 * fails. Deleting removes the project's rows from its store and fills the list again.
 */
#include "shell/frmProjectSelection.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/ProjectCommands.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "ui_frmProjectSelection.h"

namespace {

// A project list line ends in " - " and the four-digit year.
constexpr int kYearSuffixLength = 7;

// Relies on the suffixes that FillProjectList appends: "Mill - 2002" gives 2002.
qint16 LineYear(const QString& line)
{
    return SafeCInt(line.right(4));
}

QString LineName(const QString& line)
{
    // "Mill - 2002" has 11 characters, so the first 4 remain: "Mill". The lower bound of 0 matters
    // because left() returns the whole text for a negative count.
    return line.left(qMax(0, static_cast<int>(line.length()) - kYearSuffixLength));
}

} // namespace

frmProjectSelection::frmProjectSelection() : Page(QStringLiteral("frmProjectSelection"))
{
    // The ui object ends with the constructor, while the widgets it made belong to the page, so
    // the pointers needed later are kept in members.
    Ui::frmProjectSelection ui;
    ui.setupUi(this);
    BuildStandardFrame();
    m_cmdSave->setEnabled(false);
    FitLabelWidthToText(ui.Label1);

    m_lstProjects = ui.lstProjects;
    m_lstProjects->installEventFilter(this);
    // Enter on the list opens the selected project, as OK and a double-click do.
    SetDefaultButton(m_cmdOK);
    connect(m_lstProjects, &QListWidget::itemDoubleClicked, this, [this] { OpenProject(); });
    m_picMessage = ui.picMessage;
    m_lblMessage = ui.lblMessage;
    connect(ui.cmdImport, &QPushButton::clicked, this, [this] { OpenImportDialog(this, true); });
}

void frmProjectSelection::FormLoad()
{
    FillProjectList();
    if (m_lstProjects->count() > 0)
        m_lstProjects->setCurrentRow(0);
    SetFormHeader(this, QStringLiteral("Select Project"), QString());
    CenterForm(this, false);
    LoadStepTooltips(this);
    repaint();
}

void frmProjectSelection::FillProjectList()
{
    m_lstProjects->clear();
    m_items.clear();
    const struct {
        const ado::ConnectionPtr* store;
        const char* suffix;
    } stores[] = {
        {&Store2001Connection, " - 2001"}, {&Store2002Connection, " - 2002"}, {&Store2003Connection, " - 2003"}};
    for (const auto& s : stores) {
        // A year whose store has no connection adds no lines.
        if (!*s.store)
            continue;
        ado::Recordset rs;
        // Names are sorted within one store only; the list as a whole runs 2001, 2002, 2003.
        rs.Open(QStringLiteral("SELECT * FROM Project WHERE ID > 0 ORDER BY Name"), *s.store, ado::adOpenDynamic,
                ado::adLockPessimistic);
        while (!rs.Eof()) {
            m_items.append(ProjectListItem{SafeCStr(rs[QStringLiteral("Name")].Value()) + QLatin1String(s.suffix),
                                           SafeCLng(rs[QStringLiteral("ID")].Value())});
            rs.MoveNext();
        }
        rs.Close();
    }
    for (const ProjectListItem& item : m_items)
        m_lstProjects->addItem(item.sDisplay);
}

// Compares the ID alone, not the year: an ID present in both 2001 and 2003 gives the 2001 line,
// which was added first.
qint16 frmProjectSelection::GetIndexForIDNum(qint32 IDNum) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].lID == IDNum)
            return static_cast<qint16>(i);
    return -1;
}

int frmProjectSelection::SelectedIndex() const
{
    const int row = m_lstProjects->currentRow();
    // The current row can be unselected, so having a current row is not enough to act on it.
    if (row < 0 || row >= m_items.size() || !m_lstProjects->item(row)->isSelected())
        return -1;
    return row;
}

bool frmProjectSelection::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_lstProjects && e->type() == QEvent::KeyRelease) {
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete)
            DeleteProject();
        // The list still receives the key release itself.
        return false;
    }
    return Page::eventFilter(watched, e);
}

void frmProjectSelection::OnOK()
{
    OpenProject();
}

void frmProjectSelection::OnCancel()
{
    if (m_busy)
        return;
    SaveFormCenter(this, false);
    GoMainPage(this);
}

void frmProjectSelection::OnMainPage()
{
    OnCancel();
}

void frmProjectSelection::ShowCopyMessage(bool show)
{
    if (show) {
        // Reset before the message appears, so that the progress of an earlier attempt is not
        // shown.
        UpdateProgress(0, this);
        m_lblMessage->setText(QStringLiteral("Copying project data to working file..."));
        m_picMessage->show();
        m_picMessage->raise();
    } else {
        m_picMessage->hide();
    }
}

void frmProjectSelection::OpenProject()
{
    // While a project is being copied the list may still take a
    // double-click or a key: nothing starts until the copy has finished.
    if (m_busy)
        return;
    const int index = SelectedIndex();
    if (index < 0) {
        MsgBox(QStringLiteral("Please select a project or press cancel to return to the main menu."), vbOKOnly,
               kAppTitle);
        return;
    }
    // Set before processEvents below, which can deliver a waiting click or key and so re-enter
    // this page.
    m_busy = true;
    const ProjectListItem item = m_items[index];
    EnableFormButtons(this, false);
    setCursor(Qt::WaitCursor);
    ShowCopyMessage(true);
    // Lets the message and the disabled buttons be painted before the copy starts.
    QCoreApplication::processEvents();

    const qint16 year = LineYear(item.sDisplay);
    // The year must be set before the copy, which works on the current year's databases. 2001 and
    // 2002 pass as they are, any other value selects 2003.
    SetYearValues(year == 2001 || year == 2002 ? year : 2003);
    ProgramYear = year;

    const bool copied = CopyProjectToWorking(item.lID, year);

    ShowCopyMessage(false);
    unsetCursor();
    if (!copied) {
        // Nothing half-copied stays behind to be taken for the project.
        try {
            // A database error while clearing is dropped, and the warning below is still shown.
            ClearWorkingDatabase();
        } catch (const ado::DbError&) {
        }
        DataChanged = false;
        SetYearValues(0);
        WorkingConnection = Working2003Connection;
        EnableFormButtons(this, true);
        // Enabling the form's buttons as a group is followed by switching off those this page does
        // not use.
        m_cmdSave->setEnabled(false);
        m_cmdPreviousPage->setEnabled(false);
        m_cmdNextPage->setEnabled(false);
        m_busy = false;
        Warn(QStringLiteral("The project could not be copied completely to the working file, so it was not "
                            "opened.\nPlease try again, or select another project."));
        return;
    }

    DataChanged = false;
    SaveFormCenter(this, false);
    AppMode = 2;
    if (Page* level = GetForm(QStringLiteral("frmSubmittalLevel")))
        ShowForm(level);
    // On success m_busy stays set, since the page is put on the form stack and unloaded here.
    PushForm(this);
    hide();
    UnloadForm(this);
}

bool frmProjectSelection::CopyProjectToWorking(qint32 projectID, qint16 year)
{
    try {
        ClearWorkingDatabase();
        // Any outcome but Copied counts as failure, as a database error does, so OpenProject has a
        // single failure path.
        return TransferProject(projectID, year, StoreConnection, WorkingConnection, this, true).Outcome
               == TransferOutcome::Copied;
    } catch (const ado::DbError&) {
        return false;
    }
}

void frmProjectSelection::DeleteProject()
{
    if (m_busy)
        return;
    const int index = SelectedIndex();
    if (index < 0) {
        MsgBox(QStringLiteral("Please selected the project you with to delete."), vbOKOnly, kAppTitle);
        return;
    }
    const ProjectListItem item = m_items[index];
    const QString name = LineName(item.sDisplay);
    const qint16 year = LineYear(item.sDisplay);
    const QString question = QStringLiteral("Are you sure you want to delete ") + name
                             + QStringLiteral("(project year ") + QString::number(year) + QStringLiteral(")?\n")
                             + QStringLiteral("This operation cannot be undone.");
    if (MsgBox(question, vbQuestion | vbYesNo, QStringLiteral("Delete Project")) != vbYes)
        return;

    // The year picks the store, because the statements below match on the ID alone.
    StoreConnection = StoreOfYear(year);
    bool failed = false;
    try {
        const QString statements[] = {
            QStringLiteral("DELETE FROM Project WHERE ID = ?"),
            QStringLiteral("DELETE FROM ProjectCustomer WHERE ProjectID = ?"),
            QStringLiteral("DELETE FROM ProjectSite WHERE ProjectID = ?"),
            QStringLiteral("DELETE FROM ProjectMeasure WHERE ProjectID = ?"),
            QStringLiteral("DELETE FROM InstallReport WHERE ID = ?"),
            QStringLiteral("DELETE FROM Year1Report WHERE ID = ?"),
        };
        for (const QString& sql : statements)
            StoreConnection->Execute(sql, {item.lID});
    } catch (const ado::DbError& e) {
        failed = true;
        MsgBox(QStringLiteral("Error deleting project - ") + e.Description() + QStringLiteral("\n")
                   + QStringLiteral("You should shut down and restart the program."),
               vbOKOnly, kAppTitle);
    }
    // Runs after success and failure alike, so no store stays current once the delete is over.
    StoreConnection.reset();
    FillProjectList();
    // After an error the list is refilled but its first row is not selected.
    if (!failed && m_lstProjects->count() > 0)
        m_lstProjects->setCurrentRow(0);
}
