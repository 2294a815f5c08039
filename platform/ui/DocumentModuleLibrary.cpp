// libVornDocuments.so: the PDF view and the printing of the program's
// viewers, opened by the program the first time one of them needs it
// (ui/DocumentModule.h). It knows Qt and that header only.
#include "ui/DocumentModule.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QTextDocument>
#include <QTextFrame>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

// The resolution at which Qt lays out a document for the screen; a printout
// scales the document's lengths from it to the printer's, as Qt's own does.
Q_GUI_EXPORT int qt_defaultDpiX();
Q_GUI_EXPORT int qt_defaultDpiY();

namespace {

// The pages the dialog chose, counted from 0: all of them when it chose none.
QList<int> PagesToPrint(const QPrinter& printer, int pageCount)
{
    const QPageRanges ranges = printer.pageRanges();
    QList<int> pages;
    for (int page = 1; page <= pageCount; ++page)
        if (ranges.isEmpty() || ranges.contains(page))
            pages << page - 1;
    return pages;
}

// Prints the pages one after the other; before each one the progress shows
// it (the program's windows paint meanwhile) and may stop the printout.
template <class PrintPage>
void PrintPages(QPrinter& printer, const QList<int>& pages, documents::PrintProgress* progress, PrintPage&& printPage)
{
    for (int i = 0; i < pages.size(); ++i) {
        if (progress && !progress->NextPage(i, static_cast<int>(pages.size())))
            return;
        if (i > 0 && !printer.newPage())
            return;
        printPage(pages.at(i));
    }
}

std::unique_ptr<documents::PrintProgress> MakeProgress(documents::PrintProgressFunction make, const QString& name,
                                                       QWidget* parent)
{
    return std::unique_ptr<documents::PrintProgress>(make ? make(name, parent) : nullptr);
}

// Prints a text document page by page as Qt lays it out for print: a copy
// of it laid out on the printer's pages, 2 cm margins, the page number at
// the foot of each page.
void PrintText(const QTextDocument& source, QPrinter& printer, documents::PrintProgress* progress)
{
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
    if (margins.left() == 0 && margins.right() == 0 && margins.top() == 0 && margins.bottom() == 0)
        printer.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const std::unique_ptr<QTextDocument> doc(source.clone());
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    layout->setPaintDevice(painter.device());

    const qreal sourceDpiX = qt_defaultDpiX();
    const qreal sourceDpiY = qt_defaultDpiY();
    const qreal dpiScaleX = qreal(printer.logicalDpiX()) / sourceDpiX;
    const qreal dpiScaleY = qreal(printer.logicalDpiY()) / sourceDpiY;
    const int horizontalMargin = int((2 / 2.54) * sourceDpiX);
    const int verticalMargin = int((2 / 2.54) * sourceDpiY);
    QTextFrameFormat format = doc->rootFrame()->frameFormat();
    format.setLeftMargin(horizontalMargin);
    format.setRightMargin(horizontalMargin);
    format.setTopMargin(verticalMargin);
    format.setBottomMargin(verticalMargin);
    doc->rootFrame()->setFrameFormat(format);

    const QRectF body(0, 0, printer.width(), printer.height());
    const QPointF pageNumberPos(body.width() - horizontalMargin * dpiScaleX,
                                body.height() - verticalMargin * dpiScaleY
                                    + QFontMetricsF(doc->defaultFont(), painter.device()).ascent()
                                    + 5 * painter.device()->logicalDpiY() / 72.0);
    doc->setPageSize(body.size());

    PrintPages(printer, PagesToPrint(printer, doc->pageCount()), progress, [&](int index) {
        painter.save();
        painter.translate(body.left(), body.top() - index * body.height());
        const QRectF view(0, index * body.height(), body.width(), body.height());
        QAbstractTextDocumentLayout::PaintContext context;
        painter.setClipRect(view);
        context.clip = view;
        // Black text on the paper, whatever the screen's colours.
        context.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(&painter, context);
        painter.setClipping(false);
        painter.setFont(doc->defaultFont());
        const QString number = QString::number(index + 1);
        painter.drawText(qRound(pageNumberPos.x() - painter.fontMetrics().horizontalAdvance(number)),
                         qRound(pageNumberPos.y() + view.top()), number);
        painter.restore();
    });
    painter.end();
}

// The window of a running printout: the page it prints, and Stop.
class ProgressWindow final : public documents::PrintProgress {
public:
    ProgressWindow(const QString& documentName, QWidget* parent)
        : m_name(documentName), m_dialog(new QProgressDialog(parent))
    {
        m_dialog->setWindowTitle(QStringLiteral("Vorn2003"));
        m_dialog->setCancelButtonText(QStringLiteral("&Stop"));
        // Nothing else of the program takes input while it prints.
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
    }
    ~ProgressWindow() override { delete m_dialog.data(); }

    bool NextPage(int page, int pages) override
    {
        if (!m_dialog)
            return false;
        m_dialog->setMaximum(pages);
        m_dialog->setLabelText(QStringLiteral("Printing %1: page %2 of %3").arg(m_name).arg(page + 1).arg(pages));
        m_dialog->setValue(page);
        if (!m_dialog->isVisible())
            m_dialog->show();
        // The windows paint, and a press of Stop is heard.
        QCoreApplication::processEvents();
        return m_dialog && !m_dialog->wasCanceled();
    }

private:
    QString m_name;
    QPointer<QProgressDialog> m_dialog;
};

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

    void Print(const QString& documentName, QWidget* parent, documents::PrintDialogFunction dialog,
               documents::PrintProgressFunction progress) override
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
        const auto window = MakeProgress(progress, documentName, parent);
        // Each page is drawn as a picture of at most kPdfPrintDotsPerInch,
        // scaled onto the printer's page.
        const qreal scale = qMin<qreal>(1, qreal(documents::kPdfPrintDotsPerInch) / printer.resolution());
        PrintPages(printer, PagesToPrint(printer, m_doc->pageCount()), window.get(), [&](int index) {
            const QRect target = painter.viewport();
            const QSizeF fitted = m_doc->pagePointSize(index).scaled(target.size(), Qt::KeepAspectRatio);
            const QImage image = m_doc->render(index, (fitted * scale).toSize()).convertToFormat(QImage::Format_RGB32);
            painter.drawImage(QRectF(QPointF(0, 0), fitted), image);
        });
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
                       documents::PrintDialogFunction dialog, documents::PrintProgressFunction progress) override
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(documentName);
        if (!dialog(printer, parent))
            return;
        const auto window = MakeProgress(progress, documentName, parent);
        PrintText(document, printer, window.get());
    }

    bool ShowPrintDialog(QPrinter& printer, QWidget* parent) override
    {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }

    documents::PrintProgress* CreatePrintProgress(const QString& documentName, QWidget* parent) override
    {
        return new ProgressWindow(documentName, parent);
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) documents::Module* VornDocumentModule()
{
    static DocumentModule module;
    return &module;
}
