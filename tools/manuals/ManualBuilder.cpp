/*
 * Makes the program manuals as PDF files from a list and small marked-up text sources. For each
 * row of the list the source is read, its includes are expanded, and its lines are turned one by
 * one into HTML, which Qt lays out on Letter pages. The HTML step carries a pending paragraph, an
 * open list and a pending page break from line to line, so blocks have to be closed in the right
 * order. Each PDF is finished under a temporary name before it takes the place of the old one.
 */
#include "ManualBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextStream>

#include <stdexcept>

namespace manuals {

namespace {

// Text mode turns CRLF into a plain line feed, so the callers can split on the line feed alone.
QString ReadText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(("cannot read " + path).toStdString());
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    return in.readAll();
}

// The source's lines with every @include replaced by the lines it names.
QStringList ExpandIncludes(const QString& sourceDir, const QString& name, int depth = 0)
{
    // The manual's own source is depth 0, so eight levels of includes work and the ninth throws.
    // This also ends a file that includes itself.
    if (depth > 8)
        throw std::runtime_error(("includes nest too deep at " + name).toStdString());
    QStringList lines;
    for (const QString& line : ReadText(sourceDir + QLatin1Char('/') + name).split(QLatin1Char('\n'))) {
        // Unlike the other marks, this one must start in the first column. The name is taken from
        // the sources folder, not from the including file's place. An included file that ends in a
        // line feed adds an empty last line, which ends the paragraph or list there.
        if (line.startsWith(QStringLiteral("@include ")))
            lines << ExpandIncludes(sourceDir, line.mid(9).trimmed(), depth + 1);
        else
            lines << line;
    }
    return lines;
}

} // namespace

QString ManualHtml(const QString& sourceDir, const QString& textSource, const QString& year, const QString& title)
{
    QString html = QStringLiteral("<html><body style=\"font-family: 'DejaVu Serif', serif; font-size: 11pt;\">");
    html += QStringLiteral(
                "<p style=\"font-size: 9pt; color: #006060;\">Vorn Program %1 &mdash; Program Procedures Manual</p>")
                .arg(year.toHtmlEscaped());
    QString paragraph;
    bool inList = false;
    bool breakNext = false;
    // Hands the page break to the first block opened after @page and clears it, so just one block
    // gets it. Two @page lines in a row still give one break.
    auto style = [&breakNext]() {
        const QString s = breakNext ? QStringLiteral(" style=\"page-break-before: always;\"") : QString();
        breakNext = false;
        return s;
    };
    // Writes the collected lines as one paragraph. With nothing collected, style() is not called
    // and a waiting page break is kept for the next block. The two-argument arg fills both places
    // in one pass, so a %1 in the manual's text stays as it is.
    auto flushParagraph = [&]() {
        if (!paragraph.isEmpty())
            html += QStringLiteral("<p%1>%2</p>").arg(style(), paragraph.toHtmlEscaped());
        paragraph.clear();
    };
    auto closeList = [&]() {
        if (inList)
            html += QStringLiteral("</ul>");
        inList = false;
    };
    for (QString line : ExpandIncludes(sourceDir, textSource)) {
        // Tokens are replaced before the line is sorted and escaped, so a title with an ampersand
        // comes out right and a token may stand in a heading.
        line.replace(QStringLiteral("{YEAR}"), year).replace(QStringLiteral("{TITLE}"), title);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty()) {
            flushParagraph();
            closeList();
        } else if (trimmed == QStringLiteral("@page")) {
            flushParagraph();
            closeList();
            breakNext = true;
        } else if (trimmed.startsWith(QStringLiteral("## "))) {
            flushParagraph();
            closeList();
            html += QStringLiteral("<h2%1>%2</h2>").arg(style(), trimmed.mid(3).toHtmlEscaped());
        } else if (trimmed.startsWith(QStringLiteral("# "))) {
            flushParagraph();
            closeList();
            html += QStringLiteral("<h1%1>%2</h1>").arg(style(), trimmed.mid(2).toHtmlEscaped());
        } else if (trimmed.startsWith(QStringLiteral("- "))) {
            flushParagraph();
            // Only the first item opens the list; the following ones join it until a blank line, a
            // heading, @page or plain text closes it.
            if (!inList)
                html += QStringLiteral("<ul%1>").arg(style());
            inList = true;
            html += QStringLiteral("<li>%1</li>").arg(trimmed.mid(2).toHtmlEscaped());
        } else {
            closeList();
            // Lines that follow each other become one paragraph, joined by a space: "one" and
            // "two" give "one two".
            paragraph += (paragraph.isEmpty() ? QString() : QStringLiteral(" ")) + trimmed;
        }
    }
    // The source may end without a blank line, so what is still open is written here.
    flushParagraph();
    closeList();
    html += QStringLiteral("</body></html>");
    return html;
}

QList<BuiltManual> BuildManuals(const QString& sourceDir, const QString& programDir)
{
    QList<BuiltManual> built;
    for (const QString& row : ReadText(sourceDir + QStringLiteral("/manuals.txt")).split(QLatin1Char('\n'))) {
        if (row.trimmed().isEmpty() || row.trimmed().startsWith(QLatin1Char('#')))
            continue;
        const QStringList cells = row.split(QLatin1Char('|'));
        // A title cannot contain the bar, since that would make a fifth cell.
        if (cells.size() != 4)
            throw std::runtime_error(("bad manual line: " + row).toStdString());
        const QString year = cells[0].trimmed();
        const QString file = cells[1].trimmed();
        const QString title = cells[2].trimmed();
        const QString source = cells[3].trimmed();

        const QString folder = programDir + QStringLiteral("/Manual") + year;
        QDir().mkpath(folder);
        const QString path = folder + QLatin1Char('/') + file;
        const QString temp = path + QStringLiteral(".part");

        QTextDocument doc;
        doc.setHtml(ManualHtml(sourceDir, source, year, title));
        {
            // The inner block destroys the writer, and so releases the .part file, before the
            // rename.
            QPdfWriter writer(temp);
            writer.setTitle(title);
            writer.setCreator(QStringLiteral("Vorn2003 manual builder"));
            writer.setPageSize(QPageSize(QPageSize::Letter));
            writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
            doc.print(&writer);
        }
        // QFile::rename does not overwrite, so the old PDF has to go first.
        QFile::remove(path);
        if (!QFile::rename(temp, path))
            throw std::runtime_error(("cannot write " + path).toStdString());
        // The page count is read back from the finished file.
        QPdfDocument written;
        written.load(path);
        built << BuiltManual{path, written.pageCount()};
    }
    return built;
}

} // namespace manuals
