#pragma once
// Turns the manual text sources into the PDF files of the program folder.
//
// The sources folder holds manuals.txt, one manual a line:
//   year | file name | title | text source
// and the text sources, written in a small markup:
//   # Heading, ## Subheading, - list item, a blank line between paragraphs,
//   @page (a new page), @include other.txt, and the tokens {YEAR} and {TITLE}.
// Each manual becomes <program folder>/Manual<year>/<file name>.

#include <QList>
#include <QString>

namespace manuals {

struct BuiltManual {
    QString path;  // the PDF file written
    int pages = 0; // its number of pages
};

// The HTML of one manual: its text source with includes, tokens and markup resolved.
QString ManualHtml(const QString& sourceDir, const QString& textSource, const QString& year, const QString& title);

// Writes every manual of the list; throws std::runtime_error on a missing source.
QList<BuiltManual> BuildManuals(const QString& sourceDir, const QString& programDir);

} // namespace manuals
