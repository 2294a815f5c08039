#include "LayoutCheck.h"

#include "shell/PageLook.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

// Pixels that two neighbours may share: touching borders, not hidden text.
constexpr int kShared = 2;
// The margin QLineEdit keeps on each side of its text.
constexpr int kLineEditTextMargin = 2;
// Cells shown at most per grid when their texts are checked.
constexpr int kCellsChecked = 400;
// Pixels a grid row may have beyond the height of its text.
constexpr int kRowPadding = 8;

QString NameOf(const QWidget* w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    return QString::fromLatin1(w->metaObject()->className());
}

// A widget that holds controls rather than being one: a plain widget or frame,
// a group box, a stack or a tab widget.
bool IsContainer(const QWidget* w)
{
    if (qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractScrollArea*>(w)
        || qobject_cast<const QAbstractButton*>(w))
        return false;
    if (qobject_cast<const QGroupBox*>(w) || qobject_cast<const QStackedWidget*>(w)
        || qobject_cast<const QTabWidget*>(w) || qobject_cast<const QSplitter*>(w))
        return true;
    const QMetaObject* type = w->metaObject();
    return type == &QWidget::staticMetaObject || type == &QFrame::staticMetaObject;
}

bool HasStyledBox(const QWidget* w)
{
    const QString sheet = w->styleSheet();
    return sheet.contains(QLatin1String("background")) || sheet.contains(QLatin1String("border"));
}

// A container that draws something of its own (a border, a title, a
// background), so that a control behind or across it is covered or cut.
bool DrawsItself(const QWidget* w)
{
    if (qobject_cast<const QGroupBox*>(w))
        return true;
    if (const auto* frame = qobject_cast<const QFrame*>(w); frame && frame->frameShape() != QFrame::NoFrame)
        return true;
    return w->autoFillBackground() || HasStyledBox(w);
}

QRect RectIn(const QWidget* w, const QWidget* form)
{
    return QRect(w->mapTo(form, QPoint(0, 0)), w->size());
}

// ---- text extents

int LabelIndent(const QLabel* label)
{
    int indent = label->indent();
    if (indent < 0)
        indent = label->frameWidth() > 0 ? label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    return indent;
}

// The rectangle a label lays its text out in, as QLabel computes it.
QRect LabelTextArea(const QLabel* label)
{
    QRect area = label->contentsRect();
    const int margin = label->margin();
    area.adjust(margin, margin, -margin, -margin);
    const int indent = LabelIndent(label);
    if (indent > 0) {
        const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        if (align & Qt::AlignLeft)
            area.setLeft(area.left() + indent);
        if (align & Qt::AlignRight)
            area.setRight(area.right() - indent);
        if (align & Qt::AlignTop)
            area.setTop(area.top() + indent);
        if (align & Qt::AlignBottom)
            area.setBottom(area.bottom() - indent);
    }
    return area;
}

bool IsRichText(const QLabel* label)
{
    return label->textFormat() == Qt::RichText
           || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// The size the label's text needs laid out in `area` (its width where the
// label wraps words).
QSize LabelTextSize(const QLabel* label, const QRect& area)
{
    if (IsRichText(label)) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setDocumentMargin(0);
        doc.setHtml(label->text());
        if (label->wordWrap()) {
            doc.setTextWidth(area.width());
            return QSize(static_cast<int>(std::ceil(doc.idealWidth())),
                         static_cast<int>(std::ceil(doc.size().height())));
        }
        return QSize(static_cast<int>(std::ceil(doc.idealWidth())), static_cast<int>(std::ceil(doc.size().height())));
    }
    int flags = Qt::TextExpandTabs;
    if (label->buddy())
        flags |= Qt::TextShowMnemonic;
    const QFontMetrics fm = label->fontMetrics();
    if (label->wordWrap())
        return fm
            .boundingRect(QRect(0, 0, area.width(), 100000), flags | Qt::TextWordWrap | Qt::AlignLeft, label->text())
            .size();
    return fm.size(flags, label->text());
}

// The text needs more than the area: wider, or taller by more than the font's
// descent (a line whose descenders are trimmed still reads).
bool Exceeds(const QSize& need, const QRect& area, const QFontMetrics& fm)
{
    return need.width() > area.width() || need.height() - fm.descent() > area.height();
}

QString SizeText(const QSize& need, const QRect& area)
{
    return QStringLiteral("needs %1 x %2 px, has %3 x %4")
        .arg(need.width())
        .arg(need.height())
        .arg(area.width())
        .arg(area.height());
}

QStyleOptionButton ButtonOption(const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    return option;
}

// Where the button draws its caption.
QRect ButtonTextArea(const QAbstractButton* button)
{
    const QStyleOptionButton option = ButtonOption(button);
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button))
        element = QStyle::SE_RadioButtonContents;
    QRect area = button->style()->subElementRect(element, &option, button);
    if (!button->icon().isNull() && element == QStyle::SE_PushButtonContents)
        area.setLeft(area.left() + button->iconSize().width() + 4);
    return area;
}

// ---- what the form shows

struct Shown {
    const QWidget* widget;
    QRect rect; // in form coordinates: the part that shows (a bare label's text, a check box's mark and caption)
    bool box;   // a container that draws itself
};

class Checker {
public:
    explicit Checker(QWidget* form) : m_form(form) {}

    QList<LayoutFault> Run()
    {
        Collect(m_form);
        for (const Shown& s : m_shown)
            if (!s.box)
                CheckControl(s);
        CheckPlaces();
        return m_faults;
    }

private:
    void Add(const QWidget* w, const QString& text, const QString& fault) { m_faults.append({NameOf(w), text, fault}); }

    void Collect(const QWidget* parent)
    {
        const auto children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (const QWidget* w : children) {
            if (w->isWindow() || !w->isVisibleTo(m_form))
                continue;
            if (IsContainer(w)) {
                if (const auto* box = qobject_cast<const QGroupBox*>(w))
                    CheckTitle(box);
                if (DrawsItself(w))
                    m_shown.append({w, RectIn(w, m_form), true});
                Collect(w);
                continue;
            }
            const QRect part = ShownPart(w);
            if (!part.isEmpty())
                m_shown.append({w, part, false});
        }
    }

    // A group box's title fits across the box.
    void CheckTitle(const QGroupBox* box)
    {
        if (box->title().isEmpty())
            return;
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.textAlignment = box->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (box->isCheckable())
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
        const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        if (!box->rect().contains(label))
            Add(box, box->title(),
                QStringLiteral("title does not fit: needs %1 px, the box is %2")
                    .arg(label.right() + 1)
                    .arg(box->width()));
    }

    // The part of a control that shows: a label without a box shows its text
    // only; a check box or option its mark and caption.
    QRect ShownPart(const QWidget* w) const
    {
        const QRect whole = RectIn(w, m_form);
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (label->frameShape() != QFrame::NoFrame || label->autoFillBackground() || HasStyledBox(label)
                || label->pixmap().cacheKey() != 0)
                return whole;
            if (label->text().isEmpty())
                return {};
            const QRect area = LabelTextArea(label);
            const QSize need = LabelTextSize(label, area);
            QRect text = QStyle::alignedRect(label->layoutDirection(), label->alignment(), need, area);
            return text.translated(whole.topLeft()).intersected(whole);
        }
        if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
            const auto* button = static_cast<const QAbstractButton*>(w);
            const QStyleOptionButton option = ButtonOption(button);
            const bool check = qobject_cast<const QCheckBox*>(w) != nullptr;
            QRect part = button->style()->subElementRect(
                check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, button);
            if (!button->text().isEmpty()) {
                const QRect area = ButtonTextArea(button);
                const QSize need = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
                part = part.united(
                    QStyle::alignedRect(button->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, need, area));
            }
            return part.translated(whole.topLeft()).intersected(whole);
        }
        return whole;
    }

    void CheckControl(const Shown& s)
    {
        const QWidget* w = s.widget;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (label->text().isEmpty())
                return;
            const QRect area = LabelTextArea(label);
            const QSize need = LabelTextSize(label, area);
            if (Exceeds(need, area, label->fontMetrics()))
                Add(w, label->text(), QStringLiteral("text does not fit: ") + SizeText(need, area));
            return;
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            if (button->text().isEmpty())
                return;
            const QRect area = ButtonTextArea(button);
            const QSize need = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
            if (Exceeds(need, area, button->fontMetrics()))
                Add(w, button->text(), QStringLiteral("caption does not fit: ") + SizeText(need, area));
            return;
        }
        if (const auto* box = qobject_cast<const QLineEdit*>(w)) {
            CheckEntryBox(box, box);
            return;
        }
        if (auto* view = qobject_cast<QTableView*>(const_cast<QWidget*>(w))) {
            CheckGrid(view);
            return;
        }
        if (auto* combo = qobject_cast<QComboBox*>(const_cast<QWidget*>(w))) {
            CheckShownEntry(combo);
            CheckDropDown(combo);
        }
    }

    // ---- entry boxes

    // A box may hold a text longer than itself, as long as it shows the
    // text's start (the rest comes in as the cursor moves through it); a
    // number shows whole (a number that loses digits reads as another
    // number). `control` is the box or the list it belongs to.
    void CheckEntryBox(const QLineEdit* box, const QWidget* control)
    {
        if (box->text().isEmpty() || box->echoMode() != QLineEdit::Normal)
            return;
        QStyleOptionFrame option;
        option.initFrom(box);
        option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
        const QMargins text = box->textMargins();
        const QRect area = box->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                               .marginsRemoved(text)
                               .adjusted(kLineEditTextMargin, 0, -kLineEditTextMargin, 0);
        const QSize need = box->fontMetrics().size(0, box->displayText());
        if (need.width() <= area.width())
            return;
        if (box->validator() != nullptr || IsNumber(box->text())) {
            Add(control, box->text(), QStringLiteral("text does not fit: ") + SizeText(need, area));
            return;
        }
        // The character at the left edge of the text area is the first one.
        const int first = const_cast<QLineEdit*>(box)->cursorPositionAt(QPoint(area.left() + 1, area.center().y()));
        if (first > 0)
            Add(control, box->text(),
                QStringLiteral("shows its text from character %1 on, not from its start: ").arg(first + 1)
                    + SizeText(need, area));
    }

    // A figure as the pages show them: digits with grouping commas, a sign,
    // a decimal point, a currency sign or a percent sign.
    static bool IsNumber(const QString& text)
    {
        QString plain = text.trimmed();
        plain.remove(QLatin1Char(',')).remove(QLatin1Char('$')).remove(QLatin1Char('%'));
        bool ok = false;
        plain.toDouble(&ok);
        return ok;
    }

    // ---- the entry a closed list shows

    void CheckShownEntry(const QComboBox* combo)
    {
        if (combo->isEditable()) {
            if (combo->lineEdit())
                CheckEntryBox(combo->lineEdit(), combo);
            return;
        }
        const QString text = combo->currentText();
        if (text.isEmpty())
            return;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = false;
        option.currentText = text;
        option.frame = combo->hasFrame();
        const QRect area =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        const QSize need = combo->fontMetrics().size(Qt::TextSingleLine, text);
        // A list of the project's names shows a long one shortened with "...".
        if (need.width() > area.width() && !combo->property(kShortensEntriesProperty).toBool())
            Add(combo, text, QStringLiteral("the chosen entry does not fit: ") + SizeText(need, area));
    }

    // ---- grids

    static QString ColumnText(const QTableView* view, int column)
    {
        const QAbstractItemModel* model = view->model();
        QString text = model->headerData(column, Qt::Horizontal).toString();
        for (int row = 0; text.isEmpty() && row < std::min(2, model->rowCount()); ++row)
            text = model->index(row, column).data().toString();
        return text.simplified();
    }

    void CheckGrid(QTableView* view)
    {
        const QAbstractItemModel* model = view->model();
        if (!model || model->columnCount() == 0)
            return;
        // Columns past the view need a scroll bar that brings the last one in.
        const QWidget* viewport = view->viewport();
        int last = model->columnCount() - 1;
        while (last > 0 && view->isColumnHidden(last))
            --last;
        QScrollBar* bar = view->horizontalScrollBar();
        const int width = view->horizontalHeader()->length();
        if (width > viewport->width()) {
            const int was = bar->value();
            bar->setValue(bar->maximum());
            const int right = view->columnViewportPosition(last) + view->columnWidth(last);
            const bool reached = bar->isVisibleTo(view) && right <= viewport->width() + 1;
            bar->setValue(was);
            if (!reached)
                Add(view, ColumnText(view, last),
                    QStringLiteral(
                        "columns are %1 px wide in a view of %2 px and scrolling does not bring in the last one")
                        .arg(width)
                        .arg(viewport->width()));
        }
        QScrollBar* rows = view->verticalScrollBar();
        const int height = view->verticalHeader()->length();
        if (height > viewport->height() && model->rowCount() > 0) {
            const int was = rows->value();
            rows->setValue(rows->maximum());
            const int lastRow = model->rowCount() - 1;
            const int bottom = view->rowViewportPosition(lastRow) + view->rowHeight(lastRow);
            const bool reached = rows->isVisibleTo(view) && bottom <= viewport->height() + 1;
            rows->setValue(was);
            if (!reached)
                Add(view, QString(),
                    QStringLiteral(
                        "rows are %1 px high in a view of %2 px and scrolling does not bring in the last one")
                        .arg(height)
                        .arg(viewport->height()));
        }
        CheckCells(view);
        CheckRowHeights(view);
    }

    // Rows are as high as their texts need, no higher: a grid whose rows are
    // taller than one line of text shows a few rows where it has room for
    // more. Rows a page made higher on purpose (a heading of two lines) are
    // not its standard rows and are passed over.
    void CheckRowHeights(const QTableView* view)
    {
        const QAbstractItemModel* model = view->model();
        const QFontMetrics fm = view->fontMetrics();
        const int standard = view->verticalHeader()->defaultSectionSize();
        const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        for (int row = 0; row < model->rowCount() && row < kCellsChecked; ++row) {
            if (view->isRowHidden(row) || view->rowHeight(row) != standard)
                continue;
            int need = fm.height();
            for (int column = 0; column < model->columnCount(); ++column) {
                if (view->isColumnHidden(column))
                    continue;
                const QModelIndex index = model->index(row, column);
                const QRect area(0, 0, view->columnWidth(column) * view->columnSpan(row, column) - margin, 100000);
                need = std::max(need, CellTextSize(view, index, area).height());
            }
            if (standard > need + kRowPadding) {
                Add(view, QString(),
                    QStringLiteral("rows are %1 px high where the text of row %2 needs %3")
                        .arg(standard)
                        .arg(row)
                        .arg(need));
                return;
            }
        }
    }

    // A cell's text as the view draws it: a line break written as CR LF is one break.
    static QString ShownText(const QModelIndex& index)
    {
        return index.data().toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }

    // The size a cell's text needs laid out in `area` (wrapped where the
    // grid wraps words), in the cell's own font; empty for an empty cell.
    static QSize CellTextSize(const QTableView* view, const QModelIndex& index, const QRect& area)
    {
        const QString text = ShownText(index);
        if (text.isEmpty())
            return {};
        const QVariant itemFont = index.data(Qt::FontRole);
        const QFontMetrics fm = itemFont.isValid() ? QFontMetrics(itemFont.value<QFont>()) : view->fontMetrics();
        return fm.boundingRect(area, view->wordWrap() ? Qt::TextWordWrap : 0, text).size();
    }

    // Every cell's text shows whole (on two lines where the grid wraps words).
    void CheckCells(const QTableView* view)
    {
        const QAbstractItemModel* model = view->model();
        const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        int checked = 0;
        for (int row = 0; row < model->rowCount() && checked < kCellsChecked; ++row) {
            if (view->isRowHidden(row))
                continue;
            for (int column = 0; column < model->columnCount(); ++column, ++checked) {
                if (view->isColumnHidden(column))
                    continue;
                const QModelIndex index = model->index(row, column);
                const QString text = ShownText(index);
                if (text.isEmpty())
                    continue;
                const int span = view->columnSpan(row, column);
                int cellWidth = 0;
                for (int c = column; c < column + span && c < model->columnCount(); ++c)
                    cellWidth += view->columnWidth(c);
                const QRect area(0, 0, cellWidth - margin, view->rowHeight(row) * view->rowSpan(row, column));
                const QSize need = CellTextSize(view, index, area);
                // A text (not a figure) may end in "..." where pointing at
                // its cell shows it whole.
                const bool shortened = view->textElideMode() == Qt::ElideRight && !IsNumber(text)
                                       && index.data(Qt::ToolTipRole).toString() == index.data().toString();
                if ((need.width() > area.width() || need.height() > area.height() + 1) && !shortened)
                    Add(view, text,
                        QStringLiteral("cell %1,%2 does not show its text whole: ").arg(row).arg(column)
                            + SizeText(need, area));
                column += span - 1;
            }
        }
    }

    // ---- drop-down lists

    // The open list is as wide as its longest entry and cuts none.
    void CheckDropDown(QComboBox* combo)
    {
        if (combo->count() == 0)
            return;
        const QFontMetrics fm(combo->view()->font());
        int longest = 0;
        QString longestText;
        for (int i = 0; i < combo->count(); ++i) {
            const int w = fm.horizontalAdvance(combo->itemText(i));
            if (w > longest) {
                longest = w;
                longestText = combo->itemText(i);
            }
        }
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        const int room = view->viewport()->width() - margin;
        combo->hidePopup();
        if (longest > room)
            Add(combo, longestText,
                QStringLiteral("the open list is %1 px wide, its longest entry needs %2 px").arg(room).arg(longest));
    }

    // ---- places

    void CheckPlaces()
    {
        const QRect page = m_form->rect();
        for (const Shown& s : m_shown) {
            const QWidget* w = s.widget;
            // Inside the page and inside every container it sits in.
            for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
                const QRect holder = p == m_form ? page : RectIn(p, m_form);
                if (!holder.contains(s.rect)) {
                    Add(w, TextOf(w),
                        p == m_form ? QStringLiteral("lies outside the page")
                                    : QStringLiteral("is cut off by ") + NameOf(p));
                    break;
                }
                if (p == m_form)
                    break;
            }
        }
        for (int i = 0; i < m_shown.size(); ++i) {
            for (int j = i + 1; j < m_shown.size(); ++j) {
                const Shown& a = m_shown[i];
                const Shown& b = m_shown[j];
                if (a.widget->isAncestorOf(b.widget) || b.widget->isAncestorOf(a.widget))
                    continue;
                const QRect both = a.rect.intersected(b.rect);
                if (both.width() <= kShared || both.height() <= kShared)
                    continue;
                // A control across a container it is not in is under or over
                // it; two controls across each other hide one another.
                const Shown& control = a.box && !b.box ? b : a;
                const Shown& other = &control == &a ? b : a;
                Add(control.widget, TextOf(control.widget),
                    (IsFooter(other.widget) ? QStringLiteral("lies under the footer (") : QStringLiteral("overlaps "))
                        + NameOf(other.widget) + (IsFooter(other.widget) ? QStringLiteral(")") : QString()));
            }
        }
    }

    static bool IsFooter(const QWidget* w) { return w->objectName().startsWith(QLatin1String("fraFooter")); }

    static QString TextOf(const QWidget* w)
    {
        if (const auto* label = qobject_cast<const QLabel*>(w))
            return label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            return button->text();
        if (const auto* box = qobject_cast<const QGroupBox*>(w))
            return box->title();
        return {};
    }

    QWidget* m_form;
    QList<Shown> m_shown;
    QList<LayoutFault> m_faults;
};

} // namespace

QList<LayoutFault> CheckLayout(QWidget* form)
{
    return Checker(form).Run();
}

QString DescribeLayoutFaults(const QString& formName, const QList<LayoutFault>& faults)
{
    QString out;
    for (const LayoutFault& f : faults) {
        out += formName + QStringLiteral(": ") + f.control;
        if (!f.text.isEmpty())
            out +=
                QStringLiteral(" \"") + QString(f.text).replace(QLatin1Char('\n'), QLatin1Char('|')) + QLatin1Char('"');
        out += QStringLiteral(": ") + f.fault + QLatin1Char('\n');
    }
    return out;
}
