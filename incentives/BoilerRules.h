#pragma once
// The boiler rating rules of the 2003 boiler wizard and the submittal
// report: the Title 24 standard efficiency and the efficiency rating of a
// boiler by its output type and input rating, and the warning that a
// space-heating boiler is small for its building. The 2001/2002 boiler sheets
// use their own, older rules (BoilerEfficiencyRating and BoilerMinEfficiency
// of shell/Utils.h); the sheets' own checks are in measures/boilers/BoilerFuncs.h.

#include <QString>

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
