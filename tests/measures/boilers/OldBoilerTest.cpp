// The boiler wizard of 2001 and 2002: the shared record and its rows, the
// two equipment sheets, and the results of a domestic-hot-water boiler.
#include "OldBoilerFixture.h"

#include "data/GlobalVars.h"
#include "measures/boilers/modBoiler.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// An index that does not exist gives a null pointer, which Box and Text pass through their casts.
QWidget* Element(QWidget* page, const char* name, int index)
{
    return ArrayElementsOf(page, QLatin1String(name)).value(index);
}
// Null if the element is missing or is not an edit box. The tests use the result directly, so name
// and index must exist.
QLineEdit* Box(QWidget* page, const char* name, int index)
{
    return qobject_cast<QLineEdit*>(Element(page, name, index));
}
// A negative index looks up a single widget by name, otherwise an element of a control array.
// Labels and edit boxes are both read; for anything else the text is "(none)", which differs from
// an empty one.
QString Text(QWidget* page, const char* name, int index = -1)
{
    QWidget* w = index < 0 ? page->findChild<QWidget*>(QLatin1String(name)) : Element(page, name, index);
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* box = qobject_cast<QLineEdit*>(w))
        return box->text();
    return QStringLiteral("(none)");
}

// Saves the same record first as sheet 2 and then as sheet 1, with values changed in between, so
// the database shows which columns each sheet writes.
TEST_F(OldBoilerTest, RecordLoadsFreshRowsAndSavesBySheet)
{
    BoilerMeasureRec rec;
    LoadBoilerMeasure(kMeasure, rec);
    EXPECT_EQ(rec.Application, 0);
    EXPECT_EQ(rec.BuildingDetail, m_buildingID);
    EXPECT_EQ(rec.Existing.iBoilerType, 0);
    EXPECT_EQ(rec.Proposed.iBoilerOutput, 0);
    EXPECT_EQ(rec.Manufacturer[1], QString());
    // With no output type and no capacity yet, the standard efficiency is 80.
    EXPECT_EQ(rec.Existing.dStdEff, 80);
    EXPECT_EQ(rec.Proposed.dStdEff, 80);

    // Sheet 2 writes the stages, sheet 1 only the types and the identification.
    rec.Application = 2;
    rec.Existing.iBoilerType = ON_OFF;
    rec.Existing.iBoilerOutput = STEAM;
    rec.Existing.dRatedCap = 300000;
    rec.Manufacturer[1] = QStringLiteral("Ajax");
    // A deliberately wrong building ID: saving must leave the stored link alone, as the check on
    // m_buildingID below shows.
    rec.BuildingDetail = 99;
    SaveBoilerMeasure(kMeasure, rec, 2);
    // The capacity of 123 must not reach the database from sheet 1, so 300,000 stays, while the
    // new control type is written as 3.
    rec.Existing.dRatedCap = 123;
    rec.Existing.iBoilerType = MODULATING;
    SaveBoilerMeasure(kMeasure, rec, 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT RatedCap FROM BoilerDetail WHERE ID = ?"), {m_existingID}).toDouble(),
              300000);
    EXPECT_EQ(Value(QStringLiteral("SELECT ControlType FROM BoilerDetail WHERE ID = ?"), {m_existingID}).toInt(), 3);
    // The name is stored with a trailing space, which loading removes again: the record read back
    // below holds "Ajax" without it.
    EXPECT_EQ(Value(QStringLiteral("SELECT Manufacturer FROM BoilerDetail WHERE ID = ?"), {m_existingID}).toString(),
              QStringLiteral("Ajax "));
    EXPECT_EQ(Value(QStringLiteral("SELECT BuildingDetail FROM BoilerMeasure")).toInt(), m_buildingID);
    EXPECT_EQ(Value(QStringLiteral("SELECT Application FROM BoilerMeasure")).toInt(), 2);

    BoilerMeasureRec back;
    LoadBoilerMeasure(kMeasure, back);
    EXPECT_EQ(back.Manufacturer[1], QStringLiteral("Ajax"));
    EXPECT_EQ(back.Existing.dStdEff, 75); // steam at 300,000
    // One Btu/h above the limit the steam boiler's standard goes from 75 to 80. On loading,
    // 300,000 itself still belongs to the lower range, whereas the label on the second sheet
    // changes at 300,000.
    SetBoiler(0, QStringLiteral("RatedCap = 300001"));
    LoadBoilerMeasure(kMeasure, back);
    EXPECT_EQ(back.Existing.dStdEff, 80);
}

TEST_F(OldBoilerTest, FirstSheetShowsTheRecordAndStoresItWithoutStages)
{
    // The temperature has a fraction on purpose. The sheet shows 181.6 as 182, and OK writes the
    // shown value back, so 182 is stored at the end.
    SetBoiler(0, QStringLiteral("Temperature = 181.6, RatedCap = 500000, OutputType = 2, ControlType = 1"));
    Page* page = Load(QStringLiteral("frmBoiler1"));
    ASSERT_NE(page, nullptr);
    page->DoFormDisplay(1, 1, 1, kMeasure);
    EXPECT_EQ(Text(page, "lblSheetID"), QStringLiteral("Sheet 1 of 3"));
    EXPECT_EQ(Text(page, "lblFormTitle"), QStringLiteral("High Efficiency Boiler"));
    // A code of 0 means not chosen yet and leaves the list without a selection.
    EXPECT_EQ(Find<QComboBox>(page, QStringLiteral("cmbApplication"))->currentIndex(), -1);
    EXPECT_EQ(Text(page, "txtTemperature", 0), QStringLiteral("182"));
    EXPECT_EQ(Text(page, "txtPressure", 1), QStringLiteral("0"));
    EXPECT_EQ(qobject_cast<QComboBox*>(Element(page, "cmbBoilerOutput", 0))->currentText(),
              QStringLiteral("Hot Water"));
    EXPECT_EQ(qobject_cast<QComboBox*>(Element(page, "cmbControlsBoiler", 1))->currentIndex(), -1);
    // Filling the sheet from the record must not count as a change by the user.
    EXPECT_FALSE(DataChanged);

    // List positions start at 0 and the stored codes at 1, so position 1 is stored as 2.
    Find<QComboBox>(page, QStringLiteral("cmbApplication"))->setCurrentIndex(1);
    qobject_cast<QComboBox*>(Element(page, "cmbControlsBoiler", 1))->setCurrentIndex(1);
    qobject_cast<QComboBox*>(Element(page, "cmbBoilerOutput", 1))->setCurrentIndex(1);
    Box(page, "txtBoilerManufacturer", 1)->setText(QStringLiteral("Ajax"));
    EXPECT_TRUE(DataChanged);
    // Stands in for the second sheet, so that OK has a page to open; it must exist before the
    // button is pressed.
    FakePages next({QStringLiteral("frmBoiler2")});
    Press(page, QStringLiteral("cmdOK"));
    EXPECT_EQ(Value(QStringLiteral("SELECT Application FROM BoilerMeasure")).toInt(), 2);
    EXPECT_EQ(Value(QStringLiteral("SELECT ControlType FROM BoilerDetail WHERE ID = ?"), {m_proposedID}).toInt(), 2);
    EXPECT_EQ(Value(QStringLiteral("SELECT Manufacturer FROM BoilerDetail WHERE ID = ?"), {m_proposedID}).toString(),
              QStringLiteral("Ajax "));
    // The first sheet does not show the capacity, and saving it must leave the value as it was.
    EXPECT_EQ(Value(QStringLiteral("SELECT RatedCap FROM BoilerDetail WHERE ID = ?"), {m_existingID}).toDouble(),
              500000);
    EXPECT_EQ(Value(QStringLiteral("SELECT Temperature FROM BoilerDetail WHERE ID = ?"), {m_existingID}).toDouble(),
              182);
    EXPECT_NE(FindLoadedForm(QStringLiteral("frmBoiler2")), nullptr);
}

TEST_F(OldBoilerTest, SecondSheetEnablesTheStagesOfEachControlMethod)
{
    Page* page = Load(QStringLiteral("frmBoiler2"));
    ASSERT_NE(page, nullptr);
    page->DoFormDisplay(1, 1, 1, kMeasure);
    // A new measure: zeros everywhere, AFUE, 80, all stages enabled.
    EXPECT_EQ(Text(page, "txtRatedCap", 0), QStringLiteral("0"));
    EXPECT_EQ(Text(page, "txtHrsMinCap", 1), QStringLiteral("0"));
    EXPECT_EQ(Text(page, "lblEffType", 0), QStringLiteral("AFUE"));
    EXPECT_EQ(Text(page, "lblEffType", 1), QStringLiteral("AFUE"));
    EXPECT_EQ(Text(page, "lblCalifEff"), QStringLiteral("80"));
    EXPECT_EQ(Text(page, "lblTotalHrs", 0), QStringLiteral("0"));
    EXPECT_TRUE(Box(page, "txtMidPtCap", 0)->isEnabled());
    EXPECT_TRUE(Find<QWidget>(page, QStringLiteral("fraRunTime"))->isVisible());
    // The rows are changed next, so the page is closed and loaded again to read them afresh.
    UnloadAllForms();
    ProcessEvents();

    // On/Off existing, Hi/Low/Off proposed, with hours stored in every stage.
    SetBoiler(0, QStringLiteral("ControlType = 1, OutputType = 1, RatedHours = 1000, MidHours = 200, MinHours = 30"));
    SetBoiler(1, QStringLiteral("ControlType = 2, RatedHours = 1000, MidHours = 200, MinHours = 30"));
    page = Load(QStringLiteral("frmBoiler2"));
    ASSERT_NE(page, nullptr);
    page->DoFormDisplay(1, 1, 1, kMeasure);
    struct Case {
        const char* box;
        bool existing;
        bool proposed;
    };
    // On/Off leaves only the rated stage open, Hi/Low/Off the rated and minimum stages. Capacity,
    // efficiency and hours of a stage are enabled or disabled together.
    for (const Case& c :
         {Case{"txtRatedCap", true, true}, Case{"txtMidPtCap", false, false}, Case{"txtMinCap", false, true},
          Case{"txtRatdCapEff", true, true}, Case{"txtmidPtEff", false, false}, Case{"txtMinCapEff", false, true},
          Case{"txtHrsRatdCap", true, true}, Case{"txtHrsMidCap", false, false}, Case{"txtHrsMinCap", false, true}}) {
        EXPECT_EQ(Box(page, c.box, 0)->isEnabled(), c.existing) << c.box;
        EXPECT_EQ(Box(page, c.box, 1)->isEnabled(), c.proposed) << c.box;
    }
    // On/Off counts only the 1,000 rated hours. Hi/Low/Off adds the minimum stage, 1,000 + 30 =
    // 1,030, and leaves out the 200 middle hours.
    EXPECT_EQ(Text(page, "lblTotalHrs", 0), QStringLiteral("1,000"));
    EXPECT_EQ(Text(page, "lblTotalHrs", 1), QStringLiteral("1,030"));
    EXPECT_EQ(Text(page, "txtHrsMidCap", 0), QStringLiteral("200")); // kept, only disabled

    // The efficiency labels follow the rated input; the minimum the existing steam boiler.
    struct Rating {
        const char* input;
        const char* type;
        const char* minimum;
    };
    // Values on either side of the limit: 299,999 still gives AFUE and 75, 300,000 gives Thermal
    // and 80. Setting the text is enough to update the labels, without leaving the box or saving.
    for (const Rating& r : {Rating{"299999", "AFUE", "75"}, Rating{"300000", "Thermal", "80"}}) {
        Box(page, "txtRatedCap", 0)->setText(QString::fromLatin1(r.input));
        EXPECT_EQ(Text(page, "lblEffType", 0), QString::fromLatin1(r.type)) << r.input;
        EXPECT_EQ(Text(page, "lblCalifEff"), QString::fromLatin1(r.minimum)) << r.input;
    }
    Box(page, "txtRatedCap", 1)->setText(QStringLiteral("100000"));
    EXPECT_EQ(Text(page, "lblCalifEff"), QStringLiteral("80")); // the proposed boiler does not change it
    // The total follows the typing as well: 1,000 + 70, still without the middle stage.
    Box(page, "txtHrsMinCap", 1)->setText(QStringLiteral("70"));
    EXPECT_EQ(Text(page, "lblTotalHrs", 1), QStringLiteral("1,070"));
}

// Space heating (1) hides the run time and goes on to the building definition. Hot water (2) and
// an application not chosen yet (0) show the run time and go straight to the results.
TEST_F(OldBoilerTest, SecondSheetRoutesByApplication)
{
    FakePages next({QStringLiteral("frmBuildingDef1"), QStringLiteral("frmBoiler3")});
    struct Case {
        int application;
        bool runTimeShown;
        const char* next;
    };
    for (const Case& c :
         {Case{1, false, "frmBuildingDef1"}, Case{2, true, "frmBoiler3"}, Case{0, true, "frmBoiler3"}}) {
        SCOPED_TRACE(c.application);
        Exec(QStringLiteral("UPDATE BoilerMeasure SET Application = ?"), {c.application});
        Page* page = Load(QStringLiteral("frmBoiler2"));
        ASSERT_NE(page, nullptr);
        page->DoFormDisplay(1, 1, 1, kMeasure);
        EXPECT_EQ(Find<QWidget>(page, QStringLiteral("fraRunTime"))->isVisible(), c.runTimeShown);
        // A value typed just before OK must be in the database once the next page is open, since
        // that page reads its inputs from there.
        Box(page, "txtRatedCap", 0)->setText(QStringLiteral("450000"));
        Press(page, QStringLiteral("cmdOK"));
        auto* fake = qobject_cast<FakePage*>(FindLoadedForm(QString::fromLatin1(c.next)));
        ASSERT_NE(fake, nullptr);
        // The next page must be displayed exactly once, not merely loaded.
        EXPECT_EQ(fake->displays.size(), 1);
        EXPECT_EQ(Value(QStringLiteral("SELECT RatedCap FROM BoilerDetail WHERE ID = ?"), {m_existingID}).toDouble(),
                  450000);
        UnloadAllForms();
        ProcessEvents();
    }
}

TEST_F(OldBoilerTest, DomesticHotWaterFromTheFiringStages)
{
    Exec(QStringLiteral("UPDATE BoilerMeasure SET Application = 2"));
    // The minimum stage is filled although On/Off ignores it. Counting it would add 100,000 x 500
    // / 100,000 = 500 therms to the baseline.
    SetBoiler(0, QStringLiteral("ControlType = 1, RatedCap = 500000, RatedEff = 80, RatedHours = 2000, "
                                "MinCap = 100000, MinHours = 500"));
    SetBoiler(1, QStringLiteral("ControlType = 1, RatedCap = 400000, RatedEff = 85, RatedHours = 2000"));
    Page* page = Load(QStringLiteral("frmBoiler3"));
    ASSERT_NE(page, nullptr);
    page->DoFormDisplay(1, 1, 1, kMeasure);
    EXPECT_TRUE(Boxes().isEmpty());
    EXPECT_EQ(Text(page, "lblIncentiveDesc"), QStringLiteral("Incentive  (@ $0.50 Therm/yr)"));
    // Input in therms is capacity x hours / 100,000: 500,000 x 2,000 gives 10,000, and 400,000 x
    // 2,000 gives 8,000.
    EXPECT_EQ(Text(page, "lblBaseInput"), QStringLiteral("10,000.0"));
    EXPECT_EQ(Text(page, "lblPropInput"), QStringLiteral("8,000.0"));
    EXPECT_EQ(Text(page, "lblSaveInput"), QStringLiteral("2,000.0"));
    EXPECT_EQ(Text(page, "lblRunTime"), QStringLiteral("2,000.00"));
    EXPECT_EQ(Text(page, "lblIncentive"), QStringLiteral("$1,000.00"));
    // Output in Btu is the input times the rated efficiency, 500,000 x 2,000 x 0.80, shown without
    // separators.
    EXPECT_EQ(Text(page, "lblBaseOutput"), QStringLiteral("800000000"));
    EXPECT_TRUE(Find<QWidget>(page, QStringLiteral("lblBaseOutput"))->isVisible());
    // Showing the page has already stored the results; no button was pressed.
    EXPECT_EQ(Measure(QStringLiteral("SavedTherm")), 2000);
    EXPECT_EQ(Measure(QStringLiteral("Incentive")), 1000);
    EXPECT_EQ(Measure(QStringLiteral("BaselineHours")), 2000);
    EXPECT_TRUE(DataChanged);

    // Hi/Low/Off sums rated and minimum stages only; a method never chosen gives 0.
    SetBoiler(0, QStringLiteral("ControlType = 2, MidCap = 999999, MidHours = 999"));
    SetBoiler(1, QStringLiteral("ControlType = 0"));
    // Recalculating the open page reads the changed rows again and refreshes both its labels and
    // the stored measure.
    page->RecalcSavings(1, 1, 1, kMeasure, false);
    EXPECT_EQ(Text(page, "lblBaseInput"), QStringLiteral("10,500.0"));
    EXPECT_EQ(Text(page, "lblPropInput"), QStringLiteral("0.0"));
    EXPECT_EQ(Text(page, "lblRunTime"), QStringLiteral("0.00"));
    EXPECT_EQ(Measure(QStringLiteral("SavedTherm")), 10500);

    // Proposed above baseline: negative savings and incentive, stored as they are.
    SetBoiler(1, QStringLiteral("ControlType = 1, RatedCap = 1000000"));
    page->RecalcSavings(1, 1, 1, kMeasure, false);
    EXPECT_EQ(Text(page, "lblSaveInput"), QStringLiteral("-9,500.0"));
    EXPECT_EQ(Measure(QStringLiteral("Incentive")), -4750);

    // OK resets the measure's peak demand row to zeros.
    Exec(QStringLiteral("INSERT INTO MeasureDemand (ID, PeakReduction, Incentive) VALUES (2, 5, 6)"));
    Press(page, QStringLiteral("cmdOK"));
    EXPECT_EQ(Value(QStringLiteral("SELECT PeakReduction + Incentive FROM MeasureDemand WHERE ID = 2")).toDouble(), 0);
}

} // namespace
