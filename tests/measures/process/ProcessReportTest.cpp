// The report sections of the compressed-air and dairy pump measures: each
// year's installed template rendered for a sample measure.
#include "data/GlobalVars.h"
#include "incentives/ReportTemplate.h"

#include "TempProgramFolder.h"

#include <QFile>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

// Renders the section templates for compressors, dairy pumps and injection molders from sample
// rows, once for each program year given as the parameter. SetUp opens a temporary program folder,
// selects the year and inserts the rows; Render writes one section to a file and returns its text.
// The tests then check that no template marks remain and that codes, names and numbers appear in
// their printed form. Nothing is calculated beforehand: the results in Measure are inserted as
// fixed values.
class ProcessReportTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        m_folder.OpenGlobals();
        // The year has to be set before rendering, because it decides which installed template is
        // used.
        SetYearValues(static_cast<qint16>(GetParam()));
        // The angle brackets in the first name are deliberate: the section must print them
        // escaped.
        Exec(
            QStringLiteral("INSERT INTO Measure (ID, Name, MeasureTypeID, CalcMethodID, ApproachID, BaselineKW, "
                           "BaselineKWh, ProposedKW, ProposedKWh, SavedKW, SavedKWh, BaselineHours, ProposedHours, "
                           "Incentive) VALUES (1, 'Plant <air>', 8, 2, 1, 101.53, 889402.8, 59.64, 522439, 41.89, "
                           "366963.8, 8760, 8760, 29357.1), (2, 'Shift air', 8, 1, 1, 150, 600000, 120, 480000, 30, "
                           "120000, 4000, 4000, 6000), (3, 'Vacuum pump', 10, 2, 1, 12.0752, 52889.4, 5.9582, 26096.8, "
                           "6.117, 26792.6, 4380, 4380, 2679.26)"));
        Exec(
            QStringLiteral("INSERT INTO AirCompressorMeasure (ID, NumUnits, Description, CompManuf, CompModel, "
                           "CompType, CompControl, CompStorage, CompPressure, OpPressure, CompAirFlow, CompBHP, "
                           "MotorManuf, MotorModel, MotorHP, MotorRPM, MotorServFactor, MotorEncl, MotorNomEff, "
                           "OpHoursID, NumShifts) VALUES (1, 1, 'Plant air ', 'Acme ', 'R-100 ', 1, 4, 5000, 125, 110, "
                           "500, 100, 'Motors Inc ', 'M7 ', 100, 1800, 1.15, 1, 95, 1, 0), "
                           "(2, 3, ' ', ' ', ' ', 4, 4, 0, 0, 100, 0, 0, ' ', ' ', 30, 0, 0, 0, 0, 2, 10)"));
        // Real month lengths in hours, 8,760 in total. February's 672 occurs only once, which
        // makes it a good value to look for in the output.
        Exec(QStringLiteral("INSERT INTO HoursPerMonth (ID, January, February, March, April, May, June, July, August, "
                            "September, October, November, December) "
                            "VALUES (1, 744, 672, 744, 720, 744, 720, 744, 744, 720, 744, 720, 744)"));
        Exec(
            QStringLiteral("INSERT INTO DairyPumpMeasure (ID, Location, OpHoursPerDayE, PrimPumpSizeE, "
                           "PrimTypeofMotorE, AddPumpSizeE, AddPumpNumE, OpHoursPerDayP, PrimPumpSizeP, "
                           "PrimASDInstalledP, PrimTypeofMotorP, AddTypeofServiceP, VacuumTypeE, VacuumTypeP, "
                           "Description, MilkingReductionkW, WashReductionkW) VALUES (3, 'Barn 2', 12, 8, 1, 5, 2, 12, "
                           "7, 1, 2, 3, 1, 4, 'Milking parlour', 6.117, 4.8733)"));
    }
    static void Exec(const QString& sql) { WorkingConnection->Execute(sql); }

    QString Render(const QString& name, qint16 measureID)
    {
        // Each call writes to the same file name, so the text must be read before the next section
        // is rendered.
        const QString path = m_folder.File(QStringLiteral("section.html"));
        {
            ReportFile report(path);
            WriteTemplate(report, name, measureID);
            report.Close();
        }
        QFile file(path);
        // EXPECT and not ASSERT, because the ASSERT macros of GoogleTest can only be used in
        // functions that return void.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }
    // Looks for leftovers of the template language: a field or block that was not replaced would
    // leave its ** or @@ marks, or an HTML comment, in the page.
    static void ExpectExpanded(const QString& html)
    {
        EXPECT_FALSE(html.contains(QStringLiteral("**")));
        EXPECT_FALSE(html.contains(QStringLiteral("@@")));
        EXPECT_FALSE(html.contains(QStringLiteral("<!--")));
    }

    TempProgramFolder m_folder;
};

TEST_P(ProcessReportTest, EstimationSoftwareAirCompressor)
{
    const QString html = Render(QStringLiteral("MSAirComp.html"), 1);
    ExpectExpanded(html);
    // Codes must come out as words: type 1, control 4 and enclosure 1 print as the three
    // descriptions here. Figures are rounded, 889402.8 to 889,403 and 101.53 to 101.5.
    for (const char* text :
         {"Plant &lt;air&gt;", "Acme", "R-100", "Rotary Screw, Lubricant-Injected, Single-Stage", "Load/Unload",
          "TEFC / TXPL", "<td>125</td>", "<td>110</td>", "<td>672</td>", "101.5", "889,403", "366,964", "$29,357.10"})
        EXPECT_TRUE(html.contains(QString::fromLatin1(text))) << text;
}

TEST_P(ProcessReportTest, ReferenceTableAirCompressor)
{
    const QString html = Render(QStringLiteral("CSAirComp.html"), 2);
    ExpectExpanded(html);
    // The 4,290 hours come from the 10 shifts, not from the 4,000 hours stored in Measure. This
    // section prints energy with one decimal, unlike the one above.
    for (const char* text : {"Shift air", "Reciprocating, Single-Acting", "Load/Unload", "<td>30</td>", "<td>10</td>",
                             "4,290", "600,000.0", "120,000.0", "$6,000.00"})
        EXPECT_TRUE(html.contains(QString::fromLatin1(text))) << text;
}

TEST_P(ProcessReportTest, DairyPumps)
{
    const QString html = Render(QStringLiteral("MSDairyPump.html"), 3);
    ExpectExpanded(html);
    // Pump sizes are stored as codes: 8 prints as 10 and 7 as 7.5. The two kW reductions are
    // rounded, 6.117 to 6.1 and 4.8733 to 4.9.
    for (const char* text : {"Vacuum pump", "Barn 2", "Milking parlour", "<td>10</td>", "<td>7.5</td>", "NEPA Motor",
                             "Premium Motor", "Turbine", "Vane", "<td>Yes</td>", "Replace with a premium motor", "6.1",
                             "4.9", "52,889", "26,793", "$2,679.26"})
        EXPECT_TRUE(html.contains(QString::fromLatin1(text))) << text;
}

// The injection molder's annual hours print as hours, not as a time of day.
TEST_P(ProcessReportTest, InjectionMolderHoursAreHours)
{
    // A Measure row alone is enough for the hours, so no molder row is added.
    Exec(QStringLiteral("INSERT INTO Measure (ID, Name, MeasureTypeID, CalcMethodID, ApproachID, BaselineHours, "
                        "ProposedHours) VALUES (4, 'Press line', 6, 2, 1, 6000, 5500.5)"));
    const QString html = Render(QStringLiteral("MSInjMold.html"), 4);
    ExpectExpanded(html);
    EXPECT_TRUE(html.contains(QStringLiteral(">6,000<"))) << html.toStdString();
    // 5500.5 rounds up to 5,501. The angle brackets make sure that the number fills its whole
    // element.
    EXPECT_TRUE(html.contains(QStringLiteral(">5,501<")));
    EXPECT_FALSE(html.contains(QStringLiteral(":00")));
}

// Runs each test above once per year, so a template that differs in one year fails under that
// year's name.
INSTANTIATE_TEST_SUITE_P(EachYear, ProcessReportTest, ::testing::Values(2001, 2002, 2003));

} // namespace
