/*
 * Runs a measure's savings calculation, shows it line by line with totals and stores the result.
 * RecalcSavings sets the measure and its incentive rate, then calls CalcSavings. StartTotals,
 * AddLine and FinishCalculation are the steps of a calculation and depend on that order: the
 * totals must exist before lines add to them, and finishing shows the sums and saves.
 * SetUpSummarySheet has to come before SetUpSummaryColumns, which uses the grid it stores. The
 * flag m_calculated decides whether SaveSavings stores anything.
 */
#include "measures/lighting/LightingSummaryPage.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "incentives/IncentiveFuncs.h"
#include "measures/lighting/LightingSave.h"
#include "measures/lighting/LightingSummaryGrid.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ado/Ado.h"

#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

LightingSummaryPage::LightingSummaryPage(const QString& formName, const QString& title, int sheet)
    : Page(formName), m_title(title), m_sheet(sheet)
{
}

void LightingSummaryPage::SetUpSummarySheet(QTableWidget* grid)
{
    m_summaryGrid = grid;
    BuildStandardFrame();
    m_cmdPreviousPage->setEnabled(false);
    m_cmdNextPage->setEnabled(false);
}

void LightingSummaryPage::SetUpSummaryColumns(const QStringList& savingsCaptions, const QList<int>& widths)
{
    const QString hours = QStringLiteral("Hours of\r\nOperation");
    const QString energy = QStringLiteral("Energy Usage\r\n(kWh)");
    const QString kW = QStringLiteral("Total kW");
    // Column 0 is the line item, 1 to 3 the baseline and 4 to 6 the proposed side, so the savings
    // group starts at 7; three savings captions, for example, fill columns 7 to 9.
    SetupSummaryGrid(m_summaryGrid,
                     {{QStringLiteral("Baseline Energy Usage"), 1, 3},
                      {QStringLiteral("Proposed Energy Usage"), 4, 3},
                      {QStringLiteral("Savings"), 7, static_cast<int>(savingsCaptions.size())}},
                     QStringList{QStringLiteral("Line Item"), kW, hours, energy, kW, hours, energy} + savingsCaptions,
                     widths);
}

void LightingSummaryPage::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    RecalcSavings(iProjID, iSponID, iSiteID, iMeasID, false);
    show();
    repaint();
    if (EntryMethod != 1)
        return;
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("Your total estimated savings and incentive are:") + crlf;
    for (const QString& line : GuidedTotals(m_summaryGrid, m_summaryGrid->rowCount() - 1))
        text += QLatin1Char('\t') + line + crlf;
    // Events run while the message is open, so the page may be deleted or start unloading
    // meanwhile; OK is pressed only if it is still there.
    QPointer<LightingSummaryPage> self(this);
    MsgBox(text + crlf + QStringLiteral("Press OK to continue."), vbInformation | vbOKOnly, kAppTitle);
    if (self && !IsUnloading())
        m_cmdOK->click();
}

void LightingSummaryPage::RecalcSavings(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, bool bUnload)
{
    m_measure = MeasureContext{iProjID, iSponID, iSiteID, iMeasID};
    SetFormHeader(this, m_title,
                  QStringLiteral("Sheet %1 of ").arg(m_sheet)
                      + QString::number(SheetCountForMeasureType(GetMeasureTypeID(iMeasID))));
    // Savings whose rate cannot be read are not priced, never at $0: the
    // sheet says so and stores nothing.
    QString rateReason;
    // An unreadable rate does not throw: the reason text keeps CalcSavings from running, yet the
    // callback returns normally and computed is true. The check of rateReason below therefore sets
    // it to false.
    bool computed = ComputeSavingsOrReport(iMeasID, bUnload, [this, iMeasID, &rateReason] {
        rateReason = ReadRate([iMeasID] { return GetMeasureIncentiveRate(iMeasID); }, m_incentiveRate);
        if (rateReason.isEmpty())
            CalcSavings();
    });
    if (!rateReason.isEmpty()) {
        computed = false;
        ClearSummaryRows(m_summaryGrid);
        ReportSavingsNotComputed(iMeasID, rateReason, !bUnload);
    }
    // Figures of an earlier calculation may still be in m_savings; clearing the flag keeps a later
    // SaveData from storing them for this measure.
    if (!computed)
        m_calculated = false;
    if (computed && !bUnload)
        AfterShownCalculation();
    if (bUnload)
        UnloadForm(this);
}

void LightingSummaryPage::StartTotals(const QStringList& patterns)
{
    m_totals.clear();
    for (const QString& pattern : patterns)
        m_totals.append(ShownTotal(pattern));
}

// Value i goes into column i + 1, past the line item's number, and into total i, whose Add returns
// the text for the cell. Values beyond the patterns given to StartTotals or beyond the grid's
// columns are dropped.
void LightingSummaryPage::AddLine(qint16 lineItem, const QList<double>& values)
{
    const int row = InsertSummaryRow(m_summaryGrid, lineItem);
    for (int i = 0; i < values.size() && i < m_totals.size() && i + 1 < m_summaryGrid->columnCount(); ++i)
        m_summaryGrid->item(row, i + 1)->setText(m_totals[i].Add(values[i]));
}

// Takes a grid column, so column 1 reads total 0; column 0 or one past the totals gives 0.0.
double LightingSummaryPage::ColumnTotal(int column) const
{
    return column >= 1 && column <= m_totals.size() ? m_totals.at(column - 1).Sum() : 0.0;
}

void LightingSummaryPage::ShowSummaryTotals()
{
    const int row = m_summaryGrid->rowCount() - 1;
    m_summaryGrid->item(row, 0)->setText(QStringLiteral("Total"));
    for (int i = 0; i < m_totals.size() && i + 1 < m_summaryGrid->columnCount(); ++i)
        m_summaryGrid->item(row, i + 1)->setText(m_totals.at(i).Text());
}

void LightingSummaryPage::FinishCalculation(double baselineKW, double proposedKW, const BySide<double>& hours,
                                            const BySide<double>& kWh, double incentive)
{
    // Starts from an empty record so that a field not set here carries nothing over from the
    // calculation before.
    m_savings = CALC_RESULTS{};
    m_savings.dBaselineKW = baselineKW;
    m_savings.dBaselineKWH = kWh[kExistingSide];
    m_savings.dBaselineHourMod = hours[kExistingSide];
    m_savings.dProposedKW = proposedKW;
    m_savings.dProposedKWH = kWh[kProposedSide];
    m_savings.dProposedHourMod = hours[kProposedSide];
    m_incentive = incentive;
    // Has to be set before SaveSavings, which returns without storing while it is false.
    m_calculated = true;
    ShowSummaryTotals();
    SaveSavings();
}

void LightingSummaryPage::SaveSavings()
{
    // Only figures of a finished calculation are ever stored.
    if (!m_calculated)
        return;
    SaveMeasureSavings(m_measure.measID, m_savings, m_incentive);
}

void LightingSummaryPage::SaveData()
{
    // Stores the last finished figures again without recalculating; after a failed calculation the
    // transaction writes nothing.
    SaveInOneTransaction(QStringLiteral("The savings of this measure"), [this] { SaveSavings(); });
}

void LightingSummaryPage::ProceedAfterOK()
{
    if (OpenFollowingSheet())
        return;
    FinishMeasureEntry(this, m_measure.measID);
}

void LightingSummaryPage::OnPreviousPage()
{
    OnCancel();
}

void LightingSummaryPage::OnNextPage()
{
    OnOK();
}
