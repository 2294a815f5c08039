#include "measures/building/frmHVACClgUnit1.h"

#include "measures/building/BuildingPageHelpers.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/GuidedEntry.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"

#include "ui_frmHVACClgUnit1.h"

#include <QPointer>

#include <algorithm>

namespace {

// A stored code as a list position: code - 1 (offset 1) or the code itself
// (offset 0); a position outside the list leaves it without a selection.
void SelectPosition(QComboBox* list, int position)
{
    list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
}

// The list position plus 1 as stored; 0 for nothing chosen.
qint16 CodeOf(const QComboBox* list)
{
    return static_cast<qint16>(list->currentIndex() + 1);
}

QString Trimmed(const QVariant& value)
{
    return SafeCStr(value).trimmed();
}

} // namespace

frmHVACClgUnit1::frmHVACClgUnit1()
    : Page(QStringLiteral("frmHVACClgUnit1")), m_ui(std::make_unique<Ui::frmHVACClgUnit1>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();
    SetDefaultButton(m_cmdOK);
    for (QComboBox* list : {m_ui->cmbEff, m_ui->cboEconoCycExist, m_ui->cboEconoCycNew})
        list->setCurrentIndex(-1);
    m_unitsText = m_ui->txtNumberofUnits->text();

    NumericKeyRule::Apply(m_ui->txtNumberofUnits, NumericKeyRule::Integer);
    NumericKeyRule::Apply(m_ui->txtSizeTons, NumericKeyRule::Decimal);
    // A rated efficiency is a number: a word typed here would be stored as 0.
    NumericKeyRule::Apply(m_ui->txtClgUnitEff, NumericKeyRule::Decimal);

    for (QLineEdit* box : {m_ui->txtManufacturer, m_ui->txtModelNumber, m_ui->txtSerialNumber, m_ui->txtClgUnitEff})
        connect(box, &QLineEdit::textChanged, this, [] { DataChanged = true; });
    connect(m_ui->txtSizeTons, &QLineEdit::textChanged, this, [this] {
        DataChanged = true;
        UpdateTotalTons();
    });
    connect(m_ui->txtNumberofUnits, &QLineEdit::textChanged, this, [this] {
        DataChanged = true;
        if (AcceptShortCount(m_ui->txtNumberofUnits, m_unitsText))
            UpdateTotalTons();
    });
    for (QComboBox* list :
         {m_ui->cboClgSysType, m_ui->cmbEff, m_ui->cboModOnOff, m_ui->cboEconoCycExist, m_ui->cboEconoCycNew})
        connect(list, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [] { DataChanged = true; });
}

frmHVACClgUnit1::~frmHVACClgUnit1() = default;

void frmHVACClgUnit1::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    const bool changed = DataChanged;
    m_iProjID = iProjID;
    m_iSponID = iSponID;
    m_iSiteID = iSiteID;
    m_iMeasID = iMeasID;
    try {
        FillCoolSystemTypeCombo(m_ui->cboClgSysType);
    } catch (const ado::DbError&) {
        // The list stays as filled so far.
    }
    m_ui->cboClgSysType->setCurrentIndex(-1);
    qint16 sheets = 0;
    try {
        sheets = SheetCountForMeasureType(GetMeasureTypeID(iMeasID));
    } catch (const ado::DbError&) {
        sheets = SheetCountForMeasureType(-1);
    }
    SetFormHeader(this, CoolingUnitsTitle(ProgramYear), QStringLiteral("Sheet 1 of ") + QString::number(sheets));
    LoadCoolingUnitData();
    DataChanged = changed;
    ShowForm(this);
    repaint();
    m_ui->txtManufacturer->setFocus();
    if (EntryMethod == 1) {
        QPointer<frmHVACClgUnit1> self(this);
        if (StepThroughForm(this) == 1 && self && !IsUnloading())
            OnOK();
    }
}

void frmHVACClgUnit1::LoadData()
{
    LoadCoolingUnitData();
}

void frmHVACClgUnit1::LoadCoolingUnitData()
{
    try {
        ado::Recordset site;
        site.Open(QStringLiteral("SELECT Name FROM Site WHERE ID=?"), WorkingConnection, ado::adOpenForwardOnly,
                  ado::adLockReadOnly, {m_iSiteID});
        if (!site.Eof())
            SetFittedText(m_ui->lblSiteName, SafeCStr(site["Name"].Value()));
        site.Close();
        ado::Recordset measure;
        measure.Open(QStringLiteral("SELECT Name FROM Measure WHERE ID=?"), WorkingConnection, ado::adOpenForwardOnly,
                     ado::adLockReadOnly, {m_iMeasID});
        if (!measure.Eof())
            SetFittedText(m_ui->lblMeasureName, SafeCStr(measure["Name"].Value()));
        measure.Close();

        ado::Recordset link;
        link.Open(QStringLiteral("SELECT HVACDetail FROM HVACMeasure WHERE ID=?"), WorkingConnection,
                  ado::adOpenForwardOnly, ado::adLockReadOnly, {m_iMeasID});
        if (!link.Eof())
            m_iDetailID = SafeCInt(link["HVACDetail"].Value());
        link.Close();

        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM HVACDetail WHERE ID=?"), WorkingConnection, ado::adOpenForwardOnly,
                ado::adLockReadOnly, {m_iDetailID});
        if (rs.Eof())
            return;
        m_ui->txtManufacturer->setText(Trimmed(rs["Manufacturer"].Value()));
        m_ui->txtModelNumber->setText(Trimmed(rs["ModelNum"].Value()));
        m_ui->txtSerialNumber->setText(Trimmed(rs["SerialNum"].Value()));
        m_ui->txtSizeTons->setText(Trimmed(rs["RatedCap"].Value()));
        m_ui->txtNumberofUnits->setText(Trimmed(rs["NumUnits"].Value()));
        m_ui->txtClgUnitEff->setText(Trimmed(rs["Efficiency"].Value()));
        SelectPosition(m_ui->cmbEff, SafeCInt(rs["EffType"].Value()) - 1);
        SelectPosition(m_ui->cboClgSysType, SafeCInt(rs["UnitType"].Value()) - 1);
        SelectPosition(m_ui->cboModOnOff, SafeCInt(rs["Modulating"].Value()));
        SelectPosition(m_ui->cboEconoCycExist, SafeCInt(rs["EconoCycExist"].Value()) - 1);
        SelectPosition(m_ui->cboEconoCycNew, SafeCInt(rs["EconoCycNew"].Value()) - 1);
        rs.Close();
    } catch (const ado::DbError&) {
        // An unreadable row leaves the controls as they are.
    }
    UpdateTotalTons();
}

bool frmHVACClgUnit1::SaveCoolingUnitData()
{
    const bool missing = !GetMissingRequiredFields(this).isEmpty();
    const QString blank = QStringLiteral(" ");
    const QVariantList values = {
        m_ui->txtManufacturer->text() + blank,
        m_ui->txtModelNumber->text() + blank,
        m_ui->txtSerialNumber->text() + blank,
        SafeCDbl(m_ui->txtSizeTons->text()),
        SafeCInt(m_ui->txtNumberofUnits->text()),
        SafeCDbl(m_ui->txtClgUnitEff->text()),
        CodeOf(m_ui->cmbEff),
        CodeOf(m_ui->cboClgSysType),
        static_cast<qint16>(std::max(0, m_ui->cboModOnOff->currentIndex())),
        CodeOf(m_ui->cboEconoCycExist),
        CodeOf(m_ui->cboEconoCycNew),
        m_iDetailID,
    };
    return SaveRowsAtomically(QStringLiteral("The cooling units"), [&] {
        WorkingConnection->Execute(
            QStringLiteral("UPDATE HVACDetail SET Manufacturer = ?, ModelNum = ?, SerialNum = ?, RatedCap = ?, "
                           "NumUnits = ?, Efficiency = ?, EffType = ?, UnitType = ?, Modulating = ?, "
                           "EconoCycExist = ?, EconoCycNew = ? WHERE ID = ?"),
            values);
        UpdateMissingData(FormName(), m_iMeasID, 5, missing);
    });
}

void frmHVACClgUnit1::SaveData()
{
    SaveCoolingUnitData();
}

void frmHVACClgUnit1::UpdateTotalTons()
{
    const QString size = m_ui->txtSizeTons->text().trimmed();
    const QString count = m_ui->txtNumberofUnits->text().trimmed();
    const double tons = (size.isEmpty() ? 0.0 : SafeCDbl(size)) * (count.isEmpty() ? 0 : SafeCInt(count));
    m_ui->lblTotalTons->setText(NumberText(tons));
}

void frmHVACClgUnit1::OnOK()
{
    if (!CheckRequiredFields(this))
        return;
    if (!SaveCoolingUnitData())
        return;
    SaveFormCenter(this, false);
    Page* next = GetForm(QStringLiteral("frmBuildingDef1"));
    if (!next)
        return;
    ShowForm(next);
    PushForm(this);
    hide();
    next->DoFormDisplay(m_iProjID, m_iSponID, m_iSiteID, m_iMeasID);
}

void frmHVACClgUnit1::OnCancel()
{
    const qint16 measID = m_iMeasID;
    SaveFormCenter(this, false);
    GoBack(this);
    if ((SubmittalLevel == 1 || SubmittalLevel == 2) && IsPageRegistered(QStringLiteral("frmMeasureData1"))) {
        if (Page* measurePage = GetForm(QStringLiteral("frmMeasureData1")))
            measurePage->DoFormDisplayID(measID);
    }
}

void frmHVACClgUnit1::OnSave()
{
    if (!SaveCoolingUnitData() || !SaveProjectOrReport())
        return;
    LoadCoolingUnitData();
}

void frmHVACClgUnit1::OnMainPage()
{
    if (!SaveCoolingUnitData())
        return;
    SaveFormCenter(this, false);
    GoMainPage(this);
}
