// Steps shared by the lighting measure and equipment sheets.
#include "measures/lighting/LightingSheetFuncs.h"

#include "data/Conversions.h"
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/Page.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ado/Ado.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTableWidget>

bool ReadRecordName(const QString& table, qint16 id, QString& name)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ID=?"), WorkingConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly, {id});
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

void ShowGridRow(QTableWidget* grid, int row)
{
    if (row < 0 || row >= grid->rowCount())
        return;
    grid->setCurrentCell(row, grid->currentColumn() < 1 ? 1 : grid->currentColumn());
    const QRect cell = grid->visualItemRect(grid->item(row, 1));
    if (!grid->viewport()->rect().contains(cell))
        grid->scrollToItem(grid->item(row, 1), QAbstractItemView::PositionAtTop);
}

Page* OpenSheetAbove(Page* sheet, const QString& formName)
{
    Page* next = IsPageRegistered(formName) ? GetForm(formName) : nullptr;
    if (!next) {
        MsgBox(QStringLiteral("This sheet is not available in this version of the program."), vbExclamation | vbOKOnly,
               kAppTitle);
        return nullptr;
    }
    ShowForm(next);
    PushForm(sheet);
    sheet->hide();
    return next;
}

bool WaitWhileSheetShown(Page* waiting, const QString& formName)
{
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

void CancelToMeasurePage(Page* sheet, qint16 measureID)
{
    SaveFormCenter(sheet, false);
    GoBack(sheet);
    if ((SubmittalLevel == 1 || SubmittalLevel == 2) && IsPageRegistered(QStringLiteral("frmMeasureData1"))) {
        if (Page* measurePage = GetForm(QStringLiteral("frmMeasureData1")))
            measurePage->DoFormDisplayID(measureID);
    }
}
