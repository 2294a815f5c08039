#pragma once
// The saves of the lighting pages as the pages run them: the rows, then the
// measure's missing-data mark; a database failure is reported to the user
// (shell/PageSave.h) and leaves the stored line items as they were.

#include "measures/lighting/LightingLineItems.h"

#include <functional>

class Page;

// What a failed save of the line items names (shell/PageSave.h).
inline const QString kLineItemsSaved = QStringLiteral("The line items of this measure");

// The equipment sheets' save of the side they edit (the controls sheet:
// controls true, side 1). The page's name stays in the measure's missing
// list while a required field of the page is empty, and on the retrofit
// sheets also while a stored line item lacks either side's equipment, so
// that saving one side never marks the other one complete; on the controls
// sheet while a stored line item lacks its fixtures or hours, or an occupancy
// sensor a space type with a usage factor. False after the message when the
// database refused the save.
bool SaveEquipmentSheet(Page* page, qint16 measureID, qint16 side, const LightingLineItems& items,
                        const LightingCustomFixtures& fixtures, bool controls = false);

// Runs a savings summary's calculation. When the database fails it, the
// stored savings stay as they were and the failure is reported: in a message
// on the shown page, in the savings notes when the page runs unseen (the
// project recalculation). False after such a failure.
bool ComputeSavingsOrReport(qint16 measureID, bool unseen, const std::function<void()>& compute);
