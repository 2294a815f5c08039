// The boiler measures in the submittal report: each application's section
// from the shipped templates, every token resolved, and the undersized
// boiler's warning under a 2003 space-heating measure.
#include "BoilerFixture.h"
#include "OldBoilerFixture.h"

#include "data/GlobalVars.h"
#include "incentives/MeasureReport.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Writes one measure's section to a temporary file and returns its text. The directory and file
// disappear when the function ends, so the text is read into a string first. A file that cannot be
// opened gives an empty string.
QString Section(qint16 measureID)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.html"));
    {
        // The inner block closes and destroys the report before the file is opened again for
        // reading.
        ReportFile report(path);
        WriteMeasureSection(report, 1, measureID);
        report.Close();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Looks for template marks left behind. An empty text passes these checks too, so the callers also
// look for expected headings and values.
void ExpectResolved(const QString& html)
{
    EXPECT_FALSE(html.contains(QStringLiteral("**"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("@@"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("<!-- LOOP"))) << html.toStdString();
}

// The three cases build on the same row, and columns a case does not name keep their earlier
// values. The space-heating case therefore takes its 2 boilers of 150,000 from the process case:
// 300,000 over 40,000 sq ft is 7.5, below 10, so the warning appears. The order of the cases
// matters.
TEST_F(BoilerTest, ReportSectionOfEach2003Application)
{
    const QString warning = QStringLiteral("WARNING: It appears that the designated boiler (300,000 Btu/hr)");
    struct Case {
        const char* name;
        const char* row;
        const char* heading;
        const char* shown;
        bool warned;
    };
    const Case cases[] = {
        {"process",
         "Application = 1, NumOfBoilerP = 2, OutputBtuP = 150000, BoilerOutTypeP = 2, "
         "BaselineTherms = 49231, SavingsTherms = 4055, Incentive = 4055",
         "Replace Process Boiler(s)", "<td>Hot Water</td>", false},
        {"economizer", "Application = 2, EnteringFlueGasTemp = 400, LeavingFlueGasTemp = 250, BaselineTherms = 104478",
         "Add Process Boiler Economizer", "<td>400</td>", false},
        {"space heating",
         "Application = 3, BuildingType = 5, Setback = 1, City = 12, BuildingConstructionYear = 1, "
         "BuildingSize = 40000",
         "Replace Space Heating Boiler(s)", "<td colspan=\"2\">Hotel/Motel</td>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRow(QString::fromLatin1(c.row), {});
        const QString html = Section(kMeasure);
        ExpectResolved(html);
        EXPECT_TRUE(html.contains(QString::fromLatin1(c.heading)));
        EXPECT_TRUE(html.contains(QString::fromLatin1(c.shown)));
        EXPECT_TRUE(html.contains(QStringLiteral("New boilers")));
        // Compared both ways: the process case has the same 300,000 total and must stay without
        // the warning.
        EXPECT_EQ(html.contains(warning), c.warned);
    }
    // The row still holds the last case, space heating, with city 12, construction year 1 and
    // setback 1.
    const QString space = Section(kMeasure);
    EXPECT_TRUE(space.contains(QStringLiteral("Sacramento")));
    EXPECT_TRUE(space.contains(QStringLiteral("Before 1978")));
    EXPECT_TRUE(space.contains(QStringLiteral("<td colspan=\"2\">Yes</td>")));
    EXPECT_TRUE(space.contains(QStringLiteral("<p align='center'><font size='2'><i>") + warning));
}

class OldBoilerReportTest : public OldBoilerTest {};

// The stored names end in a blank, which the report must trim, and one holds an ampersand, which
// must come out escaped for HTML.
TEST_F(OldBoilerReportTest, ReportSectionOfBothApplications)
{
    SetBoiler(0, QStringLiteral("Manufacturer = 'Ajax ', ControlType = 1, OutputType = 2, RatedCap = 500000, "
                                "RatedHours = 2000"));
    SetBoiler(1, QStringLiteral("Manufacturer = 'Bolt & Sons ', ControlType = 3, RatedCap = 400000"));
    Exec(QStringLiteral("UPDATE Measure SET BaselineTherm = 10000, ProposedTherm = 8000, SavedTherm = 2000 "
                        "WHERE ID = 2"));
    Exec(QStringLiteral("UPDATE BuildingDetail SET City = 12, BldgType = 1, ConditionedArea = 12000"));
    for (int application : {1, 2}) {
        SCOPED_TRACE(application);
        // The same stored data is reported under both applications, so differences in the text
        // come from the application alone. The city belongs to application 1 and the rated hours
        // column to application 2; each must be absent from the other.
        Exec(QStringLiteral("UPDATE BoilerMeasure SET Application = ?"), {application});
        const QString html = Section(kMeasure);
        ExpectResolved(html);
        EXPECT_TRUE(
            html.contains(application == 1 ? QStringLiteral("Space Heating") : QStringLiteral("Domestic Hot Water")));
        EXPECT_TRUE(html.contains(QStringLiteral("<td>Existing</td><td>Ajax</td>")));
        EXPECT_TRUE(html.contains(QStringLiteral("Bolt &amp; Sons")));
        EXPECT_TRUE(html.contains(QStringLiteral("<td>Modulating</td>")));
        EXPECT_TRUE(html.contains(QStringLiteral("500,000")));
        EXPECT_TRUE(html.contains(QStringLiteral("2,000.0")));
        EXPECT_EQ(html.contains(QStringLiteral("Sacramento")), application == 1);
        EXPECT_EQ(html.contains(QStringLiteral("Hours at Rated")), application == 2);
        // The undersized warning must not appear in these sections.
        EXPECT_FALSE(html.contains(QStringLiteral("WARNING")));
    }
}

} // namespace
