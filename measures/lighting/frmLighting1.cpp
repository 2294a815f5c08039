// Sheet 1 of the lighting retrofit wizard.
#include "measures/lighting/frmLighting1.h"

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

#include "ui_frmLighting1.h"

#include <QHeaderView>
#include <QTableWidget>

namespace {

constexpr int kHeaderRows = 2;
constexpr int kGridColumns = 10;
const QString kEquipmentSheet = QStringLiteral("frmLighting2");
const QString kSummarySheet = QStringLiteral("frmLighting3");

} // namespace

frmLighting1::frmLighting1() : Page(QStringLiteral("frmLighting1")), m_ui(std::make_unique<Ui::frmLighting1>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();

    for (int n = 1; n <= kLightingLineItems; ++n)
        m_ui->cmbLineItem->addItem(QString::number(n));
    m_ui->cmbLineItem->setCurrentIndex(-1);
    if (ProgramYear == 2001) {
        m_ui->lblMeasureType->hide();
        m_ui->cmbMeasureType->show();
        m_ui->cmbMeasureType->addItems({QStringLiteral("Efficiency Upgrade"), QStringLiteral("Occupancy Sensor"),
                                        QStringLiteral("Delamping")});
    } else {
        m_ui->cmbMeasureType->hide();
        m_ui->cmbMeasureType->addItem(QStringLiteral("Efficiency Upgrade"));
        m_ui->lblMeasureType->show();
        m_ui->lblMeasureType->setText(QStringLiteral("Efficiency Upgrade"));
    }
    m_ui->cmbMeasureType->setCurrentIndex(-1);
    SetupGrid();

    connect(m_ui->cmbLineItem, &QComboBox::currentIndexChanged, this, [this] { OnLineItemChosen(); });
    connect(m_ui->cmbMeasureType, &QComboBox::currentIndexChanged, this, [this] { OnMeasureTypeChosen(); });
    connect(m_ui->txtDescription, &QLineEdit::textChanged, this, [this] { OnTextChanged(true); });
    connect(m_ui->txtUsageGroup, &QLineEdit::textChanged, this, [this] { OnTextChanged(false); });
    connect(m_ui->cmdExisting, &QPushButton::clicked, this, [this] { OpenEquipmentSheet(false); });
    connect(m_ui->cmdProposed, &QPushButton::clicked, this, [this] { OpenEquipmentSheet(true); });
    connect(m_ui->gridSummary, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) {
                if (previousRow >= 0)
                    OnLeaveCell(previousRow);
                OnEnterCell(row);
            });
}

frmLighting1::~frmLighting1() = default;

void frmLighting1::SetupGrid()
{
    QTableWidget* grid = m_ui->gridSummary;
    grid->setRowCount(kHeaderRows + kLightingLineItems);
    grid->setColumnCount(kGridColumns);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    const QStringList captions{QStringLiteral("Line Item"),      QStringLiteral("Measure Type"),
                               QStringLiteral("Area Description"), QStringLiteral("Usage Group"),
                               QStringLiteral("Num Fixtures"),   QStringLiteral("Watts/\nFixture"),
                               QStringLiteral("Hours of Operation"), QStringLiteral("Num Fixtures"),
                               QStringLiteral("Watts/\nFixture"), QStringLiteral("Hours of Operation")};
    const int widths[kGridColumns] = {0, 950, 1600, 1050, 700, 700, 800, 700, 700, 800};
    const QColor fixedBack(0xC0, 0xC0, 0xC0);
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            auto* item = new QTableWidgetItem;
            const bool fixed = row < kHeaderRows || column == 0;
            if (fixed) {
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
    for (int column = 1; column < kGridColumns; ++column) {
        grid->item(1, column)->setText(captions[column]);
        grid->setColumnWidth(column, TwipsToPixels(widths[column]));
    }
    grid->item(1, 0)->setText(captions[0]);
    grid->setColumnWidth(0, TwipsToPixels(600));
    // The three groups of the top row, each one cell over its three columns.
    const QString groups[] = {QStringLiteral("General"), QStringLiteral("Existing Equipment"),
                              QStringLiteral("Proposed Equipment")};
    for (int group = 0; group < 3; ++group) {
        grid->item(0, 1 + 3 * group)->setText(groups[group]);
        grid->setSpan(0, 1 + 3 * group, 1, 3);
    }
    grid->setRowHeight(1, 2 * grid->rowHeight(0));
    for (int n = 1; n <= kLightingLineItems; ++n)
        grid->item(n + 1, 0)->setText(QString::number(n));
}

void frmLighting1::FormActivate()
{
    Page::FormActivate();
    m_bGridBusy = false;
}

// ---------------------------------------------------------------- display and data

QString frmLighting1::SheetText(int sheet) const
{
    return QStringLiteral("Sheet %1 of ").arg(sheet) + QString::number(SheetCountForMeasureType(GetMeasureTypeID(m_iMeasID)));
}

void frmLighting1::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    const bool wasChanged = DataChanged;
    m_iProjID = iProjID;
    m_iSponID = iSponID;
    m_iSiteID = iSiteID;
    m_iMeasID = iMeasID;
    SetFormHeader(this, QStringLiteral("Lighting - Measure Information"), SheetText(1));
    m_iCurLineItem = 0;
    LoadLineItems();
    DataChanged = wasChanged;
    show();
    repaint();
    m_ui->cmbLineItem->setFocus();

    if (EntryMethod != 1 || StepThroughForm(this) != 1)
        return;
    // The guided walk goes through both equipment sheets, then on.
    const PageDeletionHold hold;
    m_ui->cmdExisting->click();
    if (!WaitWhileSheetShown(this, kEquipmentSheet))
        return;
    m_ui->cmdProposed->click();
    if (!WaitWhileSheetShown(this, kEquipmentSheet))
        return;
    m_cmdOK->click();
}

void frmLighting1::UpdateFormDisplay()
{
    LoadLineItems();
}

void frmLighting1::LoadLineItems()
{
    QString name;
    if (ReadRecordName(QStringLiteral("Site"), m_iSiteID, name))
        m_ui->lblSiteName->setText(name);
    if (ReadRecordName(QStringLiteral("Measure"), m_iMeasID, name))
        m_ui->lblMeasureName->setText(name);
    LoadRetrofitLineItems(m_iMeasID, m_lineItems, RetrofitReader::MeasureSheet);
    for (qint16 n = 1; n <= kLightingLineItems; ++n)
        UpdateGridRow(n);
    // Line item 1 shown, the current cell in column 3 of its row.
    if (m_ui->cmbLineItem->currentIndex() == 0)
        OnLineItemChosen();
    else
        m_ui->cmbLineItem->setCurrentIndex(0);
    m_ui->gridSummary->setCurrentCell(m_ui->gridSummary->currentRow() < kHeaderRows ? kHeaderRows
                                                                                   : m_ui->gridSummary->currentRow(),
                                      3);
}

void frmLighting1::SaveData()
{
    SaveLineItems();
}

bool frmLighting1::SaveLineItems()
{
    try {
        SaveRetrofitGeneral(m_iMeasID, m_lineItems);
    } catch (const ado::DbError& e) {
        ReportLightingSaveFailure(e.Description());
        return false;
    }
    for (qint16 n = 1; n <= kLightingLineItems; ++n)
        UpdateGridRow(n);
    UpdateMissingData(FormName(), m_iMeasID, 5, !GetMissingRequiredFields(this).isEmpty());
    return true;
}

QString frmLighting1::GetMeasureTypeText(const LightingLineItem& item) const
{
    if (item.MeasureType < 0 || item.MeasureType >= m_ui->cmbMeasureType->count())
        return QString();
    return m_ui->cmbMeasureType->itemText(item.MeasureType);
}

void frmLighting1::UpdateGridRow(qint16 n)
{
    if (n < 1 || n > kLightingLineItems)
        return;
    const LightingLineItem& item = m_lineItems[n];
    const bool inUse = RetrofitLineItemInUse(item);
    const QStringList texts{GetMeasureTypeText(item),
                            item.AreaDescription,
                            item.UsageGroup,
                            SafeCStr(item.NumFixtures[kExistingSide]),
                            SafeCStr(item.WattsPerFix[kExistingSide]),
                            SafeCStr(item.OpHours[kExistingSide]),
                            SafeCStr(item.NumFixtures[kProposedSide]),
                            SafeCStr(item.WattsPerFix[kProposedSide]),
                            SafeCStr(item.OpHours[kProposedSide])};
    for (int column = 1; column < kGridColumns; ++column)
        m_ui->gridSummary->item(n + 1, column)->setText(inUse ? texts[column - 1] : QString());
}

// ---------------------------------------------------------------- the shown line item

void frmLighting1::OnLineItemChosen()
{
    const bool wasChanged = DataChanged;
    m_iCurLineItem = static_cast<qint16>(m_ui->cmbLineItem->currentIndex() + 1);
    m_cmdPreviousPage->setEnabled(m_iCurLineItem != 1);
    m_cmdNextPage->setEnabled(m_iCurLineItem != kLightingLineItems);
    if (m_iCurLineItem > 0) {
        const LightingLineItem& item = m_lineItems[m_iCurLineItem];
        const QString description = item.AreaDescription.trimmed();
        const QString usageGroup = item.UsageGroup.trimmed();
        ChooseMeasureType(item.MeasureType);
        if (ProgramYear > 2001)
            m_ui->lblMeasureType->setText(QStringLiteral("Efficiency Upgrade"));
        m_ui->txtDescription->setText(description);
        m_ui->txtUsageGroup->setText(usageGroup);

        ShowGridRow(m_ui->gridSummary, m_iCurLineItem + 1);
    }
    DataChanged = wasChanged;
}

void frmLighting1::ChooseMeasureType(int position)
{
    QComboBox* list = m_ui->cmbMeasureType;
    if (position >= list->count())
        position = -1;
    if (list->currentIndex() == position)
        OnMeasureTypeChosen();
    else
        list->setCurrentIndex(position);
}

void frmLighting1::OnMeasureTypeChosen()
{
    DataChanged = true;
    if (m_iCurLineItem <= 0)
        return;
    LightingLineItem& item = m_lineItems[m_iCurLineItem];
    item.MeasureType = static_cast<qint16>(m_ui->cmbMeasureType->currentIndex());
    m_ui->gridSummary->item(m_iCurLineItem + 1, 1)->setText(GetMeasureTypeText(item));
}

void frmLighting1::OnTextChanged(bool description)
{
    DataChanged = true;
    if (m_iCurLineItem < 1)
        return;
    LightingLineItem& item = m_lineItems[m_iCurLineItem];
    QString& text = description ? item.AreaDescription : item.UsageGroup;
    const QString& otherText = description ? item.UsageGroup : item.AreaDescription;
    text = (description ? m_ui->txtDescription : m_ui->txtUsageGroup)->text().trimmed();
    m_ui->gridSummary->item(m_iCurLineItem + 1, description ? 2 : 3)->setText(text);
    // From 2002 a line item is in use exactly while one of its texts is filled.
    if (ProgramYear < 2002)
        return;
    if (!text.isEmpty())
        ChooseMeasureType(0);
    else if (otherText.isEmpty())
        ChooseMeasureType(-1);
}

void frmLighting1::OnPreviousPage()
{
    const int position = m_ui->cmbLineItem->currentIndex();
    if (position > 0)
        m_ui->cmbLineItem->setCurrentIndex(position - 1);
}

void frmLighting1::OnNextPage()
{
    const int position = m_ui->cmbLineItem->currentIndex();
    if (position + 1 < m_ui->cmbLineItem->count())
        m_ui->cmbLineItem->setCurrentIndex(position + 1);
}

// ---------------------------------------------------------------- the grid

void frmLighting1::PaintRow(int row, bool highlighted)
{
    if (row >= kHeaderRows)
        PaintGridRow(m_ui->gridSummary, row, 1, highlighted);
}

void frmLighting1::OnEnterCell(int row)
{
    if (m_bGridBusy || row < kHeaderRows)
        return;
    m_bGridBusy = true;
    QTableWidget* grid = m_ui->gridSummary;
    grid->setUpdatesEnabled(false);
    PaintRow(row, true);
    grid->setCurrentCell(row, 1);
    m_ui->cmbLineItem->setCurrentIndex(row - kHeaderRows);
    grid->setUpdatesEnabled(true);
    m_bGridBusy = false;
}

void frmLighting1::OnLeaveCell(int row)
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

void frmLighting1::OpenEquipmentSheet(bool proposed)
{
    if (!RetrofitLineItemInUse(m_lineItems[1])) {
        MsgBox(ProgramYear == 2001 ? QStringLiteral("At least one measure type must be selected.")
                                   : QStringLiteral("At least one usage group or area description must be entered."),
               vbExclamation | vbOKOnly, kAppTitle);
        return;
    }
    if (!SaveLineItems())
        return;
    SaveFormCenter(this, false);
    Page* sheet = OpenSheetAbove(this, kEquipmentSheet);
    if (auto* equipment = dynamic_cast<LightingEquipmentSheet*>(sheet)) {
        equipment->DoFormDisplay(m_iProjID, m_iSponID, m_iMeasID, proposed,
                                 proposed ? QStringLiteral("Lighting - Proposed Equipment Specification")
                                          : QStringLiteral("Lighting - Existing Equipment Specification"),
                                 SheetText(proposed ? 3 : 2));
    }
}

void frmLighting1::OnOK()
{
    if (!CheckRequiredFields(this))
        return;
    if (!SaveLineItems())
        return;
    SaveFormCenter(this, false);
    if (Page* summary = OpenSheetAbove(this, kSummarySheet))
        summary->DoFormDisplay(m_iProjID, m_iSponID, m_iSiteID, m_iMeasID);
}

void frmLighting1::OnCancel()
{
    CancelToMeasurePage(this, m_iMeasID);
}

void frmLighting1::OnSave()
{
    if (!SaveLineItems())
        return;
    if (SaveProjectOrReport())
        LoadLineItems();
}

void frmLighting1::OnMainPage()
{
    if (!SaveLineItems())
        return;
    SaveFormCenter(this, false);
    GoMainPage(this);
}
