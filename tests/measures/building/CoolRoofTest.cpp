// The cool-roof measure: the model against its two worked cases and its
// unusable inputs, the input sheet's lists, boxes, range checks and save, and
// the results sheet's utility rule, labels, stored figures and refusals.
#include "measures/building/CoolRoofFuncs.h"
#include "measures/building/frmCoolRoof1.h"
#include "measures/building/frmCoolRoof2.h"

#include "incentives/GenMeasureFuncs.h"
#include "incentives/IncentiveFuncs.h"
#include "incentives/ReportTemplate.h"
#include "shell/PageRegistry.h"
#include "ui/MsgBox.h"

#include "MeasureSheetFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// The same ID keys the Measure row and the CoolRoofMeasure row, so the sheets, the stored figures
// and the missing-data list of a test meet on it. Change it here and both inserts in SetUp follow.
constexpr qint16 kMeasure = 40;

// Sacramento (station 11) and Oakland (station 2) under IDs of the test's own,
// and a city whose station the climate table does not have.
class CoolRoofTest : public MeasureSheetTest {
protected:
    // The base set-up has to run first, because the statements after it edit tables of the
    // database it prepares. Every test then starts with one cool-roof measure whose inputs are
    // zero and whose input sheet is listed as incomplete.
    void SetUp() override
    {
        MeasureSheetTest::SetUp();
        // The rows go out first so that IDs 1 to 3 are free and the city list has a known length
        // and order. Tests rely on both: they expect three entries and pick Sacramento by index 0.
        Exec(QStringLiteral("DELETE FROM WeatherZone"));
        Exec(QStringLiteral("INSERT INTO WeatherZone (ID, Name, ZoneID) VALUES (1, 'Sacramento', 11), "
                            "(2, 'Oakland', 2), (3, 'Yucca Valley', 17)"));
        Exec(QStringLiteral("INSERT INTO Measure (ID, Name, SiteID, MeterID, MeasureTypeID, ApproachID, CalcMethodID, "
                            "Cost, Life, Description, MissingData) VALUES "
                            "(?, 'White roof', 3, 0, 12, 1, 2, 0, 0, ' ', 'frmCoolRoof1,')"),
             {kMeasure});
        // The insert names no columns, so its twelve values must match the table's columns in
        // number: the ID and the eleven inputs of CoolRoofInputs. A column added to the table
        // breaks this line. Zero stands for an input not yet entered.
        Exec(QStringLiteral("INSERT INTO CoolRoofMeasure VALUES (?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"), {kMeasure});
    }

    // The first worked case: Sacramento, R 13, SR 10 -> 70, IE 90/90, COP 3, fuel 80 %, 10,000 ft2.
    static CoolRoofInputs SacramentoFuel()
    {
        CoolRoofInputs in;
        // City holds the ID of a WeatherZone row, not the station number: 1 leads to Sacramento
        // and from there to station 11.
        in.City = 1;
        in.RValue = 13;
        in.SolarReflectanceEx = 10;
        in.SolarReflectancePr = 70;
        in.InfraredEmittanceEx = 90;
        in.InfraredEmittancePr = 90;
        // The two choice fields hold the list position plus one. Units 1 is COP, the first entry
        // of its list, and heat source 2 is Fuel, the second. Zero is left over to mean nothing
        // chosen.
        in.AirCondEfficiencyUnits = 1;
        in.AirCondEfficiency = 3;
        in.HeatingSystemEfficiencySource = 2;
        in.HeatingSystemEfficiency = 80;
        in.BldgSize = 10000;
        return in;
    }
    // The second: Oakland, R 19, SR 20 -> 65, IE 85 -> 90, EER 10, electricity 100 %, 5,000 ft2.
    static CoolRoofInputs OaklandElectric()
    {
        CoolRoofInputs in;
        in.City = 2;
        in.RValue = 19;
        in.SolarReflectanceEx = 20;
        in.SolarReflectancePr = 65;
        in.InfraredEmittanceEx = 85;
        in.InfraredEmittancePr = 90;
        in.AirCondEfficiencyUnits = 2;
        in.AirCondEfficiency = 10;
        // Source 1 is electricity, so the heating use of this case lands in kWh and its therms
        // stay at zero. In the Sacramento case heating lands in therms.
        in.HeatingSystemEfficiencySource = 1;
        in.HeatingSystemEfficiency = 100;
        in.BldgSize = 5000;
        return in;
    }

    // A function that returns a value cannot use ASSERT_NE, so this one records the failure, skips
    // the display and still returns the null pointer. Callers repeat the check with ASSERT_NE
    // before they touch the page.
    frmCoolRoof1* ShowInput()
    {
        auto* page = LoadAs<frmCoolRoof1>(QStringLiteral("frmCoolRoof1"));
        EXPECT_NE(page, nullptr);
        if (page)
            page->DoFormDisplay(1, 2, 3, kMeasure);
        return page;
    }
    // Displaying the results sheet is not a passive step: it also computes the savings and, when
    // that works, stores them in the Measure row. Tests therefore set inputs, utility and rates
    // before this call and may read the stored figures right after it.
    frmCoolRoof2* ShowResults()
    {
        auto* page = LoadAs<frmCoolRoof2>(QStringLiteral("frmCoolRoof2"));
        EXPECT_NE(page, nullptr);
        if (page)
            page->DoFormDisplay(1, 2, 3, kMeasure);
        return page;
    }
    static QLineEdit* Box(Page* page, const char* name) { return Find<QLineEdit>(page, QLatin1String(name)); }
    static QComboBox* List(Page* page, const char* name) { return Find<QComboBox>(page, QLatin1String(name)); }
    // Hands the box a focus-out event directly, so its range check runs even on a platform that
    // gives windows no focus. The real focus does not move by this. The reason matters, because
    // the sheet treats a switch to another window differently from a Tab.
    static void Leave(QWidget* box, Qt::FocusReason reason = Qt::TabFocusReason)
    {
        // The event can live on the stack because sendEvent delivers it before returning and takes
        // no ownership. With postEvent it would have to be allocated on the heap.
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(box, &out);
    }
    // Plants figures that no worked case yields, so a test can tell stored savings that were left
    // alone from savings that were computed again or zeroed.
    static void StoreSavings(double savedKWh, double incentive)
    {
        Exec(QStringLiteral("UPDATE Measure SET SavedKWh = ?, Incentive = ? WHERE ID = ?"),
             {savedKWh, incentive, kMeasure});
    }
};

TEST_F(CoolRoofTest, WorkedCasesGiveThePublishedFigures)
{
    CALC_RESULTS r{};
    ASSERT_EQ(CalcCoolRoofSavings(SacramentoFuel(), r), CoolRoofOutcome::Computed);
    // Comparing doubles for equality works here because the model delivers whole kWh and therms.
    // If it stopped rounding, these lines would fail even with a correct regression.
    EXPECT_EQ(r.dBaselineKWH, 5959);
    EXPECT_EQ(r.dBaselineTherms, 944);
    EXPECT_EQ(r.dProposedKWH, 2200);
    EXPECT_EQ(r.dProposedTherms, 1073);
    for (double v :
         {r.dBaselineKW, r.dBaselineHourMod, r.dBaselineHourFL, r.dProposedKW, r.dProposedHourMod, r.dProposedHourFL})
        EXPECT_EQ(v, 0);

    // The record is reused with the Sacramento figures still in it. The zero therms expected below
    // thus also prove that a computation clears what the previous one left: 944 and 1073 must be
    // gone.
    ASSERT_EQ(CalcCoolRoofSavings(OaklandElectric(), r), CoolRoofOutcome::Computed);
    EXPECT_EQ(r.dBaselineKWH, 8217); // 146 cooling + 8071 heating
    EXPECT_EQ(r.dProposedKWH, 9092); // 64 + 9028
    EXPECT_EQ(r.dBaselineTherms, 0);
    EXPECT_EQ(r.dProposedTherms, 0);

    // Any source other than electricity heats with fuel.
    CoolRoofInputs other = SacramentoFuel();
    other.HeatingSystemEfficiencySource = 3;
    ASSERT_EQ(CalcCoolRoofSavings(other, r), CoolRoofOutcome::Computed);
    EXPECT_EQ(r.dBaselineTherms, 944);
    EXPECT_EQ(r.dProposedTherms, 1073);
}

TEST_F(CoolRoofTest, RegressionTermsAreCubicsInTheRValue)
{
    // This test reads the tables and calls EvalCoolRoofModel directly, so it fills the
    // coefficients itself. Tests that go through CalcCoolRoofSavings make no such call.
    InitCoolRoofCoefficients();
    // At R 0 only the A column counts: regression 1 at SR 10, IE 90.
    const double expected = 6.166349 + -0.04067531 * 10 + -4.038664e-5 * 100 + -0.01901489 * 90;
    // The expected value adds a constant, a term in SR, one in SR squared and one in IE: 6.166349
    // - 0.4067531 - 0.0040387 - 1.7113401, about 4.0442. With R at 0 the higher powers of R drop
    // out, so a mix-up between the columns shows at once.
    EXPECT_DOUBLE_EQ(EvalCoolRoofModel(0, 10, 90, 1), expected);
    // Regression numbers start at 1. The numbers 0 and 7 name no regression and must give 0,
    // although the other arguments are ordinary values.
    EXPECT_EQ(EvalCoolRoofModel(13, 10, 90, 0), 0);
    EXPECT_EQ(EvalCoolRoofModel(13, 10, 90, 7), 0);
    // Spot checks on single table entries: a row dropped or shifted while the tables are edited
    // would move these values to another index.
    EXPECT_EQ(CoolRoofZones[12].cooling, 1144);
    EXPECT_EQ(CoolRoofCoefficients[24].D, -5.426564e-7);
}

// Spoils one input at a time in an otherwise complete record. Ten inputs have to be above zero,
// and the nine separators counted at the end part ten names. The city is not among the spoiled
// inputs because a bad city has an outcome of its own, NoClimate.
TEST_F(CoolRoofTest, AnyUnusableInputGivesAllZeros)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing and
        // convert to it.
        void (*spoil)(CoolRoofInputs&);
    };
    const Case cases[] = {
        {"R-value 0", [](CoolRoofInputs& in) { in.RValue = 0; }},
        {"existing SR 0", [](CoolRoofInputs& in) { in.SolarReflectanceEx = 0; }},
        {"proposed SR negative", [](CoolRoofInputs& in) { in.SolarReflectancePr = -5; }},
        {"existing IE 0", [](CoolRoofInputs& in) { in.InfraredEmittanceEx = 0; }},
        {"proposed IE 0", [](CoolRoofInputs& in) { in.InfraredEmittancePr = 0; }},
        {"no units", [](CoolRoofInputs& in) { in.AirCondEfficiencyUnits = 0; }},
        {"efficiency 0", [](CoolRoofInputs& in) { in.AirCondEfficiency = 0; }},
        {"no heat source", [](CoolRoofInputs& in) { in.HeatingSystemEfficiencySource = 0; }},
        {"heating efficiency 0", [](CoolRoofInputs& in) { in.HeatingSystemEfficiency = 0; }},
        {"roof area 0", [](CoolRoofInputs& in) { in.BldgSize = 0; }},
        {"units beyond the list", [](CoolRoofInputs& in) { in.AirCondEfficiencyUnits = 5; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps the spoiled inputs from piling up; otherwise a later
        // case could pass because of an earlier one.
        CoolRoofInputs in = SacramentoFuel();
        c.spoil(in);
        // The record starts with ten nonzero values, so the zeros checked below must have been
        // written by the call. A function that returned early and left the record untouched would
        // fail here.
        CALC_RESULTS r{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        EXPECT_EQ(CalcCoolRoofSavings(in, r), CoolRoofOutcome::UnusableInputs);
        for (double v : {r.dBaselineKW, r.dBaselineKWH, r.dBaselineTherms, r.dBaselineHourMod, r.dBaselineHourFL,
                         r.dProposedKW, r.dProposedKWH, r.dProposedTherms, r.dProposedHourMod, r.dProposedHourFL})
            EXPECT_EQ(v, 0);
    }
    // The whole new row: every input missing, each one named.
    EXPECT_EQ(CoolRoofMissingInputs(CoolRoofInputs{}).count(QStringLiteral(", ")), 9);
}

TEST_F(CoolRoofTest, CityWithoutClimateRowIsRefused)
{
    // Three ways to end without climate data: 0 is no city chosen, 3 is a city whose station 17
    // has no climate row, and 99 has no WeatherZone row. The casts give the braced list one
    // element type.
    for (qint16 city : {qint16(0), qint16(3), qint16(99)}) {
        SCOPED_TRACE(city);
        CoolRoofInputs in = SacramentoFuel();
        in.City = city;
        // Nonzero start values again, so that a refusal which leaves old figures in the record is
        // noticed.
        CALC_RESULTS r{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        EXPECT_EQ(CalcCoolRoofSavings(in, r), CoolRoofOutcome::NoClimate);
        EXPECT_EQ(r.dBaselineKWH, 0);
        EXPECT_EQ(r.dProposedTherms, 0);
    }
}

TEST_F(CoolRoofTest, InputsRoundTripThroughTheMeasureRow)
{
    CoolRoofInputs in = OaklandElectric();
    // Two billion is close to the top of a signed 32-bit integer, 2,147,483,647, so a narrower
    // type anywhere between the record and the table would spoil it.
    in.BldgSize = 2000000000;
    SaveCoolRoofInputs(kMeasure, in);
    // Starts from a default record, so the values compared below can only have come from the row.
    CoolRoofInputs back;
    LoadCoolRoofInputs(kMeasure, back);
    EXPECT_EQ(back.City, 2);
    EXPECT_EQ(back.RValue, 19);
    EXPECT_EQ(back.SolarReflectancePr, 65);
    EXPECT_EQ(back.InfraredEmittanceEx, 85);
    EXPECT_EQ(back.AirCondEfficiencyUnits, 2);
    EXPECT_EQ(back.AirCondEfficiency, 10);
    EXPECT_EQ(back.HeatingSystemEfficiencySource, 1);
    EXPECT_EQ(back.HeatingSystemEfficiency, 100);
    EXPECT_EQ(back.BldgSize, 2000000000);

    // A measure without a row: loading leaves the record alone, saving adds the row.
    CoolRoofInputs untouched = SacramentoFuel();
    LoadCoolRoofInputs(77, untouched);
    EXPECT_EQ(untouched.RValue, 13);
    SaveCoolRoofInputs(77, untouched);
    EXPECT_EQ(Value(QStringLiteral("SELECT BldgSize FROM CoolRoofMeasure WHERE ID = 77")).toInt(), 10000);
}

TEST_F(CoolRoofTest, NewMeasureShowsNothingAndSavingMaintainsTheMissingList)
{
    frmCoolRoof1* page = ShowInput();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(page, "lblFormTitle"), QStringLiteral("Cool Roof"));
    EXPECT_EQ(Text(page, "lblSheetID"), QStringLiteral("Sheet 1 of 2"));
    EXPECT_EQ(Text(page, "lblSiteName"), QStringLiteral("Main Plant"));
    EXPECT_EQ(Text(page, "lblMeasureName"), QStringLiteral("White roof"));
    ASSERT_EQ(List(page, "cmbCity")->count(), 3);
    // The zeros in the row must show as no selection. Were they taken as list positions, index 0
    // would display the first entry as if somebody had chosen it.
    for (const char* list : {"cmbCity", "cmbAirCondEfficiencyUnits", "cmbHeatSource"})
        EXPECT_EQ(List(page, list)->currentIndex(), -1) << list;
    // The same rule for the boxes: a stored zero means not entered and appears as empty text, not
    // as "0".
    for (const char* box :
         {"txtRValue", "txtSolarReflectanceEx", "txtSolarReflectancePr", "txtInfraredEmittanceEx",
          "txtInfraredEmittancePr", "txtAirConditionerEfficiency", "txtHeatingEfficiency", "txtBldgSize"})
        EXPECT_EQ(Box(page, box)->text(), QString()) << box;

    // Saving with required inputs empty keeps the page listed once.
    Box(page, "txtRValue")->setText(QStringLiteral("13"));
    // An incomplete sheet is still saved. The R-value reaches the row at once, and the
    // missing-data entry is what records that other inputs are lacking.
    page->SaveData();
    EXPECT_EQ(MissingData(kMeasure), QStringLiteral("frmCoolRoof1,"));
    EXPECT_EQ(Value(QStringLiteral("SELECT RValue FROM CoolRoofMeasure WHERE ID = ?"), {kMeasure}).toDouble(), 13);

    // Everything entered: the page leaves the list.
    List(page, "cmbCity")->setCurrentIndex(0);
    Box(page, "txtSolarReflectanceEx")->setText(QStringLiteral("10"));
    Box(page, "txtSolarReflectancePr")->setText(QStringLiteral("70"));
    Box(page, "txtInfraredEmittanceEx")->setText(QStringLiteral("90"));
    Box(page, "txtInfraredEmittancePr")->setText(QStringLiteral("90"));
    List(page, "cmbAirCondEfficiencyUnits")->setCurrentIndex(0);
    Box(page, "txtAirConditionerEfficiency")->setText(QStringLiteral("3"));
    // Index 1 is Fuel, which leaves the efficiency box to the user, so the 80 typed next is kept.
    // Choosing Electricity would set the box to 100 and disable it.
    List(page, "cmbHeatSource")->setCurrentIndex(1);
    Box(page, "txtHeatingEfficiency")->setText(QStringLiteral("80"));
    Box(page, "txtBldgSize")->setText(QStringLiteral("10000"));
    page->SaveData();
    // The page removes its own name together with the comma, which leaves an empty string here.
    EXPECT_EQ(MissingData(kMeasure), QString());
    CoolRoofInputs stored;
    LoadCoolRoofInputs(kMeasure, stored);
    // The list showed index 0, but the row must hold the WeatherZone ID, which is 1.
    EXPECT_EQ(stored.City, 1);
    EXPECT_EQ(stored.HeatingSystemEfficiencySource, 2);
    EXPECT_EQ(stored.BldgSize, 10000);

    // Clearing a required input puts the page back, once.
    Box(page, "txtBldgSize")->clear();
    // Saving twice is deliberate: the first save adds the page to the list, the second finds it
    // there and must not add it again.
    page->SaveData();
    page->SaveData();
    EXPECT_EQ(MissingData(kMeasure), QStringLiteral("frmCoolRoof1,"));
}

TEST_F(CoolRoofTest, StoredMeasureShowsItsValuesAndMarksTheProjectChanged)
{
    SaveCoolRoofInputs(kMeasure, OaklandElectric());
    // 95 instead of the usual 100 tells two behaviours apart. Loading a measure heated with
    // electricity shows the stored efficiency, while choosing Electricity by hand writes 100, as
    // the next test shows.
    Exec(QStringLiteral("UPDATE CoolRoofMeasure SET HeatingSystemEfficiency = 95 WHERE ID = ?"), {kMeasure});
    frmCoolRoof1* page = ShowInput();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(List(page, "cmbCity")->currentText(), QStringLiteral("Oakland"));
    EXPECT_EQ(Box(page, "txtRValue")->text(), QStringLiteral("19"));
    EXPECT_EQ(List(page, "cmbAirCondEfficiencyUnits")->currentText(), QStringLiteral("EER"));
    EXPECT_EQ(List(page, "cmbHeatSource")->currentText(), QStringLiteral("Electricity"));
    // Electricity shows the stored efficiency in a disabled box.
    EXPECT_EQ(Box(page, "txtHeatingEfficiency")->text(), QStringLiteral("95"));
    EXPECT_FALSE(Box(page, "txtHeatingEfficiency")->isEnabled());
    EXPECT_EQ(Box(page, "txtBldgSize")->text(), QStringLiteral("5000"));
    // The test has made no entry on the sheet, yet the flag is already set once the measure is on
    // display.
    EXPECT_TRUE(DataChanged);
}

TEST_F(CoolRoofTest, ElectricityForcesAHundredPercentAndFuelFreesTheBox)
{
    frmCoolRoof1* page = ShowInput();
    ASSERT_NE(page, nullptr);
    QLineEdit* heating = Box(page, "txtHeatingEfficiency");
    // 80 is typed first so that the change to 100 is visible. Going back to fuel afterwards
    // enables the box but does not bring the 80 back.
    heating->setText(QStringLiteral("80"));
    List(page, "cmbHeatSource")->setCurrentIndex(0);
    EXPECT_EQ(heating->text(), QStringLiteral("100"));
    EXPECT_FALSE(heating->isEnabled());
    List(page, "cmbHeatSource")->setCurrentIndex(1);
    EXPECT_EQ(heating->text(), QStringLiteral("100"));
    EXPECT_TRUE(heating->isEnabled());
}

// The limits themselves are valid: 5 and 32 pass for the R-value, 4.9 and 32.1 do not. An empty
// box may also be left without a message, since a lacking input is dealt with by the missing-data
// list on saving.
TEST_F(CoolRoofTest, LeavingABoxChecksItsRange)
{
    frmCoolRoof1* page = ShowInput();
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* box;
        const char* text;
        const char* message; // empty: passes
    };
    // The unit contains characters outside Latin-1's ASCII half, so the expected text is decoded
    // with fromUtf8 below; QLatin1String would turn each of their bytes into a character of its
    // own.
    const char* const r = "R-Value should be between 5 and 32 h\u00B7ft\u00B2\u00B7\u00B0F/Btu!";
    const char* const sr = "Solar reflectance should be between 5 and 85 (%)!";
    const char* const ie = "Infrared emittance should be between 5 and 95 (%)!";
    const char* const heat = "Heating system efficiency must be between 1 and 100 (%)!";
    const Case cases[] = {
        {"txtRValue", "5", ""},
        {"txtRValue", "32", ""},
        {"txtRValue", "4.9", r},
        {"txtRValue", "32.1", r},
        {"txtRValue", "", ""},
        {"txtSolarReflectanceEx", "85", ""},
        {"txtSolarReflectancePr", "85.5", sr},
        {"txtSolarReflectanceEx", "4", sr},
        {"txtInfraredEmittanceEx", "95", ""},
        {"txtInfraredEmittancePr", "96", ie},
        {"txtHeatingEfficiency", "1", ""},
        {"txtHeatingEfficiency", "100.5", heat},
        {"txtHeatingEfficiency", "0.5", heat},
        {"txtBldgSize", "1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " = " + c.text);
        // Clears the messages recorded for the previous case, so the counts below belong to this
        // case alone.
        DialogScript::Instance().Reset();
        QLineEdit* box = Box(page, c.box);
        box->setText(QLatin1String(c.text));
        const bool fails = *c.message != 0;
        // The reply has to be queued before the box is left, because the message appears while the
        // focus event is still being handled.
        if (fails)
            DialogScript::Instance().AnswerMsgBox(vbOK);
        Leave(box);
        if (!fails) {
            EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
            continue;
        }
        ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
        const ShownMsgBox& shown = DialogScript::Instance().MsgBoxes()[0];
        EXPECT_EQ(shown.prompt, QStringLiteral("Invalid input, ") + QString::fromUtf8(c.message));
        EXPECT_EQ(shown.title, QStringLiteral("Vorn2003"));
        // The mask 0x70 keeps the icon bits of the style and drops the buttons, so the check is
        // about the kind of message only.
        EXPECT_EQ(shown.style & 0x70, vbCritical);
        // The page's own focusWidget is asked, not the application's. It remembers which child has
        // the focus within the page even if the window is not active.
        EXPECT_EQ(page->focusWidget(), box);
        EXPECT_EQ(box->text(), QLatin1String(c.text)); // kept as typed
    }
    // Another window taking the focus is no leaving of the box.
    DialogScript::Instance().Reset();
    Leave(Box(page, "txtRValue"), Qt::ActiveWindowFocusReason);
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
}

TEST_F(CoolRoofTest, EfficiencyFloorHoldsOnlyForKilowattsPerTon)
{
    frmCoolRoof1* page = ShowInput();
    ASSERT_NE(page, nullptr);
    QLineEdit* box = Box(page, "txtAirConditionerEfficiency");
    box->setText(QStringLiteral("0.4"));
    // The same text, 0.4, is acceptable as an EER and too low as kW/Ton. The check therefore has
    // to read the unit list when the box is left; changing the unit alone brings up no message.
    List(page, "cmbAirCondEfficiencyUnits")->setCurrentText(QStringLiteral("EER"));
    Leave(box);
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
    List(page, "cmbAirCondEfficiencyUnits")->setCurrentText(QStringLiteral("kW/Ton"));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Leave(box);
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    EXPECT_EQ(DialogScript::Instance().LastPrompt(),
              QStringLiteral("Invalid input, Air conditioner efficiency must be greater than 0.5!"));
    EXPECT_EQ(page->focusWidget(), box);
    // The floor itself passes. The script is not reset in this test, so a count that stays at one
    // means no second message was shown.
    box->setText(QStringLiteral("0.5"));
    Leave(box);
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
}

TEST_F(CoolRoofTest, TwoBoxesOutOfRangeNeverPassTheFocusBackAndForth)
{
    frmCoolRoof1* page = ShowInput();
    ASSERT_NE(page, nullptr);
    page->activateWindow();
    // This test needs real focus changes, unlike those that use Leave. The window has to be active
    // first, and the events that carry the activation must be processed before a focus can be set.
    QApplication::setActiveWindow(page);
    ProcessEvents();
    QLineEdit* r = Box(page, "txtRValue");
    QLineEdit* sr = Box(page, "txtSolarReflectanceEx");
    r->setText(QStringLiteral("2"));
    sr->setText(QStringLiteral("99"));
    r->setFocus(Qt::OtherFocusReason);
    ProcessEvents();
    // Without an active window the focus calls have no effect and the rest would prove nothing, so
    // the test is skipped instead of failing.
    if (QApplication::focusWidget() != r)
        GTEST_SKIP() << "the platform gives no window the focus";
    // Tab to the second bad box: one message, for the box left; the focus is back in it.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    // Moving to the second box makes the first one, with 2, report and take the focus back. That
    // makes the second box, with 99, lose the focus in turn. If its check ran then, it would pull
    // the focus over again and the two would alternate. One recorded message shows that the chain
    // stops.
    sr->setFocus(Qt::TabFocusReason);
    ProcessEvents();
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().contains(QStringLiteral("R-Value")));
    EXPECT_EQ(QApplication::focusWidget(), r);
}

TEST_F(CoolRoofTest, TypicalValueTablesAreForReadingOnly)
{
    frmCoolRoof1* page = ShowInput();
    ASSERT_NE(page, nullptr);
    Box(page, "txtRValue")->setText(QStringLiteral("13"));
    // The first table is cancelled, the other two are answered with a text. None of the replies
    // may reach a box: the R-value stays 13 and the empty boxes stay empty.
    PromptReply cancel;
    cancel.result = 2;
    DialogScript::Instance().AnswerPrompt(cancel);
    Press(page, QStringLiteral("cmdTypicalRValue"));
    DialogScript::Instance().AnswerPromptText(QStringLiteral("25"));
    Press(page, QStringLiteral("cmdTypicalSR"));
    DialogScript::Instance().AnswerPromptText(QStringLiteral("90"));
    Press(page, QStringLiteral("cmdTypicalIE"));
    const QList<PromptRequest>& prompts = DialogScript::Instance().Prompts();
    // The size is asserted because the entries are indexed below. Within an entry, value() yields
    // an empty string past the end, so a list that is too short fails a comparison and does not
    // crash.
    ASSERT_EQ(prompts.size(), 3);
    EXPECT_EQ(prompts[0].kind, QStringLiteral("PromptGrid"));
    EXPECT_EQ(prompts[0].prompt, QStringLiteral("Typical R-Value in U.S. units."));
    // Row 0 of both columns is the heading and data rows start at 1. The ten items of the
    // reflectance table are thus one heading and nine surfaces, and items and items2 run in
    // parallel.
    EXPECT_EQ(prompts[0].items.value(0), QStringLiteral("Insulation Type"));
    EXPECT_EQ(prompts[0].items2.value(0), QStringLiteral("R-Value"));
    EXPECT_EQ(prompts[0].items.value(1), QStringLiteral("1.5 in. wood fiberboard and no insulation"));
    EXPECT_EQ(prompts[0].items2.value(4), QStringLiteral("32"));
    EXPECT_EQ(prompts[1].prompt, QStringLiteral("Typical Solar Reflectances for surface weather two years."));
    EXPECT_EQ(prompts[1].items.size(), 10);
    EXPECT_EQ(prompts[1].items2.value(0), QStringLiteral("SR (%)"));
    EXPECT_EQ(prompts[1].items.value(8), QStringLiteral("Aluminum metal capsheet"));
    EXPECT_EQ(prompts[1].items2.value(8), QStringLiteral("64"));
    EXPECT_EQ(prompts[2].prompt, QStringLiteral("Typical Infrared Emittance for surface weather two years."));
    EXPECT_EQ(prompts[2].items2.value(0), QStringLiteral("IE (%)"));
    EXPECT_EQ(prompts[2].items2.value(8), QStringLiteral("11"));
    EXPECT_EQ(Box(page, "txtRValue")->text(), QStringLiteral("13"));
    EXPECT_EQ(Box(page, "txtSolarReflectanceEx")->text(), QString());
    EXPECT_EQ(Box(page, "txtInfraredEmittanceEx")->text(), QString());
}

TEST_F(CoolRoofTest, OkSavesAndShowsTheResultsOfTheWorkedCase)
{
    SaveCoolRoofInputs(kMeasure, SacramentoFuel());
    frmCoolRoof1* input = ShowInput();
    ASSERT_NE(input, nullptr);
    // OK does three things in one press: it saves the inputs, hides this sheet and displays the
    // results sheet, which computes and stores before it is looked at below.
    Press(input, QStringLiteral("cmdOK"));
    EXPECT_FALSE(input->isVisible());
    auto* results = qobject_cast<frmCoolRoof2*>(FindLoadedForm(QStringLiteral("frmCoolRoof2")));
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->isVisible());
    EXPECT_EQ(Text(results, "lblSheetID"), QStringLiteral("Sheet 2 of 2"));
    EXPECT_EQ(Text(results, "lblBaseKWH"), QStringLiteral("5,959"));
    EXPECT_EQ(Text(results, "lblPropKWH"), QStringLiteral("2,200"));
    // 5,959 - 2,200 = 3,759 kWh, and at $0.10 per kWh that gives the $375.90 below. For therms 944
    // - 1,073 = -129, which is cut off at 0 so that it does not reduce the incentive.
    EXPECT_EQ(Text(results, "lblSaveKWH"), QStringLiteral("3,759"));
    // The reflective roof heats worse: therms saved count as none.
    EXPECT_EQ(Text(results, "lblBaseTherm"), QStringLiteral("944"));
    EXPECT_EQ(Text(results, "lblPropTherm"), QStringLiteral("1,073"));
    EXPECT_EQ(Text(results, "lblSaveTherm"), QStringLiteral("0"));
    EXPECT_EQ(Text(results, "lblIncentiveKWH"), QStringLiteral("$375.90"));
    EXPECT_EQ(Text(results, "lblIncentiveTherm"), QStringLiteral("$0.00"));
    EXPECT_EQ(Text(results, "lblIncentive"), QStringLiteral("$375.90"));
    EXPECT_EQ(Text(results, "lblIncentiveDesc"), QStringLiteral("Incentive (@ $0.10 kWh and @ $0.50 Therm)"));
    // The measure keeps the figures shown: the therm penalty saves nothing.
    EXPECT_EQ(Stored("BaselineKWh", kMeasure), 5959);
    EXPECT_EQ(Stored("ProposedKWh", kMeasure), 2200);
    EXPECT_EQ(Stored("SavedKWh", kMeasure), 3759);
    EXPECT_EQ(Stored("BaselineTherm", kMeasure), 944);
    EXPECT_EQ(Stored("ProposedTherm", kMeasure), 1073);
    EXPECT_EQ(Stored("SavedTherm", kMeasure), 0);
    // A tolerance is used because the rate of 0.1 has no exact binary form, so the product need
    // not equal the literal 375.9.
    EXPECT_NEAR(Stored("Incentive", kMeasure), 375.9, 1e-9);
    EXPECT_EQ(Stored("SavedKW", kMeasure), 0);
    EXPECT_EQ(Stored("ProposedHours", kMeasure), 0);
    EXPECT_TRUE(DataChanged);
}

TEST_F(CoolRoofTest, HalvorCountsNoTherms)
{
    // The utility is set before the sheet is displayed because the display computes at once. With
    // utility 1, therms are left out of the figures shown, the figures stored and the incentive.
    Exec(QStringLiteral("UPDATE Project SET UtilityID = 1 WHERE ID = 1"));
    CoolRoofInputs in = SacramentoFuel();
    // Savings of therms as well: a less reflective proposed surface.
    in.SolarReflectanceEx = 70;
    in.SolarReflectancePr = 10;
    SaveCoolRoofInputs(kMeasure, in);
    // The model is asked directly first. It knows nothing of the utility and does find a saving of
    // therms, so the zeros on the sheet can only come from the utility rule.
    CALC_RESULTS model{};
    ASSERT_EQ(CalcCoolRoofSavings(in, model), CoolRoofOutcome::Computed);
    ASSERT_GT(model.dBaselineTherms, model.dProposedTherms);

    frmCoolRoof2* page = ShowResults();
    ASSERT_NE(page, nullptr);
    for (const char* label : {"lblBaseTherm", "lblPropTherm", "lblSaveTherm"})
        EXPECT_EQ(Text(page, label), QStringLiteral("0")) << label;
    EXPECT_EQ(Text(page, "lblIncentiveTherm"), QStringLiteral("$0.00"));
    // kWh rise with the darker roof: no kWh savings either.
    EXPECT_EQ(Text(page, "lblSaveKWH"), QStringLiteral("0"));
    EXPECT_EQ(Text(page, "lblIncentive"), QStringLiteral("$0.00"));
    EXPECT_EQ(Stored("BaselineTherm", kMeasure), 0);
    EXPECT_EQ(Stored("ProposedTherm", kMeasure), 0);
    EXPECT_EQ(Stored("SavedTherm", kMeasure), 0);
    EXPECT_EQ(Stored("SavedKWh", kMeasure), 0);
    EXPECT_EQ(Stored("Incentive", kMeasure), 0);

    // Elsewhere the same therms count.
    Exec(QStringLiteral("UPDATE Project SET UtilityID = 2 WHERE ID = 1"));
    // With false as the last argument the sheet stays loaded and refreshes its labels. The other
    // tests pass true to have it store unseen and unload.
    page->RecalcSavings(1, 2, 3, kMeasure, false);
    // With the two reflectances exchanged, the baseline uses 1,073 therms and the proposed roof
    // 944, which saves 129. At $0.50 per therm that is $64.50, and the rise in kWh takes nothing
    // away from it.
    EXPECT_EQ(Text(page, "lblSaveTherm"), QStringLiteral("129"));
    EXPECT_EQ(Text(page, "lblIncentiveTherm"), QStringLiteral("$64.50"));
    EXPECT_DOUBLE_EQ(Stored("Incentive", kMeasure), 64.5);
    EXPECT_EQ(Stored("BaselineTherm", kMeasure), 1073);
    EXPECT_EQ(Stored("SavedTherm", kMeasure), 129);
}

TEST_F(CoolRoofTest, ElectricHeatingThatUsesMoreSavesNothingAndEarnsNoIncentive)
{
    SaveCoolRoofInputs(kMeasure, OaklandElectric());
    frmCoolRoof2* page = ShowResults();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(page, "lblBaseKWH"), QStringLiteral("8,217"));
    EXPECT_EQ(Text(page, "lblPropKWH"), QStringLiteral("9,092"));
    // 8,217 - 9,092 = -875 kWh, shown and stored as 0. Just the saving is limited: baseline and
    // proposed use are kept as computed, so the row still shows that the use goes up.
    EXPECT_EQ(Text(page, "lblSaveKWH"), QStringLiteral("0"));
    EXPECT_EQ(Text(page, "lblIncentive"), QStringLiteral("$0.00"));
    EXPECT_EQ(Stored("BaselineKWh", kMeasure), 8217);
    EXPECT_EQ(Stored("ProposedKWh", kMeasure), 9092);
    EXPECT_EQ(Stored("SavedKWh", kMeasure), 0);
    EXPECT_EQ(Stored("Incentive", kMeasure), 0);
}

TEST_F(CoolRoofTest, IncentiveCaptionShowsTwoOrThreeDecimals)
{
    SaveCoolRoofInputs(kMeasure, SacramentoFuel());
    struct Case {
        double kwh;
        double therm;
        const char* caption;
    };
    const Case cases[] = {
        {0.1234, 0.9, "Incentive (@ $0.123 kWh and @ $0.90 Therm)"},
        {0, 1234.5, "Incentive (@ $0.00 kWh and @ $1,234.50 Therm)"},
    };
    for (const Case& c : cases) {
        // The two rates come from different columns: row 4 supplies the kWh rate from
        // IncentiveCalc, row 3 the therm rate from Incentive. Setting the wrong column would leave
        // the caption unchanged.
        Exec(QStringLiteral("UPDATE EndUseType SET IncentiveCalc = ? WHERE ID = 4"), {c.kwh});
        Exec(QStringLiteral("UPDATE EndUseType SET Incentive = ? WHERE ID = 3"), {c.therm});
        frmCoolRoof2* page = ShowResults();
        ASSERT_NE(page, nullptr);
        // At least two decimals and at most three are shown, with thousands separated: 0.1234
        // becomes $0.123, 0.9 becomes $0.90 and 1234.5 becomes $1,234.50.
        EXPECT_EQ(Text(page, "lblIncentiveDesc"), QLatin1String(c.caption));
    }
}

TEST_F(CoolRoofTest, GuidedEntryReportsTheTotalAsShown)
{
    SaveCoolRoofInputs(kMeasure, SacramentoFuel());
    FakePages measurePage({QStringLiteral("frmMeasureData1")});
    // The measure page is put on the form stack so that the results sheet has a page to go back to
    // when it presses its own OK.
    PushForm(Load(QStringLiteral("frmMeasureData1")));
    EntryMethod = 1;
    // The summary appears inside the display call, so its answer must be waiting before
    // ShowResults is called.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    frmCoolRoof2* page = ShowResults();
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    const ShownMsgBox& shown = DialogScript::Instance().MsgBoxes()[0];
    EXPECT_EQ(shown.prompt, QStringLiteral("Your total estimated savings and incentive are:\n\t$375.90\n\n"
                                           "Press OK to continue."));
    EXPECT_EQ(shown.style & 0x70, vbInformation);
    EXPECT_NE(page, nullptr);
    // It then pressed its own OK: the wizard ended at the measure page.
    ProcessEvents();
    // The sheet is looked up again instead of using the pointer from above, because it may have
    // been unloaded by now. Gone or merely hidden are both accepted.
    Page* after = FindLoadedForm(QStringLiteral("frmCoolRoof2"));
    EXPECT_TRUE(after == nullptr || !after->isVisible());
    EXPECT_DOUBLE_EQ(Stored("Incentive", kMeasure), 375.9);
}

TEST_F(CoolRoofTest, UncomputableMeasureKeepsItsStoredSavings)
{
    struct Case {
        const char* name;
        qint16 city;
        bool complete;
        const char* says;
        // The default lets the first three cases leave this member out.
        bool ratesUnreadable = false;
    };
    const Case cases[] = {
        {"no city", 0, true, "climate data"},
        {"a station outside the climate table", 3, true, "climate data"},
        {"inputs missing", 1, false, "Roof Area"},
        // Never priced at $0: the rates' table answers every read with an error.
        {"rates that cannot be read", 1, true, "incentive rate could not be read", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoolRoofInputs in = SacramentoFuel();
        in.City = c.city;
        if (!c.complete)
            in.BldgSize = 0;
        SaveCoolRoofInputs(kMeasure, in);
        // 1000 kWh and $100 are stored beforehand. A failed computation must leave exactly these,
        // neither zeros nor new figures.
        StoreSavings(1000, 100);
        if (c.ratesUnreadable) {
            Exec(QStringLiteral("ALTER TABLE EndUseType RENAME TO EndUseTypeRows"));
            // A view takes over the table's name. The absolute value of the smallest 64-bit
            // integer does not fit in 64 bits, so evaluating the condition raises an error. That
            // is different from a table without rows: the read itself fails.
            Exec(QStringLiteral(
                "CREATE VIEW EndUseType AS SELECT * FROM EndUseTypeRows WHERE abs(-9223372036854775807 - 1) >= 0"));
        }
        DialogScript::Instance().Reset();
        DialogScript::Instance().AnswerMsgBox(vbOK);
        frmCoolRoof2* page = ShowResults();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
        EXPECT_TRUE(DialogScript::Instance().LastPrompt().contains(QLatin1String(c.says)))
            << DialogScript::Instance().LastPrompt().toStdString();
        // An empty label, not $0.00, marks a result that could not be computed, and
        // SavingsComputed tells other code the same.
        EXPECT_EQ(Text(page, "lblIncentive"), QString());
        EXPECT_FALSE(page->SavingsComputed());
        // Neither the display nor OK stores anything.
        FakePages measurePage({QStringLiteral("frmMeasureData1")});
        Press(page, QStringLiteral("cmdOK"));
        EXPECT_EQ(Stored("SavedKWh", kMeasure), 1000);
        EXPECT_EQ(Stored("Incentive", kMeasure), 100);
        // The sheet is unloaded and pending events are processed, so that the next case displays a
        // newly loaded sheet with none of this one's state.
        UnloadAllForms();
        ProcessEvents();
        if (c.ratesUnreadable) {
            // The view has to be dropped before the table gets its name back, since the two cannot
            // share it.
            Exec(QStringLiteral("DROP VIEW EndUseType"));
            Exec(QStringLiteral("ALTER TABLE EndUseTypeRows RENAME TO EndUseType"));
        }
    }
}

// An input sheet whose measure could not be read says so and writes nothing
// over the stored inputs, whichever way it is left, until it has read them.
TEST_F(CoolRoofTest, AnInputSheetThatCouldNotBeReadSavesNothingOverTheStoredInputs)
{
    SaveCoolRoofInputs(kMeasure, SacramentoFuel());
    // Renaming the table makes the read fail while the stored inputs stay intact under the other
    // name, ready to be compared later.
    Exec(QStringLiteral("ALTER TABLE CoolRoofMeasure RENAME TO Unreadable"));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    frmCoolRoof1* page = ShowInput();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().contains(QStringLiteral("could not be read")));
    EXPECT_EQ(Box(page, "txtBldgSize")->text(), QString());
    // The table is back before the save is tried. A write would now succeed, so an unchanged area
    // proves that the sheet itself held back and not that the database refused.
    Exec(QStringLiteral("ALTER TABLE Unreadable RENAME TO CoolRoofMeasure"));

    const auto storedSize = [] {
        return Value(QStringLiteral("SELECT BldgSize FROM CoolRoofMeasure WHERE ID = ?"), {kMeasure}).toInt();
    };
    // The save step of Main Page and of the window's save question.
    page->SaveData();
    EXPECT_EQ(storedSize(), 10000);
    // Shown again once the measure can be read, the sheet saves what it shows.
    page->DoFormDisplay(1, 2, 3, kMeasure);
    EXPECT_EQ(Box(page, "txtBldgSize")->text(), QStringLiteral("10000"));
    // The value is changed before saving. 12000 in the row shows that a successful read allows
    // saving again; an unchanged 10000 could not be told from a save that did nothing.
    Box(page, "txtBldgSize")->setText(QStringLiteral("12000"));
    page->SaveData();
    EXPECT_EQ(storedSize(), 12000);
}

TEST_F(CoolRoofTest, ProjectRecalculationStoresUnseenAndUnloads)
{
    SaveCoolRoofInputs(kMeasure, SacramentoFuel());
    // The sheet is loaded but not displayed, which is how a recalculation of the whole project
    // uses it.
    Page* page = Load(QStringLiteral("frmCoolRoof2"));
    ASSERT_NE(page, nullptr);
    // Cleared here so that the flag found set below was set by the recalculation.
    DataChanged = false;
    page->RecalcSavings(1, 2, 3, kMeasure, true);
    // The unloading is completed by the event loop, so events are processed before the sheet is
    // looked up. The page pointer must not be used after this, and the second half loads a new
    // sheet.
    ProcessEvents();
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmCoolRoof2")), nullptr);
    EXPECT_TRUE(DataChanged);
    EXPECT_EQ(Stored("SavedKWh", kMeasure), 3759);
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());

    // A measure it cannot compute is reported, not zeroed.
    Exec(QStringLiteral("UPDATE CoolRoofMeasure SET City = 0 WHERE ID = ?"), {kMeasure});
    page = Load(QStringLiteral("frmCoolRoof2"));
    page->RecalcSavings(1, 2, 3, kMeasure, true);
    ProcessEvents();
    EXPECT_EQ(Stored("SavedKWh", kMeasure), 3759);
    // In an unseen recalculation a message box would interrupt the run, so the failure is left as
    // a note with the measure's ID, to be collected afterwards.
    const QList<SavingsNotComputed> notes = TakeSavingsNotComputed();
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0].measureID, kMeasure);
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
}

TEST_F(CoolRoofTest, CancelReturnsToTheMeasurePageOnlyAtTheApplicationLevels)
{
    ExpectCancelReturnsToTheMeasurePage(QStringLiteral("frmCoolRoof1"), kMeasure);
}

TEST_F(CoolRoofTest, CompletedGuidedEntryGoesThroughBothSheetsToTheStoredSavings)
{
    RegisterPage(QStringLiteral("frmMeasureData1"), [] { return new FakeMeasurePage; });
    PushForm(Load(QStringLiteral("frmMeasureData1")));
    EntryMethod = 1;
    // The order is that of the prompts: city, R-value, reflectance existing and proposed,
    // emittance existing and proposed, units, cooling efficiency, heat source, heating efficiency,
    // area. A prompt added or moved shifts the answers after it.
    for (const char* answer : {"Sacramento", "13", "10", "70", "90", "90", "COP", "3", "Fuel", "80", "10000"})
        DialogScript::Instance().AnswerPromptText(QLatin1String(answer));
    DialogScript::Instance().AnswerMsgBox(vbOK); // the results sheet's summary
    // The whole wizard runs inside this one call: the prompts, the save, the results sheet with
    // its summary and the return. All replies therefore have to be queued before it.
    ShowInput();
    EXPECT_EQ(DialogScript::Instance().Prompts().size(), 11);
    EXPECT_EQ(MissingData(kMeasure), QString());
    EXPECT_EQ(Stored("BaselineKWh", kMeasure), 5959);
    EXPECT_EQ(Stored("ProposedTherm", kMeasure), 1073);
    ProcessEvents();
    EXPECT_TRUE(FindLoadedForm(QStringLiteral("frmMeasureData1"))->isVisible());
    // Pages made by the registered factory are unloaded before the registration is withdrawn, so
    // that none of them outlives it into the next test.
    UnloadAllForms();
    UnregisterPage(QStringLiteral("frmMeasureData1"));
}

TEST_F(CoolRoofTest, ReportSectionShowsTheRoofEquipmentAndSavings)
{
    SaveCoolRoofInputs(kMeasure, SacramentoFuel());
    Page* page = Load(QStringLiteral("frmCoolRoof2"));
    ASSERT_NE(page, nullptr);
    // The figures are computed and stored first, because WriteTemplate is given just the measure
    // ID and takes what it prints from the database.
    page->RecalcSavings(1, 2, 3, kMeasure, true);
    ProcessEvents();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (qint16 year : {qint16(2001), qint16(2002), qint16(2003)}) {
        SCOPED_TRACE(year);
        ProgramYear = year;
        const QString path = dir.filePath(QStringLiteral("roof%1.htm").arg(year));
        {
            // The inner block ends the life of the report before the file is opened for reading,
            // so the text read below is complete.
            ReportFile report(path);
            WriteTemplate(report, QStringLiteral("MSCoolRoof.html"), kMeasure);
            report.Close();
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        // The angle brackets tie a value to a whole cell: ">10<" does not match 10,000, and ">0<"
        // does not match a longer number that contains a zero.
        for (const char* expected : {"COOL ROOF", ">White roof<", ">Main Plant<", ">Sacramento<", ">13.0<", ">10,000<",
                                     ">3.0 COP<", ">Fuel, 80% efficient<", ">10<", ">70<", ">5,959<", ">2,200<",
                                     ">3,759<", ">944<", ">1,073<", ">0<", ">$375.90<"})
            EXPECT_TRUE(html.contains(QLatin1String(expected))) << expected;
        // -129 is what 944 - 1,073 would give without the limit at zero. The report must print the
        // saving as the sheet shows it, not subtract the two figures again.
        EXPECT_FALSE(html.contains(QStringLiteral("-129")));
        EXPECT_FALSE(html.contains(QStringLiteral("**")));
        EXPECT_FALSE(html.contains(QStringLiteral("@@")));
    }
}

// One row of expectations. The savings are given twice, as text for the sheet and the report and
// as numbers for the Measure row and the project totals.
struct ShownFigureCase {
    const char* name;
    CoolRoofInputs inputs;
    qint16 utility;
    const char* kWh;    // saved kWh as the sheet shows it and every report prints it
    const char* therms; // the same for therms
    double storedKWh, storedTherms;
};

TEST_F(CoolRoofTest, OneSavingPerMeasureOnTheSheetInTheRowInTheReportAndInTheTotals)
{
    // Tests that go on to project totals, the application report or the recalculation of a project
    // call this first; those that stay with the sheets do without it.
    LinkProjectRecords(kMeasure);
    CoolRoofInputs darker = SacramentoFuel();
    darker.SolarReflectanceEx = 70;
    darker.SolarReflectancePr = 10;
    const ShownFigureCase cases[] = {
        {"fuel heating that uses more gas saves no therms", SacramentoFuel(), 2, "3,759", "0", 3759, 0},
        {"electric heating that uses more saves no kWh", OaklandElectric(), 2, "0", "0", 0, 0},
        {"a darker roof saves therms but no kWh", darker, 2, "0", "129", 0, 129},
        {"Halvor: no therms count", darker, 1, "0", "0", 0, 0},
    };
    for (const ShownFigureCase& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("UPDATE Project SET UtilityID = ? WHERE ID = 1"), {c.utility});
        SaveCoolRoofInputs(kMeasure, c.inputs);
        // The display computes and stores, and the places checked below then have to agree with
        // it. Utility and inputs must therefore be in the database before this line.
        frmCoolRoof2* page = ShowResults();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Text(page, "lblSaveKWH"), QLatin1String(c.kWh));
        EXPECT_EQ(Text(page, "lblSaveTherm"), QLatin1String(c.therms));
        EXPECT_EQ(Stored("SavedKWh", kMeasure), c.storedKWh);
        EXPECT_EQ(Stored("SavedTherm", kMeasure), c.storedTherms);
        // The project totals equal the figures of this one measure, so a total that added the
        // unlimited -129 therms or -875 kWh would show here.
        EXPECT_EQ(GetProjectSavedKWh(1), c.storedKWh);
        EXPECT_EQ(GetProjectSavedTherm(1), c.storedTherms);

        const QString report = ApplicationReport();
        const QStringList measure =
            PrintedRowCells(report, QStringLiteral("<strong>Savings"), QStringLiteral("COOL ROOF"));
        // The row is indexed below, so a wrong number of cells stops the test here. Cell 0 is the
        // label, followed by kWh and therms.
        ASSERT_EQ(measure.size(), 3);
        EXPECT_EQ(measure[1], QLatin1String(c.kWh));
        EXPECT_EQ(measure[2], QLatin1String(c.therms));
        // The project totals of the measure summary: kW, kWh, therms, cost, incentive.
        const QStringList totals = PrintedRowCells(report, QStringLiteral("Project totals"));
        ASSERT_GE(totals.size(), 4);
        // Counting from the end makes the check independent of label cells at the start of the
        // row. The last five are kW, kWh, therms, cost and incentive, so kWh is fourth from the
        // end and therms third.
        EXPECT_EQ(totals[totals.size() - 4], QLatin1String(c.kWh));
        EXPECT_EQ(totals[totals.size() - 3], QLatin1String(c.therms));
        UnloadAllForms();
    }
}

TEST_F(CoolRoofTest, MeasureGoesThroughItsSheetsIntoTheApplicationReport)
{
    LinkProjectRecords(kMeasure);
    RegisterPage(QStringLiteral("frmMeasureData1"), [] { return new FakeMeasurePage; });
    PushForm(Load(QStringLiteral("frmMeasureData1")));
    frmCoolRoof1* input = ShowInput();
    ASSERT_NE(input, nullptr);
    List(input, "cmbCity")->setCurrentText(QStringLiteral("Sacramento"));
    const QList<QPair<const char*, const char*>> entries = {{"txtRValue", "13"},
                                                            {"txtSolarReflectanceEx", "10"},
                                                            {"txtSolarReflectancePr", "70"},
                                                            {"txtInfraredEmittanceEx", "90"},
                                                            {"txtInfraredEmittancePr", "90"},
                                                            {"txtAirConditionerEfficiency", "3"},
                                                            {"txtHeatingEfficiency", "80"},
                                                            {"txtBldgSize", "10000"}};
    // The efficiency of 80 is entered before the heat source is chosen. That works because Fuel
    // leaves the box's text alone; Electricity would replace it with 100.
    for (const auto& entry : entries)
        Box(input, entry.first)->setText(QLatin1String(entry.second));
    List(input, "cmbAirCondEfficiencyUnits")->setCurrentText(QStringLiteral("COP"));
    List(input, "cmbHeatSource")->setCurrentText(QStringLiteral("Fuel"));
    Press(input, QStringLiteral("cmdOK"));
    Page* results = FindLoadedForm(QStringLiteral("frmCoolRoof2"));
    ASSERT_NE(results, nullptr);
    Press(results, QStringLiteral("cmdOK"));
    ProcessEvents();
    // The OK of the results sheet must lead back to the measure page for this measure, and exactly
    // once: the list holds a single ID.
    EXPECT_EQ(FakeMeasurePage::shownMeasures, QList<qint16>{kMeasure});
    EXPECT_EQ(Stored("SavedKWh", kMeasure), 3759);
    EXPECT_EQ(MissingData(kMeasure), QString());

    const QString report = ApplicationReport();
    EXPECT_TRUE(report.contains(QStringLiteral("COOL ROOF")));
    EXPECT_TRUE(report.contains(QStringLiteral(">3,759<")));
    EXPECT_TRUE(report.contains(QStringLiteral(">$375.90<")));
    EXPECT_TRUE(report.contains(QStringLiteral("The installation of a Cool Roof on an existing building")));
    UnloadAllForms();
    UnregisterPage(QStringLiteral("frmMeasureData1"));
}

TEST_F(CoolRoofTest, ProjectRecalculationListsAMeasureItCannotCompute)
{
    LinkProjectRecords(kMeasure);
    SaveCoolRoofInputs(kMeasure, SacramentoFuel());
    // The returned list names the measures that failed, so empty means the whole project was
    // recalculated.
    EXPECT_TRUE(RecalcProjectMeasures(1).isEmpty());
    EXPECT_EQ(Stored("SavedKWh", kMeasure), 3759);

    // City 0 takes the climate data away. The R-value changes too, so the stored 3759 no longer
    // belongs to the inputs, and it still has to stay until a computation succeeds.
    Exec(QStringLiteral("UPDATE CoolRoofMeasure SET City = 0, RValue = 19 WHERE ID = ?"), {kMeasure});
    const QList<MeasureNotRecalculated> failed = RecalcProjectMeasures(1);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0].measureID, kMeasure);
    EXPECT_EQ(failed[0].name, QStringLiteral("White roof"));
    // The reason is carried in the list for the caller to show; the checks below confirm that no
    // message box appeared and no results sheet stayed loaded.
    EXPECT_TRUE(failed[0].reason.contains(QStringLiteral("climate data")));
    EXPECT_EQ(Stored("SavedKWh", kMeasure), 3759);
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmCoolRoof2")), nullptr);
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
}

} // namespace
