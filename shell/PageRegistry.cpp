/*
 * Makes pages from factories looked up by form name, remembers which are loaded, and takes them
 * down again. GetForm reuses a loaded page, or builds one and runs its load handler; UnloadForm
 * reverses this and leaves the deletion to the event loop, or to the last PageDeletionHold while
 * one is open. The lists hold QPointers, so a page deleted elsewhere turns into a null entry,
 * which DropDeleted clears before the loaded list is walked.
 */
#include "shell/PageRegistry.h"

#include "shell/Page.h"
#include "shell/Utils.h"

#include <QGuiApplication>
#include <QHash>
#include <QPointer>

#include <utility>

namespace {

QHash<QString, PageFactory>& Factories()
{
    static QHash<QString, PageFactory> factories;
    return factories;
}

QList<QPointer<Page>>& Loaded()
{
    static QList<QPointer<Page>> loaded;
    return loaded;
}

// Open holds, and the pages unloaded while one was open.
int Holds = 0;
QList<QPointer<Page>>& HeldDeletes()
{
    static QList<QPointer<Page>> held;
    return held;
}

void DropDeleted()
{
    Loaded().removeIf([](const QPointer<Page>& p) { return p.isNull(); });
}

} // namespace

void RegisterPage(const QString& formName, PageFactory factory)
{
    Factories().insert(formName, std::move(factory));
}

void UnregisterPage(const QString& formName)
{
    Factories().remove(formName);
}

bool IsPageRegistered(const QString& formName)
{
    return Factories().contains(formName);
}

QStringList RegisteredPageNames()
{
    QStringList names = Factories().keys();
    names.sort();
    return names;
}

PageFactory RegisteredPage(const QString& formName)
{
    return Factories().value(formName);
}

Page* FindLoadedForm(const QString& formName)
{
    if (formName.isEmpty())
        return nullptr;
    DropDeleted();
    for (const QPointer<Page>& page : Loaded())
        if (page->FormName() == formName)
            return page;
    return nullptr;
}

Page* GetForm(const QString& formName)
{
    if (Page* page = FindLoadedForm(formName))
        return page;
    auto it = Factories().constFind(formName);
    if (it == Factories().constEnd() || !*it)
        return nullptr;
    Page* page = (*it)();
    if (!page)
        return nullptr;
    // Listed before the load handler runs, so a handler that asks for its own form name gets this
    // page and not a second one.
    Loaded() << QPointer<Page>(page);
    PrepareTextBoxes(page);
    page->FormLoad();
    return page;
}

QList<Page*> LoadedForms()
{
    DropDeleted();
    QList<Page*> pages;
    for (const QPointer<Page>& page : Loaded())
        pages << page.data();
    return pages;
}

void ShowForm(Page* page)
{
    if (!page)
        return;
    if (page->isMinimized())
        page->showNormal();
    else
        page->show();
    // The offscreen platform of the tests has no stacking order.
    if (QGuiApplication::platformName() != QStringLiteral("offscreen"))
        page->raise();
    page->activateWindow();
}

void UnloadForm(Page* page)
{
    if (!page || page->IsUnloading())
        return;
    const auto at = Loaded().indexOf(QPointer<Page>(page));
    if (at < 0)
        return;
    // Taken off the list and marked before the unload handler runs: a handler that unloads its own
    // page again gets nothing done.
    Loaded().removeAt(at);
    page->MarkUnloading();
    page->FormUnload();
    page->hide();
    // A delete posted inside a prompt's own event loop would run in that loop, with the asking
    // code still on the stack.
    if (Holds > 0)
        HeldDeletes() << QPointer<Page>(page);
    else
        page->deleteLater();
}

PageDeletionHold::PageDeletionHold()
{
    ++Holds;
}

PageDeletionHold::~PageDeletionHold()
{
    // Holds nest: with two prompts open the count goes from 2 to 1 here, and nothing is deleted
    // until the outer one ends.
    if (--Holds > 0)
        return;
    // Posted from here, after the wait: deleted when control is back in the
    // event loop that ran the code which asked.
    const QList<QPointer<Page>> held = std::exchange(HeldDeletes(), {});
    for (const QPointer<Page>& page : held)
        if (page)
            page->deleteLater();
}

void UnloadAllForms()
{
    DropDeleted();
    // The list is read anew each round, since an unload handler may load or unload other pages.
    while (!Loaded().isEmpty()) {
        QPointer<Page> page = Loaded().constLast();
        if (page)
            UnloadForm(page);
        else
            Loaded().removeLast();
    }
}

void DeleteUnloadedForm(Page* page)
{
    if (!page || !page->IsUnloading() || Loaded().contains(QPointer<Page>(page)))
        return;
    // Its place among the held deletes, if any, empties itself.
    delete page;
}
