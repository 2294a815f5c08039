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

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

class QTextDocument;

inline constexpr char16_t kChunkLead = u'X';

// Cuts the text as the chunks are asked for: the text is read only as far as
// the chunks taken so far reach.
class ReportCutter {
public:
    // The first chunk ends at the first place it may that is at least
    // firstSize characters into the text, each later one at the first at
    // least chunkSize characters after its start.
    ReportCutter(QString html, qsizetype firstSize, qsizetype chunkSize);

    // The first chunk (the whole text when it cannot be cut); then each later
    // one, and a null string when none is left.
    QString First();
    QString Next();
    bool AtEnd() const { return m_chunkStart < 0; }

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
    // Reads on to the next place a chunk may begin at or after `from`; a cut
    // of -1 when there is none.
    Cut CutFrom(qsizetype from);
    void Text(QStringView text);
    bool AtTop() const { return m_inBody && m_open.isEmpty(); }
    bool Shown() const;

    const QString m_html;
    const qsizetype m_firstSize, m_chunkSize;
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
};

// Every chunk of the text at once: the first, then the others.
struct ReportChunks {
    QString first;
    QStringList rest;
};
ReportChunks CutReport(const QString& html, qsizetype firstSize, qsizetype chunkSize);

// Adds a later chunk to the end of the document the first chunk (and the
// chunks before this one) made.
void AddReportChunk(QTextDocument& document, const QString& chunk);
