// The space-heating boiler of 2001 and 2002 through the engine's boiler
// class on the measure's building: the run's answer shown and stored, a
// failed run storing nothing, and once the real engine.
#include "OldBoilerFixture.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "incentives/GenMeasureFuncs.h"
#include "measures/boilers/frmBoiler3.h"
#include "shell/PageRegistry.h"

#include "ComActivation.h"
#include "FakeEngineControl.h"
#include "VornComRegistry.h"

#include <QLabel>
#include <QTemporaryDir>

#include <dlfcn.h>

#include <string>

namespace {

// Nothing is registered as the engine until a test calls RegisterEngine, so each test chooses
// between the fake engine, the real one and none. The registration file lies in a temporary
// directory of its own, so no test depends on what the machine has registered.
class BoilerEngineTest : public OldBoilerTest {
protected:
    void SetUp() override
    {
        // The base class creates the measure, building and boiler rows that the updates below
        // change, so it must run first.
        OldBoilerTest::SetUp();
        ASSERT_TRUE(m_regDir.isValid());
        m_registration = m_regDir.filePath(QStringLiteral("ComRegistry.reg")).toStdString();
        com::SetRegistrationFile(m_registration);
        // The test opens the fake library itself to steer it through plain functions. A shared
        // library opened again by the same path is one image in the process, so what is set
        // through these pointers also holds for the engine object the page creates.
        m_fake = dlopen(FAKE_ENGINE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_fake, nullptr) << dlerror();
        m_reset = reinterpret_cast<PFN_FakeEngine_Reset>(dlsym(m_fake, "FakeEngine_Reset"));
        m_setResults = reinterpret_cast<PFN_FakeEngine_SetResults>(dlsym(m_fake, "FakeEngine_SetResults"));
        m_failAt = reinterpret_cast<PFN_FakeEngine_FailAt>(dlsym(m_fake, "FakeEngine_FailAt"));
        m_equipment = reinterpret_cast<PFN_FakeEngine_GetEquipmentCall>(dlsym(m_fake, "FakeEngine_GetEquipmentCall"));
        ASSERT_TRUE(m_reset && m_setResults && m_failAt && m_equipment);
        m_reset();

        // Space heating in a built-in building of 10,000 ft2 in Sacramento, Monday to Friday 8 to 17.
        Exec(QStringLiteral("UPDATE BoilerMeasure SET Application = 1"));
        Exec(QStringLiteral("UPDATE BuildingDetail SET BldgType = 1, City = 12, ConditionedArea = 10000 WHERE ID = ?"),
             {m_buildingID});
        // The hours lie in a row of their own, reached through the ID held in the building's row.
        // Saturday and Sunday are left as created, and the first test expects 0 for Saturday's off
        // time.
        Exec(QStringLiteral("UPDATE StartStopTimes SET MondayOn = 8, MondayOff = 17, TuesdayOn = 8, TuesdayOff = 17, "
                            "WednesdayOn = 8, WednesdayOff = 17, ThursdayOn = 8, ThursdayOff = 17, FridayOn = 8, "
                            "FridayOff = 17 WHERE ID = (SELECT StartStopTimes FROM BuildingDetail WHERE ID = ?)"),
             {m_buildingID});
        // The existing boiler is On/Off with one stage. The proposed one is modulating, so it also
        // gets middle and minimum stages.
        SetBoiler(0, QStringLiteral("ControlType = 1, OutputType = 2, RatedCap = 500000, RatedEff = 72"));
        SetBoiler(1, QStringLiteral("ControlType = 3, OutputType = 2, RatedCap = 500000, MidCap = 250000, "
                                    "MinCap = 100000, RatedEff = 85, MidEff = 87, MinEff = 88"));
    }

    // Runs even when an assertion in SetUp has ended it early, so m_fake may still be null here.
    // Engine libraries are released before the registration is withdrawn and the test's own handle
    // is closed.
    void TearDown() override
    {
        com::CoFreeUnusedLibraries();
        com::SetRegistrationFile("");
        if (m_fake)
            dlclose(m_fake);
        OldBoilerTest::TearDown();
    }

    // Must be called before Display, because showing the page already runs the calculation. The
    // file is loaded first and then saved, so other entries in it are kept. A failed assertion in
    // here leaves only this helper; the calling test goes on.
    void RegisterEngine(const char* library)
    {
        vorn::registry::RegistryFile reg;
        reg.Load(m_registration);
        const std::string key = std::string(vorn::registry::kClassesRoot) + "\\CLSID\\"
                                + vorn::registry::GuidToString(CLSID_Vorn2K_Boiler) + "\\InprocServer32";
        reg.SetValue(key, "", library);
        ASSERT_TRUE(reg.Save(m_registration));
    }

    // Loads the results page and shows it for measure 2, which computes and stores the savings at
    // once. Fake results, failures and message box answers must therefore be set up beforehand.
    // The result is null if the page could not be loaded, so callers assert on it.
    frmBoiler3* Display()
    {
        auto* page = LoadAs<frmBoiler3>(QStringLiteral("frmBoiler3"));
        if (page)
            page->DoFormDisplay(1, 1, 1, kMeasure);
        return page;
    }

    QTemporaryDir m_regDir;
    std::string m_registration;
    // Handle owned by the fixture and closed in TearDown; the function pointers below are valid
    // only while it is open.
    void* m_fake = nullptr;
    PFN_FakeEngine_Reset m_reset = nullptr;
    PFN_FakeEngine_SetResults m_setResults = nullptr;
    PFN_FakeEngine_FailAt m_failAt = nullptr;
    PFN_FakeEngine_GetEquipmentCall m_equipment = nullptr;
};

// A missing label gives "(none)" rather than an empty text, so a test that expects an empty label
// cannot pass because the label is absent.
QString Shown(QWidget* page, const char* name)
{
    auto* label = page->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("(none)");
}

TEST_F(BoilerEngineTest, SpaceHeatingTakesTheEnginesWholeRecord)
{
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    // The values differ from one another, so a swapped field would show up. Savings are 12,345.6 -
    // 10,000.1 = 2,345.5 therms, and at 0.50 $/therm the incentive is $1,172.75.
    const CALC_RESULTS fixed{0, 0, 12345.6, 1500, 900, 0, 0, 10000.1, 1400.25, 850};
    m_setResults(&fixed);
    frmBoiler3* page = Display();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Boxes().isEmpty());
    EXPECT_EQ(Shown(page, "lblBaseInput"), QStringLiteral("12,345.6"));
    EXPECT_EQ(Shown(page, "lblPropInput"), QStringLiteral("10,000.1"));
    EXPECT_EQ(Shown(page, "lblSaveInput"), QStringLiteral("2,345.5"));
    EXPECT_EQ(Shown(page, "lblRunTime"), QStringLiteral("1,400.25"));
    EXPECT_EQ(Shown(page, "lblIncentive"), QStringLiteral("$1,172.75"));
    // The output label belongs to the hot water results; a space heating run hides it.
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("lblBaseOutput"))->isVisible());
    EXPECT_NEAR(Measure(QStringLiteral("SavedTherm")), 2345.5, 1e-6);
    EXPECT_EQ(Measure(QStringLiteral("BaselineHoursFL")), 900);
    EXPECT_EQ(Measure(QStringLiteral("ProposedHours")), 1400.25);

    // The engine had both boilers with their standard efficiencies and the week.
    BOILER_MODEL baseline{};
    BOILER_MODEL proposed{};
    ASSERT_EQ(m_equipment(0, &baseline, sizeof baseline), 1);
    ASSERT_EQ(m_equipment(1, &proposed, sizeof proposed), 1);
    EXPECT_EQ(baseline.iBoilerType, ON_OFF);
    EXPECT_EQ(baseline.dRatedEff, 72);
    // The standard efficiency is not the entered 72: it is derived when the record is loaded, and
    // gives 80 for this hot water boiler.
    EXPECT_EQ(baseline.dStdEff, 80);
    EXPECT_EQ(proposed.iBoilerType, MODULATING);
    EXPECT_EQ(proposed.dMinCap, 100000);
    EXPECT_EQ(baseline.dOnTime[0], 8);
    EXPECT_EQ(proposed.dOffTime[4], 17);
    // The week starts with Monday at index 0, so 4 is Friday and 5 is Saturday, which has no
    // hours.
    EXPECT_EQ(proposed.dOffTime[5], 0);
}

TEST_F(BoilerEngineTest, FailedRunStoresNothing)
{
    // Unseen, without an engine: the measure is noted and keeps its savings.
    Page* unseen = Load(QStringLiteral("frmBoiler3"));
    ASSERT_NE(unseen, nullptr);
    // The page is loaded but never displayed, so the failure has to go to the list of notes
    // instead of a message box.
    unseen->RecalcSavings(1, 1, 1, kMeasure, true);
    ProcessEvents();
    const QList<SavingsNotComputed> notes = TakeSavingsNotComputed();
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes.first().measureID, kMeasure);
    // 11 and, further down, 22 are the savings and incentive the fixture stored; finding them
    // again shows that nothing was written.
    EXPECT_EQ(Measure(QStringLiteral("SavedTherm")), 11);
    EXPECT_FALSE(DataChanged);

    // Shown, the engine failing its calculation: one message; OK, Save and Main Page store nothing.
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    m_failAt("CalcResults");
    // The answer is queued before Display because the message comes up while the page is being
    // shown.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    frmBoiler3* page = Display();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_TRUE(Boxes().first().prompt.contains(QStringLiteral("could not calculate")));
    EXPECT_EQ(Shown(page, "lblSaveInput"), QString());
    Press(page, QStringLiteral("cmdSave"));
    EXPECT_EQ(Measure(QStringLiteral("SavedTherm")), 11);
    EXPECT_EQ(Measure(QStringLiteral("Incentive")), 22);
    Press(page, QStringLiteral("cmdOK"));
    EXPECT_EQ(Measure(QStringLiteral("SavedTherm")), 11);
    EXPECT_EQ(Measure(QStringLiteral("Incentive")), 22);
}

// Inputs of the space-heating run that are missing or 0 are named, and no
// run is stored, although the engine would have answered.
TEST_F(BoilerEngineTest, MissingInputsAreNamedAndNothingIsStored)
{
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    const CALC_RESULTS fixed{0, 0, 12345.6, 1500, 900, 0, 0, 10000.1, 1400.25, 850};
    m_setResults(&fixed);
    struct Case {
        const char* name;
        int side; // -1: the building
        const char* change;
        const char* says;
    };
    const Case cases[] = {
        {"no conditioned area", -1, "ConditionedArea = 0", "the conditioned area"},
        {"no building type", -1, "BldgType = 0", "the building type"},
        {"existing boiler without capacity", 0, "RatedCap = 0", "the existing boiler's rated capacity"},
        {"proposed boiler without control type", 1, "ControlType = 0", "the proposed boiler's control type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round first restores what an earlier case set to 0, so that just one input is
        // missing at a time.
        Exec(QStringLiteral("UPDATE BuildingDetail SET BldgType = 1, ConditionedArea = 10000 WHERE ID = ?"),
             {m_buildingID});
        SetBoiler(0, QStringLiteral("ControlType = 1, RatedCap = 500000"));
        SetBoiler(1, QStringLiteral("ControlType = 3, RatedCap = 500000"));
        if (c.side < 0)
            Exec(QStringLiteral("UPDATE BuildingDetail SET ") + QLatin1String(c.change)
                     + QStringLiteral(" WHERE ID = ?"),
                 {m_buildingID});
        else
            SetBoiler(c.side, QLatin1String(c.change));

        // The same gap is tried both ways: the project recalculation must return it as a reason,
        // and the shown page must name it in a message.
        const QList<MeasureNotRecalculated> missed = RecalcProjectMeasures(1);
        ProcessEvents();
        ASSERT_EQ(missed.size(), 1);
        EXPECT_TRUE(missed.first().reason.contains(QLatin1String(c.says))) << missed.first().reason.toStdString();
        EXPECT_EQ(Measure(QStringLiteral("SavedTherm")), 11);

        DialogScript::Instance().AnswerMsgBox(vbOK);
        frmBoiler3* page = Display();
        ASSERT_NE(page, nullptr);
        // One box in total also means that the recalculation above put up none.
        ASSERT_EQ(Boxes().size(), 1);
        EXPECT_TRUE(Boxes().first().prompt.contains(QLatin1String(c.says)));
        EXPECT_EQ(Measure(QStringLiteral("SavedTherm")), 11);
        EXPECT_EQ(Measure(QStringLiteral("Incentive")), 22);
        // The next round needs a freshly loaded page and an empty list of boxes, or its count of
        // one would not hold.
        UnloadAllForms();
        ProcessEvents();
        DialogScript::Instance().Reset();
    }
}

TEST_F(BoilerEngineTest, SpaceHeatingThroughTheRealEngine)
{
    RegisterEngine(VORN_ENGINE_LIBRARY);
    frmBoiler3* page = Display();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Boxes().isEmpty());
    ASSERT_TRUE(page->SavingsComputed());
    const CALC_RESULTS& r = page->Savings();
    // The real engine's figures are not pinned, only their signs and order and that the stored
    // savings are their difference.
    EXPECT_GT(r.dBaselineTherms, 0);
    EXPECT_GT(r.dProposedTherms, 0);
    // The new boiler is the more efficient one.
    EXPECT_LT(r.dProposedTherms, r.dBaselineTherms);
    EXPECT_NEAR(Measure(QStringLiteral("SavedTherm")), r.dBaselineTherms - r.dProposedTherms, 1e-6);
}

} // namespace

namespace {

// RegisterEngine is not called here. Measure 2 is space heating from SetUp and needs the engine,
// so it is reported and keeps its 11 therms, while measure 3 is computed without it: 500,000 x
// 2,000 / 100,000 = 10,000 therms less 8,000 gives 2,000.
TEST_F(BoilerEngineTest, RecalculationWithoutTheEngineKeepsSpaceHeatingAndComputesHotWater)
{
    // Measure 3: domestic hot water, 500,000 against 400,000 Btu/h for 2,000 hours.
    AddMeasure(3, QStringLiteral("Kitchen boiler"), 4, 2, 1, 1);
    ASSERT_EQ(EnsureBoilerMeasure(3), 3);
    Exec(QStringLiteral("UPDATE BoilerMeasure SET Application = 2 WHERE ID = 3"));
    Exec(QStringLiteral("UPDATE BoilerDetail SET ControlType = 1, RatedCap = 500000, RatedHours = 2000 "
                        "WHERE ID = (SELECT ExistingBoiler FROM BoilerMeasure WHERE ID = 3)"));
    Exec(QStringLiteral("UPDATE BoilerDetail SET ControlType = 1, RatedCap = 400000, RatedHours = 2000 "
                        "WHERE ID = (SELECT ProposedBoiler FROM BoilerMeasure WHERE ID = 3)"));
    const QList<MeasureNotRecalculated> missed = RecalcProjectMeasures(1);
    ProcessEvents();
    ASSERT_EQ(missed.size(), 1);
    EXPECT_EQ(missed.first().measureID, kMeasure);
    EXPECT_EQ(Measure(QStringLiteral("SavedTherm")), 11);
    EXPECT_EQ(Value(QStringLiteral("SELECT SavedTherm FROM Measure WHERE ID = 3")).toDouble(), 2000);
    EXPECT_TRUE(Boxes().isEmpty());
}

} // namespace
