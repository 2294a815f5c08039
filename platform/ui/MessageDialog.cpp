#include "ui/MessageDialog.h"

#include "ui/MsgBox.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The buttons of a style, in the order the result numbers name them.
struct Choice {
    QDialogButtonBox::StandardButton button;
    int result;
};

QList<Choice> ChoicesOf(int style)
{
    switch (style & 0x7) {
    case vbOKCancel: return {{QDialogButtonBox::Ok, vbOK}, {QDialogButtonBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {{QDialogButtonBox::Abort, vbAbort},
                {QDialogButtonBox::Retry, vbRetry},
                {QDialogButtonBox::Ignore, vbIgnore}};
    case vbYesNoCancel:
        return {{QDialogButtonBox::Yes, vbYes}, {QDialogButtonBox::No, vbNo}, {QDialogButtonBox::Cancel, vbCancel}};
    case vbYesNo: return {{QDialogButtonBox::Yes, vbYes}, {QDialogButtonBox::No, vbNo}};
    case vbRetryCancel: return {{QDialogButtonBox::Retry, vbRetry}, {QDialogButtonBox::Cancel, vbCancel}};
    default: return {{QDialogButtonBox::Ok, vbOK}};
    }
}

// The style's picture for the icon of a style; false when it shows none.
bool IconOf(int style, QStyle::StandardPixmap& pixmap)
{
    switch (style & 0x70) {
    case vbCritical: pixmap = QStyle::SP_MessageBoxCritical; return true;
    case vbQuestion: pixmap = QStyle::SP_MessageBoxQuestion; return true;
    case vbExclamation: pixmap = QStyle::SP_MessageBoxWarning; return true;
    case vbInformation: pixmap = QStyle::SP_MessageBoxInformation; return true;
    default: return false;
    }
}

// Room the window system's frame and title bar take around the window.
constexpr int kFrameAllowance = 48;

// The message box: icon, text and buttons as the classic message box shows
// them. A text taller than the screen scrolls inside a window that fits the
// screen's free area, so that the buttons are always in view.
class MessageDialog : public QDialog {
public:
    MessageDialog(QWidget* parent, const QString& prompt, int msgStyle, const QString& title)
        : QDialog(parent, Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowCloseButtonHint),
          m_choices(ChoicesOf(msgStyle)), m_style(msgStyle)
    {
        setWindowTitle(title);
        setModal(true);

        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("msgIcon"));
        QStyle::StandardPixmap pixmap = QStyle::SP_MessageBoxInformation;
        const bool hasIcon = IconOf(msgStyle, pixmap);
        if (hasIcon) {
            const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
            icon->setPixmap(style()->standardIcon(pixmap, nullptr, this).pixmap(size, size));
        }
        icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        icon->setVisible(hasIcon);

        m_text = new QLabel(QString(prompt).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        m_text->setObjectName(QStringLiteral("msgText"));
        m_text->setTextFormat(Qt::PlainText);
        m_text->setWordWrap(true);
        m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_text->setTextInteractionFlags(
            Qt::TextInteractionFlags(style()->styleHint(QStyle::SH_MessageBox_TextInteractionFlags, nullptr, this)));

        m_scroll = new QScrollArea(this);
        m_scroll->setObjectName(QStringLiteral("msgScroll"));
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setWidgetResizable(false);
        m_scroll->viewport()->setAutoFillBackground(false);
        m_scroll->setWidget(m_text);
        m_text->setAutoFillBackground(false);

        m_buttons = new QDialogButtonBox(this);
        m_buttons->setCenterButtons(style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
        const int defaultIndex = (msgStyle >> 8) & 0x3;
        for (int i = 0; i < m_choices.size(); ++i) {
            QPushButton* button = m_buttons->addButton(m_choices.at(i).button);
            button->setAutoDefault(true);
            if (i == defaultIndex || (i == 0 && defaultIndex >= m_choices.size()))
                m_default = button;
            const int result = m_choices.at(i).result;
            connect(button, &QPushButton::clicked, this, [this, result] {
                m_result = result;
                accept();
            });
        }
        m_default->setDefault(true);

        auto* top = new QHBoxLayout;
        top->addWidget(icon, 0, Qt::AlignTop);
        top->addWidget(m_scroll, 1);
        auto* column = new QVBoxLayout(this);
        column->addLayout(top, 1);
        column->addWidget(m_buttons);
        FitToScreen();
    }

    int Result() const { return m_result; }

    // Esc and the window's close box answer as a box closed without a choice.
    void reject() override
    {
        m_result = MsgBoxEscapeResult(m_style);
        QDialog::reject();
    }

protected:
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        m_default->setFocus(Qt::OtherFocusReason);
    }

private:
    QScreen* Screen() const
    {
        if (parentWidget() && parentWidget()->screen())
            return parentWidget()->screen();
        return QGuiApplication::primaryScreen();
    }

    // The text is wrapped where a message box wraps it (half the screen, at
    // most 500 pixels) and scrolls where the window would not fit.
    void FitToScreen()
    {
        const QRect free = Screen() ? Screen()->availableGeometry() : QRect(0, 0, 1024, 768);
        const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        const QFontMetrics metrics(m_text->font());
        // The width of the longest line as the label lays it out (its tab stops included).
        QTextDocument lines;
        lines.setDefaultFont(m_text->font());
        lines.setDocumentMargin(0);
        lines.setPlainText(m_text->text());
        const int natural = static_cast<int>(std::ceil(lines.idealWidth())) + 4;
        const int wrapAt = std::min(free.width() / 2, 500);
        const int textWidth = std::max(std::min(natural, wrapAt), m_text->minimumSizeHint().width());
        m_text->setFixedSize(textWidth, m_text->heightForWidth(textWidth));

        // What the window needs around the text: icon, margins, buttons.
        m_scroll->setFixedSize(m_text->size());
        layout()->activate();
        const QSize around = layout()->sizeHint() - m_text->size();
        const int maxTextHeight = std::max(metrics.height() * 3, free.height() - kFrameAllowance - around.height());
        const int maxTextWidth = std::max(wrapAt, free.width() - kFrameAllowance - around.width());
        const bool scrollsDown = m_text->height() > maxTextHeight;
        const bool scrollsAcross = m_text->width() + (scrollsDown ? scrollBar : 0) > maxTextWidth;
        m_scroll->setVerticalScrollBarPolicy(scrollsDown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        m_scroll->setHorizontalScrollBarPolicy(scrollsAcross ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        const int height = std::min(m_text->height() + (scrollsAcross ? scrollBar : 0), maxTextHeight);
        const int width = std::min(m_text->width() + (scrollsDown ? scrollBar : 0), maxTextWidth);
        m_scroll->setFixedSize(width, height);
        layout()->activate();
        const QSize size = layout()->sizeHint().expandedTo(layout()->minimumSize());
        setFixedSize(size);

        // Centred on the page that asks (else the screen), inside the free area.
        const QRect over = parentWidget() ? parentWidget()->window()->frameGeometry() : free;
        QPoint at = over.center() - QPoint(size.width() / 2, size.height() / 2);
        const int frameTop = kFrameAllowance / 2;
        at.setX(std::clamp(at.x(), free.left(), std::max(free.left(), free.right() + 1 - size.width())));
        at.setY(std::clamp(at.y(), free.top() + frameTop,
                           std::max(free.top() + frameTop, free.bottom() + 1 - frameTop - size.height())));
        move(at);
    }

    QList<Choice> m_choices;
    int m_style;
    QLabel* m_text = nullptr;
    QScrollArea* m_scroll = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    QPushButton* m_default = nullptr;
    int m_result = vbCancel;
};

} // namespace

int ShowMessageDialog(const QString& prompt, int style, const QString& title)
{
    MessageDialog box(QApplication::activeWindow(), prompt, style, title);
    box.exec();
    return box.Result();
}
