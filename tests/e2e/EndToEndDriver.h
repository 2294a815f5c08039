#pragma once
// What a user does on the pages, as small functions: type into a box, pick a
// list entry, press a button, find the page that is on screen. The measure
// wizards of every type are driven through these (MeasureWizards.cpp).

#include "shell/Page.h"

#include <QString>
#include <QStringList>

namespace e2e {

// The loaded page of that name that is on screen; fails the test when there is none.
Page* Shown(const QString& formName);
// True when that page is loaded and on screen.
bool IsShown(const QString& formName);

// Types into a line edit (masked or not) or a multi-line box.
void Type(QWidget* page, const QString& name, const QString& text);
// Picks the entry of that text in a list; fails the test listing the entries when it is not there.
void Choose(QWidget* page, const QString& name, const QString& text);
// Picks the entry that contains the text.
void ChooseContaining(QWidget* page, const QString& name, const QString& part);
// Picks the first entry that is not blank; returns its text.
QString ChooseFirst(QWidget* page, const QString& name);
// Checks or unchecks a check box or option button.
void Check(QWidget* page, const QString& name, bool on = true);
// Presses a button by name and lets posted events run.
void Click(QWidget* page, const QString& name);
// The text of a label or box.
QString Text(QWidget* page, const QString& name);
// Sends a focus-out to a box, as leaving it with Tab does.
void Leave(QWidget* page, const QString& name);
void Settle();

// The common data of one measure, as typed on the measure page.
struct MeasureEntry {
    QString name;
    qint16 type = 0;
    qint16 method = 2;   // 1 Reference Tables, 2 Estimation Software, 3 Engineering Calculations
    qint16 approach = 1; // 1 Calculated, 2 Measured (chosen on the page in 2001 only)
    int site = 1;        // position in the site list, 1-based
    QString cost;
    QString description;
};

// Drives one measure's wizard from its first sheet (on screen after Enter
// Measure Details) back to the measure page, with realistic inputs.
using WizardDriver = void (*)(qint16 year, const MeasureEntry& measure);
WizardDriver DriverFor(qint16 type, qint16 method);

// The measures of the sample project: one of each type 0-12, both methods
// where a type has two in that programme year.
QList<MeasureEntry> SampleMeasures(qint16 year);

} // namespace e2e
