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

enum Column { ColLine, ColHours, ColCodeE, ColQuantityE, ColKWhE, ColCodeP, ColQuantityP, ColKWhP, ColDemand };

} // namespace

CalcSummarySheet::CalcSummarySheet(const QString& formName, const GridLayout& layout) : Page(formName), m_layout(layout)
{
}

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

void CalcSummarySheet::ShowHeadings()
{
    const QString heading = CalcQuantityHeading(m_record.MeasureTypeID);
    Grid()->item(1, ColQuantityE)->setText(heading);
    Grid()->item(1, ColQuantityP)->setText(heading);
}

void CalcSummarySheet::ShowFigures(int row, double hours, double kWhE, double kWhP, double demand)
{
    QTableWidget* grid = Grid();
    auto set = [grid, row](int column, const QString& text) { grid->item(row, column)->setText(text); };
    const int saved = m_layout.demand ? ColDemand + 1 : ColDemand;
    set(ColHours, Format(hours, m_layout.hours));
    set(ColKWhE, Format(kWhE, m_layout.energy));
    set(ColKWhP, Format(kWhP, m_layout.energy));
    if (m_layout.demand)
        set(ColDemand, Format(demand, m_layout.energy));
    set(saved, Format(kWhE - kWhP, m_layout.energy));
    set(saved + 1, Format((kWhE - kWhP) * m_rate, kShowDollars));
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
    ShowFigures(row, item.Hours, kWhE, kWhP, reduction);
}

void CalcSummarySheet::ShowTotals()
{
    const int row = Grid()->rowCount() - 1;
    const CALC_RESULTS& s = m_savings;
    Grid()->item(row, ColLine)->setText(QStringLiteral("Total"));
    ShowFigures(row, s.dBaselineHourMod, s.dBaselineKWH, s.dProposedKWH, s.dBaselineKW - s.dProposedKW);
}

void CalcSummarySheet::ShowPeakWorksheet()
{
    if (!OpenPeakWorksheet(this, m_measure))
        MsgBox(QStringLiteral("This sheet is not available in this version of the program."), vbExclamation | vbOKOnly,
               kAppTitle);
}

void CalcSummarySheet::OnCancel()
{
    SaveFormCenter(this, false);
    GoBack(this);
}

void CalcSummarySheet::OnSave()
{
    SaveSheetSavings();
    SaveProjectOrReport();
}

void CalcSummarySheet::OnMainPage()
{
    SaveSheetSavings();
    SaveFormCenter(this, false);
    GoMainPage(this);
}
