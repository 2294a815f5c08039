// The grid of the lighting savings summaries.
#include "measures/lighting/LightingSummaryGrid.h"

#include "data/Conversions.h"
#include "shell/Page.h"
#include "shell/Utils.h"

#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace {

constexpr int kHeaderRows = 2;
const QColor kFixedBack(255, 224, 192);

} // namespace

void SetupSummaryGrid(QTableWidget* grid, const QList<SummaryGroup>& groups, const QStringList& captions,
                      const QList<int>& widths)
{
    const int columns = static_cast<int>(captions.size());
    MakeShowOnlyGrid(grid);
    grid->setWordWrap(true);
    grid->setStyleSheet(QStringLiteral("QTableWidget { background-color: rgb(192, 255, 255); "
                                       "gridline-color: rgb(192, 192, 192); }"));
    FillFixedCells(grid, kHeaderRows + 1, columns, kHeaderRows, kFixedBack);
    for (int column = 0; column < columns; ++column) {
        // Qt breaks lines at the line feed; the carriage return is not shown.
        grid->item(1, column)->setText(QString(captions[column]).remove(QLatin1Char('\r')));
        if (column < widths.size())
            grid->setColumnWidth(column, TwipsToPixels(widths[column]));
    }
    for (const SummaryGroup& group : groups) {
        grid->item(0, group.firstColumn)->setText(group.title);
        grid->setSpan(0, group.firstColumn, 1, group.columns);
    }
    // The heading row is two lines high, or as high as a caption that wraps needs.
    grid->resizeRowToContents(1);
    grid->setRowHeight(1, std::max(2 * grid->verticalHeader()->defaultSectionSize(), grid->rowHeight(1)));
    grid->item(kHeaderRows, 0)->setText(QStringLiteral("Total"));
    // A figure or code wider than its column widens the column: the grid scrolls to it.
    QObject::connect(grid, &QTableWidget::itemChanged, grid, [grid](QTableWidgetItem* item) {
        if (item->row() >= kHeaderRows && item->column() > 0)
            WidenColumnToText(grid, item);
    });
}

void SetSummaryColumnWidths(QTableWidget* grid, const QList<int>& widths)
{
    for (int column = 1; column < widths.size() && column < grid->columnCount(); ++column)
        grid->setColumnWidth(column, TwipsToPixels(widths[column]));
}

void ClearSummaryRows(QTableWidget* grid)
{
    while (grid->rowCount() > kHeaderRows + 1)
        grid->removeRow(kHeaderRows);
}

int InsertSummaryRow(QTableWidget* grid, int lineItem)
{
    const int row = grid->rowCount() - 1;
    grid->insertRow(row);
    for (int column = 0; column < grid->columnCount(); ++column) {
        auto* cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsEnabled);
        if (column == 0) {
            cell->setBackground(kFixedBack);
            cell->setTextAlignment(Qt::AlignCenter);
            cell->setText(QString::number(lineItem));
        } else {
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        grid->setItem(row, column, cell);
    }
    return row;
}
