#pragma once
// Number and text conversions and display formats, shared by the data layer
// and the pages.
//
// Conversions that never fail: a value that does not convert (null, empty,
// text that is no number, out of range) gives a fixed default. Whole-number
// conversions round halves to even; display formats round halves away from zero.

#include <QString>
#include <QVariant>

#include <utility>

// Reads a number from text as a user or a formatted label writes it: blanks
// around it, a sign, a currency sign, grouping commas, a decimal point and an
// exponent are accepted ("$6,000.00", "-1,234.6", " 12 ", "1E3").
bool ParseNumber(const QString& text, double& out);
// Reads a number as the user typed it into a number box: a well-formed
// number as ParseNumber reads it, whose grouping commas stand only between
// groups of three digits ("1,234.5", not "3500036,792" or "12,34"); an
// empty or blank box reads as 0. False for any other text, which is then
// refused, never read as some other number.
bool EnteredNumber(const QString& text, double& out);
// The number a value stands for; false when it stands for none.
bool ValueToNumber(const QVariant& value, double& out);

qint16 SafeCInt(const QVariant& value);
// SafeCInt of a value that stands for a whole number; 0 for a fraction
// ("2000.6"), which a mark such as a programme year never is: rounded, it
// would name a year the file does not.
qint16 SafeCIntOfWhole(const QVariant& value);
qint32 SafeCLng(const QVariant& value);
double SafeCDbl(const QVariant& value);
QString SafeCStr(const QVariant& value);
// The number of characters of a text as a database counts them: one for
// each character, also for one that takes two UTF-16 units.
qsizetype CharacterCount(const QString& text);
// The first count characters of a text, never a character cut in two.
QString LeftCharacters(const QString& text, qsizetype count);
QString SafeCStrOrSpace(const QVariant& value);
QString NonZeroText(const QVariant& value);

// Text of a number as the program shows it when no format is given: up to 15
// significant digits, no grouping ("1.5", "1234", "0.1").
QString NumberText(double value);
// The same for a single-precision value, to its 7 significant digits (1.15f
// gives "1.15", not the digits of its binary value).
QString SingleText(float value);

// Rounds half away from zero to the given number of decimals, after taking
// the value to 15 significant digits (so 2.675 rounds to 2.68).
double RoundHalfAway(double value, int decimals);

// Formats a number with a display pattern: "0", "0.0", "0.00", "#,##0",
// "#,##0.00", "$#,##0.00", "0%", "0.##", sections for negatives separated by
// ';', and the named formats "Currency", "Fixed", "Standard", "Percent",
// "General Number". Rounds half away from zero. A third section is the form
// of zero, a fourth that of Null (which gives empty text without one).
QString Format(double value, const QString& pattern);
QString Format(const QVariant& value, const QString& pattern);

// The number that Format(value, pattern) shows: rounded as Format rounds, to
// the decimals of the pattern's section for the value (a percent pattern's
// figure divided by 100 again); a negative that shows as zero is 0. A
// pattern without digits, or none, shows the value as it is.
double ShownNumber(double value, const QString& pattern);

// A column of figures and its total as they are shown: every figure counts
// as its pattern shows it, so that a totals row is the sum of the figures
// shown on its lines, on a page and in print alike.
class ShownTotal {
public:
    explicit ShownTotal(QString pattern) : m_pattern(std::move(pattern)) {}
    // Adds a line's figure as it shows; returns the line's text.
    QString Add(double value);
    // The sum of the figures shown so far.
    double Sum() const { return m_sum; }
    // The total as the pattern shows it.
    QString Text() const { return Format(m_sum, m_pattern); }

private:
    QString m_pattern;
    double m_sum = 0;
};

// The patterns of the figures pages and messages show: thousands grouped as
// on every other page and report ("33,697", "1,684.8", "$1,684.84").
inline const QString kShowWhole = QStringLiteral("#,##0");
inline const QString kShowOneDecimal = QStringLiteral("#,##0.0");
inline const QString kShowTwoDecimals = QStringLiteral("#,##0.00");
inline const QString kShowDollars = QStringLiteral("$#,##0.00");

// A new global identifier: its 16 bytes in memory order as upper-case
// hexadecimal, grouped 4-2-2-2-6 bytes ("XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX").
QString NewGuidString();
QString ByteToHex(quint8 value);
