// Sheet 1 of the lighting retrofit wizard.
#include "measures/lighting/frmLighting1.h"

#include "data/GlobalVars.h"

#include "ui_frmLighting1.h"

// Fits the retrofit measure into the sheet that LightingMeasurePage runs. The constructor hands
// the base the controls, the grid layout and the names of the pages to go on to; the overrides
// then read, write and judge the line items through the retrofit functions. ProgramYear decides
// where a type comes from: in 2001 the user picks it from a list, and from 2002 TextStored sets it
// from the line item's two texts.
frmLighting1::frmLighting1()
    : LightingMeasurePage(QStringLiteral("frmLighting1"), QStringLiteral("Lighting - Measure Information"),
                          QStringLiteral("frmLighting2"), QStringLiteral("frmLighting3")),
      m_ui(std::make_unique<Ui::frmLighting1>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();

    // StoreType keeps the position in this list as the MeasureType, so the order fixes what stored
    // numbers mean: 0 is Efficiency Upgrade, 1 Occupancy Sensor, 2 Delamping.
    if (ProgramYear == 2001) {
        m_ui->lblMeasureType->hide();
        m_ui->cmbMeasureType->show();
        m_ui->cmbMeasureType->addItems(
            {QStringLiteral("Efficiency Upgrade"), QStringLiteral("Occupancy Sensor"), QStringLiteral("Delamping")});
    } else {
        m_ui->cmbMeasureType->hide();
        // The hidden list still needs its one entry: TextStored chooses position 0.
        m_ui->cmbMeasureType->addItem(QStringLiteral("Efficiency Upgrade"));
        m_ui->lblMeasureType->show();
        m_ui->lblMeasureType->setText(QStringLiteral("Efficiency Upgrade"));
    }
    // Captions and widths pair up by position, ten of each, so a new column needs an entry in
    // both.
    SetUpMeasureSheet(
        ControlsOf(*m_ui, m_ui->cmbMeasureType, {m_ui->cmdExisting, m_ui->cmdProposed}),
        {QStringLiteral("Line Item"), QStringLiteral("Measure Type"), QStringLiteral("Area Description"),
         QStringLiteral("Usage Group"), QStringLiteral("Num Fixtures"), QStringLiteral("Watts/\nFixture"),
         QStringLiteral("Hours of Operation"), QStringLiteral("Num Fixtures"), QStringLiteral("Watts/\nFixture"),
         QStringLiteral("Hours of Operation")},
        {600, 950, 1600, 1050, 700, 700, 850, 700, 700, 850},
        {QStringLiteral("General"), QStringLiteral("Existing Equipment"), QStringLiteral("Proposed Equipment")});

    connect(m_ui->cmdExisting, &QPushButton::clicked, this,
            [this] { OpenEquipmentSheet(false, QStringLiteral("Lighting - Existing Equipment Specification"), 2); });
    connect(m_ui->cmdProposed, &QPushButton::clicked, this,
            [this] { OpenEquipmentSheet(true, QStringLiteral("Lighting - Proposed Equipment Specification"), 3); });
}

frmLighting1::~frmLighting1() = default;

void frmLighting1::ReadLineItems()
{
    LoadRetrofitLineItems(m_measure.measID, m_lineItems, RetrofitReader::MeasureSheet);
}

void frmLighting1::WriteLineItems()
{
    SaveRetrofitGeneral(m_measure.measID, m_lineItems);
}

bool frmLighting1::LineItemInUse(const LightingLineItem& item) const
{
    return RetrofitLineItemInUse(item);
}

// The position goes in unchanged: -1 is no choice, while 0 is a real type.
void frmLighting1::StoreType(LightingLineItem& item, int position) const
{
    item.MeasureType = static_cast<qint16>(position);
}

void frmLighting1::TypeShown()
{
    if (ProgramYear > 2001)
        m_ui->lblMeasureType->setText(QStringLiteral("Efficiency Upgrade"));
}

void frmLighting1::TextStored(const QString& text, const QString& otherText)
{
    // From 2002 a line item is in use exactly while one of its texts is filled.
    if (ProgramYear < 2002)
        return;
    // Clearing one text while the other is still filled changes nothing; the type is taken away
    // only once both are empty.
    if (!text.isEmpty())
        ChooseType(0);
    else if (otherText.isEmpty())
        ChooseType(-1);
}

QString frmLighting1::NoLineItemMessage() const
{
    return ProgramYear == 2001 ? QStringLiteral("At least one measure type must be selected.")
                               : QStringLiteral("At least one usage group or area description must be entered.");
}
