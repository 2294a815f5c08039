#include "shell/ReportPieces.h"

#include <QList>
#include <QStringView>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <initializer_list>

namespace {

using namespace Qt::Literals::StringLiterals;

bool IsOneOf(QStringView name, std::initializer_list<QLatin1StringView> names)
{
    return std::any_of(names.begin(), names.end(),
                       [name](QLatin1StringView n) { return name.compare(n, Qt::CaseInsensitive) == 0; });
}

// Elements that stand as blocks of their own between others: where a piece may begin.
bool IsBlock(QStringView name)
{
    return IsOneOf(name, {"address"_L1, "blockquote"_L1, "center"_L1, "div"_L1, "dl"_L1, "h1"_L1, "h2"_L1, "h3"_L1,
                          "h4"_L1, "h5"_L1, "h6"_L1, "hr"_L1, "ol"_L1, "p"_L1, "pre"_L1, "table"_L1, "ul"_L1});
}

// Elements that begin a block of the document, which stays open for what
// follows until something is shown in it.
bool OpensBlock(QStringView name)
{
    return IsOneOf(name, {"address"_L1, "blockquote"_L1, "center"_L1, "dd"_L1, "div"_L1, "dl"_L1, "dt"_L1,
                          "h1"_L1,      "h2"_L1,         "h3"_L1,     "h4"_L1, "h5"_L1,  "h6"_L1, "li"_L1,
                          "ol"_L1,      "p"_L1,          "pre"_L1,    "td"_L1, "th"_L1,  "ul"_L1});
}

// Elements that show something of their own (or, a table, take the place of
// an open block).
bool ShowsItself(QStringView name)
{
    return IsOneOf(name, {"br"_L1, "hr"_L1, "img"_L1, "table"_L1});
}

// Elements that have no end tag.
bool IsVoid(QStringView name)
{
    return IsOneOf(name, {"area"_L1, "base"_L1, "basefont"_L1, "br"_L1, "col"_L1, "embed"_L1, "hr"_L1, "img"_L1,
                          "input"_L1, "link"_L1, "meta"_L1, "param"_L1, "source"_L1, "track"_L1, "wbr"_L1});
}

// Elements that show nothing and leave the flow of blocks as it is.
bool ShowsNothing(QStringView name)
{
    return IsOneOf(name, {"base"_L1, "head"_L1, "link"_L1, "meta"_L1, "script"_L1, "style"_L1, "title"_L1});
}

bool IsBlank(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

// The position of the '>' that ends the tag whose name ends at `from`,
// passing over quoted attribute values; -1 when the tag does not end.
qsizetype TagEnd(const QString& html, qsizetype from)
{
    QChar quote;
    for (qsizetype i = from; i < html.size(); ++i) {
        const QChar c = html.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return i;
        }
    }
    return -1;
}

// A style sheet of the document (a style element or a link to one) and
// where it ends.
struct Sheet {
    qsizetype end;
    QStringView text;
};

} // namespace

ReportPieces CutReport(const QString& html, qsizetype firstSize, qsizetype pieceSize)
{
    ReportPieces pieces;
    pieces.first = html;
    // The rich-text reader imports only what such markers enclose, and reads
    // the text of its own editor's markup otherwise: such a text is not cut.
    if (html.contains("<!--StartFragment-->"_L1, Qt::CaseInsensitive)
        || html.contains("qrichtext"_L1, Qt::CaseInsensitive))
        return pieces;

    // Where the piece before each cut ends, and where the next one begins.
    struct Cut {
        qsizetype end, start;
    };
    QList<Cut> cuts;
    QList<Sheet> sheets;
    QStringView htmlTag, bodyTag;
    QList<QStringView> open; // the elements of the body open at the scan's place
    bool inBody = false;
    // The last thing at the top of the body is a block that has ended, with
    // nothing shown after it.
    bool afterBlock = false;
    qsizetype blockEnd = 0; // where that block ended
    // A block of the document is open with nothing shown in it yet: the
    // next block would take its place instead of following it.
    bool blockOpen = true;
    qsizetype nextCut = firstSize;
    const qsizetype length = html.size();
    const auto atTop = [&] { return inBody && open.isEmpty(); };
    const auto shown = [&] {
        return inBody && std::none_of(open.begin(), open.end(), [](QStringView n) { return ShowsNothing(n); });
    };
    // Text that is shown: the block it is in is no longer empty, and what
    // follows at the top of the body belongs to it.
    const auto text = [&](QStringView t) {
        if (IsBlank(t) || !shown())
            return;
        blockOpen = false;
        if (atTop())
            afterBlock = false;
    };
    qsizetype at = 0;
    while (at < length) {
        const qsizetype tag = html.indexOf(u'<', at);
        text(QStringView(html).sliced(at, (tag < 0 ? length : tag) - at));
        if (tag < 0)
            break;
        const QStringView rest = QStringView(html).sliced(tag);
        if (rest.startsWith("<!"_L1) || rest.startsWith("<?"_L1)) {
            const bool comment = rest.startsWith("<!--"_L1);
            const qsizetype end = comment ? html.indexOf("-->"_L1, tag + 4) : html.indexOf(u'>', tag);
            if (end < 0)
                break;
            at = end + (comment ? 3 : 1);
            // The white space on either side of it is read as one run: no
            // piece begins right after it.
            if (atTop())
                afterBlock = false;
            continue;
        }
        const bool closing = rest.startsWith("</"_L1);
        const qsizetype nameStart = tag + (closing ? 2 : 1);
        qsizetype nameEnd = nameStart;
        while (nameEnd < length && html.at(nameEnd).isLetterOrNumber())
            ++nameEnd;
        if (nameEnd == nameStart || !html.at(nameStart).isLetter()) {
            // A '<' that begins no tag is text.
            text(rest.first(1));
            at = tag + 1;
            continue;
        }
        const QStringView name = QStringView(html).sliced(nameStart, nameEnd - nameStart);
        const qsizetype end = TagEnd(html, nameEnd);
        if (end < 0)
            break;
        at = end + 1;
        const QStringView whole = QStringView(html).sliced(tag, at - tag);
        const auto is = [name](QLatin1StringView n) { return name.compare(n, Qt::CaseInsensitive) == 0; };

        if (closing) {
            if (is("body"_L1))
                break; // nothing after the body is cut
            // The end tag closes its element and every one left open inside
            // it; an end tag without an open element is passed over.
            for (qsizetype i = open.size() - 1; i >= 0; --i) {
                if (open.at(i).compare(name, Qt::CaseInsensitive) == 0) {
                    open.resize(i);
                    if (atTop() && !ShowsNothing(name)) {
                        afterBlock = IsBlock(name);
                        blockEnd = at;
                    }
                    break;
                }
            }
            continue;
        }
        if (is("style"_L1)) {
            const qsizetype close = html.indexOf("</style"_L1, at, Qt::CaseInsensitive);
            const qsizetype closeEnd = close < 0 ? -1 : html.indexOf(u'>', close);
            if (closeEnd < 0)
                break;
            sheets.append({closeEnd + 1, QStringView(html).sliced(tag, closeEnd + 1 - tag)});
        } else if (is("link"_L1)) {
            sheets.append({at, whole});
        }
        if (!inBody) {
            if (is("html"_L1)) {
                htmlTag = whole;
            } else if (is("body"_L1)) {
                // The first piece holds at least the body's first element.
                bodyTag = whole;
                inBody = true;
            }
            continue;
        }
        // A title in the body names the document: the rest is not cut.
        if (is("title"_L1)) {
            cuts.clear();
            break;
        }
        if (atTop() && afterBlock && !blockOpen && IsBlock(name) && tag >= nextCut) {
            // A single white space between two blocks is dropped by the
            // reader when the second block follows; at the end of a piece it
            // would be shown.
            const QStringView between = QStringView(html).sliced(blockEnd, tag - blockEnd);
            cuts.append({between.size() == 1 ? blockEnd : tag, tag});
            nextCut = tag + pieceSize;
        }
        if (shown()) {
            if (OpensBlock(name))
                blockOpen = true;
            else if (ShowsItself(name))
                blockOpen = false;
        }
        if (IsVoid(name) || html.at(end - 1) == u'/') {
            if (atTop() && !ShowsNothing(name)) {
                afterBlock = is("hr"_L1);
                blockEnd = at;
            }
            continue;
        }
        if (atTop() && !ShowsNothing(name))
            afterBlock = false;
        open << name;
    }

    if (cuts.isEmpty())
        return pieces;
    pieces.first = html.left(cuts.first().end);
    for (qsizetype i = 0; i < cuts.size(); ++i) {
        const qsizetype start = cuts.at(i).start;
        const qsizetype end = i + 1 < cuts.size() ? cuts.at(i + 1).end : length;
        QString piece = htmlTag.toString();
        for (const Sheet& sheet : sheets)
            if (sheet.end <= start)
                piece += sheet.text;
        piece += bodyTag;
        piece += QChar(kPieceLead);
        piece += QStringView(html).sliced(start, end - start);
        pieces.rest << piece;
    }
    return pieces;
}

void AddReportPiece(QTextDocument& document, const QString& piece)
{
    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    const int lead = end.position();
    end.insertHtml(piece);
    // The piece's first character stood for the block it follows, which it
    // ended up in.
    if (document.characterAt(lead) == QChar(kPieceLead)) {
        QTextCursor at(&document);
        at.setPosition(lead);
        at.deleteChar();
    }
}
