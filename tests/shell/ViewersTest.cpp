// The manual viewer with its sections and help references, and the
// submittal viewer with printing and Save As.
#include "shell/ManualFuncs.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "shell/frmHelpViewer.h"
#include "shell/frmSubmitViewer.h"

#include "ui/CommonDialog.h"
#include "ui/DocumentModule.h"
#include "ui/PrintDialog.h"

#include "LayoutCheck.h"
#include "OwnFileTargets.h"
#include "PageFixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextStream>
#include <QWheelEvent>
#include <sys/stat.h>

#include <functional>
#include <memory>

#include <sys/stat.h>

namespace {

// A window of the program that counts how often it paints.
class PaintProbe : public QWidget {
public:
    PaintProbe() { resize(120, 40); }
    // Grows only when Qt delivers a paint event. A call of update() merely queues one, so a higher
    // count proves that the event loop ran in between.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Follows a printout through the real progress window: before each page it
// notes how often the probe had painted and asks it to paint again; it
// presses the window's Stop before the page stopAt (counted from 0).
class WatchedProgress : public documents::PrintProgress {
public:
    // Takes ownership of the real progress object. The probe and the list are held by reference
    // and must outlive the printout, which they do as locals of PrintWatched.
    WatchedProgress(documents::PrintProgress* real, PaintProbe& probe, QList<int>& paints, int stopAt)
        : m_real(real), m_probe(probe), m_paints(paints), m_stopAt(stopAt)
    {
    }
    bool NextPage(int page, int pages) override
    {
        // The note comes before the request to paint, so each entry holds the paints that happened
        // up to this page. A page that is then refused by Stop has its entry too.
        m_paints << m_probe.paints;
        m_probe.update();
        // Pages count from 0, so a stopAt of -1 never matches and the printout runs to its end.
        if (page == m_stopAt) {
            // The real progress window is not reachable through the interface, so it is looked up
            // among the visible top-level windows. Cancelling it before the real NextPage is asked
            // lets that call see the Stop.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* window = qobject_cast<QProgressDialog*>(w); window && window->isVisible())
                    window->cancel();
        }
        // The decision to go on stays with the real progress object; this wrapper only watches.
        return m_real->NextPage(page, pages);
    }

private:
    std::unique_ptr<documents::PrintProgress> m_real;
    PaintProbe& m_probe;
    QList<int>& m_paints;
    int m_stopAt;
};

// The pages of a PDF file that a printout wrote.
int PrintedPages(const QString& pdf)
{
    // A printout that wrote no file gives -1, which no expected page count equals.
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The line feed in the pattern keeps out the "/Type /Pages" entry of the page tree, which
    // would otherwise be counted as a page. The count relies on the page entries standing as plain
    // text in the file, in the form that Qt writes them.
    return static_cast<int>(file.readAll().count("/Type /Page\n"));
}

// Drives both viewers as a user would: a test writes a file or a reference, opens the viewer,
// queues the answers to the coming dialogs in DialogScript and then presses the viewer's buttons.
// Answers have to be queued before the press, because the dialogs run inside it.
class ViewersTest : public PageTest {
protected:
    // Looks the form up afresh at each call and gives null when it is not loaded, so tests check
    // it before using it.
    frmHelpViewer* Viewer() { return qobject_cast<frmHelpViewer*>(FindLoadedForm(QStringLiteral("frmHelpViewer"))); }

    void WriteText(const QString& path, const QString& text)
    {
        // Opening for writing alone empties an existing file, so a second call with the same path
        // replaces the text. The stream is a temporary and flushes at the end of its statement,
        // before the file closes.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream(&file) << text;
    }

    // Prints through the print dialog into a PDF file, the real progress
    // window watched page by page; the notes of the probe's paints before
    // each page. Stops before page stopAt when it is not -1.
    QList<int> PrintWatched(QWidget* viewer, const QString& pdf, int stopAt = -1)
    {
        PaintProbe probe;
        probe.show();
        QList<int> paints;
        // The handler captures the probe, the list and stopAt by reference. It is set for the
        // whole program, so it must be cleared again before this method returns, or a later
        // printout would write into locals that are gone.
        SetPrintProgressHandler([&](const QString& name, QWidget* parent) -> documents::PrintProgress* {
            // Wraps the progress object that an ordinary printout would get, so the real window is
            // shown and its Stop works as usual.
            return new WatchedProgress(documents::Load().CreatePrintProgress(name, parent), probe, paints, stopAt);
        });
        // Queued before the press, since the print dialog opens and is answered while cmdPrint is
        // being handled.
        DialogScript::Instance().PrintToPdf(pdf);
        Press(viewer, QStringLiteral("cmdPrint"));
        SetPrintProgressHandler({});
        return paints;
    }

    // Between any two pages of a printout the program's windows painted.
    static void ExpectPaintsBetweenPages(const QList<int>& paints)
    {
        // Compares each note with the one before it and wants a real increase. With fewer than two
        // notes there is nothing to compare and the check passes, so callers also check how many
        // notes there are.
        for (int i = 1; i < paints.size(); ++i)
            EXPECT_GT(paints.at(i), paints.at(i - 1)) << "no paint between pages " << i << " and " << i + 1;
    }

    // A small report written at the path and shown in the submittal viewer.
    frmSubmitViewer* ShowSmallReport(const QString& report)
    {
        // The fixed amount gives a text that can be found again. The result is null if the viewer
        // did not open.
        WriteText(report, QStringLiteral("<html><body><p>Total incentive: $6,000.00</p></body></html>"));
        ShowSubmittalFile(m_start, report);
        return qobject_cast<frmSubmitViewer*>(FindLoadedForm(QStringLiteral("frmSubmitViewer")));
    }
};

TEST_F(ViewersTest, SectionsOfEachYear)
{
    // A variable rather than a plain number, because the function takes the year by reference and
    // may write to it.
    qint16 year = 2001;
    const QStringList s2001 = GetManualSections(year);
    // Stops the test if the size is wrong, since first() and last() must not be called on an empty
    // list.
    ASSERT_EQ(s2001.size(), 17);
    EXPECT_EQ(s2001.first(), QStringLiteral("S1. Program Overview and Policies"));
    EXPECT_EQ(s2001.last(), QStringLiteral("2001 Vorn Application Forms"));
    year = 2002;
    const QStringList s2002 = GetManualSections(year);
    EXPECT_EQ(s2002.size(), 10);
    EXPECT_FALSE(s2002.contains(QStringLiteral("E. Engineering Calculation Worksheet")));
    EXPECT_EQ(s2002.last(), QStringLiteral("2002 Vorn Application Forms"));
    SetYearValues(2003);
    year = 0; // the current programme year, written back
    const QStringList s2003 = GetManualSections(year);
    EXPECT_EQ(year, 2003);
    EXPECT_EQ(s2003.size(), 11);
    EXPECT_EQ(s2003.at(8), QStringLiteral("E. Engineering Calculation Worksheet"));
    EXPECT_EQ(s2003.last(), QStringLiteral("2003 Vorn Application Forms"));
    EXPECT_FALSE(s2003.contains(QStringLiteral("First-Time Users")));
    // A year without a manual gives an empty list, not the sections of the current year.
    year = 1999;
    EXPECT_TRUE(GetManualSections(year).isEmpty());
    EXPECT_EQ(GetProgramYearNames(),
              QStringList({QStringLiteral("Vorn 2001"), QStringLiteral("Vorn 2002"), QStringLiteral("Vorn 2003")}));
}

TEST_F(ViewersTest, ManualFilePathOfAReference)
{
    // The year goes in and comes out by reference: year is the value passed, yearAfter the one
    // expected in the variable afterwards.
    struct Case {
        qint16 programYear;
        qint16 year;
        const char* reference;
        const char* path;
        qint16 yearAfter;
    };
    // A year that is passed wins over the programme year, as 2001 does in the second row. A passed
    // 0 takes the programme year and is written back, so 2002 comes out even when the path does
    // not need it. With both at 0 the folder is that of 2003 and the variable stays 0. A reference
    // that names a folder already is kept as it is.
    const Case cases[] = {
        {0, 0, "Index.pdf", "Manual2003\\Index.pdf", 0},
        {0, 2001, "Appendix d.pdf", "Manual2001\\Appendix d.pdf", 2001},
        {2002, 0, "Index.pdf", "Manual2002\\Index.pdf", 2002},
        {2002, 0, "Other\\Guide.pdf", "Other\\Guide.pdf", 2002},
        {2003, 2001, "Other\\Guide.pdf", "Other\\Guide.pdf", 2001},
        {2003, 0, "", "Manual2003\\", 2003},
    };
    for (const Case& c : cases) {
        SetYearValues(c.programYear);
        qint16 year = c.year;
        EXPECT_EQ(GetManualFilePath(QString::fromLatin1(c.reference), year), QString::fromLatin1(c.path))
            << c.reference;
        EXPECT_EQ(year, c.yearAfter);
    }
}

TEST_F(ViewersTest, SectionTitlesOpenTheirFilesOrSayTheyAreMissing)
{
    struct Case {
        qint16 year;
        const char* title;
        const char* file;
    };
    // A null file marks a section that the year does not have. The worksheet of section E is one
    // for 2002, in line with the section list above, which lacks it for that year.
    const Case cases[] = {
        {2001, "D. Minimum Equipment Efficiency Standards", "Manual2001/Appendix d.pdf"},
        {2002, "D. Minimum Equipment Efficiency Standards", nullptr},
        {2003, "E. Engineering Calculation Worksheet", "Manual2003/E Engineering Calculation Worksheet.pdf"},
        {2002, "E. Engineering Calculation Worksheet", nullptr},
        {2001, "First-Time Users", "Manual2001/1st Time Users Guide.pdf"},
        {2002, "First-Time Users", "Manual2002/1st Time Users Guide.pdf"},
        {2003, "2003 Vorn Application Forms", "Manual2003/Application Forms.pdf"},
        {2002, "2002 Vorn Application Forms", "Manual2002/Application Forms.pdf"},
    };
    for (const Case& c : cases) {
        // A viewer left from the case before would be found again and hide that a missing section
        // opened none.
        if (FindLoadedForm(QStringLiteral("frmHelpViewer")))
            UnloadForm(FindLoadedForm(QStringLiteral("frmHelpViewer")));
        ProcessEvents();
        // Clears the message boxes noted so far, so that the counts below belong to this case
        // alone.
        DialogScript::Instance().Reset();
        // The answer is queued only where a message is expected; in the other cases the list of
        // messages must stay empty.
        if (!c.file)
            DialogScript::Instance().AnswerMsgBox(vbOK);
        qint16 year = c.year;
        ShowManualSection(QString::fromLatin1(c.title), m_start, year);
        if (c.file) {
            ASSERT_NE(Viewer(), nullptr) << c.title;
            EXPECT_EQ(Viewer()->CurrentFile(), m_folder.File(QString::fromLatin1(c.file)));
            EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
        } else {
            EXPECT_EQ(Viewer(), nullptr) << c.title;
            ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
            EXPECT_EQ(DialogScript::Instance().LastPrompt(),
                      QStringLiteral("This manual section is not yet available"));
            EXPECT_EQ(DialogScript::Instance().MsgBoxes()[0].icon(), QStringLiteral("Information"));
        }
    }
}

TEST_F(ViewersTest, HelpOpensThePageHelpReferenceAtItsPage)
{
    FakePages fakes({QStringLiteral("frmHelpTest"), QStringLiteral("frmHelpOther")});
    // Fourteen pages leave room on both sides of page 12, so that the buttons for the next and the
    // previous page can both move.
    MakePdf(QStringLiteral("Manual2001/4.0 Form Instructions.pdf"), 14);
    MakePdf(QStringLiteral("Manual2001/Appendix A.pdf"), 3);
    SetYearValues(2001);
    // The number after the comma is the page to open, here 12. The second row has none, which
    // opens its file at page 1.
    Exec(QStringLiteral(
        "INSERT INTO Forms (ID, Name, HelpRef) VALUES (960, 'frmHelpTest', '4.0 Form Instructions.pdf,12')"));
    Exec(QStringLiteral("INSERT INTO Forms (ID, Name, HelpRef) VALUES (961, 'frmHelpOther', 'Appendix A.pdf')"));
    Page* page = Load(QStringLiteral("frmHelpTest"));
    ShowForm(page);

    Press(page, QStringLiteral("cmdHelp"));
    frmHelpViewer* viewer = Viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->CurrentFile(), m_folder.File(QStringLiteral("Manual2001/4.0 Form Instructions.pdf")));
    EXPECT_EQ(viewer->PageCount(), 14);
    EXPECT_EQ(viewer->CurrentPage(), 12);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Vorn2003 Help"));

    Press(viewer, QStringLiteral("cmdNextPage"));
    EXPECT_EQ(viewer->CurrentPage(), 13);
    // Two steps back from 13 pass the starting page and end at 11.
    Press(viewer, QStringLiteral("cmdPreviousPage"));
    Press(viewer, QStringLiteral("cmdPreviousPage"));
    EXPECT_EQ(viewer->CurrentPage(), 11);

    // A second Help with the viewer open loads into the same viewer.
    Page* other = Load(QStringLiteral("frmHelpOther"));
    // The empty string stands for no control, so the row of the page itself decides.
    ShowHelp(other, QString());
    EXPECT_EQ(Viewer(), viewer);
    EXPECT_EQ(viewer->CurrentFile(), m_folder.File(QStringLiteral("Manual2001/Appendix A.pdf")));
    EXPECT_EQ(viewer->CurrentPage(), 1);

    // The pointer clears itself when the viewer is deleted. The plain pointer must not be used
    // after OK is pressed.
    QPointer<frmHelpViewer> closing = viewer;
    Press(viewer, QStringLiteral("cmdOK"));
    ProcessEvents();
    EXPECT_TRUE(closing.isNull());
}

TEST_F(ViewersTest, HelpWithoutAFormRowOpensTheYearsMainManual)
{
    FakePages fakes({QStringLiteral("frmNoHelpRow")});
    SetYearValues(2002);
    // No row was written to Forms for this page, so there is no reference to follow and the main
    // manual of the chosen year is opened instead.
    ShowHelp(Load(QStringLiteral("frmNoHelpRow")), QString());
    ASSERT_NE(Viewer(), nullptr);
    EXPECT_EQ(Viewer()->CurrentFile(), m_folder.File(QStringLiteral("Manual2002/Vorn2002.pdf")));
}

TEST_F(ViewersTest, HelpOfAControlUsesItsGuidedEntryRow)
{
    FakePages fakes({QStringLiteral("frmControlHelp")});
    Exec(QStringLiteral("INSERT INTO Forms (ID, Name, HelpRef) VALUES (962, 'frmControlHelp', 'Index.pdf')"));
    // The doubled quote is SQL for the single one in the name txtOwner's, so the lookup has to
    // cope with a quote in a control name. The "x" after the comma is no page number, and the file
    // must open all the same. FormID 962 ties this row to the page above, whose own Index.pdf must
    // not be used.
    Exec(QStringLiteral("INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) "
                        "VALUES (1, 962, 'txtOwner''s', 3, '', 'D Building Descriptions.pdf,x', 0, '')"));
    ShowHelp(Load(QStringLiteral("frmControlHelp")), QStringLiteral("txtOwner's"));
    ASSERT_NE(Viewer(), nullptr);
    EXPECT_EQ(Viewer()->CurrentFile(), m_folder.File(QStringLiteral("Manual2003/D Building Descriptions.pdf")));
}

// The viewer opens at its designed size and grows with its window: the
// report takes the room, the footer keeps to the bottom and nothing overlaps.
TEST_F(ViewersTest, SubmittalViewerCanBeMadeLarger)
{
    const QString report = m_folder.File(QStringLiteral("Report.html"));
    WriteText(report, QStringLiteral("<html><body><p>Report</p></body></html>"));
    ShowSubmittalFile(m_start, report);
    auto* viewer = qobject_cast<frmSubmitViewer*>(FindLoadedForm(QStringLiteral("frmSubmitViewer")));
    ASSERT_NE(viewer, nullptr);
    ProcessEvents();
    // At 15 twips to a pixel this is 628 by 418 pixels.
    EXPECT_EQ(viewer->size(), QSize(TwipsToPixels(9420), TwipsToPixels(6270)));
    // A window of fixed size would have both limits equal, and the resize below could not work.
    EXPECT_LT(viewer->minimumWidth(), viewer->maximumWidth());

    viewer->resize(1000, 700);
    ProcessEvents();
    EXPECT_EQ(viewer->size(), QSize(1000, 700));
    EXPECT_GT(viewer->Browser()->width(), 990);
    auto* footer = Find<QWidget>(viewer, QStringLiteral("fraFooter3"));
    // QRect::bottom() is the last row inside the rectangle. In a window 700 high the lowest row is
    // 699, so 698 leaves one row free under the footer.
    EXPECT_EQ(footer->geometry().bottom(), 700 - 2);
    EXPECT_GT(footer->geometry().right(), 990);
    const QList<LayoutFault> faults = CheckLayout(viewer);
    EXPECT_TRUE(faults.isEmpty()) << DescribeLayoutFaults(viewer->FormName(), faults).toStdString();
}

// An amount or a word in a narrow table cell stays on one line; the table
// grows wider than the view (which then scrolls) rather than break them.
TEST_F(ViewersTest, SubmittalViewerKeepsAmountsAndWordsInCellsWhole)
{
    const QString report = m_folder.File(QStringLiteral("Report.html"));
    QString row;
    // Twelve more columns ask for far more width than the view has, which pushes the layout to
    // squeeze every column.
    for (int c = 0; c < 12; ++c)
        row += QStringLiteral("<td>Refrigeration</td>");
    WriteText(report, QStringLiteral("<html><body><table border=\"1\"><tr><th>Estimated Incentive</th>") + row
                          + QStringLiteral("</tr><tr><td align=\"right\">$1,245,000.00</td>") + row
                          + QStringLiteral("</tr></table></body></html>"));
    ShowSubmittalFile(m_start, report);
    auto* viewer = qobject_cast<frmSubmitViewer*>(FindLoadedForm(QStringLiteral("frmSubmitViewer")));
    ASSERT_NE(viewer, nullptr);
    ProcessEvents();
    QTextDocument* doc = viewer->Browser()->document();
    for (const QString& text : {QStringLiteral("$1,245,000.00"), QStringLiteral("Refrigeration"),
                                QStringLiteral("Estimated"), QStringLiteral("Incentive")}) {
        // Finds the first place where the text stands. The pieces of the heading are looked up one
        // by one, because a break between its two words is allowed and only one inside a word is
        // not.
        const QTextCursor found = doc->find(text);
        ASSERT_FALSE(found.isNull()) << text.toStdString();
        const QTextLayout* layout = found.block().layout();
        // The layout counts positions from the start of its own block and the cursor from the
        // start of the document, so the block's position is taken off.
        const QTextLine first = layout->lineForTextPosition(found.selectionStart() - found.block().position());
        // The end of a selection lies one past its last character, hence the minus one. For the 13
        // characters of the amount, offsets 0 and 12 are compared, and both must lie on the same
        // line.
        const QTextLine last = layout->lineForTextPosition(found.selectionEnd() - 1 - found.block().position());
        EXPECT_EQ(first.lineNumber(), last.lineNumber()) << text.toStdString() << " is broken inside";
    }
}

// A report previewed again while its viewer is still open has been written
// again: the viewer shows the new figures, not what it read the first time.
TEST_F(ViewersTest, SubmittalViewerLeftOpenShowsTheReportWrittenAgain)
{
    const QString report = m_folder.File(QStringLiteral("Cold Storage-Application.html"));
    WriteText(report, QStringLiteral("<html><body><p>Total incentive: $6,000.00</p></body></html>"));
    ShowSubmittalFile(m_start, report);
    ProcessEvents();
    auto* viewer = qobject_cast<frmSubmitViewer*>(FindLoadedForm(QStringLiteral("frmSubmitViewer")));
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(viewer->Browser()->toPlainText().contains(QStringLiteral("$6,000.00")));

    WriteText(report, QStringLiteral("<html><body><p>Total incentive: $7,250.00</p></body></html>"));
    ShowSubmittalFile(m_start, report);
    ProcessEvents();
    // The open viewer is used again rather than a second one made, so it has to read the file
    // anew.
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmSubmitViewer")), viewer);
    EXPECT_TRUE(viewer->Browser()->toPlainText().contains(QStringLiteral("$7,250.00")))
        << viewer->Browser()->toPlainText().toStdString();
    EXPECT_FALSE(viewer->Browser()->toPlainText().contains(QStringLiteral("$6,000.00")));
}

TEST_F(ViewersTest, SubmittalViewerShowsPrintsAndSavesTheReport)
{
    QTemporaryDir out;
    const QString report = m_folder.File(QStringLiteral("Cold Storage - Application.html"));
    WriteText(report,
              QStringLiteral("<html><body><h1>Cold Storage</h1><p>Total incentive: $6,000.00</p></body></html>"));
    // Set before the viewer opens, since the window title checked below carries this year.
    SetYearValues(2001);
    ShowSubmittalFile(m_start, report);

    auto* viewer = qobject_cast<frmSubmitViewer*>(FindLoadedForm(QStringLiteral("frmSubmitViewer")));
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Vorn2001 Submittal"));
    EXPECT_TRUE(viewer->Browser()->toPlainText().contains(QStringLiteral("Total incentive: $6,000.00")));
    EXPECT_FALSE(Find<QPushButton>(viewer, QStringLiteral("cmdHelp"))->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(viewer, QStringLiteral("cmdMainPage"))->isEnabled());

    // Print through the print dialog into a PDF file; a cancelled print is silent.
    const QString pdf = out.filePath(QStringLiteral("printed.pdf"));
    DialogScript::Instance().PrintToPdf(pdf);
    Press(viewer, QStringLiteral("cmdPrint"));
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    // The second print is cancelled in the dialog. It still counts as a dialog shown, which makes
    // two, and it must raise no message.
    DialogScript::Instance().CancelPrint();
    Press(viewer, QStringLiteral("cmdPrint"));
    EXPECT_EQ(DialogScript::Instance().PrintDialogsShown(), 2);

    // Save As copies the shown report.
    const QString copy = out.filePath(QStringLiteral("copy.htm"));
    DialogScript::Instance().ChooseFile(copy);
    Press(viewer, QStringLiteral("cmdSave"));
    QFile saved(copy);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("Total incentive: $6,000.00"));
    // A cancelled Save As is silent too: the check for message boxes below covers the prints and
    // the saves up to here.
    DialogScript::Instance().CancelFileDialog();
    Press(viewer, QStringLiteral("cmdSave"));
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());

    // Saving over a file replaces it; a save that cannot be written says so and
    // leaves what was there.
    WriteText(copy, QStringLiteral("old"));
    DialogScript::Instance().ChooseFile(copy);
    Press(viewer, QStringLiteral("cmdSave"));
    // Still open from the first check. A QFile must be closed before it can be opened again, and
    // opening it anew reads from the start what the second save wrote.
    saved.close();
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("Total incentive: $6,000.00"));
    saved.close();
    // A folder under the chosen name makes a save that is sure to fail, whatever rights the test
    // runs with, because a file cannot take the place of a folder.
    const QString folderInTheWay = out.filePath(QStringLiteral("taken.htm"));
    ASSERT_TRUE(QDir().mkpath(folderInTheWay));
    DialogScript::Instance().ChooseFile(folderInTheWay);
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(viewer, QStringLiteral("cmdSave"));
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    EXPECT_TRUE(
        DialogScript::Instance().LastPrompt().startsWith(QStringLiteral("The report could not be written to ")));
    // The failed save must not have removed or replaced what stood there.
    EXPECT_TRUE(QFileInfo(folderInTheWay).isDir());

    QPointer<frmSubmitViewer> closing = viewer;
    Press(viewer, QStringLiteral("cmdOK"));
    ProcessEvents();
    EXPECT_TRUE(closing.isNull());
}

// A report long enough to come in chunks: paragraphs and tables, numbered.
QString LongReport(const QString& name, int blocks)
{
    QString html = QStringLiteral("<html><head><title></title></head><body>\r\n");
    // Every fifth block is a table, so ten blocks hold tables 5 and 10, and a report of 2000 ends
    // with table 2000, which a later test looks for as proof of the end. In the table text the
    // number stands twice and one arg() call fills both places.
    for (int i = 1; i <= blocks; ++i)
        html +=
            i % 5 == 0
                ? QStringLiteral("<table border=\"1\"><tr><td>%1 table %2</td><td align=\"right\">$%2.00</td>"
                                 "</tr></table>\r\n")
                      .arg(name)
                      .arg(i)
                : QStringLiteral("<p align='center'><font size='2'>%1 paragraph %2</font></p>\r\n").arg(name).arg(i);
    return html + QStringLiteral("</body>\r\n</html>\r\n");
}

// Comes through the event loop, a chunk at a time, until the whole report
// is shown: each chunk read wakes the loop.
void ShowEveryChunk(frmSubmitViewer* viewer)
{
    // Waiting for events blocks while there are none. The loop ends only because each chunk still
    // to come wakes it; a viewer that stopped reading without being done would leave the test
    // hanging here. A null viewer returns at once.
    while (viewer && !viewer->WholeShown())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// A report shown again while chunks of the one before are still to come
// shows the new report alone; leaving the viewer then stops the rest.
TEST_F(ViewersTest, SubmittalViewerShowsALaterReportAloneAndStopsWhenLeft)
{
    const QString first = m_folder.File(QStringLiteral("First.html"));
    const QString second = m_folder.File(QStringLiteral("Second.html"));
    WriteText(first, LongReport(QStringLiteral("First"), 2000));
    WriteText(second, LongReport(QStringLiteral("Second"), 10));
    ShowSubmittalFile(m_start, first);
    auto* viewer = qobject_cast<frmSubmitViewer*>(FindLoadedForm(QStringLiteral("frmSubmitViewer")));
    ASSERT_NE(viewer, nullptr);
    // Makes sure that the report is long enough to be unfinished at this point; without that the
    // rest of the test would prove nothing.
    ASSERT_FALSE(viewer->WholeShown());
    // One round of events lets reading go on, so that the second report arrives in the middle of
    // the first.
    QCoreApplication::processEvents();

    ShowSubmittalFile(m_start, second);
    ShowEveryChunk(viewer);
    // The expected text comes from setting the same HTML in one go. Any remainder of the first
    // report, or a seam between two chunks, would make the two texts differ.
    QTextDocument whole;
    whole.setHtml(LongReport(QStringLiteral("Second"), 10));
    EXPECT_EQ(viewer->ShownSoFar()->toPlainText(), whole.toPlainText());

    // The long report is begun again, so that the viewer is closed with chunks outstanding.
    ShowSubmittalFile(m_start, first);
    ASSERT_FALSE(viewer->WholeShown());
    QPointer<frmSubmitViewer> closing = viewer;
    Press(viewer, QStringLiteral("cmdOK"));
    ProcessEvents();
    EXPECT_TRUE(closing.isNull());
    // A further round after the viewer is gone: a chunk still queued for it would be delivered
    // here.
    ProcessEvents();
}

// Scrolling, a key or a click in the report while chunks are still to come
// shows the whole report first, so that the scroll bar and the selection
// reach its end.
TEST_F(ViewersTest, SubmittalViewerShowsTheWholeReportBeforeInput)
{
    const QString report = m_folder.File(QStringLiteral("Long.html"));
    WriteText(report, LongReport(QStringLiteral("Long"), 2000));
    const struct {
        const char* name;
        std::function<void(QTextBrowser*)> input;
    } cases[] = {
        {"the wheel",
         [](QTextBrowser* b) {
             // An angle of -120 is one notch of a common wheel, turned down. It goes to the
             // viewport, where a real wheel event over the text arrives.
             QWheelEvent wheel(QPointF(10, 10), b->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                               Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(b->viewport(), &wheel);
         }},
        {"Page Down",
         [](QTextBrowser* b) {
             // Keys go to the browser itself and not to its viewport.
             QKeyEvent key(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
             QCoreApplication::sendEvent(b, &key);
         }},
        {"a click on the scroll bar",
         [](QTextBrowser* b) {
             QScrollBar* bar = b->verticalScrollBar();
             // Near the lower end of the bar, 20 pixels above its bottom edge and in the middle of
             // its width.
             const QPointF at(bar->width() / 2.0, bar->height() - 20.0);
             QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                               Qt::NoModifier);
             QCoreApplication::sendEvent(bar, &press);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShowSubmittalFile(m_start, report);
        auto* viewer = qobject_cast<frmSubmitViewer*>(FindLoadedForm(QStringLiteral("frmSubmitViewer")));
        ASSERT_NE(viewer, nullptr);
        ASSERT_FALSE(viewer->WholeShown());
        auto* browser = Find<QTextBrowser>(viewer, QStringLiteral("WB"));
        c.input(browser);
        // Checked before any further events are processed, so the input itself must have brought
        // in the rest and not the usual chunk by chunk reading.
        EXPECT_TRUE(viewer->WholeShown());
        EXPECT_TRUE(viewer->ShownSoFar()->toPlainText().contains(QStringLiteral("Long table 2000")));
        ProcessEvents();
        // 2000 blocks of more than 10 pixels each make a range over 20000, which a bar measured on
        // the first chunks alone would not reach.
        EXPECT_GT(browser->verticalScrollBar()->maximum(), 2000 * 10);
        // The next case needs a fresh viewer with chunks still to come; this one has shown
        // everything.
        UnloadForm(viewer);
        ProcessEvents();
    }
}

// Save As offers the user's documents folder, not the program folder with its
// databases, and refuses every path that would replace one of the program's
// own databases, asking again.
TEST_F(ViewersTest, SaveAsRefusesTheProgramsOwnDatabases)
{
    QTemporaryDir out;
    const QString report = out.filePath(QStringLiteral("Cold Storage - Application.html"));
    auto* viewer = ShowSmallReport(report);
    ASSERT_NE(viewer, nullptr);

    const OwnFileTargets own(m_folder.Path(), out.path());
    // Taken once before all the attempts and compared once after them, so a change made by any
    // single target shows at the end.
    const QList<QByteArray> before = own.Contents();
    const QStringList identities = own.Identities();
    for (const OwnFileTarget& target : own.Targets()) {
        SCOPED_TRACE(target.label.toStdString());
        DialogScript::Instance().Reset();
        // Three answers in the order they are needed: the forbidden path, OK for the refusal, and
        // Cancel for the dialog that asks again. That gives one message and two file dialogs for
        // each target.
        DialogScript::Instance().ChooseFile(target.path);
        DialogScript::Instance().AnswerMsgBox(vbOK);
        DialogScript::Instance().CancelFileDialog();
        Press(viewer, QStringLiteral("cmdSave"));
        ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
        EXPECT_TRUE(DialogScript::Instance().LastPrompt().contains(target.refusal))
            << DialogScript::Instance().LastPrompt().toStdString();
        ASSERT_EQ(DialogScript::Instance().FileDialogs().size(), 2);
        // The first dialog must start in the documents folder, not beside the databases.
        EXPECT_EQ(DialogScript::Instance().FileDialogs()[0].startFolder,
                  QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    }
    EXPECT_EQ(own.Contents(), before);
    EXPECT_EQ(own.Identities(), identities);
    // The database must also still answer a query after all the refused saves.
    EXPECT_GT(Value(QStringLiteral("SELECT COUNT(*) FROM Forms")).toInt(), 0);
}

// Save As reads the shown report again: a pipe put under its name since is
// refused with a message, without waiting for a writer, and nothing is saved.
TEST_F(ViewersTest, SaveAsRefusesAPipeInPlaceOfTheReport)
{
    QTemporaryDir out;
    const QString report = out.filePath(QStringLiteral("Cold Storage - Application.html"));
    auto* viewer = ShowSmallReport(report);
    ASSERT_NE(viewer, nullptr);
    // mkfifo fails when the name is already taken, so the report has to go first. The viewer keeps
    // showing what it has read.
    ASSERT_TRUE(QFile::remove(report));
    // Opening a pipe for reading normally waits until someone opens it for writing. Nobody does
    // here, so a save that simply opened the path would never return.
    ASSERT_EQ(::mkfifo(QFile::encodeName(report).constData(), 0600), 0);

    const QString target = out.filePath(QStringLiteral("Saved.html"));
    DialogScript::Instance().Reset();
    DialogScript::Instance().ChooseFile(target);
    // One message and no second file dialog: the trouble lies with the source, and another target
    // would not help.
    DialogScript::Instance().AnswerMsgBox(vbOK);
    Press(viewer, QStringLiteral("cmdSave"));
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().contains(QStringLiteral("is not a regular file")))
        << DialogScript::Instance().LastPrompt().toStdString();
    EXPECT_FALSE(QFileInfo::exists(target));
}

// The filter of a file dialog shows each pattern list once, also when its
// description names the patterns already.
TEST(CommonDialogFilter, EachPatternListShownOnce)
{
    const struct {
        const char* filter;
        const char* shown;
    } cases[] = {
        {"Vorn2003 Database (*.mdb)|*.mdb|All Files (*.*)|*.*", "Vorn2003 Database (*.mdb);;All Files (*.*)"},
        {"HTML Document (*.htm;*.html)|*.htm;*.html", "HTML Document (*.htm *.html)"},
        {"Vorn Database File|*.mdb", "Vorn Database File (*.mdb)"},
        {"All Files(*.*)|*.*", "All Files (*.*)"},
        {"Reports (old)|*.htm", "Reports (old) (*.htm)"},
    };
    for (const auto& c : cases) {
        CommonDialog dialog;
        dialog.Filter = QString::fromLatin1(c.filter);
        EXPECT_EQ(dialog.QtFilter(), QString::fromLatin1(c.shown)) << c.filter;
    }
}

// The footers of the two viewers: which buttons work, the closing button's
// caption, and Esc pressing Print.
TEST_F(ViewersTest, ViewerFootersAndEscapePrints)
{
    // Both viewers are opened before the loop and stay open together, so each must keep its own
    // footer state.
    MakePdf(QStringLiteral("Manual2003/Index.pdf"), 2);
    OpenManualViewer(m_start, QStringLiteral("Manual2003\\Index.pdf"));
    const QString report = m_folder.File(QStringLiteral("report.html"));
    WriteText(report, QStringLiteral("<html><body><p>Report</p></body></html>"));
    ShowSubmittalFile(m_start, report);

    struct Case {
        const char* form;
        // Sizes are in twips here, 15 to a pixel: 9450 by 6300 is a window of 630 by 420.
        QSize size;
        const char* display;
        QRect displayTwips;
        const char* okCaption;
        QStringList enabled;
        QStringList disabled;
    };
    const Case cases[] = {
        {"frmHelpViewer",
         {9450, 6300},
         "Pdf1",
         {30, 30, 9375, 5535},
         "&Close",
         {"cmdPreviousPage", "cmdNextPage", "cmdPrint", "cmdOK"},
         {"cmdHelp", "cmdMainPage", "cmdSave"}},
        {"frmSubmitViewer",
         {9420, 6270},
         "WB",
         {0, 0, 9375, 5655},
         "&OK",
         {"cmdSave", "cmdPrint", "cmdOK"},
         {"cmdHelp", "cmdMainPage", "cmdPreviousPage", "cmdNextPage"}},
    };
    for (const Case& c : cases) {
        Page* viewer = FindLoadedForm(QString::fromLatin1(c.form));
        ASSERT_NE(viewer, nullptr) << c.form;
        EXPECT_EQ(viewer->size(), c.size / 15) << c.form;
        QWidget* display = Find(viewer, QString::fromLatin1(c.display));
        ASSERT_NE(display, nullptr) << c.form;
        // All these numbers divide by 15 without a remainder, so no rounding blurs the comparison:
        // the manual's display lies at 2, 2 and is 625 by 369 pixels.
        EXPECT_EQ(display->geometry(), QRect(c.displayTwips.x() / 15, c.displayTwips.y() / 15,
                                             c.displayTwips.width() / 15, c.displayTwips.height() / 15))
            << c.form;
        EXPECT_EQ(Find<QPushButton>(viewer, QStringLiteral("cmdOK"))->text(), QString::fromLatin1(c.okCaption));
        EXPECT_EQ(Find<QPushButton>(viewer, QStringLiteral("cmdPrint"))->text(), QStringLiteral("&Print"));
        for (const QString& name : c.enabled)
            EXPECT_TRUE(Find<QPushButton>(viewer, name)->isEnabled()) << c.form << " " << name.toStdString();
        for (const QString& name : c.disabled)
            EXPECT_FALSE(Find<QPushButton>(viewer, name)->isEnabled()) << c.form << " " << name.toStdString();

        // The count runs on over both viewers, so each case compares with its own starting value.
        const int before = DialogScript::Instance().PrintDialogsShown();
        DialogScript::Instance().CancelPrint();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Sent to the form itself, so the page's own handling of Esc is tested and not that of a
        // focused child. The viewer must stay open, which the last check of the loop confirms.
        QCoreApplication::sendEvent(viewer, &esc);
        EXPECT_EQ(DialogScript::Instance().PrintDialogsShown(), before + 1) << c.form;
        EXPECT_TRUE(viewer->isVisible()) << c.form;
    }
}

TEST_F(ViewersTest, ManualViewerPrintsThroughThePrintDialog)
{
    MakePdf(QStringLiteral("Manual2003/Index.pdf"), 2);
    OpenManualViewer(m_start, QStringLiteral("Manual2003\\Index.pdf"));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("manual.pdf"));
    DialogScript::Instance().PrintToPdf(pdf);
    Press(Viewer(), QStringLiteral("cmdPrint"));
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
}

// A long manual prints page by page: the progress window follows it, the
// windows paint between two pages, Stop ends it, and each page is a
// picture of a size in proportion to the page, not to the printer's dots.
TEST_F(ViewersTest, ALongManualPrintsPageByPageAndCanBeStopped)
{
    constexpr int kPages = 32;
    const QString manual = m_folder.File(QStringLiteral("Manual2003/Vorn2003.pdf"));
    QDir().mkpath(QFileInfo(manual).absolutePath());
    {
        // The inner block matters: at its end the painter finishes first and the writer after it,
        // so the file is complete before the viewer opens it.
        QPdfWriter writer(manual);
        QPainter painter(&writer);
        QFont font = painter.font();
        font.setPointSize(10);
        painter.setFont(font);
        for (int page = 0; page < kPages; ++page) {
            // The writer starts with a page already there. A new one before the first would add a
            // blank page and make 33.
            if (page > 0)
                writer.newPage();
            for (int line = 0; line < 50; ++line)
                painter.drawText(0, 200 + line * 240,
                                 QStringLiteral("Page %1, line %2: the programme's procedures, its forms and the "
                                                "incentive rates of each measure type.")
                                     .arg(page + 1)
                                     .arg(line + 1));
        }
    }
    OpenManualViewer(m_start, QStringLiteral("Manual2003\\Vorn2003.pdf"));
    ASSERT_EQ(Viewer()->PageCount(), kPages);

    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("manual.pdf"));
    const QList<int> paints = PrintWatched(Viewer(), pdf);
    // The progress is asked once before each page, so the notes must be as many as the pages.
    EXPECT_EQ(paints.size(), kPages);
    ExpectPaintsBetweenPages(paints);
    EXPECT_EQ(PrintedPages(pdf), kPages);
    // An average over the whole file, 400 KB a page or 13,107,200 bytes for all 32. Pictures drawn
    // at the full resolution of the printer would be many times larger.
    constexpr qint64 kMostBytesPerPage = 400 * 1024;
    EXPECT_LE(QFileInfo(pdf).size() / kPages, kMostBytesPerPage) << QFileInfo(pdf).size() << " bytes";

    // Stop before the fifth page: four pages are printed, no more.
    const QString stopped = out.filePath(QStringLiteral("stopped.pdf"));
    // Counted from 0, page 4 is the fifth. Notes are taken before pages 0 to 4, which makes five,
    // but the last of these pages is refused and so four reach the file.
    EXPECT_EQ(PrintWatched(Viewer(), stopped, 4).size(), 5);
    EXPECT_EQ(PrintedPages(stopped), 4);
}

// A long report prints page by page as well, with the windows painting
// between two pages.
TEST_F(ViewersTest, ALongReportPrintsPageByPage)
{
    QString html = QStringLiteral("<html><body><h1>Cold Storage</h1>");
    // Enough paragraphs for many pages, so that the check on painting has many gaps between pages
    // to look at.
    for (int i = 1; i <= 1200; ++i)
        html += QStringLiteral("<p>Measure %1: lighting retrofit, 1,234 kWh saved, incentive $100.00</p>").arg(i);
    html += QStringLiteral("</body></html>");
    const QString report = m_folder.File(QStringLiteral("Cold Storage - Application.html"));
    WriteText(report, html);
    ShowSubmittalFile(m_start, report);
    auto* viewer = qobject_cast<frmSubmitViewer*>(FindLoadedForm(QStringLiteral("frmSubmitViewer")));
    ASSERT_NE(viewer, nullptr);

    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("report.pdf"));
    const QList<int> paints = PrintWatched(viewer, pdf);
    // Only a lower bound, since the exact number of pages depends on the fonts of the machine. The
    // last check then ties the file to the notes: one printed page for each.
    EXPECT_GE(paints.size(), 20);
    ExpectPaintsBetweenPages(paints);
    EXPECT_EQ(PrintedPages(pdf), paints.size());
}

} // namespace
