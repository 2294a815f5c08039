#include "ui/PrintDialog.h"

#include "ui/DocumentModule.h"

namespace {

PrintDialogHandler& Handler()
{
    static PrintDialogHandler handler;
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
