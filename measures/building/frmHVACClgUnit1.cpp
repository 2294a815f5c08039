/*
 * Moves one HVACDetail row into the controls and back, with no record in between. LoadData follows
 * the measure's link to the row and keeps its ID in m_iDetailID, which SaveSheet needs for its
 * UPDATE, so loading must come before saving. Codes that start at 1 are shifted by one in both
 * directions, while the operation code is used as it is. The total tons are worked out for display
 * from the size and count boxes and are not stored.
 */
#include "measures/building/frmHVACClgUnit1.h"

#include "measures/building/BuildingPageHelpers.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/Utils.h"

#include "ui_frmHVACClgUnit1.h"

#include <algorithm>

namespace {

// A stored code as a list position: code - 1 (offset 1) or the code itself
// (offset 0); a position outside the list leaves it without a selection.
void SelectPosition(QComboBox* list, int position)
{
    // With 4 entries, position 3 selects the last one and position 4 clears the selection.
    list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
}

// The list position plus 1 as stored; 0 for nothing chosen.
qint16 CodeOf(const QComboBox* list)
{
    return static_cast<qint16>(list->currentIndex() + 1);
}

// Takes off the blank that SaveSheet appends to the texts; otherwise each load and save would make
// them one character longer.
QString Trimmed(const QVariant& value)
{
    return SafeCStr(value).trimmed();
}

} // namespace

frmHVACClgUnit1::frmHVACClgUnit1()
    : WizardSheet(QStringLiteral("frmHVACClgUnit1"), SheetKind::First), m_ui(std::make_unique<Ui::frmHVACClgUnit1>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();
    SetDefaultButton(m_cmdOK);
    // Cleared before the signals are connected, so this does not raise DataChanged.
    for (QComboBox* list : {m_ui->cmbEff, m_ui->cboEconoCycExist, m_ui->cboEconoCycNew})
        list->setCurrentIndex(-1);
    // Taken before the first change signal, so AcceptShortCount has an accepted text to work with
    // from the first keystroke.
    m_unitsText = m_ui->txtNumberofUnits->text();

    NumericKeyRule::Apply(m_ui->txtNumberofUnits, NumericKeyRule::Integer);
    NumericKeyRule::Apply(m_ui->txtSizeTons, NumericKeyRule::Decimal);
    // A rated efficiency is a number: a word typed here would be stored as 0.
    NumericKeyRule::Apply(m_ui->txtClgUnitEff, NumericKeyRule::Decimal);
    // The capacity (units times size) and the efficiency must be above 0 for the results.
    for (QLineEdit* box : {m_ui->txtNumberofUnits, m_ui->txtSizeTons, m_ui->txtClgUnitEff})
        MarkNeededAboveZero(box);

    // These boxes only raise the change flag. The size and count boxes get handlers of their own,
    // because the total depends on them.
    for (QLineEdit* box : {m_ui->txtManufacturer, m_ui->txtModelNumber, m_ui->txtSerialNumber, m_ui->txtClgUnitEff})
        connect(box, &QLineEdit::textChanged, this, [] { DataChanged = true; });
    connect(m_ui->txtSizeTons, &QLineEdit::textChanged, this, [this] {
        DataChanged = true;
        UpdateTotalTons();
    });
    connect(m_ui->txtNumberofUnits, &QLineEdit::textChanged, this, [this] {
        DataChanged = true;
        // A count that is refused does not reach the total.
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
    // Comes before LoadData, which selects in this list by position; in an empty list every
    // position is out of range and nothing would be selected.
    FillReferenceList(m_ui->cboClgSysType, FillCoolSystemTypeCombo);
    TakeMeasure(iProjID, iSponID, iSiteID, iMeasID);
    QString sheetText;
    try {
        sheetText = SheetOf(1);
    } catch (const ado::DbError&) {
        // If the sheet number cannot be read, the text is built from the count given for type -1,
        // so the sheet still opens with a complete heading.
        sheetText = QStringLiteral("Sheet 1 of ") + QString::number(SheetCountForMeasureType(-1));
    }
    ShowSheet(iProjID, iSponID, iSiteID, iMeasID, CoolingUnitsTitle(ProgramYear), sheetText, m_ui->txtManufacturer);
}

void frmHVACClgUnit1::LoadData()
{
    try {
        ShowSiteAndMeasureNames(m_ui->lblSiteName, m_ui->lblMeasureName, m_measure);

        // The measure row holds only a link. The equipment itself is in the HVACDetail row read
        // below, so the ID has to be fetched first.
        ado::Recordset link;
        link.Open(QStringLiteral("SELECT HVACDetail FROM HVACMeasure WHERE ID=?"), WorkingConnection,
                  ado::adOpenForwardOnly, ado::adLockReadOnly, {m_measure.measID});
        if (!link.Eof())
            m_iDetailID = SafeCInt(link["HVACDetail"].Value());
        link.Close();

        ado::Recordset rs;
        OpenRowToRead(rs, QStringLiteral("HVACDetail"), m_iDetailID);
        if (rs.Eof())
            return;
        m_ui->txtManufacturer->setText(Trimmed(rs["Manufacturer"].Value()));
        m_ui->txtModelNumber->setText(Trimmed(rs["ModelNum"].Value()));
        m_ui->txtSerialNumber->setText(Trimmed(rs["SerialNum"].Value()));
        m_ui->txtSizeTons->setText(Trimmed(rs["RatedCap"].Value()));
        m_ui->txtNumberofUnits->setText(Trimmed(rs["NumUnits"].Value()));
        m_ui->txtClgUnitEff->setText(Trimmed(rs["Efficiency"].Value()));
        // Codes that start at 1 lose 1 to become positions, so a stored 0 shows no selection.
        // Modulating is a position already and is passed unchanged.
        SelectPosition(m_ui->cmbEff, SafeCInt(rs["EffType"].Value()) - 1);
        SelectPosition(m_ui->cboClgSysType, SafeCInt(rs["UnitType"].Value()) - 1);
        SelectPosition(m_ui->cboModOnOff, SafeCInt(rs["Modulating"].Value()));
        SelectPosition(m_ui->cboEconoCycExist, SafeCInt(rs["EconoCycExist"].Value()) - 1);
        SelectPosition(m_ui->cboEconoCycNew, SafeCInt(rs["EconoCycNew"].Value()) - 1);
        rs.Close();
    } catch (const ado::DbError& e) {
        // An unreadable row leaves the controls as they are, and they are not saved.
        LoadFailed(QStringLiteral("The cooling units"), e.Description());
    }
    // setText sends no signal when the text stays the same, and the size is set while the count is
    // still the old one. This last call makes the total fit both boxes, also after a failed load.
    UpdateTotalTons();
}

bool frmHVACClgUnit1::SaveSheet()
{
    // With this blank a text left empty is stored as one blank, not as an empty string.
    const QString blank = QStringLiteral(" ");
    // The values are bound by position, so their order must match the question marks in the
    // UPDATE, with the row ID last for the WHERE. A new column has to be added at the same place
    // in both. For the operation, std::max turns no selection, -1, into 0.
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
    // The values were collected before this call, so the write does not read the controls again.
    return SaveMeasureRows(QStringLiteral("The cooling units"), [&] {
        WorkingConnection->Execute(
            QStringLiteral("UPDATE HVACDetail SET Manufacturer = ?, ModelNum = ?, SerialNum = ?, RatedCap = ?, "
                           "NumUnits = ?, Efficiency = ?, EffType = ?, UnitType = ?, Modulating = ?, "
                           "EconoCycExist = ?, EconoCycNew = ? WHERE ID = ?"),
            values);
    });
}

void frmHVACClgUnit1::UpdateTotalTons()
{
    const QString size = m_ui->txtSizeTons->text().trimmed();
    const QString count = m_ui->txtNumberofUnits->text().trimmed();
    // An empty box counts as 0, so the total shows 0 until both are filled. A size of 2.5 and a
    // count of 4 give 10.
    const double tons = (size.isEmpty() ? 0.0 : SafeCDbl(size)) * (count.isEmpty() ? 0 : SafeCInt(count));
    m_ui->lblTotalTons->setText(NumberText(tons));
}

void frmHVACClgUnit1::OnOK()
{
    GoToNextSheet(QStringLiteral("frmBuildingDef1"));
}
