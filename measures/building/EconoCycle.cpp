/*
 * Moves the economizer's equipment record between memory and its table row, and looks up the
 * standard efficiency of a system type. Load and save list the same seven columns, so a column
 * added to one is needed in the other.
 */
#include "measures/building/EconoCycle.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/Utils.h"

namespace {

QVariant Id(qint16 id)
{
    return QVariant(static_cast<int>(id));
}

} // namespace

double GetStandardEff(qint16 sysType)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT StandardEff FROM CoolSystemType WHERE ID = ?"), WorkingConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly, {Id(sysType)});
    // An unknown type gives 0, so a caller that divides by the result has to test it first.
    const double eff = rs.Eof() ? 0.0 : SafeCDbl(rs.Value(QStringLiteral("StandardEff")));
    rs.Close();
    return eff;
}

void LoadEconoCycleDetail(qint16 detailID, EconoCycleDetailRec& rec)
{
    // Cleared first, so that a missing row leaves zeros and not the values of the record loaded
    // before.
    rec = EconoCycleDetailRec{};
    ado::Recordset rs;
    OpenRowToRead(rs, QStringLiteral("EconoCycleDetail"), detailID);
    if (!rs.Eof()) {
        rec.RatedCap = SafeCDbl(rs.Value(QStringLiteral("RatedCap")));
        rec.NumUnits = SafeCInt(rs.Value(QStringLiteral("NumUnits")));
        rec.effType = SafeCInt(SafeCDbl(rs.Value(QStringLiteral("effType"))));
        rec.Efficiency = SafeCDbl(rs.Value(QStringLiteral("Efficiency")));
        rec.SysType = SafeCInt(rs.Value(QStringLiteral("SysType")));
        rec.Modulating = SafeCInt(rs.Value(QStringLiteral("Modulating")));
        rec.EconoType = SafeCInt(rs.Value(QStringLiteral("EconoType")));
    }
    rs.Close();
}

void SaveEconoCycleDetail(qint16 detailID, const EconoCycleDetailRec& rec)
{
    ado::Recordset rs;
    // The same ID serves for a new and an existing row, so the assignments below need no separate
    // cases.
    OpenRowToWrite(rs, QStringLiteral("EconoCycleDetail"), detailID);
    rs[QStringLiteral("RatedCap")] = rec.RatedCap;
    rs[QStringLiteral("NumUnits")] = Id(rec.NumUnits);
    rs[QStringLiteral("effType")] = Id(rec.effType);
    rs[QStringLiteral("Efficiency")] = rec.Efficiency;
    rs[QStringLiteral("SysType")] = Id(rec.SysType);
    rs[QStringLiteral("Modulating")] = Id(rec.Modulating);
    rs[QStringLiteral("EconoType")] = Id(rec.EconoType);
    rs.Update();
    rs.Close();
}
