#pragma once
// The start screen's commands that lead to a project: the choice between a
// new and an existing project, New Project, Existing Project, File Open and
// Import.

#include "ado/Ado.h"

#include <QString>

#include <functional>

class Page;
class frmStartScreen;

// The year values of "no project open": ProgramYear 0, no current store,
// the 2003 working database.
void SetNoProjectValues();
// Asks "Enter Selection." between creating something new (option 1,
// selected) and an existing one (option 2), the start screen as owner, its
// picture buttons disabled around the question when asked; then runs the
// command of the chosen option. Cancel runs neither.
void ChooseNewOrExisting(frmStartScreen* start, const QString& newOption, const QString& existingOption,
                         bool pictureButtonsOff, void (*create)(frmStartScreen*), void (*edit)(frmStartScreen*));
// Sets the 2003 year values and asks for the name of something new (up to
// maxLength characters) with the picture buttons disabled, until the answer
// is no name that exists (taken, with %1 for the answer, says so) and refuse
// (when given) does not refuse it (it says why). Cancel returns to the
// no-project values and gives false.
bool AskNewName(frmStartScreen* start, const QString& prompt, int maxLength, const QString& taken,
                const std::function<bool(const QString&)>& exists, QString& name,
                const std::function<bool(const QString&)>& refuse = {});
// Asks whether to create a new project or to open an existing one.
void CreateEditApp(frmStartScreen* start);
// Asks for the new project's name, utility, customer size and sponsor,
// creates it in the 2003 store and opens it at the submittal level page.
void NewProject(frmStartScreen* start);
// Asks a question of the start screen with its picture buttons disabled
// while it waits; returns the prompt's result.
qint16 AskWithPictureButtonsOff(frmStartScreen* start, const std::function<qint16()>& ask);
// Tells the user that a command could not create or load its records (the
// database's own words follow), empties the working database and returns
// to the no-project values.
void ReportCommandFailure(const QString& what, const ado::DbError& error);
// The project list of the three year stores, in place of the start screen.
void ExistingProject(frmStartScreen* start);
// The import dialog in place of the page from, once a file with projects
// has been chosen; from is pushed on the navigation stack when asked.
void OpenImportDialog(Page* from, bool pushFrom);
// The import dialog, in place of the start screen once a file with
// projects has been chosen.
void ImportCommand(frmStartScreen* start);
// Makes a chosen project database the store of its programme year for the
// rest of the run.
void FileOpenCommand(frmStartScreen* start);
// What a project database that could not be opened as a store needs, when
// it lies where it cannot be written (a read-only medium, a file or folder
// that may only be read): why, and what the user can do instead. Empty text
// otherwise.
QString ReadOnlyProjectFileAdvice(const QString& path);
