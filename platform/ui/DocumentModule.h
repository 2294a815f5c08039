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

// Follows a printout page by page: shows how far it has come, lets the
// program's windows paint between two pages, and lets the user stop it.
class PrintProgress {
public:
    virtual ~PrintProgress() = default;
    PrintProgress() = default;
    PrintProgress(const PrintProgress&) = delete;
    PrintProgress& operator=(const PrintProgress&) = delete;

    // Before each page: the page, counted from 0, of the pages to print.
    // False when the user stopped the printout: no further page is printed.
    virtual bool NextPage(int page, int pages) = 0;
};

// The progress of a printout that the print dialog has started, in front of
// parent (PrintProgressWindow of ui/PrintDialog.h); the printout deletes it
// when it ends.
using PrintProgressFunction = PrintProgress* (*)(const QString& documentName, QWidget* parent);

// The most dots per inch at which a page of a PDF document is printed: a
// page goes to the printer as a picture, and a finer one only makes the
// printout larger (sharp print, some hundred kilobytes a page).
constexpr int kPdfPrintDotsPerInch = 300;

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
    // Prints the pages the dialog chooses (all of them when it chooses none),
    // one after the other under the progress.
    virtual void Print(const QString& documentName, QWidget* parent, PrintDialogFunction dialog,
                       PrintProgressFunction progress) = 0;
};

class Module {
public:
    // A pane whose view is a new child of parent.
    virtual PdfPane* CreatePdfPane(QWidget* parent) = 0;
    // Prints the document after the dialog has chosen the printer, page by
    // page under the progress; the user's cancel prints nothing. The document
    // is printed as it stands when the dialog closes.
    virtual void PrintDocument(QTextDocument& document, const QString& documentName, QWidget* parent,
                               PrintDialogFunction dialog, PrintProgressFunction progress) = 0;
    // The platform's own print dialog for the printer; true when the user chose to print.
    virtual bool ShowPrintDialog(QPrinter& printer, QWidget* parent) = 0;
    // The window that shows how far a printout has come, with a button that stops it.
    virtual PrintProgress* CreatePrintProgress(const QString& documentName, QWidget* parent) = 0;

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
