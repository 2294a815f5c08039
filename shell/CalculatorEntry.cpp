/*
 * Leads from the start screen into the calculator, either to a new measure or to the chooser of
 * existing ones. A new measure is settled by questions first and created only after the last
 * answer, so cancelling a question leaves no measure behind. Its first sheet then replaces the
 * start screen with AppMode 3, which the navigation code uses to tell a calculator measure from a
 * project.
 */
#include "shell/CalculatorEntry.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/AppServices.h"
#include "shell/FormStack.h"
#include "shell/InputBoxFuncs.h"
#include "shell/PageRegistry.h"
#include "shell/ProjectCommands.h"
#include "shell/Utils.h"
#include "shell/frmStartScreen.h"
#include "ui/MsgBox.h"

namespace {

// True when a calculator measure (of the holding project 0) has that name
// in the current store.
bool CalculatorMeasureNameExists(const QString& name)
{
    // Only measures of project 0 are compared, so a measure in an ordinary project may carry the
    // same name.
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT m.ID FROM Measure m, ProjectMeasure pm WHERE m.ID=pm.MeasureID AND "
                           "pm.ProjectID=0 AND m.Name = ?"),
            StoreConnection, ado::adOpenStatic, ado::adLockReadOnly, {name});
    const bool found = CountRecords(rs) > 0;
    rs.Close();
    return found;
}

} // namespace

void EnergySavingsCalculatorChoice(frmStartScreen* start)
{
    // Calculator measures are always edited without the guided entry, and
    // outside any project: nothing of the last project's level stays.
    EntryMethod = 2;
    SubmittalLevel = 0;
    ChooseNewOrExisting(start, QStringLiteral("Create a New Measure"), QStringLiteral("Edit an Existing Measure"),
                        false, NewCalculatorMeasure, EditCalculatorMeasure);
}

void NewCalculatorMeasure(frmStartScreen* start)
{
    QString name;
    if (!AskNewName(start, QStringLiteral("Enter a name for the measure"), 50,
                    QStringLiteral("A measure named '%1' already exists"), CalculatorMeasureNameExists, name))
        return;

    qint16 size = 1;
    if (AskWithPictureButtonsOff(start, [&] { return AskCustomerSize(true, start, QString(), size); }) != 1)
        return;
    ProjectType = size;

    QString typeName;
    // Confirming without a choice leaves the name empty and asks again. Any result other than 1
    // gives up the whole entry.
    while (typeName.isEmpty()) {
        const qint16 result = AskWithPictureButtonsOff(start, [&] {
            return PromptList(QStringLiteral("Select Measure Type"), QString(), GetMeasureTypeNames(2), start,
                              QString(), typeName);
        });
        if (result != 1)
            return;
    }

    const qint16 measureType = GetMeasureTypeIDByName(typeName);
    // The sheet is fetched before the measure is created, so a type without a registered first
    // sheet ends here with no rows made.
    Page* sheet = GetMeasureEntryForm(measureType, 2);
    if (!sheet)
        return;

    try {
        CalculatorMeasureID = CreateMeasure(0);
        MakeMeasureRows(measureType, 2, ProgramYear, CalculatorMeasureID);
        LoadStoredProject(QStringLiteral("Project"), nullptr);
        SetMeasureApproachID(CalculatorMeasureID, 1);
        SetMeasureTypeID(CalculatorMeasureID, measureType);
        SetMeasureName(CalculatorMeasureID, name);
        SetMeasureCalcMethodID(CalculatorMeasureID, 2);
    } catch (const ado::DbError& e) {
        // The sheet is already loaded but has not been shown, so it is unloaded here and the start
        // screen stays in view.
        UnloadForm(sheet);
        ReportCommandFailure(QStringLiteral("The measure could not be created."), e);
        return;
    }

    SaveFormCenter(start, false);
    AppMode = 3;
    // The start screen is hidden but not pushed on the navigation stack. With the stack empty,
    // GoBack from this sheet clears the working database and returns to the start screen.
    ShowForm(sheet);
    start->hide();
    sheet->DoFormDisplay(0, 0, 0, CalculatorMeasureID);
}

void EditCalculatorMeasure(frmStartScreen* start)
{
    SetNoProjectValues();
    SaveFormCenter(start, false);
    // The start screen is hidden only when there is a chooser to take its place.
    if (Page* chooser = GetForm(PageForRole(PageRole::CalculatorMeasures))) {
        ShowForm(chooser);
        start->hide();
    }
}
