// The largest project's report in the submittal viewer: its first screen
// shows at once and the rest follows chunk by chunk; the document so shown
// is the one the whole report gives, and printing after the first screen
// prints the whole report.
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/ReportFuncs.h"
#include "shell/PageRegistry.h"
#include "shell/ReportChunks.h"
#include "shell/Utils.h"
#include "shell/frmSubmitViewer.h"

#include "DialogScript.h"
#include "PageFixture.h"
#include "ProjectFixture.h"
#include "ReportChunksAddedUp.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <functional>
#include <memory>

namespace {

// The text of each table of the document, in order: its size, then each
// cell's text, row by row.
QStringList TableFigures(const QTextDocument& document)
{
    QStringList out;
    const std::function<void(QTextFrame*)> walk = [&](QTextFrame* frame) {
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            out << QStringLiteral("table %1 x %2").arg(table->rows()).arg(table->columns());
            for (int r = 0; r < table->rows(); ++r) {
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    QTextCursor text = cell.firstCursorPosition();
                    text.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                    out << text.selectedText();
                }
            }
        }
        for (QTextFrame* child : frame->childFrames())
            walk(child);
    };
    walk(document.rootFrame());
    return out;
}

class ReportViewerTest : public PageTest {
protected:
    // Writes the application report of the largest project the programme
    // allows (50 measures of every type) with the shipped templates and shows
    // it in the viewer, as Preview does; answers the viewer.
    frmSubmitViewer* ShowLargestReport()
    {
        SetYearValues(2003);
        ProjectType = 1;
        AppMode = 2;
        SubmittalLevel = 2;
        const qint16 projectID = BuildProject(StoreConnection, 1, LargestProject(), QStringLiteral("Largest"));
        ClearWorkingDatabase();
        LoadStoredProjectByID(projectID);
        m_report = ReportPreviewPath(QStringLiteral("Largest-Application.html"));
        ShowSubmittal(m_start, m_report, projectID, 1);
        return qobject_cast<frmSubmitViewer*>(FindLoadedForm(QStringLiteral("frmSubmitViewer")));
    }

    // Today's whole document: the report read at once by a browser of the
    // viewer's own settings.
    std::unique_ptr<QTextBrowser> WholeReport(const frmSubmitViewer& viewer) const
    {
        auto browser = std::make_unique<QTextBrowser>();
        browser->setWordWrapMode(QTextOption::WordWrap);
        browser->document()->setDefaultFont(viewer.ShownSoFar()->defaultFont());
        browser->setSource(QUrl::fromLocalFile(m_report), QTextDocument::HtmlResource);
        return browser;
    }

    QString m_report;
};

TEST_F(ReportViewerTest, TheLargestReportShownChunkByChunkIsTheWholeReport)
{
    frmSubmitViewer* viewer = ShowLargestReport();
    ASSERT_NE(viewer, nullptr);
    // The first screen is all that is read at once: the measure summary,
    // its table whole, and none of the measures' own pages.
    EXPECT_FALSE(viewer->WholeShown());
    EXPECT_LT(viewer->ShownSoFar()->characterCount(), WholeReport(*viewer)->document()->characterCount() / 10);
    const QString firstScreen = viewer->ShownSoFar()->toPlainText();
    EXPECT_TRUE(firstScreen.contains(QStringLiteral("MEASURE SUMMARY")));
    EXPECT_TRUE(firstScreen.contains(QStringLiteral("Measure 1")));
    EXPECT_TRUE(firstScreen.contains(QStringLiteral("Project totals")));
    EXPECT_FALSE(firstScreen.contains(QStringLiteral("MEASURE #1 SUMMARY INFORMATION")));

    // The rest comes as the program waits for input, once the first screen
    // is painted: each chunk read wakes the event loop.
    while (!viewer->WholeShown())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);

    const std::unique_ptr<QTextBrowser> whole = WholeReport(*viewer);
    const QTextDocument& shown = *viewer->ShownSoFar();
    EXPECT_EQ(shown.toPlainText(), whole->document()->toPlainText());
    const QStringList figures = TableFigures(shown);
    EXPECT_GT(figures.size(), 1000);
    EXPECT_EQ(figures, TableFigures(*whole->document()));
    EXPECT_TRUE(shown.toPlainText().contains(QStringLiteral("MEASURE #50 SUMMARY INFORMATION")));
    // Formats and all: the same document.
    EXPECT_EQ(shown.toHtml(), whole->document()->toHtml());
}

// The largest report cut into small chunks, so that it has many places to
// cut, its measure summary running on past the first chunk (shown first by a
// preview of its rows, or taken whole into the first chunk): every chunk
// begins with a block between blocks, never inside a tag, a table or a row;
// its pieces, as written in the report, join to exactly the file; and added
// one by one, in order, they give the document the whole file gives.
TEST_F(ReportViewerTest, TheLargestReportCutSmallJoinsToTheFileAndShowsWhole)
{
    ASSERT_NE(ShowLargestReport(), nullptr);
    QFile file(m_report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QStringDecoder(QStringDecoder::Utf8)(file.readAll());
    const qsizetype firstSize = 4 * 1024;
    for (const qsizetype firstMost : {firstSize, qsizetype(256 * 1024)}) {
        SCOPED_TRACE(firstMost);
        const ReportChunks chunks = CutReport(html, firstSize, 2 * 1024, firstMost);
        ASSERT_GT(chunks.rest.size(), 100);
        // The measure summary runs on past the first chunk's size.
        EXPECT_EQ(chunks.preview.isNull(), firstMost > firstSize);
        EXPECT_EQ(chunks.first.size() > 20 * 1024, firstMost > firstSize);

        // What a later chunk carries before its piece of the report: up to the
        // body's start tag and the one character that stands for the block before.
        const auto piece = [](const QString& chunk) {
            const qsizetype body = chunk.indexOf(QStringLiteral("<body"), 0, Qt::CaseInsensitive);
            const qsizetype lead = chunk.indexOf(QLatin1Char('>'), body) + 1;
            EXPECT_TRUE(body >= 0 && chunk.at(lead) == QChar(kChunkLead)) << chunk.left(200).toStdString();
            return chunk.mid(lead + 1);
        };
        const QRegularExpression blockStart(
            QStringLiteral("^<(p|table|div|h[1-6]|hr|ul|ol|center|pre|blockquote)[\\s>/]"),
            QRegularExpression::CaseInsensitiveOption);
        const auto open = [](const QString& text, const char* tag) {
            const QString name = QString::fromLatin1(tag);
            return text.count(QRegularExpression(QStringLiteral("<%1[\\s>]").arg(name),
                                                 QRegularExpression::CaseInsensitiveOption))
                   - text.count(QStringLiteral("</%1>").arg(name), Qt::CaseInsensitive);
        };
        QString joined = chunks.first;
        for (const QString& chunk : chunks.rest) {
            const QString text = piece(chunk);
            SCOPED_TRACE(text.left(120).toStdString());
            // A block begins the piece, after a tag that ended (and white space).
            EXPECT_TRUE(blockStart.match(text).hasMatch());
            EXPECT_TRUE(joined.trimmed().endsWith(QLatin1Char('>')));
            // Nothing of a table (and so of a row) is left open before it.
            EXPECT_EQ(open(joined, "table"), 0);
            EXPECT_EQ(open(joined, "tr"), 0);
            // A single white space between the two blocks is left out of both
            // (shown at the end of a chunk, it would be a line of its own).
            const qsizetype at = joined.size();
            if (at < html.size() && html.at(at).isSpace() && QStringView(html).sliced(at + 1).startsWith(text))
                joined += html.at(at);
            joined += text;
        }
        EXPECT_EQ(joined, html);

        // The first screen (and its preview), then each chunk in order, the
        // first taking the preview's place: the whole report's document.
        QTextDocument added;
        added.setBaseUrl(QUrl::fromLocalFile(m_report));
        AddUpReportChunks(added, chunks);
        QTextDocument whole;
        whole.setBaseUrl(QUrl::fromLocalFile(m_report));
        whole.setHtml(html);
        EXPECT_EQ(TableFigures(added), TableFigures(whole));
        EXPECT_EQ(added.toHtml(), whole.toHtml());
    }
}

TEST_F(ReportViewerTest, PrintAfterTheFirstScreenPrintsTheWholeReport)
{
    frmSubmitViewer* viewer = ShowLargestReport();
    ASSERT_NE(viewer, nullptr);
    ASSERT_FALSE(viewer->WholeShown());

    const QString pdf = m_folder.File(QStringLiteral("largest.pdf"));
    DialogScript::Instance().PrintToPdf(pdf);
    Press(viewer, QStringLiteral("cmdPrint"));
    EXPECT_TRUE(viewer->WholeShown());

    QPdfDocument printed;
    ASSERT_EQ(printed.load(pdf), QPdfDocument::Error::None);
    QString text;
    for (int page = 0; page < printed.pageCount(); ++page)
        text += printed.getAllText(page).text() + QLatin1Char('\n');
    // Every measure's section, and the affidavit of the last customer at the end.
    for (int measure = 1; measure <= 50; ++measure)
        EXPECT_TRUE(text.contains(QStringLiteral("MEASURE #%1 SUMMARY INFORMATION").arg(measure))) << measure;
    EXPECT_GE(text.count(QStringLiteral("HOST CUSTOMER AFFIDAVIT")), LargestProject().customers);
}

} // namespace
