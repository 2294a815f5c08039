// Sheet 2 of the lighting controls wizard: the fixtures and hours of each line item.
#include "measures/lighting/frmLightingControl2.h"

#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "measures/lighting/LightingSave.h"

#include "ado/Ado.h"

#include "ui_frmLightingControl2.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

// Edits the fixtures and hours of the lighting control line items, all kept on the existing side.
// How the new hours are entered depends on the control type: an occupancy sensor takes a space
// type from a list, other types take typed hours. ShowLineItemFields looks up the type, switches
// the input and has the list select the stored space type; a pick then goes through
// OnSpaceTypePicked into the line item and its grid cell.
constexpr int kGridColumns = 10;

} // namespace

frmLightingControl2::frmLightingControl2()
    : LightingEquipmentPage(QStringLiteral("frmLightingControl2"), QStringLiteral("frmLightingControl1")),
      m_ui(std::make_unique<Ui::frmLightingControl2>())
{
    m_ui->setupUi(this);
    FixtureCascade::Options options;
    options.alwaysReselect = true;
    SetUpEquipmentSheet({QStringLiteral("Previous Op Hours"), QStringLiteral("New Op Hours")}, options);
    ShowNewHoursInput(m_iControlType);
    // Connected after the first ShowNewHoursInput, so filling the list there cannot set
    // DataChanged.
    connect(m_ui->cmbSpaceType, &QComboBox::currentIndexChanged, this, [this] { OnSpaceTypePicked(); });
}

frmLightingControl2::~frmLightingControl2() = default;

bool frmLightingControl2::LineItemInUse(const LightingLineItem& item) const
{
    return ControlLineItemInUse(item);
}

void frmLightingControl2::LoadData()
{
    const int widths[kGridColumns] = {0, 725, 1820, 700, 1100, 700, 700, 700, 900, 900};
    for (int column = 1; column < kGridColumns; ++column)
        Grid()->setColumnWidth(column, TwipsToPixels(widths[column]));
    LoadControlLineItems(m_measure.measID, LineItems);
    LoadControlCustomFixtures(m_measure.measID, CustomFixtures);
}

// The base fills the row first, then the new hours are added. A line item without a row of its own
// gets no cell.
void frmLightingControl2::UpdateGridRow(qint16 n)
{
    LightingEquipmentPage::UpdateGridRow(n);
    if (n < 1 || n > kLightingLineItems || RowOf(n) < 1)
        return;
    const LightingLineItem& item = LineItems[n];
    // Looked up by line item and measure, as in ShowLineItemFields, so the grid and the input
    // follow the same type.
    const bool sensor = GetLightingControlType(n, m_measure.measID) == kOccupancySensorType;
    SetGridCell(n, kColNewHours, Format(ControlNewHours(item, sensor), QStringLiteral("#,##0")));
}

void frmLightingControl2::ShowLineItemFields(const LightingLineItem& item)
{
    m_ui->txtPreviousOpHours->setText(SafeCStr(item.OpHours[kExistingSide]));
    m_ui->txtNewOpHours->setText(SafeCStr(item.OpHoursP));
    // The type as stored decides, not the one in memory.
    m_iControlType = GetLightingControlType(iCurLineItem, m_measure.measID);
    // Has to come after the type is looked up and before the test below: for a sensor it refills
    // the list and selects this line item's space type, which is the index the test reads.
    ShowNewHoursInput(m_iControlType);
    // An occupancy sensor without a space type keeps its previous hours.
    if (m_iControlType == kOccupancySensorType && m_ui->cmbSpaceType->currentIndex() < 0)
        SetGridCell(iCurLineItem, kColNewHours, SafeCStr(SafeCLng(ControlNewHours(item, true))));
}

void frmLightingControl2::ShowNewHoursInput(qint16 controlType)
{
    const bool sensor = controlType == kOccupancySensorType;
    m_ui->lblNewOpHours->setText(sensor ? QStringLiteral("Space Type") : QStringLiteral("New Op Hours"));
    m_ui->txtNewOpHours->setVisible(!sensor);
    m_ui->cmbSpaceType->setVisible(sensor);
    if (sensor)
        FillSpaceTypeList();
}

void frmLightingControl2::FillSpaceTypeList()
{
    QComboBox* list = m_ui->cmbSpaceType;
    {
        // Adding the first entry to an empty combo box makes it current. Unblocked, that would run
        // OnSpaceTypePicked and overwrite the line item's space type with the first ID.
        const QSignalBlocker blocker(list);
        list->clear();
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT ID, Description FROM LightingSpaceTypes ORDER BY ID"), WorkingConnection);
        for (; !rs.Eof(); rs.MoveNext())
            list->addItem(SafeCStr(rs.Value(QStringLiteral("Description"))),
                          QVariant(SafeCInt(rs.Value(QStringLiteral("ID")))));
        // Undoes the automatic choice of the first entry.
        list->setCurrentIndex(-1);
        list->setEditText(QString());
    }
    // The line item's own space type, found by its ID; none for 0 or an ID
    // the list does not hold.
    const bool shown = iCurLineItem >= 1 && iCurLineItem <= kLightingLineItems;
    const qint16 spaceType = shown ? LineItems[iCurLineItem].SpaceTypeID : qint16(0);
    const int position = spaceType > 0 ? list->findData(QVariant(spaceType)) : -1;
    // The blocker has ended, so this selection does run OnSpaceTypePicked, which stores the same
    // ID again and refreshes the new hours cell. With no match the index stays at -1 and
    // ShowLineItemFields fills the cell.
    if (position >= 0)
        list->setCurrentIndex(position);
}

void frmLightingControl2::OnSpaceTypePicked()
{
    DataChanged = true;
    QComboBox* list = m_ui->cmbSpaceType;
    // Losing the selection leaves the stored space type as it was.
    if (list->currentIndex() < 0 || iCurLineItem < 1 || iCurLineItem > kLightingLineItems)
        return;
    LightingLineItem& item = LineItems[iCurLineItem];
    // Stores the ID kept as the entry's data, not its position, which need not match.
    item.SpaceTypeID = SafeCInt(list->currentData());
    // The hours shown follow the space type; a space type without a usage
    // factor leaves them at the previous hours.
    SetGridCell(iCurLineItem, kColNewHours, SafeCStr(SafeCLng(ControlNewHours(item, true))));
}

bool frmLightingControl2::SaveSide()
{
    return SaveEquipmentSheet(this, m_measure.measID, kExistingSide, LineItems, CustomFixtures, true);
}
