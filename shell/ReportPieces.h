#pragma once
// A report's HTML cut into pieces that the submittal viewer shows one after
// another: the first holds the document's head and the start of its body,
// each later one further elements of the body, so that the pieces added one
// by one to the document the first makes give the document the whole HTML
// gives.
//
// A later piece begins only where the body has no element open, with a block
// (a table, a paragraph, a heading, a rule ...) right after a block that
// ended and showed something (text, a picture, a rule or a table): there the
// rich-text reader starts a block of its own for what follows, in the whole
// document as in a piece added to its end. No paragraph, table or run of text
// is split.
//
// Each later piece is HTML of its own: the document's html start tag, the
// style sheets met before the piece (so that their rules reach its elements
// as they reach them in the whole document), the body's start tag (what its
// elements inherit), one character of text that stands for the block before
// the piece (kPieceLead: added to the document's last block, it has to be
// taken away again), then its elements. A single white space between the
// block before a piece and its first is left out, as the reader leaves it out
// between two blocks.

#include <QString>
#include <QStringList>

class QTextDocument;

inline constexpr char16_t kPieceLead = u'X';

struct ReportPieces {
    QString first;
    QStringList rest;
};

// The pieces of the HTML: the first ends at the first place it may that is
// at least firstSize characters into the text, each later one at least
// pieceSize characters after its start. A text that cannot be cut (no body,
// no place to cut, a title in the body, or markup the reader treats as a
// whole: a marked fragment, text-edit markup) is one piece.
ReportPieces CutReport(const QString& html, qsizetype firstSize, qsizetype pieceSize);

// Adds a later piece to the end of the document the first piece (and the
// pieces before this one) made.
void AddReportPiece(QTextDocument& document, const QString& piece);
