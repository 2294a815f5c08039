#pragma once
// Page tests on one open project in the working database of a programme
// year: its sponsor, sites with meters and measures written directly, and
// rate rows of the test's own.

#include "PageFixture.h"

class MeasureTest : public PageTest {
protected:
    // Opens programme year `year` with customer size `projectType`: project 1
    // "Plant Upgrade" of sponsor 1 and utility 1 in the working database.
    void OpenProject(qint16 year, qint32 projectType);
    // A site of project 1.
    void AddSite(qint16 id, const QString& name);
    // A meter of a site, numbered within it.
    void AddMeter(qint16 siteID, qint16 meterID, const QString& utilityMeterNum, qint16 utilityID = 1);
    // A measure of project 1 with its common data; every other column 0 or blank.
    void AddMeasure(qint16 id, const QString& name, qint16 typeID, qint16 methodID, qint16 approachID = 1,
                    qint16 siteID = 0);
    // Replaces the EndUseType rows by the test's own: end use e (1-4) has
    // rate e/10 + c/100 in column c of Incentive (1), IncentiveCalc (2),
    // IncentiveL (3), IncentiveCalcL (4), and demand rates 200 + e*10 (small)
    // and 300 + e*10 (large).
    void UseTestRates();
    static double TestRate(int endUse, int column) { return endUse / 10.0 + column / 100.0; }
    // The rates table as the schema declares it (in place of a view or a
    // table a test broke), with the test's rates.
    void RestoreRateTable();
};
