#pragma once
// The pages by form name: a factory per name, the pages loaded now, loading
// on first use and unloading. One page object per name is loaded at a time.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Page;

using PageFactory = std::function<Page*()>;

// Registers the factory of a form name (a later registration replaces it).
void RegisterPage(const QString& formName, PageFactory factory);
// Removes a registration (tests that register fakes).
void UnregisterPage(const QString& formName);
bool IsPageRegistered(const QString& formName);
// Every registered form name, sorted.
QStringList RegisteredPageNames();
// The factory registered for a form name; an empty one when there is none.
PageFactory RegisteredPage(const QString& formName);

// The loaded page of that name; loads it (runs its load handler) when it is
// not loaded. None when no page of that name is registered.
Page* GetForm(const QString& formName);
// The loaded page of that name, or none; loads nothing.
Page* FindLoadedForm(const QString& formName);
// Every loaded page, in the order they were loaded.
QList<Page*> LoadedForms();

// Shows a page and brings it to the front.
void ShowForm(Page* page);
// Runs the page's unload handler, hides it and deletes it (later, so that a
// page may unload itself from its own handler). Does nothing for a page that
// is not loaded.
void UnloadForm(Page* page);
// Unloads every loaded page, the newest first.
void UnloadAllForms();
// Deletes an unloaded page at once, with the events posted to it and its
// controls, instead of leaving it to the event loop: for a page its caller
// loaded without showing it and has done with (no code of the page still
// running), in work that loads many pages before the event loop runs again.
// Does nothing for a page that is still loaded.
void DeleteUnloadedForm(Page* page);

// Held while a prompt waits in its own event loop: a page unloaded meanwhile
// (the user left the page behind the prompt) is deleted only once the wait is
// over and the code that asked has returned, never under its feet.
class PageDeletionHold {
public:
    PageDeletionHold();
    ~PageDeletionHold();
    PageDeletionHold(const PageDeletionHold&) = delete;
    PageDeletionHold& operator=(const PageDeletionHold&) = delete;
};

// Registers the pages of the application shell.
void RegisterShellPages();
