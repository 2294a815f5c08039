#pragma once
// The grid of the lighting savings summaries: two fixed header rows (group
// titles merged over their columns, captions below at double height), one
// row per line item in use inserted above the Total row, numbers shown by
// the column's display pattern.

#include <QList>
#include <QString>
#include <QStringList>

class QTableWidget;

struct SummaryGroup {
    QString title;
    int firstColumn;
    int columns;
};

// Lays the grid out: captions[c] heads column c (a CR LF breaks the line),
// widths in twips; rows: the two headers and the Total row.
void SetupSummaryGrid(QTableWidget* grid, const QList<SummaryGroup>& groups, const QStringList& captions,
                      const QList<int>& widths);
// Sets the widths (twips) of the columns 1 and on.
void SetSummaryColumnWidths(QTableWidget* grid, const QList<int>& widths);
// Back to the two header rows and the Total row.
void ClearSummaryRows(QTableWidget* grid);
// Inserts the row of a line item just above the Total row; returns its index.
int InsertSummaryRow(QTableWidget* grid, int lineItem);
