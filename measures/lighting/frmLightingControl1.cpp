// Sheet 1 of the lighting controls wizard.
#include "measures/lighting/frmLightingControl1.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "measures/lighting/LightingSave.h"
#include "measures/lighting/LightingSheetFuncs.h"
#include "measures/lighting/LightingSheets.h"
#include "shell/FormStack.h"
#include "shell/GuidedEntry.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ado/Ado.h"

#include "ui_frmLightingControl1.h"

#include <QHeaderView>
#include <QTableWidget>

namespace {

constexpr int kHeaderRows = 2;
constexpr int kGridColumns = 7;
const QString kEquipmentSheet = QStringLiteral("frmLightingControl2");
const QString kSummarySheet = QStringLiteral("frmLightingControl3");

} // namespace

frmLightingControl1::frmLightingControl1()
    : Page(QStringLiteral("frmLightingControl1")), m_ui(std::make_unique<Ui::frmLightingControl1>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();

    for (int n = 1; n <= kLightingLineItems; ++n)
        m_ui->cmbLineItem->addItem(QString::number(n));
    m_ui->cmbLineItem->setCurrentIndex(-1);
    m_ui->cmbControlType->clear();
    m_ui->cmbControlType->addItems(
        {QStringLiteral("EMS"), QStringLiteral("Time clock"), QStringLiteral("Occupancy Sensor")});
    m_ui->cmbControlType->setCurrentIndex(-1);
    SetupGrid();

    connect(m_ui->cmbLineItem, &QComboBox::currentIndexChanged, this, [this] { OnLineItemChosen(); });
    connect(m_ui->cmbControlType, &QComboBox::currentIndexChanged, this, [this] { OnControlTypeChosen(); });
    connect(m_ui->txtDescription, &QLineEdit::textChanged, this, [this] { OnTextChanged(true); });
    connect(m_ui->txtUsageGroup, &QLineEdit::textChanged, this, [this] { OnTextChanged(false); });
    connect(m_ui->cmdEditEquipment, &QPushButton::clicked, this, [this] { OpenEquipmentSheet(); });
    connect(m_ui->gridSummary, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) {
                if (previousRow >= 0)
                    OnLeaveCell(previousRow);
                OnEnterCell(row);
            });
}

frmLightingControl1::~frmLightingControl1() = default;

void frmLightingControl1::SetupGrid()
{
    QTableWidget* grid = m_ui->gridSummary;
    grid->setRowCount(kHeaderRows + kLightingLineItems);
    grid->setColumnCount(kGridColumns);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    const QStringList captions{QStringLiteral("Line Item"),        QStringLiteral("Control Type"),
                               QStringLiteral("Area Description"), QStringLiteral("Usage Group"),
                               QStringLiteral("Num Fixtures"),     QStringLiteral("Watts/\nFixture"),
                               QStringLiteral("Hours of Operation")};
    const QColor fixedBack(0xC0, 0xC0, 0xC0);
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            auto* item = new QTableWidgetItem;
            if (row < kHeaderRows || column == 0) {
                item->setFlags(Qt::NoItemFlags);
                item->setBackground(fixedBack);
                item->setForeground(grid->palette().color(QPalette::WindowText));
                item->setTextAlignment(Qt::AlignCenter);
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
            grid->setItem(row, column, item);
        }
    }
    for (int column = 0; column < kGridColumns; ++column)
        grid->item(1, column)->setText(captions[column]);
    grid->setColumnWidth(0, TwipsToPixels(600));
    // The two groups of the top row, each one cell over its three columns.
    grid->item(0, 1)->setText(QStringLiteral("General"));
    grid->setSpan(0, 1, 1, 3);
    grid->item(0, 4)->setText(QStringLiteral("Existing Equipment"));
    grid->setSpan(0, 4, 1, 3);
    grid->setRowHeight(1, 2 * grid->rowHeight(0));
    for (int n = 1; n <= kLightingLineItems; ++n)
        grid->item(n + 1, 0)->setText(QString::number(n));
}

void frmLightingControl1::FormActivate()
{
    Page::FormActivate();
    m_bGridBusy = false;
}

// ---------------------------------------------------------------- display and data

QString frmLightingControl1::SheetText(int sheet) const
{
    return QStringLiteral("Sheet %1 of ").arg(sheet)
        + QString::number(SheetCountForMeasureType(GetMeasureTypeID(m_iMeasID)));
}

void frmLightingControl1::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    const bool wasChanged = DataChanged;
    m_iProjID = iProjID;
    m_iSponID = iSponID;
    m_iSiteID = iSiteID;
    m_iMeasID = iMeasID;
    SetFormHeader(this, QStringLiteral("Lighting Controls - Measure Information"), SheetText(1));
    m_iCurLineItem = 0;
    LoadLineItems();
    DataChanged = wasChanged;
    show();
    repaint();
    m_ui->cmbLineItem->setFocus();

    if (EntryMethod != 1 || StepThroughForm(this) != 1)
        return;
    // The guided walk goes through the equipment sheet, then on.
    const PageDeletionHold hold;
    m_ui->cmdEditEquipment->click();
    if (!WaitWhileSheetShown(this, kEquipmentSheet))
        return;
    m_cmdOK->click();
}

void frmLightingControl1::UpdateFormDisplay()
{
    LoadLineItems();
}

void frmLightingControl1::LoadLineItems()
{
    QString name;
    if (ReadRecordName(QStringLiteral("Site"), m_iSiteID, name))
        m_ui->lblSiteName->setText(name);
    if (ReadRecordName(QStringLiteral("Measure"), m_iMeasID, name))
        m_ui->lblMeasureName->setText(name);
    const int widths[kGridColumns] = {0, 1100, 2410, 1600, 900, 800, 1200};
    for (int column = 1; column < kGridColumns; ++column)
        m_ui->gridSummary->setColumnWidth(column, TwipsToPixels(widths[column]));
    LoadControlLineItems(m_iMeasID, m_lineItems);
    for (qint16 n = 1; n <= kLightingLineItems; ++n)
        UpdateGridRow(n);
    // Line item 1 shown, the current cell in column 3 of its row.
    if (m_ui->cmbLineItem->currentIndex() == 0)
        OnLineItemChosen();
    else
        m_ui->cmbLineItem->setCurrentIndex(0);
    QTableWidget* grid = m_ui->gridSummary;
    grid->setCurrentCell(grid->currentRow() < kHeaderRows ? kHeaderRows : grid->currentRow(), 3);
}

void frmLightingControl1::SaveData()
{
    SaveLineItems();
}

bool frmLightingControl1::SaveLineItems()
{
    try {
        SaveControlGeneral(m_iMeasID, m_lineItems);
    } catch (const ado::DbError& e) {
        ReportLightingSaveFailure(e.Description());
        return false;
    }
    for (qint16 n = 1; n <= kLightingLineItems; ++n)
        UpdateGridRow(n);
    UpdateMissingData(FormName(), m_iMeasID, 5, !GetMissingRequiredFields(this).isEmpty());
    // A line item that became an occupancy sensor here needs its space type
    // on the equipment sheet.
    if (ControlSpaceTypeMissing(m_iMeasID))
        UpdateMissingData(kEquipmentSheet, m_iMeasID, 5, true);
    return true;
}

QString frmLightingControl1::GetControlTypeText(qint16 n) const
{
    const qint16 type = m_lineItems[n].ControlType;
    if (type < 0 || type >= m_ui->cmbControlType->count())
        return QString();
    return m_ui->cmbControlType->itemText(type);
}

void frmLightingControl1::UpdateGridRow(qint16 n)
{
    if (n < 1 || n > kLightingLineItems)
        return;
    const LightingLineItem& item = m_lineItems[n];
    const bool inUse = ControlLineItemInUse(item);
    const QStringList texts{GetControlTypeText(n),
                            item.AreaDescription,
                            item.UsageGroup,
                            SafeCStr(item.NumFixtures[kExistingSide]),
                            SafeCStr(item.WattsPerFix[kExistingSide]),
                            SafeCStr(item.OpHours[kExistingSide])};
    for (int column = 1; column < kGridColumns; ++column)
        m_ui->gridSummary->item(n + 1, column)->setText(inUse ? texts[column - 1] : QString());
}

// ---------------------------------------------------------------- the shown line item

void frmLightingControl1::OnLineItemChosen()
{
    const bool wasChanged = DataChanged;
    m_iCurLineItem = static_cast<qint16>(m_ui->cmbLineItem->currentIndex() + 1);
    m_cmdPreviousPage->setEnabled(m_iCurLineItem != 1);
    m_cmdNextPage->setEnabled(m_iCurLineItem != kLightingLineItems);
    if (m_iCurLineItem > 0) {
        const LightingLineItem& item = m_lineItems[m_iCurLineItem];
        const QString description = item.AreaDescription;
        const QString usageGroup = item.UsageGroup;
        int position = item.ControlType;
        if (position >= m_ui->cmbControlType->count())
            position = -1;
        // The choice's handler runs once, changed or not.
        if (m_ui->cmbControlType->currentIndex() == position)
            OnControlTypeChosen();
        else
            m_ui->cmbControlType->setCurrentIndex(position);
        m_ui->txtDescription->setText(description);
        m_ui->txtUsageGroup->setText(usageGroup);
        ShowGridRow(m_ui->gridSummary, m_iCurLineItem + 1);
    }
    DataChanged = wasChanged;
}

void frmLightingControl1::OnControlTypeChosen()
{
    DataChanged = true;
    if (m_iCurLineItem <= 0)
        return;
    LightingLineItem& item = m_lineItems[m_iCurLineItem];
    const int position = m_ui->cmbControlType->currentIndex();
    // A stored type beyond the list stays as it is while it is shown.
    if (position >= 0 || item.ControlType < m_ui->cmbControlType->count())
        item.ControlType = static_cast<qint16>(position);
    m_ui->gridSummary->item(m_iCurLineItem + 1, 1)->setText(GetControlTypeText(m_iCurLineItem));
}

void frmLightingControl1::OnTextChanged(bool description)
{
    DataChanged = true;
    if (m_iCurLineItem < 1)
        return;
    LightingLineItem& item = m_lineItems[m_iCurLineItem];
    QString& text = description ? item.AreaDescription : item.UsageGroup;
    text = (description ? m_ui->txtDescription : m_ui->txtUsageGroup)->text().trimmed();
    m_ui->gridSummary->item(m_iCurLineItem + 1, description ? 2 : 3)->setText(text);
}

void frmLightingControl1::OnPreviousPage()
{
    const int position = m_ui->cmbLineItem->currentIndex();
    if (position > 0)
        m_ui->cmbLineItem->setCurrentIndex(position - 1);
}

void frmLightingControl1::OnNextPage()
{
    const int position = m_ui->cmbLineItem->currentIndex();
    if (position + 1 < m_ui->cmbLineItem->count())
        m_ui->cmbLineItem->setCurrentIndex(position + 1);
}

// ---------------------------------------------------------------- the grid

void frmLightingControl1::OnEnterCell(int row)
{
    if (m_bGridBusy || row < kHeaderRows)
        return;
    m_bGridBusy = true;
    QTableWidget* grid = m_ui->gridSummary;
    grid->setUpdatesEnabled(false);
    PaintGridRow(grid, row, 1, true);
    grid->setCurrentCell(row, 1);
    m_ui->cmbLineItem->setCurrentIndex(row - kHeaderRows);
    grid->setUpdatesEnabled(true);
    m_bGridBusy = false;
}

void frmLightingControl1::OnLeaveCell(int row)
{
    if (m_bGridBusy || row < kHeaderRows)
        return;
    m_bGridBusy = true;
    m_ui->gridSummary->setUpdatesEnabled(false);
    PaintGridRow(m_ui->gridSummary, row, 1, false);
    m_ui->gridSummary->setUpdatesEnabled(true);
    m_bGridBusy = false;
}

// ---------------------------------------------------------------- buttons

void frmLightingControl1::OpenEquipmentSheet()
{
    if (!ControlLineItemInUse(m_lineItems[1])) {
        MsgBox(QStringLiteral("At least one measure type must be selected."), vbExclamation | vbOKOnly, kAppTitle);
        return;
    }
    if (!SaveLineItems())
        return;
    SaveFormCenter(this, false);
    if (auto* equipment = dynamic_cast<LightingEquipmentSheet*>(OpenSheetAbove(this, kEquipmentSheet)))
        equipment->DoFormDisplay(m_iProjID, m_iSponID, m_iMeasID, false,
                                 QStringLiteral("Lighting Controls - Equipment Specification"), SheetText(2));
}

void frmLightingControl1::OnOK()
{
    if (!CheckRequiredFields(this))
        return;
    if (!SaveLineItems())
        return;
    SaveFormCenter(this, false);
    if (Page* summary = OpenSheetAbove(this, kSummarySheet))
        summary->DoFormDisplay(m_iProjID, m_iSponID, m_iSiteID, m_iMeasID);
}

void frmLightingControl1::OnCancel()
{
    CancelToMeasurePage(this, m_iMeasID);
}

void frmLightingControl1::OnSave()
{
    if (!SaveLineItems())
        return;
    if (SaveProjectOrReport())
        LoadLineItems();
}

void frmLightingControl1::OnMainPage()
{
    if (!SaveLineItems())
        return;
    SaveFormCenter(this, false);
    GoMainPage(this);
}
