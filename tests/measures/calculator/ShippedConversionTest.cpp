// Measures entered on their own pages converted with the reference rows that
// ship (the program folder's own catalogues and calculator tables, no rows of
// the test's own there): a lighting retrofit of catalogue fixtures, a packaged
// unit better than its reference entry and a drive of two 15 hp motors each
// become line items with hours and kW per unit from the shipped tables.
#include "measures/calculator/CalcSavingsFuncs.h"
#include "measures/calculator/frmCalcSavingsComparison.h"

#include "app/ApplicationWiring.h"
#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/PageRegistry.h"

#include "CalculatorFixture.h"

#include <QPointer>
#include <QTableWidget>

namespace {

// These match the literal Measure IDs in SetUp's INSERT statements, so the two must change
// together. The detail rows hang on the same numbers: LightingDetail.ID 41, HVACMeasure.ID 42 and
// VSDMeasure.ID 43.
constexpr qint16 kLightingMeasure = 41;
constexpr qint16 kCoolingMeasure = 42;
constexpr qint16 kDriveMeasure = 43;
// Building definition 1 (Small Office) stands for the calculator's "Office"
// (letter A); WeatherZone 12 is Sacramento, climate zone 11.
constexpr int kSmallOffice = 1;
// BuildingDetail.City and CalcRecord.City hold this 12, while VSDTableCS is queried with 11. The
// two numbers are not interchangeable.
constexpr int kSacramento = 12;

// Each test stores the detail rows of one measure, lets BuildCalcRecordFromMeasure turn them into
// a CalcRecord and compares its line items with values read from the shipped tables. Most expected
// values are queried rather than written down, so they follow the shipped rows; the fixture codes
// and their kW are literals and must be kept in step by hand.
class ShippedConversionTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        RegisterCalculatorPages();
        SetYearValues(2001);
        SubmittalLevel = 2;
        EntryMethod = 2;
        Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (2, 'Sponsor')"));
        // Project 1, sponsor 2 and site 4 return as the first three arguments of Display in the
        // cooling test.
        Exec(QStringLiteral("INSERT INTO Project (ID, Name, SponsorID) VALUES (1, 'Retrofits', 2)"));
        Exec(QStringLiteral("INSERT INTO Site (ID, Name) VALUES (4, 'North Yard')"));
        Exec(QStringLiteral("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (1, 41), (1, 42), (1, 43)"));
        Exec(QStringLiteral("INSERT INTO Measure (ID, Name, SiteID, MeasureTypeID, CalcMethodID, ApproachID) VALUES "
                            "(41, 'Relamp offices', 4, 1, 2, 1), (42, 'New rooftop units', 4, 2, 2, 1), "
                            "(43, 'Supply fan drives', 4, 3, 2, 1)"));
        // The cooling and drive measures both point to this building row through their
        // BuildingDetail column. The lighting measure has none, which is why its test answers a
        // prompt for the building type instead.
        Exec(QStringLiteral("INSERT INTO BuildingDetail (ID, BldgType, City) VALUES (60, ?, ?)"),
             {kSmallOffice, kSacramento});
        DataChanged = false;
    }

    static DialogScript& Script() { return DialogScript::Instance(); }

    // The ID of a shipped calculator entry by its code.
    static int EntryID(const char* table, const QString& code)
    {
        // A placeholder can only stand for a value, so the table name is joined into the text and
        // the code is bound. Callers check that the ID is above 0, since two failed lookups would
        // otherwise compare as equal.
        return Value(QStringLiteral("SELECT ID FROM ") + QLatin1String(table)
                         + QStringLiteral(" WHERE EquipmentCode = ?"),
                     {code})
            .toInt();
    }

    // A lighting line of catalogue fixtures (the five attribute IDs of each side).
    static void StoreFixtureLine(int lineItem, const QString& codeE, int countE, const QString& codeP, int countP)
    {
        // The cross join is narrowed to one row per side by the two codes, so the insert makes one
        // line when each code occurs once. A code missing from LightingTable inserts nothing and
        // raises no error. The bound values follow the order of the question marks: both counts
        // come before both codes, unlike the parameters.
        Exec(
            QStringLiteral(
                "INSERT INTO LightingDetail (ID, LineItem, MeasureType, AreaDescription, UsageGroup, NumFixturesE, "
                "LampTypeIDE, LampLengthIDE, BallastTypeIDE, LampsPerFixIDE, WattsPerLampIDE, NumFixturesP, "
                "LampTypeIDP, LampLengthIDP, BallastTypeIDP, LampsPerFixIDP, WattsPerLampIDP) "
                "SELECT 41, ?, 1, ' ', ' ', ?, e.LampTypeID, e.TubeLengthID, e.BallastTypeID, e.LampsPerFixID, "
                "e.WattsPerLampID, ?, p.LampTypeID, p.TubeLengthID, p.BallastTypeID, p.LampsPerFixID, p.WattsPerLampID "
                "FROM LightingTable e, LightingTable p WHERE e.EquipmentCode = ? AND p.EquipmentCode = ?"),
            {lineItem, countE, countP, codeE, codeP});
    }

    // A line whose table lookup found nothing would keep zeros and fail the first three checks.
    // The last one requires a real saving, so equal demands fail too.
    static void ExpectPriced(const CalcLineItem& line)
    {
        EXPECT_GT(line.Hours, 0);
        EXPECT_GT(line.Demand[kCalcExisting], 0);
        EXPECT_GT(line.Demand[kCalcProposed], 0);
        EXPECT_LT(line.Demand[kCalcProposed], line.Demand[kCalcExisting]);
    }
};

TEST_F(ShippedConversionTest, CatalogueFixturesBecomeTheirCalculatorEntries)
{
    StoreFixtureLine(1, QStringLiteral("T12-4F-2x40-SM"), 40, QStringLiteral("T8-4F-2x32-EL"), 40);
    StoreFixtureLine(2, QStringLiteral("INC-NA-1x100-NO"), 12, QStringLiteral("CFL-NA-1x23-IN"), 12);
    // StoreFixtureLine inserts no row for an unknown code, so the count shows that both lines
    // exist before the conversion is judged.
    ASSERT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM LightingDetail WHERE ID = 41")).toInt(), 2);
    // The answer is queued before the build because the prompt opens inside it. "Office" is
    // expected to become building type 1.
    Script().AnswerPromptText(QStringLiteral("Office"));
    CalcRecord record;
    EXPECT_EQ(BuildCalcRecordFromMeasure(kLightingMeasure, record), kConversionBuilt);
    EXPECT_EQ(record.BuildingType, 1);

    const struct {
        int line;
        const char* codeE;
        const char* codeP;
        int count;
        double kWE;
        double kWP;
    } cases[] = {{1, "T12-4F-2x40-SM", "T8-4F-2x32-EL", 40, 0.094, 0.059},
                 {2, "INC-NA-1x100-NO", "CFL-NA-1x23-IN", 12, 0.100, 0.023}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Line items are indexed by their stored LineItem number, so the first is at 1.
        const CalcLineItem& line = record.LineItems[c.line];
        EXPECT_EQ(line.EquipCode[kCalcExisting], EntryID("LightingTableCS", QLatin1String(c.codeE)));
        EXPECT_EQ(line.EquipCode[kCalcProposed], EntryID("LightingTableCS", QLatin1String(c.codeP)));
        EXPECT_GT(line.EquipCode[kCalcExisting], 0);
        EXPECT_GT(line.EquipCode[kCalcProposed], 0);
        EXPECT_EQ(line.Quantity[kCalcExisting], c.count);
        EXPECT_EQ(line.Quantity[kCalcProposed], c.count);
        EXPECT_DOUBLE_EQ(line.Demand[kCalcExisting], c.kWE);
        EXPECT_DOUBLE_EQ(line.Demand[kCalcProposed], c.kWP);
        // The hours are looked up by building type alone, so both lines expect the same figure.
        EXPECT_DOUBLE_EQ(
            line.Hours, Value(QStringLiteral("SELECT AnnualHours FROM LightingHoursCS WHERE BldgType = 1")).toDouble());
        ExpectPriced(line);
        EXPECT_EQ(GetEquipmentCode(line.EquipCode[kCalcProposed], 1), QLatin1String(c.codeP));
    }
}

// One stored unit is converted at two efficiencies. The record is expected to be the same both
// times; only the codes shown on the comparison page change.
TEST_F(ShippedConversionTest, APackagedUnitBetterThanItsEntryShowsTheNextEntrysCodes)
{
    // Two 10-ton packaged DX units: the DX system type's entry, 20 tons.
    const QString dxCode = Value(QStringLiteral("SELECT EquipmentCode FROM CoolSystemType WHERE ID = 1")).toString();
    const int entry = EntryID("HVACDescriptionCS", dxCode);
    ASSERT_GT(entry, 0);
    // The next entry is found by adding 1 to the ID, so the shipped IDs must be consecutive here.
    // "N/A" would mean there is no next code to show.
    const QString nextCode = GetEquipmentCode(static_cast<qint16>(entry + 1), 2);
    ASSERT_NE(nextCode, QStringLiteral("N/A"));
    double referenceCOP = 0;
    // The threshold is parsed from the entry's description, so it moves with the shipped text.
    ASSERT_TRUE(ParseReferenceCOP(
        Value(QStringLiteral("SELECT Description FROM HVACDescriptionCS WHERE ID = ?"), {entry}).toString(),
        referenceCOP));

    // An EER below and one above the entry's seasonal ratio (unit COP =
    // EER / 3.413); the codes shown carry "A" and the office's letter A.
    const struct {
        double eer;
        bool shifted;
    } cases[] = {{9.0, false}, {12.0, true}};
    Exec(QStringLiteral("INSERT INTO HVACDetail (ID, NumUnits, RatedCap, UnitType, Efficiency, EffType) "
                        "VALUES (70, 2, 10, 1, 0, 2)"));
    Exec(QStringLiteral("INSERT INTO HVACMeasure (ID, HVACDetail, BuildingDetail) VALUES (42, 70, 60)"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eer);
        // Checks the premise of each case: 9.0 / 3.413 is about 2.637 and 12.0 / 3.413 about
        // 3.516, so the reference must be at least the first and below the second.
        ASSERT_EQ(c.eer / 3.413 > referenceCOP, c.shifted);
        const QString shown = QStringLiteral("AA") + (c.shifted ? nextCode : dxCode);
        Exec(QStringLiteral("UPDATE HVACDetail SET Efficiency = ? WHERE ID = 70"), {c.eer});

        CalcRecord record;
        EXPECT_EQ(BuildCalcRecordFromMeasure(kCoolingMeasure, record), kConversionBuilt);
        EXPECT_EQ(record.BuildingType, 1);
        EXPECT_EQ(record.City, kSacramento);
        const CalcLineItem& line = record.LineItems[1];
        EXPECT_EQ(line.EquipCode[kCalcExisting], entry);
        EXPECT_EQ(line.EquipCode[kCalcProposed], entry);
        // The quantity is in tons, not units: 2 units x 10 tons = 20.
        EXPECT_EQ(line.Quantity[kCalcExisting], 20);
        EXPECT_EQ(line.Quantity[kCalcProposed], 20);
        ExpectPriced(line);

        // The comparison page shows the shifted codes; the energy stays the entry's.
        auto* page = qobject_cast<frmCalcSavingsComparison*>(Load(QStringLiteral("frmCalcSavingsComparison")));
        // The guard turns null if the page is deleted while Display or the event loop runs, so the
        // raw pointer is used again only after the check below.
        const QPointer<frmCalcSavingsComparison> guard(page);
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->Display(1, 2, 4, kCoolingMeasure));
        ProcessEvents();
        ASSERT_TRUE(guard);
        QTableWidget* grid = Find<QTableWidget>(page, QStringLiteral("gridSummary"));
        ASSERT_EQ(grid->rowCount(), 4);
        const QStringList row = RowTexts(grid, 2);
        EXPECT_EQ(row[2], shown);
        EXPECT_EQ(row[5], shown);
        // Each as the Total row shows it, in whole kWh.
        const QString whole = QStringLiteral("#,##0");
        // Expected energy is 20 tons times kW per ton times hours, passed through the same number
        // format as the page so that rounding agrees.
        EXPECT_EQ(page->Savings().dBaselineKWH, ShownNumber(20 * line.Demand[kCalcExisting] * line.Hours, whole));
        EXPECT_EQ(page->Savings().dProposedKWH, ShownNumber(20 * line.Demand[kCalcProposed] * line.Hours, whole));
        // The page is unloaded and its events are run before the next pass loads a form of the
        // same name.
        UnloadForm(page);
        ProcessEvents();
    }
}

// The quantity is the total horsepower, 2 x 15 = 30, yet the entry expected is the one with code
// 10.
TEST_F(ShippedConversionTest, TwoFifteenHorsepowerMotorsArePricedByTheTenBand)
{
    Exec(QStringLiteral("INSERT INTO MotorDetails (ID, HP) VALUES (80, 15)"));
    Exec(QStringLiteral("INSERT INTO VSDMeasure (ID, NumMotors, MotorDetail, BuildingDetail) VALUES (43, 2, 80, 60)"));
    CalcRecord record;
    EXPECT_EQ(BuildCalcRecordFromMeasure(kDriveMeasure, record), kConversionBuilt);
    EXPECT_EQ(record.BuildingType, 1);
    EXPECT_EQ(record.City, kSacramento);
    const CalcLineItem& line = record.LineItems[1];
    const int band = EntryID("VSDDescriptionCS", QStringLiteral("10"));
    // Without this, a missing band would give 0 and could match a line item that was never filled.
    ASSERT_GT(band, 0);
    EXPECT_EQ(line.EquipCode[kCalcExisting], band);
    EXPECT_EQ(line.EquipCode[kCalcProposed], band);
    EXPECT_EQ(line.Quantity[kCalcExisting], 30);
    EXPECT_EQ(line.Quantity[kCalcProposed], 30);
    ExpectPriced(line);
    // The row of the office letter, the band and Sacramento's climate zone.
    EXPECT_DOUBLE_EQ(line.Hours, Value(QStringLiteral("SELECT AnnualHours FROM VSDTableCS WHERE BldgLetter = 'A' AND "
                                                      "EquipmentCode = '10' AND City = 11"))
                                     .toDouble());
}

} // namespace
