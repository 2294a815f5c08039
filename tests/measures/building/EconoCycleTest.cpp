// The economizer measure: sheet 1 and its detail record, sheet 3's two engine
// runs (what they are given, what is shown and what is stored), and that a
// failed run never stores anything.
#include "measures/building/EconoCycle.h"
#include "measures/building/frmEconoCycle1.h"
#include "measures/building/frmEconoCycle2.h"

#include "incentives/GenMeasureFuncs.h"
#include "incentives/ReportTemplate.h"
#include "shell/PageRegistry.h"
#include "ui/MsgBox.h"

#include "MeasureSheetFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// The measure and its detail row have different IDs, so a lookup that confuses the two finds no
// row.
constexpr qint16 kMeasure = 50;
constexpr qint16 kDetail = 60;

// Economizer measure 50 with detail row 60 and building description 70: a
// 1,000 ft2 test building scaled to 4,000 ft2 in Sacramento, weekdays 8-17.
class EconoCycleTest : public MeasureSheetTest {
protected:
    void SetUp() override
    {
        MeasureSheetTest::SetUp();
        // The definition has 1,000 square feet while the building description below says 4,000, so
        // a test can tell which area reached the engine.
        Exec(QStringLiteral("INSERT INTO BuildingDef (ID, Name, BldgType, SquareFt, RoofArea, RoofRVal, RoofWeight, "
                            "RoofAbsorption, SuspendedCeil, FloorArea, FloorRVal, ActivityType, NumOccupants, "
                            "LightLoadOcc, PlugLoadOcc, LightLoadUnocc, PlugLoadUnocc) VALUES (900, 'Test Box', 1, "
                            "1000, 500, 19, 1, 0.7, 1, 1000, 3, 6, 10, 1500, 800, 150, 200)"));
        // These rows carry nothing but their ID; they exist so that the definition has its wall,
        // window and door records.
        for (const char* table : {"WallDef", "WindowDef", "DoorDef"})
            Exec(QStringLiteral("INSERT INTO %1 (ID) VALUES (900)").arg(QLatin1String(table)));
        // Capacity 5 and economizer code 3 differ from what the tests give the measure. Had a run
        // used the definition's own equipment, the checks for 20 tons and for no economizer in run
        // A would fail.
        Exec(QStringLiteral("INSERT INTO HVACDef (ID, HVACType, HVACEff, HVACCap, EconType) VALUES (900, 0, 3, 5, 3)"));
        Exec(QStringLiteral("INSERT INTO WeatherZone (ID, Name, ZoneID) VALUES (900, 'Test City', 11)"));
        // Emptied first so that the list on sheet 1 has exactly these two entries. The standard
        // efficiencies 3.0 and 5.5 are the lower limits that the equipment test expects.
        Exec(QStringLiteral("DELETE FROM CoolSystemType"));
        Exec(QStringLiteral("INSERT INTO CoolSystemType (ID, Name, TypeID, StandardEff, EquipmentCode) VALUES "
                            "(1, 'DX Unit', 0, 3.0, 'H2'), (2, 'Chiller', 1, 5.5, 'C1')"));
        // MissingData names sheet 1 as unfinished; completing that sheet has to empty the column.
        Exec(QStringLiteral("INSERT INTO Measure (ID, Name, SiteID, MeterID, MeasureTypeID, ApproachID, CalcMethodID, "
                            "Cost, Life, Description, MissingData) VALUES "
                            "(?, 'Economizer', 3, 0, 9, 1, 2, 0, 0, ' ', 'frmEconoCycle1,')"),
             {kMeasure});
        Exec(QStringLiteral("INSERT INTO EconoCycleMeasure (ID, EconoCycleDetail, BuildingDetail) VALUES (?, ?, 70)"),
             {kMeasure, kDetail});
        // A detail row of zeros, as for a measure not filled in yet. The values go by position, so
        // a change to the table's columns has to be followed here and in the two inserts below.
        Exec(QStringLiteral("INSERT INTO EconoCycleDetail VALUES (?, 0, 0, 0, 0, 0, 0, 0)"), {kDetail});
        Exec(QStringLiteral("INSERT INTO BuildingDetail VALUES (70, 900, 900, 4000, 80, 1)"));
        // Five pairs of 8 and 17 for the weekdays, then zeros for the weekend.
        Exec(QStringLiteral("INSERT INTO StartStopTimes VALUES (80, 8, 17, 8, 17, 8, 17, 8, 17, 8, 17, 0, 0, 0, 0)"));
    }

    // Replaces the values of row 60 except its ID. The efficiency types are 1 COP, 2 EER, 3 SEER
    // and 4 kW/Ton. The system type is the ID in CoolSystemType, 1 for DX Unit and 2 for Chiller,
    // and an economizer type of 0 means none is chosen.
    static void SetDetail(double tons, qint16 units, qint16 effType, double eff, qint16 sysType, qint16 modulating,
                          qint16 econoType)
    {
        Exec(QStringLiteral("UPDATE EconoCycleDetail SET RatedCap = ?, NumUnits = ?, effType = ?, Efficiency = ?, "
                            "SysType = ?, Modulating = ?, EconoType = ? WHERE ID = ?"),
             {tons, units, effType, eff, sysType, modulating, econoType, kDetail});
    }
    // Puts savings into the measure that the faked runs cannot produce, so that a later check can
    // tell kept values from newly stored ones.
    static void StoreSavings(double savedKWh, double incentive)
    {
        Exec(QStringLiteral("UPDATE Measure SET SavedKWh = ?, Incentive = ? WHERE ID = ?"),
             {savedKWh, incentive, kMeasure});
    }

    // Returns null when the page could not be loaded, so the caller has to assert on the result
    // before using it.
    frmEconoCycle1* ShowSheet1()
    {
        auto* page = LoadAs<frmEconoCycle1>(QStringLiteral("frmEconoCycle1"));
        EXPECT_NE(page, nullptr);
        if (page)
            page->DoFormDisplay(1, 2, 3, kMeasure);
        return page;
    }
    frmEconoCycle2* ShowResults()
    {
        auto* page = LoadAs<frmEconoCycle2>(QStringLiteral("frmEconoCycle2"));
        EXPECT_NE(page, nullptr);
        if (page)
            page->DoFormDisplay(1, 2, 3, kMeasure);
        return page;
    }
    // Fetches the equipment the fake engine received in one of its calls, counted from 0 since the
    // last reset. If there was no such call the test fails and the caller gets a zeroed record.
    HVAC_MODEL EquipmentCall(int index)
    {
        HVAC_MODEL e{};
        EXPECT_EQ(m_equipment(index, &e, sizeof e), 1) << "call " << index;
        return e;
    }
    static QLineEdit* Box(Page* page, const char* name) { return Find<QLineEdit>(page, QLatin1String(name)); }
    static QComboBox* List(Page* page, const char* name) { return Find<QComboBox>(page, QLatin1String(name)); }

    // The baseline is 10000.4 kWh with 2000 hours and 1500 at full load; the proposed case is
    // 8000.7 kWh with 1900 and 1400. The fractions matter: the savings of 1999.7 show as 2,000,
    // while subtracting the rounded figures would give 1,999.
    const CALC_RESULTS kFixed{10, 10000.4, 0, 2000, 1500, 8, 8000.7, 0, 1900, 1400};
};

TEST_F(EconoCycleTest, NewMeasureShowsZerosAndOnOffAndOpeningIsNoEdit)
{
    frmEconoCycle1* page = ShowSheet1();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(page, "lblFormTitle"), QStringLiteral("Economizer"));
    EXPECT_EQ(Text(page, "lblSheetID"), QStringLiteral("Sheet 1 of 3"));
    EXPECT_EQ(Text(page, "lblSiteName"), QStringLiteral("Main Plant"));
    EXPECT_EQ(Text(page, "lblMeasureName"), QStringLiteral("Economizer"));
    for (const char* box : {"txtNumberofUnits", "txtSizeTons", "txtEffciency"})
        EXPECT_EQ(Box(page, box)->text(), QStringLiteral("0")) << box;
    // Code 0 means no choice in these three lists. For cboModOnOff it is a real entry, On/Off,
    // which is why that list is not among them.
    for (const char* list : {"cboEffUnits", "cboClgSysType", "cboEconoType"})
        EXPECT_EQ(List(page, list)->currentIndex(), -1) << list;
    EXPECT_EQ(List(page, "cboModOnOff")->currentText(), QStringLiteral("On/Off"));
    // One entry for each row of CoolSystemType.
    EXPECT_EQ(List(page, "cboClgSysType")->count(), 2);
    EXPECT_FALSE(DataChanged);
}

TEST_F(EconoCycleTest, SheetOneStoresItsRecordAndGoesOnToTheBuildingPage)
{
    // Stands in for the real building page, so the test can read which arguments sheet 1 hands on.
    FakePages building({QStringLiteral("frmBuildingDef1")});
    frmEconoCycle1* page = ShowSheet1();
    ASSERT_NE(page, nullptr);
    Box(page, "txtNumberofUnits")->setText(QStringLiteral("2"));
    Box(page, "txtSizeTons")->setText(QStringLiteral("20"));
    List(page, "cboEffUnits")->setCurrentText(QStringLiteral("EER"));
    Box(page, "txtEffciency")->setText(QStringLiteral("10.5"));
    List(page, "cboClgSysType")->setCurrentText(QStringLiteral("Chiller"));
    List(page, "cboModOnOff")->setCurrentText(QStringLiteral("Modulating"));
    List(page, "cboEconoType")->setCurrentText(QStringLiteral("Compressor does not run with Economizer"));
    EXPECT_TRUE(DataChanged);
    Press(page, QStringLiteral("cmdOK"));

    // Read back from the database into a fresh record, so the checks do not depend on what the
    // page still holds.
    EconoCycleDetailRec rec;
    LoadEconoCycleDetail(kDetail, rec);
    EXPECT_EQ(rec.RatedCap, 20);
    EXPECT_EQ(rec.NumUnits, 2);
    EXPECT_EQ(rec.effType, 2);
    EXPECT_EQ(rec.Efficiency, 10.5);
    // The ID of the chosen system in CoolSystemType. Its TypeID would be 1.
    EXPECT_EQ(rec.SysType, 2);
    EXPECT_EQ(rec.Modulating, 1);
    EXPECT_EQ(rec.EconoType, 2);
    // The sheet was complete, so its name has been taken off the list of unfinished sheets.
    EXPECT_EQ(MissingData(kMeasure), QString());
    EXPECT_FALSE(page->isVisible());
    auto* next = static_cast<FakePage*>(FindLoadedForm(QStringLiteral("frmBuildingDef1")));
    ASSERT_NE(next, nullptr);
    // Shown once, with the same four IDs that sheet 1 was opened with.
    ASSERT_EQ(next->displays.size(), 1);
    EXPECT_EQ(next->displays[0], (QList<qint16>{1, 2, 3, kMeasure}));
    // Sheet 1 is hidden but stays on the stack, so the building page has a way back to it.
    EXPECT_EQ(StackedFormName(NavigationStackTop()), QStringLiteral("frmEconoCycle1"));

    // Shown again, the sheet holds what was stored.
    page->DoFormDisplay(1, 2, 3, kMeasure);
    EXPECT_EQ(Box(page, "txtSizeTons")->text(), QStringLiteral("20"));
    EXPECT_EQ(Box(page, "txtEffciency")->text(), QStringLiteral("10.5"));
    EXPECT_EQ(List(page, "cboClgSysType")->currentText(), QStringLiteral("Chiller"));
    EXPECT_EQ(List(page, "cboModOnOff")->currentText(), QStringLiteral("Modulating"));
}

// A sheet whose equipment row could not be read says so and writes nothing
// over it until it has read it.
TEST_F(EconoCycleTest, ASheetThatCouldNotBeReadSavesNothingOverTheStoredRow)
{
    SetDetail(20, 2, 2, 10.5, 2, 1, 2);
    // Renaming the table makes the read fail while the row itself survives for the comparison
    // later.
    Exec(QStringLiteral("ALTER TABLE EconoCycleDetail RENAME TO Unreadable"));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    frmEconoCycle1* page = ShowSheet1();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().contains(QStringLiteral("could not be read")));
    // The table comes back before the save. Otherwise the save would fail for lack of a table and
    // the test would prove nothing about the sheet's restraint.
    Exec(QStringLiteral("ALTER TABLE Unreadable RENAME TO EconoCycleDetail"));

    const auto stored = [] {
        EconoCycleDetailRec rec;
        LoadEconoCycleDetail(kDetail, rec);
        return QList<double>{rec.RatedCap, static_cast<double>(rec.NumUnits), rec.Efficiency,
                             static_cast<double>(rec.EconoType)};
    };
    // Were the sheet to save its unfilled boxes, these values from SetDetail would be lost.
    const QList<double> kept{20, 2, 10.5, 2};
    // The save step of Main Page and of the window's save question.
    page->SaveData();
    EXPECT_EQ(stored(), kept);
    // Shown again once the row can be read, the sheet saves what it shows.
    page->DoFormDisplay(1, 2, 3, kMeasure);
    EXPECT_EQ(Box(page, "txtSizeTons")->text(), QStringLiteral("20"));
    // The second display read the row, which lifts the block: the edit to 25 is stored and the
    // other values stay.
    Box(page, "txtSizeTons")->setText(QStringLiteral("25"));
    page->SaveData();
    EXPECT_EQ(stored(), (QList<double>{25, 2, 10.5, 2}));
}

TEST_F(EconoCycleTest, NumbersKeepTheirColumnsRange)
{
    frmEconoCycle1* page = ShowSheet1();
    ASSERT_NE(page, nullptr);
    // Tons are typed as whole numbers; a decimal point is refused.
    QLineEdit* tons = Box(page, "txtSizeTons");
    tons->setText(QStringLiteral("12"));
    // setText does not pass through the key handling, so a real key event is sent, with the cursor
    // at the end where the point would be appended.
    tons->setCursorPosition(2);
    QKeyEvent dot(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, QStringLiteral("."));
    QApplication::sendEvent(tons, &dot);
    EXPECT_EQ(tons->text(), QStringLiteral("12"));
    // A tons value with decimals from the database is shown in full.
    SetDetail(12.75, 1, 1, 3, 1, 0, 1);
    // The restriction applies to typing. A stored 12.75 is neither rounded nor refused when shown.
    page->DoFormDisplay(1, 2, 3, kMeasure);
    EXPECT_EQ(tons->text(), QStringLiteral("12.75"));

    // More units than the column holds: a message and nothing stored.
    Box(page, "txtNumberofUnits")->setText(QStringLiteral("40000"));
    // 40000 exceeds 32767, the largest value of a 16-bit column. The message names that limit, and
    // the stored count stays at the 1 set above.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    page->SaveData();
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().contains(QStringLiteral("32767")));
    EconoCycleDetailRec rec;
    LoadEconoCycleDetail(kDetail, rec);
    EXPECT_EQ(rec.NumUnits, 1);
}

TEST_F(EconoCycleTest, StoredCodeOutsideItsListShowsNothingAndIsKept)
{
    // Types 7, 9, 4 and 5 have no entry in their lists. Even cboModOnOff shows nothing for 4, so
    // an unknown code is not mistaken for On/Off.
    SetDetail(10, 1, 7, 3, 9, 4, 5);
    frmEconoCycle1* page = ShowSheet1();
    ASSERT_NE(page, nullptr);
    for (const char* list : {"cboEffUnits", "cboClgSysType", "cboModOnOff", "cboEconoType"})
        EXPECT_EQ(List(page, list)->currentIndex(), -1) << list;
    // Nothing is chosen in the four lists, yet saving must not replace the codes with 0, or
    // opening and saving the sheet would lose them.
    page->SaveData();
    EconoCycleDetailRec rec;
    LoadEconoCycleDetail(kDetail, rec);
    EXPECT_EQ(rec.effType, 7);
    EXPECT_EQ(rec.SysType, 9);
    EXPECT_EQ(rec.Modulating, 4);
    EXPECT_EQ(rec.EconoType, 5);
}

TEST_F(EconoCycleTest, EquipmentOfBothRunsIsRaisedToTheStandardAndTakesTheTotalTons)
{
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    m_setResults(&kFixed);
    struct Case {
        const char* name;
        qint16 effType;
        double efficiency;
        qint16 sysType;
        double cop;
        int hvacType;
    };
    // EER 12 becomes 12 / 3.413, about 3.52, above the standard 3.0, so it is kept. SEER 13 as it
    // stands would exceed 5.5, so getting 5.5 shows it is converted first. 0.6 kW/Ton gives about
    // 5.86, above 5.5. 0 kW/Ton would divide by zero, and a 9 without units has no meaning, so
    // both take the standard.
    const Case cases[] = {
        {"COP below the DX standard", 1, 2.5, 1, 3.0, DX},
        {"EER above it", 2, 12, 1, 12 / 3.413, DX},
        {"SEER below the chiller standard", 3, 13, 2, 5.5, HERMETIC},
        {"kW/Ton 0.6", 4, 0.6, 2, 12 / (0.6 * 3.413), HERMETIC},
        {"kW/Ton 0", 4, 0, 1, 3.0, DX},
        {"no units chosen", 0, 9, 1, 3.0, DX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the recorded calls so that the indexes below start at 0 again; the results are
        // then set anew.
        m_reset();
        m_setResults(&kFixed);
        // Two units of ten tons are entered as twenty in all.
        SetDetail(20, 2, c.effType, c.efficiency, c.sysType, 0, 1);
        // Loaded for every case because the page unloads itself after a recalculation.
        Page* page = Load(QStringLiteral("frmEconoCycle2"));
        ASSERT_NE(page, nullptr);
        page->RecalcSavings(1, 2, 3, kMeasure, true);
        ProcessEvents();
        // One run without the economizer and one with it.
        ASSERT_EQ(m_bldgCount(), 2);
        // Four equipment calls are made over the two runs, and they must agree: apart from the
        // economizer, the runs may not differ in their equipment.
        for (int i = 0; i < 4; ++i) {
            const HVAC_MODEL e = EquipmentCall(i);
            EXPECT_DOUBLE_EQ(e.dHVACEff, c.cop) << i;
            EXPECT_EQ(e.dHVACCap, 20) << i;
            EXPECT_EQ(e.iHVACType, c.hvacType) << i;
            // The first weekday's start and the last weekday's stop, taken from the schedule in
            // StartStopTimes.
            EXPECT_EQ(e.dOnTime[0], 8) << i;
            EXPECT_EQ(e.dOffTime[4], 17) << i;
        }
    }
    // The number of units changes nothing.
    m_reset();
    // RatedCap is the total for the measure. Multiplying it by the 7 units would give 140 instead
    // of 20.
    SetDetail(20, 7, 1, 2.5, 1, 0, 1);
    Page* page = Load(QStringLiteral("frmEconoCycle2"));
    page->RecalcSavings(1, 2, 3, kMeasure, true);
    EXPECT_EQ(EquipmentCall(0).dHVACCap, 20);
}

TEST_F(EconoCycleTest, RunAHasNoEconomizerAndRunBTheMeasures)
{
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    // Pairs the code stored in the detail row with the engine's economizer type for run B. Run A
    // gets NONE whatever the code is.
    const struct {
        qint16 code;
        int runB;
    } cases[] = {{1, INTEGRATED}, {2, NONINTEGRATED}, {0, NONE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        m_reset();
        SetDetail(20, 1, 1, 3.5, 1, 0, c.code);
        Page* page = Load(QStringLiteral("frmEconoCycle2"));
        page->RecalcSavings(1, 2, 3, kMeasure, true);
        ProcessEvents();
        if (c.code == 0) {
            // No economizer chosen: both runs would be equal; no run is made.
            EXPECT_EQ(m_bldgCount(), 0);
            continue;
        }
        ASSERT_EQ(m_bldgCount(), 2);
        // The fake engine returns the five records of a call together, so all five are supplied
        // although two are examined.
        BLDG_MODEL bldg{};
        WALL_MODEL walls{};
        WINDOW_MODEL windows{};
        DOOR_MODEL doors{};
        BLDG_HVAC_MODEL hvac{};
        ASSERT_EQ(m_bldgCall(0, &bldg, &walls, &windows, &doors, &hvac), 1);
        // The building definition has economizer code 3 of its own, which must not reach the
        // baseline run.
        EXPECT_EQ(hvac.iEconType, NONE);
        // The weather code comes from zone 11 of the test city, and the area from the building
        // description and not from the definition's 1,000.
        EXPECT_EQ(bldg.iWeatherCode, SACRAMENTO);
        EXPECT_EQ(bldg.dSqFt, 4000);
        ASSERT_EQ(m_bldgCall(1, &bldg, &walls, &windows, &doors, &hvac), 1);
        EXPECT_EQ(hvac.iEconType, c.runB);
    }
}

// An input the runs cannot do without, missing or 0 (no economizer chosen
// makes both runs equal; no area or building gives no building to run), is
// named and nothing is stored, although the engine would have answered.
TEST_F(EconoCycleTest, MissingInputsAreNamedAndNothingIsStored)
{
    // The engine is present and would return results, so a measure left without new savings can be
    // traced to the missing input.
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    m_reset();
    m_setResults(&kFixed);
    struct Case {
        const char* name;
        double tons;
        qint16 econoType;
        const char* change;
        const char* undo;
        const char* says;
    };
    // A valid statement that matches no measure. Cases that need no change to the database can
    // then run the same steps as the others.
    const char* const none = "UPDATE Measure SET Name = Name WHERE ID = 0";
    const Case cases[] = {
        {"no economizer chosen", 20, 0, none, none, "the economizer type"},
        {"no tons", 0, 1, none, none, "the cooling capacity"},
        {"no conditioned area", 20, 1, "UPDATE BuildingDetail SET ConditionedArea = 0 WHERE ID = 70",
         "UPDATE BuildingDetail SET ConditionedArea = 4000 WHERE ID = 70", "the conditioned area"},
        {"building description gone", 20, 1, "DELETE FROM BuildingDetail WHERE ID = 70",
         "INSERT INTO BuildingDetail VALUES (70, 900, 900, 4000, 80, 1)", "the building description"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetDetail(c.tons, 1, 1, 3.5, 1, 0, c.econoType);
        // The marker values are stored again for every case, so each one starts from known
        // savings.
        StoreSavings(1234, 99);
        Exec(QLatin1String(c.change));
        // Taking the notes also empties the list, so whatever was there before cannot be counted
        // with the single note expected below.
        TakeSavingsNotComputed();
        Page* hidden = Load(QStringLiteral("frmEconoCycle2"));
        ASSERT_NE(hidden, nullptr);
        // The hidden recalculation reports through a note. The later count of one message box,
        // from the page that is shown, also proves that this call opened none.
        hidden->RecalcSavings(1, 2, 3, kMeasure, true);
        ProcessEvents();
        const QList<SavingsNotComputed> notes = TakeSavingsNotComputed();
        ASSERT_EQ(notes.size(), 1);
        EXPECT_TRUE(notes[0].reason.contains(QLatin1String(c.says))) << notes[0].reason.toStdString();

        // Shown to the user, the same problem comes as a message box, which needs its answer in
        // advance.
        DialogScript::Instance().AnswerMsgBox(vbOK);
        frmEconoCycle2* page = ShowResults();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
        EXPECT_TRUE(DialogScript::Instance().LastPrompt().contains(QLatin1String(c.says)));
        EXPECT_FALSE(page->SavingsComputed());
        EXPECT_EQ(Stored("SavedKWh", kMeasure), 1234);
        EXPECT_EQ(Stored("Incentive", kMeasure), 99);
        // The pages and the script are cleared before the database is restored, so the next case
        // counts its messages from zero.
        UnloadAllForms();
        ProcessEvents();
        DialogScript::Instance().Reset();
        Exec(QLatin1String(c.undo));
    }
}

TEST_F(EconoCycleTest, SavingsAreShownWholeAndStoredUnrounded)
{
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    m_setResults(&kFixed);
    SetDetail(20, 1, 1, 3.5, 1, 0, 1);
    frmEconoCycle2* page = ShowResults();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Text(page, "lblSheetID"), QStringLiteral("Sheet 3 of 3"));
    EXPECT_EQ(Text(page, "lblIncentiveDesc"), QStringLiteral("Incentive  (@ $0.10 kWh/yr)"));
    EXPECT_EQ(Text(page, "lblBaseKWh"), QStringLiteral("10,000"));
    EXPECT_EQ(Text(page, "lblPropKWh"), QStringLiteral("8,001"));
    // 10000.4 - 8000.7 = 1999.7 is rounded after the subtraction. The two figures above would
    // suggest 1,999.
    EXPECT_EQ(Text(page, "lblSaveKWh"), QStringLiteral("2,000"));
    EXPECT_EQ(Text(page, "lblModOnOff"), QStringLiteral("Full-Load Operation"));
    // On/Off equipment shows the proposed full-load hours, 1400, and not the 1900 modulated ones.
    EXPECT_EQ(Text(page, "lblHours"), QStringLiteral("1,400"));
    // 1999.7 kWh at $0.10 is $199.97. The rounded 2,000 would have given $200.00.
    EXPECT_EQ(Text(page, "lblIncentive"), QStringLiteral("$199.97"));
    EXPECT_DOUBLE_EQ(Stored("BaselineKWh", kMeasure), 10000.4);
    EXPECT_DOUBLE_EQ(Stored("ProposedKWh", kMeasure), 8000.7);
    EXPECT_DOUBLE_EQ(Stored("SavedKWh", kMeasure), 10000.4 - 8000.7);
    EXPECT_DOUBLE_EQ(Stored("Incentive", kMeasure), (10000.4 - 8000.7) * 0.1);
    EXPECT_EQ(Stored("BaselineHours", kMeasure), 2000);
    EXPECT_EQ(Stored("ProposedHoursFL", kMeasure), 1400);
    EXPECT_EQ(Stored("SavedTherm", kMeasure), 0);
    // Unlike sheet 1, opening this page changes the project, since the results are stored as they
    // are shown.
    EXPECT_TRUE(DataChanged);

    // Modulating equipment shows the modulated hours; both kinds stay stored.
    SetDetail(20, 1, 1, 3.5, 1, 1, 1);
    // Displaying the page again reads the detail row and runs the engine again, so the new
    // equipment setting takes effect.
    page->DoFormDisplay(1, 2, 3, kMeasure);
    EXPECT_EQ(Text(page, "lblModOnOff"), QStringLiteral("Modulated Operation"));
    EXPECT_EQ(Text(page, "lblHours"), QStringLiteral("1,900"));
    EXPECT_EQ(Stored("ProposedHoursFL", kMeasure), 1400);

    // Negative savings: the negative incentive shown as stored.
    const CALC_RESULTS worse{10, 5000, 0, 2000, 1500, 8, 5600, 0, 1900, 1400};
    // The proposed case now uses more: 5000 - 5600 = -600 kWh, and -$60.00 at the same rate.
    // Neither figure is cut off at zero.
    m_setResults(&worse);
    page->DoFormDisplay(1, 2, 3, kMeasure);
    EXPECT_EQ(Text(page, "lblSaveKWh"), QStringLiteral("-600"));
    EXPECT_EQ(Text(page, "lblIncentive"), QStringLiteral("-$60.00"));
    EXPECT_DOUBLE_EQ(Stored("Incentive", kMeasure), -60);
}

TEST_F(EconoCycleTest, FailedRunStoresNothingAtDisplayOrOnTheButtons)
{
    SetDetail(20, 1, 1, 3.5, 1, 0, 1);
    StoreSavings(1234, 99);
    // Gives the OK button a page to go to, so the test reaches the checks after the press.
    FakePages measurePage({QStringLiteral("frmMeasureData1")});
    struct Case {
        const char* name;
        const char* failAt; // null: no engine registered
        const char* says;
    };
    // The case without an engine has to come first: once the next case has registered one, it
    // stays registered for the rest of the test.
    const Case cases[] = {
        {"no engine", nullptr, "could not be loaded"},
        {"calculation fails", "CalcResults", "could not calculate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.failAt) {
            RegisterEngine(FAKE_ENGINE_LIBRARY);
            m_reset();
            m_setResults(&kFixed);
            // Set after the reset and the results, so the engine loads and has figures ready but
            // fails at the CalcResults call.
            m_failAt(c.failAt);
        }
        DialogScript::Instance().Reset();
        DialogScript::Instance().AnswerMsgBox(vbOK);
        frmEconoCycle2* page = ShowResults();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
        EXPECT_TRUE(DialogScript::Instance().LastPrompt().contains(QLatin1String(c.says)));
        EXPECT_FALSE(page->SavingsComputed());
        // The figures stay blank, so the old savings cannot be taken for results of this run.
        EXPECT_EQ(Text(page, "lblBaseKWh"), QString());
        // Leaving with OK is a second chance to store something, so the marker values are checked
        // after it and not before.
        Press(page, QStringLiteral("cmdOK"));
        EXPECT_EQ(Stored("SavedKWh", kMeasure), 1234);
        EXPECT_EQ(Stored("Incentive", kMeasure), 99);
        UnloadAllForms();
        ProcessEvents();
    }
}

TEST_F(EconoCycleTest, CityWithoutWeatherZoneIsReportedNotRun)
{
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    SetDetail(20, 1, 1, 3.5, 1, 0, 1);
    StoreSavings(1234, 99);
    // No weather zone has ID 0, so no weather can be chosen for the building.
    Exec(QStringLiteral("UPDATE BuildingDetail SET City = 0 WHERE ID = 70"));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    frmEconoCycle2* page = ShowResults();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().contains(QStringLiteral("select a location")));
    // The engine is ready, but the location is checked before any run starts.
    EXPECT_EQ(m_bldgCount(), 0);
    EXPECT_EQ(Stored("SavedKWh", kMeasure), 1234);
}

TEST_F(EconoCycleTest, ProjectRecalculationWithoutEngineKeepsSavingsAndReportsTheMeasure)
{
    SetDetail(20, 1, 1, 3.5, 1, 0, 1);
    StoreSavings(1234, 99);
    Page* page = Load(QStringLiteral("frmEconoCycle2"));
    ASSERT_NE(page, nullptr);
    page->RecalcSavings(1, 2, 3, kMeasure, true);
    ProcessEvents();
    // The page unloads itself even when the recalculation fails, so a project with many measures
    // does not collect hidden pages.
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmEconoCycle2")), nullptr);
    // No box may interrupt a recalculation of the whole project. The failure is kept as a note
    // that names the measure.
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
    EXPECT_EQ(Stored("SavedKWh", kMeasure), 1234);
    EXPECT_EQ(Stored("Incentive", kMeasure), 99);
    const QList<SavingsNotComputed> notes = TakeSavingsNotComputed();
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0].measureID, kMeasure);

    // With the engine, the same recalculation stores the run.
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    m_setResults(&kFixed);
    // The first page is gone, so the pointer is set again from a new load.
    page = Load(QStringLiteral("frmEconoCycle2"));
    page->RecalcSavings(1, 2, 3, kMeasure, true);
    ProcessEvents();
    EXPECT_DOUBLE_EQ(Stored("BaselineKWh", kMeasure), 10000.4);
    EXPECT_TRUE(TakeSavingsNotComputed().isEmpty());
}

TEST_F(EconoCycleTest, GuidedEntryReportsTheSavingsAndMovesOn)
{
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    m_setResults(&kFixed);
    SetDetail(20, 1, 1, 3.5, 1, 0, 1);
    FakePages measurePage({QStringLiteral("frmMeasureData1")});
    // The walk ends by leaving the results page, which needs a page underneath it on the stack.
    PushForm(Load(QStringLiteral("frmMeasureData1")));
    EntryMethod = 1;
    DialogScript::Instance().AnswerMsgBox(vbOK);
    ShowResults();
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    // The message shows the same rounded figures as the page, 2,000 for 1999.7 kWh.
    EXPECT_EQ(DialogScript::Instance().LastPrompt(),
              QStringLiteral("Your total estimated savings and incentive are:\n\t2,000 kWh/year\n\t$199.97\n\n"
                             "Press OK to continue."));
    ProcessEvents();
    Page* after = FindLoadedForm(QStringLiteral("frmEconoCycle2"));
    // The walk may have unloaded the page or just hidden it. Either way it must no longer be in
    // front of the user.
    EXPECT_TRUE(after == nullptr || !after->isVisible());
}

TEST_F(EconoCycleTest, CancelReturnsToTheMeasurePageOnlyAtTheApplicationLevels)
{
    ExpectCancelReturnsToTheMeasurePage(QStringLiteral("frmEconoCycle1"), kMeasure);
}

TEST_F(EconoCycleTest, CompletedGuidedEntrySavesAndGoesOnToTheBuildingPage)
{
    FakePages building({QStringLiteral("frmBuildingDef1")});
    EntryMethod = 1;
    // The answers follow the order of the questions: units, tons, efficiency units, efficiency,
    // system type, operation and economizer. Lists are answered with the text of an entry. They
    // are scripted beforehand because the walk runs while the page is being displayed.
    for (const char* answer : {"2", "20", "EER", "10", "DX Unit", "Modulating", "Compressor runs with Economizer"})
        DialogScript::Instance().AnswerPromptText(QLatin1String(answer));
    frmEconoCycle1* page = ShowSheet1();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(DialogScript::Instance().Prompts().size(), 7);
    EconoCycleDetailRec rec;
    LoadEconoCycleDetail(kDetail, rec);
    EXPECT_EQ(rec.NumUnits, 2);
    EXPECT_EQ(rec.RatedCap, 20);
    EXPECT_EQ(rec.effType, 2);
    EXPECT_EQ(rec.Efficiency, 10);
    EXPECT_EQ(rec.SysType, 1);
    EXPECT_EQ(rec.Modulating, 1);
    EXPECT_EQ(rec.EconoType, 1);
    EXPECT_EQ(MissingData(kMeasure), QString());
    auto* next = static_cast<FakePage*>(FindLoadedForm(QStringLiteral("frmBuildingDef1")));
    ASSERT_NE(next, nullptr);
    // The walk has saved and moved on without a press of OK.
    EXPECT_EQ(next->displays.size(), 1);
}

// The total tons and the efficiency are missing while they are 0 (the
// number of units, which the results do not use, is not): the OK check of
// a new measure names them, and the guided walk asks for them again instead
// of going on to a measure that cannot be computed.
TEST_F(EconoCycleTest, TonsAndEfficiencyAreMissingWhileTheyAreZero)
{
    FakePages building({QStringLiteral("frmBuildingDef1")});
    // Answering No to the question whether to continue keeps the user on the sheet.
    DialogScript::Instance().AnswerMsgBox(vbNo);
    frmEconoCycle1* page = ShowSheet1();
    ASSERT_NE(page, nullptr);
    Press(page, QStringLiteral("cmdOK"));
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    // The number of units and the operation are not in the list: 0 units is accepted, and On/Off
    // is already a choice.
    EXPECT_EQ(DialogScript::Instance().LastPrompt(),
              QStringLiteral("You have not filled in the following required fields:\n\tTotal Tons\n\tEfficiency "
                             "Units\n\tEfficiency\n\tCooling System Type\n\tNew Economy Cycle\n"
                             "Would you like to continue anyway?"));
    EXPECT_TRUE(page->isVisible());
    UnloadAllForms();
    ProcessEvents();

    // The prompts' defaults taken with Enter: the zeros are asked again.
    EntryMethod = 1;
    DialogScript::Instance().Reset();
    // The first 0 is the number of units and passes. The second is the tons, refused and asked
    // again, then 20. After EER the efficiency of 0 is refused too, then 10.5. Seven questions and
    // two repeats make the nine prompts, with one message for each repeat.
    for (const char* answer :
         {"0", "0", "20", "EER", "0", "10.5", "DX Unit", "On/Off", "Compressor runs with Economizer"})
        DialogScript::Instance().AnswerPromptText(QLatin1String(answer));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    DialogScript::Instance().AnswerMsgBox(vbOK);
    page = ShowSheet1();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(DialogScript::Instance().Prompts().size(), 9);
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().size(), 2);
    EXPECT_EQ(DialogScript::Instance().MsgBoxes()[0].prompt,
              QStringLiteral("Total Tons must be greater than 0: the savings of this measure cannot be computed "
                             "without it."));
    EXPECT_EQ(DialogScript::Instance().MsgBoxes()[1].prompt,
              QStringLiteral("Efficiency must be greater than 0: the savings of this measure cannot be computed "
                             "without it."));
    EconoCycleDetailRec rec;
    LoadEconoCycleDetail(kDetail, rec);
    // A count of 0 is stored and still leaves the sheet complete, as the empty MissingData below
    // shows.
    EXPECT_EQ(rec.NumUnits, 0);
    EXPECT_EQ(rec.RatedCap, 20);
    EXPECT_EQ(rec.Efficiency, 10.5);
    EXPECT_EQ(MissingData(kMeasure), QString());
    auto* next = static_cast<FakePage*>(FindLoadedForm(QStringLiteral("frmBuildingDef1")));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->displays.size(), 1);
}

TEST_F(EconoCycleTest, ReportSectionShowsTheEquipmentBuildingAndSavings)
{
    SetDetail(20, 2, 2, 10.5, 2, 1, 2);
    // The fractions test the rounding in the report: 12345.6 appears as 12,346, 10000.2 as 10,000
    // and 2345.4 as 2,345, while the incentive keeps its cents.
    Exec(QStringLiteral("UPDATE Measure SET BaselineKWh = 12345.6, ProposedKWh = 10000.2, SavedKWh = 2345.4, "
                        "BaselineHoursFL = 1500, ProposedHoursFL = 1400, Incentive = 234.54 WHERE ID = ?"),
         {kMeasure});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The section is written once for each program year, and its figures must not depend on the
    // year.
    for (qint16 year : {qint16(2001), qint16(2002), qint16(2003)}) {
        SCOPED_TRACE(year);
        ProgramYear = year;
        const QString path = dir.filePath(QStringLiteral("econo%1.htm").arg(year));
        {
            // The report is closed and out of scope before the file is read, so its whole text is
            // on disk by then.
            ReportFile report(path);
            WriteTemplate(report, QStringLiteral("MSEcono.html"), kMeasure);
            report.Close();
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        // The angle brackets tie a value to a whole element: >2< cannot be satisfied by the 20
        // tons or by 2,345.
        for (const char* expected :
             {"ECONOMIZER (ECONOMY CYCLE)", ">Economizer<", ">Main Plant<", ">Estimation Software<", ">2<", ">20<",
              ">10.5 EER<", ">Chiller<", ">Modulating<", ">Compressor does not run with Economizer<", ">Test Box<",
              ">Test City<", ">4,000<", ">12,346<", ">10,000<", ">2,345<", ">1,500<", ">$234.54<"})
            EXPECT_TRUE(html.contains(QLatin1String(expected))) << expected;
        EXPECT_FALSE(html.contains(QStringLiteral("**")));
        EXPECT_FALSE(html.contains(QStringLiteral("@@")));
    }
}

TEST_F(EconoCycleTest, MeasureGoesThroughItsSheetsIntoTheApplicationReport)
{
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    m_setResults(&kFixed);
    // Links the measure to its project records, which the report at the end needs to reach it.
    LinkProjectRecords(kMeasure);
    RegisterPage(QStringLiteral("frmMeasureData1"), [] { return new FakeMeasurePage; });
    // The measure page is at the bottom of the stack, where the OK of the results page has to lead
    // back.
    PushForm(Load(QStringLiteral("frmMeasureData1")));
    frmEconoCycle1* sheet1 = ShowSheet1();
    ASSERT_NE(sheet1, nullptr);
    Box(sheet1, "txtNumberofUnits")->setText(QStringLiteral("2"));
    Box(sheet1, "txtSizeTons")->setText(QStringLiteral("20"));
    List(sheet1, "cboEffUnits")->setCurrentText(QStringLiteral("COP"));
    Box(sheet1, "txtEffciency")->setText(QStringLiteral("3.5"));
    List(sheet1, "cboClgSysType")->setCurrentText(QStringLiteral("DX Unit"));
    List(sheet1, "cboEconoType")->setCurrentText(QStringLiteral("Compressor runs with Economizer"));
    Press(sheet1, QStringLiteral("cmdOK"));
    // The building description page as stored: on to the results sheet.
    Page* building = FindLoadedForm(QStringLiteral("frmBuildingDef1"));
    // This is the real building page and not a fake, so the test also covers the way from it to
    // the results.
    ASSERT_NE(building, nullptr);
    ASSERT_TRUE(building->isVisible());
    Press(building, QStringLiteral("cmdOK"));
    Page* results = FindLoadedForm(QStringLiteral("frmEconoCycle2"));
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(results->isVisible());
    EXPECT_EQ(Text(results, "lblSaveKWh"), QStringLiteral("2,000"));
    Press(results, QStringLiteral("cmdOK"));
    ProcessEvents();
    // The measure page was shown once, for this measure, when the last sheet closed.
    EXPECT_EQ(FakeMeasurePage::shownMeasures, QList<qint16>{kMeasure});
    EXPECT_DOUBLE_EQ(Stored("SavedKWh", kMeasure), 10000.4 - 8000.7);

    // Built from the stored records after the sheets are done, so it checks that their saves
    // arrived and not just what they displayed.
    const QString report = ApplicationReport();
    EXPECT_TRUE(report.contains(QStringLiteral("ECONOMIZER (ECONOMY CYCLE)")));
    EXPECT_TRUE(report.contains(QStringLiteral(">Compressor runs with Economizer<")));
    EXPECT_TRUE(report.contains(QStringLiteral(">2,000<")));
    EXPECT_TRUE(report.contains(QStringLiteral(">$199.97<")));
    // The pages are unloaded while their registration still exists, and the fake page is
    // unregistered after that.
    UnloadAllForms();
    UnregisterPage(QStringLiteral("frmMeasureData1"));
}

TEST_F(EconoCycleTest, ProjectRecalculationListsTheMeasureWhenTheEngineIsMissing)
{
    LinkProjectRecords(kMeasure);
    SetDetail(20, 1, 1, 3.5, 1, 0, 1);
    StoreSavings(1234, 99);
    // Recalculates the measures of project 1 and returns those that failed. The reason has to name
    // the engine that could not be used.
    const QList<MeasureNotRecalculated> failed = RecalcProjectMeasures(1);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0].measureID, kMeasure);
    EXPECT_TRUE(failed[0].reason.contains(QStringLiteral("VornEngine")));
    EXPECT_EQ(Stored("SavedKWh", kMeasure), 1234);
    EXPECT_EQ(Stored("Incentive", kMeasure), 99);

    RegisterEngine(FAKE_ENGINE_LIBRARY);
    m_setResults(&kFixed);
    // An empty list means that every measure of the project was computed, and the markers 1234 and
    // 99 give way to the new savings.
    EXPECT_TRUE(RecalcProjectMeasures(1).isEmpty());
    EXPECT_DOUBLE_EQ(Stored("SavedKWh", kMeasure), 10000.4 - 8000.7);
    // Covers both recalculations: neither the failed one nor the successful one may open a message
    // box.
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
}

} // namespace
