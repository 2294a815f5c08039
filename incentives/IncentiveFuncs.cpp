#include "incentives/IncentiveFuncs.h"

#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "incentives/GenMeasureFuncs.h"
#include "incentives/StageFigures.h"
#include "shell/Utils.h"

#include <QStringList>
#include <QVariantList>

#include <QVector>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The code a rate that cannot be read carries: SQLite's code of a generic error.
constexpr int kRateNotReadCode = 1;

const QString kIncentive = QStringLiteral("Incentive");
const QString kIncentiveCalc = QStringLiteral("IncentiveCalc");
const QString kIncentiveL = QStringLiteral("IncentiveL");
const QString kIncentiveCalcL = QStringLiteral("IncentiveCalcL");
const QString kDemandIncentive = QStringLiteral("DemandIncentive");
const QString kDemandIncentiveL = QStringLiteral("DemandIncentiveL");

bool IsRateColumn(const QString& column)
{
    static const QStringList known = {kIncentive,      kIncentiveCalc,   kIncentiveL,
                                      kIncentiveCalcL, kDemandIncentive, kDemandIncentiveL};
    return known.contains(column);
}

// Whether the working database has the table of rates, EndUseType (a table
// or a view of that name).
bool EndUseTypeExists()
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND name = 'EndUseType' "
                           "COLLATE NOCASE"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly);
    const bool found = !rs.Eof();
    rs.Close();
    return found;
}

// Whether the working database's EndUseType has that column.
bool EndUseTypeHasColumn(const QString& column)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT name FROM pragma_table_info('EndUseType')"), WorkingConnection);
    bool found = false;
    while (!rs.Eof() && !found) {
        found = SafeCStr(rs[0].Value()).compare(column, Qt::CaseInsensitive) == 0;
        rs.MoveNext();
    }
    rs.Close();
    return found;
}

// The first value of a query on the working database through SafeCDbl; 0
// without a row or for Null.
double QueryDouble(const QString& sql, const QVariantList& params)
{
    ado::Recordset rs;
    rs.Open(sql, WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, params);
    double value = 0;
    if (!rs.Eof())
        value = SafeCDbl(rs[0].Value());
    rs.Close();
    return value;
}

// The sum of the amounts a query gives, one a row, each as it is shown to
// the cent: a sum of dollar amounts is the sum of the amounts that the
// pages' and reports' lines show.
double SumShownAmounts(const QString& sql, const QVariantList& params)
{
    ado::Recordset rs;
    rs.Open(sql, WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, params);
    ShownTotal sum(kShowDollars);
    for (; !rs.Eof(); rs.MoveNext())
        sum.Add(SafeCDbl(rs[0].Value()));
    rs.Close();
    return sum.Sum();
}

// The query over the project's measures (alias m) of a column or of the sum
// of an expression, with an optional further condition.
QString ProjectMeasuresQuery(const QString& select, const QString& condition)
{
    QString sql = QStringLiteral("SELECT %1 FROM Measure m INNER JOIN ProjectMeasure pm ON pm.MeasureID = m.ID "
                                 "WHERE pm.ProjectID = ?")
                      .arg(select);
    if (!condition.isEmpty())
        sql += QStringLiteral(" AND ") + condition;
    return sql;
}

// Sum of an expression over the project's measures, with an optional
// further condition.
double SumProjectMeasures(const QString& expression, qint16 projID, const QString& condition = QString())
{
    return QueryDouble(ProjectMeasuresQuery(QStringLiteral("SUM(%1)").arg(expression), condition), {projID});
}

// Sum of a dollar column of the project's measures, each amount as shown.
double SumProjectAmounts(const QString& column, qint16 projID, const QString& condition = QString())
{
    return SumShownAmounts(ProjectMeasuresQuery(column, condition), {projID});
}

// The 2001 limit of the energy incentive: 70 % of the capital cost less the
// capped peak bonus and the customer bonus, never below 0.
double Cap2001Limit(qint16 projID)
{
    const double limit = 0.7 * GetProjectCost(projID) - (GetPeakBonus(projID, true) + GetCustBonus(projID));
    return limit < 0 ? 0 : limit;
}

// The first-year incentives: the Totals row of the first year's lines.
double SumYear1Incentive(qint16 projID)
{
    return GetY1Figures(projID).totals.incentive;
}

// GetY1FullPreBonus of a first-year incentive total.
double Y1FullPreBonusOf(qint16 projID, double total, bool applyCap)
{
    if (ProgramYear == 2001)
        return applyCap ? std::min(total, Cap2001Limit(projID)) : total;
    return applyCap ? total : 0;
}

// The contingency adjustment of the first year's Totals row: the first-year
// total (capped in 2001) less the incentive earned. The comprehensive
// lighting adjustment, deducted from both, drops out.
double Y1ContingencyOf(qint16 projID, const StageTotals& year1)
{
    return Y1FullPreBonusOf(projID, year1.incentive, true) - year1.earned;
}

// The first-year capital cost adjustment of the first year's Totals row.
double Y1CapitalCostOf(qint16 projID, const StageTotals& year1)
{
    const double cap = GetCapitalCostCap(projID);
    double total = Y1FullPreBonusOf(projID, year1.incentive, true);
    if (FailsComprehensiveLighting(projID))
        total -= GetComprehensiveAdjustment(projID);
    total -= Y1ContingencyOf(projID, year1);
    return total > cap ? total - cap : 0;
}

// Sum of the kWh savings of the project's lighting retrofits (type 1 with a
// MeasureType row).
double SumLightingTypeSavings(qint16 projID)
{
    return SumProjectMeasures(QStringLiteral("m.SavedKWh"), projID,
                              QStringLiteral("m.MeasureTypeID = 1 AND EXISTS "
                                             "(SELECT 1 FROM MeasureType t WHERE t.ID = m.MeasureTypeID)"));
}

} // namespace

QString GetIncentiveRateColumn(qint16 MeasID)
{
    const bool calculated = GetMeasureApproachID(MeasID) == 1;
    const bool large = ProjectType == 2;
    if (calculated)
        return large ? kIncentiveCalcL : kIncentiveCalc;
    return large ? kIncentiveL : kIncentive;
}

RateNotReadError::RateNotReadError(const QString& message) : ado::DbError(kRateNotReadCode, message) {}

double ReadEndUseRate(const QString& column, qint16 endUseID)
{
    if (!IsRateColumn(column))
        return 0;
    if (!EndUseTypeExists())
        throw RateNotReadError(QStringLiteral("the table of incentive rates, EndUseType, is missing"));
    if (!EndUseTypeHasColumn(column))
        throw RateNotReadError(QStringLiteral("the table of incentive rates has no column %1").arg(column));
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT \"%1\" FROM EndUseType WHERE ID = ?").arg(column), WorkingConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly, {endUseID});
    // No row for the end use, or no rate in it: no rate.
    const QVariant value = rs.Eof() ? QVariant() : rs[0].Value();
    rs.Close();
    double rate = 0;
    if (!value.isNull() && value.isValid() && !ValueToNumber(value, rate))
        throw RateNotReadError(QStringLiteral("the rate %1 of end use %2 is \"%3\", which is no number")
                                   .arg(column)
                                   .arg(endUseID)
                                   .arg(SafeCStr(value)));
    return rate;
}

QString ReadRate(const std::function<double()>& lookup, double& rate)
{
    try {
        rate = lookup();
        return QString();
    } catch (const ado::DbError& e) {
        rate = 0;
        return RateNotReadReason(e.Message());
    }
}

double GetMeasureIncentiveRate(qint16 MeasID)
{
    if (IsGeneralMeasure(MeasID)) {
        GeneralMeasureRecord record;
        LoadGeneralMeasure(MeasID, record);
        return GetGeneralMeasureRate(MeasID, record.EndUseID);
    }
    const QString column = GetIncentiveRateColumn(MeasID);
    return ReadEndUseRate(column, GetMeasureEndUse(MeasID));
}

double GetMeasureTypeIncentiveRate(qint16 MeasureTypeID)
{
    // The end use of the measure type; a type without its row has no rate.
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT EndUseID FROM MeasureType WHERE ID = ?"), WorkingConnection, ado::adOpenForwardOnly,
            ado::adLockReadOnly, {MeasureTypeID});
    const bool found = !rs.Eof();
    const qint16 endUse = found ? SafeCInt(rs[0].Value()) : qint16(0);
    rs.Close();
    return found ? ReadEndUseRate(kIncentive, endUse) : 0.0;
}

double GetDemandIncentiveRate(qint16 EndUseID, qint32 ProgramSize)
{
    // 0 stands for the open project's size class.
    const qint32 size = ProgramSize == 0 ? ProjectType : ProgramSize;
    if (size != 1 && size != 2)
        return 0;
    return ReadEndUseRate(size == 2 ? kDemandIncentiveL : kDemandIncentive, EndUseID);
}

// ---------------------------------------------------------------- project totals

bool HasPeakLimitUtility(qint16 ProjID)
{
    const QString name = GetNameByID(GetProjectUtilityID(ProjID), QStringLiteral("Utility"));
    return name == QLatin1String("Halvor") || name == QLatin1String("Norvale");
}

double GetProjectIncentiveTotal(qint16 ProjID)
{
    return GetApplicationFigures(ProjID).totals.incentive;
}

double GetProjectCost(qint16 ProjID)
{
    return GetApplicationFigures(ProjID).totals.cost;
}

double GetProjectSavedKWh(qint16 ProjID)
{
    return SumProjectMeasures(QStringLiteral("m.SavedKWh"), ProjID);
}

double GetProjectSavedTherm(qint16 ProjID)
{
    return SumProjectMeasures(QStringLiteral("m.SavedTherm"), ProjID);
}

double GetMeasureCost(qint16 MeasID)
{
    return QueryDouble(QStringLiteral("SELECT m.Cost FROM Measure m INNER JOIN ProjectMeasure pm "
                                      "ON pm.MeasureID = m.ID WHERE m.ID = ?"),
                       {MeasID});
}

double GetMeasureDemandIncentive(qint16 MeasID)
{
    return QueryDouble(QStringLiteral("SELECT Incentive FROM MeasureDemand WHERE ID = ?"), {MeasID});
}

double GetFullPreBonus(qint16 ProjID, bool ApplyCap)
{
    const double total = GetProjectIncentiveTotal(ProjID);
    if (ProgramYear != 2001)
        return 0;
    if (!ApplyCap)
        return total;
    return std::min(total, Cap2001Limit(ProjID));
}

double GetPeakBonus(qint16 ProjID, bool ApplyCap)
{
    if (ProgramYear != 2001)
        return 0;
    double peak = GetApplicationFigures(ProjID).totals.demandIncentive;
    if (ApplyCap && HasPeakLimitUtility(ProjID))
        peak = std::min(peak, 0.2 * GetFullPreBonus(ProjID, false));
    return peak;
}

double GetCustBonus(qint16 ProjID)
{
    if (ProgramYear != 2001)
        return 0;
    QVector<qint16> customers;
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT c.ID FROM Customer c INNER JOIN ProjectCustomer pc ON pc.CustomerID = c.ID "
                               "WHERE pc.ProjectID = ? AND c.FTParticipant = 1"),
                WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {ProjID});
        while (!rs.Eof()) {
            customers.append(SafeCInt(rs[0].Value()));
            rs.MoveNext();
        }
        rs.Close();
    }
    double bonus = 0;
    for (const qint16 customerID : customers) {
        // The measure's own project link is not consulted: its site is.
        const double earned =
            SumShownAmounts(QStringLiteral("SELECT m.Incentive FROM Measure m WHERE m.ApproachID = 2 AND m.SiteID IN "
                                           "(SELECT s.ID FROM Site s INNER JOIN ProjectSite ps ON ps.SiteID = s.ID "
                                           "WHERE s.CustomerID = ? AND ps.ProjectID = ?)"),
                            {customerID, ProjID});
        bonus += std::min(earned, 2000.0);
    }
    return bonus;
}

double GetBonusTotal(qint16 ProjID, bool ApplyCap)
{
    return GetPeakBonus(ProjID, ApplyCap) + GetCustBonus(ProjID);
}

double GetFullWithBonus(qint16 ProjID, bool ApplyCap)
{
    if (ProgramYear == 2001)
        return GetBonusTotal(ProjID, ApplyCap) + GetFullPreBonus(ProjID, ApplyCap);
    return GetMeasuredAdder(ProjID) + GetFullPreBonus(ProjID, ApplyCap);
}

double GetY1FullPreBonus(qint16 ProjID, bool ApplyCap)
{
    return Y1FullPreBonusOf(ProjID, SumYear1Incentive(ProjID), ApplyCap);
}

double GetMeasuredAdder(qint16 ProjID)
{
    return 0.1 * SumProjectAmounts(QStringLiteral("m.Incentive"), ProjID, QStringLiteral("m.ApproachID = 2"));
}

double GetIncentWithAdder(qint16 ProjID)
{
    double total = GetProjectIncentiveTotal(ProjID);
    if (GetProjectApproachID(ProjID) == 2)
        total += GetMeasuredAdder(ProjID);
    return total;
}

double GetLightingSavings(qint16 ProjID)
{
    if (ProgramYear <= 2002)
        return SumLightingTypeSavings(ProjID);
    // One count for every matching lamp pair of line item 1.
    return QueryDouble(QStringLiteral("SELECT SUM(m.SavedKWh) FROM Measure m "
                                      "INNER JOIN ProjectMeasure pm ON pm.MeasureID = m.ID "
                                      "INNER JOIN MeasureType t ON t.ID = m.MeasureTypeID "
                                      "INNER JOIN LightingDetail d ON d.ID = m.ID AND d.LineItem = 1 "
                                      "INNER JOIN ComprehensiveLightingTest c "
                                      "ON c.LampTypeIDE = d.LampTypeIDE AND c.LampTypeIDP = d.LampTypeIDP "
                                      "WHERE pm.ProjectID = ? AND m.MeasureTypeID = 1"),
                       {ProjID});
}

double GetNonLightingSavings(qint16 ProjID)
{
    double other = SumProjectMeasures(QStringLiteral("m.SavedKWh"), ProjID,
                                      QStringLiteral("m.MeasureTypeID <> 1 AND EXISTS "
                                                     "(SELECT 1 FROM MeasureType t WHERE t.ID = m.MeasureTypeID)"));
    if (ProgramYear > 2002) {
        // Lighting retrofits that fail the lamp-pair test count as not lighting.
        const double failing = SumLightingTypeSavings(ProjID) - GetLightingSavings(ProjID);
        if (failing > 0)
            other += failing;
    }
    return other;
}

bool FailsComprehensiveLighting(qint16 ProjID)
{
    return 4 * GetNonLightingSavings(ProjID) < GetLightingSavings(ProjID);
}

double GetComprehensiveAdjustment(qint16 ProjID)
{
    const double lighting = GetLightingSavings(ProjID);
    // Whole kWh, halves to the even neighbour.
    const auto other = static_cast<qint32>(std::nearbyint(GetNonLightingSavings(ProjID)));
    // The lighting rate is read where it prices the adjustment.
    if (4.0 * other < lighting)
        return (lighting - 4.0 * other) * GetMeasureTypeIncentiveRate(1);
    return 0;
}

namespace {

// The most the incentive may be of the project's capital cost.
double CapitalCostCapOf(double projectCost)
{
    return 0.5 * projectCost;
}

} // namespace

double GetCapitalCostCap(qint16 ProjID)
{
    return CapitalCostCapOf(GetProjectCost(ProjID));
}

double GetCapitalCostAdjustment(qint16 ProjID)
{
    // The project's cost and incentive, from one reading of its measures.
    const StageTotals application = GetApplicationFigures(ProjID).totals;
    const double cap = CapitalCostCapOf(application.cost);
    double total = application.incentive;
    if (FailsComprehensiveLighting(ProjID))
        total -= GetComprehensiveAdjustment(ProjID);
    return total > cap ? total - cap : 0;
}

double GetAdjustmentTotal(qint16 ProjID)
{
    const StageTotals application = GetApplicationFigures(ProjID).totals;
    const double cap = CapitalCostCapOf(application.cost);
    const double comprehensive = FailsComprehensiveLighting(ProjID) ? GetComprehensiveAdjustment(ProjID) : 0;
    const double incentive = application.incentive;
    const double total = incentive - comprehensive;
    const double adjustments = total > cap ? comprehensive + (total - cap) : comprehensive;
    // The adjustments take at most the incentive.
    return std::min(adjustments, std::max(incentive, 0.0));
}

double GetAdjustedTotal(qint16 ProjID)
{
    // The comprehensive adjustment is deducted whether or not the rule fails;
    // the adjustments never take the incentive below zero.
    const double incentive = GetProjectIncentiveTotal(ProjID);
    const double adjustments = GetCapitalCostAdjustment(ProjID) + GetComprehensiveAdjustment(ProjID);
    return incentive - std::min(adjustments, std::max(incentive, 0.0));
}

double GetY1EarnedIncentive(qint16 ProjID)
{
    return GetY1Figures(ProjID).totals.earned;
}

double GetY1ContingencyAdjustment(qint16 ProjID)
{
    return Y1ContingencyOf(ProjID, GetY1Figures(ProjID).totals);
}

double GetY1CapitalCostAdjustment(qint16 ProjID)
{
    return Y1CapitalCostOf(ProjID, GetY1Figures(ProjID).totals);
}

double GetY1AdjustmentTotal(qint16 ProjID)
{
    if (ProgramYear == 2001)
        return GetY1FullPreBonus(ProjID, true) - SumYear1Incentive(ProjID);
    return GetAdjustmentTotal(ProjID);
}

// ---------------------------------------------------------------- stage statements

namespace {

double Cents(double amount)
{
    return RoundHalfAway(amount, 2);
}

// A deduction takes at most what is left before it (nothing of a remainder
// at or below zero); a negative one adds and is never cut.
double LimitedDeduction(double deduction, double before, bool& limited)
{
    const double available = before > 0 ? before : 0.0;
    if (deduction <= available)
        return deduction;
    limited = true;
    return available;
}

} // namespace

double IncentiveStatement::Deductions() const
{
    return Cents(comprehensive + contingency + capitalCost);
}

double IncentiveStatement::Total() const
{
    return Cents(incentive + limitAdjustment + peakBonus + customerBonus - Deductions());
}

bool FirstYearSavingsCount(double proposedKWh, double actualKWh)
{
    return proposedKWh != 0 && actualKWh != 0;
}

IncentiveStatement GetInstallStatement(qint16 ProjID)
{
    return GetInstallStatement(ProjID, GetInstallFigures(ProjID).totals);
}

IncentiveStatement GetInstallStatement(qint16 ProjID, const StageTotals& lines)
{
    IncentiveStatement s;
    s.incentive = lines.incentive;
    if (ProgramYear == 2001) {
        // The adjustment brings the incentive as shown to the limited one as shown.
        s.limitAdjustment = Cents(Cents(GetFullPreBonus(ProjID, true)) - s.incentive);
        s.peakBonus = Cents(GetPeakBonus(ProjID, true));
        s.customerBonus = Cents(GetCustBonus(ProjID));
    } else {
        // In the order the summaries print them.
        s.comprehensive = LimitedDeduction(Cents(GetComprehensiveAdjustment(ProjID)), s.incentive, s.limited);
        s.capitalCost =
            LimitedDeduction(Cents(GetCapitalCostAdjustment(ProjID)), Cents(s.incentive - s.comprehensive), s.limited);
    }
    return s;
}

IncentiveStatement GetY1Statement(qint16 ProjID)
{
    return GetY1Statement(ProjID, GetY1Figures(ProjID).totals);
}

IncentiveStatement GetY1Statement(qint16 ProjID, const StageTotals& year1)
{
    IncentiveStatement s;
    // The first year's lines: what they pay, and what they earn under the 110 % rule.
    s.incentive = year1.incentive;
    if (ProgramYear == 2001) {
        s.limitAdjustment = Cents(Cents(Y1FullPreBonusOf(ProjID, year1.incentive, true)) - s.incentive);
    } else {
        // In the order the first-year summary prints them.
        s.contingency = LimitedDeduction(Cents(Y1ContingencyOf(ProjID, year1)), s.incentive, s.limited);
        s.comprehensive =
            LimitedDeduction(Cents(GetComprehensiveAdjustment(ProjID)), Cents(s.incentive - s.contingency), s.limited);
        s.capitalCost = LimitedDeduction(Cents(Y1CapitalCostOf(ProjID, year1)),
                                         Cents(s.incentive - s.contingency - s.comprehensive), s.limited);
    }
    return s;
}
