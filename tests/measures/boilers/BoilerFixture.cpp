/*
 * Puts the database into a known state for each boiler test, then gives the tests small helpers to
 * change and read it. SetUp opens a project, adds one site and one measure, and swaps the
 * reference tables for a few rows whose results can be worked out by hand. SetRow and Stored write
 * and read the row with ID 1. The combustion table stays empty until a test calls
 * UseFourCombustionRows.
 */
#include "BoilerFixture.h"

#include "app/ApplicationWiring.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"

void BoilerTest::SetUp()
{
    MeasureTest::SetUp();
    // The real pages, also where an earlier test registered a fake under their names.
    RegisterBoilerPages();
    OpenProject(2003, 1);
    TakeSavingsNotComputed();
    AddSite(1, QStringLiteral("Boiler House"));
    AddMeasure(kMeasure, QStringLiteral("New boilers"), 4, 2, 1, 1);
    // Marker values: tests of a refused calculation expect 11 and 22 to survive it.
    Exec(QStringLiteral("UPDATE Measure SET SavedTherm = 11, Incentive = 22 WHERE ID = 1"));
    ASSERT_EQ(EnsureBoilerMeasure(kMeasure), kMeasure);
    Exec(QStringLiteral("DELETE FROM EndUseType"));
    Exec(
        QStringLiteral("INSERT INTO EndUseType (ID, Description, Incentive, IncentiveCalc, IncentiveL, IncentiveCalcL) "
                       "VALUES (3, 'Gas', 1, 1, 1, 1)"));
    Exec(QStringLiteral("DELETE FROM CombustionEfficiency"));
    Exec(QStringLiteral("DELETE FROM BoilerUsageRate"));
    Exec(QStringLiteral("DELETE FROM BoilerCorrectionFactor"));
    // Sacramento (row 12, zone 11): office rate 0.02, retail 0.01, schools 0.03, occupancy 2, no setback.
    Exec(QStringLiteral("INSERT INTO BoilerUsageRate (ID, WeatherZone, Occupancy, Setback, Office, Retail, "
                        "EducationalFacility) VALUES (1, 11, 2, 0, 0.02, 0.01, 0.03)"));
    Exec(QStringLiteral("INSERT INTO BoilerCorrectionFactor (ID, Year, Office, Retail, EducationalFacility) VALUES "
                        "(1, 'Before 1978', 1.1, 1.2, 1.3), (2, '1978 or later', 1, 1, 1)"));
    // Comes last, so the tests start with a clear flag whatever the steps above did.
    DataChanged = false;
}

void BoilerTest::SetRow(const QString& assignments, const QVariantList& values)
{
    Exec(QStringLiteral("UPDATE BoilerDetail SET ") + assignments + QStringLiteral(" WHERE ID = 1"), values);
}

double BoilerTest::Stored(const QString& column, const QString& table)
{
    // Names cannot be bound, so they are joined in; a null reads as 0.
    return Value(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table
                 + QStringLiteral(" WHERE ID = 1"))
        .toDouble();
}

void BoilerTest::UseFourCombustionRows()
{
    Exec(QStringLiteral("INSERT INTO CombustionEfficiency (ID, Tem_rise, Efficiency) VALUES "
                        "(1, 150, 86), (2, 200, 85), (3, 300, 82), (4, 350, 80)"));
}
