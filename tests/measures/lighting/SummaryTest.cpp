// The lighting retrofit savings summary, frmLighting3, driven as a real page:
// the worked figures of the grid and the measure's row, the clearing of the
// grid before a calculation, the headless recalculation and the way on.
#include "measures/lighting/frmLighting3.h"

#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"

#include "LightingFixture.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

namespace {

// A page reached by name from the summary, recording how it was opened.
class FakeNextPage : public Page {
public:
    // With unloadsItself set, the page stands for one that does not open: it unloads itself during
    // DoFormDisplay and is never shown.
    explicit FakeNextPage(const QString& name, bool unloadsItself = false) : Page(name), m_unloadsItself(unloadsItself)
    {
    }
    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override
    {
        // The record holds the form name, then project, sponsor, site and measure, as in "frmPeak
        // 1 2 4 7". It is made before the page shows or unloads, so both outcomes leave a trace.
        opened << QStringLiteral("%1 %2 %3 %4 %5").arg(FormName()).arg(iProjID).arg(iSponID).arg(iSiteID).arg(iMeasID);
        if (m_unloadsItself)
            UnloadForm(this);
        else
            show();
    }
    // The way in by measure alone leaves a different text, so a test can tell which of the two
    // calls was made.
    void DoFormDisplayID(qint16 iMeasureID) override { opened << QStringLiteral("measure %1").arg(iMeasureID); }
    // Static, so the record outlives the page and is shared by all fake pages; SetUp clears it
    // before each test.
    static inline QStringList opened;

private:
    bool m_unloadsItself;
};

// One side of a line item. Its energy is fixtures x watts x hours / 1000 in kWh, its demand
// fixtures x watts / 1000 in kW.
struct Side {
    int fixtures;
    double watts;
    double hours;
};
struct Item {
    int lineItem;
    int storedType; // 1 in use; 0 a row that is not shown
    Side existing;
    Side proposed;
};

// Drives the summary through the database: Store writes line items, Open loads the page and lets
// it calculate, Rows reads the grid back as text, and Stored reads the saved figures from the
// measure's row. Comparing the last two shows whether the page and the database agree.
class SummaryTest : public LightingTest {
protected:
    void SetUp() override
    {
        LightingTest::SetUp();
        FakeNextPage::opened.clear();
        SubmittalLevel = 2;
    }
    // Another programme year's working database, with the retrofit measure.
    static void UseYearWithMeasure(qint16 year)
    {
        UseYear(year);
        // OR IGNORE leaves the row alone when the year's database already has measure 7, so
        // switching to the same year twice does not fail.
        Exec(QStringLiteral("INSERT OR IGNORE INTO Measure (ID, Name, SiteID, MeasureTypeID, CalcMethodID) "
                            "VALUES (7, 'Relamp', 4, 1, 2)"));
    }
    void TearDown() override
    {
        LightingTest::TearDown();
        // Runs after every test, whichever of these pages it registered, so that no fake page
        // stays behind for another test.
        for (const char* name : {"frmPeak", "frmCalcSavingsComparison", "frmMeasureData1"})
            UnregisterPage(QLatin1String(name));
    }

    // Adds rows without removing earlier ones; a test that stores several sets has to empty
    // LightingDetail between them.
    static void Store(const QList<Item>& items)
    {
        for (const Item& i : items)
            Exec(QStringLiteral("INSERT INTO LightingDetail (ID, LineItem, MeasureType, AreaDescription, UsageGroup, "
                                "NumFixturesE, WattsPerFixE, OpHoursE, NumFixturesP, WattsPerFixP, OpHoursP) "
                                "VALUES (?, ?, ?, ' ', ' ', ?, ?, ?, ?, ?, ?)"),
                 {kRetrofit, i.lineItem, i.storedType, i.existing.fixtures, i.existing.watts, i.existing.hours,
                  i.proposed.fixtures, i.proposed.watts, i.proposed.hours});
    }
    // The summary opened by the measure sheet's OK, above the start screen.
    frmLighting3* Open()
    {
        auto* page = LoadAs<frmLighting3>(QStringLiteral("frmLighting3"));
        // The start screen goes on the navigation stack first, so the summary has a form beneath
        // it as in normal use.
        PushForm(m_start);
        page->show();
        // The calculation runs inside this call, so the line items must be stored, and any answer
        // to a message box scripted, before Open is called.
        page->DoFormDisplay(1, 2, 4, kRetrofit);
        return page;
    }
    static QTableWidget* Grid(QWidget* page) { return Find<QTableWidget>(page, QStringLiteral("gridSummary")); }
    // Columns 0 to 9 of every row below the headers, joined by "|".
    static QStringList Rows(QWidget* page)
    {
        QTableWidget* grid = Grid(page);
        QStringList rows;
        // Rows 0 and 1 are headers. The last row read is the Total, so a measure without line
        // items still gives one row.
        for (int row = 2; row < grid->rowCount(); ++row) {
            QStringList cells;
            // The columns are the line item, then kW, hours and kWh for the baseline and again for
            // the proposed side, then kW saved, kWh saved and the incentive.
            for (int column = 0; column < 10; ++column)
                cells << grid->item(row, column)->text();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    static double Stored(const char* column)
    {
        // The column name is joined into the text because SQL can bind values but not identifiers.
        return Value(QStringLiteral("SELECT ") + QLatin1String(column) + QStringLiteral(" FROM Measure WHERE ID=?"),
                     {kRetrofit})
            .toDouble();
    }
};

struct WorkedCase {
    const char* name;
    QList<Item> items;
    QStringList rows; // line-item rows, then the Total row
    // The saved kWh is not listed, as the test derives it from baseline less proposed.
    double baselineKW, baselineKWh, baselineHours, proposedKWh;
};

TEST_F(SummaryTest, WorkedFiguresOfTheGridAndTheMeasureRow)
{
    const Side none{0, 0, 0};
    // Totals add the rounded line figures and are not rounded from the raw sum. Lines of 1 and 0.5
    // kWh show 1 and 0 and total 1, where rounding 1.5 would give 2; two lines of 0.065 kW show
    // 0.07 each and total 0.14, not 0.13. Halves differ by quantity: 52.5 kWh goes to the even 52,
    // while 1172.5 hours go up to 1173.
    const WorkedCase cases[] = {
        {"each row's kWh made whole from fixtures x watts x hours, the total the same figure",
         {{1, 1, {1, 70, 750}, none}},
         {"1|0.07|750|52|0.00|0|0|0.07|52|$0.00", "Total|0.07|750|52|0.00|0|0|0.07|52|$0.00"},
         0.07,
         52,
         750,
         0},
        {"two small lines: rows 1 and 0 add up to a total of 1 kWh, the hours summed, 0.01 kW and 0.01 kW to 0.02",
         {{1, 1, {1, 10, 100}, none}, {2, 1, {1, 10, 50}, none}},
         {"1|0.01|100|1|0.00|0|0|0.01|1|$0.00", "2|0.01|50|0|0.00|0|0|0.01|0|$0.00",
          "Total|0.02|150|1|0.00|0|0|0.02|1|$0.00"},
         0.02,
         1,
         150,
         0},
        {"three 32 W fixtures: 0.10 shown and stored",
         {{1, 1, {3, 32, 0}, none}},
         {"1|0.10|0|0|0.00|0|0|0.10|0|$0.00", "Total|0.10|0|0|0.00|0|0|0.10|0|$0.00"},
         0.1,
         0,
         0,
         0},
        {"no line items: a Total row of zeros", {}, {"Total|0.00|0|0|0.00|0|0|0.00|0|$0.00"}, 0, 0, 0, 0},
        {"two lines of 0.065 kW: 0.07 and 0.07 add up to a Total and a stored 0.14",
         {{1, 1, {1, 65, 0}, none}, {2, 1, {1, 65, 0}, none}},
         {"1|0.07|0|0|0.00|0|0|0.07|0|$0.00", "2|0.07|0|0|0.00|0|0|0.07|0|$0.00",
          "Total|0.14|0|0|0.00|0|0|0.14|0|$0.00"},
         0.14,
         0,
         0,
         0},
        {"proposed equipment using more: negative savings",
         {{1, 1, {10, 100, 1000}, {20, 100, 1000}}},
         {"1|1.00|1,000|1,000|2.00|1,000|2,000|-1.00|-1,000|$0.00",
          "Total|1.00|1,000|1,000|2.00|1,000|2,000|-1.00|-1,000|$0.00"},
         1,
         1000,
         1000,
         2000},
        {"hours shown half away from zero and added as shown, 0.5 kWh made whole to 0; line items 1 and 3 with none "
         "for 2; 0.1 kW less 0.05 kW saves 0.05; a stored type 0 with figures is shown and counts",
         {{1, 1, {0, 0, 1172.5}, none}, {3, 1, {2, 50, 10}, {1, 50, 10}}, {4, 0, {1, 100, 10}, none}},
         {"1|0.00|1,173|0|0.00|0|0|0.00|0|$0.00", "3|0.10|10|1|0.05|10|0|0.05|1|$0.00",
          "4|0.10|10|1|0.00|0|0|0.10|1|$0.00", "Total|0.20|1,193|2|0.05|10|0|0.15|2|$0.00"},
         0.2,
         2,
         1193,
         0},
    };
    for (const WorkedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the previous case's line items have to go first.
        Exec(QStringLiteral("DELETE FROM LightingDetail"));
        Store(c.items);
        frmLighting3* page = Open();
        EXPECT_EQ(Rows(page), c.rows);
        // Hundredths have no exact binary form, so kW is compared with a small tolerance; kWh and
        // hours are whole numbers and are compared exactly.
        EXPECT_NEAR(Stored("BaselineKW"), c.baselineKW, 1e-12);
        EXPECT_EQ(Stored("BaselineKWh"), c.baselineKWh);
        EXPECT_EQ(Stored("BaselineHours"), c.baselineHours);
        EXPECT_EQ(Stored("ProposedKWh"), c.proposedKWh);
        // The saving is the difference of the two whole figures: baseline 1000 less proposed 2000
        // must be stored as -1000, not cut off at 0.
        EXPECT_EQ(Stored("SavedKWh"), c.baselineKWh - c.proposedKWh);
        EXPECT_EQ(Stored("BaselineTherm"), 0);
        EXPECT_TRUE(DataChanged);
        UnloadForm(page);
        // Pending events are run so that the page is gone before the next case opens its own.
        ProcessEvents();
        // Reset so that the next case proves its own calculation sets the flag.
        DataChanged = false;
    }
}

// The kW of the lines show to the hundredth, and the stored kW, the sum of
// the lines as shown, stays within half a watt per line of the kW saved.
TEST_F(SummaryTest, TheStoredKWStaysWithinHalfAWattPerLineOfTheSaving)
{
    // In the second case each line shows 0.149 kW as 0.15 and saves 0.15 - 0.10 = 0.05, so twenty
    // lines show 1.00 although 20 x 49 W is 0.98 kW.
    const struct {
        const char* name;
        Side existing;
        Side proposed;
        double saved; // the kW the twenty lines save
        const char* shownSaving;
    } cases[] = {
        {"twenty lines that each remove one 50 W fixture", {1, 50, 1000}, {0, 0, 1000}, 1.0, "1.00"},
        {"twenty lines of 149 W replaced by 100 W", {1, 149, 1000}, {1, 100, 1000}, 0.98, "1.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM LightingDetail"));
        QList<Item> items;
        for (int n = 1; n <= 20; ++n)
            items.append({n, 1, c.existing, c.proposed});
        Store(items);
        frmLighting3* page = Open();
        const QStringList rows = Rows(page);
        // Twenty line items and the Total. The check has to stop the test here, because the next
        // line reads the last row.
        ASSERT_EQ(rows.size(), 21);
        EXPECT_EQ(rows.last().split(QLatin1Char('|')).value(7), QLatin1String(c.shownSaving));
        // The tolerance is 0.005 kW, half of the last shown digit, for each of the twenty lines:
        // 0.1 kW in all.
        EXPECT_NEAR(Stored("SavedKW"), c.saved, 20 * 0.005);
        // The stored saving must also equal the difference of the two stored demands, apart from
        // floating-point error.
        EXPECT_NEAR(Stored("SavedKW"), Stored("BaselineKW") - Stored("ProposedKW"), 1e-9);
        UnloadForm(page);
        ProcessEvents();
    }
}

struct HalfCase {
    int fixtures;
    double watts;
    double hours;
    // Text with the thousands separator, as in "1,012"; the stored column is compared with the
    // plain number beside it.
    const char* kWh; // the whole kWh of the line, of its Total and in print
    double stored;
};

TEST_F(SummaryTest, ALinesKWhIsItsTotalOnThePageInTheRowAndInPrint)
{
    // Energies at an exact half: fixtures x watts x hours / 1000 made whole
    // to the even neighbour, on the line as on the Total.
    const HalfCase cases[] = {
        {1, 70, 750, "52", 52},   {2, 35, 750, "52", 52},       {1, 86, 1250, "108", 108},
        {5, 58, 750, "218", 218}, {9, 150, 750, "1,012", 1012}, {3, 17, 2500, "128", 128},
    };
    // The cases end in .5 and round both ways: 9 x 150 x 750 / 1000 = 1012.5 goes down to 1012,
    // and 1 x 86 x 1250 / 1000 = 107.5 goes up to 108. Always rounding up or always rounding down
    // would fail some of them.
    for (const HalfCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 x %2 W x %3 h").arg(c.fixtures).arg(c.watts).arg(c.hours).toStdString());
        Exec(QStringLiteral("DELETE FROM LightingDetail"));
        // The same equipment on both sides, the proposed side for fewer hours.
        Store({{1, 1, {c.fixtures, c.watts, c.hours}, {c.fixtures, c.watts, 0}}});
        frmLighting3* page = Open();
        QTableWidget* grid = Grid(page);
        // Two header rows, the one line item and the Total. With zero proposed hours the proposed
        // energy is 0, so baseline and saved kWh must be the same figure in both data rows.
        ASSERT_EQ(grid->rowCount(), 4);
        const QString kWh = QLatin1String(c.kWh);
        for (int row : {2, 3}) {
            EXPECT_EQ(grid->item(row, 3)->text(), kWh) << row; // baseline kWh
            EXPECT_EQ(grid->item(row, 8)->text(), kWh) << row; // kWh saved
        }
        EXPECT_EQ(Stored("BaselineKWh"), c.stored);
        EXPECT_EQ(Stored("SavedKWh"), c.stored);

        // Printed while the page is still open but after it has stored its results, so the report
        // must show the same whole kWh as the grid.
        const QString html = PrintTemplate(QStringLiteral("MSLighting3.html"), kRetrofit);
        EXPECT_EQ(PrintedRowCells(html, QStringLiteral("<strong>Baseline</strong>")).value(3), kWh);
        EXPECT_EQ(PrintedRowCells(html, QStringLiteral("<strong>Savings</strong>")).value(3), kWh);
        UnloadForm(page);
        ProcessEvents();
    }
}

TEST_F(SummaryTest, EveryCalculationStartsFromAnEmptyGrid)
{
    Store({{1, 1, {1, 70, 750}, {1, 20, 750}}, {2, 1, {1, 10, 100}, {0, 0, 100}}});
    frmLighting3* page = Open();
    const QStringList first = Rows(page);
    ASSERT_EQ(first.size(), 3);
    // A second calculation on the same page (the project recalculation of a
    // page still loaded) shows each line item once, from the stored rows.
    Exec(QStringLiteral("DELETE FROM LightingDetail WHERE LineItem=2"));
    // The last argument is false, so the page stays loaded and its grid can be read again.
    page->RecalcSavings(1, 2, 4, kRetrofit, false);
    const QStringList second = Rows(page);
    ASSERT_EQ(second.size(), 2);
    // Rows left over from the first calculation would show up as a larger count above or as a
    // changed first line here.
    EXPECT_EQ(second[0], first[0]);
    EXPECT_TRUE(second[1].startsWith(QStringLiteral("Total|0.07|750|52|")));
    EXPECT_EQ(Stored("BaselineKWh"), 52);
}

TEST_F(SummaryTest, TheHeadlessRecalculationStoresTheSavingsAndUnloadsThePage)
{
    Store({{1, 1, {4, 60, 2000}, {4, 30, 2000}}});
    // QPointer turns null when the page is destroyed, which lets the test check the unloading
    // without touching a deleted object.
    QPointer<Page> page = Load(QStringLiteral("frmLighting3"));
    // With true as the last argument the page calculates, stores and unloads itself. The line
    // gives 4 x 60 x 2000 / 1000 = 480 kWh against 4 x 30 x 2000 / 1000 = 240 kWh.
    page->RecalcSavings(1, 2, 4, kRetrofit, true);
    ProcessEvents();
    EXPECT_TRUE(page.isNull());
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmLighting3")));
    EXPECT_EQ(Stored("BaselineKWh"), 480);
    EXPECT_EQ(Stored("ProposedKWh"), 240);
    EXPECT_EQ(Stored("SavedKWh"), 240);
    // 0.24 kW less 0.12 kW.
    EXPECT_NEAR(Stored("SavedKW"), 0.12, 1e-12);
    EXPECT_TRUE(DataChanged);
    // A headless run must not stop for an answer, so no message box may have appeared.
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
}

TEST_F(SummaryTest, TheIncentiveIsTheSavedKWhAtTheMeasuresEndUseRate)
{
    // The SELECT takes the end-use ID from measure type 1, so the rate belongs to this measure.
    // All four rate columns hold the same value, so the result does not depend on which one is
    // read.
    Exec(
        QStringLiteral("INSERT INTO EndUseType (ID, Description, Incentive, IncentiveCalc, IncentiveL, IncentiveCalcL) "
                       "SELECT EndUseID, 'Lighting', 0.08, 0.08, 0.08, 0.08 FROM MeasureType WHERE ID = 1"));
    Store({{1, 1, {4, 60, 2000}, {4, 30, 2000}}});
    QPointer<Page> page = Load(QStringLiteral("frmLighting3"));
    page->RecalcSavings(1, 2, 4, kRetrofit, true);
    ProcessEvents();
    EXPECT_EQ(Stored("SavedKWh"), 240);
    // 240 kWh saved x $0.08 = $19.20.
    EXPECT_NEAR(Stored("Incentive"), 19.2, 1e-9);
}

TEST_F(SummaryTest, TheTotalIncentiveAddsTheIncentivesTheLinesShow)
{
    // Each line saves 3 kWh at $0.125: $0.375 shown $0.38.
    Exec(
        QStringLiteral("INSERT INTO EndUseType (ID, Description, Incentive, IncentiveCalc, IncentiveL, IncentiveCalcL) "
                       "SELECT EndUseID, 'Lighting', 0.125, 0.125, 0.125, 0.125 FROM MeasureType WHERE ID = 1"));
    // Each line is 1 x 1000 W x 3 h = 3 kWh against no proposed fixtures.
    Store({{1, 1, {1, 1000, 3}, {0, 0, 3}}, {2, 1, {1, 1000, 3}, {0, 0, 3}}});
    frmLighting3* page = Open();
    const QStringList rows = Rows(page);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral("|3|$0.38")));
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral("|3|$0.38")));
    // The Total is $0.38 + $0.38 = $0.76; taking the rate on the total of 6 kWh would give $0.75.
    EXPECT_TRUE(rows[2].endsWith(QStringLiteral("|6|$0.76"))) << rows[2].toStdString();
    EXPECT_DOUBLE_EQ(Stored("Incentive"), 0.76);
}

TEST_F(SummaryTest, AFailedReadStoresNothingAndTheRecalculationLearnsOfIt)
{
    // Marker values that no calculation here would produce, so that any write to the row after the
    // failed read is noticed.
    Exec(QStringLiteral("UPDATE Measure SET BaselineKWh=77, SavedKWh=77, Incentive=5 WHERE ID=?"), {kRetrofit});
    // Renaming the table makes the page's read of the line items fail. It is renamed back at the
    // end of the test.
    Exec(QStringLiteral("ALTER TABLE LightingDetail RENAME TO LightingDetailGone"));
    QPointer<Page> page = Load(QStringLiteral("frmLighting3"));
    // Taking the notes also empties the list, so the count below covers only this recalculation.
    TakeSavingsNotComputed();
    page->RecalcSavings(1, 2, 4, kRetrofit, true);
    ProcessEvents();
    EXPECT_TRUE(page.isNull());
    const QList<SavingsNotComputed> notes = TakeSavingsNotComputed();
    ASSERT_EQ(notes.size(), 1);
    // The headless run reports the failure as a note that names the measure, so its caller can
    // tell which savings are out of date.
    EXPECT_EQ(notes[0].measureID, kRetrofit);
    EXPECT_EQ(Stored("BaselineKWh"), 77);
    EXPECT_EQ(Stored("Incentive"), 5);

    // The answer has to be scripted before Open, since the page shows its message while it is
    // opening.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    frmLighting3* shown = Open();
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().startsWith(
        QStringLiteral("The savings of this measure could not be calculated; the stored savings are unchanged.")));
    EXPECT_EQ(Stored("SavedKWh"), 77);
    // The page stays usable as an object after the failure but must say that it has no savings to
    // offer.
    EXPECT_FALSE(shown->HasSavings());
    Exec(QStringLiteral("ALTER TABLE LightingDetailGone RENAME TO LightingDetail"));
}

TEST_F(SummaryTest, HeaderAndTheComparisonButtonByYear)
{
    for (qint16 year : {2001, 2002, 2003}) {
        SCOPED_TRACE(year);
        // Each pass works in that year's own database, so the measure has to be put there before
        // the page opens.
        UseYearWithMeasure(year);
        frmLighting3* page = Open();
        EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblFormTitle"))->text(),
                  QStringLiteral("Lighting - Savings Summary"));
        EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblSheetID"))->text(), QStringLiteral("Sheet 4 of 4"));
        auto* compare = Find<QPushButton>(page, QStringLiteral("cmdDoComparison"));
        EXPECT_EQ(compare->text(), QStringLiteral("Compare to Reference Tables"));
        // The button is offered in 2001 only. isVisible is true only when the page itself is shown
        // too, which Open takes care of.
        EXPECT_EQ(compare->isVisible(), year == 2001);
        UnloadForm(page);
        ProcessEvents();
    }
}

TEST_F(SummaryTest, In2001OKGoesOnToThePeakWorksheet)
{
    UseYearWithMeasure(2001);
    // The fake is registered under the real page's name, so the summary opens it without knowing
    // the difference.
    RegisterPage(QStringLiteral("frmPeak"), [] { return new FakeNextPage(QStringLiteral("frmPeak")); });
    frmLighting3* page = Open();
    Press(page, QStringLiteral("cmdOK"));
    EXPECT_EQ(FakeNextPage::opened, QStringList{QStringLiteral("frmPeak 1 2 4 7")});
    // The summary is hidden and stacked, not unloaded, so the worksheet has a page to go back to.
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(StackedFormName(NavigationStackTop()), QStringLiteral("frmLighting3"));
}

TEST_F(SummaryTest, After2001OKReturnsToTheMeasurePage)
{
    RegisterPage(QStringLiteral("frmMeasureData1"), [] { return new FakeNextPage(QStringLiteral("frmMeasureData1")); });
    // The measure page is already loaded beneath the start screen, as it would be when the user
    // came from there.
    PushForm(Load(QStringLiteral("frmMeasureData1")));
    QPointer<frmLighting3> page = Open();
    Press(page, QStringLiteral("cmdOK"));
    ProcessEvents();
    EXPECT_TRUE(page.isNull());
    // The measure page is reopened by measure ID alone and not with the four IDs; the summary
    // itself is unloaded, unlike in 2001.
    EXPECT_EQ(FakeNextPage::opened, QStringList{QStringLiteral("measure 7")});
}

TEST_F(SummaryTest, TheComparisonHidesTheSummaryOnlyWhenItOpened)
{
    UseYearWithMeasure(2001);
    for (bool opens : {false, true}) {
        SCOPED_TRACE(opens);
        // Registered anew in each pass because the factory captures opens. When opens is false the
        // fake unloads itself, as a comparison that cannot be shown would.
        RegisterPage(QStringLiteral("frmCalcSavingsComparison"),
                     [opens] { return new FakeNextPage(QStringLiteral("frmCalcSavingsComparison"), !opens); });
        frmLighting3* page = Open();
        Press(page, QStringLiteral("cmdDoComparison"));
        ProcessEvents();
        EXPECT_EQ(page->isVisible(), !opens);
        // The summary may be on top of the stack only if the comparison opened; otherwise it stays
        // visible and must not be stacked as well.
        EXPECT_EQ(StackedFormName(NavigationStackTop()) == QStringLiteral("frmLighting3"), opens);
        UnloadForm(page);
        UnloadForm(FindLoadedForm(QStringLiteral("frmCalcSavingsComparison")));
        ProcessEvents();
        // Open pushes the start screen in each pass, so the stack is emptied to let the second
        // pass begin like the first.
        ResetFormStack();
    }
}

TEST_F(SummaryTest, GuidedEntryShowsTheTotalsAndGoesOn)
{
    EntryMethod = 1;
    // 1000 fixtures x (100 - 60) W = 40 kW, and over 3000 h 120,000 kWh, the figures the message
    // must show.
    Store({{1, 1, {1000, 100, 3000}, {1000, 60, 3000}}});
    RegisterPage(QStringLiteral("frmMeasureData1"), [] { return new FakeNextPage(QStringLiteral("frmMeasureData1")); });
    PushForm(Load(QStringLiteral("frmMeasureData1")));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Open();
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    const ShownMsgBox& box = DialogScript::Instance().MsgBoxes().constFirst();
    EXPECT_EQ(box.prompt, QStringLiteral("Your total estimated savings and incentive are:\r\n\t40.00 kW\r\n\t"
                                         "120,000 kWh/year\r\n\t$0.00\r\n\r\nPress OK to continue."));
    EXPECT_EQ(box.style, vbInformation | vbOKOnly);
    // The measure page was reached without a press of cmdOK: answering the message is enough in
    // guided entry.
    EXPECT_EQ(FakeNextPage::opened, QStringList{QStringLiteral("measure 7")});
    // EntryMethod is a global, so it is set back for the tests that follow.
    EntryMethod = 2;
}

} // namespace
