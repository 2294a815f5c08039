/*
 * Shows a PDF in a pane from the document module and ties the form's buttons to it. The pane
 * counts pages from 0 and this class's callers from 1; ShowPage and CurrentPage convert between
 * the two, and the page buttons go through them.
 */
#include "shell/frmHelpViewer.h"

#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "ui/DocumentModule.h"
#include "ui/PrintDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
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

    // The PDF view comes from the document module, opened the first time a
    // manual is shown; it fills the place the form keeps for it.
    m_pdf.reset(documents::Load().CreatePdfPane(ui.Pdf1));

    // Print takes the place of Cancel and answers Esc; OK becomes Close.
    m_cmdPrint = MakeViewerFooter();
    connect(m_cmdPrint, &QPushButton::clicked, this, [this] { Print(); });
    m_cmdOK->setText(QStringLiteral("&Close"));
    m_cmdHelp->setEnabled(false);
    m_cmdMainPage->setEnabled(false);
    m_cmdSave->setEnabled(false);
    // Both stay enabled on the first and last page too; their handlers check the range instead.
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

// Defined here because the header only forward-declares PdfPane, and unique_ptr needs the complete
// type to delete it.
frmHelpViewer::~frmHelpViewer() = default;

void frmHelpViewer::LoadFile(const QString& sFile)
{
    m_file = sFile;
    m_pdf->Load(sFile);
}

void frmHelpViewer::ShowPage(qint32 iPage)
{
    // Without pages the upper bound below would be -1, less than the lower one.
    if (m_pdf->PageCount() <= 0)
        return;
    // Out-of-range requests land on the nearest page: of 10 pages, 0 gives index 0 and 15 gives
    // index 9.
    m_pdf->ShowPage(qBound(0, iPage - 1, m_pdf->PageCount() - 1));
}

int frmHelpViewer::CurrentPage() const
{
    // The 0 also stops both page buttons: neither 0 > 1 nor 0 < 0 holds.
    if (m_pdf->PageCount() <= 0)
        return 0;
    return m_pdf->CurrentPage() + 1;
}

int frmHelpViewer::PageCount() const
{
    return m_pdf->PageCount();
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
    // Passes the bare file name, without its folder.
    m_pdf->Print(QFileInfo(m_file).fileName(), this, &PrintDialog, &PrintProgressWindow);
}
