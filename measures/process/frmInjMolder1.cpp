#include "measures/process/frmInjMolder1.h"

#include "ui_frmInjMolder1.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/GuidedEntry.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QPointer>
#include <QPushButton>

namespace {

constexpr int kMachineTypes = 4;
constexpr double kHoursPerYear = 8760.0;

qint16 Code(const QComboBox* list)
{
    return static_cast<qint16>(list->currentIndex() + 1);
}

void Select(QComboBox* list, qint16 code)
{
    list->setCurrentIndex(code >= 1 && code <= list->count() ? code - 1 : -1);
}

} // namespace

frmInjMolder1::frmInjMolder1()
    : MotorInputSheet(QStringLiteral("frmInjMolder1")), m_ui(std::make_unique<Ui::frmInjMolder1>())
{
    m_ui->setupUi(this);
    BuildStandardFrame(5880);
    SetFormSize(9450, 6600);
    m_cmdPreviousPage->setEnabled(false);
    m_cmdNextPage->setEnabled(false);

    // Both type lists start on their first entry (filling them is no edit).
    const bool changed = DataChanged;
    for (QComboBox* list : {m_ui->cboMachineType_0, m_ui->cboMachineType_1}) {
        list->clear();
        for (int code = 1; code <= kMachineTypes; ++code)
            list->addItem(GetMachineTypeName(static_cast<qint16>(code)));
        list->setCurrentIndex(0);
        connect(list, &QComboBox::activated, this, [] { DataChanged = true; });
    }
    DataChanged = changed;

    for (QLineEdit* box : findChildren<QLineEdit*>())
        connect(box, &QLineEdit::textChanged, this, [] { DataChanged = true; });
    for (QLineEdit* box : {m_ui->txtQtyMachine_0, m_ui->txtQtyMachine_1, m_ui->txtMachCapacity_0,
                           m_ui->txtMachCapacity_1, m_ui->txtAverageRate_0, m_ui->txtAverageRate_1,
                           m_ui->txtAnnOperating_0, m_ui->txtAnnOperating_1})
        WatchKeys(box, KeyRule::Integer);
    for (QLineEdit* box : {m_ui->txtAnnOperating_0, m_ui->txtAnnOperating_1})
        connect(box, &QLineEdit::editingFinished, this, [this, box] { WarnAboveYearHours(box); });
}

frmInjMolder1::~frmInjMolder1() = default;

void frmInjMolder1::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    m_projID = iProjID;
    m_sponID = iSponID;
    m_siteID = iSiteID;
    m_measID = iMeasID;
    SetFormHeader(this, QStringLiteral("High Efficiency Injection Molders"), QStringLiteral("Sheet 1 of 1"));
    const bool changed = DataChanged;
    LoadData();
    DataChanged = changed;
    ShowForm(this);
    repaint();
    m_ui->txtManufacturer_0->setFocus();
    if (EntryMethod == 1) {
        QPointer<frmInjMolder1> self(this);
        if (StepThroughForm(this) == 1 && self && !IsUnloading())
            OnOK();
    }
}

void frmInjMolder1::LoadData()
{
    const QString site = RowName(QStringLiteral("Site"), m_siteID);
    if (!site.isEmpty())
        m_ui->lblSiteName->setText(site);
    const QString measure = RowName(QStringLiteral("Measure"), m_measID);
    if (!measure.isEmpty())
        m_ui->lblMeasureName->setText(measure);
    LoadInjMolderMeasure(m_measID, m_record);
    const InjMolderRecord& r = m_record;
    m_ui->txtManufacturer_0->setText(r.Manufacturer);
    m_ui->txtManufacturer_1->setText(r.PropManufacturer);
    m_ui->txtModelNum_0->setText(r.ModelNum);
    m_ui->txtModelNum_1->setText(r.PropModelNum);
    m_ui->txtSerialNum_0->setText(r.SerialNum);
    m_ui->txtSerialNum_1->setText(r.PropSerialNum);
    m_ui->txtQtyMachine_0->setText(QString::number(r.QtyMachine));
    m_ui->txtQtyMachine_1->setText(QString::number(r.PropQtyMachine));
    Select(m_ui->cboMachineType_0, r.Type);
    Select(m_ui->cboMachineType_1, r.PropType);
    m_ui->txtMachCapacity_0->setText(NumberText(r.Capacity));
    m_ui->txtMachCapacity_1->setText(NumberText(r.PropCapacity));
    m_ui->txtAverageRate_0->setText(NumberText(r.ProductionRate));
    m_ui->txtAverageRate_1->setText(NumberText(r.PropProductionRate));
    m_ui->txtAnnOperating_0->setText(NumberText(r.OpHours));
    m_ui->txtAnnOperating_1->setText(NumberText(r.PropOpHours));
}

void frmInjMolder1::ReloadSheet()
{
    LoadData();
}

void frmInjMolder1::WarnAboveYearHours(QLineEdit* box)
{
    if (SafeCDbl(box->text()) > kHoursPerYear) {
        MsgBox(QStringLiteral("Invalid input! Annual Operating Hours cannot exceed 8760 hours per year!"),
               vbCritical | vbOKOnly, kAppTitle);
        box->setFocus();
    }
}

bool frmInjMolder1::SaveSheet()
{
    InjMolderRecord& r = m_record;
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
    r.Type = Code(m_ui->cboMachineType_0);
    r.PropType = Code(m_ui->cboMachineType_1);
    r.Capacity = SafeCDbl(m_ui->txtMachCapacity_0->text());
    r.PropCapacity = SafeCDbl(m_ui->txtMachCapacity_1->text());
    r.ProductionRate = SafeCDbl(m_ui->txtAverageRate_0->text());
    r.PropProductionRate = SafeCDbl(m_ui->txtAverageRate_1->text());
    r.OpHours = SafeCDbl(m_ui->txtAnnOperating_0->text());
    r.PropOpHours = SafeCDbl(m_ui->txtAnnOperating_1->text());
    const bool missing = !GetMissingRequiredFields(this).isEmpty();
    return SaveInTransaction([this, missing] {
        SaveInjMolderMeasure(m_measID, m_record);
        UpdateMissingData(FormName(), m_measID, 5, missing);
    });
}

void frmInjMolder1::SaveData()
{
    SaveSheet();
}

void frmInjMolder1::OnOK()
{
    if (!CheckRequiredFields(this))
        return;
    if (!SaveSheet())
        return;
    SaveFormCenter(this, false);
    Page* next = GetForm(QStringLiteral("frmInjMolder2"));
    if (!next)
        return;
    ShowForm(next);
    PushForm(this);
    hide();
    next->DoFormDisplay(m_projID, m_sponID, m_siteID, m_measID);
}
