// Every number box of every page, driven with real mouse clicks and keys in
// each programme year: a click selects the number shown, so that typing
// replaces it; a text that is not a well-formed number cannot leave the box
// (Tab, Enter, a click on another control or on OK) and is refused with a
// message that names the box; Cancel still leaves. A number box is any text
// box of a page that refuses a typed letter (a phone number's masked box is
// no number box).
#include "shell/Utils.h"

#include "MeasureFixture.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

const QString kNotANumber = QStringLiteral("\" is not a number.");

class NumberBoxesTest : public MeasureTest {
protected:
    void SetUp() override
    {
        MeasureTest::SetUp();
        // The pages' own range and load messages are answered; the refusals are looked for in the log.
        DialogScript::Instance().AnswerMsgBoxesContaining(QString(), vbOK);
    }

    static int Refusals()
    {
        int count = 0;
        for (const ShownMsgBox& m : DialogScript::Instance().MsgBoxes())
            count += m.prompt.contains(kNotANumber) ? 1 : 0;
        return count;
    }
    static QString LastRefusal()
    {
        const QList<ShownMsgBox>& shown = DialogScript::Instance().MsgBoxes();
        for (auto it = shown.crbegin(); it != shown.crend(); ++it)
            if (it->prompt.contains(kNotANumber))
                return it->prompt;
        return QString();
    }

    // True when the box takes no typed letter: it is a number box.
    static bool RefusesALetter(QLineEdit* box)
    {
        if (!box->isEnabled() || box->isReadOnly() || !box->inputMask().isEmpty())
            return false;
        const QString before = box->text();
        box->setFocus();
        box->end(false);
        QTest::keyClick(box, Qt::Key_Q);
        const bool refused = box->text() == before;
        if (!refused)
            box->setText(before);
        return refused;
    }

    static void ClickInto(QLineEdit* box)
    {
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(3, box->height() / 2));
        ProcessEvents();
    }

    // What went wrong with one shown number box; empty when nothing did.
    QString CheckShownBox(Page* page, QLineEdit* box)
    {
        QStringList faults;
        // Start from a control that checks nothing when it is left.
        auto* help = Find<QPushButton>(page, QStringLiteral("cmdHelp"));
        if (help)
            help->setFocus();
        ProcessEvents();
        box->setText(QStringLiteral("12"));
        ClickInto(box);
        if (!box->hasFocus())
            return QStringLiteral("does not take the focus on a click");
        if (box->selectedText() != QStringLiteral("12"))
            faults << QStringLiteral("a click selects \"%1\" of \"12\"").arg(box->selectedText());
        QTest::keyClicks(box, QStringLiteral("25"));
        if (box->text() != QStringLiteral("25"))
            faults << QStringLiteral("typing 25 after the click gives \"%1\"").arg(box->text());

        // A text that is not a well-formed number, pasted over the number.
        QApplication::clipboard()->setText(QStringLiteral("12,34"));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        if (box->text() == QStringLiteral("12,34")) {
            ++m_pasted;
            const int before = Refusals();
            // A key or a click that takes the text may leave the page, which then goes.
            const QPointer<Page> alive(page);
            const auto left = [&](const char* what) {
                faults << QStringLiteral("%1 took \"12,34\" and left the page").arg(QLatin1String(what));
                return faults.join(QStringLiteral("; "));
            };
            QTest::keyClick(box, Qt::Key_Tab);
            ProcessEvents();
            if (!alive || !page->isVisible())
                return left("Tab");
            if (Refusals() != before + 1 || !box->hasFocus())
                faults << QStringLiteral("Tab leaves \"12,34\" unrefused");
            else if (!LastRefusal().contains(QStringLiteral(": \"12,34\""))
                     || LastRefusal().startsWith(QLatin1Char(':'))
                     || LastRefusal().startsWith(box->objectName() + QLatin1Char(':')))
                faults << QStringLiteral("the refusal names no caption: ") + LastRefusal();
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Return);
            ProcessEvents();
            if (!alive || !page->isVisible())
                return left("Enter");
            if (Refusals() != before + 2)
                faults << QStringLiteral("Enter takes \"12,34\"");
            auto* ok = Find<QPushButton>(page, QStringLiteral("cmdOK"));
            if (ok && ok->isVisible() && ok->isEnabled()) {
                box->setFocus();
                QTest::mouseClick(ok, Qt::LeftButton);
                ProcessEvents();
                if (!alive || !page->isVisible())
                    return left("OK");
                if (Refusals() != before + 3 || !box->hasFocus())
                    faults << QStringLiteral("a click on OK takes \"12,34\"");
            }
        }
        // Typed again as a number, the box is left as always.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("25"));
        const int before = Refusals();
        QTest::keyClick(box, Qt::Key_Tab);
        ProcessEvents();
        if (Refusals() != before)
            faults << QStringLiteral("25 is refused");
        return faults.join(QStringLiteral("; "));
    }

    int m_pasted = 0; // boxes that took the pasted "12,34" (their validators allow commas)
};

class EveryNumberBoxTest : public NumberBoxesTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryNumberBoxTest, SelectsItsTextOnAClickAndRefusesATextThatIsNoNumber)
{
    const qint16 year = static_cast<qint16>(GetParam());
    OpenProject(year, 1);
    AddSite(1, QStringLiteral("Main Plant"));
    AddMeasure(1, QStringLiteral("Chiller"), 2, 2, 2, 1);
    QStringList faults;
    int numberBoxes = 0;
    int shownBoxes = 0;
    for (const QString& name : RegisteredPageNames()) {
        QPointer<Page> page = GetForm(name);
        ASSERT_NE(page, nullptr) << name.toStdString();
        page->show();
        ProcessEvents();
        QList<QPointer<QLineEdit>> boxes;
        for (QLineEdit* box : page->findChildren<QLineEdit*>())
            boxes << box;
        for (QLineEdit* box : boxes) {
            // A page may make its boxes anew while it is used.
            if (!box)
                continue;
            if (qobject_cast<QComboBox*>(box->parentWidget()) || qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
                continue;
            if (!page || !page->isVisible())
                break;
            if (!RefusesALetter(box))
                continue;
            ++numberBoxes;
            const QString where = name + QLatin1Char('.') + box->objectName() + QStringLiteral(": ");
            // A box shown only at times (an editor over a grid cell, a row
            // of another year or method) is shown for the check.
            QList<QPointer<QWidget>> hidden;
            for (QWidget* w = box; w != page; w = w->parentWidget())
                if (w->isHidden())
                    hidden << w;
            for (QWidget* w : hidden)
                w->show();
            ProcessEvents();
            shownBoxes += hidden.isEmpty() ? 1 : 0;
            const QString fault = CheckShownBox(page, box);
            if (!fault.isEmpty())
                faults << where + fault;
            for (QWidget* w : hidden)
                if (w)
                    w->hide();
        }
        if (page && page != m_start)
            UnloadForm(page);
        ProcessEvents();
    }
    // The pages hold a few hundred number boxes; most are shown when their page opens.
    EXPECT_GT(numberBoxes, 200);
    EXPECT_GT(shownBoxes, 150);
    EXPECT_GT(m_pasted, 100);
    EXPECT_TRUE(faults.isEmpty()) << "In programme year " << year << ":\n"
                                  << faults.join(QLatin1Char('\n')).toStdString();
}

std::string YearName(const ::testing::TestParamInfo<int>& year)
{
    return "Year" + std::to_string(year.param);
}

INSTANTIATE_TEST_SUITE_P(ProgrammeYears, EveryNumberBoxTest, ::testing::Values(2001, 2003), YearName);

} // namespace
