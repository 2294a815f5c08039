#include "incentives/IncentiveFuncs.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/GenMeasureFuncs.h"
#include "shell/Utils.h"

#include <QStringList>

namespace {

const QString kIncentive = QStringLiteral("Incentive");
const QString kIncentiveCalc = QStringLiteral("IncentiveCalc");
const QString kIncentiveL = QStringLiteral("IncentiveL");
const QString kIncentiveCalcL = QStringLiteral("IncentiveCalcL");
const QString kDemandIncentive = QStringLiteral("DemandIncentive");
const QString kDemandIncentiveL = QStringLiteral("DemandIncentiveL");

bool IsRateColumn(const QString& column)
{
    static const QStringList known = {kIncentive, kIncentiveCalc, kIncentiveL, kIncentiveCalcL, kDemandIncentive,
                                      kDemandIncentiveL};
    return known.contains(column);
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

} // namespace

QString GetIncentiveRateColumn(qint16 MeasID)
{
    const bool calculated = GetMeasureApproachID(MeasID) == 1;
    const bool large = ProjectType == 2;
    if (calculated)
        return large ? kIncentiveCalcL : kIncentiveCalc;
    return large ? kIncentiveL : kIncentive;
}

double ReadEndUseRate(const QString& column, qint16 endUseID)
{
    if (!IsRateColumn(column) || !EndUseTypeHasColumn(column))
        return 0;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT \"%1\" FROM EndUseType WHERE ID = ?").arg(column), WorkingConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly, {endUseID});
    double rate = 0;
    if (!rs.Eof())
        rate = SafeCDbl(rs[0].Value());
    rs.Close();
    return rate;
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
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT e.Incentive FROM EndUseType e, MeasureType m "
                           "WHERE m.EndUseID = e.ID AND m.ID = ?"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {MeasureTypeID});
    double rate = 0;
    if (!rs.Eof())
        rate = SafeCDbl(rs[0].Value());
    rs.Close();
    return rate;
}

double GetDemandIncentiveRate(qint16 EndUseID, qint32 ProgramSize)
{
    // 0 stands for the open project's size class.
    const qint32 size = ProgramSize == 0 ? ProjectType : ProgramSize;
    if (size != 1 && size != 2)
        return 0;
    return ReadEndUseRate(size == 2 ? kDemandIncentiveL : kDemandIncentive, EndUseID);
}
