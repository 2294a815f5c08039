#include "shell/PageLook.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace {

// The width an open list needs to show every entry of the box whole.
int ListWidthNeeded(const QComboBox* combo, const QWidget* popup)
{
    const QAbstractItemView* view = combo->view();
    const QFontMetrics fm(view->font());
    int longest = 0;
    for (int i = 0; i < combo->count(); ++i) {
        int width = fm.horizontalAdvance(combo->itemText(i));
        if (!combo->itemIcon(i).isNull())
            width += combo->iconSize().width() + 4;
        longest = std::max(longest, width);
    }
    // The item's text margins, the list's frame and the popup's own frame.
    const int textMargins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    int width = longest + textMargins + 2 * view->frameWidth() + popup->contentsMargins().left()
                + popup->contentsMargins().right();
    if (const auto* frame = qobject_cast<const QFrame*>(popup))
        width += 2 * frame->frameWidth();
    if (combo->count() > combo->maxVisibleItems())
        width += view->verticalScrollBar()->sizeHint().width();
    return width;
}

// The list whose text box was pressed with the left button, when the list
// takes only picked entries; null otherwise.
QComboBox* PickListPressed(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return nullptr;
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return nullptr;
    auto* box = qobject_cast<QLineEdit*>(watched);
    auto* combo = box ? qobject_cast<QComboBox*>(box->parentWidget()) : nullptr;
    if (!combo || combo->lineEdit() != box || !combo->property(kPicksOnlyProperty).toBool() || !combo->isEnabled())
        return nullptr;
    return combo;
}

// Widens a drop-down list as it opens, before it is put on the screen, and
// opens a list that takes only picked entries on a click on its text.
class DropDownLists : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (QComboBox* combo = PickListPressed(watched, event)) {
            combo->setFocus(Qt::MouseFocusReason);
            combo->showPopup();
            return true;
        }
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* popup = static_cast<QWidget*>(watched);
        auto* combo = qobject_cast<QComboBox*>(popup->parentWidget());
        if (!popup->isWindow() || !combo || combo->view()->window() != popup)
            return false;
        const int needed = ListWidthNeeded(combo, popup);
        if (needed <= popup->width())
            return false;
        QRect place = popup->geometry();
        place.setWidth(needed);
        // Kept on the screen: a list that would run past its right edge opens to the left.
        if (const QScreen* screen = combo->screen()) {
            const QRect room = screen->availableGeometry();
            if (place.right() > room.right())
                place.moveRight(std::max(room.right(), room.left() + place.width() - 1));
            if (place.left() < room.left())
                place.moveLeft(room.left());
        }
        popup->setGeometry(place);
        return false;
    }
};

// Grid rows one line of text high, as the forms' grids have them, unless a
// page makes a row higher: a grid shows as many rows as its height holds.
class PageStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_HeaderDefaultSectionSizeVertical) {
            const QFontMetrics fm(widget ? widget->font() : QApplication::font());
            return fm.height() + kRowTextPadding;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (element == CE_ComboBoxLabel && box && widget && widget->property(kShortensEntriesProperty).toBool()) {
            QStyleOptionComboBox shortened(*box);
            const QRect field = subControlRect(CC_ComboBox, box, SC_ComboBoxEditField, widget);
            shortened.currentText = box->fontMetrics.elidedText(box->currentText, Qt::ElideRight, field.width());
            QProxyStyle::drawControl(element, &shortened, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

private:
    // Room above and below the text of a row.
    static constexpr int kRowTextPadding = 5;
};

} // namespace

QStringList FormFontFaces()
{
    return {QStringLiteral("MS Sans Serif"), QStringLiteral("Arial")};
}

bool PageFontInstalled()
{
    return QFontDatabase::families().contains(QLatin1String(kPageFontFamily), Qt::CaseInsensitive);
}

bool InstallPageLook()
{
    const QString face = QLatin1String(kPageFontFamily);
    for (const QString& name : FormFontFaces())
        QFont::insertSubstitution(name, face);
    // A control whose form names no face has the forms' standard one.
    QFont standard(QStringLiteral("MS Sans Serif"));
    standard.setPointSize(8);
    QApplication::setFont(standard);
    if (!dynamic_cast<PageStyle*>(QApplication::style()))
        QApplication::setStyle(new PageStyle);
    static DropDownLists* widener = nullptr;
    if (!widener) {
        widener = new DropDownLists(qApp);
        qApp->installEventFilter(widener);
    }
    return PageFontInstalled();
}
