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

const QString kComparison = QStringLiteral("frmCalcSavingsComparison");

// The display pattern of each of the columns 1 to 9.
const QStringList kPatterns{kSummaryKW,    kSummaryWhole, kSummaryWhole, kSummaryKW,     kSummaryWhole,
                            kSummaryWhole, kSummaryKW,    kSummaryWhole, kSummaryDollars};

} // namespace

frmLighting3::frmLighting3()
    : LightingSummaryPage(QStringLiteral("frmLighting3"), QStringLiteral("Lighting - Savings Summary"), 4),
      m_ui(std::make_unique<Ui::frmLighting3>())
{
    m_ui->setupUi(this);
    SetUpSummarySheet(m_ui->gridSummary);
    m_ui->cmdDoComparison->setText(QStringLiteral("Compare to ") + GetCalcMethodName(1));
    m_ui->cmdDoComparison->setVisible(ProgramYear == 2001);
    SetupGrid();
    connect(m_ui->cmdDoComparison, &QPushButton::clicked, this, [this] { OnCompare(); });
}

frmLighting3::~frmLighting3() = default;

void frmLighting3::SetupGrid()
{
    SetUpSummaryColumns(
        {QStringLiteral("kW Saved"), QStringLiteral("kWh Saved"), QStringLiteral("Incentive\r\nPayment ($)")},
        {700, 800, 850, 1100, 800, 850, 1100, 850, 1000, 1200});
}

// ---------------------------------------------------------------- display and calculation

void frmLighting3::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    m_ui->cmdDoComparison->setVisible(ProgramYear == 2001);
    LightingSummaryPage::DoFormDisplay(iProjID, iSponID, iSiteID, iMeasID);
}

QStringList frmLighting3::GuidedTotals(const QTableWidget* grid, int totalRow) const
{
    return {grid->item(totalRow, 7)->text() + QStringLiteral(" kW"),
            grid->item(totalRow, 8)->text() + QStringLiteral(" kWh/year"), grid->item(totalRow, 9)->text()};
}

void frmLighting3::CalcSavings()
{
    // Every calculation starts from an empty grid, so a repeated one never
    // shows a line item twice; the figures come from the stored rows only.
    ClearSummaryRows(m_ui->gridSummary);
    m_calculated = false;
    LoadRetrofitLineItems(m_measure.measID, m_lineItems, RetrofitReader::MeasureSheet);

    // The Total row adds the lines' figures as they show.
    StartTotals(kPatterns);
    for (qint16 n = 1; n <= kLightingLineItems; ++n)
        AddSummaryRow(n);
    FinishCalculation(ColumnTotal(1), ColumnTotal(4), {0.0, ColumnTotal(2), ColumnTotal(5)},
                      {0.0, ColumnTotal(3), ColumnTotal(6)}, ColumnTotal(9));
}

void frmLighting3::AddSummaryRow(qint16 lineItem)
{
    if (lineItem < 1 || lineItem > kLightingLineItems)
        return;
    // A line item without a row holds zeros and adds nothing; a row of any
    // type with figures is shown, so that the Total is the sum of the rows.
    const LightingLineItem& item = m_lineItems[lineItem];
    if (!RetrofitLineItemInUse(item) && !RetrofitLineItemHasFigures(item))
        return;
    BySide<double> kW{};
    BySide<double> kWh{};
    for (qint16 s = kExistingSide; s <= kProposedSide; ++s) {
        // The kW as the row shows it; the saving is the difference of the two shown.
        kW[s] = ShownNumber((static_cast<double>(item.NumFixtures[s]) * item.WattsPerFix[s]) / 1000, kSummaryKW);
        kWh[s] = LineItemKWh(item.NumFixtures[s], item.WattsPerFix[s], item.OpHours[s]);
    }
    const double saved = kWh[kExistingSide] - kWh[kProposedSide];
    AddLine(lineItem, {kW[kExistingSide], item.OpHours[kExistingSide], kWh[kExistingSide], kW[kProposedSide],
                       item.OpHours[kProposedSide], kWh[kProposedSide], kW[kExistingSide] - kW[kProposedSide], saved,
                       saved * m_incentiveRate});
}

// ---------------------------------------------------------------- buttons

bool frmLighting3::OpenFollowingSheet()
{
    // In 2001 the peak demand worksheet follows.
    if (ProgramYear != 2001)
        return false;
    if (!OpenPeakWorksheet(this, m_measure))
        MsgBox(QStringLiteral("This sheet is not available in this version of the program."), vbExclamation | vbOKOnly,
               kAppTitle);
    return true;
}

void frmLighting3::OnCompare()
{
    if (!CheckRequiredFields(this))
        return;
    SaveData();
    SaveFormCenter(this, false);
    if (!IsPageRegistered(kComparison)) {
        MsgBox(QStringLiteral("This sheet is not available in this version of the program."), vbExclamation | vbOKOnly,
               kAppTitle);
        return;
    }
    // The comparison unloads itself when it fails (the building-type prompt
    // was cancelled); it stays loaded and shown when it succeeded.
    QPointer<Page> comparison = GetForm(kComparison);
    const PageDeletionHold hold;
    m_measure.DisplayOn(comparison);
    if (comparison && !comparison->IsUnloading() && comparison->isVisible())
        HandOver(this, comparison);
}
