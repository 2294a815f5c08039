/*
 * Runs the hub page of a stage submittal, with one shared class serving both the installation and
 * the first-year form and m_kind choosing between them. Loading reads the project row into the
 * labels and count lists, and the first-year hub then also rewrites its stage rows before its
 * buttons come on. Name and number edits go straight to both databases, while a lowered customer
 * or site count stays pending in m_counts until the user moves to another page, saves or
 * generates. Express Edit is a chain of questions driven by ReturnFromForm as pages come back.
 * Generating a submittal refreshes the stage pages hidden, saves the project and then writes the
 * files.
 */
#include "stages/frmStageScope.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/GenMeasureFuncs.h"
#include "incentives/IncentiveFuncs.h"
#include "project/SubmittalFile.h"
#include "shell/FormStack.h"
#include "shell/InputBoxFuncs.h"
#include "shell/PageRegistry.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"
#include "stages/StageIncentivePage.h"
#include "stages/StageProjectPage.h"
#include "stages/StageSubmittal.h"
#include "stages/frmInstallMeasure.h"
#include "ui/MsgBox.h"

#include "ui_frmInstallScope.h"
#include "ui_frmYear1Scope.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {

// These names have two uses: they look up the page to open, and ReturnFromForm compares them with
// the name of the page that came back. A name that differed between the two would break the
// Express Edit chain.
const QString kSponsorPage = QStringLiteral("frmProjSponsor1");
const QString kCustomerPage = QStringLiteral("frmCustomerData1");
const QString kSitePage = QStringLiteral("frmSiteData1");

// The rows below the approach row move up by this much when it is hidden (360 twips).
constexpr int kApproachRowHeight = 24;

// A statement on the working database, then on the project store.
void RunOnBoth(const QString& sql, const QVariantList& params)
{
    // A connection that is not open is skipped, so the same call works with either database alone.
    // The parameters are bound in the order of the placeholders in the statement.
    for (const ado::ConnectionPtr& conn : {WorkingConnection, StoreConnection})
        if (conn)
            conn->Execute(sql, params);
}

// The statement must hold exactly one placeholder, which takes the project ID. The count comes
// from the working database, not from the project store, and is 0 when no row comes back.
qint16 CountOf(const QString& sql, qint16 projectID)
{
    ado::Recordset rs;
    rs.Open(sql, WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {projectID});
    const qint16 n = rs.Eof() ? 0 : SafeCInt(rs.Fields(0).Value());
    rs.Close();
    return n;
}

QString Money(double amount)
{
    return Format(amount, QStringLiteral("$###,###,##0.00"));
}

} // namespace

// No widget exists yet at this point, and m_counts is still null. The derived constructor must set
// up its form and then call Connect before anything here uses a list, label or button.
StageScope::StageScope(const QString& formName, StageHubKind kind) : Page(formName), m_kind(kind) {}

// Looks the list up by object name, because the two hubs have different generated form classes.
// The result is null when the form has no such list, and most callers use it unchecked, so the
// names in both forms must match the ones used here.
QComboBox* StageScope::List(const char* name) const
{
    return findChild<QComboBox*>(QString::fromLatin1(name));
}

QLabel* StageScope::Label(const char* name) const
{
    return findChild<QLabel*>(QString::fromLatin1(name));
}

QPushButton* StageScope::Button(const char* name) const
{
    return findChild<QPushButton*>(QString::fromLatin1(name));
}

void StageScope::Connect()
{
    BuildStandardFrame();
    // StageCounts is handed the two list widgets themselves, so it can only be created after
    // setupUi has made them.
    m_counts = std::make_unique<StageCounts>(this, List("cmbNumCust"), List("cmbNumSite"), m_kind);
    connect(Button("cmdEditProjName"), &QPushButton::clicked, this, [this] { EditProjectName(); });
    connect(Button("cmdEditProjNumber"), &QPushButton::clicked, this, [this] { EditProjectNumber(); });
    connect(Button("cmdEditSponsor"), &QPushButton::clicked, this, [this] { EditSponsor(); });
    connect(Button("cmdEditCustomer"), &QPushButton::clicked, this, [this] { EditCustomers(); });
    connect(Button("cmdEditSite"), &QPushButton::clicked, this, [this] { EditSites(); });
    connect(Button("cmdExpressEntry"), &QPushButton::clicked, this, [this] { ExpressEntry(); });
    connect(Button("cmdGenReport"), &QPushButton::clicked, this, [this] { PreviewReport(); });
    connect(Button("cmdGenSubmittal"), &QPushButton::clicked, this, [this] { GenerateSubmittal(); });
    connect(Button("cmdMeasure"), &QPushButton::clicked, this, [this] { EditStageMeasures(); });
    connect(Button("cmdCalc"), &QPushButton::clicked, this, [this] { ViewStageIncentive(); });
    // The activated signal comes from a user's pick and not from setCurrentIndex, so filling the
    // lists in LoadProjectSummary does not mark the project as changed.
    if (Installation()) {
        connect(Button("cmdEditApproach"), &QPushButton::clicked, this, [this] { EditApproach(); });
        // A user's pick in a count list is a change of the project.
        for (QComboBox* list : {List("cmbNumCust"), List("cmbNumSite")})
            connect(list, &QComboBox::activated, this, [] { DataChanged = true; });
    }
}

// ---------------------------------------------------------------- load

void StageScope::FormLoad()
{
    // The first-year hub keeps its buttons off until its first-year rows are ready.
    QScopedValueRollback<bool> loading(m_loading, true);
    isSubmitting = false;
    CenterForm(this, false);
    SetFormHeader(this, Installation() ? QStringLiteral("Installation Report") : QStringLiteral("Operating Report"),
                  QString());
    // The buttons stay off during the refresh because InitYear1Data calls processEvents, which
    // would otherwise let a click start an action on rows that are half written.
    if (!Installation())
        EnableFormButtons(this, false);
    if (Installation() && ProgramYear == 2001) {
        for (const char* name : {"Label8", "lblApproach", "cmdEditApproach"})
            findChild<QWidget*>(QString::fromLatin1(name))->hide();
        // These widgets close the gap left by the hidden approach row. One at y = 200 moves to
        // 176.
        for (const char* name : {"Label3", "lblLoadVer", "cmdMeasure", "Label5", "lblIncentive", "cmdCalc",
                                 "cmdExpressEntry", "cmdGenReport", "cmdGenSubmittal"}) {
            QWidget* w = findChild<QWidget*>(QString::fromLatin1(name));
            w->move(w->x(), w->y() - kApproachRowHeight);
        }
    }
    // This must come before InitYear1Data, which needs the iProjectID read here. The incentive it
    // shows on the first-year hub is provisional and is read again after the refresh.
    LoadProjectSummary();
    if (!Installation()) {
        InitYear1Data();
        // The first-year incentive, now that the first-year rows are up to date.
        ShowStageIncentive();
        // The order matters: EnableFormButtons turns the buttons on as a group, and
        // EnableYear1Buttons then switches off again those that must stay off.
        EnableFormButtons(this, true);
        EnableYear1Buttons();
    }
    LoadStepTooltips(this);
    // m_loading is still true here, so showEvent does not work out the incentive a second time.
    show();
    QCoreApplication::processEvents();
    Button("cmdExpressEntry")->setEnabled(EntryMethod == 1);
    // In guided entry the user is asked for the name and then the number as soon as the hub is on
    // screen. Cancelling either prompt keeps the current value.
    if (EntryMethod == 1) {
        EditProjectName();
        EditProjectNumber();
    }
}

void StageScope::LoadProjectSummary()
{
    // Showing a project is not an edit, so the flag is put back at the end to what it was before
    // the load.
    const bool changed = DataChanged;
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT ID, Type, SponsorID, Name, ApplicationID FROM Project"), WorkingConnection);
        // Without a project row the members keep their earlier values, and iProjectID is 0 on a
        // new page. showEvent tests for that before it refreshes the amount.
        if (!rs.Eof()) {
            iProjectID = SafeCInt(rs[QStringLiteral("ID")].Value());
            ProjectType = SafeCInt(rs[QStringLiteral("Type")].Value());
            iSponsorID = SafeCInt(rs[QStringLiteral("SponsorID")].Value());
            sProjectName = SafeCStr(rs[QStringLiteral("Name")].Value()).trimmed();
            Label("lblProjectNumber")->setText(SafeCStr(rs[QStringLiteral("ApplicationID")].Value()).trimmed());
        }
        rs.Close();
    }
    SetFittedText(Label("lblProjectName"), sProjectName);
    SetFittedText(Label("lblSponsorName"), GetNameByID(iSponsorID, QStringLiteral("Sponsor")).trimmed());

    const qint16 customers =
        CountOf(QStringLiteral("SELECT COUNT(ProjectID) FROM ProjectCustomer WHERE ProjectID = ?"), iProjectID);
    const qint16 sites =
        CountOf(QStringLiteral("SELECT COUNT(ProjectID) FROM ProjectSite WHERE ProjectID = ?"), iProjectID);
    // On a stage hub the counts can only be lowered: the lists offer no more.
    for (auto [list, count] : {std::pair{List("cmbNumCust"), customers}, std::pair{List("cmbNumSite"), sites}}) {
        // With 3 customers the list offers 1, 2 and 3 and index 2 is selected, which reads "3".
        // With none the list stays empty and the index is -1, the state EditCustomers and
        // EditSites turn away with a message.
        list->clear();
        for (int i = 1; i <= count; ++i)
            list->addItem(QString::number(i));
        list->setCurrentIndex(count - 1);
    }
    // Gives the counts just read to m_counts as the starting point. It follows the filling of the
    // lists so that both agree.
    m_counts->Reset(iProjectID, customers, sites);

    if (Installation())
        Label("lblApproach")->setText(GetApproachName(GetProjectApproachID(iProjectID)));
    // Both hubs say whether every measure's installation was verified.
    ShowLoadVerification();
    ShowStageIncentive();
    repaint();
    DataChanged = changed;
}

// ---------------------------------------------------------------- the project row

void StageScope::EditProjectName()
{
    // A refused name brings the prompt back with the current name, not the refused one. Cancelling
    // or leaving the name unchanged ends the loop with nothing written.
    for (;;) {
        QString answer;
        if (PromptText(QStringLiteral("Enter a new name for the project"), sProjectName, this, QString(), answer, 100)
            != 1)
            return;
        // Names are compared without their surrounding blanks.
        answer = answer.trimmed();
        // This test has to precede the search below, which would otherwise find the project's own
        // row and report its name as taken.
        if (answer == sProjectName)
            return;
        if (HasInvalidFileChars(answer)) {
            Warn(QStringLiteral("A project name cannot contain any of the following characters:\r\n\t\t"
                                "\\ / : * ? \"\" < > |"));
            continue;
        }
        // The search runs on the project store and ignores surrounding blanks and the case of
        // ASCII letters, so " plant a " clashes with a stored "Plant A".
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT ID FROM Project WHERE TRIM(Name) = ? COLLATE NOCASE"), StoreConnection,
                ado::adOpenForwardOnly, ado::adLockReadOnly, {answer});
        const qint16 found = CountRecords(rs);
        rs.Close();
        if (found > 0) {
            Warn(QStringLiteral("A project named '") + answer + QStringLiteral("' already exists"));
            // The two hubs differ here: the installation hub gives up after a name that is taken,
            // while the first-year hub asks again.
            if (Installation())
                return;
            continue;
        }
        sProjectName = answer;
        SetFittedText(Label("lblProjectName"), answer);
        SetHeaderProjectName(this, answer);
        // Stored as shown, without surrounding blanks, as a new project's name is.
        RunOnBoth(QStringLiteral("UPDATE Project SET Name = ? WHERE ID = ?"), {answer, iProjectID});
        DataChanged = true;
        return;
    }
}

void StageScope::EditProjectNumber()
{
    QLabel* label = Label("lblProjectNumber");
    for (;;) {
        QString answer;
        if (PromptText(QStringLiteral("Enter a new project number"), label->text(), this, QString(), answer, 20) != 1)
            return;
        answer = answer.trimmed();
        if (answer == label->text())
            return;
        // An empty number is accepted without a search, so several projects can be without one.
        if (!answer.isEmpty()) {
            ado::Recordset rs;
            rs.Open(QStringLiteral("SELECT ID FROM Project WHERE TRIM(ApplicationID) = ? COLLATE NOCASE"),
                    StoreConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {answer});
            const qint16 found = CountRecords(rs);
            rs.Close();
            if (found > 0) {
                Warn(QStringLiteral("A project number '") + answer + QStringLiteral("' already exists"));
                continue;
            }
        }
        label->setText(answer);
        // The number is stored with one blank after it: "A-17" becomes "A-17 ". LoadProjectSummary
        // trims it on reading and the search above uses TRIM, so the blank neither shows nor hides
        // a duplicate. Any new query on ApplicationID has to allow for it.
        RunOnBoth(QStringLiteral("UPDATE Project SET ApplicationID = ? WHERE ID = ?"),
                  {answer + QLatin1Char(' '), iProjectID});
        DataChanged = true;
        return;
    }
}

void StageScope::EditApproach()
{
    QLabel* label = Label("lblApproach");
    QString choice;
    if (PromptList(QStringLiteral("Select a new measure approach"), label->text(), GetApproachNames(), this, QString(),
                   choice)
            != 1
        || choice == label->text())
        return;
    const qint16 code = GetApproachCode(choice);
    // The code is compared as well as the text, so the measures are rewritten only when the
    // project's approach really differs.
    if (GetProjectApproachID(iProjectID) != code) {
        label->setText(choice);
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT MeasureID FROM ProjectMeasure WHERE ProjectID = ?"), WorkingConnection,
                ado::adOpenForwardOnly, ado::adLockReadOnly, {iProjectID});
        // The IDs are collected and the recordset closed before any measure is changed, so no
        // update runs while the query is still being read.
        QList<qint16> measures;
        while (!rs.Eof()) {
            measures << SafeCInt(rs.Fields(0).Value());
            rs.MoveNext();
        }
        rs.Close();
        for (qint16 measureID : measures)
            SetMeasureApproachID(measureID, code);
        DataChanged = true;
    }
    ShowStageIncentive();
}

// The amount is worked out from the stage's statement on each call, not kept in a member, so the
// label is only as current as the last call.
void StageScope::ShowStageIncentive()
{
    const IncentiveStatement statement = Installation() ? GetInstallStatement(iProjectID) : GetY1Statement(iProjectID);
    Label("lblIncentive")->setText(Money(statement.Total()));
}

// Used where a database error must not escape: in the event handler showEvent, and in the
// destructor that ends GenerateSubmittal, where an exception leaving it would terminate the
// program.
void StageScope::RefreshStageIncentive()
{
    try {
        ShowStageIncentive();
    } catch (const ado::DbError&) {
        // The amount stays as it was last read.
    }
}

void StageScope::showEvent(QShowEvent* e)
{
    Page::showEvent(e);
    // The load calls show() itself and works out the amount at its own moments, so showings during
    // the load are passed over, as is a hub that has read no project yet.
    if (!m_loading && iProjectID > 0)
        RefreshStageIncentive();
}

// ---------------------------------------------------------------- record pages

void StageScope::OpenRecordPage(const QString& formName, const char* prepare, qint16 position)
{
    Page* page = IsPageRegistered(formName) ? GetForm(formName) : nullptr;
    if (!page) {
        Warn(QStringLiteral("The page %1 is not available in this version of the program.").arg(formName));
        return;
    }
    // The preparing method is called by name, so this code needs no header of the record pages. It
    // must be a slot or an invokable method without arguments; a page that lacks it is opened
    // without preparation. The direct connection makes it finish before the page is displayed.
    if (prepare && page->metaObject()->indexOfMethod(QByteArray(prepare) + "()") >= 0)
        QMetaObject::invokeMethod(page, prepare, Qt::DirectConnection);
    HandOver(this, page);
    page->DoFormDisplay(position, 0, 0, 0);
}

void StageScope::EditSponsor()
{
    // Pending count changes are applied before the hub gives way, so that the page opened next
    // works on the customers and sites that remain.
    m_counts->ApplyCountChanges();
    OpenRecordPage(kSponsorPage, nullptr, 0);
}

void StageScope::EditCustomers()
{
    QComboBox* list = List("cmbNumCust");
    if (list->currentIndex() < 0) {
        Warn(QStringLiteral("You must set the number of customers before you can edit customer information."));
        list->setFocus();
        return;
    }
    m_counts->ApplyCountChanges();
    OpenRecordPage(kCustomerPage, "InitCustomerData", 1);
}

void StageScope::EditSites()
{
    QComboBox* list = List("cmbNumSite");
    if (list->currentIndex() < 0) {
        Warn(QStringLiteral("You must set the number of customer sites before you can edit customer site "
                            "information."));
        list->setFocus();
        return;
    }
    if (Installation()) {
        // Customers come before sites. If the list says 2 while 3 customers are stored, the
        // lowered count is still pending and the user is sent to the customer page first. This is
        // tested before ApplyCountChanges, so a refusal leaves the pending change as it was.
        const qint16 stored =
            CountOf(QStringLiteral("SELECT COUNT(CustomerID) FROM ProjectCustomer WHERE ProjectID = ?"), iProjectID);
        if (SafeCInt(List("cmbNumCust")->currentText()) != stored) {
            Warn(QStringLiteral("Please finish updating customer(s) first."));
            return;
        }
        if (stored == 0) {
            Warn(QStringLiteral("Please create customer(s) first."));
            return;
        }
    }
    m_counts->ApplyCountChanges();
    OpenRecordPage(kSitePage, "InitSiteData", 1);
}

QString StageScope::StageMeasurePage() const
{
    return Installation() ? QStringLiteral("frmInstallMeasure") : QStringLiteral("frmYear1Measure");
}

QString StageScope::StageIncentivePage() const
{
    return Installation() ? QStringLiteral("frmInstallReport") : QStringLiteral("frmYear1Report");
}

void StageScope::EditStageMeasures()
{
    m_counts->ApplyCountChanges();
    Page* page = IsPageRegistered(StageMeasurePage()) ? GetForm(StageMeasurePage()) : nullptr;
    if (!page) {
        Warn(QStringLiteral("The page %1 is not available in this version of the program.").arg(StageMeasurePage()));
        return;
    }
    SaveFormCenter(this, false);
    HandOver(this, page);
    // Guided entry goes straight to the first measure; otherwise the page is left as HandOver
    // shows it.
    if (EntryMethod == 1)
        page->DoFormDisplay(1, 0, 0, 0);
}

void StageScope::ViewStageIncentive()
{
    m_counts->ApplyCountChanges();
    Page* page = IsPageRegistered(StageIncentivePage()) ? GetForm(StageIncentivePage()) : nullptr;
    if (!page) {
        Warn(QStringLiteral("The page %1 is not available in this version of the program.").arg(StageIncentivePage()));
        return;
    }
    SaveFormCenter(this, false);
    // The page must know its project before it takes over from the hub.
    SetStageProjectID(page, iProjectID);
    QCoreApplication::processEvents();
    HandOver(this, page);
}

// ---------------------------------------------------------------- Express Edit

void StageScope::ExpressEntry()
{
    // ReturnFromForm asks its follow-up questions only while this flag is set.
    ExpressEditActive = true;
    const int answer = MsgBox(QStringLiteral("Would you like to edit the sponsor information?"),
                              vbQuestion | vbYesNoCancel, kAppTitle);
    // No is treated as if the sponsor page had just come back, which leads on to the customer
    // question. Cancel ends Express Edit.
    if (answer == vbYes)
        EditSponsor();
    else if (answer == vbNo)
        ReturnFromForm(kSponsorPage);
    ExpressEditActive = false;
}

void StageScope::ReturnFromForm(const QString& sFormName)
{
    // The installation hub updates these labels on any return, in or out of Express Edit. The
    // tests come before the early exit below for that reason.
    if (Installation() && sFormName == StageMeasurePage())
        ShowLoadVerification();
    if (Installation() && sFormName == StageIncentivePage())
        ShowStageIncentive();
    if (!ExpressEditActive)
        return;
    if (!Installation() && sFormName == StageIncentivePage())
        ShowStageIncentive();
    // One link of the chain: the page that came back, the question to ask, the method run on Yes
    // and the page taken as finished on No.
    struct Step {
        QString returning;
        const char* question;
        void (StageScope::*edit)();
        QString next;
    };
    const Step steps[] = {
        {kSponsorPage, "Would you like to edit customer information?", &StageScope::EditCustomers, kCustomerPage},
        {kCustomerPage, "Would you like to edit site information?", &StageScope::EditSites, kSitePage},
        {kSitePage, "Would you like to edit measure verification information?", &StageScope::EditStageMeasures,
         StageMeasurePage()},
        {StageMeasurePage(),
         Installation() ? "Would you like to edit the incentive calculation?"
                        : "Would you like to view the incentive calculation?",
         &StageScope::ViewStageIncentive, StageIncentivePage()},
    };
    // Answering No to the customer question calls this method again with the customer page, which
    // asks about sites, and so on down the table. The incentive page matches no entry, so the
    // chain stops there and the flag is cleared.
    for (const Step& step : steps) {
        if (sFormName != step.returning)
            continue;
        const int answer = MsgBox(QString::fromLatin1(step.question), vbQuestion | vbYesNoCancel, kAppTitle);
        if (answer == vbYes) {
            // The first-year incentive page is only viewed: the chain ends there.
            if (!Installation() && step.returning == StageMeasurePage())
                ExpressEditActive = false;
            (this->*step.edit)();
        } else if (answer == vbNo) {
            ReturnFromForm(step.next);
        }
        break;
    }
    ExpressEditActive = false;
}

// ---------------------------------------------------------------- report

void StageScope::PreviewReport()
{
    // The report of the project as it stands: nothing is recalculated,
    // refreshed or saved first, and pending count changes wait.
    const qint16 level = Installation() ? 3 : 4;
    PreviewSubmittalReport(this, sProjectName + QLatin1Char('-') + SubmittalLevelName(level) + QStringLiteral(".html"),
                           iProjectID, 1);
}

void StageScope::RefreshStagePage(const QString& formName)
{
    // The stage page writes its rows for every measure; loaded hidden, it
    // neither shows itself nor prompts while isSubmitting is set.
    if (!IsPageRegistered(formName))
        return;
    Page* page = GetForm(formName);
    if (!page)
        return;
    // Unloaded also when its load or save fails.
    struct Unload {
        Page* page;
        ~Unload() { UnloadForm(page); }
    } unload{page};
    // The project has to be set before LoadData, which loads the page for it.
    SetStageProjectID(page, iProjectID);
    page->LoadData();
    // The stage pages' saves report their own failures; here a failure must
    // end the caller's work.
    if (auto* measures = dynamic_cast<::StageMeasurePage*>(page)) {
        // The error is thrown on to the caller, and the page is unloaded on the way out by the
        // guard above.
        if (std::optional<ado::DbError> error = measures->WriteMeasures())
            throw *error;
        return;
    }
    // The leading :: is needed because this class has a method of the same name, which would hide
    // the page class.
    if (auto* incentive = dynamic_cast<::StageIncentivePage*>(page)) {
        if (std::optional<ado::DbError> error = incentive->WriteReportRow())
            throw *error;
        return;
    }
    // A page of neither type is saved in the ordinary way and hands no error back here.
    page->SaveData();
}

void StageScope::InitYear1Data()
{
    const bool hasMeasure =
        CountOf(QStringLiteral("SELECT COUNT(MeasureID) FROM ProjectMeasure WHERE ProjectID = ?"), iProjectID) > 0;
    // The hub is shown early so that the progress message has a visible window, and processEvents
    // lets it paint before the long refresh begins.
    show();
    QCoreApplication::processEvents();
    QWidget* message = findChild<QWidget*>(QStringLiteral("picMessage"));
    message->show();
    message->raise();
    QCoreApplication::processEvents();
    {
        // Screen Edit for the moment, so that the measure page loaded hidden
        // neither shows itself nor prompts.
        QScopedValueRollback<qint32> entry(EntryMethod);
        if (hasMeasure)
            EntryMethod = 2;
        // The measure rows are written before the report row, the same order as in
        // GenerateSubmittal. If the first step fails the second is skipped; the user is warned and
        // the hub still opens.
        try {
            RefreshStagePage(StageMeasurePage());
            QCoreApplication::processEvents();
            RefreshStagePage(StageIncentivePage());
            QCoreApplication::processEvents();
        } catch (const ado::DbError& e) {
            Warn(QStringLiteral("The first-year data of the project could not be brought up to date:\n")
                 + e.Description());
        }
    }
    message->hide();
}

void StageScope::ShowLoadVerification()
{
    Label("lblLoadVer")
        ->setText(frmInstallMeasure::isLoadVerified() ? QStringLiteral("All Measures Verified")
                                                      : QStringLiteral("All Measures Not Verified"));
}

void StageScope::EnableYear1Buttons()
{
    Button("cmdExpressEntry")->setEnabled(EntryMethod == 1);
    // Previous and Next have no action on this hub.
    for (const char* name : {"cmdPreviousPage", "cmdNextPage"})
        if (QPushButton* button = Button(name))
            button->setEnabled(false);
}

void StageScope::FormActivate()
{
    Page::FormActivate();
    if (Installation())
        return;
    // While the page loads, FormLoad is holding the buttons off, so they must not be switched on
    // as a group from here.
    if (!m_loading) {
        EnableFormButtons(this, false);
        EnableFormButtons(this, true);
    }
    EnableYear1Buttons();
}

void StageScope::GenerateSubmittal()
{
    // Set before any stage page is loaded, since those pages look at it to stay hidden and silent.
    isSubmitting = true;
    // Every button and list ends as it was before the run (Express Edit stays
    // off in Screen Edit, Previous and Next stay off on this hub).
    const FormButtonsDisabled buttons(this);
    setCursor(Qt::WaitCursor);
    // This guard runs on every way out, including the early returns. Locals are destroyed in
    // reverse order, so the message, cursor, flag and amount are put right first and the buttons
    // come back last.
    struct Restore {
        StageScope* hub;
        ~Restore()
        {
            hub->findChild<QWidget*>(QStringLiteral("picMessage"))->hide();
            hub->unsetCursor();
            hub->isSubmitting = false;
            // The measures were recalculated and the stage rows rewritten.
            hub->RefreshStageIncentive();
        }
    } restore{this};

    // Applied first, so that customers and sites the user has dropped are gone before the project
    // is checked and written out.
    m_counts->ApplyCountChanges();
    if (!PrepareProjectForSubmittal(iProjectID))
        return;
    const QString levelName = SubmittalLevelName(Installation() ? 3 : 4);
    // Each step builds on the one before: measure rows, report row, stage totals, then the save. A
    // database error in any of them stops the run before a file is chosen, so no submittal is made
    // from rows that were only partly updated.
    try {
        RefreshStagePage(Installation() ? QStringLiteral("frmInstallMeasure") : QStringLiteral("frmYear1Measure"));
        RefreshStagePage(Installation() ? QStringLiteral("frmInstallReport") : QStringLiteral("frmYear1Report"));
        StampStageTotals(iProjectID, m_kind);
        SaveProject();
    } catch (const ado::DbError& e) {
        ReportNotSaved(QStringLiteral("The project"), e, QStringLiteral("The submittal has not been generated."));
        return;
    }

    // The proposed name uses the stored project name, read after the save above.
    const QString proposed = ProposedSubmittalFileName(GetStoredProjectName(iProjectID), Installation() ? 3 : 4);
    QWidget* message = findChild<QWidget*>(QStringLiteral("picMessage"));
    QString chosen;
    // A failed copy returns to the file choice, so the user can pick another place; any other
    // failure ends the run. Cancelling the choice also ends it, but the project has been saved by
    // then.
    for (;;) {
        chosen = ChooseSubmittalFile(proposed);
        if (chosen.isEmpty())
            return;
        Label("lblMessage")->setText(QStringLiteral("Generating electronic submittal file..."));
        message->show();
        message->raise();
        QCoreApplication::processEvents();
        QString failure;
        bool copyFailed = false;
        if (WriteSubmittalFiles(chosen, iProjectID, failure, copyFailed))
            break;
        message->hide();
        if (copyFailed) {
            MsgBox(failure, vbOKOnly, kAppTitle);
            continue;
        }
        // A failed copy or report is reported, never followed by the print message.
        Warn(failure + QStringLiteral("\r\n\r\nThe submittal has not been generated."));
        return;
    }
    message->hide();
    QCoreApplication::processEvents();
    MsgBox(QStringLiteral("You should print three copies of the ") + levelName
               + QStringLiteral(" Report to submit along with the electronic submittal file."),
           vbOKOnly, kAppTitle);
    // Reached only when the files were written; the earlier exits leave the flag alone.
    DataChanged = true;
    ShowSubmittalFile(this, PrintedSubmittalPath(QFileInfo(chosen).absoluteFilePath()));
}

// ---------------------------------------------------------------- footer

void StageScope::OnOK()
{
    OnMainPage();
}

void StageScope::OnMainPage()
{
    // Leaving applies the pending counts but does not call SaveProject, unlike OnSave.
    m_counts->ApplyCountChanges();
    SaveFormCenter(this, false);
    GoMainPage(this);
}

void StageScope::OnSave()
{
    // The counts go first so that the save includes them.
    m_counts->ApplyCountChanges();
    SaveProject();
}

// ---------------------------------------------------------------- the two hubs

frmInstallScope::frmInstallScope()
    : StageScope(QStringLiteral("frmInstallScope"), StageHubKind::Installation),
      m_ui(std::make_unique<Ui::frmInstallScope>())
{
    // The form must be set up before Connect, which finds the widgets by name and would get null
    // pointers otherwise.
    m_ui->setupUi(this);
    Connect();
}

// Defined here, where the generated form class is complete, because unique_ptr needs the full type
// to delete it and the header only declares it.
frmInstallScope::~frmInstallScope() = default;

frmYear1Scope::frmYear1Scope()
    : StageScope(QStringLiteral("frmYear1Scope"), StageHubKind::FirstYear), m_ui(std::make_unique<Ui::frmYear1Scope>())
{
    m_ui->setupUi(this);
    Connect();
}

frmYear1Scope::~frmYear1Scope() = default;
