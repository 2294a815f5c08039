// The largest project's report in the submittal viewer: its first screen
// shows at once and the rest follows chunk by chunk; the document so shown
// is the one the whole report gives, and printing after the first screen
// prints the whole report.
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/ReportFuncs.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "shell/frmSubmitViewer.h"

#include "DialogScript.h"
#include "PageFixture.h"
#include "ProjectFixture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPdfDocument>
#include <QPdfSelection>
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
    // The first screen is all that is read at once: the measure summary's
    // first rows, its table not yet whole.
    EXPECT_FALSE(viewer->WholeShown());
    EXPECT_LT(viewer->ShownSoFar()->characterCount(), WholeReport(*viewer)->document()->characterCount() / 10);
    const QString firstScreen = viewer->ShownSoFar()->toPlainText();
    EXPECT_TRUE(firstScreen.contains(QStringLiteral("MEASURE SUMMARY")));
    EXPECT_TRUE(firstScreen.contains(QStringLiteral("Measure 1")));
    EXPECT_FALSE(firstScreen.contains(QStringLiteral("Project totals")));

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
