// The two stage incentive pages: the grid rows by list position with their
// totals, the lines of programme year 2001 and of the later years, the
// first-year rules for measures without actual use and for gas measures,
// and the stage rows written with the amounts shown.
#include "app/ApplicationWiring.h"
#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/IncentiveFuncs.h"
#include "incentives/ReportFuncs.h"
#include "project/SubmittalFile.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "stages/StageProjectPage.h"
#include "stages/StageSubmittal.h"
#include "stages/frmInstallReport.h"
#include "stages/frmStageScope.h"
#include "stages/frmYear1Report.h"

#include "MeasureFixture.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

#include <cmath>
#include <functional>
#include <utility>

namespace {

// One line of a printed incentive summary: its caption and its amount in cents.
struct SummaryLine {
    QString caption;
    qint64 cents = 0;
};

// The rows of the table under the heading `heading` in a report, header row
// first: each row's cells as text without markup.
QList<QStringList> TableRows(const QString& html, const QString& heading)
{
    QList<QStringList> rows;
    const qsizetype at = html.indexOf(QStringLiteral("<b>") + heading + QStringLiteral("</b>"));
    if (at < 0)
        return rows;
    const qsizetype start = html.indexOf(QStringLiteral("<table"), at);
    const qsizetype end = html.indexOf(QStringLiteral("</table>"), start);
    const QString table = html.mid(start, end - start);
    static const QRegularExpression rowPattern(QStringLiteral("<tr[^>]*>(.*?)</tr>"),
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cellPattern(QStringLiteral("<td[^>]*>(.*?)</td>"),
                                                QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    for (auto row = rowPattern.globalMatch(table); row.hasNext();) {
        QStringList cells;
        for (auto cell = cellPattern.globalMatch(row.next().captured(1)); cell.hasNext();)
            cells << cell.next().captured(1).remove(tag).simplified();
        rows << cells;
    }
    return rows;
}

// The lines of the summary table under the heading `heading` in a report:
// each row's text without markup, split at its colon into caption and amount.
QList<SummaryLine> SummaryLines(const QString& html, const QString& heading)
{
    QList<SummaryLine> lines;
    for (const QStringList& row : TableRows(html, heading)) {
        const QString text = row.join(QLatin1Char(' ')).simplified();
        const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
        double amount = 0;
        EXPECT_TRUE(colon > 0 && ParseNumber(text.mid(colon + 1).trimmed(), amount)) << text.toStdString();
        lines.append({text.left(colon), std::llround(amount * 100)});
    }
    return lines;
}

// Checks that a summary's lines add up: the adjustment lines make up the
// total adjustments (where the summary prints them), and the lines before
// the last, with the adjustments deducted (from 2002) or added (2001, where
// the adjustment is zero or negative), make up the last line. Returns the
// last line's amount in cents.
qint64 CheckAddsUp(const QList<SummaryLine>& lines, qint16 year)
{
    EXPECT_GE(lines.size(), 3);
    if (lines.size() < 3)
        return -1;
    qint64 additions = 0;
    qint64 adjustments = 0;
    qint64 printedAdjustments = 0;
    bool printsTotalAdjustments = false;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const SummaryLine& line = lines.at(i);
        if (line.caption.startsWith(QStringLiteral("Total Adjustments"))) {
            printsTotalAdjustments = true;
            printedAdjustments = line.cents;
        } else if (line.caption.contains(QStringLiteral("Adjustment"))
                   && !line.caption.contains(QStringLiteral("before Adjustments"))) {
            adjustments += line.cents;
        } else {
            additions += line.cents;
        }
    }
    if (printsTotalAdjustments) {
        EXPECT_EQ(printedAdjustments, adjustments) << "the adjustments do not make up their total";
    }
    const qint64 total = year == 2001 ? additions + adjustments : additions - adjustments;
    EXPECT_EQ(lines.last().cents, total) << lines.last().caption.toStdString() << " is not the sum of its lines";
    return lines.last().cents;
}

// The number a cell shows ("1,000 kWh", "$2.00"); 0 for an empty cell, NaN
// for any other text.
double CellNumber(QString text)
{
    text.remove(QStringLiteral(" kWh")).remove(QStringLiteral(" Therms")).remove(QStringLiteral(" Therm"));
    double value = 0;
    if (text.trimmed().isEmpty())
        return 0;
    return ParseNumber(text, value) ? value : std::nan("");
}

// The three stages' printed summaries: the level, the heading, the stage
// page (none at the application) and the query of the stored stage total.
struct StageSummary {
    int level;
    QString heading;
    const char* page;
    QString stored;
};

QList<StageSummary> StageSummaries()
{
    return {
        {2, QStringLiteral("INCENTIVE SUMMARY"), nullptr, QString()},
        {3, QStringLiteral("INSTALLATION INCENTIVE SUMMARY"), "frmInstallReport",
         QStringLiteral("SELECT Total FROM InstallReport WHERE ID = 1")},
        {4, QStringLiteral("FIRST-YEAR INCENTIVE SUMMARY"), "frmYear1Report",
         QStringLiteral("SELECT TotalDue FROM Year1Report WHERE ID = 1")},
    };
}

class StageIncentiveTest : public MeasureTest {
protected:
    void TearDown() override
    {
        MeasureTest::TearDown();
        DialogScript::Instance().Reset();
        // Pages a test registered in place of the real ones give way again.
        RegisterApplicationPages();
    }

    void Open(qint16 year)
    {
        OpenProject(year, 1);
        UseTestRates();
    }
    // A measure of project 1 with its figures (Calculated approach unless given).
    void Measure(qint16 id, qint16 typeID, double cost, double incentive, double kWh, double therm = 0,
                 double proposedKWh = 1000, qint16 approachID = 1, qint16 siteID = 0)
    {
        AddMeasure(id, QStringLiteral("Measure %1").arg(id), typeID, 2, approachID, siteID);
        Exec(QStringLiteral("UPDATE Measure SET Cost = ?, Incentive = ?, SavedKWh = ?, SavedTherm = ?, ProposedKWh = ? "
                            "WHERE ID = ?"),
             {cost, incentive, kWh, therm, proposedKWh, id});
    }
    // The first-year row of a measure, as the first-year measure page writes it.
    void Year1(qint16 id, double actualKWh, double savedKWh, double incentive)
    {
        Exec(QStringLiteral("INSERT INTO Year1Measure (ID, ActualKWh, SavedKWh, Incentive, Verification, SavedKW, "
                            "SavedTherm, UnitType) VALUES (?, ?, ?, ?, '', 0, 0, 0)"),
             {id, actualKWh, savedKWh, incentive});
    }
    // Project 1 of 2001 with capital cost 10,000, incentives 8,000 (2,500 of
    // them measured at a first-time participant's site) and a peak incentive
    // of 2,000 at a utility without the peak limit: the capped energy
    // incentive is 7,000 - (2,000 + 2,000) = 3,000.
    void BonusProject2001()
    {
        Exec(QStringLiteral("UPDATE Project SET UtilityID = 3"));
        AddSite(1, QStringLiteral("North Yard"));
        Exec(QStringLiteral("INSERT INTO Customer (ID, Name, FTParticipant) VALUES (1, 'Bay Foods', 1)"));
        Exec(QStringLiteral("INSERT INTO ProjectCustomer (ProjectID, CustomerID) VALUES (1, 1)"));
        Exec(QStringLiteral("UPDATE Site SET CustomerID = 1 WHERE ID = 1"));
        Measure(1, 2, 10000, 5500, 50000);
        Measure(2, 2, 0, 2500, 20000, 0, 1000, 2, 1);
        Exec(QStringLiteral("INSERT INTO MeasureDemand (ID, PeakReduction, Incentive) VALUES (1, 10, 2000)"));
    }

    template <class T>
    static T* Show(const char* formName, qint16 projectID = 1)
    {
        auto* page = LoadAs<T>(QString::fromLatin1(formName));
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        SetStageProjectID(page, projectID);
        ShowForm(page);
        ProcessEvents();
        return page;
    }
    // The stage page loaded hidden computes and stores, as Generate Submittal
    // does; the total it shows in cents (and its comprehensive lighting line).
    static qint64 StoreStage(const char* formName, QString* adjustment = nullptr)
    {
        Page* page = LoadAs<Page>(QString::fromLatin1(formName));
        EXPECT_NE(page, nullptr);
        if (!page)
            return -1;
        SetStageProjectID(page, 1);
        page->LoadData();
        page->SaveData();
        double amount = 0;
        EXPECT_TRUE(ParseNumber(Text(page, "lblTotal"), amount));
        if (adjustment)
            *adjustment = Text(page, "lblIncentiveAdj");
        UnloadForm(page);
        ProcessEvents();
        return std::llround(amount * 100);
    }
    // The submittal report of a level for project 1, as text.
    QString PrintReport(int level)
    {
        SubmittalLevel = level;
        const QString path = m_folder.File(QStringLiteral("summary.html"));
        WriteSubmittalReport(path, 1, 1);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }
    static QLabel* Line(QWidget* page, const char* name) { return Find<QLabel>(page, QString::fromLatin1(name)); }
    static QString Text(QWidget* page, const char* name) { return Line(page, name)->text(); }
    static QTableWidget* Grid(QWidget* page) { return Find<QTableWidget>(page, QStringLiteral("grdCalc")); }
    static QStringList RowTexts(QWidget* page, int row)
    {
        QStringList cells;
        for (int column = 0; column < Grid(page)->columnCount(); ++column)
            cells << Grid(page)->item(row, column)->text();
        return cells;
    }
    // The captions and tops (twips) of the lines shown, and every line's amount.
    struct ShownLines {
        QStringList captions;
        QList<int> tops;
        QStringList amounts;
    };
    template <size_t N>
    static ShownLines ReadLines(QWidget* page, const char* const (&captions)[N], const char* const (&values)[N])
    {
        ShownLines lines;
        for (size_t i = 0; i < N; ++i) {
            QLabel* caption = Line(page, captions[i]);
            if (!caption->isHidden()) {
                lines.captions << caption->text();
                lines.tops << caption->y() * 15;
            }
            lines.amounts << Text(page, values[i]);
        }
        return lines;
    }
    // Removes the measures with their first-year and demand rows.
    static void ClearMeasures()
    {
        for (const char* table : {"Measure", "ProjectMeasure", "Year1Measure", "MeasureDemand"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }
    // A stage total stamped on project 1, as its Project column holds it.
    static double Stamped(const QString& column)
    {
        return Value(QStringLiteral("SELECT %1 FROM Project WHERE ID = 1").arg(column)).toDouble();
    }
    static QString TypeName(qint16 typeID)
    {
        return Value(QStringLiteral("SELECT Name FROM MeasureType WHERE ID = ?"), {typeID}).toString().trimmed();
    }
    static QVariantList Row(const QString& sql)
    {
        QVariantList values;
        ado::Recordset rs;
        rs.Open(sql, WorkingConnection);
        if (!rs.Eof())
            for (int i = 0; i < rs.FieldCount(); ++i)
                values << rs.Fields(i).Value().toDouble();
        rs.Close();
        return values;
    }
};

TEST_F(StageIncentiveTest, GridRowsFollowTheListPositionWithTheirTotals)
{
    Open(2003);
    Measure(7, 2, 1000, 100, 10.4);
    Measure(3, 4, 500, 50.25, 0, 250.5, 0); // gas: therms, halves away from zero as in print
    Measure(12, 77, 0, 0, 10.4);            // a type without its row
    // A measure of another project is not listed.
    Exec(QStringLiteral("INSERT INTO Measure (ID, Name, MeasureTypeID, Incentive) VALUES (20, 'Other', 2, 999)"));
    Exec(QStringLiteral("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (2, 20)"));

    const struct {
        const char* form;
        QString savingsHeader;
        QString incentiveHeader;
    } pages[] = {{"frmInstallReport", QStringLiteral("Savings"), QStringLiteral("Incentive")},
                 {"frmYear1Report", QStringLiteral("Actual Savings"), QStringLiteral("Incentive Earned")}};
    Year1(7, 900, 10.4, 100);
    Year1(12, 900, 10.4, 0);
    Year1(3, 0, 0, 50.25);
    for (const auto& p : pages) {
        SCOPED_TRACE(p.form);
        DataChanged = false;
        Page* page = Show<Page>(p.form);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(Grid(page)->rowCount(), 5);
        EXPECT_EQ(RowTexts(page, 0),
                  (QStringList{QStringLiteral("Measure #"), QStringLiteral("Type"), p.savingsHeader,
                               QStringLiteral("Rate"), p.incentiveHeader, QStringLiteral("Measure Cost")}));
        const QString therm = QString::fromLatin1(p.form) == QLatin1String("frmInstallReport")
                                  ? QStringLiteral(" Therm")
                                  : QStringLiteral(" Therms");
        // IDs 3, 7, 12 are rows 1 to 3; rates of the Calculated column.
        EXPECT_EQ(RowTexts(page, 1),
                  (QStringList{QStringLiteral("1"), TypeName(4), QStringLiteral("251") + therm,
                               QStringLiteral("$0.32/Therm"), QStringLiteral("$50.25"), QStringLiteral("$500.00")}));
        EXPECT_EQ(RowTexts(page, 2),
                  (QStringList{QStringLiteral("2"), TypeName(2), QStringLiteral("10 kWh"), QStringLiteral("$0.22/kWh"),
                               QStringLiteral("$100.00"), QStringLiteral("$1,000.00")}));
        EXPECT_EQ(RowTexts(page, 3),
                  (QStringList{QStringLiteral("3"), QString(), QStringLiteral("10 kWh"), QStringLiteral("$0.00/kWh"),
                               QStringLiteral("$0.00"), QStringLiteral("$0.00")}));
        // Each row's savings are rounded before they are added.
        EXPECT_EQ(RowTexts(page, 4),
                  (QStringList{QStringLiteral("Totals"), QString(), QStringLiteral("251 Therms, 20 kWh"), QString(),
                               QStringLiteral("$150.25"), QStringLiteral("$1,500.00")}));
        EXPECT_EQ(Grid(page)->item(0, 0)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        EXPECT_EQ(Grid(page)->item(1, 2)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        EXPECT_TRUE(DataChanged);
        UnloadForm(page);
        ProcessEvents();
    }
}

TEST_F(StageIncentiveTest, AProjectWithoutMeasuresOrWithoutAProjectShowsZeros)
{
    Open(2003);
    for (const char* form : {"frmInstallReport", "frmYear1Report"}) {
        SCOPED_TRACE(form);
        Page* page = Show<Page>(form);
        ASSERT_EQ(Grid(page)->rowCount(), 2);
        EXPECT_EQ(RowTexts(page, 1),
                  (QStringList{QStringLiteral("Totals"), QString(), QStringLiteral("0 Therms, 0 kWh"), QString(),
                               QStringLiteral("$0.00"), QStringLiteral("$0.00")}));
        EXPECT_EQ(Text(page, "lblTotal"), QStringLiteral("$0.00"));
        // No project: the header row alone.
        SetStageProjectID(page, 0);
        EXPECT_EQ(Grid(page)->rowCount(), 1);
        EXPECT_EQ(Text(page, "lblTotal"), QStringLiteral("$0.00"));
        page->SaveData();
        UnloadForm(page);
        ProcessEvents();
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM InstallReport WHERE ID < 1")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Year1Report WHERE ID < 1")).toInt(), 0);
}

TEST_F(StageIncentiveTest, InstallationLinesAndStoredAmountsByYear)
{
    const struct {
        qint16 year;
        QStringList captions; // the shown lines' captions, top to bottom
        QList<int> tops;      // their tops in twips
        QStringList amounts;  // lblIncentive, lblIncentiveAdj, lblBonus, lblFirstTime, lblTotal
        QVariantList stored;  // Incentive, FirstTime, Bonus, Total
    } cases[] = {
        // Capped energy incentive 3,000 against 8,000: the adjustment is negative.
        {2001,
         {QStringLiteral("Energy Savings Incentive"), QStringLiteral("Energy Savings Incentive Adjustment"),
          QStringLiteral("Peak Demand Reduction Incentive"), QStringLiteral("Small Customer Incentive"),
          QStringLiteral("Total Incentive")},
         {3120, 3600, 4080, 4560, 5160},
         {QStringLiteral("$8,000.00"), QStringLiteral("-$5,000.00"), QStringLiteral("$2,000.00"),
          QStringLiteral("$2,000.00"), QStringLiteral("$7,000.00")},
         {8000.0, 2000.0, 2000.0, 7000.0}},
        // Lighting 1,000 kWh against 100 other: (1,000 - 400) x 0.11 = 66;
        // 132 - 66 is 16 above half the capital cost of 100.
        {2002,
         {QStringLiteral("Energy Savings Incentive"), QStringLiteral("Comprehensive Lighting Rule Adjustment"),
          QStringLiteral("Capital Cost Rule Adjustment"), QStringLiteral("Total Incentive")},
         {3600, 4080, 4560, 5160},
         {QStringLiteral("$132.00"), QStringLiteral("$66.00"), QStringLiteral("$0.00"), QStringLiteral("$16.00"),
          QStringLiteral("$50.00")},
         {132.0, 16.0, 0.0, 50.0}},
    };
    const char* values[] = {"lblIncentive", "lblIncentiveAdj", "lblBonus", "lblFirstTime", "lblTotal"};
    const char* captions[] = {"lblIncentiveCap", "lblIncentiveAdjCap", "lblBonusCap", "lblFirstTimeCap", "Label4"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        Open(c.year);
        if (c.year == 2001) {
            BonusProject2001();
        } else {
            Measure(1, 1, 50, 110, 1000);
            Measure(2, 2, 50, 22, 100);
        }
        auto* page = Show<frmInstallReport>("frmInstallReport");
        const ShownLines lines = ReadLines(page, captions, values);
        EXPECT_EQ(lines.captions, c.captions);
        EXPECT_EQ(lines.tops, c.tops);
        EXPECT_EQ(lines.amounts, c.amounts);
        EXPECT_EQ(Line(page, "lblBonus")->isHidden(), c.year != 2001);

        Press(page, QStringLiteral("cmdSave"));
        EXPECT_EQ(Row(QStringLiteral("SELECT Incentive, FirstTime, Bonus, Total FROM InstallReport WHERE ID = 1")),
                  c.stored);
        UnloadForm(page);
        ProcessEvents();
    }
}

TEST_F(StageIncentiveTest, FirstYearLinesAndTotalDueByYear)
{
    const struct {
        qint16 year;
        QStringList captions;
        QList<int> tops;
        QStringList amounts; // lblIncentive, lblIncentiveAdj, lblContingencyAdj, lblCapitalCostAdj, lblTotal
        double totalDue;
    } cases[] = {
        {2001,
         {QStringLiteral("Energy Savings Incentive"), QStringLiteral("Energy Savings Incentive Adjustment"),
          QStringLiteral("Total Incentive")},
         {4320, 4680, 5160},
         {QStringLiteral("$8,000.00"), QStringLiteral("-$5,000.00"), QString(), QString(), QStringLiteral("$3,000.00")},
         3000},
        // Earned: min(1,200, 1,100) x 0.11 + 100 x 0.22 = 143, so the
        // contingency is 154 - 143 = 11; 154 - 66 - 11 = 77 is 27 above the
        // capital cost limit of 50; 154 - (66 + 11 + 27) = 50.
        {2002,
         {QStringLiteral("Energy Savings Incentive"), QStringLiteral("Comprehensive Lighting Rule Adjustment"),
          QStringLiteral("Measured Savings Contingency Adjustment"), QStringLiteral("Capital Cost Rule Adjustment"),
          QStringLiteral("Total Incentive")},
         {3600, 3960, 4320, 4680, 5160},
         {QStringLiteral("$154.00"), QStringLiteral("$66.00"), QStringLiteral("$11.00"), QStringLiteral("$27.00"),
          QStringLiteral("$50.00")},
         50},
    };
    const char* values[] = {"lblIncentive", "lblIncentiveAdj", "lblContingencyAdj", "lblCapitalCostAdj", "lblTotal"};
    const char* captions[] = {"lblIncentiveCap", "lblIncentiveAdjCap", "lblContingencyAdjCap", "lblCapitalCostAdjCap",
                              "Label4"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        Open(c.year);
        if (c.year == 2001) {
            BonusProject2001();
            Year1(1, 800, 50000, 5500);
            Year1(2, 800, 20000, 2500);
        } else {
            Measure(1, 1, 50, 110, 1000);
            Measure(2, 2, 50, 22, 100);
            Year1(1, 400, 1200, 132);
            Year1(2, 300, 100, 22);
        }
        auto* page = Show<frmYear1Report>("frmYear1Report");
        const ShownLines lines = ReadLines(page, captions, values);
        EXPECT_EQ(lines.captions, c.captions);
        EXPECT_EQ(lines.tops, c.tops);
        EXPECT_EQ(lines.amounts, c.amounts);

        Press(page, QStringLiteral("cmdSave"));
        EXPECT_EQ(Value(QStringLiteral("SELECT TotalDue FROM Year1Report WHERE ID = 1")).toDouble(), c.totalDue);
        UnloadForm(page);
        ProcessEvents();
    }
}

// The stages after the application read which of their lines are gas
// measures with the lines themselves: a boiler, and a general measure of the
// gas end use, as the measure rule says; a general measure of another end
// use or without its row, and any other type, save kWh.
TEST_F(StageIncentiveTest, StageLinesTakeGasMeasuresByTheMeasureRule)
{
    Open(2003);
    Measure(1, 4, 0, 60, 0, 300.4, 0); // a boiler
    Measure(2, 0, 0, 20, 0, 120.6, 0); // general, gas end use
    Exec(QStringLiteral("INSERT INTO GeneralMeasure (ID, EndUseID) VALUES (2, 3)"));
    Measure(3, 0, 0, 30, 400.4, 50); // general, another end use
    Exec(QStringLiteral("INSERT INTO GeneralMeasure (ID, EndUseID) VALUES (3, 4)"));
    Measure(4, 0, 0, 40, 500.4, 60); // general, without its row
    Measure(5, 1, 0, 50, 600.4, 70); // lighting
    for (qint16 id = 1; id <= 5; ++id)
        Year1(id, 900, 100.4 * id, 10);
    const bool gas[] = {true, true, false, false, false};
    for (const bool firstYear : {false, true}) {
        SCOPED_TRACE(firstYear ? "first year" : "installation");
        const StageFigures figures = firstYear ? GetY1Figures(1) : GetInstallFigures(1);
        ASSERT_EQ(figures.lines.size(), 5);
        for (const StageLine& line : figures.lines) {
            SCOPED_TRACE(line.measureID);
            EXPECT_EQ(line.gas, gas[line.measureID - 1]);
            EXPECT_EQ(line.gas, IsGasMeasure(static_cast<qint16>(line.measureID)) == 1);
            // A gas line saves therms alone, any other kWh alone.
            EXPECT_EQ(line.kWh == 0, line.gas);
            EXPECT_EQ(line.therms != 0, line.gas);
        }
        EXPECT_EQ(figures.totals.therms, 300.0 + 121.0);
    }
}

TEST_F(StageIncentiveTest, FirstYearSavingsOfMeasuresWithoutUseAndOfGasMeasures)
{
    Open(2003);
    Measure(1, 2, 0, 40, 500, 0, 0); // proposed kWh 0
    Year1(1, 300, 450, 40);
    Measure(2, 2, 0, 30, 500); // actual kWh use 0
    Year1(2, 0, 450, 30);
    Measure(3, 2, 0, 20, 500);         // no first-year row
    Measure(4, 4, 0, 60, 0, 300.4, 0); // gas: proposed kWh 0, paid by therms
    Year1(4, 0, 0, 60);
    Measure(5, 2, 0, 0, 10.4);
    Year1(5, 900, 10.4, 0);
    auto* page = Show<frmYear1Report>("frmYear1Report");
    ASSERT_EQ(Grid(page)->rowCount(), 7);
    QStringList savings;
    QStringList earned;
    for (int row = 1; row <= 6; ++row) {
        savings << Grid(page)->item(row, 2)->text();
        earned << Grid(page)->item(row, 4)->text();
    }
    EXPECT_EQ(savings, (QStringList{QStringLiteral("0.0 kWh"), QStringLiteral("0.0 kWh"), QStringLiteral("0.0 kWh"),
                                    QStringLiteral("300 Therms"), QStringLiteral("10 kWh"),
                                    QStringLiteral("300 Therms, 10 kWh")}));
    // Earned incentives count also where the savings show 0.
    EXPECT_EQ(earned, (QStringList{QStringLiteral("$40.00"), QStringLiteral("$30.00"), QStringLiteral("$0.00"),
                                   QStringLiteral("$60.00"), QStringLiteral("$0.00"), QStringLiteral("$130.00")}));
    EXPECT_EQ(Text(page, "lblIncentive"), QStringLiteral("$130.00"));

    // The printed table credits the same kWh: none where the page shows none.
    SaveProject();
    const QList<QStringList> printed = TableRows(PrintReport(4), QStringLiteral("OPERATING REPORT: INCENTIVE TABLE"));
    QStringList printedKWh;
    for (const QStringList& row : printed.mid(1))
        printedKWh << row.value(2);
    EXPECT_EQ(printedKWh, (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                       QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("10")}));
}

TEST_F(StageIncentiveTest, AZeroLineOverwritesAStaleStoredAmount)
{
    Open(2003);
    Exec(QStringLiteral(
        "INSERT INTO InstallReport (ID, Incentive, FirstTime, Bonus, Total) VALUES (1, 500, 5, 7, 480)"));
    Exec(QStringLiteral("INSERT INTO Year1Report (ID, TotalDue) VALUES (1, 900)"));
    // The measures' incentives are gone since the amounts were stored.
    Measure(1, 2, 100, 0, 1000);
    for (const char* form : {"frmInstallReport", "frmYear1Report"}) {
        SCOPED_TRACE(form);
        Page* page = LoadAs<Page>(QString::fromLatin1(form));
        SetStageProjectID(page, 1);
        page->LoadData();
        EXPECT_EQ(Text(page, "lblTotal"), QStringLiteral("$0.00"));
        page->SaveData();
        UnloadForm(page);
        ProcessEvents();
    }
    EXPECT_EQ(Row(QStringLiteral("SELECT Incentive, FirstTime, Bonus, Total FROM InstallReport WHERE ID = 1")),
              (QVariantList{0.0, 0.0, 0.0, 0.0}));
    EXPECT_EQ(Value(QStringLiteral("SELECT TotalDue FROM Year1Report WHERE ID = 1")).toDouble(), 0.0);
    // A shown amount is stored to the cent.
    Exec(QStringLiteral("UPDATE Measure SET Incentive = 1234.567 WHERE ID = 1"));
    Page* page = LoadAs<Page>(QStringLiteral("frmInstallReport"));
    SetStageProjectID(page, 1);
    page->LoadData();
    page->SaveData();
    EXPECT_EQ(Value(QStringLiteral("SELECT Incentive FROM InstallReport WHERE ID = 1")).toDouble(), 1234.57);
}

TEST_F(StageIncentiveTest, OkStoresAndReturnsToTheHubCancelStoresNothing)
{
    const struct {
        const char* form;
        const char* hub;
        const char* table;
    } cases[] = {{"frmInstallReport", "frmInstallScope", "InstallReport"},
                 {"frmYear1Report", "frmYear1Scope", "Year1Report"}};
    Open(2003);
    Measure(1, 2, 1000, 100, 1000);
    Year1(1, 500, 1000, 100);
    FakePages hubs({QStringLiteral("frmInstallScope"), QStringLiteral("frmYear1Scope")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        auto* hub = LoadAs<FakePage>(QString::fromLatin1(c.hub));
        ASSERT_NE(hub, nullptr);
        const QString count = QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.table));
        for (const auto& [button, rows] : {std::pair{"cmdCancel", 0}, std::pair{"cmdOK", 1}}) {
            PushForm(hub);
            hub->hide();
            Page* page = Show<Page>(c.form);
            Press(page, QString::fromLatin1(button));
            ProcessEvents();
            EXPECT_EQ(FindLoadedForm(QString::fromLatin1(c.form)), nullptr);
            EXPECT_TRUE(hub->isVisible());
            EXPECT_EQ(Value(count).toInt(), rows) << button;
        }
        EXPECT_EQ(hub->returns, (QStringList{QString::fromLatin1(c.form), QString::fromLatin1(c.form)}));
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT Total FROM InstallReport WHERE ID = 1")).toDouble(), 100.0);
    EXPECT_EQ(Value(QStringLiteral("SELECT TotalDue FROM Year1Report WHERE ID = 1")).toDouble(), 100.0);
}

TEST_F(StageIncentiveTest, TheHubShowsItsIncentivePageForTheOpenProject)
{
    Open(2003);
    Measure(1, 2, 1000, 100, 1000);
    Year1(1, 500, 1000, 100);
    for (const char* hubName : {"frmInstallScope", "frmYear1Scope"}) {
        SCOPED_TRACE(hubName);
        auto* hub = LoadAs<StageScope>(QString::fromLatin1(hubName));
        ASSERT_NE(hub, nullptr);
        ProcessEvents();
        Press(hub, QStringLiteral("cmdCalc"));
        ProcessEvents();
        auto* page = qobject_cast<StageIncentivePage*>(FindLoadedForm(
            QString::fromLatin1(hubName) == QLatin1String("frmInstallScope") ? QStringLiteral("frmInstallReport")
                                                                             : QStringLiteral("frmYear1Report")));
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->isVisible());
        EXPECT_EQ(page->iProjID, 1);
        EXPECT_EQ(Grid(page)->rowCount(), 3);
        EXPECT_EQ(Text(page, "lblTotal"), QStringLiteral("$100.00"));
        Press(page, QStringLiteral("cmdOK"));
        ProcessEvents();
        EXPECT_TRUE(hub->isVisible());
        UnloadAllForms();
        ProcessEvents();
    }
}

// Each hub shows the total that its stage's incentive page would store now:
// the first-year hub the first-year incentive, not the estimate; both
// again when a page they opened goes back to them after the figures
// changed (a measure computed again).
TEST_F(StageIncentiveTest, TheHubShowsTheTotalItsIncentivePageWouldStoreNow)
{
    const struct {
        const char* hub;
        const char* measurePage;
        QString before;
        QString change;
        QString after;
    } cases[] = {
        {"frmInstallScope", "frmInstallMeasure", QStringLiteral("$100.00"),
         QStringLiteral("UPDATE Measure SET Incentive = 250 WHERE ID = 1"), QStringLiteral("$250.00")},
        // The first year pays 900 of the estimated 1,000 kWh at the estimate's
        // $0.25 a kWh (the installation case left the incentive at $250):
        // $225, within 110 % of the estimate.
        {"frmYear1Scope", "frmYear1Measure", QStringLiteral("$225.00"),
         QStringLiteral("UPDATE Year1Measure SET SavedKWh = 800, Incentive = 200 WHERE ID = 1"),
         QStringLiteral("$200.00")},
    };
    Open(2003);
    Measure(1, 2, 1000, 100, 1000);
    Year1(1, 500, 900, 90);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hub);
        auto* hub = LoadAs<StageScope>(QString::fromLatin1(c.hub));
        ASSERT_NE(hub, nullptr);
        ProcessEvents();
        Page* calc = nullptr;
        {
            Press(hub, QStringLiteral("cmdCalc"));
            ProcessEvents();
            calc = FindLoadedForm(QString::fromLatin1(c.hub) == QLatin1String("frmInstallScope")
                                      ? QStringLiteral("frmInstallReport")
                                      : QStringLiteral("frmYear1Report"));
            ASSERT_NE(calc, nullptr);
            Press(calc, QStringLiteral("cmdCancel"));
            ProcessEvents();
        }
        EXPECT_EQ(Text(hub, "lblIncentive"), c.before);
        Press(hub, QStringLiteral("cmdMeasure"));
        ProcessEvents();
        Page* measures = FindLoadedForm(QString::fromLatin1(c.measurePage));
        ASSERT_NE(measures, nullptr);
        Exec(c.change);
        Press(measures, QStringLiteral("cmdCancel"));
        ProcessEvents();
        EXPECT_TRUE(hub->isVisible());
        EXPECT_EQ(Text(hub, "lblIncentive"), c.after);
        UnloadAllForms();
        ProcessEvents();
        DialogScript::Instance().Reset();
    }
}

TEST_F(StageIncentiveTest, OnlyTheInstallationPageRecomputesWhenItTakesOverAgain)
{
    Open(2003);
    Measure(1, 2, 1000, 100, 1000);
    Year1(1, 500, 1000, 100);
    auto* install = Show<frmInstallReport>("frmInstallReport");
    auto* year1 = Show<frmYear1Report>("frmYear1Report");
    Exec(QStringLiteral("UPDATE Measure SET Incentive = 250"));
    Exec(QStringLiteral("UPDATE Year1Measure SET Incentive = 250"));
    // Back from another page (the help viewer, a measure wizard).
    install->FormActivate();
    year1->FormActivate();
    EXPECT_EQ(Text(install, "lblIncentive"), QStringLiteral("$250.00"));
    EXPECT_EQ(Text(year1, "lblIncentive"), QStringLiteral("$100.00"));
}

// A results sheet that leaves the measure's savings as they stand.
class KeepingResultsSheet : public Page {
public:
    KeepingResultsSheet() : Page(QStringLiteral("frmCMMotors2")) {}
    void RecalcSavings(qint16, qint16, qint16, qint16, bool bUnload) override
    {
        if (bUnload)
            UnloadForm(this);
    }
};

TEST_F(StageIncentiveTest, GenerateSubmittalStoresTheStageRowThroughTheHiddenPage)
{
    const struct {
        const char* hub;
        const char* page;
        QString stored;
        QString stamped;
        double incentive;
        const char* shown;
    } cases[] = {
        {"frmInstallScope", "frmInstallReport", QStringLiteral("SELECT Total FROM InstallReport WHERE ID = 1"),
         QStringLiteral("SELECT InstallIncentive FROM Project WHERE ID = 1"), 150, "$150.00"},
        {"frmYear1Scope", "frmYear1Report", QStringLiteral("SELECT TotalDue FROM Year1Report WHERE ID = 1"),
         QStringLiteral("SELECT Year1Incentive FROM Project WHERE ID = 1"), 175, "$175.00"},
    };
    Open(2003);
    RegisterPage(QStringLiteral("frmCMMotors2"), [] { return new KeepingResultsSheet; });
    Measure(1, 7, 1000, 100, 1000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hub);
        auto* hub = LoadAs<StageScope>(QString::fromLatin1(c.hub));
        ASSERT_NE(hub, nullptr);
        ProcessEvents();
        // The measure was calculated again since the hub opened.
        Exec(QStringLiteral("UPDATE Measure SET Incentive = ? WHERE ID = 1"), {c.incentive});
        DialogScript::Instance().CancelFileDialog();
        Press(hub, QStringLiteral("cmdGenSubmittal"));
        ProcessEvents();
        EXPECT_EQ(DialogScript::Instance().FileDialogs().size(), 1);
        // Loaded hidden, computed for the hub's project, stored, unloaded.
        EXPECT_EQ(FindLoadedForm(QString::fromLatin1(c.page)), nullptr);
        EXPECT_EQ(Value(c.stored).toDouble(), c.incentive);
        EXPECT_EQ(Value(c.stamped).toDouble(), c.incentive);
        // The hub shows what its stage row now holds.
        EXPECT_EQ(Text(hub, "lblIncentive"), QString::fromLatin1(c.shown));
        UnloadAllForms();
        ProcessEvents();
        DialogScript::Instance().Reset();
    }
}

// Every printed incentive summary adds up, line by line, to the cent, and
// the stage reports' adjusted totals are the amounts their incentive pages
// show and store, in each programme year. The figures carry fractions of a
// cent, and from 2002 every adjustment is above 0.
TEST_F(StageIncentiveTest, PrintedSummariesAddUpAndEqualTheStoredStageTotals)
{
    const QList<StageSummary> stages = StageSummaries();
    for (const qint16 year : {2001, 2002, 2003}) {
        SCOPED_TRACE(year);
        Open(year);
        if (year == 2001) {
            BonusProject2001();
            Exec(QStringLiteral("UPDATE Measure SET Incentive = Incentive + 0.004"));
            Year1(1, 800, 50000, 5500.005);
            Year1(2, 800, 20000, 2500.004);
        } else {
            // Lighting 1,000.3 kWh against 100 other kWh fails the
            // comprehensive rule; a small capital cost; first-year savings
            // above 110 % of the estimate.
            Measure(1, 1, 50, 110.004, 1000.3);
            Measure(2, 2, 50.01, 22.003, 100, 0, 1000, 2);
            Exec(QStringLiteral("DELETE FROM ComprehensiveLightingTest"));
            Exec(QStringLiteral(
                "INSERT INTO ComprehensiveLightingTest (ID, LampTypeIDE, LampTypeIDP) VALUES (1, 1, 4)"));
            Exec(QStringLiteral(
                "INSERT INTO LightingDetail (ID, LineItem, LampTypeIDE, LampTypeIDP) VALUES (1, 1, 1, 4)"));
            Year1(1, 400, 1200, 132.004);
            Year1(2, 300, 100, 22.001);
        }
        SaveProject();
        for (const auto& stage : stages) {
            SCOPED_TRACE(stage.level);
            qint64 shown = -1;
            qint64 stored = -1;
            if (stage.page) {
                shown = StoreStage(stage.page);
                stored = std::llround(Value(stage.stored).toDouble() * 100);
            }
            const QString html = PrintReport(stage.level);
            const qint64 total = CheckAddsUp(SummaryLines(html, stage.heading), year);
            if (stage.page) {
                EXPECT_EQ(total, shown) << "the summary's total is not the page's";
                EXPECT_EQ(total, stored) << "the summary's total is not the stored stage total";
            }
            // 2001 prints the application's summary in every report.
            if (year == 2001 && stage.level > 2)
                CheckAddsUp(SummaryLines(html, QStringLiteral("INCENTIVE SUMMARY")), year);
        }
    }
}

TEST_F(StageIncentiveTest, AnAdjustmentNeverTakesAStageIncentiveBelowZero)
{
    // Lighting saves 10,000 kWh against 100 other: from 2002 the comprehensive
    // lighting adjustment is (10,000 - 400) x 0.11 = $1,056.00, far above the
    // $122.00 the measures earn. It takes the $122.00 and no more.
    const QList<StageSummary> stages = StageSummaries();
    const struct {
        qint16 year;
        qint64 totalCents;      // every stage's total: page, stored row and print
        const char* adjustment; // the page's comprehensive lighting line
        bool limited;           // the summary says the adjustment was limited
    } years[] = {
        // 2001 has no comprehensive rule; the 70 % cap of $7,000 is not reached.
        {2001, 12200, nullptr, false},
        {2002, 0, "$122.00", true},
        {2003, 0, "$122.00", true},
    };
    const QString note = QStringLiteral("never below $0.00");
    for (const auto& y : years) {
        SCOPED_TRACE(y.year);
        Open(y.year);
        Measure(1, 1, 5000, 100, 10000);
        Measure(2, 2, 5000, 22, 100);
        Exec(QStringLiteral("DELETE FROM ComprehensiveLightingTest"));
        Exec(QStringLiteral("INSERT INTO ComprehensiveLightingTest (ID, LampTypeIDE, LampTypeIDP) VALUES (1, 1, 4)"));
        Exec(QStringLiteral("INSERT INTO LightingDetail (ID, LineItem, LampTypeIDE, LampTypeIDP) VALUES (1, 1, 1, 4)"));
        Year1(1, 400, 10000, 100);
        Year1(2, 300, 100, 22);
        SaveProject();
        for (const auto& stage : stages) {
            SCOPED_TRACE(stage.level);
            if (stage.page) {
                QString adjustment;
                EXPECT_EQ(StoreStage(stage.page, &adjustment), y.totalCents);
                EXPECT_EQ(std::llround(Value(stage.stored).toDouble() * 100), y.totalCents);
                if (y.adjustment) {
                    EXPECT_EQ(adjustment, QLatin1String(y.adjustment));
                }
            }
            const QString html = PrintReport(stage.level);
            const QList<SummaryLine> lines = SummaryLines(html, stage.heading);
            EXPECT_EQ(CheckAddsUp(lines, y.year), y.totalCents);
            for (const SummaryLine& line : lines)
                EXPECT_GE(line.cents, 0) << line.caption.toStdString();
            EXPECT_EQ(html.contains(note), y.limited);
        }
    }
}

// Every Totals row, on the stage pages and in the printed tables, is the sum
// of the figures its lines show, and page and print show the same lines and
// totals: measure figures with fractions of a kWh and of a cent, which each
// line shows rounded.
TEST_F(StageIncentiveTest, TotalsRowsAreTheSumOfTheirLinesOnThePagesAndInPrint)
{
    const struct {
        const char* name;
        int measures;
        double kWh;
        double money; // each measure's incentive and cost
        const char* kWhTotal;
        const char* moneyTotal;
    } cases[] = {
        {"two measures of 10.4 kWh and $1.004", 2, 10.4, 1.004, "20", "$2.00"},
        {"fifty measures of 1,000.4 kWh", 50, 1000.4, 0.005, "50,000", "$0.50"},
        {"halves shown away from zero", 2, 10.5, 2.675, "22", "$5.36"},
    };
    // Each stage's page, the heading of its printed table, and the columns of
    // the page's and the print's kWh, incentive and cost.
    const struct {
        const char* page;
        int level;
        QString heading;
        int printedKWh;
        int printedIncentive;
        int printedCost;
    } stages[] = {
        {"frmInstallReport", 3, QStringLiteral("INSTALLATION REPORT: INCENTIVE TABLE"), 2, 5, 7},
        {"frmYear1Report", 4, QStringLiteral("OPERATING REPORT: INCENTIVE TABLE"), 2, 5, 6},
    };
    Open(2003);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"Measure", "ProjectMeasure", "Year1Measure"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        for (qint16 id = 1; id <= c.measures; ++id) {
            Measure(id, 2, c.money, c.money, c.kWh);
            Year1(id, 900, c.kWh, c.money);
        }
        SaveProject();
        for (const auto& stage : stages) {
            SCOPED_TRACE(stage.page);
            Page* page = Show<Page>(stage.page);
            ASSERT_EQ(Grid(page)->rowCount(), c.measures + 2);
            const QList<QStringList> printed = TableRows(PrintReport(stage.level), stage.heading);
            ASSERT_EQ(printed.size(), c.measures + 2);
            double kWh = 0;
            double money = 0;
            for (int row = 1; row <= c.measures; ++row) {
                const QStringList line = RowTexts(page, row);
                const QStringList print = printed.at(row);
                // The same figures on the page's line and the printed one.
                EXPECT_EQ(CellNumber(line.at(2)), CellNumber(print.at(stage.printedKWh))) << row;
                EXPECT_EQ(line.at(4), print.at(stage.printedIncentive)) << row;
                EXPECT_EQ(line.at(5), print.at(stage.printedCost)) << row;
                kWh += CellNumber(line.at(2));
                money += CellNumber(line.at(4));
            }
            const QStringList totals = RowTexts(page, c.measures + 1);
            const QStringList printedTotals = printed.last();
            EXPECT_EQ(totals.at(2), QStringLiteral("0 Therms, %1 kWh").arg(QLatin1String(c.kWhTotal)));
            EXPECT_EQ(CellNumber(QString::fromLatin1(c.kWhTotal)), kWh) << "the kWh total is not the sum of its lines";
            EXPECT_EQ(std::llround(CellNumber(QString::fromLatin1(c.moneyTotal)) * 100), std::llround(money * 100))
                << "the incentive total is not the sum of its lines";
            EXPECT_EQ(printedTotals.at(0), QStringLiteral("Totals"));
            EXPECT_EQ(printedTotals.at(stage.printedKWh), QLatin1String(c.kWhTotal));
            for (const int column : {4, 5})
                EXPECT_EQ(totals.at(column), QLatin1String(c.moneyTotal)) << column;
            EXPECT_EQ(printedTotals.at(stage.printedIncentive), QLatin1String(c.moneyTotal));
            EXPECT_EQ(printedTotals.at(stage.printedCost), QLatin1String(c.moneyTotal));
            // The incentive line beneath the grid is its total.
            EXPECT_EQ(Text(page, "lblIncentive"), QLatin1String(c.moneyTotal));
            UnloadForm(page);
            ProcessEvents();
        }
        // The application's measure summary: its totals add the lines as printed.
        const QList<QStringList> summary = TableRows(PrintReport(2), QStringLiteral("MEASURE SUMMARY"));
        ASSERT_EQ(summary.size(), c.measures + 2);
        const QStringList totals = summary.last();
        EXPECT_EQ(totals.at(0), QStringLiteral("Project totals"));
        // kW, kWh, therms, cost and incentive stand in the last five cells of each row.
        for (int figure = 1; figure <= 5; ++figure) {
            double sum = 0;
            for (int row = 1; row <= c.measures; ++row)
                sum += CellNumber(summary.at(row).at(summary.at(row).size() - 6 + figure));
            EXPECT_EQ(std::llround(CellNumber(totals.at(totals.size() - 6 + figure)) * 100), std::llround(sum * 100))
                << figure;
        }
        EXPECT_EQ(totals.at(totals.size() - 4), QLatin1String(c.kWhTotal));
        EXPECT_EQ(totals.last(), QLatin1String(c.moneyTotal));
    }
}

// Cents of an amount as shown ("$1,234.57", "-$0.01"); -1 for a text that is no amount.
qint64 Cents(const QString& text)
{
    double amount = 0;
    return ParseNumber(text, amount) ? std::llround(amount * 100) : -1;
}

// The therms and kWh of a stage page's totals cell ("1,235 Therms, 2,912 kWh").
std::pair<double, double> ThermsAndKWh(const QString& cell)
{
    const QStringList parts = cell.split(QStringLiteral(", "));
    return {CellNumber(parts.value(0)), CellNumber(parts.value(1))};
}

// Every figure of every stage agrees wherever it stands: the lines and the
// Totals row of the stage's page and of its printed table, the totals
// stamped on the project, and the stage's statement (its incentive lines,
// their total and the first year's contingency). The project has negative,
// half-cent and half-kWh figures, a measure whose first-year savings are
// credited with none, a boiler, a cool roof that saves therms beside its
// kWh, and first-year savings above 110 % of the estimate.
TEST_F(StageIncentiveTest, EveryStagesFiguresAgreeOnPagePrintStampAndStatement)
{
    for (const qint16 year : {2001, 2002, 2003}) {
        SCOPED_TRACE(year);
        Open(year);
        // id, type, cost, incentive, kWh, therms, proposed kWh; then its first-year row.
        Measure(1, 2, 100.005, 1.005, 10.5, 0, 1000);
        Exec(QStringLiteral("UPDATE Measure SET SavedKW = 0.125 WHERE ID = 1"));
        Year1(1, 989.5, 10.5, 1.005);
        Measure(2, 2, 50, -48.04, -600.5, 0, 1600.5); // negative savings, as estimated
        Year1(2, 1600.5, -600.5, -48.04);
        Measure(3, 1, 300, 220.11, 2001, 0, 0); // every fixture removed: no proposed use
        Year1(3, 0, 2001, 220.11);
        Measure(4, 4, 2000, 395.04, 0, 1234.5, 0); // a boiler
        Year1(4, 0, 0, 395.04);
        Measure(5, 12, 500, 50.05, 500.5, 35.5); // a cool roof saving therms beside its kWh
        Year1(5, 999.5, 500.5, 50.05);
        Measure(6, 7, 10000, 100, 1000); // first-year savings above 110 % of the estimate
        Year1(6, 500, 1500, 150);
        Exec(QStringLiteral("INSERT INTO MeasureDemand (ID, PeakReduction, Incentive) VALUES (1, 1, 2.505)"));
        SaveProject();

        // The application: its measure summary, the stamp and the project's incentive.
        {
            SCOPED_TRACE("application");
            const QString html = PrintReport(2);
            const QList<QStringList> summary = TableRows(html, QStringLiteral("MEASURE SUMMARY"));
            ASSERT_EQ(summary.size(), 8);
            StampApplicationTotals(1);
            const QStringList totals = summary.last();
            const auto printed = [&totals](int figure) { return CellNumber(totals.at(totals.size() - 6 + figure)); };
            // kW, kWh, therms, cost and incentive: each total the sum of its lines.
            for (int figure = 1; figure <= 5; ++figure) {
                double sum = 0;
                for (int row = 1; row <= 6; ++row)
                    sum += CellNumber(summary.at(row).at(summary.at(row).size() - 6 + figure));
                EXPECT_EQ(std::llround(printed(figure) * 100), std::llround(sum * 100)) << figure;
            }
            EXPECT_DOUBLE_EQ(Stamped(QStringLiteral("AppSavedKW")), printed(1));
            EXPECT_DOUBLE_EQ(Stamped(QStringLiteral("AppSavedKWh")), printed(2));
            EXPECT_DOUBLE_EQ(Stamped(QStringLiteral("AppSavedTherm")), printed(3));
            EXPECT_EQ(printed(2), 2912.0);
            EXPECT_EQ(printed(3), 1271.0);
            // The incentive with the peak demand incentive of $2.51.
            EXPECT_EQ(std::llround(Stamped(QStringLiteral("AppIncentive")) * 100),
                      std::llround(printed(5) * 100) + 251);
            EXPECT_EQ(std::llround(GetProjectIncentiveTotal(1) * 100), std::llround(printed(5) * 100));
            EXPECT_EQ(SummaryLines(html, QStringLiteral("INCENTIVE SUMMARY")).value(0).cents,
                      std::llround(printed(5) * 100));
        }

        const struct {
            const char* page;
            int level;
            QString heading;
            QString summary;
            StageHubKind kind;
            QString prefix;
            int printedTherms;
            int printedIncentive;
            int printedCost;
            double kWh;
            double therms;
        } stages[] = {
            {"frmInstallReport", 3, QStringLiteral("INSTALLATION REPORT: INCENTIVE TABLE"),
             QStringLiteral("INSTALLATION INCENTIVE SUMMARY"), StageHubKind::Installation, QStringLiteral("Install"), 3,
             5, 7, 2912, 1235},
            {"frmYear1Report", 4, QStringLiteral("OPERATING REPORT: INCENTIVE TABLE"),
             QStringLiteral("FIRST-YEAR INCENTIVE SUMMARY"), StageHubKind::FirstYear, QStringLiteral("Year1"), 3, 5, 6,
             1411, 1235},
        };
        for (const auto& stage : stages) {
            SCOPED_TRACE(stage.page);
            const bool firstYear = stage.kind == StageHubKind::FirstYear;
            Page* page = Show<Page>(stage.page);
            ASSERT_NE(page, nullptr);
            ASSERT_EQ(Grid(page)->rowCount(), 8);
            const QList<QStringList> printed = TableRows(PrintReport(stage.level), stage.heading);
            ASSERT_EQ(printed.size(), 8);
            // Line by line: the page's savings are the printed kWh or therms,
            // the incentive and cost the printed ones.
            for (int row = 1; row <= 6; ++row) {
                SCOPED_TRACE(row);
                const QStringList line = RowTexts(page, row);
                const QStringList print = printed.at(row);
                const bool gas = line.at(2).contains(QStringLiteral("Therm"));
                EXPECT_EQ(CellNumber(line.at(2)), CellNumber(print.at(gas ? stage.printedTherms : 2)));
                EXPECT_EQ(CellNumber(print.at(gas ? 2 : stage.printedTherms)), 0.0);
                EXPECT_EQ(line.at(4), print.at(stage.printedIncentive));
                EXPECT_EQ(line.at(5), print.at(stage.printedCost));
            }
            // The page credits no first-year kWh where the proposed use is 0.
            if (firstYear) {
                EXPECT_EQ(RowTexts(page, 3).at(2), QStringLiteral("0.0 kWh"));
            }
            // The Totals rows, the stamp and the statement.
            StampStageTotals(1, stage.kind);
            const QStringList totals = RowTexts(page, 7);
            const QStringList printedTotals = printed.last();
            const auto [therms, kWh] = ThermsAndKWh(totals.at(2));
            EXPECT_EQ(kWh, stage.kWh);
            EXPECT_EQ(therms, stage.therms);
            EXPECT_EQ(CellNumber(printedTotals.at(2)), kWh);
            EXPECT_EQ(CellNumber(printedTotals.at(stage.printedTherms)), therms);
            EXPECT_EQ(Stamped(stage.prefix + QStringLiteral("SavedKWh")), kWh);
            EXPECT_EQ(Stamped(stage.prefix + QStringLiteral("SavedTherm")), therms);

            const IncentiveStatement statement = firstYear ? GetY1Statement(1) : GetInstallStatement(1);
            const qint64 incentive = Cents(totals.at(4));
            EXPECT_EQ(Cents(printedTotals.at(stage.printedIncentive)), incentive);
            EXPECT_EQ(Cents(printedTotals.at(stage.printedCost)), Cents(totals.at(5)));
            EXPECT_EQ(std::llround(Stamped(stage.prefix + QStringLiteral("Incentive")) * 100), incentive);
            EXPECT_EQ(std::llround(statement.incentive * 100), incentive);
            EXPECT_EQ(Cents(Text(page, "lblIncentive")), incentive);

            // The statement's lines: page, print and the stored stage row.
            page->SaveData();
            const QList<SummaryLine> summary = SummaryLines(PrintReport(stage.level), stage.summary);
            const qint64 total = CheckAddsUp(summary, year);
            EXPECT_EQ(std::llround(statement.Total() * 100), total);
            EXPECT_EQ(Cents(Text(page, "lblTotal")), total);
            EXPECT_EQ(std::llround(Value(firstYear ? QStringLiteral("SELECT TotalDue FROM Year1Report WHERE ID = 1")
                                                   : QStringLiteral("SELECT Total FROM InstallReport WHERE ID = 1"))
                                       .toDouble()
                                   * 100),
                      total);
            if (firstYear && year != 2001) {
                // Only the motor's savings above 110 % of its estimate are taken off.
                EXPECT_EQ(std::llround(statement.contingency * 100), 4000);
                EXPECT_EQ(Cents(Text(page, "lblContingencyAdj")), 4000);
                EXPECT_EQ(summary.value(1).cents, 4000) << summary.value(1).caption.toStdString();
            }
            UnloadForm(page);
            ProcessEvents();
        }
    }
}

// The stamps credit what the stage's page and printed table credit: no
// first-year kWh for a measure whose proposed use is 0 (a lighting retrofit
// removing every fixture, its first-year row the estimate), and the therms
// of gas measures alone, as the pages show them.
TEST_F(StageIncentiveTest, TheStampsCreditWhatThePagesAndPrintCredit)
{
    const struct {
        const char* name;
        std::function<void()> measures;
        QString year1Savings; // the first measure's first-year savings cell
        QString installTotals;
        QString year1Totals;
    } cases[] = {
        {"a lighting retrofit removing every fixture",
         [this] {
             Measure(1, 1, 500, 220.11, 2001, 0, 0);
             Year1(1, 0, 2001, 220.11);
         },
         QStringLiteral("0.0 kWh"), QStringLiteral("0 Therms, 2,001 kWh"), QStringLiteral("0 Therms, 0 kWh")},
        {"a boiler of 1,234.5 therms and a cool roof saving 35.5 therms",
         [this] {
             Measure(1, 4, 500, 395.04, 0, 1234.5, 0);
             Year1(1, 0, 0, 395.04);
             Measure(2, 12, 500, 50.05, 500.5, 35.5);
             Year1(2, 999.5, 500.5, 50.05);
         },
         QStringLiteral("1,235 Therms"), QStringLiteral("1,235 Therms, 501 kWh"),
         QStringLiteral("1,235 Therms, 501 kWh")},
    };
    Open(2003);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearMeasures();
        c.measures();
        SaveProject();
        const struct {
            const char* page;
            int level;
            QString heading;
            StageHubKind kind;
            QString prefix;
            QString totals;
        } stages[] = {
            {"frmInstallReport", 3, QStringLiteral("INSTALLATION REPORT: INCENTIVE TABLE"), StageHubKind::Installation,
             QStringLiteral("Install"), c.installTotals},
            {"frmYear1Report", 4, QStringLiteral("OPERATING REPORT: INCENTIVE TABLE"), StageHubKind::FirstYear,
             QStringLiteral("Year1"), c.year1Totals},
        };
        for (const auto& stage : stages) {
            SCOPED_TRACE(stage.page);
            Page* page = Show<Page>(stage.page);
            const int last = Grid(page)->rowCount() - 1;
            EXPECT_EQ(RowTexts(page, last).at(2), stage.totals);
            if (stage.kind == StageHubKind::FirstYear) {
                EXPECT_EQ(RowTexts(page, 1).at(2), c.year1Savings);
            }
            const auto [therms, kWh] = ThermsAndKWh(stage.totals);
            const QStringList printed = TableRows(PrintReport(stage.level), stage.heading).last();
            EXPECT_EQ(CellNumber(printed.at(2)), kWh);
            EXPECT_EQ(CellNumber(printed.at(3)), therms);
            StampStageTotals(1, stage.kind);
            EXPECT_EQ(Stamped(stage.prefix + QStringLiteral("SavedKWh")), kWh);
            EXPECT_EQ(Stamped(stage.prefix + QStringLiteral("SavedTherm")), therms);
            UnloadForm(page);
            ProcessEvents();
        }
    }
}

// The application's stamp is the Totals row of its measure summary: the
// figures as the lines print them, the incentive to the cent (the base of
// the first year's 110 % notice).
TEST_F(StageIncentiveTest, TheApplicationStampIsItsMeasureSummarysTotalsRow)
{
    const struct {
        int measures;
        double kWh, incentive;
        double stampedKWh, stampedIncentive;
        const char* printedKWh;
        const char* printedIncentive;
    } cases[] = {
        {2, 10.4, 1.004, 20, 2.00, "20", "$2.00"},
        {50, 1000.4, 1.004, 50000, 50.00, "50,000", "$50.00"},
    };
    Open(2003);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.measures);
        ClearMeasures();
        for (qint16 id = 1; id <= c.measures; ++id)
            Measure(id, 2, 10, c.incentive, c.kWh);
        SaveProject();
        StampApplicationTotals(1);
        EXPECT_DOUBLE_EQ(Stamped(QStringLiteral("AppSavedKWh")), c.stampedKWh);
        EXPECT_DOUBLE_EQ(Stamped(QStringLiteral("AppIncentive")), c.stampedIncentive);
        const QStringList totals = TableRows(PrintReport(2), QStringLiteral("MEASURE SUMMARY")).last();
        EXPECT_EQ(totals.at(totals.size() - 4), QLatin1String(c.printedKWh));
        EXPECT_EQ(totals.last(), QLatin1String(c.printedIncentive));
    }
}

// The first year's contingency adjustment takes off only what measures are
// paid above 110 % of their estimated incentive: savings within 110 % of
// the estimate, of either sign, give none, and a measure paid nothing earns
// nothing through it. Page, print and statement show one figure.
TEST_F(StageIncentiveTest, TheContingencyComesOnlyFromSavingsAbove110PercentOfTheEstimate)
{
    // Measures of 10.4 kWh at $1.004, each first-year row its estimate.
    const auto asEstimated = [this](qint16 count) {
        return [this, count] {
            for (qint16 id = 1; id <= count; ++id) {
                Measure(id, 2, 100000, 1.004, 10.4);
                Year1(id, 989.6, 10.4, 1.004);
            }
        };
    };
    const struct {
        const char* name;
        std::function<void()> measures;
        const char* incentive;
        const char* contingency;
        const char* total;
    } cases[] = {
        {"two measures of 10.4 kWh at $1.004, each first-year row its estimate", asEstimated(2), "$2.00", "$0.00",
         "$2.00"},
        {"fifty such measures", asEstimated(50), "$50.00", "$0.00", "$50.00"},
        {"negative savings exactly as estimated",
         [this] {
             Measure(1, 2, 100000, -48.04, -600.5, 0, 1600.5);
             Year1(1, 1600.5, -600.5, -48.04);
             Measure(2, 7, 100000, 100, 1000);
             Year1(2, 500, 1000, 100);
         },
         "$51.96", "$0.00", "$51.96"},
        {"a measure the first year pays nothing, its actual use 0",
         [this] {
             Measure(1, 2, 100000, 200, 200);
             Year1(1, 0, 2001, 0);
             Measure(2, 7, 100000, 100, 1000);
             Year1(2, 500, 1000, 100);
         },
         "$100.00", "$0.00", "$100.00"},
        {"savings of 1,500 kWh against 1,000 estimated",
         [this] {
             Measure(1, 7, 100000, 100, 1000);
             Year1(1, 500, 1500, 150);
         },
         "$150.00", "$40.00", "$110.00"},
    };
    Open(2003);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearMeasures();
        c.measures();
        SaveProject();
        auto* page = Show<frmYear1Report>("frmYear1Report");
        EXPECT_EQ(Text(page, "lblIncentive"), QLatin1String(c.incentive));
        EXPECT_EQ(Text(page, "lblContingencyAdj"), QLatin1String(c.contingency));
        EXPECT_EQ(Text(page, "lblTotal"), QLatin1String(c.total));
        const QList<SummaryLine> printed = SummaryLines(PrintReport(4), QStringLiteral("FIRST-YEAR INCENTIVE SUMMARY"));
        ASSERT_GE(printed.size(), 2);
        EXPECT_TRUE(printed.at(1).caption.startsWith(QStringLiteral("Contingency Adjustment")));
        EXPECT_EQ(printed.at(1).cents, Cents(QLatin1String(c.contingency)));
        EXPECT_EQ(printed.last().cents, Cents(QLatin1String(c.total)));
        EXPECT_EQ(std::llround(GetY1ContingencyAdjustment(1) * 100), Cents(QLatin1String(c.contingency)));
        UnloadForm(page);
        ProcessEvents();
    }
}

// The installation report's measure summary shows installed savings only
// for the measures verified at installation.
TEST_F(StageIncentiveTest, InstalledSavingsAreShownForVerifiedMeasuresOnly)
{
    Open(2003);
    Measure(1, 2, 1000, 100, 4321);
    Measure(2, 2, 1000, 100, 8765);
    Exec(QStringLiteral("INSERT INTO InstallMeasure (ID, Verified, SavedKWh, SavedTherm) VALUES (1, 1, 4321, 0)"));
    Exec(QStringLiteral("INSERT INTO InstallMeasure (ID, Verified, SavedKWh, SavedTherm) VALUES (2, 0, 8765, 0)"));
    SaveProject();
    const QList<QStringList> summary = TableRows(PrintReport(3), QStringLiteral("MEASURE SUMMARY"));
    ASSERT_EQ(summary.size(), 3);
    EXPECT_EQ(summary.at(1).at(4), QStringLiteral("4,321"));
    EXPECT_EQ(summary.at(2).at(4), QString()) << "an unverified measure shows installed savings";
}

// The measure summary of the installation and operating reports, and each
// measure's load verification, print the measure's installed and first-year
// savings as that stage's incentive page and printed table show them: no
// first-year kWh where the first-year page credits none, a gas measure's
// savings in therms and any other's in kWh.
TEST_F(StageIncentiveTest, TheStageMeasureSummaryPrintsTheLinesOfTheStagePagesAndTables)
{
    // The columns of the summary: installed and first-year kWh and therms.
    constexpr int kInstalledKWh = 4, kYear1KWh = 5, kInstalledTherms = 7, kYear1Therms = 8;
    for (const qint16 year : {2001, 2002, 2003}) {
        SCOPED_TRACE(year);
        Open(year);
        Measure(1, 1, 300, 220.11, 2001, 0, 0); // every fixture removed: no proposed use
        Year1(1, 0, 2001, 220.11);
        Measure(2, 4, 2000, 395.04, 0, 1234.5, 0); // a boiler
        Year1(2, 0, 0, 395.04);
        Measure(3, 12, 500, 50.05, 500.5, 35.5); // a cool roof saving therms beside its kWh
        Year1(3, 999.5, 500.5, 50.05);
        Exec(QStringLiteral("UPDATE Year1Measure SET SavedTherm = 35.5 WHERE ID = 3"));
        Measure(4, 2, 50, -48.04, -600.5, 0, 1600.5); // negative savings
        Year1(4, 1600.5, -600.5, -48.04);
        Measure(5, 2, 100, 10, 1000); // neither verified nor reported on for the first year
        // Verified at installation with the savings the installation page stores.
        Exec(QStringLiteral("INSERT INTO InstallMeasure (ID, Verified, SavedKWh, SavedTherm) SELECT ID, 1, "
                            "ROUND(SavedKWh), SavedTherm FROM Measure WHERE ID <= 4"));
        Exec(QStringLiteral("INSERT INTO InstallMeasure (ID, Verified, SavedKWh, SavedTherm) VALUES (5, 0, 1000, 0)"));
        SaveProject();

        // The template of every year (2001 prints its own summary in its reports).
        const QList<QStringList> summary =
            TableRows(PrintTemplate(QStringLiteral("MeasureSummary_2.html"), 1), QStringLiteral("MEASURE SUMMARY"));
        ASSERT_EQ(summary.size(), 6);
        if (year != 2001) {
            // The operating report prints it so.
            EXPECT_EQ(TableRows(PrintReport(4), QStringLiteral("MEASURE SUMMARY")), summary);
        }

        const QList<QStringList> installed =
            TableRows(PrintReport(3), QStringLiteral("INSTALLATION REPORT: INCENTIVE TABLE"));
        const QList<QStringList> firstYear =
            TableRows(PrintReport(4), QStringLiteral("OPERATING REPORT: INCENTIVE TABLE"));
        ASSERT_EQ(installed.size(), 7);
        ASSERT_EQ(firstYear.size(), 7);
        for (int row = 1; row <= 4; ++row) {
            SCOPED_TRACE(row);
            const QStringList& line = summary.at(row);
            EXPECT_EQ(CellNumber(line.at(kInstalledKWh)), CellNumber(installed.at(row).at(2)));
            EXPECT_EQ(CellNumber(line.at(kInstalledTherms)), CellNumber(installed.at(row).at(3)));
            EXPECT_EQ(CellNumber(line.at(kYear1KWh)), CellNumber(firstYear.at(row).at(2)));
            EXPECT_EQ(CellNumber(line.at(kYear1Therms)), CellNumber(firstYear.at(row).at(3)));
        }
        // Each stage's page shows a line's kWh, or a gas measure's therms.
        const struct {
            const char* form;
            int kWh;
            int therms;
        } pages[] = {{"frmInstallReport", kInstalledKWh, kInstalledTherms},
                     {"frmYear1Report", kYear1KWh, kYear1Therms}};
        for (const auto& p : pages) {
            SCOPED_TRACE(p.form);
            Page* page = Show<Page>(p.form);
            ASSERT_NE(page, nullptr);
            for (int row = 1; row <= 4; ++row) {
                SCOPED_TRACE(row);
                const QStringList& line = summary.at(row);
                const QString shown = RowTexts(page, row).at(2);
                const bool gas = shown.contains(QStringLiteral("Therm"));
                EXPECT_EQ(CellNumber(line.at(gas ? p.therms : p.kWh)), CellNumber(shown));
                EXPECT_EQ(CellNumber(line.at(gas ? p.kWh : p.therms)), 0.0);
            }
            UnloadForm(page);
            ProcessEvents();
        }
        // The figures themselves: the retrofit without proposed use credits no
        // first-year kWh, the boiler its therms, the cool roof no therms.
        EXPECT_EQ(summary.at(1).at(kYear1KWh), QStringLiteral("0"));
        EXPECT_EQ(summary.at(2).at(kYear1Therms), QStringLiteral("1,235"));
        EXPECT_EQ(summary.at(2).at(kInstalledTherms), QStringLiteral("1,235"));
        EXPECT_EQ(summary.at(3).at(kYear1KWh), QStringLiteral("501"));
        EXPECT_EQ(summary.at(3).at(kYear1Therms), QStringLiteral("0"));
        EXPECT_EQ(summary.at(3).at(kInstalledTherms), QStringLiteral("0"));
        EXPECT_EQ(summary.at(4).at(kYear1KWh), QStringLiteral("-601"));
        // Nothing installed or reported for the fifth measure: blanks.
        EXPECT_EQ(summary.at(5).at(kInstalledKWh), QString());
        EXPECT_EQ(summary.at(5).at(kYear1KWh), QString());
        EXPECT_EQ(summary.at(5).at(kYear1Therms), QString());

        // Each measure's load verification prints the first-year figures of
        // the operating report's incentive table; blanks without them.
        for (qint16 measure = 1; measure <= 5; ++measure) {
            SCOPED_TRACE(measure);
            const QString section = PrintTemplate(QStringLiteral("LoadVer.html"), measure);
            const auto printed = [&section](const char* caption) {
                return PrintedRowCells(section, QLatin1String(caption)).value(1);
            };
            if (measure == 5) {
                for (const char* caption :
                     {"First-year savings (kWh)", "First-year savings (therms)", "First-year incentive"})
                    EXPECT_EQ(printed(caption), QString()) << caption;
                continue;
            }
            EXPECT_EQ(printed("First-year savings (kWh)"), summary.at(measure).at(kYear1KWh));
            EXPECT_EQ(CellNumber(printed("First-year savings (kWh)")), CellNumber(firstYear.at(measure).at(2)));
            EXPECT_EQ(CellNumber(printed("First-year savings (therms)")), CellNumber(firstYear.at(measure).at(3)));
            EXPECT_EQ(printed("First-year incentive"), firstYear.at(measure).at(5));
        }
        // And so does each measure's section of the whole operating report,
        // which reads the stage's lines once for all of its sections.
        const QString report = PrintReport(4);
        for (qint16 measure = 1; measure <= 5; ++measure) {
            SCOPED_TRACE(measure);
            const QString section = QStringLiteral("MEASURE #%1 SUMMARY INFORMATION").arg(measure);
            ASSERT_TRUE(report.contains(section));
            const auto printed = [&](const char* caption) {
                return PrintedRowCells(report, QLatin1String(caption), section).value(1);
            };
            EXPECT_EQ(printed("First-year savings (kWh)"), summary.at(measure).at(kYear1KWh));
            EXPECT_EQ(printed("First-year incentive"), measure == 5 ? QString() : firstYear.at(measure).at(5));
        }
    }
}

// A stage row that cannot be written stops the generation before the file
// dialog: the user is told, no submittal is written and no print message
// comes, and the stage totals are not stamped.
TEST_F(StageIncentiveTest, AFailedIncentiveSaveStopsTheGeneration)
{
    const struct {
        const char* hub;
        const char* table;
        const char* stamp;
    } cases[] = {
        {"frmInstallScope", "InstallReport", "SELECT InstallSubmitDate FROM Project WHERE ID = 1"},
        {"frmYear1Scope", "Year1Report", "SELECT Year1SubmitDate FROM Project WHERE ID = 1"},
    };
    Open(2003);
    RegisterPage(QStringLiteral("frmCMMotors2"), [] { return new KeepingResultsSheet; });
    Measure(1, 7, 1000, 100, 1000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hub);
        auto* hub = LoadAs<StageScope>(QString::fromLatin1(c.hub));
        ASSERT_NE(hub, nullptr);
        ProcessEvents();
        DialogScript::Instance().Reset();
        Exec(QStringLiteral("UPDATE Project SET InstallSubmitDate = 'earlier', Year1SubmitDate = 'earlier'"));
        for (const char* event : {"INSERT", "UPDATE"})
            Exec(QStringLiteral("CREATE TRIGGER Refuse%1 BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                     .arg(QString::fromLatin1(event), QString::fromLatin1(c.table)));
        DialogScript::Instance().AnswerMsgBox(vbOK);
        Press(hub, QStringLiteral("cmdGenSubmittal"));
        ProcessEvents();
        for (const char* event : {"INSERT", "UPDATE"})
            Exec(QStringLiteral("DROP TRIGGER Refuse%1").arg(QString::fromLatin1(event)));

        EXPECT_TRUE(DialogScript::Instance().FileDialogs().isEmpty());
        ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
        const QString message = DialogScript::Instance().LastPrompt();
        EXPECT_TRUE(message.contains(QStringLiteral("could not be saved"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("disk full")));
        EXPECT_TRUE(message.endsWith(QStringLiteral("The submittal has not been generated.")));
        EXPECT_EQ(Value(QString::fromLatin1(c.stamp)).toString(), QStringLiteral("earlier"));
        EXPECT_EQ(FindLoadedForm(QStringLiteral("frmSubmitViewer")), nullptr);
        EXPECT_FALSE(hub->isSubmitting);
        UnloadAllForms();
        ProcessEvents();
    }
}

// The grid takes the room down to the first incentive line of the year, so
// that as many measures show at once as the page has room for.
TEST_F(StageIncentiveTest, TheGridReachesDownToTheFirstIncentiveLine)
{
    Open(2003);
    for (int i = 1; i <= 50; ++i)
        Measure(static_cast<qint16>(i), 2, 100, 10, 1000);
    // The lines stand where the year puts them when the page loads.
    for (const qint16 year : {qint16(2003), qint16(2001)}) {
        ProgramYear = year;
        for (const char* form : {"frmInstallReport", "frmYear1Report"}) {
            SCOPED_TRACE(std::string(form) + " " + std::to_string(year));
            Page* page = Show<Page>(form);
            ASSERT_NE(page, nullptr);
            const QTableWidget* grid = Grid(page);
            int firstLine = page->height();
            for (const QLabel* label : page->findChildren<QLabel*>())
                if (label->isVisibleTo(page) && label->parentWidget() == grid->parentWidget() && label->y() > grid->y())
                    firstLine = qMin(firstLine, label->y());
            EXPECT_LT(grid->geometry().bottom(), firstLine);
            EXPECT_GE(grid->geometry().bottom(), firstLine - 12) << "room left empty under the grid";
            UnloadForm(page);
            ProcessEvents();
        }
    }
}

} // namespace
