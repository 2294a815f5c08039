/*
 * Fills a display-only grid with one row per measure and sets amount lines beneath it, then stores
 * what those lines show in a single report row. The constructor only splits the column format;
 * BuildPage has to follow before the grid is used, and FormLoad places the lines for the programme
 * year. SetProjectID and showEvent both load through LoadDataReported when m_loadedFor differs
 * from iProjID. The labels are the only store of the amounts: ShowAmount formats into them and
 * ShownAmount parses them back for the write. SaveReportRow tells the user about a failure, while
 * WriteReportRow hands the error to its caller.
 */
#include "stages/StageIncentivePage.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <iterator>
#include <limits>

namespace {

const QString kMoney = QStringLiteral("$###,###,##0.00");
const QString kSavings = QStringLiteral("###,###,##0");
const QColor kFixedBack(255, 224, 192);
// The grid's column widths in twips.
const int kColumnWidths[] = {900, 1500, 2500, 1200, 1500, 1300};
// The rate, incentive and cost columns, which hold one figure each.
constexpr int kFirstFigureColumn = 3;

} // namespace

QString SavingsText(double value)
{
    return Format(value, kSavings);
}

StageIncentivePage::StageIncentivePage(const QString& formName, const QString& hubName, const QString& gridFormat,
                                       QList<IncentiveLine> lines, const QString& reportTable,
                                       QList<StoredAmount> stored)
    : Page(formName), m_hubName(hubName), m_lines(std::move(lines)), m_reportTable(reportTable),
      m_stored(std::move(stored))
{
    // A format string of the grid: per column an alignment mark and the caption.
    for (const QString& column : gridFormat.split(QLatin1Char('|'))) {
        Qt::Alignment align = Qt::AlignLeft;
        QString caption = column;
        if (caption.startsWith(QLatin1Char('>')))
            align = Qt::AlignRight;
        else if (caption.startsWith(QLatin1Char('^')))
            align = Qt::AlignHCenter;
        // The mark is cut off so that it does not appear in the header: ">Cost" becomes "Cost",
        // aligned right. A "<" needs no branch above because left is the default. The test for an
        // empty caption must come first, since at(0) needs a character.
        if (!caption.isEmpty() && QStringLiteral("<>^").contains(caption.at(0)))
            caption.remove(0, 1);
        m_headers << caption;
        m_alignments << (align | Qt::AlignVCenter);
    }
}

// The form's widgets must exist before this call, because Grid() finds the table by its name. The
// column count is set before ClearGrid, which loops over it to build the header row.
void StageIncentivePage::BuildPage(int widthTwips, int heightTwips)
{
    BuildStandardFrame();
    SetFormSize(widthTwips, heightTwips);
    QTableWidget* grid = Grid();
    MakeShowOnlyGrid(grid);
    grid->setColumnCount(static_cast<int>(m_headers.size()));
    ClearGrid();
}

QTableWidget* StageIncentivePage::Grid() const
{
    return findChild<QTableWidget*>(QStringLiteral("grdCalc"));
}

QLabel* StageIncentivePage::Line(const char* name) const
{
    return findChild<QLabel*>(QString::fromLatin1(name));
}

void StageIncentivePage::FormLoad()
{
    CenterForm(this, false);
    SetFormHeader(this, QStringLiteral("Incentive Calculation"), QString());
    LoadStepTooltips(this);
    ArrangeLines();
}

void StageIncentivePage::ArrangeLines()
{
    const bool first = ProgramYear == 2001;
    int firstLineTop = std::numeric_limits<int>::max();
    for (const IncentiveLine& line : m_lines) {
        const char* caption = first ? line.caption2001 : line.captionLater;
        const int top = TwipsToPixels(first ? line.top2001 : line.topLater);
        QLabel* value = Line(line.value);
        QLabel* label = Line(line.caption);
        // A null caption and an empty one both hide the line, label and value together.
        const bool shown = caption && *caption;
        value->setVisible(shown);
        label->setVisible(shown);
        if (!shown)
            continue;
        label->setText(QString::fromLatin1(caption));
        value->move(value->x(), top);
        label->move(label->x(), top);
        // Hidden lines have skipped this step, so only a line on show can limit the height of the
        // grid.
        firstLineTop = qMin(firstLineTop, top);
    }
    // The grid takes the room down to the first line: as many measures
    // show at once as the page has room for.
    constexpr int kGap = 8;
    QTableWidget* grid = Grid();
    // With the first line at 300 and the grid at 60, the height becomes 300 - 8 - 60 = 232 pixels.
    // The grid keeps its size when no line is shown or when the result would not be positive.
    if (firstLineTop != std::numeric_limits<int>::max() && firstLineTop - kGap > grid->y())
        grid->resize(grid->width(), firstLineTop - kGap - grid->y());
}

void StageIncentivePage::SetProjectID(qint16 projectID)
{
    iProjID = projectID;
    // The project is named after the page has loaded; a page on show
    // reflects it at once, a hidden one when it is shown or asked to load.
    if (isVisible() && m_loadedFor != iProjID)
        LoadDataReported();
}

void StageIncentivePage::showEvent(QShowEvent* e)
{
    Page::showEvent(e);
    // A page shown again for the same project keeps its figures and does not query again.
    if (m_loadedFor != iProjID)
        LoadDataReported();
}

void StageIncentivePage::LoadDataReported()
{
    try {
        LoadData();
    } catch (const ado::DbError& e) {
        // An exception skips the rest of LoadData, so a cursor set on the page is cleared here
        // before the message box opens.
        unsetCursor();
        Warn(QStringLiteral("The incentive calculation could not be read:\r\n") + e.Description());
    }
}

void StageIncentivePage::ClearGrid()
{
    QTableWidget* grid = Grid();
    grid->clearContents();
    // clearContents keeps the rows themselves. They must go too, because AddGridRow appends and
    // the captions have to land in row 0.
    grid->setRowCount(0);
    AddGridRow(m_headers.value(0), m_headers.mid(1));
    // Runs after the header row is added, so the fixed widths replace any widening done by caption
    // text or by the rows of an earlier load. Columns beyond the width table keep the width they
    // have.
    for (int column = 0; column < grid->columnCount(); ++column) {
        grid->item(0, column)->setBackground(kFixedBack);
        if (column < static_cast<int>(std::size(kColumnWidths)))
            grid->setColumnWidth(column, TwipsToPixels(kColumnWidths[column]));
    }
}

int StageIncentivePage::AddGridRow(const QString& first, const QStringList& cells)
{
    QTableWidget* grid = Grid();
    const int row = grid->rowCount();
    grid->insertRow(row);
    for (int column = 0; column < grid->columnCount(); ++column) {
        // A missing cell gives an empty text, so a caller may pass fewer cells than the grid has
        // columns.
        auto* item = new QTableWidgetItem(column == 0 ? first : cells.value(column - 1));
        // Enabled alone leaves out the selectable and editable flags, so a cell can be neither
        // picked nor changed.
        item->setFlags(Qt::ItemIsEnabled);
        item->setTextAlignment(m_alignments.value(column, Qt::AlignLeft | Qt::AlignVCenter));
        if (column == 0)
            item->setBackground(kFixedBack);
        // The table owns the item from here on and deletes it when the row is cleared.
        grid->setItem(row, column, item);
        // A rate or an amount wider than its column widens the column.
        if (column >= kFirstFigureColumn)
            WidenColumnToText(grid, item);
    }
    return row;
}

// Rows go below whatever the grid already holds, so ClearGrid has to run first or the figures of
// an earlier load stay above the new ones.
void StageIncentivePage::FillGrid(const StageFigures& figures,
                                  const std::function<QString(const StageLine&)>& savingsText)
{
    int position = 0;
    for (const StageLine& line : figures.lines) {
        AddGridRow(QString::number(++position), {line.typeName, savingsText(line), RateText(line.rate, line.gas),
                                                 Format(line.incentive, kMoney), Format(line.cost, kMoney)});
        // Pending window events run while the grid fills (no user input).
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    const StageTotals& totals = figures.totals;
    // The type cell is empty, and so is the rate cell, as rates per therm and per kWh have no
    // common sum. For the same reason the savings cell gives two figures.
    AddGridRow(QStringLiteral("Totals"), {QString(),
                                          SavingsText(totals.therms) + QStringLiteral(" Therms, ")
                                              + SavingsText(totals.kWh) + QStringLiteral(" kWh"),
                                          QString(), Format(totals.incentive, kMoney), Format(totals.cost, kMoney)});
    // Rows one line high, two where a type's name or the totals need them.
    Grid()->resizeRowsToContents();
}

QString StageIncentivePage::RateText(double rate, bool gas)
{
    // A rate of 1.5 reads "$1.50/Therm" for gas and "$1.50/kWh" otherwise.
    return Format(rate, kMoney) + (gas ? QStringLiteral("/Therm") : QStringLiteral("/kWh"));
}

void StageIncentivePage::ShowAmount(const char* line, double amount)
{
    Line(line)->setText(Format(amount, kMoney));
}

// Only the digits on show come back: 1234.567 is displayed as "$1,234.57" and is read as 1234.57,
// so the stored amount matches the screen. Text that does not parse counts as 0.
double StageIncentivePage::ShownAmount(const char* line) const
{
    double value = 0;
    return ParseNumber(Line(line)->text(), value) ? value : 0.0;
}

void StageIncentivePage::SaveData()
{
    SaveReportRow();
}

bool StageIncentivePage::SaveReportRow()
{
    // Having no project counts as success, so OK still closes the page.
    if (iProjID < 1)
        return true;
    return SaveInOneTransaction(QStringLiteral("The incentive calculation"), [this] { WriteReportRowAmounts(); });
}

std::optional<ado::DbError> StageIncentivePage::WriteReportRow()
{
    // The caller cannot tell this from a completed write; both mean that there is no error to stop
    // on.
    if (iProjID < 1)
        return std::nullopt;
    return WriteInOneTransaction([this] { WriteReportRowAmounts(); });
}

void StageIncentivePage::WriteReportRowAmounts()
{
    // Every amount is written as its line shows it, also "$0.00": a stored
    // amount never outlives the figures it came from.
    QList<QPair<QString, double>> amounts;
    for (const StoredAmount& stored : m_stored)
        amounts.append({QString::fromLatin1(stored.column), ShownAmount(stored.line)});
    ado::Recordset rs;
    OpenRowToWrite(rs, m_reportTable, iProjID);
    for (const auto& [column, amount] : amounts)
        rs[column] = amount;
    // The new column values are only pending until Update, which sends them to the row together.
    rs.Update();
    rs.Close();
}

void StageIncentivePage::ReturnToHub()
{
    SaveFormCenter(this, false);
    GoBack(this);
    // The hub may not be loaded; the page then simply goes back without notifying it.
    if (Page* hub = FindLoadedForm(m_hubName))
        hub->ReturnFromForm(FormName());
}

void StageIncentivePage::OnOK()
{
    // After a failed write the page stays open with its amounts still on show.
    if (SaveReportRow())
        ReturnToHub();
}

void StageIncentivePage::OnCancel()
{
    // Nothing is written here, so amounts stored earlier stay as they are.
    ReturnToHub();
}

void StageIncentivePage::OnSave()
{
    // The report row must be in the working database before the project is saved, or the saved
    // project would lack the amounts shown.
    if (SaveReportRow())
        SaveProjectOrReport();
}
