// Incentive rates: the rate column by approach and customer size, the end use
// by measure type, general measures by their own end use, the base rate of a
// measure type and the demand rate; names never taken from outside the four
// rate columns.
#include "data/GlobalVars.h"
#include "incentives/IncentiveFuncs.h"

#include "ado/Ado.h"

#include "MeasureFixture.h"

#include <functional>

namespace {

class RatesTest : public MeasureTest {
protected:
    void SetUp() override
    {
        MeasureTest::SetUp();
        OpenProject(2001, 1);
        UseTestRates();
    }
};

TEST_F(RatesTest, ColumnFollowsApproachAndCustomerSize)
{
    // A cooling-unit measure reads the cooling row (end use 2).
    const struct {
        qint16 approach; // -1: no Measure row at all
        qint32 projectType;
        const char* column;
        int rateColumn; // 0: no rate
    } cases[] = {
        {1, 1, "IncentiveCalc", 2}, {1, 0, "IncentiveCalc", 2}, {1, 2, "IncentiveCalcL", 4}, {2, 1, "Incentive", 1},
        {2, 0, "Incentive", 1},     {2, 2, "IncentiveL", 3},    {0, 1, "Incentive", 1},      {0, 2, "IncentiveL", 3},
        {-1, 1, "Incentive", 0},    {-1, 2, "IncentiveL", 0},
    };
    qint16 id = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("approach %1, size %2").arg(c.approach).arg(c.projectType).toStdString());
        ++id;
        if (c.approach >= 0)
            AddMeasure(id, QStringLiteral("Chiller"), 2, 2, c.approach);
        ProjectType = c.projectType;
        EXPECT_EQ(GetIncentiveRateColumn(id), QString::fromLatin1(c.column));
        const double expected = c.rateColumn == 0 ? 0.0 : TestRate(2, c.rateColumn);
        EXPECT_DOUBLE_EQ(GetMeasureIncentiveRate(id), expected);
    }
}

TEST_F(RatesTest, EndUseFollowsMeasureType)
{
    const struct {
        qint16 type;
        int endUse; // 0: no row, rate 0
    } cases[] = {{1, 1}, {11, 1}, {2, 2}, {4, 3}, {3, 4}, {7, 4}, {9, 4}, {12, 4}, {13, 0}};
    qint16 id = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        AddMeasure(++id, QStringLiteral("Measure"), c.type, 2, 2);
        EXPECT_DOUBLE_EQ(GetMeasureIncentiveRate(id), c.endUse == 0 ? 0.0 : TestRate(c.endUse, 1));
    }
}

TEST_F(RatesTest, GeneralMeasureUsesItsOwnEndUse)
{
    ProjectType = 2;
    AddMeasure(30, QStringLiteral("Kiln burners"), 0, 3, 1);
    Exec(QStringLiteral("INSERT INTO GeneralMeasure (ID, EndUseID) VALUES (30, 3)"));
    EXPECT_DOUBLE_EQ(GetMeasureIncentiveRate(30), TestRate(3, 4)); // IncentiveCalcL of the gas row

    // Without its row the end use is 0, which has no rate.
    AddMeasure(31, QStringLiteral("Pumps"), 0, 3, 1);
    EXPECT_DOUBLE_EQ(GetMeasureIncentiveRate(31), 0.0);
}

TEST_F(RatesTest, MeasureTypeRateIgnoresApproachAndSize)
{
    ProjectType = 2;
    EXPECT_DOUBLE_EQ(GetMeasureTypeIncentiveRate(1), TestRate(1, 1));
    EXPECT_DOUBLE_EQ(GetMeasureTypeIncentiveRate(4), TestRate(3, 1));
    EXPECT_DOUBLE_EQ(GetMeasureTypeIncentiveRate(99), 0.0);
}

TEST_F(RatesTest, DemandRateBySizeClass)
{
    const struct {
        qint32 projectType;
        qint32 size;
        qint16 endUse;
        double rate;
    } cases[] = {
        {1, 1, 1, 210}, {1, 2, 1, 310}, {2, 2, 4, 340},
        {2, 0, 2, 320}, {1, 0, 2, 220}, // 0 stands for the project's size
        {0, 0, 1, 0},   {1, 3, 1, 0},   // no valid size class
        {1, 1, 9, 0},                   // no row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(c.projectType).arg(c.size).arg(c.endUse).toStdString());
        ProjectType = c.projectType;
        EXPECT_DOUBLE_EQ(GetDemandIncentiveRate(c.endUse, c.size), c.rate);
    }
}

TEST_F(RatesTest, RatesAreReadAtEveryCall)
{
    AddMeasure(40, QStringLiteral("Lamps"), 1, 2, 2);
    EXPECT_DOUBLE_EQ(GetMeasureIncentiveRate(40), TestRate(1, 1));
    Exec(QStringLiteral("UPDATE EndUseType SET Incentive = 0.5 WHERE ID = 1"));
    EXPECT_DOUBLE_EQ(GetMeasureIncentiveRate(40), 0.5);
    // A rate left empty is no rate.
    Exec(QStringLiteral("UPDATE EndUseType SET Incentive = NULL WHERE ID = 1"));
    EXPECT_DOUBLE_EQ(GetMeasureIncentiveRate(40), 0.0);
}

TEST_F(RatesTest, OnlyKnownRateColumnsReachTheDatabase)
{
    EXPECT_DOUBLE_EQ(ReadEndUseRate(QStringLiteral("IncentiveCalc"), 2), TestRate(2, 2));
    // Any other text is no column: rate 0, and nothing of it runs.
    EXPECT_DOUBLE_EQ(ReadEndUseRate(QStringLiteral("Incentive FROM EndUseType; DROP TABLE EndUseType; --"), 1), 0.0);
    EXPECT_DOUBLE_EQ(ReadEndUseRate(QStringLiteral("ID"), 1), 0.0);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM EndUseType")).toInt(), 4);
    // A known column that this database lacks is never put into SQL: its
    // rate cannot be read, which is not a rate of 0.
    Exec(QStringLiteral("ALTER TABLE EndUseType DROP COLUMN DemandIncentiveL"));
    ProjectType = 2;
    EXPECT_THROW(GetDemandIncentiveRate(1, 2), RateNotReadError);
    EXPECT_DOUBLE_EQ(GetDemandIncentiveRate(1, 1), 210.0);
}

// A rate that cannot be read is never a rate of 0: the table of rates or its
// columns missing, a rate that holds no number, or a table that fails to
// give its rows pass to the caller as an error with its reason. An end use
// without its row, or a rate left empty, is a rate of 0.
TEST_F(RatesTest, ARateThatCannotBeReadIsAnErrorNeverZero)
{
    AddMeasure(50, QStringLiteral("Lamps"), 1, 2, 1);
    AddMeasure(51, QStringLiteral("Kiln burners"), 0, 3, 1);
    Exec(QStringLiteral("INSERT INTO GeneralMeasure (ID, EndUseID) VALUES (51, 3)"));
    const struct {
        const char* state;
        QStringList statements;
        const char* reason; // a part of the error's message
    } states[] = {
        {"the table missing", {"DROP TABLE EndUseType"}, "table of incentive rates, EndUseType, is missing"},
        {"its columns missing",
         {"ALTER TABLE EndUseType DROP COLUMN Incentive", "ALTER TABLE EndUseType DROP COLUMN IncentiveCalc",
          "ALTER TABLE EndUseType DROP COLUMN IncentiveL", "ALTER TABLE EndUseType DROP COLUMN IncentiveCalcL",
          "ALTER TABLE EndUseType DROP COLUMN DemandIncentive", "ALTER TABLE EndUseType DROP COLUMN DemandIncentiveL"},
         "has no column"},
        {"text in place of its rates",
         {"UPDATE EndUseType SET Incentive = 'n/a', IncentiveCalc = 'n/a', IncentiveL = 'n/a', IncentiveCalcL = "
          "'n/a', DemandIncentive = 'n/a', DemandIncentiveL = 'n/a'"},
         "\"n/a\", which is no number"},
        {"a view that fails",
         {"ALTER TABLE EndUseType RENAME TO RateRows", "CREATE VIEW EndUseType AS SELECT * FROM RateRows",
          "DROP TABLE RateRows"},
         "RateRows"},
    };
    const struct {
        const char* lookup;
        std::function<double()> read;
    } lookups[] = {
        {"a measure's rate", [] { return GetMeasureIncentiveRate(50); }},
        {"a general measure's rate", [] { return GetMeasureIncentiveRate(51); }},
        {"a measure type's rate", [] { return GetMeasureTypeIncentiveRate(4); }},
        {"a demand rate", [] { return GetDemandIncentiveRate(1, 1); }},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.state);
        UseTestRates();
        for (const QString& statement : state.statements)
            Exec(statement);
        for (const auto& lookup : lookups) {
            SCOPED_TRACE(lookup.lookup);
            QString message;
            try {
                lookup.read();
            } catch (const ado::DbError& e) {
                message = e.Message();
            }
            EXPECT_TRUE(message.contains(QLatin1String(state.reason))) << message.toStdString();
            // A results sheet's reason names the rate.
            double rate = 1;
            const QString reason = ReadRate(lookup.read, rate);
            EXPECT_TRUE(reason.startsWith(QStringLiteral("its incentive rate could not be read")))
                << reason.toStdString();
            EXPECT_EQ(rate, 0.0);
        }
        // Put the table back for the next state.
        RestoreRateTable();
    }
    // No row, or an empty rate, is a rate of 0.
    UseTestRates();
    Exec(QStringLiteral("DELETE FROM EndUseType WHERE ID = 1"));
    EXPECT_DOUBLE_EQ(GetMeasureIncentiveRate(50), 0.0);
    Exec(QStringLiteral("UPDATE EndUseType SET IncentiveCalc = NULL WHERE ID = 3"));
    EXPECT_DOUBLE_EQ(GetMeasureIncentiveRate(51), 0.0);
}

} // namespace
