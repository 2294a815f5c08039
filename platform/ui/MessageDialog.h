#pragma once
// The real message box behind the MsgBox seam (ui/MsgBox.h), in the library of
// the dialog seams that need widgets: icon, text and buttons as the classic
// message box shows them; a text taller than the screen scrolls inside a
// window that fits the screen, its buttons always in view. The start-up
// installs it (SetRealMsgBox).

#include <QString>

// Shows the message box over the active window and returns the button pressed.
int ShowMessageDialog(const QString& prompt, int style, const QString& title);
