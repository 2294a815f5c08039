/*
 * Checks the lists of form names, each ended by a comma, that the MissingData column of Site and
 * Measure holds: adding, removing, reading and resetting entries. A last test covers writing
 * calculated savings to a measure. The number after the record's ID picks the table, 4 for Site
 * and 5 for Measure. The tests change a list through the functions and then mostly read the column
 * straight from the table.
 */
#include "data/DatabaseFuncs.h"

#include "DataFixture.h"

#include "VornEngineRecords.h"

namespace {

// Both lists start as a single blank, which counts as empty: the first entry added replaces it.
// The two IDs differ, so a call that took the wrong table would find no row there.
class MissingDataTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        Work("INSERT INTO Site (ID, MissingData) VALUES (7, ' ')");
        Work("INSERT INTO Measure (ID, MissingData) VALUES (4, ' ')");
    }
    // Reads the column without GetMissingData, so that blanks and order are compared as stored.
    // The table name is joined into the SQL and must be a plain identifier.
    static QString Stored(const QString& table, int id)
    {
        return Scalar(WorkingConnection, "SELECT MissingData FROM " + table + " WHERE ID=" + QString::number(id))
            .toString();
    }
};

TEST_F(MissingDataTest, AddsOnceAndRemovesEveryEntry)
{
    UpdateMissingData("frmSiteData1", 7, 4, true);
    EXPECT_EQ(Stored("Site", 7), QStringLiteral("frmSiteData1,"));
    // Adding a name that is already listed leaves the list as it is.
    UpdateMissingData("frmSiteData1", 7, 4, true);
    EXPECT_EQ(Stored("Site", 7), QStringLiteral("frmSiteData1,"));
    UpdateMissingData("frmSiteData2", 7, 4, true);
    EXPECT_EQ(GetMissingData(7, 4), QStringLiteral("frmSiteData1,frmSiteData2,"));

    // The name stands both first and last; one removal has to take out both.
    Work("UPDATE Site SET MissingData='frmSiteData1,frmSiteData2,frmSiteData1,' WHERE ID=7");
    UpdateMissingData("frmSiteData1", 7, 4, false);
    EXPECT_EQ(Stored("Site", 7), QStringLiteral("frmSiteData2,"));
}

TEST_F(MissingDataTest, EntriesAreComparedWhole)
{
    // Only the longer name is listed: the shorter one is not taken as present.
    Work("UPDATE Measure SET MissingData='frmNewBoiler2a,' WHERE ID=4");
    UpdateMissingData("frmNewBoiler2", 4, 5, true);
    EXPECT_EQ(Stored("Measure", 4), QStringLiteral("frmNewBoiler2a,frmNewBoiler2,"));
    // Removing the shorter name leaves the longer one alone.
    Work("UPDATE Measure SET MissingData='frmBoiler2,frmNewBoiler2,' WHERE ID=4");
    UpdateMissingData("frmBoiler2", 4, 5, false);
    EXPECT_EQ(Stored("Measure", 4), QStringLiteral("frmNewBoiler2,"));
    // Case counts.
    UpdateMissingData("FRMNEWBOILER2", 4, 5, false);
    EXPECT_EQ(Stored("Measure", 4), QStringLiteral("frmNewBoiler2,"));
}

TEST_F(MissingDataTest, BlanksOfTheBoilerListStay)
{
    // The boiler pages depend on the year, so it is set before the reset further down.
    SetYearValues(2003);
    // A list with blanks between its entries (as older measures carry it).
    Work("UPDATE Measure SET MissingData='frmNewBoiler1,frmNewBoiler2,frmNewBoiler2a, frmNewBoiler2b, frmNewBoiler2c,' "
         "WHERE ID=4");
    UpdateMissingData("frmNewBoiler2b", 4, 5, false);
    // Only the name and its comma go. The blank before it stays and meets the blank of the next
    // entry, hence two blanks before frmNewBoiler2c.
    EXPECT_EQ(Stored("Measure", 4), QStringLiteral("frmNewBoiler1,frmNewBoiler2,frmNewBoiler2a,  frmNewBoiler2c,"));
    // A listed entry led by a blank counts as present.
    Work("UPDATE Measure SET MissingData='frmNewBoiler2a, frmNewBoiler2b,' WHERE ID=4");
    UpdateMissingData("frmNewBoiler2b", 4, 5, true);
    EXPECT_EQ(Stored("Measure", 4), QStringLiteral("frmNewBoiler2a, frmNewBoiler2b,"));
    ResetMeasureMissingData(4, 4, 2);
    // All five names are taken off, whether the reset listed them or not; removing an absent name
    // has no effect, and the list ends empty.
    for (const char* page : {"frmNewBoiler1", "frmNewBoiler2", "frmNewBoiler2a", "frmNewBoiler2b", "frmNewBoiler2c"})
        UpdateMissingData(page, 4, 5, false);
    EXPECT_EQ(GetMissingData(4, 5), QString());
}

TEST_F(MissingDataTest, MissingRowsAndBadEntities)
{
    EXPECT_EQ(GetMissingData(99, 4), QString());
    UpdateMissingData("frmSiteData1", 99, 4, true);
    // The update of site 99 must not create a row: site 7 remains the only one.
    EXPECT_EQ(Count(WorkingConnection, "Site"), 1);
    // 6 and 0 name neither table, and both the update and the read raise for them.
    EXPECT_THROW(UpdateMissingData("frmSiteData1", 7, 6, true), ado::DbError);
    EXPECT_THROW(GetMissingData(7, 0), ado::DbError);
}

// With method 2 the type picks the pages, and types 0 and 13 give none. Methods 3 and 0 give the
// three general pages in the cases here. Type 4 also depends on the year: 2003 lists the new
// boiler pages, 2001 and 2002 the old ones.
TEST_F(MissingDataTest, ResetListsByTypeAndMethod)
{
    struct Case {
        qint16 year;
        qint32 type;
        qint32 method;
        const char* list;
    };
    const Case cases[] = {
        {2003, 8, 1, "frmCSAirComp1,"},
        {2003, 2, 1, "frmCalcSavings1,"},
        {2003, 1, 2, "frmLighting1,frmLighting2,"},
        {2003, 2, 2, "frmHVACClgUnit1,frmBuildingDef1,"},
        {2003, 3, 2, "frmHvacVSD1,frmMotorDetailsEx,frmBuildingDef1,"},
        {2003, 4, 2, "frmNewBoiler1,frmNewBoiler2a,"},
        {2002, 4, 2, "frmBoiler1,frmBoiler2,"},
        {2001, 4, 2, "frmBoiler1,frmBoiler2,"},
        {2003, 5, 2, "frmCMPVSD1,frmMotorDetailsEx,"},
        {2003, 6, 2, "frmInjMolder1,"},
        {2003, 7, 2, "frmCMMotors1,frmMotorDetailsEx,frmMotorDetailsPr,"},
        {2003, 8, 2, "frmCMAirComp1,frmCMAirComp2,"},
        {2003, 9, 2, "frmEconoCycle1,"},
        {2003, 10, 2, "frmCSDairyPumps1,"},
        {2003, 11, 2, "frmLightingControl1,frmLightingControl2,"},
        {2003, 12, 2, "frmCoolRoof1,"},
        {2003, 0, 2, ""},
        {2003, 13, 2, ""},
        {2003, 5, 3, "frmGeneral1,frmGeneral2,frmGeneral3,"},
        {2003, 0, 0, "frmGeneral1,frmGeneral2,frmGeneral3,"},
    };
    for (const Case& c : cases) {
        // Each year has its own working database: put the measure there.
        SetYearValues(c.year);
        // Cases that share a year share its database, so the measure left by the case before has
        // to go first.
        Work("DELETE FROM Measure WHERE ID=4");
        Work("INSERT INTO Measure (ID, MissingData) VALUES (4, 'frmLighting1,')");
        ResetMeasureMissingData(4, c.type, c.method);
        EXPECT_EQ(Stored("Measure", 4), QString::fromLatin1(c.list)) << c.year << " " << c.type << " " << c.method;
        // The measure data page survives a reset: it is found whatever its case and written back
        // as frmMeasureData1 at the front. Here case does not count, unlike in UpdateMissingData.
        Work("UPDATE Measure SET MissingData='frmlighting1,FRMMEASUREDATA1,' WHERE ID=4");
        ResetMeasureMissingData(4, c.type, c.method);
        EXPECT_EQ(Stored("Measure", 4), "frmMeasureData1," + QString::fromLatin1(c.list))
            << c.year << " " << c.type << " " << c.method;
    }
}

TEST_F(MissingDataTest, SavingsWriteBack)
{
    CALC_RESULTS r{10, 50000, 0, 4000, 3000, 12, 30000, 0, 3500, 2800};
    SaveMeasureSavings(4, r, 1234.5);
    EXPECT_TRUE(DataChanged);
    ado::Recordset rs;
    rs.Open("SELECT * FROM Measure WHERE ID=4", WorkingConnection);
    // Each saving is baseline minus proposed: 50000 - 30000 = 20000 kWh. A negative result is
    // stored as it is, 10 - 12 = -2 kW, and not cut to 0.
    const std::pair<const char*, double> expected[] = {
        {"BaselineKW", 10},        {"BaselineKWh", 50000},    {"BaselineTherm", 0},   {"BaselineHours", 4000},
        {"BaselineHoursFL", 3000}, {"ProposedKW", 12},        {"ProposedKWh", 30000}, {"ProposedTherm", 0},
        {"ProposedHours", 3500},   {"ProposedHoursFL", 2800}, {"SavedKW", -2},        {"SavedKWh", 20000},
        {"SavedTherm", 0},         {"Incentive", 1234.5},
    };
    for (const auto& [column, value] : expected)
        EXPECT_DOUBLE_EQ(rs[column].Value().toDouble(), value) << column;
    rs.Close();

    // A gas-only measure keeps the therm saving; a second call stores the same values.
    CALC_RESULTS gas{0, 0, 5200.25, 0, 0, 0, 0, 4100.5, 0, 0};
    SaveMeasureSavings(4, gas, 800);
    SaveMeasureSavings(4, gas, 800);
    // 5200.25 - 4100.5 = 1099.75. The 0 expected below for SavedKWh shows that the 20000 of the
    // first save was overwritten.
    EXPECT_DOUBLE_EQ(Scalar(WorkingConnection, "SELECT SavedTherm FROM Measure WHERE ID=4").toDouble(), 1099.75);
    EXPECT_DOUBLE_EQ(Scalar(WorkingConnection, "SELECT SavedKWh FROM Measure WHERE ID=4").toDouble(), 0);

    // No row: nothing written, nothing raised, and the project still counts as changed.
    DataChanged = false;
    EXPECT_NO_THROW(SaveMeasureSavings(99, r, 1));
    // The flag was cleared just before the call, since the earlier saves had left it true; only
    // this call can have set it.
    EXPECT_TRUE(DataChanged);
    EXPECT_EQ(Count(WorkingConnection, "Measure"), 1);
}

} // namespace
