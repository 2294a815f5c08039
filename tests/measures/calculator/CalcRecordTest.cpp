// The calculator record: its load (dropping lines of another measure type),
// its save, and the reference lookups of hours and kW per unit.
#include "measures/calculator/CalcSavingsFuncs.h"

#include "CalculatorFixture.h"

namespace {

// Loads a measure's record the way a calculator page of the given type would. The type has to be
// set before LoadCalcMeasure() runs, because the load compares it with the stored type to decide
// whether the stored lines are kept or deleted. The tests pair this with direct queries on
// CalcDetail, since a load can change the database as well as fill the record.
CalcRecord Loaded(qint16 measureID, qint32 type)
{
    CalcRecord record;
    record.MeasureTypeID = type;
    LoadCalcMeasure(measureID, record);
    return record;
}

} // namespace

TEST_F(CalculatorTest, LoadKeepsLinesOfTheSameTypeAndLooksUpTheirHours)
{
    StoreHeader(kLighting, 1, 0, 1);
    // The stored 0.09 kW differs on purpose from the 0.1 that the reference table holds for this
    // code, so the checks below can tell a stored value from a looked-up one.
    StoreLine(kLighting, 2, 1, 10, 0.09, 2, 10, 0.04);
    const CalcRecord record = Loaded(kLighting, 1);
    EXPECT_EQ(record.BuildingType, 1);
    const CalcLineItem& line = record.LineItems[2];
    EXPECT_EQ(line.EquipCode[kCalcExisting], 1);
    EXPECT_EQ(line.Quantity[kCalcProposed], 10);
    // The kW per unit as stored, the hours from the reference table.
    EXPECT_DOUBLE_EQ(line.Demand[kCalcExisting], 0.09);
    EXPECT_DOUBLE_EQ(line.Demand[kCalcProposed], 0.04);
    EXPECT_DOUBLE_EQ(line.Hours, 3000);
    // A line without a stored row keeps code 0, which marks it as empty.
    EXPECT_EQ(record.LineItems[1].EquipCode[kCalcExisting], 0);
}

TEST_F(CalculatorTest, LoadOfAnotherTypeDeletesTheLinesAndKeepsBuildingAndCity)
{
    // The header is stored with type 1 and loaded as type 2; that mismatch is what deletes both
    // lines.
    StoreHeader(kCooling, 2, 3, 1);
    StoreLine(kCooling, 1, 1, 10, 0.1, 2, 10, 0.05);
    StoreLine(kCooling, 2, 1, 4, 0.2, 2, 4, 0.1);
    const CalcRecord record = Loaded(kCooling, 2);
    EXPECT_EQ(record.BuildingType, 2);
    EXPECT_EQ(record.City, 3);
    EXPECT_EQ(record.LineItems[1].EquipCode[kCalcExisting], 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM CalcDetail WHERE ID = ?"), {kCooling}).toInt(), 0);

    // No CalcMeasure row at all: the lines go as well.
    StoreLine(kDrive, 1, 1, 5, 0.6, 1, 5, 0.4);
    // The returned record is not needed here; the test is about what the load does to the table.
    Loaded(kDrive, 3);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM CalcDetail WHERE ID = ?"), {kDrive}).toInt(), 0);
}

TEST_F(CalculatorTest, SaveWritesLinesWithACodeAndRemovesTheOthers)
{
    CalcRecord record;
    record.MeasureTypeID = 1;
    record.BuildingType = 2;
    // Slot 0 of these arrays is unused; slots 1 and 2 hold the existing and the proposed side.
    record.LineItems[1].EquipCode = {0, 0, 5}; // a proposed code alone is kept
    record.LineItems[1].Quantity = {0, 3, 4};
    record.LineItems[3].Quantity = {0, 7, 7}; // no code on either side: not stored
    StoreLine(kLighting, 3, 1, 7, 0.1, 2, 7, 0.05);
    SaveCalcMeasure(kLighting, record);
    EXPECT_EQ(Value(QStringLiteral("SELECT MeasureTypeID FROM CalcMeasure WHERE ID = ?"), {kLighting}).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT BuildingType FROM CalcMeasure WHERE ID = ?"), {kLighting}).toInt(), 2);
    EXPECT_EQ(
        Value(QStringLiteral("SELECT GROUP_CONCAT(LineItem) FROM CalcDetail WHERE ID = ?"), {kLighting}).toString(),
        QStringLiteral("1"));
    EXPECT_EQ(
        Value(QStringLiteral("SELECT QuantityP FROM CalcDetail WHERE ID = ? AND LineItem = 1"), {kLighting}).toInt(),
        4);

    // Saved again with a changed quantity: the row is updated, not doubled.
    record.LineItems[1].Quantity[kCalcProposed] = 9;
    SaveCalcMeasure(kLighting, record);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM CalcDetail WHERE ID = ?"), {kLighting}).toInt(), 1);
    EXPECT_EQ(
        Value(QStringLiteral("SELECT QuantityP FROM CalcDetail WHERE ID = ? AND LineItem = 1"), {kLighting}).toInt(),
        9);
}

TEST_F(CalculatorTest, LookupsByBuildingCityAndEquipment)
{
    struct Case {
        const char* what;
        qint32 type;
        qint16 building;
        qint16 city;
        qint16 codeE;
        qint16 codeP;
        double hours;
        double kWE;
        double kWP;
    };
    // Lighting looks up the two sides separately, so code 9 without a row gives 0 while code 4
    // still gives 0.1, and a missing building type costs the hours but not the kW. A cooling unit
    // needs the whole combination: without a proposed code, or in a city without a row, the hours
    // and both kW values are all 0.
    const Case cases[] = {
        {"lighting, each side on its own", 1, 1, 0, 1, 2, 3000, 0.1, 0.05},
        {"lighting, existing code without a row", 1, 2, 0, 9, 4, 4000, 0, 0.1},
        {"lighting without a building type", 1, 0, 0, 1, 2, 0, 0.1, 0.05},
        {"cooling unit by letter, code and zone", 2, 1, 3, 1, 1, 1200, 1.3, 1.05},
        {"cooling unit whose code reads like a number", 2, 2, 3, 2, 2, 900, 1.4, 1.1},
        {"cooling unit in a city without a row", 2, 1, 4, 1, 1, 0, 0, 0},
        {"cooling unit without a proposed code", 2, 1, 3, 1, 0, 0, 0, 0},
        {"drive", 3, 1, 3, 1, 1, 2860, 0.62, 0.41},
        {"lighting controls: no tables", 11, 1, 3, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CalcRecord record;
        record.MeasureTypeID = c.type;
        record.BuildingType = c.building;
        record.City = c.city;
        record.LineItems[5].EquipCode = {0, c.codeE, c.codeP};
        LookupCalcHours(record, 5);
        LookupCalcDemand(record, 5);
        EXPECT_DOUBLE_EQ(record.LineItems[5].Hours, c.hours);
        EXPECT_DOUBLE_EQ(record.LineItems[5].Demand[kCalcExisting], c.kWE);
        EXPECT_DOUBLE_EQ(record.LineItems[5].Demand[kCalcProposed], c.kWP);
    }
    EXPECT_EQ(GetBuildingLetterCode(2), QStringLiteral("B"));
    // No building type gives an empty letter, not an error.
    EXPECT_EQ(GetBuildingLetterCode(0), QString());
}
