/*
 * Edits one motor's nameplate and field measurement and keeps its load, BHP and kW up to date
 * while the user types. Handlers copy each box or list into m_motor or m_measurement, and
 * CalExistMotorLoad turns these into m_result and the three labels. LoadData fills the page
 * through the same handlers, with m_filling set so that the load is computed once at the end. The
 * caller enters through DoFormDisplay, or through DoQuickUpdate to recompute and save without
 * showing the page. OnOK saves before it tells the parent to refresh, because a parent such as
 * frmCMPVSD1 reads the results from the database.
 */
#include "measures/motors/frmMotorDetails.h"

#include "ui_frmMotorDetails.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "measures/motors/MotorDetailsParent.h"
#include "shell/FormStack.h"
#include "shell/KeyFilters.h"
#include "shell/PageRegistry.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <utility>

namespace {

// The full-load efficiency (percent) that an efficiency letter code stands for.
float LetterCodeEfficiency(const QString& code, bool& found)
{
    // The match is exact, so "B" gives 94.1, while "N/A", an empty text or a letter not in the
    // table leaves found false. Callers must test found, because the 0 returned then is no
    // efficiency.
    static const std::pair<const char*, float> codes[] = {
        {"A", 95.0f}, {"B", 94.1f}, {"C", 93.0f}, {"D", 91.7f}, {"E", 90.2f}, {"F", 88.5f}, {"G", 86.5f},
        {"H", 84.0f}, {"K", 81.5f}, {"L", 78.5f}, {"M", 75.5f}, {"N", 72.0f}, {"P", 68.0f}, {"R", 64.0f},
        {"S", 59.5f}, {"T", 55.0f}, {"U", 50.5f}, {"V", 46.0f}, {"W", 45.9f},
    };
    for (const auto& c : codes) {
        if (code == QLatin1String(c.first)) {
            found = true;
            return c.second;
        }
    }
    found = false;
    return 0;
}

// A 32-bit value as its shortest decimal text ("94.1", "7.5", "93").
QString FloatText(float value)
{
    // Seven digits drop the noise of widening to double: 94.1f is 94.09999847 as a double but
    // comes out as 94.1. LoadData searches the size and voltage lists by exact text, so the noise
    // would make the search fail.
    return NumberText(QString::number(value, 'g', 7).toDouble());
}

QString NotApplicable()
{
    return QStringLiteral("N/A");
}

} // namespace

frmMotorDetails::frmMotorDetails()
    : WizardSheet(QStringLiteral("frmMotorDetails"), SheetKind::Later), m_ui(std::make_unique<Ui::frmMotorDetails>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();
    // Previous goes back without saving; Next has nothing to go to.
    m_cmdPreviousPage->setEnabled(true);
    m_ui->fraMeasurement->hide();
    // Connected after setupUi, so that nothing setupUi puts in the boxes and lists reaches the
    // records.
    ConnectHandlers();
}

frmMotorDetails::~frmMotorDetails() = default;

void frmMotorDetails::WatchKeys(QLineEdit* box, KeyRule rule)
{
    // One event filter serves all the number boxes, so each box carries its own rule for
    // eventFilter to read.
    box->setProperty("keyRule", static_cast<int>(rule));
    box->installEventFilter(this);
    DeclareNumberBox(box);
    // Pasted text is held to a plain decimal number as well.
    static const QRegularExpression number(QStringLiteral("[0-9]*\\.?[0-9]*"));
    box->setValidator(new QRegularExpressionValidator(number, box));
}

bool frmMotorDetails::eventFilter(QObject* watched, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && e->type() == QEvent::KeyPress) {
        const auto* keyEvent = static_cast<QKeyEvent*>(e);
        if (TypesCharacter(keyEvent)) {
            // The character passes through the filters as a number, and 0 means refused; the event
            // is then swallowed before the box sees it.
            qint16 key = static_cast<qint16>(keyEvent->text().at(0).unicode());
            const auto rule = static_cast<KeyRule>(box->property("keyRule").toInt());
            // The efficiency box is typed in only while the letter code is "N/A"; with a letter,
            // the table sets the value. Under "N/A" the key falls through to the decimal filter
            // below.
            if (rule == KeyRule::Efficiency && m_motor.EffLetterCode != NotApplicable())
                key = 0;
            else if (rule == KeyRule::Integer)
                IntegerKeyFilter(TextBeforeTypedCharacter(box), key);
            else
                DecimalKeyFilter(TextBeforeTypedCharacter(box), key);
            if (key == 0)
                return true;
        }
    }
    // Leaving the speed box checks the motor's reference data (the answer changes nothing).
    if (watched == m_ui->txtFLRPM && e->type() == QEvent::FocusOut) {
        // Switching windows or opening a popup takes the focus although the user has not finished
        // with the box, so neither starts the check.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !m_filling)
            bCheckMotorCoefficients();
    }
    return Page::eventFilter(watched, e);
}

void frmMotorDetails::ConnectHandlers()
{
    const auto changed = QOverload<int>::of(&QComboBox::currentIndexChanged);
    // The field is captured by reference and used long after this method has returned, so only
    // members of the page may be passed in.
    auto number = [this](QLineEdit* box, float& field, KeyRule rule, bool recompute = true) {
        WatchKeys(box, rule);
        connect(box, &QLineEdit::textChanged, this, [this, &field, recompute](const QString& text) {
            field = static_cast<float>(SafeCDbl(text));
            Edited(recompute);
        });
    };
    // Descriptive texts have no part in the load, so they mark the page as changed without
    // computing it again.
    auto text = [this](QLineEdit* box, QString& field) {
        connect(box, &QLineEdit::textChanged, this, [this, &field](const QString& t) {
            field = SafeCStrOrSpace(t);
            Edited(false);
        });
    };
    // A list of the plain kind: store, mark changed, recompute (or not).
    auto list = [this, changed](QComboBox* combo, void (frmMotorDetails::*store)(), bool recompute = true) {
        connect(combo, changed, this, [this, store, recompute] {
            (this->*store)();
            Edited(recompute);
        });
    };
    // Size and enclosure choose the reference rows: they are checked first.
    auto keyList = [this, changed](QComboBox* combo, void (frmMotorDetails::*store)()) {
        // The check stands first in the condition below, so it can ask its question even while a
        // record is being filled in, whereas the recompute waits for the end of filling. If the
        // motor is incomplete or the user answers No, the labels keep their last results.
        connect(combo, changed, this, [this, store] {
            DataChanged = true;
            (this->*store)();
            if (bCheckMotorCoefficients() && !m_filling)
                CalExistMotorLoad();
        });
    };

    list(m_ui->cboRewound, &frmMotorDetails::StoreRewound);
    keyList(m_ui->cboHPsize, &frmMotorDetails::StoreHPsize);
    number(m_ui->txtFLRPM, m_motor.RPM, KeyRule::Integer);
    number(m_ui->txtSerFactor, m_motor.ServiceFactor, KeyRule::Decimal);
    list(m_ui->cboVolts, &frmMotorDetails::StoreVolts);
    number(m_ui->txtFlamps, m_motor.Amps, KeyRule::Decimal);
    // The nameplate power factor is a whole number of percent, kept to four
    // digits so that it always converts to a whole number.
    WatchKeys(m_ui->txtPwFactor, KeyRule::Integer);
    // Replaces the validator that WatchKeys has just set, so it has to come after that call. Four
    // digits end at 9999, well inside the 32767 of a 16-bit integer.
    static const QRegularExpression percent(QStringLiteral("[0-9]{0,4}(\\.[0-9]*)?"));
    m_ui->txtPwFactor->setValidator(new QRegularExpressionValidator(percent, m_ui->txtPwFactor));
    connect(m_ui->txtPwFactor, &QLineEdit::textChanged, this, [this](const QString& t) {
        m_motor.PowerFactor = SafeCInt(t);
        Edited();
    });
    number(m_ui->txtFLEffcy, m_motor.Efficiency, KeyRule::Efficiency);
    connect(m_ui->cboLeterCode, changed, this, [this] {
        StoreLetterCode();
        if (!m_filling)
            CalExistMotorLoad();
    });
    text(m_ui->txtManufacturer, m_motor.Manufacturer);
    text(m_ui->txtModel, m_motor.ModelNum);
    text(m_ui->txtSerial, m_motor.SerialNum);
    text(m_ui->txtFrame, m_motor.Frame);
    list(m_ui->cboNemaClass, &frmMotorDetails::StoreNemaClass);
    keyList(m_ui->cboEnclosure, &frmMotorDetails::StoreEnclosure);

    connect(m_ui->txtDate, &QLineEdit::textChanged, this, [this](const QString& t) {
        m_measurement.CurDate = t;
        Edited(false);
    });
    text(m_ui->txtTime, m_measurement.CurTime);
    // Stored with the measurement but without a recompute, unlike the readings that follow.
    list(m_ui->cboNormalLoad, &frmMotorDetails::StoreNormalLoad, false);
    number(m_ui->txtkW, m_measurement.KW, KeyRule::Decimal);
    number(m_ui->txtPFactor, m_measurement.PowerFactor, KeyRule::Decimal);
    number(m_ui->txtPhaseab, m_measurement.VoltsAB, KeyRule::Decimal);
    number(m_ui->txtPhasebc, m_measurement.VoltsBC, KeyRule::Decimal);
    number(m_ui->txtPhaseca, m_measurement.VoltsCA, KeyRule::Decimal);
    number(m_ui->txtPhasea, m_measurement.AmpsA, KeyRule::Decimal);
    number(m_ui->txtPhaseb, m_measurement.AmpsB, KeyRule::Decimal);
    number(m_ui->txtPhasec, m_measurement.AmpsC, KeyRule::Decimal);
}

// ---------------------------------------------------------------- list handlers' record steps

void frmMotorDetails::StoreRewound()
{
    m_motor.Rewound = m_ui->cboRewound->currentText() == QLatin1String("Yes") ? 1 : 0;
}

void frmMotorDetails::StoreHPsize()
{
    // With nothing selected the size becomes 0, which bCheckMotorCoefficients takes as a motor not
    // yet complete.
    m_motor.HP =
        m_ui->cboHPsize->currentIndex() >= 0 ? static_cast<float>(SafeCDbl(m_ui->cboHPsize->currentText())) : 0.0f;
}

void frmMotorDetails::StoreVolts()
{
    m_motor.Volts = m_ui->cboVolts->currentIndex() >= 0 ? SafeCInt(m_ui->cboVolts->currentText()) : 0;
}

void frmMotorDetails::StoreLetterCode()
{
    const QString code = m_ui->cboLeterCode->currentIndex() >= 0 ? m_ui->cboLeterCode->currentText() : QString();
    bool letter = false;
    const float efficiency = LetterCodeEfficiency(code, letter);
    // Only a letter overwrites the efficiency. "B" stores 94.1, shows it and closes the box; "N/A"
    // keeps the present value and opens the box for typing.
    if (letter)
        m_motor.Efficiency = efficiency;
    // The code first, so that the efficiency box takes keys only for "N/A".
    m_motor.EffLetterCode = code;
    m_ui->txtFLEffcy->setText(NonZeroText(FloatText(m_motor.Efficiency)));
    SetTextBoxEnabled(m_ui->txtFLEffcy, code == NotApplicable());
}

void frmMotorDetails::StoreNemaClass()
{
    m_motor.NEMAClass = static_cast<qint16>(m_ui->cboNemaClass->currentIndex());
}

void frmMotorDetails::StoreEnclosure()
{
    // The list position itself is the stored enclosure number, so the order of the entries must
    // not change. No selection gives -1, while 0 is a valid enclosure.
    m_motor.Enclosure = static_cast<qint16>(m_ui->cboEnclosure->currentIndex());
}

void frmMotorDetails::StoreNormalLoad()
{
    m_measurement.NormalLoad = m_ui->cboNormalLoad->currentText() == QLatin1String("Yes") ? 1 : 0;
}

void frmMotorDetails::Edited(bool recompute)
{
    // Raised even while the page is being filled; DoFormDisplay and DoQuickUpdate put the flag
    // back after loading.
    DataChanged = true;
    if (recompute && !m_filling)
        CalExistMotorLoad();
}

void frmMotorDetails::SelectListIndex(QComboBox* combo, int index, void (frmMotorDetails::*store)())
{
    // A stored position the list does not have becomes no selection: 5 in a list of three entries
    // gives -1.
    if (index < -1 || index >= combo->count())
        index = -1;
    // Qt sends no signal when the index stays the same, so the store step is then called directly.
    // Otherwise a newly loaded motor whose enclosure equals the one already shown would depend on
    // what the record happened to hold.
    if (combo->currentIndex() != index)
        combo->setCurrentIndex(index);
    else
        (this->*store)();
}

void frmMotorDetails::SelectListItem(QComboBox* combo, const QString& text, void (frmMotorDetails::*store)())
{
    // A text that is not in the list is found at -1, so the list goes blank and the store step
    // writes its value for no selection, such as 0 HP.
    SelectListIndex(combo, combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive), store);
}

// ---------------------------------------------------------------- page operations

void frmMotorDetails::FormLoad()
{
    // Selecting the first entries runs the store steps, which brings the records in line with the
    // lists; the load is not computed until a motor is loaded.
    m_filling = true;
    SelectListIndex(m_ui->cboRewound, 0, &frmMotorDetails::StoreRewound);
    SelectListIndex(m_ui->cboLeterCode, 0, &frmMotorDetails::StoreLetterCode);
    SelectListIndex(m_ui->cboHPsize, 0, &frmMotorDetails::StoreHPsize);
    SelectListIndex(m_ui->cboVolts, 0, &frmMotorDetails::StoreVolts);
    SelectListIndex(m_ui->cboNemaClass, 0, &frmMotorDetails::StoreNemaClass);
    SelectListIndex(m_ui->cboEnclosure, 0, &frmMotorDetails::StoreEnclosure);
    SelectListIndex(m_ui->cboNormalLoad, 0, &frmMotorDetails::StoreNormalLoad);
    m_filling = false;
    Page::FormLoad();
}

void frmMotorDetails::TakeMotor(qint16 iProjID, qint16 iSponID, qint16 iMeasID, qint16 iDetailID, qint16 iExistID,
                                qint16 iMeasurementID, Page* frmPar)
{
    // The page is not given a site, so 0 is passed in its place.
    TakeMeasure(iProjID, iSponID, 0, iMeasID);
    m_detailID = iDetailID;
    m_existID = iExistID;
    m_measurementID = iMeasurementID;
    m_parent = frmPar;
}

void frmMotorDetails::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iMeasID, qint16 iDetailID, qint16 iExistID,
                                    qint16 iMeasurementID, bool bShowMeasurement, const QString& sTitle,
                                    const QString& sSheet, Page* frmPar)
{
    // Remembered before loading, because filling the boxes raises DataChanged although the user
    // has edited nothing.
    const bool changed = DataChanged;
    TakeMotor(iProjID, iSponID, iMeasID, iDetailID, iExistID, iMeasurementID, frmPar);
    SetFormHeader(this, sTitle, sSheet);
    LoadData();
    // Decided on every display, since the same page serves existing and proposed motors, and
    // SaveSheet reads the frame's state to tell them apart.
    if (bShowMeasurement)
        ShowMeasurementInfo();
    else
        HideMeasurementInfo();
    DataChanged = changed;
    ShowForm(this);
    repaint();
    m_ui->cboRewound->setFocus();
    RunGuidedEntry();
}

void frmMotorDetails::DoQuickUpdate(qint16 iProjID, qint16 iSponID, qint16 iMeasID, qint16 iDetailID, qint16 iExistID,
                                    qint16 iMeasurementID, Page* frmPar)
{
    // A proposed motor's load is computed with the existing motor's record, so its stored results
    // can be renewed this way without opening the page: LoadData reads both motors and computes,
    // and SaveData stores the outcome.
    const bool changed = DataChanged;
    TakeMotor(iProjID, iSponID, iMeasID, iDetailID, iExistID, iMeasurementID, frmPar);
    LoadData();
    // The quick update is of the proposed motor, which has no field
    // measurement: without this the page kept the frame of the existing motor
    // it showed last and marked that motor's entry of the missing data.
    HideMeasurementInfo();
    DataChanged = changed;
    QCoreApplication::processEvents();
    SaveData();
}

void frmMotorDetails::ShowMeasurementInfo()
{
    m_ui->fraMeasurement->show();
}

void frmMotorDetails::HideMeasurementInfo()
{
    m_ui->fraMeasurement->hide();
}

void frmMotorDetails::LoadData()
{
    m_filling = true;
    // The existing motor is read as well because a proposed motor's load is computed against it;
    // when the IDs are equal, both records start out the same.
    LoadMotorDetails(m_existing, m_existID);
    LoadMotorDetails(m_motor, m_detailID);

    // Copies: the handlers below write the record while it is read.
    const MotorNameplate motor = m_motor;
    SelectListIndex(m_ui->cboRewound, motor.Rewound, &frmMotorDetails::StoreRewound);
    SelectListItem(m_ui->cboHPsize, FloatText(motor.HP), &frmMotorDetails::StoreHPsize);
    m_ui->txtFLRPM->setText(NonZeroText(Format(double(motor.RPM), QStringLiteral("0"))));
    m_ui->txtSerFactor->setText(NonZeroText(Format(double(motor.ServiceFactor), QStringLiteral("0.00"))));
    SelectListItem(m_ui->cboVolts, FloatText(motor.Volts), &frmMotorDetails::StoreVolts);
    m_ui->txtFlamps->setText(NonZeroText(Format(double(motor.Amps), QStringLiteral("0.0"))));
    m_ui->txtPwFactor->setText(NonZeroText(Format(double(motor.PowerFactor), QStringLiteral("0.0"))));
    // The efficiency comes before the letter code: a letter then replaces it with the table's
    // value, while "N/A" leaves it as loaded. As with the other number boxes, a changed text is
    // written back as shown, so 93.27 appears as 93.3 and is held as 93.3.
    m_ui->txtFLEffcy->setText(NonZeroText(Format(double(motor.Efficiency), QStringLiteral("0.0"))));
    SelectListItem(m_ui->cboLeterCode, motor.EffLetterCode, &frmMotorDetails::StoreLetterCode);
    m_ui->txtManufacturer->setText(motor.Manufacturer.trimmed());
    m_ui->txtModel->setText(motor.ModelNum.trimmed());
    m_ui->txtSerial->setText(motor.SerialNum.trimmed());
    SelectListIndex(m_ui->cboNemaClass, motor.NEMAClass, &frmMotorDetails::StoreNemaClass);
    SelectListIndex(m_ui->cboEnclosure, motor.Enclosure, &frmMotorDetails::StoreEnclosure);
    m_ui->txtFrame->setText(motor.Frame.trimmed());

    LoadMotorFieldMeasurement(m_measurement, m_measurementID);
    const MotorMeasurement m = m_measurement;
    m_ui->txtDate->setText(m.CurDate.trimmed());
    m_ui->txtTime->setText(m.CurTime.trimmed());
    SelectListIndex(m_ui->cboNormalLoad, m.NormalLoad, &frmMotorDetails::StoreNormalLoad);
    m_ui->txtkW->setText(NonZeroText(Format(double(m.KW), QStringLiteral("0.0"))));
    m_ui->txtPFactor->setText(NonZeroText(Format(double(m.PowerFactor), QStringLiteral("0.0"))));
    // Unmeasured phases show as 0.
    m_ui->txtPhaseab->setText(Format(double(m.VoltsAB), QStringLiteral("0")));
    m_ui->txtPhasebc->setText(Format(double(m.VoltsBC), QStringLiteral("0")));
    m_ui->txtPhaseca->setText(Format(double(m.VoltsCA), QStringLiteral("0")));
    m_ui->txtPhasea->setText(Format(double(m.AmpsA), QStringLiteral("0.0")));
    m_ui->txtPhaseb->setText(Format(double(m.AmpsB), QStringLiteral("0.0")));
    m_ui->txtPhasec->setText(Format(double(m.AmpsC), QStringLiteral("0.0")));
    m_filling = false;
    // One computation from the complete records, instead of one for each box with the others still
    // holding the previous motor.
    CalExistMotorLoad();
}

void frmMotorDetails::CalExistMotorLoad()
{
    // Equal IDs mean that the page shows the existing motor itself.
    const bool existing = m_detailID == m_existID;
    // For an existing motor the edited record is also passed as the reference, because m_existing
    // still holds what was read at loading and would miss the user's changes.
    CalcMotorLoad(m_motor, existing ? m_motor : m_existing, m_measurement, existing, m_result);
    // The percent format multiplies by 100, so a load of 0.753 shows as 75.3%. CheckMotorLoadLimit
    // reads this label back and relies on the percent sign being its last character.
    m_ui->lblLoad->setText(Format(double(m_result.Load), QStringLiteral("##0.0%")));
    m_ui->lblBHP->setText(Format(double(m_result.BHP), QStringLiteral("##0.0")));
    m_ui->lblkW->setText(Format(double(m_result.KW), QStringLiteral("##0.0")));
}

bool frmMotorDetails::bCheckMotorCoefficients()
{
    // An incomplete motor returns false without a message, so that the user is not questioned
    // halfway through the entry.
    if (!(m_motor.RPM > 0) || !(m_motor.HP > 0) || m_motor.Enclosure < 0)
        return false;
    if (HasMotorReferenceData(m_motor.HP, m_motor.Enclosure, m_motor.RPM))
        return true;
    // Which value is missing, and what that means for the measure.
    const QString gap = MotorReferenceGap(m_motor.HP, m_motor.Enclosure, m_motor.RPM);
    // The first letter of the gap text is raised so that it can open a sentence in the message.
    const int answer = MsgBox(QStringLiteral("The combination of motor HP size, Full Load RPM, and Enclosure type are "
                                             "not available in Motor Efficiency data table. ")
                                  + QStringLiteral("\n") + gap.left(1).toUpper() + gap.mid(1)
                                  + QStringLiteral(", so the load, BHP and kW of this motor cannot be computed and "
                                                   "the savings of the measure will not be calculated.")
                                  + QStringLiteral("\n") + QStringLiteral("Do you wish to continue?"),
                              vbYesNo | vbQuestion, kAppTitle);
    return answer != vbNo;
}

bool frmMotorDetails::SaveSheet()
{
    // The suffix matches the page names that the results sheets pass to MotorsComputed. isHidden
    // tells whether the frame itself was hidden, and so also works when a quick update saves a
    // page that is not on screen; isVisible would be false there for either motor.
    const QString entry = FormName() + (m_ui->fraMeasurement->isHidden() ? QStringLiteral("Pr") : QStringLiteral("Ex"));
    // The records and the missing-data mark are saved together, so the mark cannot disagree with
    // the stored results. The test is written as not greater than 0 so that a kW that is not a
    // number counts as missing too.
    return SaveInOneTransaction(QStringLiteral("The motor"), [&] {
        // A motor whose kW cannot be computed (its data incomplete, or no
        // reference rows for its size, speed and enclosure) keeps the
        // measure incomplete, whatever the page's required fields say.
        const bool missing = !GetMissingRequiredFields(this).isEmpty() || !(m_result.KW > 0);
        SaveMotorDetails(m_motor, m_detailID);
        SaveMotorFieldMeasurement(m_measurement, m_measurementID);
        SaveMotorResults(m_result, m_detailID);
        UpdateMissingData(entry, m_measure.measID, 5, missing);
    });
}

void frmMotorDetails::UpdateMotorDetails(qint16 iID)
{
    // Writes the page's motor under another ID through a copy, so the page's own record and ID
    // stay as they are. The added space keeps the text columns from being empty, and LoadData
    // trims it off again.
    MotorNameplate motor = m_motor;
    motor.Rewound = static_cast<qint16>(m_ui->cboRewound->currentIndex());
    motor.Manufacturer = m_motor.Manufacturer + QLatin1Char(' ');
    motor.ModelNum = m_motor.ModelNum + QLatin1Char(' ');
    motor.SerialNum = m_motor.SerialNum + QLatin1Char(' ');
    motor.Frame = m_motor.Frame + QLatin1Char(' ');
    SaveMotorDetails(motor, iID);
    SaveMotorResults(m_result, iID);
}

void frmMotorDetails::UpdateMotorFieldMeasurement(qint16 iID)
{
    // Does the same for the field measurement; here only the date and the time are texts that need
    // the space.
    MotorMeasurement measurement = m_measurement;
    measurement.CurDate = m_measurement.CurDate + QLatin1Char(' ');
    measurement.CurTime = m_measurement.CurTime + QLatin1Char(' ');
    measurement.NormalLoad = static_cast<qint16>(m_ui->cboNormalLoad->currentIndex());
    SaveMotorFieldMeasurement(measurement, iID);
}

// ---------------------------------------------------------------- buttons

bool frmMotorDetails::CheckMotorLoadLimit() const
{
    // The cap stays for the page's life: a passing check does not lift it.
    if (iMaxPercent <= 0)
        return true;
    // Compares the load as the user sees it, in percent and rounded to one decimal. With a cap of
    // 100, 99.9% passes, but a load of 99.96 % shows as 100.0% and is refused, because the load
    // must stay below the cap.
    QString shown = m_ui->lblLoad->text();
    shown.chop(1);
    return SafeCDbl(shown) < iMaxPercent;
}

void frmMotorDetails::ShowLoadTooHigh()
{
    MsgBox(QStringLiteral("Your motor load is too high, please change it or hit Cancel to go back."), vbExclamation,
           kAppTitle);
}

void frmMotorDetails::OnOK()
{
    // Each step that fails leaves the page open with its entries intact: required fields first,
    // then the load cap, then the save.
    if (!CheckRequiredFields(this))
        return;
    if (!CheckMotorLoadLimit()) {
        ShowLoadTooHigh();
        return;
    }
    if (!SaveSheet())
        return;
    SaveFormCenter(this, false);
    // The parent is known only as a page, so the cast asks whether it can also take motor updates.
    // It gives null for any other page and for no parent at all, and the refresh is then skipped.
    if (auto* parent = dynamic_cast<MotorDetailsParent*>(m_parent.data()))
        parent->UpdateMotorDisplay();
    GoBack(this);
}

void frmMotorDetails::OnCancel()
{
    // Cancel is the way out when the load is too high, so it lifts the cap and saves nothing.
    iMaxPercent = 0;
    SaveFormCenter(this, false);
    // The parent is refreshed here too, since Save may have stored new results before the user
    // cancelled.
    if (auto* parent = dynamic_cast<MotorDetailsParent*>(m_parent.data()))
        parent->UpdateMotorDisplay();
    GoBack(this);
}

void frmMotorDetails::OnSave()
{
    // Checks the cap but not the required fields, so an unfinished motor gets past this point;
    // SaveSheet then marks it as missing data.
    if (!CheckMotorLoadLimit()) {
        ShowLoadTooHigh();
        return;
    }
    WizardSheet::OnSave();
}

void frmMotorDetails::OnMainPage()
{
    // The same cap guards this way out, so a motor with too high a load cannot be left through the
    // main page either.
    if (!CheckMotorLoadLimit()) {
        ShowLoadTooHigh();
        return;
    }
    WizardSheet::OnMainPage();
}

void frmMotorDetails::OnPreviousPage()
{
    // Unlike Cancel, this neither lifts the cap nor refreshes the parent.
    GoBack(this);
}
