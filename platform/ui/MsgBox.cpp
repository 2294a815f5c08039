#include "ui/MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <iterator>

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
    static const Choice okOnly[] = {{QMessageBox::Ok, vbOK}};
    static const Choice okCancel[] = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    static const Choice abortRetryIgnore[] = {
        {QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    static const Choice yesNoCancel[] = {
        {QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    static const Choice yesNo[] = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    static const Choice retryCancel[] = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    const Choice* choices = okOnly;
    size_t count = 1;
    auto use = [&](const auto& table) {
        choices = table;
        count = std::size(table);
    };
    switch (style & 0x7) {
    case vbOKCancel: use(okCancel); break;
    case vbAbortRetryIgnore: use(abortRetryIgnore); break;
    case vbYesNoCancel: use(yesNoCancel); break;
    case vbYesNo: use(yesNo); break;
    case vbRetryCancel: use(retryCancel); break;
    default: use(okOnly); break;
    }
    QMessageBox::StandardButtons buttons;
    for (size_t i = 0; i < count; ++i)
        buttons |= choices[i].button;
    box.setStandardButtons(buttons);
    const size_t defaultIndex = static_cast<size_t>((style >> 8) & 0x3);
    if (defaultIndex < count)
        box.setDefaultButton(choices[defaultIndex].button);
    // Esc answers Cancel where there is one, otherwise the only button.
    if ((style & 0x7) == vbOKOnly)
        box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    const auto pressed = box.standardButton(box.clickedButton());
    for (size_t i = 0; i < count; ++i)
        if (choices[i].button == pressed)
            return choices[i].result;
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
