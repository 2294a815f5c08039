#include "incentives/MeasureReport.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/BoilerRules.h"
#include "incentives/IncentiveFuncs.h"
#include "incentives/ReportFuncs.h"
#include "shell/Utils.h"

#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

namespace {

// The templates of a measure that is not computed by engineering
// calculations, by type; lighting (1, 11) with other methods and boilers are
// chosen apart.
QString MeasureTemplate(qint16 type, qint16 method)
{
    const bool referenceTables = method == 1;
    switch (type) {
    case 1:
    case 11: return QStringLiteral("CSLighting.html");
    case 2: return referenceTables ? QStringLiteral("CSHVAC.html") : QStringLiteral("MSHVAC.html");
    case 3: return referenceTables ? QStringLiteral("CSVSD.html") : QStringLiteral("MSVSD.html");
    case 5: return QStringLiteral("MSPVSD.html");
    case 6: return QStringLiteral("MSInjMold.html");
    case 7: return QStringLiteral("MSMotors.html");
    case 8: return referenceTables ? QStringLiteral("CSAirComp.html") : QStringLiteral("MSAirComp.html");
    case 9: return QStringLiteral("MSEcono.html");
    case 10: return QStringLiteral("MSDairyPump.html");
    case 12: return QStringLiteral("MSCoolRoof.html");
    default: return QString();
    }
}

QString BoilerTemplate(qint16 measureID)
{
    if (ProgramYear > 2002) {
        switch (LookupInt(QStringLiteral("Application"), QStringLiteral("BoilerDetail"),
                          QStringLiteral("ID=%1").arg(measureID), -1)) {
        case 1: return QStringLiteral("MSBoilerProcess.html");
        case 2: return QStringLiteral("MSBoilerEcon.html");
        default: return QStringLiteral("MSBoilerSpace.html");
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
    case 10: return true;
    default: return false;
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

const QString kLoopLine = QStringLiteral("<!-- LOOP -->");
const QString kEndLoopLine = QStringLiteral("<!-- END LOOP -->");
const QString kEndLine = QStringLiteral("<!-- END -->");

// Reads on to the line after the first one holding the BEGIN marker; false
// when the file has none.
bool SkipToBegin(TemplateReader& in)
{
    QString line;
    while (in.ReadLine(line))
        if (line.contains(QStringLiteral("<!-- BEGIN -->")))
            return true;
    return false;
}

// The lines of a block up to (not including) the line that trims to END LOOP.
QStringList ReadBlock(TemplateReader& in)
{
    QStringList block;
    QString line;
    while (in.ReadLine(line) && line.trimmed() != kEndLoopLine)
        block << line;
    return block;
}

// The first token of a line replaced by value(name): the name runs from
// after the first "**" to the next "**", and has two characters at least.
// A line without such a token stays as it is.
QString ReplaceFirstToken(const QString& line, const std::function<QString(const QString&)>& value)
{
    const qsizetype open = line.indexOf(QStringLiteral("**"));
    if (open < 0)
        return line;
    const qsizetype close = line.indexOf(QStringLiteral("**"), open + 4);
    if (close < 0)
        return line;
    return line.left(open) + value(line.mid(open + 2, close - open - 2)) + line.mid(close + 2);
}

double QueryNumber(const QString& sql, const QVariantList& params)
{
    ado::Recordset rs;
    rs.Open(sql, WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, params);
    return rs.Eof() ? 0.0 : SafeCDbl(rs[0].Value());
}

QString PlainText(const QVariant& value)
{
    return HtmlEscape(SafeCStr(value).trimmed());
}

// A number as stored, with its decimals, grouped as every printed figure
// ("6,000" fixtures beside "3,650.0" hours); a value that is no number as text.
QString CountText(const QVariant& value)
{
    double number = 0;
    if (!ValueToNumber(value, number))
        return PlainText(value);
    return Format(number, QStringLiteral("#,##0.##########"));
}

// The catalogue text of a fixture attribute ID; empty without a row.
QString CatalogueText(const QVariant& id)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT Description FROM LightingTableDefs WHERE ID = ?"), WorkingConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly, {SafeCInt(id)});
    return rs.Eof() ? QString() : PlainText(rs[0].Value());
}

// A column of a line item's custom row; empty without the row. table and
// column come from the fixed lists below.
QString CustomText(const QString& table, const QString& column, ado::Recordset& row)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT \"%1\" FROM %2 WHERE ID = ? AND LineItem = ?").arg(column, table), WorkingConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly,
            {SafeCInt(row[QStringLiteral("ID")].Value()), SafeCInt(row[QStringLiteral("LineItem")].Value())});
    return rs.Eof() ? QString() : PlainText(rs[0].Value());
}

const QString kWholeAmount = QStringLiteral("###,##0");
const QString kBillMoney = QStringLiteral("$###,##0.00");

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
    // A measured measure's M&V plan, as written on its two plan sheets.
    if (AppMode != 3 && GetMeasureApproach(measureID) == 2)
        WriteTemplate(report, QStringLiteral("MnVPlan.html"), measureID);

    // The warning of an undersized space-heating boiler (from 2003).
    auto writeBoilerWarning = [&] {
        if (type != 4 || ProgramYear <= 2002)
            return;
        const QString warning = GetBoilerSizeWarning(measureID);
        if (!warning.isEmpty())
            report.WriteLine(QStringLiteral("<p align='center'><font size='2'><i>") + HtmlEscape(warning)
                             + QStringLiteral("</i></font></p>"));
    };
    if (AppMode == 3) {
        writeBoilerWarning();
        report.WriteLine(
            QStringLiteral("<p align='center'><font size='3'>If Submitting application forms attach to Form "
                           "2.</font></p>"));
    } else {
        WriteCostTable(report, measureID);
        writeBoilerWarning();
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

    if (type == 1 && report.ProjectFailsComprehensiveLighting(GetMeasureProjectID(measureID)))
        report.WriteLine(QStringLiteral("<p align='center'><font size='3'><strong>This measure has not met the "
                                        "comprehensive lighting requirements.</strong></font></p>"));
}

void WriteLightingTables(ReportFile& report, qint16 measureID, qint16 measureType)
{
    const bool controls = measureType == 11;
    WriteTemplate(report, controls ? QStringLiteral("MSLightingControl1.html") : QStringLiteral("MSLighting1.html"),
                  measureID);
    TemplateReader in(report,
                      controls ? QStringLiteral("MSLightingControl2.html") : QStringLiteral("MSLighting2.html"));
    if (SkipToBegin(in)) {
        QString line;
        while (in.ReadLine(line)) {
            const QString trimmed = line.trimmed();
            if (trimmed == kEndLine)
                break;
            if (trimmed != kLoopLine) {
                report.WriteLine(line);
                continue;
            }
            const QStringList block = ReadBlock(in);
            ado::Recordset items;
            items.Open(controls ? QStringLiteral("SELECT * FROM LightingControlDetail WHERE ID = ? ORDER BY LineItem")
                                : QStringLiteral("SELECT * FROM LightingDetail WHERE ID = ? ORDER BY LineItem"),
                       WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {measureID});
            for (; !items.Eof(); items.MoveNext())
                for (const QString& blockLine : block)
                    report.WriteLine(!blockLine.contains(QStringLiteral("**")) ? blockLine
                                     : controls ? ExpandLightingControlRowToken(blockLine, items)
                                                : ExpandLightingRowToken(blockLine, items));
        }
    }
    WriteTemplate(report, controls ? QStringLiteral("MSLightingControl3.html") : QStringLiteral("MSLighting3.html"),
                  measureID);
}

QString ExpandLightingRowToken(const QString& line, ado::Recordset& row)
{
    static const QStringList counts = {"LineItem", "NumFixturesE", "NumFixturesP"};
    static const QStringList amounts = {"WattsPerFixE", "OpHoursE", "WattsPerFixP", "OpHoursP"};
    static const QStringList texts = {"LampTypeE", "LampLengthE", "BallastTypeE", "LampsPerFixE", "WattsPerLampE",
                                      "LampTypeP", "LampLengthP", "BallastTypeP", "LampsPerFixP", "WattsPerLampP"};
    const bool customE = SafeCInt(row[QStringLiteral("LampTypeIDE")].Value()) == 999;
    const bool customP = SafeCInt(row[QStringLiteral("LampTypeIDP")].Value()) == 999;
    // A line with a custom fixture prints its figures as a catalogue line
    // does: the counts grouped, and the watts and hours that its savings use.
    return ReplaceFirstToken(line, [&](const QString& name) -> QString {
        if (counts.contains(name))
            return CountText(row[name].Value());
        if (amounts.contains(name))
            return Format(SafeCDbl(row[name].Value()), QStringLiteral("###,##0.0"));
        if (texts.contains(name)) {
            const bool existingSide = name.endsWith(QLatin1Char('E'));
            if (existingSide ? customE : customP)
                return CustomText(QStringLiteral("LightingDetailCustom"), name, row);
            // The ID column: "ID" before the side letter (LampTypeE -> LampTypeIDE).
            return CatalogueText(row[name.left(name.size() - 1) + QStringLiteral("ID") + name.right(1)].Value());
        }
        return QString();
    });
}

QString ExpandLightingControlRowToken(const QString& line, ado::Recordset& row)
{
    static const QStringList counts = {"LineItem", "NumFixtures", "WattsPerFix"};
    static const QStringList texts = {"LampType", "LampLength", "BallastType", "LampsPerFix", "WattsPerLamp"};
    const bool custom = SafeCInt(row[QStringLiteral("LampTypeID")].Value()) == 999;
    return ReplaceFirstToken(line, [&](const QString& name) -> QString {
        // The figures of a line with a custom fixture as a catalogue line's.
        if (counts.contains(name))
            return CountText(row[name].Value());
        if (texts.contains(name))
            return custom ? CustomText(QStringLiteral("LightingControlDetailCustom"), name, row)
                          : CatalogueText(row[name + QStringLiteral("ID")].Value());
        return QString();
    });
}

namespace {

// The pattern a numeric bill token is printed by, in a measure row and in a
// totals row: whole kWh and therms, or dollars.
QString BillPattern(const QString& name)
{
    static const QStringList savings = {"InstIncentive", "InstIncentiveTherm", "Y1Incentive", "Y1IncentiveTherm"};
    return savings.contains(name) ? kWholeAmount : kBillMoney;
}

// The stage whose figures a token prints: the first year for "Y1…", the
// installation for "Inst…", none (the table's own) for any other.
std::optional<bool> TokenIsFirstYear(const QString& name)
{
    if (name.startsWith(QLatin1String("Y1")))
        return true;
    if (name.startsWith(QLatin1String("Inst")))
        return false;
    return std::nullopt;
}

// The figure of a numeric bill token in a line of its stage's figures, or in
// their Totals row; false for any other token, and for the first-year
// incentive of a measure without a first-year row (its cell stays empty).
bool BillFigure(const QString& name, const StageLine* line, const StageTotals& totals, double& figure)
{
    const StageTotals& row = line ? *line : totals;
    const auto pick = [&](double StageTotals::*which) {
        figure = row.*which;
        return true;
    };
    if (name == QLatin1String("InstIncentive") || name == QLatin1String("Y1Incentive"))
        return pick(&StageTotals::kWh);
    if (name == QLatin1String("InstIncentiveTherm") || name == QLatin1String("Y1IncentiveTherm"))
        return pick(&StageTotals::therms);
    if (name == QLatin1String("InstIncentiveEarned"))
        return pick(&StageTotals::incentive);
    if (name == QLatin1String("Y1IncentiveEarned")) {
        // Nothing for a measure without its first-year row.
        if (line && !line->stageRow)
            return false;
        return pick(&StageTotals::incentive);
    }
    if (name == QLatin1String("InstDemandIncentive"))
        return pick(&StageTotals::demandIncentive);
    if (name == QLatin1String("CostofMeasure"))
        return pick(&StageTotals::cost);
    return false;
}

// The name of a line's first token; empty without one.
QString FirstTokenName(const QString& line)
{
    QString name;
    ReplaceFirstToken(line, [&name](const QString& token) {
        name = token;
        return QString();
    });
    return name;
}

} // namespace

BillFigures::BillFigures(qint16 projectID, bool firstYear) : m_projectID(projectID), m_firstYear(firstYear)
{
    // The lines the table prints, with their rates.
    if (firstYear)
        m_year1 = GetY1Figures(projectID, StageRates::Read);
    else
        m_installation = GetInstallFigures(projectID, StageRates::Read);
}

const StageFigures& BillFigures::Lines() const
{
    return m_firstYear ? *m_year1 : *m_installation;
}

const StageFigures& BillFigures::Of(const QString& token)
{
    const bool firstYear = TokenIsFirstYear(token).value_or(m_firstYear);
    std::optional<StageFigures>& figures = firstYear ? m_year1 : m_installation;
    if (!figures)
        figures = firstYear ? GetY1Figures(m_projectID) : GetInstallFigures(m_projectID);
    return *figures;
}

void WriteBillTable(ReportFile& report, const QString& templateName, qint16 projectID)
{
    TemplateReader in(report, templateName);
    if (!SkipToBegin(in))
        return;
    std::optional<BillFigures> figures;
    QString line;
    while (in.ReadLine(line)) {
        const QString trimmed = line.trimmed();
        if (trimmed == kEndLine)
            return;
        if (trimmed != kLoopLine) {
            report.WriteLine(line);
            continue;
        }
        // The totals query: a comment over one or more lines.
        if (!in.ReadLine(line))
            return;
        line.remove(QStringLiteral("<!--"));
        QString query;
        bool complete = true;
        while (complete && !line.contains(QStringLiteral("-->"))) {
            query += line.trimmed() + QLatin1Char(' ');
            complete = in.ReadLine(line);
        }
        if (!complete)
            return;
        line.remove(QStringLiteral("-->"));
        query += line.trimmed();
        query.replace(QStringLiteral("XX"), QString::number(projectID));
        const QStringList body = ReadBlock(in);

        // The stage's figures: the first year's when the block prints a
        // first-year figure, else the installation's.
        bool firstYear = false;
        for (const QString& bodyLine : body)
            firstYear = firstYear || TokenIsFirstYear(FirstTokenName(bodyLine)).value_or(false);
        if (!figures || figures->FirstYear() != firstYear)
            figures.emplace(projectID, firstYear);

        // One row per line of the stage's figures, then the totals rows.
        for (qsizetype index = 0; index < figures->Lines().lines.size(); ++index)
            for (const QString& bodyLine : body)
                report.WriteLine(bodyLine.contains(QStringLiteral("**")) ? ExpandBillRowToken(bodyLine, *figures, index)
                                                                         : bodyLine);
        ado::Recordset totalsRows;
        OpenTemplateQuery(totalsRows, query);
        for (; !totalsRows.Eof(); totalsRows.MoveNext())
            for (const QString& bodyLine : body)
                report.WriteLine(bodyLine.contains(QStringLiteral("**"))
                                     ? ExpandBillTotalsToken(bodyLine, totalsRows, *figures)
                                     : bodyLine);
    }
}

QString ExpandBillRowToken(const QString& line, BillFigures& figures, qsizetype index)
{
    return ReplaceFirstToken(line, [&](const QString& name) -> QString {
        const StageLine& measure = figures.Lines().lines.at(index);
        if (name == QLatin1String("Measure#"))
            return QString::number(index + 1);
        if (name == QLatin1String("Type"))
            return HtmlEscape(measure.typeName);
        if (name == QLatin1String("Rate"))
            return Format(measure.rate, kBillMoney) + (measure.gas ? QStringLiteral("/Therm") : QStringLiteral("/kWh"));
        double figure = 0;
        const StageFigures& stage = figures.Of(name);
        return BillFigure(name, &stage.lines.at(index), stage.totals, figure) ? Format(figure, BillPattern(name))
                                                                              : QString();
    });
}

QString ExpandBillTotalsToken(const QString& line, ado::Recordset& totalsRow, BillFigures& figures)
{
    return ReplaceFirstToken(line, [&](const QString& name) -> QString {
        if (name == QLatin1String("Measure#"))
            return QStringLiteral("Totals");
        if (name == QLatin1String("Type") || name == QLatin1String("Rate"))
            return QStringLiteral(" ");
        double figure = 0;
        if (!BillFigure(name, nullptr, figures.Of(name).totals, figure))
            return QString();
        // The totals query names the totals its block prints; each is the
        // Totals row of the stage's figures, the sum of the measure rows
        // printed above it.
        if (!totalsRow.HasField(name))
            throw ReportError(QStringLiteral("The totals query of the bill table has no column %1.").arg(name));
        return Format(figure, BillPattern(name));
    });
}

double GetYear1SavedKWh(qint16 measureID)
{
    return QueryNumber(QStringLiteral("SELECT SavedKWh FROM Year1Measure WHERE ID = ?"), {measureID});
}

double GetYear1SavedTherm(qint16 measureID)
{
    return QueryNumber(QStringLiteral("SELECT SavedTherm FROM Year1Measure WHERE ID = ?"), {measureID});
}
