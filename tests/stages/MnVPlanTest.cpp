// The M&V plan record: load, save and the default approaches.
#include "stages/MnVFuncs.h"

#include "DataFixture.h"

#include <QRegularExpression>

namespace {

// The tests share two helpers: one reads a raw MVDetail row, so the stored form can be checked
// apart from what LoadMVPlan makes of it, the other builds the expected population array.
class MnVPlanTest : public DataTest {
protected:
    // A missing row gives an empty list, because value(0) on an empty result is
    // default-constructed; callers can test isEmpty(). The columns come in table order, so the
    // numeric indexes used below depend on the layout of MVDetail.
    static QVariantList Row(qint16 id)
    {
        return Rows(WorkingConnection, "SELECT * FROM MVDetail WHERE ID=?", {id}).value(0);
    }
    // Groups are numbered from 1, so slot 0 stays 0: Pops({12, 40, 7}) gives 0, 12, 40, 7 and
    // zeros after that. The list may hold at most kMVPopSlots - 1 values, since the loop does not
    // check the end.
    static std::array<qint16, kMVPopSlots> Pops(std::initializer_list<qint16> groups)
    {
        std::array<qint16, kMVPopSlots> pops{};
        int g = 1;
        for (qint16 p : groups)
            pops[g++] = p;
        return pops;
    }
};

TEST_F(MnVPlanTest, MissingAndFreshRows)
{
    MVPlan plan;
    // Stale values go in first, to prove that loading a measure without a row clears the plan
    // instead of leaving it as it was.
    plan.Name = QStringLiteral("left over");
    plan.PopSizes[3] = 9;
    LoadMVPlan(7, plan);
    EXPECT_TRUE(plan.Name.isEmpty());
    // The code for a missing row differs from the 0 of a fresh row, checked further down, so a
    // caller can tell the two apart.
    for (qint16 code : {plan.LoadVerifApp, plan.HourVerifApp, plan.EquipApp, plan.ReportingApp, plan.ScheduleApp})
        EXPECT_EQ(code, kMVMissingApproach);
    EXPECT_EQ(plan.NumGroups, 0);
    EXPECT_EQ(plan.PopSizes, Pops({}));

    // A row as a new measure gets it: blanks and zeros.
    Work("INSERT INTO MVDetail (ID, Name, Title, Phone, LoadVerifApp, LoadVerifDetail, HourVerifApp, EquipApp, "
         "ReportingApp, ScheduleApp, NumGroups, PopSizes) VALUES (7, ' ', ' ', ' ', 0, ' ', 0, 0, 0, 0, 0, ' ')");
    LoadMVPlan(7, plan);
    EXPECT_TRUE(plan.Name.isEmpty() && plan.Phone.isEmpty() && plan.LoadVerifDetail.isEmpty());
    for (qint16 code : {plan.LoadVerifApp, plan.HourVerifApp, plan.EquipApp, plan.ReportingApp, plan.ScheduleApp})
        EXPECT_EQ(code, 0);
    EXPECT_EQ(plan.PopSizes, Pops({}));
}

TEST_F(MnVPlanTest, SaveAndLoadRoundTrip)
{
    MVPlan plan;
    LoadMVPlan(3, plan);
    // The apostrophe here and the line break in LoadVerifDetail must come through the save and the
    // load unchanged.
    plan.Name = QStringLiteral("Dana O'Hara");
    plan.Title = QStringLiteral("Energy manager");
    plan.LoadVerifApp = kMVCustomApproach;
    plan.LoadVerifDetail = QStringLiteral("Our own\nmethod");
    plan.HourVerifApp = 5;
    plan.EquipApp = kMVCustomApproach;
    plan.EquipDetail = QStringLiteral("True-RMS power meter");
    plan.NumGroups = 3;
    plan.PopSizes = Pops({12, 40, 7});
    SaveMVPlan(3, plan, 2); // the row was missing: made with the measure's ID

    const QVariantList row = Row(3);
    ASSERT_FALSE(row.isEmpty());
    // Texts are stored with one blank at the end, which loading takes off again: the comparison
    // with plan.Name below has no blank.
    EXPECT_EQ(row.value(1).toString(), QStringLiteral("Dana O'Hara "));
    EXPECT_EQ(row.value(6).toString(), QStringLiteral(" ")); // empty notes: one blank
    // Each of the NumGroups populations is followed by a comma, and one blank closes the text.
    EXPECT_EQ(Scalar(WorkingConnection, "SELECT PopSizes FROM MVDetail WHERE ID=3").toString(),
              QStringLiteral("12,40,7, "));

    MVPlan back;
    LoadMVPlan(3, back);
    EXPECT_EQ(back.Name, plan.Name);
    EXPECT_EQ(back.LoadVerifApp, kMVCustomApproach);
    EXPECT_EQ(back.LoadVerifDetail, plan.LoadVerifDetail);
    EXPECT_EQ(back.HourVerifApp, 5);
    EXPECT_EQ(back.EquipDetail, plan.EquipDetail);
    EXPECT_TRUE(back.LoadVerifNotes.isEmpty());
    EXPECT_EQ(back.NumGroups, 3);
    EXPECT_EQ(back.PopSizes, Pops({12, 40, 7}));

    // One group of population 0.
    back.NumGroups = 1;
    // Pops({0}) equals the array for no groups at all, so only NumGroups = 1 makes the saved text
    // "0, " rather than a text without numbers.
    back.PopSizes = Pops({0});
    SaveMVPlan(3, back, 2);
    EXPECT_EQ(Scalar(WorkingConnection, "SELECT PopSizes FROM MVDetail WHERE ID=3").toString(), QStringLiteral("0, "));
}

TEST_F(MnVPlanTest, FirstSheetLeavesTheRestAlone)
{
    Work("INSERT INTO MVDetail (ID, Name, EquipApp, EquipDetail, ReportingNotes, ScheduleApp, NumGroups, PopSizes) "
         "VALUES (4, 'Old ', 9999, 'Logger ', 'kept ', 9999, 2, '5,6, ')");
    // Taken before the save, as the reference for the columns that must not change.
    const QVariantList before = Row(4);
    MVPlan plan;
    LoadMVPlan(4, plan);
    plan.Name = QStringLiteral("New");
    plan.LoadVerifApp = 2;
    // This and NumGroups are changed in memory only. Saving with 1 as the last argument must not
    // write them, while the 2 in the round trip test stores the equipment and population columns
    // too.
    plan.EquipDetail = QStringLiteral("changed");
    plan.NumGroups = 1;
    SaveMVPlan(4, plan, 1);
    const QVariantList after = Row(4);
    EXPECT_EQ(after.value(1).toString(), QStringLiteral("New "));
    EXPECT_EQ(after.value(4).toInt(), 2);
    EXPECT_EQ(after.mid(10), before.mid(10)); // EquipApp to PopSizes as they were
}

TEST_F(MnVPlanTest, PopulationTexts)
{
    std::array<qint16, kMVPopSlots> pops{};
    const struct {
        const char* text;
        std::initializer_list<qint16> groups;
        bool fitted;
    } cases[] = {
        {"12,40,7, ", {12, 40, 7}, true},
        {" 3 , x,5,", {3, 0, 5}, true},
        {"40000,-2,8, ", {0, 0, 8}, true}, // outside 0..32767 reads as 0
        {"", {}, true},
    };
    for (const auto& c : cases) {
        // Filling with 1 shows that parsing also resets the slots the text does not reach: for the
        // empty text, every slot from 1 up must turn from 1 to 0.
        pops.fill(1);
        EXPECT_EQ(ParsePopSizes(QString::fromLatin1(c.text), pops), c.fitted) << c.text;
        auto expected = Pops(c.groups);
        expected[0] = 1; // slot 0 is never touched
        EXPECT_EQ(pops, expected) << c.text;
    }

    // Thirty parts: the first 25 fit, the rest are cut, never written past the end.
    QString thirty;
    // Builds "1,2,...,30,", so each group's population equals its number and a shifted slot would
    // show at once.
    for (int g = 1; g <= 30; ++g)
        thirty += QString::number(g) + QLatin1Char(',');
    EXPECT_FALSE(ParsePopSizes(thirty + QLatin1Char(' '), pops));
    for (int g = 1; g < kMVPopSlots; ++g)
        EXPECT_EQ(pops[g], g);
    // More groups than slots are written only up to the last slot.
    const QString written = PopSizesText(pops, 30);
    // Asked for 30 groups, the text stops after the last slot: 25 numbers, each with its comma.
    EXPECT_EQ(written.count(QLatin1Char(',')), 25);
    EXPECT_TRUE(written.startsWith(QStringLiteral("1,2,3,")) && written.endsWith(QStringLiteral("25, ")));
}

TEST_F(MnVPlanTest, DefaultDetails)
{
    // Two measures that differ in type and method, so the same approach name can be valid for one
    // and refused for the other, as "Continuous metering" is below.
    Work("INSERT INTO Measure (ID, MeasureTypeID, CalcMethodID) VALUES (5, 1, 2)");
    Work("INSERT INTO Measure (ID, MeasureTypeID, CalcMethodID) VALUES (6, 7, 3)");
    // The installed approaches.
    EXPECT_TRUE(GetMVDefaultDetails("Fixture inventory", 5, kMVLoadSection).startsWith("Count the fixtures"));
    EXPECT_TRUE(GetMVDefaultDetails("Run-time logging", 5, kMVHoursSection).startsWith("Place run-time"));
    EXPECT_TRUE(GetMVDefaultDetails("Annual report", 6, kMVReportingSection).startsWith("Submit one"));
    EXPECT_FALSE(GetMVDefaultDetails("Continuous metering", 6, kMVHoursSection).isEmpty());
    // Not offered to that type, method or section, unknown names and measures.
    EXPECT_TRUE(GetMVDefaultDetails("Equipment inventory", 5, kMVLoadSection).isEmpty());
    EXPECT_TRUE(GetMVDefaultDetails("Continuous metering", 5, kMVHoursSection).isEmpty());
    EXPECT_TRUE(GetMVDefaultDetails("Annual report", 5, kMVLoadSection).isEmpty());
    EXPECT_TRUE(GetMVDefaultDetails("Custom", 5, kMVLoadSection).isEmpty());
    // The quotes are part of the name, which matches no approach. Were they read as SQL, the
    // condition would hold for every row and some text would come back.
    EXPECT_TRUE(GetMVDefaultDetails("x' OR '1'='1", 5, kMVLoadSection).isEmpty());
    EXPECT_TRUE(GetMVDefaultDetails("Annual report", 99, kMVReportingSection).isEmpty());
}

// The measurements offered fit the measure's fuel: a boiler (gas) is
// measured at its gas input, never with a power meter; electric measures
// are offered no gas metering; general measures, of either fuel, both.
TEST_F(MnVPlanTest, DefaultApproachesFitTheMeasuresFuel)
{
    enum Fuel { Electric, Gas, Either };
    auto fuelOf = [](int type) { return type == 0 ? Either : type == 4 ? Gas : Electric; };
    // The word boundaries keep "kWh" from counting as "kW"; this pattern is case-sensitive, the
    // one for gas is not.
    const QRegularExpression electric(QStringLiteral("\\bkW\\b|power meter|true power|light loggers"));
    const QRegularExpression gas(QStringLiteral("\\bgas\\b"), QRegularExpression::CaseInsensitiveOption);
    // Incremented before each insert, so the 13 types times 3 methods get the IDs 101 to 139.
    qint16 id = 100;
    for (int type = 0; type <= 12; ++type) {
        for (int method = 1; method <= 3; ++method) {
            SCOPED_TRACE(QStringLiteral("type %1, method %2").arg(type).arg(method).toStdString());
            Work(QStringLiteral("INSERT INTO Measure (ID, MeasureTypeID, CalcMethodID) VALUES (%1, %2, %3)")
                     .arg(++id)
                     .arg(type)
                     .arg(method));
            // Both flags gather over all approaches of the two sections, so a single mention in
            // any details text is enough to set them.
            bool electricOffered = false;
            bool gasOffered = false;
            for (qint16 section : {kMVLoadSection, kMVHoursSection}) {
                const QStringList names = GetMVApproachNames(id, section);
                // Without this, an empty list would let the EXPECT_FALSE checks on the fuels pass
                // with nothing examined.
                EXPECT_GE(names.size(), 2) << section;
                for (const QString& name : names) {
                    const QString details = GetMVDefaultDetails(name, id, section);
                    electricOffered = electricOffered || details.contains(electric);
                    gasOffered = gasOffered || details.contains(gas);
                }
            }
            const QStringList load = GetMVApproachNames(id, kMVLoadSection);
            switch (fuelOf(type)) {
            case Gas:
                EXPECT_FALSE(electricOffered);
                EXPECT_TRUE(load.contains(QStringLiteral("Fuel-input measurement"))) << load.join(", ").toStdString();
                // Comparing with method == 3 checks both directions: the approach must be there
                // for method 3 and absent for methods 1 and 2.
                EXPECT_EQ(load.contains(QStringLiteral("Short-term gas metering")), method == 3);
                break;
            case Electric:
                EXPECT_FALSE(gasOffered);
                EXPECT_TRUE(load.contains(QStringLiteral("Spot measurement")));
                break;
            case Either:
                EXPECT_TRUE(load.contains(QStringLiteral("Spot measurement")));
                EXPECT_TRUE(load.contains(QStringLiteral("Fuel-input measurement")));
                break;
            }
        }
    }
}

// A general measure is offered the measurements of the fuel its savings are
// in, both fuels' only where it has both or neither yet.
TEST_F(MnVPlanTest, AGeneralMeasureIsOfferedTheApproachesOfItsFuel)
{
    // Each list mixes names from the load and the hours sections, which is why the offers of both
    // are joined before the search.
    const QStringList electric = {"Spot measurement", "Short-term load metering", "Run-time logging",
                                  "Continuous metering"};
    const QStringList gas = {"Fuel-input measurement", "Short-term gas metering", "Burner run-time logging",
                             "Continuous gas metering"};
    const struct {
        const char* name;
        // Savings may be negative: in the "both" case -129 therms still counts as having gas
        // savings, so the test is for nonzero, not for positive.
        double kWh, therms;
        bool electric, gas;
    } cases[] = {
        {"kWh only", 33697, 0, true, false},
        {"therms only", 0, 944, false, true},
        {"both", 12000, -129, true, true},
        {"neither yet", 0, 0, true, true},
    };
    qint16 id = 200;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Type 0 is the general measure. arg() writes a double with six significant digits, enough
        // for the values in the table.
        Work(QStringLiteral("INSERT INTO Measure (ID, MeasureTypeID, CalcMethodID, SavedKWh, SavedTherm) "
                            "VALUES (%1, 0, 3, %2, %3)")
                 .arg(++id)
                 .arg(c.kWh)
                 .arg(c.therms));
        const QStringList offered = GetMVApproachNames(id, kMVLoadSection) + GetMVApproachNames(id, kMVHoursSection);
        // Comparing with the expected flag also proves absence: for "kWh only" all four electric
        // names must be offered and none of the gas ones.
        for (const QString& name : electric)
            EXPECT_EQ(offered.contains(name), c.electric) << name.toStdString();
        for (const QString& name : gas)
            EXPECT_EQ(offered.contains(name), c.gas) << name.toStdString();
        // The approaches of either fuel stay.
        for (const char* name : {"Equipment inventory", "Operating schedule review"})
            EXPECT_TRUE(offered.contains(QLatin1String(name))) << name;
        // The whole list is compared, order included, and it is the same for all four cases:
        // reporting does not depend on the fuel.
        EXPECT_EQ(GetMVApproachNames(id, kMVReportingSection), QStringList({"Annual report", "Quarterly reports"}));
    }
}

} // namespace
