#include "shell/ReportChunks.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace {

using namespace Qt::Literals::StringLiterals;

// An element's name in lower case, as far as any name the cutting knows
// goes; longer names are none of them.
class TagName {
public:
    explicit TagName(QStringView name)
    {
        if (name.size() > kLongest)
            return;
        for (QChar c : name)
            m_name[m_size++] = static_cast<char>(c.toLatin1() | 0x20);
    }
    bool Is(std::string_view name) const { return std::string_view(m_name, m_size) == name; }
    bool IsOneOf(std::initializer_list<std::string_view> names) const
    {
        return std::any_of(names.begin(), names.end(), [this](std::string_view n) { return Is(n); });
    }

    // Elements that stand as blocks of their own between others: where a chunk may begin.
    bool IsBlock() const
    {
        return IsOneOf({"address", "blockquote", "center", "div", "dl", "h1", "h2", "h3", "h4", "h5", "h6", "hr", "ol",
                        "p", "pre", "table", "ul"});
    }
    // Elements that begin a block of the document, which stays open for what
    // follows until something is shown in it.
    bool OpensBlock() const
    {
        return IsOneOf({"address", "blockquote", "center", "dd", "div", "dl", "dt",  "h1", "h2", "h3",
                        "h4",      "h5",         "h6",     "li", "ol",  "p",  "pre", "td", "th", "ul"});
    }
    // Elements that show something of their own (or, a table, take the place
    // of an open block).
    bool ShowsItself() const { return IsOneOf({"br", "hr", "img", "table"}); }
    // Elements that have no end tag.
    bool IsVoid() const
    {
        return IsOneOf({"area", "base", "basefont", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param",
                        "source", "track", "wbr"});
    }
    // Elements that show nothing and leave the flow of blocks as it is.
    bool ShowsNothing() const { return IsOneOf({"base", "head", "link", "meta", "script", "style", "title"}); }

private:
    static constexpr qsizetype kLongest = 10;
    char m_name[kLongest] = {};
    size_t m_size = 0;
};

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

} // namespace

ReportCutter::ReportCutter(QString html, qsizetype firstSize, qsizetype chunkSize, qsizetype firstMost)
    : m_html(std::move(html)), m_firstSize(firstSize), m_chunkSize(chunkSize), m_firstMost(firstMost)
{
    // The rich-text reader imports only what such markers enclose: the text
    // is shown whole, as it is.
    m_ended = m_html.contains("<!--StartFragment-->"_L1);
}

QString ReportCutter::First()
{
    m_seekingFirst = true;
    const Cut cut = CutFrom(m_firstSize);
    m_seekingFirst = false;
    m_chunkStart = cut.start;
    return cut.end < 0 ? m_html : m_html.left(cut.end);
}

QString ReportCutter::Next()
{
    if (m_chunkStart < 0)
        return QString();
    const qsizetype start = m_chunkStart;
    const Cut cut = CutFrom(start + m_chunkSize);
    m_chunkStart = cut.start;
    return Chunk(start, cut.end < 0 ? m_html.size() : cut.end);
}

QString ReportCutter::Chunk(qsizetype start, qsizetype end) const
{
    QString chunk = m_htmlTag.toString();
    for (const Sheet& sheet : m_sheets)
        if (sheet.end <= start)
            chunk += sheet.text;
    chunk += m_bodyTag;
    chunk += QChar(kChunkLead);
    chunk += QStringView(m_html).sliced(start, end - start);
    return chunk;
}

bool ReportCutter::InTableOnly() const
{
    if (m_open.isEmpty() || !TagName(m_open.first()).Is("table") || m_open.size() > 2)
        return false;
    return m_open.size() == 1 || TagName(m_open.last()).IsOneOf({"tbody", "thead", "tfoot"});
}

bool ReportCutter::Shown() const
{
    return m_inBody
           && std::none_of(m_open.begin(), m_open.end(), [](QStringView n) { return TagName(n).ShowsNothing(); });
}

// Text that is shown: the block it is in is no longer empty, and what
// follows at the top of the body belongs to it.
void ReportCutter::Text(QStringView text)
{
    if (IsBlank(text) || !Shown())
        return;
    m_blockOpen = false;
    if (AtTop())
        m_afterBlock = false;
}

ReportCutter::Cut ReportCutter::TakePreview()
{
    m_preview = Chunk(m_table.tag, m_table.previewEnd);
    for (qsizetype i = m_table.previewOpen.size() - 1; i >= 0; --i)
        m_preview += QStringLiteral("</") + m_table.previewOpen.at(i).toString() + QLatin1Char('>');
    m_at = m_table.tag;
    m_open.clear();
    m_afterBlock = m_table.afterBlock;
    m_blockEnd = m_table.blockEnd;
    m_blockOpen = m_table.blockOpen;
    m_sheets.resize(m_table.sheets);
    const Cut cut = m_table.cut;
    m_table = TableStart();
    return cut;
}

ReportCutter::Cut ReportCutter::CutFrom(qsizetype from)
{
    const qsizetype length = m_html.size();
    while (!m_ended && m_at < length) {
        // A table still open where the most the first chunk holds is read
        // does not end within it: it is not taken whole.
        if (m_table.previewEnd >= 0 && m_at >= m_firstMost)
            return TakePreview();
        const qsizetype tag = m_html.indexOf(u'<', m_at);
        Text(QStringView(m_html).sliced(m_at, (tag < 0 ? length : tag) - m_at));
        if (tag < 0)
            break;
        const QStringView rest = QStringView(m_html).sliced(tag);
        if (rest.startsWith("<!"_L1) || rest.startsWith("<?"_L1)) {
            const bool comment = rest.startsWith("<!--"_L1);
            const qsizetype end = comment ? m_html.indexOf("-->"_L1, tag + 4) : m_html.indexOf(u'>', tag);
            if (end < 0)
                break;
            m_at = end + (comment ? 3 : 1);
            // The white space on either side of it is read as one run: no
            // chunk begins right after it.
            if (AtTop())
                m_afterBlock = false;
            continue;
        }
        const bool closing = rest.startsWith("</"_L1);
        const qsizetype nameStart = tag + (closing ? 2 : 1);
        qsizetype nameEnd = nameStart;
        while (nameEnd < length && m_html.at(nameEnd).isLetterOrNumber())
            ++nameEnd;
        if (nameEnd == nameStart || !m_html.at(nameStart).isLetter()) {
            // A '<' that begins no tag is text.
            Text(rest.first(1));
            m_at = tag + 1;
            continue;
        }
        const QStringView nameText = QStringView(m_html).sliced(nameStart, nameEnd - nameStart);
        const TagName name(nameText);
        const qsizetype end = TagEnd(m_html, nameEnd);
        if (end < 0)
            break;
        m_at = end + 1;
        const QStringView whole = QStringView(m_html).sliced(tag, m_at - tag);

        if (closing) {
            if (name.Is("body"))
                break; // nothing after the body is cut
            // The end tag closes its element and every one left open inside
            // it; an end tag without an open element is passed over.
            for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
                if (m_open.at(i).compare(nameText, Qt::CaseInsensitive) == 0) {
                    m_open.resize(i);
                    if (AtTop() && !name.ShowsNothing()) {
                        m_afterBlock = name.IsBlock();
                        m_blockEnd = m_at;
                    }
                    break;
                }
            }
            if (m_table.tag >= 0 && AtTop()) {
                if (m_table.previewEnd >= 0 && m_at > m_firstMost)
                    return TakePreview();
                m_table = TableStart(); // the table ended within the first chunk
            } else if (m_table.tag >= 0 && m_table.previewEnd < 0 && name.Is("tr") && m_at >= from && InTableOnly()) {
                // The table runs on past the first chunk's size: its rows so
                // far, the table closed after them, are its preview, unless
                // it ends within the most the first chunk holds.
                m_table.previewEnd = m_at;
                m_table.previewOpen = m_open;
            }
            continue;
        }
        if (name.Is("style")) {
            const qsizetype close = m_html.indexOf("</style"_L1, m_at, Qt::CaseInsensitive);
            const qsizetype closeEnd = close < 0 ? -1 : m_html.indexOf(u'>', close);
            if (closeEnd < 0)
                break;
            m_sheets.append({closeEnd + 1, QStringView(m_html).sliced(tag, closeEnd + 1 - tag)});
        } else if (name.Is("link")) {
            m_sheets.append({m_at, whole});
        } else if (name.Is("meta") && whole.contains("qrichtext"_L1, Qt::CaseInsensitive)) {
            // The reader reads what follows as its own editor's markup.
            break;
        }
        if (!m_inBody) {
            if (name.Is("html")) {
                m_htmlTag = whole;
            } else if (name.Is("body")) {
                // The first chunk holds at least the body's first element.
                m_bodyTag = whole;
                m_inBody = true;
            }
            continue;
        }
        // A title in the body names the document: nothing further is cut.
        if (name.Is("title"))
            break;
        if (AtTop() && m_afterBlock && !m_blockOpen && name.IsBlock()) {
            // A single white space between two blocks is dropped by the
            // reader when the second block follows; at the end of a chunk it
            // would be shown.
            const qsizetype between = tag - m_blockEnd;
            const Cut cut{between == 1 ? m_blockEnd : tag, tag};
            if (tag >= from) {
                m_at = tag; // the block is read again for the next chunk
                return cut;
            }
            // A table that may run on past the first chunk's size: where it begins.
            if (m_seekingFirst && name.Is("table"))
                m_table = {tag, cut, m_afterBlock, m_blockEnd, m_blockOpen, m_sheets.size(), -1, {}};
        }
        if (Shown()) {
            if (name.OpensBlock())
                m_blockOpen = true;
            else if (name.ShowsItself())
                m_blockOpen = false;
        }
        if (name.IsVoid() || m_html.at(end - 1) == u'/') {
            if (AtTop() && !name.ShowsNothing()) {
                m_afterBlock = name.Is("hr");
                m_blockEnd = m_at;
            }
            continue;
        }
        if (AtTop() && !name.ShowsNothing())
            m_afterBlock = false;
        m_open << nameText;
    }
    // What follows the table is not cut; the table is left for the later
    // chunks when the text is longer than the first chunk holds.
    if (m_table.previewEnd >= 0 && length > m_firstMost)
        return TakePreview();
    m_ended = true;
    return Cut();
}

ReportChunks CutReport(const QString& html, qsizetype firstSize, qsizetype chunkSize, qsizetype firstMost)
{
    ReportCutter cutter(html, firstSize, chunkSize, firstMost);
    ReportChunks chunks;
    chunks.first = cutter.First();
    chunks.preview = cutter.Preview();
    while (!cutter.AtEnd())
        chunks.rest << cutter.Next();
    return chunks;
}

QTextDocumentFragment ReadReportChunk(const QString& chunk, const QTextDocument* resources)
{
    return QTextDocumentFragment::fromHtml(chunk, resources);
}

int ReportEnd(const QTextDocument& document)
{
    return document.characterCount() - 1;
}

void AddReportFragment(QTextDocument& document, const QTextDocumentFragment& chunk, int replaceFrom)
{
    QTextCursor end(&document);
    end.beginEditBlock();
    if (replaceFrom >= 0) {
        end.setPosition(replaceFrom);
        end.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        end.removeSelectedText();
    }
    end.movePosition(QTextCursor::End);
    const int lead = end.position();
    end.insertFragment(chunk);
    // The chunk's first character stood for the block it follows, which it
    // ended up in.
    if (document.characterAt(lead) == QChar(kChunkLead)) {
        end.setPosition(lead);
        end.deleteChar();
    }
    end.endEditBlock();
}

void AddReportChunk(QTextDocument& document, const QString& chunk, int replaceFrom)
{
    AddReportFragment(document, ReadReportChunk(chunk, &document), replaceFrom);
}

namespace {

// Chunks read and not yet taken, at most: the reader keeps this far ahead.
constexpr size_t kReadAhead = 4;

} // namespace

ReportReader::ReportReader(std::unique_ptr<ReportCutter> cutter, const QUrl& base, std::function<void()> ready)
    : m_cutter(std::move(cutter)), m_ready(std::move(ready))
{
    m_thread = std::thread([this, base] { Read(base); });
}

ReportReader::~ReportReader()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void ReportReader::Read(const QUrl& base)
{
    // What the chunks' style sheets name is found beside the report, as the
    // shown document finds it.
    QTextDocument resources;
    resources.setBaseUrl(base);
    resources.setMetaInformation(QTextDocument::DocumentUrl, base.toString());
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stop || m_read.size() < kReadAhead; });
            if (m_stop)
                return;
        }
        const QString html = m_cutter->Next();
        {
            // The chunk read is handed over whole: the thread keeps no share
            // of it, so that the program's thread, which adds it, also lets
            // it go.
            QTextDocumentFragment fragment;
            if (!html.isNull()) {
                fragment = ReadReportChunk(html, &resources);
                // What the fragment's document makes only once it is read
                // (its root frame, its lists) is made here, by the thread that
                // owns it: the program's thread then only reads it.
                QTextDocument once;
                QTextCursor(&once).insertFragment(fragment);
            }
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (!html.isNull())
                m_read.push_back(Chunk{fragment, html.size()});
            else
                m_finished = true;
            fragment = QTextDocumentFragment();
        }
        m_changed.notify_all();
        m_ready();
        if (html.isNull())
            return;
    }
}

std::optional<ReportReader::Chunk> ReportReader::Take(bool wait)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (wait)
        m_changed.wait(lock, [this] { return !m_read.empty() || m_finished; });
    if (m_read.empty())
        return std::nullopt;
    Chunk chunk = std::move(m_read.front());
    m_read.pop_front();
    lock.unlock();
    m_changed.notify_all();
    return chunk;
}

bool ReportReader::Done() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_finished && m_read.empty();
}
