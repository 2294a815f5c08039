/*
 * Replaces the reference tables with a few known rows and adds one project with three measures, so
 * that a test can work out the hours, kW and incentives it expects by hand. SetUp has to run
 * first, because the helpers only add rows to the tables it has emptied. A test then describes one
 * measure with StoreHeader and StoreLine, gives its end use a rate with SetRate, and reads the
 * resulting grid back through RowTexts.
 */
#include "CalculatorFixture.h"

#include "app/ApplicationWiring.h"
#include "data/GlobalVars.h"

#include <QTableWidget>

void CalculatorTest::SetUp()
{
    PageTest::SetUp();
    RegisterCalculatorPages();
    SetYearValues(2001);
    SubmittalLevel = 2;
    EntryMethod = 2;
    // With the rates gone, the only incentives are those a test adds through SetRate.
    Exec(QStringLiteral("DELETE FROM EndUseType"));
    for (const char* table : {"LightingHoursCS", "LightingTableCS", "HVACTableCS", "VSDTableCS", "BuildingTypeCS",
                              "HVACDescriptionCS", "VSDDescriptionCS"})
        Exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    // Roof lists type 12 alone. Its text contains the digits 1 and 2, so a plain substring search
    // would also take it for those types.
    Exec(QStringLiteral("INSERT INTO BuildingTypeCS (ID, Name, LetterCode, MeasureType) VALUES "
                        "(1, 'Office', 'A', '1,2,3'), (2, 'Retail', 'B', '1,2,3'), (3, 'Roof', 'C', '12')"));
    Exec(QStringLiteral("INSERT INTO LightingHoursCS (BldgType, AnnualHours) VALUES (1, 3000), (2, 4000)"));
    // The doubled quote stores one apostrophe, which puts a description in the list that would
    // break SQL put together without binding or escaping.
    Exec(QStringLiteral("INSERT INTO LightingTableCS (ID, Description, EquipmentCode, kWPerFixture) VALUES "
                        "(1, 'T12 two-lamp', 'L1', 0.1), (2, 'T8 two-lamp', 'L2', 0.05), "
                        "(3, 'Owner''s special', 'L3', 0.2), (4, 'T8 one-lamp', 'L4', 0.1)"));
    Exec(QStringLiteral(
        "INSERT INTO HVACDescriptionCS (ID, Description, EquipmentCode, A, B, C, D, E, F) VALUES "
        "(1, 'Packaged unit', 'H1', 1, 1, 0, 0, 0, 0), (2, 'Bob''s split unit', '12', 0, 1, 0, 0, 0, 0)"));
    // Only the pairs A with H1 and B with 12 have rows, and only for City 2. Letter B with H1 has
    // no row, although H1 is flagged for B above.
    Exec(QStringLiteral("INSERT INTO HVACTableCS (BldgLetter, EquipmentCode, City, AnnualHours, OldKW, NewKW) VALUES "
                        "('A', 'H1', 2, 1200, 1.3, 1.05), ('B', '12', 2, 900, 1.4, 1.1)"));
    Exec(QStringLiteral("INSERT INTO VSDDescriptionCS (ID, Description, EquipmentCode, A, B, C, D, E, F) VALUES "
                        "(1, 'Supply fan VSD', 'V1', 1, 0, 0, 0, 0, 0)"));
    Exec(QStringLiteral("INSERT INTO VSDTableCS (BldgLetter, EquipmentCode, City, AnnualHours, OldKW, NewKW) VALUES "
                        "('A', 'V1', 2, 2860, 0.62, 0.41)"));
    Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (2, 'Sponsor')"));
    Exec(QStringLiteral("INSERT INTO Project (ID, Name, SponsorID) VALUES (1, 'Retrofits', 2)"));
    // These IDs have to agree with kLighting, kCooling and kDrive in the header.
    Exec(QStringLiteral("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (1, 21), (1, 22), (1, 23)"));
    Exec(QStringLiteral("INSERT INTO Site (ID, Name) VALUES (4, 'North Yard')"));
    Exec(QStringLiteral("INSERT INTO Measure (ID, Name, SiteID, MeasureTypeID, CalcMethodID) VALUES "
                        "(21, 'Relamp', 4, 1, 1), (22, 'Rooftop units', 4, 2, 1), (23, 'Fan drives', 4, 3, 1)"));
    // Cleared last, so that a test which finds the flag set knows its own steps did it.
    DataChanged = false;
}

// Writes the line alone; the CalcMeasure row has to come from StoreHeader. The values are bound by
// position, the existing side before the proposed one.
void CalculatorTest::StoreLine(qint16 measureID, int lineItem, int codeE, int quantityE, double demandE, int codeP,
                               int quantityP, double demandP)
{
    Exec(QStringLiteral("INSERT INTO CalcDetail (ID, LineItem, EquipCodeE, QuantityE, DemandE, EquipCodeP, QuantityP, "
                        "DemandP) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
         {measureID, lineItem, codeE, quantityE, demandE, codeP, quantityP, demandP});
}

void CalculatorTest::StoreHeader(qint16 measureID, int buildingType, int city, int measureType)
{
    Exec(QStringLiteral(
             "INSERT OR REPLACE INTO CalcMeasure (ID, BuildingType, City, MeasureTypeID) VALUES (?, ?, ?, ?)"),
         {measureID, buildingType, city, measureType});
}

// Takes the end use from the MeasureType row, so an unknown measure type selects nothing and adds
// no rate. It inserts and does not update: a second call for the same end use leaves the first row
// as it was.
void CalculatorTest::SetRate(int measureType, double rate)
{
    Exec(
        QStringLiteral("INSERT INTO EndUseType (ID, Description, Incentive, IncentiveCalc, IncentiveL, IncentiveCalcL) "
                       "SELECT EndUseID, 'Rate', ?, ?, ?, ? FROM MeasureType WHERE ID = ?"),
        {rate, rate, rate, rate, measureType});
}

// A cell without an item gives an empty text, so the list has one entry per column and can be
// compared with a full row.
QStringList RowTexts(QTableWidget* grid, int row)
{
    QStringList texts;
    for (int column = 0; column < grid->columnCount(); ++column)
        texts << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
    return texts;
}
