// The comparison page, frmCalcSavingsComparison, driven as a real page: its
// grid, the shifted codes of a cooling unit that beats its reference entry,
// the messages when a measure cannot be converted, Convert, and OK, Save and
// Cancel of a comparison that was not converted (they write nothing).
#include "measures/calculator/frmCalcSavingsComparison.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "measures/calculator/CalcSavingsFuncs.h"
#include "project/MeasureRouteTable.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"

#include "ConversionFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

class ComparisonTest : public ConversionTest {
protected:
    // The base class runs first, because the rates and the update below need its tables and
    // measures.
    void SetUp() override
    {
        ConversionTest::SetUp();
        // At 0.1 per saved kWh, a saving of 22,500 kWh is shown as $2,250.00.
        SetRate(1, 0.1);
        SetRate(2, 0.1);
        SetRate(3, 0.1);
        // The list is static and outlives each test, so entries from an earlier test would still
        // be in it.
        FakePeak::opened.clear();
        RegisterPage(QStringLiteral("frmPeak"), [] { return new FakePeak; });
        // The savings the measures' own results pages stored.
        Exec(QStringLiteral("UPDATE Measure SET BaselineKWh = 5000, ProposedKWh = 4000, SavedKWh = 1000, "
                            "Incentive = 100 WHERE ID IN (31, 32, 33)"));
        // Reset after the seeding, so that the flag reflects only what the page does.
        DataChanged = false;
    }
    void TearDown() override
    {
        // The peak page stays registered until the base class has finished its own cleanup.
        ConversionTest::TearDown();
        UnregisterPage(QStringLiteral("frmPeak"));
    }

    // Opens the page for project 1, sponsor 2 and site 4 and checks whether Display agreed to show
    // it. The result is null when the page was destroyed along the way, which is what a refused
    // conversion leads to.
    frmCalcSavingsComparison* Open(qint16 measureID, bool expectShown = true)
    {
        auto* page = qobject_cast<frmCalcSavingsComparison*>(Load(QStringLiteral("frmCalcSavingsComparison")));
        // Set before Display, because the page may be deleted during that call or while events are
        // processed. A QPointer turns null then, where the plain pointer would dangle.
        const QPointer<frmCalcSavingsComparison> guard(page);
        EXPECT_EQ(page->Display(1, 2, 4, measureID), expectShown);
        ProcessEvents();
        return guard.data();
    }
    static QTableWidget* Grid(Page* page) { return Find<QTableWidget>(page, QStringLiteral("gridSummary")); }
    // A column name cannot be bound as a parameter, so it is joined into the SQL and must be a
    // literal from the test; the ID is bound.
    static QVariant Measure(const char* column, qint16 measureID)
    {
        return Value(QStringLiteral("SELECT ") + QLatin1String(column) + QStringLiteral(" FROM Measure WHERE ID = ?"),
                     {measureID});
    }
    // Checks that nothing was written: the seeded 1,000 kWh and 100 incentive, method 2, and no
    // rows in either calculator table.
    static void ExpectOwnSavingsKept(qint16 measureID)
    {
        EXPECT_DOUBLE_EQ(Measure("SavedKWh", measureID).toDouble(), 1000);
        EXPECT_DOUBLE_EQ(Measure("Incentive", measureID).toDouble(), 100);
        EXPECT_EQ(Measure("CalcMethodID", measureID).toInt(), 2);
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM CalcDetail WHERE ID = ?"), {measureID}).toInt(), 0);
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM CalcMeasure WHERE ID = ?"), {measureID}).toInt(), 0);
    }
};

// Two drives of 15 hp make 30 hp. At 0.7 and 0.45 kW per hp over 3,000 h, that is 63,000 and
// 40,500 kWh, a saving of 22,500.
TEST_F(ComparisonTest, ADriveMeasureShowsItsLineAndTotalsAndWritesNothing)
{
    StoreDrive(2, 15);
    frmCalcSavingsComparison* page = Open(kDriveM2);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblFormTitle"))->text(),
              QStringLiteral("Reference Tables - HVAC VSDs"));
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblSheetID"))->text(), QString());
    EXPECT_EQ(Find<QPushButton>(page, QStringLiteral("cmdConvert"))->text(),
              QStringLiteral("Convert to Reference Tables"));
    QTableWidget* grid = Grid(page);
    // Rows 0 and 1 are headings, row 2 is the single line item and row 3 the total.
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->item(1, 3)->text(), QStringLiteral("Total HP"));
    EXPECT_EQ(RowTexts(grid, 2),
              (QStringList{"1", "3,000.0", "VA10", "30", "63,000", "VA10", "30", "40,500", "22,500", "$2,250.00"}));
    EXPECT_EQ(RowTexts(grid, 3),
              (QStringList{"Total", "3,000.0", "", "", "63,000", "", "", "40,500", "22,500", "$2,250.00"}));
    // Demand is horsepower times kW per hp, 30 * 0.7 = 21 and 30 * 0.45 = 13.5, without the hours.
    EXPECT_NEAR(page->Savings().dBaselineKW, 21, 1e-9);
    EXPECT_NEAR(page->Savings().dProposedKW, 13.5, 1e-9);
    ExpectOwnSavingsKept(kDriveM2);
    EXPECT_FALSE(DataChanged);
}

// Save and OK are both pressed without Convert, and the measure is checked after each, so a write
// by either button can be told apart.
TEST_F(ComparisonTest, AnUnconvertedComparisonGoesOnWithoutWriting)
{
    StoreDrive(2, 15);
    frmCalcSavingsComparison* page = Open(kDriveM2);
    ASSERT_TRUE(page);
    Press(page, QStringLiteral("cmdSave"));
    ExpectOwnSavingsKept(kDriveM2);
    Press(page, QStringLiteral("cmdOK"));
    ProcessEvents();
    ExpectOwnSavingsKept(kDriveM2);
    // OK passes on the same project, sponsor, site and measure the comparison was opened with.
    EXPECT_EQ(FakePeak::opened, QStringList{QStringLiteral("1 2 4 33")});
    EXPECT_FALSE(page->isVisible());
    // The comparison is hidden but stays on top of the navigation stack, above whatever led to it.
    EXPECT_EQ(StackedFormName(NavigationStackTop()), QStringLiteral("frmCalcSavingsComparison"));
}

// Follows one conversion through its stages: refused, accepted, saved and left with OK. Until
// Save, the checks read the working database; after it, they read the project store.
TEST_F(ComparisonTest, ConvertStoresTheLineItemsTheSavingsAndTheMethod)
{
    StoreDrive(2, 15);
    frmCalcSavingsComparison* page = Open(kDriveM2);
    ASSERT_TRUE(page);

    // No to the question changes nothing.
    Script().AnswerMsgBox(vbNo);
    Press(page, QStringLiteral("cmdConvert"));
    ASSERT_EQ(Script().MsgBoxes().size(), 1);
    EXPECT_EQ(Script().LastPrompt(), QStringLiteral("Are you sure you want to convert this measure to use Reference "
                                                    "Tables? You cannot undo this change."));
    EXPECT_EQ(Script().MsgBoxes().last().icon(), QStringLiteral("Question"));
    ExpectOwnSavingsKept(kDriveM2);
    // Cancel stays available as long as nothing has been converted.
    EXPECT_TRUE(Find<QPushButton>(page, QStringLiteral("cmdCancel"))->isEnabled());

    // The answer is queued before the press, because the question is asked and answered while
    // Press is running.
    Script().AnswerMsgBox(vbYes);
    Press(page, QStringLiteral("cmdConvert"));
    EXPECT_TRUE(page->Converted());
    EXPECT_EQ(Measure("CalcMethodID", kDriveM2).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT BuildingType || ',' || City || ',' || MeasureTypeID FROM CalcMeasure "
                                   "WHERE ID = 33"))
                  .toString(),
              QStringLiteral("1,40,3"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM CalcDetail WHERE ID = 33")).toInt(), 1);
    // The quantity is stored as total horsepower, 2 drives * 15 hp = 30, and both sides refer to
    // the same list entry, ID 3.
    EXPECT_EQ(
        Value(QStringLiteral("SELECT EquipCodeE || ',' || QuantityE || ',' || DemandE || ',' || EquipCodeP || ',' "
                             "|| QuantityP || ',' || DemandP FROM CalcDetail WHERE ID = 33 AND LineItem = 1"))
            .toString(),
        QStringLiteral("3,30,0.7,3,30,0.45"));
    EXPECT_DOUBLE_EQ(Measure("BaselineKWh", kDriveM2).toDouble(), 63000);
    EXPECT_DOUBLE_EQ(Measure("ProposedKWh", kDriveM2).toDouble(), 40500);
    EXPECT_DOUBLE_EQ(Measure("SavedKWh", kDriveM2).toDouble(), 22500);
    EXPECT_DOUBLE_EQ(Measure("Incentive", kDriveM2).toDouble(), 2250);
    EXPECT_TRUE(DataChanged);
    EXPECT_FALSE(Find<QPushButton>(page, QStringLiteral("cmdConvert"))->isEnabled());
    // Cancel is disabled together with Convert, in line with the question's warning that the
    // change cannot be undone.
    EXPECT_FALSE(Find<QPushButton>(page, QStringLiteral("cmdCancel"))->isEnabled());

    // The converted measure is priced by the reference tables from now on:
    // the calculator record loads back as converted.
    CalcRecord record;
    // The type is set before loading, as in each load in this file, since a new record does not
    // know which kind of measure it is for.
    record.MeasureTypeID = 3;
    LoadCalcMeasure(kDriveM2, record);
    EXPECT_EQ(record.LineItems[1].Quantity[kCalcProposed], 30);

    // Save keeps the converted measure in the project store.
    Press(page, QStringLiteral("cmdSave"));
    // Saving clears the flag that the conversion had set.
    EXPECT_FALSE(DataChanged);
    // Passing StoreConnection makes this read the saved project and not the working copy checked
    // above.
    EXPECT_EQ(Value(QStringLiteral("SELECT CalcMethodID FROM Measure WHERE ID = 33"), {}, StoreConnection).toInt(), 1);
    EXPECT_DOUBLE_EQ(
        Value(QStringLiteral("SELECT SavedKWh FROM Measure WHERE ID = 33"), {}, StoreConnection).toDouble(), 22500);
    EXPECT_EQ(Value(QStringLiteral("SELECT MeasureTypeID FROM CalcMeasure WHERE ID = 33"), {}, StoreConnection).toInt(),
              3);
    EXPECT_EQ(
        Value(QStringLiteral("SELECT QuantityP FROM CalcDetail WHERE ID = 33 AND LineItem = 1"), {}, StoreConnection)
            .toInt(),
        30);

    // After a conversion OK still leads to the peak page, and the converted saving must be
    // unchanged afterwards.
    Press(page, QStringLiteral("cmdOK"));
    ProcessEvents();
    EXPECT_EQ(FakePeak::opened, QStringList{QStringLiteral("1 2 4 33")});
    EXPECT_DOUBLE_EQ(Measure("SavedKWh", kDriveM2).toDouble(), 22500);
}

// What Convert wrote is the measure's reference-table record from then on:
// opening the measure's details (which makes sure its record exists), the
// save and the reload keep the line items, not a blank record.
TEST_F(ComparisonTest, TheConvertedLinesSurviveTheMeasureDetailsTheSaveAndTheReload)
{
    StoreDrive(2, 15);
    // The project as it was saved before the comparison, its measure complete.
    Exec(QStringLiteral("UPDATE Measure SET MissingData = ' ' WHERE ID = 33"));
    // Puts the unconverted measure in the store first, so the later save has to replace an
    // existing version and not just add one.
    SaveProject();
    frmCalcSavingsComparison* page = Open(kDriveM2);
    ASSERT_TRUE(page);
    Script().AnswerMsgBox(vbYes);
    Press(page, QStringLiteral("cmdConvert"));
    ASSERT_TRUE(page->Converted());
    // Save is not pressed on this page, so the converted lines are in the working database only
    // until the project is saved below.
    Press(page, QStringLiteral("cmdOK"));
    ProcessEvents();

    // Enter Measure Details on the measure page: the route of the measure's
    // new method makes sure its record exists.
    EXPECT_EQ(RunEnsureOperation(LookupMeasureRoute(3, 1, ProgramYear), kDriveM2), -1);
    const QString header = QStringLiteral("SELECT BuildingType || ',' || City || ',' || MeasureTypeID FROM CalcMeasure "
                                          "WHERE ID = 33");
    const QString line =
        QStringLiteral("SELECT EquipCodeE || ',' || QuantityE || ',' || EquipCodeP || ',' || QuantityP "
                       "FROM CalcDetail WHERE ID = 33 AND LineItem = 1");
    // A blank record created by the call above would change these values, so reading them again
    // shows that the existing record was kept.
    EXPECT_EQ(Value(header).toString(), QStringLiteral("1,40,3"));
    EXPECT_EQ(Value(line).toString(), QStringLiteral("3,30,3,30"));

    SaveProject();
    // Emptied so that the reload cannot pass on leftovers; the count that follows confirms it, and
    // the lines found later must come from the store.
    ClearWorkingDatabase();
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM CalcDetail")).toInt(), 0);
    LoadStoredProjectByID(1);
    EXPECT_EQ(Value(header).toString(), QStringLiteral("1,40,3"));
    EXPECT_EQ(Value(line).toString(), QStringLiteral("3,30,3,30"));
    // A new record, so its values can only come from the reloaded rows.
    CalcRecord record;
    record.MeasureTypeID = 3;
    LoadCalcMeasure(kDriveM2, record);
    EXPECT_EQ(record.BuildingType, 1);
    EXPECT_EQ(record.LineItems[1].Quantity[kCalcProposed], 30);
    EXPECT_DOUBLE_EQ(Measure("SavedKWh", kDriveM2).toDouble(), 22500);
}

// Opens the page once for each submittal level; Convert is enabled at level 2 and disabled at 3
// and 4.
TEST_F(ComparisonTest, ConvertIsOfferedOnlyForTheApplication)
{
    StoreDrive(2, 15);
    for (qint16 level : {2, 3, 4}) {
        // Set before the page is opened, so that both loading and activation see the level under
        // test.
        SubmittalLevel = level;
        frmCalcSavingsComparison* page = Open(kDriveM2);
        ASSERT_TRUE(page);
        page->FormActivate();
        EXPECT_EQ(Find<QPushButton>(page, QStringLiteral("cmdConvert"))->isEnabled(), level < 3) << level;
        // Each round needs a page of its own. Unloading it and letting the events run keeps the
        // next Open from meeting the old one.
        UnloadForm(page);
        ProcessEvents();
    }
}

// Three ways to fail, one after the other in the same test: no entry, no building, and a cancelled
// prompt. In each case Display refuses and the page is gone afterwards.
TEST_F(ComparisonTest, AMeasureThatCannotBeConvertedIsNotShown)
{
    // No reference entry for the unit: result 2.
    StoreCooling(2, 10, 2);
    Script().AnswerMsgBox(vbOK);
    // Null here means that the page was destroyed, not merely left hidden.
    EXPECT_EQ(Open(kCoolingM2, false), nullptr);
    ASSERT_EQ(Script().MsgBoxes().size(), 1);
    EXPECT_EQ(Script().LastPrompt(), QStringLiteral("The equipment you selected in unavailable for Reference Tables"));
    EXPECT_EQ(Script().MsgBoxes().last().icon(), QString());
    EXPECT_EQ(Script().MsgBoxes().last().title, QStringLiteral("Vorn2003"));

    // No building: result 3.
    Exec(QStringLiteral("UPDATE HVACMeasure SET BuildingDetail = 99"));
    Script().AnswerMsgBox(vbOK);
    EXPECT_EQ(Open(kCoolingM2, false), nullptr);
    // The script keeps the messages of the whole test, so the count goes on from 1 to 2.
    ASSERT_EQ(Script().MsgBoxes().size(), 2);
    EXPECT_EQ(Script().LastPrompt(),
              QStringLiteral("There was an error trying to convert this measure to Reference Tables"));

    // The building type prompt cancelled: silently not shown.
    StoreFixtureLine(1, 1, 10, 2, 10);
    // Lighting asks for the building type, and the cancel is queued before the page is opened.
    Script().CancelPrompt();
    EXPECT_EQ(Open(kLightingM2, false), nullptr);
    // Still 2: cancelling the prompt adds no message.
    EXPECT_EQ(Script().MsgBoxes().size(), 2);
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmCalcSavingsComparison")), nullptr);
    // The cooling measure failed twice and the lighting measure once, and neither may have lost
    // its own savings or gained calculator rows.
    ExpectOwnSavingsKept(kCoolingM2);
    ExpectOwnSavingsKept(kLightingM2);
}

// Changes only the description of entry 1 from case to case, so any difference in the codes shown
// comes from the ratio read out of that text.
TEST_F(ComparisonTest, AUnitMoreEfficientThanItsReferenceEntryShowsTheNextEntrysCodes)
{
    // EER 12 (COP 3.516) against SEER 10 (COP 2.637): the codes of entry 2
    // ("12") are shown; the energy stays that of entry 1.
    StoreCooling(2, 10, 1, 12, 2);
    // Two units of 10 tons at 1.3 and 1.05 kW per ton over 1,200 h give 31,200 and 25,200 kWh.
    // These are the figures of entry 1, which must hold in all four cases.
    const QStringList energy{"1,200.0", "31,200", "25,200", "6,000"};
    // SEER 10 is a COP of 2.637, below the unit's 3.516, so the code moves on. SEER 14 is about
    // 3.69, above it, so the code stays.
    const struct {
        const char* description;
        const char* code;
    } cases[] = {
        {"Packaged unit, SEER = 10", "AA12"},
        {"Packaged unit, SEER = 14", "AAH1"},
        // No "=" (or nothing to read after it): no efficiency to compare, no shift.
        {"Packaged unit, SEER 10", "AAH1"},
        {"Packaged unit, SEER = ten", "AAH1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        // Written before the page is opened, so that each new page works from the description of
        // its own case.
        Exec(QStringLiteral("UPDATE HVACDescriptionCS SET Description = ? WHERE ID = 1"),
             {QLatin1String(c.description)});
        frmCalcSavingsComparison* page = Open(kCoolingM2);
        ASSERT_TRUE(page);
        QTableWidget* grid = Grid(page);
        ASSERT_EQ(grid->rowCount(), 4);
        const QStringList row = RowTexts(grid, 2);
        EXPECT_EQ(row[2], QLatin1String(c.code));
        // The shift applies to the existing and the proposed code alike.
        EXPECT_EQ(row[5], QLatin1String(c.code));
        EXPECT_EQ((QStringList{row[1], row[4], row[7], row[8]}), energy);
        EXPECT_EQ(grid->item(1, 3)->text(), QStringLiteral("Total Tons"));
        EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblFormTitle"))->text(),
                  QStringLiteral("Reference Tables - HVAC Replacement"));
        // Unloaded so that the next case is not shown by a page filled from the previous
        // description.
        UnloadForm(page);
        ProcessEvents();
    }
}

// The measure page is already open when the conversion happens, and its method list has to follow
// without being loaded again.
TEST_F(ComparisonTest, ConvertSelectsTheMethodOnTheMeasurePage)
{
    StoreDrive(2, 15);
    Page* measurePage = Load(QStringLiteral("frmMeasureData1"));
    ASSERT_TRUE(measurePage);
    measurePage->DoFormDisplayID(kDriveM2);
    ProcessEvents();
    auto* method = Find<QComboBox>(measurePage, QStringLiteral("cmbCalcMethod"));
    ASSERT_TRUE(method);
    // Fixes the starting point; if the list already showed Reference Tables, the check after
    // Convert would prove nothing.
    ASSERT_EQ(method->currentText(), QStringLiteral("Estimation Software"));
    // Displaying the measure page may have touched the flag, so it is cleared to make the last
    // check depend on Convert.
    DataChanged = false;

    frmCalcSavingsComparison* page = Open(kDriveM2);
    ASSERT_TRUE(page);
    Script().AnswerMsgBox(vbYes);
    Press(page, QStringLiteral("cmdConvert"));
    EXPECT_EQ(method->currentText(), QStringLiteral("Reference Tables"));
    EXPECT_TRUE(DataChanged);
}

// Goes the user's way in, through the button on the lighting results page, where the other tests
// load the comparison directly.
TEST_F(ComparisonTest, TheLightingResultsPageOpensTheComparisonAndCancelReturnsToIt)
{
    StoreFixtureLine(1, 1, 10, 2, 10);
    // The measure's own figures: 10 fixtures going from 100 W to 50 W over 3,000 h save 10 * 50 *
    // 3,000 / 1,000 = 1,500 kWh.
    Exec(QStringLiteral("UPDATE LightingDetail SET WattsPerFixE = 100, OpHoursE = 3000, WattsPerFixP = 50, "
                        "OpHoursP = 3000 WHERE ID = 31"));
    Page* results = Load(QStringLiteral("frmLighting3"));
    ASSERT_TRUE(results);
    // The start page is put on the stack as the page below the results, so the results page has
    // somewhere to return to.
    PushForm(m_start);
    results->show();
    results->DoFormDisplay(1, 2, 4, kLightingM2);
    ProcessEvents();
    const double ownSaving = Measure("SavedKWh", kLightingM2).toDouble();
    EXPECT_DOUBLE_EQ(ownSaving, 1500);

    // Queued before the press, since the building type is asked for while the comparison is
    // opening.
    Script().AnswerPromptText(QStringLiteral("Office"));
    Press(results, QStringLiteral("cmdDoComparison"));
    ProcessEvents();
    auto* page = qobject_cast<frmCalcSavingsComparison*>(FindLoadedForm(QStringLiteral("frmCalcSavingsComparison")));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(results->isVisible());
    // The results page is hidden but on top of the stack, which is where Cancel finds the page to
    // go back to.
    EXPECT_EQ(StackedFormName(NavigationStackTop()), QStringLiteral("frmLighting3"));
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblFormTitle"))->text(),
              QStringLiteral("Reference Tables Comparison - Lighting Retrofit"));
    // The reference kW of 0.1 and 0.05 per fixture over the same 3,000 h give 3,000 and 1,500 kWh;
    // the 1,500 saved at a rate of 0.1 is $150.00.
    EXPECT_EQ(RowTexts(Grid(page), 2),
              (QStringList{"1", "3,000.0", "L1", "10", "3,000", "L2", "10", "1,500", "1,500", "$150.00"}));

    Press(page, QStringLiteral("cmdCancel"));
    ProcessEvents();
    // Cancel unloads the comparison, while OK, as tested above, only hides it.
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmCalcSavingsComparison")), nullptr);
    EXPECT_TRUE(results->isVisible());
    EXPECT_DOUBLE_EQ(Measure("SavedKWh", kLightingM2).toDouble(), ownSaving);
    // The reference tables give the same 1,500 kWh as the measure's own calculation, so it is the
    // method that shows the measure was not converted.
    EXPECT_EQ(Measure("CalcMethodID", kLightingM2).toInt(), 2);
}
