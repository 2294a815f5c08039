// Project incentive totals by programme year: the 2001 cap with the peak and
// customer bonuses, the measured-savings adder, the comprehensive-lighting and
// capital-cost adjustments, and the first-year earned incentive.
#include "data/GlobalVars.h"
#include "incentives/IncentiveFuncs.h"
#include "incentives/SubmittalFuncs.h"
#include "ui/MsgBox.h"

#include <cmath>
#include <functional>

#include "MeasureFixture.h"

namespace {

// Each test calls Open first and then fills project 1 through the helpers below, which write
// straight to the tables; the totals under test take the project's ID, and the year is whichever
// Open last set. A measure's ID is also the key of its rows in MeasureDemand, Year1Measure and
// LightingDetail, so one number ties its cost, peak incentive, first-year figures and lamp pair
// together.
class TotalsTest : public MeasureTest {
protected:
    // Opens project 1 in the year's working database, emptied of the rows
    // an earlier case of the same test wrote there.
    void Open(qint16 year)
    {
        // The year is set before the deletes so that they reach that year's database, and the
        // deletes precede OpenProject so that they cannot remove what it sets up for project 1.
        SetYearValues(year);
        for (const char* table : {"Sponsor", "Project", "Measure", "ProjectMeasure", "Customer", "ProjectCustomer",
                                  "Site", "ProjectSite", "MeasureDemand", "Year1Measure", "LightingDetail"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        OpenProject(year, 1);
        UseTestRates();
    }
    // A measure of project 1 with its figures.
    void Measure(qint16 id, qint16 typeID, qint16 approachID, double cost, double incentive, double kWh = 0,
                 double therm = 0, qint16 siteID = 0)
    {
        AddMeasure(id, QStringLiteral("Measure %1").arg(id), typeID, 2, approachID, siteID);
        // An UPDATE of a row that does not exist changes nothing and raises no error, so
        // AddMeasure has to come first.
        Exec(QStringLiteral("UPDATE Measure SET Cost = ?, Incentive = ?, SavedKWh = ?, SavedTherm = ? WHERE ID = ?"),
             {cost, incentive, kWh, therm, id});
    }
    // A customer of project 1 with one site of the project.
    void Customer(qint16 id, bool firstTime, qint16 siteID)
    {
        Exec(QStringLiteral("INSERT INTO Customer (ID, Name, FTParticipant) VALUES (?, 'Customer', ?)"),
             {id, firstTime ? 1 : 0});
        Exec(QStringLiteral("INSERT INTO ProjectCustomer (ProjectID, CustomerID) VALUES (1, ?)"), {id});
        AddSite(siteID, QStringLiteral("Site %1").arg(siteID));
        Exec(QStringLiteral("UPDATE Site SET CustomerID = ? WHERE ID = ?"), {id, siteID});
    }
    void Demand(qint16 measureID, double incentive)
    {
        Exec(QStringLiteral("INSERT INTO MeasureDemand (ID, Incentive) VALUES (?, ?)"), {measureID, incentive});
    }
    void Year1(qint16 measureID, double kWh, double incentive)
    {
        Exec(QStringLiteral("INSERT INTO Year1Measure (ID, SavedKWh, Incentive) VALUES (?, ?, ?)"),
             {measureID, kWh, incentive});
    }
    void LineItem1(qint16 measureID, qint16 lampE, qint16 lampP)
    {
        Exec(QStringLiteral("INSERT INTO LightingDetail (ID, LineItem, LampTypeIDE, LampTypeIDP) VALUES (?, 1, ?, ?)"),
             {measureID, lampE, lampP});
    }
    void Utility(qint16 utilityID)
    {
        Exec(QStringLiteral("UPDATE Project SET UtilityID = ? WHERE ID = 1"), {utilityID});
    }
    // Capital cost 10,000 and incentives 8,000; the measured measure (2,500)
    // is at the site of a first-time-participant customer.
    void BonusProject(double demand)
    {
        Customer(1, true, 1);
        Measure(1, 2, 1, 10000, 5500);
        Measure(2, 2, 2, 0, 2500, 0, 0, 1);
        Demand(1, demand);
    }
    // Expected adjustments are worked out from the test rate instead of a literal, so they follow
    // the rates that Open installs.
    static double LightingRate() { return TestRate(1, 1); }
};

// The 2001 limit is 70 % of the capital cost, here 7,000, and the bonuses are served before the
// energy incentive. For utility 1 with demand 2,000, the peak bonus is cut to 1,600, the energy
// incentive to 7,000 - 3,600 = 3,400, and the sum is 7,000 again.
TEST_F(TotalsTest, CapOf2001WithPeakAndCustomerBonus)
{
    // Utility 1 "Halvor", 2 "Norvale", 3 "Kestin"; 20 % of 8,000 is 1,600.
    const struct {
        qint16 utility;
        double demand;
        double peak;     // capped peak bonus
        double preBonus; // capped energy incentive: 7,000 - (peak + 2,000), not below 0
        double withBonus;
    } cases[] = {
        {1, 1000, 1000, 4000, 7000}, {1, 2000, 1600, 3400, 7000}, {2, 2000, 1600, 3400, 7000},
        {3, 2000, 2000, 3000, 7000}, {3, 6000, 6000, 0, 8000},    {99, 2000, 2000, 3000, 7000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("utility %1, demand %2").arg(c.utility).arg(c.demand).toStdString());
        Open(2001);
        BonusProject(c.demand);
        Utility(c.utility);
        EXPECT_DOUBLE_EQ(GetProjectIncentiveTotal(1), 8000);
        EXPECT_DOUBLE_EQ(GetProjectCost(1), 10000);
        EXPECT_DOUBLE_EQ(GetCustBonus(1), 2000);
        EXPECT_DOUBLE_EQ(GetPeakBonus(1, false), c.demand);
        EXPECT_DOUBLE_EQ(GetPeakBonus(1, true), c.peak);
        EXPECT_DOUBLE_EQ(GetFullPreBonus(1, false), 8000);
        EXPECT_DOUBLE_EQ(GetFullPreBonus(1, true), c.preBonus);
        EXPECT_DOUBLE_EQ(GetBonusTotal(1, true), c.peak + 2000);
        EXPECT_DOUBLE_EQ(GetFullWithBonus(1, true), c.withBonus);
        // Uncapped, the three parts are simply added: 8,000 energy, the full demand incentive and
        // the customer bonus, which keeps its own 2,000 limit even here.
        EXPECT_DOUBLE_EQ(GetFullWithBonus(1, false), 8000 + c.demand + 2000);
    }
}

// The bonus follows customer to site to measure, while the project total follows the measure's own
// project link, so the two can count different measures.
TEST_F(TotalsTest, CustomerBonusCountsMeasuredMeasuresAtTheCustomersProjectSites)
{
    Open(2001);
    Customer(1, true, 1);
    Customer(2, true, 2);
    Customer(3, false, 3);
    Measure(1, 2, 2, 0, 800, 0, 0, 1);
    Measure(2, 2, 1, 0, 5000, 0, 0, 1); // calculated approach: no bonus
    Measure(3, 2, 2, 0, 3000, 0, 0, 2); // above the 2,000 limit
    Measure(4, 2, 2, 0, 900, 0, 0, 3);  // not a first-time participant
    // A measured measure at customer 1's site without its own project link.
    Exec(QStringLiteral(
        "INSERT INTO Measure (ID, SiteID, MeasureTypeID, ApproachID, Incentive) VALUES (5, 1, 2, 2, 300)"));
    // Customer 1 brings 800 + 300, the 300 coming from measure 5, which is counted through its
    // site alone. Customer 2's 3,000 is cut to 2,000; the sum of 3,100 shows that the limit does
    // not apply to the project as a whole.
    EXPECT_DOUBLE_EQ(GetCustBonus(1), 1100 + 2000);
    // 800 + 5,000 + 3,000 + 900: the 300 of the unlinked measure 5 is left out here, although the
    // bonus above includes it.
    EXPECT_DOUBLE_EQ(GetProjectIncentiveTotal(1), 9700);
}

// Outside 2001 the pre-bonus, peak and customer figures are 0 whatever rows exist, and the total
// with bonus shrinks to the measured adder, 10 % of the measured measures' incentive: 2,500 gives
// 250.
TEST_F(TotalsTest, OtherYearsHaveNoBonusesButTheMeasuredAdder)
{
    for (const qint16 year : {2002, 2003}) {
        SCOPED_TRACE(year);
        Open(year);
        BonusProject(1000);
        Year1(1, 0, 300);
        EXPECT_DOUBLE_EQ(GetFullPreBonus(1, true), 0);
        EXPECT_DOUBLE_EQ(GetFullPreBonus(1, false), 0);
        EXPECT_DOUBLE_EQ(GetPeakBonus(1, false), 0);
        EXPECT_DOUBLE_EQ(GetCustBonus(1), 0);
        EXPECT_DOUBLE_EQ(GetMeasuredAdder(1), 250);
        EXPECT_DOUBLE_EQ(GetFullWithBonus(1, true), 250);
        EXPECT_DOUBLE_EQ(GetFullWithBonus(1, false), 250);
        // The project's approach is its first measure's: calculated.
        EXPECT_DOUBLE_EQ(GetIncentWithAdder(1), 8000);
        // In these years the capped call returns the first-year sum and the uncapped call returns
        // 0, unlike 2001, where both return an amount.
        EXPECT_DOUBLE_EQ(GetY1FullPreBonus(1, true), 300);
        EXPECT_DOUBLE_EQ(GetY1FullPreBonus(1, false), 0);
    }
    Open(2002);
    Measure(1, 2, 2, 0, 1000);
    Measure(2, 2, 1, 0, 500);
    // The first measure is measured, so the adder applies, but only to the measured part: 1,500 +
    // 10 % of 1,000. Taking 10 % of the whole would give 1,650.
    EXPECT_DOUBLE_EQ(GetIncentWithAdder(1), 1600);
}

// A SQL sum over no rows is NULL and a missing measure gives no row at all; callers still need a
// plain 0 from each of these totals.
TEST_F(TotalsTest, EmptyProjectGivesZeroes)
{
    Open(2001);
    EXPECT_DOUBLE_EQ(GetProjectIncentiveTotal(1), 0);
    EXPECT_DOUBLE_EQ(GetProjectSavedKWh(1), 0);
    EXPECT_DOUBLE_EQ(GetProjectSavedTherm(1), 0);
    EXPECT_DOUBLE_EQ(GetFullPreBonus(1, true), 0);
    EXPECT_DOUBLE_EQ(GetFullWithBonus(1, true), 0);
    EXPECT_DOUBLE_EQ(GetComprehensiveAdjustment(1), 0);
    EXPECT_DOUBLE_EQ(GetY1EarnedIncentive(1), 0);
    EXPECT_DOUBLE_EQ(GetMeasureCost(1), 0);
    EXPECT_DOUBLE_EQ(GetMeasureDemandIncentive(1), 0);
}

// Measure 2 has a cost of 99 in its row but no link to a project, so its cost reads as 0.
TEST_F(TotalsTest, MeasureCostNeedsAProjectLink)
{
    Open(2002);
    Measure(1, 2, 1, 1234, 0, 40, 3);
    Demand(1, 55);
    Exec(QStringLiteral("INSERT INTO Measure (ID, Cost) VALUES (2, 99)"));
    EXPECT_DOUBLE_EQ(GetMeasureCost(1), 1234);
    EXPECT_DOUBLE_EQ(GetMeasureCost(2), 0);
    EXPECT_DOUBLE_EQ(GetMeasureDemandIncentive(1), 55);
    EXPECT_DOUBLE_EQ(GetProjectSavedKWh(1), 40);
    EXPECT_DOUBLE_EQ(GetProjectSavedTherm(1), 3);
}

// Lighting may save up to four times the other savings, and the excess is priced at the lighting
// rate. The excess uses the other savings rounded to a whole kWh with halves going to the even
// number, so 10.4, 10.5 and 9.5 all become 10 and leave 41.5 - 40 = 1.5. The pass or fail test
// uses them unrounded: 4 x 10.4 = 41.6 covers 41.5 and passes, 4 x 9.5 = 38 does not.
TEST_F(TotalsTest, ComprehensiveLightingRoundsTheOtherSavings)
{
    const struct {
        double lighting, other;
        bool fails;
        double excessKWh; // adjustment / lighting rate
    } cases[] = {
        {41.5, 10.4, false, 1.5}, {41.5, 10.5, false, 1.5}, {41.5, 9.5, true, 1.5},
        {50, 10, true, 10},       {40, 10, false, 0},       {100, 0, true, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("L %1, N %2").arg(c.lighting).arg(c.other).toStdString());
        Open(2002);
        Measure(1, 1, 1, 10000, 800, c.lighting);
        Measure(2, 2, 1, 0, 200, c.other);
        EXPECT_DOUBLE_EQ(GetLightingSavings(1), c.lighting);
        EXPECT_DOUBLE_EQ(GetNonLightingSavings(1), c.other);
        EXPECT_EQ(FailsComprehensiveLighting(1), c.fails);
        const double adjustment = c.excessKWh * LightingRate();
        EXPECT_DOUBLE_EQ(GetComprehensiveAdjustment(1), adjustment);
        // Within the capital-cost cap: only the adjusted total deducts an
        // adjustment of a project that passes the rule.
        EXPECT_DOUBLE_EQ(GetCapitalCostAdjustment(1), 0);
        EXPECT_DOUBLE_EQ(GetAdjustmentTotal(1), c.fails ? adjustment : 0);
        EXPECT_DOUBLE_EQ(GetAdjustedTotal(1), 1000 - adjustment);
    }
}

// In 2001 and 2002 the lighting retrofits count whatever their lamps: 100 + 30 + 20 = 150, against
// 10 + 5 = 15. In 2003 only a listed lamp pair counts as lighting, so measures 2 and 3 move across
// and the other savings become 30 + 20 + 10 + 5 = 65.
TEST_F(TotalsTest, LightingSavingsByYearAndLampPair)
{
    // Lamp types 1-4 pairs are the shipped T12-to-T8 rows; 5-to-4 is not.
    const struct {
        qint16 year;
        double lighting, other;
    } cases[] = {{2001, 150, 15}, {2002, 150, 15}, {2003, 100, 65}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        Open(c.year);
        Measure(1, 1, 1, 0, 0, 100);
        LineItem1(1, 1, 4);
        Measure(2, 1, 1, 0, 0, 30);
        LineItem1(2, 5, 4);
        Measure(3, 1, 1, 0, 0, 20); // no line item
        Measure(4, 2, 1, 0, 0, 10);
        Measure(5, 11, 1, 0, 0, 5);    // lighting controls count as other savings
        Measure(6, 99, 1, 0, 0, 1000); // no such measure type: neither
        EXPECT_DOUBLE_EQ(GetLightingSavings(1), c.lighting);
        EXPECT_DOUBLE_EQ(GetNonLightingSavings(1), c.other);
    }
}

// The limit is 50 % of the capital cost, so 6,000 of incentives on 10,000 is 1,000 too much. The
// comprehensive adjustment is taken first and the capital-cost adjustment covers only what
// remains, which keeps the total at 1,000 in both cases instead of deducting the same money twice.
TEST_F(TotalsTest, CapitalCostCapOfOtherYears)
{
    const struct {
        double lightingKWh; // savings of a lighting retrofit with no other savings
        double comprehensive, capitalCost, adjustmentTotal, adjusted;
    } cases[] = {
        {0, 0, 1000, 1000, 5000},
        {100, 100 * TestRate(1, 1), 1000 - 100 * TestRate(1, 1), 1000, 5000},
    };
    for (const qint16 year : {2002, 2003}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1, lighting %2").arg(year).arg(c.lightingKWh).toStdString());
            Open(year);
            Measure(1, 2, 1, 10000, 6000);
            if (c.lightingKWh > 0) {
                Measure(2, 1, 1, 0, 0, c.lightingKWh);
                // The lamp pair is needed for 2003, where a retrofit without a listed pair would
                // count as other savings and give no comprehensive adjustment.
                LineItem1(2, 2, 4);
            }
            EXPECT_DOUBLE_EQ(GetCapitalCostCap(1), 5000);
            EXPECT_DOUBLE_EQ(GetComprehensiveAdjustment(1), c.comprehensive);
            EXPECT_DOUBLE_EQ(GetCapitalCostAdjustment(1), c.capitalCost);
            EXPECT_DOUBLE_EQ(GetAdjustmentTotal(1), c.adjustmentTotal);
            EXPECT_DOUBLE_EQ(GetAdjustedTotal(1), c.adjusted);
            // There are no first-year rows here, yet the first-year adjustment equals the one for
            // the estimate.
            EXPECT_DOUBLE_EQ(GetY1AdjustmentTotal(1), c.adjustmentTotal);
        }
    }
}

// A measure earns in the first year what the first-year page pays it (its
// estimated incentive scaled by its actual savings), up to 110 % of its
// estimated incentive: savings within 110 % of the estimate, of either sign,
// give no contingency adjustment, and a measure paid nothing earns nothing.
TEST_F(TotalsTest, FirstYearEarnsUpTo110PercentOfTheEstimate)
{
    // With 1,000 kWh estimated and 1,500 achieved, 150 is paid and 110 earned. The negative rows
    // rule out a plain minimum of paid and 110 %: 110 % of -48.04 is about -52.84, which is below
    // the -48.04 that must be earned. With no estimated savings there is no ratio to scale by, and
    // the estimate of 100 is paid and earned.
    const struct {
        const char* name;
        double estimatedKWh, estimatedIncentive, actualKWh, paid;
        double earned;
    } cases[] = {
        {"savings above 110 %", 1000, 100, 1500, 150, 110},
        {"savings below the estimate", 1000, 100, 900, 90, 90},
        {"savings of 110 % exactly", 1000, 100, 1100, 110, 110},
        {"no estimated savings", 0, 100, 500, 100, 100},
        {"negative savings as estimated", -600.5, -48.04, -600.5, -48.04, -48.04},
        {"negative savings above the estimate", -600.5, -48.04, -1000, -80.01, -80.01},
        {"a measure paid nothing (its actual use 0)", 200, 200, 2001, 0, 0},
        {"a half cent paid: earned as paid, to the cent", 10.4, 1.004, 10.4, 1.004, 1.00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(2002);
        // The cost of 100,000 keeps the 50 % limit far away, so only the contingency adjustment
        // can reduce what is earned.
        Measure(1, 2, 1, 100000, c.estimatedIncentive, c.estimatedKWh);
        Year1(1, c.actualKWh, c.paid);
        Measure(2, 2, 1, 0, 0, 50); // no first-year row
        EXPECT_DOUBLE_EQ(GetY1EarnedIncentive(1), c.earned);
        // The adjustment is what was paid, rounded to the cent, less what was earned: 150 - 110 =
        // 40 in the first case. The tolerance is there because the difference of two cent amounts
        // is not exact in binary.
        EXPECT_NEAR(GetY1ContingencyAdjustment(1), std::round(c.paid * 100) / 100 - c.earned, 1e-9);
        EXPECT_DOUBLE_EQ(GetY1CapitalCostAdjustment(1), 0.0);
    }
}

// A gas measure's first-year incentive is its estimate (the first year
// carries its therm savings over unchanged): it earns it in full, and no
// more than 110 % of the estimate.
TEST_F(TotalsTest, AGasMeasureEarnsItsFirstYearIncentive)
{
    // Both kWh figures are 0 for this measure, so the limit has to come from the incentive itself:
    // 110 % of 300 is 330, and a payment of 400 leaves an adjustment of 70.
    const struct {
        double paid, earned;
    } cases[] = {{300, 300}, {150, 150}, {400, 330}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paid);
        Open(2002);
        Measure(1, 4, 1, 1000, 300, 0, 2000);
        // Written out because the Year1 helper does not store therms.
        Exec(QStringLiteral("INSERT INTO Year1Measure (ID, SavedKWh, SavedTherm, Incentive) VALUES (1, 0, 2000, ?)"),
             {c.paid});
        EXPECT_DOUBLE_EQ(GetY1EarnedIncentive(1), c.earned);
        EXPECT_DOUBLE_EQ(GetY1ContingencyAdjustment(1), c.paid - c.earned);
    }
}

// The limit applies to the first-year incentive, not to the estimate of 600. The adjustment is the
// capped amount less the uncapped one, so 800 gives 700 - 800 = -100, negative where the other
// years' adjustments are positive.
TEST_F(TotalsTest, FirstYearCapOf2001)
{
    // Capital cost 1,000: the 2001 limit is 700 without bonuses.
    const struct {
        double year1Incentive, capped, adjustmentTotal;
    } cases[] = {{500, 500, 0}, {700, 700, 0}, {800, 700, -100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year1Incentive);
        Open(2001);
        Measure(1, 2, 1, 1000, 600);
        Year1(1, 0, c.year1Incentive);
        EXPECT_DOUBLE_EQ(GetY1FullPreBonus(1, false), c.year1Incentive);
        EXPECT_DOUBLE_EQ(GetY1FullPreBonus(1, true), c.capped);
        EXPECT_DOUBLE_EQ(GetY1AdjustmentTotal(1), c.adjustmentTotal);
    }
}

} // namespace

// ---------------------------------------------------------------- limit checks

namespace {

// The constants hold only the first part of each prompt; the question that follows is the same for
// all and is added in the comparison. The capital limit has one text for 70 %, used in 2001, and
// one for 50 %, used in the other years.
const char* const kCapital70 = "Total Energy Savings Incentive + Total Peak Demand Reduction Incentive + Small "
                               "Customer Incentive cannot exceed 70% of the capital costs.";
const char* const kCapital50 = "Total Energy Savings Incentive + Total Peak Demand Reduction Incentive + Small "
                               "Customer Incentive cannot exceed 50% of the capital costs.";
const char* const kSmallProject = "Small Project Incentive cannot exceed Total Energy Savings Incentive";
const char* const kPeak = "Total Peak Demand Reduction Incentive cannot exceed 20% of the Total Energy Savings "
                          "Incentive.";
const char* const kMinimum = "Project may not meet the minimum energy savings requirements.";

} // namespace

// Each setup is a lambda run after Open, because Open would delete rows written earlier. Amounts
// equal to a limit pass and only those above it warn.
TEST_F(TotalsTest, LimitChecksWarnByRuleAndYear)
{
    // Every project saves 10,000 kWh unless the case says otherwise, so that
    // only the rule under test warns.
    const struct {
        const char* name;
        qint16 year;
        std::function<void()> setup;
        std::vector<const char*> warnings; // in order; each answered Yes
    } cases[] = {
        {"2001 total with bonuses at 70 %", 2001, [this] { Measure(1, 2, 1, 10000, 7000, 10000); }, {}},
        {"2001 total one dollar above 70 %", 2001, [this] { Measure(1, 2, 1, 10000, 7001, 10000); }, {kCapital70}},
        {"2001 customer bonus counted in the total",
         2001,
         [this] {
             // The check compares uncapped amounts: 8,000 + 2,000 is over 7,000, whereas the
             // capped total would be exactly 7,000 and would not warn.
             BonusProject(0);
             Utility(3);
             Exec(QStringLiteral("UPDATE Measure SET SavedKWh = 10000 WHERE ID = 1"));
         },
         {kCapital70}},
        {"2002 incentives at 50 %", 2002, [this] { Measure(1, 2, 1, 10000, 5000, 10000); }, {}},
        {"2002 incentives above 50 %", 2002, [this] { Measure(1, 2, 1, 10000, 6000, 10000); }, {kCapital50}},
        {"2003 measured adder within 50 %", 2003, [this] { Measure(1, 2, 2, 10000, 4500, 10000); }, {}},
        {"2003 measured adder beyond 50 %", 2003, [this] { Measure(1, 2, 2, 10000, 4600, 10000); }, {kCapital50}},
        {"2001 customer bonus above the energy incentive",
         2001,
         [this] {
             Customer(1, true, 1);
             Measure(1, 2, 2, 100000, 2500, 10000, 0, 1);
             // The bonus comes out of the measured measures' own incentive, so it takes a negative
             // measure to bring the total, 2,500 - 1,000 = 1,500, below the 2,000 bonus.
             Measure(2, 2, 1, 0, -1000);
             Utility(3);
         },
         {kSmallProject}},
        {"2001 peak bonus above 20 % for Halvor",
         2001,
         [this] {
             Measure(1, 2, 1, 100000, 8000, 10000);
             Demand(1, 1601);
             Utility(1);
         },
         {kPeak}},
        {"2001 peak bonus at 20 % for Norvale",
         2001,
         [this] {
             Measure(1, 2, 1, 100000, 8000, 10000);
             Demand(1, 1600);
             Utility(2);
         },
         {}},
        {"2001 peak bonus unlimited for Kestin",
         2001,
         [this] {
             Measure(1, 2, 1, 100000, 8000, 10000);
             Demand(1, 5000);
             Utility(3);
         },
         {}},
        {"2001 peak check skipped without a utility",
         2001,
         [this] {
             Measure(1, 2, 1, 100000, 8000, 10000);
             Demand(1, 5000);
             Utility(99);
         },
         {}},
        {"4,000 kWh and 100 therms meet the minimum", 2003, [this] { Measure(1, 2, 1, 100000, 100, 4000, 100); }, {}},
        {"4,000 kWh and 99 therms do not", 2003, [this] { Measure(1, 2, 1, 100000, 100, 4000, 99); }, {kMinimum}},
        {"a project without measures", 2002, [this] {}, {kMinimum}},
        {"every rule broken, each answered Yes",
         2001,
         [this] {
             Customer(1, true, 1);
             // The energy incentive is 1,500 and the bonuses 1,000 and 2,000, so 4,500 is over
             // 700, 2,000 is over 1,500, 1,000 is over 20 % of 1,500 = 300, and 100 kWh is too
             // little.
             Measure(1, 2, 2, 1000, 2500, 100, 0, 1);
             Measure(2, 2, 1, 0, -1000);
             Demand(1, 1000);
             Utility(1);
         },
         {kCapital70, kSmallProject, kPeak, kMinimum}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.year);
        c.setup();
        // Reset clears the messages and answers of the case before, so the count below covers this
        // case alone.
        DialogScript::Instance().Reset();
        for (size_t i = 0; i < c.warnings.size(); ++i)
            DialogScript::Instance().AnswerMsgBox(vbYes);
        EXPECT_TRUE(CheckSubmittalIncentiveLimits(1, 2));
        const auto& shown = DialogScript::Instance().MsgBoxes();
        // This has to be an ASSERT: the loop below indexes the expected warnings by the number
        // shown, and an extra message would run past their end.
        ASSERT_EQ(shown.size(), static_cast<int>(c.warnings.size()));
        for (int i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown.at(i).prompt, QString::fromLatin1(c.warnings.at(static_cast<size_t>(i)))
                                              + QStringLiteral("\r\n\r\nDo you want to continue?"));
            EXPECT_EQ(shown.at(i).title, QStringLiteral("Vorn2003"));
            EXPECT_EQ(shown.at(i).style, vbYesNo | vbInformation);
        }
    }
}

// All but the last answer are Yes, so the count of messages proves both that the checks went on
// after each Yes and that none followed the No. A No to the fourth and last warning still makes
// the result false.
TEST_F(TotalsTest, LimitChecksStopAtTheFirstNo)
{
    // Every rule is broken; No to the n-th warning ends the checks there.
    for (int stopAt = 1; stopAt <= 4; ++stopAt) {
        SCOPED_TRACE(stopAt);
        Open(2001);
        Customer(1, true, 1);
        Measure(1, 2, 2, 1000, 2500, 100, 0, 1);
        Measure(2, 2, 1, 0, -1000);
        Demand(1, 1000);
        Utility(1);
        DialogScript::Instance().Reset();
        for (int i = 1; i < stopAt; ++i)
            DialogScript::Instance().AnswerMsgBox(vbYes);
        DialogScript::Instance().AnswerMsgBox(vbNo);
        EXPECT_FALSE(CheckSubmittalIncentiveLimits(1, 2));
        EXPECT_EQ(DialogScript::Instance().MsgBoxes().size(), stopAt);
    }
}
