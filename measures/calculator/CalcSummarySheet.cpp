/*
 * Lays out and fills a summary grid that compares existing with proposed equipment line by line
 * and adds the rows up. A derived sheet builds the grid with SetUpSheet, fills m_record and
 * m_rate, then calls StartTotals, ShowLineItemRow for each line and ShowTotals. The running totals
 * in m_totals and the columns from FigureColumns share one order of six figures, so a change to
 * one must be made in the other. ShowTotals copies the sums into m_savings and the incentive,
 * which makes the stored figures agree with the screen.
 */
#include "measures/calculator/CalcSummarySheet.h"

#include "measures/lighting/LightingSummaryGrid.h"

#include "data/Conversions.h"
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QPushButton>
#include <QTableWidget>

namespace {

// ColDemand is the first column of the savings group; without a demand column the saving itself
// stands there, so the places after it come from FigureColumns.
enum Column { ColLine, ColHours, ColCodeE, ColQuantityE, ColKWhE, ColCodeP, ColQuantityP, ColKWhP, ColDemand };

} // namespace

CalcSummarySheet::CalcSummarySheet(const QString& formName, const GridLayout& layout) : Page(formName), m_layout(layout)
{
}

// Finds the grid by its object name, so the form must have created gridSummary before any other
// method here runs; the callers use the result unchecked.
QTableWidget* CalcSummarySheet::Grid() const
{
    return findChild<QTableWidget*>(QStringLiteral("gridSummary"));
}

void CalcSummarySheet::SetUpSheet(const QList<int>& widths)
{
    BuildStandardFrame();
    m_cmdPreviousPage->setEnabled(false);
    m_cmdNextPage->setEnabled(false);
    const QString crlf = QStringLiteral("\r\n");
    const QString code = QStringLiteral("Equipment") + crlf + QStringLiteral("Code");
    const QString energy = QStringLiteral("Energy Usage") + crlf + QStringLiteral("(kWh)");
    QStringList captions{QStringLiteral("Line Item"),
                         QStringLiteral("Hours of") + crlf + QStringLiteral("Operation"),
                         code,
                         QStringLiteral("Quantity"),
                         energy,
                         code,
                         QStringLiteral("Quantity"),
                         energy};
    // The captions must match the column numbers: eleven with the demand column, ten without it,
    // and the Savings group below spans three or two to suit.
    if (m_layout.demand)
        captions << QStringLiteral("Demand Reduction (kW)");
    captions << QStringLiteral("Annual Savings") + crlf + QStringLiteral("(kWh)")
             << QStringLiteral("Incentive") + crlf + QStringLiteral("Payment ($)");
    SetupSummaryGrid(Grid(),
                     {{QStringLiteral("Existing Equipment"), ColCodeE, 3},
                      {QStringLiteral("Proposed Equipment"), ColCodeP, 3},
                      {QStringLiteral("Savings"), ColDemand, m_layout.demand ? 3 : 2}},
                     captions, widths);
}

// Overwrites the caption row that SetUpSheet made, so it has to come after it, and after
// MeasureTypeID is set in the record.
void CalcSummarySheet::ShowHeadings()
{
    const QString heading = CalcQuantityHeading(m_record.MeasureTypeID);
    Grid()->item(1, ColQuantityE)->setText(heading);
    Grid()->item(1, ColQuantityP)->setText(heading);
}

void CalcSummarySheet::StartTotals()
{
    // Emptied first so that filling the grid again does not add onto the earlier sums.
    m_totals.clear();
    for (const QString& pattern :
         {m_layout.hours, m_layout.energy, m_layout.energy, m_layout.energy, m_layout.energy, kShowDollars})
        m_totals.append(ShownTotal(pattern));
}

QList<int> CalcSummarySheet::FigureColumns() const
{
    // With demand the saving is in column 9 and the incentive in 10; without it they move to 8 and
    // 9.
    const int saved = m_layout.demand ? ColDemand + 1 : ColDemand;
    return {ColHours, ColKWhE, ColKWhP, m_layout.demand ? ColDemand : -1, saved, saved + 1};
}

void CalcSummarySheet::ShowLineItemRow(int lineItem, const QString& codeE, const QString& codeP)
{
    const CalcLineItem& item = m_record.LineItems[lineItem];
    QTableWidget* grid = Grid();
    const int row = InsertSummaryRow(grid, lineItem);
    const double kWE = item.Quantity[kCalcExisting] * item.Demand[kCalcExisting];
    const double kWP = item.Quantity[kCalcProposed] * item.Demand[kCalcProposed];
    const double kWhE = kWE * item.Hours;
    const double kWhP = kWP * item.Hours;
    // A line without hours has no energy to divide: its demand reduction is
    // the difference of the two sides' kW.
    const double reduction = item.Hours != 0 ? (kWhE - kWhP) / item.Hours : kWE - kWP;
    grid->item(row, ColCodeE)->setText(codeE);
    grid->item(row, ColQuantityE)->setText(QString::number(item.Quantity[kCalcExisting]));
    grid->item(row, ColCodeP)->setText(codeP);
    grid->item(row, ColQuantityP)->setText(QString::number(item.Quantity[kCalcProposed]));
    // The saving is the difference of the two energies the row shows, and
    // the Total row adds the figures as the rows show them.
    const double shownE = ShownNumber(kWhE, m_layout.energy);
    const double shownP = ShownNumber(kWhP, m_layout.energy);
    const double saved = shownE - shownP;
    // For example, 10 units at 0.1 kW against 10 at 0.05 kW over 2000 hours give 2000 and 1000
    // kWh, a reduction of 0.5 kW, a saving of 1000 kWh and, at a rate of 0.05, an incentive of 50.
    const QList<double> figures{item.Hours, shownE, shownP, reduction, saved, saved * m_rate};
    const QList<int> columns = FigureColumns();
    for (int i = 0; i < figures.size() && i < m_totals.size(); ++i) {
        const QString text = m_totals[i].Add(figures[i]);
        // A figure without a column (-1) is still added to its total, just not shown.
        if (columns[i] >= 0)
            grid->item(row, columns[i])->setText(text);
    }
}

void CalcSummarySheet::ShowTotals()
{
    const int row = Grid()->rowCount() - 1;
    Grid()->item(row, ColLine)->setText(QStringLiteral("Total"));
    const QList<int> columns = FigureColumns();
    for (int i = 0; i < m_totals.size(); ++i)
        if (columns[i] >= 0)
            Grid()->item(row, columns[i])->setText(m_totals.at(i).Text());
    // The measure keeps the figures its Total row shows.
    m_savings.dBaselineHourMod = m_savings.dProposedHourMod = m_totals.at(0).Sum();
    m_savings.dBaselineKWH = m_totals.at(1).Sum();
    m_savings.dProposedKWH = m_totals.at(2).Sum();
    // The proposed kW is derived from dBaselineKW, which must already be set; without the demand
    // column both kW values stay as they were.
    if (m_layout.demand)
        m_savings.dProposedKW = m_savings.dBaselineKW - m_totals.at(3).Sum();
    m_incentive = m_totals.at(5).Sum();
}

void CalcSummarySheet::ShowPeakWorksheet()
{
    if (!OpenPeakWorksheet(this, m_measure))
        MsgBox(QStringLiteral("This sheet is not available in this version of the program."), vbExclamation | vbOKOnly,
               kAppTitle);
}
