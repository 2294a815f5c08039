// Turning a measure entered on its own pages into reference-table line
// items: drive bands, total tons and horsepower rounded halves to even, the
// lighting fixtures matched through the catalogue, the building type, and
// the results 1 (prompt cancelled), 2 (no reference entry), 3 (no building).
#include "measures/calculator/CalcSavingsFuncs.h"

#include "ConversionFixture.h"

namespace {

// Compares codes and quantities of one line, which callers number from 1. In the cases below a
// code of 0 stands for an empty side, and -1 for equipment that was found but has no calculator
// entry. Hours and demands are left to the caller.
void ExpectLine(const CalcRecord& record, int n, int codeE, int quantityE, int codeP, int quantityP)
{
    const CalcLineItem& item = record.LineItems[n];
    EXPECT_EQ(item.EquipCode[kCalcExisting], codeE) << "line " << n;
    EXPECT_EQ(item.Quantity[kCalcExisting], quantityE) << "line " << n;
    EXPECT_EQ(item.EquipCode[kCalcProposed], codeP) << "line " << n;
    EXPECT_EQ(item.Quantity[kCalcProposed], quantityP) << "line " << n;
}

} // namespace

TEST(DriveSizeBand, BandsByHorsepower)
{
    // Each band includes its lower edge and stops short of the next: 9.99 hp is still "5", while
    // exactly 10 hp is already "10". Nothing caps the last band, so 400 hp stays in "50".
    const struct {
        double hp;
        const char* code;
    } cases[] = {{0, "5"},   {9.99, "5"},  {10, "10"}, {15, "10"}, {19.99, "10"},
                 {20, "20"}, {49.9, "20"}, {50, "50"}, {400, "50"}};
    for (const auto& c : cases)
        EXPECT_EQ(DriveSizeBandCode(c.hp), QLatin1String(c.code)) << c.hp;
}

TEST_F(ConversionTest, TwoFifteenHorsepowerMotorsBecomeThirtyHorsepowerOfTheTenBand)
{
    StoreDrive(2, 15);
    CalcRecord record;
    EXPECT_EQ(BuildCalcRecordFromMeasure(kDriveM2, record), kConversionBuilt);
    EXPECT_EQ(record.MeasureTypeID, 3);
    EXPECT_EQ(record.BuildingType, 1);
    EXPECT_EQ(record.City, kCity);
    // The band comes from the size of one motor, the quantity from the total. Two motors of 15 hp
    // give 2 * 15 = 30 hp, but the code is that of the 10 to 20 hp band, whose VSDDescriptionCS ID
    // is 3. Choosing the band by the total would give ID 4. Both sides receive the same code and
    // quantity.
    ExpectLine(record, 1, 3, 30, 3, 30);
    // The hours and the two demands come from the VSDTableCS row the fixture stores for code '10'
    // in zone 2; only the demands tell the existing side from the proposed one.
    EXPECT_DOUBLE_EQ(record.LineItems[1].Hours, 3000);
    EXPECT_DOUBLE_EQ(record.LineItems[1].Demand[kCalcExisting], 0.7);
    EXPECT_DOUBLE_EQ(record.LineItems[1].Demand[kCalcProposed], 0.45);
    for (int n = 2; n <= kCalcLineItems; ++n)
        ExpectLine(record, n, 0, 0, 0, 0);
    // Nothing is written.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM CalcDetail")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM CalcMeasure WHERE ID = 33")).toInt(), 0);
}

TEST_F(ConversionTest, TotalTonsRoundHalvesToEven)
{
    // 3 * 7.5 = 22.5 goes down to 22 and 2 * 7.25 = 14.5 to 14, while 13.5 goes up to 14: a half
    // goes to the even neighbour. Rounding halves up would give 23 and 15 for the first two. The
    // last case, 4 * 5, needs no rounding.
    const struct {
        int units;
        double tons;
        int total;
    } cases[] = {{3, 7.5, 22}, {2, 7.25, 14}, {1, 12.5, 12}, {1, 13.5, 14}, {4, 5, 20}};
    for (const auto& c : cases) {
        // StoreCooling inserts under the fixed IDs 70 and 32, so the rows of the previous case
        // have to go first.
        Exec(QStringLiteral("DELETE FROM HVACDetail"));
        Exec(QStringLiteral("DELETE FROM HVACMeasure"));
        StoreCooling(c.units, c.tons, 1);
        CalcRecord record;
        EXPECT_EQ(BuildCalcRecordFromMeasure(kCoolingM2, record), kConversionBuilt);
        EXPECT_EQ(record.MeasureTypeID, 2);
        ExpectLine(record, 1, 1, c.total, 1, c.total);
        EXPECT_EQ(record.BuildingType, 1);
        EXPECT_EQ(record.City, kCity);
        // Hours and demands are the same for every case although the tons differ, because the
        // record holds the table's figures and leaves the quantity out of them.
        EXPECT_DOUBLE_EQ(record.LineItems[1].Hours, 1200);
        EXPECT_DOUBLE_EQ(record.LineItems[1].Demand[kCalcExisting], 1.3);
        EXPECT_DOUBLE_EQ(record.LineItems[1].Demand[kCalcProposed], 1.05);
    }
}

TEST_F(ConversionTest, EquipmentWithoutAReferenceEntryGivesResultTwoAfterReadingTheBuilding)
{
    StoreCooling(2, 10, 2); // unit type 2 has code ZZ, which the calculator lacks
    CalcRecord record;
    EXPECT_EQ(BuildCalcRecordFromMeasure(kCoolingM2, record), kConversionNoEquipment);
    // The total 2 * 10 = 20 tons is kept, and both codes become -1, so the line shows that
    // equipment was stored but could not be matched.
    ExpectLine(record, 1, -1, 20, -1, 20);
    EXPECT_EQ(record.BuildingType, 1);
    EXPECT_EQ(record.City, kCity);
    EXPECT_DOUBLE_EQ(record.LineItems[1].Hours, 0);

    // A drive measure without its motor row: no line, result 2.
    Exec(QStringLiteral("INSERT INTO VSDMeasure (ID, NumMotors, MotorDetail, BuildingDetail) VALUES (33, 1, 99, 60)"));
    // The record still holds the -1 codes and 20 tons of the cooling measure. The zeros checked
    // next therefore also show that a conversion clears what an earlier one left.
    EXPECT_EQ(BuildCalcRecordFromMeasure(kDriveM2, record), kConversionNoEquipment);
    ExpectLine(record, 1, 0, 0, 0, 0);
}

TEST_F(ConversionTest, NoBuildingGivesResultThreeWhateverTheEquipment)
{
    // No BuildingDetail row for the measure.
    StoreCooling(1, 10, 1);
    Exec(QStringLiteral("UPDATE HVACMeasure SET BuildingDetail = 99"));
    CalcRecord record;
    EXPECT_EQ(BuildCalcRecordFromMeasure(kCoolingM2, record), kConversionNoBuilding);

    // A building definition that no calculator building type stands for.
    Exec(QStringLiteral("UPDATE HVACMeasure SET BuildingDetail = 60"));
    Exec(QStringLiteral("UPDATE BuildingDetail SET BldgType = 12 WHERE ID = 60"));
    EXPECT_EQ(BuildCalcRecordFromMeasure(kCoolingM2, record), kConversionNoBuilding);
    // A 15 hp motor does have a reference entry, yet the result is 3, because the drive shares
    // building 60 with the cooling measure and that building no longer maps to a type.
    StoreDrive(1, 15);
    EXPECT_EQ(BuildCalcRecordFromMeasure(kDriveM2, record), kConversionNoBuilding);

    // No row of the measure's type at all.
    Exec(QStringLiteral("DELETE FROM VSDMeasure"));
    // Without the VSDMeasure row there is neither a motor nor a building to follow. The building
    // result wins, whereas a missing motor with a valid building gives result 2.
    EXPECT_EQ(BuildCalcRecordFromMeasure(kDriveM2, record), kConversionNoBuilding);
}

TEST_F(ConversionTest, LightingFixturesAreMatchedThroughTheCatalogueAndTheChosenBuildingType)
{
    StoreFixtureLine(1, 1, 10, 2, 10); // L1 -> L2
    StoreFixtureLine(3, 1, 4, 5, 4);   // proposed side a custom fixture (no catalogue row)
    StoreFixtureLine(5, 9, 6, 2, 6);   // existing side's code has no calculator entry
    // The answer has to be queued before the conversion, which puts up its prompt while it runs.
    Script().AnswerPromptText(QStringLiteral("Retail"));
    CalcRecord record;
    EXPECT_EQ(BuildCalcRecordFromMeasure(kLightingM2, record), kConversionBuilt);
    ASSERT_EQ(Script().Prompts().size(), 1);
    EXPECT_EQ(Script().Prompts()[0].prompt, QStringLiteral("Select Building Type that is closest to your building."));
    EXPECT_EQ(Script().Prompts()[0].items, (QStringList{"Office", "Retail", "Roof"}));
    EXPECT_EQ(record.MeasureTypeID, 1);
    EXPECT_EQ(record.BuildingType, 2);
    // A lighting measure takes its building type from the prompt and has no city, so City stays 0.
    EXPECT_EQ(record.City, 0);
    ExpectLine(record, 1, 1, 10, 2, 10);
    ExpectLine(record, 3, 1, 4, 0, 0);
    ExpectLine(record, 5, -1, 6, 2, 6);
    EXPECT_DOUBLE_EQ(record.LineItems[1].Hours, 4000);
    EXPECT_DOUBLE_EQ(record.LineItems[1].Demand[kCalcExisting], 0.1);
    EXPECT_DOUBLE_EQ(record.LineItems[1].Demand[kCalcProposed], 0.05);
    EXPECT_DOUBLE_EQ(record.LineItems[3].Demand[kCalcProposed], 0);
    EXPECT_DOUBLE_EQ(record.LineItems[5].Demand[kCalcExisting], 0);
    EXPECT_DOUBLE_EQ(record.LineItems[5].Hours, 4000);
    EXPECT_DOUBLE_EQ(record.LineItems[2].Hours, 0);
}

TEST_F(ConversionTest, LightingBuildingTypeCancelledEmptyOrNamedWithAnApostrophe)
{
    StoreFixtureLine(1, 1, 10, 2, 10);
    CalcRecord record;
    Script().CancelPrompt();
    EXPECT_EQ(BuildCalcRecordFromMeasure(kLightingM2, record), kConversionCancelled);
    // Cancelling leaves building type 1 in the record, so a caller has to look at the result and
    // not at the type to notice the cancellation.
    EXPECT_EQ(record.BuildingType, 1);

    // The doubled apostrophe is SQL quoting; the stored name is Owner's Hall. The chosen text must
    // lead back to ID 7, so the lookup has to cope with a quote in the name.
    Exec(QStringLiteral(
        "INSERT INTO BuildingTypeCS (ID, Name, LetterCode, MeasureType) VALUES (7, 'Owner''s Hall', 'G', '1')"));
    Exec(QStringLiteral("INSERT INTO LightingHoursCS (BldgType, AnnualHours) VALUES (7, 5000)"));
    Script().AnswerPromptText(QStringLiteral("Owner's Hall"));
    EXPECT_EQ(BuildCalcRecordFromMeasure(kLightingM2, record), kConversionBuilt);
    EXPECT_EQ(record.BuildingType, 7);
    EXPECT_DOUBLE_EQ(record.LineItems[1].Hours, 5000);

    Exec(QStringLiteral("DELETE FROM BuildingTypeCS"));
    // With no building types left there is nothing to choose from. The conversion then shows no
    // prompt, uses type 1 and still reports success; comparing the prompt count before and after
    // proves that no question was asked.
    const auto promptsBefore = Script().Prompts().size();
    EXPECT_EQ(BuildCalcRecordFromMeasure(kLightingM2, record), kConversionBuilt);
    EXPECT_EQ(record.BuildingType, 1);
    EXPECT_EQ(Script().Prompts().size(), promptsBefore);
}

TEST_F(ConversionTest, OtherMeasureTypesBuildAnEmptyRecord)
{
    Exec(QStringLiteral(
        "INSERT INTO Measure (ID, Name, SiteID, MeasureTypeID, CalcMethodID) VALUES (34, 'Pumps', 4, 10, 2)"));
    CalcRecord record;
    // The record is filled with leftovers on purpose: building type 5 and code 3 must both be 0
    // afterwards. Measure type 10 has no conversion of its own, and the missing building is not
    // reported as result 3.
    record.MeasureTypeID = 10;
    record.BuildingType = 5;
    record.LineItems[1].EquipCode[kCalcExisting] = 3;
    EXPECT_EQ(BuildCalcRecordFromMeasure(34, record), kConversionBuilt);
    EXPECT_EQ(record.MeasureTypeID, 10);
    EXPECT_EQ(record.BuildingType, 0);
    ExpectLine(record, 1, 0, 0, 0, 0);
}

TEST(ReferenceCOP, TheNumberAfterTheEqualsSignIsASeasonalRatio)
{
    double cop = -1;
    EXPECT_TRUE(ParseReferenceCOP(QStringLiteral("Packaged unit, SEER = 10"), cop));
    // The seasonal ratio is multiplied by 0.9 and divided by 3.413, so 10 gives about 2.637 and 13
    // about 3.428. The second text shows that neither the word SEER nor spaces around the sign are
    // needed.
    EXPECT_NEAR(cop, 10 * 0.9 / 3.413, 1e-12);
    EXPECT_TRUE(ParseReferenceCOP(QStringLiteral("Split=13.0"), cop));
    EXPECT_NEAR(cop, 13 * 0.9 / 3.413, 1e-12);
    // Without "=", or without a number after it, there is no COP (and the
    // value is left alone rather than taken as 0).
    cop = -1;
    EXPECT_FALSE(ParseReferenceCOP(QStringLiteral("Packaged unit SEER 10"), cop));
    EXPECT_FALSE(ParseReferenceCOP(QStringLiteral("Packaged unit ="), cop));
    EXPECT_FALSE(ParseReferenceCOP(QStringLiteral("Packaged = high"), cop));
    EXPECT_EQ(cop, -1);
}
