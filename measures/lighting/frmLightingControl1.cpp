// Sheet 1 of the lighting controls wizard.
#include "measures/lighting/frmLightingControl1.h"

#include "data/DatabaseFuncs.h"

#include "ui_frmLightingControl1.h"

namespace {

// Fits the lighting controls measure into the sheet that LightingMeasurePage runs, reading,
// writing and judging line items through the control functions. A line item's type is its
// ControlType, a position in the list filled by the constructor. There is a single equipment
// sheet, so one button leads on to it and the grid has one equipment group.
const QString kEquipmentSheet = QStringLiteral("frmLightingControl2");

} // namespace

frmLightingControl1::frmLightingControl1()
    : LightingMeasurePage(QStringLiteral("frmLightingControl1"),
                          QStringLiteral("Lighting Controls - Measure Information"), kEquipmentSheet,
                          QStringLiteral("frmLightingControl3")),
      m_ui(std::make_unique<Ui::frmLightingControl1>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();

    // Emptied first so that the positions count from these entries alone: EMS is 0, Time clock 1,
    // Occupancy Sensor 2. StoreType writes those numbers into the line item, so reordering the
    // list would change what stored types mean.
    m_ui->cmbControlType->clear();
    m_ui->cmbControlType->addItems(
        {QStringLiteral("EMS"), QStringLiteral("Time clock"), QStringLiteral("Occupancy Sensor")});
    SetUpMeasureSheet(ControlsOf(*m_ui, m_ui->cmbControlType, {m_ui->cmdEditEquipment}),
                      {QStringLiteral("Line Item"), QStringLiteral("Control Type"), QStringLiteral("Area Description"),
                       QStringLiteral("Usage Group"), QStringLiteral("Num Fixtures"), QStringLiteral("Watts/\nFixture"),
                       QStringLiteral("Hours of Operation")},
                      {600, 1100, 2410, 1600, 900, 800, 1200},
                      {QStringLiteral("General"), QStringLiteral("Existing Equipment")});

    connect(m_ui->cmdEditEquipment, &QPushButton::clicked, this,
            [this] { OpenEquipmentSheet(false, QStringLiteral("Lighting Controls - Equipment Specification"), 2); });
}

frmLightingControl1::~frmLightingControl1() = default;

void frmLightingControl1::ReadLineItems()
{
    LoadControlLineItems(m_measure.measID, m_lineItems);
}

void frmLightingControl1::WriteLineItems()
{
    SaveControlGeneral(m_measure.measID, m_lineItems);
}

bool frmLightingControl1::LineItemInUse(const LightingLineItem& item) const
{
    return ControlLineItemInUse(item);
}

// With three entries in the list, a stored type of 5 survives a position of -1, whereas a stored 1
// is replaced by it. Picking a real entry replaces either.
void frmLightingControl1::StoreType(LightingLineItem& item, int position) const
{
    // A stored type beyond the list stays as it is while it is shown.
    if (position >= 0 || item.ControlType < m_ui->cmbControlType->count())
        item.ControlType = static_cast<qint16>(position);
}

QString frmLightingControl1::NoLineItemMessage() const
{
    return QStringLiteral("At least one measure type must be selected.");
}
