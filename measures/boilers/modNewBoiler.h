#pragma once
// The therm calculation of a 2003 boiler measure, from its one BoilerDetail
// row (ID = the measure): process boiler replacement (application 1),
// process boiler economizer (2) and space-heating boiler replacement (3).

#include <QString>

// The values of the row the calculation reads; all 0 without a row.
struct NewBoilerInputs {
    qint16 application = 0;
    double outputE = 0;      // one existing boiler, Btu/h
    double totalOutputP = 0; // one proposed boiler's output times their number, Btu/h
    double effE = 0;         // fractions
    double effP = 0;
    double load = 0; // fraction
    qint16 hours = 0;
    qint16 enteringRise = 0; // flue gas temperatures less 60 F
    qint16 leavingRise = 0;
    double inputP = 0; // one proposed boiler's input, Btu/h
    qint16 outputTypeP = 0;
    qint16 buildingType = 0;
    qint32 buildingSize = 0;     // sq ft
    qint16 constructionYear = 0; // BoilerCorrectionFactor.ID
    qint16 setback = 0;
    qint16 occupancy = 0;
    qint16 zone = -1; // WeatherZone.ZoneID of the city; -1 when none
};

struct NewBoilerTherms {
    double baseline = 0;
    double proposed = 0;
    // The undersized-boiler warning of a space-heating boiler; empty when none.
    QString sizeWarning;
    // False when an input the application needs is missing or 0, or a
    // reference row is missing; then both figures are 0 and reason says which.
    bool computed = true;
    QString reason;
};

NewBoilerInputs ReadNewBoilerInputs(qint16 measureID);
NewBoilerTherms CalcNewBoilerTherms(const NewBoilerInputs& in);

// The combustion efficiency (percent) at a flue gas temperature rise,
// interpolated between the neighbouring CombustionEfficiency rows; a rise
// equal to a row's gives that row's value; 0 below the lowest rise and from
// the highest rise on.
double GetCombustionEfficiency(qint16 rise);
// The usage-rate column of a building type: "Office" (1, 5, 6), "Retail"
// (2, 4), "EducationalFacility" (3); empty for any other type.
QString GetBoilerRateColumn(qint16 buildingType);
// The BoilerUsageRate value of the type's column for the zone, occupancy and
// setback; -1 when there is no such row or column.
double GetBoilerUsageRate(qint16 buildingType, qint16 occupancy, qint16 zone, qint16 setback);
