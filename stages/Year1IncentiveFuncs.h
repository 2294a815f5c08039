#pragma once
// The first-year incentive of a measure, scaled from its estimated incentive
// by its actual savings, and the project's 110 % notice: the revised project
// incentive is limited to 110 % of the application incentive stored with the
// project when its application was submitted.

#include <QList>

// What the first-year figures of one measure hold for its incentive.
struct ActualIncentiveFigures {
    double ActualKWh = 0;            // actual annual kWh use
    double ProposedKWh = 0;          // computed annual kWh use after the measure
    double EstimatedSavedKWh = 0;    // estimated annual kWh savings
    double ActualSavedKWh = 0;       // actual annual kWh savings
    double EstimatedIncentive = 0;   // estimated energy-savings incentive ($)
    qint32 UnitType = 0;             // 1 gas measure (savings in therms), 0 otherwise
};

// The actual incentive of a measure. An electric measure: 0 when its actual
// or proposed kWh use is 0; otherwise the estimated incentive times actual
// over estimated kWh savings when the estimate is above 0, else the
// estimated incentive. A gas measure is paid by therms, and its therm
// savings are carried into the first year unchanged, so it keeps its
// estimated incentive whatever its kWh figures are (its proposed kWh is 0).
double CalcActualIncentive(const ActualIncentiveFigures& r);

// The sum of CalcActualIncentive over the records, computed afresh.
double GetTotalActualIncentive(const QList<ActualIncentiveFigures>& records);

// Project.AppIncentive of the project in the working database; 0 when there
// is no such project or the value is not a number.
double GetApplicationIncentive(qint16 projectID);

// True when the total actual incentive plus one dollar is more than 110 %
// of the application incentive: the notice shows once the total comes
// within a dollar of the limit.
bool IsOverIncentiveCap(double totalActualIncentive, double applicationIncentive);
bool IsOverIncentiveCap(qint16 projectID, const QList<ActualIncentiveFigures>& records);
