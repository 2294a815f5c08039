// A measured measure's M&V plan in the submittal report: its approaches and
// texts, and the population table, which reads MVDetail.PopSizes in every
// template that has one.
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/ReportFuncs.h"
#include "incentives/ReportTemplate.h"

#include "MeasureFixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// A file that cannot be opened reads as an empty string, so a missing template or report shows up
// as a failed text check in the caller.
QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class MnVReportTest : public MeasureTest {};

TEST_F(MnVReportTest, EveryPopulationTableReadsThePlansPopulations)
{
    // Capture 2 is the text between the opening marker and "|PopTable": for
    // "**MVDetail|PopSizes|PopTable**" it is "MVDetail|PopSizes". Barring * and @ inside it keeps
    // a match within one token.
    static const QRegularExpression token(QStringLiteral("(\\*\\*|@@)([^*@]*)\\|PopTable(\\*\\*|@@)"));
    // The templates as the program folder holds them, year by year.
    for (const qint16 year : {qint16(2001), qint16(2002), qint16(2003)}) {
        SCOPED_TRACE(year);
        const QDir folder(m_folder.File(TemplateFolderOfYear(year).chopped(1)));
        ASSERT_TRUE(folder.exists());
        // Counts the tokens found, because a year without a match would run none of the
        // comparisons in the loop and still pass.
        int tables = 0;
        for (const QString& name : folder.entryList({QStringLiteral("*.html")}, QDir::Files)) {
            const QString text = ReadText(folder.filePath(name));
            for (auto it = token.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                EXPECT_EQ(match.captured(2), QStringLiteral("MVDetail|PopSizes")) << name.toStdString();
                ++tables;
            }
        }
        EXPECT_GE(tables, 1);
        // The plan template is checked by name, since a table token in some other template would
        // already satisfy the count.
        EXPECT_TRUE(ReadText(folder.filePath(QStringLiteral("MnVPlan.html")))
                        .contains(QStringLiteral("**MVDetail|PopSizes|PopTable**")));
    }
}

TEST_F(MnVReportTest, AMeasuredMeasuresReportShowsItsPlan)
{
    OpenProject(2003, 1);
    // The two measures differ in the last argument, and only the first of them is expected to get
    // a plan in the report.
    AddMeasure(1, QStringLiteral("Pump motors"), 7, 2, 2);
    AddMeasure(2, QStringLiteral("Fan motors"), 7, 2, 1);
    Exec(QStringLiteral("DELETE FROM MVDefaults"));
    Exec(QStringLiteral("DELETE FROM MVDefDetails"));
    Exec(QStringLiteral("INSERT INTO MVDefDetails (ID, Approach, Details) VALUES (3, 'Run-time loggers ', "
                        "'Log run time for two weeks.')"));
    // Approach code 21 leads to detail 3, so a plan with HourVerifApp 21 must print that row's
    // approach and details, with the approach's trailing blank trimmed inside the bold text.
    Exec(QStringLiteral("INSERT INTO MVDefaults (ID, MeasureTypeID, CalcMethodID, SectionID, DetailID) VALUES "
                        "(21, 7, 2, 2, 3)"));
    // Both measures get the same plan row, so the single plan counted below comes from the choice
    // of measure and not from a missing row. Codes 9999 and 99 have no row in MVDefaults and print
    // as "Custom".
    for (const qint16 id : {qint16(1), qint16(2)}) {
        Exec(
            QStringLiteral("INSERT INTO MVDetail (ID, Name, Phone, LoadVerifApp, LoadVerifDetail, HourVerifApp, "
                           "HourVerifDetail, EquipDetail, ReportingApp, NumGroups, PopSizes) VALUES (?, 'Ana <Ruiz> ', "
                           "'555-0100 ', 9999, 'Clamp-on meter ', 21, ' ', 'Two loggers ', 99, 3, '12,40,7, ')"),
            {id});
    }
    SaveProject(); // the report lists the stored project's measures
    const QString path = m_folder.File(QStringLiteral("report.html"));
    WriteSubmittalReport(path, 1, 1);
    const QString report = ReadText(path);

    EXPECT_EQ(report.count(QStringLiteral("Measurement and Verification Plan")), 1); // the measured one only
    // The angle brackets in the stored name must come out escaped, or the name would be read as
    // markup.
    EXPECT_TRUE(report.contains(QStringLiteral("Ana &lt;Ruiz&gt;")));
    EXPECT_TRUE(report.contains(QStringLiteral("Clamp-on meter")));
    EXPECT_TRUE(report.contains(QStringLiteral("<b>Run-time loggers</b>")));
    EXPECT_TRUE(report.contains(QStringLiteral("Log run time for two weeks.")));
    EXPECT_TRUE(report.contains(QStringLiteral("<b>Custom</b>"))); // the load verification and the reporting
    // The population table: groups 12, 40 and 7 with sample sizes 6, 9 and 4.
    const QString table = BuildPopulationTable(QStringLiteral("12,40,7, "));
    EXPECT_TRUE(report.contains(table));
    // The cells are checked in the built table itself, because the comparison above only shows
    // that the report and BuildPopulationTable agree.
    for (const char* cell : {">12<", ">40<", ">7<", ">6<", ">9<", ">4<"})
        EXPECT_TRUE(table.contains(QLatin1String(cell))) << cell;

    // No plan in the calculator's one-measure report.
    AppMode = 3;
    // Measure 1 is the one whose plan was printed above, so its absence now comes from the mode
    // and not from the data. The report overwrites the same file.
    CalculatorMeasureID = 1;
    WriteSubmittalReport(path, 1, 3);
    EXPECT_FALSE(ReadText(path).contains(QStringLiteral("Measurement and Verification Plan")));
    AppMode = 2;
}

} // namespace
