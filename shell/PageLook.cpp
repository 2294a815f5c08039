#include "shell/PageLook.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QIconEngine>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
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

// A style's own icon, read from its file when it is first drawn. Every menu
// bar makes the button it shows when its menus do not fit, which a page's
// menu bar never needs; reading its icon at once would load every image
// reader the system has while the start screen is being built.
class IconReadWhenDrawn : public QIconEngine {
public:
    IconReadWhenDrawn(const QProxyStyle* style, QStyle::StandardPixmap which) : m_style(style), m_which(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new IconReadWhenDrawn(m_style, m_which); }

private:
    const QIcon& Icon()
    {
        if (!m_read && m_style) {
            m_icon = m_style->baseStyle()->standardIcon(m_which);
            m_read = true;
        }
        return m_icon;
    }

    QPointer<const QProxyStyle> m_style;
    QStyle::StandardPixmap m_which;
    QIcon m_icon;
    bool m_read = false;
};

// Grid rows one line of text high, as the forms' grids have them, unless a
// page makes a row higher: a grid shows as many rows as its height holds.
class PageStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new IconReadWhenDrawn(this, which));
        return QProxyStyle::standardIcon(which, option, widget);
    }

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
    // A page's menus stay in its window, where its layout puts them, on
    // every desktop (nor is a desktop-wide menu bar looked for at start).
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    if (!dynamic_cast<PageStyle*>(QApplication::style()))
        QApplication::setStyle(new PageStyle);
    static DropDownLists* widener = nullptr;
    if (!widener) {
        widener = new DropDownLists(qApp);
        qApp->installEventFilter(widener);
    }
    return PageFontInstalled();
}
