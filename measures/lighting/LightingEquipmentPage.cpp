// The common part of the lighting equipment sheets.
#include "measures/lighting/LightingEquipmentPage.h"

#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "measures/lighting/LightingSheetFuncs.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>

namespace {

// Builds the common equipment sheet and keeps its line-item list, summary grid and entry controls
// on the same line item. The list leads: its change signal runs ShowLineItem, which sets
// iCurLineItem and has the cascade put the stored fixture into the controls, while a move in the
// grid is passed back to the list. SetUpEquipmentSheet must run before DoFormDisplay, since it
// finds the controls and creates the cascade. m_rows ties grid rows to line item numbers and must
// stay in step with the list. Displays put DataChanged back afterwards, because filling controls
// sets it.
const QColor kFixedBack(192, 192, 192);

} // namespace

LightingEquipmentPage::LightingEquipmentPage(const QString& formName, const QString& measureSheet)
    : WizardSheet(formName, SheetKind::Later), m_measureSheet(measureSheet)
{
}

void LightingEquipmentPage::SetUpEquipmentSheet(const QStringList& hoursHeaders, FixtureCascade::Options options)
{
    const QStringList headers = QStringList{QStringLiteral("Line Item"),      QStringLiteral("Num Fixtures"),
                                            QStringLiteral("Lamp Type"),      QStringLiteral("Tube Length"),
                                            QStringLiteral("Ballast Type"),   QStringLiteral("Lamps/\r\nFixture"),
                                            QStringLiteral("Watts/\r\nLamp"), QStringLiteral("Watts/\r\nFixture")}
                                + hoursHeaders;
    BuildStandardFrame();
    iSide = kExistingSide;
    m_cmdPreviousPage->setEnabled(false);
    m_cmdNextPage->setEnabled(false);
    m_cmbLineItem = findChild<QComboBox*>(QStringLiteral("cmbLineItem"));
    m_grid = findChild<QTableWidget*>(QStringLiteral("gridSummary"));
    Q_ASSERT(m_cmbLineItem && m_grid);
    m_cmbLineItem->setCurrentIndex(-1);
    // Done before the cascade exists, so no handler runs; the cascade's constructor then reads
    // this index to choose between lists and custom boxes.
    if (auto* fixType = findChild<QComboBox*>(QStringLiteral("cmbFixType")))
        fixType->setCurrentIndex(0);

    QTableWidget* grid = m_grid;
    MakeShowOnlyGrid(grid);
    grid->setWordWrap(true);
    grid->setColumnCount(static_cast<int>(headers.size()));
    grid->setRowCount(1);
    for (int column = 0; column < headers.size(); ++column) {
        // Only the carriage return is dropped. The line feed stays and breaks the caption into two
        // lines.
        auto* item = new QTableWidgetItem(QString(headers[column]).remove(QLatin1Char('\r')));
        item->setFlags(Qt::NoItemFlags);
        item->setBackground(kFixedBack);
        item->setForeground(grid->palette().color(QPalette::WindowText));
        item->setTextAlignment(Qt::AlignCenter);
        grid->setItem(0, column, item);
    }
    // The heading row is two lines high, or as high as a caption that wraps needs.
    grid->resizeRowToContents(0);
    grid->setRowHeight(0, std::max(2 * grid->verticalHeader()->defaultSectionSize(), grid->rowHeight(0)));
    grid->setColumnWidth(0, TwipsToPixels(600));

    // The sheet is the cascade's parent and deletes it. It must exist before the list is
    // connected, because ShowLineItem uses it.
    m_cascade = new FixtureCascade(this, *this, options);
    m_cascade->FillLampTypeList();

    connect(m_cmbLineItem, &QComboBox::currentIndexChanged, this, [this] { ShowLineItem(); });
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        FollowGridRow(m_grid, 1, row, previousRow, m_cmbLineItem, m_bGridBusy);
    });
}

// ---------------------------------------------------------------- display and data

void LightingEquipmentPage::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iMeasID, bool bProposed,
                                          const QString& sTitle, const QString& sSheet)
{
    const bool wasChanged = DataChanged;
    // The measure sheet does not pass the site on; this sheet needs none.
    TakeMeasure(iProjID, iSponID, 0, iMeasID);
    SetFormHeader(this, sTitle, sSheet);
    // The side comes before loading and filling, since UpdateGridRow and the cascade read the
    // record by iSide.
    iSide = bProposed ? kProposedSide : kExistingSide;
    PrepareSide();
    // No line item is shown while the records are replaced, so the cascade's list handlers have
    // nothing to write to.
    iCurLineItem = 0;
    LoadData();

    QTableWidget* grid = m_grid;
    {
        // Adding the first entry would select it and run ShowLineItem on a half-built grid. Both
        // blockers end with this block, before the first line item is selected.
        const QSignalBlocker listBlocker(m_cmbLineItem);
        const QSignalBlocker gridBlocker(grid);
        m_cmbLineItem->clear();
        // Row 0 is the heading and is kept.
        grid->setRowCount(1);
        m_rows.clear();
        for (qint16 n = 1; n <= kLightingLineItems; ++n) {
            if (!LineItemInUse(LineItems[n]))
                continue;
            const int row = grid->rowCount();
            grid->insertRow(row);
            for (int column = 0; column < grid->columnCount(); ++column) {
                auto* item = new QTableWidgetItem;
                if (column == 0) {
                    item->setFlags(Qt::NoItemFlags);
                    item->setBackground(kFixedBack);
                    item->setForeground(grid->palette().color(QPalette::WindowText));
                    item->setTextAlignment(Qt::AlignCenter);
                    item->setText(QString::number(n));
                } else {
                    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                }
                grid->setItem(row, column, item);
            }
            // The number must be in m_rows before UpdateGridRow is called, which gives up on a
            // line item without a row. With line items 1 and 3 in use, m_rows is {1, 3} and line
            // item 3 stands in grid row 2.
            m_rows << n;
            m_cmbLineItem->addItem(QString::number(n));
            UpdateGridRow(n);
        }
        // Leaves nothing selected, so that choosing the first entry below counts as a change and
        // runs ShowLineItem.
        m_cmbLineItem->setCurrentIndex(-1);
    }
    m_cascade->FillLampTypeList();
    SelectFirstLineItem();
    DataChanged = wasChanged;
    show();
    repaint();
    m_cmbLineItem->setFocus();

    if (EntryMethod == 1 && StepThroughSheet())
        m_cmdOK->click();
}

void LightingEquipmentPage::SelectFirstLineItem()
{
    // Selecting the entry that is already current sends no signal, so the display is called
    // directly. With an empty list nothing happens, and the grid has only its heading row.
    if (m_cmbLineItem->currentIndex() == 0)
        ShowLineItem();
    else
        m_cmbLineItem->setCurrentIndex(0);
    // The grid's cell events bring the current column back to 1.
    if (m_grid->rowCount() > 1)
        m_grid->setCurrentCell(m_grid->currentRow() < 1 ? 1 : m_grid->currentRow(), 3);
}

int LightingEquipmentPage::RowOf(qint16 lineItem) const
{
    // The heading takes row 0, so the first entry of m_rows is row 1. This leaves 0 free to mean
    // that the line item has no row.
    const int index = m_rows.indexOf(lineItem);
    return index < 0 ? 0 : index + 1;
}

void LightingEquipmentPage::SetGridCell(qint16 lineItem, int column, const QString& text)
{
    const int row = RowOf(lineItem);
    if (row < 1 || column < 1 || column >= m_grid->columnCount())
        return;
    QTableWidgetItem* cell = m_grid->item(row, column);
    cell->setText(text);
    // A lamp or ballast type longer than its column ends in "..."; pointing shows it whole.
    cell->setToolTip(text);
}

void LightingEquipmentPage::UpdateGridRow(qint16 n)
{
    if (n < 1 || n > kLightingLineItems || RowOf(n) < 1)
        return;
    const LightingLineItem& item = LineItems[n];
    const qint16 s = iSide;
    SetGridCell(n, kColNumFixtures, SafeCStr(item.NumFixtures[s]));
    SetGridCell(n, kColWattsPerFix, SafeCStr(item.WattsPerFix[s]));
    SetGridCell(n, kColHours, SafeCStr(item.OpHours[s]));
    // A custom fixture has no catalogue entries to describe it, so its cells come from the typed
    // texts and numbers instead.
    if (item.LampTypeID[s] == kCustomLampTypeID) {
        const LightingCustomFixture& custom = CustomFixtures[n];
        SetGridCell(n, kColLampType, custom.LampType);
        SetGridCell(n, kColTubeLength, custom.LampLength);
        SetGridCell(n, kColBallastType, custom.BallastType);
        SetGridCell(n, kColLampsPerFix, SafeCStr(custom.LampsPerFix));
        SetGridCell(n, kColWattsPerLamp, SafeCStr(custom.WattsPerLamp));
        return;
    }
    const qint16 ids[kFixtureSteps] = {item.LampTypeID[s], item.LampLengthID[s], item.BallastTypeID[s],
                                       item.LampsPerFixID[s], item.WattsPerLampID[s]};
    // Relies on the five fixture columns following each other in step order: step 0 is column 2
    // and step 4 is column 6.
    for (int step = 0; step < kFixtureSteps; ++step)
        SetGridCell(n, kColLampType + step, GetLightingTableDefDescription(ids[step], FixtureStepColumn(step)));
}

qint16 LightingEquipmentPage::ListedLineItem() const
{
    // Reads the entry's text, not its position: with line items 1 and 3 in use, position 1 means
    // line item 3.
    return m_cmbLineItem->currentIndex() < 0 ? qint16(0) : SafeCInt(m_cmbLineItem->currentText());
}

void LightingEquipmentPage::ShowLineItem()
{
    const bool wasChanged = DataChanged;
    // Set before any control is touched, so that the handlers keep the stored IDs, and cleared
    // only after the last one is filled.
    bFillingControls = true;
    // Must come before the boxes are filled, because their change rules write to this line item
    // and report an error when there is none.
    iCurLineItem = ListedLineItem();
    const int position = m_cmbLineItem->currentIndex();
    m_cmdPreviousPage->setEnabled(position > 0);
    // With three entries, position 2 is the last and turns Next off. With no selection the
    // position is -1 and both buttons are off.
    m_cmdNextPage->setEnabled(position >= 0 && position + 1 < m_cmbLineItem->count());
    if (iCurLineItem >= 1 && iCurLineItem <= kLightingLineItems) {
        const LightingLineItem& item = LineItems[iCurLineItem];
        if (auto* numFix = findChild<QLineEdit*>(QStringLiteral("txtNumFix")))
            numFix->setText(SafeCStr(item.NumFixtures[iSide]));
        ShowLineItemFields(item);
        m_cascade->ShowStoredFixture();
        // List and grid are filled in the same loop, so an entry's row is its position plus one
        // for the heading.
        if (position + 1 >= 1)
            ShowGridRow(m_grid, position + 1);
    }
    bFillingControls = false;
    DataChanged = wasChanged;
}

void LightingEquipmentPage::OnPreviousPage()
{
    StepListEntry(m_cmbLineItem, -1);
}

void LightingEquipmentPage::OnNextPage()
{
    StepListEntry(m_cmbLineItem, 1);
}

// ---------------------------------------------------------------- the grid

// ---------------------------------------------------------------- buttons

void LightingEquipmentPage::ReloadSheet()
{
    LoadData();
    SelectFirstLineItem();
}

void LightingEquipmentPage::OnOK()
{
    // Saving is tried only when the required fields are filled, and the sheet stays open when
    // either step fails.
    if (CheckRequiredFields(this) && SaveSide())
        OnCancel();
}

void LightingEquipmentPage::OnCancel()
{
    // OnOK leaves through here as well, after saving. Nothing is saved or undone at this point.
    SaveFormCenter(this, false);
    // The measure sheet may not be loaded. If it is, it is refreshed before the sheet goes back,
    // so that it can show what was saved.
    if (Page* sheet1 = FindLoadedForm(m_measureSheet))
        sheet1->UpdateFormDisplay();
    GoBack(this);
}
