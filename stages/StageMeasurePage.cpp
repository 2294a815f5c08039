/*
 * Keeps a list of named measures and the page's own records aligned by position, and shows, saves
 * and edits measures through that position. LoadData rebuilds both sides, then selects an entry;
 * the index change shows the record and, in guided entry, starts its prompts. The derived page
 * supplies the record work through virtual methods such as AppendRecord, ShowRecord and
 * SaveRecord. OK, Save, Main Page and the edit button first write the records in one transaction
 * and stop if that fails, while Cancel leaves without writing.
 */
#include "stages/StageMeasurePage.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "project/MeasureRouteTable.h"
#include "shell/FormStack.h"
#include "shell/GuidedEntry.h"
#include "shell/MeasureContext.h"
#include "shell/PageRegistry.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"
#include "stages/frmStageScope.h"
#include "ui/MsgBox.h"

#include <QComboBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

void WriteStageRow(const QString& table, qint32 id, const QList<QPair<QString, QVariant>>& values)
{
    ado::Recordset row;
    row.Open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ID = ?"), WorkingConnection,
             ado::adOpenKeyset, ado::adLockOptimistic, {id});
    // An existing row keeps the columns that are not in values; a new row gets its ID before them,
    // so later calls find it again.
    if (row.Eof()) {
        row.AddNew();
        row[QStringLiteral("ID")] = id;
    }
    for (const auto& [column, value] : values)
        row[column] = value;
    row.Update();
    row.Close();
}

void TakeEditedText(QString* stored, const QString& text)
{
    // Text equal to the stored one, such as text the page itself put into the field, must not mark
    // the project as changed.
    if (!stored || *stored == text)
        return;
    *stored = text;
    DataChanged = true;
}

QString ListedMeasureName(const QVariant& name)
{
    QString text = SafeCStr(name);
    qsizetype end = text.size();
    // Only spaces at the end are cut: "  Lamp  " becomes "  Lamp", and a name of spaces alone
    // becomes empty.
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    text.truncate(end);
    return text;
}

QList<qint16> StageMeasurePage::UnnamedMeasureIDs()
{
    QList<qint16> ids;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT ID, Name FROM Measure ORDER BY ID"), WorkingConnection);
    while (!rs.Eof()) {
        // This is the same test LoadData uses to leave a measure out, so the two must change
        // together or a measure could be in both lists or in neither.
        if (ListedMeasureName(rs[QStringLiteral("Name")].Value()).isEmpty())
            ids << SafeCInt(rs[QStringLiteral("ID")].Value());
        rs.MoveNext();
    }
    rs.Close();
    return ids;
}

StageMeasurePage::StageMeasurePage(const QString& formName, const QString& hubName, const QString& title)
    : Page(formName), m_hubName(hubName), m_title(title)
{
}

void StageMeasurePage::ConnectFrame(QComboBox* list, QPushButton* editButton)
{
    BuildStandardFrame();
    m_list = list;
    // The signal comes only when the index really changes; picking the current entry again neither
    // redraws the record nor repeats the guided prompts.
    connect(list, &QComboBox::currentIndexChanged, this, [this](int position) { OnSelectionChanged(position); });
    connect(editButton, &QPushButton::clicked, this, [this] { EditMeasureParameters(); });
}

void StageMeasurePage::FormLoad()
{
    CenterForm(this, false);
    SetFormHeader(this, m_title, QString());
    LoadStepTooltips(this);
}

void StageMeasurePage::setVisible(bool visible)
{
    // Must be read before the base call, which changes the visibility.
    const bool wasShown = isVisible();
    Page::setVisible(visible);
    // The page shows itself in guided entry while it loads: no second load then.
    if (!visible || wasShown || m_loading || IsUnloading())
        return;
    try {
        LoadData();
        // LoadData can run guided prompts before it returns, so visibility is tested again here.
        if (m_list && isVisible())
            m_list->setFocus();
        AfterShownLoad();
    } catch (const ado::DbError& e) {
        Warn(QStringLiteral("The measures could not be read from the project:\n") + e.Description());
    }
}

// ---------------------------------------------------------------- list and records

int StageMeasurePage::MeasureCount() const
{
    return m_list ? m_list->count() : 0;
}

int StageMeasurePage::SelectedPosition() const
{
    return m_list ? m_list->currentIndex() : -1;
}

QList<qint16> StageMeasurePage::ListedMeasureIDs() const
{
    QList<qint16> ids;
    for (int i = 0; i < MeasureCount(); ++i)
        ids << RecordID(i);
    return ids;
}

void StageMeasurePage::LoadData()
{
    // Stays set until the method ends, including the selection at the bottom, which may show the
    // page in guided entry. The rollback also restores it when a query throws.
    QScopedValueRollback<bool> loading(m_loading, true);
    BeginLoad();
    {
        // Clearing and filling the list would otherwise report index changes while the records do
        // not yet match it.
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        ClearRecords();
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Measure ORDER BY ID"), WorkingConnection);
        // A measure without a name gets neither an entry nor a record, so
        // that list positions and records stay aligned.
        while (!rs.Eof()) {
            const QString name = ListedMeasureName(rs[QStringLiteral("Name")].Value());
            if (!name.isEmpty()) {
                AppendRecord(rs);
                m_list->addItem(name.trimmed());
            }
            rs.MoveNext();
        }
        rs.Close();
        // Adding the first item to an empty list selects it without a signal here. Going back to
        // -1 makes the selection below a real change, so even position 0 shows its record.
        m_list->setCurrentIndex(-1);
    }
    m_cmdNextPage->setEnabled(m_list->count() > 0);
    // Runs before any entry is selected, so ShowRecord can count on what the page prepares here.
    EndLoad();
    // Back from a measure's wizard or plan: that measure, else the first.
    const int returnTo = static_cast<int>(ListedMeasureIDs().indexOf(m_returnToMeasureID));
    // Used for one load only; the next one starts at the first measure unless another ID is set.
    m_returnToMeasureID = 0;
    if (m_list->count() > 0)
        m_list->setCurrentIndex(qMax(0, returnTo));
}

void StageMeasurePage::DoFormDisplayID(qint16 iMeasureID)
{
    if (!isVisible()) {
        m_returnToMeasureID = iMeasureID;
        return;
    }
    // A measure that is not listed leaves the current selection alone.
    const int position = static_cast<int>(ListedMeasureIDs().indexOf(iMeasureID));
    if (position >= 0)
        m_list->setCurrentIndex(position);
}

void StageMeasurePage::SaveData()
{
    SaveMeasures();
}

bool StageMeasurePage::SaveMeasures()
{
    if (const std::optional<ado::DbError> error = WriteMeasures()) {
        ReportNotSaved(QStringLiteral("The measures"), *error);
        return false;
    }
    return true;
}

std::optional<ado::DbError> StageMeasurePage::WriteMeasures()
{
    // An empty list needs no transaction and counts as written.
    if (MeasureCount() == 0)
        return std::nullopt;
    return WriteInOneTransaction([this] {
        for (int i = 0; i < MeasureCount(); ++i)
            SaveRecord(i);
    });
}

void StageMeasurePage::OnSelectionChanged(int position)
{
    if (position < 0 || position >= MeasureCount())
        return;
    // The record is shown first so that the guided prompts work on filled controls.
    ShowRecord(position);
    StepThroughIfGuided();
}

StageScope* StageMeasurePage::Hub() const
{
    // Null when no form of that name is loaded or when it is of another class, so callers have to
    // test the result.
    return qobject_cast<StageScope*>(FindLoadedForm(m_hubName));
}

bool StageMeasurePage::HubIsSubmitting() const
{
    const StageScope* hub = Hub();
    return hub && hub->isSubmitting;
}

void StageMeasurePage::StepThroughIfGuided()
{
    // Loaded hidden by the hub (Screen Edit set for the moment, or a
    // submittal under way), the page neither shows itself nor prompts.
    if (HubIsSubmitting() || EntryMethod != 1)
        return;
    // A selection can also change outside LoadData while the page is hidden. The flag then stops
    // ShowForm from starting a load, and the rollback puts back the value it had before.
    if (!isVisible()) {
        QScopedValueRollback<bool> loading(m_loading, true);
        ShowForm(this);
    }
    StepThroughForm(this);
}

// ---------------------------------------------------------------- guided walk

void StageMeasurePage::DoFormDisplay(qint16 iSite, qint16, qint16, qint16)
{
    const int count = MeasureCount();
    if (count == 0 || iSite < 1 || iSite > count)
        return;
    // iSite counts from 1 and the list from 0, so iSite 2 selects entry 1. If that changes the
    // selection, the record's guided prompts run here, before the question below.
    m_list->setCurrentIndex(iSite - 1);
    // Draws the record at once, as the message box would otherwise open over the old picture.
    repaint();
    if (EntryMethod != 1)
        return;
    if (MsgBox(QStringLiteral("Would you like to continue working on this measure?"), vbYesNo, kAppTitle) == vbYes)
        return;
    // Answering No moves on. Started at 2 of 3 measures, No leads to measure 3, and No there runs
    // OnOK, which saves and leaves.
    if (iSite < count)
        DoFormDisplay(static_cast<qint16>(iSite + 1), 0, 0, 0);
    else
        OnOK();
}

// ---------------------------------------------------------------- measure wizards

void StageMeasurePage::EditMeasureParameters()
{
    const int position = SelectedPosition();
    if (position < 0) {
        MsgBox(QStringLiteral("Please select a measure to edit"), vbOKOnly, kAppTitle);
        return;
    }
    // Coming back to this page reloads the records from the database, so edits not written now
    // would be lost.
    if (!SaveMeasures())
        return;
    SaveFormCenter(this, false);

    const qint16 measureID = RecordID(position);
    const MeasureRoute route =
        LookupMeasureRoute(GetMeasureTypeID(measureID), GetMeasureCalcMethodID(measureID), ProgramYear);
    // A refusal carries its own text for the user, whereas a measure without a route ends here
    // silently.
    if (route.kind == MeasureRoute::Refusal) {
        MsgBox(route.refusal, vbOKOnly, kAppTitle);
        return;
    }
    if (route.kind == MeasureRoute::NoRoute)
        return;
    // Checked before the hand-over, so the user stays on this page when there is nothing to open.
    if (!IsPageRegistered(route.firstSheet)) {
        Warn(QStringLiteral("The page %1 is not available in this version of the program.").arg(route.firstSheet));
        return;
    }

    qint16 projectID = 0;
    qint16 sponsorID = 0;
    {
        ado::Recordset rs;
        // The first row read is used; with no project row both IDs stay 0.
        rs.Open(QStringLiteral("SELECT ID, SponsorID FROM Project"), WorkingConnection);
        if (!rs.Eof()) {
            projectID = SafeCInt(rs[QStringLiteral("ID")].Value());
            sponsorID = SafeCInt(rs[QStringLiteral("SponsorID")].Value());
        }
        rs.Close();
    }
    qint16 siteID = 0;
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT SiteID FROM Measure WHERE ID = ?"), WorkingConnection, ado::adOpenForwardOnly,
                ado::adLockReadOnly, {measureID});
        if (!rs.Eof())
            siteID = SafeCInt(rs[QStringLiteral("SiteID")].Value());
        rs.Close();
    }

    // All four values are of type qint16, so the compiler would not notice two of them swapped.
    HandOverTo(this, route.firstSheet, MeasureContext{projectID, sponsorID, siteID, measureID});
}

// ---------------------------------------------------------------- moving and footer

void StageMeasurePage::OnNextPage()
{
    m_cmdPreviousPage->setEnabled(true);
    const int position = SelectedPosition();
    if (position < MeasureCount() - 1)
        m_list->setCurrentIndex(position + 1);
    // The position is read again after the move. With three measures, going from position 1 to 2
    // disables Next, since 2 < 2 is false.
    m_cmdNextPage->setEnabled(SelectedPosition() < MeasureCount() - 1);
}

void StageMeasurePage::OnPreviousPage()
{
    m_cmdNextPage->setEnabled(true);
    const int position = SelectedPosition();
    if (position > 0)
        m_list->setCurrentIndex(position - 1);
    // Mirrors OnNextPage: moving from position 1 to 0 disables Previous.
    m_cmdPreviousPage->setEnabled(SelectedPosition() > 0);
}

void StageMeasurePage::ReturnToHub()
{
    if (StageScope* hub = Hub())
        hub->ReturnFromForm(FormName());
}

void StageMeasurePage::OnOK()
{
    // Once the measures are written, OK leaves as Cancel does.
    if (SaveMeasures())
        OnCancel();
}

// Edits not yet written are dropped, because the next showing reloads the records. The hub is told
// last, after GoBack has run.
void StageMeasurePage::OnCancel()
{
    SaveFormCenter(this, false);
    GoBack(this);
    ReturnToHub();
}

void StageMeasurePage::OnSave()
{
    if (SaveMeasures())
        SaveProjectOrReport();
}

void StageMeasurePage::OnMainPage()
{
    // A failed write keeps the user here with the edits still in the records.
    if (!SaveMeasures())
        return;
    SaveFormCenter(this, false);
    GoMainPage(this);
}
