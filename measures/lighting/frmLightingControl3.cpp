// Sheet 3 of the lighting controls wizard: the savings summary.
#include "measures/lighting/frmLightingControl3.h"

#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/IncentiveFuncs.h"
#include "measures/lighting/LightingSave.h"
#include "measures/lighting/LightingSummaryGrid.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ado/Ado.h"

#include "ui_frmLightingControl3.h"

#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

namespace {

// The display pattern of each of the columns 1 to 8.
const QStringList kPatterns{kSummaryKW,    kSummaryWhole, kSummaryWhole, kSummaryKW,
                            kSummaryWhole, kSummaryWhole, kSummaryWhole, kSummaryDollars};
// Widths in twips of the columns 0 to 8.
const QList<int> kWidths{700, 725, 1000, 1200, 900, 900, 1200, 950, 1350};

// The whole kWh of the line item's fixtures over some hours. Both sides of
// a line item go through this one expression, so equal hours always give
// equal energy, and the totals add these figures.
double FixtureKWh(const LightingLineItem& item, double hours)
{
    return LineItemKWh(item.NumFixtures[kExistingSide], item.WattsPerFix[kExistingSide], hours);
}

double FixtureKW(const LightingLineItem& item)
{
    return static_cast<double>(item.NumFixtures[kExistingSide]) * item.WattsPerFix[kExistingSide] / 1000;
}

bool IsOccupancySensor(const LightingLineItem& item)
{
    return item.ControlType + 1 == kOccupancySensorType;
}

} // namespace

frmLightingControl3::frmLightingControl3()
    : LightingSummaryPage(QStringLiteral("frmLightingControl3"), QStringLiteral("Lighting Controls- Savings Summary"),
                          3),
      m_ui(std::make_unique<Ui::frmLightingControl3>())
{
    m_ui->setupUi(this);
    SetUpSummarySheet(m_ui->gridSummary);
    SetUpSummaryColumns({QStringLiteral("kWh Saved"), QStringLiteral("Incentive\r\nPayment ($)")}, kWidths);
}

frmLightingControl3::~frmLightingControl3() = default;

QStringList frmLightingControl3::GuidedTotals(const QTableWidget* grid, int totalRow) const
{
    return {grid->item(totalRow, 7)->text() + QStringLiteral(" kWh/year"), grid->item(totalRow, 8)->text()};
}

void frmLightingControl3::AfterShownCalculation()
{
    ReportSensorsWithoutSpaceType();
}

// ---------------------------------------------------------------- display and calculation

void frmLightingControl3::CalcSavings()
{
    // Every calculation starts from an empty grid; the figures come from the
    // stored rows only.
    QTableWidget* grid = m_ui->gridSummary;
    SetSummaryColumnWidths(grid, kWidths);
    ClearSummaryRows(grid);
    m_calculated = false;
    LoadControlLineItems(m_measure.measID, m_lineItems);

    // The Total row adds the lines' figures as they show.
    StartTotals(kPatterns);
    for (qint16 n = 1; n <= kLightingLineItems; ++n)
        AddSummaryRow(n);
    FinishCalculation(ColumnTotal(1), ColumnTotal(4), {0.0, ColumnTotal(2), ColumnTotal(5)},
                      {0.0, ColumnTotal(3), ColumnTotal(6)}, ColumnTotal(8));
}

void frmLightingControl3::ReportSensorsWithoutSpaceType()
{
    QStringList lineItems;
    for (qint16 n = 1; n <= kLightingLineItems; ++n) {
        double usage = 0;
        const LightingLineItem& item = m_lineItems[n];
        if (ControlLineItemInUse(item) && IsOccupancySensor(item) && !FindSpaceTypeUsage(item.SpaceTypeID, usage))
            lineItems << QString::number(n);
    }
    if (lineItems.isEmpty())
        return;
    Warn(QStringLiteral("These occupancy sensor line items have no space type: ") + lineItems.join(QStringLiteral(", "))
         + QStringLiteral(".\r\nTheir new hours are taken as their previous hours, so they save nothing until "
                          "a space type is chosen on the equipment sheet."));
}

void frmLightingControl3::AddSummaryRow(qint16 lineItem)
{
    if (lineItem < 1 || lineItem > kLightingLineItems)
        return;
    // A line item without a row holds zeros and adds nothing; a row of any
    // control type with figures is shown, so that the Total is the sum of the rows.
    const LightingLineItem& item = m_lineItems[lineItem];
    if (!ControlLineItemInUse(item) && !ControlLineItemHasFigures(item))
        return;
    const double kW = ShownNumber(FixtureKW(item), kSummaryKW);
    const double previousHours = item.OpHours[kExistingSide];
    const double newHours = ControlNewHours(item, IsOccupancySensor(item));
    const double baselineKWh = FixtureKWh(item, previousHours);
    const double proposedKWh = FixtureKWh(item, newHours);
    const double saved = baselineKWh - proposedKWh;
    AddLine(lineItem, {kW, previousHours, baselineKWh, kW, newHours, proposedKWh, saved, saved * m_incentiveRate});
}

// ---------------------------------------------------------------- buttons
