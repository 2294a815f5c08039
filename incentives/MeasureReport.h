#pragma once
// The measure sections of a report, the bill tables of the stage reports and
// the lighting line-item tables.

#include "ado/Ado.h"
#include "data/Conversions.h"
#include "incentives/ReportTemplate.h"
#include "incentives/StageFigures.h"

#include <optional>

// One measure's section: the numbered heading on a new page, the measure's
// templates by type, calculation method and programme year, the peak and
// load-verification templates where they apply, then the cost table, the
// programme note and the attachment request (project report) or the
// calculator's closing line, and the comprehensive-lighting warning.
void WriteMeasureSection(ReportFile& report, qint16 number, qint16 measureID);

// The row-table dialect of the bill and lighting tables: template lines are
// copied unchanged; a block from a line that trims to "<!-- LOOP -->" to one
// that trims to "<!-- END LOOP -->" is written once per row, and in a block
// line only the first token ("**" name of two or more characters "**") is
// replaced; the text around it stays.

// The three lighting line-item templates of a lighting retrofit (type 1) or
// lighting controls measure (type 11): head and tail as ordinary templates,
// the middle one's block once per line item in LineItem order.
void WriteLightingTables(ReportFile& report, qint16 measureID, qint16 measureType);
// A block line with its first token replaced by the value of a line item of
// LightingDetail or LightingControlDetail (the row of the measure's table).
QString ExpandLightingRowToken(const QString& line, ado::Recordset& row);
QString ExpandLightingControlRowToken(const QString& line, ado::Recordset& row);

// The figures a bill table prints: the lines of the stage it prints
// (GetInstallFigures or GetY1Figures, with their rates), and the other
// stage's lines for a token of that stage ("Inst…" or "Y1…").
class BillFigures {
public:
    BillFigures(qint16 projectID, bool firstYear);
    bool FirstYear() const { return m_firstYear; }
    // The lines the table prints a row for, one per measure of the project.
    const StageFigures& Lines() const;
    // The figures a token prints.
    const StageFigures& Of(const QString& token);

private:
    qint16 m_projectID;
    bool m_firstYear;
    std::optional<StageFigures> m_installation;
    std::optional<StageFigures> m_year1;
};

// The bill table of an installation ("InstBillTbl.html") or operating report
// ("Y1BillTbl.html"): each loop block written once per line of the stage's
// figures (the first year's when the block prints a first-year figure, else
// the installation's), then once per row of the totals query that its
// comment holds ("XX" standing for the project ID). A totals row prints the
// stage's Totals row, the sum of the lines printed above it; the query's rows
// say how many totals rows there are, and its columns which totals the block
// may print: a totals query that fails or lacks a column a totals token names
// ends the report (ado::DbError or ReportError).
void WriteBillTable(ReportFile& report, const QString& templateName, qint16 projectID);
// A block line with its first token replaced by the figure of the line at
// index (0-based; Measure# is index + 1).
QString ExpandBillRowToken(const QString& line, BillFigures& figures, qsizetype index);
// A block line with its first token replaced by the figure of the Totals row.
QString ExpandBillTotalsToken(const QString& line, ado::Recordset& totalsRow, BillFigures& figures);

// SavedKWh and SavedTherm of a measure's Year1Measure row; 0 without one.
double GetYear1SavedKWh(qint16 measureID);
double GetYear1SavedTherm(qint16 measureID);
