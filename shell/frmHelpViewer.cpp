#include "shell/frmHelpViewer.h"

#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "ui/PrintDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPrinter>
#include <QPushButton>

#include "ui_frmHelpViewer.h"

frmHelpViewer::frmHelpViewer() : Page(QStringLiteral("frmHelpViewer"))
{
    Ui::frmHelpViewer ui;
    ui.setupUi(this);
    SetFormSize(9450, 6300);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    BuildHeader();
    m_fraHeader->hide();
    BuildFooter(5640);

    m_doc = new QPdfDocument(this);
    m_pdf = ui.Pdf1;
    m_pdf->setDocument(m_doc);
    m_pdf->setPageMode(QPdfView::PageMode::SinglePage);
    m_pdf->setZoomMode(QPdfView::ZoomMode::FitToWidth);

    // Print takes the place of Cancel and answers Esc; OK becomes Close.
    m_cmdPrint = MakeViewerFooter();
    connect(m_cmdPrint, &QPushButton::clicked, this, [this] { Print(); });
    m_cmdOK->setText(QStringLiteral("&Close"));
    m_cmdHelp->setEnabled(false);
    m_cmdMainPage->setEnabled(false);
    m_cmdSave->setEnabled(false);
    m_cmdPreviousPage->setEnabled(true);
    m_cmdNextPage->setEnabled(true);
}

void frmHelpViewer::FormLoad()
{
    CenterForm(this, false);
    setWindowTitle(QStringLiteral("Vorn2003") + QStringLiteral(" Help"));
    setWindowIcon(QApplication::windowIcon());
    m_lblFormTitle->setText(QStringLiteral("Help"));
    LoadStepTooltips(this);
}

void frmHelpViewer::LoadFile(const QString& sFile)
{
    m_file = sFile;
    m_doc->close();
    m_doc->load(sFile);
    if (m_doc->status() == QPdfDocument::Status::Ready)
        m_pdf->pageNavigator()->jump(0, {}, m_pdf->pageNavigator()->currentZoom());
}

void frmHelpViewer::ShowPage(qint32 iPage)
{
    if (m_doc->pageCount() <= 0)
        return;
    const int index = qBound(0, iPage - 1, m_doc->pageCount() - 1);
    m_pdf->pageNavigator()->jump(index, {}, m_pdf->pageNavigator()->currentZoom());
}

int frmHelpViewer::CurrentPage() const
{
    if (m_doc->pageCount() <= 0)
        return 0;
    return m_pdf->pageNavigator()->currentPage() + 1;
}

int frmHelpViewer::PageCount() const
{
    return m_doc->pageCount();
}

void frmHelpViewer::OnPreviousPage()
{
    if (CurrentPage() > 1)
        ShowPage(CurrentPage() - 1);
}

void frmHelpViewer::OnNextPage()
{
    if (CurrentPage() < PageCount())
        ShowPage(CurrentPage() + 1);
}

void frmHelpViewer::OnOK()
{
    UnloadForm(this);
}

void frmHelpViewer::Print()
{
    if (m_doc->pageCount() <= 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QFileInfo(m_file).fileName());
    if (!PrintDialog(printer, this))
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
        QSize size = points.scaled(target.size(), Qt::KeepAspectRatio).toSize();
        const QImage image = m_doc->render(i, size);
        painter.drawImage(QPoint(0, 0), image);
    }
    painter.end();
}
