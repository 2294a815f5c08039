#pragma once
// The electronic submittal file of a project and the printed submittal
// beside it, shared by the hubs that make a submittal.
//
// A file the user agreed to replace stays whole until its successor is
// complete: the database and the report are first written under temporary
// names in the chosen folder and put in place together only when both are
// complete (shell/OutputFiles.h); on a failure the temporary files are
// removed and the old pair is left as it was. Neither may be one of the
// program's own databases.

#include <QString>

#include <functional>

class Page;

// The name offered in the save dialog: the project name, "-", the level
// name and ".MDB" ("Plant A-Application.MDB"), made safe for a file name.
QString ProposedSubmittalFileName(const QString& projectName, qint16 submittalLevel);

// The printed submittal of a chosen path: its ".mdb" (any case) replaced by
// ".htm", or ".htm" appended when it ends otherwise.
QString PrintedSubmittalPath(const QString& chosenPath);

// The save dialog of the submittal file, offering proposedName. Refuses a
// choice that would replace one of the program's own databases, asks before
// an existing database (or an existing printed submittal of a new
// database) is replaced, and refuses a folder with less than 1200 KB free,
// asking again each time. The chosen path, or an empty text when the user cancelled.
// Nothing is deleted here.
QString ChooseSubmittalFile(const QString& proposedName);

// Free space, in kilobytes, of the folder of path; negative when it cannot
// be read. Tests may replace it (an empty function restores the real one).
using FreeSpaceProbe = std::function<double(const QString& path)>;
FreeSpaceProbe SetSubmittalFreeSpaceProbe(FreeSpaceProbe probe);
double SubmittalFolderFreeKB(const QString& path);

// Stamps today's date and the application totals of the project's measures
// into its Project row of the working database: the Totals row of the
// application's measure summary (GetApplicationFigures), the incentive with
// the measures' peak demand incentives.
void StampApplicationTotals(qint16 projectID);

// Writes the electronic submittal (a copy of the programme year's blank
// database with the working project saved into it) at chosenPath, the
// printed submittal beside it and the logo. Returns true when all of it is
// in place; otherwise false with failure set to what went wrong, and
// copyFailed true when the blank database could not be copied or the place
// is refused (the user may then choose another place). The database is
// handed out in rollback-journal mode, so that it opens from a read-only
// medium. Shows no message.
bool WriteSubmittalFiles(const QString& chosenPath, qint16 projectID, QString& failure, bool& copyFailed);
