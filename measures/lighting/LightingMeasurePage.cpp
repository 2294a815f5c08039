// The common part of the lighting measure sheets.
#include "measures/lighting/LightingMeasurePage.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "measures/lighting/LightingSave.h"
#include "measures/lighting/LightingSheetFuncs.h"
#include "measures/lighting/LightingSheets.h"
#include "shell/PageRegistry.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ado/Ado.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace {

// Row 0 holds the group names and row 1 the captions, so line item n stands in row n + 1: line
// item 1 in row 2, line item 20 in row 21.
constexpr int kHeaderRows = 2;

} // namespace

LightingMeasurePage::LightingMeasurePage(const QString& formName, const QString& title, const QString& equipmentSheet,
                                         const QString& summarySheet)
    : WizardSheet(formName, SheetKind::First), m_title(title), m_equipmentSheet(equipmentSheet),
      m_summarySheet(summarySheet)
{
}

void LightingMeasurePage::SetUpMeasureSheet(const SheetControls& controls, const QStringList& captions,
                                            const QList<int>& widths, const QStringList& groups)
{
    m_controls = controls;
    for (int n = 1; n <= kLightingLineItems; ++n)
        m_controls.cmbLineItem->addItem(QString::number(n));
    // A combo box selects its first entry when it is filled; both lists go back to no choice here,
    // before the signals are connected, so no handler runs on a sheet without a measure.
    m_controls.cmbLineItem->setCurrentIndex(-1);
    m_controls.cmbType->setCurrentIndex(-1);
    SetupGrid(captions, widths, groups);

    connect(m_controls.cmbLineItem, &QComboBox::currentIndexChanged, this, [this] { OnLineItemChosen(); });
    connect(m_controls.cmbType, &QComboBox::currentIndexChanged, this, [this] { OnTypeChosen(); });
    connect(m_controls.txtDescription, &QLineEdit::textChanged, this, [this] { OnTextChanged(true); });
    connect(m_controls.txtUsageGroup, &QLineEdit::textChanged, this, [this] { OnTextChanged(false); });
    connect(
        m_controls.gridSummary, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
            FollowGridRow(m_controls.gridSummary, kHeaderRows, row, previousRow, m_controls.cmbLineItem, m_bGridBusy);
        });
}

void LightingMeasurePage::SetupGrid(const QStringList& captions, const QList<int>& widths, const QStringList& groups)
{
    QTableWidget* grid = m_controls.gridSummary;
    const int columns = static_cast<int>(captions.size());
    grid->setRowCount(kHeaderRows + kLightingLineItems);
    grid->setColumnCount(columns);
    MakeShowOnlyGrid(grid);
    const QColor fixedBack(0xC0, 0xC0, 0xC0);
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < columns; ++column) {
            // Each cell gets an item because the later updates call item() and use the result
            // without a null test.
            auto* item = new QTableWidgetItem;
            if (row < kHeaderRows || column == 0) {
                item->setFlags(Qt::NoItemFlags);
                item->setBackground(fixedBack);
                // An item without flags is disabled and would be drawn in the disabled colour; the
                // explicit foreground keeps the fixed cells readable.
                item->setForeground(grid->palette().color(QPalette::WindowText));
                item->setTextAlignment(Qt::AlignCenter);
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
            grid->setItem(row, column, item);
        }
    }
    for (int column = 0; column < columns; ++column) {
        grid->item(1, column)->setText(captions[column]);
        grid->setColumnWidth(column, TwipsToPixels(widths.value(column)));
    }
    // The groups of the top row, each one cell over its three columns.
    for (int group = 0; group < groups.size(); ++group) {
        // Group 0 starts at column 1, group 1 at column 4 and group 2 at column 7; column 0 holds
        // the line-item numbers. Three groups therefore need a grid of 10 columns.
        grid->item(0, 1 + 3 * group)->setText(groups[group]);
        grid->setSpan(0, 1 + 3 * group, 1, 3);
    }
    // The heading row is two lines high, or as high as a caption that wraps needs.
    grid->resizeRowToContents(1);
    // The row has to be fitted to its contents first, with captions and column widths already set.
    // If the default row is 30 pixels high, a fitted height of 40 gives 60 and one of 75 stays 75.
    grid->setRowHeight(1, std::max(2 * grid->verticalHeader()->defaultSectionSize(), grid->rowHeight(1)));
    for (int n = 1; n <= kLightingLineItems; ++n)
        grid->item(n + 1, 0)->setText(QString::number(n));
}

void LightingMeasurePage::FormActivate()
{
    WizardSheet::FormActivate();
    m_bGridBusy = false;
}

// ---------------------------------------------------------------- display and data

void LightingMeasurePage::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    // The measure first: the sheet count in the header is its type's.
    TakeMeasure(iProjID, iSponID, iSiteID, iMeasID);
    // With 0 here the type and text handlers return before they touch a record, so changes to the
    // controls while the sheet opens do not overwrite a line item.
    m_iCurLineItem = 0;
    OpenSheet(iProjID, iSponID, iSiteID, iMeasID, m_title, SheetOf(1));
    repaint();
    m_controls.cmbLineItem->setFocus();

    if (EntryMethod != 1 || !StepThroughSheet())
        return;
    // The guided walk goes through the equipment sheets, then on.
    const PageDeletionHold hold;
    // Each click runs the button's own handler, and the walk waits until that equipment sheet is
    // gone. When the wait reports false the walk stops, and neither the next sheet nor OK follows.
    for (QPushButton* button : m_controls.equipmentButtons) {
        button->click();
        if (!WaitWhileSheetShown(this, m_equipmentSheet))
            return;
    }
    m_cmdOK->click();
}

// The records are read before the grid is filled from them. Choosing entry 0 sends no signal when
// it is chosen already, so OnLineItemChosen is then called directly to show the new measure's
// data.
void LightingMeasurePage::LoadLineItems()
{
    QString name;
    if (ReadRecordName(QStringLiteral("Site"), m_measure.siteID, name))
        SetFittedText(m_controls.lblSiteName, name);
    if (ReadRecordName(QStringLiteral("Measure"), m_measure.measID, name))
        SetFittedText(m_controls.lblMeasureName, name);
    ReadLineItems();
    for (qint16 n = 1; n <= kLightingLineItems; ++n)
        UpdateGridRow(n);
    // Line item 1 shown, the current cell in column 3 of its row.
    if (m_controls.cmbLineItem->currentIndex() == 0)
        OnLineItemChosen();
    else
        m_controls.cmbLineItem->setCurrentIndex(0);
    QTableWidget* grid = m_controls.gridSummary;
    grid->setCurrentCell(grid->currentRow() < kHeaderRows ? kHeaderRows : grid->currentRow(), 3);
}

bool LightingMeasurePage::SaveSheet()
{
    if (!SaveInOneTransaction(kLineItemsSaved, [this] { WriteLineItems(); }))
        return false;
    for (qint16 n = 1; n <= kLightingLineItems; ++n)
        UpdateGridRow(n);
    UpdateMissingData(FormName(), m_measure.measID, 5, !GetMissingRequiredFields(this).isEmpty());
    // The equipment sheet's mark is only set here, not cleared: complete equipment leaves it as it
    // stands, while this sheet's own mark above is written both ways.
    if (!EquipmentComplete())
        UpdateMissingData(m_equipmentSheet, m_measure.measID, 5, true);
    return true;
}

QString LightingMeasurePage::GetTypeText(const LightingLineItem& item) const
{
    const qint16 type = TypeOf(item);
    if (type < 0 || type >= m_controls.cmbType->count())
        return QString();
    return m_controls.cmbType->itemText(type);
}

void LightingMeasurePage::UpdateGridRow(qint16 n)
{
    if (n < 1 || n > kLightingLineItems)
        return;
    const LightingLineItem& item = m_lineItems[n];
    const bool inUse = LineItemInUse(item);
    // The general columns, the existing side's, then (where the grid has
    // them) the proposed side's.
    const QStringList texts{GetTypeText(item),
                            item.AreaDescription,
                            item.UsageGroup,
                            SafeCStr(item.NumFixtures[kExistingSide]),
                            SafeCStr(item.WattsPerFix[kExistingSide]),
                            SafeCStr(item.OpHours[kExistingSide]),
                            SafeCStr(item.NumFixtures[kProposedSide]),
                            SafeCStr(item.WattsPerFix[kProposedSide]),
                            SafeCStr(item.OpHours[kProposedSide])};
    QTableWidget* grid = m_controls.gridSummary;
    // Texts start at index 0 and grid columns at 1, so column 4 shows the existing fixtures from
    // index 3. A grid with fewer columns leaves the proposed side out, and value() gives an empty
    // text past index 8.
    for (int column = 1; column < grid->columnCount(); ++column) {
        QTableWidgetItem* cell = grid->item(n + 1, column);
        cell->setText(inUse ? texts.value(column - 1) : QString());
        // A type, area or usage group longer than its column ends in "..."; pointing shows it whole.
        if (column <= 3)
            cell->setToolTip(cell->text());
    }
}

// ---------------------------------------------------------------- the shown line item

void LightingMeasurePage::OnLineItemChosen()
{
    // Filling the boxes runs the change handlers, which set DataChanged. The old value is put back
    // at the end, so looking at another line item does not count as an edit.
    const bool wasChanged = DataChanged;
    m_iCurLineItem = static_cast<qint16>(m_controls.cmbLineItem->currentIndex() + 1);
    m_cmdPreviousPage->setEnabled(m_iCurLineItem != 1);
    m_cmdNextPage->setEnabled(m_iCurLineItem != kLightingLineItems);
    if (m_iCurLineItem > 0) {
        const LightingLineItem& item = m_lineItems[m_iCurLineItem];
        // Both texts are copied before ChooseType because the handlers it runs write into this
        // same record.
        const QString description = ShownText(item.AreaDescription);
        const QString usageGroup = ShownText(item.UsageGroup);
        ChooseType(TypeOf(item));
        TypeShown();
        m_controls.txtDescription->setText(description);
        m_controls.txtUsageGroup->setText(usageGroup);
        ShowGridRow(m_controls.gridSummary, m_iCurLineItem + 1);
    }
    DataChanged = wasChanged;
}

void LightingMeasurePage::ChooseType(int position)
{
    QComboBox* list = m_controls.cmbType;
    if (position >= list->count())
        position = -1;
    // Qt sends no signal when the index stays the same, so the handler is called directly;
    // otherwise the type cell would not be refreshed for the new line item.
    if (list->currentIndex() == position)
        OnTypeChosen();
    else
        list->setCurrentIndex(position);
}

void LightingMeasurePage::OnTypeChosen()
{
    DataChanged = true;
    if (m_iCurLineItem <= 0)
        return;
    LightingLineItem& item = m_lineItems[m_iCurLineItem];
    StoreType(item, m_controls.cmbType->currentIndex());
    m_controls.gridSummary->item(m_iCurLineItem + 1, 1)->setText(GetTypeText(item));
}

void LightingMeasurePage::OnTextChanged(bool description)
{
    DataChanged = true;
    if (m_iCurLineItem < 1)
        return;
    LightingLineItem& item = m_lineItems[m_iCurLineItem];
    QString& text = description ? item.AreaDescription : item.UsageGroup;
    const QString& otherText = description ? item.UsageGroup : item.AreaDescription;
    // The record and the grid get the trimmed text while the box keeps what was typed, so a blank
    // between two words can be entered.
    text = (description ? m_controls.txtDescription : m_controls.txtUsageGroup)->text().trimmed();
    m_controls.gridSummary->item(m_iCurLineItem + 1, description ? 2 : 3)->setText(text);
    TextStored(text, otherText);
}

void LightingMeasurePage::OnPreviousPage()
{
    // These buttons step through the line items and not the pages; the changed list entry then
    // runs OnLineItemChosen.
    StepListEntry(m_controls.cmbLineItem, -1);
}

void LightingMeasurePage::OnNextPage()
{
    StepListEntry(m_controls.cmbLineItem, 1);
}

// ---------------------------------------------------------------- the grid

// ---------------------------------------------------------------- buttons

void LightingMeasurePage::OpenEquipmentSheet(bool proposed, const QString& title, int sheet)
{
    if (!LineItemInUse(m_lineItems[1])) {
        Warn(NoLineItemMessage());
        return;
    }
    // The equipment sheet loads the line items from the database, so the entries have to be stored
    // before it opens. A failed save ends the method here.
    if (!SaveSheet())
        return;
    SaveFormCenter(this, false);
    // The cast gives null when no sheet was opened or it is not an equipment sheet; nothing is
    // displayed then.
    if (auto* equipment = dynamic_cast<LightingEquipmentSheet*>(OpenSheetAbove(this, m_equipmentSheet)))
        equipment->DoFormDisplay(m_measure.projID, m_measure.sponID, m_measure.measID, proposed, title, SheetOf(sheet));
}

void LightingMeasurePage::OnOK()
{
    // The required fields are checked first, and nothing is written when that check fails.
    if (!CheckRequiredFields(this) || !SaveSheet())
        return;
    SaveFormCenter(this, false);
    if (Page* summary = OpenSheetAbove(this, m_summarySheet))
        m_measure.DisplayOn(summary);
}
