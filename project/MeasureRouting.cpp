/*
 * Takes the user from the measure page to the first sheet of the measure's wizard.
 * EnterMeasureDetails checks the entered data, saves it, asks the eligibility questions, looks up
 * the route, makes the type-specific row and hands over to the sheet; a failed step returns and
 * leaves the user on the page. The helpers find the page's controls by object name and show their
 * own messages, so a false from them needs no further warning. The questions depend on the global
 * ProgramYear and ProjectType.
 */
#include "project/MeasureRouting.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "project/MeasureRouteTable.h"
#include "project/frmMeasureData1.h"
#include "shell/FormStack.h"
#include "shell/MeasureContext.h"
#include "shell/PageRegistry.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Also the key under which GetUtilityWebAddress looks up its message texts, so it must match the
// form name used there.
const QString kMeasurePage = QStringLiteral("frmMeasureData1");
const QString kCrLf = QStringLiteral("\r\n");

// Gives null when the page has no child of that name and type, so callers test the pointer before
// using it.
template <class T>
T* Child(frmMeasureData1* page, const char* name)
{
    return page->findChild<T*>(QLatin1String(name));
}

// A missing list and a list without a selection both read as empty text, which lets callers make
// one test for both.
QString ListText(QComboBox* list)
{
    return list && list->currentIndex() >= 0 ? list->currentText() : QString();
}

// Anything but Yes counts as declining, including a box closed in another way.
bool Ask(const QString& text)
{
    return MsgBox(text, vbQuestion | vbYesNo, kAppTitle) == vbYes;
}

// Warns and answers false when the measure has no meter chosen.
bool HasMeter(frmMeasureData1* page)
{
    // An entry made of blanks counts as no meter.
    if (!ListText(Child<QComboBox>(page, "cmbMeter")).trimmed().isEmpty())
        return true;
    Warn(QStringLiteral("Meter ID is required for this measure."));
    return false;
}

QString QuillarQuestion(const QString& utility, const QString& webAddress)
{
    return QStringLiteral("The Vorn program for ") + utility
           + QStringLiteral(" may consider the selected measure ineligible as ")
           + QStringLiteral("it is included in the Quillar program.") + kCrLf + QStringLiteral("Please refer to ")
           + webAddress + QStringLiteral(" for further information.") + kCrLf + kCrLf
           + QStringLiteral("Do you wish to continue?");
}

QString CoolRoofQuestion(const QString& webAddress)
{
    return QStringLiteral("The installation of a Cool Roof on an existing building is eligible for Vorn incentives. ")
           + QStringLiteral("The Cool Roof can be installed on an existing roof or installed as part of a renovation "
                            "project ")
           + QStringLiteral("involving the roof.  Cool Roof installed as part of a new construction project are not "
                            "eligible. ")
           + QStringLiteral("Sites with Service Agreements less than 500 kW are required to apply to the Quillar "
                            "Program. ")
           + QStringLiteral("Contact the Utility Administer for more information. ") + kCrLf
           + QStringLiteral("Please refer to ") + webAddress + QStringLiteral(" for further information.") + kCrLf
           + kCrLf + QStringLiteral("Do you wish to continue?");
}

// The eligibility questions of the project's utility, programme year and
// customer size; false when the user declines one or a meter is missing.
bool EligibilityQuestions(frmMeasureData1* page, qint16 measureType)
{
    // The name is compared with fixed spellings below and in GetUtilityWebAddress; any other name
    // skips the utility's own rules and gets an empty address.
    const QString utility = GetNameByID(GetProjectUtilityID(page->ProjectID()), QStringLiteral("Utility"));
    const QString webAddress = GetUtilityWebAddress(utility);
    // In 2001 types 1 to 3 need a meter whatever the utility, but only two utilities lead to a
    // question. Other types pass without either.
    if (ProgramYear == 2001) {
        if (measureType == 1 || measureType == 2 || measureType == 3) {
            if (!HasMeter(page))
                return false;
            if (utility == QLatin1String("Halvor") || utility == QLatin1String("Norvale"))
                return Ask(QuillarQuestion(utility, webAddress));
        }
        return true;
    }
    // A Yes returns at once and skips the meter check below. Nothing is lost by that, because
    // EnterMeasureDetails has already required a meter for type 4.
    if (utility == QLatin1String("Halvor") && measureType == 4)
        return Ask(QStringLiteral("Gas measures are not eligible in Halvor's service territory.") + kCrLf + kCrLf
                   + QStringLiteral("Do you wish to continue?"));
    // Project type 2 and measure types 0, 8 and 9 need neither a meter nor an answer here.
    if (ProjectType != 2 && measureType != 0 && measureType != 8 && measureType != 9) {
        if (!HasMeter(page))
            return false;
        if (ProgramYear == 2002)
            return Ask(QuillarQuestion(utility, webAddress));
        // In 2003 type 12 gets its own question and type 10 gets none, though type 10 still needs
        // a meter. Type 5, for example, gets the Quillar question.
        if (ProgramYear == 2003) {
            if (measureType == 12)
                return Ask(CoolRoofQuestion(webAddress));
            if (measureType != 10)
                return Ask(QuillarQuestion(utility, webAddress));
        }
    }
    return true;
}

// The comprehensive-retrofit question of lighting retrofits from 2002.
bool LightingQuestion(qint16 measureType)
{
    if (measureType != 1)
        return true;
    // Only 2002 and 2003 have a text; in any other year a lighting measure passes unasked.
    if (ProgramYear == 2002)
        return Ask(QStringLiteral("Lighting measures may only be performed as part of a comprehensive retrofit. ")
                   + QStringLiteral("At least 20% of the total project savings must come from other non-lighting or ")
                   + QStringLiteral("lighting control measures such as occupancy sensors, daylighting, ")
                   + QStringLiteral("AC&R, VSD, refrigeration, etc.") + kCrLf + kCrLf
                   + QStringLiteral("Do you wish to continue?"));
    if (ProgramYear == 2003)
        return Ask(
            QStringLiteral("Lighting measures involving the replacement of existing lighting with T-8 fluorescents ")
            + QStringLiteral("may only be performed as part of a comprehensive retrofit.  At least 20% of the ")
            + QStringLiteral("total project savings must come from other non-comprehensive lighting measures ")
            + QStringLiteral("(other than T-8 replacements), lighting control measures, or non-lighting ")
            + QStringLiteral("measures, such as HID lighting, occupancy sensors, daylighting, AC&R, VSD, ")
            + QStringLiteral("refrigeration, etc.") + kCrLf + kCrLf + QStringLiteral("Do you wish to continue?"));
    return true;
}

// Brings a new type-specific row into the project store and reloads the
// project by its ID. False, with the working project untouched and the
// user told, when the project could not be saved.
bool SaveAndReloadProject(qint16 projectID)
{
    // The save must come first: the reload replaces the working data with what is stored, so a row
    // not yet saved would be lost.
    if (!SaveProjectOrReport())
        return false;
    // Cleared and loaded together: a load that fails leaves the open project as it was.
    const std::optional<ado::DbError> error = WriteInOneTransaction([projectID] {
        ClearWorkingDatabase();
        LoadStoredProjectByID(projectID);
    });
    if (error) {
        Warn(QStringLiteral("The project could not be reloaded from the project file; it stays open as it was.") + kCrLf
             + kCrLf + error->Description());
        return false;
    }
    return true;
}

} // namespace

QString GetUtilityWebAddress(const QString& utilityName)
{
    // Looks the address up by its code among the measure page's messages, so addresses are changed
    // there and not in this code.
    const auto address = [](const char* code) { return GetFormMessage(kMeasurePage, QLatin1String(code)).trimmed(); };
    if (utilityName == QLatin1String("Halvor"))
        return ProgramYear > 2002 ? address("WebHalvorProgram") : address("WebHalvorHome");
    // From 2003 the programme's path is added to the same stored home address, which must
    // therefore not end in a slash.
    if (utilityName == QLatin1String("Norvale"))
        return ProgramYear > 2002 ? address("WebNorvaleHome") + QStringLiteral("/vorn") : address("WebNorvaleHome");
    if (utilityName == QLatin1String("Kestin"))
        return address("WebKestinHome");
    return QString();
}

// The order matters: up to the save a return leaves the entries unsaved by this function, while
// after it the common data stays stored even if the wizard does not open.
void EnterMeasureDetails(frmMeasureData1* page)
{
    auto* name = Child<QLineEdit>(page, "txtName");
    auto* approach = Child<QComboBox>(page, "cmbApproach");
    auto* method = Child<QComboBox>(page, "cmbCalcMethod");
    auto* cost = Child<QLineEdit>(page, "txtCost");
    auto* type = Child<QComboBox>(page, "cmbMeasureType");

    // A missing box is treated like an empty one.
    if (!name || name->text().trimmed().isEmpty()) {
        Warn(QStringLiteral("Please give this measure a name."));
        return;
    }
    // The approach is required in 2001 only.
    if (ProgramYear == 2001 && ListText(approach).isEmpty()) {
        Warn(QStringLiteral("Invalid Approach."));
        return;
    }
    if (ListText(method).isEmpty()) {
        Warn(QStringLiteral("Invalid Calulation Method."));
        return;
    }
    // Written as a negated comparison so that a value that is not a number is refused together
    // with zero and negative costs.
    if (!(SafeCDbl(cost ? cost->text() : QString()) > 0)) {
        Warn(QStringLiteral("The cost of this measure is required."));
        if (cost)
            cost->setFocus();
        return;
    }
    const qint16 measureType = GetMeasureTypeIDByName(type ? type->currentText() : QString());
    const qint16 calcMethod = GetCalcMethodCode(ListText(method));
    // The boiler's meter is settled before the save, so declining here stores nothing.
    if (measureType == 4) {
        if (!HasMeter(page))
            return;
        if (!page->ConfirmBoilerMeter())
            return;
    }

    // The save gives a measure whose type or method changed the pages of its new wizard to fill in.
    const qint16 measureID = page->MeasureIDAt(page->CurrentMeasure());
    if (!page->SaveMeasureData())
        return;
    SaveFormCenter(page, false);

    // Asked after the save: a No keeps the measure as entered and only stops the way into its
    // wizard.
    if (!EligibilityQuestions(page, measureType))
        return;
    if (!LightingQuestion(measureType))
        return;
    // A position below 1 means that no measure or site is current, and the wizard needs the IDs of
    // both.
    if (page->CurrentMeasure() < 1 || page->CurrentSite() < 1) {
        Warn(QStringLiteral("Please enter all data before editing measure."));
        return;
    }

    const MeasureRoute route = LookupMeasureRoute(measureType, calcMethod, ProgramYear);
    if (route.kind == MeasureRoute::Refusal) {
        MsgBox(route.refusal, vbOKOnly, kAppTitle);
        return;
    }
    // Reached for methods 1 and 2 with a type outside 0..12; the page simply stays, without a
    // message.
    if (route.kind == MeasureRoute::NoRoute)
        return;
    // Measure types whose pages are not part of this program yet stay on the
    // measure page, with the common data saved.
    if (!IsPageRegistered(route.firstSheet)) {
        MsgBox(QStringLiteral("The pages of the measure type ") + GetMeasureTypeName(measureType).trimmed()
                   + QStringLiteral(" (") + GetCalcMethodName(calcMethod)
                   + QStringLiteral(") are not available yet in this version of the program."),
               vbInformation | vbOKOnly, kAppTitle);
        return;
    }

    // Stays -1 when the row existed already, which skips the save and reload below.
    qint16 created = -1;
    try {
        // The row is made only after the route and the page's registration are known, so a measure
        // without a usable wizard gets no row.
        created = RunEnsureOperation(route, measureID);
    } catch (const ado::DbError& e) {
        Warn(QStringLiteral("The details of this measure could not be prepared in the project file:") + kCrLf
             + e.Description());
        return;
    }
    // Only a newly made row calls for the reload. If that fails, the wizard is not opened, as the
    // user has already been told why.
    if (created != -1 && !SaveAndReloadProject(page->ProjectID()))
        return;

    // The sheet receives IDs, not list positions; the measure's ID is the one read before the
    // save.
    HandOverTo(page, route.firstSheet,
               MeasureContext{page->ProjectID(), page->SponsorID(), page->SiteIDAt(page->CurrentSite()), measureID});
}
