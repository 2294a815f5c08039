// The end of a measure wizard: the M&V notice, the way back to the page that
// opened the wizard, and the calculator's report offer.
#include "app/ApplicationWiring.h"
#include "data/GlobalVars.h"
#include "incentives/ReportFuncs.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/frmSubmitViewer.h"

#include "PageFixture.h"

#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace {

// A measure page that records the measures it is asked to show.
class FakeMeasurePage : public FakePage {
public:
    explicit FakeMeasurePage(const QString& name) : FakePage(name) {}
    // IDs are kept in call order and repeats are not merged, so comparing the list with a single
    // ID checks both which measure was shown and that it was shown just once.
    void DoFormDisplayID(qint16 iMeasureID) override { shownIDs << iMeasureID; }
    QList<qint16> shownIDs;
};

// SetUp and TearDown both walk this list, so a name added here is registered and taken away again
// without further changes.
const QStringList kReturnPages = {QStringLiteral("frmMeasureData1"), QStringLiteral("frmInstallMeasure"),
                                  QStringLiteral("frmYear1Measure")};

// Each test opens a fake last sheet, ends the entry through FinishMeasureEntry or
// FinishCalculatorMeasure, and then looks at the logged message boxes and at the pages still
// loaded. Answers to the boxes must be queued before the call that raises them.
class MeasureCompletionTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // The factory runs later, when Load asks for the page, so it holds its own copy of the
        // name.
        for (const QString& name : kReturnPages)
            RegisterPage(name, [name] { return new FakeMeasurePage(name); });
        SetYearValues(2003);
        AppMode = 2;
        // The two measures differ in ApproachID because the M&V notice depends on it: measure 4,
        // with approach 1, raises none, while measure 5, with approach 2, gets one at the report
        // levels.
        Exec(QStringLiteral("INSERT INTO Measure (ID, Name, ApproachID) VALUES (4, 'Chiller', 1)"));
        Exec(QStringLiteral("INSERT INTO Measure (ID, Name, ApproachID) VALUES (5, 'Motors', 2)"));
    }
    void TearDown() override
    {
        PageTest::TearDown();
        for (const QString& name : kReturnPages)
            UnregisterPage(name);
        // AppMode is a global that outlives the fixture, and the tests leave it at 2 or 3, so it
        // is put back here for whatever runs next in the process.
        AppMode = 1;
    }

    // The wizard's opener pushed on the stack, then the last sheet on screen.
    Page* OpenWizardFrom(const QString& opener)
    {
        // The opener is hidden but stays loaded with one entry on the stack, which is what the end
        // of the wizard has to find its way back to. The tests hold the returned sheet in a
        // QPointer where they need to see it destroyed.
        Page* page = Load(opener);
        ShowForm(page);
        PushForm(page);
        page->hide();
        Page* sheet = Load(QStringLiteral("frmSheetLast"));
        ShowForm(sheet);
        return sheet;
    }

    // Runs act once on the report viewer as soon as it is shown: the timer
    // looks every few milliseconds, however long the report takes to write.
    static void WhenViewerShown(QTimer& poll, const std::function<void(Page*)>& act)
    {
        poll.setInterval(10);
        // The timer is captured by reference and must outlive the wait, so callers keep it as a
        // local of the test. The action is copied, since callers pass a temporary lambda.
        QObject::connect(&poll, &QTimer::timeout, [&poll, act] {
            Page* viewer = FindLoadedForm(QStringLiteral("frmSubmitViewer"));
            if (!viewer || !viewer->isVisible())
                return;
            // Stopping first keeps the action to a single run, even if it processes events in
            // which the timer could fire again.
            poll.stop();
            act(viewer);
        });
        poll.start();
    }

    FakePages m_sheet{{QStringLiteral("frmSheetLast")}};
};

TEST_F(MeasureCompletionTest, TheNoticeNamesWhatToAttachAtEachLevel)
{
    // Each level has a different year, so a text with a fixed year, or one taken from the 2003
    // that SetUp sets, would fail at levels 3 and 4.
    const struct {
        int level;
        qint16 year;
        const char* text;
    } cases[] = {
        {2, 2003,
         "Attach an appropriate M&V plan to the application as specified in Section 3. Measurement & Verification "
         "of the California's 2003 Keldrane Procedures Manual."},
        {3, 2002,
         "Attach the pre/post installation measurements as specified in the M&V plan and as required in Section 3. "
         "Measurement & Verification of the California's 2002 Keldrane Procedures Manual."},
        {4, 2001,
         "Attach a detailed operational analysis of the equipment as specified in the M&V plan and as required in "
         "Section 3. Measurement & Verification of the California's 2001 Keldrane Procedures Manual."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        SubmittalLevel = c.level;
        ProgramYear = c.year;
        // The notice offers the measure's M&V plan.
        DialogScript::Instance().AnswerMsgBox(vbNo);
        // The result tells whether the user wants to write the plan now: No gives false here, and
        // Yes gives true below.
        EXPECT_FALSE(ShowMnVNotice(2));
        const ShownMsgBox box = DialogScript::Instance().MsgBoxes().constLast();
        EXPECT_EQ(box.prompt, QString::fromLatin1(c.text)
                                  + QStringLiteral("\n\nWould you like to write the M&V plan of this measure now?"));
        // The title stays the same in all three cases, although the year in the text changes.
        EXPECT_EQ(box.title, QStringLiteral("Vorn2003"));
        EXPECT_EQ(box.icon(), MsgBoxIconText(vbInformation));
        EXPECT_EQ(box.buttons(), MsgBoxButtonsText(vbYesNo));
        DialogScript::Instance().AnswerMsgBox(vbYes);
        EXPECT_TRUE(ShowMnVNotice(2));
    }
    // Without the plan sheets the notice is the plain message.
    UnregisterPage(QStringLiteral("frmMnV1"));
    DialogScript::Instance().AnswerMsgBox(vbOK);
    // Level 4 and year 2001 still stand from the last case. With no plan sheet to open, the answer
    // OK must not count as a wish to write the plan.
    EXPECT_FALSE(ShowMnVNotice(2));
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().constLast().buttons(), MsgBoxButtonsText(vbOKOnly));
    // Ending on the manual's name shows that the question about the plan was not appended.
    EXPECT_TRUE(DialogScript::Instance().LastPrompt().endsWith(QStringLiteral("Keldrane Procedures Manual.")));
    RegisterStagePages();
    // The log is never cleared in this test, so a silent call shows as an unchanged count.
    const int shown = DialogScript::Instance().MsgBoxes().size();
    for (int approach : {0, 1, 3}) {
        ShowMnVNotice(approach);
        EXPECT_EQ(DialogScript::Instance().MsgBoxes().size(), shown) << approach;
    }
}

TEST_F(MeasureCompletionTest, AtTheApplicationLevelsTheWizardReturnsToTheMeasurePageOnTheMeasure)
{
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        SubmittalLevel = level;
        QPointer<Page> sheet = OpenWizardFrom(QStringLiteral("frmMeasureData1"));
        FinishMeasureEntry(sheet, 4); // calculated: no notice
        // Events are processed before the checks so that a deferred deletion of the sheet has
        // taken place and the QPointer reads null.
        ProcessEvents();
        EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
        EXPECT_TRUE(sheet.isNull());
        // The static cast relies on SetUp having registered FakeMeasurePage under this name; a
        // page that is not loaded stays null and is caught by the next check.
        auto* measurePage = static_cast<FakeMeasurePage*>(FindLoadedForm(QStringLiteral("frmMeasureData1")));
        ASSERT_NE(measurePage, nullptr);
        EXPECT_TRUE(measurePage->isVisible());
        EXPECT_EQ(measurePage->shownIDs, QList<qint16>{4});
        // A top of -1 means an empty stack: the entry pushed for the opener has been used up.
        EXPECT_EQ(NavigationStackTop(), -1);
        // Without unloading, the page of level 1 could serve level 2 too, and its list would then
        // read 4, 4.
        UnloadForm(measurePage);
        ProcessEvents();
    }
}

TEST_F(MeasureCompletionTest, AtTheReportLevelsAMeasuredMeasureGetsTheNoticeThenItsStagePage)
{
    const struct {
        int level;
        const char* opener;
        const char* noticeStart;
    } cases[] = {{3, "frmInstallMeasure", "Attach the pre/post installation measurements"},
                 {4, "frmYear1Measure", "Attach a detailed operational analysis"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        SubmittalLevel = c.level;
        QPointer<Page> sheet = OpenWizardFrom(QString::fromLatin1(c.opener));
        DialogScript::Instance().AnswerMsgBox(vbNo); // no plan now
        FinishMeasureEntry(sheet, 5);
        ProcessEvents();
        EXPECT_TRUE(DialogScript::Instance().LastPrompt().startsWith(QString::fromLatin1(c.noticeStart)));
        EXPECT_TRUE(DialogScript::Instance().LastPrompt().contains(QStringLiteral("2003 Keldrane")));
        EXPECT_TRUE(sheet.isNull());
        auto* stagePage = static_cast<FakeMeasurePage*>(FindLoadedForm(QString::fromLatin1(c.opener)));
        ASSERT_NE(stagePage, nullptr);
        EXPECT_TRUE(stagePage->isVisible());
        // Told which measure was edited, the stage page shows that one as it comes back.
        EXPECT_EQ(stagePage->shownIDs, QList<qint16>{5});
        UnloadForm(stagePage);
        ProcessEvents();
    }
}

TEST_F(MeasureCompletionTest, TheCalculatorOffersTheReportThenAsksWhetherToGoOn)
{
    AppMode = 3;

    // No report; Yes, go on: the sheet stays.
    QPointer<Page> sheet = Load(QStringLiteral("frmSheetLast"));
    ShowForm(sheet);
    // The start page is hidden first, so that finding it visible at the end proves the way back
    // showed it.
    m_start->hide();
    // Answers are taken in the order queued: No to viewing the report, then Yes to going on.
    DialogScript::Instance().AnswerMsgBox(vbNo);
    DialogScript::Instance().AnswerMsgBox(vbYes);
    FinishMeasureEntry(sheet, 5);
    ProcessEvents();
    ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 2);
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().at(0).prompt, QStringLiteral("Would you like to view this Report?"));
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().at(0).icon(), MsgBoxIconText(vbQuestion));
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().at(1).prompt, QStringLiteral("Continue working on this measure?"));
    EXPECT_EQ(DialogScript::Instance().MsgBoxes().at(1).buttons(), MsgBoxButtonsText(vbYesNo));
    ASSERT_FALSE(sheet.isNull());
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(FindLoadedForm(QStringLiteral("frmSubmitViewer")), nullptr);

    // The report, shown until the viewer is closed; then No: back to the
    // start screen through the save question.
    DataChanged = true;
    DialogScript::Instance().AnswerMsgBox(vbYes); // view the report
    QTimer poll;
    // The call below does not return while the viewer is open, so the viewer has to be closed from
    // a timer that fires meanwhile.
    WhenViewerShown(poll, [](Page* viewer) { viewer->hide(); });
    DialogScript::Instance().AnswerMsgBox(vbNo); // do not go on
    DialogScript::Instance().AnswerMsgBox(vbNo); // do not save
    FinishCalculatorMeasure(sheet);
    ProcessEvents();
    const auto& boxes = DialogScript::Instance().MsgBoxes();
    // Two boxes from the first round and three from this one make five, so the save question is at
    // index 4.
    ASSERT_EQ(boxes.size(), 5);
    EXPECT_EQ(boxes.at(4).prompt,
              QStringLiteral("Would you like to save your changes to this energy savings calculator measure?"));
    EXPECT_TRUE(sheet.isNull());
    EXPECT_TRUE(m_start->isVisible());
}

TEST_F(MeasureCompletionTest, TheReportPathIsTheHoldingProjectsNameInTheUsersDataFolder)
{
    AppMode = 3;
    // The blanks around the name must not reach the file name: ' Project ' has to give
    // Project.html.
    Exec(QStringLiteral("UPDATE Project SET Name = ' Project ' WHERE ID = 0"), {}, StoreConnection);
    Page* sheet = Load(QStringLiteral("frmSheetLast"));
    ShowForm(sheet);
    DialogScript::Instance().AnswerMsgBox(vbYes);
    QString shownPath;
    QTimer poll;
    WhenViewerShown(poll, [&shownPath](Page* viewer) {
        // If the viewer were of another type, the path would stay empty and the comparison below
        // would fail.
        if (auto* submittal = qobject_cast<frmSubmitViewer*>(viewer))
            shownPath = submittal->CurrentFile();
        viewer->hide();
    });
    // Yes to going on keeps the sheet open, which the last check relies on.
    DialogScript::Instance().AnswerMsgBox(vbYes);
    FinishCalculatorMeasure(sheet);
    EXPECT_EQ(shownPath, ReportPreviewPath(QStringLiteral("Project.html")));
    // The report must still be on disk, with content, after the viewer has been closed.
    EXPECT_TRUE(QFileInfo(shownPath).size() > 0);
    EXPECT_FALSE(FindLoadedForm(QStringLiteral("frmSubmitViewer"))->isVisible());
    EXPECT_TRUE(sheet->isVisible());
}

} // namespace
