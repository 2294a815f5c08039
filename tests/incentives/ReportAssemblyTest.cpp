// The submittal report as a whole: the order of its sections for each
// submittal level and the calculator, on templates that only name
// themselves; and a sample project's full report from the shipped templates,
// shown, printed to PDF and pictured.
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/ReportFuncs.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "shell/frmSubmitViewer.h"

#include "MeasureFixture.h"
#include "ProgramFolderBuilder.h"
#include "TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QTextBrowser>
#include <QTextDocument>

#include <sqlite3.h>

#include <iostream>
#include <string_view>

namespace {

// Base names without the .html extension. MarkerTemplates overwrites one file per name, and the
// shipped-folder test builds its expected directory listing from the same list, so a template
// added to the program has to be added here and counted in that test's fixed total too.
const QStringList kTemplateNames = {
    "QCalcHeader",
    "ReportHeader",
    "MeasureSummary",
    "MeasureSummary_2",
    "SponInfo",
    "CustInfo",
    "SiteInfo",
    "InstBillTbl",
    "InstBill",
    "Y1BillTbl",
    "Y1Bill",
    "ApplicationStatement",
    "InstallationStatement",
    "OperatingStatement",
    "Affidavit",
    "ReportFooter",
    "GeneralSavings",
    "Peak",
    "LoadVer",
    "CSLighting",
    "MSLighting1",
    "MSLighting2",
    "MSLighting3",
    "CSHVAC",
    "MSHVAC",
    "CSVSD",
    "MSVSD",
    "MSPVSD",
    "MSInjMold",
    "MSMotors",
    "CSAirComp",
    "MSAirComp",
    "MSEcono",
    "MSDairyPump",
    "MSLightingControl1",
    "MSLightingControl2",
    "MSLightingControl3",
    "MSCoolRoof",
    "MSBoilerProcess",
    "MSBoilerEcon",
    "MSBoilerSpace",
    "MSBoiler",
    "MSBoilerDHW",
    "MnVPlan",
};

// An unreadable file gives an empty string rather than an error. A check that some text is absent
// would pass on that, so the tests here pair such checks with one for text that must be present.
// The file is opened without text translation, which keeps the \r\n line ends that the
// expectations spell out.
QString ReadReport(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The steps depend on their order: Project opens the year and fills the records, MarkerTemplates
// then overwrites the templates of the year now open, and Sections writes a report and reduces it
// to a list that can be compared. Tests that need the shipped templates leave MarkerTemplates out.
class ReportAssemblyTest : public MeasureTest {
protected:
    // Project 1 with customers 3 and 5 (each with a site), and two measures:
    // 1 a cooling unit by estimation software, 2 a general measure.
    void Project(qint16 year, qint32 level, bool customers = true)
    {
        // The level is set after the project is opened, so the value asked for stands whatever
        // opening leaves there.
        OpenProject(year, 1);
        SubmittalLevel = level;
        if (customers) {
            // Customer 5 goes in before customer 3 on purpose. The expected sections name 3 first,
            // so a report that followed the order of insertion would fail. The sites get the
            // customer's ID plus 10, here 15 and 13, which keeps a site marker from being mistaken
            // for a customer marker.
            for (const qint16 id : {qint16(5), qint16(3)}) {
                Exec(QStringLiteral("INSERT INTO Customer (ID, Name) VALUES (?, 'Customer')"), {id});
                Exec(QStringLiteral("INSERT INTO ProjectCustomer (ProjectID, CustomerID) VALUES (1, ?)"), {id});
                AddSite(static_cast<qint16>(id + 10), QStringLiteral("Site"));
            }
        }
        // The last two arguments are type and method. Type 2 with method 2 is reported through
        // MSHVAC, type 0 with method 3 through GeneralSavings, so the two measures show up as
        // different markers.
        AddMeasure(1, QStringLiteral("Chiller"), 2, 2);
        AddMeasure(2, QStringLiteral("Process"), 0, 3);
        SaveProject();
    }
    // Every template of the year's folder replaced by one that names itself
    // and the record it was written for.
    void MarkerTemplates()
    {
        // The folder follows ProgramYear, so the project of the wanted year must be open before
        // this runs. The last character of the folder name is dropped because the loop puts its
        // own slash before the file name.
        const QString folder = m_folder.File(TemplateFolderOfYear(ProgramYear).chopped(1));
        for (const QString& name : kTemplateNames) {
            QFile file(folder + QLatin1Char('/') + name + QStringLiteral(".html"));
            // A failed ASSERT leaves just this helper, not the test that called it; the test is
            // marked as failed but runs on with the templates replaced so far.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The marker stands on a line of its own between the BEGIN and END lines, which do not
            // reach the report. The writer puts the record's ID in place of the token, so CustInfo
            // for customer 3 comes out as [CustInfo:3]. For InstBillTbl and Y1BillTbl the expected
            // lists keep the token as it stands.
            file.write(("<!-- BEGIN -->\r\n[" + name + ":@@SELECT XX@@]\r\n<!-- END -->\r\n").toUtf8());
        }
    }
    // The report's sections in order: template markers, headings, page breaks.
    QStringList Sections(qint16 projectID, qint32 mode)
    {
        const QString path = m_folder.File(QStringLiteral("report.html"));
        WriteSubmittalReport(path, projectID, mode);
        QStringList out;
        // Lines of other kinds are dropped. A heading is cut to the text between its first bold
        // tag and " SUMMARY", so "<b>CUSTOMER #1 SUMMARY INFORMATION</b>" becomes "CUSTOMER #1". A
        // measure heading may carry page-break-before in its style; it is still listed as a
        // heading, as just page-break-after counts as a break.
        for (const QString& line : ReadReport(path).split(QStringLiteral("\r\n"))) {
            if (line.startsWith(QLatin1Char('[')))
                out << line;
            else if (line.contains(QStringLiteral("SUMMARY INFORMATION")))
                out << line.section(QStringLiteral("<b>"), 1).section(QStringLiteral(" SUMMARY"), 0, 0);
            else if (line.contains(QStringLiteral("page-break-after")))
                out << QStringLiteral("break");
        }
        return out;
    }
};

// Runs a table of cases through one fixture. Each round clears the records of the round before,
// builds the project and markers afresh for its year, and compares the whole list of sections, so
// a section that is missing, extra or out of place fails the case.
TEST_F(ReportAssemblyTest, OrderOfTheSectionsByLevelYearAndMode)
{
    // Headings are numbered by position while markers carry record IDs: the first customer is
    // "CUSTOMER #1" but has ID 3. All customers come before the first site.
    const QStringList people = {"CUSTOMER #1",     "[CustInfo:3]",  "CUSTOMER #2",     "[CustInfo:5]",
                                "PROJECT SITE #1", "[SiteInfo:13]", "PROJECT SITE #2", "[SiteInfo:15]"};
    // The 2002 case uses this list as well. The 2001 cases spell their measures out, since there a
    // Peak section follows each measure.
    const QStringList measures2003 = {"MEASURE #1", "[MSHVAC:1]", "MEASURE #2", "[GeneralSavings:2]"};
    // The cases pin the differences that are easy to lose in a change. At level 2 a footer follows
    // the application statement in 2001 but not in 2002 or 2003, where footers come after each
    // customer's affidavit; without customers the 2002 report therefore ends at the statement. In
    // 2003, levels 1, 3 and 4 take MeasureSummary_2, while level 4 of 2001 stays with
    // MeasureSummary.
    const struct {
        const char* name;
        qint16 year;
        qint32 level;
        qint32 mode;
        bool customers;
        QStringList sections;
    } cases[] = {
        {"application 2003", 2003, 2, 1, true,
         QStringList{"[ReportHeader:1]", "[MeasureSummary:1]", "[SponInfo:1]"} + people + measures2003
             + QStringList{"break", "[ApplicationStatement:1]", "[Affidavit:3]", "[ReportFooter:1]", "[Affidavit:5]",
                           "[ReportFooter:1]"}},
        {"application 2001", 2001, 2, 1, true,
         QStringList{"[ReportHeader:1]", "[MeasureSummary:1]", "[SponInfo:1]"} + people
             + QStringList{"MEASURE #1", "[MSHVAC:1]", "[Peak:1]", "MEASURE #2", "[GeneralSavings:2]", "[Peak:2]",
                           "break", "[ApplicationStatement:1]", "[ReportFooter:1]", "[Affidavit:3]", "[ReportFooter:1]",
                           "[Affidavit:5]", "[ReportFooter:1]"}},
        {"application without customers", 2002, 2, 1, false,
         QStringList{"[ReportHeader:1]", "[MeasureSummary:1]", "[SponInfo:1]"} + measures2003
             + QStringList{"break", "[ApplicationStatement:1]"}},
        {"installation 2003", 2003, 3, 1, true,
         QStringList{"[ReportHeader:1]", "[MeasureSummary_2:1]", "[SponInfo:1]"} + people + measures2003
             + QStringList{"[InstBillTbl:@@SELECT XX@@]", "[InstBill:1]", "break", "[InstallationStatement:1]",
                           "[ReportFooter:1]"}},
        {"operating 2003", 2003, 4, 1, true,
         QStringList{"[ReportHeader:1]", "[MeasureSummary_2:1]", "[SponInfo:1]"} + people
             + QStringList{"MEASURE #1", "[MSHVAC:1]", "[LoadVer:1]", "MEASURE #2", "[GeneralSavings:2]", "[LoadVer:2]",
                           "[Y1BillTbl:@@SELECT XX@@]", "[Y1Bill:1]", "break", "[OperatingStatement:1]",
                           "[ReportFooter:1]"}},
        {"operating 2001 keeps the first summary", 2001, 4, 1, false,
         QStringList{"[ReportHeader:1]", "[MeasureSummary:1]", "[SponInfo:1]", "MEASURE #1", "[MSHVAC:1]", "[Peak:1]",
                     "[LoadVer:1]", "MEASURE #2", "[GeneralSavings:2]", "[Peak:2]", "[LoadVer:2]",
                     "[Y1BillTbl:@@SELECT XX@@]", "[Y1Bill:1]", "break", "[OperatingStatement:1]", "[ReportFooter:1]"}},
        {"level 1 ends after the measures", 2003, 1, 1, true,
         QStringList{"[ReportHeader:1]", "[MeasureSummary_2:1]", "[SponInfo:1]"} + people + measures2003},
        {"calculator at level 2", 2003, 2, 3, true, {"[QCalcHeader:0]", "MEASURE #1", "[GeneralSavings:2]"}},
        {"calculator at level 3",
         2003,
         3,
         3,
         true,
         {"[QCalcHeader:0]", "MEASURE #1", "[GeneralSavings:2]", "[InstBillTbl:@@SELECT XX@@]", "[InstBill:0]", "break",
          "[InstallationStatement:0]", "[ReportFooter:0]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetYearValues(c.year);
        // The cases reuse the same IDs, so rows are removed both from the working database and
        // through StoreConnection. Customers left from an earlier case would otherwise turn up in
        // the case that expects none.
        for (const char* table : {"Sponsor", "Project", "Measure", "ProjectMeasure", "Customer", "ProjectCustomer",
                                  "Site", "ProjectSite"}) {
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)), {}, StoreConnection);
        }
        Project(c.year, c.level, c.customers);
        MarkerTemplates();
        // AppMode and the report's mode argument are separate values: the calculator is 3 in both,
        // but the full report is AppMode 2 with mode 1.
        AppMode = c.mode == 3 ? 3 : 2;
        // Set for each case but visible just in the calculator's, where the report holds this one
        // measure. It is then headed "MEASURE #1" although its ID is 2, because headings count
        // positions.
        CalculatorMeasureID = 2;
        // The calculator is written for project 0, which is why its markers read [QCalcHeader:0]
        // and [InstBill:0].
        EXPECT_EQ(Sections(c.mode == 3 ? 0 : 1, c.mode), c.sections);
    }
}

TEST_F(ReportAssemblyTest, HeadAndTailOfTheDocumentAndAReplacedFile)
{
    Project(2003, 2);
    MarkerTemplates();
    const QString path = m_folder.File(QStringLiteral("report.html"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // This makes 110,000 bytes, far more than a report of markers needs. If the writer overwrote
    // the file without truncating it, the old text would remain behind the new ending and the
    // checks below would find it.
    old.write(QByteArray("old report ").repeated(10000));
    old.close();
    WriteSubmittalReport(path, 1, 1);
    const QString text = ReadReport(path);
    // Compares the head to the byte, up to the first template's marker. The marker following
    // straight after the body tag also shows that the template's BEGIN line is left out.
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "<html>\r\n\r\n<head>\r\n\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n\r\n"
        "<title></title>\r\n\r\n</head>\r\n\r\n<body>\r\n\r\n[ReportHeader:1]\r\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("[ReportFooter:1]\r\n</body>\r\n</html>\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("old report")));
    EXPECT_TRUE(text.contains(QStringLiteral(
        "<p align='center'><font size='3'><b>CUSTOMER #1 SUMMARY INFORMATION</b></font></p>\r\n[CustInfo:3]")));
    // The second measure's heading starts a new page through its own style, whereas the heading of
    // the first customer above has no break. The statements get theirs from a separate div,
    // checked next.
    EXPECT_TRUE(text.contains(
        QStringLiteral("<p align='center' style='page-break-before: always'><font size='3'><b>MEASURE #2 SUMMARY "
                       "INFORMATION</b></font></p>\r\n[GeneralSavings:2]")));
    EXPECT_TRUE(text.contains(
        QStringLiteral("<div align='center' style='page-break-after: always'>\r\n</div>\r\n[ApplicationStatement:1]")));
}

TEST_F(ReportAssemblyTest, FailuresPassToTheCallerAndKeepWhatWasWritten)
{
    Project(2003, 2);
    MarkerTemplates();
    // The report's folder does not exist, so the output file cannot be created; that has to reach
    // the caller as a ReportError too.
    EXPECT_THROW(WriteSubmittalReport(m_folder.File(QStringLiteral("no such folder/report.html")), 1, 1), ReportError);
    ASSERT_TRUE(QFile::remove(m_folder.File(QStringLiteral("Template2003/SiteInfo.html"))));
    const QString path = m_folder.File(QStringLiteral("report.html"));
    // Written as try and catch rather than EXPECT_THROW because the message is examined: it has to
    // name the template that is missing.
    try {
        WriteSubmittalReport(path, 1, 1);
        ADD_FAILURE() << "a missing template must fail the report";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("SiteInfo.html")));
    }
    const QString text = ReadReport(path);
    // Sections are written as they are reached. Both customers and the heading of the first site
    // are therefore in the file when its template turns out to be missing, and the closing tags
    // are not.
    EXPECT_TRUE(text.contains(QStringLiteral("[CustInfo:5]\r\n<p align='center'><font size='3'><b>PROJECT SITE #1")));
    EXPECT_FALSE(text.contains(QStringLiteral("</html>")));
}

TEST(ReportAssembly, AttachmentTexts)
{
    EXPECT_EQ(GetAttachmentText(2), QStringLiteral("Attach the M and V Plan here to this application"));
    EXPECT_EQ(GetAttachmentText(3), QStringLiteral("Attach a summary of the pre/post installation measurements, as "
                                                   "specified in the M and V plan, here in this application"));
    EXPECT_EQ(GetAttachmentText(4),
              QStringLiteral("Attach a summary of the operational data, as specified in the approved M&V plan."));
    // Level 1 has no attachment and yields an empty text.
    EXPECT_EQ(GetAttachmentText(1), QString());
}

// A sample project's full report from the shipped templates of each year:
// every token resolved, shown in the viewer, printed to PDF and pictured.
TEST_F(ReportAssemblyTest, FullReportOfASampleProject)
{
    // The last case goes back to 2001 after 2003 has been open, so it also covers a return to an
    // earlier year's settings and records.
    const struct {
        qint16 year;
        qint32 level;
    } cases[] = {{2001, 2}, {2002, 2}, {2003, 2}, {2003, 3}, {2003, 4}, {2001, 4}};
    QList<qint16> filled;
    for (const auto& c : cases) {
        const qint16 year = c.year;
        SCOPED_TRACE(QStringLiteral("%1 level %2").arg(year).arg(c.level).toStdString());
        SubmittalLevel = c.level;
        // A year's sample records are inserted once. Later cases of the same year switch the year
        // values back and reuse the records, since inserting the same IDs again would duplicate
        // them.
        if (filled.contains(year)) {
            SetYearValues(year);
        } else {
            filled << year;
            OpenProject(year, 1);
            SubmittalLevel = c.level;
            UseTestRates();
            Exec(QStringLiteral("UPDATE Sponsor SET ContactName = 'Dana Ortiz', Address1 = '12 Harbor Way', City = "
                                "'Port Ellis', State = 'CA', ZIP = '94000', Phone = '(555) 010-2000' WHERE ID = 1"));
            // The name holds characters that mean something in HTML, and the doubled quote in the
            // SQL stands for a single one. The checks below expect the escaped form in the file
            // and the plain form, Plant <Upgrade> & Sons', in the viewer.
            Exec(QStringLiteral(
                "UPDATE Project SET Name = 'Plant <Upgrade> & Sons''', ApplicationID = ' ' WHERE ID = 1"));
            Exec(QStringLiteral("INSERT INTO Customer (ID, Name, ContactName, City, FTParticipant) VALUES "
                                "(1, 'Bayside Foods', 'Lee Park', 'Port Ellis', 1)"));
            Exec(QStringLiteral("INSERT INTO ProjectCustomer (ProjectID, CustomerID) VALUES (1, 1)"));
            AddSite(1, QStringLiteral("Bayside Cannery"));
            Exec(QStringLiteral("UPDATE Site SET CustomerID = 1, FacilityArea = 125000, NumFloors = 2 WHERE ID = 1"));
            AddMeter(1, 1, QStringLiteral("HPL-778812"), 1);
            Exec(QStringLiteral("INSERT INTO SiteEnergyUse (ID, SiteID, Supplier, Usage, Peak, Therms) VALUES "
                                "(1, 1, 'Halvor', 2400000, 610, 52000)"));
            AddMeasure(1, QStringLiteral("High-bay T8 retrofit"), 1, 1, 1, 1);
            AddMeasure(2, QStringLiteral("Chiller upgrade"), 2, 2, 2, 1);
            AddMeasure(3, QStringLiteral("Refrigeration controls"), 0, 3, 1, 1);
            // There is no WHERE clause, so all three measures get these figures. They agree with
            // each other: 120 - 70 = 50 kW and 480,000 - 280,000 = 200,000 kWh. The viewer check
            // looks for the formatted results "200,000" and "$16,000.00".
            Exec(
                QStringLiteral("UPDATE Measure SET Cost = 42000, BaselineKW = 120, ProposedKW = 70, SavedKW = 50, "
                               "BaselineKWh = 480000, ProposedKWh = 280000, SavedKWh = 200000, BaselineHours = 4000.5, "
                               "ProposedHours = 4000.5, Incentive = 16000"));
            // The ID ties this row to measure 3, the one of type 0 and method 3. Its process
            // description and the hours, shown as "6,000", are looked for in the viewer.
            Exec(
                QStringLiteral("INSERT INTO GeneralMeasure (ID, LoadUnits, EndUseID, ProcessDescription, BaseLoad, "
                               "BaseHour, PropLoad, PropHour) VALUES (3, 0, 4, 'Floating head pressure', 80, 6000, 60, "
                               "6000)"));
            Exec(QStringLiteral("INSERT INTO MeasureDemand (ID, PeakReduction, Incentive) VALUES (1, 50, 5000)"));
            Exec(QStringLiteral("INSERT INTO InstallMeasure (ID, Verified, Verification, SavedKWh) VALUES "
                                "(1, 1, 'Counted on site', 190000)"));
            Exec(QStringLiteral("INSERT INTO Year1Measure (ID, ActualKWh, SavedKWh, Incentive) VALUES "
                                "(1, 285000, 195000, 15600)"));
            SaveProject();
        }

        const QString path =
            ReportPreviewPath(QStringLiteral("Sample %1-%2.html").arg(year).arg(SubmittalLevelName(c.level)));
        ShowSubmittal(m_start, path, 1, 1);
        const QString html = ReadReport(path);
        // Two asterisks and two at signs mark template tokens, so either one in the finished file
        // means that a token was not replaced.
        EXPECT_FALSE(html.contains(QStringLiteral("**"))) << html.toStdString();
        EXPECT_FALSE(html.contains(QStringLiteral("@@")));
        EXPECT_TRUE(html.contains(QStringLiteral("Plant &lt;Upgrade&gt; &amp; Sons'")));

        auto* viewer = qobject_cast<frmSubmitViewer*>(FindLoadedForm(QStringLiteral("frmSubmitViewer")));
        ASSERT_NE(viewer, nullptr);
        const QString shown = viewer->Browser()->toPlainText();
        for (const char* text : {"Plant <Upgrade> & Sons'", "Bayside Foods", "Bayside Cannery", "HPL-778812",
                                 "High-bay T8 retrofit", "Chiller upgrade", "Floating head pressure", "200,000",
                                 "$16,000.00", "6,000", "MEASURE #3 SUMMARY INFORMATION", "Halvor Power and Light"})
            EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
        // Indexed by the submittal level itself. The empty entries for 0 and 1 are there to make
        // levels 2 to 4 line up and are not used by the cases above.
        const char* const byLevel[] = {"", "", "HOST CUSTOMER AFFIDAVIT", "INSTALLATION INCENTIVE SUMMARY",
                                       "FIRST-YEAR INCENTIVE SUMMARY"};
        EXPECT_TRUE(shown.contains(QString::fromLatin1(byLevel[c.level]))) << byLevel[c.level];
        if (c.level == 4) {
            EXPECT_TRUE(shown.contains(QStringLiteral("Counted on site")));
        }
        // The logo has to lie in the same folder as the written report.
        EXPECT_TRUE(QFileInfo::exists(QFileInfo(path).dir().filePath(QStringLiteral("VornLogo.gif"))));

        // Printed through the print dialog into a PDF file.
        const QString pdf = m_folder.File(QStringLiteral("report-%1-%2.pdf").arg(year).arg(c.level));
        // The answer to the print dialog is set up before the button is pressed, because the press
        // is what opens the dialog.
        DialogScript::Instance().PrintToPdf(pdf);
        Press(viewer, QStringLiteral("cmdPrint"));
        QPdfDocument document;
        ASSERT_EQ(document.load(pdf), QPdfDocument::Error::None);
        EXPECT_GT(document.pageCount(), 2);

        // The whole document as one picture, and the viewer as the user sees it.
        QTextDocument* document2 = viewer->Browser()->document()->clone();
        // The width comes first because the height read on the next line depends on how the text
        // wraps at 800 pixels. Working on the clone leaves the layout of the viewer's own document
        // alone.
        document2->setTextWidth(800);
        QImage page(800, static_cast<int>(document2->size().height()), QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            // The inner block ends the painter before the image is saved; the painter must be
            // finished with the image by then.
            QPainter painter(&page);
            document2->drawContents(&painter);
        }
        delete document2;
        ASSERT_TRUE(page.save(QStringLiteral(VORN_TEST_OUTPUT_DIR "/report_full_%1_%2.png").arg(year).arg(c.level)));
        viewer->resize(900, 700);
        const QString picture = QStringLiteral(VORN_TEST_OUTPUT_DIR "/report_%1_%2.png").arg(year).arg(c.level);
        ASSERT_TRUE(viewer->grab().save(picture));
        std::cout << "report picture: " << picture.toStdString() << std::endl;
        // The viewer is closed and pending events are handled before the next case, so that its
        // search by form name finds the viewer opened for that case.
        UnloadForm(viewer);
        ProcessEvents();
    }
}

} // namespace

namespace {

// The installed folder of every programme year holds each of the report
// writer's templates and the logo, and nothing else: the year's own file
// where it has one, the file all years share otherwise.
TEST(ShippedTemplateFolders, EveryYearHoldsEveryTemplate)
{
    TempProgramFolder folder;
    QStringList expected{QStringLiteral("VornLogo.gif")};
    for (const QString& name : kTemplateNames)
        expected << name + QStringLiteral(".html");
    // The lists are compared element by element, so the expected names must be in the order that
    // QDir::Name gives.
    expected.sort();
    // That is 44 templates and the logo. The fixed number makes a change to kTemplateNames show up
    // here.
    ASSERT_EQ(expected.size(), 45);
    for (const QString& year :
         {QStringLiteral("Template2001"), QStringLiteral("Template2002"), QStringLiteral("Template2003")}) {
        SCOPED_TRACE(year.toStdString());
        const QDir installed(folder.File(year));
        EXPECT_EQ(installed.entryList(QDir::Files, QDir::Name), expected);
        for (const QString& name : expected) {
            QFile copy(installed.filePath(name));
            // TemplateSource picks the file the installed copy should have come from, the year's
            // own or the shared one. Comparing the bytes catches a copy taken from the wrong one,
            // which the list of names cannot.
            QFile source(mkprogram::TemplateSource(ProgramFolderSources(), year, name));
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << name.toStdString();
            ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << name.toStdString();
            EXPECT_EQ(copy.readAll(), source.readAll()) << name.toStdString();
        }
    }
}

// Every shipped template of every year, through a project with a measure of
// each type and method: each token is one the language knows, so none is
// left in the report.
TEST_F(ReportAssemblyTest, ShippedTemplatesLeaveNoTokenUnexpanded)
{
    // A measure's ID is its position in this list, starting at 1. The detail rows inserted below
    // rely on that: ID 2 is the pair {1, 2} and ID 4 the pair {11, 2}. Add new pairs at the end,
    // or adjust those IDs.
    const struct {
        qint16 type;
        qint16 method;
    } measures[] = {{1, 1}, {1, 2}, {11, 1}, {11, 2}, {2, 1}, {2, 2}, {3, 1},  {3, 2},  {4, 2},
                    {5, 2}, {6, 2}, {7, 2},  {8, 1},  {8, 2}, {9, 2}, {10, 2}, {12, 2}, {0, 3}};
    for (const qint16 year : {2001, 2002, 2003}) {
        OpenProject(year, 1);
        Exec(QStringLiteral("INSERT INTO Customer (ID, Name) VALUES (1, 'Customer')"));
        Exec(QStringLiteral("INSERT INTO ProjectCustomer (ProjectID, CustomerID) VALUES (1, 1)"));
        AddSite(1, QStringLiteral("Site"));
        qint16 id = 0;
        for (const auto& m : measures) {
            ++id;
            AddMeasure(id, QStringLiteral("Measure %1").arg(id), m.type, m.method, 1, 1);
        }
        Exec(QStringLiteral("INSERT INTO LightingDetail (ID, LineItem, NumFixturesE) VALUES (2, 1, 4)"));
        Exec(QStringLiteral("INSERT INTO LightingControlDetail (ID, LineItem, NumFixtures) VALUES (4, 1, 4)"));
        SaveProject();
        for (const qint32 level : {2, 3, 4}) {
            SCOPED_TRACE(QStringLiteral("%1 level %2").arg(year).arg(level).toStdString());
            SubmittalLevel = level;
            const QString path = m_folder.File(QStringLiteral("all.html"));
            WriteSubmittalReport(path, 1, 1);
            const QString html = ReadReport(path);
            // Checked line by line so that a failure prints the line with the token left in it
            // instead of the whole report.
            for (const QString& line : html.split(QStringLiteral("\r\n"))) {
                EXPECT_FALSE(line.contains(QStringLiteral("**"))) << line.toStdString();
                EXPECT_FALSE(line.contains(QStringLiteral("@@"))) << line.toStdString();
            }
            // An empty or broken-off report would pass the token checks above; the closing tag
            // shows that it was written to its end.
            EXPECT_TRUE(html.endsWith(QStringLiteral("</html>\r\n")));
        }
    }
}

} // namespace

namespace {

// A space-heating boiler too small for its building gets the size warning
// after the cost table from 2003, in the calculator too; never before 2003.
TEST_F(ReportAssemblyTest, BoilerSizeWarningOfTheMeasureSection)
{
    // The capacity in the text is derived from the record inserted below: 4 boilers of 250,000
    // Btu/hr each make 1,000,000. The building size is the stored 150,000.
    const QString warning = QStringLiteral(
        "<p align='center'><font size='2'><i>WARNING: It appears that the designated boiler (1,000,000 Btu/hr) is "
        "undersized for the indicated building size (150,000 sq.ft.). This may result in overestimated energy "
        "savings.</i></font></p>");
    for (const qint16 year : {2002, 2003}) {
        SCOPED_TRACE(year);
        OpenProject(year, 1);
        MarkerTemplates();
        AddMeasure(1, QStringLiteral("Boiler"), 4, 2);
        Exec(QStringLiteral("INSERT INTO BoilerDetail (ID, Application, NumOfBoilerP, OutputBtuP, BuildingSize) "
                            "VALUES (1, 3, 4, 250000, 150000)"));
        SaveProject();
        for (const qint32 mode : {1, 3}) {
            AppMode = mode == 3 ? 3 : 2;
            CalculatorMeasureID = 1;
            const QString path = m_folder.File(QStringLiteral("boiler.html"));
            WriteSubmittalReport(path, mode == 3 ? 0 : 1, mode);
            const QString html = ReadReport(path);
            // One comparison covers both directions: the warning must be there in 2003 and must be
            // absent in 2002.
            EXPECT_EQ(html.contains(warning), year == 2003) << mode;
            // The same record goes to a different template by year: MSBoilerSpace in 2003,
            // MSBoilerDHW in 2002.
            EXPECT_TRUE(
                html.contains(year == 2003 ? QStringLiteral("[MSBoilerSpace:1]") : QStringLiteral("[MSBoilerDHW:1]")));
            if (year == 2003 && mode == 1) {
                // The marker templates contain no table, so this closing tag comes from the report
                // writer's own output, directly before the warning.
                EXPECT_TRUE(html.contains(QStringLiteral("</table>\r\n") + warning));
            }
            if (year == 2003 && mode == 3) {
                EXPECT_TRUE(
                    html.contains(warning + QStringLiteral("\r\n<p align='center'><font size='3'>If Submitting")));
            }
        }
    }
}

TEST_F(ReportAssemblyTest, TheComprehensiveLightingTestRunsOncePerReport)
{
    // Lighting retrofits only, each with a lamp pair that counts as lighting:
    // the project fails the test, and every lighting section says so. The
    // test reads the whole project, so it runs once for the report and not
    // once per lighting measure (the report of a large project would grow
    // with the square of its measures).
    const QString warning = QStringLiteral("This measure has not met the comprehensive lighting requirements.");
    // Captures nothing, as it must to convert to the plain function pointer SQLite takes; the
    // counter arrives through the context argument instead. For a statement event the third
    // argument is the prepared statement, and its SQL text is searched for the test's name.
    const auto runsOfTheTest = [](unsigned, void* count, void* statement, void*) {
        if (std::string_view(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))).find("ComprehensiveLightingTest")
            != std::string_view::npos)
            ++*static_cast<int*>(count);
        return 0;
    };
    OpenProject(2003, 1);
    SubmittalLevel = 2;
    MarkerTemplates();
    qint16 measures = 0;
    // The second round adds measures 3 to 6 to the two already there, so the same project is
    // reported at two sizes.
    for (const qint16 upTo : {2, 6}) {
        SCOPED_TRACE(upTo);
        for (qint16 id = measures + 1; id <= upTo; ++id) {
            AddMeasure(id, QStringLiteral("Lighting %1").arg(id), 1, 2);
            Exec(QStringLiteral("UPDATE Measure SET SavedKWh = 100 WHERE ID = ?"), {id});
            Exec(QStringLiteral("INSERT INTO LightingDetail (ID, LineItem, LampTypeIDE, LampTypeIDP) "
                                "VALUES (?, 1, 1, 4)"),
                 {id});
        }
        measures = upTo;
        SaveProject();
        int runs = 0;
        sqlite3* const db = WorkingConnection->Handle();
        ASSERT_NE(db, nullptr);
        // Tracing is switched on just around the write, so the statements that fill and save the
        // project are not counted. It has to be off again before the round ends, because it points
        // at the local counter.
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, runsOfTheTest, &runs);
        const QString path = m_folder.File(QStringLiteral("lighting.html"));
        WriteSubmittalReport(path, 1, 1);
        sqlite3_trace_v2(db, 0, nullptr, nullptr);
        EXPECT_EQ(ReadReport(path).count(warning), upTo);
        // The lower bound shows that the trace recognised the test at all. The upper bound stays
        // at 2 while the measures grow to 6; a run for each measure would give at least 6 in the
        // second round.
        EXPECT_GE(runs, 1);
        EXPECT_LE(runs, 2);
    }
}

} // namespace
