/*
 * Works out what each measure earns from its actual savings, sums it over a project and compares
 * the sum with the application incentive.
 */
#include "stages/Year1IncentiveFuncs.h"

#include "data/DatabaseFuncs.h"

double CalcActualIncentive(const ActualIncentiveFigures& r)
{
    if (r.UnitType == 1)
        return r.EstimatedIncentive;
    if (r.ActualKWh == 0 || r.ProposedKWh == 0)
        return 0;
    // An estimate of $500 for 10,000 kWh pays $400 when 8,000 kWh were saved. The test also keeps
    // a zero estimate out of the division.
    if (r.EstimatedSavedKWh > 0)
        return r.EstimatedIncentive * r.ActualSavedKWh / r.EstimatedSavedKWh;
    return r.EstimatedIncentive;
}

double GetTotalActualIncentive(const QList<ActualIncentiveFigures>& records)
{
    double total = 0;
    for (const ActualIncentiveFigures& r : records)
        total += CalcActualIncentive(r);
    return total;
}

double GetApplicationIncentive(qint16 projectID)
{
    return LookupDouble(QStringLiteral("AppIncentive"), QStringLiteral("Project"), QStringLiteral("ID = ?"), 0, nullptr,
                        {projectID});
}

bool IsOverIncentiveCap(double totalActualIncentive, double applicationIncentive)
{
    // For $1,000 the limit is $1,100: a total of $1,099.50 gives true, $1,098 gives false.
    return totalActualIncentive + 1 > 1.1 * applicationIncentive;
}

bool IsOverIncentiveCap(qint16 projectID, const QList<ActualIncentiveFigures>& records)
{
    return IsOverIncentiveCap(GetTotalActualIncentive(records), GetApplicationIncentive(projectID));
}
