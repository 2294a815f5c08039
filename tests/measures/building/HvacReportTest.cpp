// The report sections of the cooling-unit and supply-fan drive measures, as
// installed in each programme year's template folder, rendered through the
// report writer for a measure of each kind and each method.
#include "data/GlobalVars.h"
#include "incentives/MeasureReport.h"
#include "incentives/ReportTemplate.h"

#include "HvacMeasureFixture.h"

#include "stages/StageProjectPage.h"

#include <QFile>
#include <QLabel>
#include <QTableWidget>

#include <algorithm>

namespace {

// FillMeasures updates the rows that UseYear inserted and adds measure 12, so it runs once after
// each opening of a year. Render then sends one template through the report writer to a file and
// returns the text, which ExpectAll searches.
class HvacReportTest : public HvacMeasureTest {
protected:
    // The measures' rows: ten 5-ton units at EER 10, integrated economizer
    // new, none existing; three motors; stored savings; and a reference-table
    // measure (12) of each kind with one line item.
    void FillMeasures()
    {
        // The ampersand in the manufacturer's name makes the templates show their escaping, as the
        // tests look for "Cool &amp; Co". The search is for contained text, so it passes with or
        // without the trailing blank.
        Exec(QStringLiteral("UPDATE HVACDetail SET Manufacturer = 'Cool & Co ', ModelNum = 'RT-5 ', RatedCap = 5, "
                            "NumUnits = 10, Efficiency = 10, EffType = 2, UnitType = 1, Modulating = 0, "
                            "EconoCycExist = 3, EconoCycNew = 1 WHERE ID = 40"));
        Exec(QStringLiteral("UPDATE VSDMeasure SET Manufacturer = 'Drives Inc ', NumMotors = 3 WHERE ID = 11"));
        // Both measures get the same figures, several of them chosen to show formatting: 12.34
        // must print as 12.3 and 20000 as 20,000.
        Exec(QStringLiteral("UPDATE Measure SET BaselineKW = 12.34, BaselineKWh = 20000, ProposedKW = 10.3, "
                            "ProposedKWh = 15000, SavedKW = 2.04, SavedKWh = 5000, ProposedHours = 2100, "
                            "ProposedHoursFL = 1750, BaselineHours = 2300, Incentive = 400 WHERE ID IN (10, 11)"));
        Exec(QStringLiteral("DELETE FROM HVACDescriptionCS"));
        Exec(QStringLiteral("INSERT INTO HVACDescriptionCS (ID, Description, EquipmentCode) VALUES "
                            "(1, 'Packaged unit < 65,000 Btu/h', 'H1'), (2, 'High-efficiency packaged unit', 'H2')"));
        Exec(QStringLiteral(
            "INSERT INTO Measure (ID, Name, MeasureTypeID, CalcMethodID) VALUES (12, 'Table units', 2, 1)"));
        Exec(QStringLiteral("INSERT INTO CalcMeasure (ID, BuildingType, City, MeasureTypeID) VALUES (12, 0, 900, 2)"));
        // Without a column list the values go in by position. The tests look for 1.25 as 1.250,
        // 0.95 as 0.950, and the descriptions numbered 1 and 2.
        Exec(QStringLiteral("INSERT INTO CalcDetail VALUES (12, 1, 1, 4, 1.25, 2, 4, 0.95)"));
    }
    // The lines the named template writes for a measure.
    QString Render(const QString& name, qint16 measureID)
    {
        const QString path = m_folder.File(QStringLiteral("section.html"));
        {
            // The inner block closes and destroys the writer before the file is read back, so the
            // text is complete on disk.
            ReportFile report(path);
            WriteTemplate(report, name, measureID);
            report.Close();
        }
        QFile file(path);
        // An ASSERT can't be used in a function that returns a value. If the file doesn't open,
        // the text comes back empty and the callers' searches fail too.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }
    static void ExpectAll(const QString& text, const QStringList& parts)
    {
        // Each part is sought on its own, so their order isn't checked. Parts written with angle
        // brackets must fill a whole element: ">10<" doesn't match 100 or 10.0.
        for (const QString& part : parts)
            EXPECT_TRUE(text.contains(part)) << part.toStdString();
        // Every token was resolved; nothing of the page around the section.
        EXPECT_FALSE(text.contains(QStringLiteral("**")));
        EXPECT_FALSE(text.contains(QStringLiteral("@@")));
        EXPECT_FALSE(text.contains(QStringLiteral("<!--")));
        EXPECT_FALSE(text.contains(QStringLiteral("<body")));
    }
};

TEST_F(HvacReportTest, SectionsRenderInEveryYear)
{
    // 2003 has to come first, because SetUp has already opened it and the loop skips UseYear for
    // it. Placed later, its pass would run on the project of the year before it in the list.
    for (qint16 year : {2003, 2001, 2002}) {
        SCOPED_TRACE(year);
        if (year != 2003)
            UseYear(year);
        FillMeasures();
        const QString cooling = Render(QStringLiteral("MSHVAC.html"), 10);
        // The figures follow from the rows: 10 units of 5 tons give 50.0, and 1,000 square feet
        // scaled to the description gives 4,000. The 2,346.4 agrees with five days of 9 hours, 45
        // a week, times 365 / 7. Only the 2001 template has the title without "AC&R".
        ExpectAll(cooling,
                  {year == 2001 ? QStringLiteral("HVAC Cooling Units") : QStringLiteral("AC&amp;R Cooling Units"),
                   QStringLiteral("Rooftop units"),
                   QStringLiteral("Main Plant"),
                   QStringLiteral("Estimation Software"),
                   QStringLiteral("Cool &amp; Co"),
                   QStringLiteral(">10<"),
                   QStringLiteral(">50.0<"),
                   QStringLiteral("Packaged DX Unit"),
                   QStringLiteral("10.0 EER"),
                   QStringLiteral("On/Off"),
                   QStringLiteral(">None<"),
                   QStringLiteral(">Compressor runs with Economizer<"),
                   QStringLiteral("Test Box"),
                   QStringLiteral("Test City"),
                   QStringLiteral(">4,000<"),
                   QStringLiteral(">Friday<"),
                   QStringLiteral(">8:00<"),
                   QStringLiteral(">17:00<"),
                   QStringLiteral("2,346.4"),
                   QStringLiteral(">12.3<"),
                   QStringLiteral(">20,000<"),
                   QStringLiteral(">5,000<"),
                   QStringLiteral(">1,750<"),
                   QStringLiteral("$400.00")});
        // The two days with hours 0 to 0 must still have their rows.
        EXPECT_EQ(cooling.count(QStringLiteral("<tr><td><font size=\"2\">")), 7) << "one row per day";

        const QString drive = Render(QStringLiteral("MSVSD.html"), 11);
        // The motor row is per motor and the report shows the total for three: 3 x 7.46 kW gives
        // 22.4 and 3 x 10 BHP gives 30.0. The load 0.853 prints as a percentage.
        ExpectAll(drive, {QStringLiteral("HVAC VSD Supply Fan"), QStringLiteral("Drives Inc"), QStringLiteral(">3<"),
                          QStringLiteral("85.3%"), QStringLiteral(">22.4<"), QStringLiteral(">30.0<"),
                          QStringLiteral(">2,100<"), QStringLiteral("$400.00")});

        const QString table = Render(QStringLiteral("CSHVAC.html"), 12);
        ExpectAll(table,
                  {QStringLiteral("Reference Tables"), QStringLiteral("Table units"),
                   QStringLiteral("Packaged unit &lt; 65,000 Btu/h"), QStringLiteral("High-efficiency packaged unit"),
                   QStringLiteral(">1.250<"), QStringLiteral(">0.950<"), QStringLiteral("Test City")});
        // Measure 12 is a cooling-unit measure, but Render names the template directly, so the
        // same row can serve the fan-drive table as well.
        const QString vsdTable = Render(QStringLiteral("CSVSD.html"), 12);
        ExpectAll(vsdTable, {QStringLiteral("HVAC VSD Supply Fan - Reference Tables"), QStringLiteral(">4<")});
    }
}

// A measure whose proposed equipment uses more shows on its results sheet the
// negative figures it stores, and its report section and the installation
// incentive page show the same: 39.0 kW against 40.1 kW saves -1.1 kW.
TEST_F(HvacReportTest, NegativeSavingsAreShownStoredPrintedAndTotalledAlike)
{
    // The engine must be registered before the results sheets are loaded and run their
    // calculation.
    RegisterEngine(FAKE_ENGINE_LIBRARY);
    FillMeasures();
    // With 0.08 per kWh for both measure types, a saving of -1,000 kWh gives an incentive of
    // -$80.00.
    Exec(QStringLiteral("UPDATE EndUseType SET IncentiveCalc = 0.08 WHERE ID IN (2, 4)"));
    // The first five values are the baseline and the last five the proposed equipment: 39.0 -
    // 40.09 = -1.09 kW and 20000 - 21000 = -1000 kWh.
    const CALC_RESULTS worse{39.0, 20000, 0, 2000, 1500, 40.09, 21000, 0, 1900, 1400};
    m_setResults(&worse);
    const struct {
        const char* results;
        qint16 measure;
        const char* section;
        int installRow; // the measure's row on the installation incentive page
    } cases[] = {
        {"frmHVACClgUnit2", 10, "MSHVAC.html", 1},
        {"frmHvacVSD2", 11, "MSVSD.html", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.results);
        Page* page = Load(QLatin1String(c.results));
        page->show();
        // Opening the sheet is enough to calculate and store: the database is read below with no
        // further action on the page. FillMeasures left savings of 2.04 kW, 5000 kWh and $400
        // there, so the negative figures can only come from this run.
        page->DoFormDisplay(1, 1, 3, c.measure);
        QStringList shown;
        for (const char* name : {"lblSaveKW", "lblSaveKWh", "lblIncentive"})
            shown << Find<QLabel>(page, QLatin1String(name))->text();
        EXPECT_EQ(shown, (QStringList{QStringLiteral("-1.1"), QStringLiteral("-1,000"), QStringLiteral("-$80.00")}));
        // Compared with a tolerance because 39.0 - 40.09 has no exact binary value. The sheet
        // rounds it to -1.1 while the table keeps -1.09.
        EXPECT_NEAR(Stored(c.measure, "SavedKW"), -1.09, 1e-9);
        EXPECT_EQ(Stored(c.measure, "SavedKWh"), -1000);
        EXPECT_EQ(Stored(c.measure, "Incentive"), -80);
        UnloadForm(page);
        ProcessEvents();

        const QString section = Render(QLatin1String(c.section), c.measure);
        // The report is searched for the very texts read from the sheet, so a difference in
        // rounding or in the place of the minus sign fails here.
        for (const QString& figure : shown)
            EXPECT_TRUE(section.contains(QLatin1Char('>') + figure + QLatin1Char('<'))) << figure.toStdString();

        Page* install = Load(QStringLiteral("frmInstallReport"));
        // The page is told its project before LoadData fills the grid from it.
        SetStageProjectID(install, 1);
        install->LoadData();
        auto* grid = Find<QTableWidget>(install, QStringLiteral("grdCalc"));
        // Only this measure's row is checked, as in the first pass measure 11 still has its $400
        // from FillMeasures.
        EXPECT_EQ(grid->item(c.installRow, 4)->text(), QStringLiteral("-$80.00"));
        UnloadForm(install);
        ProcessEvents();
    }
}

// In the project report each measure's section takes its template by type and method.
TEST_F(HvacReportTest, MeasureSectionsOfTheProjectReportUseTheseTemplates)
{
    FillMeasures();
    Exec(QStringLiteral("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (1, 12)"));
    // Measure 13 completes the set: cooling units and fan drive, each once by estimation software
    // (10, 11) and once by reference tables (12, 13).
    Exec(
        QStringLiteral("INSERT INTO Measure (ID, Name, MeasureTypeID, CalcMethodID) VALUES (13, 'Table drive', 3, 1)"));
    Exec(QStringLiteral("INSERT INTO CalcMeasure (ID, BuildingType, City, MeasureTypeID) VALUES (13, 0, 900, 3)"));
    const QString path = m_folder.File(QStringLiteral("sections.html"));
    {
        ReportFile report(path);
        // The section number is the measure ID less 9, so measures 10 to 13 become sections 1 to
        // 4, and the last one must carry the heading "MEASURE #4".
        for (qint16 measure : {10, 11, 12, 13})
            WriteMeasureSection(report, static_cast<qint16>(measure - 9), measure);
        report.Close();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const QStringList titles = {QStringLiteral("AC&amp;R Cooling Units - Estimation Software"),
                                QStringLiteral("HVAC VSD Supply Fan - Estimation Software"),
                                QStringLiteral("AC&amp;R Cooling Units - Reference Tables"),
                                QStringLiteral("HVAC VSD Supply Fan - Reference Tables")};
    qsizetype at = 0;
    for (const QString& title : titles) {
        // Each search starts where the last title was found, so the titles must appear in the
        // order the sections were written. A missing title gives -1, which is below any start
        // position and fails the check.
        const qsizetype found = text.indexOf(title, at);
        EXPECT_GE(found, at) << title.toStdString();
        // After a missing title the position stays where it was, so the remaining titles are still
        // searched from a valid place.
        at = std::max(at, found);
    }
    EXPECT_TRUE(text.contains(QStringLiteral("MEASURE #4 SUMMARY INFORMATION")));
}

} // namespace
