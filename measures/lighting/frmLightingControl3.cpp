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

const QString kKW = QStringLiteral("#,##0.0");
const QString kWhole = QStringLiteral("#,##0");
const QString kDollars = QStringLiteral("$#,##0.00");
// The display pattern of each of the columns 1 to 8.
const QStringList kPatterns{kKW, kWhole, kWhole, kKW, kWhole, kWhole, kWhole, kDollars};
// Widths in twips of the columns 0 to 8.
const QList<int> kWidths{700, 725, 1000, 1200, 900, 900, 1200, 950, 1350};

// A kWh value made whole: the nearest whole number, an exact half to the even one.
double MakeWhole(double value)
{
    return std::nearbyint(value);
}

// The energy of a number of fixtures over some hours, in kWh. Both sides of
// a line item and of the totals go through this one expression, so equal
// hours always give equal energy.
double FixtureKWh(const LightingLineItem& item, double hours)
{
    return static_cast<double>(item.NumFixtures[kExistingSide]) * item.WattsPerFix[kExistingSide] * hours / 1000;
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
    : Page(QStringLiteral("frmLightingControl3")), m_ui(std::make_unique<Ui::frmLightingControl3>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();
    m_cmdPreviousPage->setEnabled(false);
    m_cmdNextPage->setEnabled(false);
    SetupSummaryGrid(m_ui->gridSummary,
                     {{QStringLiteral("Baseline Energy Usage"), 1, 3},
                      {QStringLiteral("Proposed Energy Usage"), 4, 3},
                      {QStringLiteral("Savings"), 7, 2}},
                     {QStringLiteral("Line Item"), QStringLiteral("Total kW"), QStringLiteral("Hours of\r\nOperation"),
                      QStringLiteral("Energy Usage\r\n(kWh)"), QStringLiteral("Total kW"),
                      QStringLiteral("Hours of\r\nOperation"), QStringLiteral("Energy Usage\r\n(kWh)"),
                      QStringLiteral("kWh Saved"), QStringLiteral("Incentive\r\nPayment ($)")},
                     kWidths);
}

frmLightingControl3::~frmLightingControl3() = default;

// ---------------------------------------------------------------- display and calculation

void frmLightingControl3::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    RecalcSavings(iProjID, iSponID, iSiteID, iMeasID, false);
    show();
    repaint();
    if (EntryMethod != 1)
        return;
    QTableWidget* grid = m_ui->gridSummary;
    const int total = grid->rowCount() - 1;
    const QString crlf = QStringLiteral("\r\n");
    QPointer<frmLightingControl3> self(this);
    MsgBox(QStringLiteral("Your total estimated savings and incentive are:") + crlf + QLatin1Char('\t')
               + grid->item(total, 7)->text() + QStringLiteral(" kWh/year") + crlf + QLatin1Char('\t')
               + grid->item(total, 8)->text() + crlf + crlf + QStringLiteral("Press OK to continue."),
           vbInformation | vbOKOnly, kAppTitle);
    if (self && !IsUnloading())
        m_cmdOK->click();
}

void frmLightingControl3::RecalcSavings(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID,
                                        bool bUnload)
{
    m_iProjID = iProjID;
    m_iSponID = iSponID;
    m_iSiteID = iSiteID;
    m_iMeasID = iMeasID;
    SetFormHeader(this, QStringLiteral("Lighting Controls- Savings Summary"),
                  QStringLiteral("Sheet 3 of ") + QString::number(SheetCountForMeasureType(GetMeasureTypeID(iMeasID))));
    const bool computed = ComputeSavingsOrReport(iMeasID, bUnload, [this, iMeasID] {
        m_incentiveRate = GetMeasureIncentiveRate(iMeasID);
        CalcSavings();
    });
    if (!computed)
        m_calculated = false;
    if (computed && !bUnload)
        ReportSensorsWithoutSpaceType();
    if (bUnload)
        UnloadForm(this);
}

void frmLightingControl3::CalcSavings()
{
    // Every calculation starts from an empty grid; the figures come from the
    // stored rows only.
    QTableWidget* grid = m_ui->gridSummary;
    SetSummaryColumnWidths(grid, kWidths);
    ClearSummaryRows(grid);
    m_calculated = false;
    LoadControlLineItems(m_iMeasID, m_lineItems);

    double totalKW = 0;
    BySide<double> totalHours{};
    BySide<double> totalKWh{};
    for (qint16 n = 1; n <= kLightingLineItems; ++n) {
        // A line item without a row holds zeros and adds nothing; a row of
        // any control type counts.
        const LightingLineItem& item = m_lineItems[n];
        const double previousHours = item.OpHours[kExistingSide];
        const double newHours = ControlNewHours(item, IsOccupancySensor(item));
        totalKW = FixtureKW(item) + totalKW;
        totalHours[kExistingSide] = totalHours[kExistingSide] + previousHours;
        totalKWh[kExistingSide] = MakeWhole(FixtureKWh(item, previousHours) + totalKWh[kExistingSide]);
        totalHours[kProposedSide] = totalHours[kProposedSide] + newHours;
        totalKWh[kProposedSide] = MakeWhole(FixtureKWh(item, newHours) + totalKWh[kProposedSide]);
        AddSummaryRow(n);
    }
    m_savings = CALC_RESULTS{};
    m_savings.dBaselineKW = totalKW;
    m_savings.dBaselineKWH = totalKWh[kExistingSide];
    m_savings.dBaselineHourMod = totalHours[kExistingSide];
    m_savings.dProposedKW = totalKW;
    m_savings.dProposedKWH = totalKWh[kProposedSide];
    m_savings.dProposedHourMod = totalHours[kProposedSide];
    m_calculated = true;
    ShowSummaryTotals();
    SaveSavings();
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
    MsgBox(QStringLiteral("These occupancy sensor line items have no space type: ") + lineItems.join(QStringLiteral(", "))
               + QStringLiteral(".\r\nTheir new hours are taken as their previous hours, so they save nothing until "
                                "a space type is chosen on the equipment sheet."),
           vbExclamation | vbOKOnly, kAppTitle);
}

void frmLightingControl3::AddSummaryRow(qint16 lineItem)
{
    if (lineItem < 1 || lineItem > kLightingLineItems || !ControlLineItemInUse(m_lineItems[lineItem]))
        return;
    const LightingLineItem& item = m_lineItems[lineItem];
    const int row = InsertSummaryRow(m_ui->gridSummary, lineItem);
    const double kW = FixtureKW(item);
    const double previousHours = item.OpHours[kExistingSide];
    const double newHours = ControlNewHours(item, IsOccupancySensor(item));
    const double baselineKWh = MakeWhole(FixtureKWh(item, previousHours));
    const double proposedKWh = MakeWhole(FixtureKWh(item, newHours));
    const double saved = baselineKWh - proposedKWh;
    SetSummaryCells(m_ui->gridSummary, row,
                    {kW, previousHours, baselineKWh, kW, newHours, proposedKWh, saved, saved * m_incentiveRate},
                    kPatterns);
}

void frmLightingControl3::ShowSummaryTotals()
{
    QTableWidget* grid = m_ui->gridSummary;
    const int row = grid->rowCount() - 1;
    grid->item(row, 0)->setText(QStringLiteral("Total"));
    const CALC_RESULTS& s = m_savings;
    const double saved = s.dBaselineKWH - s.dProposedKWH;
    SetSummaryCells(grid, row,
                    {s.dBaselineKW, s.dBaselineHourMod, s.dBaselineKWH, s.dProposedKW, s.dProposedHourMod,
                     s.dProposedKWH, saved, saved * m_incentiveRate},
                    kPatterns);
}

void frmLightingControl3::SaveSavings()
{
    // Only figures of a finished calculation are ever stored.
    if (!m_calculated)
        return;
    const double incentive = (m_savings.dBaselineKWH - m_savings.dProposedKWH) * m_incentiveRate;
    SaveMeasureSavings(m_iMeasID, m_savings, incentive);
}

void frmLightingControl3::SaveData()
{
    try {
        SaveSavings();
    } catch (const ado::DbError& e) {
        MsgBox(QStringLiteral("The savings of this measure could not be saved.\r\n\r\n") + e.Description(),
               vbExclamation | vbOKOnly, kAppTitle);
    }
}

// ---------------------------------------------------------------- buttons

void frmLightingControl3::OnOK()
{
    if (!CheckRequiredFields(this))
        return;
    SaveData();
    SaveFormCenter(this, false);
    FinishMeasureEntry(this, m_iMeasID);
}

void frmLightingControl3::OnCancel()
{
    SaveFormCenter(this, false);
    GoBack(this);
}

void frmLightingControl3::OnPreviousPage()
{
    OnCancel();
}

void frmLightingControl3::OnNextPage()
{
    OnOK();
}

void frmLightingControl3::OnSave()
{
    SaveData();
    SaveProjectOrReport();
}

void frmLightingControl3::OnMainPage()
{
    SaveData();
    SaveFormCenter(this, false);
    GoMainPage(this);
}
