// Sheets 2 and 3 of the lighting retrofit wizard: the equipment of one side.
#include "measures/lighting/frmLighting2.h"

#include "data/Conversions.h"
#include "data/GlobalVars.h"
#include "measures/lighting/LightingSave.h"
#include "shell/ManualFuncs.h"

#include "ui_frmLighting2.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Edits one side of the retrofit line items, iSide telling which. The side has to be set before
// LoadData, which reads the custom fixtures of that side only, and SaveSide writes the same side
// back. PrepareSide and ShowLineItemFields work as a pair: the first picks the control that shows
// the hours, the second fills it.
const QString kLegendFile = QStringLiteral("Manual2003\\B Standard Fixture Watts.pdf");
constexpr int kLegendPage = 34;

} // namespace

frmLighting2::frmLighting2()
    : LightingEquipmentPage(QStringLiteral("frmLighting2"), QStringLiteral("frmLighting1")),
      m_ui(std::make_unique<Ui::frmLighting2>())
{
    m_ui->setupUi(this);
    FixtureCascade::Options options;
    options.proposedEquipmentRules = true;
    SetUpEquipmentSheet({QStringLiteral("Hours of Operation")}, options);
    m_ui->cmdLegend->setVisible(ProgramYear > 2002);
    connect(m_ui->cmdLegend, &QPushButton::clicked, this, [this] { OpenManualViewer(this, kLegendFile, kLegendPage); });
}

frmLighting2::~frmLighting2() = default;

bool frmLighting2::LineItemInUse(const LightingLineItem& item) const
{
    return RetrofitLineItemInUse(item);
}

void frmLighting2::PrepareSide()
{
    m_ui->txtOpHours->setVisible(iSide == kExistingSide);
    m_ui->lblOpHoursP->setVisible(iSide != kExistingSide);
}

void frmLighting2::LoadData()
{
    // Entry 0 is a filler for the column the loop skips, so each width sits at its own column's
    // index: column 2 gets 2720 twips.
    const int widths[] = {0, 725, 2720, 700, 1100, 700, 700, 700, 900};
    for (int column = 1; column < 9; ++column)
        Grid()->setColumnWidth(column, TwipsToPixels(widths[column]));
    LoadRetrofitLineItems(m_measure.measID, LineItems, RetrofitReader::EquipmentSheet);
    LoadRetrofitCustomFixtures(m_measure.measID, iSide, CustomFixtures);
}

void frmLighting2::ShowLineItemFields(const LightingLineItem& item)
{
    // Both controls get the text, as PrepareSide leaves just one of them visible: the input on the
    // existing side, the label on the proposed one.
    const QString hours = SafeCStr(item.OpHours[iSide]);
    m_ui->txtOpHours->setText(hours);
    m_ui->lblOpHoursP->setText(hours);
}

bool frmLighting2::SaveSide()
{
    return SaveEquipmentSheet(this, m_measure.measID, iSide, LineItems, CustomFixtures);
}
