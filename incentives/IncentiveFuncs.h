#pragma once
// Incentive rates of a measure: dollars per kWh or per therm a year by the
// measure's end use, approach and the project's customer size, and the
// demand rate in dollars per kW. The rates are the reference rows of
// EndUseType in the working database, read afresh at every call.

#include "ado/Ado.h"
#include "incentives/StageFigures.h"

#include <QString>

#include <functional>

// A rate that cannot be read: the table of rates, EndUseType, or the rate's
// column is missing, or the rate holds something that is no number. Passed to
// the caller as a database error is, whose message says in the user's words
// what is wrong. An end use without its row, or a rate left empty (Null), is
// no such error: its rate is 0.
class RateNotReadError : public ado::DbError {
public:
    explicit RateNotReadError(const QString& message);
};

// The energy-rate column of a measure: "Incentive", "IncentiveCalc",
// "IncentiveL" or "IncentiveCalcL" ("Calc" for ApproachID 1, "L" when
// ProjectType is 2). Always one of those four names.
QString GetIncentiveRateColumn(qint16 MeasID);

// The rate lookups below pass a rate that cannot be read to the caller as a
// RateNotReadError, and a failing query as the database's error: a measure is
// never priced at $0 because its rate could not be read.

// The measure's energy rate; a general measure's by its own end use.
// 0 when the end use has no rate.
double GetMeasureIncentiveRate(qint16 MeasID);

// The "Incentive" column of a measure type's end use, whatever the approach
// and customer size; 0 when none.
double GetMeasureTypeIncentiveRate(qint16 MeasureTypeID);

// The demand rate of an end use for a customer size class (0 stands for
// ProjectType); 0 when the class is not 1 or 2 or the end use has no row.
double GetDemandIncentiveRate(qint16 EndUseID, qint32 ProgramSize);

// A rate column of the end use's EndUseType row; 0 when the end use has no
// row or the rate is empty. column must be one of the six rate columns; any
// other name reads as 0 and is never put into SQL, and a rate column the
// table lacks is never put into SQL either (RateNotReadError).
double ReadEndUseRate(const QString& column, qint16 endUseID);

// Runs a rate lookup for a results sheet that prices a measure's savings
// with it: empty when the rate was read into rate; else, with rate 0, why it
// could not be, in the words of a sheet's message (RateNotReadReason).
QString ReadRate(const std::function<double()>& lookup, double& rate);

// ---------------------------------------------------------------- project totals
// Project figures computed afresh from the working database at every call;
// nothing is stored. "The project's measures" are the Measure rows linked to
// the project by ProjectMeasure. Null or missing values count as 0. A sum
// of dollar amounts (incentives, costs, demand and first-year incentives)
// adds each amount to the cent, as the pages and reports show it, so that
// every total and every figure computed from one is the sum of the lines
// shown.

// Whether the project's utility (its short name, compared exactly) is one
// whose peak bonus is limited to 20 % of the energy incentive: "Halvor" or
// "Norvale". False for a missing or unnamed utility.
bool HasPeakLimitUtility(qint16 ProjID);

double GetProjectIncentiveTotal(qint16 ProjID); // sum of Measure.Incentive
double GetProjectCost(qint16 ProjID);           // sum of Measure.Cost (the capital cost)
double GetProjectSavedKWh(qint16 ProjID);
double GetProjectSavedTherm(qint16 ProjID);
// Measure.Cost of a measure linked to a project; 0 when none.
double GetMeasureCost(qint16 MeasID);
// MeasureDemand.Incentive of a measure; 0 when none.
double GetMeasureDemandIncentive(qint16 MeasID);

// 2001 energy savings incentive; with the cap it is kept within 70 % of the
// capital cost less the capped peak bonus and the customer bonus (never
// below 0). 0 in other programme years.
double GetFullPreBonus(qint16 ProjID, bool ApplyCap);
// 2001 peak bonus: the measures' demand incentives; with the cap, limited to
// 20 % of the uncapped energy incentive for the utilities "Halvor" and
// "Norvale". 0 in other programme years.
double GetPeakBonus(qint16 ProjID, bool ApplyCap);
// 2001 small-customer bonus: for each first-time-participant customer of the
// project, the incentive of the measured-approach measures at that
// customer's project sites, at most 2000 each. 0 in other programme years.
double GetCustBonus(qint16 ProjID);
double GetBonusTotal(qint16 ProjID, bool ApplyCap);
// Energy incentive plus the year's bonus (peak and customer bonus in 2001,
// the measured-savings adder otherwise).
double GetFullWithBonus(qint16 ProjID, bool ApplyCap);
// First-year incentive total; capped as GetFullPreBonus in 2001. Outside
// 2001 the total with the cap, 0 without it.
double GetY1FullPreBonus(qint16 ProjID, bool ApplyCap);
// 10 % of the incentive of the measured-approach (ApproachID 2) measures.
double GetMeasuredAdder(qint16 ProjID);
// Project incentive total, plus the adder when the project's approach is 2.
double GetIncentWithAdder(qint16 ProjID);

// kWh savings that count as lighting for the comprehensive rule: the
// lighting retrofits (type 1); from 2003 only those whose line item 1 lamp
// pair is a ComprehensiveLightingTest row (once per matching row).
double GetLightingSavings(qint16 ProjID);
// kWh savings of the other measure types; from 2003 also the lighting
// retrofits that fail the lamp-pair test.
double GetNonLightingSavings(qint16 ProjID);
// True when the lighting savings exceed four times the other savings.
bool FailsComprehensiveLighting(qint16 ProjID);
// (lighting - 4 x other savings rounded to whole kWh) x the lighting rate,
// when positive; else 0.
double GetComprehensiveAdjustment(qint16 ProjID);
double GetCapitalCostCap(qint16 ProjID); // 50 % of the capital cost
// The incentive (less the comprehensive adjustment when the rule fails)
// above the capital-cost cap; 0 when within it.
double GetCapitalCostAdjustment(qint16 ProjID);
double GetAdjustmentTotal(qint16 ProjID);
// Project incentive total less the capital-cost and comprehensive adjustments.
double GetAdjustedTotal(qint16 ProjID);

// First-year earned incentive: each measure's actual kWh up to 110 % of its
// estimated kWh, at its estimated dollars per kWh.
double GetY1EarnedIncentive(qint16 ProjID);
double GetY1ContingencyAdjustment(qint16 ProjID);
double GetY1CapitalCostAdjustment(qint16 ProjID);
// 2001: the amount the cap removes from the first-year total (0 or
// negative); other years: GetAdjustmentTotal.
double GetY1AdjustmentTotal(qint16 ProjID);

// ---------------------------------------------------------------- stage statements
// The incentive lines of a stage as its incentive page shows them and its
// printed summary prints them: each line rounded to the cent, the total the
// sum of the lines as shown, so that the lines add up to the cent and the
// page, the hub, the stored stage row and the report agree.
struct IncentiveStatement {
    // The measures' incentives before any adjustment (estimated at the
    // installation stage, first-year at the operating stage).
    double incentive = 0;
    // 2001: the 70 % limit's adjustment of the energy incentive, zero or
    // negative; it is added.
    double limitAdjustment = 0;
    // 2001 installation: the peak demand reduction and small customer incentives.
    double peakBonus = 0;
    double customerBonus = 0;
    // From 2002, deducted: comprehensive lighting, the first year's
    // measured-savings contingency and the capital cost adjustments.
    double comprehensive = 0;
    double contingency = 0;
    double capitalCost = 0;
    // True when a deduction was cut to what was left before it: an incentive
    // payment is never below zero.
    bool limited = false;
    // The three deductions together.
    double Deductions() const;
    // The stage's incentive: the incentive plus the 2001 adjustment and
    // bonuses, less the deductions.
    double Total() const;
};

// Whether a measure's first-year kWh savings count in the first-year tables:
// not while its proposed kWh or its actual kWh use is 0 (the first-year
// measure page computes no incentive for it then), so that the incentive
// page and the printed table both credit it with none.
bool FirstYearSavingsCount(double proposedKWh, double actualKWh);

// The installation stage (and the application's estimate): 2001 the energy
// incentive, its limit adjustment and the two bonuses; later years the
// energy incentive less the comprehensive lighting and capital cost
// adjustments.
IncentiveStatement GetInstallStatement(qint16 ProjID);
// The same of the installation's Totals row (GetInstallFigures) at hand.
IncentiveStatement GetInstallStatement(qint16 ProjID, const StageTotals& lines);
// The first-year stage: 2001 the first-year incentives and their limit
// adjustment; later years the first-year incentives less the comprehensive
// lighting, contingency and first-year capital cost adjustments.
IncentiveStatement GetY1Statement(qint16 ProjID);
// The same of the first year's Totals row (GetY1Figures) at hand.
IncentiveStatement GetY1Statement(qint16 ProjID, const StageTotals& year1);
