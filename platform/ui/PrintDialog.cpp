/*
 * Passes the print dialog and the progress window to a replaceable handler each, and where that
 * handler is empty to the document module, which is asked for only at that moment. An installed
 * handler thus keeps documents::Load() from being called. Each setter swaps its own slot and hands
 * back the old handler, so a caller can put it back afterwards.
 */
#include "ui/PrintDialog.h"

#include "ui/DocumentModule.h"

namespace {

PrintDialogHandler& Handler()
{
    static PrintDialogHandler handler;
    return handler;
}

PrintProgressHandler& ProgressHandler()
{
    static PrintProgressHandler handler;
    return handler;
}

} // namespace

bool PrintDialog(QPrinter& printer, QWidget* parent)
{
    if (Handler())
        return Handler()(printer, parent);
    // The platform's dialog lives in the document module with the printer itself.
    return documents::Load().ShowPrintDialog(printer, parent);
}

PrintDialogHandler SetPrintDialogHandler(PrintDialogHandler handler)
{
    PrintDialogHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

documents::PrintProgress* PrintProgressWindow(const QString& documentName, QWidget* parent)
{
    if (ProgressHandler())
        return ProgressHandler()(documentName, parent);
    return documents::Load().CreatePrintProgress(documentName, parent);
}

PrintProgressHandler SetPrintProgressHandler(PrintProgressHandler handler)
{
    PrintProgressHandler previous = std::move(ProgressHandler());
    ProgressHandler() = std::move(handler);
    return previous;
}
