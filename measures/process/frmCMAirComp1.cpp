/*
 * Runs the first compressor sheet, where edits go straight from the boxes into one record that the
 * checks, the derived labels and the save all read. LoadData fills the boxes from a copy of that
 * record, which fires the same change handlers as typing does. The compressor type decides which
 * control methods are offered, so a type change refills the control list and then takes over its
 * selection. OnOK validates the units and the rated pressure before it moves to the second sheet.
 */
#include "measures/process/frmCMAirComp1.h"

#include "ui_frmCMAirComp1.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Compared exactly, including case, with the control list's text in OnControlSelected.
const QString kLoadUnload = QStringLiteral("Load/Unload");

float BoxValue(const QString& text)
{
    return static_cast<float>(SafeCDbl(text));
}

} // namespace

frmCMAirComp1::frmCMAirComp1()
    : EquipmentInputSheet(QStringLiteral("frmCMAirComp1")), m_ui(std::make_unique<Ui::frmCMAirComp1>())
{
    // The boxes exist only after this call, so everything that touches m_ui members must follow
    // it.
    m_ui->setupUi(this);
    BuildStandardFrame();
    m_cmdPreviousPage->setEnabled(false);
    m_cmdNextPage->setEnabled(false);
    m_ui->lblStorageWarning->hide();

    WatchKeys(m_ui->txtNumofUnits, KeyRule::Integer);
    WatchKeys(m_ui->txtStorageSize, KeyRule::Integer);
    WatchKeys(m_ui->txtPressure, KeyRule::Integer);
    WatchKeys(m_ui->txtAirFlow, KeyRule::Integer);
    WatchKeys(m_ui->txtBHP, KeyRule::Decimal);

    // An emptied box leaves the last number in the record. OnOK therefore tests the text of the
    // box and not m_record.NumUnits.
    connect(m_ui->txtNumofUnits, &QLineEdit::textChanged, this, [this](const QString& t) {
        DataChanged = true;
        if (!t.isEmpty())
            m_record.NumUnits = SafeCInt(t);
    });
    connect(m_ui->txtDescription, &QPlainTextEdit::textChanged, this, [this] {
        DataChanged = true;
        const QString t = m_ui->txtDescription->toPlainText();
        if (!t.isEmpty())
            m_record.Description = t;
    });
    auto text = [this](QLineEdit* box, QString AirCompRecord::*field) {
        connect(box, &QLineEdit::textChanged, this, [this, field](const QString& t) {
            DataChanged = true;
            if (!t.isEmpty())
                m_record.*field = t;
        });
    };
    text(m_ui->txtManufacturer, &AirCompRecord::CompManuf);
    text(m_ui->txtCompModel, &AirCompRecord::CompModel);
    connect(m_ui->txtStorageSize, &QLineEdit::textChanged, this, [this](const QString& t) {
        DataChanged = true;
        // Unlike the ratings below, an empty storage box counts as 0, so the storage warning is
        // worked out for no storage at all.
        m_record.CompStorage = t.isEmpty() ? 0.0f : BoxValue(t);
        UpdateStorageWarning();
    });
    connect(m_ui->txtPressure, &QLineEdit::textChanged, this, [this](const QString& t) {
        DataChanged = true;
        if (t.isEmpty())
            return;
        m_record.CompPressure = BoxValue(t);
        // Entering a rated pressure proposes it as the operating pressure,
        // which sheet 2 shows for correction; showing the stored one does not.
        if (!m_filling)
            m_record.OpPressure = m_record.CompPressure;
        ShowBhpPer100Acfm();
    });
    // Air flow and brake horsepower both feed the specific power, so they share one handler that
    // stores the value and refreshes the label. The member pointer selects the record field.
    auto rating = [this](QLineEdit* box, float AirCompRecord::*field) {
        connect(box, &QLineEdit::textChanged, this, [this, field](const QString& t) {
            DataChanged = true;
            if (t.isEmpty())
                return;
            m_record.*field = BoxValue(t);
            ShowBhpPer100Acfm();
        });
    };
    rating(m_ui->txtAirFlow, &AirCompRecord::CompAirFlow);
    rating(m_ui->txtBHP, &AirCompRecord::CompBHP);

    const auto changed = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(m_ui->cboCompStype, changed, this, [this](int) { OnTypeSelected(); });
    connect(m_ui->cboModel, changed, this, [this](int) { OnControlSelected(); });
    // Choosing the entry already chosen is an edit too.
    connect(m_ui->cboCompStype, &QComboBox::activated, this, [] { DataChanged = true; });
    connect(m_ui->cboModel, &QComboBox::activated, this, [] { DataChanged = true; });
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
frmCMAirComp1::~frmCMAirComp1() = default;

void frmCMAirComp1::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    ShowFirstSheet(iProjID, iSponID, iSiteID, iMeasID, QStringLiteral("Air Compressor"), m_ui->txtNumofUnits);
}

void frmCMAirComp1::LoadData()
{
    // Must be set before the pressure box is filled; otherwise the stored operating pressure would
    // be replaced by the rated one.
    m_filling = true;
    ShowSiteAndMeasureNames(m_ui->lblSiteName, m_ui->lblMeasureName, true);
    FillCompTypeList(m_ui->cboCompStype);
    LoadAirCompMeasure(m_measure.measID, m_record);
    // Copies: the change handlers write the record while the boxes fill.
    const AirCompRecord stored = m_record;
    m_ui->txtNumofUnits->setText(QString::number(stored.NumUnits));
    m_ui->txtDescription->setPlainText(stored.Description);
    m_ui->txtManufacturer->setText(stored.CompManuf);
    m_ui->txtCompModel->setText(stored.CompModel);
    // Stored types count from 1 and list positions from 0, so type 3 selects position 2. A type of
    // 0 or one beyond the end of the list selects nothing.
    const int type = stored.CompType >= 1 && stored.CompType <= m_ui->cboCompStype->count() ? stored.CompType - 1 : -1;
    m_ui->cboCompStype->setCurrentIndex(type);
    // Has to come after the type is selected, because a type change refills this list.
    SelectControlMethod(m_ui->cboModel, stored.CompControl);
    m_ui->txtStorageSize->setText(SingleText(stored.CompStorage));
    m_ui->txtPressure->setText(SingleText(stored.CompPressure));
    m_ui->txtAirFlow->setText(SingleText(stored.CompAirFlow));
    m_ui->txtBHP->setText(SingleText(stored.CompBHP));
    // Called directly because selecting the index a list already has sends no signal. The control
    // list and the storage warning are thus brought up to date in that case too.
    OnTypeSelected();
    m_filling = false;
}

void frmCMAirComp1::OnTypeSelected()
{
    const int position = m_ui->cboCompStype->currentIndex();
    // With no selection the position is -1, which stores type 0.
    m_record.CompType = static_cast<qint16>(position + 1);
    {
        // Refilling the list moves its current index, and each move would run OnControlSelected
        // and overwrite CompControl with a passing value. Signals stay blocked for the refill, and
        // the handler is then called once for the final selection.
        const QSignalBlocker block(m_ui->cboModel);
        FillControlMethodList(m_ui->cboModel, static_cast<qint16>(position),
                              static_cast<qint16>(m_record.CompControl - 1));
    }
    OnControlSelected();
}

void frmCMAirComp1::OnControlSelected()
{
    DataChanged = true;
    // Load/Unload has its own fixed number wherever it stands in the list. Other methods are
    // stored as position plus 1, and no selection gives 0.
    if (m_ui->cboModel->currentText() == kLoadUnload)
        m_record.CompControl = kControlLoadUnload;
    else
        m_record.CompControl = static_cast<qint16>(m_ui->cboModel->currentIndex() + 1);
    UpdateStorageWarning();
}

void frmCMAirComp1::ShowBhpPer100Acfm()
{
    float specific = 0.0f;
    // Guards the division; without a positive air flow the label shows 0.00. A compressor of 100
    // bhp delivering 400 acfm shows 25.00.
    if (m_record.CompAirFlow > 0)
        specific = m_record.CompBHP * 100.0f / m_record.CompAirFlow;
    m_ui->lblBHP1->setText(Format(static_cast<double>(specific), QStringLiteral("##0.00")));
}

void frmCMAirComp1::UpdateStorageWarning()
{
    const bool rotary = m_ui->cboCompStype->currentText().toLower().contains(QStringLiteral("rotary"));
    const bool loadUnload = m_ui->cboModel->currentText().toLower() == QStringLiteral("load/unload");
    // Storage below six times the air flow raises the warning for a rotary compressor under
    // load/unload control. At 500 the limit is 3000, and storage of exactly 3000 does not warn.
    m_ui->lblStorageWarning->setVisible(rotary && loadUnload && 6.0f * m_record.CompAirFlow > m_record.CompStorage);
}

bool frmCMAirComp1::CheckRatedPressure() const
{
    // Until both type and control method are chosen there is nothing to check against, so the
    // pressure passes.
    if (m_ui->cboCompStype->currentText().isEmpty() || m_ui->cboModel->currentText().isEmpty())
        return true;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT RatedPressure, HP FROM CompressorLib WHERE IDCompType = ? AND IDControlType = ?"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly,
            {QVariant(static_cast<int>(m_record.CompType)), QVariant(static_cast<int>(m_record.CompControl))});
    // Only the presence of a row for this type and control method matters; the selected columns
    // are not read. A combination the library does not list passes, and a listed one goes on to
    // the pressure window of its type.
    const bool inLibrary = !rs.Eof();
    rs.Close();
    if (!inLibrary)
        return true;
    return PressureInTypeWindow(m_record.CompType, m_record.CompPressure);
}

bool frmCMAirComp1::SaveSheet()
{
    // The 1 is this sheet's number; the second sheet passes 2 to the same function.
    return SaveMeasureRows([this] { SaveAirCompMeasure(m_measure.measID, m_record, 1); });
}

void frmCMAirComp1::OnOK()
{
    // An invalid unit count cannot be overridden, unlike the pressure below, where answering Yes
    // continues.
    if (SafeCInt(m_ui->txtNumofUnits->text()) <= 0) {
        Warn(QStringLiteral("You have entered an invalid Number of Units.  Please fix and try again."));
        m_ui->txtNumofUnits->setFocus();
        return;
    }
    if (!CheckRatedPressure()) {
        if (MsgBox(QStringLiteral("Your Pressure is invalid based on your Compressor Type and Control Method.")
                       + QStringLiteral("\n") + QStringLiteral("Continue?"),
                   vbExclamation | vbYesNo, kAppTitle)
            == vbNo) {
            m_ui->txtPressure->setFocus();
            return;
        }
    }
    GoToNextSheet(QStringLiteral("frmCMAirComp2"));
}
