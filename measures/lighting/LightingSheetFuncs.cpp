// Steps shared by the lighting measure and equipment sheets.
#include "measures/lighting/LightingSheetFuncs.h"

#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/Page.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ado/Ado.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QTableWidget>

// Keeps a sheet's grid and its line-item list in step and takes the user from sheet to sheet. A
// grid move goes through FollowGridRow, which repaints both rows with PaintGridRow and selects the
// matching list entry; the caller's busy flag stops the signals this sets off from starting
// another move. OpenSheetAbove hands over to a sheet, and WaitWhileSheetShown can then run events
// until that sheet is hidden or unloaded.
bool ReadRecordName(const QString& table, qint16 id, QString& name)
{
    ado::Recordset rs;
    OpenRowToRead(rs, table, id);
    if (rs.Eof())
        return false;
    name = SafeCStr(rs.Value(QStringLiteral("Name")));
    return true;
}

void PaintGridRow(QTableWidget* grid, int row, int firstColumn, bool highlighted)
{
    if (row < 0 || row >= grid->rowCount())
        return;
    const QPalette& palette = grid->palette();
    for (int column = firstColumn; column < grid->columnCount(); ++column) {
        QTableWidgetItem* item = grid->item(row, column);
        if (!item)
            continue;
        item->setForeground(palette.color(highlighted ? QPalette::HighlightedText : QPalette::Text));
        item->setBackground(palette.color(highlighted ? QPalette::Highlight : QPalette::Base));
    }
}

void FollowGridRow(QTableWidget* grid, int headerRows, int row, int previousRow, QComboBox* list, bool& busy)
{
    // The old row is left before the new one is entered, so a row that is both ends up
    // highlighted. With headerRows 2, a move from row 2 to row 5 unpaints row 2, paints row 5 and
    // selects list position 3; a previousRow of -1 is skipped.
    for (const bool entered : {false, true}) {
        const int r = entered ? row : previousRow;
        if (busy || r < headerRows)
            continue;
        busy = true;
        grid->setUpdatesEnabled(false);
        PaintGridRow(grid, r, 1, entered);
        if (entered) {
            grid->setCurrentCell(r, 1);
            list->setCurrentIndex(r - headerRows);
        }
        grid->setUpdatesEnabled(true);
        busy = false;
    }
}

void ShowGridRow(QTableWidget* grid, int row)
{
    if (row < 0 || row >= grid->rowCount())
        return;
    grid->setCurrentCell(row, grid->currentColumn() < 1 ? 1 : grid->currentColumn());
    const QRect cell = grid->visualItemRect(grid->item(row, 1));
    if (!grid->viewport()->rect().contains(cell))
        grid->scrollToItem(grid->item(row, 1), QAbstractItemView::PositionAtTop);
}

void StepListEntry(QComboBox* list, int step)
{
    const int position = list->currentIndex() + step;
    if (position >= 0 && position < list->count())
        list->setCurrentIndex(position);
}

Page* OpenSheetAbove(Page* sheet, const QString& formName)
{
    Page* next = IsPageRegistered(formName) ? GetForm(formName) : nullptr;
    if (!next) {
        MsgBox(QStringLiteral("This sheet is not available in this version of the program."), vbExclamation | vbOKOnly,
               kAppTitle);
        return nullptr;
    }
    HandOver(sheet, next);
    return next;
}

bool WaitWhileSheetShown(Page* waiting, const QString& formName)
{
    // The waiting page can be deleted by an event handled in the loop; the QPointer is then null,
    // which is why it is tested on each pass before use.
    QPointer<Page> self(waiting);
    for (;;) {
        if (!self || self->IsUnloading())
            return false;
        Page* shown = FindLoadedForm(formName);
        if (!shown || !shown->isVisible())
            return true;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}
