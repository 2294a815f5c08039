// The dairy vacuum pump measure: the savings calculation, its constants and
// the record's load and save.
#include "data/GlobalVars.h"
#include "measures/process/modCSDairyPumps.h"

#include "TempProgramFolder.h"
#include "VornEngineRecords.h"

#include <gtest/gtest.h>

namespace {

// Existing 10 hp NEPA on a turbine pump, two additional 3 hp motors replaced
// with premium motors; proposed 7.5 hp premium on a vane pump with a drive; 12 h a day.
DairyPumpRecord FirstCase()
{
    DairyPumpRecord r;
    r.OpHoursPerDayE = 12;
    r.OpHoursPerDayP = 12;
    r.PrimPumpSizeE = 8; // 10 hp
    r.PrimTypeofMotorE = 1;
    r.VacuumTypeE = 1;
    r.AddPumpSizeE = 5; // 3 hp
    r.AddPumpNumE = 2;
    r.AddTypeofServiceP = 3;
    r.PrimPumpSizeP = 7; // 7.5 hp
    r.PrimTypeofMotorP = 2;
    r.VacuumTypeP = 4;
    r.PrimASDInstalledP = 1;
    return r;
}

// 20 hp premium motors on both sides, 20 h a day, water ring to blower, no drive.
DairyPumpRecord SecondCase()
{
    DairyPumpRecord r;
    r.OpHoursPerDayE = 20;
    r.OpHoursPerDayP = 20;
    r.PrimPumpSizeE = 10;
    r.PrimTypeofMotorE = 2;
    r.VacuumTypeE = 2;
    r.PrimPumpSizeP = 10;
    r.PrimTypeofMotorP = 2;
    r.VacuumTypeP = 3;
    return r;
}

} // namespace

TEST(DairyPumpSavings, WorkedCases)
{
    struct Case {
        const char* name;
        DairyPumpRecord record;
        double hours, baseKW, baseKWh, propKW, propKWh, milking, wash;
    };
    const Case cases[] = {
        {"drive and additional motors", FirstCase(), 4380, 12.0752, 52889.4, 5.9582, 26096.8, 6.1170, 4.8733},
        {"pump type only", SecondCase(), 7300, 14.4329, 105360.2, 12.7600, 93148.0, 1.6729, 1.6729},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DairyPumpRecord r = c.record;
        CALC_RESULTS results{};
        results.dBaselineHourFL = 0;
        CalcDairyPumpSavings(r, results);
        EXPECT_EQ(results.dBaselineHourMod, c.hours);
        EXPECT_EQ(results.dProposedHourMod, c.hours);
        EXPECT_NEAR(results.dBaselineKW, c.baseKW, 0.00005);
        EXPECT_NEAR(results.dBaselineKWH, c.baseKWh, 0.05);
        EXPECT_NEAR(results.dProposedKW, c.propKW, 0.00005);
        EXPECT_NEAR(results.dProposedKWH, c.propKWh, 0.05);
        EXPECT_NEAR(r.MilkingReductionkW, c.milking, 0.00005);
        EXPECT_NEAR(r.WashReductionkW, c.wash, 0.00005);
        EXPECT_EQ(results.dBaselineTherms, 0.0);
        EXPECT_EQ(results.dProposedTherms, 0.0);
        EXPECT_EQ(results.dBaselineHourFL, 0.0);
    }
}

TEST(DairyPumpSavings, LoadFactorServiceAndUnsetCodes)
{
    // A smaller proposed size runs at full load, an equal or larger one at 0.9.
    DairyPumpRecord r = SecondCase();
    r.VacuumTypeP = 2;
    CALC_RESULTS equal{};
    CalcDairyPumpSavings(r, equal);
    EXPECT_NEAR(equal.dProposedKW, equal.dBaselineKW, 1e-12);
    r.PrimPumpSizeP = 9; // 15 hp
    CALC_RESULTS smaller{};
    CalcDairyPumpSavings(r, smaller);
    EXPECT_NEAR(smaller.dProposedKW, 15 * 1.0 * 0.7457 / 0.927, 1e-9);

    // Removed additional motors count on the existing side at standard efficiency only.
    DairyPumpRecord removed = SecondCase();
    removed.AddPumpSizeE = 5;
    removed.AddPumpNumE = 2;
    removed.AddTypeofServiceP = 1;
    CALC_RESULTS a{};
    CALC_RESULTS b{};
    CalcDairyPumpSavings(removed, a);
    removed.AddTypeofServiceP = 0;
    CalcDairyPumpSavings(removed, b);
    EXPECT_NEAR(a.dBaselineKW - b.dBaselineKW, 2 * 3 * 0.9 * 0.7457 / 0.813, 1e-9);
    EXPECT_NEAR(a.dProposedKW, b.dProposedKW, 1e-12);

    // Nothing chosen: zeros on both sides, no error.
    DairyPumpRecord empty;
    CALC_RESULTS none{};
    CalcDairyPumpSavings(empty, none);
    EXPECT_EQ(none.dBaselineKW, 0.0);
    EXPECT_EQ(none.dProposedKWH, 0.0);
    EXPECT_EQ(GetVacuumTypeFactor(0), 1.0);
    EXPECT_EQ(GetDairyPumpSizeHP(15), 0.0);
    EXPECT_EQ(GetPremiumMotorEfficiency(4), 0.0);
    EXPECT_EQ(GetVacuumPumpTypeName(2), QStringLiteral("Water Ring"));
    EXPECT_EQ(GetDairyServiceName(2), QStringLiteral("Replace with a NEPA motor"));
}

TEST(DairyPumpSavings, ManyHoursPerDayDoNotOverflow)
{
    DairyPumpRecord r = SecondCase();
    for (qint16 perDay : {90, 200, 32767}) {
        r.OpHoursPerDayE = perDay;
        r.OpHoursPerDayP = perDay;
        CALC_RESULTS results{};
        CalcDairyPumpSavings(r, results);
        EXPECT_EQ(results.dBaselineHourMod, perDay * 365.0) << perDay;
        EXPECT_NEAR(results.dBaselineKWH, results.dBaselineKW * perDay * 365.0, 1e-6) << perDay;
    }
}

class DairyPumpDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder.OpenGlobals();
        SetYearValues(2003);
    }
    TempProgramFolder m_folder;
};

TEST_F(DairyPumpDataTest, SaveAddsTheRowAndLoadReadsItBack)
{
    DairyPumpRecord r = FirstCase();
    r.Location = QStringLiteral("Barn 2");
    r.Description = QString();
    r.MilkingReductionkW = 6.117;
    SaveDairyPumpMeasure(4, r);
    DairyPumpRecord back;
    back.Location = QStringLiteral("old");
    LoadDairyPumpMeasure(4, back);
    EXPECT_EQ(back.Location, QStringLiteral("Barn 2"));
    EXPECT_EQ(back.PrimPumpSizeP, 7);
    EXPECT_EQ(back.VacuumTypeP, 4);
    EXPECT_EQ(back.AddTypeofServiceP, 3);
    EXPECT_EQ(back.MilkingReductionkW, 6.117);
    r.OpHoursPerDayE = 20;
    SaveDairyPumpMeasure(4, r);
    LoadDairyPumpMeasure(4, back);
    EXPECT_EQ(back.OpHoursPerDayE, 20);

    // No row: the record stays as it was.
    DairyPumpRecord untouched = SecondCase();
    LoadDairyPumpMeasure(5, untouched);
    EXPECT_EQ(untouched.OpHoursPerDayE, 20);
}
