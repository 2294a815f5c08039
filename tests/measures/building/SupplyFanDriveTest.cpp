// The supply-fan drive measure, driven as real pages: the drive sheet's row,
// its motor figures and totals and its quantity rule, the hand-off to the
// motor sheet and the guided question, the constant-speed and drive records
// the results sheet hands to the engine, the shown and stored savings, and
// one measure end to end through the real engine library.
#include "measures/building/frmHvacVSD1.h"
#include "measures/building/frmHvacVSD2.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "incentives/GenMeasureFuncs.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ComActivation.h"
#include "HvacMeasureFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// Checks two pages of one measure, the drive sheet and the results sheet, by changing records in
// the test database, opening a page on them and comparing its labels with what ends up stored.
// Measure 11 is the one the helpers open, and its drive record has the same ID. Data has to be
// written before a sheet is opened, because the sheet reads it while being displayed. The results
// sheet also needs the engine registered and, with the fake engine, its results set before it
// opens, since the savings are computed on the way in.
class SupplyFanDriveTest : public HvacMeasureTest {
protected:
    frmHvacVSD1* ShowSheet1()
    {
        auto* page = LoadAs<frmHvacVSD1>(QStringLiteral("frmHvacVSD1"));
        EXPECT_NE(page, nullptr);
        page->DoFormDisplay(1, 1, 3, 11);
        return page;
    }
    // Showing the page with its measure also runs the savings calculation, so a test can ask
    // SavingsComputed() or read the stored figures as soon as this returns.
    frmHvacVSD2* ShowResults()
    {
        auto* page = LoadAs<frmHvacVSD2>(QStringLiteral("frmHvacVSD2"));
        EXPECT_NE(page, nullptr);
        page->show();
        page->DoFormDisplay(1, 1, 3, 11);
        return page;
    }
    static void StoreMotors(int count)
    {
        Exec(QStringLiteral("UPDATE VSDMeasure SET NumMotors = ? WHERE ID = 11"), {count});
    }
    // Looks for a label first and falls back to an edit box, so a test can read shown figures and
    // entry fields by name in the same way.
    static QString Text(QWidget* page, const char* name)
    {
        if (auto* label = Find<QLabel>(page, QLatin1String(name)))
            return label->text();
        return Find<QLineEdit>(page, QLatin1String(name))->text();
    }
    static QLineEdit* Box(QWidget* page, const char* name) { return Find<QLineEdit>(page, QLatin1String(name)); }
    // Sends the text one key press at a time, as a user would type it, so the page can react
    // between characters; setText() would deliver the whole string at once. The key code is 0
    // because the edit box takes the character from the event's text. sendEvent() returns after
    // the event is handled, so the effect can be checked straight away.
    static void Type(QWidget* box, const QString& text)
    {
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(box, &press);
        }
    }
};

TEST_F(SupplyFanDriveTest, MotorFiguresPerMotorAndInTotal)
{
    // The total comes from the unrounded motor figure: 3 x 7.46 kW = 22.38, shown as 22.4.
    // Multiplying the shown 7.5 would give 22.5.
    StoreMotors(3);
    frmHvacVSD1* page = ShowSheet1();
    EXPECT_EQ(Text(page, "lblFormTitle"), QStringLiteral("HVAC VSD Supply Fan"));
    EXPECT_EQ(Text(page, "lblSheetID"), QStringLiteral("Sheet 1 of 5"));
    EXPECT_EQ(Text(page, "lblSiteName"), QStringLiteral("Main Plant"));
    EXPECT_EQ(Text(page, "txtManufacturer"), QString());
    EXPECT_EQ(Text(page, "lblLoad"), QStringLiteral("85.3%"));
    EXPECT_EQ(Text(page, "lblBHPPer"), QStringLiteral("10.0"));
    EXPECT_EQ(Text(page, "lblkWPer"), QStringLiteral("7.5"));
    EXPECT_EQ(Text(page, "txtMotorQuantity"), QStringLiteral("3"));
    EXPECT_EQ(Text(page, "lblKWTotal"), QStringLiteral("22.4"));
    EXPECT_EQ(Text(page, "lblBHPTotal"), QStringLiteral("30.0"));
    EXPECT_FALSE(DataChanged) << "filling the page is no edit";

    // An emptied box counts as zero motors: the totals fall to 0.0, the edit marks the data as
    // changed, and the save writes 0.
    Box(page, "txtMotorQuantity")->clear();
    EXPECT_TRUE(DataChanged);
    EXPECT_EQ(page->Quantity(), 0);
    EXPECT_EQ(Text(page, "lblKWTotal"), QStringLiteral("0.0"));
    EXPECT_EQ(Text(page, "lblBHPTotal"), QStringLiteral("0.0"));
    page->SaveData();
    EXPECT_EQ(Value(QStringLiteral("SELECT NumMotors FROM VSDMeasure WHERE ID = 11")).toInt(), 0);
}

TEST_F(SupplyFanDriveTest, QuantityBeyondTheColumnIsRefusedNotStoredAsZero)
{
    frmHvacVSD1* page = ShowSheet1();
    QLineEdit* quantity = Box(page, "txtMotorQuantity");
    quantity->clear();
    Type(quantity, QStringLiteral("4000"));
    // This is the power total, 4000 motors x 10.0, and not the quantity 40000 that is refused
    // below.
    EXPECT_EQ(Text(page, "lblBHPTotal"), QStringLiteral("40,000.0"));
    // The answer is queued before the key press because the message box opens while that key is
    // being handled.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Type(quantity, QStringLiteral("0")); // 40000
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    // The refused digit is taken back, so the box, Quantity() and the total all stay at the last
    // accepted value, and the save stores 4000.
    EXPECT_EQ(quantity->text(), QStringLiteral("4000"));
    EXPECT_EQ(page->Quantity(), 4000);
    EXPECT_EQ(Text(page, "lblBHPTotal"), QStringLiteral("40,000.0"));
    page->SaveData();
    EXPECT_EQ(Value(QStringLiteral("SELECT NumMotors FROM VSDMeasure WHERE ID = 11")).toInt(), 4000);
}

TEST_F(SupplyFanDriveTest, SaveWritesTheDriveAndKeepsTheLinks)
{
    frmHvacVSD1* page = ShowSheet1();
    Box(page, "txtManufacturer")->setText(QStringLiteral("Drives & Co"));
    Box(page, "txtModelNum")->setText(QStringLiteral("VF-7"));
    Box(page, "txtSerialNum")->setText(QStringLiteral("A1"));
    Box(page, "txtMotorQuantity")->setText(QStringLiteral("2"));
    Press(page, QStringLiteral("cmdSave"));
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM VSDMeasure WHERE ID = 11"), WorkingConnection);
    ASSERT_FALSE(rs.Eof());
    // Text columns are stored with one trailing space, which the page drops again when it shows
    // them (see the manufacturer check below).
    EXPECT_EQ(rs["Manufacturer"].Value().toString(), QStringLiteral("Drives & Co "));
    EXPECT_EQ(rs["ModelNum"].Value().toString(), QStringLiteral("VF-7 "));
    EXPECT_EQ(rs["SerialNum"].Value().toString(), QStringLiteral("A1 "));
    EXPECT_EQ(rs["NumMotors"].Value().toInt(), 2);
    // The links to the motor, building and measurement records are not edited on this sheet. A
    // save that rewrote the row without them would cut the measure off from its details.
    EXPECT_EQ(rs["MotorDetail"].Value().toInt(), 50);
    EXPECT_EQ(rs["BuildingDetail"].Value().toInt(), 20);
    EXPECT_EQ(rs["MeasurementID"].Value().toInt(), 60);
    rs.Close();
    EXPECT_EQ(Text(page, "txtManufacturer"), QStringLiteral("Drives & Co"));
    // MissingData is searched for the sheet name together with its comma, so a longer name that
    // starts the same way would not match.
    EXPECT_FALSE(Value(QStringLiteral("SELECT MissingData FROM Measure WHERE ID = 11"))
                     .toString()
                     .contains(QStringLiteral("frmHvacVSD1,")));
}

TEST_F(SupplyFanDriveTest, MotorSheetOpensAsSheetTwoAndItsCloseRefreshesTheFigures)
{
    StoreMotors(2);
    // A QPointer turns null if the page is deleted while the motor sheet is open, so the later
    // isNull() check can tell a hidden page from a destroyed one.
    QPointer<frmHvacVSD1> page = ShowSheet1();
    Press(page, QStringLiteral("cmdMotor"));
    Page* motor = FindLoadedForm(QStringLiteral("frmMotorDetails"));
    ASSERT_NE(motor, nullptr);
    EXPECT_TRUE(motor->isVisible());
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(Text(motor, "lblFormTitle"), QStringLiteral("HVAC VSD Supply Fan - Motor Specification"));
    EXPECT_EQ(Text(motor, "lblSheetID"), QStringLiteral("Sheet 2 of 5"));

    // The motor record is changed behind the open sheet, which is then cancelled. The new totals,
    // 2 x 5 = 10.0 and 2 x 6 = 12.0, can therefore come only from the drive sheet reading the
    // record again on its return.
    Exec(QStringLiteral("UPDATE MotorDetails SET KW = 5, BHP = 6 WHERE ID = 50"));
    Press(motor, QStringLiteral("cmdCancel"));
    ProcessEvents();
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(Text(page, "lblKWTotal"), QStringLiteral("10.0"));
    EXPECT_EQ(Text(page, "lblBHPTotal"), QStringLiteral("12.0"));
}

TEST_F(SupplyFanDriveTest, GuidedEntryAsksForTheMotorAgainUntilTheAnswerIsNo)
{
    UseFakePage(QStringLiteral("frmBuildingDef1"));
    // No prompts on either sheet: the walk is only the motor question.
    Exec(QStringLiteral("DELETE FROM StepByStep WHERE FormID IN (SELECT ID FROM Forms WHERE Name IN "
                        "('frmHvacVSD1', 'frmMotorDetails'))"));
    // Guided entry has to be switched on before the sheet is displayed, since displaying it starts
    // the walk.
    EntryMethod = 1;
    StoreMotors(2);
    // Yes opens the motor sheet, whose own guided walk (no prompts here)
    // ends with its OK; back on this page the question comes again.
    DialogScript::Instance().AnswerMsgBox(vbYes);
    // Without this second answer the question would have no reply on its return. The No is what
    // ends the loop and moves on to the building page.
    DialogScript::Instance().AnswerMsgBox(vbNo);
    QPointer<frmHvacVSD1> page = ShowSheet1();
    ProcessEvents();
    // The motor sheet may be either unloaded or just hidden; both count as closed here.
    EXPECT_TRUE(FindLoadedForm(QStringLiteral("frmMotorDetails")) == nullptr
                || !FindLoadedForm(QStringLiteral("frmMotorDetails"))->isVisible());
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 2);
    for (const auto& box : DialogScript::Instance().MsgBoxes())
        EXPECT_EQ(box.prompt, QStringLiteral("Would you like to enter the motor details for this measure?"));
    // The building page receives the same four values the drive sheet was displayed with.
    EXPECT_EQ(FakeNextPage::opened, QStringList{QStringLiteral("frmBuildingDef1 1 1 3 11")});
    ASSERT_FALSE(page.isNull());
    EXPECT_FALSE(page->isVisible());
    // The drive sheet is hidden but still loaded, and it sits on top of the navigation stack when
    // the building page opens.
    EXPECT_EQ(StackedFormName(NavigationStackTop()), QStringLiteral("frmHvacVSD1"));
}

TEST_F(SupplyFanDriveTest, ConstantSpeedAgainstTheDriveOnTheSameMotors)
{
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    // (No motors at all is no run: see the missing-input cases of the cooling-unit tests.)
    for (int motors : {3, 1}) {
        SCOPED_TRACE(motors);
        // Clears what the fake engine recorded in the previous pass, so the records read below
        // belong to this motor count.
        m_reset();
        StoreMotors(motors);
        frmHvacVSD2* page = ShowResults();
        ASSERT_TRUE(page->SavingsComputed());
        const std::string run = "CreateInstance;SetBldgParams;SetBaselineParams;SetProposedParams;CalcResults;";
        const std::string log = m_log();
        // Guards the subtraction below: the sizes are unsigned, so a log shorter than the expected
        // run would wrap to a huge offset and make substr() throw.
        ASSERT_GE(log.size(), run.size());
        EXPECT_EQ(log.substr(log.size() - run.size()), run) << "one run";
        VSD_MODEL base{};
        VSD_MODEL prop{};
        // Record 0 is the baseline and record 1 the proposed equipment, in the order the sheet
        // hands them over.
        ASSERT_EQ(m_equipment(0, &base, sizeof base), 1);
        ASSERT_EQ(m_equipment(1, &prop, sizeof prop), 1);
        EXPECT_EQ(base.iFanControl, CONSTANT);
        EXPECT_EQ(prop.iFanControl, VSD);
        // The engine gets the power of all motors together, 3 x 7.46 = 22.38 kW in the first pass
        // and 7.46 in the second. Both records must carry exactly the same power and efficiency,
        // so that the fan control alone makes the saving.
        EXPECT_NEAR(base.dFanKw, motors * 7.46, 1e-5);
        EXPECT_EQ(prop.dFanKw, base.dFanKw);
        EXPECT_NEAR(base.dFanEff, 91, 1e-9);
        EXPECT_EQ(prop.dFanEff, base.dFanEff);
        // The building's schedule goes into both records alike; a schedule in just one of them
        // would show up as a false saving.
        for (const VSD_MODEL* m : {&base, &prop}) {
            EXPECT_EQ(m->dOnTime[0], 8);
            EXPECT_EQ(m->dOffTime[4], 17);
            EXPECT_EQ(m->dOffTime[5], 0);
        }
        UnloadForm(page);
        ProcessEvents();
    }
}

// Savings are subtracted first and rounded for display afterwards. In the first case 40123.6 -
// 30000.2 = 10123.4 shows as 10,123, although the two shown figures differ by 10,124. The
// incentive also uses the unrounded value: 10123.4 x 0.125 = 1265.425, shown as $1,265.43.
TEST_F(SupplyFanDriveTest, ShownSavingsAreTheStoredOnesBelowZeroToo)
{
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    StoreMotors(3);
    struct Case {
        const char* name;
        double rate;
        CALC_RESULTS engine;
        QStringList shown; // base kW, base kWh, prop kW, prop kWh, save kW, save kWh, hours, incentive, rate text
        // The unrounded difference, negative when the drive uses more. It is stored as it is and
        // not cut off at zero, so -2000 kWh at 0.08 gives an incentive of -160.
        double storedKWh;
    };
    const Case cases[] = {
        {"drive saves",
         0.125,
         {12.3456, 40123.6, 0, 3000, 2500, 8.04, 30000.2, 0, 2800, 2100},
         {"12.3", "40,124", "8.0", "30,000", "4.3", "10,123", "2,800", "$1,265.43", "Incentive  (@ $0.125 kWh/yr)"},
         40123.6 - 30000.2},
        {"drive uses more",
         0.08,
         {5, 10000, 0, 3000, 2500, 6, 12000, 0, 2800, 2100},
         {"5.0", "10,000", "6.0", "12,000", "-1.0", "-2,000", "2,800", "-$160.00", "Incentive  (@ $0.08 kWh/yr)"},
         -2000},
        {"large rate",
         1234.5,
         {5, 10000, 0, 3000, 2500, 5, 10000, 0, 2800, 2100},
         {"5.0", "10,000", "5.0", "10,000", "0.0", "0", "2,800", "$0.00", "Incentive  (@ $1,234.50 kWh/yr)"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rate and the engine results must both be in place before the page opens, because
        // opening it calculates and stores the savings.
        Exec(QStringLiteral("UPDATE EndUseType SET IncentiveCalc = ? WHERE ID = 4"), {c.rate});
        m_setResults(&c.engine);
        frmHvacVSD2* page = ShowResults();
        QStringList shown;
        for (const char* name : {"lblBaseKW", "lblBaseKWh", "lblPropKW", "lblPropKWh", "lblSaveKW", "lblSaveKWh",
                                 "lblHours", "lblIncentive", "lblIncentiveDesc"})
            shown << Text(page, name);
        EXPECT_EQ(shown, c.shown);
        EXPECT_NEAR(Stored(11, "SavedKWh"), c.storedKWh, 1e-6);
        EXPECT_NEAR(Stored(11, "Incentive"), c.storedKWh * c.rate, 1e-6);
        // The hour figures are passed through from the engine unchanged, hence the exact
        // comparison.
        EXPECT_EQ(Stored(11, "ProposedHours"), c.engine.dProposedHourMod);
        EXPECT_EQ(Stored(11, "ProposedHoursFL"), c.engine.dProposedHourFL);
        EXPECT_EQ(Stored(11, "BaselineHoursFL"), c.engine.dBaselineHourFL);
        UnloadForm(page);
        ProcessEvents();
    }
}

TEST_F(SupplyFanDriveTest, WayOnByYearAndAFailedRecalculationKeepsTheStoredSavings)
{
    // No engine: the hidden recalculation stores nothing and notes the measure.
    StoreMotors(1);
    Exec(QStringLiteral("UPDATE Measure SET SavedKWh = 123, Incentive = 9 WHERE ID = 11"));
    // Empties the list of measures without savings, so the single entry expected below is the one
    // this recalculation adds.
    TakeSavingsNotComputed();
    // The page unloads itself after a hidden recalculation. The QPointer lets the test see that
    // without touching a deleted page.
    QPointer<Page> hidden = Load(QStringLiteral("frmHvacVSD2"));
    hidden->RecalcSavings(1, 1, 3, 11, true);
    ProcessEvents();
    EXPECT_TRUE(hidden.isNull());
    ASSERT_EQ(TakeSavingsNotComputed().size(), 1);
    EXPECT_EQ(Stored(11, "SavedKWh"), 123);
    EXPECT_EQ(Stored(11, "Incentive"), 9);
    // A hidden recalculation reports its failure through the list alone; a message box would
    // interrupt the user for a page that is not on screen.
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());

    // Registered only now, since the first half depends on the engine being absent.
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    UseFakePage(QStringLiteral("frmPeak"));
    UseFakePage(QStringLiteral("frmMeasureData1"));
    // In 2001 the sheet offers the comparison button and OK leads on to the peak page; in 2003 the
    // button is hidden and OK goes back to the measure page.
    for (qint16 year : {2001, 2003}) {
        SCOPED_TRACE(year);
        if (year != 2003)
            UseYear(year);
        else
            SetYearValues(year);
        StoreMotors(1);
        FakeNextPage::opened.clear();
        // Puts the measure page on the stack, so that OK in 2003 has a page to return to.
        PushForm(Load(QStringLiteral("frmMeasureData1")));
        QPointer<frmHvacVSD2> page = ShowResults();
        EXPECT_EQ(Text(page, "lblSheetID"), QStringLiteral("Sheet 4 of 5"));
        EXPECT_EQ(Find<QPushButton>(page, QStringLiteral("cmdDoComparison"))->isVisible(), year == 2001);
        Press(page, QStringLiteral("cmdOK"));
        ProcessEvents();
        EXPECT_EQ(FakeNextPage::opened, year == 2001 ? QStringList{QStringLiteral("frmPeak 1 1 3 11")}
                                                     : QStringList{QStringLiteral("frmMeasureData1 measure 11")});
        UnloadAllForms();
        ProcessEvents();
        ResetFormStack();
    }
}

// The whole measure through the real engine library, against a direct call of it.
TEST_F(SupplyFanDriveTest, EndToEndThroughTheRealEngine)
{
    RegisterEngine(VORN_ENGINE_LIBRARY);
    UseFakePage(QStringLiteral("frmBuildingDef1"));
    // Row 20 is the building record that drive record 11 links to, so this type and area feed both
    // the sheet's run and the direct one.
    Exec(QStringLiteral("UPDATE BuildingDetail SET BldgType = 1, ConditionedArea = 20000 WHERE ID = 20"));
    frmHvacVSD1* sheet1 = ShowSheet1();
    Box(sheet1, "txtMotorQuantity")->setText(QStringLiteral("2"));
    Press(sheet1, QStringLiteral("cmdOK"));
    ASSERT_EQ(FakeNextPage::opened.size(), 1);

    frmHvacVSD2* results = ShowResults();
    ASSERT_TRUE(results->SavingsComputed());

    // Builds the engine input a second time from the same stored records, using the application's
    // own building and schedule helpers. The comparison therefore covers the fan records, the call
    // sequence and the storing of results, but not the helpers themselves.
    BuildingRunInputs in;
    ASSERT_TRUE(LoadBuildingRunInputs(11, QStringLiteral("VSDMeasure"), in));
    const PrototypeBuilding p = ReadPrototypeBuilding(in);
    // Control, efficiency and total power of the two motors entered on sheet 1; the empty on and
    // off times are filled in by LoadBuildingSchedule().
    VSD_MODEL base{CONSTANT, 91, 2 * 7.46, {}, {}};
    VSD_MODEL prop{VSD, 91, 2 * 7.46, {}, {}};
    LoadBuildingSchedule(in, base, prop);
    com::ComPtr<IVorn2K_VSD> engine;
    ASSERT_EQ(com::CreateInstance(CLSID_Vorn2K_VSD, IID_IVorn2K_VSD, engine), S_OK);
    CALC_RESULTS direct{};
    ASSERT_EQ(engine->lpVtbl->SetBldgParams(engine.Get(), &p.bldg, &p.walls, &p.windows, &p.doors, &p.hvac), S_OK);
    ASSERT_EQ(engine->lpVtbl->SetBaselineParams(engine.Get(), &base), S_OK);
    ASSERT_EQ(engine->lpVtbl->SetProposedParams(engine.Get(), &prop), S_OK);
    ASSERT_EQ(engine->lpVtbl->CalcResults(engine.Get(), &direct), S_OK);
    engine.Reset();

    // Makes sure there is a real saving to compare; two runs of zero would pass the checks below
    // without proving anything.
    ASSERT_GT(direct.dBaselineKWH, direct.dProposedKWH);
    EXPECT_NEAR(Stored(11, "BaselineKW"), direct.dBaselineKW, 1e-6);
    EXPECT_NEAR(Stored(11, "BaselineKWh"), direct.dBaselineKWH, 1e-3);
    EXPECT_NEAR(Stored(11, "ProposedKWh"), direct.dProposedKWH, 1e-3);
    EXPECT_NEAR(Stored(11, "ProposedHours"), direct.dProposedHourMod, 1e-6);
    EXPECT_NEAR(Stored(11, "SavedKWh"), direct.dBaselineKWH - direct.dProposedKWH, 1e-3);
    EXPECT_NEAR(Stored(11, "Incentive"), (direct.dBaselineKWH - direct.dProposedKWH) * TestRate(4, 2), 1e-3);
    // 20,916.39 kWh shown whole and grouped.
    EXPECT_NEAR(direct.dBaselineKWH - direct.dProposedKWH, 20916.39, 0.01);
    EXPECT_EQ(Text(results, "lblSaveKWh"), QStringLiteral("20,916"));
}

} // namespace

namespace {

// The project recalculation before a submittal runs both results sheets
// unseen: with the engine both measures are stored; without it both are
// listed with the reason and keep their stored savings.
TEST_F(SupplyFanDriveTest, ProjectRecalculationRunsBothSheetsUnseen)
{
    // Gives measure 10, the cooling unit, the equipment data its own calculation needs, so that
    // the missing engine is the sole cause of its failure in the first run.
    Exec(QStringLiteral("UPDATE HVACDetail SET RatedCap = 5, NumUnits = 10, Efficiency = 10, EffType = 2, "
                        "UnitType = 1 WHERE ID = 40"));
    StoreMotors(3);
    // A marker value: still reading 77 after the failed run shows that nothing was overwritten.
    Exec(QStringLiteral("UPDATE Measure SET SavedKWh = 77 WHERE ID IN (10, 11)"));
    const QList<MeasureNotRecalculated> failed = RecalcProjectMeasures(1);
    ASSERT_EQ(failed.size(), 2);
    EXPECT_EQ(failed[0].measureID, 10);
    EXPECT_EQ(failed[1].measureID, 11);
    for (const MeasureNotRecalculated& f : failed)
        EXPECT_TRUE(f.reason.contains(QStringLiteral("could not be loaded"))) << f.reason.toStdString();
    EXPECT_EQ(Stored(10, "SavedKWh"), 77);
    EXPECT_EQ(Stored(11, "SavedKWh"), 77);
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());

    // The second run in the same test also shows that an earlier failure to load the engine does
    // not stick once it is registered.
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    // The fake engine returns these figures for both measures, so each stores 20000 - 15000 = 5000
    // kWh.
    const CALC_RESULTS fixed{10, 20000, 0, 2000, 1500, 8, 15000, 0, 1900, 1400};
    m_setResults(&fixed);
    EXPECT_TRUE(RecalcProjectMeasures(1).isEmpty());
    EXPECT_EQ(Stored(10, "SavedKWh"), 5000);
    EXPECT_EQ(Stored(11, "SavedKWh"), 5000);
    // Both sheets were loaded for the calculation and must be gone afterwards.
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmHVACClgUnit2")), nullptr);
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmHvacVSD2")), nullptr);
}

} // namespace
