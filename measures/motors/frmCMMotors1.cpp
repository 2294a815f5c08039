/*
 * Holds an existing and a proposed motor group in paired members ending in E and P, and runs both
 * through the same code. LoadData reads the MotorMeasure row first, because its detail IDs lead to
 * the hours and load results. An edit goes from the box's handler into the member, through
 * CalcOperatingHours when it concerns the schedule, and on to ShowMotorParams. SaveSheet writes
 * the members, not the box texts. The motor page reports back through UpdateMotorDisplay, which
 * reads the load results again.
 */
#include "measures/motors/frmCMMotors1.h"

#include "ui_frmCMMotors1.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "measures/motors/frmMotorDetails.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>

namespace {

// Waits, letting events run, while the motor page is shown.
void WaitWhileMotorPageShown()
{
    // The page is looked up by name on every turn, since it may be unloaded while events run and a
    // kept pointer would then dangle. The wait ends when the page is gone or hidden.
    while (Page* motor = FindLoadedForm(QStringLiteral("frmMotorDetails"))) {
        if (!motor->isVisible())
            break;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents, 50);
    }
}

} // namespace

frmCMMotors1::frmCMMotors1() : MotorSheet(QStringLiteral("frmCMMotors1")), m_ui(std::make_unique<Ui::frmCMMotors1>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();

    WatchEquipmentText(m_ui->txtLocation, m_ui->txtFunction, m_ui->txtDesignation);
    // ConnectSide keeps references to the quantity and hours passed here, so they have to be
    // members that live as long as the page.
    ConnectSide(m_ui->txtQtyExist, m_ui->txtDutycycle, m_ui->txtHours, m_ui->txtDays, m_ui->txtWeeks, m_quantityE,
                m_hoursE);
    ConnectSide(m_ui->txtQtyProp, m_ui->txtDutycyclePro, m_ui->txtHoursPro, m_ui->txtDaysPro, m_ui->txtWeeksPro,
                m_quantityP, m_hoursP);
    const auto changed = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(m_ui->cboLoadTypeEx, changed, this, [this](int index) {
        DataChanged = true;
        // Load types count from 1 and list indexes from 0: the first entry stores 1, and a cleared
        // selection (-1) stores 0.
        m_loadTypeE = static_cast<qint16>(index + 1);
    });
    connect(m_ui->cboLoadTypePro, changed, this, [this](int index) {
        DataChanged = true;
        m_loadTypeP = static_cast<qint16>(index + 1);
    });
    connect(m_ui->cmdMotorE, &QPushButton::clicked, this, [this] { OpenMotorPage(true); });
    connect(m_ui->cmdMotorP, &QPushButton::clicked, this, [this] { OpenMotorPage(false); });
}

frmCMMotors1::~frmCMMotors1() = default;

// Wires one side's boxes to its quantity and hours. The handlers run on programmatic setText as
// well as on typing, so LoadData passes through them too.
void frmCMMotors1::ConnectSide(QLineEdit* qty, QLineEdit* duty, QLineEdit* hoursBox, QLineEdit* days, QLineEdit* weeks,
                               qint16& quantity, MotorHours& hours)
{
    WatchKeys(qty, KeyRule::Integer);
    WatchKeys(duty, KeyRule::Integer);
    WatchKeys(hoursBox, KeyRule::Decimal);
    WatchKeys(days, KeyRule::Integer);
    WatchKeys(weeks, KeyRule::Integer);
    // An emptied box leaves the value as it was.
    connect(qty, &QLineEdit::textChanged, this, [this, &quantity](const QString& t) {
        DataChanged = true;
        if (t.isEmpty())
            return;
        // QuantityInRange writes the member only when the number is in range, so a refused entry
        // leaves the earlier quantity and the shown totals alone.
        if (QuantityInRange(t, quantity))
            ShowMotorParams();
    });
    connect(duty, &QLineEdit::textChanged, this, [this, &hours](const QString& t) {
        DataChanged = true;
        if (t.isEmpty())
            return;
        const double value = SafeCDbl(t);
        if (value > 100) {
            MsgBox(QStringLiteral("Value is 1 to 100."), vbExclamation, QStringLiteral("Error"));
            return;
        }
        // Typed as a percentage and kept as a fraction: 80 becomes 0.8.
        hours.DutyCycle = static_cast<float>(value / 100.0);
        // The yearly hours depend on the whole schedule, so they are worked out again before
        // ShowMotorParams displays them.
        CalcOperatingHours(hours);
        ShowMotorParams();
    });
    connect(hoursBox, &QLineEdit::textChanged, this, [this, &hours](const QString& t) {
        DataChanged = true;
        if (t.isEmpty())
            return;
        hours.HoursPerDay = static_cast<float>(SafeCDbl(t));
        CalcOperatingHours(hours);
        ShowMotorParams();
    });
    // Days and weeks differ only in the field they fill. The member pointer is captured by value,
    // because the inner handler outlives this call.
    auto whole = [this, &hours](QLineEdit* box, float MotorHours::*field) {
        connect(box, &QLineEdit::textChanged, this, [this, &hours, field](const QString& t) {
            DataChanged = true;
            if (t.isEmpty())
                return;
            hours.*field = SafeCInt(t);
            CalcOperatingHours(hours);
            ShowMotorParams();
        });
    };
    whole(days, &MotorHours::DaysPerWeek);
    whole(weeks, &MotorHours::WeeksPerYear);
}

void frmCMMotors1::FormLoad()
{
    // Loading the sheet is no change of the project.
    const bool changed = DataChanged;
    // Clearing a selection can fire the handlers connected in the constructor, which set
    // DataChanged; hence the saved copy that is put back below.
    m_ui->cboLoadTypeEx->setCurrentIndex(-1);
    m_ui->cboLoadTypePro->setCurrentIndex(-1);
    DataChanged = changed;
    Page::FormLoad();
}

void frmCMMotors1::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    TakeMeasure(iProjID, iSponID, iSiteID, iMeasID);
    OpenSheet(iProjID, iSponID, iSiteID, iMeasID, QStringLiteral("High Efficiency Motors"), SheetOf(1));
    m_ui->txtLocation->setFocus();
    // With this entry method the sheet drives itself: it steps through its boxes, opens the
    // existing motor, then the proposed one, and finally acts as if OK was pressed.
    if (EntryMethod == 1) {
        // Events run during the waits below, and the user may close this sheet meanwhile. The
        // guarded pointer turns null if the page is destroyed, so it is tested before any member
        // is touched.
        QPointer<frmCMMotors1> self(this);
        if (!StepThroughSheet())
            return;
        m_ui->cmdMotorE->click();
        WaitWhileMotorPageShown();
        if (!self || IsUnloading())
            return;
        m_ui->cmdMotorP->click();
        WaitWhileMotorPageShown();
        if (!self || IsUnloading())
            return;
        OnOK();
    }
}

void frmCMMotors1::LoadData()
{
    ShowSiteAndMeasureNames(m_ui->lblSiteName, m_ui->lblMeasureName);
    {
        ado::Recordset rs;
        OpenRowToRead(rs, QStringLiteral("MotorMeasure"), m_measure.measID);
        // Without a stored row the members keep the values they had, and the loads below use those
        // IDs.
        if (!rs.Eof()) {
            m_location = SafeCStr(rs.Value(QStringLiteral("Location"))).trimmed();
            m_function = SafeCStr(rs.Value(QStringLiteral("Function"))).trimmed();
            m_designation = SafeCStr(rs.Value(QStringLiteral("Designation"))).trimmed();
            m_quantityE = SafeCInt(rs.Value(QStringLiteral("QuantityE")));
            m_quantityP = SafeCInt(rs.Value(QStringLiteral("QuantityP")));
            m_detailIDE = SafeCInt(rs.Value(QStringLiteral("DetailIDE")));
            m_detailIDP = SafeCInt(rs.Value(QStringLiteral("DetailIDP")));
            m_measurementID = SafeCInt(rs.Value(QStringLiteral("MeasurementID")));
            m_loadTypeE = SafeCInt(rs.Value(QStringLiteral("LoadTypeE")));
            m_loadTypeP = SafeCInt(rs.Value(QStringLiteral("LoadTypeP")));
        }
        rs.Close();
    }
    // These need the detail IDs just read, so they cannot move above the row's block.
    LoadMotorHours(m_hoursE, m_detailIDE);
    LoadMotorResults(m_resultE, m_detailIDE);
    LoadMotorHours(m_hoursP, m_detailIDP);
    LoadMotorResults(m_resultP, m_detailIDP);

    // Copies: the change handlers write the page state while it is shown.
    const QString location = m_location;
    const QString function = m_function;
    const QString designation = m_designation;
    const qint16 qtyE = m_quantityE;
    const qint16 qtyP = m_quantityP;
    const qint16 loadE = m_loadTypeE;
    const qint16 loadP = m_loadTypeP;
    m_ui->txtLocation->setText(location.trimmed());
    m_ui->txtFunction->setText(function.trimmed());
    m_ui->txtDesignation->setText(designation.trimmed());
    auto fill = [](QLineEdit* qty, QLineEdit* duty, QLineEdit* h, QLineEdit* d, QLineEdit* w, QComboBox* load,
                   qint16 quantity, const MotorHours& hours, qint16 loadType) {
        qty->setText(QString::number(quantity));
        ShowDutySchedule(duty, h, d, w, hours);
        // Converts the stored type to a list index: 3 selects index 2, while 0 or a number beyond
        // the list's end selects nothing.
        load->setCurrentIndex(loadType >= 1 && loadType <= load->count() ? loadType - 1 : -1);
    };
    fill(m_ui->txtQtyExist, m_ui->txtDutycycle, m_ui->txtHours, m_ui->txtDays, m_ui->txtWeeks, m_ui->cboLoadTypeEx,
         qtyE, m_hoursE, loadE);
    fill(m_ui->txtQtyProp, m_ui->txtDutycyclePro, m_ui->txtHoursPro, m_ui->txtDaysPro, m_ui->txtWeeksPro,
         m_ui->cboLoadTypePro, qtyP, m_hoursP, loadP);
    // A load type never chosen stays 0 (no selection raises no change).
    m_loadTypeE = loadE;
    m_loadTypeP = loadP;
    UpdateMotorDisplay();
}

// Redraws both sides whichever one changed. The load figures come from the results last read; only
// the hours and the quantity multiplication reflect an edit made on this sheet.
void frmCMMotors1::ShowMotorParams()
{
    auto show = [](QLabel* total, QLabel* load, QLabel* bhp, QLabel* kw, QLabel* bhpTotal, QLabel* kwTotal,
                   const MotorHours& hours, const MotorLoadResult& r, qint16 quantity) {
        total->setText(Format(static_cast<double>(hours.Hours), QStringLiteral("#,##0")));
        ShowMotorLoad(load, bhp, kw, bhpTotal, kwTotal, r, quantity);
    };
    show(m_ui->lblTotHours, m_ui->lblLoadE, m_ui->lblBHPPerE, m_ui->lblkWPerE, m_ui->lblBHPTotalE, m_ui->lblKWTotalE,
         m_hoursE, m_resultE, m_quantityE);
    show(m_ui->lblTotHoursPro, m_ui->lblLoadP, m_ui->lblBHPPerP, m_ui->lblkWPerP, m_ui->lblBHPTotalP, m_ui->lblKWTotalP,
         m_hoursP, m_resultP, m_quantityP);
}

void frmCMMotors1::UpdateMotorDisplay()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Set when the existing motor's page was opened, because the proposed motor's figures have to
    // be recomputed after a visit there.
    if (bNeedProposedUpdate) {
        // Cleared before the update starts, so that a call back into this method, through the
        // pointer handed over below, does not start it again.
        bNeedProposedUpdate = false;
        if (auto* motor = qobject_cast<frmMotorDetails*>(GetForm(QStringLiteral("frmMotorDetails")))) {
            motor->DoQuickUpdate(m_measure.projID, m_measure.sponID, m_measure.measID, m_detailIDP, m_detailIDE,
                                 m_measurementID, this);
            QCoreApplication::processEvents();
        }
    }
    // Read after the quick update, so that the labels are drawn from the rows as they stand then.
    LoadMotorResults(m_resultE, m_detailIDE);
    LoadMotorResults(m_resultP, m_detailIDP);
    ShowMotorParams();
    // Override cursors stack in Qt, so the one set above needs exactly this one restore.
    QApplication::restoreOverrideCursor();
}

void frmCMMotors1::UpdateMotorMeasure()
{
    // The column names and the values are matched by position: a column added to one list needs
    // its value at the same place in the other.
    SaveMotorRow(QStringLiteral("MotorMeasure"), m_measure.measID,
                 {QStringLiteral("Location"), QStringLiteral("Function"), QStringLiteral("Designation"),
                  QStringLiteral("QuantityE"), QStringLiteral("QuantityP"), QStringLiteral("DetailIDE"),
                  QStringLiteral("DetailIDP"), QStringLiteral("MeasurementID"), QStringLiteral("LoadTypeE"),
                  QStringLiteral("LoadTypeP")},
                 {SafeCStrOrSpace(m_location), SafeCStrOrSpace(m_function), SafeCStrOrSpace(m_designation),
                  QVariant(static_cast<int>(m_quantityE)), QVariant(static_cast<int>(m_quantityP)),
                  QVariant(static_cast<int>(m_detailIDE)), QVariant(static_cast<int>(m_detailIDP)),
                  QVariant(static_cast<int>(m_measurementID)), QVariant(static_cast<int>(m_loadTypeE)),
                  QVariant(static_cast<int>(m_loadTypeP))});
}

bool frmCMMotors1::SaveSheet()
{
    // Both schedules and the measure's row are written in one callback. The load results are only
    // read on this sheet and are not saved here.
    return SaveMeasureRows([this] {
        SaveMotorHours(m_hoursE, m_detailIDE);
        SaveMotorHours(m_hoursP, m_detailIDP);
        UpdateMotorMeasure();
    });
}

void frmCMMotors1::OnOK()
{
    GoToNextSheet(QStringLiteral("frmCMMotors2"));
}

void frmCMMotors1::OpenMotorPage(bool existing)
{
    // The sheet is saved before the motor page opens; on null the user stays here and the update
    // flag is left as it was.
    frmMotorDetails* motor = LeaveForMotorPage();
    if (!motor)
        return;
    // Opening the proposed side sets this to false, which also drops an update still pending from
    // the existing side.
    bNeedProposedUpdate = existing;
    motor->iMaxPercent = existing ? 0 : 105;
    // Both calls pass the motor to show first and the existing motor second, so the existing side
    // names its own ID twice. The last argument is the sheet that the motor page reports back to.
    if (existing)
        motor->DoFormDisplay(
            m_measure.projID, m_measure.sponID, m_measure.measID, m_detailIDE, m_detailIDE, m_measurementID, true,
            QStringLiteral("High Efficiency Motors - Existing Equipment Specification"), SheetOf(2), this);
    else
        motor->DoFormDisplay(
            m_measure.projID, m_measure.sponID, m_measure.measID, m_detailIDP, m_detailIDE, m_measurementID, false,
            QStringLiteral("High Efficiency Motors - Proposed Equipment Specification"), SheetOf(3), this);
}
