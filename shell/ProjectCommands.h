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
