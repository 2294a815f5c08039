/*
 * Drives the application's widgets from a test by object name, reporting a missing page or widget
 * as a GoogleTest failure. A test gets a page by its form name, then passes it to helpers that
 * look up a child by type and name and act on it. Choosing, checking, clicking and leaving a box
 * end by draining the event queue, so the next step sees their queued effects. Typing does not
 * drain it. ASSERT macros end only the helper they stand in, so the calling test runs on after a
 * failure.
 */
#include "EndToEndDriver.h"

#include "shell/PageRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace e2e {

void Settle()
{
    // processEvents alone does not carry out deleteLater requests, so they are flushed by type.
    // The second flush takes those posted while the events ran.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Page* Shown(const QString& formName)
{
    Page* page = FindLoadedForm(formName);
    EXPECT_NE(page, nullptr) << formName.toStdString() << " is not loaded";
    if (page) {
        EXPECT_TRUE(page->isVisible()) << formName.toStdString() << " is not on screen";
    }
    // A hidden page is recorded as a failure but still returned; only an unloaded one gives null.
    return page;
}

bool IsShown(const QString& formName)
{
    Page* page = FindLoadedForm(formName);
    return page && page->isVisible();
}

void Type(QWidget* page, const QString& name, const QString& text)
{
    ASSERT_NE(page, nullptr);
    if (auto* box = page->findChild<QLineEdit*>(name)) {
        ASSERT_TRUE(box->isEnabled()) << name.toStdString() << " is disabled";
        // setText emits textChanged but not textEdited, and focus stays in the box; Leave delivers
        // the focus loss.
        box->setFocus();
        box->setText(text);
        return;
    }
    if (auto* memo = page->findChild<QPlainTextEdit*>(name)) {
        memo->setPlainText(text);
        return;
    }
    if (auto* memo = page->findChild<QTextEdit*>(name)) {
        memo->setPlainText(text);
        return;
    }
    ADD_FAILURE() << "no box " << name.toStdString() << " on " << page->objectName().toStdString();
}

static QComboBox* ListOf(QWidget* page, const QString& name)
{
    auto* list = page ? page->findChild<QComboBox*>(name) : nullptr;
    // EXPECT, because ASSERT needs a function returning void; callers must test for null
    // themselves.
    EXPECT_NE(list, nullptr) << "no list " << name.toStdString();
    return list;
}

static QString Entries(QComboBox* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << QLatin1Char('"') + list->itemText(i) + QLatin1Char('"');
    return out.join(QLatin1Char(' '));
}

void Choose(QWidget* page, const QString& name, const QString& text)
{
    QComboBox* list = ListOf(page, name);
    ASSERT_NE(list, nullptr);
    const int index = list->findText(text);
    ASSERT_GE(index, 0) << name.toStdString() << " has no \"" << text.toStdString() << "\"; it lists "
                        << Entries(list).toStdString();
    list->setCurrentIndex(index);
    Settle();
}

void ChooseContaining(QWidget* page, const QString& name, const QString& part)
{
    QComboBox* list = ListOf(page, name);
    ASSERT_NE(list, nullptr);
    // Without MatchCaseSensitive the search ignores case and the first hit wins: "tower" finds
    // "Office Tower 2".
    const int index = list->findText(part, Qt::MatchContains);
    ASSERT_GE(index, 0) << name.toStdString() << " has nothing with \"" << part.toStdString() << "\"; it lists "
                        << Entries(list).toStdString();
    list->setCurrentIndex(index);
    Settle();
}

QString ChooseFirst(QWidget* page, const QString& name)
{
    QComboBox* list = ListOf(page, name);
    if (!list)
        return QString();
    for (int i = 0; i < list->count(); ++i) {
        // Blank entries are passed over: with "" and "A" listed, index 1 is chosen.
        if (!list->itemText(i).trimmed().isEmpty()) {
            list->setCurrentIndex(i);
            Settle();
            return list->itemText(i);
        }
    }
    ADD_FAILURE() << name.toStdString() << " lists nothing";
    return QString();
}

void Check(QWidget* page, const QString& name, bool on)
{
    auto* button = page ? page->findChild<QAbstractButton*>(name) : nullptr;
    ASSERT_NE(button, nullptr) << "no check box " << name.toStdString();
    // A click toggles, so clicking a box already in the wanted state would undo it.
    if (button->isChecked() != on)
        button->click();
    Settle();
}

void Click(QWidget* page, const QString& name)
{
    ASSERT_NE(page, nullptr);
    auto* button = page->findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr) << "no button " << name.toStdString() << " on " << page->objectName().toStdString();
    ASSERT_TRUE(button->isEnabled()) << name.toStdString() << " is disabled on " << page->objectName().toStdString();
    button->click();
    Settle();
}

QString Text(QWidget* page, const QString& name)
{
    if (!page)
        return QString();
    if (auto* label = page->findChild<QLabel*>(name))
        return label->text();
    if (auto* box = page->findChild<QLineEdit*>(name))
        return box->text();
    if (auto* list = page->findChild<QComboBox*>(name))
        return list->currentText();
    // An empty result can mean an empty widget or none of that name.
    return QString();
}

void Leave(QWidget* page, const QString& name)
{
    QWidget* box = page ? page->findChild<QWidget*>(name) : nullptr;
    ASSERT_NE(box, nullptr) << "no box " << name.toStdString();
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    // Sent directly, so the box gets the event even if it never had focus, and the real focus
    // stays put.
    QApplication::sendEvent(box, &out);
    Settle();
}

} // namespace e2e
