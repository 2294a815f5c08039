#pragma once
// Shared helpers of every page and module.
//
// The number and text conversions and display formats live in
// data/Conversions.h, below both the data layer and the pages.

#include "data/Conversions.h"

#include <QList>
#include <QPair>
#include <QPointer>

// ============================================================== control, key-filter, list and code-text helpers
// (The approach, project-type, file-name and drive-space helpers of this
// family are in data/DatabaseFuncs.h.) Every query runs on
// WorkingConnection.

class QColor;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTableWidgetItem;
class QWidget;
struct BLDG_MODEL;
struct WALL_MODEL;
struct WINDOW_MODEL;
struct DOOR_MODEL;
struct BLDG_HVAC_MODEL;
struct CALC_RESULTS;

// Clears the selection, then selects the first item exactly equal to text
// (case-sensitive); none stays unselected.
void SelectComboItemByText(QComboBox* combo, const QString& text);
// True when the form's controls of that name form an array (widgets sharing
// the name and carrying an "index" property), false for a single control.
bool IsControlArray(const QWidget* form, const QString& controlName);
// A combo box with no selection, an unchecked option button or check box,
// or a text box blank after trimming; any other control (a masked field
// included) is never empty. A number box whose figure the results need
// above 0 (MarkNeededAboveZero) is empty too while it holds no number above 0.
bool IsControlEmpty(const QWidget* control);
// Marks a number box whose figure a measure's results need above 0 (a
// capacity, a count, an efficiency): while it holds 0 the box counts as not
// filled in, for the required-field check and for the guided walk, which
// asks for it again.
void MarkNeededAboveZero(QLineEdit* box);
bool IsNeededAboveZero(const QWidget* control);
// True when the text is a number above 0.
bool IsNumberAboveZero(const QString& text);
void SelectAllText(QLineEdit* textBox);
// Prepares the text boxes of a form (a page or a prompt) for typing: a
// multi-line box passes Tab on to the next control, and a text that code
// puts into a box as one blank (the empty text of the stored files) is
// shown as empty, so that typing into it starts with the first character;
// a text that code puts into a box the user is not in shows from its start
// (also the text box of a list). What the user types stays as typed. Boxes prepared once are left as they
// are, so it may be called again for boxes added later.
void PrepareTextBoxes(QWidget* form);
// Enabled with a white background, or disabled with a grey one.
void SetTextBoxEnabled(QWidget* textBox, bool enabled);
// Shows a text the program sets at display time (a name, a code's
// description) in a label of fixed width: a text wider than the label ends
// in "..." at its edge, and pointing at the label shows the whole text (its
// own tooltip comes back once the text fits). A label that wraps its words
// takes the text as it is.
void SetFittedText(QLabel* label, const QString& text);
// The text a label shows the whole of in its tooltip, or its own text.
QString FittedText(const QLabel* label);
// Widens the item's column of a grid so that the item's text shows on one
// line (a figure or a code that is wider than the designed column); a
// column never narrows.
void WidenColumnToText(QTableWidget* grid, const QTableWidgetItem* item);
// A grid that only shows figures: no header bars, no editing, no selection.
void MakeShowOnlyGrid(QTableWidget* grid);
// Fills a show-only grid with rows x columns cells the user cannot select:
// the header rows and the first column centred on fixedBack, the other
// cells aligned right.
void FillFixedCells(QTableWidget* grid, int rows, int columns, int headerRows, const QColor& fixedBack);

// List fillers: each clears the combo box, then adds one item per row.
void FillStatesCombo(QComboBox* combo);
void FillWeatherZoneCombo(QComboBox* combo);
// The building definitions, custom ones marked " (Custom)", then "New Building (Custom)".
void FillBuildingTypeCombo(QComboBox* combo);
// The reference-table building types whose MeasureType text holds the type's digits.
void FillBuildingTypeCSCombo(QComboBox* combo, qint32 measureTypeID);
void FillLightingTableCSCombo(QComboBox* combo);
// Rows of table whose flag column (1 "A", 2 "B", ...) is above 0; errors leave the list empty.
// table is the program's own table name.
void FillComboFromFlagColumn(const QString& table, QComboBox* combo, qint16 columnNumber);
void FillCoolSystemTypeCombo(QComboBox* combo);
// "SELECT fields FROM table clause", the first field of each row; errors ignored.
// fields, table and clause are the program's own SQL text.
void FillComboFromQuery(QComboBox* combo, const QString& fields, const QString& table, const QString& clause);

// Code texts and small calculations.
QString SubmittalLevelName(qint16 level);
QString WeekdayName(int day); // 1 Sunday ... 7 Saturday
QString MonthName(int month); // 0 January ... 11 December
QString ExistingProposedName(qint16 flag);
QString GetCalcMethodName(qint32 calcMethodID);
qint16 GetCalcMethodCode(const QString& methodText);
// Sheets of a measure type's wizard; the second argument is not used.
qint16 SheetCountForMeasureType(qint32 measureTypeID, qint32 unused = 0);
QString CoolingLabelForYear(qint16 year);
qint32 EconomizerCodeToEngine(qint32 economizerCode);
QString BoilerEfficiencyRating(qint32 ratedCapacity);
qint16 BoilerMinEfficiency(qint32 ratedCapacity, qint16 boilerTypeCode);
float SynchronousSpeed(float rpm);
// Units 1 COP, 2 EER, 3 SEER, 4 kW/ton.
double EfficiencyToCOP(double efficiency, qint32 units);
// "H:MM"; "0:00" for negative hours.
QString FormatHoursMinutes(double hours);

// Key filters of numeric text boxes: set key to 0 to refuse the key typed
// into a box holding text (judged as if appended at the end).
void IntegerKeyFilter(const QString& text, qint16& key);
void DecimalKeyFilter(const QString& text, qint16& key);

// Scales a library building to a floor area, in place: areas of the
// building by the area ratio, wall, window and door areas by its root.
void ScaleBuildingModel(double targetArea, BLDG_MODEL& bldg, WALL_MODEL& walls, WINDOW_MODEL& windows,
                        DOOR_MODEL& doors, BLDG_HVAC_MODEL& hvac);
// A savings record with all ten fields 0.
CALC_RESULTS ClearSavingsRecord();

// Replaces <INDEX>, <INDEX1>, <WEEKDAY>, <Existing|Proposed>, <MONTH> and
// <OP_OPT> for a control-array position.
QString ExpandPromptTokens(const QString& text, qint16 index);
// Enables or disables every command button and combo box of the form.
void EnableFormButtons(QWidget* form, bool enabled);
// Disables every command button and combo box of the form (EnableFormButtons)
// for as long as it lives; then gives each back exactly the enabled state it
// had, so that a button the page keeps disabled stays so.
class FormButtonsDisabled {
public:
    explicit FormButtonsDisabled(QWidget* form);
    ~FormButtonsDisabled();
    FormButtonsDisabled(const FormButtonsDisabled&) = delete;
    FormButtonsDisabled& operator=(const FormButtonsDisabled&) = delete;

private:
    QList<QPair<QPointer<QWidget>, bool>> m_states;
};
// Enables or disables every picture box (controls named "pic...") of the form.
void EnablePictureButtons(QWidget* form, bool enabled);
// ============================================================== end of control and list helpers

// ---------------------------------------------------------------- page operations
class Page;

// Caption, icon and header labels of a page.
void SetFormHeader(Page* page, const QString& title, const QString& sheetText);
// Descriptions of the page's required fields that are empty, comma-separated.
// Shows a new project name in the page's header (after the project was renamed).
void SetHeaderProjectName(Page* page, const QString& name);

QString GetMissingRequiredFields(Page* page);
// True when OK may go on: nothing missing, or the user chose to continue anyway.
bool CheckRequiredFields(Page* page);
// Makes owner the owner window of child, so child stays in front of it.
void SetOwnerForm(QWidget* owner, QWidget* child);
// The close-window rule of every page; cancel is set to 1 to keep the window.
void ConfirmExit(qint16& cancel, qint16 unloadMode, Page* page);
// Centres the form on the remembered page centre (slot false) or prompt centre (true).
void CenterForm(QWidget* form, bool slot);
// Remembers the form's centre in the page slot (false) or the prompt slot (true).
void SaveFormCenter(QWidget* form, bool slot);
// True when a loaded page has that form name.
bool IsFormLoaded(const QString& formName);
// Opens the page's place (or one control's) in the manual viewer.
void ShowHelp(Page* page, const QString& controlName);
// Writes a report (with the logo beside it) and shows it in the submittal
// viewer. A failure of the report writer passes to the caller.
void ShowSubmittal(Page* page, const QString& reportPath, qint16 projectID, qint32 reportMode);
// Shows a report file as it stands in the submittal viewer.
void ShowSubmittalFile(Page* page, const QString& reportPath);
// A preview: ShowSubmittal into the user's data folder under fileName (made
// safe for a file name). A report that cannot be written is reported in a
// message box and the viewer does not open; false then.
bool PreviewSubmittalReport(Page* page, const QString& fileName, qint16 projectID, qint32 reportMode);
// The customer-size question; returns 1 OK or 2 Cancel, size 1 or 2 on OK.
qint16 AskCustomerSize(bool option1, QWidget* owner, const QString& helpRef, qint16& size);
