/*
 * Loads the database rows that the conversion tests read. SetUp runs before a test's body and adds
 * to the base fixture's rows: a building, reference entries and three measures of project 1 that
 * still lack equipment. A test then calls one of the Store helpers to give a measure its detail
 * rows. The helpers rely on keys that SetUp stores: building 60 for cooling and drives, and
 * measures 31 to 33.
 */
#include "ConversionFixture.h"

void ConversionTest::SetUp()
{
    // The base set-up has to come first: the two UPDATEs below change building types 1 and 2,
    // which are not inserted here.
    CalculatorTest::SetUp();
    // Ties building type 1 to definition 5, the BldgType of building 60 below, so a measure in
    // that building converts to type 1.
    Exec(QStringLiteral("UPDATE BuildingTypeCS SET OriginalBldgType = 5 WHERE ID = 1"));
    Exec(QStringLiteral("UPDATE BuildingTypeCS SET OriginalBldgType = 6 WHERE ID = 2"));
    Exec(QStringLiteral("INSERT INTO WeatherZone (ID, Name, ZoneID) VALUES (40, 'Testville', 2)"));
    Exec(QStringLiteral("INSERT INTO BuildingDetail (ID, BldgType, City) VALUES (60, 5, 40)"));
    Exec(QStringLiteral("DELETE FROM CoolSystemType"));
    Exec(QStringLiteral("INSERT INTO CoolSystemType (ID, Name, EquipmentCode) VALUES (1, 'Packaged', 'H1'), "
                        "(2, 'Absorber', 'ZZ')"));
    Exec(
        QStringLiteral("INSERT INTO VSDDescriptionCS (ID, Description, EquipmentCode) VALUES "
                       "(2, 'Drive under 10 hp', '5'), (3, 'Drive 10 to 20 hp', '10'), (4, 'Drive 20 to 50 hp', '20'), "
                       "(5, 'Drive 50 hp and up', '50')"));
    // City holds the zone here, not a WeatherZone ID: row 40 has ZoneID 2, so a drive in city 40
    // finds this row.
    Exec(QStringLiteral("INSERT INTO VSDTableCS (BldgLetter, EquipmentCode, City, AnnualHours, OldKW, NewKW) VALUES "
                        "('A', '10', 2, 3000, 0.7, 0.45)"));
    // The fixture catalogue: key n has all five IDs n; codes L1, L2 have
    // calculator entries, CAT9 has none.
    Exec(QStringLiteral("DELETE FROM LightingTable"));
    Exec(QStringLiteral("INSERT INTO LightingTable (ID, LampTypeID, TubeLengthID, BallastTypeID, LampsPerFixID, "
                        "WattsPerLampID, EquipmentCode) VALUES (1, 1, 1, 1, 1, 1, 'L1'), (2, 2, 2, 2, 2, 2, 'L2'), "
                        "(9, 9, 9, 9, 9, 9, 'CAT9')"));
    Exec(QStringLiteral("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (1, 31), (1, 32), (1, 33)"));
    Exec(QStringLiteral("INSERT INTO Measure (ID, Name, SiteID, MeasureTypeID, CalcMethodID, ApproachID) VALUES "
                        "(31, 'Relamp offices', 4, 1, 2, 1), (32, 'New rooftop units', 4, 2, 2, 1), "
                        "(33, 'Supply fan drives', 4, 3, 2, 1)"));
    DataChanged = false;
}

void ConversionTest::StoreCooling(int units, double tonsPerUnit, int unitType, double efficiency, int effType)
{
    Exec(QStringLiteral("INSERT INTO HVACDetail (ID, NumUnits, RatedCap, UnitType, Efficiency, EffType) "
                        "VALUES (70, ?, ?, ?, ?, ?)"),
         {units, tonsPerUnit, unitType, efficiency, effType});
    Exec(QStringLiteral("INSERT INTO HVACMeasure (ID, HVACDetail, BuildingDetail) VALUES (32, 70, 60)"));
}

void ConversionTest::StoreDrive(int motors, double hp)
{
    Exec(QStringLiteral("INSERT INTO MotorDetails (ID, HP) VALUES (80, ?)"), {hp});
    Exec(QStringLiteral("INSERT INTO VSDMeasure (ID, NumMotors, MotorDetail, BuildingDetail) VALUES (33, ?, 80, 60)"),
         {motors});
}

void ConversionTest::StoreFixtureLine(int lineItem, int fixtureE, int countE, int fixtureP, int countP)
{
    // Values bind by position, 13 in all: the line item, the existing count, the existing key five
    // times, then the proposed count and the proposed key five times.
    Exec(QStringLiteral("INSERT INTO LightingDetail (ID, LineItem, MeasureType, AreaDescription, UsageGroup, "
                        "NumFixturesE, LampTypeIDE, LampLengthIDE, BallastTypeIDE, LampsPerFixIDE, WattsPerLampIDE, "
                        "NumFixturesP, LampTypeIDP, LampLengthIDP, BallastTypeIDP, LampsPerFixIDP, WattsPerLampIDP) "
                        "VALUES (31, ?, 1, ' ', ' ', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {lineItem, countE, fixtureE, fixtureE, fixtureE, fixtureE, fixtureE, countP, fixtureP, fixtureP, fixtureP,
          fixtureP, fixtureP});
}
