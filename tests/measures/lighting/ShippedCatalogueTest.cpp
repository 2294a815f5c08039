// The fixture catalogue that ships with the program holds together: every ID
// has its text, no two fixtures share the five IDs, and the T12-to-T8 pairs
// name lamp types of the catalogue by their own texts.
#include "data/GlobalVars.h"

#include "PageFixture.h"

namespace {

// Holds each programme year's fixture catalogue to its rules by counting rows in SQL. Most queries
// count the rows that break a rule and expect 0; the others ask for a minimum number of rows, so
// that an empty table cannot pass. SetYearValues has to run first in each pass, before the queries
// for that year.
class ShippedCatalogueTest : public PageTest {};

TEST_F(ShippedCatalogueTest, EveryYearsCatalogueIsWholeAndUnambiguous)
{
    for (qint16 year : {qint16(2001), qint16(2002), qint16(2003)}) {
        SetYearValues(year);
        EXPECT_GE(Value(QStringLiteral("SELECT COUNT(*) FROM LightingTable")).toInt(), 50) << year;
        for (const char* column : {"LampTypeID", "TubeLengthID", "BallastTypeID", "LampsPerFixID", "WattsPerLampID"}) {
            // Counts catalogue rows whose ID has no entry in LightingTableDefs.
            EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM LightingTable WHERE ") + QLatin1String(column)
                            + QStringLiteral(" NOT IN (SELECT ID FROM LightingTableDefs)"))
                          .toInt(),
                      0)
                << column;
            // Within one attribute a text names one ID.
            EXPECT_EQ(
                Value(QStringLiteral("SELECT COUNT(*) FROM (SELECT Description FROM LightingTableDefs WHERE ID IN "
                                     "(SELECT ")
                      + QLatin1String(column)
                      + QStringLiteral(" FROM LightingTable) GROUP BY Description HAVING COUNT(*) > 1)"))
                    .toInt(),
                0)
                << column;
        }
        // The inner query gives one row for each repeated combination of the five IDs, so a
        // combination stored three times counts once.
        EXPECT_EQ(
            Value(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM LightingTable GROUP BY LampTypeID, "
                                 "TubeLengthID, BallastTypeID, LampsPerFixID, WattsPerLampID HAVING COUNT(*) > 1)"))
                .toInt(),
            0);
        // Missing wattage is tested separately because in SQL a NULL is not matched by <= 0.
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM LightingTable WHERE WattsPerFixture IS NULL OR "
                                       "WattsPerFixture <= 0 OR Generation NOT IN (1, 2) OR EquipmentCode IS NULL"))
                      .toInt(),
                  0);
        // Without at least one pair the next check would hold for an empty table.
        EXPECT_GE(Value(QStringLiteral("SELECT COUNT(*) FROM ComprehensiveLightingTest")).toInt(), 1);
        // A pair counts as broken when either ID is undefined or either stored text differs from
        // the definition's.
        EXPECT_EQ(
            Value(QStringLiteral("SELECT COUNT(*) FROM ComprehensiveLightingTest c WHERE NOT EXISTS "
                                 "(SELECT 1 FROM LightingTableDefs e, LightingTableDefs p WHERE e.ID = c.LampTypeIDE "
                                 "AND p.ID = c.LampTypeIDP AND e.Description = c.LampTypeE "
                                 "AND p.Description = c.LampTypeP)"))
                .toInt(),
            0);
        // Usage is a fraction, above 0 and at most 1.
        EXPECT_GE(
            Value(QStringLiteral("SELECT COUNT(*) FROM LightingSpaceTypes WHERE Usage > 0 AND Usage <= 1")).toInt(), 6);
    }
}

} // namespace
