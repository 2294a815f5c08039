#pragma once
// The measure sections of a report, the bill tables of the stage reports and
// the lighting line-item tables.

#include "ado/Ado.h"
#include "data/Conversions.h"
#include "incentives/ReportTemplate.h"

#include <map>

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

// The bill table of an installation ("InstBillTbl.html") or operating report
// ("Y1BillTbl.html"): each loop block written once per measure of the
// project (ascending ID), then once per row of the totals query that its
// comment holds ("XX" standing for the project ID). A totals row prints, for
// each figure token, the sum of the figures its measure rows printed, each
// as printed; the query's rows say how many totals rows there are, and its
// columns which totals the block may print: a totals query that fails or
// lacks a column a totals token names ends the report (ado::DbError or
// ReportError).
void WriteBillTable(ReportFile& report, const QString& templateName, qint16 projectID);
QString ExpandBillRowToken(const QString& line, qint16 measureID, qint32 number, ado::Recordset& measureRow);
// The figures of a block's measure rows as printed, added up by token name.
using BillTotals = std::map<QString, ShownTotal>;
QString ExpandBillTotalsToken(const QString& line, ado::Recordset& totalsRow, const BillTotals& totals);

// SavedKWh and SavedTherm of a measure's Year1Measure row; 0 without one.
double GetYear1SavedKWh(qint16 measureID);
double GetYear1SavedTherm(qint16 measureID);
