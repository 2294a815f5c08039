/*
 * Builds the database and engine hookup that the cooling-unit and fan-drive tests run on. SetUp
 * opens a year through UseYear, which inserts the measure and building rows, then names a
 * registration file in a temporary folder and loads the fake engine library to fetch its control
 * functions. The engine classes enter that file only when a test calls RegisterEngine, so that
 * call belongs after SetUp and before a page needs the engine. TearDown puts back the process-wide
 * state that would otherwise reach the next test: the page registry, the registration file and the
 * dialog script.
 */
#include "HvacMeasureFixture.h"

#include "app/ApplicationWiring.h"
#include "data/GlobalVars.h"
#include "shell/PageRegistry.h"

#include "ComActivation.h"
#include "VornComRegistry.h"

#include <dlfcn.h>

void InsertTestBuildingRows(const ado::ConnectionPtr& conn)
{
    // The rows are joined by number: description 20 names definition 900, weather row 900 and week
    // 30. StartStopTimes is inserted without a column list, so its values must follow the table's
    // column order: the ID, then seven start and stop pairs, five of 8 to 17 and two of 0 to 0.
    for (const char* sql : {
             "INSERT INTO BuildingDef (ID, Name, BldgType, SquareFt, RoofArea, RoofRVal, RoofWeight, RoofAbsorption, "
             "SuspendedCeil, FloorArea, FloorRVal, ActivityType, NumOccupants, LightLoadOcc, PlugLoadOcc, "
             "LightLoadUnocc, PlugLoadUnocc) VALUES (900, 'Test Box', 1, 1000, 500, 19, 1, 0.7, 1, 1000, 3, 6, 10, "
             "1500, 800, 150, 200)",
             "INSERT INTO WallDef (ID, NorthArea, NorthRVal, SouthArea, SouthRVal, EastArea, EastRVal, WestArea, "
             "WestRVal, Height) VALUES (900, 100, 11, 200, 11, 300, 11, 400, 11, 12)",
             "INSERT INTO WindowDef (ID, NorthArea, NorthUVal, NorthSC, SouthArea, SouthUVal, SouthSC, EastArea, "
             "EastUVal, EastSC, WestArea, WestUVal, WestSC, SkylightArea, SkylightType) VALUES (900, 10, 0.6, 0.7, "
             "20, 0.6, 0.7, 30, 0.6, 0.7, 40, 0.6, 0.7, 50, 0)",
             "INSERT INTO DoorDef (ID, NorthArea, NorthRVal, SouthArea, SouthRVal, EastArea, EastRVal, WestArea, "
             "WestRVal) VALUES (900, 5, 2, 6, 2, 7, 2, 8, 2)",
             "INSERT INTO HVACDef (ID, HVACType, HVACEff, HVACCap, EconType, EconLowLimit, EconLockout, FanControl, "
             "FanHP, FanEff, CoolSetOcc, CoolSetUnocc, VentilationOcc, VentilationUnocc, HeatType, HeatEff, HeatCap, "
             "HeatSetOcc, HeatSetUnocc) VALUES (900, 0, 3, 5, 1, 55, 70, 1, 2, 85, 75, 85, 300, 30, 0, 80, 100000, "
             "70, 60)",
             "INSERT INTO WeatherZone (ID, Name, ZoneID) VALUES (900, 'Test City', 11)",
             "INSERT INTO BuildingDetail (ID, BldgType, City, ConditionedArea, StartStopTimes, WeatherCorrection) "
             "VALUES (20, 900, 900, 4000, 30, 1)",
             "INSERT INTO StartStopTimes VALUES (30, 8, 17, 8, 17, 8, 17, 8, 17, 8, 17, 0, 0, 0, 0)",
         })
        conn->Execute(QString::fromLatin1(sql));
}

void FakeNextPage::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    // The list is static, so the entry outlives this page, and it is written before the page can
    // unload itself.
    opened << QStringLiteral("%1 %2 %3 %4 %5").arg(FormName()).arg(iProjID).arg(iSponID).arg(iSiteID).arg(iMeasID);
    if (m_unloadsItself)
        UnloadForm(this);
    else
        show();
}

void FakeNextPage::DoFormDisplayID(qint16 iMeasureID)
{
    opened << QStringLiteral("%1 measure %2").arg(FormName()).arg(iMeasureID);
}

void HvacMeasureTest::UseFakePage(const QString& name, bool unloadsItself)
{
    // The factory captures by value because it can run after this call has returned.
    RegisterPage(name, [name, unloadsItself] { return new FakeNextPage(name, unloadsItself); });
    m_fakes << name;
}

void HvacMeasureTest::SetUp()
{
    // A static list would otherwise still hold the pages opened by an earlier test.
    FakeNextPage::opened.clear();
    MeasureTest::SetUp();
    UseYear(2003);

    ASSERT_TRUE(m_regDir.isValid());
    m_registration = m_regDir.filePath(QStringLiteral("ComRegistry.reg")).toStdString();
    com::SetRegistrationFile(m_registration);
    // RTLD_LOCAL keeps the library's symbols out of global lookup, so the controls are fetched by
    // name with dlsym. Loading the same file again in this process yields the same copy, which
    // lets these controls steer an engine activated from it.
    m_fake = dlopen(FAKE_ENGINE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(m_fake, nullptr) << dlerror();
    m_reset = reinterpret_cast<PFN_FakeEngine_Reset>(dlsym(m_fake, "FakeEngine_Reset"));
    m_setResults = reinterpret_cast<PFN_FakeEngine_SetResults>(dlsym(m_fake, "FakeEngine_SetResults"));
    m_failAt = reinterpret_cast<PFN_FakeEngine_FailAt>(dlsym(m_fake, "FakeEngine_FailAt"));
    m_log = reinterpret_cast<PFN_FakeEngine_CallLog>(dlsym(m_fake, "FakeEngine_CallLog"));
    m_equipment = reinterpret_cast<PFN_FakeEngine_GetEquipmentCall>(dlsym(m_fake, "FakeEngine_GetEquipmentCall"));
    ASSERT_TRUE(m_reset && m_setResults && m_failAt && m_log && m_equipment);
    m_reset();
}

void HvacMeasureTest::UseYear(qint16 year)
{
    // Tests call this again to change year, so each row that depends on the opened project is
    // inserted here and not in SetUp.
    OpenProject(year, 1);
    UseTestRates();
    AddSite(3, QStringLiteral("Main Plant"));
    AddMeasure(10, QStringLiteral("Rooftop units"), 2, 2, 1, 3);
    AddMeasure(11, QStringLiteral("Supply fan drive"), 3, 2, 1, 3);
    InsertTestBuildingRows(WorkingConnection);
    // Clears the table so that IDs 1 and 2 are free and the tests see no other system types.
    Exec(QStringLiteral("DELETE FROM CoolSystemType"));
    Exec(QStringLiteral("INSERT INTO CoolSystemType (ID, Name, TypeID, StandardEff, EquipmentCode) VALUES "
                        "(1, 'Packaged DX Unit', 0, 2.93, 'H2'), (2, 'Centrifugal Chiller', 2, 5.8, 'C2')"));
    Exec(QStringLiteral("INSERT INTO HVACMeasure (ID, HVACDetail, BuildingDetail) VALUES (10, 40, 20)"));
    Exec(QStringLiteral("INSERT INTO HVACDetail (ID, Manufacturer, ModelNum, SerialNum, RatedCap, NumUnits, "
                        "Efficiency, EffType, UnitType, Modulating, EconoCycExist, EconoCycNew) VALUES "
                        "(40, ' ', ' ', ' ', 0, 0, 0, 0, 0, 0, 0, 0)"));
    Exec(QStringLiteral("INSERT INTO VSDMeasure (ID, Manufacturer, ModelNum, SerialNum, NumMotors, MotorDetail, "
                        "BuildingDetail, MeasurementID) VALUES (11, ' ', ' ', ' ', 0, 50, 20, 60)"));
    Exec(QStringLiteral("INSERT INTO MotorDetails (ID, Load, BHP, KW, Efficiency) VALUES (50, 0.853, 10, 7.46, 91)"));
    DataChanged = false;
    DialogScript::Instance().Reset();
}

void HvacMeasureTest::TearDown()
{
    // Checked before the reset discards them: a scripted answer that no dialog asked for fails the
    // test.
    EXPECT_EQ(DialogScript::Instance().PendingAnswers(), 0);
    DialogScript::Instance().Reset();
    MeasureTest::TearDown();
    for (const QString& name : m_fakes)
        UnregisterPage(name);
    RegisterApplicationPages();
    com::CoFreeUnusedLibraries();
    com::SetRegistrationFile("");
    // Null when SetUp stopped before the library loaded, since TearDown runs even then.
    if (m_fake)
        dlclose(m_fake);
}

void HvacMeasureTest::RegisterEngine(const char* library)
{
    vorn::registry::RegistryFile reg;
    reg.Load(m_registration);
    for (const CLSID* clsid : {&CLSID_Vorn2K_HVAC, &CLSID_Vorn2K_VSD, &CLSID_Vorn2K_Boiler})
        reg.SetValue(std::string(vorn::registry::kClassesRoot) + "\\CLSID\\" + vorn::registry::GuidToString(*clsid)
                         + "\\InprocServer32",
                     "", library);
    ASSERT_TRUE(reg.Save(m_registration));
}

double HvacMeasureTest::Stored(qint16 measureID, const char* column)
{
    // A placeholder can't stand for a column name, so the column goes into the text and only the
    // ID is bound.
    return Value(QStringLiteral("SELECT %1 FROM Measure WHERE ID = ?").arg(QLatin1String(column)), {measureID})
        .toDouble();
}
