#pragma once
// The motor model and the motor records.
//
// The model turns one motor's nameplate and one set of field measurements
// into its load (fraction of rated horsepower), the shaft horsepower the
// driven load takes (BHP) and the electrical input (kW), for the measured
// (existing) motor itself or for a proposed motor driving the same load; it
// turns a duty schedule into annual hours and fills the savings record of a
// high-efficiency motor measure. The record functions move the motor rows
// (MotorDetails, MotorFieldMeasurement, OperatingPercentages) and the drive
// curves (PVSDEfficiency) between memory and the working database.
//
// Efficiencies and power factors are percentages (86.7, not 0.867). Every
// query runs on WorkingConnection with bound values.

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>

struct CALC_RESULTS;

// One motor's nameplate (a MotorDetails row).
struct MotorNameplate {
    qint16 Rewound = 0; // 1 rewound, 0 not
    float HP = 0;
    float RPM = 0; // full-load speed
    float ServiceFactor = 0;
    float Volts = 0;
    float Amps = 0;
    float PowerFactor = 0; // full-load, percent
    float Efficiency = 0;  // full-load, percent
    QString EffLetterCode;
    QString Manufacturer;
    QString ModelNum;
    QString SerialNum;
    qint16 NEMAClass = 0; // 0 design A, 1 design B
    qint16 Enclosure = 0; // 0 ODP, 1 TEFC/TXPL
    QString Frame;
};

// One field measurement of the existing motor (a MotorFieldMeasurement row);
// 0 means "not measured".
struct MotorMeasurement {
    QString CurDate;
    QString CurTime;
    qint16 NormalLoad = 0; // 0 No, 1 Yes
    float KW = 0;
    float PowerFactor = 0; // percent
    float VoltsAB = 0;
    float VoltsBC = 0;
    float VoltsCA = 0;
    float AmpsA = 0;
    float AmpsB = 0;
    float AmpsC = 0;
};

// What the model gives for one motor.
struct MotorLoadResult {
    float Load = 0; // fraction of rated horsepower
    float BHP = 0;
    float KW = 0;
};

// A duty schedule and the annual hours computed from it.
struct MotorHours {
    float DutyCycle = 0; // fraction 0 to 1
    float HoursPerDay = 0;
    float DaysPerWeek = 0;
    float WeeksPerYear = 0;
    float Hours = 0;
};

// CoeffA, CoeffB, CoeffC of a MotorCoefficients row in elements 1 to 3.
using MotorCurve = std::array<float, 4>;
// A speed-bin profile: element i (1 to 20) belongs to 5 x i percent of full speed.
using SpeedProfile = std::array<float, 21>;

// Curve types of MotorCoefficients.
enum MotorCurveType : qint16 {
    kCurveBelowEPACT = 0, // part-load efficiency of motors under the EPACT minimum
    kCurveAtEPACT = 1,    // part-load efficiency of motors at or above it
    kCurvePowerFactor = 2,
};

// ---------------------------------------------------------------- reference lookups
// The EPACT minimum full-load efficiency of that size, enclosure and speed;
// -1 when EPACTEfficiency has no such row. Database errors reach the caller.
float GetEPACTEfficiency(float HP, qint16 Enclosure, float RPM);
// Elements 1 to 3 of curve take the row's coefficients; without a row the
// curve is left as it was. Database errors reach the caller.
void GetMotorCoefficients(float HP, qint16 Enclosure, float RPM, qint16 CoeffType, MotorCurve& curve);
// True when MotorCoefficients, and EPACTEfficiency, both know the size, the
// speed class of the full-load RPM and the enclosure. A motor without an
// EPACT minimum cannot be computed, as one without curves cannot.
bool HasMotorReferenceData(float HP, qint16 Enclosure, float RPM);
// What the reference tables lack for a motor of that size, enclosure and
// full-load speed, in plain words ("the motor efficiency table has no federal
// (EPACT) minimum full-load efficiency for a 250 HP, ODP, 1800 RPM motor");
// empty when they hold its EPACT minimum and its part-load curves, or when
// the size or speed is not given yet.
QString MotorReferenceGap(float HP, qint16 Enclosure, float RPM);
// Why the stored results of a motor (its MotorDetails row detailID) give no
// kW that a measure's savings can be computed from; empty when its kW is
// above 0. measuredID is the row of the measured motor whose size, speed and
// enclosure choose the reference rows; whose names the motor in the text
// ("the existing motor").
QString MotorNotComputedReason(qint16 detailID, qint16 measuredID, const QString& whose);

// ---------------------------------------------------------------- the model
double EvalMotorCurve(const MotorCurve& curve, double load);
double EstimateLoadFromKW(double HP, double efficiency, double kW);
double EstimateLoadFromVoltsAmps(const MotorNameplate& nameplate, const MotorMeasurement& measurement);
double CalcKWFromVoltsAmps(const MotorMeasurement& measurement, double powerFactor);
// The load iteration, count passes: efficiency at load from the curve, the
// BHP it gives for kW, the load from that BHP (a BHP of 0 keeps the load).
void IterateMotorLoad(qint16 count, float ratedEfficiency, float kW, float HP, const MotorCurve& curve,
                      float& effAtLoad, float& bhp, float& load);
bool IsMotorDataComplete(const MotorNameplate& nameplate);
bool IsMeasurementComplete(const MotorMeasurement& measurement);

// The load computation of target, a motor driving the load measured on the
// existing motor measured. isExistingMotor: target is that motor itself.
// Incomplete data, a missing reference row and any arithmetic failure give
// Load 0, BHP 0, KW 0.
void CalcMotorLoad(const MotorNameplate& target, const MotorNameplate& measured, const MotorMeasurement& measurement,
                   bool isExistingMotor, MotorLoadResult& result);
void CalcLoadFromMeasuredKW(const MotorNameplate& target, const MotorNameplate& measured, float kW,
                            bool isExistingMotor, MotorLoadResult& result);
void CalcLoadFromVoltsAmps(const MotorNameplate& target, const MotorNameplate& measured,
                           const MotorMeasurement& measurement, bool isExistingMotor, MotorLoadResult& result);

// Hours = hours a day x days a week x weeks a year x duty x 8760 / 8736;
// above 8760 the user is warned ("Please check input!") and the value stands.
void CalcOperatingHours(MotorHours& hours);

// The savings record of a high-efficiency motor measure: kW and kWh of each
// side times its quantity, annual hours in the full-load-hours fields.
void FillMotorSavings(const MotorLoadResult& existing, qint16 existingQuantity, const MotorHours& existingHours,
                      const MotorLoadResult& proposed, qint16 proposedQuantity, const MotorHours& proposedHours,
                      CALC_RESULTS& savings);

// ---------------------------------------------------------------- motor records
// Loaders leave the record as it was when there is no row (a profile becomes
// all 0). Texts are read trimmed; a Null number reads as 0.
void LoadMotorDetails(MotorNameplate& nameplate, qint16 ID);
void LoadMotorFieldMeasurement(MotorMeasurement& measurement, qint16 ID);
// Also computes Hours (which may warn).
void LoadMotorHours(MotorHours& hours, qint16 ID);
void LoadMotorResults(MotorLoadResult& result, qint16 ID);
void LoadOperatingPercentages(SpeedProfile& profile, qint16 ID);
void LoadPVSDEfficiency(SpeedProfile& profile, qint16 strategy);

// Writers update the row with that ID or add it; texts are stored as typed,
// or one blank when empty. SaveMotorHours adds no row. Errors reach the caller.
void SaveMotorDetails(const MotorNameplate& nameplate, qint16 ID);
void SaveMotorFieldMeasurement(const MotorMeasurement& measurement, qint16 ID);
void SaveMotorHours(const MotorHours& hours, qint16 ID);
void SaveMotorResults(const MotorLoadResult& result, qint16 ID);
void SaveOperatingPercentages(const SpeedProfile& profile, qint16 ID);

// Updates the row of that ID (column names are the program's own) or adds it.
void SaveMotorRow(const QString& table, qint16 ID, const QStringList& columns, const QVariantList& values);

// True when the motor table (MotorMeasure, PVSDMeasure, MotorDetails,
// OperatingPercentages, PVSDEfficiency: the program's own names) has a row
// whose keyColumn is key. Database errors reach the caller.
bool MotorRecordExists(const QString& table, const QString& keyColumn, qint16 key);

// The column of element i (1 to 20) of a speed-bin profile: "5" ... "100".
QString SpeedBinColumn(int element);
