// The two sheets of an air compressor measure computed by reference tables.
#include "PageFixture.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "measures/process/frmCSAirComp1.h"
#include "measures/process/frmCSAirComp2.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Runs the sheets against a small database with round figures, so that each expected number can be
// worked out by hand. The tests either fill in sheet 1 as a user would or write the record with
// StoreRecord and go straight to sheet 2. Both ways end in checks of the labels shown and the
// columns stored.
class CSAirCompPagesTest : public PageTest {
protected:
    static constexpr qint16 kMeasure = 1;

    // The program year that SetUp applies. It decides where OK on sheet 2 leads, so a derived
    // fixture can test another year by overriding it.
    virtual qint16 Year() const { return 2001; }

    void SetUp() override
    {
        PageTest::SetUp();
        SetYearValues(Year());
        EntryMethod = 2;
        SubmittalLevel = 2;
        // Taking the notes also empties the list, so whatever an earlier test left behind is not
        // counted in this one.
        TakeSavingsNotComputed();
        // One rate of 0.05 per kWh in all four columns, so the expected incentives do not depend
        // on which of them is read.
        Exec(QStringLiteral("DELETE FROM EndUseType WHERE ID = 4"));
        Exec(QStringLiteral("INSERT INTO EndUseType (ID, Incentive, IncentiveCalc, IncentiveL, IncentiveCalcL) "
                            "VALUES (4, 0.05, 0.05, 0.05, 0.05)"));
        Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (1, 'Sponsor')"));
        Exec(QStringLiteral("INSERT INTO Project (ID, Name, SponsorID) VALUES (1, 'Plant air', 1)"));
        Exec(QStringLiteral("INSERT INTO Site (ID, Name) VALUES (1, 'Plant 2')"));
        // The 11 and 22 are markers: as long as they are still there, no calculation has stored
        // its savings.
        Exec(QStringLiteral("INSERT INTO Measure (ID, Name, MeasureTypeID, CalcMethodID, ApproachID, MissingData, "
                            "SavedKWh, Incentive) VALUES (1, 'Compressors', 8, 1, 1, '', 11, 22)"));
        Exec(QStringLiteral("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (1, 1)"));
        // Creates the compressor row that StoreRecord later updates. The ID has to be kMeasure
        // because the SQL in this fixture addresses row 1 directly.
        ASSERT_EQ(EnsureAirCompMeasure(kMeasure, 1), kMeasure);
        // Our own types and tables: two rotary types with pressure columns, a reciprocating one without.
        Exec(QStringLiteral("DELETE FROM CompType"));
        // sTable names the table with a type's figures, and bCSUsesPressure tells whether its
        // columns are split by pressure. Types 1 and 2 share one table, so switching between them
        // keeps the same sizes.
        Exec(QStringLiteral("INSERT INTO CompType (ID, Description, MinHP, MaxHP, MinPressure, MaxPressure, "
                            "bCSUsesPressure, sTable) VALUES (1, 'Rotary', 10, 100, 100, 200, 1, 'CSTestRotary'), "
                            "(2, 'Rotary Two-Stage', 10, 100, 100, 200, 1, 'CSTestRotary'), "
                            "(3, 'Reciprocating', 10, 100, 80, 125, 0, 'CSTestRecip')"));
        // A column name joins the control, the base or proposed unit and, for types that use
        // pressure, the pressure. Control 4 at 100 psig reads LdUn_Base_100 and LdUn_Prop_100.
        Exec(QStringLiteral("CREATE TABLE CSTestRotary (ID LONG, MotorSize SHORT, Geo_Base_100 DOUBLE, "
                            "Geo_Base_150 DOUBLE, LdUn_Base_100 DOUBLE, LdUn_Base_150 DOUBLE, Geo_Prop_100 DOUBLE, "
                            "Geo_Prop_150 DOUBLE, LdUn_Prop_100 DOUBLE, LdUn_Prop_150 DOUBLE)"));
        Exec(QStringLiteral("INSERT INTO CSTestRotary VALUES (1, 25, 20, 22, 21, 23, 15, 16, 17, 18), "
                            "(2, 50, 50, 55, 52, 57, 40, 44, 41, 45)"));
        Exec(QStringLiteral("CREATE TABLE CSTestRecip (ID LONG, MotorSize SHORT, LdUn_Base DOUBLE, LdUn_Prop DOUBLE)"));
        // Figures per unit by motor size. The 40 hp row has a proposed unit that draws more than
        // the baseline, for the test of a loss. There is no 35 hp row, which the test of missing
        // rows depends on.
        Exec(QStringLiteral("INSERT INTO CSTestRecip VALUES (1, 20, 10, 9), (2, 30, 50, 40), (3, 40, 1, 1.4)"));
        Exec(QStringLiteral("DELETE FROM AnnOpHours"));
        // The ID is the number stored as NumShifts: 10 stands for 4000 hours and 11 for 1234.56.
        // No row has ID 0.
        Exec(QStringLiteral("INSERT INTO AnnOpHours (ID, AnnOpHours) VALUES (10, 4000), (11, 1234.56)"));
        // Cleared last, so that a true value later on comes from the sheet under test.
        DataChanged = false;
    }

    // Writes the inputs straight to the record, past the checks of sheet 1, so a test can also
    // store combinations the sheet would not offer, such as a size without a table row.
    static void StoreRecord(qint16 units, qint16 type, qint16 control, float hp, float pressure, qint16 shifts)
    {
        Exec(QStringLiteral("UPDATE AirCompressorMeasure SET NumUnits = ?, CompType = ?, CompControl = ?, MotorHP = ?, "
                            "OpPressure = ?, NumShifts = ? WHERE ID = 1"),
             {units, type, control, double(hp), double(pressure), shifts});
    }

    // Loads the form and shows the test measure on it. The result is null if the form could not be
    // loaded as T, so callers assert on it before use.
    template <class T>
    T* Open(const QString& form)
    {
        auto* page = LoadAs<T>(form);
        if (page)
            page->DoFormDisplay(1, 1, 1, kMeasure);
        return page;
    }
    static QComboBox* List(QWidget* page, const QString& name) { return Find<QComboBox>(page, name); }
    static QLineEdit* Box(QWidget* page, const QString& name) { return Find<QLineEdit>(page, name); }
    static QString Shown(QWidget* page, const QString& name) { return Find<QLabel>(page, name)->text(); }
    // The column and table names are joined into the SQL because placeholders can stand for values
    // only. The measure and its compressor row both have ID 1, so one condition serves for both
    // tables. A missing row or a null reads as 0.
    static double Stored(const QString& column, const QString& table = QStringLiteral("Measure"))
    {
        return Value(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table
                     + QStringLiteral(" WHERE ID = 1"))
            .toDouble();
    }
    static QList<ShownMsgBox> Boxes() { return DialogScript::Instance().MsgBoxes(); }
};

TEST_F(CSAirCompPagesTest, ThroughBothSheetsToStoredSavings)
{
    auto* sheet1 = Open<frmCSAirComp1>(QStringLiteral("frmCSAirComp1"));
    ASSERT_NE(sheet1, nullptr);
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(Shown(sheet1, QStringLiteral("lblSheetID")), QStringLiteral("Sheet 1 of 3"));
    EXPECT_EQ(Shown(sheet1, QStringLiteral("lblMeasureName")), QStringLiteral("Compressors"));
    Box(sheet1, QStringLiteral("txtNumUnits"))->setText(QStringLiteral("3"));
    // Position 2 is type 3, the reciprocating one. It has one control, and its sizes come from the
    // three rows of its own table.
    List(sheet1, QStringLiteral("cboCompStype"))->setCurrentIndex(2);
    EXPECT_EQ(List(sheet1, QStringLiteral("cboModel"))->currentText(), QStringLiteral("Load/Unload"));
    QComboBox* sizes = List(sheet1, QStringLiteral("cmbSelSize"));
    ASSERT_EQ(sizes->count(), 3);
    SelectComboItemByText(sizes, QStringLiteral("30"));
    Box(sheet1, QStringLiteral("txtPressure"))->setText(QStringLiteral("100"));
    // List position 9 is stored as shift number 10, whose row gives 4000 hours.
    List(sheet1, QStringLiteral("cmbShifts"))->setCurrentIndex(9);
    EXPECT_EQ(Shown(sheet1, QStringLiteral("lblHours")), QStringLiteral("4,000"));
    EXPECT_TRUE(DataChanged);
    Press(sheet1, QStringLiteral("cmdOK"));
    // The list has a single entry at position 0, yet 4 is stored: the number belongs to the
    // Load/Unload method and not to its place in this shortened list.
    EXPECT_EQ(Stored(QStringLiteral("CompControl"), QStringLiteral("AirCompressorMeasure")), 4.0);
    EXPECT_EQ(Stored(QStringLiteral("NumShifts"), QStringLiteral("AirCompressorMeasure")), 10.0);

    auto* sheet2 = qobject_cast<frmCSAirComp2*>(FindLoadedForm(QStringLiteral("frmCSAirComp2")));
    ASSERT_NE(sheet2, nullptr);
    EXPECT_TRUE(sheet2->isVisible());
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblSheetID")), QStringLiteral("Sheet 2 of 3"));
    // Three 30 hp units: 3 x 50 = 150 kW and 3 x 40 = 120 kW. Over 4000 hours that is 600,000 and
    // 480,000 kWh, a saving of 120,000 kWh, and at 0.05 an incentive of $6,000.
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblBaseKW")), QStringLiteral("150.0"));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblBaseKWh")), QStringLiteral("600,000.0"));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblPropKW")), QStringLiteral("120.0"));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblPropKWh")), QStringLiteral("480,000.0"));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblSaveKW")), QStringLiteral("30.0"));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblSaveKWh")), QStringLiteral("120,000.0"));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblHours")), QStringLiteral("4,000"));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblIncentive")), QStringLiteral("$6,000.00"));
    // The savings are already stored when the sheet is displayed; no button has been pressed on it
    // yet.
    EXPECT_EQ(Stored(QStringLiteral("Incentive")), 6000.0);
    EXPECT_EQ(Stored(QStringLiteral("SavedKWh")), 120000.0);
    EXPECT_EQ(Stored(QStringLiteral("BaselineHours")), 4000.0);

    // In 2001 OK goes on to the peak demand worksheet.
    Press(sheet2, QStringLiteral("cmdOK"));
    Page* peak = FindLoadedForm(QStringLiteral("frmPeak"));
    ASSERT_NE(peak, nullptr);
    EXPECT_TRUE(peak->isVisible());
    EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(CSAirCompPagesTest, IncentiveOfTheShownKWhAndLosses)
{
    // 1 unit of 1 kW saved over 1,234.56 hours: 1,234.6 kWh shown, the incentive of that.
    StoreRecord(1, 1, 4, 25, 100, 11);
    // Makes the unit difference exactly 1 kW, so that the saved kWh equals the hours.
    Exec(QStringLiteral("UPDATE CSTestRotary SET LdUn_Base_100 = 21, LdUn_Prop_100 = 20 WHERE MotorSize = 25"));
    Page* page = Load(QStringLiteral("frmCSAirComp2"));
    ASSERT_NE(page, nullptr);
    // Recalculates without displaying the sheet, which then unloads itself. Once the events have
    // run the form is gone, so page must not be used after this.
    page->RecalcSavings(1, 1, 1, kMeasure, true);
    ProcessEvents();
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmCSAirComp2")), nullptr);
    // 1,234.6 x 0.05 = 61.73, whereas the exact hours would give 61.728. The saved kWh itself is
    // stored without rounding.
    EXPECT_NEAR(Stored(QStringLiteral("Incentive")), 61.73, 1e-9);
    EXPECT_NEAR(Stored(QStringLiteral("SavedKWh")), 1234.56, 1e-6);

    // A proposed unit above the baseline: a negative saving and incentive, shown and stored.
    StoreRecord(2, 3, 4, 40, 100, 10);
    auto* sheet2 = Open<frmCSAirComp2>(QStringLiteral("frmCSAirComp2"));
    ASSERT_NE(sheet2, nullptr);
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblSaveKW")), QStringLiteral("-0.8"));
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblSaveKWh")), QStringLiteral("-3,200.0"));
    EXPECT_TRUE(Shown(sheet2, QStringLiteral("lblIncentive")).startsWith(QLatin1Char('-')));
    EXPECT_NEAR(Stored(QStringLiteral("Incentive")), -160.0, 1e-9);
}

TEST_F(CSAirCompPagesTest, MissingReferenceRowsStoreNothing)
{
    // The size has no row of the table, the shifts no hours: nothing is computed or stored.
    struct Case {
        float hp;
        qint16 shifts;
        const char* reason;
    };
    // Each case breaks one lookup and leaves the other intact: 35 hp fails in the size table, 0
    // shifts in the hours table. The note has to name the value that was not found.
    for (const Case& c : {Case{35, 10, "35 hp"}, Case{30, 0, "0 shifts"}}) {
        SCOPED_TRACE(c.reason);
        StoreRecord(3, 3, 4, c.hp, 100, c.shifts);
        Page* page = Load(QStringLiteral("frmCSAirComp2"));
        ASSERT_NE(page, nullptr);
        page->RecalcSavings(1, 1, 1, kMeasure, true);
        ProcessEvents();
        // Exactly one note per recalculation. Taking it empties the list again, which keeps the
        // count right in the second round.
        const QList<SavingsNotComputed> notes = TakeSavingsNotComputed();
        ASSERT_EQ(notes.size(), 1);
        EXPECT_TRUE(notes[0].reason.contains(QString::fromLatin1(c.reason))) << notes[0].reason.toStdString();
        EXPECT_EQ(Stored(QStringLiteral("SavedKWh")), 11.0);
        EXPECT_EQ(Stored(QStringLiteral("Incentive")), 22.0);
    }
    // A measure computed before a missing one leaves nothing behind on the same page.
    StoreRecord(3, 3, 4, 30, 100, 10);
    auto* sheet2 = Open<frmCSAirComp2>(QStringLiteral("frmCSAirComp2"));
    ASSERT_NE(sheet2, nullptr);
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblBaseKW")), QStringLiteral("150.0"));
    StoreRecord(3, 3, 4, 35, 100, 10);
    // Displaying the valid measure has stored its own savings, so the markers are put back before
    // the failing calculation.
    Exec(QStringLiteral("UPDATE Measure SET SavedKWh = 11, Incentive = 22 WHERE ID = 1"));
    // A displayed sheet reports the missing row in a message box, so an answer has to be waiting
    // before the display.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    sheet2->DoFormDisplay(1, 1, 1, kMeasure);
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_EQ(Shown(sheet2, QStringLiteral("lblBaseKW")), QString());
    // The page held valid results a moment ago. Saving now must not write them to the measure, so
    // the marker has to survive.
    Press(sheet2, QStringLiteral("cmdSave"));
    EXPECT_EQ(Stored(QStringLiteral("Incentive")), 22.0);
}

TEST_F(CSAirCompPagesTest, Sheet1ChecksAndLists)
{
    StoreRecord(2, 1, 3, 50, 150, 10);
    auto* sheet1 = Open<frmCSAirComp1>(QStringLiteral("frmCSAirComp1"));
    ASSERT_NE(sheet1, nullptr);
    EXPECT_EQ(List(sheet1, QStringLiteral("cboModel"))->currentText(),
              QStringLiteral("Variable displacement with unloading"));
    EXPECT_EQ(List(sheet1, QStringLiteral("cmbSelSize"))->currentText(), QStringLiteral("50"));
    EXPECT_EQ(Box(sheet1, QStringLiteral("txtPressure"))->text(), QStringLiteral("150"));
    // Another control chosen, then a type change: the stored control is chosen again.
    List(sheet1, QStringLiteral("cboModel"))->setCurrentIndex(0);
    List(sheet1, QStringLiteral("cboCompStype"))->setCurrentIndex(1);
    EXPECT_EQ(List(sheet1, QStringLiteral("cboModel"))->currentText(),
              QStringLiteral("Variable displacement with unloading"));
    // The size list keeps its position, not its size.
    List(sheet1, QStringLiteral("cboCompStype"))->setCurrentIndex(2);
    EXPECT_EQ(List(sheet1, QStringLiteral("cmbSelSize"))->currentText(), QStringLiteral("30"));
    EXPECT_EQ(List(sheet1, QStringLiteral("cboModel"))->count(), 1);

    struct Case {
        const char* units;
        const char* message;
    };
    for (const Case& c : {Case{"", "Invalid input, Number of Units must be 1 or greater."},
                          Case{"0", "Invalid input, Number of Units must be 1 or greater."}}) {
        // Resetting also clears the recorded boxes, so the count and Boxes()[0] refer to the press
        // that follows.
        DialogScript::Instance().Reset();
        DialogScript::Instance().AnswerMsgBox(vbOK);
        Box(sheet1, QStringLiteral("txtNumUnits"))->setText(QString::fromLatin1(c.units));
        Press(sheet1, QStringLiteral("cmdOK"));
        ASSERT_EQ(Boxes().size(), 1);
        EXPECT_EQ(Boxes()[0].prompt, QString::fromLatin1(c.message));
    }
    Box(sheet1, QStringLiteral("txtNumUnits"))->setText(QStringLiteral("2"));
    DialogScript::Instance().Reset();
    DialogScript::Instance().AnswerMsgBox(vbOK);
    // Clears the type while the number of units is valid again, so the check of required fields is
    // reached and names only the type.
    List(sheet1, QStringLiteral("cboCompStype"))->setCurrentIndex(-1);
    Press(sheet1, QStringLiteral("cmdOK"));
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_EQ(Boxes()[0].prompt,
              QStringLiteral("You have not filled in the following required fields \r\n  Compressor Type."));

    // Type 3's range is 80-125 psig: its bounds pass, 125.5 asks.
    List(sheet1, QStringLiteral("cboCompStype"))->setCurrentIndex(2);
    List(sheet1, QStringLiteral("cmbSelSize"))->setCurrentIndex(1);
    for (const char* pressure : {"80", "125", "125.5"}) {
        DialogScript::Instance().Reset();
        // Only the value outside the range gets a scripted answer. The two bounds must bring up no
        // box at all and lead on to sheet 2.
        const bool asks = QByteArray(pressure) == "125.5";
        if (asks)
            DialogScript::Instance().AnswerMsgBox(vbNo);
        Box(sheet1, QStringLiteral("txtPressure"))->setText(QString::fromLatin1(pressure));
        Press(sheet1, QStringLiteral("cmdOK"));
        EXPECT_EQ(Boxes().size(), asks ? 1 : 0) << pressure;
        if (!asks) {
            Page* sheet2 = FindLoadedForm(QStringLiteral("frmCSAirComp2"));
            ASSERT_NE(sheet2, nullptr);
            // Closes sheet 2 again, so that the next round finds it loaded only if that round's
            // own press opened it.
            Press(sheet2, QStringLiteral("cmdCancel"));
        }
    }
}

TEST_F(CSAirCompPagesTest, SaveDataStoresWhatTheSheetShows)
{
    StoreRecord(2, 1, 3, 50, 150, 10);
    auto* sheet1 = Open<frmCSAirComp1>(QStringLiteral("frmCSAirComp1"));
    ASSERT_NE(sheet1, nullptr);
    Box(sheet1, QStringLiteral("txtNumUnits"))->setText(QStringLiteral("5"));
    List(sheet1, QStringLiteral("cmbShifts"))->setCurrentIndex(10);
    // Called directly, without the OK button. The edited units and shifts are stored, position 10
    // as shift number 11, and the untouched control stays at 3.
    sheet1->SaveData();
    EXPECT_EQ(Stored(QStringLiteral("NumUnits"), QStringLiteral("AirCompressorMeasure")), 5.0);
    EXPECT_EQ(Stored(QStringLiteral("NumShifts"), QStringLiteral("AirCompressorMeasure")), 11.0);
    EXPECT_EQ(Stored(QStringLiteral("CompControl"), QStringLiteral("AirCompressorMeasure")), 3.0);
}

} // namespace
