#pragma once
// The measure sections of a report, the bill tables of the stage reports and
// the lighting line-item tables.

#include "incentives/ReportTemplate.h"

// One measure's section: the numbered heading on a new page, the measure's
// templates by type, calculation method and programme year, the peak and
// load-verification templates where they apply, then the cost table, the
// programme note and the attachment request (project report) or the
// calculator's closing line, and the comprehensive-lighting warning.
void WriteMeasureSection(ReportFile& report, qint16 number, qint16 measureID);

// The three lighting line-item templates of a lighting retrofit (type 1) or
// lighting controls measure (type 11).
void WriteLightingTables(ReportFile& report, qint16 measureID, qint16 measureType);

// The bill table of an installation ("InstBillTbl.html") or operating report
// ("Y1BillTbl.html").
void WriteBillTable(ReportFile& report, const QString& templateName, qint16 projectID);
