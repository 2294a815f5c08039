// Sheet 1 of the reference-table calculator: the line items.
#include "measures/calculator/frmCalcSavings1.h"

#include "ui_frmCalcSavings1.h"

#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ado/Ado.h"

#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>

namespace {

// Line item n stands in grid row n + 1, below the two heading rows: item 1 in row 2, item 20 in
// row 21.
constexpr int kHeaderRows = 2;
// Column 0 holds the line number, 1 to 3 the existing side and 4 to 6 the proposed side.
constexpr int kGridColumns = 7;
const QColor kFixedBack(255, 224, 192);
const QString kTwo = QStringLiteral("0.00");

// A text column of the row of that ID; empty without a row or a value.
QString TextByID(const QString& column, const QString& table, qint16 id)
{
    // Column and table become part of the SQL text, since a parameter can stand for a value only;
    // they have to be fixed names from the code, never typed text.
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ID = ?"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {QVariant(static_cast<int>(id))});
    const QString text = rs.Eof() ? QString() : SafeCStr(rs.Value(column));
    rs.Close();
    return text;
}

// Sets a list's position without running its choice handling.
void SetQuietly(QComboBox* list, int position)
{
    // The blocker lifts the block when the function returns, so the next choice by the user is
    // handled again.
    const QSignalBlocker blocker(list);
    list->setCurrentIndex(position);
}

// A list position for a stored code: none for 0 and below and beyond the list.
int PositionOf(const QComboBox* list, qint16 code)
{
    // Codes count from 1 and positions from 0: in a list of 12, code 12 gives position 11, while
    // codes 0 and 13 give -1.
    return code >= 1 && code <= list->count() ? code - 1 : -1;
}

} // namespace

frmCalcSavings1::frmCalcSavings1()
    : EquipmentInputSheet(QStringLiteral("frmCalcSavings1")), m_ui(std::make_unique<Ui::frmCalcSavings1>())
{
    m_ui->setupUi(this);
    BuildStandardFrame(6300);
    SetFormSize(9450, 6960);
    SetupGrid();
    {
        const QSignalBlocker blocker(m_ui->cmbLineItem);
        for (int n = 1; n <= kCalcLineItems; ++n)
            m_ui->cmbLineItem->addItem(QString::number(n));
        // Qt selects the first entry added to an empty list; -1 leaves no line chosen until a
        // measure is loaded.
        m_ui->cmbLineItem->setCurrentIndex(-1);
    }
    {
        const QSignalBlocker blocker(m_ui->cmbCity);
        FillWeatherZoneCombo(m_ui->cmbCity);
        m_ui->cmbCity->setCurrentIndex(-1);
    }
    WatchKeys(m_ui->txtQuantityEx, KeyRule::Integer);
    WatchKeys(m_ui->txtQuantityPr, KeyRule::Integer);

    // In Qt 5 this signal also has a QString form, so the int form has to be picked explicitly.
    const auto indexChanged = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(m_ui->cmbLineItem, indexChanged, this, [this](int position) { ShowLine(position); });
    connect(m_ui->cmbBldgType, indexChanged, this, [this](int position) { OnBuildingTypeChosen(position); });
    connect(m_ui->cmbCity, indexChanged, this, [this](int position) { OnCityChosen(position); });
    connect(m_ui->cmbEquipTypeEx, indexChanged, this, [this](int position) { OnExistingChosen(position); });
    connect(m_ui->cmbEquipTypePr, indexChanged, this, [this](int position) { OnProposedChosen(position); });
    // textChanged also fires when the program sets the text, which is why ShowLine blocks both
    // quantity fields while it fills them.
    connect(m_ui->txtQuantityEx, &QLineEdit::textChanged, this,
            [this](const QString& text) { OnQuantityTyped(kCalcExisting, text); });
    connect(m_ui->txtQuantityPr, &QLineEdit::textChanged, this,
            [this](const QString& text) { OnQuantityTyped(kCalcProposed, text); });
    connect(m_ui->gridSummary, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int previousRow, int) { OnGridCellChanged(row, column, previousRow); });
    // Typed text that matches no entry changes nothing: the list shows its
    // last choice again when it is left.
    for (QComboBox* list : {m_ui->cmbEquipTypeEx, m_ui->cmbEquipTypePr}) {
        // Both lists must be editable in the form, as lineEdit() returns null otherwise.
        connect(list->lineEdit(), &QLineEdit::editingFinished, this, [list] {
            const int position = list->currentIndex();
            list->lineEdit()->setText(position >= 0 ? list->itemText(position) : QString());
        });
    }
}

frmCalcSavings1::~frmCalcSavings1() = default;

// For these two types the existing list is disabled and follows the proposed one, the equipment
// lists depend on the building type, and a new city means new hours and demand.
bool frmCalcSavings1::CoolingOrDrive() const
{
    return m_record.MeasureTypeID == 2 || m_record.MeasureTypeID == 3;
}

void frmCalcSavings1::SetupGrid()
{
    QTableWidget* grid = m_ui->gridSummary;
    MakeShowOnlyGrid(grid);
    grid->setWordWrap(true);
    // The code below and the display methods use grid->item() without a null check, so every cell
    // needs its item from here on.
    FillFixedCells(grid, kHeaderRows + kCalcLineItems, kGridColumns, kHeaderRows, kFixedBack);
    grid->item(0, 1)->setText(QStringLiteral("Existing Equipment"));
    grid->item(0, 4)->setText(QStringLiteral("Proposed Equipment"));
    // The two group headings each cover three columns, 1 to 3 and 4 to 6; the text sits in the
    // first cell of the span.
    grid->setSpan(0, 1, 1, 3);
    grid->setSpan(0, 4, 1, 3);
    const QStringList captions{QStringLiteral("Line\nItem"),
                               QStringLiteral("Equipment\nCode"),
                               QStringLiteral("Quantity"),
                               QStringLiteral("Demand (kW)\nper unit"),
                               QStringLiteral("Equipment\nCode"),
                               QStringLiteral("Quantity"),
                               QStringLiteral("Demand (kW)\nper unit")};
    for (int column = 0; column < kGridColumns; ++column)
        grid->item(1, column)->setText(captions[column]);
    // Widths are in twips and must stay in the order of the captions above.
    const int widths[kGridColumns] = {600, 1500, 1150, 1500, 1500, 1150, 1500};
    for (int column = 0; column < kGridColumns; ++column)
        grid->setColumnWidth(column, TwipsToPixels(widths[column]));
    // The heading row is two lines high, or as high as a caption that wraps needs.
    grid->resizeRowToContents(1);
    grid->setRowHeight(1, std::max(2 * grid->verticalHeader()->defaultSectionSize(), grid->rowHeight(1)));
    for (int n = 1; n <= kCalcLineItems; ++n)
        grid->item(n + 1, 0)->setText(QString::number(n));
    // An equipment code or a figure wider than its column widens the column.
    connect(grid, &QTableWidget::itemChanged, this, [grid](QTableWidgetItem* item) {
        if (item->row() >= kHeaderRows && item->column() > 0)
            WidenColumnToText(grid, item);
    });
}

// ---------------------------------------------------------------- display

void frmCalcSavings1::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    // Filling the lists and choosing stored entries runs the same handlers as a user's choice, and
    // these set DataChanged. The old value is put back once the sheet is loaded, so merely opening
    // it does not count as an edit.
    const bool changed = DataChanged;
    TakeMeasure(iProjID, iSponID, iSiteID, iMeasID);
    m_record = CalcRecord();
    // The type is needed before the record is loaded, because the building type list and the
    // layout below depend on it.
    m_record.MeasureTypeID = GetMeasureTypeID(iMeasID);
    {
        const QSignalBlocker blocker(m_ui->cmbBldgType);
        FillBuildingTypeCSCombo(m_ui->cmbBldgType, m_record.MeasureTypeID);
        m_ui->cmbBldgType->setCurrentIndex(-1);
    }
    const QString method = GetCalcMethodName(1);
    const QString sheet = QStringLiteral("Sheet 1 of 3");
    QString perUnit = QStringLiteral("per unit");
    QString quantity = QStringLiteral("Quantity");
    // The page can be shown again for another measure, so whatever the switch below sets for one
    // type is first put back to its neutral state.
    m_prefix.clear();
    m_ui->cmbCity->setEnabled(true);
    m_ui->cmbEquipTypeEx->setEnabled(true);
    for (QComboBox* list : {m_ui->cmbEquipTypeEx, m_ui->cmbEquipTypePr}) {
        const QSignalBlocker blocker(list);
        // For cooling units and drives the lists stay empty here; OnBuildingTypeChosen fills them
        // once the stored building type is selected.
        list->clear();
    }
    switch (m_record.MeasureTypeID) {
    case 1:
        SetFormHeader(this, method + QStringLiteral(" - Lighting Retrofit"), sheet);
        perUnit = QStringLiteral("per fixture");
        for (QComboBox* list : {m_ui->cmbEquipTypeEx, m_ui->cmbEquipTypePr}) {
            const QSignalBlocker blocker(list);
            // The lighting list does not depend on the building type, so it is filled once here.
            // The entry codes are the positions plus one.
            FillLightingTableCSCombo(list);
            list->setCurrentIndex(-1);
        }
        m_ui->cmbCity->setEnabled(false);
        break;
    case 2:
        SetFormHeader(
            this, method + QStringLiteral(" - ") + CoolingLabelForYear(ProgramYear) + QStringLiteral(" Replacement"),
            sheet);
        perUnit = QStringLiteral("per ton");
        quantity = QStringLiteral("Total Tons");
        // The user picks only the proposed entry; OnProposedChosen carries it over to the existing
        // side.
        m_ui->cmbEquipTypeEx->setEnabled(false);
        m_prefix = QStringLiteral("A");
        break;
    case 3:
        SetFormHeader(this, method + QStringLiteral(" - HVAC VSDs"), sheet);
        perUnit = QStringLiteral("per HP");
        quantity = QStringLiteral("Total HP");
        m_ui->cmbEquipTypeEx->setEnabled(false);
        m_prefix = QStringLiteral("V");
        break;
    default: break;
    }
    // Columns 3 and 6 are the demand columns of the two sides; their second heading line names the
    // unit of the measure type.
    for (int column : {3, 6})
        m_ui->gridSummary->item(1, column)->setText(QStringLiteral("Demand (kW)\n") + perUnit);
    m_ui->lblQuantityEx->setText(QStringLiteral("Existing ") + quantity);
    m_ui->lblQuantityPr->setText(QStringLiteral("Proposed ") + quantity);

    // With no current line the choice handlers leave the line items alone, so selecting the
    // building type during loading does not look up values for a line of the measure shown before.
    m_currentLine = 0;
    LoadLineItemSheet();
    DataChanged = changed;
    ShowForm(this);
    repaint();
    // Comes last, since the guided entry needs the page filled and visible.
    RunGuidedEntry();
}

// Loads the stored record and shows it in a fixed order: building type first, because it fills the
// equipment lists, then the city and the grid, and line item 1 at the end, because ShowLine
// selects from those lists.
void frmCalcSavings1::LoadLineItemSheet()
{
    ShowSiteAndMeasureNames(m_ui->lblSiteName, m_ui->lblMeasureName, true);

    const CalcLinesRemoved removed = LoadCalcMeasure(m_measure.measID, m_record);
    if (removed.count > 0)
        MsgBox(CalcLinesRemovedMessage(removed, m_record.MeasureTypeID), vbInformation | vbOKOnly, kAppTitle);
    // Choosing the stored building type runs its handling (the equipment
    // lists of cooling units and drives follow it).
    SetQuietly(m_ui->cmbBldgType, -1);
    SelectComboItemByText(m_ui->cmbBldgType,
                          TextByID(QStringLiteral("Name"), QStringLiteral("BuildingTypeCS"), m_record.BuildingType));
    // Set without OnCityChosen, since the record already holds this city. City code 5 selects
    // position 4; a code outside the list selects nothing.
    SetQuietly(m_ui->cmbCity, m_record.City >= 1 && m_record.City <= m_ui->cmbCity->count() ? m_record.City - 1 : -1);
    for (int n = 1; n <= kCalcLineItems; ++n)
        ShowGridLine(n);
    // Line item 1 is shown afresh, even when it was the current one before.
    SetQuietly(m_ui->cmbLineItem, -1);
    // The change from -1 to 0 fires the signal that calls ShowLine(0).
    m_ui->cmbLineItem->setCurrentIndex(0);
    // Row 2 is line item 1, which ShowLine has just shown, so OnGridCellChanged need not run for
    // this move.
    const QSignalBlocker blocker(m_ui->gridSummary);
    m_ui->gridSummary->setCurrentCell(2, 3);
}

// Makes the line at this list position the current one and fills all fields from the record. The
// list, the grid and the page buttons all lead here through cmbLineItem, so the line changes in
// one place.
void frmCalcSavings1::ShowLine(int position)
{
    if (position < 0)
        return;
    // Selecting equipment below runs handlers that set DataChanged; moving between lines is not an
    // edit, so the flag is restored at the end.
    const bool changed = DataChanged;
    m_currentLine = position + 1;
    // Previous is off on the first line and Next on the last, matching the limits in
    // OnPreviousPage and OnNextPage.
    m_cmdPreviousPage->setEnabled(m_currentLine != 1);
    m_cmdNextPage->setEnabled(m_currentLine != kCalcLineItems);
    ShowHours();
    const CalcLineItem& item = m_record.LineItems[m_currentLine];
    // The copies: a choice's handling changes the record's line.
    const qint16 codeE = item.EquipCode[kCalcExisting];
    const qint16 codeP = item.EquipCode[kCalcProposed];
    // Only lighting has an existing choice of its own; for the other types OnProposedChosen sets
    // the existing side.
    if (m_record.MeasureTypeID == 1)
        m_ui->cmbEquipTypeEx->setCurrentIndex(PositionOf(m_ui->cmbEquipTypeEx, codeE));
    // A cooling code is an ID in HVACDescriptionCS and not a list position, so the entry is found
    // by its description. The other types store the position plus one.
    if (m_record.MeasureTypeID == 2) {
        const QString description =
            codeP > 0 ? TextByID(QStringLiteral("Description"), QStringLiteral("HVACDescriptionCS"), codeP) : QString();
        SelectComboItemByText(m_ui->cmbEquipTypePr, description);
    } else {
        m_ui->cmbEquipTypePr->setCurrentIndex(PositionOf(m_ui->cmbEquipTypePr, codeP));
    }
    {
        // Without the blockers, setText would run OnQuantityTyped and write the shown numbers back
        // into the record.
        const QSignalBlocker blockE(m_ui->txtQuantityEx);
        const QSignalBlocker blockP(m_ui->txtQuantityPr);
        m_ui->txtQuantityEx->setText(QString::number(m_record.LineItems[m_currentLine].Quantity[kCalcExisting]));
        m_ui->txtQuantityPr->setText(QString::number(m_record.LineItems[m_currentLine].Quantity[kCalcProposed]));
    }
    ShowDemand();
    QTableWidget* grid = m_ui->gridSummary;
    grid->setCurrentCell(m_currentLine + 1, grid->currentColumn() > 0 ? grid->currentColumn() : 1);
    grid->scrollToItem(grid->item(m_currentLine + 1, 0));
    DataChanged = changed;
}

void frmCalcSavings1::ShowHours()
{
    const double hours = m_currentLine > 0 ? m_record.LineItems[m_currentLine].Hours : 0.0;
    m_ui->lblHours->setText(Format(hours, kTwo));
}

void frmCalcSavings1::ShowDemand()
{
    // Index 0 merely gives the reference something to bind to; without a current line its values
    // are not read and 0.00 kW is shown for both sides.
    const CalcLineItem& item = m_record.LineItems[m_currentLine > 0 ? m_currentLine : 0];
    const double kWE = m_currentLine > 0 ? item.Demand[kCalcExisting] : 0.0;
    const double kWP = m_currentLine > 0 ? item.Demand[kCalcProposed] : 0.0;
    m_ui->lblDemandEx->setText(Format(kWE, kTwo) + QStringLiteral(" kW"));
    m_ui->lblDemandPr->setText(Format(kWP, kTwo) + QStringLiteral(" kW"));
}

// Lighting has neither prefix nor letter, so its code stands alone; cooling codes start with A and
// drive codes with V, followed by the building letter.
QString frmCalcSavings1::CodeText(qint16 code, const QString& letter) const
{
    return m_prefix + letter + GetEquipmentCode(code, m_record.MeasureTypeID);
}

void frmCalcSavings1::ShowGridLine(int lineItem)
{
    // Handlers pass m_currentLine without checking it; 0, meaning no line, ends here.
    if (lineItem < 1 || lineItem > kCalcLineItems)
        return;
    QTableWidget* grid = m_ui->gridSummary;
    const int row = lineItem + 1;
    const CalcLineItem& item = m_record.LineItems[lineItem];
    if (item.EquipCode[kCalcExisting] == 0) {
        // Starts at column 1, so an emptied row keeps its line number.
        for (int column = 1; column < kGridColumns; ++column)
            grid->item(row, column)->setText(QString());
        return;
    }
    const QString letter = m_record.MeasureTypeID == 1 ? QString() : GetBuildingLetterCode(m_record.BuildingType);
    grid->item(row, 1)->setText(CodeText(item.EquipCode[kCalcExisting], letter));
    grid->item(row, 2)->setText(QString::number(item.Quantity[kCalcExisting]));
    grid->item(row, 3)->setText(Format(item.Demand[kCalcExisting], kTwo));
    grid->item(row, 4)->setText(CodeText(item.EquipCode[kCalcProposed], letter));
    grid->item(row, 5)->setText(QString::number(item.Quantity[kCalcProposed]));
    grid->item(row, 6)->setText(Format(item.Demand[kCalcProposed], kTwo));
}

// ---------------------------------------------------------------- choices

void frmCalcSavings1::OnBuildingTypeChosen(int position)
{
    // Setting a list to -1 fires the signal too; that is no choice and must not mark the data as
    // changed.
    if (position < 0)
        return;
    DataChanged = true;
    // The stored value is the ID found by the entry's name, as the list position need not match
    // the ID.
    m_record.BuildingType = LookupInt(QStringLiteral("ID"), QStringLiteral("BuildingTypeCS"),
                                      QStringLiteral("Name = ?"), -1, nullptr, {m_ui->cmbBldgType->itemText(position)});
    if (m_currentLine > 0)
        LookupCalcHours(m_record, m_currentLine);
    ShowHours();
    if (CoolingOrDrive()) {
        const QString table =
            m_record.MeasureTypeID == 2 ? QStringLiteral("HVACDescriptionCS") : QStringLiteral("VSDDescriptionCS");
        for (QComboBox* list : {m_ui->cmbEquipTypeEx, m_ui->cmbEquipTypePr}) {
            // Clearing and filling would otherwise run the equipment handlers with positions
            // nobody chose. The codes in the record stay as they are until an entry is picked.
            const QSignalBlocker blocker(list);
            FillComboFromFlagColumn(table, list, static_cast<qint16>(position + 1));
            list->setCurrentIndex(-1);
        }
        if (m_currentLine > 0)
            LookupCalcDemand(m_record, m_currentLine);
        ShowDemand();
    }
    ShowGridLine(m_currentLine);
}

void frmCalcSavings1::OnCityChosen(int position)
{
    if (position < 0)
        return;
    DataChanged = true;
    m_record.City = static_cast<qint16>(position + 1);
    // For lighting the city is just stored; its hours and demand are not looked up again.
    if (CoolingOrDrive() && m_currentLine > 0) {
        LookupCalcHours(m_record, m_currentLine);
        LookupCalcDemand(m_record, m_currentLine);
        ShowHours();
        ShowDemand();
    }
    ShowGridLine(m_currentLine);
}

void frmCalcSavings1::OnExistingChosen(int position)
{
    if (position < 0 || m_currentLine < 1)
        return;
    DataChanged = true;
    CalcLineItem& item = m_record.LineItems[m_currentLine];
    // For cooling the ID comes from the text of the proposed list: the existing list is disabled
    // then, and this handler runs as a follow-up of OnProposedChosen.
    item.EquipCode[kCalcExisting] = m_record.MeasureTypeID == 2
                                        ? GetHVACDescriptionID(m_ui->cmbEquipTypePr->currentText().trimmed())
                                        : static_cast<qint16>(position + 1);
    LookupCalcDemand(m_record, m_currentLine);
    ShowDemand();
    ShowGridLine(m_currentLine);
    m_lastExisting = position;
}

// Stores the proposed code, looks up the demand and, for cooling units and drives, gives the
// existing side the same entry before the hours are looked up.
void frmCalcSavings1::OnProposedChosen(int position)
{
    if (position < 0 || m_currentLine < 1)
        return;
    DataChanged = true;
    CalcLineItem& item = m_record.LineItems[m_currentLine];
    item.EquipCode[kCalcProposed] = m_record.MeasureTypeID == 2
                                        ? GetHVACDescriptionID(m_ui->cmbEquipTypePr->itemText(position).trimmed())
                                        : static_cast<qint16>(position + 1);
    LookupCalcDemand(m_record, m_currentLine);
    ShowDemand();
    if (CoolingOrDrive()) {
        // The existing side follows the proposed entry.
        if (m_ui->cmbEquipTypeEx->currentIndex() == position)
            OnExistingChosen(position);
        else
            m_ui->cmbEquipTypeEx->setCurrentIndex(position);
        // Looked up after the step above, so that both codes of the line are in the record.
        LookupCalcHours(m_record, m_currentLine);
        ShowHours();
    }
    ShowGridLine(m_currentLine);
    m_lastProposed = position;
}

// Runs at each change of the text and not just when the field is left, so the grid row follows the
// typing. The side is the index kCalcExisting or kCalcProposed.
void frmCalcSavings1::OnQuantityTyped(int side, const QString& text)
{
    if (m_currentLine < 1)
        return;
    DataChanged = true;
    m_record.LineItems[m_currentLine].Quantity[side] = SafeCInt(text);
    ShowGridLine(m_currentLine);
}

// ---------------------------------------------------------------- grid

void frmCalcSavings1::HighlightRow(int row, bool on)
{
    QTableWidget* grid = m_ui->gridSummary;
    // Qt reports -1 as the previous row when no cell was current, and heading rows are never
    // highlighted.
    if (row < kHeaderRows || row >= grid->rowCount())
        return;
    const QPalette& palette = grid->palette();
    for (int column = 1; column < kGridColumns; ++column) {
        QTableWidgetItem* item = grid->item(row, column);
        // An empty brush removes the item's own colour and brings back the grid's default look.
        item->setBackground(on ? palette.highlight() : QBrush());
        item->setForeground(on ? palette.highlightedText() : QBrush());
    }
}

void frmCalcSavings1::OnGridCellChanged(int row, int column, int previousRow)
{
    // The grid's own moves below cause further events: those are ignored.
    if (m_gridBusy)
        return;
    m_gridBusy = true;
    QTableWidget* grid = m_ui->gridSummary;
    // Holds back painting until the highlight and the cell have both moved.
    grid->setUpdatesEnabled(false);
    if (previousRow != row)
        HighlightRow(previousRow, false);
    if (row >= kHeaderRows) {
        HighlightRow(row, true);
        if (column != 1)
            grid->setCurrentCell(row, 1);
        // ShowLine moves the grid's current cell in turn; m_gridBusy is still set, so that event
        // is dropped.
        m_ui->cmbLineItem->setCurrentIndex(row - kHeaderRows);
    }
    grid->setUpdatesEnabled(true);
    m_gridBusy = false;
}

// ---------------------------------------------------------------- saving and buttons

bool frmCalcSavings1::SaveSheet()
{
    const bool saved = SaveMeasureRows([this] { SaveCalcMeasure(m_measure.measID, m_record); });
    // All rows are drawn again from the record, whether or not the save succeeded.
    for (int n = 1; n <= kCalcLineItems; ++n)
        ShowGridLine(n);
    return saved;
}

void frmCalcSavings1::ReloadSheet()
{
    // The reload leaves the project marked as the save left it.
    const bool changed = DataChanged;
    LoadLineItemSheet();
    DataChanged = changed;
}

void frmCalcSavings1::OnOK()
{
    // The name must be the one that frmCalcSavings2 passes to its base class.
    GoToNextSheet(QStringLiteral("frmCalcSavings2"));
}

void frmCalcSavings1::OnPreviousPage()
{
    if (m_currentLine > 1)
        m_ui->cmbLineItem->setCurrentIndex(m_currentLine - 2);
}

void frmCalcSavings1::OnNextPage()
{
    if (m_currentLine < kCalcLineItems)
        m_ui->cmbLineItem->setCurrentIndex(m_currentLine);
}
