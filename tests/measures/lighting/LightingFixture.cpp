/*
 * Gives the lighting page tests a common starting point: the real pages, the year 2003, a small
 * fixture catalogue, one site with two measures, and no incentive rates. SetUp runs the general
 * page setup first, then sets the year, swaps the catalogue and adds the site and measures. The
 * tests build on this by ID, so the numbers used here are shared with them and must change
 * together.
 */
#include "LightingFixture.h"

#include "app/ApplicationWiring.h"
#include "data/GlobalVars.h"

void LightingTest::SetUp()
{
    PageTest::SetUp();
    // The real lighting pages, in place of fakes an earlier test left registered.
    RegisterLightingPages();
    // The year is set before any row is written, so that catalogue and measures are added under
    // 2003.
    UseYear(2003);
    UseTestCatalogue();
    // No incentive rates unless a test gives its own.
    Exec(QStringLiteral("DELETE FROM EndUseType"));
    Exec(QStringLiteral("INSERT INTO Site (ID, Name) VALUES (4, 'North Yard')"));
    // MissingData starts with both sheets listed, which lets the wizard test see the list cleared.
    Exec(QStringLiteral("INSERT INTO Measure (ID, Name, SiteID, MeasureTypeID, CalcMethodID, MissingData) "
                        "VALUES (7, 'Warehouse relamp', 4, 1, 2, 'frmLighting1,frmLighting2,')"));
    // Type 11 is the one whose end use the controls tests look up to set their rates.
    Exec(QStringLiteral("INSERT INTO Measure (ID, Name, SiteID, MeasureTypeID, CalcMethodID) "
                        "VALUES (8, 'Office sensors', 4, 11, 2)"));
    // Cleared last, because the flag is global and tests check that merely opening a sheet leaves
    // it false.
    DataChanged = false;
}

void LightingTest::UseYear(qint16 year)
{
    SetYearValues(year);
}

void LightingTest::UseTestCatalogue()
{
    // All four tables are emptied, so the expected watts and descriptions depend on the rows below
    // alone.
    for (const char* table : {"LightingTableDefs", "LightingTable", "ComprehensiveLightingTest", "LightingSpaceTypes"})
        Exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    // Lamp types 1-4, tube lengths 20-22, ballasts 30-32, lamps per fixture
    // 41-44, watts per lamp 50-56. "Owner's Special" has a single fixture.
    const char* defs[][2] = {
        {"1", "Fluorescent T12"},
        {"2", "Fluorescent T8"},
        {"3", "Incandescent"},
        {"4", "Owner's Special"},
        {"5", "Unused lamp"},
        {"20", "4 ft"},
        {"21", "8 ft"},
        {"22", "N/A"},
        {"30", "Magnetic"},
        {"31", "Electronic"},
        {"32", "None"},
        {"41", "1"},
        {"42", "2"},
        {"44", "4"},
        {"50", "32"},
        {"51", "34"},
        {"52", "40"},
        {"53", "60"},
        {"54", "100"},
        {"55", "59"},
        {"56", "33.5"},
    };
    for (const auto& d : defs)
        Exec(QStringLiteral("INSERT INTO LightingTableDefs (ID, Description) VALUES (?, ?)"),
             {QString::fromLatin1(d[0]).toInt(), QString::fromLatin1(d[1])});
    // The first five fields, watts included, are IDs from LightingTableDefs; only wattsPerFix is a
    // real wattage. In {1, 20, 30, 42, 51, 82, 1} the 51 stands for 34 W per lamp and 82 is the
    // fixture's watts.
    struct Row {
        int lamp, length, ballast, lamps, watts;
        double wattsPerFix;
        int generation;
    };
    const Row rows[] = {
        {1, 20, 30, 42, 52, 94, 1},  {1, 20, 30, 42, 51, 82, 1},  {1, 20, 30, 44, 51, 148, 1},
        {1, 21, 30, 42, 53, 158, 1}, {1, 20, 31, 42, 51, 72, 2},  {2, 20, 31, 42, 50, 59, 2},
        {2, 20, 31, 44, 50, 112, 2}, {2, 21, 31, 42, 55, 109, 2}, {2, 20, 31, 41, 50, 32.5, 2},
        {3, 22, 32, 41, 53, 60, 1},  {3, 22, 32, 41, 54, 100, 1}, {4, 22, 31, 41, 56, 33.5, 2},
        {1, 20, 31, 42, 52, 80, 1},
    };
    int id = 1;
    for (const Row& r : rows)
        Exec(QStringLiteral("INSERT INTO LightingTable (ID, LampTypeID, TubeLengthID, BallastTypeID, LampsPerFixID, "
                            "WattsPerLampID, WattsPerFixture, Generation) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {id++, r.lamp, r.length, r.ballast, r.lamps, r.watts, r.wattsPerFix, r.generation});
    Exec(QStringLiteral("INSERT INTO ComprehensiveLightingTest (ID, LampTypeIDE, LampTypeIDP, LampTypeE, LampTypeP) "
                        "VALUES (1, 1, 2, 'Fluorescent T12', 'Fluorescent T8')"));
    Exec(QStringLiteral("INSERT INTO LightingSpaceTypes (ID, Description, Usage) VALUES (1, 'Storage', 0.6)"));
}
