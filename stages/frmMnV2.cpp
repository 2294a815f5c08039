/*
 * Edits the second half of a measure's M&V plan: the usage groups with their populations, the
 * equipment, the reporting approach and the schedule. Row 0 of the grid is a header, so row n is
 * group n and matches PopSizes[n]. Populations are typed in one line edit laid over the clicked
 * cell; OpenEditor places it, and CommitEditor moves the entry into the plan and works out the
 * sample size. m_editRow names the row being edited, or is -1, and code that drops or moves rows
 * has to keep it right.
 */
#include "stages/frmMnV2.h"

#include "ui_frmMnV2.h"

#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/GuidedEntry.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QScrollBar>

namespace {

constexpr int kPopulationColumn = 1;
constexpr int kSampleColumn = 2;
const QString kPopulationRange = QStringLiteral("Please enter a population from 0 to 32767.");

// Creates the item on first use, so callers need not care whether a cell was filled before. The
// row must already exist; setItem hands the item to the grid, which then owns it.
QTableWidgetItem* Cell(QTableWidget* grid, int row, int column)
{
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The header row and the group numbers are the grid's fixed cells.
        if (row == 0 || column == 0)
            item->setBackground(QColor(224, 224, 224));
        grid->setItem(row, column, item);
    }
    return item;
}

} // namespace

frmMnV2::frmMnV2() : MnVSheet(QStringLiteral("frmMnV2")), m_ui(std::make_unique<Ui::frmMnV2>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();

    m_reporting = {m_ui->cmbReportingApp, m_ui->txtReporting, &MVPlan::ReportingDetail, kMVReportingSection};
    BindSection(m_reporting);
    ConnectText(m_ui->txtEquipment, &MVPlan::EquipDetail);
    ConnectText(m_ui->txtSchedule, &MVPlan::ScheduleDetail);

    QTableWidget* grid = m_ui->gridSummary;
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(18);
    grid->setTextElideMode(Qt::ElideNone);
    // The widths of the header texts "Group #    |Group Population      |Sample Size    ".
    grid->setColumnWidth(0, 56);
    grid->setColumnWidth(kPopulationColumn, 104);
    grid->setColumnWidth(kSampleColumn, 76);
    const QStringList headers = {QStringLiteral("Group #"), QStringLiteral("Group Population"),
                                 QStringLiteral("Sample Size")};
    for (int c = 0; c < headers.size(); ++c) {
        QTableWidgetItem* item = Cell(grid, 0, c);
        item->setText(headers.at(c));
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    connect(grid, &QTableWidget::cellClicked, this, [this] { OpenEditor(); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { OpenEditor(); });
    // Moving to another cell takes the open entry, whether by mouse or by keyboard.
    connect(grid, &QTableWidget::currentCellChanged, this, [this] { CommitEditor(); });
    // The editor sits over its cell: scrolling the grid takes the entry first.
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { CommitEditor(); });
    grid->installEventFilter(this);

    QLineEdit* editor = m_ui->txtGridPop;
    // The validator admits digits only and sets no upper limit, and pasted text does not pass
    // through EditorKey, so CommitEditor checks the range again.
    editor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), editor));
    editor->installEventFilter(this);

    connect(m_ui->cmbNumGroups, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { NumGroupsClicked(); });
}

frmMnV2::~frmMnV2() = default;

void frmMnV2::FormLoad()
{
    // Filling the group list selects its first item and so runs NumGroupsClicked, which sets
    // DataChanged. The old value is put back below, so that opening the sheet is not taken for an
    // edit.
    const bool changed = DataChanged;
    QTableWidget* grid = m_ui->gridSummary;
    // The header texts in a small bold face, so that they fit their columns.
    QFont bold = grid->font();
    bold.setBold(true);
    bold.setPointSizeF(7);
    for (int c = 0; c < grid->columnCount(); ++c)
        Cell(grid, 0, c)->setFont(bold);
    for (int n = 1; n <= kMVMaxGroups; ++n)
        m_ui->cmbNumGroups->addItem(QString::number(n));
    SelectComboItemByText(m_ui->cmbNumGroups, QStringLiteral("1"));
    DataChanged = changed;
    MnVSheet::FormLoad();
}

void frmMnV2::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    OpenPlanSheet(iProjID, iSponID, iSiteID, iMeasID, 1);
    repaint();
    // LoadData leaves the plan's original group count here when it had to cut the plan, and 0
    // otherwise.
    if (m_groupsCut > 0) {
        // The plan changes when it is saved: it is unsaved work now.
        DataChanged = true;
        Warn(QStringLiteral("This M&V plan lists %1 usage groups, but a plan holds at most %2. Only groups 1 to %2 "
                            "are shown, and only they are kept when the plan is saved.")
                 .arg(m_groupsCut)
                 .arg(kMVMaxGroups));
    }
    m_ui->cmbNumGroups->setFocus();
    RunGuidedEntry();
}

void frmMnV2::LoadCombos()
{
    LoadSectionList(m_reporting);
}

void frmMnV2::LoadData()
{
    // An entry still open belongs to the plan shown before. Hiding the editor and forgetting its
    // row keeps CommitEditor from writing it into the plan loaded next.
    m_ui->txtGridPop->hide();
    m_editRow = -1;
    LoadMVPlan(m_measure.measID, m_plan);
    // Taken before NumGroups is lowered below, since the message needs the original count.
    m_groupsCut = m_plan.NumGroups > kMVMaxGroups ? m_plan.NumGroups : 0;
    if (m_plan.NumGroups <= 0) {
        // A plan without groups starts with one group of population 0, so the grid has a row to
        // edit.
        m_plan.NumGroups = 1;
        m_plan.PopSizes[1] = 0;
    } else if (m_plan.NumGroups > kMVMaxGroups) {
        // More groups than the sheet offers: the first ones are kept.
        m_plan.NumGroups = kMVMaxGroups;
        for (int g = kMVMaxGroups + 1; g < kMVPopSlots; ++g)
            m_plan.PopSizes[static_cast<size_t>(g)] = 0;
    }
    const MVPlan plan = m_plan;
    // Selecting the count runs NumGroupsClicked, which adds or removes grid rows and clears the
    // sizes of removed ones in m_plan. The copy is then put back. The rows must exist before the
    // loop below fills them.
    SelectComboItemByText(m_ui->cmbNumGroups, QString::number(plan.NumGroups));
    m_plan = plan;
    for (int g = 1; g <= plan.NumGroups; ++g) {
        const qint16 population = plan.PopSizes[static_cast<size_t>(g)];
        // The sample size is worked out from the population each time, not read from the plan.
        SetGridRow(g, QString::number(population), QString::number(GetSampleSize(population)));
    }
    m_ui->txtEquipment->setPlainText(plan.EquipDetail);
    SelectSectionApproach(m_reporting, plan.ReportingApp);
    m_ui->txtSchedule->setPlainText(plan.ScheduleDetail);
}

void frmMnV2::SetGridRow(int row, const QString& population, const QString& sampleSize)
{
    QTableWidget* grid = m_ui->gridSummary;
    Cell(grid, row, 0)->setText(QString::number(row));
    Cell(grid, row, kPopulationColumn)->setText(population);
    Cell(grid, row, kSampleColumn)->setText(sampleSize);
}

void frmMnV2::NumGroupsClicked()
{
    DataChanged = true;
    QComboBox* list = m_ui->cmbNumGroups;
    if (list->currentIndex() < 0)
        return;
    m_plan.NumGroups = SafeCInt(list->currentText());
    QTableWidget* grid = m_ui->gridSummary;
    // Comes before rows are removed: removing one can change the current cell, and that signal
    // would commit the entry into a group that is going.
    if (m_editRow > m_plan.NumGroups) {
        // The group being edited goes: so does its entry.
        m_ui->txtGridPop->hide();
        m_editRow = -1;
    }
    // One row more than the groups, for the header. Going from 5 groups to 3 removes rows 5 and 4
    // and clears their sizes, so raising the count again brings those groups back with 0.
    while (grid->rowCount() > m_plan.NumGroups + 1) {
        const int last = grid->rowCount() - 1;
        m_plan.PopSizes[static_cast<size_t>(last)] = 0;
        grid->removeRow(last);
    }
    while (grid->rowCount() < m_plan.NumGroups + 1) {
        const int row = grid->rowCount();
        grid->insertRow(row);
        // The sample size of a new row stays empty until a population is committed or the plan is
        // loaded.
        SetGridRow(row, QString::number(m_plan.PopSizes[static_cast<size_t>(row)]), QString());
    }
}

void frmMnV2::OpenEditor()
{
    // A click on the grid takes an entry still open first.
    CommitEditor();
    QTableWidget* grid = m_ui->gridSummary;
    const int row = grid->currentRow();
    // Only populations can be typed; the header, the group numbers and the sample sizes are left
    // alone.
    if (grid->currentColumn() != kPopulationColumn || row < 1)
        return;
    QLineEdit* editor = m_ui->txtGridPop;
    QTableWidgetItem* cell = Cell(grid, row, kPopulationColumn);
    editor->setFont(grid->font());
    editor->setText(cell->text());
    editor->setCursorPosition(editor->text().size());
    const QRect area = grid->visualItemRect(cell);
    // visualItemRect answers in the coordinates of the viewport, so its corner is mapped to the
    // page before the editor is placed.
    editor->setGeometry(QRect(grid->viewport()->mapTo(this, area.topLeft()), area.size()));
    m_editRow = row;
    editor->show();
    editor->raise();
    editor->setFocus();
}

void frmMnV2::CommitEditor()
{
    QLineEdit* editor = m_ui->txtGridPop;
    if (!editor->isVisible() || m_editRow < 1)
        return;
    editor->hide();
    const int row = m_editRow;
    // The editor is closed before the value is checked. Focus going back to the grid calls
    // CommitEditor again, and that nested call then returns at the guard above.
    m_editRow = -1;
    DataChanged = true;
    const QString text = editor->text().trimmed();
    bool ok = true;
    // An empty entry counts as 0. A number too long for an int clears ok and is refused like one
    // above 32767.
    const int value = text.isEmpty() ? 0 : text.toInt(&ok);
    if (!ok || value < 0 || value > 32767) {
        // Never stored as another number than the one typed.
        Warn(kPopulationRange);
        // The plan and the cell keep the population they had before.
        return;
    }
    const auto population = static_cast<qint16>(value);
    m_plan.PopSizes[static_cast<size_t>(row)] = population;
    SetGridRow(row, QString::number(population), QString::number(GetSampleSize(population)));
}

// Returns true when the key has been dealt with and must not reach the line edit.
bool frmMnV2::EditorKey(int key, const QString& text)
{
    QTableWidget* grid = m_ui->gridSummary;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        CommitEditor();
        grid->setFocus();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up: {
        // Read first, because CommitEditor sets m_editRow to -1.
        const int row = m_editRow;
        CommitEditor();
        grid->setFocus();
        // Lets pending events run before the current cell moves.
        QCoreApplication::processEvents();
        const int target = key == Qt::Key_Down ? row + 1 : row - 1;
        // With 3 groups the grid has 4 rows: Down from row 3 aims at 4 and stays, and Up from row
        // 1 would reach the header and stays too.
        if (row >= 1 && target >= 1 && target < grid->rowCount())
            grid->setCurrentCell(target, grid->currentColumn());
        return true;
    }
    default: break;
    }
    // Keys without text, such as Left, and control characters, such as Backspace, go on to the
    // line edit.
    if (text.isEmpty() || text.at(0).category() == QChar::Other_Control)
        return false;
    qint16 ch = static_cast<qint16>(text.at(0).unicode());
    const QString current = m_ui->txtGridPop->text();
    IntegerKeyFilter(current, ch);
    // IntegerKeyFilter changes ch in place; 0 means that the key is refused.
    if (ch == 0)
        return true;
    // A population is a 16-bit number: a key that would pass 32767 is refused.
    if ((current + text.at(0)).toInt() > 32767) {
        // With 3276 in the box, 8 would make 32768 and is refused, while 7 gives 32767 and passes.
        Warn(kPopulationRange);
        return true;
    }
    return false;
}

bool frmMnV2::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_ui->txtGridPop && e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (EditorKey(key->key(), key->text()))
            return true;
    } else if (watched == m_ui->gridSummary && e->type() == QEvent::FocusIn) {
        // The grid taking focus ends the entry, just as Enter does.
        CommitEditor();
    }
    return MnVSheet::eventFilter(watched, e);
}

bool frmMnV2::SaveSheet()
{
    // A population still in the editor belongs to the plan.
    CommitEditor();
    // Equipment and schedule have no approach list on this sheet, only free text, so both are
    // saved as custom.
    m_plan.EquipApp = kMVCustomApproach;
    m_plan.ScheduleApp = kMVCustomApproach;
    m_plan.ReportingApp = SectionCode(m_reporting);
    return SavePlan(2);
}

void frmMnV2::OnOK()
{
    // The sheet stays open when a required field is missing or the save fails.
    if (!CheckRequiredFields(this) || !SaveSheet())
        return;
    SaveFormCenter(this, false);
    ReturnToMeasurePage(this, m_measure.measID);
}

void frmMnV2::OnCancel()
{
    // The entry in the editor goes with the rest of this sheet's changes.
    m_ui->txtGridPop->hide();
    m_editRow = -1;
    SaveFormCenter(this, false);
    // If the first sheet is loaded, it reads the plan again before the user returns to it.
    if (Page* first = FindLoadedForm(QStringLiteral("frmMnV1")))
        first->LoadData();
    GoBack(this);
}
