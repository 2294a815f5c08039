// The guided step-by-step entry over a test page and fixture StepByStep rows.
#include "shell/GuidedEntry.h"
#include "shell/PageRegistry.h"
#include "shell/PromptForms.h"
#include "shell/Utils.h"

#include "PageFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// A page with fields of every kind the walk knows.
class GuidedPage : public FakePage {
public:
    // The fields get the names that the StepByStep rows refer to, plus the states the walk has to
    // tell apart: hidden, disabled, tagged, in a hidden frame, and with no, one or several
    // choices.
    GuidedPage() : FakePage(QStringLiteral("frmGuidedTest"))
    {
        txtName = Add<QLineEdit>(QStringLiteral("txtName"));
        // The text prompt is expected to report this limit as its maxLength; the scripted answer
        // "Cold Store" is exactly 10 characters long.
        txtName->setMaxLength(10);
        cmbUtility = Add<QComboBox>(QStringLiteral("cmbUtility"));
        // The repeated entry sits at indexes 1 and 2, so an answer of "Norvale" shows which of two
        // equal texts is selected.
        cmbUtility->addItems({QStringLiteral("Halvor"), QStringLiteral("Norvale"), QStringLiteral("Norvale")});
        cmbUtility->setCurrentIndex(0);
        chkNew = Add<QCheckBox>(QStringLiteral("chkNew"));
        chkNew->setText(QStringLiteral("New construction"));
        txtNotes = Add<QPlainTextEdit>(QStringLiteral("txtNotes"));
        txtPhone = Add<QLineEdit>(QStringLiteral("txtPhone"));
        // Ten required digits. With a mask set, text() drops blank positions but keeps the
        // literals, so an empty box reads "() -" and not an empty string.
        txtPhone->setInputMask(QStringLiteral("(999) 999-9999;_"));
        // txtExtra is put in this frame, so it stays out of sight while the frame is hidden even
        // though it is never hidden itself.
        fraExtra = new QFrame(this);
        fraExtra->hide();
        txtExtra = Add<QLineEdit>(QStringLiteral("txtExtra"), fraExtra);
        txtHidden = Add<QLineEdit>(QStringLiteral("txtHidden"));
        txtHidden->hide();
        txtDisabled = Add<QLineEdit>(QStringLiteral("txtDisabled"));
        txtDisabled->setEnabled(false);
        txtReadOnly = Add<QLineEdit>(QStringLiteral("txtReadOnly"));
        // Only the Tag property marks this box; setReadOnly is not called, so the walk has to go
        // by the tag to pass over it.
        txtReadOnly->setProperty("Tag", QStringLiteral("ReadOnly"));
        cmbOne = Add<QComboBox>(QStringLiteral("cmbOne"));
        cmbOne->addItem(QStringLiteral("Only"));
        // Has to follow addItem: an empty combo box selects its first entry when it is added. From
        // -1, a later index of 0 can only come from the walk.
        cmbOne->setCurrentIndex(-1);
        cmbEmpty = Add<QComboBox>(QStringLiteral("cmbEmpty"));
        // Seven boxes share one object name and differ by their "index" property, which is how a
        // single StepByStep row stands for a whole array. Index 0 is asked as Monday and index 6
        // as Sunday.
        for (int i = 0; i < 7; ++i) {
            chkDays << Add<QCheckBox>(QStringLiteral("chkDays"));
            chkDays.back()->setProperty("index", i);
            chkDays.back()->setText(QStringLiteral("Day %1").arg(i));
        }
        chkDays[3]->hide(); // later elements are asked whatever their state
        // The three elements cover the list cases: two choices, one entry, and none, as the last
        // is never filled here.
        for (int i = 0; i < 3; ++i) {
            cmbKinds << Add<QComboBox>(QStringLiteral("cmbKinds"));
            cmbKinds.back()->setProperty("index", i);
        }
        cmbKinds[0]->addItems({QStringLiteral("A"), QStringLiteral("B")});
        cmbKinds[1]->addItem(QStringLiteral("Single"));
        // Choosing "New construction" shows the extra frame.
        connect(chkNew, &QCheckBox::toggled, fraExtra, &QWidget::setVisible);
    }

    QLineEdit* txtName;
    QComboBox* cmbUtility;
    QCheckBox* chkNew;
    QPlainTextEdit* txtNotes;
    QLineEdit* txtPhone;
    QFrame* fraExtra;
    QLineEdit* txtExtra;
    QLineEdit* txtHidden;
    QLineEdit* txtDisabled;
    QLineEdit* txtReadOnly;
    QComboBox* cmbOne;
    QComboBox* cmbEmpty;
    // The position in this list equals the element's "index" property, so chkDays[2] is the box
    // asked about Wednesday.
    QList<QCheckBox*> chkDays;
    QList<QComboBox*> cmbKinds;
};

// Gives the tests a shown GuidedPage under form ID 970. A test adds rows with Row, queues answers
// in DialogScript and then calls StepThroughForm; the answers must be queued first, because that
// call returns only when the walk has ended.
class GuidedEntryTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // The page must be registered before Load asks for it by name. This factory also makes the
        // static_cast below valid, since it creates a GuidedPage.
        RegisterPage(QStringLiteral("frmGuidedTest"), [] { return new GuidedPage; });
        Exec(QStringLiteral("INSERT INTO Forms (ID, Name, HelpRef) VALUES (970, 'frmGuidedTest', '')"));
        m_page = static_cast<GuidedPage*>(Load(QStringLiteral("frmGuidedTest")));
        ShowForm(m_page);
    }
    void TearDown() override
    {
        PageTest::TearDown();
        UnregisterPage(QStringLiteral("frmGuidedTest"));
    }

    // Adds one step of form 970, with Required 0 and an empty Description. The tests use fieldType
    // 1 for combo boxes, 3 for plain text, 4 for check boxes, 5 for multi-line text and 6 for the
    // masked phone box; 2 and 9 are expected to bring no prompt. IDs must differ within a test
    // unless the old rows are deleted first.
    static void Row(int id, const QString& name, int fieldType, const QString& prompt,
                    const QString& helpRef = QString())
    {
        Exec(QStringLiteral(
                 "INSERT INTO StepByStep (ID, FormID, Name, FieldType, Prompt, HelpRef, Required, Description) "
                 "VALUES (?, 970, ?, ?, ?, ?, 0, '')"),
             {id, name, fieldType, prompt, helpRef});
    }
    // Returns the prompt texts in the order they were asked, as the user would read them, with
    // array tokens already replaced.
    static QStringList AskedPrompts()
    {
        QStringList prompts;
        for (const PromptRequest& r : DialogScript::Instance().Prompts())
            prompts << r.prompt;
        return prompts;
    }

    // Set anew by SetUp. A test that causes the page to be deleted must set this to null, as
    // APromptClosesWithItsPage does.
    GuidedPage* m_page = nullptr;
};

// A result of 1 means the walk ran to its end, even with nothing to ask; 2 means it was cancelled.
TEST_F(GuidedEntryTest, APageWithoutRowsIsDoneAtOnce)
{
    EXPECT_EQ(StepThroughForm(m_page), 1);
    EXPECT_TRUE(DialogScript::Instance().Prompts().isEmpty());
}

// Seven rows but five queued answers: the rows of types 2 and 9 name an existing, usable control
// and are still passed over, so the type alone decides that.
TEST_F(GuidedEntryTest, EveryFieldTypeIsAskedAndAnswered)
{
    Row(1, QStringLiteral("txtName"), 3, QStringLiteral("Enter the project name (R&&D <INDEX>)."),
        QStringLiteral("Index.pdf,3"));
    Row(2, QStringLiteral("cmbUtility"), 1, QStringLiteral("Select the utility."));
    Row(3, QStringLiteral("chkNew"), 4, QStringLiteral("Is this new construction?"));
    Row(4, QStringLiteral("txtNotes"), 5, QStringLiteral("Describe the project."));
    Row(5, QStringLiteral("txtPhone"), 6, QStringLiteral("Enter the telephone number."));
    Row(6, QStringLiteral("txtName"), 2, QStringLiteral("Passed over"));
    Row(7, QStringLiteral("txtName"), 9, QStringLiteral("Passed over too"));
    auto& script = DialogScript::Instance();
    script.AnswerPromptText(QStringLiteral("Cold Store"));
    script.AnswerPromptText(QStringLiteral("Norvale"));
    script.AnswerPromptCheck(true);
    script.AnswerPromptText(QStringLiteral("Two lines\nof notes"));
    script.AnswerPromptText(QStringLiteral("5551234567"));

    EXPECT_EQ(StepThroughForm(m_page), 1);

    const auto& asked = script.Prompts();
    // Stops the test here if a prompt is lacking, since the checks below index up to asked[4].
    ASSERT_EQ(asked.size(), 5);
    EXPECT_EQ(asked[0].kind, QStringLiteral("PromptText"));
    EXPECT_EQ(asked[0].prompt,
              QStringLiteral("Enter the project name (R&&D <INDEX>).")); // a single control: unexpanded
    EXPECT_EQ(asked[0].maxLength, 10);
    EXPECT_EQ(asked[0].helpRef, QStringLiteral("Index.pdf,3"));
    EXPECT_EQ(asked[1].kind, QStringLiteral("PromptList"));
    // The prompt starts from the entry currently selected in the page, index 0.
    EXPECT_EQ(asked[1].defaultText, QStringLiteral("Halvor"));
    EXPECT_EQ(asked[1].items.size(), 3);
    EXPECT_EQ(asked[2].kind, QStringLiteral("PromptCheck"));
    EXPECT_EQ(asked[2].caption1, QStringLiteral("New construction"));
    EXPECT_EQ(asked[3].kind, QStringLiteral("PromptMultiLineText"));
    EXPECT_EQ(asked[4].kind, QStringLiteral("PromptText")); // the masked box asks free text

    EXPECT_EQ(m_page->txtName->text(), QStringLiteral("Cold Store"));
    EXPECT_EQ(m_page->cmbUtility->currentIndex(), 1); // the upper of two equal entries
    EXPECT_TRUE(m_page->chkNew->isChecked());
    EXPECT_EQ(m_page->txtNotes->toPlainText(), QStringLiteral("Two lines\nof notes"));
    EXPECT_EQ(m_page->txtPhone->text(), QStringLiteral("(555) 123-4567"));
}

// The masked phone box: the answer is free text; its digits fill the mask,
// and an answer the mask cannot hold whole leaves the number as it was.
TEST_F(GuidedEntryTest, APhoneAnswerFillsTheMaskOrIsRefusedWhole)
{
    // One row serves all the cases, because Reset clears the script and not the StepByStep table.
    Row(1, QStringLiteral("txtPhone"), 6, QStringLiteral("Enter the telephone number."));
    struct Case {
        const char* before;
        const char* answer;
        const char* after;
    };
    // The letters in "555-CALL-NOW" leave too few digits for the mask, so the old number stays. An
    // empty answer is different: it clears the number, leaving only the literals. The walk returns
    // 1 in both cases.
    const Case cases[] = {
        {"(555) 000-1111", "5551234567", "(555) 123-4567"},
        {"(555) 000-1111", "(555) 123-4567", "(555) 123-4567"},
        {"(555) 000-1111", "555-123-4567", "(555) 123-4567"},
        {"", "() -5551234567", "(555) 123-4567"}, // typed after an empty box's default
        {"(555) 000-1111", "555-CALL-NOW", "(555) 000-1111"},
        {"(555) 000-1111", "", "() -"},
    };
    for (const Case& c : cases) {
        m_page->txtPhone->setText(QString::fromLatin1(c.before));
        // Drops the prompts recorded for the previous case; it must come before the new answer is
        // queued, or that answer would be lost.
        DialogScript::Instance().Reset();
        DialogScript::Instance().AnswerPromptText(QString::fromLatin1(c.answer));
        EXPECT_EQ(StepThroughForm(m_page), 1) << c.answer;
        EXPECT_EQ(m_page->txtPhone->text(), QString::fromLatin1(c.after)) << c.answer;
    }
}

// An answer the box cannot take (a part of a phone number, a figure that
// the results need above 0 and that is not) is named in a message, and the
// walk asks for it again with the answer given; the box keeps its value
// until an answer is taken, and a cancel then stops the walk.
TEST_F(GuidedEntryTest, AnAnswerTheBoxRefusesIsNamedAndAskedAgain)
{
    // Makes 0 and blank refused answers for this box. The mark stays for the whole test and has no
    // bearing on the phone cases, which use another box.
    MarkNeededAboveZero(m_page->txtName);
    // The message opens with the row's Description and quotes the refused answer, so this text
    // fits only the cases that first answer "555-1234".
    const QString phoneRefused =
        QStringLiteral("Telephone: \"555-1234\" is only part of a number.\nType all 10 digits, area code first, as "
                       "in (555) 123-4567, or leave it empty.");
    const QString tonsRefused =
        QStringLiteral("Total Tons must be greater than 0: the savings of this measure cannot be computed without it.");
    // One refused answer followed by a second one or a cancel. When cancelled, result is 2 and
    // after equals before.
    struct Case {
        const char* what;
        QLineEdit* box;
        const char* before;
        QStringList answers; // the last one null: the prompt asked again is cancelled
        QString refusal;
        qint16 result;
        const char* after;
    };
    // Traced for "a figure of 0": the first prompt gets "0", the message appears, the second
    // prompt gets "12.5", and the walk ends with 1 and "12.5" in the box.
    const Case cases[] = {
        {"part of a phone number",
         m_page->txtPhone,
         "(555) 000-1111",
         {"555-1234", "555-123-4567"},
         phoneRefused,
         1,
         "(555) 123-4567"},
        {"a phone number cancelled when asked again",
         m_page->txtPhone,
         "(555) 000-1111",
         {"555-1234", QString()},
         phoneRefused,
         2,
         "(555) 000-1111"},
        {"a figure of 0", m_page->txtName, "", {"0", "12.5"}, tonsRefused, 1, "12.5"},
        {"no figure", m_page->txtName, "5", {" ", "7"}, tonsRefused, 1, "7"},
        {"a figure cancelled when asked again", m_page->txtName, "5", {"0", QString()}, tonsRefused, 2, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case adds its row under ID 1 again, so the row of the previous case has to go first.
        Exec(QStringLiteral("DELETE FROM StepByStep WHERE FormID = 970"));
        const bool phone = c.box == m_page->txtPhone;
        Row(1, c.box->objectName(), phone ? 6 : 3, QStringLiteral("Enter it."));
        // Row stores an empty Description, but the refusal messages name the field by it.
        Exec(QStringLiteral("UPDATE StepByStep SET Description = ? WHERE FormID = 970"),
             {phone ? QStringLiteral("Telephone") : QStringLiteral("Total Tons")});
        c.box->setText(QLatin1String(c.before));
        DialogScript::Instance().Reset();
        for (const QString& answer : c.answers) {
            // Null and empty differ here: only a null QString cancels, while a blank text such as
            // " " is given as an answer.
            if (answer.isNull())
                DialogScript::Instance().CancelPrompt();
            else
                DialogScript::Instance().AnswerPromptText(answer);
        }
        DialogScript::Instance().AnswerMsgBox(vbOK);
        EXPECT_EQ(StepThroughForm(m_page), c.result);
        const auto& prompts = DialogScript::Instance().Prompts();
        ASSERT_EQ(prompts.size(), 2);
        // The prompt comes back with the refused text for correction, not with the value still
        // held by the box.
        EXPECT_EQ(prompts[1].defaultText, c.answers[0]);
        ASSERT_EQ(DialogScript::Instance().MsgBoxes().size(), 1);
        // LastPrompt is the text of the last message box; the input prompts are kept apart in
        // Prompts().
        EXPECT_EQ(DialogScript::Instance().LastPrompt(), c.refusal);
        EXPECT_EQ(c.box->text(), QLatin1String(c.after));
    }
}

// A control's state is judged when its row is reached, not when the walk starts. The same box,
// txtExtra, is therefore passed over in row 1 and asked in row 6, after the answer to row 5 has
// shown its frame. A row naming no control is passed over without ending the walk.
TEST_F(GuidedEntryTest, VisibilityEnabledStateAndReadOnlyDecideWhenARowIsReached)
{
    Row(1, QStringLiteral("txtExtra"), 3, QStringLiteral("Extra before")); // frame hidden: passed over
    Row(2, QStringLiteral("txtHidden"), 3, QStringLiteral("Hidden"));
    Row(3, QStringLiteral("txtDisabled"), 3, QStringLiteral("Disabled"));
    Row(4, QStringLiteral("txtReadOnly"), 3, QStringLiteral("Read only"));
    Row(5, QStringLiteral("chkNew"), 4, QStringLiteral("New?"));
    Row(6, QStringLiteral("txtExtra"), 3, QStringLiteral("Extra after")); // shown by the answer before
    Row(7, QStringLiteral("txtMissing"), 3, QStringLiteral("No such control"));
    // The box starts unchecked, so this answer changes it and fires toggled, which shows the
    // frame.
    DialogScript::Instance().AnswerPromptCheck(true);
    DialogScript::Instance().AnswerPromptText(QStringLiteral("more"));
    EXPECT_EQ(StepThroughForm(m_page), 1);
    EXPECT_EQ(AskedPrompts(), QStringList({QStringLiteral("New?"), QStringLiteral("Extra after")}));
    EXPECT_EQ(m_page->txtExtra->text(), QStringLiteral("more"));
}

// One row brings seven prompts. Thursday is among them although chkDays[3] is hidden, because only
// the first element's state decides whether an array is asked.
TEST_F(GuidedEntryTest, ArraysAreAskedElementByElementWithTheirTokens)
{
    Row(1, QStringLiteral("chkDays"), 4, QStringLiteral("Open on <WEEKDAY>?"));
    // Even indexes are answered yes, which leaves Monday, Wednesday, Friday and Sunday checked.
    for (int i = 0; i < 7; ++i)
        DialogScript::Instance().AnswerPromptCheck(i % 2 == 0);
    EXPECT_EQ(StepThroughForm(m_page), 1);
    EXPECT_EQ(AskedPrompts(), QStringList({QStringLiteral("Open on Monday?"), QStringLiteral("Open on Tuesday?"),
                                           QStringLiteral("Open on Wednesday?"), QStringLiteral("Open on Thursday?"),
                                           QStringLiteral("Open on Friday?"), QStringLiteral("Open on Saturday?"),
                                           QStringLiteral("Open on Sunday?")}));
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(m_page->chkDays[i]->isChecked(), i % 2 == 0) << i;
}

// The counterpart of the hidden Thursday box: with element 0 hidden, the six others are not asked
// either, and the walk still ends with 1.
TEST_F(GuidedEntryTest, AnArrayWithItsFirstElementHiddenIsNotAsked)
{
    Row(1, QStringLiteral("chkDays"), 4, QStringLiteral("Open on <WEEKDAY>?"));
    m_page->chkDays[0]->hide();
    EXPECT_EQ(StepThroughForm(m_page), 1);
    EXPECT_TRUE(DialogScript::Instance().Prompts().isEmpty());
}

// Five lists bring only two prompts. In an array, an element with one entry takes it unasked and
// an empty one is skipped; a single list with one entry is still asked.
TEST_F(GuidedEntryTest, ListsWithoutChoicesAreSettledWithoutAPrompt)
{
    Row(1, QStringLiteral("cmbKinds"), 1, QStringLiteral("Kind <OP_OPT>"));
    Row(2, QStringLiteral("cmbEmpty"), 1, QStringLiteral("Empty list"));
    Row(3, QStringLiteral("cmbOne"), 1, QStringLiteral("A single list with one entry"));
    // Filled and then cleared, so that a list which once had an entry is also treated as empty.
    m_page->cmbKinds[2]->addItem(QStringLiteral("stale"));
    m_page->cmbKinds[2]->clear();
    // The answers go to cmbKinds[0] and then cmbOne, the two lists that are asked.
    DialogScript::Instance().AnswerPromptText(QStringLiteral("B"));
    DialogScript::Instance().AnswerPromptText(QStringLiteral("Only"));
    EXPECT_EQ(StepThroughForm(m_page), 1);
    EXPECT_EQ(AskedPrompts(),
              QStringList({QStringLiteral("Kind 15%"), QStringLiteral("A single list with one entry")}));
    EXPECT_EQ(m_page->cmbKinds[0]->currentText(), QStringLiteral("B"));
    EXPECT_EQ(m_page->cmbKinds[1]->currentIndex(), 0); // its one entry, without a prompt
    EXPECT_EQ(m_page->cmbKinds[2]->currentIndex(), -1);
    EXPECT_EQ(m_page->cmbEmpty->currentIndex(), -1);
    EXPECT_EQ(m_page->cmbOne->currentIndex(), 0);
}

// "Kestin" is not in the list. The answer is dropped without a second prompt, the walk ends with 1
// and the old selection stays.
TEST_F(GuidedEntryTest, AnAnswerMatchingNoEntryLeavesTheSelection)
{
    Row(1, QStringLiteral("cmbUtility"), 1, QStringLiteral("Select the utility."));
    m_page->cmbUtility->setCurrentIndex(0);
    DialogScript::Instance().AnswerPromptText(QStringLiteral("Kestin"));
    EXPECT_EQ(StepThroughForm(m_page), 1);
    EXPECT_EQ(m_page->cmbUtility->currentIndex(), 0);
}

TEST_F(GuidedEntryTest, CancelAtTheThirdOfFiveKeepsTheFirstTwoAnswers)
{
    // The order here is the row order, so the third prompt belongs to txtHidden.
    const char* names[] = {"txtName", "txtExtra", "txtHidden", "txtDisabled", "txtReadOnly"};
    // These boxes start out hidden, disabled or tagged and would be passed over; all five must be
    // askable for the cancel to fall on the third.
    for (QLineEdit* e : {m_page->txtExtra, m_page->txtHidden, m_page->txtDisabled, m_page->txtReadOnly}) {
        e->show();
        e->setEnabled(true);
        // An invalid QVariant removes the dynamic property, and with it the read-only mark.
        e->setProperty("Tag", QVariant());
    }
    // Showing txtExtra is not enough, as a child stays invisible while its parent is hidden.
    m_page->fraExtra->show();
    for (int i = 0; i < 5; ++i)
        Row(i + 1, QString::fromLatin1(names[i]), 3, QStringLiteral("Field %1").arg(i + 1));

    // Driven through the real prompt dialogs.
    RealPromptDialogs real;
    int shown = 0;
    // Held in a std::function so that it can schedule itself again. It captures locals by
    // reference, which works because StepThroughForm keeps this test's frame alive, and because
    // the cancel branch returns without setting another timer that could fire after the test.
    std::function<void()> answer = [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<PromptForm*>(w);
            // Forms already closed may still be among the top-level widgets, so only a visible
            // text prompt counts.
            if (!form || !form->isVisible() || form->objectName() != QStringLiteral("frmTextInputPrompt"))
                continue;
            ++shown;
            if (shown == 3) {
                form->cmdCancel->click();
                return;
            }
            form->findChild<QLineEdit*>(QStringLiteral("txtUserInput"))
                ->setText(QStringLiteral("answer %1").arg(shown));
            form->cmdOK->click();
            QTimer::singleShot(0, answer);
            return;
        }
        // No prompt is up yet: look again on the next pass of the event loop.
        QTimer::singleShot(0, answer);
    };
    // Must be set before the walk starts, because the timer fires inside the prompt's own event
    // loop while StepThroughForm is blocked.
    QTimer::singleShot(0, answer);
    EXPECT_EQ(StepThroughForm(m_page), 2);
    // The fourth and fifth fields were never asked.
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(m_page->txtName->text(), QStringLiteral("answer 1"));
    EXPECT_EQ(m_page->txtExtra->text(), QStringLiteral("answer 2"));
    EXPECT_EQ(m_page->txtHidden->text(), QString());
    EXPECT_EQ(m_page->txtDisabled->text(), QString());
}

// The prompt that waits, or none.
PromptForm* WaitingPrompt()
{
    // Skips prompts that are hidden but not yet deleted, so a null result means that no prompt is
    // open to the user.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<PromptForm*>(w); form && form->isVisible())
            return form;
    return nullptr;
}

// A prompt belongs to its page: while it waits, the page takes no input
// from the window system (a click on its OK, a key typed at it); the
// answer goes through the prompt into the page.
TEST_F(GuidedEntryTest, WhileAPromptWaitsItsPageTakesNoInput)
{
    Row(1, QStringLiteral("txtName"), 3, QStringLiteral("Name"));
    RealPromptDialogs real;
    // With the focus here, a key that got through to the page would show up in this box.
    m_page->txtName->setFocus();
    // Turns null if the page is deleted, so the checks can tell that from a page still present.
    QPointer<GuidedPage> page = m_page;
    QTimer::singleShot(0, [page] {
        PromptForm* form = WaitingPrompt();
        // A failed ASSERT leaves only this lambda, not the test around it.
        ASSERT_NE(form, nullptr);
        QWindow* window = page->windowHandle();
        ASSERT_NE(window, nullptr);
        auto* ok = page->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        // Sent to the QWindow and not to the button: events for a window take the path of real
        // input, where a modal prompt blocks them, while events sent straight to a widget would
        // bypass that.
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, ok->mapTo(page.data(), ok->rect().center()));
        QTest::keyClick(window, Qt::Key_X);
        ProcessEvents();
        EXPECT_TRUE(IsFormLoaded(QStringLiteral("frmGuidedTest"))) << "the page's OK moved on";
        EXPECT_TRUE(form->isVisible());
        if (page) {
            EXPECT_EQ(page->txtName->text(), QString());
        }
        auto* input = form->findChild<QLineEdit*>(QStringLiteral("txtUserInput"));
        input->setText(QStringLiteral("Harbor"));
        // Return in the input accepts the prompt, which lets the blocked StepThroughForm go on.
        QTest::keyClick(input, Qt::Key_Return);
    });
    EXPECT_EQ(StepThroughForm(m_page), 1);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page->txtName->text(), QStringLiteral("Harbor"));
    EXPECT_EQ(WaitingPrompt(), nullptr);
}

// A prompt goes with its page: when the page is hidden (it moved on or went
// back) or unloaded (Main Page), the prompt closes as cancelled, the walk
// writes nothing into the page left, and no prompt is left over the start
// screen once the project is closed.
TEST_F(GuidedEntryTest, APromptClosesWithItsPage)
{
    struct Case {
        const char* what;
        bool mainPage; // else the page is hidden by the program
    };
    // "Main Page" has to come last, because it deletes the page that both cases use.
    for (const Case& c : {Case{"hidden", false}, Case{"Main Page", true}}) {
        SCOPED_TRACE(c.what);
        // Needed for the second case, since the first one leaves the page hidden.
        ShowForm(m_page);
        Exec(QStringLiteral("DELETE FROM StepByStep WHERE FormID = 970"));
        Row(1, QStringLiteral("txtName"), 3, QStringLiteral("Name"));
        // Gives a walk that wrongly went on something to ask, so that it can be noticed.
        Row(2, QStringLiteral("chkDays"), 4, QStringLiteral("Open on <WEEKDAY>?"));
        RealPromptDialogs real;
        QPointer<GuidedPage> page = m_page;
        // Copied so that the lambda can capture it by value.
        const bool mainPage = c.mainPage;
        QTimer::singleShot(0, [page, mainPage] {
            PromptForm* form = WaitingPrompt();
            ASSERT_NE(form, nullptr);
            if (mainPage)
                Press(page, QStringLiteral("cmdMainPage")); // nothing changed: no question
            else
                page->hide();
            // Checked with no event processing in between: the prompt must close as part of hiding
            // or leaving the page.
            EXPECT_FALSE(form->isVisible()) << "the prompt outlived its page";
            // If the prompt did stay open, cancelling it lets the test report the failure instead
            // of waiting for ever.
            if (form->isVisible())
                form->cmdCancel->click();
            // A walk that went on would show the next prompt now.
            QTimer::singleShot(0, [] {
                if (PromptForm* more = WaitingPrompt()) {
                    ADD_FAILURE() << "the walk went on after its page was left";
                    more->cmdCancel->click();
                }
            });
        });
        EXPECT_EQ(StepThroughForm(m_page), 2);       // ends as if cancelled: the page does not press its OK
        ASSERT_FALSE(page.isNull());                 // still there for the code that asked ...
        EXPECT_EQ(page->txtName->text(), QString()); // ... with nothing written into it
        // Lets the pending timer run and a page given up for deletion be deleted before the checks
        // below.
        ProcessEvents();
        EXPECT_EQ(WaitingPrompt(), nullptr);
        if (mainPage) {
            EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmGuidedTest")));
            EXPECT_TRUE(page.isNull()); // deleted once control is back in the event loop
            EXPECT_TRUE(m_start->isVisible());
            // The page is gone, so the pointer must not be left dangling for TearDown.
            m_page = nullptr;
        }
    }
}

// The first answer goes to Monday and the cancel falls on Tuesday. Both count as prompts, hence 2;
// Monday's answer is kept, the other five days are not asked, and neither is the txtName row.
TEST_F(GuidedEntryTest, CancelInsideAnArrayStopsTheArrayAndTheWalk)
{
    Row(1, QStringLiteral("chkDays"), 4, QStringLiteral("Open on <WEEKDAY>?"));
    Row(2, QStringLiteral("txtName"), 3, QStringLiteral("Name"));
    DialogScript::Instance().AnswerPromptCheck(true);
    DialogScript::Instance().CancelPrompt();
    EXPECT_EQ(StepThroughForm(m_page), 2);
    EXPECT_EQ(DialogScript::Instance().Prompts().size(), 2);
    EXPECT_TRUE(m_page->chkDays[0]->isChecked());
    EXPECT_FALSE(m_page->chkDays[1]->isChecked());
}

} // namespace
