/*
 * Turns values of uncertain type into numbers and text, and writes numbers by patterns such as
 * "#,##0.00;(0.00)". The numeric SafeC functions go through ValueToNumber, which hands text to
 * ParseNumber, and they give 0 where nothing fits. Format takes the sections of a pattern from
 * SectionsOf, picks one by the sign of the value and has FormatSection write the digits;
 * ShownNumber follows the same choice but returns the number, which ShownTotal adds up. Two
 * rounding rules live side by side: conversion to whole numbers takes halves to even, patterns
 * take them away from zero.
 */
#include "data/Conversions.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QUuid>

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Days between the automation date origin (30 December 1899) and a date.
double AutomationDate(const QDateTime& dt)
{
    static const QDate origin(1899, 12, 30);
    const double days = static_cast<double>(origin.daysTo(dt.date()));
    const double fraction = dt.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the origin the time of day is subtracted, so the fraction still reads as a time: 29
    // December 1899 at 6:00 is -1.25, not -0.75.
    return days >= 0 ? days + fraction : days - fraction;
}

bool WholeInRange(double value, double low, double high, double& rounded)
{
    if (!std::isfinite(value))
        return false;
    rounded = std::nearbyint(value); // the default rounding mode takes halves to even
    // The range is checked after rounding: against a limit of 32767, 32767.4 passes as 32767,
    // while 32767.5 becomes 32768 and fails.
    return rounded >= low && rounded <= high;
}

} // namespace

// Reads a number as people type it, with spaces around it, a dollar sign, a sign on either side of
// that, commas and an exponent. "-$1,234.50" gives -1234.5; "1,23" fails because a comma must be
// followed by groups of three digits. On failure out keeps its value.
bool ParseNumber(const QString& text, double& out)
{
    static const QRegularExpression re(QStringLiteral(
        "^\\s*([+-]?)\\s*(\\$?)\\s*([+-]?)\\s*((?:\\d{1,3}(?:,\\d{3})+|\\d+)?(?:\\.\\d*)?)(?:[eE]([+-]?\\d+))?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    const QString sign1 = m.captured(1);
    const QString sign2 = m.captured(3);
    // The expression allows a sign in both places, so "-$-5" is turned away here.
    if (!sign1.isEmpty() && !sign2.isEmpty())
        return false;
    QString digits = m.captured(4);
    digits.remove(QLatin1Char(','));
    // Whole digits and decimals are both optional in the expression, so texts such as "$", "." and
    // "e5" get this far.
    if (digits.isEmpty() || digits == QLatin1String("."))
        return false;
    QString number = digits;
    if (!m.captured(5).isEmpty())
        number += QStringLiteral("e") + m.captured(5);
    bool ok = false;
    double value = number.toDouble(&ok);
    // An exponent too large for a double, as in 1e999, ends here.
    if (!ok || !std::isfinite(value))
        return false;
    if (sign1 == QLatin1String("-") || sign2 == QLatin1String("-"))
        value = -value;
    out = value;
    return true;
}

// A blank entry counts as 0, where ParseNumber alone would refuse it.
bool EnteredNumber(const QString& text, double& out)
{
    if (text.trimmed().isEmpty()) {
        out = 0;
        return true;
    }
    return ParseNumber(text, out);
}

// False means that the value is Null or holds no finite number. Callers must look at the result
// before using out, which may already have been written with an infinite value.
bool ValueToNumber(const QVariant& value, double& out)
{
    if (!value.isValid() || value.isNull())
        return false;
    switch (value.typeId()) {
    // True counts as -1, so SafeCInt of a true value gives -1.
    case QMetaType::Bool: out = value.toBool() ? -1.0 : 0.0; return true;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float: {
        bool ok = false;
        out = value.toDouble(&ok);
        return ok && std::isfinite(out);
    }
    case QMetaType::QDateTime: out = AutomationDate(value.toDateTime()); return true;
    case QMetaType::QDate: out = AutomationDate(value.toDate().startOfDay()); return true;
    default:
        // Text arrives here, so a field holding "$1,200" counts as 1200.
        if (value.canConvert<QString>())
            return ParseNumber(value.toString(), out);
        return false;
    }
}

// Halves go to even: 2.5 gives 2 and 3.5 gives 4. A value outside the 16-bit range gives 0 and is
// not clamped: 40000 becomes 0.
qint16 SafeCInt(const QVariant& value)
{
    double d = 0;
    double rounded = 0;
    if (!ValueToNumber(value, d) || !WholeInRange(d, -32768.0, 32767.0, rounded))
        return 0;
    return static_cast<qint16>(rounded);
}

// Unlike SafeCInt, refuses fractions: 2.5 gives 0, not 2. A value that is no number falls through
// to SafeCInt, which gives 0 as well.
qint16 SafeCIntOfWhole(const QVariant& value)
{
    double d = 0;
    if (ValueToNumber(value, d) && d != std::floor(d))
        return 0;
    return SafeCInt(value);
}

qint32 SafeCLng(const QVariant& value)
{
    double d = 0;
    double rounded = 0;
    if (!ValueToNumber(value, d) || !WholeInRange(d, -2147483648.0, 2147483647.0, rounded))
        return 0;
    return static_cast<qint32>(rounded);
}

// A result of 0 does not tell a stored zero from an unreadable value; use ValueToNumber where that
// matters.
double SafeCDbl(const QVariant& value)
{
    double d = 0;
    return ValueToNumber(value, d) ? d : 0.0;
}

QString NumberText(double value)
{
    // Negative zero equals 0.0 too, so it does not show as "-0".
    if (value == 0.0)
        return QStringLiteral("0");
    // Fifteen significant digits hide the error of binary fractions: 0.1 + 0.2 shows as 0.3.
    QString text = QString::number(value, 'g', 15);
    if (text.contains(QLatin1Char('e'))) {
        // 1e+20 -> 1E+20, as numbers are usually written in this program's reports
        text.replace(QLatin1Char('e'), QLatin1Char('E'));
    }
    return text;
}

QString SingleText(float value)
{
    // Cut to the seven digits a float can hold before NumberText sees it; widened directly, 0.1f
    // would show as 0.100000001490116.
    return NumberText(QString::number(static_cast<double>(value), 'g', 7).toDouble());
}

QString SafeCStr(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    // Text for a truth value is a word, which ParseNumber cannot read back, while ValueToNumber
    // gives -1 or 0 for the same value.
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float: return NumberText(value.toDouble());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A time of exactly midnight is taken as a date without a time.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("M/d/yyyy"));
        return dt.toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
    }
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("M/d/yyyy"));
    default: return value.canConvert<QString>() ? value.toString() : QString();
    }
}

QString SafeCStrOrSpace(const QVariant& value)
{
    const QString text = SafeCStr(value);
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

// Empty for zero and for what is not a number. Otherwise the value is returned as SafeCStr writes
// it, so the text "1,250" keeps its comma.
QString NonZeroText(const QVariant& value)
{
    double d = 0;
    if (!ValueToNumber(value, d) || d == 0.0)
        return QString();
    return SafeCStr(value);
}

double RoundHalfAway(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    // Take the value to 15 significant digits first, so that a decimal such as
    // 2.675 (stored a hair below) rounds as written. (Both conversions are
    // exact both ways, so a plain buffer serves as well as a text.)
    auto to15Digits = [](double v) {
        // Large enough: fifteen digits with a sign, a point and an exponent such as e-308 take at
        // most 22 characters.
        char text[40];
        const auto written = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 15);
        double read = v;
        std::from_chars(text, written.ptr, read);
        return read;
    };
    const double clean = to15Digits(value);
    const double scale = std::pow(10.0, decimals);
    // The multiplication brings in an error of its own, so the product is cleaned again: 1.005 *
    // 100 comes out just below 100.5, is read as 100.5, rounds to 101 and gives 1.01.
    const double scaled = to15Digits(clean * scale);
    return std::round(scaled) / scale;
}

namespace {

struct Section {
    QString prefix;
    QString suffix;
    bool grouping = false;
    // The whole part is padded with zeros to this many digits; 0 lets a zero whole part vanish.
    int minInt = 0;
    int minDec = 0;
    // Values are rounded to this many decimals, then trailing zeros are dropped down to minDec.
    int maxDec = 0;
    bool percent = false;
    // Set when the section has no digit placeholder or point; the prefix is then shown without a
    // number.
    bool literalOnly = false;
};

// Reads one section from left to right: prefix, whole part, decimals, suffix. "($#,##0.00)" gives
// the prefix "($", grouping, one whole digit at least, exactly two decimals and the suffix ")".
Section ParseSection(const QString& pattern)
{
    Section s;
    int i = 0;
    const int n = static_cast<int>(pattern.size());
    auto isDigitChar = [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('#'); };
    // Literal prefix up to the first digit placeholder.
    while (i < n && !isDigitChar(pattern.at(i)) && pattern.at(i) != QLatin1Char('.')) {
        if (pattern.at(i) == QLatin1Char('%'))
            s.percent = true;
        // A backslash makes the next character plain text, even a placeholder: "\#0" shows 5 as
        // "#5".
        if (pattern.at(i) == QLatin1Char('\\') && i + 1 < n) {
            s.prefix += pattern.at(i + 1);
            i += 2;
            continue;
        }
        if (pattern.at(i) != QLatin1Char('"'))
            s.prefix += pattern.at(i);
        ++i;
    }
    if (i >= n) {
        s.literalOnly = true;
        return s;
    }
    // A comma among these placeholders turns on grouping by threes; its exact place does not
    // matter.
    for (; i < n; ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('0'))
            ++s.minInt;
        else if (c == QLatin1Char(','))
            s.grouping = true;
        else if (c != QLatin1Char('#'))
            break;
    }
    if (i < n && pattern.at(i) == QLatin1Char('.')) {
        ++i;
        for (; i < n; ++i) {
            const QChar c = pattern.at(i);
            if (c == QLatin1Char('0')) {
                ++s.minDec;
                ++s.maxDec;
            } else if (c == QLatin1Char('#')) {
                ++s.maxDec;
            } else {
                break;
            }
        }
    }
    for (; i < n; ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('%'))
            s.percent = true;
        // The percent sign is kept in the suffix as well as noted, so it is shown after the
        // multiplied number.
        if (c != QLatin1Char('"'))
            s.suffix += c;
    }
    return s;
}

QString Group(const QString& digits)
{
    QString out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes in where the digits still to come are a multiple of three: "1234567"
        // becomes "1,234,567". The text must hold digits only.
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

// Expects a magnitude without a sign; Format adds the minus, or picks a section that marks
// negatives itself. 1234.5 under "$#,##0.00" gives "$1,234.50".
QString FormatSection(double magnitude, const Section& s)
{
    if (s.literalOnly)
        return s.prefix;
    double v = s.percent ? magnitude * 100.0 : magnitude;
    v = RoundHalfAway(v, s.maxDec);
    QString text = QString::number(v, 'f', s.maxDec);
    QString intPart = text;
    QString decPart;
    const int dot = static_cast<int>(text.indexOf(QLatin1Char('.')));
    if (dot >= 0) {
        intPart = text.left(dot);
        decPart = text.mid(dot + 1);
    }
    // Drops the optional decimals: under "0.0##", 2.5 is first written "2.500" and ends as "2.5".
    while (decPart.size() > s.minDec && decPart.endsWith(QLatin1Char('0')))
        decPart.chop(1);
    // "#" alone shows no digit for a zero whole part.
    while (intPart.size() > 1 && intPart.startsWith(QLatin1Char('0')))
        intPart.remove(0, 1);
    // So 0.25 under "#.00" shows as ".25".
    if (intPart == QLatin1String("0") && s.minInt == 0)
        intPart.clear();
    while (intPart.size() < s.minInt)
        intPart.prepend(QLatin1Char('0'));
    if (s.grouping)
        intPart = Group(intPart);
    QString out = s.prefix + intPart;
    if (!decPart.isEmpty())
        out += QLatin1Char('.') + decPart;
    return out + s.suffix;
}

// Names are matched without regard to case or outer spaces; other patterns come back unchanged.
// Currency has a section for negatives, so -5 shows as "($5.00)".
QString NamedPattern(const QString& pattern)
{
    const QString p = pattern.trimmed().toLower();
    if (p == QLatin1String("currency"))
        return QStringLiteral("$#,##0.00;($#,##0.00)");
    if (p == QLatin1String("fixed"))
        return QStringLiteral("0.00");
    if (p == QLatin1String("standard"))
        return QStringLiteral("#,##0.00");
    if (p == QLatin1String("percent"))
        return QStringLiteral("0.00%");
    return pattern;
}

// A pattern's sections (positive; negative; zero; Null), each read once,
// and whether each was given.
struct Sections {
    QList<Section> read;
    // An empty section keeps its place in read but counts as not given: under "0.0;;-" a negative
    // falls back to the first section, and zero shows as a dash.
    QList<bool> given;
    bool Has(qsizetype i) const { return i < given.size() && given.at(i); }
};

// The sections of a pattern, read once for each pattern a thread meets
// (the reports use a handful, each thousands of times).
Sections SectionsOf(const QString& pattern)
{
    // One table for each thread, so no lock is needed.
    thread_local QHash<QString, Sections> known;
    if (const auto it = known.constFind(pattern); it != known.constEnd())
        return *it;
    constexpr qsizetype kKept = 64;
    // Emptied whole when full, which keeps memory bounded. Callers hold copies, so the sections
    // they are using survive this.
    if (known.size() >= kKept)
        known.clear();
    Sections sections;
    for (const QString& text : NamedPattern(pattern).split(QLatin1Char(';'))) {
        sections.read << ParseSection(text);
        sections.given << !text.isEmpty();
    }
    return *known.insert(pattern, sections);
}

} // namespace

QString Format(double value, const QString& pattern)
{
    if (pattern.isEmpty() || pattern.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0)
        return NumberText(value);
    const Sections sections = SectionsOf(pattern);
    const Section& positive = sections.read.at(0);
    // A third section is the form of zero.
    if (value == 0.0 && sections.Has(2))
        return FormatSection(0.0, sections.read.at(2));
    // This section marks the negative itself, so no minus is added: under "0.00;(0.00)", -5 gives
    // "(5.00)", while -0.001 gives "0.00" from the first section.
    if (value < 0 && sections.Has(1)) {
        const Section& negative = sections.read.at(1);
        // A negative that rounds to zero shows as zero.
        const double shown = RoundHalfAway(negative.percent ? -value * 100.0 : -value, negative.maxDec);
        if (shown == 0.0)
            return FormatSection(0.0, positive);
        return FormatSection(-value, negative);
    }
    const double shown = RoundHalfAway(positive.percent ? std::fabs(value) * 100.0 : std::fabs(value), positive.maxDec);
    const QString body = FormatSection(std::fabs(value), positive);
    // The minus depends on the rounded figure and stands before the prefix: under "$0.00", -5
    // gives "-$5.00" and -0.004 gives "$0.00".
    return (value < 0 && shown != 0.0) ? QStringLiteral("-") + body : body;
}

// The number a reader would take from the formatted text: 2.346 under "0.00" gives 2.35. It must
// choose sections and round as Format does, or totals would stop matching the printed figures.
double ShownNumber(double value, const QString& pattern)
{
    if (!std::isfinite(value) || value == 0.0 || pattern.isEmpty()
        || pattern.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0)
        return value;
    const Sections sections = SectionsOf(pattern);
    // The section that Format takes for the value, as it takes it.
    const Section& section = sections.read.at(value < 0 && sections.Has(1) ? 1 : 0);
    if (section.literalOnly)
        return value;
    const double magnitude = std::fabs(value);
    double shown = RoundHalfAway(section.percent ? magnitude * 100.0 : magnitude, section.maxDec);
    // Back from percent to the scale of the value: 0.12345 under "0.0%" shows 12.3% and returns
    // 0.123.
    if (section.percent)
        shown /= 100.0;
    return value < 0 ? -shown : shown;
}

// Returns the text of one figure and adds what that text shows to the sum, so a printed total
// agrees with its column: three values of 0.333 under "0.00" add up to 0.99, not 1.00.
QString ShownTotal::Add(double value)
{
    // Figures of a few decimals add up to a figure of as many: rounding the
    // sum again takes away what binary fractions add to it.
    m_sum = ShownNumber(m_sum + ShownNumber(value, m_pattern), m_pattern);
    return Format(value, m_pattern);
}

QString Format(const QVariant& value, const QString& pattern)
{
    // A fourth section is the form of Null.
    if (value.isNull() || !value.isValid()) {
        const QStringList sections = NamedPattern(pattern).split(QLatin1Char(';'));
        if (sections.size() > 3)
            return FormatSection(0.0, ParseSection(sections.at(3)));
        return QString();
    }
    double d = 0;
    // What is not a number is shown as its own text, without the pattern.
    if (!ValueToNumber(value, d))
        return SafeCStr(value);
    return Format(d, pattern);
}

QString ByteToHex(quint8 value)
{
    static const char digits[] = "0123456789ABCDEF";
    return QString(QLatin1Char(digits[value / 16])) + QLatin1Char(digits[value % 16]);
}

// Writes a new identifier in upper case without braces, its bytes in memory order. An identifier
// that QUuid writes as 00112233-4455-6677-... appears here as 33221100-5544-7766-..., so the two
// texts must not be compared.
QString NewGuidString()
{
    const QUuid id = QUuid::createUuid();
    // The identifier as it lies in memory: the first three fields low byte first.
    quint8 bytes[16];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<quint8>(id.data1 >> (8 * i));
    for (int i = 0; i < 2; ++i) {
        bytes[4 + i] = static_cast<quint8>(id.data2 >> (8 * i));
        bytes[6 + i] = static_cast<quint8>(id.data3 >> (8 * i));
    }
    for (int i = 0; i < 8; ++i)
        bytes[8 + i] = id.data4[i];
    QString text;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += QLatin1Char('-');
        text += ByteToHex(bytes[i]);
    }
    return text;
}

// Counts a surrogate pair as one character, so a letter followed by an emoji of two code units
// gives 2 where size() gives 3. A surrogate without its partner counts as one.
qsizetype CharacterCount(const QString& text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++count)
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    return count;
}

// Counts as CharacterCount does and does not cut a surrogate pair in half. A count of zero or less
// gives empty text, and one beyond the length gives the whole text.
QString LeftCharacters(const QString& text, qsizetype count)
{
    qsizetype end = 0;
    for (qsizetype taken = 0; end < text.size() && taken < count; ++taken)
        end += text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate() ? 2 : 1;
    return text.left(end);
}
