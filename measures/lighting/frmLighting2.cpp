// Sheets 2 and 3 of the lighting retrofit wizard: the equipment of one side.
#include "measures/lighting/frmLighting2.h"

#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "measures/lighting/LightingSave.h"
#include "shell/FormStack.h"
#include "shell/GuidedEntry.h"
#include "shell/ManualFuncs.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"

#include "ado/Ado.h"

#include "ui_frmLighting2.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

constexpr int kGridColumns = 9;
const QString kMeasureSheet = QStringLiteral("frmLighting1");
const QString kLegendFile = QStringLiteral("Manual2003\\B Standard Fixture Watts.pdf");
constexpr int kLegendPage = 34;

} // namespace

frmLighting2::frmLighting2() : Page(QStringLiteral("frmLighting2")), m_ui(std::make_unique<Ui::frmLighting2>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();
    iSide = kExistingSide;
    m_cmdPreviousPage->setEnabled(false);
    m_cmdNextPage->setEnabled(false);
    m_ui->cmbLineItem->setCurrentIndex(-1);
    m_ui->cmbFixType->setCurrentIndex(0);
    SetupGrid();
    FixtureCascade::Options options;
    options.proposedEquipmentRules = true;
    m_cascade = new FixtureCascade(this, *this, options);
    m_cascade->FillLampTypeList();
    m_ui->cmdLegend->setVisible(ProgramYear > 2002);

    connect(m_ui->cmbLineItem, &QComboBox::currentIndexChanged, this, [this] { ShowLineItem(); });
    connect(m_ui->cmdLegend, &QPushButton::clicked, this, [this] { OpenManualViewer(this, kLegendFile, kLegendPage); });
    connect(m_ui->gridSummary, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) {
                if (previousRow >= 1)
                    OnLeaveCell(previousRow);
                OnEnterCell(row);
            });
}

frmLighting2::~frmLighting2() = default;

bool frmLighting2::LampTypeID2ComprehensiveLighting(qint16 iLampTypeE, qint16 iLampTypeP)
{
    return ::LampTypeID2ComprehensiveLighting(iLampTypeE, iLampTypeP);
}

bool frmLighting2::LampTypeStr2ComprehensiveLighting(const QString& sLampTypeE, const QString& sLampTypeP)
{
    return ::LampTypeStr2ComprehensiveLighting(sLampTypeE, sLampTypeP);
}

void frmLighting2::SetupGrid()
{
    QTableWidget* grid = m_ui->gridSummary;
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setWordWrap(true);
    grid->setColumnCount(kGridColumns);
    grid->setRowCount(1);
    const QString headers[kGridColumns] = {
        QStringLiteral("Line Item"),      QStringLiteral("Num Fixtures"),     QStringLiteral("Lamp Type"),
        QStringLiteral("Tube Length"),    QStringLiteral("Ballast Type"),     QStringLiteral("Lamps/\r\nFixture"),
        QStringLiteral("Watts/\r\nLamp"), QStringLiteral("Watts/\r\nFixture"), QStringLiteral("Hours of Operation")};
    for (int column = 0; column < kGridColumns; ++column) {
        auto* item = new QTableWidgetItem(QString(headers[column]).remove(QLatin1Char('\r')));
        item->setFlags(Qt::NoItemFlags);
        item->setBackground(QColor(192, 192, 192));
        item->setForeground(grid->palette().color(QPalette::WindowText));
        item->setTextAlignment(Qt::AlignCenter);
        grid->setItem(0, column, item);
    }
    grid->setRowHeight(0, 2 * grid->rowHeight(0));
    grid->setColumnWidth(0, TwipsToPixels(600));
}

void frmLighting2::SetColumnWidths()
{
    const int widths[kGridColumns] = {0, 725, 2720, 700, 1100, 700, 700, 700, 900};
    for (int column = 1; column < kGridColumns; ++column)
        m_ui->gridSummary->setColumnWidth(column, TwipsToPixels(widths[column]));
}

// ---------------------------------------------------------------- display and data

void frmLighting2::DoFormDisplay(qint16, qint16, qint16 iMeasID, bool bProposed, const QString& sTitle,
                                 const QString& sSheet)
{
    const bool wasChanged = DataChanged;
    m_iMeasID = iMeasID;
    SetFormHeader(this, sTitle, sSheet);
    iSide = bProposed ? kProposedSide : kExistingSide;
    m_ui->txtOpHours->setVisible(iSide == kExistingSide);
    m_ui->lblOpHoursP->setVisible(iSide != kExistingSide);
    iCurLineItem = 0;
    LoadData();

    QTableWidget* grid = m_ui->gridSummary;
    {
        const QSignalBlocker listBlocker(m_ui->cmbLineItem);
        const QSignalBlocker gridBlocker(grid);
        m_ui->cmbLineItem->clear();
        grid->setRowCount(1);
        m_rows.clear();
        for (qint16 n = 1; n <= kLightingLineItems; ++n) {
            if (!RetrofitLineItemInUse(LineItems[n]))
                continue;
            const int row = grid->rowCount();
            grid->insertRow(row);
            for (int column = 0; column < kGridColumns; ++column) {
                auto* item = new QTableWidgetItem;
                if (column == 0) {
                    item->setFlags(Qt::NoItemFlags);
                    item->setBackground(QColor(192, 192, 192));
                    item->setForeground(grid->palette().color(QPalette::WindowText));
                    item->setTextAlignment(Qt::AlignCenter);
                    item->setText(QString::number(n));
                } else {
                    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                }
                grid->setItem(row, column, item);
            }
            m_rows << n;
            m_ui->cmbLineItem->addItem(QString::number(n));
            UpdateGridRow(n);
        }
        m_ui->cmbLineItem->setCurrentIndex(-1);
    }
    m_cascade->FillLampTypeList();
    SelectFirstLineItem();
    DataChanged = wasChanged;
    show();
    repaint();
    m_ui->cmbLineItem->setFocus();

    if (EntryMethod == 1 && StepThroughForm(this) == 1)
        m_cmdOK->click();
}

void frmLighting2::SelectFirstLineItem()
{
    QTableWidget* grid = m_ui->gridSummary;
    if (m_ui->cmbLineItem->currentIndex() == 0)
        ShowLineItem();
    else
        m_ui->cmbLineItem->setCurrentIndex(0);
    // The grid's cell events bring the current column back to 1.
    if (grid->rowCount() > 1)
        grid->setCurrentCell(grid->currentRow() < 1 ? 1 : grid->currentRow(), 3);
}

void frmLighting2::LoadData()
{
    SetColumnWidths();
    LoadRetrofitLineItems(m_iMeasID, LineItems, RetrofitReader::EquipmentSheet);
    LoadRetrofitCustomFixtures(m_iMeasID, iSide, CustomFixtures);
}

int frmLighting2::RowOf(qint16 lineItem) const
{
    const int index = m_rows.indexOf(lineItem);
    return index < 0 ? 0 : index + 1;
}

void frmLighting2::SetGridCell(qint16 lineItem, int column, const QString& text)
{
    const int row = RowOf(lineItem);
    if (row < 1 || column < 1 || column >= kGridColumns)
        return;
    m_ui->gridSummary->item(row, column)->setText(text);
}

void frmLighting2::UpdateGridRow(qint16 n)
{
    if (n < 1 || n > kLightingLineItems || RowOf(n) < 1)
        return;
    const LightingLineItem& item = LineItems[n];
    const qint16 s = iSide;
    SetGridCell(n, kColNumFixtures, SafeCStr(item.NumFixtures[s]));
    SetGridCell(n, kColWattsPerFix, SafeCStr(item.WattsPerFix[s]));
    SetGridCell(n, kColHours, SafeCStr(item.OpHours[s]));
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
    for (int step = 0; step < kFixtureSteps; ++step)
        SetGridCell(n, kColLampType + step, GetLightingTableDefDescription(ids[step], FixtureStepColumn(step)));
}

qint16 frmLighting2::ListedLineItem() const
{
    return m_ui->cmbLineItem->currentIndex() < 0 ? qint16(0) : SafeCInt(m_ui->cmbLineItem->currentText());
}

void frmLighting2::ShowLineItem()
{
    const bool wasChanged = DataChanged;
    bFillingControls = true;
    iCurLineItem = ListedLineItem();
    const int position = m_ui->cmbLineItem->currentIndex();
    m_cmdPreviousPage->setEnabled(position > 0);
    m_cmdNextPage->setEnabled(position >= 0 && position + 1 < m_ui->cmbLineItem->count());
    if (iCurLineItem >= 1 && iCurLineItem <= kLightingLineItems) {
        const LightingLineItem& item = LineItems[iCurLineItem];
        m_ui->txtNumFix->setText(SafeCStr(item.NumFixtures[iSide]));
        const QString hours = SafeCStr(item.OpHours[iSide]);
        m_ui->txtOpHours->setText(hours);
        m_ui->lblOpHoursP->setText(hours);
        m_cascade->ShowStoredFixture();

        QTableWidget* grid = m_ui->gridSummary;
        const int row = position + 1;
        if (row >= 1 && row < grid->rowCount()) {
            grid->setCurrentCell(row, grid->currentColumn() < 1 ? 1 : grid->currentColumn());
            const QRect cell = grid->visualItemRect(grid->item(row, 1));
            if (!grid->viewport()->rect().contains(cell))
                grid->scrollToItem(grid->item(row, 1), QAbstractItemView::PositionAtTop);
        }
    }
    bFillingControls = false;
    DataChanged = wasChanged;
}

void frmLighting2::OnPreviousPage()
{
    const int position = m_ui->cmbLineItem->currentIndex();
    if (position > 0)
        m_ui->cmbLineItem->setCurrentIndex(position - 1);
}

void frmLighting2::OnNextPage()
{
    const int position = m_ui->cmbLineItem->currentIndex();
    if (position + 1 < m_ui->cmbLineItem->count())
        m_ui->cmbLineItem->setCurrentIndex(position + 1);
}

// ---------------------------------------------------------------- the grid

void frmLighting2::PaintRow(int row, bool highlighted)
{
    QTableWidget* grid = m_ui->gridSummary;
    if (row < 1 || row >= grid->rowCount())
        return;
    const QPalette& palette = grid->palette();
    for (int column = 1; column < kGridColumns; ++column) {
        QTableWidgetItem* item = grid->item(row, column);
        item->setForeground(palette.color(highlighted ? QPalette::HighlightedText : QPalette::Text));
        item->setBackground(palette.color(highlighted ? QPalette::Highlight : QPalette::Base));
    }
}

void frmLighting2::OnEnterCell(int row)
{
    if (m_bGridBusy || row < 1)
        return;
    m_bGridBusy = true;
    QTableWidget* grid = m_ui->gridSummary;
    grid->setUpdatesEnabled(false);
    PaintRow(row, true);
    grid->setCurrentCell(row, 1);
    m_ui->cmbLineItem->setCurrentIndex(row - 1);
    grid->setUpdatesEnabled(true);
    m_bGridBusy = false;
}

void frmLighting2::OnLeaveCell(int row)
{
    if (m_bGridBusy)
        return;
    m_bGridBusy = true;
    m_ui->gridSummary->setUpdatesEnabled(false);
    PaintRow(row, false);
    m_ui->gridSummary->setUpdatesEnabled(true);
    m_bGridBusy = false;
}

// ---------------------------------------------------------------- buttons

void frmLighting2::SaveData()
{
    SaveSide();
}

bool frmLighting2::SaveSide()
{
    return SaveEquipmentSheet(this, m_iMeasID, iSide, LineItems, CustomFixtures);
}

void frmLighting2::ReturnToMeasureSheet()
{
    SaveFormCenter(this, false);
    if (Page* sheet1 = FindLoadedForm(kMeasureSheet))
        sheet1->UpdateFormDisplay();
    GoBack(this);
}

void frmLighting2::OnOK()
{
    if (!CheckRequiredFields(this))
        return;
    if (!SaveSide())
        return;
    ReturnToMeasureSheet();
}

void frmLighting2::OnCancel()
{
    ReturnToMeasureSheet();
}

void frmLighting2::OnSave()
{
    if (!SaveSide())
        return;
    if (!SaveProjectOrReport())
        return;
    LoadData();
    SelectFirstLineItem();
}

void frmLighting2::OnMainPage()
{
    if (!SaveSide())
        return;
    SaveFormCenter(this, false);
    GoMainPage(this);
}
