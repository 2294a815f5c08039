#pragma once
// The boiler rating functions of the 2003 boiler wizard and the submittal
// report: the Title 24 standard efficiency and the efficiency rating of a
// boiler by its output type and input rating, the efficiency check of an
// efficiency box, and the warning that a space-heating boiler is small for
// its building. The 2001/2002 boiler sheets use their own, older rules
// (BoilerEfficiencyRating and BoilerMinEfficiency of shell/Utils.h).

#include <QString>

class QLineEdit;

// Output type 1 steam, 2 hot water; the input rating in Btu/h. The bands
// split at 300,000 and 2,500,000 Btu/h, each limit belonging to the band above.
// The standard efficiency in percent; 0 for any other output type.
double GetBoilerStdEfficiency(qint16 outputType, double inputBtu);
// "AFUE", "Thermal Efficiency" or "Combustion Efficiency"; empty for any other output type.
QString GetBoilerEffTypeName(qint16 outputType, double inputBtu);

// The undersized-boiler text for a total proposed output (Btu/h) and a
// building size (sq ft): empty unless both are above 0 and the output is
// below 10 Btu/h per square foot.
QString BoilerSizeWarningText(double totalOutputBtu, qint32 buildingSize);
// The warning for a 2003 space-heating boiler measure, from its BoilerDetail
// row; empty for another application or without a row.
QString GetBoilerSizeWarning(qint16 measureID);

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
