#pragma once
// The print dialog goes through one replaceable handler, so that tests can
// choose a printer (or a PDF file) or cancel without a window; so does the
// window that follows a printout page by page.

#include <functional>

class QPrinter;
class QString;
class QWidget;

namespace documents {
class PrintProgress;
}

// Shows the platform's print dialog for the printer. Returns true when the
// user chose to print (the printer then holds the chosen settings), false on cancel.
bool PrintDialog(QPrinter& printer, QWidget* parent);

using PrintDialogHandler = std::function<bool(QPrinter& printer, QWidget* parent)>;
// Replaces the handler; an empty handler restores the real dialog. Returns the previous one.
PrintDialogHandler SetPrintDialogHandler(PrintDialogHandler handler);

// The progress of a printout, in front of parent: the document module's
// window, which shows the page it prints and stops at the user's word. The
// printout deletes it when it ends.
documents::PrintProgress* PrintProgressWindow(const QString& documentName, QWidget* parent);

using PrintProgressHandler = std::function<documents::PrintProgress*(const QString& documentName, QWidget* parent)>;
// Replaces the progress; an empty handler restores the real window. Returns the previous one.
PrintProgressHandler SetPrintProgressHandler(PrintProgressHandler handler);
