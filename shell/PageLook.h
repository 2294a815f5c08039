#pragma once
// What every page and prompt shares in its look on this platform.
//
// One face: the forms were laid out in twips for the faces they name ("MS Sans
// Serif", "Arial"); those names are mapped to one installed font whose widths
// suit the layouts, so that every caption fits the place the form gives it.
//
// Open drop-down lists as wide as their longest entry: a list shows its
// entries whole even where the box is narrow (an editable box would keep its
// list as narrow as itself and cut entries in the middle).
//
// Grid rows one line of text high, as the forms' grids have them (a page
// makes a row higher where it wants two lines).
//
// A list whose form gives it the property "shortensEntries" shows a chosen
// entry longer than itself ending in "..." (its open list shows it whole).
//
// A list whose form gives it the property "picksOnly" has a text box, but
// only a picked entry counts (typed text that names no entry changes
// nothing): it opens on a click anywhere on it, its text as its arrow.
//
// The program and the test mains call InstallPageLook() once, right after
// the application is made.

#include <QString>
#include <QStringList>

// The property of a list that takes only picked entries.
inline constexpr char kPicksOnlyProperty[] = "picksOnly";
// The property of a list of the project's own names (customers, sites,
// measures), which can be longer than the list: the closed list shows a long
// entry shortened with "..." at its end; the open list shows it whole.
inline constexpr char kShortensEntriesProperty[] = "shortensEntries";

// The installed face every page shows, and the Debian package that installs it.
inline constexpr char kPageFontFamily[] = "Liberation Sans";
inline constexpr char kPageFontPackage[] = "fonts-liberation2";

// The face names the forms and the page frame ask for.
QStringList FormFontFaces();

// True when the page face is installed.
bool PageFontInstalled();

// Maps every form face to the page face, makes the forms' standard face (8
// point) the application's default font, makes grid rows one line high,
// widens every drop-down list as
// it opens, and opens lists that take only picked entries on a click on
// their text. Returns PageFontInstalled(); when the face is missing the names
// fall back to the system's default face.
bool InstallPageLook();
