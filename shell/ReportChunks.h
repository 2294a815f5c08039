#pragma once
// A report's HTML cut into chunks that the submittal viewer shows one after
// another: the first holds the document's head and the start of its body,
// each later one further elements of the body, so that the chunks added one
// by one to the document the first makes give the document the whole HTML
// gives.
//
// A later chunk begins only where the body has no element open, with a block
// (a table, a paragraph, a heading, a rule ...) right after a block that
// ended and showed something (text, a picture, a rule or a table): there the
// rich-text reader starts a block of its own for what follows, in the whole
// document as in a chunk added to its end. No paragraph, table or run of text
// is split.
//
// Each later chunk is HTML of its own: the document's html start tag, the
// style sheets met before the chunk (so that their rules reach its elements
// as they reach them in the whole document), the body's start tag (what its
// elements inherit), one character of text that stands for the block before
// the chunk (kChunkLead: added to the document's last block, it has to be
// taken away again), then its elements. A single white space between the
// block before a chunk and its first is left out, as the reader leaves it out
// between two blocks.
//
// Nothing is cut after a title in the body or markup of the reader's own
// editor; a text without a body, or one marked as a fragment, is one chunk.
//
// A table of the body that runs on past the first chunk's size is not cut:
// the first chunk takes it whole when it ends within the most the first chunk
// may hold; otherwise the first chunk ends before it, and its first rows, up
// to the first chunk's size, make a preview of it (a chunk of its own, the
// table closed after them) that shows on the first screen until the chunk
// with the whole table takes its place.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTextDocumentFragment>
#include <QUrl>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class QTextDocument;

inline constexpr char16_t kChunkLead = u'X';

// Cuts the text as the chunks are asked for: the text is read only as far as
// the chunks taken so far reach.
class ReportCutter {
public:
    // The first chunk ends at the first place it may that is at least
    // firstSize characters into the text (after a table that runs on past
    // there only when the table ends within firstMost characters), each later
    // one at the first at least chunkSize characters after its start.
    ReportCutter(QString html, qsizetype firstSize, qsizetype chunkSize, qsizetype firstMost);

    // The first chunk (the whole text when it cannot be cut); then each later
    // one, and a null string when none is left.
    QString First();
    QString Next();
    bool AtEnd() const { return m_chunkStart < 0; }
    // After First: the preview of the table the first chunk ends before, as
    // a later chunk; a null string when the first chunk ends otherwise.
    const QString& Preview() const { return m_preview; }

private:
    // Where a chunk ends, and where the next one begins.
    struct Cut {
        qsizetype end = -1, start = -1;
    };
    // A style sheet of the document (a style element or a link to one) and
    // where it ends.
    struct Sheet {
        qsizetype end;
        QStringView text;
    };
    // Where the cutting stood when it met a table at a place a chunk may
    // begin: read again from there when the table makes a preview.
    struct TableStart {
        qsizetype tag = -1; // where the table's start tag is; -1: no table
        Cut cut;
        bool afterBlock = false;
        qsizetype blockEnd = 0;
        bool blockOpen = false;
        qsizetype sheets = 0;
        // Where its preview would end (the end of its first row past the
        // first chunk's size; -1 while not yet met), and what is open there.
        qsizetype previewEnd = -1;
        QList<QStringView> previewOpen;
    };
    // Reads on to the next place a chunk may begin at or after `from`; a cut
    // of -1 when there is none. While the first chunk is sought, a table
    // that runs on past `from` and past the most the first chunk holds ends
    // the first chunk before it, and makes the preview.
    Cut CutFrom(qsizetype from);
    // The preview of the table met while the first chunk was sought; the
    // text is read again from the table's start, and the first chunk ends
    // before it.
    Cut TakePreview();
    void Text(QStringView text);
    bool AtTop() const { return m_inBody && m_open.isEmpty(); }
    bool Shown() const;
    // Whether only a table of the body (and a group of its rows) is open.
    bool InTableOnly() const;
    // A later chunk: what it carries of the document before `start`, then the text from `start` to `end`.
    QString Chunk(qsizetype start, qsizetype end) const;

    const QString m_html;
    const qsizetype m_firstSize, m_chunkSize, m_firstMost;
    qsizetype m_chunkStart = 0; // where the next chunk begins; -1 when none is left
    qsizetype m_at = 0;         // how far the text is read
    bool m_ended = false;       // nothing further is cut
    QList<Sheet> m_sheets;
    QStringView m_htmlTag, m_bodyTag;
    QList<QStringView> m_open; // the elements of the body open where the text is read
    bool m_inBody = false;
    // The last thing at the top of the body is a block that has ended, with
    // nothing shown after it, and where it ended.
    bool m_afterBlock = false;
    qsizetype m_blockEnd = 0;
    // A block of the document is open with nothing shown in it yet: the next
    // block would take its place instead of following it.
    bool m_blockOpen = true;
    // The first chunk is sought: a table that runs on past it makes a preview.
    bool m_seekingFirst = false;
    TableStart m_table;
    QString m_preview;
};

// Every chunk of the text at once: the first, then the others, and the
// preview that goes with the first (null when there is none).
struct ReportChunks {
    QString first;
    QStringList rest;
    QString preview;
};
ReportChunks CutReport(const QString& html, qsizetype firstSize, qsizetype chunkSize, qsizetype firstMost);

// A later chunk read into a fragment for AddReportFragment; `resources` is
// the document that loads what its style sheets name (the shown document, or
// one with its base URL).
QTextDocumentFragment ReadReportChunk(const QString& chunk, const QTextDocument* resources);
// Adds a later chunk, read by ReadReportChunk, to the end of the document
// the first chunk (and the chunks before this one) made; with `replaceFrom`
// not negative, what the document holds from there on (a preview) is taken
// away first. The document is laid out once for both.
void AddReportFragment(QTextDocument& document, const QTextDocumentFragment& chunk, int replaceFrom = -1);
// Both at once.
void AddReportChunk(QTextDocument& document, const QString& chunk, int replaceFrom = -1);
// Where the next chunk added to the document goes: its end.
int ReportEnd(const QTextDocument& document);

// Reads the chunks of a report after its first, in order, in a thread of its
// own, a few ahead of those taken, so that reading the HTML does not hold up
// the program while it shows what was read.
class ReportReader {
public:
    struct Chunk {
        QTextDocumentFragment fragment;
        qsizetype size = 0; // characters of HTML
    };
    // Starts reading the chunks after the cutter's first; the style sheets
    // they name are looked for from `base`. `ready` is called, in the
    // reader's thread, whenever a chunk has been read or none is left.
    ReportReader(std::unique_ptr<ReportCutter> cutter, const QUrl& base, std::function<void()> ready);
    // Stops reading and waits for the thread.
    ~ReportReader();
    ReportReader(const ReportReader&) = delete;
    ReportReader& operator=(const ReportReader&) = delete;

    // The next chunk; with `wait`, once it is read. Nothing when no chunk is
    // ready (without `wait`) or when every chunk has been taken.
    std::optional<Chunk> Take(bool wait);
    // Whether every chunk has been taken.
    bool Done() const;

private:
    void Read(const QUrl& base);

    std::unique_ptr<ReportCutter> m_cutter;
    std::function<void()> m_ready;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Chunk> m_read;
    bool m_finished = false; // every chunk has been read
    bool m_stop = false;
    std::thread m_thread;
};
