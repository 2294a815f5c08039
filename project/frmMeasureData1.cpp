/*
 * Edits the measures of the first project in the working database, one at a time, and saves the
 * one being left whenever the selector moves. A change of the selector's index drives the page:
 * OnMeasureSelected writes the old measure, makes the new position current and loads its row into
 * the boxes. Positions count from 1, with 0 for none, while combo box indexes count from 0. The
 * global DataChanged marks edits, so code that fills boxes puts its former value back. While
 * bLoading is set, selector changes neither save nor load. In guided entry the page also asks
 * questions and walks to the next measure.
 */
#include "project/frmMeasureData1.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "project/MeasureLists.h"
#include "project/MeasureRouting.h"
#include "shell/FormStack.h"
#include "shell/GuidedEntry.h"
#include "shell/KeyFilters.h"
#include "shell/PageRegistry.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ui_frmMeasureData1.h"

#include <QEvent>
#include <QPointer>
#include <QSignalBlocker>

namespace {

const QString kFormName = QStringLiteral("frmMeasureData1");
const QString kTitle = QStringLiteral("Measure Summary Information");
const QString kCostPattern = QStringLiteral("$###,###,##0.00");
constexpr int kRowHeight = 24;

// "n - name", or "n - Unnamed" for an empty name.
QStringList NumberedEntries(const QStringList& names, int count)
{
    // Index 0 of the names is an unused slot, so counting starts at 1. With names {"", "Pumps",
    // ""} and count 2 the entries are "1 - Pumps" and "2 - Unnamed".
    QStringList entries;
    for (int i = 1; i <= count; ++i) {
        const QString name = names.value(i);
        entries << QString::number(i) + QStringLiteral(" - ") + (name.isEmpty() ? QStringLiteral("Unnamed") : name);
    }
    return entries;
}

// The approach a save writes. In 2001 the page shows the approach and the
// user chooses it here. Later a measure is Calculated while its project is
// at the application; once the application is submitted the approach is
// chosen on the stage hubs, and a measure keeps the one it has (Measured
// included); a measure without one, as the hub creates it, is Calculated.
qint16 SavedApproach(qint16 chosen, qint16 stored, bool pastApplication)
{
    // Outside 2001 the chosen value is ignored. A stored 2 stays 2 once the application is
    // submitted but becomes 1 before that; a stored 0 becomes 1 either way.
    if (ProgramYear == 2001)
        return chosen;
    if (pastApplication && (stored == 1 || stored == 2))
        return stored;
    return 1;
}

// True when a submittal date of the project is filled in: its application
// has been submitted. A date never written (Null) counts as none.
bool PastApplication(qint16 projectID)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT AppSubmitDate, InstallSubmitDate, Year1SubmitDate FROM Project WHERE ID = ?"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {projectID});
    bool submitted = false;
    // The index runs over the three date columns of the first row, not over rows. No matching
    // project gives false, and a date of blanks only counts as none.
    for (int i = 0; !rs.Eof() && i < 3; ++i)
        submitted = submitted || !SafeCStr(rs.Fields(i).Value()).trimmed().isEmpty();
    rs.Close();
    return submitted;
}

// Selects an entry of a list without running its reaction.
void SetIndexQuietly(QComboBox* list, int index)
{
    // The list's signals stay blocked until the function returns, so DataChanged is not set
    // either. A caller that needs the reaction calls the handler itself, as LoadMeasureDisplay
    // does for site and type.
    const QSignalBlocker block(list);
    list->setCurrentIndex(index);
}

} // namespace

frmMeasureData1::frmMeasureData1() : Page(kFormName), m_ui(std::make_unique<Ui::frmMeasureData1>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();
    SetCancelButton(m_ui->cmdMeasureDetails);

    // These lists are filled before the signals are connected below, so filling them cannot mark
    // the data as changed.
    FillComboEntries(m_ui->cmbApproach, GetApproachNames());
    FillComboEntries(m_ui->cmbCalcMethod, {QStringLiteral("Calculated Savings"), QStringLiteral("Measured Savings"),
                                           QStringLiteral("General Measured Savings")});

    AttachDecimalKeyFilter(m_ui->txtCost);
    // The page watches the cost box itself, so that leaving it puts the amount into the money
    // format.
    m_ui->txtCost->installEventFilter(this);

    // The signal comes for a user's choice and for setCurrentIndex alike. Previous, Next and
    // DoFormDisplay rely on this: they only move the index and leave saving and loading to the
    // handler.
    connect(m_ui->cmbSelMeasure, &QComboBox::currentIndexChanged, this, [this] { OnMeasureSelected(); });
    connect(m_ui->cmbSelSite, &QComboBox::currentIndexChanged, this, [this] { OnSiteSelected(); });
    connect(m_ui->cmbMeasureType, &QComboBox::currentIndexChanged, this, [this] { OnMeasureTypeSelected(); });
    // Text set by code runs this too, which is why the loading methods remember DataChanged and
    // restore it.
    const auto changed = [] { DataChanged = true; };
    connect(m_ui->txtName, &QLineEdit::textChanged, this, changed);
    connect(m_ui->txtCost, &QLineEdit::textChanged, this, changed);
    connect(m_ui->txtDescription, &QPlainTextEdit::textChanged, this, changed);
    for (QComboBox* list : {m_ui->cmbApproach, m_ui->cmbCalcMethod, m_ui->cmbLife, m_ui->cmbMeter})
        connect(list, &QComboBox::currentIndexChanged, this, changed);
    connect(m_ui->cmdMeasureDetails, &QPushButton::clicked, this, [this] { OnMeasureDetails(); });
}

frmMeasureData1::~frmMeasureData1() = default;

void frmMeasureData1::FormLoad()
{
    if (ProgramYear > 2001) {
        // Without the approach row the rows below it close the gap.
        m_ui->lblApproach->hide();
        m_ui->cmbApproach->hide();
        // Each widget moves up by one row height, so one at y 120 goes to 96. The move is relative
        // to the current place and must happen once for a page.
        for (QWidget* w : {static_cast<QWidget*>(m_ui->lblCalcMethod), static_cast<QWidget*>(m_ui->cmbCalcMethod),
                           static_cast<QWidget*>(m_ui->lblCost), static_cast<QWidget*>(m_ui->txtCost),
                           static_cast<QWidget*>(m_ui->lblLife), static_cast<QWidget*>(m_ui->cmbLife),
                           static_cast<QWidget*>(m_ui->lblDescription), static_cast<QWidget*>(m_ui->txtDescription),
                           static_cast<QWidget*>(m_ui->cmdMeasureDetails)})
            w->move(w->x(), w->y() - kRowHeight);
    }
    InitMeasureData();
    // With no current measure the first selection has nothing to save, and position 1 still counts
    // as a change and gets loaded.
    iCurMeasure = 0;
    Page::FormLoad();
}

void frmMeasureData1::FormActivate()
{
    CenterForm(this, false);
}

void frmMeasureData1::InitMeasureData()
{
    FillComboEntries(m_ui->cmbLife, LifeListEntries());
    bEnteringDetails = false;
    // Filling the lists below can run the change handlers, and OnMeasureTypeSelected sets the flag
    // even while loading. The value kept here is restored at the end.
    const bool changed = DataChanged;
    bLoading = true;

    ado::Recordset rs;
    // The project with the lowest positive ID is taken as the open one. This comes first because
    // the measure and site queries below filter by iProjectID.
    rs.Open(QStringLiteral("SELECT ID, SponsorID FROM Project WHERE ID > 0 ORDER BY ID"), WorkingConnection);
    if (CountRecords(rs) > 0) {
        iProjectID = SafeCInt(rs[QStringLiteral("ID")].Value());
        iSponsorID = SafeCInt(rs[QStringLiteral("SponsorID")].Value());
    }
    rs.Close();

    LoadProjectMeasures();
    FillMeasureList();

    // Both lists start with a dummy entry and grow together, so the same position finds a site's
    // ID and its name. Three entries therefore mean two sites.
    iSiteIDs = {0};
    sSiteNames = QStringList{QString()};
    rs.Open(QStringLiteral("SELECT s.ID, s.Name FROM Site s, ProjectSite p "
                           "WHERE p.SiteID = s.ID AND p.ProjectID = ? AND s.ID > 0 ORDER BY s.ID"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {iProjectID});
    while (!rs.Eof()) {
        iSiteIDs << SafeCInt(rs[QStringLiteral("ID")].Value());
        sSiteNames << SafeCStr(rs[QStringLiteral("Name")].Value()).trimmed();
        rs.MoveNext();
    }
    rs.Close();
    iNumSites = static_cast<qint16>(iSiteIDs.size() - 1);
    iCurSite = 0;
    FillSiteList();

    FillMeasureTypeList();

    SetFormHeader(this, kTitle, QString());
    bLoading = false;
    CenterForm(this, false);
    DataChanged = changed;
}

// Rebuilds IDs and names in step, in ID order, with slot 0 unused. A measure added with a higher
// ID goes to the end and leaves the other positions alone. The selector is not touched:
// FillMeasureList must follow to show the result.
void frmMeasureData1::LoadProjectMeasures()
{
    iMeasureIDs = {0};
    sMeasureNames = QStringList{QString()};
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT m.ID, m.Name FROM Measure m, ProjectMeasure p "
                           "WHERE p.MeasureID = m.ID AND p.ProjectID = ? AND m.ID > 0 ORDER BY m.ID"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {iProjectID});
    while (!rs.Eof()) {
        iMeasureIDs << SafeCInt(rs[QStringLiteral("ID")].Value());
        sMeasureNames << SafeCStr(rs[QStringLiteral("Name")].Value()).trimmed();
        rs.MoveNext();
    }
    rs.Close();
    iNumMeasures = static_cast<qint16>(iMeasureIDs.size() - 1);
}

void frmMeasureData1::FillMeasureList()
{
    FillComboEntries(m_ui->cmbSelMeasure, NumberedEntries(sMeasureNames, iNumMeasures));
}

void frmMeasureData1::FillSiteList()
{
    FillComboEntries(m_ui->cmbSelSite, NumberedEntries(sSiteNames, iNumSites));
}

void frmMeasureData1::FillMeasureTypeList()
{
    FillComboEntries(m_ui->cmbMeasureType, MeasureTypeListNames());
}

void frmMeasureData1::FillMeterList()
{
    // The meters offered depend on iCurSite, which must be set first; without a site the list is
    // emptied. The entry text is the one place where the page keeps a meter's ID, and
    // SelectMeterByID, GetSelectedMeterID and ConfirmBoilerMeter take it apart again, so a new
    // text format must be changed there too.
    QStringList meters;
    if (iCurSite > 0) {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT ID, UtilityMeterNum FROM Meter WHERE SiteID = ? ORDER BY ID"), WorkingConnection,
                ado::adOpenForwardOnly, ado::adLockReadOnly, {SiteIDAt(iCurSite)});
        while (!rs.Eof()) {
            meters << SafeCStr(rs[QStringLiteral("ID")].Value()) + QStringLiteral(" - ")
                          + SafeCStr(rs[QStringLiteral("UtilityMeterNum")].Value());
            rs.MoveNext();
        }
        rs.Close();
    }
    FillComboEntries(m_ui->cmbMeter, meters);
}

qint16 frmMeasureData1::MeasureIDAt(qint16 position) const
{
    return position >= 1 && position <= iNumMeasures ? iMeasureIDs.at(position) : qint16(0);
}

qint16 frmMeasureData1::SiteIDAt(qint16 position) const
{
    return position >= 1 && position <= iNumSites ? iSiteIDs.at(position) : qint16(0);
}

qint16 frmMeasureData1::FindSitePosition(const QVariant& siteID) const
{
    // A row without a site, or with one that is not in the project, gives 0, which the caller
    // turns into index -1, an empty selection.
    if (siteID.isNull())
        return 0;
    const qint16 id = SafeCInt(siteID);
    for (qint16 i = 1; i <= iNumSites; ++i) {
        if (iSiteIDs.at(i) == id)
            return i;
    }
    return 0;
}

void frmMeasureData1::SelectMeterByID(qint16 meterID)
{
    // The selection is cleared first, so a meter that the site's list does not hold leaves the box
    // empty instead of showing the one before.
    SetIndexQuietly(m_ui->cmbMeter, -1);
    for (int i = 0; i < m_ui->cmbMeter->count(); ++i) {
        if (SafeCInt(m_ui->cmbMeter->itemText(i).left(1)) == meterID) {
            m_ui->cmbMeter->setCurrentIndex(i);
            return;
        }
    }
}

qint16 frmMeasureData1::GetSelectedMeterID() const
{
    if (m_ui->cmbMeter->currentIndex() < 0)
        return 0;
    return SafeCInt(m_ui->cmbMeter->currentText().left(1));
}

void frmMeasureData1::DoFormDisplay(qint16 iProjID, qint16, qint16, qint16)
{
    DoFormDisplay(iProjID);
}

void frmMeasureData1::DoFormDisplay(qint16 iMeasure)
{
    // Every display takes a new number. If this one is 5 and a wizard run by the selection
    // displays the page again as 6, the check below finds 5 against 6, and the user is not asked
    // twice.
    const quint64 display = ++m_displays;
    show();
    repaint();
    // The list is read again because measures may have been added or removed since the page was
    // loaded.
    LoadProjectMeasures();
    FillMeasureList();
    if (iMeasure >= 1 && m_ui->cmbSelMeasure->count() >= iMeasure)
        m_ui->cmbSelMeasure->setCurrentIndex(iMeasure - 1);

    // The selection may have run a measure's wizard in guided entry, whose
    // end displayed this page again and asked there: that display took over.
    if (display != m_displays)
        return;
    // Yes leaves the page open on this measure. No saves it and goes on: of three measures, No on
    // 2 displays 3, and No on 3 returns to the hub. A failed save stays here. The question is left
    // out while the user is on the way into the details.
    if (iMeasure > 0 && EntryMethod == 1 && !bEnteringDetails) {
        if (MsgBox(QStringLiteral("Would you like to continue working on this measure?"), vbQuestion | vbYesNo,
                   kAppTitle)
            == vbNo) {
            if (!SaveMeasureData())
                return;
            if (iMeasure < m_ui->cmbSelMeasure->count()) {
                DoFormDisplay(static_cast<qint16>(iMeasure + 1));
            } else {
                ReturnToHub();
            }
        }
    }
}

void frmMeasureData1::DoFormDisplayID(qint16 iMeasureID)
{
    // A calculator measure belongs to no project page.
    if (AppMode == 3)
        return;
    // The details are over when a caller comes back by ID, so the question whether to continue may
    // be asked again.
    bEnteringDetails = false;
    for (qint16 i = 1; i <= iNumMeasures; ++i) {
        if (iMeasureIDs.at(i) == iMeasureID) {
            DoFormDisplay(i);
            return;
        }
    }
}

void frmMeasureData1::SaveData()
{
    SaveMeasureData();
}

// Sets the position directly instead of through the selector, so the measure shown before is not
// saved and no guided prompts run. The row has to be loaded because the check looks at the page's
// boxes.
QString frmMeasureData1::CheckRequiredData(qint16 iMeasureIndex)
{
    bLoading = true;
    iCurMeasure = iMeasureIndex;
    LoadMeasureDisplay();
    bLoading = false;
    return GetMissingRequiredFields(this);
}

void frmMeasureData1::OnMeasureSelected()
{
    const int index = m_ui->cmbSelMeasure->currentIndex();
    if (index < 0)
        return;
    const qint16 position = static_cast<qint16>(index + 1);
    // The buttons are set before the early return below, so they are right also when the list is
    // refilled during loading. At position 1 Previous is off; at the last one Next is.
    m_cmdPreviousPage->setEnabled(position != 1);
    m_cmdNextPage->setEnabled(position != iNumMeasures);
    if (position == iCurMeasure || bLoading)
        return;

    const bool changed = DataChanged;
    // Refilling and reselecting below run this handler again; the flag makes those inner calls
    // return at once.
    bLoading = true;
    // The selector already stands on the new measure, but the boxes still hold the old one. It
    // must be saved before LoadMeasureDisplay overwrites them.
    if (iCurMeasure > 0) {
        sMeasureNames[iCurMeasure] = m_ui->txtName->text();
        if (!SaveMeasureData()) {
            // The shown measure stays, with the edits the user made.
            SetIndexQuietly(m_ui->cmbSelMeasure, iCurMeasure - 1);
            bLoading = false;
            DataChanged = changed;
            return;
        }
        // The list is built again so that a changed name shows in it, and then the position the
        // user asked for is selected anew.
        FillMeasureList();
        m_ui->cmbSelMeasure->setCurrentIndex(position - 1);
    }
    iCurMeasure = position;
    SetFormHeader(this, kTitle,
                  QStringLiteral("Measure ") + QString::number(iCurMeasure) + QStringLiteral(" of ")
                      + QString::number(m_ui->cmbSelMeasure->count()));
    LoadMeasureDisplay();
    // Moving between measures neither sets nor clears the flag: an edit made before the move still
    // counts afterwards.
    DataChanged = changed;
    bLoading = false;

    if (EntryMethod == 1) {
        // The prompts can run other pages, and this one may be destroyed meanwhile. The guarded
        // pointer then becomes null, and no member may be touched any more.
        QPointer<frmMeasureData1> self(this);
        StepThroughForm(this);
        // A cost answered through the guided prompt shows as one typed and left.
        if (!self)
            return;
        ShowAnsweredCost();
        if (ExpressEditActive) {
            if (MsgBox(QStringLiteral("Would you like to enter the details for this measure?"), vbQuestion | vbYesNo,
                       kAppTitle)
                == vbYes) {
                // Set before the click, which runs the details at once. DoFormDisplay, which may
                // still be waiting for this selection to end, reads the flag and skips its own
                // question.
                bEnteringDetails = true;
                m_ui->cmdMeasureDetails->click();
            } else {
                bEnteringDetails = false;
            }
        }
    }
}

bool frmMeasureData1::SaveMeasureData()
{
    // Having no measure shown counts as success, so callers that stop on false can still leave the
    // page.
    if (iCurMeasure < 1)
        return true;
    const qint16 measureID = MeasureIDAt(iCurMeasure);
    const qint16 siteID = iCurSite < 1 ? qint16(0) : SiteIDAt(iCurSite);
    const qint16 meterID = GetSelectedMeterID();
    const qint16 typeID = GetMeasureTypeIDByName(m_ui->cmbMeasureType->currentText());
    const qint16 methodID = GetCalcMethodCode(m_ui->cmbCalcMethod->currentText());
    const qint16 chosenApproach = GetApproachCode(m_ui->cmbApproach->currentText());
    const double cost = SafeCDbl(m_ui->txtCost->text());
    // The list index itself is stored as the life: index 10 is saved as 10 and no selection as -1.
    // Reordering the list would change the meaning of stored rows.
    const qint16 life = static_cast<qint16>(m_ui->cmbLife->currentIndex());
    const QString name = m_ui->txtName->text();
    const QString description = m_ui->txtDescription->toPlainText();
    // Taken from the page before the write starts, and recorded within the same transaction, so
    // that the row and its missing-data mark change together.
    const bool missing = !GetMissingRequiredFields(this).isEmpty();

    const bool saved = SaveInOneTransaction(QStringLiteral("The measure"), [&] {
        // The dates are not queried for 2001, where SavedApproach does not look at them.
        const bool pastApplication = ProgramYear != 2001 && PastApplication(iProjectID);
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM Measure WHERE ID = ?"), WorkingConnection, ado::adOpenDynamic,
                ado::adLockPessimistic, {measureID});
        qint16 storedApproach = 0;
        // Stays true for a row that does not exist yet, so a new measure gets its missing-data
        // entries set up as well.
        bool routeChanged = true;
        if (rs.Eof()) {
            rs.AddNew();
            ApplyNewRowDefaults(rs);
            rs[QStringLiteral("ID")] = measureID;
        } else {
            // The stored values must be compared before the assignments below replace them. A new
            // name alone leaves routeChanged false; another type or method makes it true.
            storedApproach = SafeCInt(rs[QStringLiteral("ApproachID")].Value());
            routeChanged = SafeCInt(rs[QStringLiteral("MeasureTypeID")].Value()) != typeID
                           || SafeCInt(rs[QStringLiteral("CalcMethodID")].Value()) != methodID;
        }
        rs[QStringLiteral("SiteID")] = siteID;
        rs[QStringLiteral("MeterID")] = meterID;
        rs[QStringLiteral("MeasureTypeID")] = typeID;
        rs[QStringLiteral("ApproachID")] = SavedApproach(chosenApproach, storedApproach, pastApplication);
        rs[QStringLiteral("CalcMethodID")] = methodID;
        rs[QStringLiteral("Name")] = name;
        rs[QStringLiteral("Cost")] = cost;
        rs[QStringLiteral("Life")] = life;
        rs[QStringLiteral("Description")] = description;
        rs.Update();
        rs.Close();
        // The measure's details lie on the pages of its type and method: a
        // measure that changes either has the new wizard's pages to fill in.
        if (routeChanged)
            ResetMeasureMissingData(measureID, typeID, methodID);
        // This page's own entry is written after the reset, so the reset cannot overwrite it.
        UpdateMissingData(kFormName, measureID, 5, missing);
    });
    if (saved)
        sMeasureNames[iCurMeasure] = name;
    return saved;
}

// Fills the boxes from the stored row of iCurMeasure, dropping whatever was typed; callers save
// first when the edits matter.
void frmMeasureData1::LoadMeasureDisplay()
{
    const bool changed = DataChanged;
    bLoading = true;
    iMeasureApproach = 0;

    // These blanks are shown when no measure is current or its row is gone, so that texts and
    // amounts of the measure before do not linger.
    QString name;
    QString description;
    qint16 typeID = 0;
    qint16 methodID = 0;
    qint16 life = 0;
    double cost = 0;
    qint16 meterID = 0;
    if (iCurMeasure >= 1) {
        ado::Recordset rs;
        OpenRowToRead(rs, QStringLiteral("Measure"), MeasureIDAt(iCurMeasure));
        if (!rs.Eof()) {
            iCurSite = FindSitePosition(rs[QStringLiteral("SiteID")].Value());
            meterID = SafeCInt(rs[QStringLiteral("MeterID")].Value());
            typeID = SafeCInt(rs[QStringLiteral("MeasureTypeID")].Value());
            iMeasureApproach = SafeCInt(rs[QStringLiteral("ApproachID")].Value());
            methodID = SafeCInt(rs[QStringLiteral("CalcMethodID")].Value());
            life = SafeCInt(rs[QStringLiteral("Life")].Value());
            name = SafeCStr(rs[QStringLiteral("Name")].Value());
            description = SafeCStr(rs[QStringLiteral("Description")].Value());
            cost = SafeCDbl(rs[QStringLiteral("Cost")].Value());
        }
        rs.Close();
    }

    // The site is selected quietly and its handler called by hand, so the meter list is rebuilt
    // once even when the index does not change. Position 2 gives index 1, which the handler turns
    // back into 2. The meter can be selected only after that.
    SetIndexQuietly(m_ui->cmbSelSite, iCurSite - 1);
    OnSiteSelected();
    SelectMeterByID(meterID);
    // The type's method list is rebuilt also when the type stays the same or matches no entry.
    SetIndexQuietly(m_ui->cmbMeasureType, m_ui->cmbMeasureType->findText(GetMeasureTypeName(typeID),
                                                                         Qt::MatchExactly | Qt::MatchCaseSensitive));
    OnMeasureTypeSelected();
    // Approach 1 is entry 0 and approach 2 is entry 1; other values select nothing. In later years
    // the box is hidden and left alone.
    if (ProgramYear == 2001)
        m_ui->cmbApproach->setCurrentIndex(iMeasureApproach == 1 ? 0 : iMeasureApproach == 2 ? 1 : -1);
    // Must follow OnMeasureTypeSelected, which rebuilds the method list for the type.
    SelectComboItemByText(m_ui->cmbCalcMethod, GetCalcMethodName(methodID));
    m_ui->txtName->setText(name);
    m_ui->txtCost->setText(Format(cost, kCostPattern));
    // A stored life outside the list selects nothing: with 31 entries, 30 picks the last one and
    // 31 gives -1.
    m_ui->cmbLife->setCurrentIndex(life >= 0 && life < m_ui->cmbLife->count() ? life : -1);
    m_ui->txtDescription->setPlainText(description);

    // The setters above have marked the data as changed. bLoading is cleared here even if a caller
    // had set it, so a caller that needs it longer must set it again.
    DataChanged = changed;
    bLoading = false;
}

void frmMeasureData1::SelectCalcMethod(qint32 calcMethodID)
{
    SelectComboItemByText(m_ui->cmbCalcMethod, GetCalcMethodName(calcMethodID));
}

void frmMeasureData1::OnSiteSelected()
{
    // While a measure is being loaded the site comes from its row and is no edit.
    if (!bLoading)
        DataChanged = true;
    // No selection is index -1 and so position 0, for which FillMeterList leaves no meters to
    // choose.
    iCurSite = static_cast<qint16>(m_ui->cmbSelSite->currentIndex() + 1);
    FillMeterList();
}

void frmMeasureData1::OnMeasureTypeSelected()
{
    // Set during loading too, unlike for the site; InitMeasureData and LoadMeasureDisplay undo it
    // by restoring the flag.
    DataChanged = true;
    FillCalcMethodList(m_ui->cmbCalcMethod, GetMeasureTypeIDByName(m_ui->cmbMeasureType->currentText()), true,
                       static_cast<qint16>(m_ui->cmbCalcMethod->currentIndex()));
}

bool frmMeasureData1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->txtCost) {
        // The key filter selects the text when the box takes the focus.
        if (event->type() == QEvent::FocusOut)
            OnCostEditingFinished();
    }
    // The event is passed on and not consumed, so the box still handles the loss of focus itself.
    return Page::eventFilter(watched, event);
}

void frmMeasureData1::ShowAnsweredCost()
{
    double value = 0;
    const QString text = m_ui->txtCost->text();
    // A prompt can fill the box without the focus leaving it, so the reformatting in eventFilter
    // would not happen. An answer of 1500 becomes "$1,500.00"; text that does not parse stays as
    // entered.
    if (ParseNumber(text, value) && text != Format(value, kCostPattern))
        m_ui->txtCost->setText(Format(value, kCostPattern));
}

void frmMeasureData1::OnCostEditingFinished()
{
    double value = 0;
    // Amounts below a dollar keep their 0 ("$0.50", "$0.00", never "$.00").
    if (ParseNumber(m_ui->txtCost->text(), value))
        m_ui->txtCost->setText(Format(value, kCostPattern));
}

bool frmMeasureData1::ConfirmBoilerMeter()
{
    constexpr qint16 kBoiler = 4;
    // Only this measure type with a chosen meter needs the question. True means go on, so other
    // measures pass without a prompt.
    if (GetMeasureTypeIDByName(m_ui->cmbMeasureType->currentText()) != kBoiler || m_ui->cmbMeter->currentIndex() < 0)
        return true;
    const QString meterNum = m_ui->cmbMeter->currentText().mid(3).trimmed();
    // The utility is found in two steps, from the meter number to the utility's ID and from there
    // to its name, which is compared exactly, case included.
    const QString utility = GetNameByID(GetUtilityIDByMeterNum(meterNum), QStringLiteral("Utility"));
    if (utility != QLatin1String("Halvor"))
        return true;
    return MsgBox(QStringLiteral(
                      "Gas retrofits are ineligible in Halvor's service territory.\r\nDo you wish to continue?"),
                  vbQuestion | vbYesNo, kAppTitle)
           == vbYes;
}

void frmMeasureData1::OnPreviousPage()
{
    // Moves the selector only; its handler saves the shown measure and loads the other. At the
    // first entry, or with none selected, nothing happens.
    const int index = m_ui->cmbSelMeasure->currentIndex();
    if (index > 0)
        m_ui->cmbSelMeasure->setCurrentIndex(index - 1);
}

void frmMeasureData1::OnNextPage()
{
    // Index -1 needs its own test, since -1 + 1 is below the count and would select the first
    // measure.
    const int index = m_ui->cmbSelMeasure->currentIndex();
    if (index >= 0 && index + 1 < m_ui->cmbSelMeasure->count())
        m_ui->cmbSelMeasure->setCurrentIndex(index + 1);
}

void frmMeasureData1::OnMeasureDetails()
{
    EnterMeasureDetails(this);
}

void frmMeasureData1::OnSave()
{
    // Asked before anything is written, so declining leaves the stored row as it was. Empty
    // required fields do not stop a save here; SaveMeasureData records them as missing.
    if (!ConfirmBoilerMeter())
        return;
    if (!SaveMeasureData())
        return;
    if (iCurMeasure > 0) {
        sMeasureNames[iCurMeasure] = m_ui->txtName->text();
        // Refilling the list must not look like a choice of another measure, which would save and
        // load again.
        bLoading = true;
        FillMeasureList();
        m_ui->cmbSelMeasure->setCurrentIndex(iCurMeasure - 1);
        bLoading = false;
    }
    // The row is read back only after the project was saved, so the boxes show the stored values;
    // otherwise they stay as they are.
    if (SaveProjectOrReport())
        LoadMeasureDisplay();
}

void frmMeasureData1::OnOK()
{
    // Unlike Save, OK insists on the required fields. Each step that fails or is declined keeps
    // the page open, and only a stored measure leads back to the hub.
    if (!CheckRequiredFields(this))
        return;
    if (!ConfirmBoilerMeter())
        return;
    if (!SaveMeasureData())
        return;
    ReturnToHub();
}

void frmMeasureData1::OnCancel()
{
    // Drops the edits still in the boxes. Measures saved earlier by moving the selector stay in
    // the working database.
    ReturnToHub();
}

void frmMeasureData1::OnMainPage()
{
    SaveMeasureData();
    SaveFormCenter(this, false);
    GoMainPage(this);
}

void frmMeasureData1::ReturnToHub()
{
    // The window's place is stored before GoBack leaves the page. The hub is told last, and only
    // if it exists; from GoBack on no member of this page is used.
    SaveFormCenter(this, false);
    GoBack(this);
    if (Page* hub = GetForm(QStringLiteral("frmApplicationScope")))
        hub->ReturnFromForm(kFormName);
}
