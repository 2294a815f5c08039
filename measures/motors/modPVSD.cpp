/*
 * Works out demand and energy for motors moved to a variable-speed drive, and maps strategy list
 * positions to stored strategy and curve numbers. FillPVSDSavings runs the same bin loop twice,
 * once per side, and scales the results by quantity afterwards. The functions share no state, so a
 * caller looks up the drive curve number, fetches the curves and passes them in.
 */
#include "measures/motors/modPVSD.h"

#include "VornEngineRecords.h"

#include <QStringList>

namespace {

constexpr qint16 kNoStrategy = 1;
constexpr qint16 kFirstStrategy = 2;
constexpr qint16 kPumpThrottleStrategy = 4;
constexpr qint16 kPumpDriveCurve = 8;
constexpr qint16 kDirectDriveCurve = 9;
constexpr qint16 kFanDriveCurve = 10;

// One side: the highest bin kW among bins that have time, and the energy.
void SideTotals(float kW, float annualHours, const SpeedProfile& curve, const SpeedProfile& profile, double& peak,
                double& energy)
{
    peak = 0;
    energy = 0;
    // Bins are counted from 1, so element 0 of a curve or profile is not read.
    for (int i = 1; i <= 20; ++i) {
        const float binKW = static_cast<float>(static_cast<double>(kW) * static_cast<double>(curve[i]));
        const float binHours =
            static_cast<float>(static_cast<double>(profile[i]) / 100.0 * static_cast<double>(annualHours));
        // A bin without time must not set the peak, however high its power. With 10 kW, a curve
        // value of 0.5, a profile value of 25 and 4000 annual hours, the bin has 5 kW for 1000
        // hours and adds 5000 kWh.
        if (binHours > 0) {
            if (static_cast<float>(peak) < binKW)
                peak = binKW;
            energy += static_cast<double>(binKW) * static_cast<double>(binHours);
        }
    }
}

} // namespace

QStringList PVSDStrategyNames()
{
    return {QStringLiteral("Direct Drive (mixer, conveyor) to VSD"),
            QStringLiteral("Pos Disp Pump with Bypass or No Control to VSD"),
            QStringLiteral("Centrifugal Pump with throtle valve to VSD"),
            QStringLiteral("Fan with Bypass or No Control to VSD"),
            QStringLiteral("Fan with Outlet Dampers to VSD"),
            QStringLiteral("Fan with Inlet Guide Vanes to VSD")};
}

qint16 PVSDStrategyFromListIndex(int listIndex)
{
    // Position 2, the throttled centrifugal pump, becomes 4, which is kPumpThrottleStrategy.
    // Reordering the names in PVSDStrategyNames would therefore change what stored numbers mean.
    return listIndex < 0 ? kNoStrategy : static_cast<qint16>(listIndex + kFirstStrategy);
}

int PVSDListIndexFromStrategy(qint16 strategy)
{
    // A stored 1 (none chosen) shows no selection either.
    return strategy >= kFirstStrategy ? strategy - kFirstStrategy : -1;
}

bool PVSDStrategyHasNoLowSpeeds(int listIndex)
{
    return listIndex == 1 || listIndex == 2;
}

qint16 PVSDDriveCurve(qint16 strategy)
{
    if (strategy == kPumpThrottleStrategy)
        return kPumpDriveCurve;
    // The throttle strategy is already handled, so what remains is 3 or less, or 5 and above.
    return strategy < kPumpThrottleStrategy ? kDirectDriveCurve : kFanDriveCurve;
}

void FillPVSDSavings(float kW, qint16 quantity, float annualHours, const SpeedProfile& existingCurve,
                     const SpeedProfile& existingProfile, const SpeedProfile& driveCurve,
                     const SpeedProfile& driveProfile, CALC_RESULTS& savings)
{
    savings = CALC_RESULTS{};
    savings.dBaselineHourMod = static_cast<double>(annualHours);
    savings.dProposedHourMod = static_cast<double>(annualHours);
    SideTotals(kW, annualHours, existingCurve, existingProfile, savings.dBaselineKW, savings.dBaselineKWH);
    SideTotals(kW, annualHours, driveCurve, driveProfile, savings.dProposedKW, savings.dProposedKWH);
    const double q = quantity;
    savings.dBaselineKW *= q;
    savings.dBaselineKWH *= q;
    savings.dProposedKW *= q;
    savings.dProposedKWH *= q;
}
