// The cutting of a report's HTML into the chunks the submittal viewer shows
// one after another: where a chunk may begin, what it carries of the document
// before it, and the markup that must not be taken for a place to cut.
#include "shell/ReportChunks.h"

#include "ReportChunksAddedUp.h"

#include <QTextDocument>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

namespace {

// The chunks as written in the text: each later chunk without what it
// carries of the document before it, which must be `carried` on every one.
QStringList AsWritten(const ReportChunks& chunks, const QString& carried)
{
    QStringList out{chunks.first};
    for (const QString& chunk : chunks.rest) {
        EXPECT_TRUE(chunk.startsWith(carried)) << chunk.toStdString();
        out << chunk.mid(carried.size());
    }
    return out;
}

TEST(ReportChunks, AChunkBeginsOnlyWithABlockAfterABlockThatShowedSomething)
{
    const struct {
        const char* name;
        const char* html;
        qsizetype size; // first and later chunks: at least this many characters
        QStringList chunks;
        const char* carried;
    } cases[] = {
        {"blocks of the body, each a chunk",
         "<html><head><title></title></head><body><p>a</p>\r\n<table><tr><td>x</td></tr></table><hr><P>b</P>"
         "</body></html>",
         1,
         {"<html><head><title></title></head><body><p>a</p>\r\n", "<table><tr><td>x</td></tr></table>", "<hr>",
          "<P>b</P></body></html>"},
         "<html><body>X"},
        {"text or an inline element at the top ties what follows to it",
         "<body><p>a</p>text<b>bold</b><table><tr><td>x</td></tr></table><br><p>c</p><p>d</p>",
         1,
         {"<body><p>a</p>text<b>bold</b><table><tr><td>x</td></tr></table><br><p>c</p>", "<p>d</p>"},
         "<body>X"},
        {"nothing inside a table, nested tables and cells left open included",
         "<BODY bgcolor=\"#ffffff\"><TABLE><TR><TD><table><tr><td>x</table></TD><td>y</TR></TABLE><div>z</div>",
         1,
         {"<BODY bgcolor=\"#ffffff\"><TABLE><TR><TD><table><tr><td>x</table></TD><td>y</TR></TABLE>", "<div>z</div>"},
         "<BODY bgcolor=\"#ffffff\">X"},
        {"a block that showed nothing takes the next one in",
         "<body><p>a</p><div style=\"page-break-after: always\">\r\n</div><p>b</p><table><tr><td></td></tr></table>"
         "<p>c</p><p>d</p>",
         1,
         {"<body><p>a</p>", "<div style=\"page-break-after: always\">\r\n</div><p>b</p>",
          "<table><tr><td></td></tr></table><p>c</p>", "<p>d</p>"},
         "<body>X"},
        {"a single white space between two blocks is left out, more is kept",
         "<body><p>a</p>\n<p>b</p>\r\n<p>c</p>",
         1,
         {"<body><p>a</p>", "<p>b</p>\r\n", "<p>c</p>"},
         "<body>X"},
        {"a paragraph left open keeps the rest in one chunk",
         "<body><p>a<table><tr><td>x</td></tr></table><p>b</p><p>c</p>",
         1,
         {"<body><p>a<table><tr><td>x</td></tr></table><p>b</p><p>c</p>"},
         ""},
        {"a '>' in an attribute value ends no tag; a comment between blocks joins them",
         "<body><p title=\"a>b\">a</p><!-- <table> --><p>b</p><p>c</p>",
         1,
         {"<body><p title=\"a>b\">a</p><!-- <table> --><p>b</p>", "<p>c</p>"},
         "<body>X"},
        {"every later chunk carries the style sheets met before it",
         "<html lang=\"en\"><head><style>td { color: red }</style></head><body><p>a</p><style>p { margin: 0 }</style>"
         "<p>b</p><p>c</p></body></html>",
         1,
         {"<html lang=\"en\"><head><style>td { color: red }</style></head><body><p>a</p><style>p { margin: 0 }</style>",
          "<p>b</p>", "<p>c</p></body></html>"},
         "<html lang=\"en\"><style>td { color: red }</style><style>p { margin: 0 }</style><body>X"},
        {"an unfinished comment ends the cutting",
         "<body><p>a</p><p>b</p><!-- open <p>c</p><p>d</p>",
         1,
         {"<body><p>a</p>", "<p>b</p><!-- open <p>c</p><p>d</p>"},
         "<body>X"},
        {"an unfinished tag ends the cutting",
         "<body><p>a</p><p>b</p><p title=\"c>c</p><p>d</p>",
         1,
         {"<body><p>a</p>", "<p>b</p><p title=\"c>c</p><p>d</p>"},
         "<body>X"},
        {"nothing after the body", "<body><p>a</p></body><p>b</p>", 1, {"<body><p>a</p></body><p>b</p>"}, ""},
        {"a text without a body is one chunk", "<p>a</p><p>b</p><p>c</p>", 1, {"<p>a</p><p>b</p><p>c</p>"}, ""},
        {"nothing is cut after a title in the body",
         "<body><p>a</p><p>b</p><title>t</title><p>c</p><p>d</p>",
         1,
         {"<body><p>a</p>", "<p>b</p><title>t</title><p>c</p><p>d</p>"},
         "<body>X"},
        {"a marked fragment is one chunk",
         "<body><!--StartFragment--><p>a</p><p>b</p><!--EndFragment-->",
         1,
         {"<body><!--StartFragment--><p>a</p><p>b</p><!--EndFragment-->"},
         ""},
        {"text-edit markup is one chunk",
         "<html><head><meta name=\"qrichtext\" content=\"1\" /></head><body><p>a</p><p>b</p>",
         1,
         {"<html><head><meta name=\"qrichtext\" content=\"1\" /></head><body><p>a</p><p>b</p>"},
         ""},
        {"nothing is cut after text-edit markup in the body",
         "<html><body><p>a</p><p>b</p><meta name=\"qrichtext\" content=\"1\" /><p>c</p><p>d</p>",
         1,
         {"<html><body><p>a</p>", "<p>b</p><meta name=\"qrichtext\" content=\"1\" /><p>c</p><p>d</p>"},
         "<html><body>X"},
        {"chunks of at least the size asked for",
         "<body><p>0123456789</p><p>0123456789</p><p>0123456789</p><p>0123456789</p><p>0123456789</p>",
         30,
         {"<body><p>0123456789</p><p>0123456789</p>", "<p>0123456789</p><p>0123456789</p>", "<p>0123456789</p>"},
         "<body>X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString html = QString::fromUtf8(c.html);
        const ReportChunks chunks = CutReport(html, c.size, c.size, c.size);
        EXPECT_EQ(AsWritten(chunks, QString::fromUtf8(c.carried)), c.chunks);

        // Added one by one, the chunks give the document the whole text
        // gives, but for the document's title where a later chunk names it.
        QTextDocument whole, added;
        whole.setHtml(html);
        added.setHtml(chunks.first);
        for (const QString& chunk : chunks.rest)
            AddReportChunk(added, chunk);
        if (html.contains(QStringLiteral("<title>t")))
            whole.setMetaInformation(QTextDocument::DocumentTitle, QString());
        EXPECT_EQ(added.toHtml(), whole.toHtml());
    }
}

// The document the chunks give added one by one, the first after the
// preview (when there is one) taking its place.
QString AddedUp(const ReportChunks& chunks)
{
    QTextDocument added;
    AddUpReportChunks(added, chunks);
    return added.toHtml();
}

QString Whole(const QString& html)
{
    QTextDocument whole;
    whole.setHtml(html);
    return whole.toHtml();
}

// A table that runs on past the first chunk is not cut: the first chunk
// takes it whole when it ends within the most the first chunk holds;
// otherwise the first chunk ends before it, its first rows show as a
// preview, and the chunk with the whole table takes the preview's place.
TEST(ReportChunks, ATableRunningOnPastTheFirstChunkShowsItsFirstRowsUntilItComesWhole)
{
    const QString rows = QStringLiteral("<tr><td>1</td><td>$1.00</td></tr><tr><td>2</td><td>$2.00</td></tr>"
                                        "<tr><td>3</td><td>$3.00</td></tr><tr><td>4</td><td>$4.00</td></tr>");
    const struct {
        const char* name;
        QString html;
        qsizetype firstSize;
        QString first;
        QString preview;                   // as written, without what it carries; null: none
        const char* firstScreen = "$1.00"; // shown at first, with the preview
        const char* later = "$4.00";       // not yet shown
        qsizetype firstMost = 0;           // the most the first chunk holds; 0: its size
    } cases[] = {
        {"the rows up to the first chunk's size, the table closed after them",
         QStringLiteral("<body><p>Summary</p><table border=\"1\">") + rows + QStringLiteral("</table><p>end</p>"), 40,
         QStringLiteral("<body><p>Summary</p>"),
         QStringLiteral("<table border=\"1\"><tr><td>1</td><td>$1.00</td></tr></table>")},
        {"a group of rows is closed too",
         QStringLiteral("<body><p>Summary</p><TABLE><TBODY>") + rows + QStringLiteral("</TBODY></TABLE><p>end</p>"), 90,
         QStringLiteral("<body><p>Summary</p>"),
         QStringLiteral("<TABLE><TBODY><tr><td>1</td><td>$1.00</td></tr><tr><td>2</td><td>$2.00</td></tr>"
                        "</TBODY></TABLE>")},
        {"a row of a table inside a cell is no row of the table",
         QStringLiteral("<body><p>Summary</p><table><tr><td><table><tr><td>in</td></tr><tr><td>in</td></tr>"
                        "</table></td></tr>")
             + rows + QStringLiteral("</table><p>end</p>"),
         40, QStringLiteral("<body><p>Summary</p>"),
         QStringLiteral("<table><tr><td><table><tr><td>in</td></tr><tr><td>in</td></tr></table></td></tr></table>"),
         "in", "$1.00"},
        {"a table that ends within the first chunk makes none",
         QStringLiteral("<body><p>Summary</p><table>") + rows + QStringLiteral("</table><p>end</p><p>more</p>"), 170,
         QStringLiteral("<body><p>Summary</p><table>") + rows + QStringLiteral("</table><p>end</p>"), QString()},
        {"a table that ends within the most the first chunk holds comes whole in it",
         QStringLiteral("<body><p>Summary</p><table border=\"1\">") + rows
             + QStringLiteral("</table><p>end</p><p>more</p>"),
         40, QStringLiteral("<body><p>Summary</p><table border=\"1\">") + rows + QStringLiteral("</table>"), QString(),
         "$1.00", "end", 400},
        {"a table read on past the most the first chunk holds shows the rows up to the first chunk's size",
         QStringLiteral("<body><p>Summary</p><table border=\"1\">") + rows + QStringLiteral("</table><p>end</p>"), 40,
         QStringLiteral("<body><p>Summary</p>"),
         QStringLiteral("<table border=\"1\"><tr><td>1</td><td>$1.00</td></tr></table>"), "$1.00", "$4.00", 120},
        {"a table where no chunk may begin makes none",
         QStringLiteral("<body>text<table>") + rows + QStringLiteral("</table><p>end</p><p>more</p>"), 40,
         QStringLiteral("<body>text<table>") + rows + QStringLiteral("</table>"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReportChunks chunks = CutReport(c.html, c.firstSize, 1, c.firstMost ? c.firstMost : c.firstSize);
        EXPECT_EQ(chunks.first, c.first);
        EXPECT_EQ(chunks.preview.isNull(), c.preview.isNull());
        if (!c.preview.isNull()) {
            EXPECT_EQ(chunks.preview, QStringLiteral("<body>X") + c.preview);
            // The whole table comes next.
            ASSERT_FALSE(chunks.rest.isEmpty());
            EXPECT_TRUE(chunks.rest.first().contains(rows)) << chunks.rest.first().toStdString();
            // The first screen shows the first rows.
            QTextDocument firstScreen;
            firstScreen.setHtml(chunks.first);
            AddReportChunk(firstScreen, chunks.preview);
            EXPECT_TRUE(firstScreen.toPlainText().contains(QString::fromUtf8(c.firstScreen)));
            EXPECT_FALSE(firstScreen.toPlainText().contains(QString::fromUtf8(c.later)));
        }
        EXPECT_EQ(AddedUp(chunks), Whole(c.html));
    }
}

// Qt's warnings while the chunks are read and added.
std::mutex warningsMutex;
QStringList warnings;
void NoteWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        const std::lock_guard<std::mutex> lock(warningsMutex);
        warnings << text;
    }
}

// The reader gives the chunks after the first in order, read in a thread of
// its own, and says when each is read; left before the end, it stops. What a
// chunk read in the reader's thread holds is made in that thread: the
// program's thread, adding it, makes nothing for an object of another thread.
TEST(ReportChunks, TheReaderGivesTheLaterChunksInOrderAndStopsWhenLeft)
{
    warnings.clear();
    const QtMessageHandler before = qInstallMessageHandler(NoteWarning);
    QString html = QStringLiteral("<html><head><style>td { color: red }</style></head><body>");
    for (int i = 1; i <= 400; ++i)
        html +=
            QStringLiteral("<p>paragraph %1</p><table><tr><td>%1</td></tr></table><ul><li>item %1</li></ul>").arg(i);
    html += QStringLiteral("</body></html>");
    const ReportChunks expected = CutReport(html, 100, 300, 100);
    ASSERT_GT(expected.rest.size(), 20);

    auto cutter = std::make_unique<ReportCutter>(html, 100, 300, 100);
    QTextDocument added;
    added.setHtml(cutter->First());
    std::atomic<int> said{0};
    {
        ReportReader reader(std::move(cutter), QUrl(), [&said] { ++said; });
        int taken = 0;
        while (const std::optional<ReportReader::Chunk> chunk = reader.Take(true)) {
            EXPECT_EQ(chunk->size, expected.rest.at(taken).size()) << taken;
            AddReportFragment(added, chunk->fragment);
            ++taken;
        }
        EXPECT_EQ(taken, expected.rest.size());
        EXPECT_TRUE(reader.Done());
        EXPECT_FALSE(reader.Take(false).has_value());
    }
    qInstallMessageHandler(before);
    EXPECT_EQ(warnings, QStringList());
    // Each chunk read was said, and the end.
    EXPECT_EQ(said, expected.rest.size() + 1);
    EXPECT_EQ(added.toHtml(), Whole(html));

    // Left at once, the reader stops without reading on.
    auto again = std::make_unique<ReportCutter>(html, 100, 300, 100);
    again->First();
    std::atomic<int> read{0};
    {
        ReportReader reader(std::move(again), QUrl(), [&read] { ++read; });
        reader.Take(true);
    }
    EXPECT_LT(read, expected.rest.size());
}

} // namespace
