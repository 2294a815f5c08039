#include "incentives/GenMeasureFuncs.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/IncentiveFuncs.h"
#include "shell/Utils.h"

namespace {

QString Stored(const QString& text)
{
    return text + QLatin1Char(' ');
}

} // namespace

void InitGeneralMeasure(GeneralMeasureRecord& record)
{
    record = GeneralMeasureRecord();
}

bool LoadGeneralMeasure(qint16 measureID, GeneralMeasureRecord& record)
{
    InitGeneralMeasure(record);
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM GeneralMeasure WHERE ID = ?"), WorkingConnection, ado::adOpenForwardOnly,
            ado::adLockReadOnly, {measureID});
    if (rs.Eof()) {
        rs.Close();
        return false;
    }
    const auto text = [&rs](const char* column) { return SafeCStr(rs.Value(QLatin1String(column))).trimmed(); };
    const auto number = [&rs](const char* column) { return SafeCDbl(rs.Value(QLatin1String(column))); };
    record.LoadType = SafeCInt(rs.Value(QStringLiteral("LoadType")));
    record.LoadUnits = SafeCInt(rs.Value(QStringLiteral("LoadUnits")));
    record.EndUseID = SafeCInt(rs.Value(QStringLiteral("EndUseID")));
    record.ProcessDescription = text("ProcessDescription");
    record.BaseLoadDescription = text("BaseLoadDescription");
    record.BaseLoad = number("BaseLoad");
    record.BaseHourDescription = text("BaseHourDescription");
    record.BaseHour = number("BaseHour");
    record.PropLoadDescription = text("PropLoadDescription");
    record.PropLoad = number("PropLoad");
    record.PropHourDescription = text("PropHourDescription");
    record.PropHour = number("PropHour");
    record.BaseUsage = number("BaseUsage");
    record.PropUsage = number("PropUsage");
    rs.Close();
    return true;
}

void SaveGeneralMeasure(qint16 measureID, const GeneralMeasureRecord& record, qint16 mode)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM GeneralMeasure WHERE ID = ?"), WorkingConnection, ado::adOpenDynamic,
            ado::adLockPessimistic, {measureID});
    if (rs.Eof()) {
        rs.AddNew();
        ApplyNewRowDefaults(rs);
        rs[QStringLiteral("ID")] = measureID;
    }
    rs[QStringLiteral("LoadUnits")] = record.LoadUnits;
    rs[QStringLiteral("ProcessDescription")] = Stored(record.ProcessDescription);
    rs[QStringLiteral("LoadType")] = record.LoadType;
    rs[QStringLiteral("EndUseID")] = record.EndUseID;
    rs[QStringLiteral("BaseLoadDescription")] = Stored(record.BaseLoadDescription);
    rs[QStringLiteral("BaseLoad")] = record.BaseLoad;
    rs[QStringLiteral("BaseHourDescription")] = Stored(record.BaseHourDescription);
    rs[QStringLiteral("BaseHour")] = record.BaseHour;
    if (mode != 1) {
        rs[QStringLiteral("PropLoadDescription")] = Stored(record.PropLoadDescription);
        rs[QStringLiteral("PropLoad")] = record.PropLoad;
        rs[QStringLiteral("PropHourDescription")] = Stored(record.PropHourDescription);
        rs[QStringLiteral("PropHour")] = record.PropHour;
        if (mode != 2) {
            rs[QStringLiteral("BaseUsage")] = record.BaseUsage;
            rs[QStringLiteral("PropUsage")] = record.PropUsage;
        }
    }
    rs.Update();
    rs.Close();
}

bool IsGeneralMeasure(qint16 measureID)
{
    return GetMeasureTypeID(measureID) == 0;
}

double GetGeneralMeasureRate(qint16 measureID, qint16 endUseID)
{
    return ReadEndUseRate(GetIncentiveRateColumn(measureID), endUseID);
}
