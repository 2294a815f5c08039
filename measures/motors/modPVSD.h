#pragma once
// The process variable-speed drive calculation: the demand and energy of a
// group of motors over twenty speed bins, once under the existing control
// and once with the drive, each with its own power curve and time profile.

#include "measures/motors/modMotorDetails.h"

struct CALC_RESULTS;

// Stored strategies (PVSDMeasure.Strategy) are the strategy list position
// plus 2; 1 means none chosen. The list's texts in order:
QStringList PVSDStrategyNames();
// The strategy of a list position (-1 for none: 1) and back (-1 for 1 or less).
qint16 PVSDStrategyFromListIndex(int listIndex);
int PVSDListIndexFromStrategy(qint16 strategy);
// The list positions whose first four speed boxes (20 % to 35 %) are 0 and
// disabled: the two pump strategies.
bool PVSDStrategyHasNoLowSpeeds(int listIndex);

// The PVSDEfficiency row of the drive for a stored strategy: 8 for the
// centrifugal pump, 9 below it (direct drive, positive-displacement pump,
// none chosen), 10 for the three fan strategies.
qint16 PVSDDriveCurve(qint16 strategy);

// Fills the savings record: each side's peak kW is the highest bin kW among
// the bins with time, its kWh the sum of bin kW x bin hours, both times the
// quantity; the annual hours go into the modulated-hours fields. kW is the
// input of one motor at its operating point, profiles are percent of time.
void FillPVSDSavings(float kW, qint16 quantity, float annualHours, const SpeedProfile& existingCurve,
                     const SpeedProfile& existingProfile, const SpeedProfile& driveCurve,
                     const SpeedProfile& driveProfile, CALC_RESULTS& savings);
