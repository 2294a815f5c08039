/*
 * Pins down how loosely typed values become numbers and text, and how numbers are shown through
 * format patterns. Most tests walk a table of inputs and expected results, so a new edge case is
 * usually one more row. Two rounding rules meet here: conversion to whole numbers sends ties to
 * the even neighbour, while formatting sends them away from zero. Formatted text must also convert
 * back to the number shown, which is what lets a total agree with its printed lines.
 */
#include "data/Conversions.h"

#include <QDateTime>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Gives a null that still carries the string type, unlike the invalid QVariant() that the first
// table also tries; both must convert to 0.
QVariant Null()
{
    return QVariant(QMetaType(QMetaType::QString));
}

TEST(Conversions, WholeNumbersRoundHalfToEvenAndFailToZero)
{
    // The range check follows rounding: 32767.5 ties to the even 32768, which no longer fits 16
    // bits and gives 0, yet fits 32 bits and is kept. Out-of-range values become 0 instead of
    // wrapping or clamping. Grouping commas must be well placed, so "1,23" fails where "-1,234.6"
    // passes, and true converts to -1.
    const struct {
        QVariant in;
        qint16 cint;
        qint32 clng;
    } cases[] = {
        {2.5, 2, 2},
        {3.5, 4, 4},
        {-2.5, -2, -2},
        {2.4999, 2, 2},
        {QStringLiteral("12"), 12, 12},
        {QStringLiteral(" 7.5 "), 8, 8},
        {QStringLiteral("$6,000.00"), 6000, 6000},
        {QStringLiteral("-1,234.6"), -1235, -1235},
        {QStringLiteral("1E3"), 1000, 1000},
        {QStringLiteral("abc"), 0, 0},
        {QStringLiteral(""), 0, 0},
        {QStringLiteral("1,23"), 0, 0},
        {Null(), 0, 0},
        {QVariant(), 0, 0},
        {40000, 0, 40000},
        {32767, 32767, 32767},
        {32767.5, 0, 32768},
        {-32768, -32768, -32768},
        {2147483648.0, 0, 0},
        {QStringLiteral("2147483647"), 0, 2147483647},
        {true, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SafeCInt(c.in), c.cint) << c.in.toString().toStdString();
        EXPECT_EQ(SafeCLng(c.in), c.clng) << c.in.toString().toStdString();
    }
}

TEST(Conversions, DoublesTextsAndNonZeroText)
{
    EXPECT_DOUBLE_EQ(SafeCDbl(QStringLiteral("$1,234.50")), 1234.5);
    EXPECT_DOUBLE_EQ(SafeCDbl(QStringLiteral("-0.25")), -0.25);
    EXPECT_DOUBLE_EQ(SafeCDbl(QStringLiteral("x")), 0.0);
    EXPECT_DOUBLE_EQ(SafeCDbl(Null()), 0.0);
    // Dates convert to a count of days from 30 December 1899, with the time as a fraction: 1
    // January 1900 is day 2 and noon adds 0.5.
    EXPECT_DOUBLE_EQ(SafeCDbl(QDateTime(QDate(1900, 1, 1), QTime(12, 0))), 2.5);

    // Only empty or null input turns into the single space; "0" stays "0". The last column is
    // blank for anything that counts as zero, including "abc" and false, but otherwise keeps the
    // text. The sum 0.1 + 0.2 is not exactly 0.3 in binary, so its text must drop the stray last
    // digits.
    const struct {
        QVariant in;
        const char* str;
        const char* orSpace;
        const char* nonZero;
    } cases[] = {
        {QStringLiteral(""), "", " ", ""},
        {Null(), "", " ", ""},
        {QStringLiteral("0"), "0", "0", ""},
        {QStringLiteral("0.0"), "0.0", "0.0", ""},
        {QStringLiteral("12"), "12", "12", "12"},
        {QStringLiteral("abc"), "abc", "abc", ""},
        {1.5, "1.5", "1.5", "1.5"},
        {0.1 + 0.2, "0.3", "0.3", "0.3"},
        {-4, "-4", "-4", "-4"},
        {false, "False", "False", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SafeCStr(c.in), QString::fromLatin1(c.str)) << c.str;
        EXPECT_EQ(SafeCStrOrSpace(c.in), QString::fromLatin1(c.orSpace)) << c.str;
        EXPECT_EQ(NonZeroText(c.in), QString::fromLatin1(c.nonZero)) << c.str;
    }
}

TEST(Formats, RoundHalfAwayFromZero)
{
    // The double nearest 2.675 lies slightly below it, so rounding the exact binary value would
    // give 2.67; the expected 2.68 needs rounding on the decimal digits. A negative that rounds to
    // zero loses its sign, as -0.004 does.
    const struct {
        double value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {2.675, "0.00", "2.68"},
        {1234.5, "#,##0", "1,235"},
        {6000, "$#,##0.00", "$6,000.00"},
        {-6000, "Currency", "($6,000.00)"},
        {1234567.891, "Standard", "1,234,567.89"},
        {0.125, "Percent", "12.50%"},
        {0.5, "0%", "50%"},
        {0.004, "0.00", "0.00"},
        {-0.004, "0.00", "0.00"},
        {12.3, "0.##", "12.3"},
        {0.45, "#.0", ".5"},
        {7, "Fixed", "7.00"},
        {1.5, "", "1.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.text))
            << c.value << " " << c.pattern;
    // A formatted figure reads back through the tolerant conversion.
    EXPECT_DOUBLE_EQ(SafeCDbl(Format(1234567.891, QStringLiteral("$#,##0.00"))), 1234567.89);
}

// A column's total is the sum of the figures its lines show, whatever the
// fractions the figures carry, and the number a pattern shows is the one its
// text reads back as.
TEST(Formats, ATotalAddsTheFiguresAsTheirLinesShowThem)
{
    // Each total differs from a plain sum where rounding matters: 10.4 twice shows 10 and 10, so
    // the total is 20, although 20.8 would show as 21. Fifty lines of 1000.4 give 50,000, not
    // 50,020.
    const struct {
        const char* pattern;
        QList<double> lines;
        const char* total;
    } cases[] = {
        {"#,##0", {10.4, 10.4}, "20"},
        {"$#,##0.00", {1.004, 1.004}, "$2.00"},
        {"#,##0", QList<double>(50, 1000.4), "50,000"},
        {"#,##0.0", {0.06, 0.06}, "0.2"},
        {"#,##0.0", {0.045, 0.045, 0.045}, "0.0"},
        {"#,##0", {10.5, 10.5}, "22"},
        {"$#,##0.00", {0.125, 0.125}, "$0.26"},
        {"$#,##0.00", {-1.004, 1.006}, "$0.01"},
        {"$#,##0.00", {-0.004, -0.004}, "$0.00"},
        {"$#,##0.00", {0.1, 0.2, 0.3}, "$0.60"},
        {"0.0%", {0.1234, 0.1234}, "24.6%"},
        {"", {0.1, 0.2}, "0.3"},
    };
    for (const auto& c : cases) {
        const QString pattern = QString::fromLatin1(c.pattern);
        SCOPED_TRACE(c.pattern);
        ShownTotal total(pattern);
        for (const double line : c.lines) {
            // Add both returns the line's text and adds to the running sum, so it is called
            // exactly once per line, before Text and Sum are read.
            EXPECT_EQ(total.Add(line), Format(line, pattern));
            // The number shown is shown as the figure is.
            EXPECT_EQ(Format(ShownNumber(line, pattern), pattern), Format(line, pattern)) << line;
        }
        EXPECT_EQ(total.Text(), QString::fromLatin1(c.total));
        EXPECT_EQ(Format(total.Sum(), pattern), QString::fromLatin1(c.total));
    }
    // Negatives with a section of their own, percents, and patterns without digits.
    EXPECT_DOUBLE_EQ(ShownNumber(-1234.567, QStringLiteral("$#,##0.00;($#,##0.00)")), -1234.57);
    // The percent scaling is undone after rounding: 0.12345 shows as 12.3%, which stands for
    // 0.123.
    EXPECT_DOUBLE_EQ(ShownNumber(0.12345, QStringLiteral("0.0%")), 0.123);
    // A pattern of quoted text alone offers no decimal places to round to, so the value comes back
    // unchanged.
    EXPECT_DOUBLE_EQ(ShownNumber(2.5, QStringLiteral("\"Yes\"")), 2.5);
    EXPECT_DOUBLE_EQ(ShownNumber(2.675, QStringLiteral("0.00")), 2.68);
}

TEST(ConversionTest, HexAndGuid)
{
    // The result is padded to two uppercase digits, so 0 gives "00"; 24 is 1 × 16 + 8, hence "18".
    EXPECT_EQ(ByteToHex(255), QStringLiteral("FF"));
    EXPECT_EQ(ByteToHex(24), QStringLiteral("18"));
    EXPECT_EQ(ByteToHex(0), QStringLiteral("00"));
    const QString a = NewGuidString();
    const QString b = NewGuidString();
    EXPECT_NE(a, b);
    // Requires uppercase digits and no surrounding braces. The third group starts at index 14,
    // after 8 + 1 + 4 + 1 characters, so index 16 below is its third digit.
    static const QRegularExpression form(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    EXPECT_TRUE(form.match(a).hasMatch()) << a.toStdString();
    // Memory order: the version nibble of a random identifier (4) is the high
    // nibble of the third field, which comes second in its group.
    EXPECT_EQ(a.mid(16, 1), QStringLiteral("4")) << a.toStdString();
}

} // namespace
