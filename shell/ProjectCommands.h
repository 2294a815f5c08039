#pragma once
// The start screen's commands that lead to a project: the choice between a
// new and an existing project, New Project, Existing Project, File Open and
// Import.

class frmStartScreen;

// The year values of "no project open": ProgramYear 0, no current store,
// the 2003 working database.
void SetNoProjectValues();
// The project list of the three year stores, in place of the start screen.
void ExistingProject(frmStartScreen* start);
// Makes a chosen project database the store of its programme year for the
// rest of the run.
void FileOpenCommand(frmStartScreen* start);
