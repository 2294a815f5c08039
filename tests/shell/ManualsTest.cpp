// The manuals the build writes: every section of every year exists, and
// every help reference of the shipped pages points to a page that exists.
#include "shell/ManualFuncs.h"

#include "ManualBuilder.h"
#include "PageFixture.h"

#include <QFileInfo>
#include <QHash>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTemporaryDir>

namespace {

class ManualsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        for (const manuals::BuiltManual& m : manuals::BuildManuals(ProgramFolderSources() + QStringLiteral("/manuals"),
                                                                   s_dir->path()))
            s_pages.insert(QFileInfo(m.path).absoluteFilePath(), m.pages);
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
        s_pages.clear();
    }
    static int Pages(const QString& relative)
    {
        QString path = relative;
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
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
        "Manual2001/5.0 Software Instructions.pdf", "Manual2001/Appendix d.pdf",
        "Manual2001/Appendix B - Ref Table 1 & 2.pdf", "Manual2001/1st Time Users Guide.pdf",
        "Manual2002/Vorn2002.pdf", "Manual2002/Application Forms.pdf", "Manual2002/1st Time Users Guide.pdf",
        "Manual2003/Vorn2003.pdf", "Manual2003/E Engineering Calculation Worksheet.pdf", "Manual2003/Index.pdf",
        "Manual2003/1st Time Users Guide.pdf",
    };
    for (const char* f : files)
        EXPECT_GT(Pages(QString::fromUtf8(f)), 0) << f;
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
            rs.MoveNext();
            if (ref.isEmpty())
                continue;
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
        EXPECT_GT(checked, 0) << year;
    }
}

// Every page's help opens, in its own year's manual folder, a page that
// is about the page: the section of the manual that explains it.
TEST_F(ManualsTest, EveryPagesHelpOpensThePageOfItsTopic)
{
    const QString software[] = {
        QStringLiteral("The start screen"),                                  // 0
        QStringLiteral("Reports and submittals"),                            // 1
        QStringLiteral("Projects and submittal levels"),                     // 2
        QStringLiteral("Lighting retrofit measures"),                        // 3
        QStringLiteral("Measures"),                                          // 4
        QStringLiteral("The peak incentive worksheet"),                      // 5
        QStringLiteral("General measures (engineering calculations)"),       // 6
        QStringLiteral("Installation and operating report measures"),        // 7
        QStringLiteral("Sponsor, customers, sites and meters"),              // 8
        QStringLiteral("Reference-table measures"),                          // 9
        QStringLiteral("The Energy Savings Calculator"),                     // 10
        QStringLiteral("Building descriptions"),                             // 11
        QStringLiteral("Cooling units"),                                     // 12
        QStringLiteral("Supply-fan drives"),                                 // 13
        QStringLiteral("Economizers"),                                       // 14
        QStringLiteral("Cool roofs"),                                        // 15
        QStringLiteral("Boilers (2001 and 2002)"),                           // 16
        QStringLiteral("Boilers (from 2003)"),                               // 17
        QStringLiteral("The measurement and verification plan"),             // 18
        QStringLiteral("Lighting controls measures"),                        // 19
        QStringLiteral("Estimating Energy Savings"),                         // 20
        QStringLiteral("Reference Tables 6 - Air Compressors"),              // 21
    };
    const QHash<QString, int> topics = {
        {QStringLiteral("frmStartScreen"), 0},         {QStringLiteral("frmSubmitViewer"), 1},
        {QStringLiteral("frmApplicationScope"), 2},    {QStringLiteral("frmProjectSelection"), 2},
        {QStringLiteral("frmSubmittalLevel"), 2},      {QStringLiteral("frmLighting1"), 3},
        {QStringLiteral("frmLighting2"), 3},           {QStringLiteral("frmLighting3"), 3},
        {QStringLiteral("frmMeasureData1"), 4},        {QStringLiteral("frmPeak"), 5},
        {QStringLiteral("frmGeneral1"), 6},            {QStringLiteral("frmGeneral2"), 6},
        {QStringLiteral("frmGeneral3"), 6},            {QStringLiteral("frmInstallMeasure"), 7},
        {QStringLiteral("frmInstallReport"), 7},       {QStringLiteral("frmYear1Measure"), 7},
        {QStringLiteral("frmYear1Report"), 7},         {QStringLiteral("frmProjSponsor1"), 8},
        {QStringLiteral("frmCustomerData1"), 8},       {QStringLiteral("frmSiteData1"), 8},
        {QStringLiteral("frmSiteData2"), 8},           {QStringLiteral("frmCalcSavings1"), 9},
        {QStringLiteral("frmCalcSavings2"), 9},        {QStringLiteral("frmCalcSavingsComparison"), 9},
        {QStringLiteral("frmMeasureSelection"), 10},   {QStringLiteral("frmBuildingDef1"), 11},
        {QStringLiteral("frmCustomBldg1"), 11},        {QStringLiteral("frmCustomBldg2"), 11},
        {QStringLiteral("frmHVACClgUnit1"), 12},       {QStringLiteral("frmHVACClgUnit2"), 12},
        {QStringLiteral("frmHvacVSD1"), 13},           {QStringLiteral("frmHvacVSD2"), 13},
        {QStringLiteral("frmEconoCycle1"), 14},        {QStringLiteral("frmEconoCycle2"), 14},
        {QStringLiteral("frmCoolRoof1"), 15},          {QStringLiteral("frmCoolRoof2"), 15},
        {QStringLiteral("frmBoiler1"), 16},            {QStringLiteral("frmBoiler2"), 16},
        {QStringLiteral("frmBoiler3"), 16},            {QStringLiteral("frmNewBoiler1"), 17},
        {QStringLiteral("frmNewBoiler2a"), 17},        {QStringLiteral("frmNewBoiler2b"), 17},
        {QStringLiteral("frmNewBoiler2c"), 17},        {QStringLiteral("frmNewBoiler3"), 17},
        {QStringLiteral("frmMnV1"), 18},               {QStringLiteral("frmMnV2"), 18},
        {QStringLiteral("frmLightingControl1"), 19},   {QStringLiteral("frmLightingControl2"), 19},
        {QStringLiteral("frmLightingControl3"), 19},   {QStringLiteral("frmCMAirComp1"), 20},
        {QStringLiteral("frmCMAirComp2"), 20},         {QStringLiteral("frmCMAirComp3"), 20},
        {QStringLiteral("frmCMMotors1"), 20},          {QStringLiteral("frmCMMotors2"), 20},
        {QStringLiteral("frmCMPVSD1"), 20},            {QStringLiteral("frmCMPVSD2"), 20},
        {QStringLiteral("frmCSDairyPumps1"), 20},      {QStringLiteral("frmCSDairyPumps2"), 20},
        {QStringLiteral("frmInjMolder1"), 20},         {QStringLiteral("frmInjMolder2"), 20},
        {QStringLiteral("frmMotorDetails"), 20},       {QStringLiteral("frmCSAirComp1"), 21},
        {QStringLiteral("frmCSAirComp2"), 21},
    };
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
            const qsizetype comma = ref.lastIndexOf(QLatin1Char(','));
            ASSERT_GT(comma, 0) << "the help names no page";
            // The file in this year's own manual folder.
            const QString relative = QStringLiteral("Manual") + year + QLatin1Char('/') + ref.left(comma);
            const int pages = Pages(relative);
            ASSERT_GT(pages, 0) << "no such manual file in the year's folder";
            const int page = ref.mid(comma + 1).toInt();
            ASSERT_GE(page, 1);
            ASSERT_LE(page, pages);
            ASSERT_TRUE(topics.contains(form)) << "no topic known for this page";
            QPdfDocument pdf;
            ASSERT_EQ(pdf.load(s_dir->path() + QLatin1Char('/') + relative), QPdfDocument::Error::None);
            const QString text = pdf.getAllText(page - 1).text().normalized(QString::NormalizationForm_KC).simplified();
            const QString& topic = software[topics.value(form)];
            EXPECT_TRUE(text.contains(topic)) << "page " << page << " is not about " << topic.toStdString() << ": "
                                              << text.left(80).toStdString();
        }
        rs.Close();
        conn.Close();
        EXPECT_GT(checked, 50);
    }
}

} // namespace
