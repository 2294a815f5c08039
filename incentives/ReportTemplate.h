#pragma once
// The report template language: template files of the programme year's
// template folder ("Template2001\" ... "Template2003\" in the program folder)
// copied line by line into the open report, with the markers BEGIN, END, LOOP
// and END LOOP, keyword and field tokens ("**...**"), query tokens
// ("@@...@@", "XX" standing for the record ID) and loop tokens, and the
// suffixes of a token: Time, PopTable, UnderlineSize, a number pattern or an
// option list.
//
// A line "<!-- INCLUDE Name.html -->" stands for the lines of the block
// file of that name in the template folder's "Blocks\" folder, as if they
// were written there: blocks hold the parts that several templates share,
// and may include further blocks.
//
// Template files and reports are UTF-8; reports end their lines with CR LF.
// Every statement a template holds runs on the working database as a query
// that can only read (ado::Recordset::OpenQuery). Values from the database
// are HTML-escaped where a token puts them into the page.
//
// A statement may call SHOWN(value, pattern): the number the pattern shows
// for the value (ShownNumber), Null for a value that is no number. A totals
// row adds the figures of its lines as they show: TOTAL(SHOWN(m.SavedKWh,
// '#,##0')) beside lines that print SavedKWh|#,##0.
//
// A statement may call STAGE(stage, figure, measure ID): the figure of the
// measure's line at a submittal stage, 'Installation' or 'FirstYear', as the
// stage's incentive page, bill table and stamped totals have it
// (GetInstallFigures, GetY1Figures: no first-year kWh where the first year
// credits none, a gas measure's savings in therms and any other's in kWh),
// for the figure 'kW', 'kWh', 'Therms', 'Incentive' or 'Cost'; Null for a
// measure without a line there, at the first year for one without its
// first-year row, and for a stage or figure of another name.

#include "ado/Ado.h"
#include "shell/AppServices.h" // ReportError

#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <memory>
#include <stdexcept>

class QFile;
struct StageLines;

namespace ado {
class Recordset;
}

// The report file, open for output from construction (created, or emptied
// when it exists) to Close. Lines end with CR LF; Write leaves the line open.
class ReportFile {
public:
    explicit ReportFile(const QString& path);
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    void Write(const QString& text);
    void WriteLine(const QString& text = QString());
    void Close();
    const QString& Path() const { return m_path; }
    // The name the report's pages give the logo beside it, where that is not
    // "VornLogo.gif", the name the templates write (src="VornLogo.gif").
    void ReferToLogoAs(const QString& fileName) { m_logoName = fileName; }
    // Whether the project fails the comprehensive lighting test
    // (FailsComprehensiveLighting): a figure of the whole project that the
    // section of each of its lighting measures shows, worked out once for the
    // report, as the project does not change while it is written.
    bool ProjectFailsComprehensiveLighting(qint16 projectID);
    // The lines of a template with its blocks in place, as TemplateReader
    // reads them: read once for the report, as its templates do not change
    // while it is written (a measure's template serves every measure).
    QStringList TemplateLines(const QString& templateName);
    // The installation and first-year lines that STAGE() of the report's
    // statements gives: read once for the report, when a statement first
    // asks for them, as the project does not change while it is written.
    const StageLines& ProjectStageLines();
    // The report being written on this thread (the innermost, while one
    // report's writing makes another), or none.
    static ReportFile* Writing();

private:
    QString m_path;
    QString m_logoName;
    std::map<qint16, bool> m_failsComprehensiveLighting;
    std::map<QString, QStringList> m_templates;
    std::unique_ptr<StageLines> m_stageLines;
    std::unique_ptr<QFile> m_file;
    ReportFile* m_outer = nullptr;
};

// The lines of one template file, read once from its start.
class TemplateReader {
public:
    // Opens a template of the programme year's template folder (sets
    // TemplateFolder from ProgramYear first), its blocks put in place;
    // ReportError when it or a block it includes cannot be read or is no
    // regular file, when a block name is not a plain file name, when a block
    // leads out of the block folder (a link to a file elsewhere), when blocks
    // include each other in a circle, or when the template with its blocks
    // goes beyond the bounds: 200 blocks, blocks 8 deep, 2 MB read. Read
    // once for the report (ReportFile::TemplateLines).
    TemplateReader(ReportFile& report, const QString& templateName);
    bool ReadLine(QString& line);

private:
    QStringList m_lines;
    qsizetype m_next = 0;
};

// The programme year whose templates a programme year uses: 2001, 2002, and
// 2003 for every other year (the calculator's 0 included).
qint16 TemplateYear(qint16 year);
// The template folder of a programme year: "Template2001\", "Template2002\",
// "Template2003\" for every other year.
QString TemplateFolderOfYear(qint16 year);
// The full path of a template of the current programme year's folder; sets
// TemplateFolder from ProgramYear.
QString TemplatePath(const QString& templateName);

// "&", "<", ">" and the double quote as HTML entities.
QString HtmlEscape(const QString& text);

// The working connection with the functions of template statements (SHOWN,
// STAGE) defined on it: the connection every template statement runs on.
const ado::ConnectionPtr& TemplateConnection();
// Opens a template statement on TemplateConnection as a query that can only
// read. A statement that calls STAGE has the stage lines at hand while it
// runs, read from the working database just before.
void OpenTemplateQuery(ado::Recordset& rows, const QString& sql, const QVariantList& params = {});

// Writes the expansion of the named template for one record into the report.
void WriteTemplate(ReportFile& report, const QString& templateName, qint16 recordID);
// The first pass over one ordinary line: keyword and field tokens. The
// condition ("ID=12") ends every field token's statement; without one the
// statement has no WHERE clause.
QString ExpandLineTokens(const QString& line, const QString& condition);
// The second pass: query tokens, with every "XX" of a statement replaced by
// the record ID. Here the whole text counts as the template's own.
QString ExpandQueryTokens(const QString& text, qint16 recordID);
// A loop block: called just after a "<!-- LOOP -->" line; reads the statement
// comment, the body and the end line, and writes the body once per row.
void WriteLoopBlock(ReportFile& report, TemplateReader& templateFile, qint16 recordID);
// The loop tokens of one body line, from the current row.
QString ExpandLoopLine(const QString& line, ado::Recordset& row);

// Vocabulary: the keywords of a one-part token and the suffixes of a value.
enum class TokenKind { Field, Query, Loop };
// The value of a keyword for the record condition; *emptyLine is set when the
// keyword empties the whole line. A word that is no keyword gives empty text.
QString KeywordValue(const QString& keyword, const QString& condition, bool* emptyLine = nullptr);
// A database value with its column type (ADO code) rendered by the suffix
// parts that follow the token's value part; already HTML-safe.
QString RenderTokenValue(const QVariant& value, int columnType, const QStringList& suffix, TokenKind kind);
// The population table of a population list ("12,30,5,").
QString BuildPopulationTable(const QString& populationList);
// The number at the end of a text ("ID=12" gives 12); 0 when there is none.
qint16 GetTrailingNumber(const QString& text);
// An amount as "$###,###,##0.00".
QString FormatMoney(double amount);
