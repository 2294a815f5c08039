#pragma once
// Message boxes go through one replaceable handler, so that tests can answer
// them. Where none is set, the real message box shows: the one of the dialog
// seams that need widgets (ui/MessageDialog.h), which the start-up installs
// (SetRealMsgBox), so that the layers below the widgets can tell the user
// without linking them.

#include <QString>

#include <functional>

// Buttons, icons and default buttons, combined as in the classic MsgBox call.
enum MsgBoxStyle {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// The button the user pressed.
enum MsgBoxResult { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

inline const QString kAppTitle = QStringLiteral("Vorn2003");

// Shows a message box and returns the button pressed.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = kAppTitle);
// Tells the user a warning: the exclamation box with OK alone.
inline void Warn(const QString& text)
{
    MsgBox(text, vbExclamation | vbOKOnly, kAppTitle);
}

using MsgBoxHandler = std::function<int(const QString& prompt, int style, const QString& title)>;
// Replaces the handler; an empty handler restores the real message box. Returns the previous one.
MsgBoxHandler SetMsgBoxHandler(MsgBoxHandler handler);
// Installs the real message box; returns the one installed before. Without
// one (and without a handler) a message goes to the log and is answered as
// a box closed without a choice.
MsgBoxHandler SetRealMsgBox(MsgBoxHandler box);

// The answer of a box closed with Esc or its close box: Cancel or Abort where
// the style has one, else No, else OK.
int MsgBoxEscapeResult(int style);

// Text of a style's buttons ("Yes/No"), and the icon's name ("Critical"), for logs.
QString MsgBoxButtonsText(int style);
QString MsgBoxIconText(int style);
