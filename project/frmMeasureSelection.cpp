/*
 * Fills a list with the store's measures linked to project 0 and carries out a command on the
 * selected row: copy the measure to the working database and show its entry page, remove its link,
 * or build a new project around it. List rows and m_items are filled in the same order, so one row
 * number serves both. The two copying commands share a course: take a copy of the entry, set
 * m_busy, disable the buttons, show the message, clear the working database and copy. On failure
 * they restore the page for another try; on success they open the next page and unload this one.
 */
#include "project/frmMeasureSelection.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/InputBoxFuncs.h"
#include "shell/PageRegistry.h"
#include "shell/ProjectCommands.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ui_frmMeasureSelection.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

#include <map>

namespace {

const QString kSelectMessage = QStringLiteral("Please select a measure or press cancel to return to the main menu.");

} // namespace

frmMeasureSelection::frmMeasureSelection()
    : Page(QStringLiteral("frmMeasureSelection")), m_ui(std::make_unique<Ui::frmMeasureSelection>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();
    m_cmdSave->setEnabled(false);
    m_ui->lstMeasures->setSelectionMode(QAbstractItemView::SingleSelection);
    // Keys pressed in the list go to the list widget first, so the Delete key is picked up by a
    // filter on it.
    m_ui->lstMeasures->installEventFilter(this);
    m_ui->picMessage->raise();
    connect(m_ui->lstMeasures, &QListWidget::itemDoubleClicked, this, [this] { OpenMeasure(); });
    connect(m_ui->cmdNewProject, &QPushButton::clicked, this, [this] { MakeNewProject(); });
}

frmMeasureSelection::~frmMeasureSelection() = default;

void frmMeasureSelection::FormLoad()
{
    FillMeasureList();
    // With an empty list the current row stays -1, and the commands then answer with a message
    // instead of acting.
    if (m_ui->lstMeasures->count() > 0)
        m_ui->lstMeasures->setCurrentRow(0);
    SetFormHeader(this, QStringLiteral("Select Measure"), QString());
    CenterForm(this, false);
    LoadStepTooltips(this);
    m_ui->lstMeasures->setFocus();
}

// Rebuilds the list from two databases. Type names come from the working connection and measures
// from the store connection, so they are matched through a map instead of a join. A null
// connection skips its query: without the store the list stays empty, without the working
// connection the measures appear without a type name.
void frmMeasureSelection::FillMeasureList()
{
    m_ui->lstMeasures->clear();
    m_items.clear();
    std::map<qint32, QString> typeNames;
    if (Working2003Connection) {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT ID, Name FROM MeasureType"), Working2003Connection, ado::adOpenStatic,
                ado::adLockReadOnly);
        for (; !rs.Eof(); rs.MoveNext())
            typeNames[SafeCLng(rs[QStringLiteral("ID")].Value())] = SafeCStr(rs[QStringLiteral("Name")].Value());
        rs.Close();
    }
    // The measure must have a ProjectMeasure row for project 0, which is why DeleteMeasure can
    // take it off the list by removing that row alone. Measures with a blank name or an ID of 0 or
    // less are left out.
    if (Store2003Connection) {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT m.ID, m.Name, m.MeasureTypeID FROM Measure m, ProjectMeasure pm "
                               "WHERE m.ID = pm.MeasureID AND pm.ProjectID = 0 AND m.ID > 0 AND TRIM(m.Name) <> '' "
                               "ORDER BY m.Name"),
                Store2003Connection, ado::adOpenStatic, ado::adLockReadOnly);
        // The 2003 stored in each entry later picks the store, through SetYearValues or
        // StoreOfYear.
        for (; !rs.Eof(); rs.MoveNext())
            m_items.append(MeasureEntry{SafeCStr(rs[QStringLiteral("Name")].Value()).trimmed(),
                                        SafeCLng(rs[QStringLiteral("ID")].Value()),
                                        SafeCInt(rs[QStringLiteral("MeasureTypeID")].Value()), 2003});
        rs.Close();
    }
    for (const MeasureEntry& item : m_items) {
        // A measure "Lobby" of a type named "Lamps" reads "Lobby - Lamps"; if its type ID is not
        // in the map, it reads "Lobby - ".
        const auto type = typeNames.find(item.iMeasureTypeID);
        m_ui->lstMeasures->addItem(item.sName + QStringLiteral(" - ")
                                   + (type != typeNames.end() ? type->second : QString()));
    }
}

qint16 frmMeasureSelection::GetIndexForIDNum(qint32 IDNum) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].lID == IDNum)
            return static_cast<qint16>(i);
    return -1;
}

// Gives the row to act on, or -1. Qt keeps the current row and the selection apart, so a row can
// be current without being highlighted; such a row does not count. The test against m_items.size()
// keeps the result usable as an index into m_items.
int frmMeasureSelection::SelectedIndex() const
{
    const int row = m_ui->lstMeasures->currentRow();
    if (row < 0 || row >= m_items.size() || !m_ui->lstMeasures->item(row)->isSelected())
        return -1;
    return row;
}

bool frmMeasureSelection::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_ui->lstMeasures && e->type() == QEvent::KeyRelease) {
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete)
            DeleteMeasure();
        // The key is passed on, so the list still does its own handling of the release.
        return false;
    }
    return Page::eventFilter(watched, e);
}

// Switches the form's buttons together. Save, Previous and Next have no use on this page, so they
// are turned off again after the general enabling; the order matters.
void frmMeasureSelection::EnableButtons(bool enabled)
{
    EnableFormButtons(this, enabled);
    if (enabled) {
        m_cmdSave->setEnabled(false);
        m_cmdPreviousPage->setEnabled(false);
        m_cmdNextPage->setEnabled(false);
    }
}

// Shows the message panel over the page. The copy that follows blocks the event loop, so pending
// events are processed here to get the panel painted. That also delivers waiting clicks and keys,
// so callers must set m_busy first.
void frmMeasureSelection::ShowCopyMessage(const QString& text)
{
    UpdateProgress(0, this);
    m_ui->lblMessage->setText(text);
    m_ui->picMessage->show();
    m_ui->picMessage->raise();
    QCoreApplication::processEvents();
}

void frmMeasureSelection::HideCopyMessage()
{
    m_ui->picMessage->hide();
}

// MakeNewProject calls this when the name, utility or size question is cancelled, since
// SetYearValues has already run by then.
void frmMeasureSelection::ClearYearValues()
{
    SetNoProjectValues();
}

void frmMeasureSelection::OpenMeasure()
{
    if (m_busy)
        return;
    const int index = SelectedIndex();
    if (index < 0) {
        MsgBox(kSelectMessage, vbOKOnly, kAppTitle);
        return;
    }
    // Taken by value, so that the measure being copied does not depend on m_items while events are
    // processed.
    const MeasureEntry entry = m_items[index];
    // A measure whose type has no calculation pages of its own cannot be
    // opened here; nothing is cleared or loaded for it.
    const QString sheetName = MeasureEntryFormName(entry.iMeasureTypeID, 2);
    if (sheetName.isEmpty() || !IsPageRegistered(sheetName)) {
        Warn(QStringLiteral("The measure '") + entry.sName
             + QStringLiteral("' cannot be opened in the Energy Savings Calculator: there are no calculation "
                              "pages for its measure type."));
        return;
    }

    // The checks that can refuse the command come before this point. From here on, leaving early
    // means restoring the message panel, cursor, buttons and m_busy, as the catch block does.
    m_busy = true;
    EnableButtons(false);
    setCursor(Qt::WaitCursor);
    ShowCopyMessage(QStringLiteral("Copying measure data to working file..."));
    SetYearValues(entry.iProgramYear);
    // Declared outside the try block so that the catch block can unload the page if a step after
    // its creation fails.
    Page* sheet = nullptr;
    try {
        // The working database is emptied before the stored project is loaded into it.
        // CalculatorMeasureID must be set before the two calls that take it, and it is also what
        // the entry page is given to display.
        ClearWorkingDatabase();
        ProjectType = 1;
        sheet = GetMeasureEntryForm(entry.iMeasureTypeID, 2);
        CalculatorMeasureID = static_cast<qint16>(entry.lID);
        LoadStoredProject(QStringLiteral("Project"), this);
        SetMeasureApproachID(CalculatorMeasureID, 1);
        SetMeasureCalcMethodID(CalculatorMeasureID, 2);
    } catch (const ado::DbError& e) {
        HideCopyMessage();
        unsetCursor();
        if (sheet)
            UnloadForm(sheet);
        EnableButtons(true);
        m_busy = false;
        ReportCommandFailure(QStringLiteral("The measure could not be copied to the working file."), e);
        return;
    }
    // The copy is not a user edit, so the fresh working data starts out as unchanged.
    DataChanged = false;
    HideCopyMessage();
    unsetCursor();
    SaveFormCenter(this, false);
    // Set before the entry page is shown, so that its display code already runs in the new mode.
    AppMode = 3;
    if (sheet) {
        ShowForm(sheet);
        sheet->DoFormDisplay(0, 0, 0, CalculatorMeasureID);
    }
    // Comes last, so that no member is used once the page has been given up.
    UnloadForm(this);
}

// Asks for confirmation, then deletes the link between the measure and project 0. The statement
// leaves the Measure row itself alone; the measure drops out of the list because the list query
// needs the link.
void frmMeasureSelection::DeleteMeasure()
{
    if (m_busy)
        return;
    const int index = SelectedIndex();
    if (index < 0) {
        MsgBox(QStringLiteral("Please selected the measure you with to delete."), vbOKOnly, kAppTitle);
        return;
    }
    const MeasureEntry entry = m_items[index];
    if (MsgBox(QStringLiteral("Are you sure you want to delete measure ") + entry.sName + QStringLiteral("?\n")
                   + QStringLiteral("This operation cannot be undone."),
               vbQuestion | vbYesNo, QStringLiteral("Delete Measure"))
        != vbYes)
        return;
    // The shared StoreConnection is borrowed for this one statement and reset below, whether or
    // not the statement fails.
    StoreConnection = StoreOfYear(entry.iProgramYear);
    bool failed = false;
    try {
        StoreConnection->Execute(QStringLiteral("DELETE FROM ProjectMeasure WHERE MeasureID = ? AND ProjectID = 0"),
                                 {entry.lID});
    } catch (const ado::DbError& e) {
        failed = true;
        MsgBox(QStringLiteral("Error deleting measure - ") + e.Description() + QStringLiteral("\n")
                   + QStringLiteral("You should shut down and restart the program."),
               vbOKOnly, kAppTitle);
    }
    StoreConnection.reset();
    FillMeasureList();
    // After an error no row is selected, so the next command needs a fresh choice by the user.
    if (!failed && m_ui->lstMeasures->count() > 0)
        m_ui->lstMeasures->setCurrentRow(0);
}

// Compares without regard to outer spaces or the case of ASCII letters, so " Mill A" and "mill a"
// count as the same name. StoreConnection must be set when this is called.
bool frmMeasureSelection::ProjectNameExists(const QString& name) const
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT ID FROM Project WHERE TRIM(Name) = TRIM(?) COLLATE NOCASE"), StoreConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly, {name});
    const bool found = !rs.Eof();
    rs.Close();
    return found;
}

// Repeats the prompt after a name that is taken or has forbidden characters. The caller's name is
// written only on acceptance, so a cancelled prompt leaves it as it was. The buttons are disabled
// just while the prompt is open.
bool frmMeasureSelection::AskProjectName(QString& name)
{
    for (;;) {
        QString answer;
        EnableButtons(false);
        const qint16 result =
            PromptText(QStringLiteral("Enter a name for the project"), QString(), this, QString(), answer, 100);
        EnableButtons(true);
        if (result != 1)
            return false;
        if (ProjectNameExists(answer)) {
            Warn(QStringLiteral("A project named '") + answer + QStringLiteral("' already exists"));
            continue;
        }
        if (HasInvalidFileChars(answer)) {
            Warn(QStringLiteral("A project name cannot contain any of the following characters:\n\t\t"
                                "\\ / : * ? \"\" < > |"));
            continue;
        }
        name = answer;
        return true;
    }
}

// Asks its questions first and calls CreateProject once the answers are in, so cancelling the
// name, utility or size creates no project. Cancelling the sponsor list is different: it means a
// new sponsor, and the command goes on.
void frmMeasureSelection::MakeNewProject()
{
    if (m_busy)
        return;
    const int index = SelectedIndex();
    if (index < 0) {
        MsgBox(kSelectMessage, vbOKOnly, kAppTitle);
        return;
    }
    const MeasureEntry entry = m_items[index];
    SetYearValues(entry.iProgramYear);

    QString name;
    if (!AskProjectName(name)) {
        ClearYearValues();
        return;
    }
    QString utility;
    // An accepted prompt without a choice asks again; cancelling is the way out.
    while (utility.isEmpty()) {
        if (PromptList(QStringLiteral("Select the Utility."), QString(), GetUtilityNames(), this, QString(), utility)
            != 1) {
            ClearYearValues();
            return;
        }
    }
    qint16 size = 1;
    if (AskCustomerSize(true, this, QString(), size) != 1) {
        ClearYearValues();
        return;
    }
    ProjectType = size;
    QString sponsor;
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT Name FROM Sponsor WHERE ID > 0"), StoreConnection, ado::adOpenStatic,
                ado::adLockReadOnly);
        // With no stored sponsors the prompt is skipped. In that case, and after a cancel,
        // CreateProject gets an empty sponsor name.
        if (!rs.Eof()
            && PromptListFromRecordset(QStringLiteral("Select the project sponsor, or cancel if this is a new sponsor"),
                                       QString(), rs, this, QString(), sponsor)
                   != 1)
            sponsor.clear();
        rs.Close();
    }

    m_busy = true;
    EnableButtons(false);
    setCursor(Qt::WaitCursor);
    ShowCopyMessage(QStringLiteral("Copying project data to working file..."));
    bool copied = false;
    try {
        // CreateProject supplies the ID that the next three calls and the transfer need. The
        // working database is cleared after them, so an error in one of those calls ends the
        // command before the clearing is reached.
        const qint16 projectID = CreateProject(name, sponsor, size, utility);
        SetMeasureProjectID(projectID, static_cast<qint16>(entry.lID));
        CreateCustomer(projectID);
        CreateSite(projectID);
        ClearWorkingDatabase();
        copied = TransferProject(projectID, ProgramYear, StoreConnection, WorkingConnection, this, true).Outcome
                 == TransferOutcome::Copied;
    } catch (const ado::DbError& e) {
        HideCopyMessage();
        unsetCursor();
        EnableButtons(true);
        m_busy = false;
        ReportCommandFailure(QStringLiteral("The project could not be created."), e);
        return;
    }
    HideCopyMessage();
    unsetCursor();
    // A transfer can also end without an exception and still not have copied. That outcome is
    // reported through a DbError made here, so the user gets the same kind of message as for a
    // database error.
    if (!copied) {
        EnableButtons(true);
        m_busy = false;
        ReportCommandFailure(
            QStringLiteral("The project could not be created."),
            ado::DbError(0, QStringLiteral("The new project could not be copied to the working file.")));
        return;
    }
    DataChanged = false;
    SaveFormCenter(this, false);
    AppMode = 1;
    if (Page* level = GetForm(QStringLiteral("frmSubmittalLevel")))
        ShowForm(level);
    UnloadForm(this);
}

void frmMeasureSelection::OnOK()
{
    OpenMeasure();
}

// Ignored while a copy runs, because ShowCopyMessage can deliver a click on Cancel in the middle
// of a command. OnMainPage comes through here and gets the same protection.
void frmMeasureSelection::OnCancel()
{
    if (m_busy)
        return;
    SaveFormCenter(this, false);
    GoMainPage(this);
}

void frmMeasureSelection::OnMainPage()
{
    OnCancel();
}
