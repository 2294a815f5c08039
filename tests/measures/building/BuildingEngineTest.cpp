// The engine run of a building measure: the prototype read, scaled and placed,
// the economizer of each run, the order of the calls, how the answer is taken
// over, and that a failed or refused run leaves the savings record alone.
#include "measures/building/modBuildingEngine.h"

#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "ui/MsgBox.h"

#include "ComActivation.h"
#include "DialogScript.h"
#include "FakeEngineControl.h"
#include "TempProgramFolder.h"
#include "VornComRegistry.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <string>

namespace {

// Gives the key whose unnamed value holds the path of the library that COM loads for a class.
// RegisterEngine writes that value for the engine classes.
std::string ClassKey(const CLSID& clsid)
{
    return std::string(vorn::registry::kClassesRoot) + "\\CLSID\\" + vorn::registry::GuidToString(clsid)
           + "\\InprocServer32";
}

// A measure's rows: definition 900 (1,000 ft2), weather row 900 (Sacramento,
// station 11), and cooling-unit measure 900 with its description and week.
class EngineRunTest : public ::testing::Test {
protected:
    // Sets up the rows, the registration path and the test's own handle on the fake engine. No
    // registration is written here, so a test that does not call RegisterEngine runs as on a
    // machine without the engine.
    void SetUp() override
    {
        m_folder.OpenGlobals();
        SetYearValues(2003);
        ASSERT_TRUE(m_regDir.isValid());
        m_registration = m_regDir.filePath(QStringLiteral("ComRegistry.reg")).toStdString();
        com::SetRegistrationFile(m_registration);

        // The path is the one that RegisterEngine gives to COM for the fake. A library opened
        // twice in one process is loaded once, so the log and counters read through this handle
        // are those of the engine under test.
        m_fake = dlopen(FAKE_ENGINE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_fake, nullptr) << dlerror();
        m_reset = reinterpret_cast<PFN_FakeEngine_Reset>(dlsym(m_fake, "FakeEngine_Reset"));
        m_log = reinterpret_cast<PFN_FakeEngine_CallLog>(dlsym(m_fake, "FakeEngine_CallLog"));
        m_setResults = reinterpret_cast<PFN_FakeEngine_SetResults>(dlsym(m_fake, "FakeEngine_SetResults"));
        m_failAt = reinterpret_cast<PFN_FakeEngine_FailAt>(dlsym(m_fake, "FakeEngine_FailAt"));
        m_bldgCount = reinterpret_cast<PFN_FakeEngine_BldgCallCount>(dlsym(m_fake, "FakeEngine_BldgCallCount"));
        m_bldgCall = reinterpret_cast<PFN_FakeEngine_GetBldgCall>(dlsym(m_fake, "FakeEngine_GetBldgCall"));
        m_equipment = reinterpret_cast<PFN_FakeEngine_GetEquipmentCall>(dlsym(m_fake, "FakeEngine_GetEquipmentCall"));
        m_live = reinterpret_cast<PFN_FakeEngine_LiveObjects>(dlsym(m_fake, "FakeEngine_LiveObjects"));
        ASSERT_TRUE(m_reset && m_log && m_setResults && m_failAt && m_bldgCount && m_bldgCall && m_equipment && m_live);
        m_reset();

        Work("INSERT INTO BuildingDef (ID, Name, BldgType, SquareFt, RoofArea, RoofRVal, RoofWeight, RoofAbsorption, "
             "SuspendedCeil, FloorArea, FloorRVal, ActivityType, NumOccupants, LightLoadOcc, PlugLoadOcc, "
             "LightLoadUnocc, PlugLoadUnocc) VALUES (900, 'Test Box', 1, 1000, 500, 19, 1, 0.7, 1, 1000, 3, 6, 10, "
             "1500, 800, 150, 200)");
        Work("INSERT INTO WallDef (ID, NorthArea, NorthRVal, SouthArea, SouthRVal, EastArea, EastRVal, WestArea, "
             "WestRVal, Height) VALUES (900, 100, 11, 200, 11, 300, 11, 400, 11, 12)");
        Work("INSERT INTO WindowDef (ID, NorthArea, NorthUVal, NorthSC, SouthArea, SouthUVal, SouthSC, EastArea, "
             "EastUVal, EastSC, WestArea, WestUVal, WestSC, SkylightArea, SkylightType) VALUES (900, 10, 0.6, 0.7, "
             "20, 0.6, 0.7, 30, 0.6, 0.7, 40, 0.6, 0.7, 50, 0)");
        Work("INSERT INTO DoorDef (ID, NorthArea, NorthRVal, SouthArea, SouthRVal, EastArea, EastRVal, WestArea, "
             "WestRVal) VALUES (900, 5, 2, 6, 2, 7, 2, 8, 2)");
        Work("INSERT INTO HVACDef (ID, HVACType, HVACEff, HVACCap, EconType, EconLowLimit, EconLockout, FanControl, "
             "FanHP, FanEff, CoolSetOcc, CoolSetUnocc, VentilationOcc, VentilationUnocc, HeatType, HeatEff, HeatCap, "
             "HeatSetOcc, HeatSetUnocc) VALUES (900, 0, 3, 5, 1, 55, 70, 1, 2, 85, 75, 85, 300, 30, 0, 80, 100000, "
             "70, 60)");
        Work("INSERT INTO WeatherZone (ID, Name, ZoneID) VALUES (900, 'Test City', 11)");
        Work("INSERT INTO HVACMeasure (ID, HVACDetail, BuildingDetail) VALUES (900, 0, 900)");
        // Links the rows: the measure points to this description, whose BldgType holds the
        // BuildingDef ID, City the WeatherZone ID and StartStopTimes the ID of the week. Station
        // 11 is therefore reached through the city row and not stored here.
        Work("INSERT INTO BuildingDetail (ID, BldgType, City, ConditionedArea, StartStopTimes, WeatherCorrection) "
             "VALUES (900, 900, 900, 4000, 900, 1)");
        // The values go in by column position: the ID, then on and off for Monday to Sunday.
        // Friday ends at 17.5, Saturday runs 20 to 8 and Sunday 0 to 24, so a mixed-up day or a
        // swapped on and off time shows.
        Work("INSERT INTO StartStopTimes VALUES (900, 8, 17, 8, 17, 8, 17, 8, 17, 8, 17.5, 20, 8, 0, 24)");
    }

    void TearDown() override
    {
        // COM lets go of unused libraries before the registration path is reset. The handle below
        // can be null, because googletest runs TearDown even when SetUp has failed.
        com::CoFreeUnusedLibraries();
        com::SetRegistrationFile("");
        if (m_fake)
            dlclose(m_fake);
    }

    static void Work(const QString& sql) { WorkingConnection->Execute(sql); }

    // Enters one library for the three engine classes and saves the file. Load comes first to keep
    // entries already present; on the first call of a test there is no file yet. Call it before
    // the run that activates the engine.
    void RegisterEngine(const char* library)
    {
        vorn::registry::RegistryFile reg;
        reg.Load(m_registration);
        for (const CLSID* clsid : {&CLSID_Vorn2K_HVAC, &CLSID_Vorn2K_VSD, &CLSID_Vorn2K_Boiler})
            reg.SetValue(ClassKey(*clsid), "", library);
        ASSERT_TRUE(reg.Save(m_registration));
    }

    // Reads measure 900 afresh, so a test can change rows with Work and see the change in its next
    // run. EXPECT is needed here because the ASSERT macros do not compile in a function that
    // returns a value.
    BuildingRunInputs Inputs()
    {
        BuildingRunInputs in;
        EXPECT_TRUE(LoadBuildingRunInputs(900, QStringLiteral("HVACMeasure"), in));
        return in;
    }

    // Fetches the five records the fake kept of one SetBldgParams call. The index counts from 0
    // since the last reset, so a measure with two runs gives 0 for the first and 1 for the second.
    PrototypeBuilding BldgCall(int index)
    {
        PrototypeBuilding p;
        EXPECT_EQ(m_bldgCall(index, &p.bldg, &p.walls, &p.windows, &p.doors, &p.hvac), 1) << "call " << index;
        return p;
    }

    // Fetches the record of one baseline or proposed call. Both kinds share one count: the first
    // run gives 0 and 1, the second 2 and 3. Equipment must be the record type that the run
    // passed.
    template <class Equipment>
    Equipment EquipmentCall(int index)
    {
        Equipment e{};
        EXPECT_EQ(m_equipment(index, &e, sizeof e), 1) << "call " << index;
        return e;
    }

    std::string Log() const { return m_log(); }

    TempProgramFolder m_folder;
    QTemporaryDir m_regDir;
    std::string m_registration;
    void* m_fake = nullptr;
    PFN_FakeEngine_Reset m_reset = nullptr;
    PFN_FakeEngine_CallLog m_log = nullptr;
    PFN_FakeEngine_SetResults m_setResults = nullptr;
    PFN_FakeEngine_FailAt m_failAt = nullptr;
    PFN_FakeEngine_BldgCallCount m_bldgCount = nullptr;
    PFN_FakeEngine_GetBldgCall m_bldgCall = nullptr;
    PFN_FakeEngine_GetEquipmentCall m_equipment = nullptr;
    PFN_FakeEngine_LiveObjects m_live = nullptr;
};

// The hours of a week are multiplied by 365/7. Monday to Friday 8 to 17 is 45 hours, and 45 x 365
// / 7 = 2,346.4; a full week of 168 hours gives 8,760 and a single day of 12 hours 625.7. A day
// whose off time is not later than its on time adds 0, so an overnight run is not carried past
// midnight.
TEST(AnnualHoursTest, WeekSchedules)
{
    struct Case {
        const char* name;
        double on[7];
        double off[7];
        const char* shown;
    };
    // A time of -0.5 is list position -1 at half an hour a step, and such a day adds nothing.
    // Taken as a plain number, Monday from -0.5 to 17 would be 17.5 hours, or 912.5 a year.
    const Case cases[] = {
        {"Mon-Fri 8:00-17:00", {8, 8, 8, 8, 8, 0, 0}, {17, 17, 17, 17, 17, 0, 0}, "2346.4"},
        {"every day 0-24", {0, 0, 0, 0, 0, 0, 0}, {24, 24, 24, 24, 24, 24, 24}, "8760.0"},
        {"Monday 8:00-20:00", {8, 0, 0, 0, 0, 0, 0}, {20, 0, 0, 0, 0, 0, 0}, "625.7"},
        {"Monday overnight 20:00-8:00", {20, 0, 0, 0, 0, 0, 0}, {8, 0, 0, 0, 0, 0, 0}, "0.0"},
        {"on equal to off", {9, 9, 9, 9, 9, 9, 9}, {9, 9, 9, 9, 9, 9, 9}, "0.0"},
        {"no selection (-0.5)", {-0.5, 8, 0, 0, 0, 0, 0}, {17, -0.5, 0, 0, 0, 0, 0}, "0.0"},
        {"half hours", {7.5, 0, 0, 0, 0, 0, 0}, {17.5, 0, 0, 0, 0, 0, 0}, "521.4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(AnnualHoursOfWeek(c.on, c.off), QStringLiteral("0.0")), QString::fromLatin1(c.shown))
            << c.name;
}

// The two units differ in efficiency alone, 2.9 against 3.8, which tells their recorded calls
// apart. Their on and off times are 0 until LoadBuildingSchedule fills in a copy.
const HVAC_MODEL kBaseline{DX, 2.9, 10, {}, {}};
const HVAC_MODEL kProposed{DX, 3.8, 10, {}, {}};

TEST_F(EngineRunTest, InputsAndWeekComeFromTheBuildingDescription)
{
    const BuildingRunInputs in = Inputs();
    EXPECT_EQ(in.iBldgDefID, 900);
    EXPECT_EQ(in.iWeatherCode, 11);
    EXPECT_EQ(in.dCondArea, 4000);
    EXPECT_EQ(in.iStartStopTimes, 900);

    HVAC_MODEL base = kBaseline;
    HVAC_MODEL prop = kProposed;
    LoadBuildingSchedule(in, base, prop);
    const double on[7] = {8, 8, 8, 8, 8, 20, 0};
    const double off[7] = {17, 17, 17, 17, 17.5, 8, 24};
    for (int d = 0; d < 7; ++d) {
        EXPECT_EQ(base.dOnTime[d], on[d]) << d;
        EXPECT_EQ(base.dOffTime[d], off[d]) << d;
        EXPECT_EQ(prop.dOnTime[d], on[d]) << d;
        EXPECT_EQ(prop.dOffTime[d], off[d]) << d;
    }

    // No description: nothing read, no week.
    Work("UPDATE HVACMeasure SET BuildingDetail = 0 WHERE ID = 900");
    BuildingRunInputs none;
    // A marker: had the refused load written to the record, the 7 would be gone. The load after it
    // succeeds on a missing row and must replace the 7 by 0.
    none.dCondArea = 7;
    EXPECT_FALSE(LoadBuildingRunInputs(900, QStringLiteral("HVACMeasure"), none));
    EXPECT_EQ(none.dCondArea, 7);
    // A description without its row gives zeros; no city gives weather code -1.
    Work("UPDATE HVACMeasure SET BuildingDetail = 901 WHERE ID = 900");
    EXPECT_TRUE(LoadBuildingRunInputs(900, QStringLiteral("HVACMeasure"), none));
    EXPECT_EQ(none.dCondArea, 0);
    EXPECT_EQ(none.iBldgDefID, 0);
    Work("UPDATE HVACMeasure SET BuildingDetail = 900 WHERE ID = 900");
    Work("UPDATE BuildingDetail SET City = 0 WHERE ID = 900");
    EXPECT_TRUE(LoadBuildingRunInputs(900, QStringLiteral("HVACMeasure"), none));
    // The code is -1 and not 0, because a weather row can hold zone 0, as Alpha does in the page
    // tests. The engine runs refuse -1 with NoLocation.
    EXPECT_EQ(none.iWeatherCode, -1);
}

TEST_F(EngineRunTest, PrototypeIsScaledByTheAreaRatioAndItsRootAndPlacedInTheZone)
{
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    CALC_RESULTS savings{};
    ASSERT_TRUE(RunVsdEngine(Inputs(), VSD_MODEL{}, VSD_MODEL{}, savings));
    ASSERT_EQ(m_bldgCount(), 1);
    const PrototypeBuilding p = BldgCall(0);
    // f = 4000 / 1000 = 4, root 2.
    EXPECT_EQ(p.bldg.iWeatherCode, SACRAMENTO);
    // What grows with the floor takes the full factor 4: roof 500 to 2,000, people 10 to 40,
    // occupied lighting 1,500 to 6,000. The R-values describe the construction and stay as read.
    EXPECT_EQ(p.bldg.dSqFt, 4000);
    EXPECT_EQ(p.bldg.dRoofArea, 2000);
    EXPECT_EQ(p.bldg.dFloorArea, 4000);
    EXPECT_EQ(p.bldg.dNumPeople, 40);
    EXPECT_EQ(p.bldg.dLightLoadOcc, 6000);
    EXPECT_EQ(p.bldg.dPlugLoadOcc, 3200);
    EXPECT_EQ(p.bldg.dLightLoadUnocc, 600);
    EXPECT_EQ(p.bldg.dPlugLoadUnocc, 800);
    EXPECT_EQ(p.bldg.dRoofRVal, 19);
    EXPECT_EQ(p.bldg.dFloorRVal, 3);
    // Walls, windows and doors take the root: when the floor grows 4 times and the height stays
    // 12, the outline grows 2 times. The north wall goes from 100 to 200, the west door from 8 to
    // 16. The skylight lies in the roof and takes the full factor, 50 to 200.
    EXPECT_EQ(p.walls.dNArea, 200);
    EXPECT_EQ(p.walls.dWArea, 800);
    EXPECT_EQ(p.walls.dNRVal, 11);
    EXPECT_EQ(p.walls.dHeight, 12);
    EXPECT_EQ(p.windows.dNArea, 20);
    EXPECT_EQ(p.windows.dWArea, 80);
    EXPECT_EQ(p.windows.dNUVal, 0.6);
    EXPECT_EQ(p.windows.dSkylightArea, 200);
    EXPECT_EQ(p.doors.dNArea, 10);
    EXPECT_EQ(p.doors.dWArea, 16);
    EXPECT_EQ(p.hvac.dOccVent, 1200);
    EXPECT_EQ(p.hvac.dUnoccVent, 120);
    EXPECT_EQ(p.hvac.dHVACCap, 5);
    EXPECT_EQ(p.hvac.dFanHP, 2);
    EXPECT_EQ(p.hvac.iEconType, INTEGRATED); // the prototype's own code 1

    // A prototype of 0 ft2 scales every quantity to 0.
    m_reset();
    // Dividing by an area of 0 would give an infinite factor. The run takes 0 as the factor
    // instead and still succeeds.
    Work("UPDATE BuildingDef SET SquareFt = 0 WHERE ID = 900");
    ASSERT_TRUE(RunVsdEngine(Inputs(), VSD_MODEL{}, VSD_MODEL{}, savings));
    const PrototypeBuilding zero = BldgCall(0);
    EXPECT_EQ(zero.bldg.dRoofArea, 0);
    EXPECT_EQ(zero.walls.dNArea, 0);
    EXPECT_EQ(zero.hvac.dOccVent, 0);
}

TEST_F(EngineRunTest, EachRunHasItsOwnEconomizerInTheFixedCallOrder)
{
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    struct Case {
        // For cooling units, first and second are the baseline and proposed economizer codes. The
        // economizer measure takes first as its proposed code, and the drive and boiler take
        // neither. Codes 1, 2 and 3 mean integrated, nonintegrated and none; an unset 0 also gives
        // NONE.
        const char* name;
        int kind; // 0 cooling units, 1 economizer, 2 supply-fan drive, 3 boiler
        qint16 first;
        qint16 second;
        // Written to the prototype's row before the run. Cooling-unit and economizer runs must
        // ignore it: with 1 in the row, none/none still sends NONE twice.
        qint32 prototypeCode;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"cooling units none/none", 0, 3, 3, 1, {NONE, NONE}},
        {"cooling units none/integrated", 0, 3, 1, 3, {NONE, INTEGRATED}},
        {"cooling units nonintegrated/unset", 0, 2, 0, 1, {NONINTEGRATED, NONE}},
        {"economizer integrated", 1, 1, 0, 2, {NONE, INTEGRATED}},
        {"economizer nonintegrated", 1, 2, 0, 1, {NONE, NONINTEGRATED}},
        {"drive: prototype's nonintegrated", 2, 0, 0, 2, {NONINTEGRATED}},
        {"drive: prototype's none", 2, 0, 0, 3, {NONE}},
        {"boiler: prototype's integrated", 3, 0, 0, 1, {INTEGRATED}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_reset();
        Work(QStringLiteral("UPDATE HVACDef SET EconType = %1 WHERE ID = 900").arg(c.prototypeCode));
        CALC_RESULTS savings{};
        bool ok = false;
        switch (c.kind) {
        case 0: ok = RunHvacEngine(Inputs(), kBaseline, kProposed, c.first, c.second, savings); break;
        case 1: ok = RunEconoEngine(Inputs(), kBaseline, kProposed, c.first, savings); break;
        case 2: ok = RunVsdEngine(Inputs(), VSD_MODEL{}, VSD_MODEL{}, savings); break;
        default: ok = RunBoilerEngine(Inputs(), BOILER_MODEL{}, BOILER_MODEL{}, savings); break;
        }
        ASSERT_TRUE(ok);
        ASSERT_EQ(m_bldgCount(), static_cast<int>(c.expected.size()));
        for (int i = 0; i < m_bldgCount(); ++i)
            EXPECT_EQ(BldgCall(i).hvac.iEconType, c.expected[static_cast<std::size_t>(i)]) << "run " << i;
        const std::string run = "SetBldgParams;SetBaselineParams;SetProposedParams;CalcResults;";
        // One engine object serves both runs, so CreateInstance appears once and the four calls
        // follow once or twice.
        const std::string expectedLog = "CreateInstance;" + (c.expected.size() == 2 ? run + run : run);
        const std::string log = Log();
        // The comparison covers the tail of the log, from CreateInstance on. The length check
        // comes first because with a shorter log the subtraction would wrap around and substr
        // would throw.
        ASSERT_GE(log.size(), expectedLog.size());
        EXPECT_EQ(log.substr(log.size() - expectedLog.size()), expectedLog);
        EXPECT_EQ(m_live(), 0) << "the engine object is released after the run";
    }
}

TEST_F(EngineRunTest, BaselineAndProposedRecordsCarryTheMeasuresWeek)
{
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    const BuildingRunInputs in = Inputs();
    HVAC_MODEL base = kBaseline;
    HVAC_MODEL prop = kProposed;
    LoadBuildingSchedule(in, base, prop);
    CALC_RESULTS savings{};
    ASSERT_TRUE(RunHvacEngine(in, base, prop, 3, 1, savings));
    // Four equipment calls: baseline and proposed of run A, then of run B.
    for (int i = 0; i < 4; ++i) {
        const HVAC_MODEL e = EquipmentCall<HVAC_MODEL>(i);
        EXPECT_EQ(e.dHVACEff, i % 2 == 0 ? 2.9 : 3.8) << i;
        // Saturday's 20 to 8 reaches the engine unchanged, although AnnualHoursOfWeek counts such
        // a day as 0 hours.
        EXPECT_EQ(e.dOnTime[5], 20) << i;
        EXPECT_EQ(e.dOffTime[5], 8) << i;
        EXPECT_EQ(e.dOffTime[4], 17.5) << i;
    }
}

TEST_F(EngineRunTest, AnswerIsTakenOverPerMemberWithHalfToEvenKWhForCoolingUnits)
{
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    // The two kWh values end in .5, which a double holds exactly, so they are true ties: 1,234.5
    // goes to the even 1,234 and 1,235.5 to 1,236. Rounding half up would give 1,235 for the
    // first.
    const CALC_RESULTS fixed{10, 1234.5, 0, 2000, 1500, 8, 1235.5, 0, 1900, 1400};
    m_setResults(&fixed);
    CALC_RESULTS hvac{};
    ASSERT_TRUE(RunHvacEngine(Inputs(), kBaseline, kProposed, 3, 3, hvac));
    EXPECT_EQ(hvac.dBaselineKW, 10);
    EXPECT_EQ(hvac.dBaselineKWH, 1234);
    EXPECT_EQ(hvac.dBaselineHourMod, 2000);
    EXPECT_EQ(hvac.dBaselineHourFL, 1500);
    EXPECT_EQ(hvac.dProposedKW, 8);
    EXPECT_EQ(hvac.dProposedKWH, 1236);
    EXPECT_EQ(hvac.dProposedHourMod, 1900);
    EXPECT_EQ(hvac.dProposedHourFL, 1400);

    CALC_RESULTS econo{};
    ASSERT_TRUE(RunEconoEngine(Inputs(), kBaseline, kProposed, 1, econo));
    EXPECT_EQ(econo.dBaselineKWH, 1234.5);
    EXPECT_EQ(econo.dProposedKWH, 1235.5);

    CALC_RESULTS vsd{};
    ASSERT_TRUE(RunVsdEngine(Inputs(), VSD_MODEL{}, VSD_MODEL{}, vsd));
    EXPECT_EQ(vsd.dBaselineKWH, 1234.5);
    EXPECT_EQ(vsd.dProposedHourFL, 1400);
}

TEST_F(EngineRunTest, FailedOrRefusedRunGivesFalseAndLeavesTheSavingsRecord)
{
    const CALC_RESULTS before{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const auto unchanged = [&](const CALC_RESULTS& r) {
        return r.dBaselineKW == 1 && r.dBaselineKWH == 2 && r.dProposedKWH == 7 && r.dProposedHourFL == 10;
    };
    // Runs the four entry points on one record, passed from call to call because a failed run must
    // not change it. The reason goes back to None before each call, so a value left by the
    // previous call cannot pass as this one's.
    const auto runAll = [&](EngineRunError expected) {
        const BuildingRunInputs in = Inputs();
        CALC_RESULTS r = before;
        EngineRunError why = EngineRunError::None;
        EXPECT_FALSE(RunHvacEngine(in, kBaseline, kProposed, 3, 1, r, &why));
        EXPECT_TRUE(unchanged(r));
        EXPECT_EQ(why, expected);
        why = EngineRunError::None;
        EXPECT_FALSE(RunEconoEngine(in, kBaseline, kProposed, 1, r, &why));
        EXPECT_TRUE(unchanged(r));
        EXPECT_EQ(why, expected);
        why = EngineRunError::None;
        EXPECT_FALSE(RunVsdEngine(in, VSD_MODEL{}, VSD_MODEL{}, r, &why));
        EXPECT_TRUE(unchanged(r));
        EXPECT_EQ(why, expected);
        why = EngineRunError::None;
        EXPECT_FALSE(RunBoilerEngine(in, BOILER_MODEL{}, BOILER_MODEL{}, r, &why));
        EXPECT_TRUE(unchanged(r));
        EXPECT_EQ(why, expected);
    };

    {
        SCOPED_TRACE("no engine registered");
        runAll(EngineRunError::EngineUnavailable);
    }
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    const CALC_RESULTS fixed{10, 1234.5, 0, 2000, 1500, 8, 1235.5, 0, 1900, 1400};
    // These steps fail before an engine object exists, hence EngineUnavailable.
    for (const char* step : {"DllGetClassObject", "CreateInstance"}) {
        SCOPED_TRACE(step);
        m_reset();
        m_setResults(&fixed);
        m_failAt(step);
        runAll(EngineRunError::EngineUnavailable);
    }
    // Here the object exists and one of its calls fails. The fake's results differ from the
    // record's values, so an answer copied in spite of the failure would show, and the object must
    // still be released.
    for (const char* step : {"SetBldgParams", "SetBaselineParams", "SetProposedParams", "CalcResults"}) {
        SCOPED_TRACE(step);
        m_reset();
        m_setResults(&fixed);
        m_failAt(step);
        runAll(EngineRunError::EngineFailed);
        EXPECT_EQ(m_live(), 0);
    }

    // No location (weather code -1): refused before the engine is asked.
    m_reset();
    Work("UPDATE BuildingDetail SET City = 0 WHERE ID = 900");
    runAll(EngineRunError::NoLocation);
    EXPECT_EQ(Log(), "");
}

TEST_F(EngineRunTest, FailureMessageOnlyOnInteractiveDisplay)
{
    DialogScript::Instance().Reset();
    // Two silent cases: an error on a display that is not interactive, and an interactive display
    // without an error.
    ReportEngineRunError(EngineRunError::EngineUnavailable, false);
    ReportEngineRunError(EngineRunError::None, true);
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
    DialogScript::Instance().AnswerMsgBox(vbOK);
    ReportEngineRunError(EngineRunError::NoLocation, true);
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().contains(QStringLiteral("select a location")));
    EXPECT_EQ(DialogScript::Instance().MsgBoxes()[0].title, QStringLiteral("Vorn2003"));
    DialogScript::Instance().Reset();
}

TEST_F(EngineRunTest, RealEngineComputesAPrototypeBuilding)
{
    RegisterEngine(VORN_ENGINE_LIBRARY);
    // The shipped small office (definition 1), 20,000 ft2 in Sacramento, weekdays 7:00-19:00.
    Work("UPDATE BuildingDetail SET BldgType = 1, ConditionedArea = 20000 WHERE ID = 900");
    // Five days of 12 hours make 60 a week, or 3,128.6 a year; the weekend's 0 to 0 adds nothing.
    Work("UPDATE StartStopTimes SET MondayOn = 7, MondayOff = 19, TuesdayOn = 7, TuesdayOff = 19, "
         "WednesdayOn = 7, WednesdayOff = 19, ThursdayOn = 7, ThursdayOff = 19, FridayOn = 7, FridayOff = 19, "
         "SaturdayOn = 0, SaturdayOff = 0, SundayOn = 0, SundayOff = 0 WHERE ID = 900");
    const BuildingRunInputs in = Inputs();
    // The units differ in efficiency alone, so lower proposed energy and demand must come from it.
    // The checks below compare relations and not fixed figures.
    HVAC_MODEL base{DX, 2.93, 50, {}, {}};
    HVAC_MODEL prop{DX, 3.8, 50, {}, {}};
    LoadBuildingSchedule(in, base, prop);
    CALC_RESULTS r{};
    EngineRunError why = EngineRunError::None;
    ASSERT_TRUE(RunHvacEngine(in, base, prop, 3, 3, r, &why)) << static_cast<int>(why);
    EXPECT_GT(r.dBaselineKWH, 0);
    EXPECT_GT(r.dBaselineKWH, r.dProposedKWH);
    EXPECT_GT(r.dProposedKWH, 0);
    EXPECT_EQ(r.dBaselineKWH, std::round(r.dBaselineKWH));
    EXPECT_EQ(r.dProposedKWH, std::round(r.dProposedKWH));
    EXPECT_GT(r.dBaselineKW, r.dProposedKW);
    EXPECT_EQ(r.dBaselineTherms, 0);
    for (double v : {r.dBaselineKW, r.dBaselineKWH, r.dBaselineHourMod, r.dBaselineHourFL, r.dProposedKW,
                     r.dProposedKWH, r.dProposedHourMod, r.dProposedHourFL})
        EXPECT_TRUE(std::isfinite(v));

    // The new economizer lowers the proposed energy of the same plant.
    CALC_RESULTS withEconomizer{};
    // The same unit stands on both sides, so the economizer codes 3 and 1 are the one difference.
    // Equal energy is accepted too.
    ASSERT_TRUE(RunHvacEngine(in, base, base, 3, 1, withEconomizer));
    EXPECT_LE(withEconomizer.dProposedKWH, withEconomizer.dBaselineKWH);
}

} // namespace
