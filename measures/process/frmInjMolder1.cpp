/*
 * Edits the existing and the proposed injection molding machines of a measure side by side.
 * Controls ending in _0 belong to the existing machine and those ending in _1 to the proposed one,
 * whose record fields start with Prop. LoadData fills the controls from m_record, SaveSheet reads
 * them back and writes the rows, and OnOK leads to the results sheet. Edits are noted in
 * DataChanged.
 */
#include "measures/process/frmInjMolder1.h"

#include "ui_frmInjMolder1.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QPushButton>

namespace {

constexpr int kMachineTypes = 4;
// The hours of a year of 365 days: 24 * 365 = 8760.
constexpr double kHoursPerYear = 8760.0;

} // namespace

frmInjMolder1::frmInjMolder1()
    : EquipmentInputSheet(QStringLiteral("frmInjMolder1")), m_ui(std::make_unique<Ui::frmInjMolder1>())
{
    m_ui->setupUi(this);
    BuildStandardFrame(5880);
    SetFormSize(9450, 6600);
    m_cmdPreviousPage->setEnabled(false);
    m_cmdNextPage->setEnabled(false);

    // Both type lists start on their first entry (filling them is no edit).
    const bool changed = DataChanged;
    for (QComboBox* list : {m_ui->cboMachineType_0, m_ui->cboMachineType_1}) {
        FillCodeList(list, kMachineTypes, [](int code) { return GetMachineTypeName(static_cast<qint16>(code)); });
        list->setCurrentIndex(0);
        // Qt sends activated only when the user picks an entry, not when code sets the index.
        // Selecting the stored type in LoadData therefore does not count as an edit through this
        // connection.
        connect(list, &QComboBox::activated, this, [] { DataChanged = true; });
    }
    // The earlier value is restored instead of false, so a change that was already pending stays
    // marked.
    DataChanged = changed;

    // All text boxes on the form are found by type, so a box added to the form later is watched as
    // well. This has to follow setupUi, which creates them.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        connect(box, &QLineEdit::textChanged, this, [] { DataChanged = true; });
    // These boxes hold numbers and accept integer keys only. Manufacturer, model and serial number
    // are left out because they are free text.
    for (QLineEdit* box :
         {m_ui->txtQtyMachine_0, m_ui->txtQtyMachine_1, m_ui->txtMachCapacity_0, m_ui->txtMachCapacity_1,
          m_ui->txtAverageRate_0, m_ui->txtAverageRate_1, m_ui->txtAnnOperating_0, m_ui->txtAnnOperating_1})
        WatchKeys(box, KeyRule::Integer);
    for (QLineEdit* box : {m_ui->txtAnnOperating_0, m_ui->txtAnnOperating_1})
        WarnWhenAbove(box, kHoursPerYear,
                      QStringLiteral("Invalid input! Annual Operating Hours cannot exceed 8760 hours per year!"));
}

frmInjMolder1::~frmInjMolder1() = default;

void frmInjMolder1::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    ShowSheet(iProjID, iSponID, iSiteID, iMeasID, QStringLiteral("High Efficiency Injection Molders"),
              QStringLiteral("Sheet 1 of 1"), m_ui->txtManufacturer_0);
}

void frmInjMolder1::LoadData()
{
    ShowSiteAndMeasureNames(m_ui->lblSiteName, m_ui->lblMeasureName, true);
    LoadInjMolderMeasure(m_measure.measID, m_record);
    const InjMolderRecord& r = m_record;
    m_ui->txtManufacturer_0->setText(r.Manufacturer);
    m_ui->txtManufacturer_1->setText(r.PropManufacturer);
    m_ui->txtModelNum_0->setText(r.ModelNum);
    m_ui->txtModelNum_1->setText(r.PropModelNum);
    m_ui->txtSerialNum_0->setText(r.SerialNum);
    m_ui->txtSerialNum_1->setText(r.PropSerialNum);
    m_ui->txtQtyMachine_0->setText(QString::number(r.QtyMachine));
    m_ui->txtQtyMachine_1->setText(QString::number(r.PropQtyMachine));
    // The types are selected by their stored code, using the lists filled in the constructor.
    // SaveSheet reads the same codes back with SelectedCode.
    SelectCode(m_ui->cboMachineType_0, r.Type);
    SelectCode(m_ui->cboMachineType_1, r.PropType);
    m_ui->txtMachCapacity_0->setText(NumberText(r.Capacity));
    m_ui->txtMachCapacity_1->setText(NumberText(r.PropCapacity));
    m_ui->txtAverageRate_0->setText(NumberText(r.ProductionRate));
    m_ui->txtAverageRate_1->setText(NumberText(r.PropProductionRate));
    m_ui->txtAnnOperating_0->setText(NumberText(r.OpHours));
    m_ui->txtAnnOperating_1->setText(NumberText(r.PropOpHours));
}

bool frmInjMolder1::SaveSheet()
{
    InjMolderRecord& r = m_record;
    // Both quantities are checked before any field is assigned. If the proposed quantity is
    // refused, the existing one has not reached the record either, so m_record stays as it was.
    qint16 qtyE = 0;
    qint16 qtyP = 0;
    // A quantity beyond the column's range is refused, not stored as another number.
    if (!QuantityInRange(m_ui->txtQtyMachine_0->text(), qtyE) || !QuantityInRange(m_ui->txtQtyMachine_1->text(), qtyP))
        return false;
    r.Manufacturer = SafeCStrOrSpace(m_ui->txtManufacturer_0->text());
    r.PropManufacturer = SafeCStrOrSpace(m_ui->txtManufacturer_1->text());
    r.ModelNum = SafeCStrOrSpace(m_ui->txtModelNum_0->text());
    r.PropModelNum = SafeCStrOrSpace(m_ui->txtModelNum_1->text());
    r.SerialNum = SafeCStrOrSpace(m_ui->txtSerialNum_0->text());
    r.PropSerialNum = SafeCStrOrSpace(m_ui->txtSerialNum_1->text());
    r.QtyMachine = qtyE;
    r.PropQtyMachine = qtyP;
    r.Type = SelectedCode(m_ui->cboMachineType_0);
    r.PropType = SelectedCode(m_ui->cboMachineType_1);
    // Capacity, rate and hours are held as doubles and need no range check for a small integer
    // column, unlike the quantities.
    r.Capacity = SafeCDbl(m_ui->txtMachCapacity_0->text());
    r.PropCapacity = SafeCDbl(m_ui->txtMachCapacity_1->text());
    r.ProductionRate = SafeCDbl(m_ui->txtAverageRate_0->text());
    r.PropProductionRate = SafeCDbl(m_ui->txtAverageRate_1->text());
    r.OpHours = SafeCDbl(m_ui->txtAnnOperating_0->text());
    r.PropOpHours = SafeCDbl(m_ui->txtAnnOperating_1->text());
    // The function passed on saves m_record as it stands when it runs, which is why every field is
    // assigned first. Its outcome is returned to the caller.
    return SaveMeasureRows([this] { SaveInjMolderMeasure(m_measure.measID, m_record); });
}

// This sheet makes no checks of its own at this point. The limits on keys and hours act while the
// user types, and the quantity check belongs to SaveSheet.
void frmInjMolder1::OnOK()
{
    GoToNextSheet(QStringLiteral("frmInjMolder2"));
}
