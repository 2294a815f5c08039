// The manuals the build writes: every section of every year exists, and
// every help reference of the shipped pages points to a page that exists.
#include "shell/ManualFuncs.h"

#include "shell/PageRegistry.h"
#include "shell/frmHelpViewer.h"

#include "ManualBuilder.h"
#include "MeasureFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// SetUpTestSuite builds the manuals once into a temporary folder and records the page count of
// each file. The tests only read the two static members, so they can share them and run in any
// order.
class ManualsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Held by pointer so that the folder lives as long as the suite: creating the object makes
        // the folder, deleting it removes the folder with the manuals in it.
        s_dir = new QTemporaryDir;
        for (const manuals::BuiltManual& m :
             manuals::BuildManuals(ProgramFolderSources() + QStringLiteral("/manuals"), s_dir->path()))
            s_pages.insert(QFileInfo(m.path).absoluteFilePath(), m.pages);
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
        s_pages.clear();
    }
    // Gives the page count of a built manual, or 0 when no such file was built, so a test for more
    // than 0 pages is also a test that the file exists. Windows separators are accepted, as the
    // map's keys hold forward slashes.
    static int Pages(const QString& relative)
    {
        QString path = relative;
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // The path goes through absoluteFilePath here as it did when the map was filled; otherwise
        // the same file could have two different keys.
        return s_pages.value(QFileInfo(s_dir->path() + QLatin1Char('/') + path).absoluteFilePath(), 0);
    }

    static QTemporaryDir* s_dir;
    static QHash<QString, int> s_pages;
};

QTemporaryDir* ManualsTest::s_dir = nullptr;
QHash<QString, int> ManualsTest::s_pages;

TEST_F(ManualsTest, EverySectionMainManualAndGuideOfEachYearIsWritten)
{
    const char* const files[] = {
        "Manual2001/5.0 Software Instructions.pdf",
        "Manual2001/Appendix d.pdf",
        "Manual2001/Appendix B - Ref Table 1 & 2.pdf",
        "Manual2001/1st Time Users Guide.pdf",
        "Manual2002/Vorn2002.pdf",
        "Manual2002/Application Forms.pdf",
        "Manual2002/1st Time Users Guide.pdf",
        "Manual2003/Vorn2003.pdf",
        "Manual2003/E Engineering Calculation Worksheet.pdf",
        "Manual2003/Index.pdf",
        "Manual2003/1st Time Users Guide.pdf",
    };
    for (const char* f : files)
        EXPECT_GT(Pages(QString::fromUtf8(f)), 0) << f;
    // 43 files in all. The list above names only some of them, so this total is what notices a
    // manual left out or one too many; it has to change with every section added.
    EXPECT_EQ(s_pages.size(), 17 + 1 + 10 + 2 + 11 + 2);
}

TEST_F(ManualsTest, ShippedHelpReferencesPointToPagesThatExist)
{
    TempProgramFolder folder;
    for (const char* year : {"2001", "2002", "2003"}) {
        const QString working = folder.File(QString::fromLatin1(year) == QStringLiteral("2001")
                                                ? QStringLiteral("working.mdb")
                                                : QStringLiteral("working%1.mdb").arg(QString::fromLatin1(year)));
        ado::Connection conn;
        conn.Open(QStringLiteral("Data Source=") + working);
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT HelpRef FROM Forms UNION ALL SELECT HelpRef FROM StepByStep"), conn);
        int checked = 0;
        while (!rs.Eof()) {
            const QString ref = rs.Fields(0).Value().toString().trimmed();
            // Moves on before the blank test: with the move at the end of the loop, the continue
            // would stay on the same row for ever.
            rs.MoveNext();
            if (ref.isEmpty())
                continue;
            // A reference is a file name with or without a page after a comma: "Index.pdf,3" gives
            // two parts, "Index.pdf" gives one, and then only the file is checked.
            const QStringList parts = ref.split(QLatin1Char(','));
            qint16 y = QString::fromLatin1(year).toShort();
            const QString file = GetManualFilePath(parts.at(0), y);
            const int pages = Pages(file);
            EXPECT_GT(pages, 0) << year << ": " << ref.toStdString();
            if (parts.size() > 1) {
                EXPECT_LE(parts.at(1).toInt(), pages) << year << ": " << ref.toStdString();
            }
            ++checked;
        }
        rs.Close();
        conn.Close();
        // Without this, a year with no references at all would pass, as the loop would have
        // checked nothing.
        EXPECT_GT(checked, 0) << year;
    }
}

// The section of the software instructions that explains each page: its
// heading, which the page its help opens must show.
const QHash<QString, QString>& PageTopics()
{
    // Built by the lambda on the first call and kept, so the reference returned stays valid for
    // later callers.
    static const QHash<QString, QString> topics = [] {
        // Written by heading because several pages can share one section. The headings must read
        // exactly as in the manuals, as the tests look for them in the text of the page.
        const QPair<const char*, QStringList> sections[] = {
            {"The start screen", {QStringLiteral("frmStartScreen")}},
            {"Reports and submittals", {QStringLiteral("frmSubmitViewer")}},
            {"Projects and submittal levels",
             {QStringLiteral("frmApplicationScope"), QStringLiteral("frmProjectSelection"),
              QStringLiteral("frmSubmittalLevel")}},
            {"Lighting retrofit measures",
             {QStringLiteral("frmLighting1"), QStringLiteral("frmLighting2"), QStringLiteral("frmLighting3")}},
            {"Measures", {QStringLiteral("frmMeasureData1")}},
            {"The peak incentive worksheet", {QStringLiteral("frmPeak")}},
            {"General measures (engineering calculations)",
             {QStringLiteral("frmGeneral1"), QStringLiteral("frmGeneral2"), QStringLiteral("frmGeneral3")}},
            {"Installation and operating report measures",
             {QStringLiteral("frmInstallMeasure"), QStringLiteral("frmInstallReport"),
              QStringLiteral("frmYear1Measure"), QStringLiteral("frmYear1Report")}},
            {"Sponsor, customers, sites and meters",
             {QStringLiteral("frmProjSponsor1"), QStringLiteral("frmCustomerData1"), QStringLiteral("frmSiteData1"),
              QStringLiteral("frmSiteData2")}},
            {"Reference-table measures",
             {QStringLiteral("frmCalcSavings1"), QStringLiteral("frmCalcSavings2"),
              QStringLiteral("frmCalcSavingsComparison")}},
            {"The Energy Savings Calculator", {QStringLiteral("frmMeasureSelection")}},
            {"Building descriptions",
             {QStringLiteral("frmBuildingDef1"), QStringLiteral("frmCustomBldg1"), QStringLiteral("frmCustomBldg2")}},
            {"Cooling units", {QStringLiteral("frmHVACClgUnit1"), QStringLiteral("frmHVACClgUnit2")}},
            {"Supply-fan drives", {QStringLiteral("frmHvacVSD1"), QStringLiteral("frmHvacVSD2")}},
            {"Economizers", {QStringLiteral("frmEconoCycle1"), QStringLiteral("frmEconoCycle2")}},
            {"Cool roofs", {QStringLiteral("frmCoolRoof1"), QStringLiteral("frmCoolRoof2")}},
            {"Boilers (2001 and 2002)",
             {QStringLiteral("frmBoiler1"), QStringLiteral("frmBoiler2"), QStringLiteral("frmBoiler3")}},
            {"Boilers (from 2003)",
             {QStringLiteral("frmNewBoiler1"), QStringLiteral("frmNewBoiler2a"), QStringLiteral("frmNewBoiler2b"),
              QStringLiteral("frmNewBoiler2c"), QStringLiteral("frmNewBoiler3")}},
            {"The measurement and verification plan", {QStringLiteral("frmMnV1"), QStringLiteral("frmMnV2")}},
            {"Lighting controls measures",
             {QStringLiteral("frmLightingControl1"), QStringLiteral("frmLightingControl2"),
              QStringLiteral("frmLightingControl3")}},
            {"High-efficiency motors", {QStringLiteral("frmCMMotors1"), QStringLiteral("frmCMMotors2")}},
            {"Motor nameplate and field measurements", {QStringLiteral("frmMotorDetails")}},
            {"Process drives", {QStringLiteral("frmCMPVSD1"), QStringLiteral("frmCMPVSD2")}},
            {"Air compressors",
             {QStringLiteral("frmCMAirComp1"), QStringLiteral("frmCMAirComp2"), QStringLiteral("frmCMAirComp3"),
              QStringLiteral("frmCSAirComp1"), QStringLiteral("frmCSAirComp2")}},
            {"Dairy vacuum pumps", {QStringLiteral("frmCSDairyPumps1"), QStringLiteral("frmCSDairyPumps2")}},
            {"Injection molding machines", {QStringLiteral("frmInjMolder1"), QStringLiteral("frmInjMolder2")}},
            {"The Installation Report and Operating Report screens",
             {QStringLiteral("frmInstallScope"), QStringLiteral("frmYear1Scope")}},
            {"Importing projects", {QStringLiteral("frmImport")}},
        };
        // Turns the table round, so that frmPeak leads to "The peak incentive worksheet". A page
        // has one heading here; listed under two, it would silently keep the later one.
        QHash<QString, QString> byPage;
        for (const auto& section : sections)
            for (const QString& page : section.second)
                byPage.insert(page, QString::fromLatin1(section.first));
        return byPage;
    }();
    return topics;
}

// The text of one page of a PDF file (counted from 1), as one line.
QString PdfPageText(const QString& path, int page)
{
    QPdfDocument pdf;
    // A file that does not open or a page out of range gives an empty text, which holds no
    // heading, so the callers' checks fail instead of reading a page that is not there.
    if (pdf.load(path) != QPdfDocument::Error::None || page < 1 || page > pdf.pageCount())
        return QString();
    // QPdfDocument counts pages from 0, so page 1 is index 0. Form KC turns joined letters, such
    // as an fi ligature, back into single ones, and simplified() makes line breaks single spaces;
    // without both, a heading set that way would not be found.
    return pdf.getAllText(page - 1).text().normalized(QString::NormalizationForm_KC).simplified();
}

// Every page's help opens, in its own year's manual folder, a page that
// is about the page: the section of the manual that explains it.
TEST_F(ManualsTest, EveryPagesHelpOpensThePageOfItsTopic)
{
    TempProgramFolder folder;
    for (const QString& year : {QStringLiteral("2001"), QStringLiteral("2002"), QStringLiteral("2003")}) {
        SCOPED_TRACE(year.toStdString());
        ado::Connection conn;
        conn.Open(QStringLiteral("Data Source=")
                  + folder.File(year == QStringLiteral("2001") ? QStringLiteral("working.mdb")
                                                               : QStringLiteral("working%1.mdb").arg(year)));
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT Name, HelpRef FROM Forms ORDER BY Name"), conn);
        int checked = 0;
        while (!rs.Eof()) {
            const QString form = rs.Fields(0).Value().toString().trimmed();
            const QString ref = rs.Fields(1).Value().toString().trimmed();
            rs.MoveNext();
            if (ref.isEmpty())
                continue;
            SCOPED_TRACE((form + QStringLiteral(": ") + ref).toStdString());
            ++checked;
            // Splits at the last comma, so that a file name may hold commas itself. In
            // "Index.pdf,3" the comma is at 9: the first 9 characters are the file, and what
            // follows from 10 is page 3.
            const qsizetype comma = ref.lastIndexOf(QLatin1Char(','));
            // Rejects both a missing comma (-1) and a missing file name (0). Unlike the test
            // before, a page number is required here.
            ASSERT_GT(comma, 0) << "the help names no page";
            // The file in this year's own manual folder.
            const QString relative = QStringLiteral("Manual") + year + QLatin1Char('/') + ref.left(comma);
            // The folder comes from the database's own year, not from the program's lookup, so a
            // reference that only fits another year's manual fails here.
            const int pages = Pages(relative);
            ASSERT_GT(pages, 0) << "no such manual file in the year's folder";
            const int page = ref.mid(comma + 1).toInt();
            // Also stops a page that is not a number, which toInt() turns into 0.
            ASSERT_GE(page, 1);
            ASSERT_LE(page, pages);
            // Must come before the heading is fetched: an unknown form would give an empty topic,
            // and every text contains the empty string.
            ASSERT_TRUE(PageTopics().contains(form)) << "no topic known for this page";
            const QString text = PdfPageText(s_dir->path() + QLatin1Char('/') + relative, page);
            const QString& topic = PageTopics().value(form);
            EXPECT_TRUE(text.contains(topic))
                << "page " << page << " is not about " << topic.toStdString() << ": " << text.left(80).toStdString();
        }
        rs.Close();
        conn.Close();
        EXPECT_GT(checked, 50);
    }
}

// Help pressed on every page that offers it, in each programme year, opens
// that year's manual at the section about the page: not the year's main
// manual at its first page (what Help opens for a page without a help row),
// nor an overview or a page of another topic.
class PageHelpTest : public MeasureTest {};

// The sheets of the Reference Tables method, which only programme year 2001
// offers: the other years never show them, and their databases hold no help
// rows for them.
bool OnlyShownIn2001(const QString& page)
{
    static const QStringList pages{QStringLiteral("frmCalcSavings1"), QStringLiteral("frmCalcSavings2"),
                                   QStringLiteral("frmCalcSavingsComparison"), QStringLiteral("frmCSAirComp1"),
                                   QStringLiteral("frmCSAirComp2")};
    return pages.contains(page);
}

TEST_F(PageHelpTest, HelpOnEveryPageOpensTheSectionAboutIt)
{
    // Written into the fixture's own program folder, as the file Help opens is expected there; the
    // copies of ManualsTest are not used. One build serves all three years.
    manuals::BuildManuals(ProgramFolderSources() + QStringLiteral("/manuals"), m_folder.Path());
    // Message boxes raised by the pages are answered with OK, so that none waits for a user. This
    // fixture is not a LayoutTest, so the test has to arrange that itself.
    DialogScript::Instance().AnswerMsgBoxesContaining(QString(), vbOK);
    for (const qint16 year : {2001, 2002, 2003}) {
        SCOPED_TRACE(year);
        OpenProject(year, 1);
        int pressed = 0;
        for (const QString& name : RegisteredPageNames()) {
            Page* page = GetForm(name);
            ASSERT_NE(page, nullptr) << name.toStdString();
            auto* help = page->findChild<QPushButton*>(QStringLiteral("cmdHelp"));
            // Takes only pages with a Help button that can be pressed. The loop goes through the
            // registered names whatever the year, so the sheets of 2001 are left out by name in
            // the others.
            if (help && help->isEnabled() && (year == 2001 || !OnlyShownIn2001(name))) {
                SCOPED_TRACE(name.toStdString());
                ++pressed;
                // click() runs the button's handler before it returns, so a viewer that Help
                // opened can be looked up at once.
                help->click();
                auto* viewer = qobject_cast<frmHelpViewer*>(FindLoadedForm(QStringLiteral("frmHelpViewer")));
                ASSERT_NE(viewer, nullptr) << "Help opened no manual";
                const QString file = QDir::cleanPath(viewer->CurrentFile());
                const QString folder = QDir::cleanPath(m_folder.File(QStringLiteral("Manual%1").arg(year)));
                // Both paths are cleaned first so that they compare as text. The slash at the end
                // keeps a folder whose name merely begins with Manual2001 from counting as that
                // year's.
                EXPECT_TRUE(file.startsWith(folder + QLatin1Char('/'))) << file.toStdString();
                EXPECT_TRUE(PageTopics().contains(name)) << "no topic known for this page";
                const QString topic = PageTopics().value(name);
                const QString text = PdfPageText(file, viewer->CurrentPage());
                EXPECT_TRUE(!topic.isEmpty() && text.contains(topic))
                    << "page " << viewer->CurrentPage() << " of " << QFileInfo(file).fileName().toStdString()
                    << " is not about " << topic.toStdString() << ": " << text.left(80).toStdString();
                // Unloaded in each round: a viewer left open would be found for the next page,
                // even if its Help opened nothing.
                UnloadForm(viewer);
            }
            if (page != m_start)
                UnloadForm(page);
            ProcessEvents();
        }
        // Keeps the test from passing when many pages lose their Help button or have it disabled,
        // since such pages are skipped above.
        EXPECT_GT(pressed, 50);
    }
}

} // namespace
