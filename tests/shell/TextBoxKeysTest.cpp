// Keys, focus and shown text of the text boxes of every page, driven with
// real key and mouse events: number boxes refuse only the characters they do
// not allow and select their text when they take the focus; multi-line boxes
// pass Tab on; a stored single blank shows as empty.
#include "shell/KeyFilters.h"
#include "shell/PageRegistry.h"

#include "PageFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A page with two number boxes, a plain text box and a multi-line box, in
// that tab order, whose OK and Cancel only count their presses.
class KeysPage : public FakePage {
public:
    KeysPage() : FakePage(QStringLiteral("frmKeysTest"))
    {
        txtAmount = Add<QLineEdit>(QStringLiteral("txtAmount"));
        txtCount = Add<QLineEdit>(QStringLiteral("txtCount"));
        txtName = Add<QLineEdit>(QStringLiteral("txtName"));
        txtNotes = Add<QPlainTextEdit>(QStringLiteral("txtNotes"));
        int top = 60;
        for (QWidget* w : {static_cast<QWidget*>(txtAmount), static_cast<QWidget*>(txtCount),
                           static_cast<QWidget*>(txtName), static_cast<QWidget*>(txtNotes)}) {
            w->setGeometry(20, top, 160, 24);
            top += 30;
        }
        AttachNumberKeyFilter(txtAmount, NumberKeys::Decimal);
        AttachNumberKeyFilter(txtCount, NumberKeys::Integer);
        setTabOrder(txtAmount, txtCount);
        setTabOrder(txtCount, txtName);
        setTabOrder(txtName, txtNotes);
        SetDefaultButton(m_cmdOK);
    }

    QLineEdit* txtAmount;
    QLineEdit* txtCount;
    QLineEdit* txtName;
    QPlainTextEdit* txtNotes;
    int okPresses = 0;
    int cancelPresses = 0;

protected:
    void OnOK() override { ++okPresses; }
    void OnCancel() override { ++cancelPresses; }
};

class TextBoxKeysTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        RegisterPage(QStringLiteral("frmKeysTest"), [] { return new KeysPage; });
        m_page = static_cast<KeysPage*>(Load(QStringLiteral("frmKeysTest")));
        ShowForm(m_page);
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_page));
    }
    void TearDown() override
    {
        PageTest::TearDown();
        UnregisterPage(QStringLiteral("frmKeysTest"));
    }

    // Puts the focus into a box holding text, with the caret at its end and nothing selected.
    static void FocusAtEnd(QLineEdit* box, const QString& text)
    {
        box->setText(text);
        box->setFocus();
        ProcessEvents();
        box->deselect();
        box->end(false);
    }

    KeysPage* m_page = nullptr;
};

TEST_F(TextBoxKeysTest, NumberBoxesRefuseOnlyTheCharactersTheyDoNotAllow)
{
    struct Case {
        const char* what;
        bool decimal; // the decimal box, else the whole-number box
        const char* start;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* typed; // typed text, for character keys
        const char* text;  // the box's text afterwards
        const char* focus; // the box that has the focus afterwards
        int ok;
        int cancel;
    };
    const Case cases[] = {
        {"a digit", true, "12", Qt::Key_5, Qt::NoModifier, "5", "125", "txtAmount", 0, 0},
        {"a letter", true, "12", Qt::Key_X, Qt::NoModifier, "x", "12", "txtAmount", 0, 0},
        {"a point", true, "12", Qt::Key_Period, Qt::NoModifier, ".", "12.", "txtAmount", 0, 0},
        {"a point in a whole number", false, "12", Qt::Key_Period, Qt::NoModifier, ".", "12", "txtCount", 0, 0},
        {"Tab moves on", true, "12", Qt::Key_Tab, Qt::NoModifier, "", "12", "txtCount", 0, 0},
        {"Shift+Tab moves back", false, "7", Qt::Key_Backtab, Qt::ShiftModifier, "", "7", "txtAmount", 0, 0},
        {"Enter presses the default button", true, "12", Qt::Key_Return, Qt::NoModifier, "", "12", "txtAmount", 1, 0},
        {"Esc presses Cancel", false, "7", Qt::Key_Escape, Qt::NoModifier, "", "7", "txtCount", 0, 1},
        {"Backspace", true, "12", Qt::Key_Backspace, Qt::NoModifier, "", "1", "txtAmount", 0, 0},
        {"Home then Delete", true, "12", Qt::Key_Home, Qt::NoModifier, "", "12", "txtAmount", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit* box = c.decimal ? m_page->txtAmount : m_page->txtCount;
        FocusAtEnd(box, QString::fromLatin1(c.start));
        m_page->okPresses = m_page->cancelPresses = 0;
        QTest::keyClick(box, c.key, c.modifiers);
        ProcessEvents();
        EXPECT_EQ(box->text(), QString::fromLatin1(c.text));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focus));
        EXPECT_EQ(m_page->okPresses, c.ok);
        EXPECT_EQ(m_page->cancelPresses, c.cancel);
    }
    // Delete after Home takes the first character.
    FocusAtEnd(m_page->txtAmount, QStringLiteral("12"));
    QTest::keyClick(m_page->txtAmount, Qt::Key_Home);
    QTest::keyClick(m_page->txtAmount, Qt::Key_Delete);
    EXPECT_EQ(m_page->txtAmount->text(), QStringLiteral("2"));
}

TEST_F(TextBoxKeysTest, ANumberBoxSelectsItsTextWhenItTakesTheFocus)
{
    QLineEdit* count = m_page->txtCount;
    count->setText(QStringLiteral("0"));

    // A click into the box: typing replaces the number shown.
    QTest::mouseClick(count, Qt::LeftButton, Qt::NoModifier, QPoint(3, count->height() / 2));
    ProcessEvents();
    EXPECT_EQ(count->selectedText(), QStringLiteral("0"));
    QTest::keyClicks(count, QStringLiteral("200"));
    EXPECT_EQ(count->text(), QStringLiteral("200"));

    // Tab into the box does the same.
    m_page->txtAmount->setFocus();
    ProcessEvents();
    QTest::keyClick(m_page->txtAmount, Qt::Key_Tab);
    ProcessEvents();
    ASSERT_TRUE(count->hasFocus());
    EXPECT_EQ(count->selectedText(), QStringLiteral("200"));

    // Ctrl+A selects the whole text again after the caret was moved.
    count->deselect();
    count->home(false);
    QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(count->selectedText(), QStringLiteral("200"));
    QTest::keyClicks(count, QStringLiteral("35"));
    EXPECT_EQ(count->text(), QStringLiteral("35"));
}

TEST_F(TextBoxKeysTest, AMultiLineBoxPassesTabOn)
{
    m_page->txtNotes->setFocus();
    ProcessEvents();
    QTest::keyClicks(m_page->txtNotes, QStringLiteral("Cold store"));
    QTest::keyClick(m_page->txtNotes, Qt::Key_Tab);
    ProcessEvents();
    EXPECT_EQ(m_page->txtNotes->toPlainText(), QStringLiteral("Cold store"));
    EXPECT_FALSE(m_page->txtNotes->hasFocus());
    // Shift+Tab goes back to the box before it.
    m_page->txtNotes->setFocus();
    ProcessEvents();
    QTest::keyClick(m_page->txtNotes, Qt::Key_Backtab, Qt::ShiftModifier);
    ProcessEvents();
    EXPECT_TRUE(m_page->txtName->hasFocus());
}

TEST_F(TextBoxKeysTest, AStoredSingleBlankShowsEmptyAndWhatTheUserTypesStays)
{
    // Filled from stored data.
    m_page->txtName->setText(QStringLiteral(" "));
    m_page->txtNotes->setPlainText(QStringLiteral(" "));
    EXPECT_EQ(m_page->txtName->text(), QString());
    EXPECT_EQ(m_page->txtNotes->toPlainText(), QString());
    // Only the single blank: other texts show as stored.
    m_page->txtName->setText(QStringLiteral(" Bay "));
    EXPECT_EQ(m_page->txtName->text(), QStringLiteral(" Bay "));

    // Typing into the emptied box starts with the first character typed.
    m_page->txtName->setText(QStringLiteral(" "));
    FocusAtEnd(m_page->txtName, m_page->txtName->text());
    QTest::keyClicks(m_page->txtName, QStringLiteral("MoldCo"));
    EXPECT_EQ(m_page->txtName->text(), QStringLiteral("MoldCo"));

    // A blank the user types stays.
    FocusAtEnd(m_page->txtName, QString());
    QTest::keyClick(m_page->txtName, Qt::Key_Space);
    EXPECT_EQ(m_page->txtName->text(), QStringLiteral(" "));
    m_page->txtNotes->setFocus();
    QTest::keyClick(m_page->txtNotes, Qt::Key_Space);
    EXPECT_EQ(m_page->txtNotes->toPlainText(), QStringLiteral(" "));
}

} // namespace
