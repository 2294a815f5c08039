#pragma once
// The boiler rating functions of the 2003 boiler wizard: the rating rules it
// shares with the submittal report (incentives/BoilerRules.h), the efficiency
// check of an efficiency box and the Title 24 note.

#include "incentives/BoilerRules.h"

#include <QString>

class QLineEdit;

// The check of an efficiency box when the focus leaves it: a value other
// than 0 outside 1 to 100 puts the focus back into the box, then says so.
// The text stays as typed.
void CheckEfficiencyPercent(QLineEdit* box, const QString& fieldName);

// The note beside the existing efficiency: "Savings will be based on Title
// 24 standards (75%)".
QString Title24NoteCaption(double standardEfficiency);
// Whether that note shows beside an existing efficiency: when the text is a
// number whose whole-number value (halves to even) is below the standard.
bool Title24NoteVisible(const QString& existingEfficiencyText, double standardEfficiency);
