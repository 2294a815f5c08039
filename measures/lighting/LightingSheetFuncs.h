#pragma once
// Steps that the lighting measure and equipment sheets share: the names in
// their headers, the highlighted grid row, the way to the next sheet and
// back to the measure page, and the guided walk's wait for a sheet.

#include <QString>

class Page;
class QTableWidget;

// The Name of the row with that ID in table (Site or Measure); false when
// the row is missing.
bool ReadRecordName(const QString& table, qint16 id, QString& name);
// Paints the cells of a grid row from firstColumn on as highlighted or not.
void PaintGridRow(QTableWidget* grid, int row, int firstColumn, bool highlighted);
// Makes a row's column 1 (or the current column) current and scrolls the row
// to the top when it is out of view.
void ShowGridRow(QTableWidget* grid, int row);
// Shows the page of that form name above the sheet: the sheet is pushed on
// the navigation stack and hidden. None (after a message) when the page is
// not part of this program.
Page* OpenSheetAbove(Page* sheet, const QString& formName);
// Yields to the event loop while the page of that form name is loaded and
// visible and the waiting sheet stays; false when the waiting sheet went.
bool WaitWhileSheetShown(Page* waiting, const QString& formName);
// The measure sheets' Cancel: back down the stack, then to the measure on
// the measure page at submittal levels 1 and 2.
void CancelToMeasurePage(Page* sheet, qint16 measureID);
