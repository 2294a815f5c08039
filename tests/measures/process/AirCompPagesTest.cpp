// The three sheets of an air compressor measure computed by the estimation
// worksheet, opened on fixture rows as the measure page opens them.
#include "LayoutCheck.h"
#include "PageFixture.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "measures/process/frmCMAirComp1.h"
#include "measures/process/frmCMAirComp2.h"
#include "measures/process/frmCMAirComp3.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Takes an air compressor measure through its three sheets: compressor data, then motor and
// monthly hours, then the results with baseline, saving and incentive. OK on a sheet saves it,
// hides it and opens the next, so the sheets hand data on through the AirCompressorMeasure,
// HoursPerMonth and Measure rows and not directly. SetUp replaces the lookup tables with small
// ones, which makes the expected windows and figures depend on this fixture alone. Tests either
// type everything in or call StoreWorkedMeasure and open the sheet they need. Message and prompt
// answers are queued in DialogScript before the action that asks for them.
class AirCompPagesTest : public PageTest {
protected:
    static constexpr qint16 kMeasure = 1;

    // SetUp calls this virtual function, so a derived fixture changes the program year by
    // overriding it. The year decides whether OK on the results sheet goes on to the peak
    // worksheet.
    virtual qint16 Year() const { return 2003; }

    void SetUp() override
    {
        PageTest::SetUp();
        SetYearValues(Year());
        EntryMethod = 2;
        SubmittalLevel = 2;
        // Taking the notes also empties the list, so notes left by an earlier test cannot turn up
        // in this one.
        TakeSavingsNotComputed();
        Exec(QStringLiteral("DELETE FROM EndUseType WHERE ID = 4"));
        // The incentive checked below is the saving times this 0.08 per kWh.
        Exec(QStringLiteral("INSERT INTO EndUseType (ID, Incentive, IncentiveCalc, IncentiveL, IncentiveCalcL) "
                            "VALUES (4, 0.08, 0.08, 0.08, 0.08)"));
        Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (1, 'Sponsor')"));
        Exec(QStringLiteral("INSERT INTO Project (ID, Name, SponsorID) VALUES (1, 'Plant air', 1)"));
        Exec(QStringLiteral("INSERT INTO Site (ID, Name) VALUES (1, 'Plant 2')"));
        // SavedKWh 11 and Incentive 22 are marker values: where a test still finds them after a
        // calculation or a save, nothing was written.
        Exec(QStringLiteral("INSERT INTO Measure (ID, Name, MeasureTypeID, CalcMethodID, ApproachID, MissingData, "
                            "SavedKWh, Incentive) VALUES (1, 'Compressor', 8, 2, 1, '', 11, 22)"));
        Exec(QStringLiteral("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (1, 1)"));
        // The UPDATE statements in the tests rely on this row being there; without it they would
        // change nothing and raise no error.
        ASSERT_EQ(EnsureAirCompMeasure(kMeasure, 2), kMeasure);
        // Our own types, sizes and library: type 1 rotary (four controls), 3 centrifugal, 4 reciprocating.
        Exec(QStringLiteral("DELETE FROM CompType"));
        // MinHP and MaxHP bound the motor sizes that sheet 2 offers, both ends included: 100 and
        // 250 for type 3.
        Exec(QStringLiteral(
            "INSERT INTO CompType (ID, Description, MinHP, MaxHP) VALUES "
            "(1, 'Rotary Screw', 5, 100), (2, 'Rotary Two-Stage', 50, 100), (3, 'Centrifugal', 100, 250), "
            "(4, 'Reciprocating', 0, 0)"));
        Exec(QStringLiteral("DELETE FROM EPACTEfficiency"));
        // Each size gets a row for either speed, so the size list has to drop duplicates. Only 100
        // hp has 94.5 %, which makes it clear which row sheet 2 has looked up.
        for (double hp : {5.0, 7.5, 10.0, 100.0, 125.0, 200.0, 250.0}) {
            for (int rpm : {1800, 3600})
                Exec(QStringLiteral("INSERT INTO EPACTEfficiency (HP, RPM, Enclosure, Efficiency) VALUES (?, ?, 1, ?)"),
                     {hp, rpm, hp == 100.0 ? 94.5 : 90.0});
        }
        Exec(QStringLiteral("DELETE FROM CompressorLib"));
        // Type 1 has rows at 100, 125 and 150 psig, type 3 at 100 psig alone, and types 2 and 4
        // have none. The rows set both the baseline power and the pressures that the sheets accept
        // without a question.
        Exec(QStringLiteral("INSERT INTO CompressorLib (ID, HP, IDCompType, IDControlType, RatedPressure, "
                            "SpecPackagePower) VALUES (1, 100, 1, 4, 100, 20), (2, 100, 1, 4, 125, 22), "
                            "(3, 100, 1, 4, 150, 24), (4, 100, 3, 4, 100, 18)"));
        DataChanged = false;
    }

    // A stored measure: 500 ACFM at 100 bhp rated 125 psig, load/unload, a
    // 100 hp 1800 rpm TEFC motor of 95 %, 8760 hours at the operating pressure.
    static void StoreWorkedMeasure(float opPressure)
    {
        // The rated pressure stays at 125 psig while the operating pressure comes from the caller,
        // so a test can tell which of the two a sheet uses.
        Exec(QStringLiteral("UPDATE AirCompressorMeasure SET NumUnits = 1, CompType = 1, CompControl = 4, "
                            "CompStorage = 5000, CompPressure = 125, OpPressure = ?, CompAirFlow = 500, CompBHP = 100, "
                            "MotorHP = 100, MotorRPM = 1800, MotorServFactor = 1.15, MotorEncl = 1, MotorNomEff = 95 "
                            "WHERE ID = 1"),
             {double(opPressure)});
        // The hours row has the same ID as the measure. Its months add up to 8,760, a full year of
        // 365 days.
        Exec(QStringLiteral("INSERT INTO HoursPerMonth (ID, January, February, March, April, May, June, July, August, "
                            "September, October, November, December) "
                            "VALUES (1, 744, 672, 744, 720, 744, 720, 744, 744, 720, 744, 720, 744)"));
    }

    // Displays the measure on a loaded form and gives null if the form does not load as T. In
    // guided entry the prompts run inside this call, so their answers must be queued before it.
    template <class T>
    T* Open(const QString& form)
    {
        auto* page = LoadAs<T>(form);
        if (page)
            page->DoFormDisplay(1, 1, 1, kMeasure);
        return page;
    }
    static QLineEdit* Box(QWidget* page, const QString& name) { return Find<QLineEdit>(page, name); }
    static QComboBox* List(QWidget* page, const QString& name) { return Find<QComboBox>(page, name); }
    static QString Shown(QWidget* page, const QString& name) { return Find<QLabel>(page, name)->text(); }
    // Reads from Measure unless another table is named. The measure, its compressor record and its
    // hours all have ID 1, so one WHERE clause serves the three.
    static double Stored(const QString& column, const QString& table = QStringLiteral("Measure"))
    {
        return Value(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table
                     + QStringLiteral(" WHERE ID = 1"))
            .toDouble();
    }
    static QList<ShownMsgBox> Boxes() { return DialogScript::Instance().MsgBoxes(); }
};

TEST_F(AirCompPagesTest, NewMeasureThroughTheThreeSheetsToStoredSavings)
{
    auto* sheet1 = Open<frmCMAirComp1>(QStringLiteral("frmCMAirComp1"));
    ASSERT_NE(sheet1, nullptr);
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(Shown(sheet1, QStringLiteral("lblFormTitle")), QStringLiteral("Air Compressor"));
    EXPECT_EQ(Shown(sheet1, QStringLiteral("lblSheetID")), QStringLiteral("Sheet 1 of 4"));
    EXPECT_EQ(Shown(sheet1, QStringLiteral("lblSiteName")), QStringLiteral("Plant 2"));
    // No type yet: "Load/Unload" alone, taken as the control.
    EXPECT_EQ(List(sheet1, QStringLiteral("cboCompStype"))->currentIndex(), -1);
    EXPECT_EQ(List(sheet1, QStringLiteral("cboModel"))->count(), 1);
    EXPECT_EQ(sheet1->Record().CompControl, 4);

    Box(sheet1, QStringLiteral("txtNumofUnits"))->setText(QStringLiteral("1"));
    Find<QPlainTextEdit>(sheet1, QStringLiteral("txtDescription"))->setPlainText(QStringLiteral("Plant air"));
    // List index 0 is type 1, a rotary type with four control methods. Refilling the control list
    // must keep "Load/Unload" selected, although it moves from the only entry to the fourth.
    List(sheet1, QStringLiteral("cboCompStype"))->setCurrentIndex(0);
    EXPECT_EQ(List(sheet1, QStringLiteral("cboModel"))->count(), 4);
    EXPECT_EQ(List(sheet1, QStringLiteral("cboModel"))->currentText(), QStringLiteral("Load/Unload"));
    Box(sheet1, QStringLiteral("txtStorageSize"))->setText(QStringLiteral("5000"));
    Box(sheet1, QStringLiteral("txtPressure"))->setText(QStringLiteral("125"));
    Box(sheet1, QStringLiteral("txtAirFlow"))->setText(QStringLiteral("500"));
    Box(sheet1, QStringLiteral("txtBHP"))->setText(QStringLiteral("100"));
    // Brake horsepower per 100 ACFM: 100 / 500 x 100 = 20.00.
    EXPECT_EQ(Shown(sheet1, QStringLiteral("lblBHP1")), QStringLiteral("20.00"));
    EXPECT_TRUE(DataChanged);
    Press(sheet1, QStringLiteral("cmdOK"));
    // The operating pressure has no box on this sheet. It follows the rated pressure typed above
    // and is stored by OK.
    EXPECT_EQ(Stored(QStringLiteral("OpPressure"), QStringLiteral("AirCompressorMeasure")), 125.0);

    auto* sheet2 = qobject_cast<frmCMAirComp2*>(FindLoadedForm(QStringLiteral("frmCMAirComp2")));
    ASSERT_NE(sheet2, nullptr);
    EXPECT_TRUE(sheet2->isVisible());
    EXPECT_FALSE(sheet1->isVisible());
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblSheetID")), QStringLiteral("Sheet 2 of 4"));
    // The rated pressure entered on sheet 1 is proposed as the operating pressure.
    EXPECT_EQ(Box(sheet2, QStringLiteral("txtOperPressure"))->text(), QStringLiteral("125"));
    // Three quarters of the 500 ACFM entered on sheet 1.
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblACFM")), QStringLiteral("375"));
    EXPECT_EQ(List(sheet2, QStringLiteral("cboSelSize"))->currentIndex(), -1);
    EXPECT_EQ(List(sheet2, QStringLiteral("cboSelType"))->currentText(), QStringLiteral("ODP"));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblAnnualOper")), QStringLiteral("0"));

    SelectComboItemByText(List(sheet2, QStringLiteral("cboSelSize")), QStringLiteral("100"));
    List(sheet2, QStringLiteral("cboSelSpeed"))->setCurrentIndex(1);
    List(sheet2, QStringLiteral("cboServFactor"))->setCurrentIndex(0);
    List(sheet2, QStringLiteral("cboSelType"))->setCurrentIndex(1);
    // The efficiency is looked up by size, speed and enclosure. The table has rows for enclosure 1
    // only, at 1800 and 3600 rpm, so the choices above are needed before 94.5 can appear.
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblEPACT")), QStringLiteral("94.5"));
    Box(sheet2, QStringLiteral("txtNEMA"))->setText(QStringLiteral("95"));
    const QList<QWidget*> months = sheet2->ArrayElements(QStringLiteral("txtHours"));
    ASSERT_EQ(months.size(), 12);
    // January to December in hours; seven months of 744, four of 720 and one of 672 make 8,760.
    const int hours[] = {744, 672, 744, 720, 744, 720, 744, 744, 720, 744, 720, 744};
    for (int i = 0; i < 12; ++i)
        qobject_cast<QLineEdit*>(months[i])->setText(QString::number(hours[i]));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblAnnualOper")), QStringLiteral("8760"));
    Press(sheet2, QStringLiteral("cmdOK"));

    auto* sheet3 = qobject_cast<frmCMAirComp3*>(FindLoadedForm(QStringLiteral("frmCMAirComp3")));
    ASSERT_NE(sheet3, nullptr);
    EXPECT_TRUE(sheet3->isVisible());
    EXPECT_EQ(Shown(sheet3, QStringLiteral("lblSheetID")), QStringLiteral("Sheet 3 of 4"));
    // At 125 psig the library's 125 psig row is the baseline: 5 x 22 x 0.923.
    EXPECT_EQ(Shown(sheet3, QStringLiteral("lblBaseKW")), QStringLiteral("101.5"));
    EXPECT_EQ(Shown(sheet3, QStringLiteral("lblBaseKWh")), QStringLiteral("889,403"));
    EXPECT_EQ(Shown(sheet3, QStringLiteral("lblHours")), QStringLiteral("8,760"));
    EXPECT_EQ(Shown(sheet3, QStringLiteral("lblUnits")), QStringLiteral("1"));
    EXPECT_EQ(Shown(sheet3, QStringLiteral("lblEPACTEffcy")), QStringLiteral("94.5%"));
    // The results are already in the Measure row once sheet 3 is displayed; no button has been
    // pressed on it yet.
    EXPECT_NEAR(Stored(QStringLiteral("BaselineKW")), 101.53, 0.01);
    EXPECT_NEAR(Stored(QStringLiteral("BaselineKWh")), 889402.8, 1.0);
    // The incentive stored is the one shown, of the whole-kWh saving.
    // 329,460 kWh x $0.08 = $26,356.80.
    EXPECT_EQ(Shown(sheet3, QStringLiteral("lblSaveKWh")), QStringLiteral("329,460"));
    EXPECT_EQ(Shown(sheet3, QStringLiteral("lblIncentive")), QStringLiteral("$26,356.80"));
    // The tolerance admits only the product of the whole number of kWh: a saving off by 0.1 kWh
    // would move the incentive by $0.008.
    EXPECT_NEAR(Stored(QStringLiteral("Incentive")), 26356.8, 1e-9);
    EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(AirCompPagesTest, Sheet1KeepsTheOperatingPressureSheet2Set)
{
    StoreWorkedMeasure(110);
    auto* sheet1 = Open<frmCMAirComp1>(QStringLiteral("frmCMAirComp1"));
    ASSERT_NE(sheet1, nullptr);
    EXPECT_EQ(Box(sheet1, QStringLiteral("txtPressure"))->text(), QStringLiteral("125"));
    // Displaying the sheet fills the rated pressure box with 125, and that must not count as an
    // entry by the user, or the 110 set on sheet 2 would be lost.
    EXPECT_EQ(sheet1->Record().OpPressure, 110.0f);
    Press(sheet1, QStringLiteral("cmdSave"));
    EXPECT_EQ(Stored(QStringLiteral("OpPressure"), QStringLiteral("AirCompressorMeasure")), 110.0);
    EXPECT_FALSE(DataChanged);
    Press(sheet1, QStringLiteral("cmdOK"));
    auto* sheet2 = FindLoadedForm(QStringLiteral("frmCMAirComp2"));
    ASSERT_NE(sheet2, nullptr);
    EXPECT_EQ(Box(sheet2, QStringLiteral("txtOperPressure"))->text(), QStringLiteral("110"));

    // A rated pressure the user enters is proposed again.
    Press(sheet2, QStringLiteral("cmdCancel"));
    // Cancel on sheet 2 goes back to the same sheet 1 page, which is why the old pointer can still
    // be used.
    ASSERT_TRUE(sheet1->isVisible());
    Box(sheet1, QStringLiteral("txtPressure"))->setText(QStringLiteral("130"));
    EXPECT_EQ(sheet1->Record().OpPressure, 130.0f);
}

TEST_F(AirCompPagesTest, StorageWarningAndTypeLists)
{
    auto* sheet1 = Open<frmCMAirComp1>(QStringLiteral("frmCMAirComp1"));
    ASSERT_NE(sheet1, nullptr);
    // Visibility is asked relative to the sheet, so the answer depends on the label's own state
    // and not on whether the window is on screen.
    QWidget* warning = Find<QLabel>(sheet1, QStringLiteral("lblStorageWarning"));
    List(sheet1, QStringLiteral("cboCompStype"))->setCurrentIndex(0);
    SelectComboItemByText(List(sheet1, QStringLiteral("cboModel")), QStringLiteral("Load/Unload"));
    Box(sheet1, QStringLiteral("txtAirFlow"))->setText(QStringLiteral("500"));
    struct Case {
        const char* storage;
        bool shown;
    };
    // At 500 ACFM the limit is 3000, six times the air flow: 2999 is warned about and 3000 is
    // enough.
    for (const Case& c : {Case{"2999", true}, Case{"3000", false}}) {
        Box(sheet1, QStringLiteral("txtStorageSize"))->setText(QString::fromLatin1(c.storage));
        EXPECT_EQ(warning->isVisibleTo(sheet1), c.shown) << c.storage;
    }
    // Another control method of the rotary type: no warning.
    Box(sheet1, QStringLiteral("txtStorageSize"))->setText(QStringLiteral("100"));
    EXPECT_TRUE(warning->isVisibleTo(sheet1));
    // Controls are stored one above their list index, so index 2 becomes control 3. The storage is
    // still 100 here; only the control method switches the warning off.
    List(sheet1, QStringLiteral("cboModel"))->setCurrentIndex(2);
    EXPECT_EQ(sheet1->Record().CompControl, 3);
    EXPECT_FALSE(warning->isVisibleTo(sheet1));
    // A third type offers "Load/Unload" alone; back on a rotary type it stays chosen.
    List(sheet1, QStringLiteral("cboCompStype"))->setCurrentIndex(2);
    EXPECT_EQ(List(sheet1, QStringLiteral("cboModel"))->count(), 1);
    EXPECT_EQ(sheet1->Record().CompControl, 4);
    EXPECT_FALSE(warning->isVisibleTo(sheet1));
    // The warning needs both a rotary type and load/unload. Storage of 100 brings it back as soon
    // as the second rotary type is chosen.
    List(sheet1, QStringLiteral("cboCompStype"))->setCurrentIndex(1);
    EXPECT_EQ(List(sheet1, QStringLiteral("cboModel"))->currentText(), QStringLiteral("Load/Unload"));
    EXPECT_TRUE(warning->isVisibleTo(sheet1));
}

TEST_F(AirCompPagesTest, Sheet1ChecksUnitsAndRatedPressure)
{
    StoreWorkedMeasure(110);
    auto* sheet1 = Open<frmCMAirComp1>(QStringLiteral("frmCMAirComp1"));
    ASSERT_NE(sheet1, nullptr);
    // Empty, zero and a number above 32767 get the same message. The script is reset on each turn
    // so that a count of 1 means one message for this value.
    for (const char* units : {"", "0", "40000"}) {
        DialogScript::Instance().Reset();
        DialogScript::Instance().AnswerMsgBox(vbOK);
        Box(sheet1, QStringLiteral("txtNumofUnits"))->setText(QString::fromLatin1(units));
        Press(sheet1, QStringLiteral("cmdOK"));
        ASSERT_EQ(Boxes().size(), 1) << units;
        EXPECT_EQ(Boxes()[0].prompt,
                  QStringLiteral("You have entered an invalid Number of Units.  Please fix and try again."));
        EXPECT_TRUE(sheet1->isVisible());
    }
    Box(sheet1, QStringLiteral("txtNumofUnits"))->setText(QStringLiteral("2"));
    // Type 1 has library rows for load/unload: its window is 100-200 psig.
    struct Case {
        const char* pressure;
        bool asks;
    };
    // Both ends of the window pass and the next whole number outside it asks. An answer is queued
    // only where a question is expected, and the count of 0 covers the other cases.
    for (const Case& c : {Case{"100", false}, Case{"200", false}, Case{"99", true}, Case{"201", true}}) {
        DialogScript::Instance().Reset();
        if (c.asks)
            DialogScript::Instance().AnswerMsgBox(vbNo);
        Box(sheet1, QStringLiteral("txtPressure"))->setText(QString::fromLatin1(c.pressure));
        Press(sheet1, QStringLiteral("cmdOK"));
        EXPECT_EQ(Boxes().size(), c.asks ? 1 : 0) << c.pressure;
        if (c.asks) {
            EXPECT_TRUE(Boxes()[0].prompt.startsWith(QStringLiteral("Your Pressure is invalid")));
            // Answering No keeps the user on the sheet to correct the pressure.
            EXPECT_TRUE(sheet1->isVisible());
        } else {
            Page* sheet2 = FindLoadedForm(QStringLiteral("frmCMAirComp2"));
            ASSERT_NE(sheet2, nullptr);
            // An accepted pressure has opened sheet 2, so it is cancelled to bring sheet 1 back
            // for the next case.
            Press(sheet2, QStringLiteral("cmdCancel"));
        }
    }
    // Type 4 has no library rows: any pressure passes.
    List(sheet1, QStringLiteral("cboCompStype"))->setCurrentIndex(3);
    DialogScript::Instance().Reset();
    Box(sheet1, QStringLiteral("txtPressure"))->setText(QStringLiteral("20"));
    Press(sheet1, QStringLiteral("cmdOK"));
    EXPECT_TRUE(Boxes().isEmpty());
    EXPECT_NE(FindLoadedForm(QStringLiteral("frmCMAirComp2")), nullptr);
}

TEST_F(AirCompPagesTest, Sheet2SizesChecksAndSave)
{
    StoreWorkedMeasure(110);
    // 7.5 hp lies below the range of type 3, so the stored size is not in the list and must not be
    // added to it.
    Exec(QStringLiteral("UPDATE AirCompressorMeasure SET CompType = 3, MotorHP = 7.5, CompBHP = 75 WHERE ID = 1"));
    auto* sheet2 = Open<frmCMAirComp2>(QStringLiteral("frmCMAirComp2"));
    ASSERT_NE(sheet2, nullptr);
    // Sizes of type 3 (100 to 250 hp) once each, in order.
    QComboBox* sizes = List(sheet2, QStringLiteral("cboSelSize"));
    QStringList listed;
    for (int i = 0; i < sizes->count(); ++i)
        listed << sizes->itemText(i);
    EXPECT_EQ(listed, (QStringList{"100", "125", "200", "250"}));
    auto* caption = qobject_cast<QLabel*>(sheet2->Control(QStringLiteral("Label1_30")));
    ASSERT_NE(caption, nullptr);
    // Above 200 hp the caption changes from the EPACT minimum to the NEMA standard; 200 itself
    // still has the EPACT caption.
    SelectComboItemByText(sizes, QStringLiteral("250"));
    EXPECT_EQ(caption->text(), QStringLiteral("NEMA STD"));
    SelectComboItemByText(sizes, QStringLiteral("200"));
    EXPECT_EQ(caption->text(), QStringLiteral("EPACT Min Effcy"));

    // Sheet 2 writes the compressor fields as it loaded them: the horsepower
    // of sheet 1 is changed there, before the sheet opens again.
    auto reopen = [&](double bhp) {
        // Saving first keeps the size and service factor just picked. Had the horsepower been
        // updated before the save, the sheet would have overwritten it with the value it loaded.
        Press(sheet2, QStringLiteral("cmdSave"));
        Exec(QStringLiteral("UPDATE AirCompressorMeasure SET CompBHP = ? WHERE ID = 1"), {bhp});
        sheet2->DoFormDisplay(1, 1, 1, kMeasure);
    };
    // The horsepower window of 100 hp: 75 to 110 bhp at 1.15.
    SelectComboItemByText(sizes, QStringLiteral("100"));
    SelectComboItemByText(List(sheet2, QStringLiteral("cboServFactor")), QStringLiteral("1.15"));
    // The window runs from 0.75 to 1.1 times the motor size at this service factor, so 110.1 is
    // just above the 110 allowed for 100 hp.
    reopen(110.1);
    EXPECT_EQ(sizes->currentText(), QStringLiteral("100"));
    DialogScript::Instance().Reset();
    // Answers are used in order: No to continuing with this horsepower, then OK to the notice that
    // the figure belongs to the previous page.
    DialogScript::Instance().AnswerMsgBox(vbNo);
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(sheet2, QStringLiteral("cmdOK"));
    ASSERT_EQ(Boxes().size(), 2);
    EXPECT_TRUE(Boxes()[0].prompt.startsWith(QStringLiteral("Your BHP is invalid")));
    EXPECT_TRUE(Boxes()[1].prompt.startsWith(QStringLiteral("Your BHP is on the previous page.")));
    EXPECT_TRUE(sheet2->isVisible());
    // 100 bhp is within the window again. With the bad value left in, OK would ask about the
    // horsepower and the pressure cases below would not see their single message.
    reopen(100);

    // Type 3's operating window is 80-150 psig.
    for (const char* pressure : {"79", "151"}) {
        DialogScript::Instance().Reset();
        DialogScript::Instance().AnswerMsgBox(vbNo);
        Box(sheet2, QStringLiteral("txtOperPressure"))->setText(QString::fromLatin1(pressure));
        Press(sheet2, QStringLiteral("cmdOK"));
        ASSERT_EQ(Boxes().size(), 1) << pressure;
        EXPECT_TRUE(Boxes()[0].prompt.startsWith(QStringLiteral("Your Pressure is invalid based on your Size(HP)")));
    }
    // Save stores the sheet: operating pressure, motor and months; the page stays.
    Box(sheet2, QStringLiteral("txtOperPressure"))->setText(QStringLiteral("150"));
    // Replacing January's 744 with 100 takes 644 off the 8,760 and leaves the 8,116 expected
    // below.
    qobject_cast<QLineEdit*>(sheet2->ArrayElements(QStringLiteral("txtHours"))[0])->setText(QStringLiteral("100"));
    DialogScript::Instance().Reset();
    Press(sheet2, QStringLiteral("cmdSave"));
    EXPECT_TRUE(sheet2->isVisible());
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblAnnualOper")), QStringLiteral("8116"));
    EXPECT_EQ(Stored(QStringLiteral("OpPressure"), QStringLiteral("AirCompressorMeasure")), 150.0);
    EXPECT_EQ(Stored(QStringLiteral("MotorHP"), QStringLiteral("AirCompressorMeasure")), 100.0);
    EXPECT_EQ(Stored(QStringLiteral("January"), QStringLiteral("HoursPerMonth")), 100.0);
}

TEST_F(AirCompPagesTest, FractionalSizeIsListedAndFound)
{
    StoreWorkedMeasure(110);
    Exec(QStringLiteral("UPDATE AirCompressorMeasure SET MotorHP = 7.5 WHERE ID = 1"));
    DataChanged = false;
    auto* sheet2 = Open<frmCMAirComp2>(QStringLiteral("frmCMAirComp2"));
    ASSERT_NE(sheet2, nullptr);
    QComboBox* sizes = List(sheet2, QStringLiteral("cboSelSize"));
    // Type 1 runs from 5 to 100 hp, so the list is 5, 7.5, 10 and 100. The size must be matched as
    // a fraction; rounded to 8 it would be found nowhere.
    EXPECT_EQ(sizes->itemText(1), QStringLiteral("7.5"));
    EXPECT_EQ(sizes->currentText(), QStringLiteral("7.5"));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblEPACT")), QStringLiteral("90"));
    EXPECT_EQ(sheet2->Record().MotorHP, 7.5f);
    // The horsepower window is that of 7.5 hp (5.625 to 8.25 bhp at 1.15), not of 8 hp.
    struct Case {
        double bhp;
        bool asks;
    };
    // 8.3 is the case that tells the two sizes apart: it is above 8.25 for 7.5 hp, but a window
    // for 8 hp would reach 8.8 and let it pass.
    for (const Case& c : {Case{8.2, false}, Case{8.3, true}, Case{5.6, true}}) {
        SCOPED_TRACE(c.bhp);
        Exec(QStringLiteral("UPDATE AirCompressorMeasure SET CompBHP = ? WHERE ID = 1"), {c.bhp});
        sheet2->DoFormDisplay(1, 1, 1, kMeasure);
        DialogScript::Instance().Reset();
        // The No answers whichever message comes first, the horsepower question or the library
        // message. The extra OK is for the notice that follows a refused horsepower.
        DialogScript::Instance().AnswerMsgBox(vbNo);
        if (c.asks)
            DialogScript::Instance().AnswerMsgBox(vbOK);
        Press(sheet2, QStringLiteral("cmdOK"));
        ASSERT_FALSE(Boxes().isEmpty());
        // Without the question OK goes on to the results sheet, whose library has no 8 hp rows.
        EXPECT_EQ(Boxes()[0].prompt.startsWith(QStringLiteral("Your BHP is invalid")), c.asks);
        if (!c.asks) {
            EXPECT_TRUE(Boxes()[0].prompt.contains(QStringLiteral("compressor library")));
            // Closes the results sheet so that sheet 2 can be displayed again with the next
            // horsepower.
            Press(FindLoadedForm(QStringLiteral("frmCMAirComp3")), QStringLiteral("cmdCancel"));
        }
    }
}

TEST_F(AirCompPagesTest, LibraryBaselineByOperatingPressure)
{
    StoreWorkedMeasure(125);
    struct Case {
        float op;
        bool found;
        double kw;
    };
    // 110 and 112.5 lie between library rows, and the baseline does not simply rise with pressure:
    // 97.30 kW at 110 psig but 95.90 at 112.5. 90 is below the lowest row and 160 above the
    // highest, so neither finds a baseline.
    for (const Case& c : {Case{125, true, 101.53}, Case{110, true, 97.30}, Case{112.5, true, 95.90}, Case{90, false, 0},
                          Case{160, false, 0}}) {
        SCOPED_TRACE(c.op);
        Exec(QStringLiteral("UPDATE AirCompressorMeasure SET OpPressure = ? WHERE ID = 1"), {double(c.op)});
        // Puts the markers back before each case, since a case that finds a baseline overwrites
        // them.
        Exec(QStringLiteral("UPDATE Measure SET BaselineKW = 7, SavedKWh = 11, Incentive = 22 WHERE ID = 1"));
        Page* page = Load(QStringLiteral("frmCMAirComp3"));
        ASSERT_NE(page, nullptr);
        // Calculates on a page that is loaded but not displayed. The outcome goes to the database
        // or into a note, without a message box, and the page is gone once pending events have
        // run.
        page->RecalcSavings(1, 1, 1, kMeasure, true);
        ProcessEvents();
        EXPECT_EQ(FindLoadedForm(QStringLiteral("frmCMAirComp3")), nullptr);
        // A single note per failed case shows that taking them clears the list, as 160 psig comes
        // right after 90. The stored baseline of 7 does not satisfy the completeness check made
        // next.
        const QList<SavingsNotComputed> notes = TakeSavingsNotComputed();
        // The completeness check lists the measure while it has no baseline.
        EXPECT_EQ(GetMissingData(kMeasure, 5).contains(QStringLiteral("frmCMAirComp3,")), !c.found);
        if (c.found) {
            EXPECT_TRUE(notes.isEmpty());
            EXPECT_NEAR(Stored(QStringLiteral("BaselineKW")), c.kw, 0.01);
            EXPECT_NEAR(Stored(QStringLiteral("BaselineKWh")), c.kw * 8760, 0.01 * 8760);
        } else {
            ASSERT_EQ(notes.size(), 1);
            EXPECT_TRUE(notes[0].reason.contains(QStringLiteral("compressor library")));
            EXPECT_EQ(Stored(QStringLiteral("BaselineKW")), 7.0);
            EXPECT_EQ(Stored(QStringLiteral("SavedKWh")), 11.0);
            EXPECT_EQ(Stored(QStringLiteral("Incentive")), 22.0);
        }
    }
    EXPECT_TRUE(Boxes().isEmpty());

    // Shown, the sheet says why, keeps the worksheet and stores nothing.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    // Uses the 160 psig that the last case of the loop left in the database, so that case has to
    // stay last.
    auto* sheet3 = Open<frmCMAirComp3>(QStringLiteral("frmCMAirComp3"));
    ASSERT_NE(sheet3, nullptr);
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_TRUE(Boxes()[0].prompt.contains(QStringLiteral("160 psig")));
    EXPECT_TRUE(Find<QLabel>(sheet3, QStringLiteral("lblLibraryNote"))->isVisibleTo(sheet3));
    EXPECT_EQ(Shown(sheet3, QStringLiteral("lblBaseKW")), QString());
    // The proposed side comes from the entered data, 100 bhp over 500 ACFM, so it is shown even
    // without a library row.
    EXPECT_EQ(Shown(sheet3, QStringLiteral("lblProp1")), QStringLiteral("20.0"));
    Press(sheet3, QStringLiteral("cmdSave"));
    EXPECT_EQ(Stored(QStringLiteral("Incentive")), 22.0);
}

TEST_F(AirCompPagesTest, ResultsSheetWorksheetAndOK)
{
    StoreWorkedMeasure(110);
    // With two units, a figure per unit differs from a total, so a missing or doubled
    // multiplication shows up.
    Exec(QStringLiteral("UPDATE AirCompressorMeasure SET NumUnits = 2 WHERE ID = 1"));
    auto* sheet3 = Open<frmCMAirComp3>(QStringLiteral("frmCMAirComp3"));
    ASSERT_NE(sheet3, nullptr);
    // The worksheet per unit; totals of both units.
    EXPECT_EQ(Shown(sheet3, QStringLiteral("lblBase1")), QStringLiteral("24.0"));
    // The worksheet columns lead to an average of 69.1 kW for the base and 59.6 kW for the
    // proposed compressor, and their difference is the 9.5 kW checked below.
    EXPECT_EQ(Shown(sheet3, QStringLiteral("lblBase2")), QStringLiteral("25.3"));
    EXPECT_EQ(Shown(sheet3, QStringLiteral("lblBase4")), QStringLiteral("375.0"));
    EXPECT_EQ(Shown(sheet3, QStringLiteral("lblBase5")), QStringLiteral("69.1"));
    EXPECT_EQ(Shown(sheet3, QStringLiteral("lblProp2")), QStringLiteral("18.7"));
    EXPECT_EQ(Shown(sheet3, QStringLiteral("lblProp5")), QStringLiteral("59.6"));
    EXPECT_EQ(Shown(sheet3, QStringLiteral("lblProp8")), QStringLiteral("125"));
    EXPECT_EQ(Shown(sheet3, QStringLiteral("lblOperPress")), QStringLiteral("110"));
    EXPECT_EQ(Shown(sheet3, QStringLiteral("lblMotorEffcy")), QStringLiteral("95.0%"));
    EXPECT_EQ(Shown(sheet3, QStringLiteral("lblUnits2")), QStringLiteral("2"));
    // The average kW of one unit, the energy of both.
    EXPECT_EQ(Shown(sheet3, QStringLiteral("lblAvgkW")), QStringLiteral("9.5"));
    // 605,568 and 522,439 kWh are 8,760 hours at the unrounded averages of one unit, about 69.13
    // and 59.64 kW. The difference of 83,129 is doubled for two units, and the tolerance of 20
    // covers rounding on the way.
    EXPECT_NEAR(SafeCDbl(Shown(sheet3, QStringLiteral("lblAnnEnergy"))), 2 * (605568 - 522439), 20);
    EXPECT_NEAR(Stored(QStringLiteral("BaselineKW")), 2 * 97.30, 0.02);
    EXPECT_NEAR(Stored(QStringLiteral("ProposedKW")), 2 * 59.64, 0.02);
    EXPECT_EQ(Stored(QStringLiteral("BaselineHours")), 8760.0);

    SubmittalLevel = 2;
    // In the 2003 program year OK ends the wizard without the peak worksheet; the 2001 fixture
    // below checks the opposite.
    Press(sheet3, QStringLiteral("cmdOK"));
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmPeak")), nullptr);
}

// A plant of many large compressors: every figure of the results sheet shows
// whole, none loses its leading digits to a narrow box.
TEST_F(AirCompPagesTest, ResultsSheetShowsLargeFiguresWhole)
{
    StoreWorkedMeasure(110);
    Exec(QStringLiteral("UPDATE AirCompressorMeasure SET NumUnits = 40 WHERE ID = 1"));
    auto* sheet3 = Open<frmCMAirComp3>(QStringLiteral("frmCMAirComp3"));
    ASSERT_NE(sheet3, nullptr);
    // Makes sure that the figures really are long before the layout is judged. 83,129 kWh per unit
    // times 40 is about 3.3 million.
    ASSERT_GT(SafeCDbl(Shown(sheet3, QStringLiteral("lblAnnEnergy"))), 1000000.0);
    // The layout is checked on a page that has been shown and has handled its pending events, so
    // that sizes and positions are final.
    sheet3->show();
    ProcessEvents();
    const QList<LayoutFault> faults = CheckLayout(sheet3);
    EXPECT_TRUE(faults.isEmpty()) << DescribeLayoutFaults(sheet3->FormName(), faults).toStdString();
}

TEST_F(AirCompPagesTest, GuidedEntryWalksSheet1AndPressesOK)
{
    // Method 1 starts the guided prompts as soon as the sheet is displayed, so it is set, and the
    // answers are queued, before Open.
    EntryMethod = 1;
    DialogScript& script = DialogScript::Instance();
    // One answer for each prompt of sheet 1, in the order in which the walk visits the boxes. List
    // choices are answered by their text. With the cancelled prompt of sheet 2 that makes 11.
    for (const char* answer :
         {"2", "Plant air", "Acme", "R-100", "Rotary Screw", "Load/Unload", "5000", "125", "500", "100"})
        script.AnswerPromptText(QString::fromLatin1(answer));
    script.CancelPrompt(); // the first prompt of sheet 2 ends its walk
    auto* sheet1 = Open<frmCMAirComp1>(QStringLiteral("frmCMAirComp1"));
    ASSERT_NE(sheet1, nullptr);
    EXPECT_EQ(script.Prompts().size(), 11);
    EXPECT_TRUE(Boxes().isEmpty());
    Page* sheet2 = FindLoadedForm(QStringLiteral("frmCMAirComp2"));
    ASSERT_NE(sheet2, nullptr);
    EXPECT_TRUE(sheet2->isVisible());
    // The walk presses OK by itself at its end, so the answers are in the database although the
    // test presses no button.
    EXPECT_EQ(Stored(QStringLiteral("NumUnits"), QStringLiteral("AirCompressorMeasure")), 2.0);
    EXPECT_EQ(Stored(QStringLiteral("CompControl"), QStringLiteral("AirCompressorMeasure")), 4.0);
    EXPECT_EQ(Stored(QStringLiteral("OpPressure"), QStringLiteral("AirCompressorMeasure")), 125.0);
    EXPECT_EQ(Box(sheet2, QStringLiteral("txtOperPressure"))->text(), QStringLiteral("125"));
    // Sheet 1 is complete and has left the list of missing data; sheet 2, whose walk was
    // cancelled, is the only one named.
    EXPECT_EQ(GetMissingData(kMeasure, 5), QStringLiteral("frmCMAirComp2,"));
}

TEST_F(AirCompPagesTest, GuidedEntryShowsTheSavingsAndGoesOn)
{
    StoreWorkedMeasure(125);
    // The measure page the wizard was opened from waits on the stack.
    FakePages fakes({QStringLiteral("frmMeasureData1")});
    Page* measurePage = Load(QStringLiteral("frmMeasureData1"));
    ASSERT_NE(measurePage, nullptr);
    // The end of the wizard shows the page on top of the stack, so the measure page must be pushed
    // before sheet 3 opens.
    PushForm(measurePage);
    EntryMethod = 1;
    // Answers the savings message. Guided entry then presses OK on the results sheet, all within
    // Open.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    auto* sheet3 = Open<frmCMAirComp3>(QStringLiteral("frmCMAirComp3"));
    ASSERT_NE(sheet3, nullptr);
    ASSERT_EQ(Boxes().size(), 1);
    // The figures are not compared, only the text around them.
    EXPECT_TRUE(Boxes()[0].prompt.startsWith(QStringLiteral("Your total estimated savings and incentive are:\n\t")));
    EXPECT_TRUE(Boxes()[0].prompt.endsWith(QStringLiteral("\n\nPress OK to continue.")));
    EXPECT_TRUE(Boxes()[0].prompt.contains(QStringLiteral(" kWh/year")));
    // OK ended the wizard: back on the measure page, the sheet unloaded.
    ProcessEvents();
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmCMAirComp3")), nullptr);
    EXPECT_TRUE(measurePage->isVisible());
    // Unloads the measure page while the fake registration is still in scope.
    UnloadAllForms();
    ProcessEvents();
}

// Runs on the same rows as its base class, but SetUp picks up the year 2001 from the override.
class AirCompPages2001Test : public AirCompPagesTest {
protected:
    qint16 Year() const override { return 2001; }
};

TEST_F(AirCompPages2001Test, OKGoesOnToThePeakWorksheet)
{
    StoreWorkedMeasure(110);
    auto* sheet3 = Open<frmCMAirComp3>(QStringLiteral("frmCMAirComp3"));
    ASSERT_NE(sheet3, nullptr);
    // In this year OK hides the results sheet and opens frmPeak in its place; the results sheet is
    // not the end of the wizard.
    Press(sheet3, QStringLiteral("cmdOK"));
    Page* peak = FindLoadedForm(QStringLiteral("frmPeak"));
    ASSERT_NE(peak, nullptr);
    EXPECT_TRUE(peak->isVisible());
    EXPECT_FALSE(sheet3->isVisible());
}

} // namespace

namespace {

// Checks the rows of the Forms and StepByStep tables against the real pages: a guided step names
// its control as text, so a renamed control would otherwise be noticed only while the prompts run.
// It adds nothing to the base fixture because the rows it reads are not test data of its own.
class ProcessFormsRowsTest : public PageTest {};

TEST_F(ProcessFormsRowsTest, GuidedRowsNameControlsOfTheirPages)
{
    SetYearValues(2001);
    for (const char* form : {"frmCMAirComp1", "frmCMAirComp2", "frmCMAirComp3", "frmCSAirComp1", "frmCSAirComp2",
                             "frmCSDairyPumps1", "frmCSDairyPumps2", "frmInjMolder1", "frmInjMolder2"}) {
        SCOPED_TRACE(form);
        Page* page = Load(QString::fromLatin1(form));
        ASSERT_NE(page, nullptr);
        // Each form also needs a help reference in its Forms row.
        EXPECT_FALSE(Value(QStringLiteral("SELECT HelpRef FROM Forms WHERE Name = ?"), {QString::fromLatin1(form)})
                         .toString()
                         .isEmpty());
        ado::Recordset rs;
        // Selects the control names of this form's steps by joining on the form id; the form name
        // is passed as a parameter.
        rs.Open(QStringLiteral("SELECT s.Name FROM StepByStep s, Forms f WHERE s.FormID = f.ID AND f.Name = ?"),
                WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {QString::fromLatin1(form)});
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString name = rs.Fields(0).Value().toString();
            // A step may name a single control or a whole control array, such as the twelve month
            // boxes, so either lookup is enough.
            EXPECT_TRUE(page->Control(name) || !page->ArrayElements(name).isEmpty()) << name.toStdString();
        }
        rs.Close();
    }
}

} // namespace
