/*
 * Edits the inputs of an air compressor measure that is computed by reference tables. LoadSheet
 * copies the stored record into the controls, and SaveSheet copies the controls back into m_record
 * before the rows are written. The compressor type governs the control method and motor size
 * lists, so OnTypeSelected refills both whenever it changes. OnOK checks the entries in turn
 * before moving on to the results sheet.
 */
#include "measures/process/frmCSAirComp1.h"

#include "ui_frmCSAirComp1.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "measures/process/modAirCompWrkSht.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QPushButton>
#include <QSignalBlocker>

namespace {

const QString kLoadUnload = QStringLiteral("Load/Unload");

// Builds a message of two lines, the second being the indented field name with a full stop, such
// as "  Compressor Type.".
QString RequiredFieldMessage(const QString& field)
{
    return QStringLiteral("You have not filled in the following required fields ") + QStringLiteral("\r\n")
           + QStringLiteral("  ") + field + QStringLiteral(".");
}

} // namespace

frmCSAirComp1::frmCSAirComp1()
    : EquipmentInputSheet(QStringLiteral("frmCSAirComp1")), m_ui(std::make_unique<Ui::frmCSAirComp1>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();
    m_cmdPreviousPage->setEnabled(false);
    m_cmdNextPage->setEnabled(false);
    SetCancelButton(m_cmdCancel);
    // No shift is chosen at first. This is set before the signals are connected, so it does not
    // count as an edit.
    m_ui->cmbShifts->setCurrentIndex(-1);

    WatchKeys(m_ui->txtNumUnits, KeyRule::Integer);
    WatchKeys(m_ui->txtPressure, KeyRule::Decimal);
    connect(m_ui->txtNumUnits, &QLineEdit::textChanged, this, [] { DataChanged = true; });
    connect(m_ui->txtPressure, &QLineEdit::textChanged, this, [] { DataChanged = true; });
    const auto changed = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(m_ui->cboCompStype, changed, this, [this] { OnTypeSelected(); });
    connect(m_ui->cboModel, changed, this, [] { DataChanged = true; });
    connect(m_ui->cmbSelSize, changed, this, [] { DataChanged = true; });
    connect(m_ui->cmbShifts, changed, this, [this] {
        DataChanged = true;
        ShowShiftHours();
    });
    // Qt sends currentIndexChanged only when the index really changes, but activated also when the
    // user picks the same entry again. Connecting both marks either action as a change.
    for (QComboBox* list : {m_ui->cboCompStype, m_ui->cboModel, m_ui->cmbSelSize, m_ui->cmbShifts})
        connect(list, &QComboBox::activated, this, [] { DataChanged = true; });
}

frmCSAirComp1::~frmCSAirComp1() = default;

void frmCSAirComp1::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    ShowSheet(iProjID, iSponID, iSiteID, iMeasID, QStringLiteral("Air Compressor"), QStringLiteral("Sheet 1 of 3"),
              m_ui->txtNumUnits);
}

void frmCSAirComp1::LoadSheet()
{
    ShowSiteAndMeasureNames(m_ui->lblSiteName, m_ui->lblMeasureName, true);
    FillCompTypeList(m_ui->cboCompStype);
    LoadCSAirCompMeasure(m_measure.measID, m_record);
    // Setting the type below can run OnTypeSelected, which writes into m_record. The copy keeps
    // the loaded values intact for the controls that are filled afterwards.
    const CSAirCompRecord stored = m_record;
    m_ui->txtNumUnits->setText(QString::number(stored.NumUnits));
    // Types are stored from 1 and list positions count from 0, so type 2 selects position 1. A
    // stored value outside the list, such as 0, selects nothing.
    m_ui->cboCompStype->setCurrentIndex(
        stored.CompType >= 1 && stored.CompType <= m_ui->cboCompStype->count() ? stored.CompType - 1 : -1);
    SelectControlMethod(m_ui->cboModel, stored.CompControl);
    SelectComboItemByText(m_ui->cmbSelSize, SingleText(stored.MotorHP));
    m_ui->txtPressure->setText(SingleText(stored.OpPressure));
    m_ui->cmbShifts->setCurrentIndex(
        stored.NumShifts >= 1 && stored.NumShifts <= m_ui->cmbShifts->count() ? stored.NumShifts - 1 : -1);
    ShowShiftHours();
    // Qt sends no signal when the index stays the same, so the dependent lists are brought into
    // line with the type by a direct call.
    OnTypeSelected();
}

// Refills the lists that depend on the type. DataChanged is set by hand because the signals of
// both lists are blocked while they are refilled. With no type chosen the position is -1 and the
// record's type becomes 0.
void frmCSAirComp1::OnTypeSelected()
{
    DataChanged = true;
    const int position = m_ui->cboCompStype->currentIndex();
    m_record.CompType = static_cast<qint16>(position + 1);
    {
        // The control stored for the measure is chosen again where the new list has it.
        const QSignalBlocker block(m_ui->cboModel);
        FillControlMethodList(m_ui->cboModel, static_cast<qint16>(position),
                              static_cast<qint16>(m_record.CompControl - 1));
    }
    FillMotorSizeList(m_record.CompType);
}

void frmCSAirComp1::FillMotorSizeList(qint16 typeID)
{
    const QSignalBlocker block(m_ui->cmbSelSize);
    // The position has to be read before clear(), which resets it to -1. If the third entry was
    // chosen and the new list has only two, nothing is selected afterwards.
    const int selected = m_ui->cmbSelSize->currentIndex();
    m_ui->cmbSelSize->clear();
    for (qint16 size : GetCompTypeMotorSizes(typeID))
        m_ui->cmbSelSize->addItem(QString::number(size));
    // The same position, not the same size.
    m_ui->cmbSelSize->setCurrentIndex(selected >= 0 && selected < m_ui->cmbSelSize->count() ? selected : -1);
}

// The first list entry stands for one shift, hence position + 1. The label is emptied when no
// shift is chosen or no hours are found, so it never keeps the hours of an earlier choice.
void frmCSAirComp1::ShowShiftHours()
{
    const int position = m_ui->cmbShifts->currentIndex();
    const std::optional<double> hours =
        position >= 0 ? GetAnnualHoursForShifts(static_cast<qint16>(position + 1)) : std::nullopt;
    m_ui->lblHours->setText(hours ? Format(*hours, kShowWhole) : QString());
}

bool frmCSAirComp1::SaveSheet()
{
    CSAirCompRecord& r = m_record;
    r.NumUnits = SafeCInt(m_ui->txtNumUnits->text());
    r.CompType = static_cast<qint16>(m_ui->cboCompStype->currentIndex() + 1);
    // Load/Unload is recognised by its text and stored as 4 wherever it stands in the list, since
    // the list is refilled for each type. Other methods are stored as position + 1.
    r.CompControl = m_ui->cboModel->currentText() == kLoadUnload
                        ? static_cast<qint16>(4)
                        : static_cast<qint16>(m_ui->cboModel->currentIndex() + 1);
    // The size is taken from the entry's text, not its position, because the same position can
    // mean another size for another type.
    r.MotorHP = static_cast<float>(SafeCLng(m_ui->cmbSelSize->currentText()));
    r.OpPressure = static_cast<float>(SafeCDbl(m_ui->txtPressure->text()));
    r.NumShifts = static_cast<qint16>(m_ui->cmbShifts->currentIndex() + 1);
    return SaveMeasureRows([this] { SaveCSAirCompMeasure(m_measure.measID, m_record); });
}

void frmCSAirComp1::OnOK()
{
    if (SafeCInt(m_ui->txtNumUnits->text()) <= 0) {
        MsgBox(QStringLiteral("Invalid input, Number of Units must be 1 or greater."), vbCritical | vbOKOnly,
               kAppTitle);
        m_ui->txtNumUnits->setFocus();
        return;
    }
    if (m_ui->cboCompStype->currentIndex() < 0) {
        MsgBox(RequiredFieldMessage(QStringLiteral("Compressor Type")), vbCritical | vbOKOnly, kAppTitle);
        m_ui->cboCompStype->setFocus();
        return;
    }
    if (m_ui->cboModel->currentIndex() < 0) {
        MsgBox(RequiredFieldMessage(QStringLiteral("Compressor Model")), vbCritical | vbOKOnly, kAppTitle);
        m_ui->cboModel->setFocus();
        return;
    }
    const float pressure = static_cast<float>(SafeCDbl(m_ui->txtPressure->text()));
    // The permitted range depends on the type, so this check has to follow the one for a chosen
    // type. A pressure outside the range stops here unless ContinueWithInvalidPressure returns
    // true.
    if (!IsPressureInTypeRange(pressure, static_cast<qint16>(m_ui->cboCompStype->currentIndex() + 1))
        && !ContinueWithInvalidPressure())
        return;
    GoToNextSheet(QStringLiteral("frmCSAirComp2"));
}
