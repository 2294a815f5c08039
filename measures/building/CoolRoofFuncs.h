#pragma once
// The cool-roof savings model: a regression in the roof's R-value, solar
// reflectance and infrared emittance, evaluated in the climate of the
// building's weather zone, gives the annual cooling and heating load per
// square foot of roof for the existing and the proposed surface; the
// measure's air conditioner and heating system turn them into kWh and therms.
// Also the measure's inputs, as stored in its CoolRoofMeasure row.

#include "VornEngineRecords.h"

#include <QString>

// The inputs of one cool-roof measure, the fields of its CoolRoofMeasure row.
struct CoolRoofInputs {
    qint16 City = 0;                   // WeatherZone.ID; 0 none chosen
    double RValue = 0;                 // roof insulation, h ft2 F/Btu
    double SolarReflectanceEx = 0;     // percent
    double SolarReflectancePr = 0;     // percent
    double InfraredEmittanceEx = 0;    // percent
    double InfraredEmittancePr = 0;    // percent
    qint16 AirCondEfficiencyUnits = 0; // 1 COP, 2 EER, 3 SEER, 4 kW/Ton; 0 none chosen
    double AirCondEfficiency = 0;
    qint16 HeatingSystemEfficiencySource = 0; // 1 Electricity, 2 Fuel; 0 none chosen
    double HeatingSystemEfficiency = 0;       // percent
    qint32 BldgSize = 0;                      // roof area, ft2
};

// The climate table has a row for each of the weather stations 0 to 15.
constexpr int kCoolRoofZoneCount = 16;
// Six regressions of four cubic terms each.
constexpr int kCoolRoofCoefficientRows = 24;

struct CoolRoofZone {
    double heating; // heating value, used for the heating load
    double cooling; // cooling value and
    double solar;   // solar value, used (as a product) for the cooling load
};
struct CoolRoofCoefficient {
    double A, B, C, D; // A + B R + C R^2 + D R^3
};

// The two constant tables, rows 1-based as the model names them (index 0 unused).
extern CoolRoofZone CoolRoofZones[kCoolRoofZoneCount + 1];
extern CoolRoofCoefficient CoolRoofCoefficients[kCoolRoofCoefficientRows + 1];

// Fills the two tables with the model's values.
void InitCoolRoofCoefficients();

// Regression k (1 to 6) at roof R-value R, solar reflectance SR and infrared
// emittance IE (both percent): c1 + c2 SR + c3 SR^2 + c4 IE, each term a
// cubic in R. 0 for a k outside 1 to 6.
double EvalCoolRoofModel(double R, double SR, double IE, qint16 k);

// What a calculation came to.
enum class CoolRoofOutcome {
    Computed,       // the record holds the model's figures
    UnusableInputs, // an input the model needs is 0 or below: every figure 0
    NoClimate,      // usable inputs, but the city has no row of the climate table: every figure 0
};

// Turns one measure's inputs into baseline and proposed kWh and therms (no
// demand, no hours); writes every field of results. The city's weather zone
// comes from WeatherZone on WorkingConnection.
CoolRoofOutcome CalcCoolRoofSavings(const CoolRoofInputs& inputs, CALC_RESULTS& results);

// The inputs the model cannot do without that are 0 or below, by their
// captions on the input sheet, comma-separated; empty when all are usable.
QString CoolRoofMissingInputs(const CoolRoofInputs& inputs);

// Fills inputs from the measure's CoolRoofMeasure row of the working
// database; without a row the record stays as passed.
void LoadCoolRoofInputs(qint16 measureID, CoolRoofInputs& inputs);
// Writes inputs into the measure's row, adding it when there is none.
// Touches nothing else. Database errors pass on to the caller.
void SaveCoolRoofInputs(qint16 measureID, const CoolRoofInputs& inputs);
