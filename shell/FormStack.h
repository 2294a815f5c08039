#pragma once
// The navigation stack of pages and the moves between pages: forward (push),
// back (pop), back to a named page and back to the start screen with the save
// question; the tooltips of a page, the first sheet of a measure wizard and
// the progress bar of long copies.

#include <QPointer>
#include <QString>

class Page;
struct MeasureContext;
class QWidget;

void ResetFormStack();
// Stores the page as the newest entry; false, storing nothing, when 20 are held.
bool PushForm(Page* page);
// Removes and returns the newest entry (loading it afresh when it unloaded
// itself); the start screen when the stack is empty.
Page* PopForm();
// Pops and unloads entries while the top is above level (-1 empties the stack).
void UnloadFormsAbove(qint16 level);
// Index of the newest entry; -1 when empty.
qint16 NavigationStackTop();
// Form name of the entry at index (empty outside the stack).
QString StackedFormName(qint16 index);

// Saves the working project into the project store. When that fails the user
// is told why and the result is false; the working project stays as it is.
bool SaveProjectOrReport();

// Hands the screen over from one page to another: to shown, from on the
// navigation stack and hidden.
void HandOver(Page* from, Page* to);
// Hands over to the named page and displays it for the measure; the page, or
// null (nothing moved) when there is no such page.
Page* HandOverTo(Page* from, const QString& formName, const MeasureContext& measure);
// The peak demand worksheet for the measure, handed over to from a results
// sheet; null when it is not part of this build.
Page* OpenPeakWorksheet(Page* from, const MeasureContext& measure);
void GoBack(Page* page);
void GoMainPage(Page* page);
void GoBackToForm(Page* page, const QString& formName);

void LoadStepTooltips(Page* page);
// The first sheet of a measure wizard, loaded but not shown; none when the
// type and method have no sheet or that sheet is not part of this build.
Page* GetMeasureEntryForm(qint16 measureTypeID, qint16 calcMethodID);
// The form name of that first sheet, or empty.
QString MeasureEntryFormName(qint16 measureTypeID, qint16 calcMethodID);

// Draws the progress bar (imgPercent, lblPercent) of the page, or of
// ProgressForm when none is given, and lets the event loop run.
void UpdateProgress(qint16 percent, Page* page = nullptr);
// Shows the percentage on a progress page (image "imgPercent", label
// "lblPercent") and lets it repaint; nothing without a page.
void SetProgressPercent(qint16 percentage, QWidget* progressForm);

// The page that shows a running project transfer's progress, or none.
extern QPointer<Page> ProgressForm;

// ---------------------------------------------------------------- end of a measure wizard
// (shell/MeasureCompletion.cpp)

// Called by the OK of a wizard's last sheet once it has saved itself: the
// M&V notice for a measured measure, then back to the page that opened the
// wizard, with the measure's M&V plan on top when the user asked for it; a
// calculator measure ends with FinishCalculatorMeasure instead.
void FinishMeasureEntry(Page* page, qint16 measureID);
// Back to the page that opened a measure's wizard or plan at the current
// submittal level: the measure page positioned on the measure (levels 1 and
// 2), the installation or first-year measure page (levels 3 and 4).
void ReturnToMeasurePage(Page* page, qint16 measureID);
// Opens the measure's M&V plan on top of the page now shown for the current
// submittal level, to which the plan's last sheet returns. False when that
// page is not shown or the plan sheets are not part of this build.
bool OpenMnVPlan(qint16 measureID);
// Offers the one-measure report, then asks whether to go on with the measure.
void FinishCalculatorMeasure(Page* page);
// Tells the user what to attach for a measured measure (approach 2) at the
// current submittal level, and offers to write the measure's M&V plan now;
// nothing for any other approach. True when the user chose to open the plan.
bool ShowMnVNotice(qint32 approachID);
