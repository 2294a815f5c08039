// The row tables of the reports: the bill tables of the installation and
// operating reports and the lighting line-item tables, on fixture templates.
#include "data/GlobalVars.h"
#include "incentives/MeasureReport.h"

#include "MeasureFixture.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {

// Tests build small templates with Template, fill the open project by SQL, and compare whole lists
// of output lines, so a change in row order, blank lines or cell format shows at once. Render is
// the one path from a writing function to lines: it writes a file, closes it and reads it back.
// Bill wraps it for the bill table. Errors are not caught on the way, which lets a test put
// EXPECT_THROW around Bill.
class ReportTablesTest : public MeasureTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, then project 1 of 2003 is opened. Template below writes to a
        // folder fixed as Template2003, so the year opened here and that folder name must change
        // together.
        MeasureTest::SetUp();
        OpenProject(2003, 1);
        UseTestRates();
    }
    void Template(const QString& name, const QStringList& lines)
    {
        const QString folder = m_folder.File(QStringLiteral("Template2003"));
        QDir().mkpath(folder);
        QFile file(folder + QLatin1Char('/') + name);
        // ASSERT_TRUE leaves only this helper, and compiles only because the helper returns void.
        // Truncate matters because one test writes Bill.html several times, and lines left from a
        // longer earlier template would change the result.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& line : lines)
            file.write((line + QStringLiteral("\r\n")).toUtf8());
    }
    QStringList Render(const std::function<void(ReportFile&)>& write)
    {
        const QString path = m_folder.File(QStringLiteral("rendered.html"));
        {
            // The report lives in its own scope, so it is closed and destroyed before the file is
            // opened for reading. If write throws, the exception leaves from here and nothing is
            // read back.
            ReportFile report(path);
            write(report);
            report.Close();
        }
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
        // Every line ends in CR LF, so splitting "a\r\nb\r\n" gives "a", "b" and an empty piece,
        // which is dropped. An empty file splits into one empty piece and so becomes an empty
        // list.
        lines.removeLast();
        return lines;
    }
    QStringList Bill(qint16 projectID = 1)
    {
        return Render([projectID](ReportFile& r) { WriteBillTable(r, QStringLiteral("Bill.html"), projectID); });
    }
    // Measure 1 a lighting retrofit, 2 a boiler (gas), 3 a measure of no project.
    void BillMeasures()
    {
        AddMeasure(1, QStringLiteral("Lights"), 1, 1);
        AddMeasure(2, QStringLiteral("Boiler"), 4, 2);
        // 12345.6 is not whole, so the expected 12,346 shows both the rounding and the thousands
        // separator.
        Exec(QStringLiteral("UPDATE Measure SET SavedKWh = 12345.6, Incentive = 1000, Cost = 5000 WHERE ID = 1"));
        Exec(QStringLiteral("UPDATE Measure SET SavedTherm = 400, Incentive = 128, Cost = 2500.5 WHERE ID = 2"));
        // Measure 3 has no ProjectMeasure row. If it were counted, the table would get a third row
        // and the kWh total would be 13,345 instead of 12,346.
        Exec(QStringLiteral("INSERT INTO Measure (ID, Name, MeasureTypeID, SavedKWh) VALUES (3, 'Other', 2, 999)"));
        Exec(QStringLiteral("INSERT INTO MeasureDemand (ID, Incentive) VALUES (1, 250)"));
        // Only the boiler has a first-year row and only the lights have a demand row, so each
        // printed measure covers one case of a missing row.
        Exec(QStringLiteral("INSERT INTO Year1Measure (ID, SavedKWh, SavedTherm, Incentive) VALUES (2, 0, 100, 99)"));
    }
};

// One cell per line, so a failed comparison points at one column. The last three lines cover the
// edge cases: a line without a token is copied, only the first token of a line is filled, and a
// token of unknown name is replaced by nothing.
const QStringList kBillBody = {
    "<td>**Measure#**</td>",
    "<td>**Type**</td>",
    "<td>**InstIncentive**</td>",
    "<td>**InstIncentiveTherm**</td>",
    "<td>**Rate**</td>",
    "<td>**InstIncentiveEarned**</td>",
    "<td>**InstDemandIncentive**</td>",
    "<td>**Y1Incentive**</td>",
    "<td>**Y1IncentiveEarned**</td>",
    "<td>**CostofMeasure**</td>",
    "plain line",
    "<td>**InstIncentive** and **Rate**</td>",
    "<td>**NoSuchToken**</td>",
};

TEST_F(ReportTablesTest, BillTableRowsForEachMeasureOfTheProjectThenTotals)
{
    BillMeasures();
    // The markers LOOP, END LOOP and END have blanks before them here and still count, unlike
    // those of WriteTemplate, which takes an END with a blank before it for text. XX must become
    // the project number in both places of the statement: left as it is, it would be an unknown
    // column and the query would fail.
    Template(QStringLiteral("Bill.html"),
             QStringList{"before", "<!-- BEGIN -->", "<table>", "  <!-- LOOP -->",
                         "<!-- SELECT TOTAL(m.SavedKWh) AS InstIncentive, TOTAL(m.SavedTherm) AS InstIncentiveTherm,",
                         "  TOTAL(m.Incentive) AS InstIncentiveEarned, TOTAL(d.Incentive) AS InstDemandIncentive,",
                         "  TOTAL(y.SavedKWh) AS Y1Incentive, TOTAL(y.SavedTherm) AS Y1IncentiveTherm,",
                         "  TOTAL(y.Incentive) AS Y1IncentiveEarned, TOTAL(m.Cost) AS CostofMeasure",
                         "  FROM Measure m INNER JOIN ProjectMeasure pm ON pm.MeasureID = m.ID",
                         "  LEFT JOIN MeasureDemand d ON d.ID = m.ID LEFT JOIN Year1Measure y ON y.ID = m.ID",
                         "  WHERE pm.ProjectID = XX AND XX = 1 -->"}
                 + kBillBody + QStringList{" <!-- END LOOP --> ", "</table>", " <!-- END --> ", "after"});
    // Without a Year1Measure row the first-year savings print as 0, but the first-year incentive
    // stays blank. **Rate** remains in the last but one cell because the first token used up that
    // line.
    const QStringList lighting = {
        "<td>1</td>",         "<td>Lighting Retrofit</td>", "<td>12,346</td>",  "<td>0</td>",
        "<td>$0.12/kWh</td>", "<td>$1,000.00</td>",         "<td>$250.00</td>", "<td>0</td>",
        "<td></td>",          "<td>$5,000.00</td>",         "plain line",       "<td>12,346 and **Rate**</td>",
        "<td></td>"};
    // The rate is per therm for this gas measure: 400 therms at $0.32 make the $128.00 beside it.
    // The missing demand row prints as $0.00, not as a blank.
    const QStringList boiler = {
        "<td>2</td>",       "<td>Boiler</td>",         "<td>0</td>", "<td>400</td>",    "<td>$0.32/Therm</td>",
        "<td>$128.00</td>", "<td>$0.00</td>",          "<td>0</td>", "<td>$99.00</td>", "<td>$2,500.50</td>",
        "plain line",       "<td>0 and **Rate**</td>", "<td></td>"};
    // Each total is the sum of the figures printed above it; a gas measure
    // earns in the first year what its first-year row pays, as the
    // first-year page shows it.
    const QStringList totals = {"<td>Totals</td>",    "<td> </td>", "<td>12,346</td>",
                                "<td>400</td>",       "<td> </td>", "<td>$1,128.00</td>",
                                "<td>$250.00</td>",   "<td>0</td>", "<td>$99.00</td>",
                                "<td>$7,500.50</td>", "plain line", "<td>12,346 and **Rate**</td>",
                                "<td></td>"};
    // The body is written once for each measure, in order of ID, and once more for the totals,
    // while the table tags around the loop appear once. The lines "before" and "after" lie outside
    // BEGIN and END and must be missing.
    EXPECT_EQ(Bill(), QStringList{"<table>"} + lighting + boiler + totals + QStringList{"</table>"});
}

TEST_F(ReportTablesTest, BillTableBlocksQueriesAndFailures)
{
    // The first query returns two rows, so its block ends in two totals rows. Neither 5 nor
    // 1234567 may appear, because a query sets only the number of totals rows and their columns.
    // The same goes for the 2.5 of the second block.
    const QStringList twoBlocks = {"<!-- BEGIN -->",
                                   "<!-- LOOP -->",
                                   "<!-- SELECT 5 AS InstIncentive UNION ALL SELECT 1234567 -->",
                                   "[**Measure#**|**InstIncentive**]",
                                   "<!-- END LOOP -->",
                                   "<!-- LOOP -->",
                                   "<!-- SELECT 2.5 AS CostofMeasure -->",
                                   "{**CostofMeasure**}",
                                   "<!-- END LOOP -->"};
    Template(QStringLiteral("Bill.html"), twoBlocks);
    // Without measures only the totals rows; each block with its own query,
    // whose rows make the totals rows and whose columns name the totals; a
    // total is the sum of the measure rows printed above it.
    EXPECT_EQ(Bill(), QStringList({"[Totals|**InstIncentive**]", "[Totals|**InstIncentive**]", "{$0.00}"}));

    AddMeasure(7, QStringLiteral("Motor"), 7, 2);
    Exec(QStringLiteral("UPDATE Measure SET Cost = 1.004 WHERE ID = 7"));
    // The first column is a running number, so the measure with ID 7 prints as 1. Each block goes
    // through the measures anew: one measure row and two totals rows, then one and one. The cost
    // 1.004 prints as $1.00 in both rows.
    EXPECT_EQ(Bill(), QStringList({"[1|**InstIncentive**]", "[Totals|**InstIncentive**]", "[Totals|**InstIncentive**]",
                                   "{$1.00}", "{$1.00}"}));

    // This query runs, but has no column for the InstIncentive token of the body. That is a
    // ReportError, not an empty cell.
    Template(QStringLiteral("Bill.html"), {"<!-- BEGIN -->", "<!-- LOOP -->", "<!-- SELECT 1 AS Other -->",
                                           "<td>**InstIncentive**</td>", "<!-- END LOOP -->"});
    EXPECT_THROW(Bill(), ReportError);
    // A failing statement reaches the caller as a database error here, whereas a loop of an
    // ordinary template treats it as having no rows.
    Template(QStringLiteral("Bill.html"), {"<!-- BEGIN -->", "<!-- LOOP -->", "<!-- SELECT * FROM NoSuchTable -->",
                                           "<td>**InstIncentive**</td>", "<!-- END LOOP -->"});
    EXPECT_THROW(Bill(), ado::DbError);
    Template(QStringLiteral("Bill.html"), {"<!-- BEGIN -->", "<!-- LOOP -->", "<!-- DELETE FROM Measure -->",
                                           "<td>**InstIncentive**</td>", "<!-- END LOOP -->"});
    EXPECT_THROW(Bill(), ado::DbError);
    // Measure 7 is still there, so the DELETE in the template was refused and did not merely fail
    // after taking effect.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Measure")).toInt(), 1);
}

TEST_F(ReportTablesTest, LightingLineItems)
{
    Exec(QStringLiteral("INSERT INTO LightingTableDefs (ID, Description) VALUES (31001, 'T12 <4 ft> & co'), "
                        "(31002, '4 ft'), (31003, 'T8'), (31004, 'Electronic')"));
    AddMeasure(5, QStringLiteral("Retrofit"), 1, 2);
    Exec(QStringLiteral("INSERT INTO LightingDetail (ID, LineItem, NumFixturesE, LampTypeIDE, LampLengthIDE, "
                        "BallastTypeIDE, WattsPerFixE, OpHoursE, NumFixturesP, LampTypeIDP, BallastTypeIDP, "
                        "WattsPerFixP, OpHoursP) VALUES "
                        "(5, 2, 4, 999, 31002, 31004, 40.5, 3650, 4, 31003, 31004, 32.5, 3650), "
                        "(5, 1, 10, 31001, 31002, 31004, 72.5, 3650, 10, 31003, 31004, 59, 3650), "
                        "(5, 3, 6000, 31001, 31002, 31004, 72.5, 3650, 6000, 31003, 31004, 59, 3650), "
                        "(5, 4, 6000, 999, 31002, 31004, 37.5, 4380.5, 6000, 31003, 31004, 37.5, 4380.5)"));
    Exec(QStringLiteral("INSERT INTO LightingDetailCustom (ID, LineItem, LampTypeE, LampLengthE) VALUES "
                        "(5, 2, 'Our \"special\" lamp', '3 ft'), (5, 4, 'Induction', '8 ft')"));
    // The head goes through the query tokens too: XX becomes the measure ID, so the line reads
    // "head 5".
    Template(QStringLiteral("MSLighting1.html"), {"<!-- BEGIN -->", "head @@SELECT XX@@"});
    // The loop has no SELECT of its own, as the rows come from the program. AreaDescription is not
    // filled above and prints as an empty text, while the line "no token" is repeated for each
    // row.
    Template(QStringLiteral("MSLighting2.html"),
             {"<!-- BEGIN -->", "<table>", "<!-- LOOP -->", "[**LineItem**]", "[**NumFixturesE**]", "[**LampTypeE**]",
              "[**LampLengthE**]", "[**LampTypeP**]", "[**OpHoursE**]", "[**WattsPerFixP**]", "[**AreaDescription**]",
              "no token", "<!-- END LOOP -->", "</table>", "<!-- END -->", "not read"});
    Template(QStringLiteral("MSLighting3.html"), {"<!-- BEGIN -->", "tail"});
    // The last argument is the measure type and picks the templates: 1 takes the MSLighting files,
    // 11 the MSLightingControl files. The three files are written in the order of their numbers.
    const QStringList lines = Render([](ReportFile& r) { WriteLightingTables(r, 5, 1); });
    EXPECT_EQ(
        lines,
        QStringList(
            {"head 5", "<table>",
             // a catalogue line item: texts from the catalogue, amounts with one decimal
             "[1]", "[10]", "[T12 &lt;4 ft&gt; &amp; co]", "[4 ft]", "[T8]", "[3,650.0]", "[59.0]", "[]", "no token",
             // an existing custom fixture: its texts from the custom row, its figures
             // as a catalogue line's, the watts and hours its savings use
             "[2]", "[4]", "[Our &quot;special&quot; lamp]", "[3 ft]", "[T8]", "[3,650.0]", "[32.5]", "[]", "no token",
             // fixture counts grouped as the hours beside them
             "[3]", "[6,000]", "[T12 &lt;4 ft&gt; &amp; co]", "[4 ft]", "[T8]", "[3,650.0]", "[59.0]", "[]", "no token",
             // a custom line: grouped counts, fractions of a watt and of an hour
             "[4]", "[6,000]", "[Induction]", "[8 ft]", "[T8]", "[4,380.5]", "[37.5]", "[]", "no token", "</table>",
             "tail"}));

    AddMeasure(6, QStringLiteral("Empty"), 1, 2);
    // Without line items the loop writes nothing, but the head, the table tags and the tail still
    // appear.
    EXPECT_EQ(Render([](ReportFile& r) { WriteLightingTables(r, 6, 1); }),
              QStringList({"head 6", "<table>", "</table>", "tail"}));
}

TEST_F(ReportTablesTest, LightingControlLineItems)
{
    Exec(QStringLiteral("INSERT INTO LightingTableDefs (ID, Description) VALUES (31011, 'CFL'), (31012, 'Magnetic')"));
    AddMeasure(8, QStringLiteral("Sensors"), 11, 2);
    Exec(QStringLiteral("INSERT INTO LightingControlDetail (ID, LineItem, NumFixtures, LampTypeID, BallastTypeID, "
                        "WattsPerFix) VALUES (8, 1, 12, 31011, 31012, 26.5), (8, 2, 3, 999, 31012, 26.5)"));
    Exec(QStringLiteral("INSERT INTO LightingControlDetailCustom (ID, LineItem, LampType, BallastType) VALUES "
                        "(8, 2, 'Induction', 'Own')"));
    Template(QStringLiteral("MSLightingControl1.html"), {"<!-- BEGIN -->", "head"});
    Template(QStringLiteral("MSLightingControl2.html"),
             {"<!-- BEGIN -->", "<!-- LOOP -->", "[**LineItem**|**NumFixtures**]", "[**LampType**]",
              "[**BallastType**]", "[**WattsPerFix**]", "[**OpHoursE**]", "<!-- END LOOP -->"});
    Template(QStringLiteral("MSLightingControl3.html"), {"<!-- BEGIN -->", "tail"});
    // NumFixtures stays unfilled since it is the second token of its line, and OpHoursE, which
    // these rows do not carry, prints as empty.
    EXPECT_EQ(Render([](ReportFile& r) { WriteLightingTables(r, 8, 11); }),
              QStringList({"head", "[1|**NumFixtures**]", "[CFL]", "[Magnetic]", "[26.5]", "[]", "[2|**NumFixtures**]",
                           "[Induction]", "[Own]", "[26.5]", "[]", "tail"}));
}

} // namespace
