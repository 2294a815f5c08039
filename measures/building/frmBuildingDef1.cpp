/*
 * Lets the user describe the building behind a measure by type, city, conditioned area and weekly
 * on and off times, stored as a BuildingDetail row that points to a StartStopTimes row.
 * DoFormDisplay finds the measure's table and detail ID first, because loading and saving work
 * from them; an ID below 1 makes saving create the row. Times are held as list positions in half
 * hours and halved wherever hours are needed. The measure type also decides the title and the
 * sheet that OK leads to. Custom buildings are created or opened for editing from here.
 */
#include "measures/building/frmBuildingDef1.h"

#include "measures/building/BuildingPageHelpers.h"
#include "measures/building/modBuildingEngine.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/GuidedEntry.h"
#include "shell/InputBoxFuncs.h"
#include "shell/PageRegistry.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ui_frmBuildingDef1.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPointer>
#include <QStringList>

#include <cmath>

namespace {

// Has to equal the text of the list entry that carries no ID, since IsNewCustomSelected compares
// with it.
const QString kNewBuilding = QStringLiteral("New Building (Custom)");
// Column names of StartStopTimes are built from these, as in MondayOn and MondayOff, so the
// spelling and the order both matter.
const char* const kDays[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
constexpr int kLastTime = 48; // "24:00"

QString TimeText(int position)
{
    // Position 17 gives 8:30, as 17 / 2 is 8 and the odd position adds the half hour. Position 48
    // gives 24:00, so that a day can run to its very end.
    return QStringLiteral("%1:%2")
        .arg(position / 2)
        .arg(position % 2 == 0 ? QStringLiteral("00") : QStringLiteral("30"));
}

// The list position of a stored time; -1 when no entry stands for it.
int TimePosition(double hours)
{
    // 8.5 hours doubles to 17, a whole number in range, and is position 17. 8.25 doubles to 16.5
    // and gives -1, so a time between two entries shows as no selection and is not rounded.
    const double twice = hours * 2;
    if (!std::isfinite(twice) || twice < 0 || twice > kLastTime || twice != std::floor(twice))
        return -1;
    return static_cast<int>(twice);
}

} // namespace

frmBuildingDef1::frmBuildingDef1()
    : WizardSheet(QStringLiteral("frmBuildingDef1"), SheetKind::Later), m_ui(std::make_unique<Ui::frmBuildingDef1>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();
    SetDefaultButton(m_cmdOK);
    // Index 0 has to be Monday, because loading and saving pair these lists with kDays by index.
    for (QWidget* w : ArrayElements(QStringLiteral("txtOnTime")))
        m_onTimes << qobject_cast<QComboBox*>(w);
    for (QWidget* w : ArrayElements(QStringLiteral("txtOffTime")))
        m_offTimes << qobject_cast<QComboBox*>(w);
    for (QComboBox* list : m_onTimes + m_offTimes) {
        // Adds 49 entries, 0 to 48, so that a position is twice its hour. Loading, saving and the
        // annual total all rely on this.
        for (int k = 0; k <= kLastTime; ++k)
            list->addItem(TimeText(k));
        // Adding the first entry selects it. The selection is cleared before the connect, so that
        // this does not count as an edit.
        list->setCurrentIndex(-1);
        list->installEventFilter(this);
        connect(list, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { OnTimeSelected(); });
    }
    NumericKeyRule::Apply(m_ui->txtCondArea, NumericKeyRule::Integer);

    connect(m_ui->cboBuildingType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { OnBuildingTypeSelected(); });
    connect(m_ui->cboCity, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [] { DataChanged = true; });
    connect(m_ui->txtCondArea, &QLineEdit::textChanged, this, [] { DataChanged = true; });
    connect(m_ui->cmb24Hour, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { On24HourSelected(); });
    connect(m_ui->cmdCustomBldg, &QPushButton::clicked, this, [this] { OnEditCustomBuilding(); });
}

frmBuildingDef1::~frmBuildingDef1() = default;

void frmBuildingDef1::FormLoad()
{
    // Put back below, so that filling the lists does not leave the project marked as changed.
    const bool changed = DataChanged;
    {
        // Filling a list moves its selection, which would run the handlers connected in the
        // constructor.
        const QSignalBlocker blockTypes(m_ui->cboBuildingType);
        const QSignalBlocker blockCities(m_ui->cboCity);
        try {
            FillBuildingTypeCombo(m_ui->cboBuildingType);
            FillWeatherZoneCombo(m_ui->cboCity);
        } catch (const ado::DbError&) {
            // An unreadable list stays as filled so far.
        }
        m_ui->cboBuildingType->setCurrentIndex(-1);
        m_ui->cboCity->setCurrentIndex(-1);
    }
    // Entry 1 stands for running all day; entry 0 leaves the times to the user.
    m_ui->cmb24Hour->setCurrentIndex(0);
    DataChanged = changed;
    Page::FormLoad();
}

void frmBuildingDef1::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    try {
        m_iMeasType = GetMeasureTypeID(iMeasID);
    } catch (const ado::DbError&) {
        // Matches no case below, so the page takes the default title and sheet.
        m_iMeasType = -1;
    }
    const QString sheets = QString::number(SheetCountForMeasureType(m_iMeasType));
    QString title;
    QString sheet;
    switch (m_iMeasType) {
    case 2:
        title = CoolingUnitsTitle(ProgramYear);
        sheet = QStringLiteral("Sheet 2 of ") + sheets;
        break;
    case 3:
        title = QStringLiteral("HVAC VSD Supply Fan");
        sheet = QStringLiteral("Sheet 3 of ") + sheets;
        break;
    case 9:
        title = GetMeasureTypeName(9);
        sheet = QStringLiteral("Sheet 2 of ") + sheets;
        break;
    default:
        title = QStringLiteral("High Efficiency Boiler");
        sheet = QStringLiteral("Sheet 3 of ") + sheets;
        break;
    }
    // Kept in a member because SaveSheet later writes a new detail ID into the same table.
    m_sMeasTable = BuildingMeasureTable(m_iMeasType);
    try {
        // The measure's row holds the ID of its building description. It is fetched before the
        // sheet opens, as LoadData reads by it.
        m_iBldgDetailID =
            LookupInt(QStringLiteral("BuildingDetail"), m_sMeasTable, QStringLiteral("ID=%1").arg(iMeasID), -1);
    } catch (const ado::DbError&) {
        m_iBldgDetailID = -1;
    }
    OpenSheet(iProjID, iSponID, iSiteID, iMeasID, title, sheet);
    repaint();
    // Only guided entry goes on from here; otherwise the sheet waits for the user.
    if (EntryMethod != 1)
        return;
    // The page may be closed or deleted while the prompts run, so the pointer is tested before any
    // member is used again.
    const QPointer<frmBuildingDef1> self(this);
    if (StepThroughForm(this) != 1 || !self || IsUnloading())
        return;
    // The walk presses OK only when the results sheet can compute the
    // measure; otherwise the user stays here and is told what is missing.
    const QStringList missing = MissingForEstimate();
    if (!missing.isEmpty()) {
        Warn(QStringLiteral("The savings of this measure cannot be estimated without:\n\t")
             + missing.join(QStringLiteral("\n\t"))
             + QStringLiteral("\n\nPlease enter them on this page and press OK."));
        return;
    }
    OnOK();
}

QStringList frmBuildingDef1::MissingForEstimate() const
{
    // Judges what the page shows now, not the saved rows, so entries made during the walk count
    // before they are stored.
    BuildingRunInputs inputs;
    inputs.described = true;
    inputs.iBldgDefID = SelectedBuildingDefID();
    inputs.dCondArea = SafeCDbl(m_ui->txtCondArea->text());
    double on[7];
    double off[7];
    for (int d = 0; d < 7; ++d) {
        // A list without a selection is at -1 and gives -0.5, which no real time has, so it stays
        // distinct from 0:00. SaveSheet, in contrast, stores such a list as 0:00.
        on[d] = m_onTimes[d]->currentIndex() / 2.0;
        off[d] = m_offTimes[d]->currentIndex() / 2.0;
    }
    QStringList missing;
    try {
        missing = MissingBuildingInputs(inputs, on, off);
    } catch (const ado::DbError&) {
        // When the check itself fails on the database, the building type is named as missing,
        // which keeps the walk from pressing OK.
        missing << QStringLiteral("the building type");
    }
    // The city is checked here, as it is not among the inputs handed over above. It goes to index
    // 1 when the building type is missing too, otherwise to the front.
    if (m_ui->cboCity->currentIndex() < 0)
        missing.insert(missing.contains(QStringLiteral("the building type")) ? 1 : 0,
                       QStringLiteral("the location (city)"));
    return missing;
}

void frmBuildingDef1::SelectByID(QComboBox* combo, qint16 id)
{
    // An ID of 0 or below means nothing chosen. For an ID that is not in the list findData returns
    // -1, which clears the selection as well.
    combo->setCurrentIndex(id > 0 ? combo->findData(id) : -1);
}

void frmBuildingDef1::LoadData()
{
    double on[7] = {};
    double off[7] = {};
    bool haveTimes = false;
    // Reset so that a measure without a description does not keep the times row of the one shown
    // before and overwrite it on saving.
    m_iStartStopID = -1;
    try {
        ado::Recordset rs;
        OpenRowToRead(rs, QStringLiteral("BuildingDetail"), m_iBldgDetailID);
        if (rs.Eof()) {
            m_ui->cboBuildingType->setCurrentIndex(-1);
            m_ui->cboCity->setCurrentIndex(-1);
            m_ui->txtCondArea->setText(QStringLiteral("0"));
        } else {
            SelectByID(m_ui->cboBuildingType, SafeCInt(rs["BldgType"].Value()));
            SelectByID(m_ui->cboCity, SafeCInt(rs["City"].Value()));
            m_ui->txtCondArea->setText(Format(SafeCDbl(rs["ConditionedArea"].Value()), QStringLiteral("0")));
            // Kept for SaveSheet, which updates this times row or, for an ID below 1, creates
            // another.
            m_iStartStopID = SafeCInt(rs["StartStopTimes"].Value());
            rs.Close();
            ado::Recordset times;
            times.Open(QStringLiteral("SELECT * FROM StartStopTimes WHERE ID=?"), WorkingConnection,
                       ado::adOpenForwardOnly, ado::adLockReadOnly, {m_iStartStopID});
            if (!times.Eof()) {
                haveTimes = true;
                for (int d = 0; d < 7; ++d) {
                    on[d] = SafeCDbl(times[QString::fromLatin1(kDays[d]) + QStringLiteral("On")].Value());
                    off[d] = SafeCDbl(times[QString::fromLatin1(kDays[d]) + QStringLiteral("Off")].Value());
                }
            }
        }
    } catch (const ado::DbError& e) {
        // What could not be read shows as nothing entered, and is not saved.
        LoadFailed(QStringLiteral("The building description"), e.Description());
    }
    // Without a times row all lists show 0:00. With one, a stored time that no entry stands for
    // shows as no selection.
    for (int d = 0; d < 7; ++d) {
        m_onTimes[d]->setCurrentIndex(haveTimes ? TimePosition(on[d]) : 0);
        m_offTimes[d]->setCurrentIndex(haveTimes ? TimePosition(off[d]) : 0);
    }
    // All day means that each day starts at 0:00 and ends at 24:00; a single day ending at 23:30,
    // position 47, is enough to leave the lists open. An on list without a selection, at -1,
    // passes as 0:00.
    bool allDay = true;
    for (int d = 0; d < 7; ++d)
        allDay = allDay && m_onTimes[d]->currentIndex() <= 0 && m_offTimes[d]->currentIndex() >= kLastTime;
    {
        // The handler is called by hand afterwards, because setting an index that is already
        // current sends no signal and the lists might keep the wrong enabled state.
        const QSignalBlocker block(m_ui->cmb24Hour);
        m_ui->cmb24Hour->setCurrentIndex(allDay ? 1 : 0);
    }
    On24HourSelected();
    // Needed besides the call above, which refreshes the total itself only when all day is chosen.
    UpdateAnnualHours();
}

bool frmBuildingDef1::SaveSheet()
{
    // New rows take their IDs in the project store first; the page's own
    // rows are then written in one transaction.
    try {
        // Below 1 covers both the -1 set by LoadData and a 0 read from the description's row.
        if (m_iStartStopID < 1)
            m_iStartStopID = CreateDetailRecord(QStringLiteral("StartStopTimes"), true);
        if (m_iBldgDetailID < 1) {
            m_iBldgDetailID = CreateDetailRecord(QStringLiteral("BuildingDetail"), true);
            // A new description is found again only through this column, from which DoFormDisplay
            // looks up its ID.
            WorkingConnection->Execute(QStringLiteral("UPDATE ") + m_sMeasTable
                                           + QStringLiteral(" SET BuildingDetail = ? WHERE ID = ?"),
                                       {m_iBldgDetailID, m_measure.measID});
        }
    } catch (const ado::DbError& e) {
        ReportNotSaved(QStringLiteral("The building description"), e);
        return false;
    }
    return SaveMeasureRows(QStringLiteral("The building description"), [&] {
        ado::Recordset times;
        times.Open(QStringLiteral("SELECT * FROM StartStopTimes WHERE ID=?"), WorkingConnection, ado::adOpenDynamic,
                   ado::adLockPessimistic, {m_iStartStopID});
        // Having an ID does not mean that the working database has the row, so it is added under
        // that ID when absent.
        if (times.Eof()) {
            times.AddNew();
            times["ID"] = m_iStartStopID;
        }
        // Position 17 is stored as 17 / 2.0 = 8.5 hours, which TimePosition turns back into 17.
        for (int d = 0; d < 7; ++d) {
            // A list without a selection is saved as 0:00.
            times[QString::fromLatin1(kDays[d]) + QStringLiteral("On")] =
                std::max(0, m_onTimes[d]->currentIndex()) / 2.0;
            times[QString::fromLatin1(kDays[d]) + QStringLiteral("Off")] =
                std::max(0, m_offTimes[d]->currentIndex()) / 2.0;
        }
        times.Update();
        times.Close();

        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM BuildingDetail WHERE ID=?"), WorkingConnection, ado::adOpenDynamic,
                ado::adLockPessimistic, {m_iBldgDetailID});
        if (rs.Eof()) {
            rs.AddNew();
            rs["ID"] = m_iBldgDetailID;
        }
        // The entry for a new building has no ID and is stored as 0, which loads as no selection.
        rs["BldgType"] = SelectedBuildingDefID();
        const int city = m_ui->cboCity->currentIndex();
        rs["City"] = city >= 0 ? SafeCInt(m_ui->cboCity->itemData(city)) : qint16(0);
        rs["ConditionedArea"] = SafeCDbl(m_ui->txtCondArea->text());
        // Ties the times to the description; LoadData follows this ID to find them.
        rs["StartStopTimes"] = m_iStartStopID;
        rs["WeatherCorrection"] = 1;
        rs.Update();
        rs.Close();
    });
}

void frmBuildingDef1::UpdateAnnualHours()
{
    double on[7];
    double off[7];
    for (int d = 0; d < 7; ++d) {
        on[d] = m_onTimes[d]->currentIndex() / 2.0;
        off[d] = m_offTimes[d]->currentIndex() / 2.0;
    }
    // For display only: SaveSheet stores the times and not this total.
    m_ui->lblTotalHours->setText(Format(AnnualHoursOfWeek(on, off), kShowOneDecimal));
}

void frmBuildingDef1::UpdateBuildingType(qint16 iBldgID)
{
    {
        // Keeps the handler quiet while the list is refilled, so that it runs once, on the final
        // selection.
        const QSignalBlocker block(m_ui->cboBuildingType);
        try {
            FillBuildingTypeCombo(m_ui->cboBuildingType);
        } catch (const ado::DbError&) {
        }
        SelectByID(m_ui->cboBuildingType, iBldgID);
    }
    // Marks the edit and sets the edit button to suit the new selection, which the blocked signals
    // did not do.
    OnBuildingTypeSelected();
}

bool frmBuildingDef1::IsNewCustomSelected() const
{
    // The text alone would not do, since a stored definition could bear the same name; the missing
    // ID tells the two apart.
    return m_ui->cboBuildingType->currentIndex() >= 0 && m_ui->cboBuildingType->currentText() == kNewBuilding
           && !m_ui->cboBuildingType->itemData(m_ui->cboBuildingType->currentIndex()).isValid();
}

qint16 frmBuildingDef1::SelectedBuildingDefID() const
{
    const int index = m_ui->cboBuildingType->currentIndex();
    if (index < 0 || IsNewCustomSelected())
        return 0;
    return SafeCInt(m_ui->cboBuildingType->itemData(index));
}

void frmBuildingDef1::OnBuildingTypeSelected()
{
    DataChanged = true;
    // The mark in the name is what makes an entry editable. The entry for a new building bears it
    // too, so the same button serves for creating one.
    m_ui->cmdCustomBldg->setEnabled(m_ui->cboBuildingType->currentText().contains(QStringLiteral("(Custom)")));
}

void frmBuildingDef1::On24HourSelected()
{
    const bool allDay = m_ui->cmb24Hour->currentIndex() == 1;
    for (int d = 0; d < 7; ++d) {
        m_onTimes[d]->setEnabled(!allDay);
        m_offTimes[d]->setEnabled(!allDay);
        // Overwrites the times with 0:00 to 24:00; switching back only unlocks the lists and does
        // not restore the earlier times. The edit is marked through the lists, as each one that
        // moves runs OnTimeSelected.
        if (allDay) {
            m_onTimes[d]->setCurrentIndex(0);
            m_offTimes[d]->setCurrentIndex(kLastTime);
        }
    }
    // Lists already at these positions send no signal, so the total is refreshed here in any case.
    if (allDay)
        UpdateAnnualHours();
}

void frmBuildingDef1::OnTimeSelected()
{
    DataChanged = true;
    UpdateAnnualHours();
}

bool frmBuildingDef1::eventFilter(QObject* watched, QEvent* e)
{
    auto* list = qobject_cast<QComboBox*>(watched);
    if (list && e->type() == QEvent::KeyPress && (m_onTimes.contains(list) || m_offTimes.contains(list))) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->modifiers() & Qt::ControlModifier) {
            if (key->key() == Qt::Key_C) {
                // Copies the position and not the time shown: 8:30 goes to the clipboard as 17,
                // and an empty selection as -1.
                QApplication::clipboard()->setText(QString::number(list->currentIndex()));
                return true;
            }
            if (key->key() == Qt::Key_V) {
                bool ok = false;
                const int position = QApplication::clipboard()->text().trimmed().toInt(&ok);
                // Takes whole numbers from -1 to 48 only, so that other text on the clipboard
                // leaves the list unchanged.
                if (ok && position >= -1 && position <= kLastTime)
                    list->setCurrentIndex(position);
                // Consumed even when nothing was pasted, so that the list does not act on the key
                // itself.
                return true;
            }
        }
    }
    return Page::eventFilter(watched, e);
}

qint16 frmBuildingDef1::CreateNewCustomDefinition()
{
    if (!StoreConnection)
        return -1;
    try {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT Name FROM BuildingDef ORDER BY ID"), StoreConnection);
        // With nothing to choose from, the prompt is skipped and a blank building is made; -1
        // stands for no base.
        if (CountRecords(rs) == 0) {
            rs.Close();
            return CreateCustomBuildingDef(-1);
        }
        QString chosen;
        const qint16 answer = PromptListFromRecordset(
            QStringLiteral("Select the building you would like to use as a base for your new building, or cancel to "
                           "start with a blank building"),
            QString(), rs, this, QString(), chosen);
        rs.Close();
        // Cancelling does not abandon the creation. As the prompt says, it starts a blank
        // building.
        if (answer != 1)
            return CreateCustomBuildingDef(-1);

        // The mark is cut off before the lookup, so "Office (Custom)" is searched for as "Office".
        QString name = chosen;
        const int at = name.indexOf(QStringLiteral(" (Custom)"));
        if (at >= 0)
            name = name.left(at);
        // Names are compared without regard to outer spaces or the case of ASCII letters. Where
        // several match, MIN(ID) settles on the lowest.
        const QString byName = QStringLiteral("TRIM(Name) = TRIM(?) COLLATE NOCASE");
        qint16 base =
            LookupInt(QStringLiteral("MIN(ID)"), QStringLiteral("BuildingDef"), byName, -1, WorkingConnection, {name});
        // A base that is already in the working database can be copied without borrowing rows.
        if (base >= 1)
            return CreateCustomBuildingDef(base);
        // A definition of another project of the store: its rows come into the
        // working database for the copy and leave it again afterwards.
        base = LookupInt(QStringLiteral("MIN(ID)"), QStringLiteral("BuildingDef"), byName, -1, StoreConnection, {name});
        if (base < 1)
            return CreateCustomBuildingDef(-1);
        // The definition's parts sit in all five tables under the same ID, so one key fetches and
        // removes them.
        static const char* const kTables[5] = {"BuildingDef", "WallDef", "WindowDef", "DoorDef", "HVACDef"};
        QStringList borrowed;
        for (const char* t : kTables) {
            const QString table = QString::fromLatin1(t);
            // Only a table without a row for this ID is filled and noted. The cleanup goes by that
            // note, so rows the working database already had are not deleted.
            if (LookupInt(QStringLiteral("COUNT(*)"), table, QStringLiteral("ID=%1").arg(base), 0) == 0) {
                CopyTableData(table, base, WorkingConnection, StoreConnection);
                borrowed << table;
            }
        }
        qint16 created = -1;
        try {
            created = CreateCustomBuildingDef(base);
        } catch (const ado::DbError&) {
            // The borrowed rows have to go on failure too, before the error passes on to the outer
            // handler, which tells the user.
            for (const QString& table : borrowed)
                WorkingConnection->Execute(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ID = ?"),
                                           {base});
            throw;
        }
        for (const QString& table : borrowed)
            WorkingConnection->Execute(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ID = ?"),
                                       {base});
        return created;
    } catch (const ado::DbError& e) {
        MsgBox(QStringLiteral("The new building could not be created:\n") + e.Message(), vbCritical | vbOKOnly);
        return -1;
    }
}

void frmBuildingDef1::OnEditCustomBuilding()
{
    qint16 defID = 0;
    if (IsNewCustomSelected()) {
        defID = CreateNewCustomDefinition();
        if (defID < 1)
            return;
    } else {
        defID = SelectedBuildingDefID();
    }
    Page* next = GetForm(QStringLiteral("frmCustomBldg1"));
    // Checked before this page gives way, so that a page of another kind leaves the user where
    // they are.
    auto* sheet = dynamic_cast<CustomBuildingSheet*>(next);
    if (!sheet)
        return;
    SaveFormCenter(this, false);
    HandOver(this, next);
    // Passes this page along as the one to return to.
    sheet->DoFormDisplay(m_measure.projID, m_measure.sponID, m_measure.measID, defID, this);
}

bool frmBuildingDef1::RefusedNewBuilding() const
{
    // This entry starts a new definition and is not a building itself, so there is no ID a measure
    // could use. OK and Save both ask here first.
    if (!IsNewCustomSelected())
        return false;
    MsgBox(QStringLiteral("'New Building' is an invalid building type selection.  Please select another building "
                          "type or click 'Edit Custom Building' to create a new building."),
           vbOKOnly);
    return true;
}

void frmBuildingDef1::OnOK()
{
    if (RefusedNewBuilding())
        return;
    // Catches an empty selection, which the check above lets through.
    if (m_ui->cboBuildingType->currentText().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please select a valid building type or click 'Edit Custom Building' to create a new "
                              "building."),
               vbOKOnly);
        return;
    }
    // These cases have to agree with those in DoFormDisplay; a type without a case is treated as
    // the boiler in both places.
    switch (m_iMeasType) {
    case 2: GoToNextSheet(QStringLiteral("frmHVACClgUnit2")); break;
    case 3: GoToNextSheet(QStringLiteral("frmHvacVSD2")); break;
    case 9: GoToNextSheet(QStringLiteral("frmEconoCycle2")); break;
    default: GoToNextSheet(QStringLiteral("frmBoiler3")); break;
    }
}

void frmBuildingDef1::OnSave()
{
    if (RefusedNewBuilding())
        return;
    // Unlike OK, Save does not insist on a building type, so a half-filled page can be kept;
    // SaveSheet stores the empty type as 0.
    WizardSheet::OnSave();
}
