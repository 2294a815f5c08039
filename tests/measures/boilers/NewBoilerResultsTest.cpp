// The 2003 boiler results sheet: the therms of the three applications from
// the stored row, what it shows and stores, and what a missing reference
// row does.
#include "BoilerFixture.h"

#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "incentives/GenMeasureFuncs.h"
#include "measures/boilers/frmNewBoiler3.h"
#include "shell/PageRegistry.h"

#include <QLabel>

namespace {

// A missing label gives a readable text instead of a null pointer, so the comparison fails with a
// clear message and the test goes on.
QString Shown(QWidget* page, const QString& name)
{
    auto* label = page->findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("(no label)");
}

// Process replacement: two proposed steam boilers of 800,000 Btu/h output
// (1,000,000 input, standard 75 %), 4000 h at 60 %.
const char* const kProcess = "Application = 1, NumOfBoilerP = 2, OutputBtuP = 800000, InputBtuP = 1000000, "
                             "BoilerOutTypeP = 1, AnnualOperatingHours = 4000, AverageAnnualLoad = 60, "
                             "BoilerEfficiencyE = ?, BoilerEfficiencyP = 85";
// Economizer: existing output 2,000,000 Btu/h, 6000 h at 70 %.
const char* const kEconomizer = "Application = 2, OutputBtuE = 2000000, AnnualOperatingHours = 6000, "
                                "AverageAnnualLoad = 70, EnteringFlueGasTemp = ?, LeavingFlueGasTemp = ?";
// Space heating: two steam boilers of 180,000 Btu/h input (standard 75 %) and
// 150,000 output, an office in Sacramento built before 1978, 70 % to 92 %.
const char* const kSpace = "Application = 3, NumOfBoilerP = 2, OutputBtuP = 150000, InputBtuP = 180000, "
                           "BoilerOutTypeP = 1, BuildingType = 1, OccupancySchedule = 2, Setback = 0, City = 12, "
                           "BuildingConstructionYear = 1, BoilerEfficiencyE = 70, BoilerEfficiencyP = 92, "
                           "BuildingSize = ?";

TEST_F(BoilerTest, ThermsOfTheThreeApplications)
{
    // The economizer cases need these rows; the fixture leaves the table empty.
    UseFourCombustionRows();
    struct Case {
        const char* name;
        const char* row;
        QVariantList values;
        double baseline;
        double proposed;
        const char* shownSavings;
        bool warning;
    };
    // Process: 2 x 800,000 x 4,000 h x 60 % is 38,400 therms of output; divided by 0.78 it gives
    // 49,231 and by 0.85 45,176. An existing 70 % is below the standard, so 0.75 is used: 51,200.
    // Economizer: 2,000,000 x 6,000 h x 70 % is 84,000 therms. 400 F is a rise of 340, efficiency
    // 80.4 %, giving 104,478; 250 F is a rise of 190, 85.2 %, giving 98,592. Savings are the
    // difference of the rounded figures, 4,055 and 5,886.
    const Case cases[] = {
        {"process, existing 78 %", kProcess, {78}, 49231, 45176, "4,055", false},
        {"process, existing 70 % raised to 75 %", kProcess, {70}, 51200, 45176, "6,024", false},
        {"economizer 400 F to 250 F", kEconomizer, {400, 250}, 104478, 98592, "5,886", false},
        {"economizer leaving at the table's bottom", kEconomizer, {400, 210}, 104478, 97674, "6,804", false},
        {"space heating, 7.5 Btu/h per sq ft", kSpace, {40000}, 79787, 65044, "14,743", true},
        {"space heating, exactly 10 Btu/h per sq ft", kSpace, {30000}, 59840, 48783, "11,057", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row text names the columns its own application needs, so leftovers from the case
        // before do not change the result. The values fill the question marks in order.
        SetRow(QString::fromLatin1(c.row), c.values);
        auto* page = LoadAs<frmNewBoiler3>(QStringLiteral("frmNewBoiler3"));
        ASSERT_NE(page, nullptr);
        page->DoFormDisplay(1, 1, 1, kMeasure);
        EXPECT_TRUE(Boxes().isEmpty());
        EXPECT_EQ(Shown(page, QStringLiteral("lblSheetID")), QStringLiteral("Sheet 3 of 3"));
        // The dollar figure comes from the single EndUseType row set up by the fixture.
        EXPECT_EQ(Shown(page, QStringLiteral("lblIncentiveDesc")), QStringLiteral("Incentive  (@ $1.00 Therm/yr)"));
        EXPECT_EQ(Shown(page, QStringLiteral("lblSaveInput")), QString::fromLatin1(c.shownSavings));
        EXPECT_EQ(Stored(QStringLiteral("BaselineTherm")), c.baseline);
        // The space-heating figures fit a proposed use taken from the rounded baseline: 79,787 x
        // 75 / 92 = 65,043.75, stored as 65,044. The 75 is the standard, which replaces the lower
        // existing 70 %.
        EXPECT_EQ(Stored(QStringLiteral("ProposedTherm")), c.proposed);
        EXPECT_EQ(Stored(QStringLiteral("SavedTherm")), c.baseline - c.proposed);
        // At 1.00 $ per therm the incentive in dollars equals the therms saved, so one expected
        // number serves both.
        EXPECT_EQ(Stored(QStringLiteral("Incentive")), c.baseline - c.proposed);
        // The results are kept twice, in Measure and in BoilerDetail under slightly different
        // column names; both copies must agree.
        EXPECT_EQ(Stored(QStringLiteral("BaselineTherms"), QStringLiteral("BoilerDetail")), c.baseline);
        EXPECT_EQ(Stored(QStringLiteral("SavingsTherms"), QStringLiteral("BoilerDetail")), c.baseline - c.proposed);
        EXPECT_EQ(Stored(QStringLiteral("Incentive"), QStringLiteral("BoilerDetail")), c.baseline - c.proposed);
        // Two boilers of 150,000 make 300,000: over 40,000 sq ft that is 7.5 and warns, over
        // 30,000 it is exactly 10 and does not.
        EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblSizeDisparityMsg"))->isVisibleTo(page), c.warning);
        if (c.warning) {
            EXPECT_TRUE(Shown(page, QStringLiteral("lblSizeDisparityMsg"))
                            .contains(QStringLiteral("(300,000 Btu/hr) is undersized for the indicated building size "
                                                     "(40,000 sq.ft.)")));
        }
        EXPECT_TRUE(DataChanged);
        // The page must be gone before the next case, which loads it again under the same name.
        UnloadAllForms();
        ProcessEvents();
    }
    // The first case as shown, with the dollars.
    SetRow(QString::fromLatin1(kProcess), {78});
    auto* page = LoadAs<frmNewBoiler3>(QStringLiteral("frmNewBoiler3"));
    ASSERT_NE(page, nullptr);
    page->DoFormDisplay(1, 1, 1, kMeasure);
    EXPECT_EQ(Shown(page, QStringLiteral("lblBaseInput")), QStringLiteral("49,231"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblPropInput")), QStringLiteral("45,176"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblIncentive")), QStringLiteral("$4,055.00"));
}

// The unseen run is expected to store the result, open no message box, leave no note and unload
// its own page. The page pointer must not be used once the events have been processed.
TEST_F(BoilerTest, RecalculationRunsUnseenAndUnloads)
{
    SetRow(QString::fromLatin1(kProcess), {78});
    Page* page = Load(QStringLiteral("frmNewBoiler3"));
    ASSERT_NE(page, nullptr);
    page->RecalcSavings(1, 1, 1, kMeasure, true);
    ProcessEvents();
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmNewBoiler3")), nullptr);
    EXPECT_EQ(Stored(QStringLiteral("SavedTherm")), 4055);
    EXPECT_TRUE(Boxes().isEmpty());
    EXPECT_TRUE(TakeSavingsNotComputed().isEmpty());
}

// Covers both ways into the calculation. Unseen, the failure is left as a note to be collected;
// shown, it is told in a message box. In both the earlier savings stay as they were.
TEST_F(BoilerTest, MissingUsageRateStoresNothingAndSaysWhy)
{
    // Occupancy 3 has no usage-rate row; before the mend this gave negative therms.
    SetRow(QString::fromLatin1(kSpace), {40000});
    // Changes one column of a row that is otherwise complete, so the missing rate is the sole
    // cause of the failure.
    SetRow(QStringLiteral("OccupancySchedule = 3"), {});
    Page* unseen = Load(QStringLiteral("frmNewBoiler3"));
    ASSERT_NE(unseen, nullptr);
    unseen->RecalcSavings(1, 1, 1, kMeasure, true);
    ProcessEvents();
    const QList<SavingsNotComputed> notes = TakeSavingsNotComputed();
    // Taking the notes also empties the list, so the count at the end of the test starts from
    // zero.
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes.first().measureID, kMeasure);
    EXPECT_TRUE(notes.first().reason.contains(QStringLiteral("usage-rate")));
    // The fixture's 11 and 22 show that the failed run did not overwrite the measure with zeros.
    EXPECT_EQ(Stored(QStringLiteral("SavedTherm")), 11);
    EXPECT_EQ(Stored(QStringLiteral("Incentive")), 22);
    EXPECT_TRUE(Boxes().isEmpty());

    // Shown: 0 therms, one message, and OK stores nothing either.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    auto* page = LoadAs<frmNewBoiler3>(QStringLiteral("frmNewBoiler3"));
    ASSERT_NE(page, nullptr);
    page->DoFormDisplay(1, 1, 1, kMeasure);
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_TRUE(Boxes().first().prompt.contains(QStringLiteral("usage-rate")));
    // The sheet shows zeros, but pressing OK must not carry them into Measure.
    EXPECT_EQ(Shown(page, QStringLiteral("lblBaseInput")), QStringLiteral("0"));
    EXPECT_EQ(Shown(page, QStringLiteral("lblSaveInput")), QStringLiteral("0"));
    Press(page, QStringLiteral("cmdOK"));
    EXPECT_EQ(Stored(QStringLiteral("SavedTherm")), 11);
    EXPECT_EQ(Stored(QStringLiteral("BaselineTherms"), QStringLiteral("BoilerDetail")), 0);

    // An unknown building type has no rate column: not found, no query error.
    UnloadAllForms();
    ProcessEvents();
    // Occupancy goes back to 2, which has a rate, so that building type 9 alone causes this
    // failure.
    SetRow(QStringLiteral("OccupancySchedule = 2, BuildingType = 9"), {});
    Page* again = Load(QStringLiteral("frmNewBoiler3"));
    ASSERT_NE(again, nullptr);
    again->RecalcSavings(1, 1, 1, kMeasure, true);
    ProcessEvents();
    // Exactly one note, from this run: the shown sheet in between told its failure in a box and
    // left no note behind.
    EXPECT_EQ(TakeSavingsNotComputed().size(), 1);
    EXPECT_EQ(Stored(QStringLiteral("SavedTherm")), 11);
}

// A row that leaves an input the application needs missing or 0, or a flue
// gas temperature outside the combustion-efficiency table, is not computed:
// nothing is stored, the recalculation lists it and the shown sheet names
// the input.
TEST_F(BoilerTest, IncompleteInputsAreNotComputed)
{
    // With the four rows present, an economizer case fails because its temperature is out of range
    // and not because the table is empty.
    UseFourCombustionRows();
    struct Case {
        const char* name;
        const char* row;
        QVariantList values;
        const char* change; // then made to the row; null for none
        const char* says;
    };
    // The table's rises of 150 to 350 stand for flue gas from 210 F to 410 F, 60 higher. 210 is
    // still inside and 410 is not, hence "to below 410 F". At 200 F the rise is 140, under the
    // first row. 2560 F passes the input sheet's check but lies beyond these four rows, so the
    // calculation has to refuse it itself.
    const Case cases[] = {
        {"process without existing efficiency", kProcess, {0}, nullptr, "the existing boiler efficiency"},
        {"space heating without city", kSpace, {40000}, "City = 0", "the city"},
        {"space heating without occupancy", kSpace, {40000}, "OccupancySchedule = 0", "the occupancy schedule"},
        {"space heating without construction year",
         kSpace,
         {40000},
         "BuildingConstructionYear = 0",
         "the construction year"},
        {"space heating without building size", kSpace, {0}, nullptr, "the building size"},
        {"economizer leaving below the table",
         kEconomizer,
         {400, 200},
         nullptr,
         "leaving flue gas temperature (200 F)"},
        {"economizer entering at the table's top",
         kEconomizer,
         {410, 250},
         nullptr,
         "entering flue gas temperature (410 F)"},
        {"economizer at the sheet's highest temperature",
         kEconomizer,
         {2560, 250},
         nullptr,
         "entering flue gas temperature (2560 F) lies outside the combustion-efficiency table, which covers flue "
         "gas temperatures from 210 F to below 410 F"},
        {"economizer without hours", kEconomizer, {400, 250}, "AnnualOperatingHours = 0", "the annual operating hours"},
        {"no application", kProcess, {78}, "Application = 0", "no application is chosen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The complete row is written first and one column blanked after it, so each case lacks a
        // single input and the reason can be matched to it.
        SetRow(QString::fromLatin1(c.row), c.values);
        if (c.change)
            SetRow(QString::fromLatin1(c.change), {});
        // Unlike the savings and the incentive, the baseline has no marker value from the fixture,
        // so it is read beforehand and compared after the run.
        const double baseline = Stored(QStringLiteral("BaselineTherm"));

        // Unseen, as the recalculation runs it: listed, nothing stored.
        const QList<MeasureNotRecalculated> missed = RecalcProjectMeasures(1);
        ProcessEvents();
        ASSERT_EQ(missed.size(), 1);
        // The reason is matched by a fragment, which leaves the rest of the wording free, and
        // printed in full on failure.
        EXPECT_TRUE(missed.first().reason.contains(QLatin1String(c.says))) << missed.first().reason.toStdString();
        EXPECT_EQ(Stored(QStringLiteral("SavedTherm")), 11);
        EXPECT_EQ(Stored(QStringLiteral("Incentive")), 22);
        EXPECT_EQ(Stored(QStringLiteral("BaselineTherm")), baseline);
        EXPECT_TRUE(Boxes().isEmpty());

        // Shown: one message naming the input; OK stores nothing either.
        DialogScript::Instance().AnswerMsgBox(vbOK);
        auto* page = LoadAs<frmNewBoiler3>(QStringLiteral("frmNewBoiler3"));
        ASSERT_NE(page, nullptr);
        page->DoFormDisplay(1, 1, 1, kMeasure);
        ASSERT_EQ(Boxes().size(), 1);
        EXPECT_TRUE(Boxes().first().prompt.contains(QLatin1String(c.says)));
        // The shown message adds that the savings cannot be computed to the same reason the unseen
        // run gives.
        EXPECT_TRUE(Boxes().first().prompt.contains(QStringLiteral("cannot be computed")));
        Press(page, QStringLiteral("cmdOK"));
        EXPECT_EQ(Stored(QStringLiteral("SavedTherm")), 11);
        EXPECT_EQ(Stored(QStringLiteral("SavingsTherms"), QStringLiteral("BoilerDetail")), 0);
        UnloadAllForms();
        ProcessEvents();
        // Drops the recorded box, so the next case again starts from none.
        DialogScript::Instance().Reset();
    }
}

// A database error in the measure-type or rate lookup is a measure not
// computed, told as any other: no exception leaves the sheet.
TEST_F(BoilerTest, DatabaseErrorIsAListedFailure)
{
    SetRow(QString::fromLatin1(kProcess), {78});
    // Renaming the table makes real queries fail and keeps its rows, so the stored savings can be
    // checked once it has its name back.
    const auto measureTable = [](bool gone) {
        Exec(gone ? QStringLiteral("ALTER TABLE Measure RENAME TO MeasureGone")
                  : QStringLiteral("ALTER TABLE MeasureGone RENAME TO Measure"));
    };
    measureTable(true);
    Page* unseen = Load(QStringLiteral("frmNewBoiler3"));
    ASSERT_NE(unseen, nullptr);
    // Expects the page to turn the database error into a note and still unload itself, as after a
    // successful run.
    EXPECT_NO_THROW(unseen->RecalcSavings(1, 1, 1, kMeasure, true));
    ProcessEvents();
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmNewBoiler3")), nullptr);
    const QList<SavingsNotComputed> notes = TakeSavingsNotComputed();
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes.first().reason.contains(QStringLiteral("could not be read")));

    DialogScript::Instance().AnswerMsgBox(vbOK);
    auto* page = LoadAs<frmNewBoiler3>(QStringLiteral("frmNewBoiler3"));
    ASSERT_NE(page, nullptr);
    EXPECT_NO_THROW(page->DoFormDisplay(1, 1, 1, kMeasure));
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_TRUE(Boxes().first().prompt.contains(QStringLiteral("could not be read")));
    // The name must be restored before the checks below, since Stored reads from Measure.
    measureTable(false);
    EXPECT_EQ(Stored(QStringLiteral("SavedTherm")), 11);
    EXPECT_EQ(Stored(QStringLiteral("Incentive")), 22);
}

} // namespace

namespace {

// With EntryMethod at 1 the sheet reports the totals in a box while it is being displayed and then
// moves on without a key press. The measure page is replaced by a fake, so the test can see that
// it was asked for without needing the real one.
TEST_F(BoilerTest, GuidedEntryReportsTheTotalsAndMovesOn)
{
    SetRow(QString::fromLatin1(kProcess), {78});
    FakePages measurePage({QStringLiteral("frmMeasureData1")});
    EntryMethod = 1;
    // Queued before DoFormDisplay, because the box opens during that call.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    auto* page = LoadAs<frmNewBoiler3>(QStringLiteral("frmNewBoiler3"));
    ASSERT_NE(page, nullptr);
    page->DoFormDisplay(1, 1, 1, kMeasure);
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_EQ(Boxes().first().prompt, QStringLiteral("Your total estimated savings and incentive are:\r\n\t4,055 "
                                                     "Therms/year\r\n\t$4,055.00\r\n\r\nPress OK to continue."));
    EXPECT_EQ(Boxes().first().icon(), MsgBoxIconText(vbInformation));
    // The sheet pressed its own OK: the measure page was asked for.
    EXPECT_NE(FindLoadedForm(QStringLiteral("frmMeasureData1")), nullptr);
    // The step taken by the sheet itself must also save the result.
    EXPECT_EQ(Stored(QStringLiteral("SavedTherm")), 4055);
}

// With the row deleted, the sheet still has to open. The answers are used in the order queued: Yes
// to the question about empty required fields, then OK to the message that no application is
// chosen. The sheet stays open so the user can choose one.
TEST_F(BoilerTest, FirstSheetWithoutARowAsksForAnApplication)
{
    Exec(QStringLiteral("DELETE FROM BoilerDetail"));
    Page* page = Load(QStringLiteral("frmNewBoiler1"));
    ASSERT_NE(page, nullptr);
    page->DoFormDisplay(1, 1, 1, kMeasure);
    DialogScript::Instance().AnswerMsgBox(vbYes); // go on without the required fields
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(page, QStringLiteral("cmdOK"));
    ASSERT_EQ(Boxes().size(), 2);
    EXPECT_EQ(Boxes().last().prompt, QStringLiteral("Please select an application."));
    EXPECT_EQ(Boxes().last().icon(), MsgBoxIconText(vbOKOnly));
    EXPECT_TRUE(page->isVisible());
}

} // namespace

namespace {

// Runs the project-wide recalculation twice on the same measure. The first run replaces the
// fixture's 11 with 4,055 and returns an empty list. The second cannot compute and must keep
// 4,055, so a failure neither clears a good result nor goes unreported.
TEST_F(BoilerTest, ProjectRecalculationComputesTheMeasureOrListsIt)
{
    SetRow(QString::fromLatin1(kProcess), {78});
    EXPECT_TRUE(RecalcProjectMeasures(1).isEmpty());
    ProcessEvents();
    EXPECT_EQ(Stored(QStringLiteral("SavedTherm")), 4055);
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmNewBoiler3")), nullptr);

    // A space-heating measure without its usage-rate row is listed, its savings kept.
    SetRow(QString::fromLatin1(kSpace), {40000});
    SetRow(QStringLiteral("OccupancySchedule = 3"), {});
    const QList<MeasureNotRecalculated> missed = RecalcProjectMeasures(1);
    // The list is returned to the caller, and the run itself opens no message box.
    ASSERT_EQ(missed.size(), 1);
    EXPECT_EQ(missed.first().measureID, kMeasure);
    EXPECT_TRUE(missed.first().reason.contains(QStringLiteral("usage-rate")));
    EXPECT_EQ(Stored(QStringLiteral("SavedTherm")), 4055);
    EXPECT_TRUE(Boxes().isEmpty());
}

} // namespace
