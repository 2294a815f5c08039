#pragma once
// The programme manuals: the section titles of each programme year, the file
// each opens and the manual folder of a year. The year arguments take 0 for
// the current ProgramYear and then hold that year on return.

#include <QString>
#include <QStringList>

class QWidget;

// "Vorn 2001", "Vorn 2002", "Vorn 2003".
QStringList GetProgramYearNames();
// The section titles of the year in the order offered; empty for another year.
QStringList GetManualSections(qint16& year);
// Opens the section's file in the manual viewer, owned by owner, or says that
// the section is not available.
void ShowManualSection(const QString& title, QWidget* owner, qint16& year);
// The program-relative path of a help reference or file name: unchanged when
// it holds a backslash, else behind the year's manual folder ("Manual2003\").
QString GetManualFilePath(const QString& reference, qint16& year);

// Opens the manual viewer on a program-relative file, at a page when page >= 0
// is given, owned by owner, after remembering owner's centre.
void OpenManualViewer(QWidget* owner, const QString& relativeFile, int page = -1);
