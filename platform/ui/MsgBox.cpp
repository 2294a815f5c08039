#include "ui/MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace {

MsgBoxHandler& Handler()
{
    static MsgBoxHandler handler;
    return handler;
}

int ShowRealMsgBox(const QString& prompt, int style, const QString& title)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(prompt);
    switch (style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct Choice { QMessageBox::StandardButton button; int result; };
    std::vector<Choice> choices;
    switch (style & 0x7) {
    case vbOKCancel: choices = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
    case vbAbortRetryIgnore:
        choices = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
        break;
    case vbYesNoCancel: choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}}; break;
    case vbYesNo: choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
    case vbRetryCancel: choices = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
    default: choices = {{QMessageBox::Ok, vbOK}}; break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice& c : choices)
        buttons |= c.button;
    box.setStandardButtons(buttons);
    const size_t defaultIndex = static_cast<size_t>((style >> 8) & 0x3);
    if (defaultIndex < choices.size())
        box.setDefaultButton(choices[defaultIndex].button);
    // Esc answers Cancel where there is one, otherwise the only button.
    if ((style & 0x7) == vbOKOnly)
        box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    const auto pressed = box.standardButton(box.clickedButton());
    for (const Choice& c : choices)
        if (c.button == pressed)
            return c.result;
    return (style & 0x7) == vbYesNo ? vbNo : ((style & 0x7) == vbOKOnly ? vbOK : vbCancel);
}

} // namespace

int MsgBox(const QString& prompt, int style, const QString& title)
{
    if (Handler())
        return Handler()(prompt, style, title);
    return ShowRealMsgBox(prompt, style, title);
}

MsgBoxHandler SetMsgBoxHandler(MsgBoxHandler handler)
{
    MsgBoxHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

QString MsgBoxButtonsText(int style)
{
    switch (style & 0x7) {
    case vbOKCancel: return QStringLiteral("OK/Cancel");
    case vbAbortRetryIgnore: return QStringLiteral("Abort/Retry/Ignore");
    case vbYesNoCancel: return QStringLiteral("Yes/No/Cancel");
    case vbYesNo: return QStringLiteral("Yes/No");
    case vbRetryCancel: return QStringLiteral("Retry/Cancel");
    default: return QStringLiteral("OK");
    }
}

QString MsgBoxIconText(int style)
{
    switch (style & 0x70) {
    case vbCritical: return QStringLiteral("Critical");
    case vbQuestion: return QStringLiteral("Question");
    case vbExclamation: return QStringLiteral("Exclamation");
    case vbInformation: return QStringLiteral("Information");
    default: return QString();
    }
}
