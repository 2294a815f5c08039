#pragma once
// Steps that the lighting measure and equipment sheets share: the names in
// their headers, the highlighted grid row, the line-item list's steps, the
// way to the next sheet, and the guided walk's wait for a sheet.

#include <QString>

class Page;
class QComboBox;
class QTableWidget;

// The Name of the row with that ID in table (Site or Measure); false when
// the row is missing.
bool ReadRecordName(const QString& table, qint16 id, QString& name);
// Paints the cells of a grid row from firstColumn on as highlighted or not.
void PaintGridRow(QTableWidget* grid, int row, int firstColumn, bool highlighted);
// The grid's current row moved from previousRow to row: the row left loses
// its highlight, the row entered gets it with its column 1 current, and the
// list shows its line item (the grid's rows below headerRows in list order).
// busy holds off the moves that this makes itself.
void FollowGridRow(QTableWidget* grid, int headerRows, int row, int previousRow, QComboBox* list, bool& busy);
// Makes a row's column 1 (or the current column) current and scrolls the row
// to the top when it is out of view.
void ShowGridRow(QTableWidget* grid, int row);
// Moves a list's selection step entries on (Previous -1, Next 1) when there is such an entry.
void StepListEntry(QComboBox* list, int step);
// Hands over from the sheet to the page of that form name (HandOver). None (after a message) when the page is
// not part of this program.
Page* OpenSheetAbove(Page* sheet, const QString& formName);
// Yields to the event loop while the page of that form name is loaded and
// visible and the waiting sheet stays; false when the waiting sheet went.
bool WaitWhileSheetShown(Page* waiting, const QString& formName);
