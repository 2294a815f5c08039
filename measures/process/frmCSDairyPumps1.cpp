/*
 * Edits the existing and proposed vacuum pumps of a dairy measure. The constructor fills the code
 * lists and connects the controls to DataChanged, LoadData copies the stored record into them, and
 * SaveSheet collects them again. List choices travel as codes through SelectCode and SelectedCode,
 * so the order of the entries matters to stored measures. OnOK checks the required fields and
 * questions an unusual pairing of drive and pump type before showing the results sheet.
 */
#include "measures/process/frmCSDairyPumps1.h"

#include "ui_frmCSDairyPumps1.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QPushButton>

namespace {

constexpr int kPumpSizes = 14;
constexpr double kHoursPerDay = 24.0;
// The pump type code that OnOK accepts together with a variable speed drive without asking. It has
// to agree with the codes used by GetVacuumPumpTypeName.
constexpr qint32 kBlower = 3;

} // namespace

frmCSDairyPumps1::frmCSDairyPumps1()
    : EquipmentInputSheet(QStringLiteral("frmCSDairyPumps1")), m_ui(std::make_unique<Ui::frmCSDairyPumps1>())
{
    m_ui->setupUi(this);
    BuildStandardFrame(6240);
    SetFormSize(9450, 6900);
    m_cmdPreviousPage->setEnabled(false);
    m_cmdNextPage->setEnabled(false);

    // The lists, each starting on its first entry (filling them is no edit).
    const bool changed = DataChanged;
    // Turns a size code into the horsepower text of its entry. The three size lists share it, so a
    // code means the same size in each of them.
    const auto size = [](int code) { return NumberText(GetDairyPumpSizeHP(static_cast<qint16>(code))); };
    for (QComboBox* list : {m_ui->cboExPrimaryPumpSize, m_ui->cboExAdditionalPumpSize, m_ui->cboPrPrimaryPumpSize})
        FillCodeList(list, kPumpSizes, size);
    for (QComboBox* list : {m_ui->cboExTypeofMotor, m_ui->cboPrTypeofMotor})
        FillCodeList(list, 2, [](int code) { return GetDairyMotorTypeName(static_cast<qint16>(code)); });
    FillCodeList(m_ui->cboPrTypeofService, 3, [](int code) { return GetDairyServiceName(static_cast<qint16>(code)); });
    for (QComboBox* list : {m_ui->cboExVacuumType, m_ui->cboPrVacuumType})
        FillCodeList(list, 4, [](int code) { return GetVacuumPumpTypeName(code); });
    for (QComboBox* list : {m_ui->cboExPrimaryPumpSize, m_ui->cboExAdditionalPumpSize, m_ui->cboPrPrimaryPumpSize,
                            m_ui->cboPrTypeofMotor, m_ui->cboPrTypeofService})
        list->setCurrentIndex(0);
    // These three start with no entry chosen, unlike the lists above, so a motor or pump type is
    // not taken for granted before one is loaded or picked.
    m_ui->cboExTypeofMotor->setCurrentIndex(-1);
    m_ui->cboExVacuumType->setCurrentIndex(-1);
    m_ui->cboPrVacuumType->setCurrentIndex(-1);
    // DataChanged is put back to its earlier value, not simply cleared, so an edit already pending
    // elsewhere is not forgotten.
    DataChanged = changed;

    for (QLineEdit* box : {m_ui->txtExOperatingHours, m_ui->txtPrOperatingHours, m_ui->txtExAdditionPumpNum}) {
        WatchKeys(box, KeyRule::Integer);
        connect(box, &QLineEdit::textChanged, this, [] { DataChanged = true; });
    }
    // Only the two hours boxes are limited to 24. The number of additional pumps is a count and
    // has no such limit here.
    for (QLineEdit* box : {m_ui->txtExOperatingHours, m_ui->txtPrOperatingHours})
        WarnWhenAbove(box, kHoursPerDay,
                      QStringLiteral("Invalid input! Average Operating Hours cannot exceed 24 hours per day"));
    connect(m_ui->txtLocation, &QLineEdit::textChanged, this, [] { DataChanged = true; });
    connect(m_ui->txtDescription, &QPlainTextEdit::textChanged, this, [] { DataChanged = true; });
    // Finding the lists by type covers every combo box on the form, including one added later. It
    // must come after the lists are filled, or the filling itself would mark the data as changed.
    for (QComboBox* list : findChildren<QComboBox*>()) {
        connect(list, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [] { DataChanged = true; });
        connect(list, &QComboBox::activated, this, [] { DataChanged = true; });
    }
    connect(m_ui->chkASDinstalled, &QCheckBox::toggled, this, [] { DataChanged = true; });
}

frmCSDairyPumps1::~frmCSDairyPumps1() = default;

void frmCSDairyPumps1::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    ShowSheet(iProjID, iSponID, iSiteID, iMeasID, QStringLiteral("Dairy Pumps"), QStringLiteral("Sheet 1 of 3"),
              m_ui->txtLocation);
}

void frmCSDairyPumps1::LoadData()
{
    ShowSiteAndMeasureNames(m_ui->lblSiteName, m_ui->lblMeasureName, true);
    // The record starts from its defaults, so nothing of a previously shown measure is carried
    // into this one.
    m_record = DairyPumpRecord();
    LoadDairyPumpMeasure(m_measure.measID, m_record);
    const DairyPumpRecord& r = m_record;
    m_ui->txtLocation->setText(r.Location);
    m_ui->txtDescription->setPlainText(r.Description);
    m_ui->txtExOperatingHours->setText(NonZeroText(r.OpHoursPerDayE));
    m_ui->txtPrOperatingHours->setText(NonZeroText(r.OpHoursPerDayP));
    m_ui->txtExAdditionPumpNum->setText(NonZeroText(r.AddPumpNumE));
    SelectCode(m_ui->cboExPrimaryPumpSize, r.PrimPumpSizeE);
    SelectCode(m_ui->cboPrPrimaryPumpSize, r.PrimPumpSizeP);
    SelectCode(m_ui->cboExTypeofMotor, r.PrimTypeofMotorE);
    SelectCode(m_ui->cboPrTypeofMotor, r.PrimTypeofMotorP);
    SelectCode(m_ui->cboExVacuumType, r.VacuumTypeE);
    SelectCode(m_ui->cboPrVacuumType, r.VacuumTypeP);
    SelectCode(m_ui->cboExAdditionalPumpSize, r.AddPumpSizeE);
    SelectCode(m_ui->cboPrTypeofService, r.AddTypeofServiceP);
    // Only the value 1 ticks the box. SaveSheet writes 1 or 0, so these are the two values a saved
    // sheet can hold.
    m_ui->chkASDinstalled->setChecked(r.PrimASDInstalledP == 1);
}

bool frmCSDairyPumps1::SaveSheet()
{
    DairyPumpRecord& r = m_record;
    // The numbers are read into local variables first. If one is refused, the method returns
    // before m_record has been changed at all, and no rows are written.
    qint16 hoursE = 0;
    qint16 hoursP = 0;
    qint16 count = 0;
    // A figure beyond the column's range is refused, not stored as another number.
    if (!QuantityInRange(m_ui->txtExOperatingHours->text(), hoursE)
        || !QuantityInRange(m_ui->txtPrOperatingHours->text(), hoursP)
        || !QuantityInRange(m_ui->txtExAdditionPumpNum->text(), count))
        return false;
    r.Location = SafeCStr(m_ui->txtLocation->text());
    r.Description = SafeCStr(m_ui->txtDescription->toPlainText());
    r.OpHoursPerDayE = hoursE;
    r.OpHoursPerDayP = hoursP;
    r.AddPumpNumE = count;
    r.PrimPumpSizeE = SelectedCode(m_ui->cboExPrimaryPumpSize);
    r.PrimPumpSizeP = SelectedCode(m_ui->cboPrPrimaryPumpSize);
    r.PrimTypeofMotorE = SelectedCode(m_ui->cboExTypeofMotor);
    r.PrimTypeofMotorP = SelectedCode(m_ui->cboPrTypeofMotor);
    r.VacuumTypeE = SelectedCode(m_ui->cboExVacuumType);
    r.VacuumTypeP = SelectedCode(m_ui->cboPrVacuumType);
    r.AddPumpSizeE = SelectedCode(m_ui->cboExAdditionalPumpSize);
    r.AddTypeofServiceP = SelectedCode(m_ui->cboPrTypeofService);
    r.PrimASDInstalledP = m_ui->chkASDinstalled->isChecked() ? 1 : 0;
    // The function passed on reads m_record when it runs, so all fields have to be assigned before
    // this call.
    return SaveMeasureRows([this] { SaveDairyPumpMeasure(m_measure.measID, m_record); });
}

void frmCSDairyPumps1::OnOK()
{
    if (!CheckRequiredFields(this))
        return;
    // A code above 0 means that a pump type is chosen; without one there is nothing to compare.
    // With the drive ticked, code 2 brings up the question while code 3 passes. Answering No keeps
    // the user on this sheet, and any other answer continues.
    const qint32 vacuum = SelectedCode(m_ui->cboPrVacuumType);
    if (vacuum > 0 && m_ui->chkASDinstalled->isChecked() && vacuum != kBlower) {
        if (MsgBox(QStringLiteral("Variable speed drives are typically installed with Blower pumps not ")
                       + GetVacuumPumpTypeName(vacuum) + QStringLiteral(" pumps.") + QStringLiteral("\n")
                       + QStringLiteral("Would you like to continue anyway?"),
                   vbCritical | vbYesNo, kAppTitle)
            == vbNo)
            return;
    }
    ShowNextSheet(QStringLiteral("frmCSDairyPumps2"));
}
