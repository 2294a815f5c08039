// The cutting of a report's HTML into the chunks the submittal viewer shows
// one after another: where a chunk may begin, what it carries of the document
// before it, and the markup that must not be taken for a place to cut.
#include "shell/ReportChunks.h"

#include <QTextDocument>

#include <gtest/gtest.h>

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
        const ReportChunks chunks = CutReport(html, c.size, c.size);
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

} // namespace
