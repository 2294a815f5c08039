/*
 * Shows and edits one drive measure: the three text boxes and the motor count come from its
 * VSDMeasure row, while load, BHP and kW per motor come from the motor results of the linked
 * detail. Loading the page and the motor sheet's callback both end in ShowMotorFigures, which
 * redraws everything from m_result and m_quantity. In guided entry the motor question follows the
 * walk through the page and comes back after each motor update, until an answer other than Yes
 * goes on as OK does.
 */
#include "measures/building/frmHvacVSD1.h"

#include "measures/building/BuildingPageHelpers.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "measures/motors/frmMotorDetails.h"
#include "shell/GuidedEntry.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ui_frmHvacVSD1.h"

#include <QPointer>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace {

const QString kTitle = QStringLiteral("HVAC VSD Supply Fan");

} // namespace

frmHvacVSD1::frmHvacVSD1()
    : WizardSheet(QStringLiteral("frmHvacVSD1"), SheetKind::First), m_ui(std::make_unique<Ui::frmHvacVSD1>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();
    SetDefaultButton(m_cmdOK);
    // Holds the box's starting text before the handler below is connected, because that handler
    // passes it to AcceptShortCount as the last accepted entry.
    m_quantityText = m_ui->txtMotorQuantity->text();

    for (QLineEdit* box : {m_ui->txtManufacturer, m_ui->txtModelNum, m_ui->txtSerialNum})
        connect(box, &QLineEdit::textChanged, this, [] { DataChanged = true; });
    NumericKeyRule::Apply(m_ui->txtMotorQuantity, NumericKeyRule::Integer);
    // Without a motor there is no fan for the results to run.
    MarkNeededAboveZero(m_ui->txtMotorQuantity);
    // Pasted text is held to a whole number too.
    m_ui->txtMotorQuantity->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_ui->txtMotorQuantity));
    // An entry that AcceptShortCount turns down leaves m_quantity and the totals at the last
    // accepted count. An emptied box counts as 0, so the totals fall to 0 instead of keeping the
    // old figure.
    connect(m_ui->txtMotorQuantity, &QLineEdit::textChanged, this, [this] {
        DataChanged = true;
        if (!AcceptShortCount(m_ui->txtMotorQuantity, m_quantityText))
            return;
        const QString text = m_ui->txtMotorQuantity->text().trimmed();
        m_quantity = text.isEmpty() ? qint16(0) : SafeCInt(text);
        ShowTotals();
    });
    connect(m_ui->cmdMotor, &QPushButton::clicked, this, [this] { OpenMotorSheet(); });
}

frmHvacVSD1::~frmHvacVSD1() = default;

void frmHvacVSD1::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    TakeMeasure(iProjID, iSponID, iSiteID, iMeasID);
    OpenSheet(iProjID, iSponID, iSiteID, iMeasID, kTitle, SheetOf(1));
    repaint();
    m_ui->txtManufacturer->setFocus();
    if (EntryMethod == 1) {
        // The sheet can be destroyed during the walk. The guarded pointer must be tested before
        // IsUnloading, which is itself a call on this object.
        QPointer<frmHvacVSD1> self(this);
        // A cancelled walk goes on as a completed one.
        StepThroughSheet();
        if (self && !IsUnloading())
            AskForMotorDetails();
    }
}

void frmHvacVSD1::AskForMotorDetails()
{
    const int answer = MsgBox(QStringLiteral("Would you like to enter the motor details for this measure?"),
                              vbYesNo | vbQuestion, kAppTitle);
    // The sheet may have begun to unload while the question was open; the answer is then dropped
    // and no other page is opened.
    if (IsUnloading())
        return;
    if (answer == vbYes)
        OpenMotorSheet();
    else
        OnOK();
}

void frmHvacVSD1::LoadData()
{
    try {
        ShowSiteAndMeasureNames(m_ui->lblSiteName, m_ui->lblMeasureName, m_measure);
        ado::Recordset rs;
        OpenRowToRead(rs, QStringLiteral("VSDMeasure"), m_measure.measID);
        if (!rs.Eof()) {
            m_ui->txtManufacturer->setText(SafeCStr(rs["Manufacturer"].Value()).trimmed());
            m_ui->txtModelNum->setText(SafeCStr(rs["ModelNum"].Value()).trimmed());
            m_ui->txtSerialNum->setText(SafeCStr(rs["SerialNum"].Value()).trimmed());
            // When the row is not found, the count and both IDs keep the values they had. The
            // detail ID has to be read before LoadMotorResults below, which uses it to find the
            // motor figures.
            m_quantity = SafeCInt(rs["NumMotors"].Value());
            m_detailID = SafeCInt(rs["MotorDetail"].Value());
            m_measurementID = SafeCInt(rs["MeasurementID"].Value());
        }
        rs.Close();
        LoadMotorResults(m_result, m_detailID);
    } catch (const ado::DbError& e) {
        // An unreadable row leaves the page as it is, and it is not saved.
        LoadFailed(QStringLiteral("The supply fan drive"), e.Description());
    }
    ShowMotorFigures();
}

void frmHvacVSD1::ShowMotorFigures()
{
    const QString one = kShowOneDecimal;
    m_ui->lblLoad->setText(Format(static_cast<double>(m_result.Load), QStringLiteral("0.0%")));
    m_ui->lblBHPPer->setText(Format(static_cast<double>(m_result.BHP), one));
    m_ui->lblkWPer->setText(Format(static_cast<double>(m_result.KW), one));
    {
        // The box shows the page's quantity; writing it is no edit.
        const QSignalBlocker block(m_ui->txtMotorQuantity);
        m_ui->txtMotorQuantity->setText(QString::number(m_quantity));
        // With signals blocked the textChanged handler does not run, so the accepted text is
        // brought into step by hand. The totals need their own call below for the same reason.
        m_quantityText = m_ui->txtMotorQuantity->text();
    }
    ShowTotals();
}

void frmHvacVSD1::ShowTotals()
{
    const QString one = kShowOneDecimal;
    // The unrounded figure per motor is multiplied, so a total can differ from the count times the
    // figure on display: 3 motors at 7.46 kW show 7.5 each but 22.4 in total, not 22.5.
    m_ui->lblBHPTotal->setText(Format(m_quantity * static_cast<double>(m_result.BHP), one));
    m_ui->lblKWTotal->setText(Format(m_quantity * static_cast<double>(m_result.KW), one));
}

bool frmHvacVSD1::SaveSheet()
{
    // The added blank means that an empty box is stored as one blank and not as an empty string;
    // LoadData trims it off again.
    const QString blank = QStringLiteral(" ");
    // The order follows the question marks of the UPDATE, with the measure ID last for its WHERE
    // clause.
    const QVariantList values = {m_ui->txtManufacturer->text() + blank, m_ui->txtModelNum->text() + blank,
                                 m_ui->txtSerialNum->text() + blank, m_quantity, m_measure.measID};
    return SaveMeasureRows(QStringLiteral("The measure"), [&] {
        WorkingConnection->Execute(QStringLiteral("UPDATE VSDMeasure SET Manufacturer = ?, ModelNum = ?, "
                                                  "SerialNum = ?, NumMotors = ? WHERE ID = ?"),
                                   values);
    });
}

void frmHvacVSD1::UpdateMotorDisplay()
{
    try {
        LoadMotorResults(m_result, m_detailID);
    } catch (const ado::DbError&) {
    }
    ShowMotorFigures();
    if (EntryMethod == 1) {
        // The motor sheet calls this while it is still open; the question
        // follows once it has closed and this page is shown again.
        QTimer::singleShot(0, this, [this] {
            // The timer is bound to this sheet, so it does not fire once the sheet is destroyed. A
            // sheet that is unloading or hidden by then asks nothing.
            if (!IsUnloading() && isVisible())
                AskForMotorDetails();
        });
    }
}

void frmHvacVSD1::OpenMotorSheet()
{
    // The cast gives null when LeaveFor returns no sheet or one of another type, and then nothing
    // is opened. The last argument is the parent through which the motor sheet reports back.
    if (auto* motor = qobject_cast<frmMotorDetails*>(LeaveFor(QStringLiteral("frmMotorDetails"))))
        motor->DoFormDisplay(m_measure.projID, m_measure.sponID, m_measure.measID, m_detailID, m_detailID,
                             m_measurementID, true, kTitle + QStringLiteral(" - Motor Specification"), SheetOf(2),
                             this);
}

void frmHvacVSD1::OnOK()
{
    GoToNextSheet(QStringLiteral("frmBuildingDef1"));
}
