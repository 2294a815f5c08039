// The report template language on small fixture templates: markers, the two
// passes, loops, keywords, the suffixes of a token and the read-only
// statements of a template.
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/ReportTemplate.h"

#include "MeasureFixture.h"
#include "QueryLimitsScope.h"

#include <sqlite3.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// The tests write small templates into the folder of the current programme year, render them for
// one record and compare the lines. Template and Block write the input, Render gives all lines of
// a report, and Line wraps a single body line in a template and returns its one result. The global
// ProgramYear links them: Template reads it at each call, so a test that changes the year must do
// so before it writes its template. Tests of failing templates open the ReportFile themselves,
// because they look at the file after the exception.
class ReportTemplateTest : public MeasureTest {
protected:
    void SetUp() override
    {
        MeasureTest::SetUp();
        OpenProject(2003, 1);
    }

    // Writes a template into the current year's template folder, lines ended by CR LF.
    void Template(const QString& name, const QStringList& lines)
    {
        // The folder name ends in a backslash, as in "Template2002\", and chopped(1) removes it so
        // that the path can be joined with a slash.
        const QString folder = m_folder.File(TemplateFolderOfYear(ProgramYear).chopped(1));
        // This creates the year's folder only. A name such as "Blocks/Name.html" needs its
        // subfolder to exist already, so the tests with blocks create it first.
        QDir().mkpath(folder);
        QFile file(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& line : lines)
            file.write((line + QStringLiteral("\r\n")).toUtf8());
    }
    // Writes a block into the current year's block folder.
    void Block(const QString& name, const QStringList& lines) { Template(QStringLiteral("Blocks/") + name, lines); }
    // The lines a template writes for one record.
    QStringList Render(const QString& name, qint16 recordID)
    {
        const QString path = m_folder.File(QStringLiteral("rendered.html"));
        {
            // The report must be closed before the file is read. An exception from WriteTemplate
            // passes through here to the caller, after the report has been destroyed at the end of
            // the scope.
            ReportFile report(path);
            WriteTemplate(report, name, recordID);
            report.Close();
        }
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // A template may rightly write nothing, for instance one without a BEGIN line. This case
        // returns before the check for a closing line end, which an empty text could not meet.
        if (text.isEmpty())
            return {};
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        QStringList lines = text.split(QStringLiteral("\r\n"));
        // The text ends in CR LF, so the last piece of the split is empty and is not a line.
        lines.removeLast();
        return lines;
    }
    // One line of template body rendered for project 1.
    QString Line(const QString& line, qint16 recordID = 1)
    {
        Template(QStringLiteral("Line.html"), {QStringLiteral("<!-- BEGIN -->"), line});
        const QStringList lines = Render(QStringLiteral("Line.html"), recordID);
        // A body line must give exactly one line, even if it turns out empty. value(0) returns an
        // empty string for an empty list, where an index would stop the whole test program.
        EXPECT_EQ(lines.size(), 1);
        return lines.value(0);
    }
};

TEST_F(ReportTemplateTest, WorkedExampleOfTheLanguage)
{
    // The year is changed before Template is called, so the example lands in the 2002 folder,
    // where WriteTemplate then looks for it.
    SetYearValues(2002);
    ProjectType = 1;
    Exec(QStringLiteral("INSERT INTO Project (ID, Name, Type) VALUES (12, 'Pump upgrade', 1)"));
    // Measures 21 and 22 have incentives of 12,000 and 345 and approach 2. The expected total of
    // $1,234.50 is 10 % of their sum, 12,345.
    for (int i = 1; i <= 2; ++i) {
        Exec(QStringLiteral("INSERT INTO Measure (ID, Name, ApproachID, Incentive) VALUES (?, ?, 2, ?)"),
             {20 + i, QStringLiteral("VFD %1").arg(i), i == 1 ? 12000.0 : 345.0});
        Exec(QStringLiteral("INSERT INTO ProjectMeasure (ProjectID, MeasureID) VALUES (12, ?)"), {20 + i});
    }
    // The SELECT runs over two lines and ends at its "-->". The lines up to END LOOP are then
    // written for each row, with XX standing for the record ID, 12.
    Template(QStringLiteral("Example.html"),
             {QStringLiteral("<html><body>"), QStringLiteral("<!-- BEGIN -->"),
              QStringLiteral("<p>**Project|Name** (**PROGRAM SIZE**)</p>"), QStringLiteral("<!-- LOOP -->"),
              QStringLiteral("<!-- SELECT m.Name FROM Measure m, ProjectMeasure pm"),
              QStringLiteral("WHERE m.ID = pm.MeasureID AND pm.ProjectID = XX ORDER BY m.ID -->"),
              QStringLiteral("<li>**Name**</li>"), QStringLiteral("<!-- END LOOP -->"),
              QStringLiteral("<p>Total: **GETFULLWITHBONUS**</p>"), QStringLiteral("<!-- END -->"),
              QStringLiteral("</body></html>")});
    EXPECT_EQ(Render(QStringLiteral("Example.html"), 12),
              QStringList({QStringLiteral("<p>Pump upgrade (Small Customer)</p>"), QStringLiteral("<li>VFD 1</li>"),
                           QStringLiteral("<li>VFD 2</li>"), QStringLiteral("<p>Total: $1,234.50</p>")}));
    EXPECT_EQ(TemplateFolder, QStringLiteral("Template2002\\"));
}

TEST_F(ReportTemplateTest, MarkerLines)
{
    // BEGIN is found anywhere in a line, and the rest of that line is not written. END must stand
    // at the start of its line, and markers are case-sensitive; what misses these rules is copied
    // as text. A file that ends within a loop statement is no error: the lines before it are kept
    // and the loop is dropped.
    const struct {
        const char* name;
        QStringList lines;
        QStringList written;
    } cases[] = {
        {"no BEGIN line", {"<p>a</p>", "<!-- END -->"}, {}},
        {"BEGIN inside a paragraph, no END", {"x", "<p><!-- BEGIN --></p>", "a", "", "b"}, {"a", "", "b"}},
        {"END with a blank before it is an ordinary line",
         {"<!-- BEGIN -->", " <!-- END -->", "a"},
         {" <!-- END -->", "a"}},
        {"lower-case markers are ordinary lines",
         {"<!-- BEGIN -->", "<!-- end -->", "<!-- loop -->"},
         {"<!-- end -->", "<!-- loop -->"}},
        {"END ends the template", {"<!-- BEGIN -->", "a", "<!-- END -->", "b"}, {"a"}},
        {"the file ends inside a loop statement", {"<!-- BEGIN -->", "a", "<!-- LOOP -->", "<!-- SELECT 1"}, {"a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Template(QStringLiteral("Markers.html"), c.lines);
        EXPECT_EQ(Render(QStringLiteral("Markers.html"), 1), c.written);
    }
}

// Blocks shared by several templates: an include line is replaced by the
// block's lines, which are then read as the template's own (markers, loops,
// tokens, further blocks).
TEST_F(ReportTemplateTest, IncludedBlocksStandInPlaceOfTheirLine)
{
    AddMeasure(4, QStringLiteral("Pump"), 2, 2);
    QDir().mkpath(m_folder.File(QStringLiteral("Template2003/Blocks")));
    Block(QStringLiteral("Name.html"), {QStringLiteral("<b>**Measure|Name**</b>")});
    // This block includes Name.html itself. The second case therefore expects "Pump" twice, once
    // through this block and once through the template's own include line.
    Block(QStringLiteral("Rows.html"),
          {QStringLiteral("<!-- LOOP -->"), QStringLiteral("<!-- SELECT ID FROM Measure -->"),
           QStringLiteral("<td>**ID**</td>"), QStringLiteral("<!-- END LOOP -->"),
           QStringLiteral("<!-- INCLUDE Name.html -->")});
    // END inside a block ends the whole template, not just the block, so the line "never" after
    // the include is not written.
    Block(QStringLiteral("Ends.html"), {QStringLiteral("last"), QStringLiteral("<!-- END -->")});
    const struct {
        const char* name;
        QStringList lines;
        QStringList written;
    } cases[] = {
        {"a block with a token", {"<!-- BEGIN -->", "<!-- INCLUDE Name.html -->", "after"}, {"<b>Pump</b>", "after"}},
        {"a block with a loop that includes a further block",
         {"<!-- BEGIN -->", "<!-- INCLUDE Rows.html -->", "<!-- INCLUDE Name.html -->"},
         {"<td>4</td>", "<b>Pump</b>", "<b>Pump</b>"}},
        {"a block may hold the END marker", {"<!-- BEGIN -->", "<!-- INCLUDE Ends.html -->", "never"}, {"last"}},
        {"a block before BEGIN is not written", {"<!-- INCLUDE Name.html -->", "<!-- BEGIN -->", "a"}, {"a"}},
        {"an include line with a blank before it is an ordinary line",
         {"<!-- BEGIN -->", " <!-- INCLUDE Name.html -->"},
         {" <!-- INCLUDE Name.html -->"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Template(QStringLiteral("Including.html"), c.lines);
        // Record 4 is the measure added above. The field tokens of a block use the record of the
        // template that includes it.
        EXPECT_EQ(Render(QStringLiteral("Including.html"), 4), c.written);
    }
}

// An include that cannot be put in place stops the report before the
// template writes anything: a missing block, a name that is no plain file
// name of the block folder, blocks that include each other.
TEST_F(ReportTemplateTest, IncludesThatCannotBePutInPlaceFail)
{
    QDir().mkpath(m_folder.File(QStringLiteral("Template2003/Blocks")));
    // The file exists one level above the block folder, so "../Secret.html" has a real target and
    // must fail for its name, not for want of a file.
    Template(QStringLiteral("Secret.html"), {QStringLiteral("<!-- BEGIN -->"), QStringLiteral("secret")});
    Block(QStringLiteral("A.html"), {QStringLiteral("a"), QStringLiteral("<!-- INCLUDE B.html -->")});
    Block(QStringLiteral("B.html"), {QStringLiteral("<!-- INCLUDE A.html -->")});
    // With the empty name the line reads INCLUDE followed by two blanks. It must still count as an
    // include and fail, not be copied as an ordinary line.
    for (const char* include :
         {"NoSuch.html", "../Secret.html", "..\\Secret.html", "/etc/passwd", "A.html", "Name", ""}) {
        SCOPED_TRACE(include);
        // The line "before" stands ahead of the include. An output of size 0 therefore shows that
        // all includes are resolved before the first line is written.
        Template(QStringLiteral("Including.html"), {QStringLiteral("<!-- BEGIN -->"), QStringLiteral("before"),
                                                    QStringLiteral("<!-- INCLUDE %1 -->").arg(QLatin1String(include))});
        const QString path = m_folder.File(QStringLiteral("rendered.html"));
        // Render cannot be used here: it would pass the exception on without a look at the file.
        ReportFile report(path);
        EXPECT_THROW(WriteTemplate(report, QStringLiteral("Including.html"), 1), ReportError);
        report.Close();
        EXPECT_EQ(QFileInfo(path).size(), 0);
    }
}

// A block is a regular file of the year's block folder itself, and a
// template's blocks are bounded in number, depth and size: a link out of the
// folder, a pipe, a device, a tree of includes without a circle but without
// end, a chain too deep or a block too large stop the report with a message
// before the template writes anything. What stays within the bounds is read.
TEST_F(ReportTemplateTest, BlocksAreRegularFilesOfTheBlockFolderWithinBounds)
{
    const QString blocks = m_folder.File(QStringLiteral("Template2003/Blocks"));
    QDir().mkpath(blocks);
    Template(QStringLiteral("Secret.html"), {QStringLiteral("<!-- BEGIN -->"), QStringLiteral("secret")});
    // The link has a name that is allowed and a target that exists. Only following it shows that
    // it leaves the block folder.
    ASSERT_TRUE(
        QFile::link(m_folder.File(QStringLiteral("Template2003/Secret.html")), blocks + QStringLiteral("/Out.html")));
    // Reading this device never comes to an end, so it must be refused before its content is read.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), blocks + QStringLiteral("/Zero.html")));
    // Opening a pipe for reading waits until something opens it for writing. The kind of file must
    // thus be checked before the opening, or this test would hang instead of fail.
    ASSERT_EQ(::mkfifo(QFile::encodeName(blocks + QStringLiteral("/Pipe.html")).constData(), 0644), 0);
    // A link inside the folder to a block of the folder is a block.
    Block(QStringLiteral("Leaf.html"), {QStringLiteral("leaf")});
    ASSERT_TRUE(QFile::link(blocks + QStringLiteral("/Leaf.html"), blocks + QStringLiteral("/Alias.html")));
    // Wide: each level includes the next six times, seven levels (6^7 leaves).
    for (int level = 0; level < 7; ++level)
        Block(QStringLiteral("Wide%1.html").arg(level),
              QStringList(6, QStringLiteral("<!-- INCLUDE Wide%1.html -->").arg(level + 1)));
    // Wide0 to Wide7 are 8 levels, which the depth limit allows. Only the limit of 200 blocks can
    // stop these 279,936 leaves.
    Block(QStringLiteral("Wide7.html"), {QStringLiteral("leaf")});
    // Deep: a chain of n blocks, each including the next.
    for (int level = 0; level < 9; ++level)
        Block(QStringLiteral("Deep%1.html").arg(level),
              {QStringLiteral("<!-- INCLUDE Deep%1.html -->").arg(level + 1)});
    // From Deep0 the chain has 10 blocks and is too deep; from Deep2 it has 8, the most allowed.
    Block(QStringLiteral("Deep9.html"), {QStringLiteral("bottom")});
    // Many: one block included 201 times, or 200 times.
    Block(QStringLiteral("Many.html"), QStringList(201, QStringLiteral("<!-- INCLUDE Leaf.html -->")));
    // The including block counts as well: 1 + 199 = 200, just within the limit. Repeated includes
    // of the same leaf count each time.
    Block(QStringLiteral("Enough.html"), QStringList(199, QStringLiteral("<!-- INCLUDE Leaf.html -->")));
    // Large: 3 MB of text.
    Block(QStringLiteral("Large.html"), QStringList(3 * 1024, QString(1023, QLatin1Char('x'))));

    // Each message names one limit, so a block stopped by the wrong check fails the test.
    // Large.html has 3,072 lines of 1,025 bytes with their line ends, over 3,000 KB against the
    // 2,048 KB allowed.
    const struct {
        const char* include;
        const char* message; // empty: the template is read
    } cases[] = {
        {"Out.html", "leads out of the block folder"},
        {"Zero.html", "leads out of the block folder"},
        {"Pipe.html", "it is not a file"},
        {"Wide0.html", "includes more than 200 blocks"},
        {"Deep0.html", "includes blocks more than 8 deep"},
        {"Many.html", "includes more than 200 blocks"},
        {"Large.html", "is larger than 2048 KB with its blocks"},
        {"Alias.html", ""},
        {"Deep2.html", ""},  // 8 deep
        {"Enough.html", ""}, // 200 blocks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.include);
        Template(QStringLiteral("Including.html"),
                 {QStringLiteral("<!-- BEGIN -->"), QStringLiteral("before"),
                  QStringLiteral("<!-- INCLUDE %1 -->").arg(QLatin1String(c.include))});
        const QString path = m_folder.File(QStringLiteral("rendered.html"));
        if (!*c.message) {
            const QStringList lines = Render(QStringLiteral("Including.html"), 1);
            // The line "before" and at least one line of a block must be there. This is an ASSERT
            // because last() below must not be called on an empty list.
            ASSERT_GE(lines.size(), 2);
            EXPECT_TRUE(lines.last() == QStringLiteral("leaf") || lines.last() == QStringLiteral("bottom"));
            continue;
        }
        ReportFile report(path);
        // A try block takes the place of EXPECT_THROW because the text of the error is compared
        // too. ADD_FAILURE is reached only if nothing was thrown.
        try {
            WriteTemplate(report, QStringLiteral("Including.html"), 1);
            ADD_FAILURE() << "no error";
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.message))) << e.Message().toStdString();
        }
        report.Close();
        EXPECT_EQ(QFileInfo(path).size(), 0);
    }
}

// A template that comes to more than its limit with its blocks is named,
// with the largest of its files, whichever file was being read when the
// limit was passed: here a small block read after a large one.
TEST_F(ReportTemplateTest, ATemplateOverItsLimitNamesItsLargestFile)
{
    QDir().mkpath(m_folder.File(QStringLiteral("Template2003/Blocks")));
    // 2,046 lines of 1,024 bytes with their line ends, 2 KB short of the limit.
    Block(QStringLiteral("Big.html"), QStringList(2046, QString(1022, QLatin1Char('x'))));
    // Three lines of 1,024 bytes add 3 KB to the 2,046 KB of Big.html. Together they make 2,049
    // KB, just over the limit of 2,048, while either block alone stays below it.
    Block(QStringLiteral("Small.html"), QStringList(3, QString(1022, QLatin1Char('s'))));
    // The order matters: Big.html is read while there is still room, so the limit is passed during
    // Small.html, the file that must not get the blame.
    Block(QStringLiteral("Both.html"),
          {QStringLiteral("<!-- INCLUDE Big.html -->"), QStringLiteral("<!-- INCLUDE Small.html -->")});
    Template(QStringLiteral("Including.html"), {QStringLiteral("<!-- BEGIN -->"), QStringLiteral("before"),
                                                QStringLiteral("<!-- INCLUDE Both.html -->")});
    ReportFile report(m_folder.File(QStringLiteral("rendered.html")));
    try {
        WriteTemplate(report, QStringLiteral("Including.html"), 1);
        ADD_FAILURE() << "no error";
    } catch (const ReportError& e) {
        const QString said = e.Message();
        // The message starts from the template that was asked for, not from Both.html, which only
        // passes the two blocks on.
        EXPECT_TRUE(said.contains(QStringLiteral("The report template \"Including.html\" is larger than 2048 KB")))
            << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("Big.html, holds 2046 KB"))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("Small.html"))) << said.toStdString();
    }
    report.Close();
}

TEST_F(ReportTemplateTest, MissingTemplateFailsBeforeWriting)
{
    const QString path = m_folder.File(QStringLiteral("rendered.html"));
    ReportFile report(path);
    EXPECT_THROW(WriteTemplate(report, QStringLiteral("NoSuch.html"), 1), ReportError);
    report.Close();
    // QFileInfo also gives 0 for a file that does not exist, so this check says that nothing was
    // written, not that the file was created.
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

// A template that is not UTF-8 text fails with its name, as a missing one
// does, instead of writing nothing; a text with a byte-order mark is read.
TEST_F(ReportTemplateTest, ATemplateThatIsNotTextFails)
{
    const QString folder = m_folder.File(TemplateFolderOfYear(ProgramYear).chopped(1));
    // The bytes are written directly, because Template would turn any text into valid UTF-8. The
    // NUL case gives its length, 27, since QByteArray would otherwise stop at the NUL and the text
    // would be readable. In the Latin-1 case the byte E9 opens a UTF-8 sequence that the line end
    // breaks off.
    const struct {
        const char* name;
        QByteArray bytes;
        bool readable;
    } cases[] = {
        {"random bytes", QByteArray::fromHex("7f454c46020101000000ff00fe00c3289f8a"), false},
        {"text with a NUL", QByteArray("<!-- BEGIN -->\r\nline\0more\r\n", 27), false},
        {"Latin-1 text", QByteArray("<!-- BEGIN -->\r\nCaf\xe9\r\n"), false},
        {"UTF-8 with a byte-order mark", QByteArray("\xef\xbb\xbf<!-- BEGIN -->\r\nCaf\xc3\xa9\r\n"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(folder + QStringLiteral("/Odd.html"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        // The file must be closed, and so flushed, before WriteTemplate opens it by name.
        file.close();
        if (c.readable) {
            EXPECT_EQ(Render(QStringLiteral("Odd.html"), 1), QStringList{QStringLiteral("Caf\u00e9")});
            continue;
        }
        ReportFile report(m_folder.File(QStringLiteral("rendered.html")));
        try {
            WriteTemplate(report, QStringLiteral("Odd.html"), 1);
            ADD_FAILURE() << "no error";
        } catch (const ReportError& e) {
            // The name of the template and the reason are both required, so the user learns which
            // file to replace.
            EXPECT_TRUE(e.Message().contains(QStringLiteral("Odd.html")));
            EXPECT_TRUE(e.Message().contains(QStringLiteral("not a text file"))) << e.Message().toStdString();
        }
        report.Close();
    }
}

// A report that finds the disk full says so, whether the write or the
// closing flush finds it.
TEST(ReportFileErrors, AFullDiskIsNamed)
{
    // Linux has this device, on which every write fails for lack of space. Systems without it skip
    // the test.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full here";
    // Ten characters fit into a write buffer, so the error comes up at the flush in Close. With
    // 1,048,576 characters the buffer overflows and Write can meet it first. Both calls stand in
    // the try block for this reason.
    for (const qsizetype size : {qsizetype(10), qsizetype(1 << 20)}) {
        SCOPED_TRACE(size);
        try {
            ReportFile report(QStringLiteral("/dev/full"));
            report.Write(QString(size, QLatin1Char('x')));
            report.Close();
            ADD_FAILURE() << "no error";
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.Message().endsWith(QStringLiteral("The disk is full."))) << e.Message().toStdString();
        }
    }
}

TEST_F(ReportTemplateTest, FieldAndKeywordTokens)
{
    // The row holds one awkward value for each rule: a name of one blank, markup in the contact
    // name, an ampersand, and an address that contains the delimiters of both token kinds. The
    // doubled apostrophe is SQL for a single one.
    Exec(QStringLiteral("INSERT INTO Customer (ID, Name, ContactName, Address1, Address2) VALUES "
                        "(7, ' ', 'Ann <b>O''Neil</b>', 'Smith & Sons', 'a**b@@c@@')"));
    // A missing record, column, table or keyword leaves an empty text and no error, and the rest
    // of the line stays. A "**" without a partner is ordinary text. Keywords are case-sensitive,
    // so "current date" is unknown. Values are escaped for HTML, those of keywords included, but
    // an apostrophe is kept. Inserted text is not searched for tokens again, as the address with
    // its delimiters shows.
    const struct {
        const char* line;
        qint16 record;
        const char* written;
    } cases[] = {
        {"Project: **Project|Name**", 1, "Project: Plant Upgrade"},
        {"Project: **Project|Name**", 12, "Project: "},
        {"a **Project|Name** b **c", 1, "a Plant Upgrade b **c"},
        {"one ** alone", 1, "one ** alone"},
        {"x**NO SUCH WORD**y", 1, "xy"},
        {"**current date**", 1, ""},
        {"[**Customer|Name**]", 7, "[]"},
        {"**Customer|ContactName**", 7, "Ann &lt;b&gt;O'Neil&lt;/b&gt;"},
        {"**Customer|Address1**", 7, "Smith &amp; Sons"},
        {"**Customer|Address2**", 7, "a**b@@c@@"},
        {"**Customer|NoSuchColumn** ok", 7, " ok"},
        {"**NoSuchTable|Name** ok", 7, " ok"},
        {"**PROGRAM VERSION**", 1, "4.3.0"},
        {"**PROGRAM SIZE**", 1, "&lt;500 kW or 250,000 therms/year"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Line(QString::fromLatin1(c.line), c.record), QString::fromLatin1(c.written)) << c.line;
    EXPECT_EQ(Line(QStringLiteral("**CURRENT DATE**")), QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy")));
    // Without a condition the field token's statement has no WHERE clause.
    EXPECT_EQ(ExpandLineTokens(QStringLiteral("**Project|COUNT(*)**"), QString()), QStringLiteral("1"));
}

TEST_F(ReportTemplateTest, QueryTokensOnlyFromTheTemplatesOwnText)
{
    Exec(QStringLiteral("UPDATE Project SET ApplicationID = '@@SELECT Name FROM Project@@' WHERE ID = 1"));
    // A query without a row leaves nothing, and a bar behind the closing "@@" is plain text. A bar
    // inside the token separates the statement from its format, as in 1234.5 with #,##0.00. XX is
    // replaced even within a quoted text: 'aXXb' becomes a1b for record 1.
    const struct {
        const char* line;
        const char* written;
    } cases[] = {
        {"@@SELECT Name FROM Project WHERE ID=XX@@!", "Plant Upgrade!"},
        {"@@SELECT Cost FROM Measure WHERE ID=XX@@|", "|"},
        {"@@SELECT 1234.5|#,##0.00@@", "1,234.50"},
        {"open @@ only", "open @@ only"},
        // A column holding query delimiters is copied as it is.
        {"**Project|ApplicationID**", "@@SELECT Name FROM Project@@"},
        // Text put in by a field token never becomes part of a statement.
        {"@@SELECT '**Project|Name**'@@", ""},
        {"@@SELECT 'aXXb'@@", "a1b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Line(QString::fromLatin1(c.line)), QString::fromLatin1(c.written)) << c.line;
    // Called directly, with 21 as the record: XX * 2 becomes 21 * 2, and the brackets around the
    // token stay.
    EXPECT_EQ(ExpandQueryTokens(QStringLiteral("[@@SELECT XX * 2@@]"), 21), QStringLiteral("[42]"));
}

TEST_F(ReportTemplateTest, RecordStatementsArePreparedOnceForEveryRecord)
{
    Exec(QStringLiteral("INSERT INTO Project (ID, Name) VALUES (2, 'Second')"));
    // Field tokens and query tokens whose record mark follows a comparison
    // bind the record's ID; each text is prepared once and serves every record.
    const QString line = QStringLiteral("**Project|Name**/@@SELECT Name FROM Project WHERE ID = XX@@");
    // The same line is rendered for two records. If the ID were part of the statement text, each
    // record would need a statement of its own.
    EXPECT_EQ(Line(line, 1), QStringLiteral("Plant Upgrade/Plant Upgrade"));
    EXPECT_EQ(Line(line, 2), QStringLiteral("Second/Second"));
    QStringList prepared;
    // sqlite3_next_stmt walks through the statements of the connection that are not yet finalized,
    // so it finds those kept for reuse. sqlite3_sql gives their text with the parameter marks, not
    // the bound values.
    for (sqlite3_stmt* stmt = sqlite3_next_stmt(WorkingConnection->Handle(), nullptr); stmt;
         stmt = sqlite3_next_stmt(WorkingConnection->Handle(), stmt))
        prepared << QString::fromUtf8(sqlite3_sql(stmt));
    // Field tokens bind with "?" and query tokens with "?1", so the two texts differ and are
    // counted apart. A count of 1 after two records proves the reuse; 0 would mean that the number
    // was written into the text.
    EXPECT_EQ(prepared.count(QStringLiteral("SELECT Name FROM Project WHERE ID=?")), 1);
    EXPECT_EQ(prepared.count(QStringLiteral("SELECT Name FROM Project WHERE ID = ?1")), 1);
    // Elsewhere the number is written in, as before.
    const struct {
        const char* line;
        const char* written;
    } cases[] = {
        {"@@SELECT XX + 1@@", "3"},
        {"@@SELECT Name FROM Project WHERE ID = 2 -- not ID = XX@@", "Second"},
        {"@@SELECT COUNT(*) FROM Project WHERE Name <> 'XX' AND ID = XX@@", "1"},
        {"@@SELECT ID FROM Project WHERE ID <= XX ORDER BY XX - 1@@", "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Line(QString::fromLatin1(c.line), 2), QString::fromLatin1(c.written)) << c.line;
}

TEST_F(ReportTemplateTest, LoopBlocks)
{
    for (int i = 1; i <= 5; ++i)
        AddMeasure(static_cast<qint16>(i), QStringLiteral("M%1 & co").arg(i), 2, 2);
    // The record is 3, so "ID < XX" yields measures 1 and 2 and 'aXXb' becomes a3b. END LOOP may
    // have text around it, which is dropped. Inside a body only the columns of the row are known:
    // keywords become empty and query tokens stay as they are. A LOOP or END line there is body
    // text, so the first END LOOP closes the block. A statement that fails counts as one without
    // rows.
    const struct {
        const char* name;
        QStringList lines;
        QStringList written;
    } cases[] = {
        {"five rows, body twice per row",
         {"<!-- BEGIN -->", "<!-- LOOP -->", "<!-- SELECT ID, Name FROM Measure ORDER BY ID -->", "<td>**ID**</td>",
          "<td>**Name**|**NoSuchColumn**</td>", "<!-- END LOOP -->", "after"},
         {"<td>1</td>", "<td>M1 &amp; co|</td>", "<td>2</td>", "<td>M2 &amp; co|</td>", "<td>3</td>",
          "<td>M3 &amp; co|</td>", "<td>4</td>", "<td>M4 &amp; co|</td>", "<td>5</td>", "<td>M5 &amp; co|</td>",
          "after"}},
        {"a statement over three lines, XX inside a word",
         {"<!-- BEGIN -->", "<!-- LOOP -->", "<!--   SELECT 'aXXb' AS W, ID", "    FROM Measure  ",
          "  WHERE ID < XX -->", "**W**-**ID**", "x <!-- END LOOP --> y"},
         {"a3b-1", "a3b-2"}},
        {"no rows",
         {"<!-- BEGIN -->", "<!-- LOOP -->", "<!-- SELECT * FROM Measure WHERE ID > 99 -->", "row", "<!-- END LOOP -->",
          "end"},
         {"end"}},
        {"a statement that cannot run gives no rows",
         {"<!-- BEGIN -->", "<!-- LOOP -->", "<!-- SELECT * FROM NoSuchTable -->", "row", "<!-- END LOOP -->", "end"},
         {"end"}},
        {"a block without body",
         {"<!-- BEGIN -->", "<!-- LOOP -->", "<!-- SELECT 1 -->", "<!-- END LOOP -->", "end"},
         {"end"}},
        {"loop lines know no keywords nor query tokens",
         {"<!-- BEGIN -->", "<!-- LOOP -->", "<!-- SELECT 1 AS One -->", "**One**|**PROGRAM VERSION**|@@SELECT 2@@",
          "<!-- END LOOP -->"},
         {"1||@@SELECT 2@@"}},
        {"blocks do not nest",
         {"<!-- BEGIN -->", "<!-- LOOP -->", "<!-- SELECT 1 AS One -->", "<!-- LOOP -->", "<!-- END -->",
          "<!-- END LOOP -->", "end"},
         {"<!-- LOOP -->", "<!-- END -->", "end"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Template(QStringLiteral("Loop.html"), c.lines);
        EXPECT_EQ(Render(QStringLiteral("Loop.html"), 3), c.written);
    }
}

TEST_F(ReportTemplateTest, TemplateStatementsCannotWrite)
{
    // ATTACH would create this file if it were carried out, so its absence at the end is the proof
    // that it was not.
    const QString attached = m_folder.File(QStringLiteral("attached.db"));
    Template(QStringLiteral("Write.html"),
             {"<!-- BEGIN -->", "a@@DELETE FROM Project@@b", "c**Project|Name FROM Project; DELETE FROM Project --**d",
              "@@UPDATE Project SET Name = 'x'@@", "@@PRAGMA query_only=0@@",
              QStringLiteral("@@ATTACH DATABASE '%1' AS other@@").arg(attached), "<!-- LOOP -->",
              "<!-- DELETE FROM Sponsor -->", "row", "<!-- END LOOP -->", "<!-- LOOP -->",
              "<!-- INSERT INTO Sponsor (ID, Name) SELECT 2, 'x' RETURNING Name -->", "**Name**", "<!-- END LOOP -->",
              "<!-- LOOP -->", "<!-- WITH t AS (SELECT 5 AS N) SELECT N FROM t -->", "read **N**",
              "<!-- END LOOP -->"});
    // A refused token leaves an empty text but keeps its line, which gives the three empty lines.
    // A refused loop statement leaves no line at all. The report goes on in both cases.
    EXPECT_EQ(Render(QStringLiteral("Write.html"), 1), QStringList({"ab", "cPlant Upgraded", "", "", "", "read 5"}));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Project")).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Project WHERE ID = 1")).toString(),
              QStringLiteral("Plant Upgrade"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Sponsor")).toInt(), 1);
    EXPECT_FALSE(QFileInfo::exists(attached));
    // The program's own statements still write afterwards.
    Exec(QStringLiteral("UPDATE Project SET Name = 'Renamed' WHERE ID = 1"));
    EXPECT_EQ(Value(QStringLiteral("SELECT Name FROM Project WHERE ID = 1")).toString(), QStringLiteral("Renamed"));
}

TEST_F(ReportTemplateTest, StatementsWithoutEndStopTheReportAndSaySo)
{
    // Counting to a hundred million takes SQLite tens of seconds.
    const QString counting =
        QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1)");
    // The queries on this one ask for x < 0, which no number from 1 upwards meets. They compute
    // without returning a row, so only the time limit can end them, not the size limit.
    const QString endless = counting.arg(100000000);
    const QString ranLong = QStringLiteral("A query ran longer than 1 seconds and was stopped.");
    // The time limit is the default member value, so only the case that is to hit the size limit
    // has to name its limits.
    struct Case {
        const char* name;
        QStringList lines;
        QString said;
        ado::QueryLimits limits = TimeLimitFirst();
    };
    // The field token carries the endless query as a subquery in its column part. The last case
    // counts to 3,000,000 and returns every number, so its rows pass 32 MB; it uses limits under
    // which the size is reached first.
    const Case cases[] = {
        {"query token", {"<!-- BEGIN -->", "a@@" + endless + " SELECT COUNT(*) FROM n WHERE x < 0@@b"}, ranLong},
        {"field token",
         {"<!-- BEGIN -->", "**Project|(" + endless + " SELECT COUNT(*) FROM n WHERE x < 0)**"},
         ranLong},
        {"loop that computes",
         {"<!-- BEGIN -->", "<!-- LOOP -->", "<!-- " + endless + " SELECT x FROM n WHERE x < 0 -->", "**x**",
          "<!-- END LOOP -->"},
         ranLong},
        {"loop without end of rows",
         {"<!-- BEGIN -->", "<!-- LOOP -->", "<!-- " + counting.arg(3000000) + " SELECT x FROM n -->", "**x**",
          "<!-- END LOOP -->"},
         QStringLiteral("A query returned more than 32 MB and was stopped."),
         SizeLimitFirst()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The object needs a name: its limits hold until the end of this round, and an unnamed one
        // would be destroyed before Render is called.
        const QueryLimitsScope limits(c.limits);
        Template(QStringLiteral("Endless.html"), c.lines);
        try {
            Render(QStringLiteral("Endless.html"), 1);
            ADD_FAILURE() << "the report was written";
        } catch (const ReportError& e) {
            // The whole message is compared. It must name the template, and behind it the limit
            // that was hit, so a stop for the wrong reason fails here.
            EXPECT_EQ(e.Message(), QStringLiteral("The report template \"Endless.html\" was stopped: ") + c.said);
        }
    }
}

TEST_F(ReportTemplateTest, SuffixesOfATokenValue)
{
    const QStringList none;
    // A pattern may have four parts, for positive, negative, zero and null: -5 gives "(5.0)" and 0
    // gives "zero". A percent sign multiplies by 100, so 0.1234 prints as 12.34%. With Time the
    // minutes are cut off, not rounded: 0.999 hours are 59.94 minutes and print as 0:59, and a
    // negative time prints as 0:00. Text that is no number gives an empty result under a pattern
    // or Time, but " 12 " is read as 12.
    const struct {
        QVariant value;
        int type;
        QStringList suffix;
        TokenKind kind;
        const char* text;
    } cases[] = {
        // number patterns
        {1234.56, ado::adDouble, {"#,##0.0"}, TokenKind::Field, "1,234.6"},
        {0.1234, ado::adDouble, {"0.00%"}, TokenKind::Field, "12.34%"},
        {2.5, ado::adDouble, {"0.0#"}, TokenKind::Field, "2.5"},
        {2.567, ado::adDouble, {"0.0#"}, TokenKind::Field, "2.57"},
        {0.0, ado::adDouble, {"$###,###,##0.00"}, TokenKind::Query, "$0.00"},
        {1234.5, ado::adDouble, {"$###,###,##0.00"}, TokenKind::Query, "$1,234.50"},
        {-20.0, ado::adDouble, {"$###,###,##0.00"}, TokenKind::Loop, "-$20.00"},
        {0.5, ado::adDouble, {"$#,###.00"}, TokenKind::Field, "$.50"},
        {1234567, ado::adInteger, {"###,##0"}, TokenKind::Field, "1,234,567"},
        {-5.0, ado::adDouble, {"0.0;(0.0);zero;none"}, TokenKind::Field, "(5.0)"},
        {0.0, ado::adDouble, {"0.0;(0.0);zero;none"}, TokenKind::Field, "zero"},
        {QVariant(), ado::adDouble, {"0.0;(0.0);zero;none"}, TokenKind::Field, "none"},
        {QVariant(), ado::adDouble, {"0.0"}, TokenKind::Field, ""},
        {QStringLiteral("abc"), ado::adVarWChar, {"0.0"}, TokenKind::Field, ""},
        {QStringLiteral(" 12 "), ado::adVarWChar, {"0.0"}, TokenKind::Field, "12.0"},
        // hours
        {8.5, ado::adDouble, {"Time"}, TokenKind::Field, "8:30"},
        {0.999, ado::adDouble, {"Time"}, TokenKind::Field, "0:59"},
        {7.25, ado::adDouble, {"Time"}, TokenKind::Loop, "7:15"},
        {-3.0, ado::adDouble, {"Time"}, TokenKind::Field, "0:00"},
        {QVariant(), ado::adDouble, {"Time"}, TokenKind::Field, ""},
        {QStringLiteral("soon"), ado::adVarWChar, {"Time"}, TokenKind::Field, ""},
        // underline
        {QStringLiteral("North wing"), ado::adVarWChar, {"UnderlineSize", "10"}, TokenKind::Field, "<u>North wing</u>"},
        {QStringLiteral(" "), ado::adVarWChar, {"UnderlineSize", "10"}, TokenKind::Query, "___________"},
        {QVariant(), ado::adVarWChar, {"UnderlineSize", "10", "ignored"}, TokenKind::Field, "___________"},
        {QStringLiteral(""), ado::adVarWChar, {"UnderlineSize", "0"}, TokenKind::Field, "<u></u>"},
        {QStringLiteral("A&B"), ado::adVarWChar, {"UnderlineSize", "x"}, TokenKind::Field, "<u>A&amp;B</u>"},
        // option lists
        {1, ado::adSmallInt, {"Calculated", "Measured"}, TokenKind::Field, "Measured"},
        {0, ado::adSmallInt, {" Calculated ", "Measured"}, TokenKind::Field, "Calculated"},
        {5, ado::adSmallInt, {"Calculated", "Measured"}, TokenKind::Field, "5"},
        {-1, ado::adSmallInt, {"Calculated", "Measured"}, TokenKind::Field, "-1"},
        {1.5, ado::adDouble, {"a", "b", "c"}, TokenKind::Field, "c"},
        {QVariant(), ado::adSmallInt, {"none", "one"}, TokenKind::Field, "none"},
        {QStringLiteral("1"), ado::adVarWChar, {"no", "yes"}, TokenKind::Field, "1"},
        {true, ado::adBoolean, {"no", "yes"}, TokenKind::Field, "True"},
        {0, ado::adSmallInt, {"UnderlineSize", "4"}, TokenKind::Loop, "UnderlineSize"},
        // plain values
        {QStringLiteral("  a  b "), ado::adVarWChar, none, TokenKind::Field, "a  b"},
        {QStringLiteral("x\"y"), ado::adVarWChar, none, TokenKind::Loop, "x&quot;y"},
    };
    // Other suffixes are option lists counted from 0: 1 picks the second entry, 1.5 is rounded to
    // 2 and picks the third, null picks the first. A number outside the list, such as 5 or -1,
    // prints as itself. Text and boolean values ignore the list. In a loop UnderlineSize has no
    // special meaning and is the first entry of a list.
    for (const auto& c : cases)
        EXPECT_EQ(RenderTokenValue(c.value, c.type, c.suffix, c.kind), QString::fromLatin1(c.text))
            << c.value.toString().toStdString() << " " << c.suffix.join(QLatin1Char('|')).toStdString();
}

TEST_F(ReportTemplateTest, OptionListsOnStoredColumns)
{
    // The last argument is the ApproachID. With two options, 1 selects "Measured", while 5 lies
    // outside the list and prints as the number.
    AddMeasure(1, QStringLiteral("Fan"), 2, 2, 1);
    AddMeasure(2, QStringLiteral("Pump"), 2, 2, 5);
    EXPECT_EQ(Line(QStringLiteral("**Measure|ApproachID|Calculated|Measured**"), 1), QStringLiteral("Measured"));
    EXPECT_EQ(Line(QStringLiteral("**Measure|ApproachID|Calculated|Measured**"), 2), QStringLiteral("5"));
    // Name is a text column, so the two options have no effect on it.
    EXPECT_EQ(Line(QStringLiteral("**Measure|Name|a|b**"), 2), QStringLiteral("Pump"));
    // The suffix of a query token starts at the first bar behind the statement and has the same
    // form as that of a field token.
    EXPECT_EQ(Line(QStringLiteral("@@SELECT Name FROM Measure WHERE ID=XX|UnderlineSize|3@@"), 2),
              QStringLiteral("<u>Pump</u>"));
}

TEST_F(ReportTemplateTest, Keywords)
{
    // Project 1 of utility 3 (no peak limit) with two measures of cost 1,000
    // and incentive 1,000 each; customer 5 is its only customer, customers 6
    // and 8 belong to project 2, customer 7 to none.
    auto fill = [this] {
        AddMeasure(1, QStringLiteral("Lights"), 1, 1, 2);
        AddMeasure(2, QStringLiteral("Chiller"), 2, 2, 1);
        // Only measure 1 has approach 2, so the 10 % adder applies to its 1,000 alone: the
        // expected values are $100.00, and $2,100.00 for both incentives with the adder.
        Exec(QStringLiteral("UPDATE Measure SET Incentive = 1000, Cost = 1000 WHERE ID IN (1, 2)"));
        Exec(QStringLiteral("UPDATE Project SET UtilityID = 3 WHERE ID = 1"));
        Exec(QStringLiteral("INSERT INTO Project (ID, Name) VALUES (2, 'Other')"));
        Exec(
            QStringLiteral("INSERT INTO Customer (ID, Name) VALUES (5, 'One'), (6, 'Two'), (7, 'None'), (8, 'Three')"));
        Exec(QStringLiteral("INSERT INTO ProjectCustomer (ProjectID, CustomerID) VALUES (1, 5), (2, 6), (2, 8)"));
        Exec(QStringLiteral("INSERT INTO MeasureDemand (ID, Incentive) VALUES (1, 1234.5)"));
    };
    fill();
    // The same rows are needed in the second project, opened for 2001, so fill runs again after
    // OpenProject.
    OpenProject(2001, 1);
    fill();
    // The record is a measure, a project or a customer, depending on the keyword. For 2001 the
    // demand incentive of 1,234.50 shows up as the peak bonus and lowers the other incentive:
    // 1,400 - 1,234.50 = 165.50. In 2003 the peak bonus is $0.00 for this utility, and the full
    // 2,000 stays.
    const struct {
        qint16 year;
        qint32 level;
        const char* keyword;
        qint16 record;
        const char* value;
    } cases[] = {
        {2003, 2, "SUBMITTAL LEVEL", 1, "Application"},
        {2003, 3, "SUBMITTAL LEVEL", 1, "Installation Report"},
        {2003, 4, "SUBMITTAL LEVEL", 1, "Operating Report"},
        {2003, 2, "METHOD", 1, "Reference Tables"},
        {2003, 2, "METHOD", 2, "Estimation Software"},
        {2003, 2, "METHOD", 9, ""},
        {2003, 2, "APPROACH", 1, "Measured"},
        {2003, 2, "APPROACH", 9, "Unknown"},
        {2003, 2, "GETFULLPREBONUS", 1, "$2,000.00"},
        {2003, 2, "GETMEASUREDADDER", 1, "$100.00"},
        {2003, 2, "GETFULLWITHBONUS", 1, "$100.00"},
        {2003, 2, "GETPEAKBONUS", 1, "$0.00"},
        {2003, 2, "GETADJUSTEDTOTAL", 5, "$1,000.00"},
        {2003, 2, "GETADJUSTEDTOTAL", 6, "__________________"},
        {2003, 2, "GETMEASUREDSVADDED", 5, "$100.00"},
        {2003, 2, "GETMEASUREDSVADDED", 6, ""},
        {2003, 2, "GETINCENTWITHADDER", 5, "$2,100.00"},
        {2003, 2, "GETINSTALLADJUSTEDTOTAL", 1, "$1,000.00"},
        {2003, 2, "GETCUSTBONUSWCUSTID", 8, "__________________"},
        {2003, 2, "GETCUSTBONUSWCUSTID", 7, "$0.00"}, // no project link: an empty project's amount
        {2001, 2, "GETPEAKBONUS", 1, "$1,234.50"},
        {2001, 2, "GETPEAKBONUSNOADJ", 1, "$1,234.50"},
        {2001, 2, "GETFULLPREBONUS", 1, "$165.50"}, // 70 % of 2,000 less the peak bonus
        {2001, 2, "GETFULLPREBONUSNOADJ", 1, "$2,000.00"},
        {2001, 2, "GETFULLPREBONUSWCUSTID", 5, "$165.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 level %2 %3 for %4")
                         .arg(c.year)
                         .arg(c.level)
                         .arg(QLatin1String(c.keyword))
                         .arg(c.record)
                         .toStdString());
        // KeywordValue takes the year and the level from globals, so both are set anew for every
        // case; a value left from the case before would change the result.
        SetYearValues(c.year);
        SubmittalLevel = c.level;
        // The record goes in as the condition "ID=1", the form in which field tokens use it as
        // well.
        EXPECT_EQ(KeywordValue(QString::fromLatin1(c.keyword), QStringLiteral("ID=%1").arg(c.record)),
                  QString::fromLatin1(c.value));
    }
}

TEST_F(ReportTemplateTest, TheProgramFoldersReportHeaderNamesTheYearOfItsTemplates)
{
    // One header serves every year; the year line comes from the open
    // project's programme year, and a year without templates of its own (a
    // recovered project whose year could not be read) takes 2003's.
    const struct {
        qint16 programYear;
        const char* year;
    } cases[] = {{2001, "2001"}, {2002, "2002"}, {2003, "2003"}, {0, "2003"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.programYear);
        // For year 0 the values of 2003 are loaded first and only ProgramYear is then set to 0.
        // The header must still find a template and name 2003.
        SetYearValues(c.programYear == 0 ? qint16(2003) : c.programYear);
        ProgramYear = c.programYear;
        // No fixture is written for this name, so the header that is rendered is the one already
        // in place.
        const QStringList lines = Render(QStringLiteral("ReportHeader.html"), 1);
        const QStringList yearLines = lines.filter(QStringLiteral("Programme year"));
        // An ASSERT, since the next statement reads the first entry of the list.
        ASSERT_EQ(yearLines.size(), 1);
        // The comparison stops before the version number, so a new version does not break this
        // test.
        EXPECT_TRUE(yearLines[0].startsWith(QStringLiteral("<font size=\"2\">Programme year %1 &middot; prepared with "
                                                           "Vorn2003 version ")
                                                .arg(QLatin1String(c.year))))
            << yearLines[0].toStdString();
    }
}

TEST_F(ReportTemplateTest, ApproachEmptiesItsLineInTheCalculator)
{
    AddMeasure(1, QStringLiteral("Lights"), 1, 1, 2);
    EXPECT_EQ(Line(QStringLiteral("<p>Approach: **APPROACH** (**Measure|Name**)</p>")),
              QStringLiteral("<p>Approach: Measured (Lights)</p>"));
    // In this mode the keyword clears its whole line, including the text and the measure name that
    // would have a value. The line itself is still written, as Line expects exactly one.
    AppMode = 3;
    EXPECT_EQ(Line(QStringLiteral("<p>Approach: **APPROACH** (**Measure|Name**)</p>")), QString());
    bool emptyLine = false;
    // KeywordValue returns an empty text in this mode, as it may for other keywords. The flag
    // behind the pointer is what tells the caller to empty the whole line.
    EXPECT_EQ(KeywordValue(QStringLiteral("APPROACH"), QStringLiteral("ID=1"), &emptyLine), QString());
    EXPECT_TRUE(emptyLine);
}

TEST(ReportVocabulary, TrailingNumbers)
{
    // The number must stand at the very end, so "Pressure100psi" gives 0, and so does a text
    // without one. A minus sign directly before the digits belongs to the number. "1.5" is taken
    // whole and rounded to 2, not read as 5. 99999 does not fit into a qint16, whose highest value
    // is 32,767, and gives 0 instead of a wrapped number.
    const struct {
        const char* text;
        qint16 number;
    } cases[] = {
        {"", 0},       {"ID=12", 12}, {"ID=-1", -1}, {"ID", 0},       {"abc125", 125},       {"125", 125},
        {"psi-5", -5}, {"x 7", 7},    {"1.5", 2},    {"ID=99999", 0}, {"Pressure100psi", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetTrailingNumber(QString::fromLatin1(c.text)), c.number) << c.text;
}

TEST(ReportVocabulary, PopulationTables)
{
    const QString head = QStringLiteral(
        "<table border=\"1\" width=\"100%\">\r\n<tr>\r\n"
        "<td nowrap valign=\"top\" align=\"center\"><font size=\"2\"><strong>Line Item</strong></font></td>\r\n"
        "<td nowrap valign=\"top\" align=\"center\"><font size=\"2\"><strong>Population of<br>Usage "
        "Group</strong></font></td>\r\n"
        "<td nowrap valign=\"top\" align=\"center\"><font size=\"2\"><strong>Sample Size</strong></font></td>\r\n"
        "</tr>\r\n");
    // The sample size is passed in and not computed here, so the expected tables do not depend on
    // the rule they test.
    auto row = [](int k, int population, int sample) {
        return QStringLiteral("<tr>\r\n<td align=\"center\"><font size=\"2\"><strong>%1</strong></font></td>\r\n"
                              "<td align=\"center\"><font size=\"2\">%2</font></td>\r\n"
                              "<td align=\"center\"><font size=\"2\">%3</font></td>\r\n</tr>\r\n")
            .arg(k)
            .arg(population)
            .arg(sample);
    };
    // Each comma ends an entry, so three commas make three rows, numbered from 1. The samples are
    // 6 of 12, 8 of 30 and 3 of 5.
    EXPECT_EQ(BuildPopulationTable(QStringLiteral("12,30,5,")),
              head + row(1, 12, 6) + row(2, 30, 8) + row(3, 5, 3) + QStringLiteral("</table>"));
    // An entry that is no number keeps its row, with a population and a sample of 0, so the
    // numbering of later rows does not shift.
    EXPECT_EQ(BuildPopulationTable(QStringLiteral("12,abc,")),
              head + row(1, 12, 6) + row(2, 0, 0) + QStringLiteral("</table>"));
    EXPECT_EQ(BuildPopulationTable(QString()), head + QStringLiteral("</table>"));
    // An entry without a comma behind it is not counted: "40" gives a table with its heading only,
    // the same as an empty text.
    EXPECT_EQ(BuildPopulationTable(QStringLiteral("40")), head + QStringLiteral("</table>"));
    // The suffix PopTable gives the table as HTML, without the escaping of ordinary values. The
    // blank behind the last comma must not add a fourth row.
    EXPECT_EQ(RenderTokenValue(QStringLiteral("12,30,5, "), ado::adLongVarWChar, {QStringLiteral("PopTable")},
                               TokenKind::Field),
              BuildPopulationTable(QStringLiteral("12,30,5,")));
}

} // namespace
