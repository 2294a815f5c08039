#include "shell/frmSubmitViewer.h"

#include "data/GlobalVars.h"
#include "shell/OutputFiles.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "sys/System.h"
#include "ui/CommonDialog.h"
#include "ui/DocumentModule.h"
#include "ui/MsgBox.h"
#include "ui/PrintDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QPushButton>
#include <QResizeEvent>
#include <QSaveFile>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include "ui_frmSubmitViewer.h"

namespace {

// The designed layout in twips: the window, the browser and the footer's top.
constexpr int kWidth = 9420;
constexpr int kHeight = 6270;
constexpr int kBrowserWidth = 9375;
constexpr int kBrowserHeight = 5655;
constexpr int kFooterTop = 5640;
constexpr int kFooter3Left = 5400;

} // namespace

frmSubmitViewer::frmSubmitViewer() : Page(QStringLiteral("frmSubmitViewer"))
{
    Ui::frmSubmitViewer ui;
    ui.setupUi(this);
    // The viewer opens at its designed size and can be made larger.
    const QSize designed(TwipsToPixels(kWidth), TwipsToPixels(kHeight));
    setMinimumSize(designed);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(designed);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    BuildFooter(kFooterTop);
    m_wb = ui.WB;
    m_wb->raise();
    // Lines of the report break between words only: an amount or a word in a
    // narrow table cell stays whole, shown and printed.
    m_wb->setWordWrapMode(QTextOption::WordWrap);
    m_wb->viewport()->installEventFilter(this);

    m_cmdPrint = MakeViewerFooter();
    connect(m_cmdPrint, &QPushButton::clicked, this, [this] { Print(); });
    m_cmdHelp->setEnabled(false);
    m_cmdMainPage->setEnabled(false);
    m_cmdPreviousPage->setEnabled(false);
    m_cmdNextPage->setEnabled(false);
}

void frmSubmitViewer::resizeEvent(QResizeEvent* e)
{
    Page::resizeEvent(e);
    if (!m_wb || !m_fraFooter3)
        return;
    // The browser takes what the footer leaves; the footer keeps to the
    // bottom, its right-hand group to the right-hand edge.
    const int footerTop = height() - TwipsToPixels(kHeight - kFooterTop);
    m_wb->setGeometry(0, 0, width() - TwipsToPixels(kWidth - kBrowserWidth),
                      footerTop + TwipsToPixels(kBrowserHeight - kFooterTop));
    m_fraFooter1->move(m_fraFooter1->x(), footerTop);
    m_fraFooter2->move(m_fraFooter2->x(), footerTop);
    m_fraFooter3->move(width() - TwipsToPixels(kWidth - kFooter3Left), footerTop);
}

void frmSubmitViewer::FormLoad()
{
    CenterForm(this, false);
    setWindowIcon(QApplication::windowIcon());
    setWindowTitle(QStringLiteral("Vorn") + QString::number(ProgramYear) + QStringLiteral(" Submittal"));
}

void frmSubmitViewer::Navigate(const QString& path)
{
    m_file = path;
    const QUrl url = QUrl::fromLocalFile(path);
    // A report shown again has been written again: read it anew, never keep
    // what the viewer showed of it before.
    if (m_wb->source() == url)
        m_wb->reload();
    else
        m_wb->setSource(url, QTextDocument::HtmlResource);
    m_layoutPending = true;
}

bool frmSubmitViewer::eventFilter(QObject* watched, QEvent* e)
{
    // The browser lays out what its first screen shows; once that is painted,
    // the rest of the report is laid out at once, so that the scroll bar has
    // its final size right away instead of a step every few timer ticks.
    if (m_layoutPending && watched == m_wb->viewport() && e->type() == QEvent::Paint) {
        m_layoutPending = false;
        QTimer::singleShot(0, m_wb, [browser = m_wb] { browser->document()->size(); });
    }
    return Page::eventFilter(watched, e);
}

void frmSubmitViewer::OnOK()
{
    UnloadForm(this);
}

void frmSubmitViewer::Print()
{
    // Every failure, the user's cancel included, ends silently.
    documents::Load().PrintDocument(*m_wb->document(), QFileInfo(m_file).completeBaseName(), this, &PrintDialog);
}

void frmSubmitViewer::OnSave()
{
    // Save As: a copy of the shown report under the name the user chooses,
    // never in the place of one of the program's own databases.
    if (m_file.isEmpty())
        return;
    CommonDialog dialog;
    dialog.DialogTitle = QStringLiteral("Save As");
    dialog.Filter = QStringLiteral("HTML Document (*.htm;*.html)|*.htm;*.html|All Files (*.*)|*.*");
    dialog.DefaultExt = QStringLiteral("htm");
    dialog.FileName = QFileInfo(m_file).fileName();
    dialog.Flags = cdlOFNOverwritePrompt | cdlOFNHideReadOnly | cdlOFNPathMustExist;
    QString target;
    for (;;) {
        if (!dialog.ShowSave())
            return;
        target = dialog.FileName;
        if (QFileInfo(target).absoluteFilePath() == QFileInfo(m_file).absoluteFilePath())
            return;
        const QString refusal = OwnFileRefusal(target);
        if (refusal.isEmpty())
            break;
        MsgBox(refusal, vbExclamation | vbOKOnly);
        dialog.FileName = QFileInfo(m_file).fileName();
    }
    // Written whole under a temporary name and then put in place, so that a
    // failed save leaves a file already there as it was.
    QFile source(m_file);
    QSaveFile copy(target);
    QString failure;
    if (!source.open(QIODevice::ReadOnly))
        failure = source.errorString();
    else if (!copy.open(QIODevice::WriteOnly) || !sys::WriteAll(copy, source.readAll()) || !copy.commit())
        failure = sys::FileErrorText(copy);
    else
        sys::SyncFolder(QFileInfo(target).absolutePath());
    if (!failure.isEmpty())
        MsgBox(QStringLiteral("The report could not be saved as ") + QDir::toNativeSeparators(target)
                   + QStringLiteral(":\r\n") + failure,
               vbExclamation | vbOKOnly);
}
