// The prompt dialogs driven as real widgets, the customer-size question,
// and the About box.
#include "shell/InputBoxFuncs.h"
#include "shell/PageRegistry.h"
#include "shell/PromptForms.h"
#include "shell/Utils.h"
#include "shell/frmAbout.h"
#include "shell/frmHelpViewer.h"

#include "LayoutCheck.h"
#include "PageFixture.h"
#include "ShownControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <iostream>

namespace {

// While the prompt routine waits, finds its visible form and acts on it.
void WhenShown(const QString& formName, std::function<void(PromptForm*)> act, int tries = 50)
{
    // The prompt routines block until they are answered, so this must be called before them: the
    // timer fires inside their event loop. Everything is captured by value because this function
    // has returned by then. An act may capture the test's locals by reference, since the blocked
    // prompt call keeps them alive.
    QTimer::singleShot(0, [formName, act, tries] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == formName && w->isVisible()) {
                // The form is picked by object name and cast without a check, so the name passed
                // in must be that of a PromptForm.
                act(static_cast<PromptForm*>(w));
                return;
            }
        // Each miss sets a new zero timer with one try less. The default of 50 gives 51 looks
        // before the failure is recorded.
        if (tries > 0)
            WhenShown(formName, act, tries - 1);
        else
            ADD_FAILURE() << formName.toStdString() << " was not shown";
    });
}

// click() does nothing on a disabled button, so a prompt whose OK were disabled would go on
// waiting.
void PressOK(PromptForm* f)
{
    f->cmdOK->click();
}
// A plain function with the signature of an act, so tests can hand it to WhenShown directly when
// cancelling is the whole act.
void PressCancel(PromptForm* f)
{
    f->cmdCancel->click();
}

// GoogleTest builds a new fixture for each test, so m_real exists before SetUp and lasts until
// after TearDown.
class PromptsTest : public PageTest {
protected:
    RealPromptDialogs m_real;
};

TEST_F(PromptsTest, TextPromptWritesItsAnswerOnlyOnOK)
{
    QString out = QStringLiteral("before");
    // What the form shows is copied out while it is open and compared after the prompt routine has
    // returned, when the form can no longer be relied on.
    QString shownDefault;
    int shownMax = 0;
    QString caption;
    bool helpEnabled = true;
    WhenShown(QStringLiteral("frmTextInputPrompt"), [&](PromptForm* f) {
        auto* box = f->findChild<QLineEdit*>(QStringLiteral("txtUserInput"));
        shownDefault = box->text();
        shownMax = box->maxLength();
        caption = f->windowTitle();
        helpEnabled = f->cmdHelp->isEnabled();
        EXPECT_EQ(f->lblPrompt->text(), QStringLiteral("Enter the project name."));
        box->setText(QStringLiteral("Warehouse lighting and controls"));
        PressOK(f);
    });
    EXPECT_EQ(PromptText(QStringLiteral("Enter the project name."), QStringLiteral("Old"), m_start, QString(), out, 10),
              1);
    EXPECT_EQ(shownDefault, QStringLiteral("Old"));
    EXPECT_EQ(shownMax, 10);
    EXPECT_EQ(caption, QStringLiteral("Vorn2003"));
    EXPECT_FALSE(helpEnabled);
    // The text is cut at the limit but not trimmed: "Warehouse" has 9 letters and the blank after
    // it is the 10th character.
    EXPECT_EQ(out, QStringLiteral("Warehouse ")); // the box holds at most 10 characters

    WhenShown(QStringLiteral("frmTextInputPrompt"), [](PromptForm* f) {
        f->findChild<QLineEdit*>(QStringLiteral("txtUserInput"))->setText(QStringLiteral("ignored"));
        PressCancel(f);
    });
    // The routine returns 1 for OK and 2 for Cancel, and writes the answer for OK alone. The last
    // argument is the length limit, where 0 stands for none.
    EXPECT_EQ(PromptText(QStringLiteral("Again"), QString(), m_start, QString(), out, 0), 2);
    EXPECT_EQ(out, QStringLiteral("Warehouse "));

    // No limit: a long text passes whole, also beyond a text box's usual limit.
    const QString longText(40000, QLatin1Char('x'));
    // A QLineEdit accepts 32767 characters unless told otherwise, so a limit of 0 has to raise
    // that for 40000 characters to fit.
    WhenShown(QStringLiteral("frmTextInputPrompt"), [&](PromptForm* f) {
        f->findChild<QLineEdit*>(QStringLiteral("txtUserInput"))->setText(longText);
        PressOK(f);
    });
    EXPECT_EQ(PromptText(QStringLiteral("Long"), QString(), m_start, QString(), out, 0), 1);
    EXPECT_EQ(out, longText);
}

// What the user types replaces the default text (the cost "$0.00" and
// 5000 typed give 5000, not "$0.005000"); "&&" in a prompt shows as "&".
TEST_F(PromptsTest, TypingReplacesTheDefaultTextAndThePromptShowsOneAmpersand)
{
    QString shownPrompt;
    QString selected;
    WhenShown(QStringLiteral("frmTextInputPrompt"), [&](PromptForm* f) {
        auto* box = f->findChild<QLineEdit*>(QStringLiteral("txtUserInput"));
        shownPrompt = f->lblPrompt->text();
        selected = box->selectedText();
        // The default text is selected when the prompt opens, so the first typed character
        // replaces it. Return in the box then answers OK, which is why no button is pressed here.
        QTest::keyClicks(box, QStringLiteral("5000"));
        QTest::keyClick(box, Qt::Key_Return);
    });
    QString out;
    EXPECT_EQ(PromptText(QStringLiteral("Enter the cost of this measure (parts && labor) in &dollars."),
                         QStringLiteral("$0.00"), m_start, QString(), out),
              1);
    // A doubled "&&" becomes one "&", and the single "&" before "dollars" disappears, as in a
    // label's shortcut marking.
    EXPECT_EQ(shownPrompt, QStringLiteral("Enter the cost of this measure (parts & labor) in dollars."));
    EXPECT_EQ(selected, QStringLiteral("$0.00"));
    EXPECT_EQ(out, QStringLiteral("5000"));
}

TEST_F(PromptsTest, EnterAndEscapeAnswerTheTextPrompt)
{
    QString out;
    WhenShown(QStringLiteral("frmTextInputPrompt"), [](PromptForm* f) {
        // Sent to the form itself and not to a control, so this checks the form's own handling of
        // the key.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(f, &enter);
    });
    EXPECT_EQ(PromptText(QStringLiteral("Name"), QStringLiteral("Kept"), m_start, QString(), out), 1);
    EXPECT_EQ(out, QStringLiteral("Kept"));
    WhenShown(QStringLiteral("frmTextInputPrompt"), [](PromptForm* f) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(f, &esc);
    });
    EXPECT_EQ(PromptText(QStringLiteral("Name"), QStringLiteral("Other"), m_start, QString(), out), 2);
    // Still the answer of the first prompt: Esc did not write "Other", the default of the second
    // one.
    EXPECT_EQ(out, QStringLiteral("Kept"));

    // Enter on a button that has the focus presses that button; OK answers
    // Enter only when no other button has the focus.
    struct Case {
        // The form name also selects which prompt routine the loop calls; focused is the control
        // that gets the focus before Enter is sent.
        const char* form;
        const char* focused;
        qint16 result;
    };
    // The multi-line prompt has no row for its text box, because Enter starts a new line there and
    // does not answer.
    const Case cases[] = {
        {"frmTextInputPrompt", "cmdCancel", 2},    {"frmTextInputPrompt", "cmdOK", 1},
        {"frmTextInputPrompt", "txtUserInput", 1}, {"frmMultiTextInputPrompt", "cmdCancel", 2},
        {"frmMultiTextInputPrompt", "cmdOK", 1},
    };
    for (const Case& c : cases) {
        WhenShown(QString::fromLatin1(c.form), [&c](PromptForm* f) {
            QWidget* focused = f->findChild<QWidget*>(QString::fromLatin1(c.focused));
            ASSERT_NE(focused, nullptr) << c.focused;
            focused->setFocus();
            // As the window system delivers it: to the focused control, passed
            // on to the form when the control leaves it.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // The control that really has the focus is preferred; the wanted one is the fallback
            // when the form reports none.
            QCoreApplication::sendEvent(f->focusWidget() ? f->focusWidget() : focused, &enter);
            if (f->isVisible())
                ADD_FAILURE() << c.form << " " << c.focused << ": Enter closed nothing";
            // A prompt left open would block the routine for good, so after recording the failure
            // it is cancelled to let the remaining cases run.
            if (f->isVisible())
                PressCancel(f);
        });
        // Reset for each case, so that an answer written on Cancel would show as "typed" in place
        // of "before".
        out = QStringLiteral("before");
        const qint16 result =
            QString::fromLatin1(c.form) == QStringLiteral("frmTextInputPrompt")
                ? PromptText(QStringLiteral("Name"), QStringLiteral("typed"), m_start, QString(), out)
                : PromptMultiLineText(QStringLiteral("Notes"), QStringLiteral("typed"), m_start, QString(), out);
        EXPECT_EQ(result, c.result) << c.form << " " << c.focused;
        EXPECT_EQ(out, c.result == 1 ? QStringLiteral("typed") : QStringLiteral("before"))
            << c.form << " " << c.focused;
    }
}

// Each prompt opens with the focus in its input control, so the user can type
// at once; Enter there answers OK (in the multi-line prompt it makes a new line).
TEST_F(PromptsTest, TheInputHasTheFocusAndEnterAnswersOK)
{
    // Gives the editable list prompt below a name to offer, since its recordset reads this table.
    Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (1, 'Valley ESCO')"));
    struct Kind {
        // ask calls the prompt routine with short texts and returns its result; the answers go to
        // locals that are dropped, because this test looks at the focus and at what Enter does.
        const char* form;
        const char* focused;
        bool enterCloses;
        std::function<qint16()> ask;
    };
    // One row for each kind of prompt. The multi-line one is the exception with enterCloses false,
    // so the loop has to close it with OK.
    const Kind kinds[] = {
        {"frmTextInputPrompt", "txtUserInput", true,
         [this] {
             QString out;
             return PromptText(QStringLiteral("Q"), QStringLiteral("x"), m_start, QString(), out);
         }},
        {"frmMultiTextInputPrompt", "txtUserInput", false,
         [this] {
             QString out;
             return PromptMultiLineText(QStringLiteral("Q"), QString(), m_start, QString(), out);
         }},
        {"frmComboInputPrompt", "cmbUserInput", true,
         [this] {
             QString out;
             return PromptList(QStringLiteral("Q"), QString(), {QStringLiteral("A")}, m_start, QString(), out);
         }},
        {"frmComboDropdownPrompt", "cmbUserInput", true,
         [this] {
             ado::Recordset rs;
             rs.Open(QStringLiteral("SELECT Name FROM Sponsor"), WorkingConnection);
             QString out;
             return PromptEditableList(QStringLiteral("Q"), rs, m_start, QString(), out);
         }},
        {"frmCheckInputPrompt", "chkUserInput", true,
         [this] {
             bool out = false;
             return PromptCheck(QStringLiteral("Q"), QStringLiteral("c"), false, m_start, QString(), out);
         }},
        {"frmOptionInputPrompt", "optUserInput2", true,
         [this] {
             // Option 1 is passed as not selected, so option 2 is the chosen one and is expected
             // to have the focus.
             qint16 out = 0;
             return PromptOption(QStringLiteral("Q"), QStringLiteral("a"), QStringLiteral("b"), false, m_start,
                                 QString(), out);
         }},
        {"frmFlexGridPrompt", "gridSummary", true,
         [this] {
             return PromptGrid(QStringLiteral("Q"), {QStringLiteral("h"), QStringLiteral("r")},
                               {QStringLiteral("h2"), QStringLiteral("r2")}, m_start);
         }},
    };
    for (const Kind& k : kinds) {
        QString focused;
        bool closedByEnter = false;
        WhenShown(QString::fromLatin1(k.form), [&](PromptForm* f) {
            // The control the form would give its keys to. It may be null, in which case the name
            // stays empty and the key goes to the form.
            QWidget* w = f->focusWidget();
            focused = w ? w->objectName() : QString();
            // An editable combo box keeps the focus in its own edit field.
            if (w && focused.isEmpty() && w->parentWidget())
                focused = w->parentWidget()->objectName();
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(w ? w : static_cast<QWidget*>(f), &enter);
            // Read before OK is pressed for a prompt that is still open; otherwise both ways of
            // closing would look the same.
            closedByEnter = !f->isVisible();
            if (f->isVisible())
                PressOK(f);
        });
        // The result is 1 either way, as Enter and the click on OK give the same answer.
        EXPECT_EQ(k.ask(), 1) << k.form;
        EXPECT_EQ(focused, QString::fromLatin1(k.focused)) << k.form;
        EXPECT_EQ(closedByEnter, k.enterCloses) << k.form;
    }
}

TEST_F(PromptsTest, MultiLinePromptKeepsItsOwnCaptionAndLimit)
{
    QString out;
    QString caption;
    WhenShown(QStringLiteral("frmMultiTextInputPrompt"), [&](PromptForm* f) {
        caption = f->windowTitle();
        auto* box = f->findChild<QPlainTextEdit*>(QStringLiteral("txtUserInput"));
        EXPECT_EQ(box->toPlainText(), QStringLiteral("line one"));
        box->setPlainText(QStringLiteral("line one\nline two and more"));
        PressOK(f);
    });
    EXPECT_EQ(PromptMultiLineText(QStringLiteral("Describe the measure."), QStringLiteral("line one"), m_start,
                                  QString(), out, 20),
              1);
    EXPECT_EQ(caption, QStringLiteral("Vorn2002"));
    // The limit of 20 counts the line break as one character: 8 for "line one", 1 for the break
    // and 11 for "line two an".
    EXPECT_EQ(out, QStringLiteral("line one\nline two an"));
}

// The multi-line prompt opens with the caret at the end of its default text
// and nothing selected (unlike the one-line prompts): Enter, which starts a
// new line there, and typing add to the text, so the default survives
// whatever keys come first.
TEST_F(PromptsTest, MultiLinePromptOpensWithTheCaretAtTheEndOfItsText)
{
    const QString shown = QStringLiteral("T12 troffers in the warehouse");
    struct Case {
        const char* what;
        // The keys are played in order. Key 0 is no real key and marks an entry whose text is
        // typed.
        QList<QPair<Qt::Key, QString>> keys; // a key, or text typed when the key is 0
        const char* stored;
    };
    const Case cases[] = {
        // The empty line is not kept: an Enter too many at the end is no part of the text.
        {"Enter starts a line after the text", {{Qt::Key_Return, QString()}}, "T12 troffers in the warehouse"},
        {"typing adds to the text",
         {{Qt::Key(0), QStringLiteral(" and offices")}},
         "T12 troffers in the warehouse and offices"},
        {"a line after the text",
         {{Qt::Key_Right, QString()}, {Qt::Key_Return, QString()}, {Qt::Key(0), QStringLiteral("second bay")}},
         "T12 troffers in the warehouse\nsecond bay"},
        {"the text kept", {}, "T12 troffers in the warehouse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This and the caret start at values the prompt cannot give, so an act that never ran is
        // not taken for an empty selection or position 0.
        QString selected = QStringLiteral("not read");
        int caret = -1;
        WhenShown(QStringLiteral("frmMultiTextInputPrompt"), [&](PromptForm* f) {
            auto* box = f->findChild<QPlainTextEdit*>(QStringLiteral("txtUserInput"));
            selected = box->textCursor().selectedText();
            caret = box->textCursor().position();
            // The keys go to whatever control has the focus, so the cases also need the text box
            // to have it when the prompt opens. At the end of the text, Key_Right leaves the caret
            // where it is.
            for (const auto& [key, text] : c.keys) {
                if (key == Qt::Key(0))
                    QTest::keyClicks(f->focusWidget(), text);
                else
                    QTest::keyClick(f->focusWidget(), key);
            }
            // OK is clicked with the mouse, because Enter would go into the text as a line break.
            QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        });
        QString out;
        EXPECT_EQ(
            PromptMultiLineText(QStringLiteral("Describe the existing equipment."), shown, m_start, QString(), out, 0),
            1);
        EXPECT_EQ(selected, QString());
        // A caret position equal to the length of the text is the place after its last character.
        EXPECT_EQ(caret, shown.size());
        EXPECT_EQ(out, QString::fromLatin1(c.stored));
    }
}

TEST_F(PromptsTest, ListPromptSelectsTheDefaultAndReturnsTheChoice)
{
    struct Case {
        const char* name;
        QStringList items;
        QString def;
        int selected;
    };
    // The cases give the rule for the default: an exact match with case is selected, the last one
    // wins, and row 0 is taken when there is none. For A, B, A, C and the default "A" that is row
    // 2.
    const Case cases[] = {
        {"no match selects the first",
         {QStringLiteral("Halvor"), QStringLiteral("Norvale")},
         QStringLiteral("Kestin"),
         0},
        {"a match",
         {QStringLiteral("Halvor"), QStringLiteral("Norvale"), QStringLiteral("Kestin")},
         QStringLiteral("Norvale"),
         1},
        {"two matches select the later",
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")},
         QStringLiteral("A"),
         2},
        {"case matters", {QStringLiteral("a"), QStringLiteral("A")}, QStringLiteral("A"), 1},
    };
    for (const Case& c : cases) {
        // Neither a row nor -1, which a combo box reports when nothing is selected, so a missed
        // act cannot look like a result.
        int selected = -2;
        WhenShown(QStringLiteral("frmComboInputPrompt"), [&](PromptForm* f) {
            auto* combo = f->findChild<QComboBox*>(QStringLiteral("cmbUserInput"));
            EXPECT_FALSE(combo->isEditable());
            selected = combo->currentIndex();
            PressOK(f);
        });
        QString out;
        EXPECT_EQ(PromptList(QStringLiteral("Select the Utility."), c.def, c.items, m_start, QString(), out), 1)
            << c.name;
        EXPECT_EQ(selected, c.selected) << c.name;
        EXPECT_EQ(out, c.items.at(c.selected)) << c.name;
    }
    QString out = QStringLiteral("unchanged");
    WhenShown(QStringLiteral("frmComboInputPrompt"), PressCancel);
    EXPECT_EQ(PromptList(QStringLiteral("Select"), QString(), {QStringLiteral("X")}, m_start, QString(), out), 2);
    // Cancel returns 2 and leaves the text as it was, although the list held an entry that could
    // have been taken.
    EXPECT_EQ(out, QStringLiteral("unchanged"));
}

TEST_F(PromptsTest, RecordsetPromptsListTheFirstField)
{
    // Next to two ordinary names there is an empty one, one made of a blank and a NULL, to show
    // which of them each kind of list keeps.
    Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (1, 'Valley ESCO'), (2, ''), (3, ' '), (4, NULL), "
                        "(5, 'Bright Energy')"));
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT Name, ID FROM Sponsor ORDER BY ID"), WorkingConnection);
    QStringList listed;
    WhenShown(QStringLiteral("frmComboInputPrompt"), [&](PromptForm* f) {
        auto* combo = f->findChild<QComboBox*>(QStringLiteral("cmbUserInput"));
        for (int i = 0; i < combo->count(); ++i)
            listed << combo->itemText(i);
        // Ordered by ID the five names fill rows 0 to 4, and "Bright Energy" is the last of them.
        EXPECT_EQ(combo->currentIndex(), 4);
        PressOK(f);
    });
    QString out;
    EXPECT_EQ(PromptListFromRecordset(QStringLiteral("Select the project sponsor"), QStringLiteral("Bright Energy"), rs,
                                      m_start, QString(), out),
              1);
    // The plain list keeps a line for the empty name and the NULL too, so its rows match the rows
    // of the recordset. Just the first field, Name, is shown; ID is not.
    EXPECT_EQ(listed.size(), 5);
    EXPECT_EQ(out, QStringLiteral("Bright Energy"));
    EXPECT_TRUE(rs.Eof()); // left at its end, open
    EXPECT_EQ(rs.State(), ado::adStateOpen);

    // The editable list leaves out empty names but keeps one made of a blank.
    QStringList editable;
    int selection = 0;
    // The same recordset is passed on while it stands at its end. That the names are listed all
    // the same shows that the prompt goes back to the first record itself.
    WhenShown(QStringLiteral("frmComboDropdownPrompt"), [&](PromptForm* f) {
        auto* combo = f->findChild<QComboBox*>(QStringLiteral("cmbUserInput"));
        for (int i = 0; i < combo->count(); ++i)
            editable << combo->itemText(i);
        selection = combo->currentIndex();
        EXPECT_TRUE(combo->currentText().isEmpty());
        PressOK(f);
    });
    out = QStringLiteral("x");
    EXPECT_EQ(PromptEditableList(QStringLiteral("Name the new building"), rs, m_start, QString(), out), 1);
    EXPECT_EQ(editable,
              QStringList({QStringLiteral("Valley ESCO"), QStringLiteral(" "), QStringLiteral("Bright Energy")}));
    // Unlike the plain list, this one opens with no entry selected and an empty edit field, so OK
    // at once gives an empty text and replaces the "x".
    EXPECT_EQ(selection, -1);
    EXPECT_EQ(out, QString()); // OK with nothing chosen and nothing typed

    WhenShown(QStringLiteral("frmComboDropdownPrompt"), [](PromptForm* f) {
        f->findChild<QComboBox*>(QStringLiteral("cmbUserInput"))->setEditText(QStringLiteral("Typed Co"));
        PressOK(f);
    });
    EXPECT_EQ(PromptEditableList(QStringLiteral("Name"), rs, m_start, QString(), out), 1);
    EXPECT_EQ(out, QStringLiteral("Typed Co"));

    // Enter in the edit field answers OK with the typed text, Esc cancels.
    struct Key {
        Qt::Key key;
        qint16 result;
        const char* out;
    };
    // The order of the rows matters. out is not reset between them, so the text expected after Esc
    // is the one the Return row stored, and Esc must leave it alone.
    const Key keys[] = {{Qt::Key_Return, 1, "Typed by key"}, {Qt::Key_Escape, 2, "Typed by key"}};
    for (const Key& k : keys) {
        WhenShown(QStringLiteral("frmComboDropdownPrompt"), [&k](PromptForm* f) {
            auto* combo = f->findChild<QComboBox*>(QStringLiteral("cmbUserInput"));
            combo->setFocus();
            combo->setEditText(QStringLiteral("Typed by key"));
            QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier);
            // An editable combo box passes its focus to its edit field, so the key goes to the
            // field as real typing would.
            QCoreApplication::sendEvent(f->focusWidget() ? f->focusWidget() : combo, &press);
            if (f->isVisible()) {
                ADD_FAILURE() << "the key closed nothing";
                PressCancel(f);
            }
        });
        EXPECT_EQ(PromptEditableList(QStringLiteral("Name"), rs, m_start, QString(), out), k.result);
        EXPECT_EQ(out, QString::fromLatin1(k.out));
    }
    // The prompts leave the recordset open, so the caller closes it after the last use.
    rs.Close();
}

TEST_F(PromptsTest, CancelLeavesTheOutArgumentOfEveryTextAndListKind)
{
    Exec(QStringLiteral("INSERT INTO Sponsor (ID, Name) VALUES (1, 'Valley ESCO')"));
    // ask takes the out argument by reference, so the loop can set it beforehand and see whether
    // Cancel touched it.
    struct Kind {
        const char* form;
        std::function<qint16(QString&)> ask;
    };
    const Kind kinds[] = {
        {"frmMultiTextInputPrompt",
         [this](QString& out) {
             return PromptMultiLineText(QStringLiteral("Notes"), QStringLiteral("x"), m_start, QString(), out);
         }},
        {"frmComboInputPrompt",
         [this](QString& out) {
             // Each recordset is opened inside its own function and lives as long as the prompt
             // that reads it.
             ado::Recordset rs;
             rs.Open(QStringLiteral("SELECT Name FROM Sponsor"), WorkingConnection);
             return PromptListFromRecordset(QStringLiteral("Sponsor"), QString(), rs, m_start, QString(), out);
         }},
        {"frmComboDropdownPrompt",
         [this](QString& out) {
             ado::Recordset rs;
             rs.Open(QStringLiteral("SELECT Name FROM Sponsor"), WorkingConnection);
             return PromptEditableList(QStringLiteral("Sponsor"), rs, m_start, QString(), out);
         }},
    };
    for (const Kind& k : kinds) {
        // Set up before ask is called, because ask returns only when the prompt has been answered.
        WhenShown(QString::fromLatin1(k.form), PressCancel);
        QString out = QStringLiteral("before");
        EXPECT_EQ(k.ask(out), 2) << k.form;
        EXPECT_EQ(out, QStringLiteral("before")) << k.form;
    }
}

TEST_F(PromptsTest, CheckAndOptionPrompts)
{
    bool state = false;
    WhenShown(QStringLiteral("frmCheckInputPrompt"), [](PromptForm* f) {
        auto* box = f->findChild<QCheckBox*>(QStringLiteral("chkUserInput"));
        EXPECT_EQ(box->text(), QStringLiteral("Yes, it is"));
        EXPECT_TRUE(box->isChecked());
        box->setChecked(false);
        PressOK(f);
    });
    EXPECT_EQ(
        PromptCheck(QStringLiteral("Is the site new?"), QStringLiteral("Yes, it is"), true, m_start, QString(), state),
        1);
    EXPECT_FALSE(state);
    // The prompt opens unchecked while state is true, so storing the state of the box on Cancel
    // would turn it to false and be noticed.
    state = true;
    WhenShown(QStringLiteral("frmCheckInputPrompt"), PressCancel);
    EXPECT_EQ(PromptCheck(QStringLiteral("?"), QStringLiteral("c"), false, m_start, QString(), state), 2);
    EXPECT_TRUE(state);

    qint16 choice = 0;
    WhenShown(QStringLiteral("frmOptionInputPrompt"), PressOK);
    EXPECT_EQ(PromptOption(QStringLiteral("Which?"), QStringLiteral("One"), QStringLiteral("Two"), false, m_start,
                           QString(), choice),
              1);
    EXPECT_EQ(choice, 2); // option 1 not selected: option 2 is
    WhenShown(QStringLiteral("frmOptionInputPrompt"), [](PromptForm* f) {
        EXPECT_TRUE(f->findChild<QRadioButton*>(QStringLiteral("optUserInput1"))->isChecked());
        PressOK(f);
    });
    EXPECT_EQ(PromptOption(QStringLiteral("Which?"), QStringLiteral("One"), QStringLiteral("Two"), true, m_start,
                           QString(), choice),
              1);
    EXPECT_EQ(choice, 1);
    WhenShown(QStringLiteral("frmOptionInputPrompt"), PressCancel);
    EXPECT_EQ(PromptOption(QStringLiteral("Which?"), QStringLiteral("One"), QStringLiteral("Two"), false, m_start,
                           QString(), choice),
              2);
    // Option 2 was the selected one when the prompt was cancelled, so the 1 of the round before
    // shows that nothing was written.
    EXPECT_EQ(choice, 1);
}

TEST_F(PromptsTest, GridPromptShowsBothColumnsAndClosesOnlyWithOK)
{
    // The columns differ in length on purpose. The first has 3 entries and sets the row count, so
    // the fourth entry of the second, "x", gets no row.
    const QStringList first = {QStringLiteral("Material"), QStringLiteral("Brick"), QStringLiteral("Concrete")};
    const QStringList second = {QStringLiteral("R-Value"), QStringLiteral("0.8"), QStringLiteral("1.1"),
                                QStringLiteral("x")};
    WhenShown(QStringLiteral("frmFlexGridPrompt"), [&](PromptForm* f) {
        auto* grid = f->findChild<QTableWidget*>(QStringLiteral("gridSummary"));
        EXPECT_EQ(grid->rowCount(), 3);
        EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Material"));
        EXPECT_EQ(grid->item(2, 1)->text(), QStringLiteral("1.1"));
        // 3690 / 15 gives a first column of 246 pixels, by the same factor of 15 that the tests of
        // the prompt centre use.
        EXPECT_EQ(grid->columnWidth(0), 3690 / 15);
        EXPECT_EQ(grid->rowHeight(0), 2 * grid->rowHeight(1)); // the heading row is double height
        EXPECT_FALSE(f->cmdCancel->isEnabled());
        EXPECT_FALSE(f->cmdHelp->isEnabled());
        // With Cancel disabled, Esc has nothing to press, so the grid must still be visible before
        // OK closes it.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(f, &esc); // no Cancel here
        EXPECT_TRUE(f->isVisible());
        PressOK(f);
    });
    EXPECT_EQ(PromptGrid(QStringLiteral("Typical R-Value in U.S. units."), first, second, m_start), 1);
}

TEST_F(PromptsTest, AMovedPromptSetsTheNextPromptsCentre)
{
    const qint16 startX = PromptCenterX;
    const qint16 startY = PromptCenterY;
    WhenShown(QStringLiteral("frmTextInputPrompt"), [&](PromptForm* f) {
        // A move made while the prompt is open counts as the user's choice of place, and it is
        // taken over when the prompt closes.
        f->move(40, 30); // the user moves the prompt away from the start centre
        PressOK(f);
    });
    QString out;
    PromptText(QStringLiteral("First"), QString(), m_start, QString(), out);
    EXPECT_NE(PromptCenterX, startX);
    EXPECT_NE(PromptCenterY, startY);
    // startX was read from PromptCenterX, so this also shows that both centres were equal before
    // the move and that just one of them followed it.
    EXPECT_EQ(FormCenterX, startX); // the page centre is a slot of its own

    QPoint next;
    WhenShown(QStringLiteral("frmOptionInputPrompt"), [&](PromptForm* f) {
        // The centre is worked out from the frame, title bar included. The halves are whole-number
        // divisions, so an odd width loses half a pixel.
        next = f->frameGeometry().topLeft() + QPoint(f->frameGeometry().width() / 2, f->frameGeometry().height() / 2);
        PressOK(f);
    });
    qint16 choice = 0;
    PromptOption(QStringLiteral("Second"), QStringLiteral("a"), QStringLiteral("b"), true, m_start, QString(), choice);
    // The stored centre is in units of 15 to the pixel, so a difference of up to 15 allows one
    // pixel of rounding. The second prompt is of another kind, which shows that the kinds share
    // the centre.
    EXPECT_LE(std::abs(next.x() * 15 - PromptCenterX), 15);
    EXPECT_LE(std::abs(next.y() * 15 - PromptCenterY), 15);
}

TEST_F(PromptsTest, APromptAskedFiveTimesOpensAtTheSamePlace)
{
    // The centre is stored when a prompt closes and used when the next one opens. A rounding error
    // in that cycle would add up and make the prompt creep, so the five places must be exactly
    // equal.
    QList<QRect> places;
    for (int i = 0; i < 5; ++i) {
        WhenShown(QStringLiteral("frmTextInputPrompt"), [&](PromptForm* f) {
            places << f->geometry();
            PressOK(f);
        });
        QString out;
        PromptText(QStringLiteral("Again"), QString(), m_start, QString(), out);
    }
    // Checked first, since the comparisons below would pass without looking at anything if the
    // list were empty.
    ASSERT_EQ(places.size(), 5);
    for (const QRect& place : places)
        EXPECT_EQ(place, places.first());
    // Another kind opens on the same centre.
    QPoint centre;
    WhenShown(QStringLiteral("frmOptionInputPrompt"), [&](PromptForm* f) {
        centre = f->geometry().center();
        PressOK(f);
    });
    qint16 choice = 0;
    PromptOption(QStringLiteral("Other"), QStringLiteral("a"), QStringLiteral("b"), true, m_start, QString(), choice);
    // Prompts of different kinds can differ in size, and the centre of a rectangle is rounded to
    // whole pixels, so one pixel in each direction is allowed.
    EXPECT_LE((centre - places.first().center()).manhattanLength(), 2);
}

TEST_F(PromptsTest, ARequestWhileThePromptWaitsBringsTheWaitingOneToTheFront)
{
    int formsShown = 0;
    qint16 secondResult = 0;
    // 7 is neither of the two options, so any write to it by the second request would be seen.
    qint16 secondOut = 7;
    WhenShown(QStringLiteral("frmOptionInputPrompt"), [&](PromptForm* first) {
        // A second request of the same kind, as from another picture button, while the first waits.
        secondResult = PromptOption(QStringLiteral("Second"), QStringLiteral("c"), QStringLiteral("d"), true, m_start,
                                    QString(), secondOut);
        // Counts the visible forms of this name while the first prompt still waits; a second
        // window for the second request would make it 2.
        for (QWidget* w : QApplication::topLevelWidgets())
            formsShown += w->objectName() == QStringLiteral("frmOptionInputPrompt") && w->isVisible() ? 1 : 0;
        EXPECT_TRUE(first->isVisible());
        // The waiting prompt keeps its own text, so the second request did not take over the form
        // for its question.
        EXPECT_EQ(first->lblPrompt->text(), QStringLiteral("First"));
        PressOK(first);
    });
    qint16 out = 0;
    EXPECT_EQ(
        PromptOption(QStringLiteral("First"), QStringLiteral("a"), QStringLiteral("b"), true, m_start, QString(), out),
        1);
    EXPECT_EQ(out, 1);
    EXPECT_EQ(formsShown, 1);
    EXPECT_EQ(secondResult, 2); // answered as Cancel, its out argument untouched
    EXPECT_EQ(secondOut, 7);
}

TEST_F(PromptsTest, TwoPromptsOfDifferentKindsDoNotFightOverTheFront)
{
    // Counts activations while a text prompt waits behind a list prompt asked from it.
    int activations = 0;
    // As a filter on the application it sees the events of each window. It counts the activations
    // of prompt forms and returns false, so the events go on to their receivers unchanged.
    struct Counter : QObject {
        int* count;
        explicit Counter(int* c) : count(c) {}
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::WindowActivate && qobject_cast<PromptForm*>(o))
                ++*count;
            return false;
        }
    } counter(&activations);
    qApp->installEventFilter(&counter);
    WhenShown(QStringLiteral("frmTextInputPrompt"), [&](PromptForm* text) {
        // Set up inside the first act, because the list prompt is asked while the text prompt
        // still waits. Its event loop runs nested in the first one, and the text prompt is its
        // owner.
        WhenShown(QStringLiteral("frmComboInputPrompt"), [&](PromptForm* list) {
            list->activateWindow();
            // If each prompt brought itself to the front when the other was activated, every round
            // of events would cause another activation. 200 rounds would then go far over the
            // limit.
            for (int i = 0; i < 200; ++i)
                QCoreApplication::processEvents();
            // The limit is above zero because opening and activating the two forms causes a few
            // activations of its own.
            EXPECT_LT(activations, 10);
            PressOK(list);
        });
        QString choice;
        PromptList(QStringLiteral("Pick"), QString(), {QStringLiteral("one")}, text, QString(), choice);
        PressOK(text);
    });
    QString out;
    PromptText(QStringLiteral("Name"), QString(), m_start, QString(), out);
    qApp->removeEventFilter(&counter);
    EXPECT_LT(activations, 10);
}

TEST_F(PromptsTest, HelpReferenceIsResolvedAndHelpOpensTheManualWhileThePromptWaits)
{
    // ref is what the caller passes in, and resolved is what the form is expected to hold in
    // sHelpRef.
    struct Case {
        qint16 year;
        const char* ref;
        const char* resolved;
    };
    // A file name without a folder gets the manual folder of the project year, and year 0 takes
    // the one of 2003. A reference that names a folder stays as it is, also for 2001, and a page
    // number after the comma is kept.
    const Case cases[] = {
        {2002, "3.0 Forms Instructions.pdf,12", "Manual2002\\3.0 Forms Instructions.pdf,12"},
        {0, "Index.pdf", "Manual2003\\Index.pdf"},
        {2003, "Index.pdf", "Manual2003\\Index.pdf"},
        {2001, "Other\\Guide.pdf,3", "Other\\Guide.pdf,3"},
    };
    for (const Case& c : cases) {
        SetYearValues(c.year);
        QString seen;
        WhenShown(QStringLiteral("frmTextInputPrompt"), [&](PromptForm* f) {
            seen = f->sHelpRef;
            // A reference is what enables Help; the prompts with an empty one have it disabled.
            EXPECT_TRUE(f->cmdHelp->isEnabled());
            PressOK(f);
        });
        QString out;
        PromptText(QStringLiteral("Q"), QString(), m_start, QString::fromLatin1(c.ref), out);
        EXPECT_EQ(seen, QString::fromLatin1(c.resolved)) << c.ref;
    }

    // Help opens the file at the page while the prompt keeps waiting; a
    // reference without a page opens its file at the start.
    MakePdf(QStringLiteral("Manual2002/3.0 Forms Instructions.pdf"), 14);
    MakePdf(QStringLiteral("Manual2002/Index.pdf"), 3);
    // The year must be set before the prompts are asked, since it decides in which manual folder
    // the two files are looked for.
    SetYearValues(2002);
    struct HelpCase {
        const char* ref;
        const char* file;
        int page;
    };
    const HelpCase helps[] = {
        {"3.0 Forms Instructions.pdf,12", "Manual2002/3.0 Forms Instructions.pdf", 12},
        {"Index.pdf", "Manual2002/Index.pdf", 1},
    };
    for (const HelpCase& h : helps) {
        QString viewerFile;
        // Not a page number, so a viewer that never opened is told apart from one that stands at
        // its first page, which counts as 1.
        int viewerPage = -1;
        bool stillWaiting = false;
        WhenShown(QStringLiteral("frmTextInputPrompt"), [&](PromptForm* f) {
            f->cmdHelp->click();
            // qobject_cast gives null for a form that is not loaded, so a missing viewer shows up
            // in the comparisons below and does not crash the act.
            auto* viewer = qobject_cast<frmHelpViewer*>(FindLoadedForm(QStringLiteral("frmHelpViewer")));
            if (viewer) {
                viewerFile = viewer->CurrentFile();
                viewerPage = viewer->CurrentPage();
            }
            // Read after the click on Help and before OK, so it shows that opening the manual did
            // not answer the prompt.
            stillWaiting = f->isVisible();
            PressOK(f);
        });
        QString out;
        PromptText(QStringLiteral("Q"), QString(), m_start, QString::fromLatin1(h.ref), out);
        EXPECT_EQ(viewerFile, m_folder.File(QString::fromLatin1(h.file))) << h.ref;
        EXPECT_EQ(viewerPage, h.page) << h.ref;
        EXPECT_TRUE(stillWaiting) << h.ref;
    }
}

TEST_F(PromptsTest, CustomerSizeTextsChangeAfter2002)
{
    struct Case {
        qint16 year;
        const char* prompt;
        const char* first;
        const char* second;
    };
    // One year on each side of the change: 2002 still asks about the customer, 2003 about the
    // service account or agreement, with shorter option texts.
    const Case cases[] = {
        {2002, "Enter Customer size in terms of kW demand or therms/year usage.",
         "Small Customer (< 500 kW or 250,000 therms/year)", "Large Customer (>= 500 kW or 250,000 therms/year)"},
        {2003, "Enter Service Account/Agreement size in terms of kW demand or therms/year usage.",
         "< 500 kW or 250,000 therms/year", ">= 500 kW or 250,000 therms/year"},
    };
    for (const Case& c : cases) {
        SetYearValues(c.year);
        WhenShown(QStringLiteral("frmOptionInputPrompt"), [&](PromptForm* f) {
            EXPECT_EQ(f->lblPrompt->text(), QString::fromUtf8(c.prompt));
            EXPECT_EQ(f->findChild<QRadioButton*>(QStringLiteral("optUserInput1"))->text(), QString::fromUtf8(c.first));
            EXPECT_EQ(f->findChild<QRadioButton*>(QStringLiteral("optUserInput2"))->text(),
                      QString::fromUtf8(c.second));
            // Choosing the second option makes the expected answer 2, which differs from the 0
            // that size starts with.
            f->findChild<QRadioButton*>(QStringLiteral("optUserInput2"))->setChecked(true);
            PressOK(f);
        });
        qint16 size = 0;
        EXPECT_EQ(AskCustomerSize(true, m_start, QString(), size), 1);
        EXPECT_EQ(size, 2);
    }
}

TEST_F(PromptsTest, AboutBoxTextsAndSupport)
{
    Page* about = Load(QStringLiteral("frmAbout"));
    ShowForm(about);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Vorn2003"));
    EXPECT_EQ(Find<QLabel>(about, QStringLiteral("lblVersion"))->text(), QStringLiteral("Version 4.3.0"));
    EXPECT_EQ(Find<QLabel>(about, QStringLiteral("lblTitle"))->text(),
              QStringLiteral("California's Year 2003\r\nKeldrane Program"));
    EXPECT_TRUE(Find<QPushButton>(about, QStringLiteral("cmdSysInfo"))->isHidden());

    // Escape presses Support: the box stays open and shows the support line.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(about, &esc);
    const QString support =
        QStringLiteral("For software support, call (800) 555-0147 or e-mail support@vorn2003.example.org.");
    // The line breaks only between words: "e-mail" and the number hold no breakable hyphen or blank.
    const auto asRead = [](QString text) {
        // Turns the non-breaking hyphen (U+2011) and the non-breaking space (U+00A0) into ordinary
        // ones, so the text can be compared with the plain sentence. The argument is a copy,
        // because replace changes the string in place.
        return text.replace(QChar(0x2011), QLatin1Char('-')).replace(QChar(0x00A0), QLatin1Char(' '));
    };
    const QString shown = Find<QLabel>(about, QStringLiteral("lblTitle"))->text();
    EXPECT_EQ(asRead(shown), support);
    EXPECT_TRUE(shown.contains(QStringLiteral("e") + QChar(0x2011) + QStringLiteral("mail"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("(800)") + QChar(0x00A0) + QStringLiteral("555") + QChar(0x2011)))
        << shown.toStdString();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter sent to the form, with no button as its receiver, keeps the support text in view and
    // the box open. Further down the same event, sent to the focused OK button, closes it.
    QCoreApplication::sendEvent(about, &enter);
    EXPECT_EQ(asRead(Find<QLabel>(about, QStringLiteral("lblTitle"))->text()), support);
    EXPECT_TRUE(IsFormLoaded(QStringLiteral("frmAbout")));

    // Enter presses OK when OK has the focus: the box closes.
    auto* ok = Find<QPushButton>(about, QStringLiteral("cmdOK"));
    ok->setFocus();
    QCoreApplication::sendEvent(about->focusWidget() ? about->focusWidget() : ok, &enter);
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmAbout")));
}

TEST_F(PromptsTest, AboutMenuOpensTheBoxModallyUntilOK)
{
    bool shown = false;
    // The menu call does not return while the box is open, so the function that closes it has to
    // be waiting in the event queue beforehand.
    QTimer::singleShot(0, [&] {
        Page* about = FindLoadedForm(QStringLiteral("frmAbout"));
        shown = about && about->isVisible();
        if (about)
            Find<QPushButton>(about, QStringLiteral("cmdOK"))->click();
    });
    Press(m_start, QStringLiteral("mnuAbout"));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmAbout")));
}

TEST_F(PromptsTest, AboutOpenedWhileAPromptWaitsClosesWithOK)
{
    // A wait that never ended would hang here; end every loop after a while instead.
    QTimer watchdog;
    // A local timer of five seconds: if the test ends in time, it is destroyed before it fires and
    // records nothing.
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        ADD_FAILURE() << "the About box's wait did not end";
        QCoreApplication::exit(1);
    });
    watchdog.start(5000);

    bool aboutClosed = false;
    WhenShown(QStringLiteral("frmTextInputPrompt"), [&](PromptForm* f) {
        // Queued before the menu is pressed, so that it runs in the wait of the About box, which
        // is nested in the wait of the prompt.
        QTimer::singleShot(0, [] {
            if (Page* about = FindLoadedForm(QStringLiteral("frmAbout")))
                Find<QPushButton>(about, QStringLiteral("cmdOK"))->click();
        });
        Press(m_start, QStringLiteral("mnuAbout")); // returns once the box is closed
        // Looked at while the prompt is still unanswered, so the box must have ended its own wait
        // without depending on the prompt.
        aboutClosed = !IsFormLoaded(QStringLiteral("frmAbout"));
        PressOK(f);
    });
    QString out;
    EXPECT_EQ(PromptText(QStringLiteral("Q"), QStringLiteral("x"), m_start, QString(), out), 1);
    EXPECT_TRUE(aboutClosed);
}

TEST_F(PromptsTest, WaitPanelIsCentredOnTheScreen)
{
    Page* wait = Load(QStringLiteral("frmWait"));
    ShowForm(wait);
    // The whole screen, not the part left free by task bars, is what the panel is centred on.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // One pixel is allowed because the centre of a rectangle with an even width or height falls
    // between two pixels and is rounded.
    EXPECT_LE(std::abs(wait->geometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(wait->geometry().center().y() - screen.center().y()), 1);
    EXPECT_EQ(Find<QLabel>(wait, QStringLiteral("lblMessage"))->text(), QStringLiteral("Please Wait..."));
}

// The About box and two prompts as their pictures show them: the controls
// in view with their texts and states, every text whole. The pictures stay
// in the build folder for a reviewer.
TEST_F(PromptsTest, TheAboutBoxAndThePromptsShowTheirControlsWhole)
{
    // Shows the form, lets pending events finish its layout and saves its picture, then expects an
    // empty list of layout faults. It returns the descriptions of the controls in view for the
    // caller to compare.
    const auto shows = [](QWidget* form, const QString& name) {
        form->show();
        ProcessEvents();
        // The macro has to expand to a string literal, because the slash is joined to it at
        // compile time.
        const QString path = QStringLiteral(VORN_TEST_OUTPUT_DIR "/") + name + QStringLiteral(".png");
        EXPECT_TRUE(form->grab().save(path));
        std::cout << "picture: " << path.toStdString() << std::endl;
        EXPECT_EQ(DescribeLayoutFaults(name, CheckLayout(form)), QString());
        return ShownControls(form);
    };
    Page* about = Load(QStringLiteral("frmAbout"));
    ShowForm(about);
    // The program's picture, the title and version, OK and Support; no System Info.
    EXPECT_EQ(shows(about, QStringLiteral("frmAbout")),
              QStringList({QStringLiteral("cmdOK \"OK\""), QStringLiteral("cmdSupport \"Support\""),
                           QStringLiteral("imgIcon picture"),
                           QStringLiteral("lblTitle \"California's Year 2003\\nKeldrane Program\""),
                           QStringLiteral("lblVersion \"Version 4.3.0\"")}));
    UnloadForm(about);

    // Built directly and not through PromptText, so there is no waiting loop to answer. The texts
    // the prompt routine would set are set by hand.
    frmTextInputPrompt text;
    text.lblPrompt->setText(QStringLiteral("Please enter the name of the project."));
    text.txtUserInput->setText(QStringLiteral("Harbor Lights"));
    // Help is there but off: no help topic was given.
    EXPECT_EQ(shows(&text, QStringLiteral("frmTextInputPrompt")),
              QStringList({QStringLiteral("cmdCancel \"&Cancel\""), QStringLiteral("cmdHelp \"&Help\" disabled"),
                           QStringLiteral("cmdOK \"&OK\""), QStringLiteral("fraFooter1"), QStringLiteral("fraFooter3"),
                           QStringLiteral("lblPrompt \"Please enter the name of the project.\""),
                           QStringLiteral("txtUserInput \"Harbor Lights\"")}));
    frmOptionInputPrompt option;
    option.lblPrompt->setText(QStringLiteral("Is the customer a small or a large customer?"));
    option.optUserInput1->setText(QStringLiteral("Small Customer"));
    option.optUserInput2->setText(QStringLiteral("Large Customer"));
    option.optUserInput1->setChecked(true);
    EXPECT_EQ(shows(&option, QStringLiteral("frmOptionInputPrompt")),
              QStringList({QStringLiteral("cmdCancel \"&Cancel\""), QStringLiteral("cmdHelp \"&Help\" disabled"),
                           QStringLiteral("cmdOK \"&OK\""), QStringLiteral("fraFooter1"), QStringLiteral("fraFooter3"),
                           QStringLiteral("lblPrompt \"Is the customer a small or a large customer?\""),
                           QStringLiteral("optUserInput1 \"Small Customer\" checked"),
                           QStringLiteral("optUserInput2 \"Large Customer\"")}));
}

// Enter pressed a few times at the end of the text: the text stays in view
// in the box, and the empty lines after it are not stored.
TEST_F(PromptsTest, MultiLinePromptKeepsItsTextInViewAndStoresNoEmptyLinesAfterIt)
{
    for (int enters : {2, 3, 5}) {
        SCOPED_TRACE(enters);
        int scrolled = -1;
        WhenShown(QStringLiteral("frmMultiTextInputPrompt"), [&](PromptForm* f) {
            auto* box = f->findChild<QPlainTextEdit*>(QStringLiteral("txtUserInput"));
            for (int i = 0; i < enters; ++i)
                QTest::keyClick(box, Qt::Key_Return);
            // With two or three line breaks the text and the new lines are expected to fit, so the
            // scroll bar must be at 0. With five the box may scroll, and the position is not read.
            if (enters < 4)
                scrolled = box->verticalScrollBar()->value();
            // The blank leaves the last line not quite empty. It is expected to be dropped with
            // the line breaks before it, so the stored text ends at "RTU".
            QTest::keyClicks(box, QStringLiteral(" "));
            QTest::mouseClick(f->cmdOK, Qt::LeftButton);
        });
        QString out;
        EXPECT_EQ(PromptMultiLineText(QStringLiteral("Describe the measure."), QStringLiteral("Add economizer to RTU"),
                                      m_start, QString(), out, 0),
                  1);
        EXPECT_EQ(out, QStringLiteral("Add economizer to RTU"));
        if (enters < 4) {
            EXPECT_EQ(scrolled, 0) << "the first line scrolled out of the box";
        }
    }
}

// A prompt longer than its label holds (the import's question about a
// sponsor of a long name, with its TIP) makes the label and the form taller:
// the whole text shows, above the input and the buttons.
TEST_F(PromptsTest, ALongPromptShowsWhole)
{
    // 100 of the widest letters without a blank, which makes the prompt need many more pixels than
    // an ordinary name of that length.
    const QString sponsor(100, QLatin1Char('W'));
    const QString prompt = QStringLiteral("There is already a '") + sponsor
                           + QStringLiteral("' Sponsor.  Please enter a new name below.  TIP: You may use the current "
                                            "Sponsor by typing 'Vorn2003' (Without the quotes).");
    // The short prompt runs first and checks that the form keeps its designed size when the text
    // fits; the long one has to make it grow.
    for (const bool longOne : {false, true}) {
        SCOPED_TRACE(longOne ? "long" : "short");
        bool checked = false;
        WhenShown(QStringLiteral("frmTextInputPrompt"), [&](PromptForm* f) {
            QLabel* label = f->lblPrompt;
            auto* input = f->findChild<QLineEdit*>(QStringLiteral("txtUserInput"));
            // heightForWidth gives the height the wrapped text needs at the label's present width,
            // so a lower label would cut off the last lines.
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
            EXPECT_LT(label->geometry().bottom(), input->geometry().top());
            // Maps the bottom edge of OK into the form's coordinates, since the button's own
            // position is relative to its parent, which need not be the form.
            EXPECT_LE(f->cmdOK->mapTo(f, QPoint(0, f->cmdOK->height())).y(), f->height());
            EXPECT_GT(input->geometry().top(), 0);
            if (!longOne) {
                EXPECT_EQ(label->height(), 65); // as the form designs it
            }
            // The checks sit inside the act, so this flag is what shows that they were reached.
            checked = true;
            PressCancel(f);
        });
        QString out;
        PromptText(longOne ? prompt : QStringLiteral("Enter a name for the project"), QString(), m_start, QString(),
                   out, 100);
        EXPECT_TRUE(checked);
    }
}

} // namespace
