/*
 * Checks the lookup and write functions of the data layer against small tables with known rows:
 * which row and which database a call uses, and what it answers when nothing is found. Work runs
 * SQL on the working database and Store on the store, so a test can plant different rows in the
 * two and tell from the answer which one a function reads. The fixture fills the working database
 * first; the tests then add their own rows or set the program year. Missing rows matter
 * throughout, because the answer to them differs by function: 0, a negative number, an empty text
 * or a fixed text.
 */
#include "data/DatabaseFuncs.h"

#include "DataFixture.h"

namespace {

// One project (3), two sites (10 and 20) with three meters, and six measures (5 to 10) are shared
// by the tests below. A change to these rows moves expected values far from here: CountRecords,
// for one, expects exactly these six measures.
class AccessorTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // Two sites, each with its own meters numbered from 1.
        Work("INSERT INTO Project (ID, Name, SponsorID, UtilityID, AppSubmitDate, InstallSubmitDate, Year1SubmitDate) "
             "VALUES (3, 'O''Neil Plaza', 7, 2, '05-01-2003', ' ', ' ')");
        Work("INSERT INTO Meter (ID, SiteID, UtilityID, UtilityMeterNum) VALUES (1, 10, 1, 'A-100')");
        // Meter 1 now exists at both sites with different utilities, so a lookup by meter ID alone
        // could return the wrong one. SiteID and ID together name a meter.
        Work("INSERT INTO Meter (ID, SiteID, UtilityID, UtilityMeterNum) VALUES (1, 20, 3, 'B-200')");
        Work("INSERT INTO Meter (ID, SiteID, UtilityID, UtilityMeterNum) VALUES (2, 20, 2, 'B-201')");
        Work("INSERT INTO Measure (ID, Name, SiteID, MeterID, MeasureTypeID, CalcMethodID, ApproachID) "
             "VALUES (5, 'Chiller', 20, 1, 2, 2, 1)");
        Work("INSERT INTO Measure (ID, Name, SiteID, MeterID, MeasureTypeID, CalcMethodID, ApproachID) "
             "VALUES (6, 'Steam', 10, 1, 4, 2, 2)");
        // A general measure has type 0 and takes its end use from GeneralMeasure. Measure 7 gets
        // such a row and measure 8 none, which gives the rules one example of both outcomes.
        Work("INSERT INTO Measure (ID, Name, MeasureTypeID) VALUES (7, 'General gas', 0)");
        Work("INSERT INTO GeneralMeasure (ID, EndUseID, LoadUnits) VALUES (7, 3, 1)");
        Work("INSERT INTO Measure (ID, Name, MeasureTypeID) VALUES (8, 'General, no row', 0)");
        Work("INSERT INTO Measure (ID, Name, MeasureTypeID) VALUES (9, 'Fan drive', 3)");
        Work("INSERT INTO Measure (ID, Name, MeasureTypeID) VALUES (10, 'Odd type', 13)");
        // These links go into the working database and not the store. GetMeasureProjectID finds
        // them there, while GetProjectMeasureIDs, which reads the store, must not.
        Work("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (3, 6)");
        Work("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (3, 5)");
    }
};

TEST_F(AccessorTest, MeasureUtilityComesFromTheMeterOfItsOwnSite)
{
    // Meter 1 of site 20 is Kestin (3); meter 1 of site 10 is Halvor (1).
    EXPECT_EQ(GetMeasureUtilityID(5), 3);
    EXPECT_EQ(GetMeasureUtilityID(6), 1);
    EXPECT_EQ(GetMeasureUtilityID(99), 0);
    // The stored number is 'B-201': the comparison ignores case.
    EXPECT_EQ(GetUtilityIDByMeterNum("b-201"), 2);
    EXPECT_EQ(GetUtilityIDByMeterNum("none"), 0);
    // The meter page stores a number with one blank after it; it is found
    // by the number without blanks, and by the number as stored.
    Work("INSERT INTO Meter (ID, SiteID, UtilityID, UtilityMeterNum) VALUES (3, 20, 1, 'HPL-77 ')");
    EXPECT_EQ(GetUtilityIDByMeterNum("HPL-77"), 1);
    EXPECT_EQ(GetUtilityIDByMeterNum("HPL-77 "), 1);
    EXPECT_EQ(GetUtilityIDByMeterNum(" HPL-77"), 1);
    // The beginning of a stored number is no match; ignoring blanks must not turn into a partial
    // comparison.
    EXPECT_EQ(GetUtilityIDByMeterNum("HPL-7"), 0);
}

TEST_F(AccessorTest, UtilityNames)
{
    EXPECT_EQ(GetUtilityName(0), QStringLiteral("Unknown"));
    EXPECT_EQ(GetUtilityName(44), QStringLiteral("None Selected"));
    // A name's place in the list is its ID minus 1: utility 2 stands at index 1, and the name at
    // index 2 leads back to ID 3.
    EXPECT_EQ(GetUtilityName(2), GetUtilityNames().at(1));
    EXPECT_EQ(GetUtilityIDByName(GetUtilityNames().at(2)), 3);
    EXPECT_EQ(GetUtilityIDByName("nobody's utility"), -1);

    Work("DELETE FROM Utility WHERE ID = 3");
    const QStringList names = GetUtilityNames();
    // With row 3 gone the list keeps its three places and leaves the last one empty, so places
    // still match IDs. The assertion ends the test on a wrong size, before the index reads below.
    ASSERT_EQ(names.size(), 3);
    EXPECT_FALSE(names[1].isEmpty());
    EXPECT_TRUE(names[2].isEmpty());
}

TEST_F(AccessorTest, StoredProjectByNameWithApostrophe)
{
    // The working database holds a project of the same name with ID 3 and sponsor 7. Getting 12
    // and 4 shows that the GetStored functions read the store.
    Store("INSERT INTO Project (ID, Name, SponsorID) VALUES (12, 'O''Neil Plaza', 4)");
    EXPECT_EQ(GetStoredProjectID("O'Neil Plaza"), 12);
    EXPECT_EQ(GetStoredProjectSponsorID("O'Neil Plaza"), 4);
    EXPECT_EQ(GetStoredProjectName(12), QStringLiteral("O'Neil Plaza"));
    EXPECT_EQ(GetStoredProjectID("x' OR '1'='1"), -1);
    // QString() also equals an empty text, so this asks for no name without telling null from
    // empty.
    EXPECT_EQ(GetStoredProjectName(13), QString());
    EXPECT_EQ(CountStoredProjects(), 1);
}

TEST_F(AccessorTest, LastSubmittedLevel)
{
    struct Case {
        const char* app;
        const char* install;
        const char* year1;
        qint32 level;
    };
    // A single blank stands for a date not yet given. The latest stage that has a date sets the
    // level, so the last case gives 4 although all three dates are filled.
    const Case cases[] = {
        {" ", " ", " ", 0},
        {"05-01-2003", " ", " ", 2},
        {" ", "07-01-2003", " ", 3}, // the installation date decides even without an application date
        {"05-01-2003", "07-01-2003", "01-02-2004", 4},
    };
    for (const Case& c : cases) {
        Work("UPDATE Project SET AppSubmitDate=?, InstallSubmitDate=?, Year1SubmitDate=? WHERE ID=3",
             {QString::fromLatin1(c.app), QString::fromLatin1(c.install), QString::fromLatin1(c.year1)});
        EXPECT_EQ(GetLastSubmittedLevel(3), c.level) << c.app << "|" << c.install << "|" << c.year1;
    }
    // A project that does not exist answers 0, the same as one with nothing submitted.
    EXPECT_EQ(GetLastSubmittedLevel(99), 0);
}

TEST_F(AccessorTest, MeasureRules)
{
    struct Case {
        qint16 measure;
        qint16 endUse;
        qint16 gas;
    };
    // Measure 7 shows the longest path: type 0 leads to its GeneralMeasure row, EndUseID there is
    // 3, and end use 3 makes it a gas measure. The negative end uses keep two failures apart, -2
    // for a missing general row and -3 for an unknown type or measure, and neither counts as gas.
    const Case cases[] = {
        {5, 2, 0},   // cooling units
        {6, 3, 1},   // boiler
        {7, 3, 1},   // general measure with the gas end use
        {8, -2, 0},  // general measure without its row
        {9, 4, 0},   // supply-fan drive
        {10, -3, 0}, // a type the program does not know
        {99, -3, 0}, // no measure at all
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetMeasureEndUse(c.measure), c.endUse) << c.measure;
        EXPECT_EQ(IsGasMeasure(c.measure), c.gas) << c.measure;
    }
    EXPECT_EQ(GetGeneralMeasureLoadUnits(7), 1);
    // The same missing row that gives -2 as an end use gives -1 here.
    EXPECT_EQ(GetGeneralMeasureLoadUnits(8), -1);
    EXPECT_EQ(GetMeasureTypeNameOfMeasure(5), GetMeasureTypeName(2));
    EXPECT_EQ(GetMeasureTypeIDByName(GetMeasureTypeName(12)), 12);
    EXPECT_EQ(GetMeasureTypeID(99), -1);
    EXPECT_EQ(GetMeasureApproach(6), 2);
    EXPECT_EQ(GetMeasureApproachID(6), 2);
    EXPECT_EQ(GetMeasureCalcMethodID(5), 2);
    EXPECT_EQ(GetMeasureProjectID(6), 3);
    // Measure 7 exists but is linked to no project, which answers -1.
    EXPECT_EQ(GetMeasureProjectID(7), -1);
    // The first linked measure in the order the join returns is measure 6 or 5; both exist.
    EXPECT_GT(GetProjectApproachID(3), 0);
    // A project without linked measures gives 0 here, not -1.
    EXPECT_EQ(GetProjectApproachID(4), 0);
}

TEST_F(AccessorTest, MeasureTypeListsByYear)
{
    // Turns names back into type IDs, so the expected lists fix content and order without spelling
    // out the names.
    auto ids = [](const QStringList& names) {
        QList<int> out;
        for (const QString& n : names)
            out << GetMeasureTypeIDByName(n);
        return out;
    };
    SetYearValues(2003);
    // The order is part of the result and is not numeric; type 0 comes last.
    EXPECT_EQ(ids(GetMeasureTypeNames(2)), (QList<int>{1, 11, 2, 9, 12, 3, 8, 10, 6, 7, 5, 4, 0}));
    EXPECT_EQ(ids(GetMeasureTypeNames(1)), (QList<int>{1, 11, 2, 3, 8, 0}));
    SetYearValues(2002);
    // Type 12 is the one difference from 2003, which leaves 12 names out of 13.
    EXPECT_EQ(ids(GetMeasureTypeNames(2)), (QList<int>{1, 11, 2, 9, 3, 8, 10, 6, 7, 5, 4, 0}));
    SetYearValues(2001);
    EXPECT_EQ(GetMeasureTypeNames(2).size(), 12);
    // The global is set directly here, without SetYearValues; year 0 still gives the list of 12
    // names.
    ProgramYear = 0;
    EXPECT_EQ(GetMeasureTypeNames(2).size(), 12);
    // An argument of 3 gives one empty name rather than an empty list.
    EXPECT_EQ(GetMeasureTypeNames(3), QStringList{QString()});
}

TEST_F(AccessorTest, ProjectIdListsComeFromTheStore)
{
    // Four old values go in, so the calls must also set the size of the vector and not just
    // overwrite its front.
    QVector<qint16> ids{9, 9, 9, 9};
    GetProjectSiteIDs(3, ids);
    EXPECT_EQ(ids, QVector<qint16>{0});
    Store("INSERT INTO ProjectSite (ProjectID, SiteID) VALUES (3, 20)");
    Store("INSERT INTO ProjectSite (ProjectID, SiteID) VALUES (3, 10)");
    Store("INSERT INTO ProjectSite (ProjectID, SiteID) VALUES (4, 15)");
    GetProjectSiteIDs(3, ids);
    // Place 0 holds a filler 0 and the IDs follow from place 1 in rising order, though 20 was
    // inserted before 10. Site 15 belongs to project 4 and stays out.
    EXPECT_EQ(ids, (QVector<qint16>{0, 10, 20}));
    Store("INSERT INTO ProjectCustomer (ProjectID, CustomerID) VALUES (3, 2)");
    GetProjectCustomerIDs(3, ids);
    EXPECT_EQ(ids, (QVector<qint16>{0, 2}));
    GetProjectMeasureIDs(3, ids);
    // The fixture links measures 5 and 6 to project 3 in the working database; the store has no
    // such link, so the filler stands alone.
    EXPECT_EQ(ids, QVector<qint16>{0});
}

TEST_F(AccessorTest, WritersChangeOneColumnOfAnExistingRowOnly)
{
    SetMeasureApproachID(5, 2);
    SetMeasureTypeID(5, 9);
    SetMeasureCalcMethodID(5, 3);
    SetMeasureName(5, "Chiller 'B' ");
    EXPECT_EQ(GetMeasureApproach(5), 2);
    EXPECT_EQ(GetMeasureTypeID(5), 9);
    EXPECT_EQ(GetMeasureCalcMethodID(5), 3);
    // Quotes and the blank at the end come back as written: the name is neither trimmed nor
    // changed.
    EXPECT_EQ(GetNameByID(5, "Measure"), QStringLiteral("Chiller 'B' "));
    const int before = Count(WorkingConnection, "Measure");
    // No measure 77 exists, and the writer must not add one.
    SetMeasureName(77, "ghost");
    EXPECT_EQ(Count(WorkingConnection, "Measure"), before);

    Store("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (0, 40)");
    // The project comes first and the measure second. The link row for measure 40 already exists
    // in the store with project 0, and the call changes it to 8.
    SetMeasureProjectID(8, 40);
    EXPECT_EQ(Scalar(StoreConnection, "SELECT ProjectID FROM ProjectMeasure WHERE MeasureID=40").toInt(), 8);
}

TEST_F(AccessorTest, LightingLookups)
{
    // Lamp type 999 marks a custom lamp. It stands on the proposed side (LampTypeIDP) here, so the
    // proposed flag alone may be set.
    Work("INSERT INTO LightingDetail (ID, LineItem, LampTypeIDE, LampTypeIDP) VALUES (5, 1, 1, 999)");
    Work("INSERT INTO LightingControlDetail (ID, LineItem, LampTypeID, ControlType) VALUES (5, 2, 999, 3)");
    bool existing = false;
    bool proposed = false;
    EXPECT_TRUE(HasCustomLamp(5, 1, existing, proposed));
    EXPECT_FALSE(existing);
    EXPECT_TRUE(proposed);
    existing = true;
    EXPECT_FALSE(HasCustomLamp(5, 3, existing, proposed));
    EXPECT_TRUE(existing); // never cleared here
    EXPECT_TRUE(HasCustomControlLamp(5, 2));
    EXPECT_FALSE(HasCustomControlLamp(5, 1));
    // The line item comes first here and the ID second, the reverse of HasCustomControlLamp. The
    // swapped call below finds no row and gives 0.
    EXPECT_EQ(GetLightingControlType(2, 5), 3);
    EXPECT_EQ(GetLightingControlType(5, 2), 0);

    // A catalogue of the test's own: IDs 1-2 lamp types, 20 a tube length.
    Work("DELETE FROM LightingTableDefs");
    Work("DELETE FROM LightingTable");
    Work("DELETE FROM LightingSpaceTypes");
    Work("INSERT INTO LightingTableDefs (ID, Description) VALUES (1, 'Fluorescent T12'), (2, 'Fluorescent T8'), "
         "(20, '4 ft'), (31, 'Electronic'), (42, '2'), (50, '32')");
    Work("INSERT INTO LightingTable (ID, LampTypeID, TubeLengthID, BallastTypeID, LampsPerFixID, WattsPerLampID, "
         "WattsPerFixture) VALUES (1, 2, 20, 31, 42, 50, 59)");
    Work("INSERT INTO LightingSpaceTypes (ID, Description, Usage) VALUES (1, 'Private Office', 0.70)");
    EXPECT_EQ(GetLightingTableDefDescription(2, "LampTypeID"), QStringLiteral("Fluorescent T8"));
    // ID 20 has a description, but no LightingTable row uses it as a lamp type. The column named
    // must hold the ID before its text is given.
    EXPECT_EQ(GetLightingTableDefDescription(20, "LampTypeID"), QString());
    EXPECT_EQ(GetLightingTableDefID("4 ft", "TubeLengthID"), 20);
    EXPECT_EQ(GetLightingTableDefID("4 ft", "LampTypeID"), 0);
    EXPECT_DOUBLE_EQ(GetWattsPerFixture(2, 20, 31, 42, 50), 59.0);
    // All five IDs must match a fixture row; without a lamp type there is none, and the watts are
    // 0.
    EXPECT_DOUBLE_EQ(GetWattsPerFixture(0, 20, 31, 42, 50), 0.0);
    EXPECT_DOUBLE_EQ(GetSpaceTypeUsage(1), 0.70);
    EXPECT_DOUBLE_EQ(GetSpaceTypeUsage(0), 0.0);

    // Texts are bound, so an apostrophe is part of the text; a column other
    // than the five ID columns finds nothing instead of reaching the SQL.
    Work("INSERT INTO LightingTableDefs (ID, Description) VALUES (3, 'Owner''s lamp')");
    Work("INSERT INTO LightingTable (ID, LampTypeID, TubeLengthID, BallastTypeID, LampsPerFixID, WattsPerLampID, "
         "WattsPerFixture) VALUES (2, 3, 20, 31, 42, 50, 61)");
    EXPECT_EQ(GetLightingTableDefID("Owner's lamp", "LampTypeID"), 3);
    EXPECT_EQ(GetLightingTableDefID("lamp' OR '1'='1", "LampTypeID"), 0);
    EXPECT_EQ(GetLightingTableDefID("", "LampTypeID"), 0);
    // The column name is matched without regard to case.
    EXPECT_EQ(GetLightingTableDefID("4 ft", "tubelengthid"), 20);
    // The union would offer 20, the ID of '4 ft', so an answer of 0 shows that the text was not
    // run as SQL.
    EXPECT_EQ(GetLightingTableDefID("4 ft", "TubeLengthID FROM LightingTable UNION SELECT 20"), 0);
    EXPECT_EQ(GetLightingTableDefID("4 ft", "Generation"), 0);
    EXPECT_EQ(GetLightingTableDefDescription(3, "LampTypeID"), QStringLiteral("Owner's lamp"));
    EXPECT_EQ(GetLightingTableDefDescription(20, "ID) OR (1=1"), QString());
}

TEST_F(AccessorTest, EquipmentCodesAndDescriptions)
{
    Work("DELETE FROM HVACDescriptionCS");
    Work("INSERT INTO HVACDescriptionCS (ID, Description, EquipmentCode) VALUES (1, 'Small unit, SEER = 10', 'H1'), "
         "(2, 'Large unit, SEER = 11', 'H2')");
    // The second argument selects the description table: 2 reads HVACDescriptionCS, filled above.
    // With 1 a missing row gives the text N/A, while 4 throws instead of returning a value.
    EXPECT_EQ(GetEquipmentCode(1, 2), QStringLiteral("H1"));
    EXPECT_EQ(GetEquipmentCode(99, 1), QStringLiteral("N/A"));
    EXPECT_THROW(GetEquipmentCode(1, 4), ado::DbError);
    EXPECT_EQ(GetHVACDescriptionID("Large unit, SEER = 11"), 2);
    EXPECT_EQ(GetHVACDescriptionID("none"), 0);
    EXPECT_EQ(GetWeatherZone(1), 0);
    EXPECT_EQ(GetWeatherZone(99), -1);
    // Two meters belong to site 20, with utilities 3 and 2; the answer is a single value, that of
    // meter 1. A key with no row gives 0.
    EXPECT_EQ(LookupIntByKey("UtilityID", "Meter", 20, "SiteID"), 3);
    EXPECT_EQ(LookupIntByKey("UtilityID", "Meter", 21, "SiteID"), 0);
}

TEST_F(AccessorTest, CountsAndLinks)
{
    Work("INSERT INTO ProjectCustomer (ProjectID, CustomerID) VALUES (3, 1)");
    Work("INSERT INTO ProjectCustomer (ProjectID, CustomerID) VALUES (3, 2)");
    EXPECT_EQ(CountProjectCustomers(3), 2);
    EXPECT_EQ(CountProjectCustomers(4), 0);
    EXPECT_EQ(GetCustomerProjectID(2), 3);
    EXPECT_EQ(GetCustomerProjectID(5), -1);
    EXPECT_EQ(GetProjectSponsorID(3), 7);
    EXPECT_EQ(GetProjectUtilityID(3), 2);
    EXPECT_EQ(GetProjectSponsorID(4), -1);

    ado::Recordset rs;
    rs.Open("SELECT * FROM Measure ORDER BY ID", WorkingConnection);
    // Stepping to the second row first shows that the count covers the whole set and not just the
    // rows from the current one on.
    rs.MoveNext();
    EXPECT_EQ(CountRecords(rs), 6);
    EXPECT_EQ(rs["ID"].Value().toInt(), 5); // back on the first row
    rs.Close();
    rs.Open("SELECT * FROM Measure WHERE ID < 0", WorkingConnection);
    EXPECT_EQ(CountRecords(rs), 0);
}

} // namespace
