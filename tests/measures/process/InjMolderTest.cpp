// The injection molding machine measure: the savings calculation with its
// derating rule, the machine types and the record's load and save.
#include "data/GlobalVars.h"
#include "measures/process/modCMInjMolder.h"

#include "TempProgramFolder.h"
#include "VornEngineRecords.h"

#include <gtest/gtest.h>

namespace {

// Two standard hydraulic machines replaced by two all-electric ones,
// 500 lb/hr and 6,000 h on both sides, proposed capacity 300 tons.
InjMolderRecord StandardCase()
{
    InjMolderRecord r;
    r.QtyMachine = 2;
    r.Type = 1;
    r.ProductionRate = 500;
    r.OpHours = 6000;
    r.PropQtyMachine = 2;
    r.PropType = 4;
    r.PropCapacity = 300;
    r.PropProductionRate = 500;
    r.PropOpHours = 6000;
    return r;
}

CALC_RESULTS Calc(const InjMolderRecord& r)
{
    CALC_RESULTS results{};
    CalcInjMolderSavings(r, results);
    return results;
}

} // namespace

TEST(InjMolderSavings, WorkedCasesAndDerating)
{
    struct Case {
        const char* name;
        double propCapacity;
        double baseKWh, propKWh;
    };
    const Case cases[] = {
        {"above the threshold", 300, 2277551.02, 489795.92},
        {"derated at 2,000 tons", 2000, 2277551.02, 847346.94},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InjMolderRecord r = StandardCase();
        r.PropCapacity = c.propCapacity;
        const CALC_RESULTS res = Calc(r);
        EXPECT_NEAR(res.dBaselineKWH, c.baseKWh, 0.005);
        EXPECT_NEAR(res.dProposedKWH, c.propKWh, 0.005);
        EXPECT_NEAR(res.dBaselineKW, 421.77, 0.005);
        EXPECT_NEAR(res.dProposedKW, 90.70, 0.005);
        EXPECT_EQ(res.dBaselineHourMod, 6000.0);
        EXPECT_EQ(res.dProposedHourMod, 6000.0);
        EXPECT_EQ(res.dBaselineTherms, 0.0);
        EXPECT_EQ(res.dProposedTherms, 0.0);
        EXPECT_EQ(res.dBaselineHourFL, 0.0);
        EXPECT_EQ(res.dProposedHourFL, 0.0);
    }
    InjMolderRecord r = StandardCase();
    r.PropCapacity = 300;
    const CALC_RESULTS full = Calc(r);
    EXPECT_NEAR(full.dBaselineKWH - full.dProposedKWH, 1787755.10, 0.005);
    r.PropCapacity = 2000;
    const CALC_RESULTS derated = Calc(r);
    EXPECT_NEAR(derated.dBaselineKWH - derated.dProposedKWH, 1430204.08, 0.005);

    // A rate equal to the threshold is derated; just above it is not.
    r.PropCapacity = 400; // threshold 100
    r.ProductionRate = 100;
    const CALC_RESULTS equal = Calc(r);
    r.ProductionRate = 100.0001;
    const CALC_RESULTS above = Calc(r);
    EXPECT_NEAR(equal.dBaselineKWH - equal.dProposedKWH, 0.8 * (equal.dBaselineKWH * (1 - 0.2 / 0.93)), 1e-6);
    EXPECT_NEAR(above.dBaselineKWH - above.dProposedKWH, above.dBaselineKWH * (1 - 0.2 / 0.93), 1e-6);

    // No proposed capacity: threshold -10, so any positive rate escapes derating.
    r = StandardCase();
    r.PropCapacity = 0;
    const CALC_RESULTS zero = Calc(r);
    EXPECT_NEAR(zero.dBaselineKWH - zero.dProposedKWH, 1787755.10, 0.005);
}

TEST(InjMolderSavings, TypesAndSidesEnterAsTheyShould)
{
    // Equal types: no saving; the proposed quantity, rate and hours move only the proposed kW and hours.
    InjMolderRecord same = StandardCase();
    same.PropType = 1;
    same.PropQtyMachine = 5;
    same.PropProductionRate = 900;
    same.PropOpHours = 1000;
    const CALC_RESULTS s = Calc(same);
    EXPECT_EQ(s.dBaselineKWH, s.dProposedKWH);
    EXPECT_NEAR(s.dProposedKW, 5 * 900 * 0.93 / 2.205, 1e-9);
    EXPECT_EQ(s.dProposedHourMod, 1000.0);

    // Types 2 and 3 share a specific energy.
    InjMolderRecord a = StandardCase();
    a.PropType = 2;
    InjMolderRecord b = a;
    b.PropType = 3;
    EXPECT_EQ(Calc(a).dProposedKWH, Calc(b).dProposedKWH);

    // A less efficient proposed type gives a negative saving (derated when at or below the threshold).
    InjMolderRecord worse = StandardCase();
    worse.Type = 4;
    worse.PropType = 1;
    worse.PropCapacity = 2000;
    const CALC_RESULTS w = Calc(worse);
    EXPECT_GT(w.dProposedKWH, w.dBaselineKWH);
    EXPECT_NEAR(w.dBaselineKWH - w.dProposedKWH, 0.8 * (w.dBaselineKWH - w.dBaselineKWH / 0.2 * 0.93), 1e-6);

    // No existing type chosen: baseline 0 and a negative saving.
    InjMolderRecord none = StandardCase();
    none.Type = 0;
    const CALC_RESULTS n = Calc(none);
    EXPECT_EQ(n.dBaselineKWH, 0.0);
    EXPECT_EQ(n.dBaselineKW, 0.0);

    EXPECT_EQ(GetMolderEnergyFactor(0), 0.0);
    EXPECT_EQ(GetMolderEnergyFactor(5), 0.0);
    EXPECT_EQ(GetMolderEnergyFactor(3), 0.53);
    EXPECT_EQ(GetMachineTypeName(4), QStringLiteral("All Electric Machine"));
    EXPECT_EQ(GetMachineTypeName(1), QStringLiteral("Standard Hydraulic Machine"));
    EXPECT_TRUE(GetMachineTypeName(0).isEmpty());
}

class InjMolderDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder.OpenGlobals();
        SetYearValues(2003);
    }
    TempProgramFolder m_folder;
};

TEST_F(InjMolderDataTest, SaveAddsTheRowAndLoadReadsItBack)
{
    InjMolderRecord r = StandardCase();
    r.Manufacturer = QStringLiteral("Engel");
    r.Capacity = 250;
    r.PropModelNum = QStringLiteral("E-mac 280");
    SaveInjMolderMeasure(7, r);

    // Empty texts are stored as one blank.
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT SerialNum, PropManufacturer FROM InjectionMolderMeasure WHERE ID = 7"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Value(QStringLiteral("SerialNum")).toString(), QStringLiteral(" "));
    EXPECT_EQ(rs.Value(QStringLiteral("PropManufacturer")).toString(), QStringLiteral(" "));
    rs.Close();

    InjMolderRecord back;
    LoadInjMolderMeasure(7, back);
    EXPECT_EQ(back.Manufacturer, QStringLiteral("Engel"));
    EXPECT_EQ(back.PropModelNum, QStringLiteral("E-mac 280"));
    EXPECT_EQ(back.QtyMachine, 2);
    EXPECT_EQ(back.Type, 1);
    EXPECT_EQ(back.PropType, 4);
    EXPECT_EQ(back.Capacity, 250.0);
    EXPECT_EQ(back.PropCapacity, 300.0);
    EXPECT_EQ(back.ProductionRate, 500.0);
    EXPECT_EQ(back.PropOpHours, 6000.0);

    // A second save updates the one row.
    r.OpHours = 4000;
    SaveInjMolderMeasure(7, r);
    LoadInjMolderMeasure(7, back);
    EXPECT_EQ(back.OpHours, 4000.0);

    // No row: the record stays as it was.
    InjMolderRecord untouched = StandardCase();
    untouched.Manufacturer = QStringLiteral("old");
    LoadInjMolderMeasure(8, untouched);
    EXPECT_EQ(untouched.Manufacturer, QStringLiteral("old"));
    EXPECT_EQ(untouched.OpHours, 6000.0);
}
