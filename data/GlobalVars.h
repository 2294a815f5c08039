#pragma once
// State shared by every page and module: mode of work, the open project's
// programme year and its year values, entry method, unsaved-changes flag,
// remembered centres, the program folder and the six database connections.

#include "ado/Ado.h"

#include <QString>
#include <QStringList>

extern qint32 AppMode;        // 1 new project, 2 existing project, 3 calculator measure
extern qint32 ProjectType;    // customer size class: 1 small, 2 large, 0 unset
extern qint32 SubmittalLevel; // 1 pre-application, 2 application, 3 installation, 4 operating
extern qint32 EntryMethod;    // 1 guided entry, 2 screen edit
extern bool ExpressEditActive;
extern qint16 CalculatorMeasureID;
extern bool DataChanged;
extern qint16 FormCenterX; // twips
extern qint16 FormCenterY;
extern qint16 PromptCenterX;
extern qint16 PromptCenterY;
extern QString AppPath; // the program folder, always ending in a separator

extern ado::ConnectionPtr Working2001Connection;
extern ado::ConnectionPtr Store2001Connection;
extern ado::ConnectionPtr Working2002Connection;
extern ado::ConnectionPtr Store2002Connection;
extern ado::ConnectionPtr Working2003Connection;
extern ado::ConnectionPtr Store2003Connection;
extern ado::ConnectionPtr WorkingConnection; // the current year's working database
extern ado::ConnectionPtr StoreConnection;   // the current year's project store, or none

extern qint16 ProgramYear;        // 2001, 2002, 2003; 0 when no project is open
extern QString TemplateFolder;    // relative to AppPath, e.g. "Template2003\"
extern QString ManualPath;        // relative to AppPath
extern QString BlankDatabaseName; // relative to AppPath
extern QString YearCaption;

// The provider parts and the fixed tail of every connection string.
inline const QString kJet40Provider = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=");
inline const QString kJet351Provider = QStringLiteral("Provider=Microsoft.Jet.OLEDB.3.51;Data Source=");
inline const QString kConnectionTail =
    QStringLiteral(";Mode=Share Deny Read|Share Deny Write;Persist Security Info=False");
// The tail for a file that is only read (an import source): nothing of it changes.
inline const QString kReadOnlyConnectionTail =
    QStringLiteral(";Mode=Read|Share Deny Write;Persist Security Info=False");

// Gives every global its start value and opens the six databases. When one
// of them cannot be opened, shows the fatal message and ends the program.
// Each database is checked through for damage unless the last run ended
// cleanly (EndGlobals) and the file has not changed since.
void InitGlobals();
// Begins opening the six databases of the program folder on a thread of their
// own, so that the opening runs while the start screen is built; InitGlobals
// then takes them as opened, with the same checks and messages. Called once
// at start-up, after the application has its name (the note of a clean end
// lies in its data folder); until InitGlobals nothing uses the databases.
void StartOpeningDatabases();
// The program's clean end: closes the six databases and notes how it left
// them, so that the next start need not check them through.
void EndGlobals();
// The databases (file names) that the last InitGlobals checked through.
QStringList DatabasesCheckedAtStart();

// The fatal message of a database the program cannot work with, naming the
// file (when known) and what went wrong; then the program ends.
void EndWithDatabaseError(const QString& file, const QString& description);

// Sets ProgramYear and the values that change with it (template folder,
// manual, blank database, caption, working and store connections). Year 0
// is "no project": the store becomes none and the working connection is left
// for the caller to set. Every year not listed takes the 2003 values.
void SetYearValues(qint16 year);

// The project store and the working database of a programme year (2003's
// for every year not listed).
const ado::ConnectionPtr& StoreOfYear(qint16 year);
const ado::ConnectionPtr& WorkingOfYear(qint16 year);

// The program-folder file of a program-relative path ("Template2003\" …).
QString AppFile(const QString& relative);
