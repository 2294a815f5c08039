// The reference-table results sheet, frmCalcSavings2, driven as a real page:
// the grid's line and totals rows, the measure's stored savings, the headless
// recalculation and the way on.
#include "measures/calculator/frmCalcSavings1.h"
#include "measures/calculator/frmCalcSavings2.h"

#include "data/GlobalVars.h"
#include "incentives/GenMeasureFuncs.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"

#include "CalculatorFixture.h"

#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTableWidget>

// Loads the results sheet with stored lines, then compares the grid's texts and the figures
// written to the Measure row. Displaying the page is enough to compute and store the savings, so
// most tests press no button.
class ResultsSheetTest : public CalculatorTest {
protected:
    void TearDown() override
    {
        CalculatorTest::TearDown();
        UnregisterPage(QStringLiteral("frmPeak"));
    }
    QVariant Saved(const char* column, qint16 measureID)
    {
        // A column name cannot be bound as a parameter, so it is joined into the statement and has
        // to be a literal from the test; the measure ID is bound.
        return Value(QStringLiteral("SELECT ") + QLatin1String(column) + QStringLiteral(" FROM Measure WHERE ID = ?"),
                     {measureID});
    }
    QTableWidget* Grid(Page* page) { return Find<QTableWidget>(page, QStringLiteral("gridSummary")); }
};

TEST_F(ResultsSheetTest, TwoLightingLinesGiveTheLineAndTotalsRowsAndTheStoredSavings)
{
    SetRate(1, 0.1);
    StoreHeader(kLighting, 1, 0, 1);
    StoreLine(kLighting, 1, 1, 10, 0.1, 2, 10, 0.05);
    StoreLine(kLighting, 2, 3, 4, 0.2, 4, 4, 0.1);
    QPointer<Page> page = Load(QStringLiteral("frmCalcSavings2"));
    page->DoFormDisplay(1, 2, 4, kLighting);
    auto* sheet = qobject_cast<frmCalcSavings2*>(page.data());
    const CALC_RESULTS& s = sheet->Savings();
    // 10 * 0.1 + 4 * 0.2 = 1.8 kW, and over 3000 hours 5400 kWh.
    EXPECT_NEAR(s.dBaselineKW, 1.8, 1e-9);
    EXPECT_NEAR(s.dBaselineKWH, 5400, 1e-6);
    EXPECT_NEAR(s.dProposedKW, 0.9, 1e-9);
    EXPECT_NEAR(s.dProposedKWH, 2700, 1e-6);
    // The hours are added up per line, so two lines of 3000 give 6000 although both are in the
    // same building.
    EXPECT_DOUBLE_EQ(s.dBaselineHourMod, 6000);
    EXPECT_DOUBLE_EQ(s.dProposedHourMod, 6000);

    QTableWidget* grid = Grid(page);
    // Two heading rows, one row for each line and the Total row.
    ASSERT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(RowTexts(grid, 2), (QStringList{"1", "3,000.00", "L1", "10", "3,000.00", "L2", "10", "1,500.00", "0.50",
                                              "1,500.00", "$150.00"}));
    EXPECT_EQ(RowTexts(grid, 4), (QStringList{"Total", "6,000.00", "", "", "5,400.00", "", "", "2,700.00", "0.90",
                                              "2,700.00", "$270.00"}));
    EXPECT_EQ(grid->item(1, 3)->text(), QStringLiteral("Quantity"));
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblFormTitle"))->text(),
              QStringLiteral("Reference Tables - Lighting Retrofit"));

    EXPECT_NEAR(Saved("SavedKW", kLighting).toDouble(), 0.9, 1e-9);
    EXPECT_NEAR(Saved("SavedKWh", kLighting).toDouble(), 2700, 1e-6);
    EXPECT_NEAR(Saved("Incentive", kLighting).toDouble(), 270, 1e-6);
    EXPECT_DOUBLE_EQ(Saved("BaselineHours", kLighting).toDouble(), 6000);
}

// The Total row adds the figures as the rows show them, and the measure
// keeps the figures of its Total row: two lines of 1,000.005 kWh, each shown
// 1,000.01, come to 2,000.02.
TEST_F(ResultsSheetTest, TheTotalRowIsTheSumOfTheRowsAsShown)
{
    SetRate(1, 0.1);
    StoreHeader(kLighting, 1, 0, 1);
    // 10 * 0.0333335 * 3000 is 1,000.005 kWh, half a cent's width above 1,000, which makes
    // rounding each row differ from rounding the sum.
    StoreLine(kLighting, 1, 1, 10, 0.0333335, 2, 0, 0);
    StoreLine(kLighting, 2, 1, 10, 0.0333335, 2, 0, 0);
    // A proposed code alone has its row too, and adds its figures.
    StoreLine(kLighting, 3, 0, 0, 0, 2, 1, 0.0333335);
    QPointer<Page> page = Load(QStringLiteral("frmCalcSavings2"));
    page->DoFormDisplay(1, 2, 4, kLighting);
    QTableWidget* grid = Grid(page);
    ASSERT_EQ(grid->rowCount(), 6);
    EXPECT_EQ(RowTexts(grid, 2).at(4), QStringLiteral("1,000.01"));
    EXPECT_EQ(RowTexts(grid, 4).at(7), QStringLiteral("100.00"));
    // Hours are 3 * 3,000. Each existing line shows 1,000.01, hence 2,000.02, where rounding the
    // exact sum would give 2,000.01. Savings are 2,000.02 - 100.00 = 1,900.02 kWh and, in kW, 0.33
    // + 0.33 - 0.03 = 0.63.
    EXPECT_EQ(RowTexts(grid, 5),
              (QStringList{"Total", "9,000.00", "", "", "2,000.02", "", "", "100.00", "0.63", "1,900.02", "$190.00"}));
    EXPECT_NEAR(Saved("BaselineKWh", kLighting).toDouble(), 2000.02, 1e-9);
    EXPECT_NEAR(Saved("SavedKWh", kLighting).toDouble(), 1900.02, 1e-9);
    // The payments are rounded per row as well: 100.00 + 100.00 - 10.00 = 190.00. The total's
    // 1,900.02 kWh times the rate would give 190.002, which this tolerance rejects.
    EXPECT_NEAR(Saved("Incentive", kLighting).toDouble(), 190.0, 1e-9);
}

// The grid lies inside the page; scrolled to its end it shows the incentive
// column, "Payment ($)", whole and within the page.
TEST_F(ResultsSheetTest, TheGridScrollsToTheIncentivePaymentColumn)
{
    SetRate(1, 0.1);
    StoreHeader(kLighting, 1, 0, 1);
    StoreLine(kLighting, 1, 1, 10, 0.1, 2, 10, 0.05);
    QPointer<Page> page = Load(QStringLiteral("frmCalcSavings2"));
    page->DoFormDisplay(1, 2, 4, kLighting);
    // Pending layout events have to be handled before positions and sizes are measured.
    ProcessEvents();
    QTableWidget* grid = Grid(page);
    const int payment = grid->columnCount() - 1;
    EXPECT_TRUE(grid->item(1, payment)->text().contains(QStringLiteral("Payment ($)")));
    // The grid's corner is translated into page coordinates, because the two rectangles can be
    // compared only in the same system.
    EXPECT_TRUE(page->rect().contains(QRect(grid->mapTo(page, QPoint(0, 0)), grid->size())));
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    const int left = grid->columnViewportPosition(payment);
    // With the scroll bar at its end, the column's left edge must not lie before the viewport and
    // its right edge not beyond it. A column wider than the viewport would fail.
    EXPECT_GE(left, 0);
    EXPECT_LE(left + grid->columnWidth(payment), grid->viewport()->width());
}

TEST_F(ResultsSheetTest, HeadlessRecalculationStoresTheSameAndUnloads)
{
    SetRate(1, 0.1);
    StoreHeader(kLighting, 1, 0, 1);
    StoreLine(kLighting, 1, 1, 10, 0.1, 2, 10, 0.05);
    // A proposed code alone: a row of its own, counted in the totals.
    StoreLine(kLighting, 2, 0, 0, 0, 2, 2, 0.05);
    QPointer<Page> page = Load(QStringLiteral("frmCalcSavings2"));
    // The final true asks for the recalculation without display; the page stores its figures and
    // then unloads itself.
    page->RecalcSavings(1, 2, 4, kLighting, true);
    ProcessEvents();
    // The page may already be deleted, which sets the QPointer to null, or still be waiting for
    // deletion; either counts as unloaded.
    EXPECT_TRUE(page.isNull() || page->IsUnloading());
    EXPECT_NEAR(Saved("BaselineKWh", kLighting).toDouble(), 3000, 1e-6);
    EXPECT_NEAR(Saved("ProposedKWh", kLighting).toDouble(), 1800, 1e-6);
    EXPECT_DOUBLE_EQ(Saved("ProposedHours", kLighting).toDouble(), 6000);
    EXPECT_NEAR(Saved("Incentive", kLighting).toDouble(), 120, 1e-6);
}

// Lines stored for another measure type go when the measure is loaded; the
// user is told what went and why, and no savings are stored while the
// measure has no lines: shown, unseen and in the recalculation before a
// submittal, which lists every such measure.
TEST_F(ResultsSheetTest, ATypeMismatchRemovesTheLinesSaysSoAndStoresNothing)
{
    SetRate(1, 0.1);
    SetRate(2, 0.1);
    StoreHeader(kLighting, 1, 0, 1);
    StoreLine(kLighting, 1, 1, 10, 0.1, 2, 10, 0.05);
    StoreHeader(kCooling, 1, 3, 1); // the lines were entered while it was a lighting measure
    StoreLine(kCooling, 1, 1, 10, 1.3, 1, 10, 1.05);
    StoreLine(kCooling, 2, 3, 4, 0.2, 4, 4, 0.1);
    // The values 99 and 9 are markers that no computation here would produce; finding them again
    // later proves that nothing was stored over them.
    for (qint16 id : {kCooling, kDrive})
        Exec(QStringLiteral("UPDATE Measure SET SavedKWh = 99, Incentive = 9 WHERE ID = ?"), {id});

    const QList<MeasureNotRecalculated> failed = RecalcProjectMeasures(1);
    ProcessEvents();
    // Cooling fails because its lines were of another type and were removed, the drive because it
    // never had lines. Lighting is missing from the list since it was computed.
    ASSERT_EQ(failed.size(), 2);
    EXPECT_EQ(failed[0].measureID, kCooling);
    EXPECT_TRUE(failed[0].reason.contains(QStringLiteral("its 2 line items, entered for \"")));
    EXPECT_TRUE(failed[0].reason.contains(QStringLiteral("were removed because the measure type is now")));
    EXPECT_EQ(failed[1].measureID, kDrive);
    EXPECT_TRUE(failed[1].reason.contains(QStringLiteral("no line items")));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM CalcDetail WHERE ID = ?"), {kCooling}).toInt(), 0);
    for (qint16 id : {kCooling, kDrive}) {
        EXPECT_DOUBLE_EQ(Saved("SavedKWh", id).toDouble(), 99);
        EXPECT_DOUBLE_EQ(Saved("Incentive", id).toDouble(), 9);
    }
    EXPECT_NEAR(Saved("SavedKWh", kLighting).toDouble(), 1500, 1e-6); // a measure with lines is computed

    // Shown: one message, an empty totals row, and OK stores nothing either.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    QPointer<Page> page = Load(QStringLiteral("frmCalcSavings2"));
    page->DoFormDisplay(1, 2, 4, kCooling);
    // The recalculation has already deleted the lines, so the display finds an empty measure and
    // reports that, not a removal.
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().contains(QStringLiteral("no line items are entered")));
    QTableWidget* grid = Grid(page);
    ASSERT_EQ(grid->rowCount(), 3);
    // The Total cells stay blank instead of showing zeros, so an uncomputed measure does not look
    // like one without savings.
    EXPECT_EQ(RowTexts(grid, 2), (QStringList{"Total", "", "", "", "", "", "", "", "", "", ""}));
    Press(page, QStringLiteral("cmdSave"));
    EXPECT_DOUBLE_EQ(Saved("SavedKWh", kCooling).toDouble(), 99);
    UnloadAllForms();
    ProcessEvents();

    // The line-item sheet, opened on such a measure, says what it removed.
    StoreLine(kCooling, 1, 1, 10, 1.3, 1, 10, 1.05);
    // Forgets the earlier message, so that the count of 1 below covers this sheet alone. A line
    // was stored again just before, because the removed ones would leave nothing to report.
    DialogScript::Instance().Reset();
    DialogScript::Instance().AnswerMsgBox(vbOK);
    auto* sheet1 = LoadAs<frmCalcSavings1>(QStringLiteral("frmCalcSavings1"));
    ASSERT_NE(sheet1, nullptr);
    sheet1->DoFormDisplay(1, 2, 4, kCooling);
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().startsWith(QStringLiteral("The 1 line item of this measure")));
    EXPECT_TRUE(
        DialogScript::Instance().LastPrompt().contains(QStringLiteral("were removed because the measure type is now")));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM CalcDetail WHERE ID = ?"), {kCooling}).toInt(), 0);
}

TEST_F(ResultsSheetTest, AMeasureThatCannotBeComputedShowsItsOwnQuantityHeading)
{
    const struct {
        qint16 measure;
        qint16 type;
        const char* heading;
    } cases[] = {
        {kCooling, 2, "Total Tons"},
        {kDrive, 3, "Total HP"},
        {kLighting, 1, "Quantity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        SetRate(c.type, 0.1);
        StoreHeader(c.measure, 1, 3, c.type); // no line items: nothing to compute
        DialogScript::Instance().Reset();
        DialogScript::Instance().AnswerMsgBox(vbOK);
        QPointer<Page> page = Load(QStringLiteral("frmCalcSavings2"));
        page->DoFormDisplay(1, 2, 4, c.measure);
        ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
        QTableWidget* grid = Grid(page);
        // The heading follows the measure type even when there is nothing to compute, and appears
        // twice: column 3 for the existing and column 6 for the proposed quantity.
        EXPECT_EQ(grid->item(1, 3)->text(), QLatin1String(c.heading));
        EXPECT_EQ(grid->item(1, 6)->text(), QLatin1String(c.heading));
        // The next case loads the same page name, so the current page and its pending deletion are
        // dealt with first.
        UnloadAllForms();
        ProcessEvents();
    }
}

TEST_F(ResultsSheetTest, CoolingLinesShowPrefixLetterAndCode)
{
    SetRate(2, 0.1);
    StoreHeader(kCooling, 2, 3, 2);
    StoreLine(kCooling, 1, 2, 10, 1.4, 2, 10, 1.1);
    QPointer<Page> page = Load(QStringLiteral("frmCalcSavings2"));
    page->DoFormDisplay(1, 2, 4, kCooling);
    QTableWidget* grid = Grid(page);
    ASSERT_EQ(grid->rowCount(), 4);
    // Entry 2 is shown as prefix A, building letter B and equipment code 12. The letter comes from
    // building type 2 in the header.
    EXPECT_EQ(grid->item(2, 2)->text(), QStringLiteral("AB12"));
    EXPECT_EQ(grid->item(2, 5)->text(), QStringLiteral("AB12"));
    EXPECT_EQ(grid->item(1, 3)->text(), QStringLiteral("Total Tons"));
    EXPECT_EQ(grid->item(2, 1)->text(), QStringLiteral("900.00"));
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblFormTitle"))->text(),
              QStringLiteral("Reference Tables - HVAC Replacement"));
}

TEST_F(ResultsSheetTest, ALineWithoutHoursShowsItsKWDifference)
{
    SetRate(1, 0.1);
    StoreHeader(kLighting, 5, 0, 1); // a building type without lighting hours
    StoreLine(kLighting, 1, 1, 10, 0.1, 2, 10, 0.05);
    QPointer<Page> page = Load(QStringLiteral("frmCalcSavings2"));
    page->DoFormDisplay(1, 2, 4, kLighting);
    QTableWidget* grid = Grid(page);
    ASSERT_EQ(grid->rowCount(), 4);
    // Zero hours make every kWh figure 0.00, but the demand saving needs no hours: 10 * 0.1 - 10 *
    // 0.05 = 0.50 kW, in the line and in the total.
    EXPECT_EQ(grid->item(2, 1)->text(), QStringLiteral("0.00"));
    EXPECT_EQ(grid->item(2, 8)->text(), QStringLiteral("0.50"));
    EXPECT_EQ(grid->item(2, 9)->text(), QStringLiteral("0.00"));
    EXPECT_EQ(grid->item(3, 8)->text(), QStringLiteral("0.50"));
}

TEST_F(ResultsSheetTest, ProposedAboveExistingGivesNegativeSavingsAndIncentive)
{
    SetRate(1, 0.1);
    StoreHeader(kLighting, 1, 0, 1);
    StoreLine(kLighting, 1, 2, 10, 0.05, 1, 10, 0.1);
    QPointer<Page> page = Load(QStringLiteral("frmCalcSavings2"));
    page->DoFormDisplay(1, 2, 4, kLighting);
    QTableWidget* grid = Grid(page);
    // 10 * 0.05 * 3000 = 1,500 kWh now against 3,000 proposed gives -1,500. The loss is neither
    // raised to zero nor hidden, and the stored incentive becomes -150.
    EXPECT_EQ(grid->item(3, 9)->text(), QStringLiteral("-1,500.00"));
    EXPECT_NEAR(Saved("Incentive", kLighting).toDouble(), -150, 1e-6);
}

TEST_F(ResultsSheetTest, GuidedEntryShowsTheSavingsAndGoesOnToThePeakWorksheetIn2001)
{
    // The list is static and would otherwise keep openings recorded by an earlier test.
    FakePeak::opened.clear();
    RegisterPage(QStringLiteral("frmPeak"), [] { return new FakePeak; });
    SetRate(1, 0.1);
    StoreHeader(kLighting, 1, 0, 1);
    StoreLine(kLighting, 1, 1, 10, 0.1, 2, 10, 0.05);
    EntryMethod = 1;
    DialogScript::Instance().AnswerMsgBox(vbOK);
    QPointer<Page> page = Load(QStringLiteral("frmCalcSavings2"));
    page->DoFormDisplay(1, 2, 4, kLighting);
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().constFirst().prompt,
              QStringLiteral("Your total estimated savings and incentive are:\r\n\t0.50 kW\r\n\t1,500.00 kWh/year\r\n\t"
                             "$150.00\r\n\r\nPress OK to continue."));
    // The worksheet receives the same four numbers as this page, ending with the measure ID.
    EXPECT_EQ(FakePeak::opened, QStringList{QStringLiteral("1 2 4 21")});
    // The results page is hidden rather than unloaded, so it still exists after the worksheet has
    // opened.
    ASSERT_FALSE(page.isNull());
    EXPECT_FALSE(page->isVisible());
}
