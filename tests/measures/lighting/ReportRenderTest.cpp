// The lighting measures' report templates rendered by the report writer for
// sample measures of each kind: the head and tail sections of a retrofit and
// a controls measure, and the reference-table section.
#include "data/GlobalVars.h"
#include "incentives/MeasureReport.h"
#include "incentives/ReportTemplate.h"

#include "LightingFixture.h"

#include <QFile>

namespace {

// Renders the lighting report templates to HTML and searches the text for expected values. SetUp
// gives one retrofit and one controls measure a full set of stored results and one line item each.
// The tests then go through Render for a template by name, or through RenderWith for the line-item
// table writer; both write one temporary file and read it back as UTF-8. Values are matched
// anywhere in the text, so a match proves presence and not position.
class ReportRenderTest : public LightingTest {
protected:
    void SetUp() override
    {
        LightingTest::SetUp();
        // The totals agree with the line item below: 40 fixtures x 82 W = 3.28 kW, over 4000 h
        // 13120 kWh; 40 x 59 W = 2.36 kW and 9440 kWh. The 3680 kWh saved at $0.08 give 294.4. The
        // ampersand in the description is there to show the HTML escaping.
        Exec(QStringLiteral("UPDATE Measure SET ApproachID = 1, Description = 'Relamp & rewire', BaselineKW = 3.28, "
                            "BaselineKWh = 13120, BaselineHours = 4000, ProposedKW = 2.36, ProposedKWh = 9440, "
                            "ProposedHours = 4000, SavedKW = 0.92, SavedKWh = 3680, Incentive = 294.4 WHERE ID = ?"),
             {kRetrofit});
        Exec(QStringLiteral("INSERT INTO LightingDetail (ID, LineItem, MeasureType, AreaDescription, UsageGroup, "
                            "NumFixturesE, LampTypeIDE, LampLengthIDE, BallastTypeIDE, LampsPerFixIDE, "
                            "WattsPerLampIDE, WattsPerFixE, OpHoursE, NumFixturesP, LampTypeIDP, LampLengthIDP, "
                            "BallastTypeIDP, LampsPerFixIDP, WattsPerLampIDP, WattsPerFixP, OpHoursP) "
                            "VALUES (?, 1, 1, 'Aisle 1 ', 'Stores ', 40, 1, 20, 30, 42, 51, 82, 4000, "
                            "40, 2, 20, 31, 42, 50, 59, 4000)"),
             {kRetrofit});
        // Controls change only the hours, so both sides keep 10 x 60 W = 0.6 kW and SavedKW is 0.
        // The kWh fall from 0.6 x 3000 = 1800 to 0.6 x 1800 = 1080.
        Exec(QStringLiteral("UPDATE Measure SET ApproachID = 2, BaselineKW = 0.6, BaselineKWh = 1800, "
                            "BaselineHours = 3000, ProposedKW = 0.6, ProposedKWh = 1080, ProposedHours = 1800, "
                            "SavedKW = 0, SavedKWh = 720, Incentive = 57.6 WHERE ID = ?"),
             {kControls});
        Exec(QStringLiteral("INSERT INTO LightingControlDetail (ID, LineItem, ControlType, AreaDescription, "
                            "UsageGroup, NumFixtures, LampTypeID, LampLengthID, BallastTypeID, LampsPerFixID, "
                            "WattsPerLampID, WattsPerFix, OpHoursE, OpHoursP, SpaceTypeID) "
                            "VALUES (?, 1, 3, 'Back store ', 'Retail ', 10, 3, 22, 32, 41, 53, 60, 3000, 1800, 1)"),
             {kControls});
    }
    // The text one template writes for a record.
    QString Render(const QString& name, qint16 recordID)
    {
        return RenderWith([&](ReportFile& report) { WriteTemplate(report, name, recordID); });
    }
    // Takes any callable that accepts a ReportFile reference, so template and table output share
    // the same write and read steps.
    template <class Write>
    QString RenderWith(Write write)
    {
        const QString path = m_folder.File(QStringLiteral("rendered.html"));
        {
            // The inner block closes and destroys the report before the file is opened for
            // reading, so no output is still buffered.
            ReportFile report(path);
            write(report);
            report.Close();
        }
        QFile file(path);
        // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a
        // value. If the file does not open the text is empty and the searches for shown values
        // fail too.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }
};

struct RenderCase {
    const char* name;
    qint16 measure;
    // Substrings as the page prints them, so already escaped and formatted: 13120 is looked for as
    // "13,120" and 294.4 as "$294.40".
    QStringList shown;
};

TEST_F(ReportRenderTest, EachTemplateRendersItsSampleMeasure)
{
    // A lighting measure by the reference tables.
    Exec(QStringLiteral("INSERT INTO Measure (ID, Name, SiteID, MeasureTypeID, CalcMethodID, BaselineKWh, SavedKWh, "
                        "Incentive) VALUES (9, 'Tables relamp', 4, 1, 1, 2000, 800, 64)"));
    Exec(QStringLiteral(
        "INSERT INTO BuildingTypeCS (ID, Name, LetterCode, MeasureType) VALUES (93, 'Retail Store', 'C', '1')"));
    // CalcDetail refers to these two rows by ID, 911 as existing and 912 as proposed equipment;
    // the report must show their descriptions in place of the IDs.
    Exec(QStringLiteral("INSERT INTO LightingTableCS (ID, Description, EquipmentCode, kWPerFixture) "
                        "VALUES (911, 'T12 4 ft 2 lamp', 'F42', 0.094), (912, 'T8 4 ft 2 lamp', 'F42E', 0.059)"));
    Exec(QStringLiteral("INSERT INTO CalcMeasure (ID, BuildingType, City, MeasureTypeID) VALUES (9, 93, 0, 1)"));
    Exec(QStringLiteral("INSERT INTO CalcDetail (ID, LineItem, EquipCodeE, QuantityE, DemandE, EquipCodeP, QuantityP, "
                        "DemandP) VALUES (9, 1, 911, 25, 0.094, 912, 25, 0.059)"));

    const RenderCase cases[] = {
        {"MSLighting1.html",
         kRetrofit,
         {"Warehouse relamp", "North Yard", "Calculated", "Relamp &amp; rewire", "Efficiency Upgrade", "Aisle 1",
          "Stores"}},
        {"MSLighting3.html", kRetrofit, {"3.28", "13,120", "9,440", "3,680", "0.92", "$294.40"}},
        {"MSLightingControl1.html",
         kControls,
         {"Office sensors", "North Yard", "Measured", "Occupancy Sensor", "Back store", "Retail", "Storage", "3,000",
          "1,800"}},
        {"MSLightingControl3.html", kControls, {"0.60", "1,800", "1,080", "720", "$57.60"}},
        {"CSLighting.html",
         9,
         {"Tables relamp", "Retail Store", "T12 4 ft 2 lamp", "T8 4 ft 2 lamp", "25", "0.094", "0.059", "800",
          "$64.00"}},
    };
    // The first pass relies on ProgramYear being 2003 already; each pass sets the year for the
    // next one at its end, so the order of this list matters.
    for (qint16 year : {2003, 2002, 2001}) {
        for (const RenderCase& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(year).arg(QLatin1String(c.name)).toStdString());
            const QString text = Render(QLatin1String(c.name), c.measure);
            for (const QString& shown : c.shown)
                EXPECT_TRUE(text.contains(shown)) << shown.toStdString();
            // Every token was replaced.
            EXPECT_FALSE(text.contains(QStringLiteral("**")));
            EXPECT_FALSE(text.contains(QStringLiteral("@@")));
        }
        if (year == 2003)
            ProgramYear = 2002;
        else
            ProgramYear = 2001;
    }
    // ProgramYear is a global, so it is put back for the tests that follow.
    ProgramYear = 2003;
}

TEST_F(ReportRenderTest, TheLineItemTablesShowEachLineItemsFixtures)
{
    struct Case {
        qint16 measure;
        qint16 type;
        QStringList shown;
    };
    // The controls case looks for ">10<" and ">60<" with the tag brackets, so the number must be
    // the whole text of an element; a bare 10 could be found inside other figures.
    const Case cases[] = {
        {kRetrofit,
         1,
         {"Aisle 1", "Existing and Proposed Fixtures", "Fluorescent T12", "4 ft", "Magnetic", "34", "82.0", "4,000.0",
          "Fluorescent T8", "Electronic", "59.0", "$294.40"}},
        {kControls, 11, {"Back store", "Storage", "Incandescent", "N/A", "None", ">10<", ">60<", "$57.60"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const QString text = RenderWith([&](ReportFile& report) { WriteLightingTables(report, c.measure, c.type); });
        for (const QString& shown : c.shown)
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("**")));
        EXPECT_FALSE(text.contains(QStringLiteral("@@")));
    }
}

} // namespace
