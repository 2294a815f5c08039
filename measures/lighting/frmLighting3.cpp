// Sheet 4 of the lighting retrofit wizard: the savings summary.
#include "measures/lighting/frmLighting3.h"

#include "measures/lighting/LightingSave.h"
#include "measures/lighting/LightingSummaryGrid.h"

#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/IncentiveFuncs.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ado/Ado.h"

#include "ui_frmLighting3.h"

#include <QHeaderView>
#include <QPointer>
#include <QTableWidget>

#include <cmath>

namespace {

const QString kPeakWorksheet = QStringLiteral("frmPeak");
const QString kComparison = QStringLiteral("frmCalcSavingsComparison");

const QString kKW = QStringLiteral("#,##0.0");
const QString kWhole = QStringLiteral("#,##0");
const QString kDollars = QStringLiteral("$#,##0.00");
// The display pattern of each of the columns 1 to 9.
const QStringList kPatterns{kKW, kWhole, kWhole, kKW, kWhole, kWhole, kKW, kWhole, kDollars};

// A kWh value made whole: the nearest whole number, an exact half to the even one.
double MakeWhole(double value)
{
    return std::nearbyint(value);
}

} // namespace

frmLighting3::frmLighting3() : Page(QStringLiteral("frmLighting3")), m_ui(std::make_unique<Ui::frmLighting3>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();
    m_cmdPreviousPage->setEnabled(false);
    m_cmdNextPage->setEnabled(false);
    m_ui->cmdDoComparison->setText(QStringLiteral("Compare to ") + GetCalcMethodName(1));
    m_ui->cmdDoComparison->setVisible(ProgramYear == 2001);
    SetupGrid();
    connect(m_ui->cmdDoComparison, &QPushButton::clicked, this, [this] { OnCompare(); });
}

frmLighting3::~frmLighting3() = default;

void frmLighting3::SetupGrid()
{
    SetupSummaryGrid(m_ui->gridSummary,
                     {{QStringLiteral("Baseline Energy Usage"), 1, 3},
                      {QStringLiteral("Proposed Energy Usage"), 4, 3},
                      {QStringLiteral("Savings"), 7, 3}},
                     {QStringLiteral("Line Item"), QStringLiteral("Total kW"), QStringLiteral("Hours of\r\nOperation"),
                      QStringLiteral("Energy Usage\r\n(kWh)"), QStringLiteral("Total kW"),
                      QStringLiteral("Hours of\r\nOperation"), QStringLiteral("Energy Usage\r\n(kWh)"),
                      QStringLiteral("kW Saved"), QStringLiteral("kWh Saved"), QStringLiteral("Incentive\r\nPayment ($)")},
                     {700, 800, 850, 1100, 800, 850, 1100, 850, 1000, 1200});
}

void frmLighting3::SetRow(int row, const std::array<double, 9>& values)
{
    SetSummaryCells(m_ui->gridSummary, row, QList<double>(values.begin(), values.end()), kPatterns);
}

// ---------------------------------------------------------------- display and calculation

void frmLighting3::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    m_ui->cmdDoComparison->setVisible(ProgramYear == 2001);
    RecalcSavings(iProjID, iSponID, iSiteID, iMeasID, false);
    show();
    repaint();
    if (EntryMethod != 1)
        return;
    QTableWidget* grid = m_ui->gridSummary;
    const int total = grid->rowCount() - 1;
    const QString crlf = QStringLiteral("\r\n");
    MsgBox(QStringLiteral("Your total estimated savings and incentive are:") + crlf + QLatin1Char('\t')
               + grid->item(total, 7)->text() + QStringLiteral(" kW") + crlf + QLatin1Char('\t')
               + grid->item(total, 8)->text() + QStringLiteral(" kWh/year") + crlf + QLatin1Char('\t')
               + grid->item(total, 9)->text() + crlf + crlf + QStringLiteral("Press OK to continue."),
           vbInformation | vbOKOnly, kAppTitle);
    m_cmdOK->click();
}

void frmLighting3::RecalcSavings(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, bool bUnload)
{
    m_iProjID = iProjID;
    m_iSponID = iSponID;
    m_iSiteID = iSiteID;
    m_iMeasID = iMeasID;
    SetFormHeader(this, QStringLiteral("Lighting - Savings Summary"),
                  QStringLiteral("Sheet 4 of ") + QString::number(SheetCountForMeasureType(GetMeasureTypeID(iMeasID))));
    const bool computed = ComputeSavingsOrReport(iMeasID, bUnload, [this, iMeasID] {
        m_incentiveRate = GetMeasureIncentiveRate(iMeasID);
        CalcSavings();
    });
    if (!computed)
        m_calculated = false;
    if (bUnload)
        UnloadForm(this);
}

void frmLighting3::CalcSavings()
{
    // Every calculation starts from an empty grid, so a repeated one never
    // shows a line item twice; the figures come from the stored rows only.
    ClearSummaryRows(m_ui->gridSummary);
    m_calculated = false;
    LoadRetrofitLineItems(m_iMeasID, m_lineItems, RetrofitReader::MeasureSheet);

    BySide<double> totalKW{};
    BySide<double> totalHours{};
    BySide<double> totalKWh{};
    for (qint16 n = 1; n <= kLightingLineItems; ++n) {
        // A line item without a row holds zeros and adds nothing; a row of
        // any type counts.
        const LightingLineItem& item = m_lineItems[n];
        for (qint16 s = kExistingSide; s <= kProposedSide; ++s) {
            const double load = static_cast<double>(item.NumFixtures[s]) * item.WattsPerFix[s];
            totalKW[s] = load / 1000 + totalKW[s];
            totalHours[s] = totalHours[s] + item.OpHours[s];
            totalKWh[s] = MakeWhole((load * item.OpHours[s]) / 1000 + totalKWh[s]);
        }
        AddSummaryRow(n);
    }
    m_savings = CALC_RESULTS{};
    m_savings.dBaselineKW = totalKW[kExistingSide];
    m_savings.dBaselineKWH = totalKWh[kExistingSide];
    m_savings.dBaselineHourMod = totalHours[kExistingSide];
    m_savings.dProposedKW = totalKW[kProposedSide];
    m_savings.dProposedKWH = totalKWh[kProposedSide];
    m_savings.dProposedHourMod = totalHours[kProposedSide];
    m_calculated = true;
    ShowSummaryTotals();
    SaveSavings();
}

void frmLighting3::AddSummaryRow(qint16 lineItem)
{
    if (lineItem < 1 || lineItem > kLightingLineItems || !RetrofitLineItemInUse(m_lineItems[lineItem]))
        return;
    const LightingLineItem& item = m_lineItems[lineItem];
    const int row = InsertSummaryRow(m_ui->gridSummary, lineItem);
    BySide<double> kW{};
    BySide<double> kWh{};
    for (qint16 s = kExistingSide; s <= kProposedSide; ++s) {
        kW[s] = (static_cast<double>(item.NumFixtures[s]) * item.WattsPerFix[s]) / 1000;
        kWh[s] = MakeWhole(kW[s] * item.OpHours[s]);
    }
    const double saved = kWh[kExistingSide] - kWh[kProposedSide];
    SetRow(row, {kW[kExistingSide], item.OpHours[kExistingSide], kWh[kExistingSide], kW[kProposedSide],
                 item.OpHours[kProposedSide], kWh[kProposedSide], kW[kExistingSide] - kW[kProposedSide], saved,
                 saved * m_incentiveRate});
}

void frmLighting3::ShowSummaryTotals()
{
    QTableWidget* grid = m_ui->gridSummary;
    const int row = grid->rowCount() - 1;
    grid->item(row, 0)->setText(QStringLiteral("Total"));
    const CALC_RESULTS& s = m_savings;
    const double saved = s.dBaselineKWH - s.dProposedKWH;
    SetRow(row, {s.dBaselineKW, s.dBaselineHourMod, s.dBaselineKWH, s.dProposedKW, s.dProposedHourMod,
                 s.dProposedKWH, s.dBaselineKW - s.dProposedKW, saved, saved * m_incentiveRate});
}

void frmLighting3::SaveSavings()
{
    // Only figures of a finished calculation are ever stored.
    if (!m_calculated)
        return;
    const double incentive = (m_savings.dBaselineKWH - m_savings.dProposedKWH) * m_incentiveRate;
    SaveMeasureSavings(m_iMeasID, m_savings, incentive);
}

void frmLighting3::SaveData()
{
    try {
        SaveSavings();
    } catch (const ado::DbError& e) {
        MsgBox(QStringLiteral("The savings of this measure could not be saved.\r\n\r\n") + e.Description(),
               vbExclamation | vbOKOnly, kAppTitle);
    }
}

// ---------------------------------------------------------------- buttons

void frmLighting3::OnOK()
{
    if (!CheckRequiredFields(this))
        return;
    SaveData();
    SaveFormCenter(this, false);
    if (ProgramYear == 2001) {
        if (!IsPageRegistered(kPeakWorksheet)) {
            MsgBox(QStringLiteral("This sheet is not available in this version of the program."),
                   vbExclamation | vbOKOnly, kAppTitle);
            return;
        }
        Page* peak = GetForm(kPeakWorksheet);
        ShowForm(peak);
        PushForm(this);
        hide();
        peak->DoFormDisplay(m_iProjID, m_iSponID, m_iSiteID, m_iMeasID);
        return;
    }
    FinishMeasureEntry(this, m_iMeasID);
}

void frmLighting3::OnCompare()
{
    if (!CheckRequiredFields(this))
        return;
    SaveData();
    SaveFormCenter(this, false);
    if (!IsPageRegistered(kComparison)) {
        MsgBox(QStringLiteral("This sheet is not available in this version of the program."),
               vbExclamation | vbOKOnly, kAppTitle);
        return;
    }
    // The comparison unloads itself when it fails (the building-type prompt
    // was cancelled); it stays loaded and shown when it succeeded.
    QPointer<Page> comparison = GetForm(kComparison);
    const PageDeletionHold hold;
    comparison->DoFormDisplay(m_iProjID, m_iSponID, m_iSiteID, m_iMeasID);
    if (comparison && !comparison->IsUnloading() && comparison->isVisible()) {
        PushForm(this);
        hide();
    }
}

void frmLighting3::OnCancel()
{
    SaveFormCenter(this, false);
    GoBack(this);
}

void frmLighting3::OnPreviousPage()
{
    OnCancel();
}

void frmLighting3::OnNextPage()
{
    OnOK();
}

void frmLighting3::OnSave()
{
    SaveData();
    SaveProjectOrReport();
}

void frmLighting3::OnMainPage()
{
    SaveData();
    SaveFormCenter(this, false);
    GoMainPage(this);
}
