#include "incentives/SubmittalFuncs.h"

#include "data/GlobalVars.h"
#include "incentives/IncentiveFuncs.h"
#include "ui/MsgBox.h"

#include <QString>

namespace {

// Shows the rule that the project breaks; true when the user goes on.
bool ContinueDespite(const QString& rule)
{
    return MsgBox(rule + QStringLiteral("\r\n\r\nDo you want to continue?"), vbYesNo | vbInformation) == vbYes;
}

} // namespace

bool CheckSubmittalIncentiveLimits(qint16 ProjID, qint16 SubmittalLevel)
{
    Q_UNUSED(SubmittalLevel);
    // 2001: the uncapped energy incentive and the uncapped total with the
    // peak and customer bonuses. Other years: 0 and the measured-savings adder.
    const double energy = GetFullPreBonus(ProjID, false);
    const double withBonus = GetFullWithBonus(ProjID, false);

    // Capital cost: the 2001 total against 70 %; from 2002 the incentive
    // total with the measured-savings adder against 50 %.
    if (ProgramYear == 2001) {
        if (withBonus > 0.7 * GetProjectCost(ProjID)
            && !ContinueDespite(QStringLiteral("Total Energy Savings Incentive + Total Peak Demand Reduction Incentive "
                                               "+ Small Customer Incentive cannot exceed 70% of the capital costs.")))
            return false;
    } else if (GetProjectIncentiveTotal(ProjID) + withBonus > 0.5 * GetProjectCost(ProjID)
               && !ContinueDespite(QStringLiteral("Total Energy Savings Incentive + Total Peak Demand Reduction "
                                                  "Incentive + Small Customer Incentive cannot exceed 50% of the "
                                                  "capital costs."))) {
        return false;
    }

    if (GetCustBonus(ProjID) > energy
        && !ContinueDespite(QStringLiteral("Small Project Incentive cannot exceed Total Energy Savings Incentive")))
        return false;

    if (HasPeakLimitUtility(ProjID) && GetPeakBonus(ProjID, false) > 0.2 * energy
        && !ContinueDespite(QStringLiteral("Total Peak Demand Reduction Incentive cannot exceed 20% of the Total "
                                           "Energy Savings Incentive.")))
        return false;

    // A therm counts as 10 kWh; 5,000 kWh-equivalent is the minimum.
    if (GetProjectSavedKWh(ProjID) + 10 * GetProjectSavedTherm(ProjID) < 5000
        && !ContinueDespite(QStringLiteral("Project may not meet the minimum energy savings requirements.")))
        return false;

    return true;
}
