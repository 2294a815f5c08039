/*
 * Builds the starting state shared by the boiler tests: a project, a site, one boiler measure with
 * its rows, and a single known gas rate. SetUp keeps the IDs of the two boiler rows and the
 * building row, which SetBoiler and the tests then use to change inputs directly in the database.
 * Measure reads back what a page stored for that measure.
 */
#include "OldBoilerFixture.h"

#include "app/ApplicationWiring.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"

void OldBoilerTest::SetUp()
{
    MeasureTest::SetUp();
    RegisterBoilerPages();
    OpenProject(2002, 1);
    // Taking the list empties it, so a test counts only its own notes.
    TakeSavingsNotComputed();
    AddSite(1, QStringLiteral("Laundry"));
    AddMeasure(kMeasure, QStringLiteral("Hot water boilers"), 4, 2, 1, 1);
    // Recognisable old results: a test that expects nothing to be stored looks for 11 and 22
    // again.
    Exec(QStringLiteral("UPDATE Measure SET SavedTherm = 11, Incentive = 22 WHERE ID = 2"));
    ASSERT_EQ(EnsureBoilerMeasure(kMeasure), kMeasure);
    // These queries name no ID and rely on this being the only BoilerMeasure row so far.
    m_existingID = static_cast<qint16>(Value(QStringLiteral("SELECT ExistingBoiler FROM BoilerMeasure")).toInt());
    m_proposedID = static_cast<qint16>(Value(QStringLiteral("SELECT ProposedBoiler FROM BoilerMeasure")).toInt());
    m_buildingID = static_cast<qint16>(Value(QStringLiteral("SELECT BuildingDetail FROM BoilerMeasure")).toInt());
    Exec(QStringLiteral("DELETE FROM EndUseType"));
    Exec(
        QStringLiteral("INSERT INTO EndUseType (ID, Description, Incentive, IncentiveCalc, IncentiveL, IncentiveCalcL) "
                       "VALUES (3, 'Gas', 0.5, 0.5, 0.5, 0.5)"));
    // Cleared last, so that a test sees only changes made after the setup.
    DataChanged = false;
}

// The assignments go into the statement as text and only the ID is bound. Any side other than 0
// means the proposed boiler.
void OldBoilerTest::SetBoiler(int side, const QString& assignments)
{
    Exec(QStringLiteral("UPDATE BoilerDetail SET ") + assignments + QStringLiteral(" WHERE ID = ?"),
         {side == 0 ? m_existingID : m_proposedID});
}

double OldBoilerTest::Measure(const QString& column)
{
    return Value(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM Measure WHERE ID = 2")).toDouble();
}
