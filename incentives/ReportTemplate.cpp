#include "incentives/ReportTemplate.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/IncentiveFuncs.h"
#include "incentives/MnVSampleSize.h"
#include "incentives/StageFigures.h"
#include "shell/Utils.h"
#include "shell/Version.h"
#include "sys/System.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kBeginMarker = QStringLiteral("<!-- BEGIN -->");
const QString kEndMarker = QStringLiteral("<!-- END -->");
const QString kLoopMarker = QStringLiteral("<!-- LOOP -->");
const QString kEndLoopMarker = QStringLiteral("<!-- END LOOP -->");
const QString kTokenDelimiter = QStringLiteral("**");
const QString kQueryDelimiter = QStringLiteral("@@");
const QString kRecordIDMark = QStringLiteral("XX");
// A blank to fill in by hand where an amount cannot be given.
const QString kHandwritingBlank = QStringLiteral("__________________");

// Leading and trailing space characters removed (only spaces count as blanks).
QString TrimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// A line as the first pass leaves it: each character marked as the
// template's own or as put in by a token.
struct MarkedLine {
    QString text;
    QByteArray own;
    void Own(QStringView part)
    {
        text += part;
        own.append(part.size(), '\1');
    }
    void Value(const QString& part)
    {
        text += part;
        own.append(part.size(), '\0');
    }
};

// A template statement with its record ID: where every record mark stands
// alone after a comparison (ID = XX), the marks become one bound parameter,
// so that the statement's text, and its prepared form, serve every record;
// otherwise (a mark in a quoted text or a name, in a select list, after ORDER
// BY) the number is written in, as the template language has it.
struct RecordStatement {
    QString sql;
    QVariantList params;
};

// The statement with its record marks as one parameter (?1), or empty when
// a mark stands anywhere but alone after a comparison.
QString BoundForm(const QString& sql)
{
    auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    const qsizetype n = sql.size();
    const qsizetype mark = kRecordIDMark.size();
    QList<qsizetype> marks;
    QChar quote; // the end of the quoted text, name or comment the scan is in
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        const bool markHere = i + mark <= n && QStringView(sql).mid(i, mark) == kRecordIDMark;
        if (!quote.isNull()) {
            if (markHere)
                return QString();
            if (c == quote && (quote != QLatin1Char('*') || (i + 1 < n && sql.at(i + 1) == QLatin1Char('/'))))
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            quote = c == QLatin1Char('[') ? QLatin1Char(']') : c;
        } else if (i + 1 < n
                   && ((c == QLatin1Char('-') && sql.at(i + 1) == QLatin1Char('-'))
                       || (c == QLatin1Char('/') && sql.at(i + 1) == QLatin1Char('*')))) {
            quote = c == QLatin1Char('-') ? QLatin1Char('\n') : QLatin1Char('*');
            ++i;
        } else if (markHere) {
            const bool alone =
                (i == 0 || !isNameChar(sql.at(i - 1))) && (i + mark >= n || !isNameChar(sql.at(i + mark)));
            qsizetype before = i - 1;
            while (before >= 0 && sql.at(before).isSpace())
                --before;
            const bool compared = before >= 0
                                  && (sql.at(before) == QLatin1Char('=') || sql.at(before) == QLatin1Char('<')
                                      || sql.at(before) == QLatin1Char('>'));
            if (!alone || !compared)
                return QString();
            marks << i;
            i += mark - 1;
        }
    }
    QString bound;
    qsizetype from = 0;
    for (qsizetype at : marks) {
        bound += QStringView(sql).mid(from, at - from);
        bound += QStringLiteral("?1");
        from = at + mark;
    }
    bound += QStringView(sql).mid(from);
    return bound;
}

RecordStatement WithRecordID(const QString& sql, qint16 recordID)
{
    if (!sql.contains(kRecordIDMark))
        return {sql, {}};
    // The same template statement comes again for every record: its form is
    // worked out once.
    static QHash<QString, QString> known;
    auto it = known.constFind(sql);
    if (it == known.constEnd()) {
        if (known.size() >= 2000)
            known.clear();
        it = known.insert(sql, BoundForm(sql));
    }
    if (it->isEmpty())
        return {QString(sql).replace(kRecordIDMark, QString::number(recordID)), {}};
    return {*it, {QVariant(static_cast<int>(recordID))}};
}

// The first value of a template statement with its column type; false when
// the statement cannot run or returns no row.
bool QueryFirstValue(const QString& sql, QVariant& value, int& type, const QVariantList& params = {})
{
    ado::Recordset rs;
    OpenTemplateQuery(rs, sql, params);
    if (rs.Eof() || rs.FieldCount() == 0)
        return false;
    ado::Field& field = rs.Fields(0);
    value = field.Value();
    type = field.Type();
    return true;
}

QString FieldTokenValue(const QStringList& parts, const QString& condition)
{
    try {
        QString sql = QStringLiteral("SELECT ") + parts.at(1) + QStringLiteral(" FROM ") + parts.at(0);
        QVariantList params;
        // The record's own condition (ID=n) is bound, so one statement serves
        // every record; not after template text that could hide it (a
        // comment, a second statement, a parameter of its own).
        static const QRegularExpression recordCondition(QStringLiteral("^ID=(-?\\d+)$"));
        static const QRegularExpression hiding(QStringLiteral("--|/\\*|;|\\?"));
        const QRegularExpressionMatch record = recordCondition.match(condition);
        if (record.hasMatch() && !hiding.match(sql).hasMatch()) {
            sql += QStringLiteral(" WHERE ID=?");
            params << record.captured(1).toInt();
        } else if (!condition.trimmed().isEmpty()) {
            sql += QStringLiteral(" WHERE ") + condition;
        }
        QVariant value;
        int type = 0;
        if (!QueryFirstValue(sql, value, type, params))
            return QString();
        return RenderTokenValue(value, type, parts.mid(2), TokenKind::Field);
    } catch (const ado::DbError& e) {
        if (e.LimitReached())
            throw; // stops the report
        return QString();
    } catch (const std::exception&) {
        return QString();
    }
}

QString QueryTokenValue(const QString& content, qint16 recordID)
{
    try {
        const QStringList parts = content.split(QLatin1Char('|'));
        const RecordStatement statement = WithRecordID(parts.at(0), recordID);
        QVariant value;
        int type = 0;
        if (!QueryFirstValue(statement.sql, value, type, statement.params))
            return QString();
        return RenderTokenValue(value, type, parts.mid(1), TokenKind::Query);
    } catch (const ado::DbError& e) {
        if (e.LimitReached())
            throw; // stops the report
        return QString();
    } catch (const std::exception&) {
        return QString();
    }
}

// The first pass into a marked line; false when a keyword empties the line.
bool FirstPass(const QString& line, const QString& condition, MarkedLine& out)
{
    qsizetype pos = 0;
    for (;;) {
        const qsizetype open = line.indexOf(kTokenDelimiter, pos);
        if (open < 0) {
            out.Own(QStringView(line).mid(pos));
            return true;
        }
        out.Own(QStringView(line).mid(pos, open - pos));
        const qsizetype close = line.indexOf(kTokenDelimiter, open + 2);
        if (close < 0) {
            out.Own(QStringView(line).mid(open));
            return true;
        }
        const QStringList parts = line.mid(open + 2, close - open - 2).split(QLatin1Char('|'));
        if (parts.size() == 1) {
            bool emptyLine = false;
            const QString value = KeywordValue(parts.at(0), condition, &emptyLine);
            if (emptyLine) {
                out = MarkedLine();
                return false;
            }
            out.Value(value);
        } else {
            out.Value(FieldTokenValue(parts, condition));
        }
        pos = close + 2;
    }
}

// The next query delimiter at or after `from` whose two characters are both
// the template's own; -1 when none.
qsizetype NextOwnDelimiter(const MarkedLine& line, qsizetype from)
{
    for (qsizetype i = line.text.indexOf(kQueryDelimiter, from); i >= 0;
         i = line.text.indexOf(kQueryDelimiter, i + 1)) {
        if (line.own.at(i) && line.own.at(i + 1))
            return i;
    }
    return -1;
}

QString SecondPass(const MarkedLine& line, qint16 recordID)
{
    QString out;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype open = NextOwnDelimiter(line, pos);
        if (open < 0) {
            out += QStringView(line.text).mid(pos);
            return out;
        }
        out += QStringView(line.text).mid(pos, open - pos);
        const qsizetype close = NextOwnDelimiter(line, open + 2);
        if (close < 0) {
            out += QStringView(line.text).mid(open);
            return out;
        }
        // Text a first-pass token put in never becomes part of a statement:
        // such a query token gives nothing.
        const bool allOwn = !line.own.mid(open + 2, close - open - 2).contains('\0');
        if (allOwn)
            out += QueryTokenValue(line.text.mid(open + 2, close - open - 2), recordID);
        pos = close + 2;
    }
}

QString ConditionOf(qint16 recordID)
{
    return QStringLiteral("ID=") + QString::number(recordID);
}

// ---------------------------------------------------------------- stage lines

} // namespace

// The lines of the installation and the first year, by measure, of every
// project of the working database (it holds the open project).
struct StageLines {
    QHash<qint16, StageLine> installation;
    QHash<qint16, StageLine> firstYear;
};

namespace {

StageLines ReadStageLines()
{
    QList<qint16> projects;
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT DISTINCT ProjectID FROM ProjectMeasure ORDER BY ProjectID"), WorkingConnection,
                ado::adOpenForwardOnly, ado::adLockReadOnly);
        for (; !rs.Eof(); rs.MoveNext())
            projects << SafeCInt(rs.Fields(0).Value());
        rs.Close();
    }
    StageLines lines;
    for (const qint16 projectID : std::as_const(projects)) {
        for (const StageLine& line : GetInstallFigures(projectID).lines)
            lines.installation.insert(line.measureID, line);
        for (const StageLine& line : GetY1Figures(projectID).lines)
            lines.firstYear.insert(line.measureID, line);
    }
    return lines;
}

// The stage lines of the template statement that runs; none between statements.
const StageLines* g_stageLines = nullptr;

class StageLinesInUse {
public:
    explicit StageLinesInUse(const StageLines* lines) : m_outer(g_stageLines) { g_stageLines = lines; }
    ~StageLinesInUse() { g_stageLines = m_outer; }
    StageLinesInUse(const StageLinesInUse&) = delete;
    StageLinesInUse& operator=(const StageLinesInUse&) = delete;

private:
    const StageLines* m_outer;
};

// STAGE(stage, figure, measure ID) of a template statement.
QVariant StageFigureOf(const QString& stage, const QString& figure, const QVariant& measure)
{
    if (!g_stageLines)
        return QVariant();
    const QHash<qint16, StageLine>* lines = nullptr;
    if (stage.compare(QLatin1String("Installation"), Qt::CaseInsensitive) == 0)
        lines = &g_stageLines->installation;
    else if (stage.compare(QLatin1String("FirstYear"), Qt::CaseInsensitive) == 0)
        lines = &g_stageLines->firstYear;
    else
        return QVariant();
    const auto line = lines->constFind(SafeCInt(measure));
    if (line == lines->constEnd() || (lines == &g_stageLines->firstYear && !line->stageRow))
        return QVariant();
    static const struct {
        const char* name;
        double StageTotals::*figure;
    } figures[] = {{"kW", &StageTotals::kW},
                   {"kWh", &StageTotals::kWh},
                   {"Therms", &StageTotals::therms},
                   {"Incentive", &StageTotals::incentive},
                   {"Cost", &StageTotals::cost}};
    for (const auto& f : figures)
        if (figure.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return (*line).*f.figure;
    return QVariant();
}

// ---------------------------------------------------------------- keywords

using KeywordRoutine = std::function<QString(qint16 recordID)>;

QString Money(double amount)
{
    return FormatMoney(amount);
}

// A customer keyword: the amount of the customer's project, or the blank for
// handwriting (or nothing) when that project has more than one customer.
KeywordRoutine CustomerAmount(std::function<double(qint16)> amount, bool nothingForSeveral = false)
{
    return [amount, nothingForSeveral](qint16 customerID) {
        const qint16 projectID = GetCustomerProjectID(customerID);
        if (CountProjectCustomers(projectID) > 1)
            return nothingForSeveral ? QString() : kHandwritingBlank;
        return Money(amount(projectID));
    };
}

KeywordRoutine ProjectAmount(std::function<double(qint16)> amount)
{
    return [amount](qint16 projectID) { return Money(amount(projectID)); };
}

// The adjustment total of a stage's summary: in 2001 the limit's adjustment
// (zero or negative, added), in later years the deductions (positive).
double StatementAdjustments(const IncentiveStatement& statement)
{
    return ProgramYear == 2001 ? statement.limitAdjustment : statement.Deductions();
}

// The note of a stage's summary when an adjustment was cut to the incentive
// left before it; nothing otherwise.
QString LimitNote(const IncentiveStatement& statement)
{
    if (!statement.limited)
        return QString();
    return QStringLiteral("The adjustments were limited to the incentive before them: an incentive payment is never "
                          "below $0.00.");
}

// A figure of the Totals row of the application's measure summary, shown
// with the pattern of its column.
KeywordRoutine ApplicationTotal(double StageTotals::*figure, const QString& pattern)
{
    return [figure, pattern](qint16 projectID) {
        return Format(GetApplicationFigures(projectID).totals.*figure, pattern);
    };
}

double FullPreBonusOfYear(qint16 projectID)
{
    return ProgramYear == 2001 ? GetFullPreBonus(projectID, true) : GetProjectIncentiveTotal(projectID);
}

const QHash<QString, KeywordRoutine>& Keywords()
{
    static const QHash<QString, KeywordRoutine> table = {
        {QStringLiteral("CURRENT DATE"),
         [](qint16) { return QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy")); }},
        {QStringLiteral("SUBMITTAL LEVEL"),
         [](qint16) {
             if (SubmittalLevel == 2)
                 return SubmittalLevelName(2);
             return SubmittalLevelName(static_cast<qint16>(SubmittalLevel)) + QStringLiteral(" Report");
         }},
        {QStringLiteral("PROGRAM VERSION"),
         [](qint16) { return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision); }},
        {QStringLiteral("PROGRAM SIZE"), [](qint16) { return GetProjectTypeText2(); }},
        {QStringLiteral("PROGRAM YEAR"), [](qint16) { return QString::number(TemplateYear(ProgramYear)); }},
        {QStringLiteral("METHOD"),
         [](qint16 measureID) { return GetCalcMethodName(GetMeasureCalcMethodID(measureID)); }},
        {QStringLiteral("APPROACH"), [](qint16 measureID) { return GetApproachName(GetMeasureApproach(measureID)); }},
        {QStringLiteral("GETFULLPREBONUS"), ProjectAmount(FullPreBonusOfYear)},
        {QStringLiteral("GETPEAKBONUS"), ProjectAmount([](qint16 p) { return GetPeakBonus(p, true); })},
        {QStringLiteral("GETCUSTBONUS"), ProjectAmount(GetCustBonus)},
        {QStringLiteral("GETMEASUREDADDER"), ProjectAmount(GetMeasuredAdder)},
        {QStringLiteral("GETADJUSTMENTTOTAL"), ProjectAmount(GetAdjustmentTotal)},
        {QStringLiteral("GETFULLWITHBONUS"), ProjectAmount([](qint16 p) { return GetFullWithBonus(p, true); })},
        {QStringLiteral("GETY1FULLPREBONUS"), ProjectAmount([](qint16 p) { return GetY1FullPreBonus(p, true); })},
        {QStringLiteral("GETY1ADJUSTMENTTOTAL"),
         ProjectAmount([](qint16 p) { return StatementAdjustments(GetY1Statement(p)); })},
        {QStringLiteral("GETY1COMPREHENSIVEADJUSTMENT"), ProjectAmount(GetComprehensiveAdjustment)},
        {QStringLiteral("GETY1CONTINGENCYADJUSTMENT"), ProjectAmount(GetY1ContingencyAdjustment)},
        {QStringLiteral("GETY1CAPITALCOSTADJUSTMENT"), ProjectAmount(GetY1CapitalCostAdjustment)},
        {QStringLiteral("GETY1ADJUSTEDTOTAL"), ProjectAmount([](qint16 p) { return GetY1Statement(p).Total(); })},
        {QStringLiteral("GETFULLPREBONUSNOADJ"), ProjectAmount([](qint16 p) { return GetFullPreBonus(p, false); })},
        {QStringLiteral("GETPEAKBONUSNOADJ"), ProjectAmount([](qint16 p) { return GetPeakBonus(p, false); })},
        {QStringLiteral("GETCUSTBONUSNOADJ"), ProjectAmount(GetCustBonus)},
        {QStringLiteral("GETFULLWITHBONUSNOADJ"), ProjectAmount([](qint16 p) { return GetFullWithBonus(p, false); })},
        {QStringLiteral("GETMEASUREDSVADDED"), CustomerAmount(GetMeasuredAdder, true)},
        {QStringLiteral("GETFULLPREBONUSWCUSTID"), CustomerAmount(FullPreBonusOfYear)},
        {QStringLiteral("GETPEAKBONUSWCUSTID"), CustomerAmount([](qint16 p) { return GetPeakBonus(p, true); })},
        {QStringLiteral("GETCUSTBONUSWCUSTID"), CustomerAmount(GetCustBonus)},
        {QStringLiteral("GETMEASUREDADDERWCUSTID"), CustomerAmount(GetMeasuredAdder)},
        {QStringLiteral("GETFULLWITHBONUSWCUSTID"), CustomerAmount([](qint16 p) { return GetFullWithBonus(p, true); })},
        {QStringLiteral("GETINCENTWITHADDER"), CustomerAmount(GetIncentWithAdder)},
        {QStringLiteral("GETCOMPREHENSIVEADJUSTMENT"), CustomerAmount(GetComprehensiveAdjustment)},
        {QStringLiteral("GETCAPITALCOSTADJUSTMENT"), CustomerAmount(GetCapitalCostAdjustment)},
        {QStringLiteral("GETADJUSTEDTOTAL"), CustomerAmount(GetAdjustedTotal)},
        {QStringLiteral("GETINSTALLADJUSTEDTOTAL"),
         ProjectAmount([](qint16 p) { return GetInstallStatement(p).Total(); })},
        {QStringLiteral("GETINSTALLADJUSTMENTTOTAL"),
         ProjectAmount([](qint16 p) { return StatementAdjustments(GetInstallStatement(p)); })},
        {QStringLiteral("GETINSTALLCAPITALCOSTADJUSTMENT"),
         ProjectAmount([](qint16 p) { return GetInstallStatement(p).capitalCost; })},
        {QStringLiteral("GETINSTALLCOMPREHENSIVEADJUSTMENT"),
         ProjectAmount([](qint16 p) { return GetInstallStatement(p).comprehensive; })},
        {QStringLiteral("GETY1STAGECOMPREHENSIVEADJUSTMENT"),
         ProjectAmount([](qint16 p) { return GetY1Statement(p).comprehensive; })},
        {QStringLiteral("GETY1STAGECONTINGENCYADJUSTMENT"),
         ProjectAmount([](qint16 p) { return GetY1Statement(p).contingency; })},
        {QStringLiteral("GETY1STAGECAPITALCOSTADJUSTMENT"),
         ProjectAmount([](qint16 p) { return GetY1Statement(p).capitalCost; })},
        {QStringLiteral("GETY1STAGEINCENTIVE"), ProjectAmount([](qint16 p) { return GetY1Statement(p).incentive; })},
        {QStringLiteral("APPLICATION TOTAL KW"), ApplicationTotal(&StageTotals::kW, kStageKW)},
        {QStringLiteral("APPLICATION TOTAL KWH"), ApplicationTotal(&StageTotals::kWh, kStageWhole)},
        {QStringLiteral("APPLICATION TOTAL THERMS"), ApplicationTotal(&StageTotals::therms, kStageWhole)},
        {QStringLiteral("APPLICATION TOTAL COST"), ApplicationTotal(&StageTotals::cost, kStageMoney)},
        {QStringLiteral("APPLICATION TOTAL INCENTIVE"), ApplicationTotal(&StageTotals::incentive, kStageMoney)},
        {QStringLiteral("INSTALL ADJUSTMENT LIMIT"), [](qint16 p) { return LimitNote(GetInstallStatement(p)); }},
        {QStringLiteral("Y1 ADJUSTMENT LIMIT"), [](qint16 p) { return LimitNote(GetY1Statement(p)); }},
    };
    return table;
}

// A number pattern applied to a value: its Null section for Null, nothing
// for a value that is no number.
QString FormatPatternValue(const QVariant& value, const QString& pattern)
{
    if (value.isNull() || !value.isValid())
        return TrimBlanks(Format(QVariant(), pattern));
    double number = 0;
    if (!ValueToNumber(value, number))
        return QString();
    return TrimBlanks(Format(number, pattern));
}

} // namespace

// The template's lines into the report; a statement stopped by its limits passes on as a DbError.
static void WriteTemplateLines(ReportFile& report, const QString& templateName, qint16 recordID);

// ---------------------------------------------------------------- files

namespace {

// What went wrong with the report file, in the user's words (a full disk says so).
[[noreturn]] void ThrowWriteError(const QString& path, const QString& reason)
{
    throw ReportError(QStringLiteral("The report \"%1\" cannot be written: %2").arg(path, reason));
}

thread_local ReportFile* t_writing = nullptr;

} // namespace

ReportFile::ReportFile(const QString& path) : m_path(path), m_file(std::make_unique<QFile>(path))
{
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        ThrowWriteError(path, sys::FileErrorText(*m_file));
    m_outer = std::exchange(t_writing, this);
}

ReportFile::~ReportFile()
{
    t_writing = m_outer;
}

ReportFile* ReportFile::Writing()
{
    return t_writing;
}

const StageLines& ReportFile::ProjectStageLines()
{
    if (!m_stageLines)
        m_stageLines = std::make_unique<StageLines>(ReadStageLines());
    return *m_stageLines;
}

void ReportFile::Write(const QString& text)
{
    // Only template text holds the attribute: values from the database have their quotes escaped.
    static const QString templateLogo = QStringLiteral("src=\"VornLogo.gif\"");
    const QByteArray bytes =
        m_logoName.isEmpty() || !text.contains(templateLogo)
            ? text.toUtf8()
            : QString(text).replace(templateLogo, QStringLiteral("src=\"") + m_logoName + QLatin1Char('"')).toUtf8();
    if (!m_file->isOpen() || !sys::WriteAll(*m_file, bytes))
        ThrowWriteError(m_path, sys::FileErrorText(*m_file));
}

void ReportFile::WriteLine(const QString& text)
{
    Write(text + QStringLiteral("\r\n"));
}

bool ReportFile::ProjectFailsComprehensiveLighting(qint16 projectID)
{
    const auto known = m_failsComprehensiveLighting.find(projectID);
    if (known != m_failsComprehensiveLighting.end())
        return known->second;
    const bool fails = FailsComprehensiveLighting(projectID);
    m_failsComprehensiveLighting.emplace(projectID, fails);
    return fails;
}

void ReportFile::Close()
{
    if (!m_file->isOpen())
        return;
    // The reason is taken before close, which forgets it.
    const bool flushed = m_file->flush();
    QString reason = flushed ? QString() : sys::FileErrorText(*m_file);
    m_file->close();
    if (reason.isEmpty() && m_file->error() != QFileDevice::NoError)
        reason = sys::FileErrorText(*m_file);
    if (!reason.isEmpty())
        ThrowWriteError(m_path, reason);
}

qint16 TemplateYear(qint16 year)
{
    return year == 2001 || year == 2002 ? year : qint16(2003);
}

QString TemplateFolderOfYear(qint16 year)
{
    return QStringLiteral("Template%1\\").arg(TemplateYear(year));
}

QString TemplatePath(const QString& templateName)
{
    TemplateFolder = TemplateFolderOfYear(ProgramYear);
    return AppFile(TemplateFolder + templateName);
}

namespace {

const QString kIncludeStart = QStringLiteral("<!-- INCLUDE ");
const QString kIncludeEnd = QStringLiteral(" -->");
const QString kBlockFolder = QStringLiteral("Blocks\\");

// What one template may come to with its blocks put in place, far beyond any
// real template (the largest is some ten kilobytes with a handful of blocks):
// blocks included in all, blocks within blocks, and bytes read in all.
constexpr int kMaxBlocks = 200;
constexpr int kMaxBlockDepth = 8;
constexpr qint64 kMaxTemplateBytes = 2 * 1024 * 1024;

[[noreturn]] void ThrowUnreadable(const QString& path, const QString& reason)
{
    throw ReportError(QStringLiteral("The report template \"%1\" cannot be read: %2").arg(path, reason));
}

// The bytes of a regular file (a link is followed), at most limit of them:
// a device, a pipe or a folder under a template's name is refused without
// being read. A larger file gives false, with size set to its size.
bool ReadRegularFile(const QString& path, qint64 limit, QByteArray& bytes, qint64& size)
{
    // Not blocking: a pipe is opened without waiting for a writer, then refused.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        ThrowUnreadable(path, sys::FileErrorText(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        ThrowUnreadable(path, QStringLiteral("it is not a file."));
    }
    size = st.st_size;
    bytes.clear();
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            ThrowUnreadable(path, sys::FileErrorText(error));
        }
        if (got == 0)
            break;
        if (bytes.size() + got > limit) {
            ::close(fd);
            size = std::max<qint64>(size, bytes.size() + got);
            return false;
        }
        bytes.append(buffer, got);
    }
    ::close(fd);
    size = bytes.size();
    return true;
}

// Blocks being put in place for one template, and what they may still come to.
struct BlockBudget {
    QString templateName;
    QString folder;   // the block folder, links resolved
    QStringList open; // the blocks being put in place, outermost first
    int included = 0;
    qint64 bytesLeft = kMaxTemplateBytes;
    // The largest of the template's files read so far, and its size.
    QString largest;
    qint64 largestSize = -1;
};

// The lines of the template or of one of its blocks, counted against what
// the template may come to with its blocks. When that is exceeded, the
// message names the template and its largest file, whichever file was
// being read.
QStringList ReadTemplateFile(const QString& path, BlockBudget& budget)
{
    QByteArray bytes;
    qint64 size = 0;
    const bool whole = ReadRegularFile(path, budget.bytesLeft, bytes, size);
    if (size > budget.largestSize) {
        budget.largest = path;
        budget.largestSize = size;
    }
    if (!whole)
        throw ReportError(QStringLiteral("The report template \"%1\" is larger than %2 KB with its blocks: its largest "
                                         "file, %3, holds %4 KB.  The report stops here.")
                              .arg(budget.templateName)
                              .arg(kMaxTemplateBytes / 1024)
                              .arg(QDir::toNativeSeparators(budget.largest))
                              .arg((budget.largestSize + 1023) / 1024));
    budget.bytesLeft -= bytes.size();
    // A template is UTF-8 text; anything else (a damaged or binary file)
    // would give a report with parts silently missing.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError() || bytes.contains('\0'))
        ThrowUnreadable(path, QStringLiteral("it is not a text file."));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A file that ends with a line end has no line after it.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

// The path of a block: a file of the year's block folder itself once links
// are resolved, never one elsewhere that a link in the folder points to.
QString BlockPath(const QString& name, BlockBudget& budget)
{
    if (budget.folder.isEmpty()) {
        const QString folder = QFileInfo(AppFile(TemplateFolder + kBlockFolder)).canonicalFilePath();
        if (folder.isEmpty())
            throw ReportError(QStringLiteral("The report template \"%1\" includes the block \"%2\", but the block "
                                             "folder %3 cannot be found.")
                                  .arg(budget.templateName, name, AppFile(TemplateFolder + kBlockFolder)));
        budget.folder = folder;
    }
    const QString path = budget.folder + QLatin1Char('/') + name;
    const QFileInfo resolved(QFileInfo(path).canonicalFilePath());
    if (resolved.filePath().isEmpty())
        ThrowUnreadable(path, sys::FileErrorText(ENOENT));
    if (resolved.absolutePath() != budget.folder)
        throw ReportError(QStringLiteral("The report template \"%1\" includes the block \"%2\", which leads out of "
                                         "the block folder.")
                              .arg(budget.templateName, name));
    return resolved.filePath();
}

// Appends lines to out with every include line replaced by its block's lines.
void PutBlocksInPlace(const QStringList& lines, QStringList& out, BlockBudget& budget)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+\\.html$"));
    for (const QString& line : lines) {
        if (!line.startsWith(kIncludeStart) || !line.endsWith(kIncludeEnd)) {
            out << line;
            continue;
        }
        const QString name = line.mid(kIncludeStart.size(), line.size() - kIncludeStart.size() - kIncludeEnd.size());
        const QString& templateName = budget.templateName;
        // Only a file of the block folder: no other folder, no path.
        if (!plainName.match(name).hasMatch())
            throw ReportError(QStringLiteral("The report template \"%1\" includes \"%2\", which is no block name.")
                                  .arg(templateName, name));
        if (budget.open.contains(name, Qt::CaseInsensitive))
            throw ReportError(QStringLiteral("The report template \"%1\" includes the block \"%2\" within itself.")
                                  .arg(templateName, name));
        if (budget.open.size() >= kMaxBlockDepth)
            throw ReportError(QStringLiteral("The report template \"%1\" includes blocks more than %2 deep; the report "
                                             "stops here.")
                                  .arg(templateName)
                                  .arg(kMaxBlockDepth));
        if (++budget.included > kMaxBlocks)
            throw ReportError(QStringLiteral("The report template \"%1\" includes more than %2 blocks; the report "
                                             "stops here.")
                                  .arg(templateName)
                                  .arg(kMaxBlocks));
        const QStringList blockLines = ReadTemplateFile(BlockPath(name, budget), budget);
        budget.open << name;
        PutBlocksInPlace(blockLines, out, budget);
        budget.open.removeLast();
    }
}

// The lines of a template of the year's folder with its blocks in place.
QStringList ReadTemplateLines(const QString& templateName)
{
    BlockBudget budget;
    budget.templateName = templateName;
    const QStringList lines = ReadTemplateFile(TemplatePath(templateName), budget);
    QStringList out;
    PutBlocksInPlace(lines, out, budget);
    return out;
}

} // namespace

TemplateReader::TemplateReader(ReportFile& report, const QString& templateName)
    : m_lines(report.TemplateLines(templateName))
{
}

QStringList ReportFile::TemplateLines(const QString& templateName)
{
    // Known by its path: the folder follows the programme year.
    const QString path = TemplatePath(templateName);
    const auto known = m_templates.find(path);
    if (known != m_templates.end())
        return known->second;
    QStringList lines = ReadTemplateLines(templateName);
    m_templates.emplace(path, lines);
    return lines;
}

bool TemplateReader::ReadLine(QString& line)
{
    if (m_next >= m_lines.size())
        return false;
    line = m_lines.at(m_next++);
    return true;
}

// ---------------------------------------------------------------- the language

QString HtmlEscape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

const ado::ConnectionPtr& TemplateConnection()
{
    if (WorkingConnection && WorkingConnection->State() == ado::adStateOpen) {
        WorkingConnection->DefineFunction("SHOWN", 2, [](const QVariantList& arguments) -> QVariant {
            double value = 0;
            if (!ValueToNumber(arguments.at(0), value))
                return QVariant();
            return ShownNumber(value, SafeCStr(arguments.at(1)));
        });
        WorkingConnection->DefineFunction("STAGE", 3, [](const QVariantList& arguments) -> QVariant {
            return StageFigureOf(SafeCStr(arguments.at(0)), SafeCStr(arguments.at(1)), arguments.at(2));
        });
    }
    return WorkingConnection;
}

void OpenTemplateQuery(ado::Recordset& rows, const QString& sql, const QVariantList& params)
{
    // The lines are read before the statement runs: a function of a
    // statement reads no table itself.
    static const QRegularExpression callsStage(QStringLiteral("\\bSTAGE\\s*\\("),
                                               QRegularExpression::CaseInsensitiveOption);
    // A report reads them once; a statement outside one reads them itself.
    std::optional<StageLines> read;
    const StageLines* lines = nullptr;
    if (callsStage.match(sql).hasMatch()) {
        if (ReportFile* report = ReportFile::Writing())
            lines = &report->ProjectStageLines();
        else
            lines = &read.emplace(ReadStageLines());
    }
    const StageLinesInUse inUse(lines);
    rows.OpenQuery(sql, TemplateConnection(), params);
}

void WriteTemplate(ReportFile& report, const QString& templateName, qint16 recordID)
{
    try {
        WriteTemplateLines(report, templateName, recordID);
    } catch (const ado::DbError& e) {
        // A statement of the template that ran past its limits ends the report.
        if (!e.LimitReached())
            throw;
        throw ReportError(
            QStringLiteral("The report template \"%1\" was stopped: %2").arg(templateName, e.Description()));
    }
}

static void WriteTemplateLines(ReportFile& report, const QString& templateName, qint16 recordID)
{
    TemplateReader in(report, templateName);
    const QString condition = ConditionOf(recordID);
    QString line;
    bool begun = false;
    while (!begun && in.ReadLine(line))
        begun = line.contains(kBeginMarker);
    if (!begun)
        return;
    while (in.ReadLine(line)) {
        if (line == kEndMarker)
            return;
        if (line == kLoopMarker) {
            WriteLoopBlock(report, in, recordID);
            continue;
        }
        MarkedLine first;
        FirstPass(line, condition, first);
        report.WriteLine(SecondPass(first, recordID));
    }
}

QString ExpandLineTokens(const QString& line, const QString& condition)
{
    MarkedLine out;
    FirstPass(line, condition, out);
    return out.text;
}

QString ExpandQueryTokens(const QString& text, qint16 recordID)
{
    MarkedLine line;
    line.Own(text);
    return SecondPass(line, recordID);
}

void WriteLoopBlock(ReportFile& report, TemplateReader& templateFile, qint16 recordID)
{
    QString line;
    if (!templateFile.ReadLine(line))
        return;
    line.remove(QStringLiteral("<!--"));
    QString statement;
    while (!line.contains(QStringLiteral("-->"))) {
        statement += line.trimmed() + QLatin1Char(' ');
        if (!templateFile.ReadLine(line))
            return;
    }
    line.remove(QStringLiteral("-->"));
    statement += line.trimmed();
    const RecordStatement bound = WithRecordID(statement, recordID);

    QStringList body;
    while (templateFile.ReadLine(line) && !line.contains(kEndLoopMarker))
        body << line;
    if (body.isEmpty())
        return;

    ado::Recordset rows;
    try {
        OpenTemplateQuery(rows, bound.sql, bound.params);
    } catch (const ado::DbError& e) {
        if (e.LimitReached())
            throw; // stops the report
        return;    // as a statement without rows
    }
    for (; !rows.Eof(); rows.MoveNext())
        for (const QString& bodyLine : std::as_const(body))
            report.WriteLine(ExpandLoopLine(bodyLine, rows));
}

QString ExpandLoopLine(const QString& line, ado::Recordset& row)
{
    QString out;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype open = line.indexOf(kTokenDelimiter, pos);
        if (open < 0)
            return out + line.mid(pos);
        out += QStringView(line).mid(pos, open - pos);
        const qsizetype close = line.indexOf(kTokenDelimiter, open + 2);
        if (close < 0)
            return out + line.mid(open);
        const QStringList parts = line.mid(open + 2, close - open - 2).split(QLatin1Char('|'));
        try {
            if (row.HasField(parts.at(0))) {
                ado::Field& field = row.Fields(parts.at(0));
                out += RenderTokenValue(field.Value(), field.Type(), parts.mid(1), TokenKind::Loop);
            }
        } catch (const std::exception&) {
            // the token gives nothing
        }
        pos = close + 2;
    }
}

// ---------------------------------------------------------------- vocabulary

QString KeywordValue(const QString& keyword, const QString& condition, bool* emptyLine)
{
    if (emptyLine)
        *emptyLine = false;
    const auto& table = Keywords();
    const auto found = table.constFind(keyword);
    if (found == table.constEnd())
        return QString();
    // In the Energy Savings Calculator the approach's whole line goes.
    if (AppMode == 3 && keyword == QLatin1String("APPROACH")) {
        if (emptyLine)
            *emptyLine = true;
        return QString();
    }
    try {
        // Texts such as "<500 kW or 250,000 therms/year" are shown as written.
        return HtmlEscape((*found)(GetTrailingNumber(condition)));
    } catch (const std::exception&) {
        return QString();
    }
}

QString RenderTokenValue(const QVariant& value, int columnType, const QStringList& suffix, TokenKind kind)
{
    const bool isNull = value.isNull() || !value.isValid();
    const QString plain = TrimBlanks(SafeCStr(value));
    if (suffix.isEmpty())
        return HtmlEscape(plain);
    if (suffix.size() == 1) {
        const QString& single = suffix.at(0);
        if (single == QLatin1String("Time")) {
            double hours = 0;
            if (isNull || !ValueToNumber(value, hours))
                return QString();
            return FormatHoursMinutes(hours);
        }
        if (single == QLatin1String("PopTable"))
            return isNull ? QString() : BuildPopulationTable(plain);
        return FormatPatternValue(value, single);
    }
    if (suffix.at(0) == QLatin1String("UnderlineSize") && kind != TokenKind::Loop) {
        const qint16 size = SafeCInt(suffix.at(1));
        if (!plain.isEmpty() || size < 1)
            return QStringLiteral("<u>") + HtmlEscape(plain) + QStringLiteral("</u>");
        return QString(size + 1, QLatin1Char('_'));
    }
    // An option list: the texts for 0, 1, 2 ... of a numeric column.
    if (!IsNumericFieldType(columnType))
        return HtmlEscape(plain);
    const qint16 number = SafeCInt(value);
    if (number >= 0 && number < suffix.size())
        return TrimBlanks(suffix.at(number));
    return HtmlEscape(plain);
}

QString BuildPopulationTable(const QString& populationList)
{
    QStringList pieces = {
        QStringLiteral("<table border=\"1\" width=\"100%\">"),
        QStringLiteral("<tr>"),
        QStringLiteral(
            "<td nowrap valign=\"top\" align=\"center\"><font size=\"2\"><strong>Line Item</strong></font></td>"),
        QStringLiteral("<td nowrap valign=\"top\" align=\"center\"><font size=\"2\"><strong>Population of<br>Usage "
                       "Group</strong></font></td>"),
        QStringLiteral("<td nowrap valign=\"top\" align=\"center\"><font size=\"2\"><strong>Sample "
                       "Size</strong></font></td>"),
        QStringLiteral("</tr>"),
    };
    const QStringList elements = populationList.split(QLatin1Char(','));
    for (qsizetype k = 0; k + 1 < elements.size(); ++k) {
        const qint16 population = SafeCInt(elements.at(k));
        pieces << QStringLiteral("<tr>")
               << QStringLiteral("<td align=\"center\"><font size=\"2\"><strong>%1</strong></font></td>").arg(k + 1)
               << QStringLiteral("<td align=\"center\"><font size=\"2\">%1</font></td>").arg(population)
               << QStringLiteral("<td align=\"center\"><font size=\"2\">%1</font></td>").arg(GetSampleSize(population))
               << QStringLiteral("</tr>");
    }
    pieces << QStringLiteral("</table>");
    return pieces.join(QStringLiteral("\r\n"));
}

qint16 GetTrailingNumber(const QString& text)
{
    if (text.isEmpty())
        return 0;
    // The longest trailing part that still reads as a number.
    double number = 0;
    double longest = 0;
    bool found = false;
    for (qsizetype length = 1; length <= text.size(); ++length) {
        if (!ParseNumber(text.right(length), number))
            break;
        longest = number;
        found = true;
    }
    return found ? SafeCInt(longest) : 0;
}

QString FormatMoney(double amount)
{
    return Format(amount, QStringLiteral("$###,###,##0.00"));
}
