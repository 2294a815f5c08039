// The lighting controls savings summary, frmLightingControl3, driven as a
// real page: the worked figures of the grid and the measure's row, the hours
// of occupancy sensors, the headless recalculation and the way on.
#include "measures/lighting/frmLightingControl3.h"

#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "incentives/GenMeasureFuncs.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"

#include "LightingFixture.h"

#include <QLabel>
#include <QPointer>
#include <QTableWidget>

namespace {

// Takes the place of the measure page that the summary hands over to. It draws nothing; it only
// notes which measure it was asked to display, so a test can tell that the wizard moved on and
// with which ID.
class MeasurePageStub : public Page {
public:
    MeasurePageStub() : Page(QStringLiteral("frmMeasureData1")) {}
    void DoFormDisplayID(qint16 iMeasureID) override { shown << iMeasureID; }
    // Static because the page factory creates the instance and the tests keep no pointer to it.
    // The list therefore outlives the page and the test, which is why SetUp and the loop over the
    // years clear it.
    static inline QList<qint16> shown;
};

// One stored controls line item.
struct ControlItem {
    int lineItem;
    int storedType; // 1 EMS, 2 time clock, 3 occupancy sensor, 0 a row not shown
    int fixtures;
    double watts;
    double previousHours;
    double newHours;
    // Matters for occupancy sensors only. It is bound as a number, so "no space type" is stored as
    // 0 and not as NULL.
    int spaceType;
};

class ControlsSummaryTest : public LightingTest {
protected:
    // The base SetUp has to come first: it empties LightingSpaceTypes and refills it with ID 1
    // alone, so rows 2 and 3 would be lost if they were inserted earlier.
    void SetUp() override
    {
        LightingTest::SetUp();
        SubmittalLevel = 2;
        MeasurePageStub::shown.clear();
        // Taking the notes also empties the list, so a note left by an earlier test cannot spoil
        // the counts made here.
        TakeSavingsNotComputed();
        Exec(QStringLiteral("INSERT INTO LightingSpaceTypes (ID, Description, Usage) VALUES (2, 'Office', 0.5)"));
        // A row that exists but has a NULL usage is a different case from an ID without a row; the
        // test without a space type uses both.
        Exec(QStringLiteral("INSERT INTO LightingSpaceTypes (ID, Description, Usage) VALUES (3, 'No factor', NULL)"));
    }
    void TearDown() override
    {
        LightingTest::TearDown();
        // The registration is global and would otherwise carry the stub into later tests. This
        // runs after every test of the class, also those that never registered it.
        UnregisterPage(QStringLiteral("frmMeasureData1"));
    }

    // Adds rows without removing any, so a test that stores several sets in turn empties the table
    // first. The bound values follow the column order: previous hours go to OpHoursE, new hours to
    // OpHoursP.
    static void Store(const QList<ControlItem>& items)
    {
        for (const ControlItem& i : items)
            Exec(QStringLiteral("INSERT INTO LightingControlDetail (ID, LineItem, ControlType, AreaDescription, "
                                "UsageGroup, NumFixtures, WattsPerFix, OpHoursE, OpHoursP, SpaceTypeID) "
                                "VALUES (?, ?, ?, ' ', ' ', ?, ?, ?, ?, ?)"),
                 {kControls, i.lineItem, i.storedType, i.fixtures, i.watts, i.previousHours, i.newHours, i.spaceType});
    }
    // DoFormDisplay does the work under test: it fills the grid and writes the results to the
    // Measure row, so callers read both as soon as this returns. Answers to message boxes must be
    // queued before the call, as the boxes come up during it.
    frmLightingControl3* Open()
    {
        auto* page = LoadAs<frmLightingControl3>(QStringLiteral("frmLightingControl3"));
        PushForm(m_start);
        page->show();
        page->DoFormDisplay(1, 2, 4, kControls);
        return page;
    }
    // Columns 0 to 8 of every row below the headers, joined by "|".
    static QStringList Rows(QWidget* page)
    {
        // Rows 0 and 1 hold the headers, so the result starts with the first line item and ends
        // with the Total row. A grid without line items still yields one entry, the Total.
        auto* grid = Find<QTableWidget>(page, QStringLiteral("gridSummary"));
        QStringList rows;
        for (int row = 2; row < grid->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < grid->columnCount(); ++column)
                cells << grid->item(row, column)->text();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    // The column name is joined into the SQL text because a name cannot be bound as a parameter. A
    // NULL converts to 0 here, so an expected 0 does not tell the two apart.
    static double Stored(const char* column)
    {
        return Value(QStringLiteral("SELECT ") + QLatin1String(column) + QStringLiteral(" FROM Measure WHERE ID=?"),
                     {kControls})
            .toDouble();
    }
    // The rates must be filed under the end use of measure type 11, the type of the controls
    // measure, so the ID is looked up and not written out. The fixture has emptied EndUseType,
    // which leaves the ID free. The small rate fills the first two rate columns, the large one the
    // two ending in L.
    static void GiveLightingRates(double small, double large)
    {
        Exec(QStringLiteral("INSERT INTO EndUseType (ID, Description, Incentive, IncentiveCalc, IncentiveL, "
                            "IncentiveCalcL) SELECT EndUseID, 'Lighting', ?, ?, ?, ? FROM MeasureType WHERE ID = 11"),
             {small, small, large, large});
    }
};

struct ControlsCase {
    const char* name;
    QList<ControlItem> items;
    QStringList rows; // line-item rows, then the Total row
    // The figures expected in the Measure row, equal to those of the Total row. Savings are not
    // listed because the loop derives them as baseline minus proposed.
    double baselineKWh, baselineHours, proposedKWh, proposedHours;
};

// Runs every case through a freshly opened page and compares the grid as text, which pins rounding
// and number format, and the Measure row as numbers.
TEST_F(ControlsSummaryTest, WorkedFiguresOfTheGridAndTheMeasureRow)
{
    // Energy is kW times hours, rounded to whole kWh with halves going to the even number: 125 W
    // for 4,004 hours is 500.5, shown as 500, while 4,012 hours give 501.5, shown as 502. Totals
    // add the rounded rows, so 0.125 kW twice is 0.13 + 0.13 = 0.26 and not 0.25. At 70 W and 750
    // hours the product is 52.5; multiplying in a different order on each side could put one just
    // above the half and show a saving where nothing changed.
    const ControlsCase cases[] = {
        {"an occupancy sensor: usage 0.5 of 4,000 hours gives 2,000 new hours, whatever new hours are stored",
         {{1, 3, 10, 100, 4000, 3999, 2}},
         {"1|1.00|4,000|4,000|1.00|2,000|2,000|2,000|$0.00", "Total|1.00|4,000|4,000|1.00|2,000|2,000|2,000|$0.00"},
         4000,
         4000,
         2000,
         2000},
        {"an EMS takes its typed new hours whatever space type is stored with it",
         {{1, 1, 10, 100, 4000, 3000, 2}},
         {"1|1.00|4,000|4,000|1.00|3,000|3,000|1,000|$0.00", "Total|1.00|4,000|4,000|1.00|3,000|3,000|1,000|$0.00"},
         4000,
         4000,
         3000,
         3000},
        {"500.5 kWh made whole to the even 500",
         {{1, 2, 1, 125, 4004, 4004, 0}},
         {"1|0.13|4,004|500|0.13|4,004|500|0|$0.00", "Total|0.13|4,004|500|0.13|4,004|500|0|$0.00"},
         500,
         4004,
         500,
         4004},
        {"501.5 kWh made whole to 502",
         {{1, 2, 1, 125, 4012, 0, 0}},
         {"1|0.13|4,012|502|0.13|0|0|502|$0.00", "Total|0.13|4,012|502|0.13|0|0|502|$0.00"},
         502,
         4012,
         0,
         0},
        {"the total adds the rows as shown: 501 and 500 (500.5 made whole) give 1,001, 0.13 and 0.13 kW give 0.26",
         {{1, 1, 1, 125, 4008, 4008, 0}, {2, 1, 1, 125, 4004, 4004, 0}},
         {"1|0.13|4,008|501|0.13|4,008|501|0|$0.00", "2|0.13|4,004|500|0.13|4,004|500|0|$0.00",
          "Total|0.26|8,012|1,001|0.26|8,012|1,001|0|$0.00"},
         1001,
         8012,
         1001,
         8012},
        {"the same two line items swapped: the same 1,001",
         {{1, 1, 1, 125, 4004, 4004, 0}, {2, 1, 1, 125, 4008, 4008, 0}},
         {"1|0.13|4,004|500|0.13|4,004|500|0|$0.00", "2|0.13|4,008|501|0.13|4,008|501|0|$0.00",
          "Total|0.26|8,012|1,001|0.26|8,012|1,001|0|$0.00"},
         1001,
         8012,
         1001,
         8012},
        {"unchanged hours save nothing: 70 W at 750 of 750 hours, both sides in one order",
         {{1, 1, 1, 70, 750, 750, 0}},
         {"1|0.07|750|52|0.07|750|52|0|$0.00", "Total|0.07|750|52|0.07|750|52|0|$0.00"},
         52,
         750,
         52,
         750},
        {"two line items of 4,000 hours: the hours are summed, not averaged",
         {{1, 1, 1, 100, 4000, 2000, 0}, {3, 1, 1, 100, 4000, 2000, 0}},
         {"1|0.10|4,000|400|0.10|2,000|200|200|$0.00", "3|0.10|4,000|400|0.10|2,000|200|200|$0.00",
          "Total|0.20|8,000|800|0.20|4,000|400|400|$0.00"},
         800,
         8000,
         400,
         4000},
        {"no line items: a Total row of zeros", {}, {"Total|0.00|0|0|0.00|0|0|0|$0.00"}, 0, 0, 0, 0},
        {"new hours above the previous ones: negative savings with a minus sign",
         {{1, 1, 10, 100, 1000, 1500, 0}},
         {"1|1.00|1,000|1,000|1.00|1,500|1,500|-500|$0.00", "Total|1.00|1,000|1,000|1.00|1,500|1,500|-500|$0.00"},
         1000,
         1000,
         1500,
         1500},
        {"a stored control type 0 with figures has its grid row and counts in the totals",
         {{1, 1, 1, 100, 1000, 500, 0}, {2, 0, 1, 100, 1000, 500, 0}},
         {"1|0.10|1,000|100|0.10|500|50|50|$0.00", "2|0.10|1,000|100|0.10|500|50|50|$0.00",
          "Total|0.20|2,000|200|0.20|1,000|100|100|$0.00"},
         200,
         2000,
         100,
         1000},
    };
    for (const ControlsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Store only adds, so without this the rows of the previous case would be counted in the
        // totals.
        Exec(QStringLiteral("DELETE FROM LightingControlDetail"));
        Store(c.items);
        frmLightingControl3* page = Open();
        EXPECT_EQ(Rows(page), c.rows);
        EXPECT_EQ(Stored("BaselineKWh"), c.baselineKWh);
        EXPECT_EQ(Stored("BaselineHours"), c.baselineHours);
        EXPECT_EQ(Stored("ProposedKWh"), c.proposedKWh);
        EXPECT_EQ(Stored("ProposedHours"), c.proposedHours);
        // Baseline and proposed are already whole numbers, so their difference must match exactly.
        // It may be negative: 1,000 minus 1,500 stores -500.
        EXPECT_EQ(Stored("SavedKWh"), c.baselineKWh - c.proposedKWh);
        // Controls shorten the hours and leave the connected load alone, so both sides carry the
        // same kW and the saved kW is 0.
        EXPECT_EQ(Stored("BaselineKW"), Stored("ProposedKW"));
        EXPECT_EQ(Stored("SavedKW"), 0);
        EXPECT_EQ(Stored("BaselineTherm"), 0);
        EXPECT_TRUE(DataChanged);
        // The one occupancy sensor among the cases has a space type with a usage factor, so there
        // is nothing to warn about.
        EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
        // The pending events are run so that the unloaded page is gone before the next case loads
        // one under the same name.
        UnloadForm(page);
        ProcessEvents();
        // Put back so that the check above shows the next display setting the flag, and not a
        // leftover from this one.
        DataChanged = false;
    }
}

TEST_F(ControlsSummaryTest, AnOccupancySensorWithoutASpaceTypeKeepsItsPreviousHours)
{
    // No space type, a space type without a row, one without a usage factor:
    // the line item saves nothing until a space type is chosen.
    for (int spaceType : {0, 9, 3}) {
        SCOPED_TRACE(spaceType);
        Exec(QStringLiteral("DELETE FROM LightingControlDetail"));
        // Line item 2 is the yardstick: usage 0.5 turns 4,000 hours into 2,000. Line item 1 keeps
        // 4,000 hours on both sides, so the whole saving of 2,000 kWh has to come from line item
        // 2.
        Store({{1, 3, 10, 100, 4000, 0, spaceType}, {2, 3, 10, 100, 4000, 0, 2}});
        DialogScript::Instance().AnswerMsgBox(vbOK);
        frmLightingControl3* page = Open();
        // Only line item 1 is named; the sensor with a valid space type must not appear in the
        // list.
        EXPECT_TRUE(DialogScript::Instance().LastPrompt().startsWith(
            QStringLiteral("These occupancy sensor line items have no space type: 1.\r\n")));
        EXPECT_EQ(Rows(page), (QStringList{"1|1.00|4,000|4,000|1.00|4,000|4,000|0|$0.00",
                                           "2|1.00|4,000|4,000|1.00|2,000|2,000|2,000|$0.00",
                                           "Total|2.00|8,000|8,000|2.00|6,000|6,000|2,000|$0.00"}));
        EXPECT_EQ(Stored("SavedKWh"), 2000);
        // The unseen recalculation computes the same without a message.
        page->RecalcSavings(1, 2, 4, kControls, true);
        // The page pointer is not used after this. The test of a failed read shows a page gone
        // once RecalcSavings and the pending events have run.
        ProcessEvents();
        EXPECT_EQ(Stored("SavedKWh"), 2000);
        EXPECT_TRUE(TakeSavingsNotComputed().isEmpty());
        // Still the one box from Open, so the recalculation added none.
        EXPECT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
        // Clears the recorded boxes, so that each pass counts from zero.
        DialogScript::Instance().Reset();
    }
}

TEST_F(ControlsSummaryTest, HeaderAndTheIncentiveAtTheEndUseRate)
{
    GiveLightingRates(0.05, 0.03);
    Store({{1, 1, 10, 100, 4000, 3000, 0}});
    frmLightingControl3* page = Open();
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblFormTitle"))->text(),
              QStringLiteral("Lighting Controls- Savings Summary"));
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblSheetID"))->text(), QStringLiteral("Sheet 3 of 3"));
    // 1,000 kWh saved at the small rate of 0.05 is $50.00; the large rate would give $30.00.
    EXPECT_EQ(Rows(page).constLast(), QStringLiteral("Total|1.00|4,000|4,000|1.00|3,000|3,000|1,000|$50.00"));
    EXPECT_NEAR(Stored("Incentive"), 50, 1e-9);
}

// Recalculates through the project and not through an open page. The saving stays at 1,000 kWh
// while the rate follows ProjectType, so only the incentive may change.
TEST_F(ControlsSummaryTest, TheProjectRecalculationAfterACustomerSizeChange)
{
    Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (2, 'Sponsor')"));
    Exec(QStringLiteral("INSERT INTO Project (ID, Name, SponsorID) VALUES (1, 'Sensors', 2)"));
    // This link makes the measure part of project 1, the one recalculated below.
    Exec(QStringLiteral("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (1, ?)"), {kControls});
    GiveLightingRates(0.05, 0.03);
    Store({{1, 1, 10, 100, 4000, 3000, 0}});
    // Type 1 uses the small rate, 1,000 x 0.05 = 50, and type 2 the large one, 1,000 x 0.03 = 30.
    // Type 2 comes last, so 30 is the stored incentive that the failed run further down must leave
    // alone.
    for (const auto& [size, incentive] : {std::pair{1, 50.0}, std::pair{2, 30.0}}) {
        SCOPED_TRACE(size);
        ProjectType = static_cast<qint16>(size);
        EXPECT_TRUE(RecalcProjectMeasures(1).isEmpty());
        ProcessEvents();
        // The recalculation loads the summary page for its arithmetic and must not leave it
        // loaded.
        EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmLightingControl3")));
        EXPECT_EQ(Stored("SavedKWh"), 1000);
        EXPECT_NEAR(Stored("Incentive"), incentive, 1e-9);
    }
    // A measure whose line items cannot be read is listed, its savings kept.
    Exec(QStringLiteral("ALTER TABLE LightingControlDetail RENAME TO LightingControlDetailGone"));
    // Renaming the table makes the read fail, which differs from finding no line items: an empty
    // table would give valid zeros and overwrite the savings.
    const QList<MeasureNotRecalculated> failed = RecalcProjectMeasures(1);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0].measureID, kControls);
    EXPECT_NEAR(Stored("Incentive"), 30, 1e-9);
    Exec(QStringLiteral("ALTER TABLE LightingControlDetailGone RENAME TO LightingControlDetail"));
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
    // ProjectType is global; the loop left it at 2.
    ProjectType = 1;
}

// Checks the two ways of reporting a failed read: unseen, it leaves a note for the caller; on
// screen, it shows a message and leaves no note. Neither may touch the stored figures.
TEST_F(ControlsSummaryTest, AFailedReadStoresNothingAndIsNotedOrShown)
{
    // Values that a calculation without line items could not produce, as it would store 0. Finding
    // them again proves that nothing was written.
    Exec(QStringLiteral("UPDATE Measure SET BaselineKWh=77, SavedKWh=77, Incentive=5 WHERE ID=?"), {kControls});
    Exec(QStringLiteral("ALTER TABLE LightingControlDetail RENAME TO LightingControlDetailGone"));
    // A QPointer, because the page goes away by itself after the unseen recalculation and a plain
    // pointer would be left dangling.
    QPointer<Page> page = GetForm(QStringLiteral("frmLightingControl3"));
    page->RecalcSavings(1, 2, 4, kControls, true);
    ProcessEvents();
    EXPECT_TRUE(page.isNull());
    // Emptying the list here also prepares the last check, that the page on screen adds no note of
    // its own.
    const QList<SavingsNotComputed> notes = TakeSavingsNotComputed();
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0].measureID, kControls);
    EXPECT_EQ(Stored("SavedKWh"), 77);
    EXPECT_EQ(Stored("Incentive"), 5);

    DialogScript::Instance().AnswerMsgBox(vbOK);
    frmLightingControl3* shown = Open();
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().startsWith(
        QStringLiteral("The savings of this measure could not be calculated; the stored savings are unchanged.")));
    EXPECT_FALSE(shown->HasSavings());
    EXPECT_EQ(Stored("SavedKWh"), 77);
    EXPECT_TRUE(TakeSavingsNotComputed().isEmpty());
    Exec(QStringLiteral("ALTER TABLE LightingControlDetailGone RENAME TO LightingControlDetail"));
}

TEST_F(ControlsSummaryTest, OKFinishesTheMeasureInEveryYear)
{
    RegisterPage(QStringLiteral("frmMeasureData1"), [] { return new MeasurePageStub; });
    // UseYear may bring up data that lacks measure 8, or has it already as 2003 does; INSERT OR
    // IGNORE serves both cases.
    for (qint16 year : {2001, 2002, 2003}) {
        SCOPED_TRACE(year);
        UseYear(year);
        Exec(QStringLiteral("INSERT OR IGNORE INTO Measure (ID, Name, SiteID, MeasureTypeID, CalcMethodID) "
                            "VALUES (8, 'Sensors', 4, 11, 2)"));
        MeasurePageStub::shown.clear();
        // Each year starts with the measure page alone on the stack, so nothing from the previous
        // pass lies below the summary.
        ResetFormStack();
        PushForm(Load(QStringLiteral("frmMeasureData1")));
        QPointer<frmLightingControl3> page = LoadAs<frmLightingControl3>(QStringLiteral("frmLightingControl3"));
        page->DoFormDisplay(1, 2, 4, kControls);
        Press(page, QStringLiteral("cmdOK"));
        ProcessEvents();
        EXPECT_TRUE(page.isNull());
        // Comparing the whole list also checks that the measure page was asked exactly once.
        EXPECT_EQ(MeasurePageStub::shown, QList<qint16>{kControls});
    }
}

// 100 fixtures of 100 W are 10 kW, or 40,000 kWh over 4,000 hours. Usage 0.5 halves the hours,
// saving 20,000 kWh, and at 0.05 that is $1,000.00.
TEST_F(ControlsSummaryTest, GuidedEntryShowsTheTotalsAndGoesOn)
{
    GiveLightingRates(0.05, 0.03);
    Store({{1, 3, 100, 100, 4000, 0, 2}});
    RegisterPage(QStringLiteral("frmMeasureData1"), [] { return new MeasurePageStub; });
    PushForm(Load(QStringLiteral("frmMeasureData1")));
    // Guided entry is on only while the page opens and is switched back before the checks, since
    // EntryMethod is global.
    EntryMethod = 1;
    DialogScript::Instance().AnswerMsgBox(vbOK);
    // The returned page is ignored: in guided entry it moves on by itself once the box is
    // answered, without a press of OK.
    Open();
    EntryMethod = 2;
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    const ShownMsgBox& box = DialogScript::Instance().MsgBoxes().constFirst();
    EXPECT_EQ(box.prompt, QStringLiteral("Your total estimated savings and incentive are:\r\n\t20,000 kWh/year\r\n\t"
                                         "$1,000.00\r\n\r\nPress OK to continue."));
    EXPECT_EQ(box.style, vbInformation | vbOKOnly);
    EXPECT_EQ(MeasurePageStub::shown, QList<qint16>{kControls});
}

} // namespace
