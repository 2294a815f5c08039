/*
 * Fills an opened programme year with the few rows a page test needs, by plain SQL through Exec on
 * the working database. OpenProject comes first: it sets the globals and inserts project 1, to
 * which the sites and measures added later are linked by that fixed ID. The rate table is
 * separate: UseTestRates replaces its rows, and RestoreRateTable rebuilds the table before filling
 * it the same way.
 */
#include "MeasureFixture.h"

#include "data/GlobalVars.h"

void MeasureTest::OpenProject(qint16 year, qint32 projectType)
{
    SetYearValues(year);
    ProjectType = projectType;
    AppMode = 2;
    EntryMethod = 2;
    ExpressEditActive = false;
    SubmittalLevel = 2;
    Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (1, 'Coastal Energy Services')"));
    Exec(QStringLiteral(
             "INSERT INTO Project (ID, Name, SponsorID, UtilityID, Type) VALUES (1, 'Plant Upgrade', 1, 1, ?)"),
         {projectType});
    DataChanged = false;
}

void MeasureTest::AddSite(qint16 id, const QString& name)
{
    Exec(QStringLiteral("INSERT INTO Site (ID, Name) VALUES (?, ?)"), {id, name});
    Exec(QStringLiteral("INSERT INTO ProjectSite (ProjectID, SiteID) VALUES (1, ?)"), {id});
}

void MeasureTest::AddMeter(qint16 siteID, qint16 meterID, const QString& utilityMeterNum, qint16 utilityID)
{
    Exec(QStringLiteral("INSERT INTO Meter (ID, SiteID, UtilityID, UtilityMeterNum) VALUES (?, ?, ?, ?)"),
         {meterID, siteID, utilityID, utilityMeterNum});
}

void MeasureTest::AddMeasure(qint16 id, const QString& name, qint16 typeID, qint16 methodID, qint16 approachID,
                             qint16 siteID)
{
    // The values are bound in column order, approach before calculation method, while the
    // parameters of this method name the method first.
    Exec(QStringLiteral("INSERT INTO Measure (ID, Name, SiteID, MeterID, MeasureTypeID, ApproachID, CalcMethodID, "
                        "Cost, Life, Description, MissingData) VALUES (?, ?, ?, 0, ?, ?, ?, 0, 0, ' ', ' ')"),
         {id, name, siteID, typeID, approachID, methodID});
    Exec(QStringLiteral("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (1, ?)"), {id});
}

void MeasureTest::UseTestRates()
{
    Exec(QStringLiteral("DELETE FROM EndUseType"));
    // The empty first name keeps the index equal to the end use's ID, which starts at 1. End use
    // 2, for example, becomes "Cooling" with rates 0.21, 0.22, 0.23 and 0.24 and demand rates 220
    // and 320.
    const char* names[] = {"", "Lighting", "Cooling", "Gas", "Other"};
    for (int e = 1; e <= 4; ++e) {
        Exec(QStringLiteral("INSERT INTO EndUseType (ID, Description, Incentive, IncentiveCalc, IncentiveL, "
                            "IncentiveCalcL, DemandIncentive, DemandIncentiveL) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {e, QString::fromLatin1(names[e]), TestRate(e, 1), TestRate(e, 2), TestRate(e, 3), TestRate(e, 4),
              200 + e * 10, 300 + e * 10});
    }
}

void MeasureTest::RestoreRateTable()
{
    // SQLite refuses DROP TABLE on a view and DROP VIEW on a table, so the kind is looked up
    // first. With no such object the text is empty and nothing is dropped.
    const QString kind = Value(QStringLiteral("SELECT type FROM sqlite_master WHERE name = 'EndUseType'")).toString();
    if (kind == QLatin1String("view"))
        Exec(QStringLiteral("DROP VIEW EndUseType"));
    else if (kind == QLatin1String("table"))
        Exec(QStringLiteral("DROP TABLE EndUseType"));
    // As the shipped schema declares it.
    Exec(QStringLiteral("CREATE TABLE EndUseType (ID SHORT PRIMARY KEY, Description TEXT(50) COLLATE NOCASE, "
                        "Incentive DOUBLE, IncentiveCalc DOUBLE, IncentiveL DOUBLE, IncentiveCalcL DOUBLE, "
                        "DemandIncentive DOUBLE, DemandIncentiveL DOUBLE)"));
    UseTestRates();
}
