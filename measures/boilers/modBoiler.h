#pragma once
// The boiler measure of programme years 2001 and 2002: its BoilerMeasure row
// (application, the existing and proposed boilers' BoilerDetail rows and the
// building description), the working record that the two equipment sheets
// share, how a BoilerDetail row fills the engine's BOILER_MODEL, and the
// firing-stage sums of a domestic-hot-water boiler.
//
// Everything here works on WorkingConnection and creates no rows; a missing
// row is no error: the parts of the record that belong to it stay as they are.

#include "VornEngineRecords.h"

#include <QString>

struct BoilerMeasureRec {
    qint16 Application = 0;    // 1 space heating, 2 domestic hot water, 0 not chosen
    qint16 BuildingDetail = 0; // read, never written back
    BOILER_MODEL Existing{};
    BOILER_MODEL Proposed{};
    // Index 1 the existing boiler, index 2 the proposed one (index 0 unused).
    QString Manufacturer[3];
    QString BrandName[3];
    QString ModelNum[3];
    QString SerialNum[3];
    double Temperature[3] = {0, 0, 0};
    double Pressure[3] = {0, 0, 0};
};

// The shared record of the two equipment sheets.
BoilerMeasureRec& SharedBoilerMeasure();

// The standard efficiency the engine compares with: 80 above 300,000 Btu/h
// rated input; otherwise 75 for steam (output type 1), else 80.
double BoilerStdEff(double ratedCap, qint32 outputType);

// Fills the model from the BoilerDetail row (type, output, the nine stage
// values and the standard efficiency); without a row the model is unchanged.
void LoadBoilerModel(qint16 boilerID, BOILER_MODEL& model);
// Reads the BoilerMeasure row and both boilers' rows into the record.
void LoadBoilerMeasure(qint16 measureID, BoilerMeasureRec& rec);
// Writes control and output type; from any sheet but 1 also the nine stage values.
void SaveBoilerModel(qint16 boilerID, const BOILER_MODEL& model, qint16 sheet);
// Writes the application and both boilers (texts with one trailing blank);
// sheet 1 leaves capacities, efficiencies and hours as stored.
void SaveBoilerMeasure(qint16 measureID, const BoilerMeasureRec& rec, qint16 sheet);

// The firing stages of a boiler by its control type: the rated stage for
// 1 "On/Off", rated and minimum for 2 "Hi/Low/Off", all three for
// 3 "Modulating", none for any other type.
// Fuel input over a year in therms (100,000 Btu each).
double BoilerInputTherms(const BOILER_MODEL& model);
// Hours a year over the boiler's stages.
double BoilerStageHours(const BOILER_MODEL& model);
// Output over a year in Btu (input times the stage's efficiency).
double BoilerOutputBtu(const BOILER_MODEL& model);
