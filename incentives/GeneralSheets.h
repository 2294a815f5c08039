#pragma once
// What the three sheets of the general measure wizard share: their header
// and the way from one sheet to the next.

#include <QString>

class Page;

// The header of sheet n of a general measure: "Engineering Calculations -"
// and the measure type's name (the method's name alone when the type has no
// row), and "Sheet n of" the sheet count of the measure's type.
void SetGeneralSheetHeader(Page* page, qint16 measureID, int sheet);

// OK of sheets 1 and 2: shows the next sheet, pushes this one on the
// navigation stack, hides it and displays the next sheet for the measure.
void OpenNextGeneralSheet(Page* page, const QString& nextSheet, qint16 iProjID, qint16 iSponID, qint16 iSiteID,
                          qint16 iMeasID);

// The general measure's end use description; "0" when the end use has no row.
QString GeneralEndUseDescription(qint16 endUseID);
