/*
 * Sends each message through two replaceable function slots: the handler from SetMsgBoxHandler
 * comes first, then the box from SetRealMsgBox, and with both empty the text is logged and
 * answered without a window. Both slots are function-local statics, so they exist from their first
 * use, whatever the order in which other globals start. The escape answer and the text helpers
 * work from the style bits alone.
 */
#include "ui/MsgBox.h"

#include <QtGlobal>

namespace {

MsgBoxHandler& Handler()
{
    static MsgBoxHandler handler;
    return handler;
}

MsgBoxHandler& RealBox()
{
    static MsgBoxHandler box;
    return box;
}

} // namespace

int MsgBox(const QString& prompt, int style, const QString& title)
{
    if (Handler())
        return Handler()(prompt, style, title);
    if (RealBox())
        return RealBox()(prompt, style, title);
    // No box can show: the message goes to the log, answered as a box closed without a choice.
    qWarning("%s: %s", qUtf8Printable(title), qUtf8Printable(prompt));
    return MsgBoxEscapeResult(style);
}

MsgBoxHandler SetMsgBoxHandler(MsgBoxHandler handler)
{
    MsgBoxHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

MsgBoxHandler SetRealMsgBox(MsgBoxHandler box)
{
    MsgBoxHandler previous = std::move(RealBox());
    RealBox() = std::move(box);
    return previous;
}

int MsgBoxEscapeResult(int style)
{
    // The low three bits hold the button set: vbExclamation | vbYesNo is 52, and 52 & 0x7 is 4, so
    // the answer is vbNo.
    switch (style & 0x7) {
    case vbOKCancel:
    case vbYesNoCancel:
    case vbRetryCancel: return vbCancel;
    case vbAbortRetryIgnore: return vbAbort;
    case vbYesNo: return vbNo;
    default: return vbOK;
    }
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
    // The icon sits above the button bits: 52 & 0x70 is 48, which gives Exclamation.
    switch (style & 0x70) {
    case vbCritical: return QStringLiteral("Critical");
    case vbQuestion: return QStringLiteral("Question");
    case vbExclamation: return QStringLiteral("Exclamation");
    case vbInformation: return QStringLiteral("Information");
    default: return QString();
    }
}
