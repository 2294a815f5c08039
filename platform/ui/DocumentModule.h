#pragma once
// Showing PDF pages and printing live in a module of their own,
// libVornDocuments.so in the program's folder, opened the first time a
// viewer or a printout needs it: Qt's PDF, printing and network libraries
// (and what they bring) are mapped then, not at every start of the program.
//
// The module knows Qt and this header only; the program reaches it through
// these interfaces, whose functions are all virtual, so that the module needs
// nothing of the program and the program no symbol of the module.

#include <QString>

class QPrinter;
class QTextDocument;
class QWidget;

namespace documents {

// The print dialog the module asks before it prints (PrintDialog of ui/PrintDialog.h).
using PrintDialogFunction = bool (*)(QPrinter& printer, QWidget* parent);

// A PDF document shown one page at a time, fitted to its width.
class PdfPane {
public:
    virtual ~PdfPane() = default;
    PdfPane() = default;
    PdfPane(const PdfPane&) = delete;
    PdfPane& operator=(const PdfPane&) = delete;

    // The view: a child of the parent the pane was made for, which owns it.
    virtual QWidget* View() const = 0;
    // Shows the file from its first page (a missing or broken file shows no document).
    virtual void Load(const QString& file) = 0;
    virtual int PageCount() const = 0;
    // The page shown, counted from 0.
    virtual int CurrentPage() const = 0;
    virtual void ShowPage(int index) = 0;
    // Prints the pages the dialog chooses (all of them when it chooses none).
    virtual void Print(const QString& documentName, QWidget* parent, PrintDialogFunction dialog) = 0;
};

class Module {
public:
    // A pane whose view is a new child of parent.
    virtual PdfPane* CreatePdfPane(QWidget* parent) = 0;
    // Prints the document after the dialog has chosen the printer; the user's cancel prints nothing.
    virtual void PrintDocument(QTextDocument& document, const QString& documentName, QWidget* parent,
                               PrintDialogFunction dialog) = 0;
    // The platform's own print dialog for the printer; true when the user chose to print.
    virtual bool ShowPrintDialog(QPrinter& printer, QWidget* parent) = 0;

protected:
    Module() = default;
    ~Module() = default;
};

// The module's one exported function: returns its Module, which lives as long as the process.
using EntryFunction = Module* (*)();
constexpr const char* kEntryName = "VornDocumentModule";
constexpr const char* kModuleFileName = "libVornDocuments.so";

// The module, opened on the first call and kept open. Throws std::runtime_error
// naming the file and the reason when it cannot be opened.
Module& Load();
// Whether the module is open (nothing here opens it).
bool IsLoaded();

// The module file: the one named here, else libVornDocuments.so in the folder
// of the running executable. The tests name the built one.
void SetModuleFile(const QString& path);
QString ModuleFile();

} // namespace documents
