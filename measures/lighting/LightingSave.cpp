// The saves of the lighting pages with their messages and missing-data marks.
#include "measures/lighting/LightingSave.h"

#include "data/DatabaseFuncs.h"
#include "data/SavingsNotes.h"
#include "shell/Page.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ado/Ado.h"

// Wraps the lighting pages' database work so that a database failure comes back as false. An
// equipment save first writes its rows in one transaction and, once that has succeeded, sets the
// page's missing-data mark. A savings calculation comes in as a callback and runs under a handler
// that picks the place for the report.
bool SaveEquipmentSheet(Page* page, qint16 measureID, qint16 side, const LightingLineItems& items,
                        const LightingCustomFixtures& fixtures, bool controls)
{
    const bool saved = SaveInOneTransaction(kLineItemsSaved, [&] {
        if (controls)
            SaveControlEquipment(measureID, items, fixtures);
        else
            SaveRetrofitSide(measureID, side, items, fixtures);
    });
    if (!saved)
        return false;
    // Takes the measure ID, not items: it judges the stored rows and so must follow the save.
    const bool incomplete = controls ? !ControlEquipmentComplete(measureID) : !RetrofitEquipmentComplete(measureID);
    const bool missing = !GetMissingRequiredFields(page).isEmpty() || incomplete;
    UpdateMissingData(page->FormName(), measureID, 5, missing);
    return true;
}

bool ComputeSavingsOrReport(qint16 measureID, bool unseen, const std::function<void()>& compute)
{
    // Only ado::DbError is caught; another exception passes on to the caller.
    try {
        compute();
        return true;
    } catch (const ado::DbError& e) {
        if (unseen)
            NoteSavingsNotComputed(measureID, QStringLiteral("the line items could not be read: ") + e.Description());
        else
            Warn(QStringLiteral("The savings of this measure could not be calculated; the stored savings are "
                                "unchanged.\r\n\r\n")
                 + e.Description());
        return false;
    }
}
