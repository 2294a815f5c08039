// The boiler rating functions: standard efficiency and rating name by output
// type and size band, the undersized-boiler warning, the efficiency check of
// a box, and the combustion efficiency read between the table's rows.
#include "BoilerFixture.h"

#include "measures/boilers/BoilerFuncs.h"
#include "measures/boilers/modBoiler.h"
#include "measures/boilers/modNewBoiler.h"

#include "data/GlobalVars.h"

#include <QLineEdit>

namespace {

// Cases sit on both sides of the band limits: 300,000 and 2,500,000 each belong to the band above.
// The two output types differ in one place, below 300,000, where type 1 has 75 and type 2 has 80.
// A type other than 1 or 2 gives 0 and an empty name, not a default band.
TEST(BoilerRatingBandsTest, StandardEfficiencyAndRatingNameByOutputTypeAndInput)
{
    struct Case {
        qint16 type;
        double input;
        double standard;
        const char* name;
    };
    const Case cases[] = {
        {1, 299999, 75, "AFUE"},
        {1, 300000, 75, "Thermal Efficiency"},
        {1, 2499999, 75, "Thermal Efficiency"},
        {1, 2500000, 80, "Combustion Efficiency"},
        {2, 299999, 80, "AFUE"},
        {2, 300000, 75, "Thermal Efficiency"},
        {2, 2499999, 75, "Thermal Efficiency"},
        {2, 2500000, 80, "Combustion Efficiency"},
        {0, 1000000, 0, ""},
        {3, 250000, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " at " << c.input);
        EXPECT_EQ(GetBoilerStdEfficiency(c.type, c.input), c.standard);
        EXPECT_EQ(GetBoilerEffTypeName(c.type, c.input), QString::fromLatin1(c.name));
    }
    // The caption is built for a standard of 0 too; whether it is shown is decided separately, by
    // Title24NoteVisible.
    EXPECT_EQ(Title24NoteCaption(75), QStringLiteral("Savings will be based on Title 24 standards (75%)"));
    EXPECT_EQ(Title24NoteCaption(0), QStringLiteral("Savings will be based on Title 24 standards (0%)"));
}

// Here the size is the first argument, the reverse of GetBoilerStdEfficiency. The limit also falls
// differently: 300,000 itself still gives 75 and 300,001 gives 80. A zero size and code give 80,
// not 0.
TEST(BoilerRatingBandsTest, StandardEfficiencyOfThe2001And2002Models)
{
    EXPECT_EQ(BoilerStdEff(300000, 1), 75);
    EXPECT_EQ(BoilerStdEff(300001, 1), 80);
    EXPECT_EQ(BoilerStdEff(100000, 2), 80);
    EXPECT_EQ(BoilerStdEff(0, 0), 80);
}

// The entered efficiency is rounded before it is compared with the standard. With a standard of
// 80, 79.5 and 79.6 become 80 and hide the note, while 78.5 stays below on either rounding. Empty
// or non-numeric text hides it, as does a standard of 0.
TEST(BoilerRatingBandsTest, Title24NoteFollowsTheRoundedExistingEfficiency)
{
    struct Case {
        const char* text;
        bool shown;
    };
    for (const Case& c : {Case{"78", true}, Case{"80", false}, Case{"79.6", false}, Case{"78.5", true},
                          Case{"79.5", false}, Case{"", false}, Case{"abc", false}})
        EXPECT_EQ(Title24NoteVisible(QString::fromLatin1(c.text), 80), c.shown) << c.text;
    EXPECT_FALSE(Title24NoteVisible(QStringLiteral("5"), 0));
}

// The limit is exclusive: 1,500,000 / 150,000 is exactly 10 and gives no text, while one more
// square foot brings it just under 10. A zero output or size gives an empty text, so no division
// by zero can arise.
TEST(BoilerRatingBandsTest, SizeWarningBelowTenBtuPerSquareFoot)
{
    EXPECT_EQ(BoilerSizeWarningText(1000000, 150000),
              QStringLiteral("WARNING: It appears that the designated boiler (1,000,000 Btu/hr) is undersized for the "
                             "indicated building size (150,000 sq.ft.). This may result in overestimated energy "
                             "savings."));
    EXPECT_EQ(BoilerSizeWarningText(1500000, 150000), QString());
    EXPECT_TRUE(BoilerSizeWarningText(1500000, 150001).contains(QStringLiteral("(150,001 sq.ft.)")));
    EXPECT_EQ(BoilerSizeWarningText(0, 150000), QString());
    EXPECT_EQ(BoilerSizeWarningText(1000000, 0), QString());
}

TEST_F(BoilerTest, SizeWarningOfAStoredMeasure)
{
    // 4 boilers of 250,000 Btu/h in 150,000 sq ft.
    SetRow(QStringLiteral("Application = 3, NumOfBoilerP = 4, OutputBtuP = 250000, BuildingSize = 150000"), {});
    EXPECT_TRUE(GetBoilerSizeWarning(kMeasure).contains(QStringLiteral("(1,000,000 Btu/hr)")));
    SetRow(QStringLiteral("Application = 1"), {});
    EXPECT_EQ(GetBoilerSizeWarning(kMeasure), QString());
    // Application goes back to 3 so that the zero boiler count is the one reason left for the
    // empty text. Measure 99, which has no row, gives the same result.
    SetRow(QStringLiteral("Application = 3, NumOfBoilerP = 0"), {});
    EXPECT_EQ(GetBoilerSizeWarning(kMeasure), QString());
    EXPECT_EQ(GetBoilerSizeWarning(99), QString());
}

// Both ends, 1 and 100, are accepted. Empty, 0 and letters pass as nothing entered, but 0.5 and -5
// are refused. The check reports and leaves the text as typed.
TEST_F(BoilerTest, EfficiencyCheckOfABox)
{
    QLineEdit box;
    struct Case {
        const char* text;
        bool message;
    };
    for (const Case& c : {Case{"", false}, Case{"0", false}, Case{"letters", false}, Case{"0.5", true},
                          Case{"1", false}, Case{"100", false}, Case{"100.5", true}, Case{"-5", true}}) {
        // Clears the boxes recorded for the previous case, since the size check below counts from
        // zero.
        DialogScript::Instance().Reset();
        if (c.message)
            DialogScript::Instance().AnswerMsgBox(vbOK);
        box.setText(QString::fromLatin1(c.text));
        CheckEfficiencyPercent(&box, QStringLiteral("existing boiler efficiency"));
        ASSERT_EQ(Boxes().size(), c.message ? 1 : 0) << c.text;
        if (c.message) {
            EXPECT_EQ(
                Boxes().first().prompt,
                QStringLiteral("Invalid input! Enter existing boiler efficiency as a percentage between 1 and 100."));
            EXPECT_EQ(Boxes().first().icon(), MsgBoxIconText(vbCritical));
        }
        EXPECT_EQ(box.text(), QString::fromLatin1(c.text));
    }
}

// Values between rows are interpolated linearly: a rise of 340 lies 40/50 of the way from 82 to
// 80, giving 80.4, and 190 lies 40/50 from 86 to 85, giving 85.2. The lowest row counts as inside
// the table, but the highest, 350, does not. Outside the range, or with an empty table, the result
// is 0.
TEST_F(BoilerTest, CombustionEfficiencyBetweenTheNeighbouringRows)
{
    UseFourCombustionRows();
    struct Case {
        qint16 rise;
        double efficiency;
    };
    for (const Case& c :
         {Case{340, 80.4}, Case{190, 85.2}, Case{150, 86}, Case{200, 85}, Case{140, 0}, Case{350, 0}, Case{-60, 0}})
        EXPECT_NEAR(GetCombustionEfficiency(c.rise), c.efficiency, 1e-9) << c.rise;
    Exec(QStringLiteral("DELETE FROM CombustionEfficiency"));
    EXPECT_EQ(GetCombustionEfficiency(200), 0);
}

// Several building types share a column: 1, 5 and 6 read Office, 2 and 4 Retail. An unknown type
// has an empty column name and a rate of -1, the same value as a row that is not found, so callers
// must test for it before multiplying.
TEST_F(BoilerTest, UsageRateByBuildingTypeColumn)
{
    struct Case {
        qint16 type;
        const char* column;
        double rate;
    };
    for (const Case& c :
         {Case{1, "Office", 0.02}, Case{5, "Office", 0.02}, Case{6, "Office", 0.02}, Case{2, "Retail", 0.01},
          Case{4, "Retail", 0.01}, Case{3, "EducationalFacility", 0.03}, Case{0, "", -1}, Case{7, "", -1}}) {
        EXPECT_EQ(GetBoilerRateColumn(c.type), QString::fromLatin1(c.column)) << c.type;
        EXPECT_EQ(GetBoilerUsageRate(c.type, 2, 11, 0), c.rate) << c.type;
    }
    EXPECT_EQ(GetBoilerUsageRate(1, 3, 11, 0), -1); // no such row
}

} // namespace

namespace {

// The reference rows that ship: every flue gas check the economizer sheet
// lets through finds an efficiency, every city and schedule a usage rate,
// every construction year a factor.
class ShippedBoilerReferenceTest : public MeasureTest {};

// Derives from MeasureTest and not BoilerTest, whose SetUp would replace the reference tables
// being examined here.
TEST_F(ShippedBoilerReferenceTest, EveryInputTheSheetsAcceptFindsItsRows)
{
    OpenProject(2003, 1);
    // Above any percentage, so the first comparison with the previous value passes.
    double previous = 101;
    // The economizer sheet accepts 260 to 2560 F, both ends included.
    for (qint16 temperature = 260; temperature <= 2560; temperature += 10) {
        // The lookup takes the rise, 60 below the flue gas temperature: 260 F asks for 200, 2560 F
        // for 2500. Efficiency may stay level but must not climb as the gas gets hotter.
        const double efficiency = GetCombustionEfficiency(static_cast<qint16>(temperature - 60));
        ASSERT_GT(efficiency, 0) << temperature;
        ASSERT_LE(efficiency, previous) << temperature;
        previous = efficiency;
    }
    const QVariantList zones = [] {
        QVariantList list;
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT ZoneID FROM WeatherZone ORDER BY ID"), WorkingConnection);
        for (; !rs.Eof(); rs.MoveNext())
            list << rs.Value(QStringLiteral("ZoneID"));
        return list;
    }();
    // An empty list would let the loops below pass without a single lookup.
    ASSERT_FALSE(zones.isEmpty());
    // That is 6 x 3 x 2 = 36 lookups for each zone. A missing row gives -1, so one comparison with
    // 0 catches both an absent and a zero rate.
    for (const QVariant& zone : zones)
        for (qint16 type = 1; type <= 6; ++type)
            for (qint16 occupancy = 1; occupancy <= 3; ++occupancy)
                for (qint16 setback = 0; setback <= 1; ++setback)
                    ASSERT_GT(GetBoilerUsageRate(type, occupancy, static_cast<qint16>(zone.toInt()), setback), 0)
                        << zone.toInt() << " " << type << " " << occupancy << " " << setback;
    const int years = Value(QStringLiteral("SELECT COUNT(*) FROM BoilerCorrectionFactor")).toInt();
    ASSERT_GT(years, 0);
    // With distinct positive IDs, a highest ID equal to the row count means they run from 1
    // without a gap.
    EXPECT_EQ(Value(QStringLiteral("SELECT MAX(ID) FROM BoilerCorrectionFactor")).toInt(), years);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM BoilerCorrectionFactor WHERE Office > 0 AND Retail > 0 "
                                   "AND EducationalFacility > 0"))
                  .toInt(),
              years);
}

} // namespace
