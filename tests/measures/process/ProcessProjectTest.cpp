// Compressed-air and dairy pump measures in a project: recalculated unseen
// before a submittal, and written into the report by their sections.
#include "PageFixture.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/GenMeasureFuncs.h"
#include "incentives/MeasureReport.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"

#include <QFile>

namespace {

// Recalculates a project of four measures in one call and then writes the successful ones into a
// report file. SetUp prepares three measures that can be calculated and a fourth that must fail,
// and gives them all marker results beforehand. The test follows the data from the measure tables
// through the results sheets into Measure, and from there into the HTML. The recalculation has to
// come first, because the report is meant to print its results.
class ProcessProjectTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        SetYearValues(2003);
        EntryMethod = 2;
        SubmittalLevel = 2;
        Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (1, 'Sponsor')"));
        Exec(QStringLiteral("INSERT INTO Project (ID, Name, SponsorID) VALUES (1, 'Plant', 1)"));
        Exec(QStringLiteral(
            "INSERT INTO Measure (ID, Name, MeasureTypeID, CalcMethodID, ApproachID, SiteID, MissingData) "
            "VALUES (1, 'Plant air', 8, 2, 1, 0, ''), (2, 'Shift air', 8, 1, 1, 0, ''), "
            "(3, 'Vacuum pump', 10, 2, 1, 0, ''), (4, 'Low pressure air', 8, 2, 1, 0, '')"));
        Exec(QStringLiteral("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (1, 1), (1, 2), (1, 3), (1, 4)"));
        for (qint16 id : {1, 4})
            ASSERT_EQ(EnsureAirCompMeasure(id, 2), id);
        // The second argument matches the CalcMethodID inserted above: 1 for measure 2, 2 for
        // measures 1 and 4.
        ASSERT_EQ(EnsureAirCompMeasure(2, 1), 2);
        ASSERT_EQ(EnsureDairyPumpMeasure(3), 3);
        // Against the shipped types, library, EPACT table and reference tables.
        Exec(QStringLiteral(
            "UPDATE AirCompressorMeasure SET NumUnits = 1, CompType = 1, CompControl = 4, "
            "CompPressure = 125, OpPressure = 110, CompAirFlow = 400, CompBHP = 80, MotorHP = 100, "
            "MotorRPM = 1800, MotorServFactor = 1.15, MotorEncl = 1, MotorNomEff = 95.4 WHERE ID IN (1, 4)"));
        // Measures 1 and 4 differ only in this pressure, so the failure of measure 4 can have no
        // other cause in the compressor data.
        Exec(QStringLiteral("UPDATE AirCompressorMeasure SET OpPressure = 90 WHERE ID = 4"));
        // Twelve months of 500 hours make the 6,000 baseline hours expected for measure 1. Measure
        // 2 gets no such row; its hours follow from its shifts.
        for (qint16 id : {1, 4})
            Exec(QStringLiteral("INSERT INTO HoursPerMonth (ID, January, February, March, April, May, June, July, "
                                "August, September, October, November, December) "
                                "VALUES (?, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500)"),
                 {id});
        Exec(
            QStringLiteral("UPDATE AirCompressorMeasure SET NumUnits = 2, CompType = 4, CompControl = 4, MotorHP = 30, "
                           "OpPressure = 100, NumShifts = 10 WHERE ID = 2"));
        Exec(QStringLiteral("UPDATE DairyPumpMeasure SET OpHoursPerDayE = 20, OpHoursPerDayP = 20, PrimPumpSizeE = 10, "
                            "PrimTypeofMotorE = 2, VacuumTypeE = 2, PrimPumpSizeP = 10, PrimTypeofMotorP = 2, "
                            "VacuumTypeP = 3 WHERE ID = 3"));
        // Markers: a measure that still shows 11 after the run was not stored again, which
        // separates the failed one from the others.
        Exec(QStringLiteral("UPDATE Measure SET SavedKWh = 11, Incentive = 22"));
        DataChanged = false;
    }
    static double Stored(const char* column, qint16 id)
    {
        return Value(QStringLiteral("SELECT ") + QString::fromLatin1(column)
                         + QStringLiteral(" FROM Measure WHERE ID = ?"),
                     {id})
            .toDouble();
    }
};

TEST_F(ProcessProjectTest, RecalculatedUnseenAndWrittenIntoTheReport)
{
    // One failing measure does not stop the run; it comes back in the list with its reason while
    // the others are stored.
    const QList<MeasureNotRecalculated> failed = RecalcProjectMeasures(1);
    // Lets the sheets used by the run finish unloading before the test checks that none is left.
    ProcessEvents();
    // The measure whose operating pressure lies below the library's lowest rating is reported.
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0].measureID, 4);
    EXPECT_TRUE(failed[0].reason.contains(QStringLiteral("compressor library")));
    // A failed measure keeps its previous results, and its missing data names the sheet where the
    // calculation stopped.
    EXPECT_EQ(Stored("SavedKWh", 4), 11.0);
    EXPECT_TRUE(GetMissingData(4, 5).contains(QStringLiteral("frmCMAirComp3,")));
    for (qint16 id : {1, 2, 3}) {
        EXPECT_NE(Stored("SavedKWh", id), 11.0) << id;
        EXPECT_GT(Stored("BaselineKWh", id), 0.0) << id;
    }
    EXPECT_EQ(Stored("BaselineHours", 1), 6000.0);
    // NumShifts = 10 gives 4,290 hours here.
    EXPECT_EQ(Stored("BaselineHours", 2), 4290.0);
    // 20 hours a day x 365 days = 7,300 hours.
    EXPECT_EQ(Stored("BaselineHours", 3), 7300.0);
    for (const char* form : {"frmCMAirComp3", "frmCSAirComp2", "frmCSDairyPumps2"})
        EXPECT_EQ(FindLoadedForm(QString::fromLatin1(form)), nullptr) << form;
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());

    const QString path = m_folder.File(QStringLiteral("report.html"));
    {
        ReportFile report(path);
        for (qint16 id : {1, 2, 3})
            WriteMeasureSection(report, id, id);
        // Closed before the file is opened again for reading, so that the whole report is on disk.
        report.Close();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    // The calculation method picks the heading: 2 prints Estimation Software, 1 Reference Tables.
    // The last entry is a figure, so results must reach the report as well as headings.
    for (const char* heading :
         {"Air Compressor (Estimation Software): Plant air", "Air Compressor (Reference Tables): Shift air",
          "Dairy Vacuum Pumps: Vacuum pump", "105,360"})
        EXPECT_TRUE(html.contains(QString::fromLatin1(heading))) << heading;
}

} // namespace
