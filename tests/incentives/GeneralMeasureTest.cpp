// The general measure record: empty record, load with trimming and Nulls,
// the three save modes, the added row, and what counts as a general measure.
#include "data/GlobalVars.h"
#include "incentives/GenMeasureFuncs.h"

#include "MeasureFixture.h"

namespace {

// Each test starts with an open project and the test rates in place. The base SetUp has to run
// first, as the project is opened on what it prepares.
class GeneralMeasureTest : public MeasureTest {
protected:
    void SetUp() override
    {
        MeasureTest::SetUp();
        OpenProject(2002, 1);
        UseTestRates();
    }

    // Every field differs from the empty record, so a field that was not cleared, saved or loaded
    // shows up. The usages agree with the loads and hours: 12.5 * 4000 = 50000 and 9.5 * 3800 =
    // 36100.
    static GeneralMeasureRecord Filled()
    {
        GeneralMeasureRecord r;
        r.LoadType = 1;
        r.LoadUnits = 1;
        r.EndUseID = 3;
        r.ProcessDescription = QStringLiteral("Kiln burners");
        r.BaseLoadDescription = QStringLiteral("Nameplate");
        r.BaseLoad = 12.5;
        r.BaseHourDescription = QStringLiteral("Shift log");
        r.BaseHour = 4000;
        r.PropLoadDescription = QStringLiteral("Vendor data");
        r.PropLoad = 9.5;
        r.PropHourDescription = QStringLiteral("Same shifts");
        r.PropHour = 3800;
        r.BaseUsage = 50000;
        r.PropUsage = 36100;
        return r;
    }
};

TEST_F(GeneralMeasureTest, MissingRowLoadsAsEmptyRecord)
{
    // Starts from a filled record to prove that a failed load also clears what the caller passed
    // in, rather than leaving old values.
    GeneralMeasureRecord r = Filled();
    EXPECT_FALSE(LoadGeneralMeasure(7, r));
    EXPECT_EQ(r.LoadType, 0);
    EXPECT_EQ(r.LoadUnits, 0);
    EXPECT_EQ(r.EndUseID, 0);
    EXPECT_TRUE(r.ProcessDescription.isEmpty());
    EXPECT_TRUE(r.PropHourDescription.isEmpty());
    EXPECT_EQ(r.BaseLoad, 0.0);
    EXPECT_EQ(r.PropUsage, 0.0);
}

TEST_F(GeneralMeasureTest, TextsStoredWithOneBlankAndReadTrimmed)
{
    GeneralMeasureRecord r = Filled();
    r.BaseLoadDescription.clear();
    // Mode 3 writes all columns, so the stored form of each text can be checked. A blank is
    // appended, which makes an empty text a single blank in the table.
    SaveGeneralMeasure(7, r, 3); // no row yet: added
    EXPECT_EQ(Value(QStringLiteral("SELECT ProcessDescription FROM GeneralMeasure WHERE ID = 7")).toString(),
              QStringLiteral("Kiln burners "));
    EXPECT_EQ(Value(QStringLiteral("SELECT BaseLoadDescription FROM GeneralMeasure WHERE ID = 7")).toString(),
              QStringLiteral(" "));
    // Nulls are put in directly to check that loading turns them into 0 and an empty text.
    Exec(QStringLiteral("UPDATE GeneralMeasure SET PropLoad = NULL, BaseHourDescription = NULL WHERE ID = 7"));

    GeneralMeasureRecord back;
    ASSERT_TRUE(LoadGeneralMeasure(7, back));
    EXPECT_EQ(back.ProcessDescription, QStringLiteral("Kiln burners"));
    EXPECT_TRUE(back.BaseLoadDescription.isEmpty());
    EXPECT_TRUE(back.BaseHourDescription.isEmpty());
    EXPECT_EQ(back.PropLoad, 0.0);
    EXPECT_EQ(back.LoadType, 1);
    EXPECT_EQ(back.EndUseID, 3);
    EXPECT_EQ(back.BaseHour, 4000.0);
    EXPECT_EQ(back.PropUsage, 36100.0);
}

TEST_F(GeneralMeasureTest, EachModeWritesItsSheetsColumnsOnly)
{
    // The modes build on each other: 1 writes the description, end use and baseline columns, 2
    // adds the proposed columns, and 3 adds the two usages.
    const struct {
        qint16 mode;
        bool proposed;
        bool usage;
    } cases[] = {{1, false, false}, {2, true, false}, {3, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Each round uses ID 8 again and must start from the old values, or the columns written by
        // the round before would hide a missing write.
        Exec(QStringLiteral("DELETE FROM GeneralMeasure"));
        Exec(QStringLiteral(
            "INSERT INTO GeneralMeasure (ID, LoadType, LoadUnits, EndUseID, ProcessDescription, "
            "BaseLoadDescription, BaseLoad, BaseHourDescription, BaseHour, PropLoadDescription, PropLoad, "
            "PropHourDescription, PropHour, BaseUsage, PropUsage) "
            "VALUES (8, 0, 0, 1, 'old ', 'old ', 1, 'old ', 1, 'old ', 1, 'old ', 1, 1, 1)"));
        SaveGeneralMeasure(8, Filled(), c.mode);
        GeneralMeasureRecord r;
        ASSERT_TRUE(LoadGeneralMeasure(8, r));
        EXPECT_EQ(r.ProcessDescription, QStringLiteral("Kiln burners"));
        EXPECT_EQ(r.EndUseID, 3);
        EXPECT_EQ(r.BaseHour, 4000.0);
        // The row holds 'old ' with its blank; loading trims it, so an untouched column reads as
        // "old".
        EXPECT_EQ(r.PropLoadDescription, c.proposed ? QStringLiteral("Vendor data") : QStringLiteral("old"));
        EXPECT_EQ(r.PropHour, c.proposed ? 3800.0 : 1.0);
        EXPECT_EQ(r.BaseUsage, c.usage ? 50000.0 : 1.0);
        EXPECT_EQ(r.PropUsage, c.usage ? 36100.0 : 1.0);
    }
}

// Saving to a missing ID inserts the row. Columns outside mode 1 get a blank or 0 although the
// record passed in has values for them.
TEST_F(GeneralMeasureTest, AddedRowStartsBlankWhereTheModeDoesNotWrite)
{
    SaveGeneralMeasure(9, Filled(), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT PropLoadDescription FROM GeneralMeasure WHERE ID = 9")).toString(),
              QStringLiteral(" "));
    EXPECT_EQ(Value(QStringLiteral("SELECT PropUsage FROM GeneralMeasure WHERE ID = 9")).toDouble(), 0.0);
    EXPECT_EQ(Value(QStringLiteral("SELECT BaseLoad FROM GeneralMeasure WHERE ID = 9")).toDouble(), 12.5);
}

TEST_F(GeneralMeasureTest, GeneralMeasureIsTypeZeroOnly)
{
    AddMeasure(10, QStringLiteral("General"), 0, 3);
    AddMeasure(11, QStringLiteral("Fan drive by calculation"), 3, 3);
    EXPECT_TRUE(IsGeneralMeasure(10));
    EXPECT_FALSE(IsGeneralMeasure(11));
    // No measure 99 exists; the answer is false rather than an error.
    EXPECT_FALSE(IsGeneralMeasure(99));
}

// The column number selects which rate is read. Numbers such as 0 and 7 that select none give a
// rate of 0.
TEST_F(GeneralMeasureTest, RateByEndUseAndColumn)
{
    ProjectType = 2;
    AddMeasure(12, QStringLiteral("General"), 0, 3, 1);
    EXPECT_DOUBLE_EQ(GetGeneralMeasureRate(12, 2), TestRate(2, 4)); // IncentiveCalcL
    EXPECT_DOUBLE_EQ(GetGeneralMeasureRate(12, 0), 0.0);
    EXPECT_DOUBLE_EQ(GetGeneralMeasureRate(12, 7), 0.0);
}

} // namespace
