/*
 * Runs the second compressor sheet: the motor, the operating pressure and the monthly hours. Like
 * the first sheet it keeps an AirCompRecord that the change handlers update, but it loads its own
 * copy, including the compressor type, air flow and brake horsepower entered earlier. The type
 * limits the motor sizes offered, while size, enclosure and speed together decide the efficiency
 * shown. OnOK puts up to three questions, each of which can stop the move to the third sheet.
 */
#include "measures/process/frmCMAirComp2.h"

#include "ui_frmCMAirComp2.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "measures/motors/modMotorDetails.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace {

constexpr int kMonths = 12;
// Motor sizes above this are rated by the NEMA standard, not EPACT.
constexpr double kLargestEPACTSize = 200.0;

// The number the text starts with ("12.5 h" gives 12.5); 0 when it starts with none.
float LeadingNumber(const QString& text)
{
    // Matches only at the start of the text, after optional spaces and a sign, so ".5" gives 0.5
    // and "about 12" gives 0. The pattern is built once and reused by later calls.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? static_cast<float>(SafeCDbl(match.captured(0).trimmed())) : 0.0f;
}

} // namespace

frmCMAirComp2::frmCMAirComp2()
    : EquipmentInputSheet(QStringLiteral("frmCMAirComp2"), SheetKind::Later),
      m_ui(std::make_unique<Ui::frmCMAirComp2>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();
    m_cmdPreviousPage->setEnabled(false);
    m_cmdNextPage->setEnabled(false);
    // The order of this list matters: the box at position 0 is month 1, and so on.
    for (QWidget* w : ArrayElements(QStringLiteral("txtHours")))
        m_hours << qobject_cast<QLineEdit*>(w);

    auto text = [this](QLineEdit* box, QString AirCompRecord::*field) {
        connect(box, &QLineEdit::textChanged, this, [this, field](const QString& t) {
            DataChanged = true;
            // An emptied box is written to the record too, in the form SafeCStrOrSpace gives it,
            // whereas the first sheet keeps the previous text.
            m_record.*field = SafeCStrOrSpace(t);
        });
    };
    text(m_ui->txtMotorManufacturer, &AirCompRecord::MotorManuf);
    text(m_ui->txtMotorModel, &AirCompRecord::MotorModel);
    WatchKeys(m_ui->txtNEMA, KeyRule::Decimal);
    WatchKeys(m_ui->txtOperPressure, KeyRule::Integer);
    connect(m_ui->txtNEMA, &QLineEdit::textChanged, this, [this](const QString& t) {
        DataChanged = true;
        if (!t.isEmpty())
            m_record.MotorNomEff = static_cast<float>(SafeCDbl(t));
    });
    connect(m_ui->txtOperPressure, &QLineEdit::textChanged, this, [this](const QString& t) {
        DataChanged = true;
        if (!t.isEmpty())
            m_record.OpPressure = static_cast<float>(SafeCDbl(t));
    });
    // Both limits are needed: the list may hold fewer boxes than there are months, and the record
    // is only to be written for months 1 to 12. The handler captures i by value, so each box keeps
    // its own month.
    for (int i = 0; i < m_hours.size() && i < kMonths; ++i) {
        WatchKeys(m_hours[i], KeyRule::Decimal);
        connect(m_hours[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
            DataChanged = true;
            m_record.MonthlyHours[i + 1] = LeadingNumber(t);
            ShowAnnualHours();
        });
    }

    const auto changed = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(m_ui->cboSelSize, changed, this, [this](int index) {
        DataChanged = true;
        // An index of -1 means nothing is selected, and the record keeps its size. The caption and
        // the efficiency are refreshed either way.
        if (index >= 0)
            m_record.MotorHP = static_cast<float>(SafeCDbl(m_ui->cboSelSize->currentText()));
        ShowStandardCaption();
        ShowEPACT();
    });
    connect(m_ui->cboSelSpeed, changed, this, [this](int index) {
        DataChanged = true;
        // Speeds are taken by position and not from the text, so the list in the form must keep
        // this order: 1200, 1800, 3600.
        static const float speeds[] = {1200.0f, 1800.0f, 3600.0f};
        if (index >= 0 && index < 3)
            m_record.MotorRPM = speeds[index];
        ShowEPACT();
    });
    connect(m_ui->cboServFactor, changed, this, [this](int index) {
        DataChanged = true;
        if (index >= 0)
            m_record.MotorServFactor = static_cast<float>(SafeCDbl(m_ui->cboServFactor->currentText()));
    });
    connect(m_ui->cboSelType, changed, this, [this](int index) {
        DataChanged = true;
        // The position is stored unchanged as the enclosure number, 0 or 1.
        if (index == 0 || index == 1)
            m_record.MotorEncl = static_cast<qint16>(index);
        ShowEPACT();
    });
    for (QComboBox* list : {m_ui->cboSelSize, m_ui->cboSelSpeed, m_ui->cboServFactor, m_ui->cboSelType})
        connect(list, &QComboBox::activated, this, [] { DataChanged = true; });
}

frmCMAirComp2::~frmCMAirComp2() = default;

void frmCMAirComp2::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    TakeMeasure(iProjID, iSponID, iSiteID, iMeasID);
    ShowSheet(iProjID, iSponID, iSiteID, iMeasID, QStringLiteral("Air Compressor"), SheetOf(2),
              m_ui->txtMotorManufacturer);
}

void frmCMAirComp2::LoadMotorSheet()
{
    LoadAirCompMeasure(m_measure.measID, m_record);
    const AirCompRecord stored = m_record;
    // The sizes offered depend on the compressor type, so the list must be filled before the
    // stored size can be selected in it.
    FillMotorHpList(stored.CompType);
    m_ui->txtMotorManufacturer->setText(stored.MotorManuf);
    m_ui->txtMotorModel->setText(stored.MotorModel);
    SelectComboItemByText(m_ui->cboSelSize, SingleText(stored.MotorHP));
    SelectComboItemByText(m_ui->cboSelSpeed, SingleText(stored.MotorRPM));
    SelectComboItemByText(m_ui->cboServFactor, SingleText(stored.MotorServFactor));
    // A stored enclosure the list does not have shows no selection.
    m_ui->cboSelType->setCurrentIndex(stored.MotorEncl == 0 || stored.MotorEncl == 1 ? stored.MotorEncl : -1);
    m_ui->txtNEMA->setText(Format(static_cast<double>(stored.MotorNomEff), QStringLiteral("##0.0")));
    m_ui->txtOperPressure->setText(SingleText(stored.OpPressure));
    // Shows 75 % of the rated air flow, so a rating of 400 appears as 300.
    m_ui->lblACFM->setText(SingleText(0.75f * stored.CompAirFlow));
    for (int i = 0; i < m_hours.size() && i < kMonths; ++i)
        m_hours[i]->setText(SingleText(stored.MonthlyHours[i + 1]));
    // The record keeps what the lists could not show.
    m_record.MotorHP = stored.MotorHP;
    m_record.MotorRPM = stored.MotorRPM;
    m_record.MotorServFactor = stored.MotorServFactor;
    m_record.MotorEncl = stored.MotorEncl;
    // The handlers may have run with other values while the lists were being set, or not at all
    // where a selection did not change. These three calls redraw the labels from the record as it
    // now stands.
    ShowStandardCaption();
    ShowEPACT();
    ShowAnnualHours();
}

void frmCMAirComp2::FillMotorHpList(qint16 compType)
{
    // Qt makes the first item added to an empty list current, which would run the size handler and
    // write that size into the record. The block lasts to the end of the method, so resetting the
    // selection is silent as well.
    const QSignalBlocker block(m_ui->cboSelSize);
    m_ui->cboSelSize->clear();
    qint16 minHP = 0;
    qint16 maxHP = 0;
    {
        // The inner scope ends the first recordset before the second query is opened on the same
        // connection.
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT MinHP, MaxHP FROM CompType WHERE ID = ?"), WorkingConnection,
                ado::adOpenForwardOnly, ado::adLockReadOnly, {QVariant(static_cast<int>(compType))});
        if (!rs.Eof()) {
            minHP = SafeCInt(rs.Fields(0).Value());
            maxHP = SafeCInt(rs.Fields(1).Value());
        }
        rs.Close();
    }
    // A type without a row, or with a limit of 0, leaves the list empty and unselected.
    if (minHP == 0 || maxHP == 0) {
        m_ui->cboSelSize->setCurrentIndex(-1);
        return;
    }
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT HP FROM EPACTEfficiency WHERE HP >= ? AND HP <= ? ORDER BY HP"), WorkingConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly,
            {QVariant(static_cast<int>(minHP)), QVariant(static_cast<int>(maxHP))});
    // Each size once, as the table holds it: a 7.5 hp motor is listed and
    // looked up as 7.5, not rounded to a size the table does not have.
    float last = 0.0f;
    while (!rs.Eof()) {
        const float hp = static_cast<float>(SafeCDbl(rs.Fields(0).Value()));
        // Comparing with the previous size alone is enough because the query sorts by HP. Rows of
        // 5, 7.5, 7.5 and 10 give three entries, and a size of 0 is left out.
        if (hp != 0.0f && hp != last) {
            m_ui->cboSelSize->addItem(SingleText(hp));
            last = hp;
        }
        rs.MoveNext();
    }
    rs.Close();
    m_ui->cboSelSize->setCurrentIndex(-1);
}

void frmCMAirComp2::ShowStandardCaption()
{
    // The limit itself still belongs to EPACT: 200 hp keeps that caption and 250 hp changes it. No
    // selection shows the EPACT caption too.
    const bool nema =
        m_ui->cboSelSize->currentIndex() >= 0 && SafeCDbl(m_ui->cboSelSize->currentText()) > kLargestEPACTSize;
    if (auto* caption = qobject_cast<QLabel*>(Control(QStringLiteral("Label1_30"))))
        caption->setText(nema ? QStringLiteral("NEMA STD") : QStringLiteral("EPACT Min Effcy"));
}

void frmCMAirComp2::ShowEPACT()
{
    const float efficiency = GetEPACTEfficiency(m_record.MotorHP, m_record.MotorEncl, m_record.MotorRPM);
    // The lookup's -1 stands for no efficiency and must not be shown as a number.
    m_ui->lblEPACT->setText(efficiency == -1.0f ? QStringLiteral("N/A") : SingleText(efficiency));
}

void frmCMAirComp2::ShowAnnualHours()
{
    // OnOK reads the total back from this label, so it must be refreshed whenever a month changes.
    m_ui->lblAnnualOper->setText(SingleText(SumMonthlyHours(m_record.MonthlyHours)));
}

bool frmCMAirComp2::CheckBhpForMotor() const
{
    // Without a size and a service factor there is no range to test, so the check passes.
    if (m_ui->cboSelSize->currentText().isEmpty() || m_ui->cboServFactor->currentText().isEmpty())
        return true;
    // The size as listed (7.5 stays 7.5).
    const float hp = static_cast<float>(SafeCDbl(m_ui->cboSelSize->currentText()));
    const double sf = SafeCDbl(m_ui->cboServFactor->currentText());
    // The upper limit allows two thirds of the service factor's margin above the rated size, and
    // the lower limit is three quarters of that size. For 100 hp and a factor of 1.15 the margin
    // is 0.15 and the share 0.10, so about 75 to 110 bhp is accepted. With a factor of 1.0 the
    // upper limit is the rated size itself.
    const float margin = static_cast<float>(sf - 1.0);
    const float share = static_cast<float>(static_cast<double>(margin) * 2.0 / 3.0);
    const float low = 0.75f * hp;
    const float high = (1.0f + share) * hp;
    // The brake horsepower is the one entered on the first sheet, as loaded into this record; it
    // cannot be changed here.
    return low <= m_record.CompBHP && m_record.CompBHP <= high;
}

bool frmCMAirComp2::CheckOperatingPressure() const
{
    if (m_ui->cboSelSize->currentText().isEmpty() || m_ui->txtOperPressure->text().isEmpty())
        return true;
    // Uses the pressure as it stands in the box, tested against the window of the compressor type
    // from the record.
    return PressureInTypeWindow(m_record.CompType, static_cast<float>(SafeCDbl(m_ui->txtOperPressure->text())));
}

bool frmCMAirComp2::SaveSheet()
{
    return SaveMeasureRows([this] { SaveAirCompMeasure(m_measure.measID, m_record, 2); });
}

void frmCMAirComp2::OnOK()
{
    // Zero hours only bring up a question, since the user may continue with them.
    if (!(SafeCDbl(m_ui->lblAnnualOper->text()) > 0)) {
        if (MsgBox(QStringLiteral("Your operating hours appear to be invalid.") + QStringLiteral("\n")
                       + QStringLiteral("Continue?"),
                   vbQuestion | vbYesNo, kAppTitle)
            == vbNo)
            return;
    }
    if (!CheckBhpForMotor()) {
        if (MsgBox(QStringLiteral("Your BHP is invalid based on your Size(HP) and Service Factor.")
                       + QStringLiteral("\n") + QStringLiteral("Your incentive will not be correct.")
                       + QStringLiteral("\n") + QStringLiteral("Continue?"),
                   vbExclamation | vbYesNo, kAppTitle)
            == vbNo) {
            // The value at fault has no box on this sheet, so a refusal is followed by directions
            // to the page that has it.
            MsgBox(QStringLiteral("Your BHP is on the previous page.  To quickly go to the previous page, hit Cancel. ")
                       + QStringLiteral("\n")
                       + QStringLiteral("Important: If you wish to save the current values, hit Save first."),
                   vbInformation | vbOKOnly, kAppTitle);
            return;
        }
    }
    // The question is asked only when the check fails, because && skips its right side otherwise.
    if (!CheckOperatingPressure() && !ContinueWithInvalidPressure())
        return;
    GoToNextSheet(QStringLiteral("frmCMAirComp3"));
}
