// The report sections of the high-efficiency motor and process drive
// measures: each year's installed template rendered for a sample measure.
#include "data/GlobalVars.h"
#include "incentives/ReportTemplate.h"

#include "TempProgramFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Runs each test once per programme year against the same rows: measure 1 is the motor measure and
// measure 2 the drive. The template comes from the year and the data from the test, so a year
// whose template lacks a field fails by itself.
class MotorReportTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        m_folder.OpenGlobals();
        SetYearValues(static_cast<qint16>(GetParam()));
        // The stored figures agree with each other, for example 72,000 - 16,000 = 56,000 kWh for
        // the drive, but the report only prints them. Motors fill ProposedHoursFL and drives
        // ProposedHours.
        Exec(
            QStringLiteral("INSERT INTO Measure (ID, Name, MeasureTypeID, CalcMethodID, ApproachID, BaselineKW, "
                           "BaselineKWh, ProposedKW, ProposedKWh, SavedKW, SavedKWh, ProposedHours, ProposedHoursFL, "
                           "Incentive) VALUES (1, 'Fan motors', 7, 2, 1, 20, 80000, 19, 76000, 1, 4000, 0, 4000, 200), "
                           "(2, 'Mixer drive', 5, 2, 1, 18, 72000, 4, 16000, 14, 56000, 4000, 0, 2800)"));
        Exec(QStringLiteral("INSERT INTO MotorDetails (ID, HP, RPM, Efficiency, Manufacturer, ModelNum, DutyCycle, "
                            "HoursPerDay, DaysPerWeek, WeeksPerYear, Load, BHP, KW) VALUES "
                            "(1, 25, 1780, 91.7, 'Acme', 'A-25', 1, 16, 5, 50, 0.8, 20, 10), "
                            "(2, 25, 1785, 94.1, 'Acme', 'P-25', 1, 16, 5, 50, 0.8, 20, 9.5), "
                            "(3, 20, 1770, 93, 'Drives & Co', 'D-20', 0.5, 16, 5, 50, 0.75, 15, 9)"));
        // DetailIDE and DetailIDP point to the existing and proposed rows of MotorDetails, 1 and
        // 2. The drive measure below has a single motor, row 3.
        Exec(QStringLiteral("INSERT INTO MotorMeasure (ID, Location, Function, Designation, QuantityE, QuantityP, "
                            "DetailIDE, DetailIDP, MeasurementID, LoadTypeE, LoadTypeP) "
                            "VALUES (1, 'Hall B', 'Supply fan', 'F-1', 2, 2, 1, 2, 1, 1, 1)"));
        Exec(QStringLiteral(
            "INSERT INTO PVSDMeasure (ID, Location, Function, Designation, Quantity, Strategy, DetailID, "
            "MeasurementID, OpPercentageIDE, OpPercentageIDP) "
            "VALUES (2, 'Line 1', 'Mixer', 'M-1', 2, 4, 3, 2, 1, 2)"));
        // Row 1 is the existing speed profile and row 2 the proposed one. Their 50 % bins, 60 and
        // 100, are the cells the drive test looks for.
        Exec(QStringLiteral("INSERT INTO OperatingPercentages (ID, \"50\", \"100\") VALUES (1, 60, 40), (2, 100, 0)"));
    }
    static void Exec(const QString& sql) { WorkingConnection->Execute(sql); }

    QString Render(const QString& name, qint16 measureID)
    {
        const QString path = m_folder.File(QStringLiteral("section.html"));
        {
            // The inner block closes and destroys the report before the file is opened for
            // reading, so the text read back is complete.
            ReportFile report(path);
            WriteTemplate(report, name, measureID);
            report.Close();
        }
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }
    static void ExpectExpanded(const QString& html)
    {
        // Markers of the template language and HTML comments must not reach the printed page; one
        // left over means a field or block was not expanded.
        EXPECT_FALSE(html.contains(QStringLiteral("**")));
        EXPECT_FALSE(html.contains(QStringLiteral("@@")));
        EXPECT_FALSE(html.contains(QStringLiteral("<!--")));
    }

    TempProgramFolder m_folder;
};

TEST_P(MotorReportTest, HighEfficiencyMotors)
{
    const QString html = Render(QStringLiteral("MSMotors.html"), 1);
    ExpectExpanded(html);
    for (const char* text : {"Fan motors", "Hall B", "Supply fan", "<td>Existing</td>", "<td>Proposed</td>",
                             "Centrif. fan", "A-25", "P-25", "91.7", "94.1", "80,000", "76,000", "4,000", "$200.00"})
        EXPECT_TRUE(html.contains(QString::fromLatin1(text))) << text;
}

TEST_P(MotorReportTest, ProcessDrives)
{
    const QString html = Render(QStringLiteral("MSPVSD.html"), 2);
    ExpectExpanded(html);
    // The ampersand in the model's maker "Drives & Co" must come out escaped, as database text
    // goes into HTML.
    for (const char* text : {"Mixer drive", "Line 1", "Centrifugal Pump with throtle valve to VSD", "Drives &amp; Co",
                             "<td>60</td>", "<td>100</td>", "72,000", "16,000", "56,000", "$2,800.00"})
        EXPECT_TRUE(html.contains(QString::fromLatin1(text))) << text;
}

// 3 years and 2 tests give 6 runs.
INSTANTIATE_TEST_SUITE_P(EachYear, MotorReportTest, ::testing::Values(2001, 2002, 2003));

} // namespace
