#pragma once
// The boiler rating functions of the 2003 boiler wizard: the rating rules it
// shares with the submittal report (incentives/BoilerRules.h), the checks of
// its boxes, the Title 24 note, the second sheet of each application and the
// occupied hours of a building type.

#include "incentives/BoilerRules.h"

#include <QString>

class QLineEdit;

// The check of an efficiency box when the focus leaves it: a value other
// than 0 outside 1 to 100 puts the focus back into the box, then says so.
// The text stays as typed.
void CheckEfficiencyPercent(QLineEdit* box, const QString& fieldName);
// The common check of a whole-number box when the focus leaves it: above
// limit puts the focus back into the box and says so.
void CheckAtMost(QLineEdit* box, qint32 limit, const QString& message);

// The note beside the existing efficiency: "Savings will be based on Title
// 24 standards (75%)".
QString Title24NoteCaption(double standardEfficiency);
// Whether that note shows beside an existing efficiency: when the text is a
// number whose whole-number value (halves to even) is below the standard.
bool Title24NoteVisible(const QString& existingEfficiencyText, double standardEfficiency);

// The second sheet of an application code (1-3); empty for any other code.
QString NewBoilerSecondSheet(qint16 application);
// The occupied hours of a building type (1-6) and occupancy code (1-3); empty when none.
QString OccupiedHoursText(qint16 buildingType, qint16 occupancy);
