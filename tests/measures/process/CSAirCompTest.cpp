// The reference-table lookups of the air compressor measures computed by
// reference tables, and the shipped tables they read.
#include "data/GlobalVars.h"
#include "measures/process/modCSAirComp.h"

#include "TempProgramFolder.h"

#include <QVariant>

#include <gtest/gtest.h>

namespace {

// Runs the air compressor lookups against database tables opened from a temporary program folder,
// with the year set to 2001 before each fixture test. Some tests add a compressor type 9 with a
// small table of their own, so the expected figures are known exactly; the last one walks types 1
// to 5 as shipped. Exec and Value go straight to the database through WorkingConnection, so rows
// can be prepared and checked without the load and save functions under test.
class CSAirCompDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder.OpenGlobals();
        SetYearValues(2001);
    }
    static void Exec(const QString& sql, const QVariantList& params = {}) { WorkingConnection->Execute(sql, params); }
    static QVariant Value(const QString& sql, const QVariantList& params = {})
    {
        ado::Recordset rs;
        rs.Open(sql, WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, params);
        QVariant v;
        if (!rs.Eof())
            v = rs.Fields(0).Value();
        rs.Close();
        return v;
    }
    // A type 9 whose table has rated pressures 100, 110 and 125 in that column order.
    static void MakePressureTable()
    {
        Exec(QStringLiteral("CREATE TABLE CSTestPressures (ID LONG, MotorSize SHORT, LdUn_Base_100 DOUBLE, "
                            "LdUn_Base_110 DOUBLE, LdUn_Base_125 DOUBLE, LdUn_Prop_100 DOUBLE, LdUn_Prop_110 DOUBLE, "
                            "LdUn_Prop_125 DOUBLE)"));
        // The six demand values all differ, so a result shows which column was read: 31 can come
        // only from LdUn_Base_110.
        Exec(QStringLiteral("INSERT INTO CSTestPressures VALUES (1, 50, 30, 31, 32, 20, 21, 22)"));
        Exec(QStringLiteral("INSERT INTO CompType (ID, Description, MinHP, MaxHP, MinPressure, MaxPressure, "
                            "bCSUsesPressure, sTable) VALUES (9, 'Test', 10, 100, 80, 125, 1, 'CSTestPressures')"));
    }
    TempProgramFolder m_folder;
};

} // namespace

TEST(CSAirCompNames, ControlCodes)
{
    EXPECT_EQ(GetControlColumnCode(1), QStringLiteral("InValwO"));
    EXPECT_EQ(GetControlColumnCode(2), QStringLiteral("InValW"));
    EXPECT_EQ(GetControlColumnCode(3), QStringLiteral("Geo"));
    EXPECT_EQ(GetControlColumnCode(4), QStringLiteral("LdUn"));
    EXPECT_EQ(GetControlColumnCode(0), QString());
}

TEST_F(CSAirCompDataTest, NearestPressureColumn)
{
    MakePressureTable();
    struct Case {
        float pressure;
        qint16 column;
    };
    // The nearer column wins: 104 is 4 from 100 and 6 from 110. At 105 the distances tie and the
    // higher column is taken. 50 and 200 lie outside the columns and get the end ones.
    for (const Case& c : {Case{104, 100}, Case{105, 110}, Case{118, 125}, Case{50, 100}, Case{200, 125}}) {
        EXPECT_EQ(FindNearestPressureColumn(c.pressure, 9), c.column) << c.pressure;
        EXPECT_EQ(FindNearestPressureColumn(c.pressure, 0, QStringLiteral("CSTestPressures")), c.column) << c.pressure;
    }
    // A table that does not exist, or one without numbered columns, gives 0.
    EXPECT_EQ(FindNearestPressureColumn(100, 0, QStringLiteral("NoSuchTable")), 0);
    // The whole text must be taken as one table name. If its DROP ran, the CompType read that ends
    // this test would fail.
    EXPECT_EQ(FindNearestPressureColumn(100, 0, QStringLiteral("x\"; DROP TABLE CompType; --")), 0);
    EXPECT_EQ(FindNearestPressureColumn(100, 0, QStringLiteral("CSCompRecip1")), 0);
    EXPECT_TRUE(GetCSUsesPressure(1).value_or(false));
}

TEST_F(CSAirCompDataTest, RangesShiftsAndTypes)
{
    MakePressureTable();
    struct Case {
        float pressure;
        bool in;
    };
    // Both ends of the range, 80 and 125, belong to it.
    for (const Case& c : {Case{80, true}, Case{125, true}, Case{79.9f, false}, Case{125.1f, false}})
        EXPECT_EQ(IsPressureInTypeRange(c.pressure, 9), c.in) << c.pressure;
    // Type 42 has no CompType row: pressure 0 is still accepted and 100 refused, while
    // GetCSUsesPressure returns no value rather than false.
    EXPECT_TRUE(IsPressureInTypeRange(0, 42));
    EXPECT_FALSE(IsPressureInTypeRange(100, 42));
    EXPECT_FALSE(GetCSUsesPressure(42).has_value());
    EXPECT_EQ(GetCompTypeTable(42), QString());
    EXPECT_FALSE(GetAnnualHoursForShifts(0).has_value());
    EXPECT_FALSE(GetAnnualHoursForShifts(22).has_value());
    ASSERT_TRUE(GetAnnualHoursForShifts(21).has_value());
    // 21 is the highest shift count accepted here and means running all year: 24 x 365 = 8760
    // hours.
    EXPECT_EQ(*GetAnnualHoursForShifts(21), 8760.0);

    // The demand columns by control and nearest pressure.
    CSAirCompRecord r;
    r.CompType = 9;
    r.CompControl = 4;
    r.MotorHP = 50;
    // 108 is nearest to 110 and control 4 gives the code LdUn, so the 50 hp row is read at
    // LdUn_Base_110 and LdUn_Prop_110.
    r.OpPressure = 108;
    CSAirCompDemand d = LookupCSAirCompDemand(r);
    ASSERT_TRUE(d.Found);
    EXPECT_EQ(d.BaseKW, 31.0);
    EXPECT_EQ(d.PropKW, 21.0);
    // Control 0 looks for "_Base_110", which the table does not have; size 60 has no row.
    r.CompControl = 0;
    EXPECT_FALSE(LookupCSAirCompDemand(r).Found);
    // Control 4 is restored so that the missing size is the only cause of the next failure, which
    // Reason must name.
    r.CompControl = 4;
    r.MotorHP = 60;
    d = LookupCSAirCompDemand(r);
    EXPECT_FALSE(d.Found);
    EXPECT_TRUE(d.Reason.contains(QStringLiteral("60 hp")));
    EXPECT_EQ(GetCompTypeMotorSizes(9), (QList<qint16>{50}));
}

TEST_F(CSAirCompDataTest, SaveInsertsTheRowAndTouchesOnlyItsColumns)
{
    CSAirCompRecord r;
    r.NumUnits = 3;
    r.CompType = 4;
    r.CompControl = 4;
    r.MotorHP = 25;
    r.OpPressure = 110.5f;
    r.NumShifts = 10;
    SaveCSAirCompMeasure(6, r);
    EXPECT_EQ(Value(QStringLiteral("SELECT NumShifts FROM AirCompressorMeasure WHERE ID = 6")).toInt(), 10);
    // CompBHP is set outside the record. The second save must update the row in place, as deleting
    // and inserting it again would lose the 99.
    Exec(QStringLiteral("UPDATE AirCompressorMeasure SET CompBHP = 99 WHERE ID = 6"));
    r.NumShifts = 11;
    SaveCSAirCompMeasure(6, r);
    CSAirCompRecord back;
    LoadCSAirCompMeasure(6, back);
    EXPECT_EQ(back.NumUnits, 3);
    EXPECT_EQ(back.OpPressure, 110.5f);
    EXPECT_EQ(back.NumShifts, 11);
    EXPECT_EQ(Value(QStringLiteral("SELECT CompBHP FROM AirCompressorMeasure WHERE ID = 6")).toDouble(), 99.0);
    // Measure 7 has no row, so loading it must leave the record as it was.
    CSAirCompRecord untouched = r;
    LoadCSAirCompMeasure(7, untouched);
    EXPECT_EQ(untouched.NumShifts, 11);
}

TEST_F(CSAirCompDataTest, ShippedTablesGiveEveryOfferedDemand)
{
    // Every type, each of its sizes, every control it offers, across its pressure range.
    for (qint16 type = 1; type <= 5; ++type) {
        const QList<qint16> sizes = GetCompTypeMotorSizes(type);
        EXPECT_FALSE(sizes.isEmpty()) << type;
        const float low = static_cast<float>(
            Value(QStringLiteral("SELECT MinPressure FROM CompType WHERE ID = ?"), {type}).toDouble());
        const float high = static_cast<float>(
            Value(QStringLiteral("SELECT MaxPressure FROM CompType WHERE ID = ?"), {type}).toDouble());
        for (qint16 size : sizes) {
            // Types 1 and 2 are tried with controls 1 to 4, the other types with control 4 alone.
            for (qint16 control = type <= 2 ? 1 : 4; control <= 4; ++control) {
                for (float op : {low, (low + high) / 2, high}) {
                    // The fields are filled by position, so reordering the members of
                    // CSAirCompRecord would change what is tested here.
                    CSAirCompRecord r{1, type, control, static_cast<float>(size), op, 10};
                    const CSAirCompDemand d = LookupCSAirCompDemand(r);
                    EXPECT_TRUE(d.Found) << type << " " << size << " " << control << " " << op;
                    EXPECT_GT(d.BaseKW, d.PropKW);
                }
            }
        }
    }
}
