#pragma once
// A project transfer shows its progress and asks its questions (a new name
// for a record whose name the target holds already) through this seam, in the
// manner of the dialog seams of platform/ui. The pages' implementation is
// installed at start-up (RegisterShellServices); without one a transfer
// shows nothing and every question is answered with Cancel. The data layer
// handles no widget: the progress window is handed on as the object it is,
// and the shell's implementation shows on it as the page it is.

#include <QString>

#include <functional>

class QObject;

struct TransferUi {
    // Shows the percentage (0 to 100) on the transfer's progress window (none
    // when the caller gave none) and lets it repaint.
    std::function<void(qint16 percent, QObject* progressWindow)> showProgress;
    // Asks for a line of text of at most maxLength characters, in front of
    // the progress window; true with the typed text when OK was pressed.
    std::function<bool(const QString& prompt, qint16 maxLength, QObject* owner, QString& typed)> askText;
    // Waits the given time after a copy, letting the windows repaint, without
    // keeping the processor busy. Without it the transfer's thread sleeps.
    std::function<void(int milliseconds, QObject* progressWindow)> pause = nullptr;
};

// Installs the implementation; returns the one installed before.
TransferUi SetTransferUi(TransferUi ui);
// The installed implementation (its functions may be empty).
const TransferUi& CurrentTransferUi();
