#include "incentives/MeasureReport.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/IncentiveFuncs.h"
#include "incentives/ReportFuncs.h"

#include <QStringList>

namespace {

// The templates of a measure that is not computed by engineering
// calculations, by type; lighting (1, 11) with other methods and boilers are
// chosen apart.
QString MeasureTemplate(qint16 type, qint16 method)
{
    const bool referenceTables = method == 1;
    switch (type) {
    case 1:
    case 11:
        return QStringLiteral("CSLighting.html");
    case 2:
        return referenceTables ? QStringLiteral("CSHVAC.html") : QStringLiteral("MSHVAC.html");
    case 3:
        return referenceTables ? QStringLiteral("CSVSD.html") : QStringLiteral("MSVSD.html");
    case 5:
        return QStringLiteral("MSPVSD.html");
    case 6:
        return QStringLiteral("MSInjMold.html");
    case 7:
        return QStringLiteral("MSMotors.html");
    case 8:
        return referenceTables ? QStringLiteral("CSAirComp.html") : QStringLiteral("MSAirComp.html");
    case 9:
        return QStringLiteral("MSEcono.html");
    case 10:
        return QStringLiteral("MSDairyPump.html");
    case 12:
        return QStringLiteral("MSCoolRoof.html");
    default:
        return QString();
    }
}

QString BoilerTemplate(qint16 measureID)
{
    if (ProgramYear > 2002) {
        switch (LookupInt(QStringLiteral("Application"), QStringLiteral("BoilerDetail"),
                          QStringLiteral("ID=%1").arg(measureID), -1)) {
        case 1:
            return QStringLiteral("MSBoilerProcess.html");
        case 2:
            return QStringLiteral("MSBoilerEcon.html");
        default:
            return QStringLiteral("MSBoilerSpace.html");
        }
    }
    const qint16 application = LookupInt(QStringLiteral("Application"), QStringLiteral("BoilerMeasure"),
                                         QStringLiteral("ID=%1").arg(measureID), -1);
    return application == 1 ? QStringLiteral("MSBoiler.html") : QStringLiteral("MSBoilerDHW.html");
}

// Types whose 2001 section carries the peak demand template.
bool HasPeakTemplate(qint16 type)
{
    switch (type) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
        return true;
    default:
        return false;
    }
}

void WriteCostTable(ReportFile& report, qint16 measureID)
{
    const QStringList lines = {
        QStringLiteral("<p align=\"Center\"><font size=\"3\"><b>Cost of Measure</b></font></p>"),
        QStringLiteral("<table border=\"0\" width=\"100%\">"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td width=\"164\" align=\"right\" nowrap valign=\"top\"><font size=\"2\"></font></td>"),
        QStringLiteral("<td width=\"3%\" align=\"right\" nowrap valign=\"top\"></td>"),
        QStringLiteral("<td width=\"25%\" align=\"left\" valign=\"top\"><font size=\"2\"></font></td>"),
        QStringLiteral("<td width=\"164\" align=\"right\" nowrap valign=\"top\"><font size=\"2\"><strong>Total Cost of "
                       "Measure</strong></font></td>"),
        QStringLiteral("<td width=\"3%\" align=\"right\" nowrap valign=\"top\"></td>"),
        QStringLiteral("<td align=\"left\" valign=\"top\"><font size=\"2\">") + FormatMoney(GetMeasureCost(measureID))
            + QStringLiteral("</font></td>"),
        QStringLiteral("</tr>"),
        QStringLiteral("</table>"),
    };
    for (const QString& line : lines)
        report.WriteLine(line);
}

QString ProgrammeNote(qint16 type)
{
    if (type == 12)
        return QStringLiteral(
            "The installation of a Cool Roof on an existing building is eligible for Vorn incentives. The Cool Roof "
            "can be installed on an existing roof or installed as part of a renovation project involving the roof. "
            "Cool Roof installed as part of a new construction project are not eligible. Sites with Service "
            "Agreements less than 500 kW are required to apply to the Quillar Program. Contact the Utility "
            "Administer for more information.");
    return QStringLiteral("This measure may be considered ineligible as it is included in the Quillar program");
}

// Copies a template of the row-table dialect (the bill and lighting tables):
// lines after BEGIN unchanged, up to a line that trims to END. The rows of
// its loop blocks are not written yet; the blocks are skipped whole.
void CopyRowTableTemplate(ReportFile& report, const QString& templateName)
{
    TemplateReader in(templateName);
    QString line;
    bool begun = false;
    while (!begun && in.ReadLine(line))
        begun = line.contains(QStringLiteral("<!-- BEGIN -->"));
    if (!begun)
        return;
    while (in.ReadLine(line)) {
        const QString trimmed = line.trimmed();
        if (trimmed == QLatin1String("<!-- END -->"))
            return;
        if (trimmed == QLatin1String("<!-- LOOP -->")) {
            while (in.ReadLine(line) && line.trimmed() != QLatin1String("<!-- END LOOP -->")) {
            }
            continue;
        }
        report.WriteLine(line);
    }
}

} // namespace

void WriteMeasureSection(ReportFile& report, qint16 number, qint16 measureID)
{
    report.Write(QStringLiteral("<p align='center' style='page-break-before: always'><font size='3'>"));
    report.Write(QStringLiteral("<b>MEASURE #") + QString::number(number) + QStringLiteral(" SUMMARY INFORMATION</b>"));
    report.WriteLine(QStringLiteral("</font></p>"));

    const qint16 type = GetMeasureTypeID(measureID);
    const qint16 method = GetMeasureCalcMethodID(measureID);
    if (method == 3) {
        WriteTemplate(report, QStringLiteral("GeneralSavings.html"), measureID);
        if (ProgramYear == 2001 && GetGeneralMeasureLoadUnits(measureID) != 1)
            WriteTemplate(report, QStringLiteral("Peak.html"), measureID);
    } else {
        if ((type == 1 || type == 11) && method != 1)
            WriteLightingTables(report, measureID, type);
        else if (type == 4)
            WriteTemplate(report, BoilerTemplate(measureID), measureID);
        else if (const QString name = MeasureTemplate(type, method); !name.isEmpty())
            WriteTemplate(report, name, measureID);
        if (ProgramYear == 2001 && HasPeakTemplate(type))
            WriteTemplate(report, QStringLiteral("Peak.html"), measureID);
    }

    if (SubmittalLevel == 4)
        WriteTemplate(report, QStringLiteral("LoadVer.html"), measureID);

    if (AppMode == 3) {
        report.WriteLine(QStringLiteral("<p align='center'><font size='3'>If Submitting application forms attach to Form "
                                        "2.</font></p>"));
    } else {
        WriteCostTable(report, measureID);
        const bool noteType = type != 0 && type != 8 && type != 9 && type != 10;
        if (ProjectType != 2 && noteType && ProgramYear > 2002)
            report.WriteLine(QStringLiteral("<p align='center'><font size='2'><i>") + ProgrammeNote(type)
                             + QStringLiteral("</i></font></p>"));
        if (GetMeasureApproach(measureID) == 2 && ProgramYear == 2001) {
            WritePageBreak(report);
            report.WriteLine(QStringLiteral("<p align='center'><font size='3'>") + GetAttachmentText(SubmittalLevel)
                             + QStringLiteral("</font></p>"));
            WritePageBreak(report);
        }
    }

    if (type == 1 && FailsComprehensiveLighting(GetMeasureProjectID(measureID)))
        report.WriteLine(QStringLiteral("<p align='center'><font size='3'><strong>This measure has not met the "
                                        "comprehensive lighting requirements.</strong></font></p>"));
}

void WriteLightingTables(ReportFile& report, qint16 measureID, qint16 measureType)
{
    const bool controls = measureType == 11;
    WriteTemplate(report, controls ? QStringLiteral("MSLightingControl1.html") : QStringLiteral("MSLighting1.html"),
                  measureID);
    CopyRowTableTemplate(report,
                         controls ? QStringLiteral("MSLightingControl2.html") : QStringLiteral("MSLighting2.html"));
    WriteTemplate(report, controls ? QStringLiteral("MSLightingControl3.html") : QStringLiteral("MSLighting3.html"),
                  measureID);
}

void WriteBillTable(ReportFile& report, const QString& templateName, qint16 projectID)
{
    Q_UNUSED(projectID);
    CopyRowTableTemplate(report, templateName);
}
