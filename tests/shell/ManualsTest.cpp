// The manuals the build writes: every section of every year exists, and
// every help reference of the shipped pages points to a page that exists.
#include "shell/ManualFuncs.h"

#include "ManualBuilder.h"
#include "PageFixture.h"

#include <QFileInfo>
#include <QHash>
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

} // namespace
