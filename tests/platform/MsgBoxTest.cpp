// The real message box behind the MsgBox seam: a message taller than the
// screen scrolls inside a window that fits the screen with its buttons in
// view; the buttons, the default button and Esc answer as the styles say.
#include "ui/MsgBox.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The real dialog instead of the tests' scripted answers, for one test.
class RealMsgBox : public ::testing::Test {
protected:
    void SetUp() override { m_saved = SetMsgBoxHandler({}); }
    void TearDown() override { SetMsgBoxHandler(m_saved); }

    // Acts on the message box once it waits for an answer.
    static void WhenShown(std::function<void(QWidget*)> act, int tries = 50)
    {
        QTimer::singleShot(0, [act, tries] {
            if (QWidget* box = QApplication::activeModalWidget(); box && box->isVisible()) {
                act(box);
                return;
            }
            if (tries > 0)
                WhenShown(act, tries - 1);
            else
                ADD_FAILURE() << "no message box was shown";
        });
    }

    // The button of that caption ("Yes", "No" ...), access keys left out.
    static QPushButton* Button(QWidget* box, const QString& caption)
    {
        for (QPushButton* b : box->findChildren<QPushButton*>())
            if (b->text().remove(QLatin1Char('&')) == caption)
                return b;
        return nullptr;
    }

    static QStringList Captions(QWidget* box)
    {
        QStringList captions;
        for (QPushButton* b : box->findChildren<QPushButton*>())
            if (b->isVisible())
                captions << b->text().remove(QLatin1Char('&'));
        captions.sort();
        return captions;
    }

private:
    MsgBoxHandler m_saved;
};

// Generate Submittal's question with every measure of a 50-measure project
// incomplete: the text is taller than the screen, the window is not.
TEST_F(RealMsgBox, AMessageTallerThanTheScreenScrollsWithItsButtonsInView)
{
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    const int lineHeight = QFontMetrics(QApplication::font()).lineSpacing();
    const int sections = std::max(50, 2 * free.height() / lineHeight);
    QString text = QStringLiteral("Data is incomplete in the following sections:");
    for (int n = 1; n <= sections; ++n)
        text +=
            QStringLiteral("\r\n\tMeasure #") + QString::number(n) + QStringLiteral(" Information (frmMeasureData1)");
    text += QStringLiteral("\r\nIf you continue, your application may be delayed or rejected. Would you like to "
                           "continue anyway?");
    ASSERT_GT(sections * lineHeight, free.height());

    QRect window;
    QStringList outside;
    bool scrolls = false;
    WhenShown([&](QWidget* box) {
        window = box->frameGeometry();
        for (const char* caption : {"Yes", "No"}) {
            QPushButton* b = Button(box, QString::fromLatin1(caption));
            if (!b || !b->isVisible() || !free.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())))
                outside << QString::fromLatin1(caption);
        }
        for (QAbstractScrollArea* area : box->findChildren<QAbstractScrollArea*>())
            scrolls = scrolls || area->verticalScrollBar()->maximum() > 0;
        if (QPushButton* no = Button(box, QStringLiteral("No")))
            QTest::mouseClick(no, Qt::LeftButton);
        else
            box->close();
    });
    EXPECT_EQ(MsgBox(text, vbQuestion | vbYesNo, kAppTitle), vbNo);
    EXPECT_TRUE(free.contains(window)) << window.width() << "x" << window.height() << " on " << free.width() << "x"
                                       << free.height();
    EXPECT_EQ(outside, QStringList()) << "buttons out of view";
    EXPECT_TRUE(scrolls) << "the text does not scroll";
}

// What the program's questions rely on: the buttons of each style, Enter
// on the default button and Esc, a short message shown whole.
TEST_F(RealMsgBox, ButtonsDefaultsAndEscapeOfEachStyle)
{
    struct Case {
        int style;
        QStringList captions; // sorted
        int onEnter;
        int onEscape;
    };
    const Case cases[] = {
        {vbOKOnly, {QStringLiteral("OK")}, vbOK, vbOK},
        {vbOKCancel | vbExclamation, {QStringLiteral("Cancel"), QStringLiteral("OK")}, vbOK, vbCancel},
        {vbYesNo | vbQuestion, {QStringLiteral("No"), QStringLiteral("Yes")}, vbYes, vbNo},
        {vbYesNo | vbDefaultButton2, {QStringLiteral("No"), QStringLiteral("Yes")}, vbNo, vbNo},
        {vbYesNoCancel | vbQuestion,
         {QStringLiteral("Cancel"), QStringLiteral("No"), QStringLiteral("Yes")},
         vbYes,
         vbCancel},
        {vbRetryCancel | vbCritical, {QStringLiteral("Cancel"), QStringLiteral("Retry")}, vbRetry, vbCancel},
    };
    const QString text = QStringLiteral("Would you like to save your changes to this project?");
    for (const Case& c : cases) {
        SCOPED_TRACE(MsgBoxButtonsText(c.style).toStdString() + " " + std::to_string(c.style));
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            QStringList captions;
            QString title;
            bool wholeText = false;
            WhenShown([&](QWidget* box) {
                captions = Captions(box);
                title = box->windowTitle();
                for (QLabel* label : box->findChildren<QLabel*>())
                    if (label->text() == text)
                        wholeText = label->isVisible() && label->visibleRegion().boundingRect().size() == label->size();
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, key);
            });
            EXPECT_EQ(MsgBox(text, c.style, kAppTitle), key == Qt::Key_Return ? c.onEnter : c.onEscape);
            EXPECT_EQ(captions, c.captions);
            EXPECT_EQ(title, QStringLiteral("Vorn2003"));
            EXPECT_TRUE(wholeText);
        }
    }
}

// Without a real box installed (a program that never registered the
// dialogs) and without a handler, no window waits: the message goes to the
// log and is answered as a box closed with Esc would answer it.
TEST_F(RealMsgBox, WithoutTheRealBoxAMessageIsAnsweredAsIfClosed)
{
    const MsgBoxHandler real = SetRealMsgBox({});
    const struct {
        int style;
        int answer;
    } cases[] = {
        {vbOKOnly, vbOK},
        {vbOKCancel, vbCancel},
        {vbAbortRetryIgnore | vbCritical, vbAbort},
        {vbYesNoCancel | vbDefaultButton1, vbCancel},
        {vbYesNo | vbQuestion, vbNo},
        {vbRetryCancel, vbCancel},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MsgBox(QStringLiteral("Delete the measure?"), c.style, kAppTitle), c.answer) << c.style;
    SetRealMsgBox(real);
}

} // namespace
