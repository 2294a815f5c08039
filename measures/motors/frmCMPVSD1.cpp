/*
 * Collects the inputs of a process drive measure and keeps them in member records that the
 * handlers update on each keystroke. Text in a box goes to m_hours, m_quantity or one of the two
 * speed profiles, and the total that depends on it is shown again at once. Loading takes the same
 * path: LoadPVSDData reads the rows and fills the boxes, and the handlers run as if the user had
 * typed. SaveSheet writes the records back under the IDs read at loading, and the motor itself is
 * edited on a page of its own, which reports back through UpdateMotorDisplay.
 */
#include "measures/motors/frmCMPVSD1.h"

#include "ui_frmCMPVSD1.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "measures/motors/frmMotorDetails.h"
#include "measures/motors/modPVSD.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QPushButton>

namespace {

// The sheet's boxes cover profile elements 4 to 20 (20 % to 100 % speed).
constexpr int kSpeedBoxes = 17;
// Turns a box position into a profile element: position 0 is element 4 (20 %), position 3 is
// element 7 (35 %) and position 16 is element 20 (100 %), in steps of 5 %.
constexpr int kFirstElement = 4;
// Positions 0 to 3, that is 20 % to 35 % speed, which StrategyChanged closes for strategies that
// cannot run so slowly.
constexpr int kLowSpeedBoxes = 4;

} // namespace

frmCMPVSD1::frmCMPVSD1() : MotorSheet(QStringLiteral("frmCMPVSD1")), m_ui(std::make_unique<Ui::frmCMPVSD1>())
{
    m_ui->setupUi(this);
    BuildStandardFrame(7920);
    SetFormSize(9450, 8580);
    for (QWidget* w : ArrayElements(QStringLiteral("txtPctEx")))
        m_pctEx << qobject_cast<QLineEdit*>(w);
    for (QWidget* w : ArrayElements(QStringLiteral("txtPctPro")))
        m_pctPro << qobject_cast<QLineEdit*>(w);

    WatchEquipmentText(m_ui->txtLocation, m_ui->txtFunction, m_ui->txtDesignation);

    WatchKeys(m_ui->txtQuantity, KeyRule::Integer);
    connect(m_ui->txtQuantity, &QLineEdit::textChanged, this, [this](const QString& t) {
        DataChanged = true;
        qint16 quantity = 0;
        // A number out of range leaves the last accepted quantity in force, while an empty box
        // counts as 0.
        if (!t.isEmpty() && !QuantityInRange(t, quantity))
            return;
        m_quantity = quantity;
        UpdateMotorParams();
    });
    WatchKeys(m_ui->txtDutycycle, KeyRule::Decimal);
    connect(m_ui->txtDutycycle, &QLineEdit::textChanged, this, [this](const QString& t) {
        DataChanged = true;
        const double value = t.isEmpty() ? 0.0 : SafeCDbl(t);
        // The box holds percent and the record a fraction, so 80 is stored as 0.8. A value above
        // 100 is stored as 0 after the warning, and the typed text stays in the box.
        if (value > 100) {
            MsgBox(QStringLiteral("Please enter value 1 to 100."), vbExclamation, QStringLiteral("Error"));
            m_hours.DutyCycle = 0;
        } else {
            m_hours.DutyCycle = static_cast<float>(value / 100.0);
        }
        UpdateTotHours();
    });
    // The pointer to member lets one handler serve all three schedule fields; each of them changes
    // the yearly hours, so the total is computed again every time.
    auto whole = [this](QLineEdit* box, float MotorHours::*field) {
        WatchKeys(box, KeyRule::Integer);
        connect(box, &QLineEdit::textChanged, this, [this, field](const QString& t) {
            DataChanged = true;
            m_hours.*field = t.isEmpty() ? 0.0f : static_cast<float>(SafeCDbl(t));
            UpdateTotHours();
        });
    };
    whole(m_ui->txtHours, &MotorHours::HoursPerDay);
    whole(m_ui->txtDays, &MotorHours::DaysPerWeek);
    whole(m_ui->txtWeeks, &MotorHours::WeeksPerYear);

    // The profile is captured by reference, so it has to be a member of the sheet: a local one
    // would be gone when the first key arrives.
    auto column = [this](const QList<QLineEdit*>& boxes, SpeedProfile& profile) {
        for (int i = 0; i < boxes.size(); ++i) {
            WatchKeys(boxes[i], KeyRule::Integer);
            connect(boxes[i], &QLineEdit::textChanged, this, [this, &profile, i](const QString& t) {
                DataChanged = true;
                profile[i + kFirstElement] = t.isEmpty() ? 0.0f : static_cast<float>(SafeCDbl(t));
                CalOpHours();
            });
        }
    };
    column(m_pctEx, m_profileE);
    column(m_pctPro, m_profileP);

    connect(m_ui->cboOperStrategy, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &frmCMPVSD1::StrategyChanged);
    connect(m_ui->cmdMotor, &QPushButton::clicked, this, &frmCMPVSD1::OpenMotorPage);
}

frmCMPVSD1::~frmCMPVSD1() = default;

void frmCMPVSD1::FormLoad()
{
    // Loading the sheet is no change of the project.
    const bool changed = DataChanged;
    // Clearing and refilling the list can run StrategyChanged, which raises DataChanged, so the
    // flag is put back only after the last list call.
    m_ui->cboOperStrategy->clear();
    m_ui->cboOperStrategy->addItems(PVSDStrategyNames());
    m_ui->cboOperStrategy->setCurrentIndex(0);
    DataChanged = changed;
    Page::FormLoad();
}

void frmCMPVSD1::StrategyChanged(int index)
{
    DataChanged = true;
    const bool noLowSpeeds = PVSDStrategyHasNoLowSpeeds(index);
    for (int i = 0; i < kLowSpeedBoxes; ++i) {
        for (QLineEdit* box : {m_pctEx[i], m_pctPro[i]}) {
            // Setting the text runs the box's own handler, which zeroes the profile element too
            // and adds the columns again. Choosing another strategy later opens the boxes but does
            // not bring the old percentages back.
            if (noLowSpeeds)
                box->setText(QStringLiteral("0"));
            SetTextBoxEnabled(box, !noLowSpeeds);
        }
    }
}

void frmCMPVSD1::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    ShowFirstSheet(iProjID, iSponID, iSiteID, iMeasID, QStringLiteral("VSD for Processes"), m_ui->txtLocation);
}

void frmCMPVSD1::LoadPVSDData()
{
    ShowSiteAndMeasureNames(m_ui->lblSiteName, m_ui->lblMeasureName);
    ado::Recordset rs;
    OpenRowToRead(rs, QStringLiteral("PVSDMeasure"), m_measure.measID);
    if (rs.Eof()) {
        m_ui->txtLocation->clear();
        m_ui->txtFunction->clear();
        m_ui->txtDesignation->clear();
        m_ui->txtQuantity->clear();
        m_ui->cboOperStrategy->setCurrentIndex(-1);
    } else {
        m_ui->txtLocation->setText(SafeCStr(rs.Value(QStringLiteral("Location"))).trimmed());
        m_ui->txtFunction->setText(SafeCStr(rs.Value(QStringLiteral("Function"))).trimmed());
        m_ui->txtDesignation->setText(SafeCStr(rs.Value(QStringLiteral("Designation"))).trimmed());
        m_ui->txtQuantity->setText(QString::number(SafeCInt(rs.Value(QStringLiteral("Quantity")))));
        m_ui->cboOperStrategy->setCurrentIndex(
            PVSDListIndexFromStrategy(SafeCInt(rs.Value(QStringLiteral("Strategy")))));
        m_detailID = SafeCInt(rs.Value(QStringLiteral("DetailID")));
        m_measurementID = SafeCInt(rs.Value(QStringLiteral("MeasurementID")));
        m_opPercentageIDE = SafeCInt(rs.Value(QStringLiteral("OpPercentageIDE")));
        m_opPercentageIDP = SafeCInt(rs.Value(QStringLiteral("OpPercentageIDP")));
    }
    rs.Close();

    LoadMotorHours(m_hours, m_detailID);
    LoadMotorResults(m_result, m_detailID);
    UpdateMotorParams();
    ShowDutySchedule(m_ui->txtDutycycle, m_ui->txtHours, m_ui->txtDays, m_ui->txtWeeks, m_hours);
    UpdateTotHours();

    // Both profiles are complete before the first box is filled, because each box's handler adds
    // up both columns.
    LoadOperatingPercentages(m_profileE, m_opPercentageIDE);
    LoadOperatingPercentages(m_profileP, m_opPercentageIDP);
    // The boxes are filled from copies because their handlers write the shown number back to the
    // members: an element of 12.6 is shown as 13 and then held as 13.
    const SpeedProfile existing = m_profileE;
    const SpeedProfile drive = m_profileP;
    for (int i = 0; i < kSpeedBoxes; ++i) {
        m_pctEx[i]->setText(Format(static_cast<double>(existing[i + kFirstElement]), QStringLiteral("0")));
        m_pctPro[i]->setText(Format(static_cast<double>(drive[i + kFirstElement]), QStringLiteral("0")));
    }
}

void frmCMPVSD1::UpdateTotHours()
{
    // Computes Hours inside the record from its duty fields, so this has to follow every change of
    // them.
    CalcOperatingHours(m_hours);
    m_ui->lblTotHours->setText(Format(static_cast<double>(m_hours.Hours), QStringLiteral("#,##0")));
}

void frmCMPVSD1::CalOpHours()
{
    double existing = 0;
    double drive = 0;
    // Elements below 4 have no box and are not counted.
    for (int i = kFirstElement; i <= 20; ++i) {
        existing += static_cast<double>(m_profileE[i]);
        drive += static_cast<double>(m_profileP[i]);
    }
    // The percentages divide the running time, so a column may reach 100 but not pass it: 60 and
    // 40 show as 100%, 60 and 41 bring the warning. In that case both labels keep their earlier
    // totals, while the profile already holds the typed value.
    if (existing > 100 || drive > 100) {
        MsgBox(QStringLiteral(" Exceeds 100%!!!"), vbExclamation, QStringLiteral("Error"));
        return;
    }
    m_ui->lblTotPerExist->setText(Format(existing / 100.0, QStringLiteral("##0%")));
    m_ui->lblTotPerProp->setText(Format(drive / 100.0, QStringLiteral("##0%")));
}

void frmCMPVSD1::UpdateMotorParams()
{
    ShowMotorLoad(m_ui->lblLoad, m_ui->lblBHPPer, m_ui->lblkWPer, m_ui->lblBHPTotal, m_ui->lblKWTotal, m_result,
                  m_quantity);
}

void frmCMPVSD1::UpdateMotorDisplay()
{
    // The motor page saves its results to the database and not to this sheet, so they are read
    // again before they are shown. The page calls this on OK and on Cancel.
    LoadMotorResults(m_result, m_detailID);
    UpdateMotorParams();
}

bool frmCMPVSD1::SaveSheet()
{
    // The list position is not the stored strategy number; loading makes the opposite conversion
    // with PVSDListIndexFromStrategy.
    const qint16 strategy = PVSDStrategyFromListIndex(m_ui->cboOperStrategy->currentIndex());
    return SaveMeasureRows([this, strategy] {
        SaveMotorRow(QStringLiteral("PVSDMeasure"), m_measure.measID,
                     {QStringLiteral("Location"), QStringLiteral("Function"), QStringLiteral("Designation"),
                      QStringLiteral("Quantity"), QStringLiteral("Strategy")},
                     {m_location + QLatin1Char(' '), m_function + QLatin1Char(' '), m_designation + QLatin1Char(' '),
                      QVariant(static_cast<int>(m_quantity)), QVariant(static_cast<int>(strategy))});
        // The hours are stored under the motor's detail ID, whereas each profile has an ID of its
        // own.
        SaveMotorHours(m_hours, m_detailID);
        SaveOperatingPercentages(m_profileE, m_opPercentageIDE);
        SaveOperatingPercentages(m_profileP, m_opPercentageIDP);
    });
}

void frmCMPVSD1::OnOK()
{
    GoToNextSheet(QStringLiteral("frmCMPVSD2"));
}

void frmCMPVSD1::OpenMotorPage()
{
    frmMotorDetails* motor = LeaveForMotorPage();
    if (!motor)
        return;
    // The detail ID is passed twice, as the motor to edit and as the existing motor. Equal IDs
    // tell the page that this is the existing motor, whose load is worked out with the field
    // measurement; the true flag shows that frame.
    motor->DoFormDisplay(m_measure.projID, m_measure.sponID, m_measure.measID, m_detailID, m_detailID, m_measurementID,
                         true, QStringLiteral("VSD for Processes - Motor Specification"), SheetOf(2), this);
}
