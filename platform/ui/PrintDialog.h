#pragma once
// The print dialog goes through one replaceable handler, so that tests can
// choose a printer (or a PDF file) or cancel without a window.

#include <functional>

class QPrinter;
class QWidget;

// Shows the platform's print dialog for the printer. Returns true when the
// user chose to print (the printer then holds the chosen settings), false on cancel.
bool PrintDialog(QPrinter& printer, QWidget* parent);

using PrintDialogHandler = std::function<bool(QPrinter& printer, QWidget* parent)>;
// Replaces the handler; an empty handler restores the real dialog. Returns the previous one.
PrintDialogHandler SetPrintDialogHandler(PrintDialogHandler handler);
