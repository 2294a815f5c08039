#pragma once
// Two steps of the start-up: the recovery of a project that an earlier run
// left unsaved in the 2003 working database, and the command line, which
// can name a project database and the ID of a project to open at once.

#include <QString>
#include <QStringList>

class frmStartScreen;

// The application's argument text ("<project database> <project ID>"),
// set by main before the start screen loads.
void SetCommandLineText(const QString& text);
QString CommandLineText();
// The program's arguments: their text joined with blanks; exactly two are
// taken as the path and the ID as given, so that a path may hold a blank.
void SetCommandLineArguments(const QStringList& arguments);
// The words of the command line: the two arguments as given, or the text split at single blanks.
QStringList CommandLineWords();

// Offers to recover a project left in the working database; true when the
// user recovered it (the submittal level page is then on screen).
bool RecoverUnsavedWork(frmStartScreen* start);
// Opens the project that the command line names, through the project list.
void RunCommandLine(frmStartScreen* start, const QString& commandLine);
void RunCommandLine(frmStartScreen* start, const QStringList& words);
