#pragma once
// The submittal report: the HTML document of a project application, an
// installation report or a first-year operating report, or the one-measure
// report of the Energy Savings Calculator, assembled from the programme
// year's templates (incentives/ReportTemplate.h) in a fixed order.

#include "incentives/ReportTemplate.h"

#include <QString>

// Writes the whole report into FilePath (created, or replaced when it
// exists). ReportMode 3 is the calculator's report of CalculatorMeasureID;
// any other value the project report of ProjID at the current SubmittalLevel.
// Shows no message: a report or template file that cannot be written or
// read (ReportError) or a failing query of a section (ado::DbError) ends the
// writing there and passes to the caller; what was written stays.
void WriteSubmittalReport(const QString& FilePath, qint16 ProjID, qint32 ReportMode);

// Hands the shell the report writer (shell/AppServices.h); called at start-up
// with every layer's services (app/ApplicationWiring.h).
void RegisterIncentiveServices();

// Section writers, each one template for one record.
void WriteReportHeader(ReportFile& report, qint16 projectID);
void WriteReportFooter(ReportFile& report, qint16 projectID);
void WriteSponsorSection(ReportFile& report, qint16 sponsorID);
// "MeasureSummary.html" in 2001 or at level 2, else "MeasureSummary_2.html".
void WriteMeasureSummary(ReportFile& report, qint16 projectID);
void WriteAffidavit(ReportFile& report, qint16 customerID);
// The numbered heading, then "CustInfo.html" or "SiteInfo.html".
void WriteCustomerSection(ReportFile& report, qint16 number, qint16 customerID);
void WriteSiteSection(ReportFile& report, qint16 number, qint16 siteID);
void WritePageBreak(ReportFile& report);

// The attachment request of a measured-approach measure at a submittal level.
QString GetAttachmentText(qint32 level);

// Where a preview of a report is written: the user's data folder, the file
// name made safe ("Plant A-Application.html"). The folder is made when needed.
QString ReportPreviewPath(const QString& fileName);
// The name a report in folder gives the logo beside it: "VornLogo.gif" where
// no file of that name stands or where it is the program's logo, else the
// first of "VornLogo-1.gif", "VornLogo-2.gif" ... of which the same holds,
// so that the logo never meets a file of the user's.
QString ReportLogoName(const QString& folder);
// Writes the programme year's logo beside a report (its pages show it)
// under ReportLogoName, where no file of that name stands yet; a file that
// stands there is never replaced nor written into. False when the logo is
// not there afterwards.
bool CopyReportLogo(const QString& reportPath);
