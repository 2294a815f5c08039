#include "shell/frmSubmitViewer.h"

#include "data/GlobalVars.h"
#include "shell/OutputFiles.h"
#include "shell/PageRegistry.h"
#include "shell/ReportChunks.h"
#include "shell/Utils.h"
#include "sys/System.h"
#include "ui/CommonDialog.h"
#include "ui/DocumentModule.h"
#include "ui/MsgBox.h"
#include "ui/PrintDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QPushButton>
#include <QResizeEvent>
#include <QSaveFile>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <utility>

#include "ui_frmSubmitViewer.h"

namespace {

// The designed layout in twips: the window, the browser and the footer's top.
constexpr int kWidth = 9420;
constexpr int kHeight = 6270;
constexpr int kBrowserWidth = 9375;
constexpr int kBrowserHeight = 5655;
constexpr int kFooterTop = 5640;
constexpr int kFooter3Left = 5400;
// Characters of HTML in the report's first chunk (at least: a chunk ends
// where a block ends), more than its first screen holds, and in each later
// chunk. The later chunks are read apart from the program's own work; adding
// one takes a time that grows with its size, the largest table of the
// largest project's report alone. A table is added whole: the browser lays a
// table out anew, all its rows, whenever any of it changes, so that rows
// added to it turn by turn would cost each turn the layout of the whole
// table so far. A table that begins in the first chunk and runs on past its
// size (the measure summary) is laid out with the first screen when it ends
// within the most the first chunk holds: its layout, the longest of any
// chunk, then delays the first screen rather than a later turn. A longer one
// shows its rows up to the first chunk's size until the whole table follows.
constexpr qsizetype kFirstChunkSize = 16 * 1024;
constexpr qsizetype kFirstChunkMost = 128 * 1024;
constexpr qsizetype kChunkSize = 16 * 1024;
// Chunks are added one after another for at most this long before the
// program turns to the user again: a turn adds a further chunk only when the
// time the turn has taken, and the time the chunks so far took for their
// size, say it ends within the turn. Each turn adds one chunk at least.
// Much shorter turns make a report left alone take longer to show whole: the
// browser's updates follow every turn.
constexpr qint64 kTurnNs = 20 * 1000 * 1000;

// The text of the HTML file, decoded as the browser decodes a page it
// reads: by the page's own character set, else as UTF-8. Empty when the
// file cannot be read (a pipe or a folder under the name is not waited on).
QString ReadHtml(const QString& path)
{
    QFile file;
    if (!sys::OpenRegularFile(file, path, QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder(bytes);
}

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
    // The report's chunks: any input to it (scrolling, a selection, a copy)
    // first shows the whole.
    for (QWidget* w : {static_cast<QWidget*>(m_wb), m_wb->viewport(), static_cast<QWidget*>(m_wb->verticalScrollBar()),
                       static_cast<QWidget*>(m_wb->horizontalScrollBar())})
        w->installEventFilter(this);
    m_nextChunk = new QTimer(this);
    m_nextChunk->setSingleShot(true);
    m_nextChunk->setInterval(0);
    connect(m_nextChunk, &QTimer::timeout, this, [this] { ShowNextChunks(); });

    m_cmdPrint = MakeViewerFooter();
    connect(m_cmdPrint, &QPushButton::clicked, this, [this] { Print(); });
    m_cmdHelp->setEnabled(false);
    m_cmdMainPage->setEnabled(false);
    m_cmdPreviousPage->setEnabled(false);
    m_cmdNextPage->setEnabled(false);
}

frmSubmitViewer::~frmSubmitViewer()
{
    // The reader's thread ends before the timer it wakes goes.
    m_rest.reset();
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
    // A report shown again has been written again: it is read anew, and
    // what was still to come of the one before is dropped.
    m_file = path;
    m_nextChunk->stop();
    m_rest.reset();
    m_heldChunk.reset();
    auto cutter = std::make_unique<ReportCutter>(ReadHtml(path), kFirstChunkSize, kChunkSize, kFirstChunkMost);
    const QUrl url = QUrl::fromLocalFile(path);
    // The report's pictures (the logo) are found beside it.
    QTextDocument* document = m_wb->document();
    document->setBaseUrl(url);
    const QString first = cutter->First();
    m_wb->setHtml(first);
    m_previewAt = -1;
    if (!cutter->Preview().isNull()) {
        m_previewAt = ReportEnd(*document);
        AddReportChunk(*document, cutter->Preview());
    }
    // The first screen is laid out only as far as it shows: the time it
    // took says nothing of what a later chunk, laid out whole, takes.
    m_addedNs = 0;
    m_addedChars = 0;
    m_lastNs = 0;
    m_lastChars = 0;
    document->setMetaInformation(QTextDocument::DocumentUrl, url.toString());
    m_wb->horizontalScrollBar()->setValue(0);
    m_wb->verticalScrollBar()->setValue(0);
    m_firstPaintPending = true;
    if (!cutter->AtEnd()) {
        // Each chunk read starts a turn, once the first screen is painted.
        QTimer* next = m_nextChunk;
        m_rest = std::make_unique<ReportReader>(std::move(cutter), url, [next] {
            QMetaObject::invokeMethod(
                next, [next] { next->start(); }, Qt::QueuedConnection);
        });
    }
}

QTextBrowser* frmSubmitViewer::Browser()
{
    ShowRest();
    return m_wb;
}

const QTextDocument* frmSubmitViewer::ShownSoFar() const
{
    return m_wb->document();
}

bool frmSubmitViewer::WholeShown() const
{
    return !m_rest || (!m_heldChunk && m_rest->Done());
}

std::optional<ReportReader::Chunk> frmSubmitViewer::NextChunk(bool wait)
{
    if (m_heldChunk)
        return std::exchange(m_heldChunk, std::nullopt);
    return m_rest->Take(wait);
}

void frmSubmitViewer::AddChunks(const std::vector<ReportReader::Chunk>& chunks)
{
    QElapsedTimer adding;
    adding.start();
    QTextCursor change(m_wb->document());
    change.beginEditBlock();
    qint64 chars = 0;
    for (const ReportReader::Chunk& chunk : chunks) {
        AddReportFragment(*m_wb->document(), chunk.fragment, m_previewAt);
        m_previewAt = -1;
        chars += chunk.size;
    }
    change.endEditBlock();
    m_lastNs = adding.nsecsElapsed();
    m_lastChars = chars;
    m_addedNs += m_lastNs;
    m_addedChars += chars;
}

qint64 frmSubmitViewer::CostOf(qint64 chars) const
{
    // Chunks of tables take longer for their size than chunks of text: the
    // slower of the last change and all the changes so far is assumed.
    const qint64 average = m_addedNs * chars / std::max<qint64>(m_addedChars, 1);
    const qint64 last = m_lastNs * chars / std::max<qint64>(m_lastChars, 1);
    return std::max(average, last);
}

void frmSubmitViewer::ShowNextChunks()
{
    // The chunks wait for the first screen.
    if (!m_rest || m_firstPaintPending)
        return;
    // The chunks read so far, one after another, each as a change of its
    // own: one at least, and a further one only while the time the turn has
    // taken, and what the chunks added so far say the next would take, leave
    // it within the turn.
    QElapsedTimer turn;
    turn.start();
    bool added = false;
    while (std::optional<ReportReader::Chunk> chunk = NextChunk(false)) {
        if (added && turn.nsecsElapsed() + CostOf(chunk->size) > kTurnNs) {
            m_heldChunk = std::move(chunk);
            break;
        }
        std::vector<ReportReader::Chunk> one;
        one.push_back(std::move(*chunk));
        AddChunks(one);
        added = true;
    }
    if (m_heldChunk)
        m_nextChunk->start();
    else if (WholeShown())
        m_rest.reset(); // the report's text is no longer needed
    // Otherwise the reader starts the next turn when it has read the next chunk.
}

void frmSubmitViewer::ShowRest()
{
    m_nextChunk->stop();
    m_firstPaintPending = false;
    // What has been read is added at once, while the reader reads on.
    while (m_rest) {
        std::vector<ReportReader::Chunk> read;
        for (std::optional<ReportReader::Chunk> chunk = NextChunk(true); chunk; chunk = NextChunk(false))
            read.push_back(std::move(*chunk));
        if (read.empty())
            break;
        AddChunks(read);
    }
    m_rest.reset();
}

bool frmSubmitViewer::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::Paint:
        // The browser lays out what its first screen shows. Once that is
        // painted, the rest follows chunk by chunk; a report of one chunk is
        // laid out at once, so that the scroll bar has its final size right
        // away instead of a step every few timer ticks.
        if (m_firstPaintPending && watched == m_wb->viewport()) {
            m_firstPaintPending = false;
            if (WholeShown())
                QTimer::singleShot(0, m_wb, [browser = m_wb] { browser->document()->size(); });
            else
                m_nextChunk->start();
        }
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        if (watched == m_wb || watched == m_wb->viewport() || watched == m_wb->verticalScrollBar()
            || watched == m_wb->horizontalScrollBar())
            ShowRest();
        break;
    default: break;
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
    documents::Load().PrintDocument(*Browser()->document(), QFileInfo(m_file).completeBaseName(), this, &PrintDialog,
                                    &PrintProgressWindow);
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
    QFile source;
    QSaveFile copy(target);
    QString failure;
    // The report is read only from a regular file: whatever now stands
    // under its name is not waited on.
    if (sys::OpenRegularFile(source, m_file, QIODevice::ReadOnly, true, &failure)) {
        if (!copy.open(QIODevice::WriteOnly) || !sys::WriteAll(copy, source.readAll()) || !copy.commit())
            failure = sys::FileErrorText(copy);
        else
            sys::SyncFolder(QFileInfo(target).absolutePath());
    }
    if (!failure.isEmpty())
        MsgBox(QStringLiteral("The report could not be written to ") + QDir::toNativeSeparators(target)
                   + QStringLiteral(":\r\n") + failure,
               vbExclamation | vbOKOnly);
}
