#pragma once
// The fixture of the layout tests: the page font must be installed; pages
// and prompts are shown, checked with the layout check, and pictured in the
// build folder (tests/shell/pages/<group>/<name>.png) for a reviewer to look
// at them all at once.

#include "shell/PageLook.h"
#include "shell/PromptForms.h"

#include "LayoutCheck.h"
#include "MeasureFixture.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTimer>

#include <functional>

inline QString PictureFolder(const QString& group)
{
    const QString folder = QStringLiteral(VORN_TEST_OUTPUT_DIR "/pages/") + group;
    QDir().mkpath(folder);
    return folder;
}

inline void SavePicture(QWidget* form, const QString& group, const QString& name)
{
    form->grab().save(PictureFolder(group) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

inline QString MissingFontMessage()
{
    return QStringLiteral("The page font \"%1\" is not installed, so the forms' faces have nothing to map to: "
                          "install the Debian package %2 (scripts/setup.sh installs it).")
        .arg(QLatin1String(kPageFontFamily), QLatin1String(kPageFontPackage));
}

inline PromptForm* ShownPrompt()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* prompt = qobject_cast<PromptForm*>(w); prompt && prompt->isVisible())
            return prompt;
    return nullptr;
}

class LayoutTest : public MeasureTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(PageFontInstalled()) << MissingFontMessage().toStdString();
        MeasureTest::SetUp();
        // Pages that report something while they load are checked all the same.
        DialogScript::Instance().AnswerMsgBoxesContaining(QString(), vbOK);
    }

    // Shows the page at its designed size, checks it and saves its picture
    // (named after the page unless a name is given).
    QString CheckPage(Page* page, const QString& group, const QString& name = QString())
    {
        page->show();
        ProcessEvents();
        const QString shownName = name.isEmpty() ? page->FormName() : name;
        const QString faults = DescribeLayoutFaults(shownName, CheckLayout(page));
        SavePicture(page, group, shownName);
        return faults;
    }

    // Runs `ask`, which shows a prompt and waits for it; checks the prompt
    // when it shows, saves its picture under `name` and closes it.
    QString CheckPromptShownBy(const QString& group, const QString& name, const std::function<void()>& ask)
    {
        QString faults;
        bool seen = false;
        QTimer poll;
        poll.setInterval(0);
        int tries = 200;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            PromptForm* prompt = ShownPrompt();
            if (!prompt) {
                if (--tries == 0)
                    poll.stop();
                return;
            }
            poll.stop();
            seen = true;
            faults = DescribeLayoutFaults(name, CheckLayout(prompt));
            SavePicture(prompt, group, name);
            (prompt->cmdCancel->isVisible() && prompt->cmdCancel->isEnabled() ? prompt->cmdCancel : prompt->cmdOK)
                ->click();
        });
        poll.start();
        {
            RealPromptDialogs real;
            ask();
        }
        poll.stop();
        EXPECT_TRUE(seen) << name.toStdString() << " was not shown";
        return faults;
    }
};
