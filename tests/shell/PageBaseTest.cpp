// The page base operations: header, required fields, the close-window rule
// and the remembered centres.
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"

#include "PageFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>

namespace {

// A page with one control of each kind the required-field check knows.
class RequiredFieldsPage : public FakePage {
public:
    // The page owns its controls through Qt's parent links, so the raw pointers stay usable as
    // long as the page lives. Tests change a control through its pointer and then ask the
    // required-field check about the whole page.
    RequiredFieldsPage() : FakePage(QStringLiteral("frmRequiredTest"))
    {
        txtName = Add<QLineEdit>(QStringLiteral("txtName"));
        cmbKind = Add<QComboBox>(QStringLiteral("cmbKind"));
        cmbKind->addItems({QStringLiteral("Office"), QStringLiteral("Retail")});
        // Adding items to an empty combo box selects the first one, so the selection is cleared
        // again. Without this cmbKind would start as "Office" and count as filled in.
        cmbKind->setCurrentIndex(-1);
        chkAgree = Add<QCheckBox>(QStringLiteral("chkAgree"));
        // The frame is hidden explicitly and txtInside is its child, so that box stays out of
        // sight even when the page itself is shown.
        fraHidden = new QFrame(this);
        fraHidden->hide();
        txtInside = Add<QLineEdit>(QStringLiteral("txtInside"), fraHidden);
        txtDisabled = Add<QLineEdit>(QStringLiteral("txtDisabled"));
        txtDisabled->setEnabled(false);
        lstItems = Add<QListWidget>(QStringLiteral("lstItems"));
        txtPhone = Add<QLineEdit>(QStringLiteral("txtPhone"));
        // With this mask an empty box does not return an empty text: text() still holds the mask's
        // fixed characters, "() -".
        txtPhone->setInputMask(QStringLiteral("(999) 999-9999"));
        for (int i = 0; i < 3; ++i) {
            txtHours << Add<QLineEdit>(QStringLiteral("txtHours"));
            // The three boxes share one object name, so the index property is what tells them
            // apart. It runs from 0 to 2, and the tests expect 0 to be reported as Monday and 2 as
            // Wednesday.
            txtHours.back()->setProperty("index", i);
        }
    }

    QLineEdit* txtName;
    QComboBox* cmbKind;
    QCheckBox* chkAgree;
    QFrame* fraHidden;
    QLineEdit* txtInside;
    QLineEdit* txtDisabled;
    QListWidget* lstItems;
    QLineEdit* txtPhone;
    QList<QLineEdit*> txtHours;
};

// Gives each test a registered frmRequiredTest page and its Forms row, 950. No field is required
// until a test adds StepByStep rows through Required(), which it does before it runs the check.
class PageBaseTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        RegisterPage(QStringLiteral("frmRequiredTest"), [] { return new RequiredFieldsPage; });
        Exec(QStringLiteral("INSERT INTO Forms (ID, Name, HelpRef) VALUES (950, 'frmRequiredTest', '')"));
    }
    void TearDown() override
    {
        PageTest::TearDown();
        UnregisterPage(QStringLiteral("frmRequiredTest"));
    }

    // Adds one StepByStep row tied to Forms row 950. The name has to match a control's object name
    // on RequiredFieldsPage, and the description is the text the user sees for a missing field.
    // Pass false for required to get a row that names the field without demanding it.
    static void Required(int id, const QString& name, const QString& description, bool required = true)
    {
        Exec(QStringLiteral(
                 "INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) "
                 "VALUES (?, 950, ?, 3, '', '', ?, ?)"),
             {id, name, required, description});
    }

    // The cast is unchecked. It holds because SetUp registers a factory under this name that makes
    // a RequiredFieldsPage; registering another page type under the name would break it.
    RequiredFieldsPage* ReqPage() { return static_cast<RequiredFieldsPage*>(Load(QStringLiteral("frmRequiredTest"))); }
};

TEST_F(PageBaseTest, NoRequiredRowsPassesWithoutAMessage)
{
    // The row exists but its Required flag is false, so an empty txtName must not be reported.
    // This tests the flag, not just an empty table.
    Required(1, QStringLiteral("txtName"), QStringLiteral("Site name"), false);
    EXPECT_EQ(GetMissingRequiredFields(ReqPage()), QString());
    EXPECT_TRUE(CheckRequiredFields(ReqPage()));
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());
}

TEST_F(PageBaseTest, ListsEmptyRequiredFieldsOfTheCountingKinds)
{
    Required(1, QStringLiteral("txtName"), QStringLiteral("Site name"));
    Required(2, QStringLiteral("cmbKind"), QStringLiteral("Building kind"));
    Required(3, QStringLiteral("chkAgree"), QStringLiteral("Terms && conditions"));
    Required(4, QStringLiteral("txtInside"), QStringLiteral("In a hidden frame"));
    Required(5, QStringLiteral("txtDisabled"), QStringLiteral("Disabled"));
    Required(6, QStringLiteral("lstItems"), QStringLiteral("A list box"));
    Required(7, QStringLiteral("txtPhone"), QStringLiteral("A masked box"));
    Required(8, QStringLiteral("txtHours"), QStringLiteral("Hours on <WEEKDAY>"));
    RequiredFieldsPage* page = ReqPage();
    page->txtName->setText(QStringLiteral("   ")); // blanks only count as empty
    page->txtHours[1]->setText(QStringLiteral("8"));

    // Eight rows are required and four of them yield entries. The hidden, disabled, list and
    // masked boxes are empty too but are left out. txtHours is one row for three boxes: index 1
    // holds "8", so Monday and Wednesday are listed and Tuesday is not. The doubled ampersand of
    // the description comes out single.
    EXPECT_EQ(GetMissingRequiredFields(page),
              QStringLiteral("Site name,Building kind,Terms & conditions,Hours on Monday,Hours on Wednesday"));

    page->txtName->setText(QStringLiteral("Plant 2"));
    page->cmbKind->setCurrentIndex(1);
    page->chkAgree->setChecked(true);
    page->txtHours[0]->setText(QStringLiteral("8"));
    page->txtHours[2]->setText(QStringLiteral("8"));
    // The four controls left out above are still untouched here, so an empty result also shows
    // that they never block the page.
    EXPECT_EQ(GetMissingRequiredFields(page), QString());
}

TEST_F(PageBaseTest, CheckRequiredFieldsAsksWithOneLinePerField)
{
    Required(1, QStringLiteral("txtName"), QStringLiteral("Site name"));
    Required(2, QStringLiteral("txtHours"), QStringLiteral("Hours on <WEEKDAY>"));
    RequiredFieldsPage* page = ReqPage();
    page->txtHours[1]->setText(QStringLiteral("8"));

    // The answer is set before the call because the check asks its question and returns within
    // that one call. No gives false; Yes gives true although the same fields are still empty.
    DialogScript::Instance().AnswerMsgBox(vbNo);
    EXPECT_FALSE(CheckRequiredFields(page));
    DialogScript::Instance().AnswerMsgBox(vbYes);
    EXPECT_TRUE(CheckRequiredFields(page));

    const auto& boxes = DialogScript::Instance().MsgBoxes();
    ASSERT_EQ(boxes.size(), 2);
    // The same descriptions that GetMissingRequiredFields joins with commas appear here one to a
    // line, each after a tab.
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("You have not filled in the following required fields:\n"
                                              "\tSite name\n\tHours on Monday\n\tHours on Wednesday\n"
                                              "Would you like to continue anyway?"));
    EXPECT_EQ(boxes[0].icon(), QStringLiteral("Critical"));
    EXPECT_EQ(boxes[0].buttons(), QStringLiteral("Yes/No"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("Vorn2003"));
}

TEST_F(PageBaseTest, CheckingAHiddenPageLeavesItHiddenAndNotMinimized)
{
    Required(1, QStringLiteral("txtName"), QStringLiteral("Site name"));
    RequiredFieldsPage* page = ReqPage();
    ASSERT_FALSE(page->isVisible());
    // On a page that is not shown, isVisible() is false for every child. The check must still find
    // txtName, so it cannot rest on isVisible() alone, or it would report nothing missing here.
    EXPECT_EQ(GetMissingRequiredFields(page), QStringLiteral("Site name"));
    EXPECT_FALSE(page->isVisible());
    EXPECT_FALSE(page->isMinimized());
    // Shown later, it opens normally.
    ShowForm(page);
    EXPECT_FALSE(page->isMinimized());
}

TEST_F(PageBaseTest, OKStaysOnThePageWhenTheUserAnswersNo)
{
    Required(1, QStringLiteral("txtName"), QStringLiteral("Site name"));
    // QPointer turns null when the page is deleted, so the test can ask whether OK unloaded it
    // without touching a dead object.
    QPointer<RequiredFieldsPage> page = ReqPage();
    PushForm(LoadAs<FakePage>(QStringLiteral("frmRequiredTest"))); // stands for the page below
    ShowForm(page);
    DialogScript::Instance().AnswerMsgBox(vbNo);
    Press(page, QStringLiteral("cmdOK"));
    // Pending events run first, so that a page queued for deletion would already be gone when the
    // pointer is checked. EscapePressesCancel relies on the same step to see its page disappear.
    ProcessEvents();
    EXPECT_FALSE(page.isNull());
    EXPECT_TRUE(page->isVisible());
}

// Fakes stand in for a page only while they live: a real page's registration
// comes back after them, and a name nobody had registered is gone again.
TEST_F(PageBaseTest, FakePagesGiveBackTheRegistrationTheyReplaced)
{
    const QString real = QStringLiteral("frmRegisteredBefore");
    const QString fresh = QStringLiteral("frmNotRegisteredBefore");
    // The "original" property marks pages made by this factory. A FakePage made by the FakePages
    // registration lacks it, which is how the test knows whose factory ran.
    RegisterPage(real, [real] {
        auto* page = new FakePage(real);
        page->setProperty("original", true);
        return page;
    });
    {
        // One name is listed twice on purpose. By the second entry the current registration is
        // already the fake's, so a restore that ended with what that entry found would leave the
        // fake in place.
        FakePages fakes({real, fresh, real});
        Page* page = Load(real);
        EXPECT_FALSE(page->property("original").isValid());
        UnloadForm(page);
        ProcessEvents();
        EXPECT_TRUE(IsPageRegistered(fresh));
    }
    // The inner scope has closed and destroyed the FakePages object, which is what triggers the
    // restore.
    EXPECT_FALSE(IsPageRegistered(fresh));
    ASSERT_TRUE(IsPageRegistered(real));
    Page* page = Load(real);
    EXPECT_TRUE(page->property("original").toBool());
    UnloadForm(page);
    ProcessEvents();
    // TearDown removes frmRequiredTest and not this name, so the test takes out its own
    // registration.
    UnregisterPage(real);
}

TEST_F(PageBaseTest, HeaderShowsCaptionTitlesProjectSponsorAndLevel)
{
    FakePages fakes({QStringLiteral("frmHeaderTest")});
    Page* page = Load(QStringLiteral("frmHeaderTest"));
    SetYearValues(2002);
    SubmittalLevel = 3;
    // No Project or Sponsor row has been added yet, so both name labels must come out empty, while
    // the title, sheet and level are still filled in. Level 3 reads "Installation".
    SetFormHeader(page, QStringLiteral("Site Information"), QStringLiteral("Sheet 1 of 1"));
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Vorn2003 - Project Year 2002"));
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblFormTitle"))->text(), QStringLiteral("Site Information"));
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblSheetID"))->text(), QStringLiteral("Sheet 1 of 1"));
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblProjName"))->text(), QString());
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblProjSponsor"))->text(), QString());
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblSubmitLevel"))->text(), QStringLiteral("Installation"));

    Exec(QStringLiteral("INSERT INTO Project (ID, Name, SponsorID) VALUES (2, 'Cold Storage', 1)"));
    Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (1, 'Valley ESCO')"));
    SubmittalLevel = 2;
    // The same page is given a second header after the rows are added, which shows that the names
    // and the level are read anew on each call. The sponsor is found through the project's
    // SponsorID of 1.
    SetFormHeader(page, QStringLiteral("Sponsor"), QString());
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblProjName"))->text(), QStringLiteral("Cold Storage"));
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblProjSponsor"))->text(), QStringLiteral("Valley ESCO"));
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("lblSubmitLevel"))->text(), QStringLiteral("Application"));
}

TEST_F(PageBaseTest, HeaderNamesAreSizedToTheirText)
{
    FakePages fakes({QStringLiteral("frmHeaderTest")});
    Page* page = Load(QStringLiteral("frmHeaderTest"));
    ShowForm(page);
    auto* name = Find<QLabel>(page, QStringLiteral("lblProjName"));
    auto* sponsor = Find<QLabel>(page, QStringLiteral("lblProjSponsor"));
    // Measured before any header is set, this is the edge that both name labels must keep through
    // every later change of text. Taking it after a SetFormHeader call would hide a drift.
    const int rightEdge = name->x() + name->width();

    // A short name ends at the right edge of the header, its label as wide as the text.
    Exec(QStringLiteral("INSERT INTO Project (ID, Name, SponsorID) VALUES (2, 'Cold Storage', 1)"));
    Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (1, ?)"),
         {QStringLiteral("Valley ESCO of the North Coast")});
    SetFormHeader(page, QStringLiteral("Sponsor"), QString());
    for (QLabel* l : {name, sponsor}) {
        EXPECT_EQ(l->width(), l->sizeHint().width()) << l->objectName().toStdString();
        EXPECT_EQ(l->x() + l->width(), rightEdge) << l->objectName().toStdString();
    }
    // At 15 twips to a pixel, 2280 twips are 152 pixels.
    EXPECT_GT(sponsor->width(), TwipsToPixels(2280)); // wider than the label was built

    // A name of 120 characters beside a sheet number: the label takes the
    // room right of the sheet number, its text ends in "..." and pointing at
    // it shows the whole name.
    const QString longName = QStringLiteral("Northern Valley Consolidated Cold Storage and Distribution Center ")
                                 .append(QStringLiteral("Phase Two Lighting Retrofit and Controls Upgrade"))
                                 .leftJustified(120, QLatin1Char('x'));
    // The two parts make 114 characters and leftJustified pads them with six x's. It does not
    // shorten a longer text, so the length is checked in case the wording changes.
    ASSERT_EQ(longName.size(), 120);
    Exec(QStringLiteral("UPDATE Project SET Name = ?"), {longName});
    auto* sheet = Find<QLabel>(page, QStringLiteral("lblSheetID"));
    SetFormHeader(page, QStringLiteral("Sponsor"), QStringLiteral("Sheet 1 of 1"));
    EXPECT_TRUE(name->text().endsWith(QChar(0x2026))) << name->text().toStdString();
    // The ellipsis is the single character U+2026, so chopping one character leaves the part of
    // the name that is shown, which must be an unchanged beginning of it.
    EXPECT_TRUE(longName.startsWith(name->text().chopped(1)));
    EXPECT_EQ(name->toolTip(), longName);
    // text() now holds the shortened name, so code that needs the whole one has to ask FittedText.
    EXPECT_EQ(FittedText(name), longName);
    EXPECT_EQ(name->x() + name->width(), rightEdge);
    // The text is taken as centred in its label, so its right end is the label's centre plus half
    // the text width: centre 300 and text 80 wide give 340. The name label may therefore cover the
    // sheet label's empty margin, but not its words.
    const int sheetTextRight =
        sheet->geometry().center().x() + sheet->fontMetrics().horizontalAdvance(sheet->text()) / 2;
    EXPECT_GT(name->x(), sheetTextRight);
    EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->width());

    // A title wider than its place widens it, centred, and the sponsor keeps
    // clear of it.
    const QString title = QStringLiteral("High Efficiency Motors - Proposed Equipment Specification");
    SetFormHeader(page, title, QStringLiteral("Sheet 3 of 5"));
    auto* titleLabel = Find<QLabel>(page, QStringLiteral("lblFormTitle"));
    EXPECT_EQ(titleLabel->text(), title);
    EXPECT_GE(titleLabel->width(), titleLabel->fontMetrics().horizontalAdvance(title));
    // One pixel of slack covers whole-number rounding. In a parent 628 wide the middle is 314,
    // while a label 100 wide at x 264 covers 264 to 363 and has its centre at 313.
    EXPECT_LE(std::abs(titleLabel->geometry().center().x() - titleLabel->parentWidget()->width() / 2), 1);
    const int titleTextRight =
        titleLabel->geometry().center().x() + titleLabel->fontMetrics().horizontalAdvance(title) / 2;
    EXPECT_GT(sponsor->x(), titleTextRight);
    EXPECT_EQ(sponsor->x() + sponsor->width(), rightEdge);
    EXPECT_EQ(FittedText(sponsor), QStringLiteral("Valley ESCO of the North Coast"));
    EXPECT_LE(sponsor->fontMetrics().horizontalAdvance(sponsor->text()), sponsor->width());

    // Back to a short name: right-aligned again.
    Exec(QStringLiteral("UPDATE Project SET Name = 'Depot'"));
    // The labels still carry the shortened text, tool tip and widths of the long names, so this
    // call has to undo all of that and not merely set a new text.
    SetFormHeader(page, QStringLiteral("Sponsor"), QString());
    EXPECT_EQ(name->x() + name->width(), rightEdge);
    EXPECT_EQ(name->width(), name->sizeHint().width());
    EXPECT_EQ(name->text(), QStringLiteral("Depot"));
    EXPECT_TRUE(name->toolTip().isEmpty());
}

TEST_F(PageBaseTest, StandardFrameHasItsButtonsInPlace)
{
    FakePages fakes({QStringLiteral("frmFrameTest")});
    Page* page = Load(QStringLiteral("frmFrameTest"));
    EXPECT_EQ(page->size(), QSize(630, 420));
    // Expected place of one button, in twips relative to the footer frame that holds it.
    struct Button {
        const char* name;
        const char* caption;
        const char* frame;
        QRect twips;
    };
    const Button buttons[] = {
        {"cmdHelp", "&Help", "fraFooter1", {120, 240, 1095, 255}},
        {"cmdMainPage", "&Main Page", "fraFooter2", {120, 240, 1095, 255}},
        {"cmdPreviousPage", "&Previous", "fraFooter2", {1440, 240, 1095, 255}},
        {"cmdNextPage", "&Next", "fraFooter2", {2760, 240, 1095, 255}},
        {"cmdSave", "&Save", "fraFooter3", {120, 240, 1095, 255}},
        {"cmdCancel", "&Cancel", "fraFooter3", {1455, 240, 1095, 255}},
        {"cmdOK", "&OK", "fraFooter3", {2865, 240, 1095, 255}},
    };
    for (const Button& b : buttons) {
        auto* button = Find<QPushButton>(page, QString::fromLatin1(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->text(), QString::fromLatin1(b.caption));
        EXPECT_EQ(button->parentWidget()->objectName(), QString::fromLatin1(b.frame));
        // Positions are divided by 15 to get pixels, so cmdOK at 2865, 240 sits at 191, 16. Every
        // button is 1095 by 255 twips, which gives the fixed 73 by 17; the size in the table is
        // not read.
        EXPECT_EQ(button->geometry(), QRect(b.twips.x() / 15, b.twips.y() / 15, 73, 17)) << b.name;
    }
    EXPECT_FALSE(Find<QPushButton>(page, QStringLiteral("cmdPreviousPage"))->isEnabled());
    // The right footer ends at 360 + 268 = 628, level with the right end of the header below.
    EXPECT_EQ(Find<QFrame>(page, QStringLiteral("fraFooter3"))->geometry(), QRect(360, 376, 268, 41));
    EXPECT_EQ(Find<QFrame>(page, QStringLiteral("fraHeader"))->geometry(), QRect(0, 0, 628, 41));
}

TEST_F(PageBaseTest, EscapePressesCancel)
{
    FakePages fakes({QStringLiteral("frmEscTest")});
    QPointer<Page> page = Load(QStringLiteral("frmEscTest"));
    ShowForm(page);
    // The start screen is hidden first, so that finding it visible at the end proves that Cancel
    // brought it back.
    m_start->hide();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key straight to the page, so the test does not depend on which window
    // has the focus.
    QCoreApplication::sendEvent(page, &esc);
    ProcessEvents();
    EXPECT_TRUE(page.isNull()); // Cancel went back to the start screen
    EXPECT_TRUE(m_start->isVisible());
}

TEST_F(PageBaseTest, ConfirmExitKeepsTheProgramOnEitherCancel)
{
    FakePages fakes({QStringLiteral("frmExitTest")});
    Page* page = Load(QStringLiteral("frmExitTest"));
    qint16 cancel = 0;
    ConfirmExit(cancel, 1, page); // unloaded by the program: no question
    EXPECT_EQ(cancel, 0);
    EXPECT_TRUE(DialogScript::Instance().MsgBoxes().isEmpty());

    DialogScript::Instance().AnswerMsgBox(vbCancel);
    // Mode 0 does ask. Cancel is passed by reference, and 1 tells the caller to keep the page
    // open.
    ConfirmExit(cancel, 0, page);
    EXPECT_EQ(cancel, 1);

    // Cancel is cleared so that the next 1 must come from the second attempt. With DataChanged
    // set, OK to leaving is followed by the save question, and cancelling that one has to stop the
    // exit as well.
    cancel = 0;
    DataChanged = true;
    DialogScript::Instance().AnswerMsgBox(vbOK);
    DialogScript::Instance().AnswerMsgBox(vbCancel); // the save question
    ConfirmExit(cancel, 0, page);
    EXPECT_EQ(cancel, 1);
    EXPECT_TRUE(IsFormLoaded(QStringLiteral("frmExitTest")));
    const auto& boxes = DialogScript::Instance().MsgBoxes();
    // The first attempt asked once and the second twice, so box 1 is the exit question of the
    // second attempt and box 2 is the save question.
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[1].prompt, QStringLiteral("Are you sure you wish to exit?"));
    EXPECT_EQ(boxes[1].buttons(), QStringLiteral("OK/Cancel"));
    EXPECT_EQ(boxes[1].icon(), QStringLiteral("Question"));
}

TEST_F(PageBaseTest, ConfirmExitOKEndsTheProgramAfterMainPage)
{
    FakePages fakes({QStringLiteral("frmExitTest")});
    Page* page = Load(QStringLiteral("frmExitTest"));
    qint16 cancel = 0;
    DialogScript::Instance().AnswerMsgBox(vbOK);
    // On OK the call does not return normally: it ends in ProgramEnded, with cancel still 0 and
    // every form already unloaded.
    EXPECT_THROW(ConfirmExit(cancel, 0, page), ProgramEnded);
    EXPECT_EQ(cancel, 0);
    EXPECT_TRUE(LoadedForms().isEmpty());
}

TEST_F(PageBaseTest, ClosingThePageWindowAsksAndStaysOnCancel)
{
    FakePages fakes({QStringLiteral("frmCloseTest")});
    Page* page = Load(QStringLiteral("frmCloseTest"));
    ShowForm(page);
    DialogScript::Instance().AnswerMsgBox(vbCancel);
    // close() returns false when the page refuses the close event, which is how Cancel shows up
    // here.
    EXPECT_FALSE(page->close());
    EXPECT_TRUE(page->isVisible());
}

TEST_F(PageBaseTest, CentresMoveWithThePageAndSkipAMinimizedOne)
{
    FakePages fakes({QStringLiteral("frmCentreA"), QStringLiteral("frmCentreB")});
    Page* a = Load(QStringLiteral("frmCentreA"));
    ShowForm(a);
    a->move(100, 60); // the user moves the page
    SaveFormCenter(a, false);
    const QRect frame = a->frameGeometry();
    // Centres are kept in twips, 15 to a pixel, and taken from the outer window frame. A frame at
    // x 100 and 630 wide gives 1500 + 4725 = 6225.
    EXPECT_EQ(FormCenterX, frame.x() * 15 + frame.width() * 15 / 2);
    EXPECT_EQ(FormCenterY, frame.y() * 15 + frame.height() * 15 / 2);

    Page* b = Load(QStringLiteral("frmCentreB")); // its load centres it on the same point
    EXPECT_EQ(b->frameGeometry().center(), a->frameGeometry().center());

    // The prompt slot is separate.
    const qint16 promptX = PromptCenterX;
    // The flag picks the slot: true for prompts, false for pages. Centring b as a prompt and then
    // saving it as a page must leave the prompt centre as it was.
    CenterForm(b, true);
    SaveFormCenter(b, false);
    EXPECT_EQ(PromptCenterX, promptX);

    a->showMinimized();
    const qint16 x = FormCenterX;
    // The move would change the remembered centre if a minimized page were saved, so an unchanged
    // value shows that the save was skipped.
    a->move(0, 0);
    SaveFormCenter(a, false);
    EXPECT_EQ(FormCenterX, x);

    // A page moved by the user and left with OK: the next page opens on its centre.
    FakePages more({QStringLiteral("frmCentreC"), QStringLiteral("frmCentreD")});
    Page* c = Load(QStringLiteral("frmCentreC"));
    ShowForm(c);
    c->move(200, 150);
    // Taken before OK is pressed, because the page may be unloaded by that press and c is not used
    // afterwards.
    const QPoint leftAt = c->frameGeometry().center();
    Press(c, QStringLiteral("cmdOK"));
    Page* d = Load(QStringLiteral("frmCentreD"));
    EXPECT_EQ(d->frameGeometry().center(), leftAt);
}

TEST_F(PageBaseTest, ActivateCentresAPageTakingOverFromAnotherPageOnly)
{
    FakePages fakes({QStringLiteral("frmActivate")});
    Page* page = Load(QStringLiteral("frmActivate"));
    ShowForm(page);
    // Sends the activation event by hand, so the order in which windows become active is fixed by
    // the test and not by the window system.
    auto activate = [](QWidget* w) {
        QEvent e(QEvent::WindowActivate);
        QCoreApplication::sendEvent(w, &e);
    };
    activate(m_start);
    // The point 5, 5 is just a place off centre. If the page is no longer there after activation,
    // it was moved.
    page->move(5, 5);
    activate(page); // takes over from the start screen: centred again
    EXPECT_NE(page->pos(), QPoint(5, 5));
    page->move(5, 5);
    // The page was already the last one activated, so it must not be centred again; otherwise a
    // page the user had moved would jump back after each message box.
    activate(page); // back after a message box or another program: stays
    EXPECT_EQ(page->pos(), QPoint(5, 5));
}

TEST_F(PageBaseTest, IsFormLoadedComparesNamesExactly)
{
    EXPECT_TRUE(IsFormLoaded(QStringLiteral("frmStartScreen")));
    // Differs from the loaded start screen's name in letter case alone. An empty name must not
    // match any loaded form either.
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmstartscreen")));
    EXPECT_FALSE(IsFormLoaded(QString()));
}

} // namespace
