/*
 * Runs the hub of the open project: it shows the summary, writes edits of name, utility and size
 * straight to both databases, leads through the record pages and makes the submittal.
 * LoadProjectSummary fills the members and labels that the edit methods later compare with to tell
 * a change from none. Count changes wait in their lists until ApplyCountChanges, which OK, Save
 * and the submittal therefore call first. Express Edit is driven by ExpressEditActive and the form
 * name handed to ReturnFromForm, so a declined page is handled like one that has come back.
 */
#include "project/frmApplicationScope.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/GenMeasureFuncs.h"
#include "incentives/SubmittalFuncs.h"
#include "project/SubmittalFile.h"
#include "shell/FormStack.h"
#include "shell/GuidedEntry.h"
#include "shell/InputBoxFuncs.h"
#include "shell/PageRegistry.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ui_frmApplicationScope.h"

#include <QApplication>
#include <QFileInfo>

#include <algorithm>

namespace {

// These names are compared with the one a returning page hands to ReturnFromForm, and they also
// stand for a page the user declined to open. They must match the form names of the pages exactly,
// or the Express Edit chain ends early.
const QString kSponsorPage = QStringLiteral("frmProjSponsor1");
const QString kCustomerPage = QStringLiteral("frmCustomerData1");
const QString kSitePage = QStringLiteral("frmSiteData1");
const QString kMeasurePage = QStringLiteral("frmMeasureData1");

} // namespace

frmApplicationScope::frmApplicationScope()
    : Page(QStringLiteral("frmApplicationScope")), m_ui(std::make_unique<Ui::frmApplicationScope>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();

    connect(m_ui->cmdEditProjName, &QPushButton::clicked, this, [this] { EditProjectName(); });
    connect(m_ui->cmdEditUtility, &QPushButton::clicked, this, [this] { EditUtility(); });
    connect(m_ui->cmdEditProjType, &QPushButton::clicked, this, [this] { EditProjectType(); });
    connect(m_ui->cmdEditSponsor, &QPushButton::clicked, this, [this] { EditSponsor(); });
    connect(m_ui->cmdEditCustomer, &QPushButton::clicked, this, [this] { EditCustomers(); });
    connect(m_ui->cmdEditSite, &QPushButton::clicked, this, [this] { EditSites(); });
    connect(m_ui->cmdEditMeasure, &QPushButton::clicked, this, [this] { EditMeasures(); });
    connect(m_ui->cmdExpressEntry, &QPushButton::clicked, this, [this] { ExpressEntry(); });
    connect(m_ui->cmdGenReport, &QPushButton::clicked, this, [this] { PreviewSubmittal(); });
    connect(m_ui->cmdGenSubmittal, &QPushButton::clicked, this, [this] { GenerateSubmittal(); });
    // A changed count is a change of the project, also when set from code.
    for (QComboBox* list : {m_ui->cmbNumCust, m_ui->cmbNumSite, m_ui->cmbNumMeasure}) {
        // The selection is cleared before the signal is connected, so setting up the page does not
        // itself mark the project as changed.
        list->setCurrentIndex(-1);
        connect(list, &QComboBox::currentIndexChanged, this, [] { DataChanged = true; });
    }
}

frmApplicationScope::~frmApplicationScope() = default;

// Measure leaves the switch and is served by the last return, so every path returns a list.
QComboBox* frmApplicationScope::CountList(Kind kind) const
{
    switch (kind) {
    case Kind::Customer: return m_ui->cmbNumCust;
    case Kind::Site: return m_ui->cmbNumSite;
    case Kind::Measure: break;
    }
    return m_ui->cmbNumMeasure;
}

// Hands out a reference so that a loop over the kinds can assign the count as well as read it.
qint16& frmApplicationScope::RememberedCount(Kind kind)
{
    switch (kind) {
    case Kind::Customer: return iCustomerCount;
    case Kind::Site: return iSiteCount;
    case Kind::Measure: break;
    }
    return iMeasureCount;
}

// ---------------------------------------------------------------- load

void frmApplicationScope::FormLoad()
{
    // A chain left waiting by an earlier visit must not go on when a page next returns to the hub.
    ExpressEditActive = false;
    const QString levelName = SubmittalLevelName(static_cast<qint16>(SubmittalLevel));
    m_ui->cmdGenReport->setText(QStringLiteral("Preview ") + levelName);
    if (ProgramYear < 2003) {
        m_ui->lblProjType->setText(QStringLiteral("Project Type"));
        m_ui->cmdEditProjType->setText(QStringLiteral("Edit Project Type"));
    } else {
        m_ui->lblProjType->setText(QStringLiteral("Service Account/Agreement size"));
        m_ui->cmdEditProjType->setText(QStringLiteral("Edit Size"));
    }
    SetFormHeader(this, levelName + QStringLiteral(" Scope"), QString());
    CenterForm(this, false);
    // The summary comes before the guided prompts below, because they offer the loaded name,
    // utility and type as the present values.
    LoadProjectSummary();
    show();
    // The first input of the page, as the guided walk visits it.
    m_ui->cmbNumCust->setFocus();

    // In guided entry the three values that have no input box of their own are asked one after
    // another, then the walk goes through the inputs of the page. Express Edit is available in
    // this mode alone.
    if (EntryMethod == 1) {
        m_ui->cmdExpressEntry->setEnabled(true);
        EditProjectName();
        EditUtility();
        EditProjectType();
        StepThroughForm(this);
    } else {
        m_ui->cmdExpressEntry->setEnabled(false);
    }
    LoadStepTooltips(this);
}

void frmApplicationScope::LoadProjectSummary()
{
    // Selecting a count below fires the handler that sets DataChanged. The flag is kept here and
    // put back at the end, so loading does not count as an edit and an earlier edit is not
    // forgotten.
    const bool changed = DataChanged;

    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT ID, Name, SponsorID, UtilityID, Type FROM Project"), WorkingConnection);
    qint16 utilityID = 0;
    qint32 type = 0;
    // Without a Project row the utility and type fall back to 0, while the ID, name and sponsor
    // members keep what they held.
    if (!rs.Eof()) {
        iOpenProjectID = SafeCInt(rs[QStringLiteral("ID")].Value());
        sOpenProjectName = SafeCStr(rs[QStringLiteral("Name")].Value()).trimmed();
        iOpenSponsorID = SafeCInt(rs[QStringLiteral("SponsorID")].Value());
        utilityID = SafeCInt(rs[QStringLiteral("UtilityID")].Value());
        type = SafeCInt(rs[QStringLiteral("Type")].Value());
    }
    rs.Close();
    SetFittedText(m_ui->lblProjectName, sOpenProjectName);
    m_ui->lblUtility->setText(GetUtilityName(utilityID));
    ProjectType = type;
    m_ui->lblProjectType->setText(GetProjectTypeText());
    SetFittedText(m_ui->lblSponsorName, GetNameByID(iOpenSponsorID, QStringLiteral("Sponsor")));

    for (Kind kind : {Kind::Customer, Kind::Site, Kind::Measure}) {
        RememberedCount(kind) = StoredCount(kind);
        QComboBox* list = CountList(kind);
        // The list index is the count less one: 3 records select index 2, and no records give -1,
        // which clears the selection. A count beyond the list, say 12 with 10 entries, selects the
        // last index, 9, while the remembered count stays 12.
        list->setCurrentIndex(std::min<int>(RememberedCount(kind), list->count()) - 1);
    }

    DataChanged = changed;
}

// ---------------------------------------------------------------- the project row

void frmApplicationScope::EditProjectName()
{
    QString defaultName = sOpenProjectName;
    // Only a name with forbidden characters asks again; a cancel, an unchanged name, a name
    // already taken and a successful change all leave the method.
    for (;;) {
        QString answer;
        if (PromptText(QStringLiteral("Enter a new name for the project"), defaultName, this, QString(), answer, 100)
            != 1)
            return;
        // Compared before the character check, so that confirming the present name is no change
        // whatever characters it holds.
        if (answer == sOpenProjectName)
            return;
        if (HasInvalidFileChars(answer)) {
            Warn(QStringLiteral("A project name cannot contain any of the following characters:\r\n\t\t"
                                "\\ / : * ? \"\" < > |"));
            defaultName = sOpenProjectName;
            continue;
        }
        // Names are compared and stored without their surrounding blanks
        // (as a new project's name is), so that no two projects share one
        // name and the lists show no doubled blanks.
        answer = answer.trimmed();
        // Compared again after trimming: "Plant A " differs from "Plant A" above but equals it
        // here, and nothing is written.
        if (answer == sOpenProjectName)
            return;
        ado::Recordset rs;
        // The search goes to the project store, not the working database, since the name has to be
        // free among the stored projects. NOCASE lets "plant a" match "Plant A", and binding the
        // name as a parameter lets it contain an apostrophe.
        rs.Open(QStringLiteral("SELECT ID FROM Project WHERE TRIM(Name) = ? COLLATE NOCASE"), StoreConnection,
                ado::adOpenForwardOnly, ado::adLockReadOnly, {answer});
        const qint16 found = CountRecords(rs);
        rs.Close();
        if (found > 0) {
            Warn(QStringLiteral("A project named '") + answer + QStringLiteral("' already exists"));
            return;
        }
        sOpenProjectName = answer;
        SetFittedText(m_ui->lblProjectName, answer);
        SetHeaderProjectName(this, answer);
        // Written to the working database and the store alike, so the new name holds without a
        // later save of the project.
        RunOnBothDatabases(QStringLiteral("UPDATE Project SET Name = ? WHERE ID = ?"), {answer, iOpenProjectID});
        DataChanged = true;
        return;
    }
}

void frmApplicationScope::EditUtility()
{
    // The project's utility comes preselected, so that Enter keeps it (the
    // first utility when the project has none that the list holds).
    QString choice;
    // Any result but 1 counts as a cancel and leaves the utility as it was.
    if (PromptList(QStringLiteral("Select the Utility."), m_ui->lblUtility->text(), GetUtilityNames(), this, QString(),
                   choice)
        != 1)
        return;
    if (choice == m_ui->lblUtility->text())
        return;
    // The project stores the ID, not the name, so the choice is translated back before it is
    // written.
    const qint16 utilityID = GetUtilityIDByName(choice);
    m_ui->lblUtility->setText(choice);
    RunOnBothDatabases(QStringLiteral("UPDATE Project SET UtilityID = ? WHERE ID = ?"), {utilityID, iOpenProjectID});
    DataChanged = true;
}

void frmApplicationScope::EditProjectType()
{
    qint16 size = 0;
    // The result is tested first, so size is compared only after an answer was given. Choosing the
    // present type again writes nothing and leaves DataChanged alone.
    if (AskCustomerSize(ProjectType == 1, this, QString(), size) != 1 || size == ProjectType)
        return;
    ProjectType = size;
    m_ui->lblProjectType->setText(GetProjectTypeText());
    RunOnBothDatabases(QStringLiteral("UPDATE Project SET Type = ? WHERE ID = ?"), {size, iOpenProjectID});
    DataChanged = true;
}

// ---------------------------------------------------------------- footer

void frmApplicationScope::OnOK()
{
    // Has to come before the hub is left, because until then the changed counts exist only in the
    // lists.
    ApplyCountChanges();
    SaveFormCenter(this, false);
    GoMainPage(this);
}

void frmApplicationScope::OnSave()
{
    // Applied first, so that the save includes the records added or removed through the lists.
    ApplyCountChanges();
    SaveProjectOrReport();
}

void frmApplicationScope::SaveData()
{
    ApplyCountChanges();
}

// ---------------------------------------------------------------- return from a record page

void frmApplicationScope::ReturnFromForm(const QString& sFormName)
{
    {
        // Runs on every return, in a chain or not, as the sponsor's name may have been edited
        // meanwhile. The block ends the recordset before the chain below opens messages or pages.
        // With no sponsor row the label keeps its text.
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT Name FROM Sponsor WHERE ID = ?"), WorkingConnection, ado::adOpenForwardOnly,
                ado::adLockReadOnly, {iOpenSponsorID});
        if (!rs.Eof())
            SetFittedText(m_ui->lblSponsorName, SafeCStr(rs.Fields(0).Value()).trimmed());
        rs.Close();
    }
    if (!ExpressEditActive)
        return;

    // One link of the chain: when the page called returning comes back, question is asked; Yes
    // runs edit, and No goes on as if the page called next had come back.
    struct Step {
        QString returning;
        const char* question;
        Kind kind;
        void (frmApplicationScope::*edit)();
        QString next;
    };
    const Step steps[] = {
        {kSponsorPage, "Would you like to edit customer information?", Kind::Customer,
         &frmApplicationScope::EditCustomers, kCustomerPage},
        {kCustomerPage, "Would you like to edit site information?", Kind::Site, &frmApplicationScope::EditSites,
         kSitePage},
        {kSitePage, "Would you like to edit measure information?", Kind::Measure, &frmApplicationScope::EditMeasures,
         kMeasurePage},
    };
    // For example, a return from the sponsor page asks about customers. On No the method calls
    // itself with the customer page's name, which matches the second row and asks about sites. The
    // measure page's name matches no row, so the recursion ends below the loop.
    for (const Step& step : steps) {
        if (sFormName != step.returning)
            continue;
        // Only what can be done is asked: a step whose page would be refused
        // says why instead, and the chain waits there as after a refusal.
        const Guard guard = EditGuard(step.kind);
        // ExpressEditActive stays set here, so a later return from a page in the table takes the
        // chain up again. A guard that wants a removal first is not a refusal: its question is
        // still asked.
        if (guard.action == Guard::Refuse) {
            ShowRefusal(guard);
            return;
        }
        if (MsgBox(QString::fromLatin1(step.question), vbQuestion | vbYesNo, kAppTitle) == vbYes)
            (this->*step.edit)();
        else
            ReturnFromForm(step.next);
        return;
    }
    // Reached when the name matches no row, as after the measure page has returned or been
    // declined: the chain is over.
    ExpressEditActive = false;
}

// Starts the chain. The flag must be set before anything else, because ReturnFromForm stops after
// the sponsor label without it. The sponsor question has no guard in front of it; a No passes the
// sponsor page's name on, which leads to the customer question.
void frmApplicationScope::ExpressEntry()
{
    ExpressEditActive = true;
    if (MsgBox(QStringLiteral("Would you like to edit the sponsor information?"), vbQuestion | vbYesNo, kAppTitle)
        == vbYes)
        EditSponsor();
    else
        ReturnFromForm(kSponsorPage);
}

// ---------------------------------------------------------------- submittal

void frmApplicationScope::PreviewSubmittal()
{
    // The report of the project as it stands: nothing is recalculated,
    // checked or saved first.
    PreviewSubmittalReport(this,
                           sOpenProjectName.trimmed() + QLatin1Char('-') + SubmittalLevelName(SubmittalLevel)
                               + QStringLiteral(".html"),
                           iOpenProjectID, 1);
}

void frmApplicationScope::GenerateSubmittal()
{
    // Whatever way the run ends, every button and list gets back the state
    // it had before (Express Edit, Previous and Next stay as they were).
    const FormButtonsDisabled buttons(this);
    // Lets waiting events, such as repaints, run before the long work starts; the buttons are
    // already disabled by then.
    QApplication::processEvents();
    setCursor(Qt::WaitCursor);
    // Whatever way the run ends: arrow pointer, no progress panel.
    struct Restore {
        // Declared after buttons and so destroyed before it: the panel and the pointer are put
        // right first, then the buttons and lists get their state back.
        frmApplicationScope* hub;
        ~Restore()
        {
            hub->m_ui->picMessage->hide();
            hub->unsetCursor();
        }
    } restore{this};

    // Counts changed on the hub join the project first, so that the
    // recalculation and the checks see the records that are submitted.
    ApplyCountChanges();
    if (!PrepareProjectForSubmittal(iOpenProjectID))
        return;

    const QString levelName = SubmittalLevelName(static_cast<qint16>(SubmittalLevel));
    try {
        // The totals are stamped after the recalculation and before SaveProject, so the saved
        // project carries the figures being submitted. A database error in any of these steps ends
        // the run before a file is asked for.
        StampApplicationTotals(iOpenProjectID);
        if (!CheckSubmittalIncentiveLimits(iOpenProjectID, static_cast<qint16>(SubmittalLevel)))
            return;
        SaveProject();
    } catch (const ado::DbError& e) {
        ReportNotSaved(QStringLiteral("The project"), e, QStringLiteral("The submittal has not been generated."));
        return;
    }

    const QString proposed = ProposedSubmittalFileName(GetStoredProjectName(iOpenProjectID), SubmittalLevel);
    QString chosen;
    // The loop ends on a cancel, on success or on a failure that another folder would not cure.
    // Only copyFailed leads back to the dialog, with the same proposed name.
    for (;;) {
        chosen = ChooseSubmittalFile(proposed);
        if (chosen.isEmpty())
            return;
        m_ui->lblMessage->setText(QStringLiteral("Generating electronic submittal file..."));
        m_ui->picMessage->show();
        m_ui->picMessage->raise();
        // Writing the files keeps the event loop busy, so the panel has to be painted now to be
        // seen at all.
        QApplication::processEvents();
        QString failure;
        // Declared inside the loop, so that a refused place leaves nothing behind for the next
        // try.
        bool copyFailed = false;
        if (WriteSubmittalFiles(chosen, iOpenProjectID, failure, copyFailed))
            break;
        m_ui->picMessage->hide();
        if (copyFailed) {
            // Another place may do: the dialog again.
            MsgBox(failure, vbOKOnly, kAppTitle);
            continue;
        }
        Warn(failure + QStringLiteral("\r\n\r\n") + QStringLiteral("The submittal has not been generated."));
        return;
    }
    // Hidden here and not left to Restore, which acts only at the end of the method, after the
    // message and the report have been shown.
    m_ui->picMessage->hide();
    QApplication::processEvents();
    MsgBox(QStringLiteral("You should print three copies of the ") + levelName
               + QStringLiteral(" to submit along with the electronic submittal file."),
           vbOKOnly, kAppTitle);
    DataChanged = true;
    // The report lies beside the database: "Plant A-Application.MDB" gives "Plant
    // A-Application.htm" in the same folder. The path is made absolute first, so it does not
    // depend on the current directory.
    ShowSubmittalFile(this, PrintedSubmittalPath(QFileInfo(chosen).absoluteFilePath()));
}
