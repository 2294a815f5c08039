// The cooling-unit measure, driven as real pages: the equipment sheet's row
// and its count rule, the two equipment records the results sheet hands to
// the engine, the shown and stored savings, the way on by programme year,
// what a failed run leaves behind, and one measure end to end through the
// real engine library.
#include "measures/building/frmHVACClgUnit1.h"
#include "measures/building/frmHVACClgUnit2.h"
#include "measures/building/frmHvacVSD2.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ComActivation.h"
#include "HvacMeasureFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <cmath>

namespace {

// Fixture for the tests below, which work on one stored cooling-unit measure: measure 10 with its
// equipment row 40. Sheet 1 edits that row, and the results sheet runs the engine on it as soon as
// it is displayed, so a test registers the engine, stores the row and sets the fake engine's
// figures before it calls ShowResults. Message boxes are answered from a script that has to be
// filled before the action that raises the box. The supply-fan drive sheets, measure 11, are
// driven here too where both must follow the same rule.
class CoolingUnitTest : public HvacMeasureTest {
protected:
    frmHVACClgUnit1* ShowSheet1()
    {
        auto* page = LoadAs<frmHVACClgUnit1>(QStringLiteral("frmHVACClgUnit1"));
        EXPECT_NE(page, nullptr);
        // The last argument is the measure's ID. The sheet is displayed without show(), so a test
        // that needs a visible page has to show it itself.
        page->DoFormDisplay(1, 1, 3, 10);
        return page;
    }
    // The results sheet opened by the building description page's OK, above the measure page.
    frmHVACClgUnit2* ShowResults()
    {
        auto* page = LoadAs<frmHVACClgUnit2>(QStringLiteral("frmHVACClgUnit2"));
        EXPECT_NE(page, nullptr);
        // Shown before it is displayed because several tests ask isVisible() of the sheet or its
        // buttons, and Qt answers false for a child while its parent window is hidden.
        page->show();
        page->DoFormDisplay(1, 1, 3, 10);
        return page;
    }
    // The stored equipment row: 10 units of 5 tons, EER 10, DX, on/off, no economizers.
    static void StoreUnits(double size = 5, int count = 10, double eff = 10, int units = 2, int type = 1,
                           int modulating = 0, int econExist = 3, int econNew = 3)
    {
        // The codes are the list positions plus one: EffType 1 is COP, 2 EER, 3 SEER and 4 kW/ton;
        // UnitType 1 is DX and 2 centrifugal; an economizer code of 1 is integrated and 3 is none.
        // Modulating is the position itself, 0 or 1.
        Exec(QStringLiteral("UPDATE HVACDetail SET RatedCap = ?, NumUnits = ?, Efficiency = ?, EffType = ?, "
                            "UnitType = ?, Modulating = ?, EconoCycExist = ?, EconoCycNew = ? WHERE ID = 40"),
             {size, count, eff, units, type, modulating, econExist, econNew});
    }
    // Switches to a programme year; a year other than 2003 gets the measures' rows first.
    void Year(qint16 year)
    {
        if (year == 2003)
            SetYearValues(year);
        else
            UseYear(year);
    }
    // Edits the manufacturer on an equipment sheet and leaves by Main Page, answering Yes to save.
    void LeaveWithSaveQuestion(const char* form, qint16 measure)
    {
        Page* page = Load(QLatin1String(form));
        page->DoFormDisplay(1, 1, 3, measure);
        // The edit is what raises DataChanged. Without it there would be nothing to save and so no
        // question to answer.
        Box(page, "txtManufacturer")->setText(QStringLiteral("Kept on leaving"));
        ASSERT_TRUE(DataChanged);
        // The answer is queued first, since the question comes up inside GoMainPage.
        DialogScript::Instance().AnswerMsgBox(vbYes);
        GoMainPage(page);
        ProcessEvents();
    }
    static QString Text(QWidget* page, const char* name)
    {
        // Figures the sheets work out sit in labels and entries in line edits. Looking for a label
        // first lets a test read either kind by name.
        if (auto* label = Find<QLabel>(page, QLatin1String(name)))
            return label->text();
        return Find<QLineEdit>(page, QLatin1String(name))->text();
    }
    // Types text into a box key by key, as the user would.
    static void Type(QWidget* box, const QString& text)
    {
        for (const QChar ch : text) {
            // The key code is 0 and the character travels in the event's text, which is what
            // QLineEdit inserts. setText would put the text in without any key press, so rules
            // that act on typing can be tested only this way.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(box, &press);
        }
    }
    static QComboBox* List(QWidget* page, const char* name) { return Find<QComboBox>(page, QLatin1String(name)); }
    static QLineEdit* Box(QWidget* page, const char* name) { return Find<QLineEdit>(page, QLatin1String(name)); }
};

TEST_F(CoolingUnitTest, NewMeasureShowsNothingChosenAndOpeningIsNoEdit)
{
    frmHVACClgUnit1* page = ShowSheet1();
    EXPECT_EQ(Text(page, "txtManufacturer"), QString());
    EXPECT_EQ(Text(page, "txtSerialNumber"), QString());
    EXPECT_EQ(Text(page, "txtNumberofUnits"), QStringLiteral("0"));
    EXPECT_EQ(Text(page, "txtSizeTons"), QStringLiteral("0"));
    EXPECT_EQ(Text(page, "txtClgUnitEff"), QStringLiteral("0"));
    EXPECT_EQ(Text(page, "lblTotalTons"), QStringLiteral("0"));
    EXPECT_EQ(List(page, "cboModOnOff")->currentText(), QStringLiteral("On/Off"));
    // An index of -1 is Qt's "nothing selected". The fifth list, cboModOnOff, differs: it opens on
    // its first entry.
    for (const char* list : {"cboClgSysType", "cmbEff", "cboEconoCycExist", "cboEconoCycNew"})
        EXPECT_EQ(List(page, list)->currentIndex(), -1) << list;
    EXPECT_EQ(List(page, "cboClgSysType")->count(), 2);
    EXPECT_EQ(Text(page, "lblSiteName"), QStringLiteral("Main Plant"));
    EXPECT_EQ(Text(page, "lblMeasureName"), QStringLiteral("Rooftop units"));
    // Filling the controls while the sheet loads changes them too, and that must not count as an
    // edit by the user.
    EXPECT_FALSE(DataChanged);
    // One real edit has to raise the flag, which shows that the check before it did not pass
    // merely because the flag never moves.
    Box(page, "txtModelNumber")->setText(QStringLiteral("X1"));
    EXPECT_TRUE(DataChanged);
}

TEST_F(CoolingUnitTest, TotalTonsIsSizeTimesCount)
{
    frmHVACClgUnit1* page = ShowSheet1();
    struct Case {
        const char* size;
        const char* count;
        const char* total;
    };
    // 2.5 times 4 gives 10, shown without decimals, while 2.5 times 1 keeps its decimal. An empty
    // box counts as 0, so the total becomes 0 instead of keeping the previous row's figure.
    const Case cases[] = {{"2.5", "4", "10"}, {"2.5", "1", "2.5"}, {"", "4", "0"}, {"7.5", "", "0"}};
    for (const Case& c : cases) {
        Box(page, "txtSizeTons")->setText(QLatin1String(c.size));
        Box(page, "txtNumberofUnits")->setText(QLatin1String(c.count));
        EXPECT_EQ(Text(page, "lblTotalTons"), QLatin1String(c.total)) << c.size << " x " << c.count;
    }
}

// The limit is 32767, the largest signed 16-bit number. The digit that would pass it is refused
// while typing, so the box, the total and the stored row keep the last count that fits.
TEST_F(CoolingUnitTest, CountBeyondTheColumnIsRefusedNotStoredAsZero)
{
    frmHVACClgUnit1* page = ShowSheet1();
    QLineEdit* count = Box(page, "txtNumberofUnits");
    Box(page, "txtSizeTons")->setText(QStringLiteral("2"));
    // The box opens with "0", and typed digits would be added to it.
    count->clear();
    Type(count, QStringLiteral("3276"));
    // 3276 units of 2 tons make 6552. The total follows each key, so it can be compared again
    // after the refused digit.
    EXPECT_EQ(Text(page, "lblTotalTons"), QStringLiteral("6552"));
    // Queued before the key is sent, because the refusal appears while the key press is being
    // handled.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Type(count, QStringLiteral("8")); // 32768
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().contains(QStringLiteral("32767")));
    // The refused digit is taken back and the earlier digits stay, so the user can go on from
    // 3276.
    EXPECT_EQ(count->text(), QStringLiteral("3276"));
    EXPECT_EQ(Text(page, "lblTotalTons"), QStringLiteral("6552"));
    // Saving after the refusal shows that the stored count is the one still in the box, not 0 and
    // not the refused number.
    page->SaveData();
    EXPECT_EQ(Value(QStringLiteral("SELECT NumUnits FROM HVACDetail WHERE ID = 40")).toInt(), 3276);

    // 32767 itself is taken; letters never reach the box.
    Type(count, QStringLiteral("7"));
    EXPECT_EQ(count->text(), QStringLiteral("32767"));
    // The efficiency box still holds its opening 0 because none of the three letters was accepted.
    Type(Box(page, "txtClgUnitEff"), QStringLiteral("ten"));
    EXPECT_EQ(Text(page, "txtClgUnitEff"), QStringLiteral("0"));
}

// Follows one row through both directions: controls to working table to project store, then from
// the table into a newly loaded sheet. The lists are set away from their opening state so that a
// column that was not written would show.
TEST_F(CoolingUnitTest, SavedRowReloadsAsEntered)
{
    frmHVACClgUnit1* page = ShowSheet1();
    Box(page, "txtManufacturer")->setText(QStringLiteral("ABC"));
    Box(page, "txtModelNumber")->setText(QStringLiteral("RT-50"));
    Box(page, "txtSerialNumber")->setText(QStringLiteral("S1, S2"));
    Box(page, "txtNumberofUnits")->setText(QStringLiteral("4"));
    Box(page, "txtSizeTons")->setText(QStringLiteral("2.5"));
    Box(page, "txtClgUnitEff")->setText(QStringLiteral("11.2"));
    // The lists other than cboModOnOff are stored as position plus one: position 1 here becomes
    // UnitType 2, and position 2 of the existing economizer becomes 3. cboModOnOff is stored as
    // its position, so 1 stays 1.
    List(page, "cboClgSysType")->setCurrentIndex(1);
    List(page, "cmbEff")->setCurrentIndex(1);
    List(page, "cboModOnOff")->setCurrentIndex(1);
    List(page, "cboEconoCycExist")->setCurrentIndex(2);
    List(page, "cboEconoCycNew")->setCurrentIndex(0);
    Press(page, QStringLiteral("cmdSave"));
    EXPECT_FALSE(DataChanged) << "the save copied the project into the store";

    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM HVACDetail WHERE ID = 40"), WorkingConnection);
    ASSERT_FALSE(rs.Eof());
    // Text is stored with one blank after it, and the sheet drops the blank again when it shows
    // the text. The reload further down therefore expects "ABC".
    EXPECT_EQ(rs["Manufacturer"].Value().toString(), QStringLiteral("ABC "));
    EXPECT_EQ(rs["SerialNum"].Value().toString(), QStringLiteral("S1, S2 "));
    EXPECT_EQ(rs["RatedCap"].Value().toDouble(), 2.5);
    EXPECT_EQ(rs["NumUnits"].Value().toInt(), 4);
    EXPECT_EQ(rs["Efficiency"].Value().toDouble(), 11.2);
    EXPECT_EQ(rs["EffType"].Value().toInt(), 2);
    EXPECT_EQ(rs["UnitType"].Value().toInt(), 2);
    EXPECT_EQ(rs["Modulating"].Value().toInt(), 1);
    EXPECT_EQ(rs["EconoCycExist"].Value().toInt(), 3);
    EXPECT_EQ(rs["EconoCycNew"].Value().toInt(), 1);
    rs.Close();
    // The checks before this read the working copy. This one reads the store, which proves that
    // cmdSave also carried the change across.
    EXPECT_EQ(Value(QStringLiteral("SELECT NumUnits FROM HVACDetail WHERE ID = 40"), {}, StoreConnection).toInt(), 4);
    // Every required field is filled: the page is off the measure's missing list.
    EXPECT_FALSE(Value(QStringLiteral("SELECT MissingData FROM Measure WHERE ID = 10"))
                     .toString()
                     .contains(QStringLiteral("frmHVACClgUnit1,")));

    // The first page has to go before the sheet is loaded again. Otherwise the texts compared
    // below could be the ones typed in, not the ones read from the table.
    UnloadForm(page);
    ProcessEvents();
    frmHVACClgUnit1* again = ShowSheet1();
    EXPECT_EQ(Text(again, "txtManufacturer"), QStringLiteral("ABC"));
    EXPECT_EQ(Text(again, "txtSizeTons"), QStringLiteral("2.5"));
    // The total is worked out again from the loaded size and count, 2.5 times 4.
    EXPECT_EQ(Text(again, "lblTotalTons"), QStringLiteral("10"));
    EXPECT_EQ(List(again, "cboClgSysType")->currentText(), QStringLiteral("Centrifugal Chiller"));
    EXPECT_EQ(List(again, "cmbEff")->currentText(), QStringLiteral("EER"));
    EXPECT_EQ(List(again, "cboModOnOff")->currentText(), QStringLiteral("Modulating"));
    EXPECT_EQ(List(again, "cboEconoCycExist")->currentText(), QStringLiteral("None"));

    // Nothing chosen stores 0.
    List(again, "cmbEff")->setCurrentIndex(-1);
    List(again, "cboEconoCycNew")->setCurrentIndex(-1);
    again->SaveData();
    EXPECT_EQ(Value(QStringLiteral("SELECT EffType FROM HVACDetail WHERE ID = 40")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT EconoCycNew FROM HVACDetail WHERE ID = 40")).toInt(), 0);
}

// The programme year changes the title of both sheets and decides whether the comparison button
// can be seen; the sheet numbers stay the same. 2001 and 2003 stand on either side of that change.
TEST_F(CoolingUnitTest, TitleAndSheetByYear)
{
    for (qint16 year : {2001, 2003}) {
        SCOPED_TRACE(year);
        Year(year);
        RegisterEngine(FAKE_ENGINE_LIBRARY);
        // The results sheet runs the engine when displayed, and without units it would stop with a
        // message about the missing capacity.
        StoreUnits();
        frmHVACClgUnit1* sheet1 = ShowSheet1();
        const QString title =
            year == 2001 ? QStringLiteral("HVAC Cooling Units") : QStringLiteral("AC&R Cooling Units");
        EXPECT_EQ(Text(sheet1, "lblFormTitle"), title);
        EXPECT_EQ(Text(sheet1, "lblSheetID"), QStringLiteral("Sheet 1 of 4"));
        frmHVACClgUnit2* sheet3 = ShowResults();
        EXPECT_EQ(Text(sheet3, "lblFormTitle"), title);
        EXPECT_EQ(Text(sheet3, "lblSheetID"), QStringLiteral("Sheet 3 of 4"));
        auto* compare = Find<QPushButton>(sheet3, QStringLiteral("cmdDoComparison"));
        EXPECT_EQ(compare->text(), QStringLiteral("Compare to Reference Tables"));
        // The button is present in both years and is only hidden in 2003, so its text can be
        // checked either way.
        EXPECT_EQ(compare->isVisible(), year == 2001);
        UnloadAllForms();
        ProcessEvents();
    }
}

TEST_F(CoolingUnitTest, OkStoresTheRowAndGoesToTheBuildingDescription)
{
    // The fake page stands in for the next sheet and notes the name and arguments it was opened
    // with. The test can then check the hand-over without the real page.
    UseFakePage(QStringLiteral("frmBuildingDef1"));
    frmHVACClgUnit1* page = ShowSheet1();
    Box(page, "txtManufacturer")->setText(QStringLiteral("ABC"));
    // Required fields are empty: the user goes on anyway.
    DialogScript::Instance().AnswerMsgBox(vbYes);
    Press(page, QStringLiteral("cmdOK"));
    EXPECT_EQ(FakeNextPage::opened, QStringList{QStringLiteral("frmBuildingDef1 1 1 3 10")});
    EXPECT_FALSE(page->isVisible());
    // The sheet is hidden and put on the navigation stack, not unloaded, so the user can come back
    // to it.
    EXPECT_EQ(StackedFormName(NavigationStackTop()), QStringLiteral("frmHVACClgUnit1"));
    EXPECT_EQ(Value(QStringLiteral("SELECT Manufacturer FROM HVACDetail WHERE ID = 40")).toString(),
              QStringLiteral("ABC "));
    // Going on does not make the sheet complete: the measure keeps naming it as a page with
    // missing data.
    EXPECT_TRUE(Value(QStringLiteral("SELECT MissingData FROM Measure WHERE ID = 10"))
                    .toString()
                    .contains(QStringLiteral("frmHVACClgUnit1,")));
}

TEST_F(CoolingUnitTest, CancelStoresNothingAndShowsTheMeasureAgainAtTheApplicationLevel)
{
    UseFakePage(QStringLiteral("frmMeasureData1"));
    for (qint32 level : {2, 3}) {
        SCOPED_TRACE(level);
        SubmittalLevel = level;
        FakeNextPage::opened.clear();
        // The measure page lies under the sheet, as when a user opens the sheet from it, so that
        // Cancel has a page to return to.
        PushForm(Load(QStringLiteral("frmMeasureData1")));
        // A QPointer turns null when its page is deleted, which is how the test sees that Cancel
        // unloaded the sheet and did not just hide it.
        QPointer<frmHVACClgUnit1> page = ShowSheet1();
        Box(page, "txtManufacturer")->setText(QStringLiteral("Never stored"));
        Press(page, QStringLiteral("cmdCancel"));
        ProcessEvents();
        EXPECT_TRUE(page.isNull());
        // Cancel unloads the sheet at both levels, but the measure page is displayed again for
        // measure 10 at level 2 and not at level 3.
        EXPECT_EQ(FakeNextPage::opened.contains(QStringLiteral("frmMeasureData1 measure 10")), level == 2);
        // A single blank is what the row held before the edit, so the typed name was dropped.
        EXPECT_EQ(Value(QStringLiteral("SELECT Manufacturer FROM HVACDetail WHERE ID = 40")).toString(),
                  QStringLiteral(" "));
        // Each level starts from an empty stack. A page left from the level before would change
        // what Cancel returns to.
        ResetFormStack();
    }
}

// Follows the stored type, size, count, efficiency and schedule into the records the engine
// receives, for each efficiency unit. The fake engine keeps these records so that they can be read
// back after the run.
TEST_F(CoolingUnitTest, EngineRecordsFromTheTypeAndTheEfficiencyUnits)
{
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    struct Case {
        const char* name;
        double eff;
        int units;
        double cop;
    };
    // The expected COPs: EER 10 gives 10 / 3.413, about 2.93; SEER 13 is first taken as EER 11.7
    // and gives about 3.43; 1.0 kW/ton gives 12 / 3.413, about 3.52. An expected COP of 0 marks a
    // case that must be refused.
    const Case cases[] = {
        {"COP as entered", 3.2, 1, 3.2},
        {"EER 10", 10, 2, 10 / 3.413},
        {"SEER 13", 13, 3, 13 * 0.9 / 3.413},
        {"1.0 kW/ton", 1.0, 4, 12 / 3.413},
        // An efficiency of 0 is no efficiency: the run is refused and names it.
        {"0 kW/ton", 0, 4, 0},
        {"no units", 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the fake engine holds from the previous case, without which the check that a
        // refused case made no run could find old records.
        m_reset();
        // Unit type 2 is the centrifugal chiller, which also selects the baseline efficiency
        // expected below.
        StoreUnits(5, 10, c.eff, c.units, 2);
        if (c.cop == 0) {
            DialogScript::Instance().AnswerMsgBox(vbOK);
            frmHVACClgUnit2* refused = ShowResults();
            EXPECT_FALSE(refused->SavingsComputed());
            EXPECT_TRUE(
                DialogScript::Instance().LastPrompt().contains(QStringLiteral("the efficiency of the new units")));
            HVAC_MODEL none{};
            // m_equipment answers 1 when it has the record asked for. Any other answer for record
            // 0 means the sheet refused before it handed equipment to the engine.
            EXPECT_NE(m_equipment(0, &none, sizeof none), 1) << "no run";
            UnloadForm(refused);
            ProcessEvents();
            continue;
        }
        frmHVACClgUnit2* page = ShowResults();
        ASSERT_TRUE(page->SavingsComputed());
        // Run A's baseline and proposed, then run B's.
        for (int i = 0; i < 4; ++i) {
            HVAC_MODEL e{};
            ASSERT_EQ(m_equipment(i, &e, sizeof e), 1);
            EXPECT_EQ(e.iHVACType, CENTRIFUGAL);
            EXPECT_EQ(e.dHVACCap, 50) << "ten units of 5 tons";
            // Records 0 and 2 are the baseline and carry the chiller's fixed COP of 5.8, whatever
            // the user entered. Records 1 and 3 are the proposed units and carry the converted
            // efficiency.
            EXPECT_NEAR(e.dHVACEff, i % 2 == 0 ? 5.8 : c.cop, 1e-12) << i;
            // The stored schedule reaches the engine as hours of the day, from 8 to 17, and a day
            // without operating hours keeps 0.
            EXPECT_EQ(e.dOnTime[0], 8);
            EXPECT_EQ(e.dOffTime[4], 17);
            EXPECT_EQ(e.dOffTime[6], 0);
        }
        UnloadForm(page);
        ProcessEvents();
    }
    EXPECT_NEAR(EfficiencyToCOP(10, 2), 2.92997, 1e-5);
    EXPECT_NEAR(EfficiencyToCOP(1.0, 4), 3.51597, 1e-5);
    // kW/ton runs the other way from the other units, with the efficiency in the divisor. An entry
    // of 0 has to come back as 0, the mark for no efficiency, and not as a division by zero.
    EXPECT_EQ(EfficiencyToCOP(0, 4), 0);
    EXPECT_EQ(EfficiencyToCOP(10, 0), 0);
}

// Fixes the engine's figures and follows them to the labels and to the stored record. The fake
// engine gives the same figures for both runs, so this test covers rounding, formatting and the
// choice of hours, not which run a figure comes from.
TEST_F(CoolingUnitTest, ShownAndStoredSavingsWithBothHourPairs)
{
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    // A rate of 0.08 makes the expected amounts easy to check: 9,998 kWh gives $799.84. The sheet
    // reads the rate from this row and also shows it in the label's text.
    Exec(QStringLiteral("UPDATE EndUseType SET IncentiveCalc = 0.08 WHERE ID = 2"));
    struct Case {
        const char* name;
        int modulating;
        CALC_RESULTS engine;
        const char* saveKW;
        const char* saveKWh;
        const char* hours;
        const char* incentive;
        double storedKWh;
    };
    // In the first case 41234.5 rounds to 41234 and 31235.5 to 31236, so 9,998 is saved. Rounding
    // halves upward, or subtracting before rounding, would give 9,999. The kW saving, 12.34 less
    // 9.87, is 2.47 and shows as 2.5. A proposed use above the baseline stays negative and is not
    // cut off at 0.
    const Case cases[] = {
        {"on/off, halves to even",
         0,
         {12.34, 41234.5, 0, 2100, 1800, 9.87, 31235.5, 0, 2050, 1750},
         "2.5",
         "9,998",
         "1,750",
         "$799.84",
         9998},
        {"modulating",
         1,
         {12.34, 41234.5, 0, 2100, 1800, 9.87, 31235.5, 0, 2050, 1750},
         "2.5",
         "9,998",
         "2,050",
         "$799.84",
         9998},
        {"proposed above baseline",
         0,
         {9, 30000, 0, 2000, 1500, 10, 31000, 0, 1900, 1400},
         "-1.0",
         "-1,000",
         "1,400",
         "-$80.00",
         -1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreUnits(5, 10, 10, 2, 1, c.modulating);
        // Set before the sheet opens, because displaying it already runs the engine.
        m_setResults(&c.engine);
        frmHVACClgUnit2* page = ShowResults();
        EXPECT_EQ(Text(page, "lblIncentiveDesc"), QStringLiteral("Incentive  (@ $0.08 kWh/yr)"));
        EXPECT_EQ(Text(page, "lblSaveKW"), QLatin1String(c.saveKW));
        EXPECT_EQ(Text(page, "lblSaveKWh"), QLatin1String(c.saveKWh));
        // Of the two proposed hour figures, on/off units show the full-load one, 1,750, and
        // modulating units the other, 2,050. The label lblModOnOff names the choice.
        EXPECT_EQ(Text(page, "lblHours"), QLatin1String(c.hours));
        EXPECT_EQ(Text(page, "lblIncentive"), QLatin1String(c.incentive));
        EXPECT_EQ(Text(page, "lblModOnOff"),
                  c.modulating ? QStringLiteral("Modulated Operation") : QStringLiteral("Full-Load Operation"));
        // Unlike sheet 1, opening this sheet is a change: the run has just written new figures
        // into the measure.
        EXPECT_TRUE(DataChanged);

        // nearbyint rounds halves to the even number in the default rounding mode, the same rule
        // the sheet has to follow.
        EXPECT_EQ(Stored(10, "BaselineKWh"), std::nearbyint(c.engine.dBaselineKWH));
        EXPECT_EQ(Stored(10, "ProposedKWh"), std::nearbyint(c.engine.dProposedKWH));
        EXPECT_EQ(Stored(10, "SavedKWh"), c.storedKWh);
        EXPECT_NEAR(Stored(10, "Incentive"), c.storedKWh * 0.08, 1e-9);
        // All four hour figures are stored whichever pair the sheet shows, so the stored record
        // does not depend on the operating mode.
        EXPECT_EQ(Stored(10, "BaselineHours"), c.engine.dBaselineHourMod);
        EXPECT_EQ(Stored(10, "BaselineHoursFL"), c.engine.dBaselineHourFL);
        EXPECT_EQ(Stored(10, "ProposedHours"), c.engine.dProposedHourMod);
        EXPECT_EQ(Stored(10, "ProposedHoursFL"), c.engine.dProposedHourFL);
        UnloadForm(page);
        ProcessEvents();
    }
}

TEST_F(CoolingUnitTest, CompareIsEnabledOnlyWithTheIntegratedEconomizerOnBothSides)
{
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    // The button is hidden in later years, so its enabled state matters in this one.
    Year(2001);
    for (int exist : {1, 2, 3}) {
        for (int next : {1, 3}) {
            StoreUnits(5, 10, 10, 2, 1, 0, exist, next);
            frmHVACClgUnit2* page = ShowResults();
            // Code 1 is the integrated economizer. Of the six pairs tried, 1/1 alone enables the
            // button; one matching side is not enough.
            EXPECT_EQ(Find<QPushButton>(page, QStringLiteral("cmdDoComparison"))->isEnabled(), exist == 1 && next == 1)
                << exist << "/" << next;
            UnloadForm(page);
            ProcessEvents();
        }
    }
}

// Runs the button twice, first with a comparison page that does not open and then with one that
// does. The savings are stored both times, but the sheet may give way only to a page that is
// really there, or the user would be left with nothing on screen.
TEST_F(CoolingUnitTest, CompareStoresTheSavingsAndHidesTheSheetOnlyWhenTheComparisonOpened)
{
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    Year(2001);
    StoreUnits(5, 10, 10, 2, 1, 0, 1, 1);
    const CALC_RESULTS fixed{10, 20000, 0, 2000, 1500, 8, 15000, 0, 1900, 1400};
    m_setResults(&fixed);
    for (bool opens : {false, true}) {
        SCOPED_TRACE(opens);
        // The second argument makes the fake page fail to open.
        UseFakePage(QStringLiteral("frmCalcSavingsComparison"), !opens);
        FakeNextPage::opened.clear();
        frmHVACClgUnit2* page = ShowResults();
        // Displaying the sheet has already stored 5,000 kWh. Setting the figure to 0 makes sure
        // the value checked after the press was written by the button.
        Exec(QStringLiteral("UPDATE Measure SET SavedKWh = 0 WHERE ID = 10"));
        Press(page, QStringLiteral("cmdDoComparison"));
        ProcessEvents();
        EXPECT_EQ(Stored(10, "SavedKWh"), 5000) << "the sheet's record is stored first";
        // The opening is attempted with the same arguments in both rounds; what differs is how the
        // sheet reacts to the outcome.
        EXPECT_EQ(FakeNextPage::opened, QStringList{QStringLiteral("frmCalcSavingsComparison 1 1 3 10")});
        EXPECT_EQ(page->isVisible(), !opens);
        // The sheet goes on the navigation stack only when it was hidden. If it stayed visible and
        // were stacked as well, the way back would lead to the page already shown.
        EXPECT_EQ(StackedFormName(NavigationStackTop()) == QStringLiteral("frmHVACClgUnit2"), opens);
        UnloadAllForms();
        ProcessEvents();
        ResetFormStack();
    }
}

// In 2001 the peak worksheet follows, and the results sheet stays loaded, hidden and stacked so
// the user can return. In 2002 and 2003 the measure is finished: the sheet is unloaded and the
// measure page is displayed again.
TEST_F(CoolingUnitTest, OkGoesToThePeakWorksheetIn2001AndEndsTheMeasureLater)
{
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    UseFakePage(QStringLiteral("frmPeak"));
    UseFakePage(QStringLiteral("frmMeasureData1"));
    for (qint16 year : {2001, 2002, 2003}) {
        SCOPED_TRACE(year);
        Year(year);
        StoreUnits();
        FakeNextPage::opened.clear();
        // Gives the later years a page under the sheet to return to.
        PushForm(Load(QStringLiteral("frmMeasureData1")));
        QPointer<frmHVACClgUnit2> page = ShowResults();
        Press(page, QStringLiteral("cmdOK"));
        ProcessEvents();
        if (year == 2001) {
            EXPECT_EQ(FakeNextPage::opened, QStringList{QStringLiteral("frmPeak 1 1 3 10")});
            ASSERT_FALSE(page.isNull());
            EXPECT_FALSE(page->isVisible());
            EXPECT_EQ(StackedFormName(NavigationStackTop()), QStringLiteral("frmHVACClgUnit2"));
        } else {
            EXPECT_EQ(FakeNextPage::opened, QStringList{QStringLiteral("frmMeasureData1 measure 10")});
            EXPECT_TRUE(page.isNull());
        }
        UnloadAllForms();
        ProcessEvents();
        ResetFormStack();
    }
}

// Covers three failures in turn: no engine to load, an engine that fails in its calculation, and
// the same failure on a page nobody sees. In each the figures from an earlier run must survive.
TEST_F(CoolingUnitTest, FailedRunStoresNothingAndSaysWhy)
{
    // Figures that no run here would produce, so any write over them shows up in the checks.
    Exec(QStringLiteral("UPDATE Measure SET BaselineKWh = 500, SavedKWh = 100, Incentive = 8 WHERE ID = 10"));
    StoreUnits();
    // No engine registered: the sheet says so once when shown, and again for
    // each button that would have stored a record.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    frmHVACClgUnit2* page = ShowResults();
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().contains(QStringLiteral("could not be loaded")));
    EXPECT_FALSE(page->SavingsComputed());
    // The labels stay empty. A 0 would look like a computed result.
    EXPECT_EQ(Text(page, "lblSaveKWh"), QString());
    EXPECT_FALSE(DataChanged);
    DialogScript::Instance().AnswerMsgBox(vbOK);
    // Save has no record to store, so it reports the reason again, making two boxes in all, and
    // leaves the measure as it was.
    Press(page, QStringLiteral("cmdSave"));
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().size(), 2);
    EXPECT_EQ(Stored(10, "BaselineKWh"), 500);
    EXPECT_EQ(Stored(10, "SavedKWh"), 100);
    EXPECT_EQ(Stored(10, "Incentive"), 8);

    // The engine failing on its calculation: the same.
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    // The engine can now be loaded and fails later, in CalcResults, which calls for a different
    // message. The same page is displayed again, so the earlier failure must not stick to it.
    m_failAt("CalcResults");
    DialogScript::Instance().AnswerMsgBox(vbOK);
    page->DoFormDisplay(1, 1, 3, 10);
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().contains(QStringLiteral("could not calculate")));
    EXPECT_EQ(Stored(10, "SavedKWh"), 100);

    // Run unseen, the measure is noted for the recalculation's report.
    UnloadForm(page);
    ProcessEvents();
    // Taking the list empties it, so the single note expected below comes from the hidden run
    // alone.
    TakeSavingsNotComputed();
    QPointer<Page> hidden = Load(QStringLiteral("frmHVACClgUnit2"));
    hidden->RecalcSavings(1, 1, 3, 10, true);
    ProcessEvents();
    // A page run unseen unloads itself even when the run failed. Nobody could close it otherwise.
    EXPECT_TRUE(hidden.isNull());
    const QList<SavingsNotComputed> notes = TakeSavingsNotComputed();
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0].measureID, 10);
    EXPECT_EQ(Stored(10, "SavedKWh"), 100);
}

// An input the engine run cannot do without, missing or 0, is named and no
// run is stored, shown or unseen, for the cooling-unit and the supply-fan
// drive sheet alike, although the engine would have answered.
TEST_F(CoolingUnitTest, MissingInputsAreNamedAndNothingIsStored)
{
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    // These figures would store 5,000 kWh saved. If a refused input still reached the engine, the
    // stored 100 would be replaced.
    const CALC_RESULTS fixed{10, 20000, 0, 2000, 1500, 8, 15000, 0, 1900, 1400};
    m_setResults(&fixed);
    struct Case {
        const char* form;
        qint16 measure;
        const char* change;
        const char* undo;
        const char* says;
    };
    // Each case breaks one input by SQL and names the words the message must contain. Two of them
    // use an undo that changes no row, because the unit count and the motor count are set again at
    // the start of every round. A count of 0 is reported as missing capacity, since capacity is
    // size times count: 5 times 0 is 0.
    const Case cases[] = {
        {"frmHVACClgUnit2", 10, "UPDATE BuildingDetail SET ConditionedArea = 0 WHERE ID = 20",
         "UPDATE BuildingDetail SET ConditionedArea = 4000 WHERE ID = 20", "the conditioned area"},
        {"frmHVACClgUnit2", 10, "UPDATE HVACMeasure SET BuildingDetail = 0 WHERE ID = 10",
         "UPDATE HVACMeasure SET BuildingDetail = 20 WHERE ID = 10", "the building description"},
        {"frmHVACClgUnit2", 10, "UPDATE HVACDetail SET NumUnits = 0 WHERE ID = 40",
         "UPDATE Measure SET Name = Name WHERE ID = 0", "the cooling capacity"},
        {"frmHVACClgUnit2", 10,
         "UPDATE StartStopTimes SET MondayOff = 0, TuesdayOff = 0, WednesdayOff = 0, ThursdayOff = 0, FridayOff = 0 "
         "WHERE ID = 30",
         "UPDATE StartStopTimes SET MondayOff = 17, TuesdayOff = 17, WednesdayOff = 17, ThursdayOff = 17, "
         "FridayOff = 17 WHERE ID = 30",
         "the operating schedule"},
        {"frmHvacVSD2", 11, "UPDATE VSDMeasure SET NumMotors = 0 WHERE ID = 11",
         "UPDATE Measure SET Name = Name WHERE ID = 0", "the number of fan motors"},
        {"frmHvacVSD2", 11, "UPDATE MotorDetails SET KW = 0 WHERE ID = 50",
         "UPDATE MotorDetails SET KW = 7.46 WHERE ID = 50", "the fan motor's kW"},
        {"frmHvacVSD2", 11, "UPDATE BuildingDetail SET BldgType = 0 WHERE ID = 20",
         "UPDATE BuildingDetail SET BldgType = 900 WHERE ID = 20", "the building type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Puts back complete equipment rows, so that the change made next is the one input
        // missing.
        StoreUnits();
        Exec(QStringLiteral("UPDATE VSDMeasure SET NumMotors = 2 WHERE ID = 11"));
        Exec(QStringLiteral("UPDATE Measure SET BaselineKWh = 500, SavedKWh = 100, Incentive = 8 WHERE ID = ?"),
             {c.measure});
        Exec(QLatin1String(c.change));

        TakeSavingsNotComputed();
        // The unseen run comes first. It must leave a note with the reason and show no box, which
        // the count of boxes after the visible run confirms.
        QPointer<Page> hidden = Load(QLatin1String(c.form));
        hidden->RecalcSavings(1, 1, 3, c.measure, true);
        ProcessEvents();
        const QList<SavingsNotComputed> notes = TakeSavingsNotComputed();
        ASSERT_EQ(notes.size(), 1);
        EXPECT_TRUE(notes[0].reason.contains(QLatin1String(c.says))) << notes[0].reason.toStdString();

        DialogScript::Instance().AnswerMsgBox(vbOK);
        Page* page = Load(QLatin1String(c.form));
        page->show();
        page->DoFormDisplay(1, 1, 3, c.measure);
        // One box in all since the last Reset: the visible page's own, and none from the unseen
        // run.
        ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
        EXPECT_TRUE(DialogScript::Instance().LastPrompt().contains(QLatin1String(c.says)));
        EXPECT_EQ(Stored(c.measure, "BaselineKWh"), 500);
        EXPECT_EQ(Stored(c.measure, "SavedKWh"), 100);
        EXPECT_EQ(Stored(c.measure, "Incentive"), 8);
        UnloadAllForms();
        ProcessEvents();
        // The script counts boxes until it is reset, so the count of one needs a fresh start for
        // each case.
        DialogScript::Instance().Reset();
        // The building and schedule rows are shared by the later cases and have to be whole again
        // for them.
        Exec(QLatin1String(c.undo));
    }
}

// The counterpart of the failing hidden run: the figures are stored, 20,000 less 15,000 kWh, the
// page unloads itself, and no message box may stop a recalculation that runs unattended.
TEST_F(CoolingUnitTest, HiddenRecalculationStoresAndUnloads)
{
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    StoreUnits();
    const CALC_RESULTS fixed{10, 20000, 0, 2000, 1500, 8, 15000, 0, 1900, 1400};
    m_setResults(&fixed);
    QPointer<Page> page = Load(QStringLiteral("frmHVACClgUnit2"));
    page->RecalcSavings(1, 1, 3, 10, true);
    ProcessEvents();
    EXPECT_TRUE(page.isNull());
    EXPECT_EQ(Stored(10, "SavedKWh"), 5000);
    EXPECT_NEAR(Stored(10, "Incentive"), 5000 * TestRate(2, 2), 1e-9);
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
}

TEST_F(CoolingUnitTest, GuidedEntrySumsUpAndGoesOn)
{
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    UseFakePage(QStringLiteral("frmMeasureData1"));
    // Entry method 1 is the guided walk, in which the results sheet moves on by itself once its
    // summary is confirmed. No button is pressed in this test.
    EntryMethod = 1;
    StoreUnits();
    const CALC_RESULTS fixed{10, 20000, 0, 2000, 1500, 8, 15000, 0, 1900, 1400};
    m_setResults(&fixed);
    PushForm(Load(QStringLiteral("frmMeasureData1")));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    QPointer<frmHVACClgUnit2> page = ShowResults();
    ProcessEvents();
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    // The totals are 10 less 8 kW, 20,000 less 15,000 kWh, and 5,000 kWh at a rate of $0.22, which
    // makes $1,100.00.
    EXPECT_EQ(DialogScript::Instance().LastPrompt(),
              QStringLiteral("Your total estimated savings and incentive are:\r\n\t2.0 kW\r\n\t5,000 kWh/year\r\n\t$"
                             "1,100.00\r\n\r\nPress OK to continue."));
    EXPECT_TRUE(page.isNull());
    EXPECT_EQ(FakeNextPage::opened, QStringList{QStringLiteral("frmMeasureData1 measure 10")});
}

// An equipment sheet whose rows could not be read says so and writes
// nothing over them: not on Save, not through the save question of leaving,
// however empty it shows; once read again it saves what it shows.
TEST_F(CoolingUnitTest, ASheetThatCouldNotBeReadSavesNothingOverTheStoredRow)
{
    const struct {
        const char* form;
        qint16 measure;
        const char* table;
        const char* stored;
    } cases[] = {
        {"frmHVACClgUnit1", 10, "HVACDetail", "SELECT Manufacturer, NumUnits FROM HVACDetail WHERE ID = 40"},
        {"frmHvacVSD1", 11, "VSDMeasure", "SELECT Manufacturer, NumMotors FROM VSDMeasure WHERE ID = 11"},
    };
    Exec(QStringLiteral("UPDATE HVACDetail SET Manufacturer = 'Stored maker ', NumUnits = 6 WHERE ID = 40"));
    Exec(QStringLiteral("UPDATE VSDMeasure SET Manufacturer = 'Stored maker ', NumMotors = 6 WHERE ID = 11"));
    // The blank after the name belongs to the stored form. Comparing name and count together also
    // catches a save that spares the text but puts 0 over the count.
    const QVariantList stored{QStringLiteral("Stored maker "), 6};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        const QString table = QString::fromLatin1(c.table);
        // Reads the row afresh from the working tables at each call, so the same comparison can
        // follow each attempt to save.
        const auto storedRow = [&c] {
            QVariantList row;
            ado::Recordset rs;
            rs.Open(QString::fromLatin1(c.stored), WorkingConnection);
            row << rs[0].Value().toString() << rs[1].Value().toInt();
            return row;
        };
        // With the table renamed, the sheet's read fails although the row itself is untouched.
        Exec(QStringLiteral("ALTER TABLE %1 RENAME TO Unreadable").arg(table));
        DialogScript::Instance().AnswerMsgBox(vbOK);
        Page* page = Load(QLatin1String(c.form));
        page->DoFormDisplay(1, 1, 3, c.measure);
        ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
        EXPECT_TRUE(DialogScript::Instance().LastPrompt().contains(QStringLiteral("could not be read")))
            << DialogScript::Instance().LastPrompt().toStdString();
        // The table gets its name back before anything is saved. A save would now succeed, so the
        // row can stay as it was only because the sheet refuses to write what it never read.
        Exec(QStringLiteral("ALTER TABLE Unreadable RENAME TO %1").arg(table));

        page->SaveData();
        EXPECT_EQ(storedRow(), stored);
        // Save on a sheet that was not read reads it again in place of writing, so the stored row
        // is still unchanged at this point.
        Press(page, QStringLiteral("cmdSave"));
        EXPECT_EQ(storedRow(), stored);
        // Save read the sheet again: it now shows the stored row and saves it.
        EXPECT_EQ(Text(page, "txtManufacturer"), QStringLiteral("Stored maker"));
        Box(page, "txtManufacturer")->setText(QStringLiteral("Edited maker"));
        // After the second read, saving works as usual. The count of 6 comes through as well,
        // which shows that the whole row was loaded and not just the name.
        page->SaveData();
        EXPECT_EQ(storedRow(), (QVariantList{QStringLiteral("Edited maker "), 6}));
        Exec(QStringLiteral("UPDATE %1 SET Manufacturer = 'Stored maker '").arg(table));
        UnloadForm(page);
        ProcessEvents();
        DialogScript::Instance().Reset();
    }
}

// A rate that cannot be read leaves the measure not computed, saying why,
// with its stored figures kept, shown or unseen: its savings are never
// priced at $0.
TEST_F(CoolingUnitTest, ARateThatCannotBeReadLeavesTheMeasureNotComputed)
{
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    const CALC_RESULTS fixed{10, 20000, 0, 2000, 1500, 8, 15000, 0, 1900, 1400};
    m_setResults(&fixed);
    StoreUnits();
    // With no motors the drive sheet would be refused for that reason, and the test would not get
    // as far as the rate.
    Exec(QStringLiteral("UPDATE VSDMeasure SET NumMotors = 3 WHERE ID = 11"));
    Exec(QStringLiteral("UPDATE Measure SET SavedKWh = 100, Incentive = 8 WHERE ID IN (10, 11)"));
    // The real table is set aside and a view takes its name. The view's condition asks for abs of
    // the smallest 64-bit integer, which has no positive counterpart, so SQLite raises an overflow
    // error. The number is written as a subtraction because its digits alone do not fit a 64-bit
    // integer.
    Exec(QStringLiteral("ALTER TABLE EndUseType RENAME TO EndUseTypeRows"));
    // The rates' table answers every read with an error.
    Exec(QStringLiteral(
        "CREATE VIEW EndUseType AS SELECT * FROM EndUseTypeRows WHERE abs(-9223372036854775807 - 1) >= 0"));
    for (const auto& [form, measure] : {std::pair{"frmHVACClgUnit2", 10}, std::pair{"frmHvacVSD2", 11}}) {
        SCOPED_TRACE(form);
        DialogScript::Instance().AnswerMsgBox(vbOK);
        // The common base class of the two results sheets gives access to SavingsComputed for
        // either of them.
        auto* page = qobject_cast<BuildingResultsSheet*>(Load(QLatin1String(form)));
        ASSERT_NE(page, nullptr);
        page->show();
        page->DoFormDisplay(1, 1, 3, static_cast<qint16>(measure));
        ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
        EXPECT_TRUE(DialogScript::Instance().LastPrompt().contains(QStringLiteral("incentive rate could not be read")))
            << DialogScript::Instance().LastPrompt().toStdString();
        EXPECT_FALSE(page->SavingsComputed());
        // The engine did answer here, so 5,000 kWh was at hand. Energy and incentive are still
        // stored together or not at all, and the old pair remains.
        EXPECT_EQ(Stored(static_cast<qint16>(measure), "SavedKWh"), 100);
        EXPECT_EQ(Stored(static_cast<qint16>(measure), "Incentive"), 8);
        UnloadForm(page);
        ProcessEvents();
        DialogScript::Instance().Reset();

        // Unseen, the recalculation learns of it.
        TakeSavingsNotComputed();
        QPointer<Page> hidden = Load(QLatin1String(form));
        hidden->RecalcSavings(1, 1, 3, static_cast<qint16>(measure), true);
        ProcessEvents();
        const QList<SavingsNotComputed> notes = TakeSavingsNotComputed();
        ASSERT_EQ(notes.size(), 1);
        EXPECT_TRUE(notes[0].reason.contains(QStringLiteral("incentive rate could not be read")));
        EXPECT_EQ(Stored(static_cast<qint16>(measure), "Incentive"), 8);
    }
    // The view has to go first, since the table cannot take its name back while the view holds it.
    Exec(QStringLiteral("DROP VIEW EndUseType"));
    Exec(QStringLiteral("ALTER TABLE EndUseTypeRows RENAME TO EndUseType"));
}

// Leaving by the save question of Main Page (or of closing the window) saves
// what either equipment sheet shows, through the sheet's SaveData.
TEST_F(CoolingUnitTest, TheSaveQuestionOnLeavingSavesTheCoolingUnitSheet)
{
    LeaveWithSaveQuestion("frmHVACClgUnit1", 10);
    EXPECT_EQ(
        Value(QStringLiteral("SELECT Manufacturer FROM HVACDetail WHERE ID = 40"), {}, StoreConnection).toString(),
        QStringLiteral("Kept on leaving "));
}

TEST_F(CoolingUnitTest, TheSaveQuestionOnLeavingSavesTheSupplyFanDriveSheet)
{
    LeaveWithSaveQuestion("frmHvacVSD1", 11);
    EXPECT_EQ(
        Value(QStringLiteral("SELECT Manufacturer FROM VSDMeasure WHERE ID = 11"), {}, StoreConnection).toString(),
        QStringLiteral("Kept on leaving "));
}

// The whole measure through the real engine library: sheet 1, the stored
// rows, the results sheet; its stored figures against a direct call of the engine.
TEST_F(CoolingUnitTest, EndToEndThroughTheRealEngine)
{
    RegisterEngine(VORN_ENGINE_LIBRARY);
    UseFakePage(QStringLiteral("frmBuildingDef1"));
    UseFakePage(QStringLiteral("frmMeasureData1"));
    // The shipped small office, 20,000 ft2, in Sacramento.
    Exec(QStringLiteral("UPDATE BuildingDetail SET BldgType = 1, ConditionedArea = 20000 WHERE ID = 20"));

    PushForm(Load(QStringLiteral("frmMeasureData1")));
    frmHVACClgUnit1* sheet1 = ShowSheet1();
    Box(sheet1, "txtNumberofUnits")->setText(QStringLiteral("4"));
    // Four units of 12.5 tons give the 50 tons used in the direct call below.
    Box(sheet1, "txtSizeTons")->setText(QStringLiteral("12.5"));
    List(sheet1, "cboClgSysType")->setCurrentIndex(0);
    List(sheet1, "cmbEff")->setCurrentIndex(1);
    Box(sheet1, "txtClgUnitEff")->setText(QStringLiteral("12"));
    List(sheet1, "cboEconoCycExist")->setCurrentIndex(2);
    List(sheet1, "cboEconoCycNew")->setCurrentIndex(0);
    // No answer is scripted: the figures and choices the results need are filled in, so OK must go
    // on without a question.
    Press(sheet1, QStringLiteral("cmdOK"));
    ASSERT_EQ(FakeNextPage::opened.size(), 1);

    frmHVACClgUnit2* results = ShowResults();
    ASSERT_TRUE(results->SavingsComputed());

    // The same runs, called directly.
    BuildingRunInputs in;
    // The direct call starts from the rows the sheets have just stored, so a value lost on the way
    // in would be missing from the expected side too. The equipment records below are written out
    // by hand for that reason.
    ASSERT_TRUE(LoadBuildingRunInputs(10, QStringLiteral("HVACMeasure"), in));
    PrototypeBuilding p = ReadPrototypeBuilding(in);
    // The baseline is the fixed DX efficiency, a COP of 2.93, and the proposed units are the
    // entered EER of 12, or 12 / 3.413, about 3.52. The empty braces are the on and off times,
    // which LoadBuildingSchedule fills in.
    HVAC_MODEL base{DX, 2.93, 50, {}, {}};
    HVAC_MODEL prop{DX, 12 / 3.413, 50, {}, {}};
    LoadBuildingSchedule(in, base, prop);
    com::ComPtr<IVorn2K_HVAC> engine;
    ASSERT_EQ(com::CreateInstance(CLSID_Vorn2K_HVAC, IID_IVorn2K_HVAC, engine), S_OK);
    CALC_RESULTS runs[2]{};
    // Run 0 has the existing economizer, none, and run 1 the new one, integrated, matching the two
    // choices made on sheet 1.
    const ECON_TYPE econ[2] = {NONE, INTEGRATED};
    // The economizer belongs to the building's parameters and not to the equipment, so comparing
    // two economizers takes two full runs. Building, baseline and proposed records are all handed
    // over before each calculation.
    for (int r = 0; r < 2; ++r) {
        p.hvac.iEconType = econ[r];
        ASSERT_EQ(engine->lpVtbl->SetBldgParams(engine.Get(), &p.bldg, &p.walls, &p.windows, &p.doors, &p.hvac), S_OK);
        ASSERT_EQ(engine->lpVtbl->SetBaselineParams(engine.Get(), &base), S_OK);
        ASSERT_EQ(engine->lpVtbl->SetProposedParams(engine.Get(), &prop), S_OK);
        ASSERT_EQ(engine->lpVtbl->CalcResults(engine.Get(), &runs[r]), S_OK);
    }
    engine.Reset();
    // The baseline comes from the run with the old economizer and the proposed use from the run
    // with the new one; the other half of each run is not used. Both are rounded to whole kWh
    // before they are subtracted.
    const double baseKWh = std::nearbyint(runs[0].dBaselineKWH);
    const double propKWh = std::nearbyint(runs[1].dProposedKWH);
    ASSERT_GT(baseKWh, propKWh);
    // The kW and hour figures are stored as the engine gives them, so they are compared exactly.
    // Rounding to whole numbers applies to the kWh alone.
    EXPECT_EQ(Stored(10, "BaselineKW"), runs[0].dBaselineKW);
    EXPECT_EQ(Stored(10, "BaselineKWh"), baseKWh);
    EXPECT_EQ(Stored(10, "BaselineHoursFL"), runs[0].dBaselineHourFL);
    EXPECT_EQ(Stored(10, "ProposedKW"), runs[1].dProposedKW);
    EXPECT_EQ(Stored(10, "ProposedKWh"), propKWh);
    EXPECT_EQ(Stored(10, "ProposedHours"), runs[1].dProposedHourMod);
    EXPECT_EQ(Stored(10, "SavedKWh"), baseKWh - propKWh);
    EXPECT_NEAR(Stored(10, "Incentive"), (baseKWh - propKWh) * TestRate(2, 2), 1e-6);
    // Whole kWh, thousands grouped.
    EXPECT_EQ(baseKWh - propKWh, 27225.0);
    EXPECT_EQ(Text(results, "lblSaveKWh"), QStringLiteral("27,225"));
}

// A figure the results need above 0 (the number of cooling units, their size
// and efficiency; the number of supply-fan motors) is missing while it is 0:
// the sheet's OK check names it, and the guided walk says so and asks for it
// again, with the answer given, instead of going on.
TEST_F(CoolingUnitTest, FiguresTheResultsNeedAboveZeroAreMissingWhileTheyAreZero)
{
    UseFakePage(QStringLiteral("frmBuildingDef1"));
    struct Case {
        const char* form;
        qint16 measure;
        const char* missing; // the OK check's list, lists and choices made
        QStringList answers; // the walk's answers to the figures' prompts, in order
        QStringList refused; // the fields named by the walk's refusals
        const char* stored;  // what is stored after the walk
    };
    // The answers come in pairs, a refused one and then an accepted one: "0" then "4", empty then
    // "5", "0.0" then "10". So 0, an empty answer and 0 written with decimals all count as
    // missing.
    const Case cases[] = {
        {"frmHVACClgUnit1",
         10,
         "Number of Units\n\tSize per Unit\n\tEfficiency",
         {"0", "4", "", "5", "0.0", "10"},
         {"Number of Units", "Size per Unit", "Efficiency"},
         "SELECT NumUnits || ' ' || RatedCap || ' ' || Efficiency FROM HVACDetail WHERE ID = 40"},
        {"frmHvacVSD1", 11, "Quantity", {"0", "3"}, {"Quantity"}, "SELECT NumMotors FROM VSDMeasure WHERE ID = 11"},
    };
    const QStringList stored = {QStringLiteral("4 5.0 10.0"), QStringLiteral("3")};
    // Index of the current case's stored row and, once raised, the number of next pages opened so
    // far. The list of opened pages is not cleared between the cases.
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // Size, count and efficiency are 0 while the type, unit and economizer choices keep their
        // values, so the list of missing fields holds the figures alone.
        StoreUnits(0, 0, 0);
        Exec(QStringLiteral("UPDATE VSDMeasure SET NumMotors = 0"));
        // The OK check of the sheet as it shows the zeros.
        EntryMethod = 2;
        DialogScript::Instance().Reset();
        // No keeps the user on the sheet, so the first half opens no next page and does not
        // disturb the count checked at the end.
        DialogScript::Instance().AnswerMsgBox(vbNo);
        Page* page = Load(QLatin1String(c.form));
        page->DoFormDisplay(1, 1, 3, c.measure);
        Press(page, QStringLiteral("cmdOK"));
        ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
        EXPECT_EQ(DialogScript::Instance().LastPrompt(),
                  QStringLiteral("You have not filled in the following required fields:\n\t") + QLatin1String(c.missing)
                      + QStringLiteral("\nWould you like to continue anyway?"));
        EXPECT_TRUE(page->isVisible());
        UnloadAllForms();
        ProcessEvents();

        // The walk over the figures alone.
        Exec(QStringLiteral("DELETE FROM StepByStep WHERE Name NOT IN ('txtNumberofUnits', 'txtSizeTons', "
                            "'txtClgUnitEff', 'txtMotorQuantity') AND FormID IN (SELECT ID FROM Forms WHERE Name = ?)"),
             {QLatin1String(c.form)});
        // The steps of the walk were cut down to the figures, so each prompt that appears belongs
        // to one of the scripted answers.
        EntryMethod = 1;
        DialogScript::Instance().Reset();
        for (const QString& answer : c.answers)
            DialogScript::Instance().AnswerPromptText(answer);
        // Each refusal is a message box of its own and needs an OK before the figure is asked for
        // again.
        for (int i = 0; i < c.refused.size(); ++i)
            DialogScript::Instance().AnswerMsgBox(vbOK);
        if (c.measure == 11)
            DialogScript::Instance().AnswerMsgBox(vbNo); // no motor details: on to the building page
        page = Load(QLatin1String(c.form));
        page->DoFormDisplay(1, 1, 3, c.measure);
        ProcessEvents();
        EntryMethod = 2;
        const auto& prompts = DialogScript::Instance().Prompts();
        // The same number of prompts as answers means that each figure was asked for exactly
        // twice, and that the accepted answer ended the asking.
        ASSERT_EQ(prompts.size(), c.answers.size());
        // Each figure asked again shows the answer refused.
        for (int i = 1; i < prompts.size(); i += 2)
            EXPECT_EQ(prompts[i].defaultText, c.answers[i - 1]) << i;
        QStringList refusals;
        // The drive sheet also asks about motor details, so the refusals are picked out by their
        // wording before they are counted.
        for (const ShownMsgBox& box : DialogScript::Instance().MsgBoxes())
            if (box.prompt.contains(QStringLiteral("must be greater than 0")))
                refusals << box.prompt;
        ASSERT_EQ(refusals.size(), c.refused.size());
        for (int i = 0; i < c.refused.size(); ++i)
            EXPECT_EQ(refusals[i], c.refused[i]
                                       + QStringLiteral(" must be greater than 0: the savings of this "
                                                        "measure cannot be computed without it."));
        // What is stored is the second answer of each pair, so a refused 0 left no trace in the
        // row.
        EXPECT_EQ(Value(QLatin1String(c.stored)).toString(), stored[number++]);
        EXPECT_EQ(FakeNextPage::opened.size(), number) << "on to the building description";
        UnloadAllForms();
        ProcessEvents();
    }
}

} // namespace
