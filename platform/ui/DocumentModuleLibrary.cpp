// libVornDocuments.so: the PDF view and the printing of the program's
// viewers, opened by the program the first time one of them needs it
// (ui/DocumentModule.h). It knows Qt and that header only.
#include "ui/DocumentModule.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWidget>

namespace {

class Pane final : public documents::PdfPane {
public:
    // The document is the view's sibling, made after it: the view goes first
    // (its own destructor lets the document go) and the document after it.
    explicit Pane(QWidget* parent) : m_view(new QPdfView(parent)), m_doc(new QPdfDocument(parent))
    {
        // The view fills the place the page keeps for it.
        auto* layout = new QVBoxLayout(parent);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(m_view);
        m_view->setDocument(m_doc);
        m_view->setPageMode(QPdfView::PageMode::SinglePage);
        m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    }

    QWidget* View() const override { return m_view; }

    void Load(const QString& file) override
    {
        m_doc->close();
        m_doc->load(file);
        if (m_doc->status() == QPdfDocument::Status::Ready)
            ShowPage(0);
    }

    int PageCount() const override { return m_doc->pageCount(); }
    int CurrentPage() const override { return m_view->pageNavigator()->currentPage(); }
    void ShowPage(int index) override
    {
        m_view->pageNavigator()->jump(index, {}, m_view->pageNavigator()->currentZoom());
    }

    void Print(const QString& documentName, QWidget* parent, documents::PrintDialogFunction dialog) override
    {
        if (m_doc->pageCount() <= 0)
            return;
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(documentName);
        if (!dialog(printer, parent))
            return;
        QPainter painter;
        if (!painter.begin(&printer))
            return;
        const int first = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
        const int last = printer.toPage() > 0 ? qMin(printer.toPage(), m_doc->pageCount()) - 1 : m_doc->pageCount() - 1;
        for (int i = first; i <= last; ++i) {
            if (i > first)
                printer.newPage();
            const QRect target = painter.viewport();
            const QSizeF points = m_doc->pagePointSize(i);
            const QSize size = points.scaled(target.size(), Qt::KeepAspectRatio).toSize();
            painter.drawImage(QPoint(0, 0), m_doc->render(i, size));
        }
        painter.end();
    }

private:
    // Both belong to the parent the pane was made for.
    QPdfView* m_view;
    QPdfDocument* m_doc;
};

class DocumentModule final : public documents::Module {
public:
    documents::PdfPane* CreatePdfPane(QWidget* parent) override { return new Pane(parent); }

    void PrintDocument(QTextDocument& document, const QString& documentName, QWidget* parent,
                       documents::PrintDialogFunction dialog) override
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(documentName);
        if (!dialog(printer, parent))
            return;
        document.print(&printer);
    }

    bool ShowPrintDialog(QPrinter& printer, QWidget* parent) override
    {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) documents::Module* VornDocumentModule()
{
    static DocumentModule module;
    return &module;
}
