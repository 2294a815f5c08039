#include "measures/boilers/modNewBoiler.h"

#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "measures/boilers/BoilerFuncs.h"

#include "ado/Ado.h"

#include <cmath>

namespace {

double Round(double value)
{
    return std::nearbyint(value);   // halves to even in the default rounding mode
}

double GetHigherValue(double a, double b)
{
    return a > b ? a : b;
}

// The factor column of the construction-year class; -1 when the row or the column is missing.
double GetCorrectionFactor(qint16 buildingType, qint16 yearClass)
{
    const QString column = GetBoilerRateColumn(buildingType);
    if (column.isEmpty())
        return -1;
    return LookupDouble(column, QStringLiteral("BoilerCorrectionFactor"), QStringLiteral("ID=?"), -1, nullptr,
                        {QVariant(static_cast<int>(yearClass))});
}

} // namespace

NewBoilerInputs ReadNewBoilerInputs(qint16 measureID)
{
    NewBoilerInputs in;
    qint16 city = 0;
    bool found = false;
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM BoilerDetail WHERE ID=?"), WorkingConnection, ado::adOpenForwardOnly,
                ado::adLockReadOnly, {QVariant(static_cast<int>(measureID))});
        if (!rs.Eof()) {
            found = true;
            auto v = [&rs](const char* column) { return rs.Value(QLatin1String(column)); };
            in.application = SafeCInt(v("Application"));
            in.outputE = SafeCDbl(v("OutputBtuE"));
            in.totalOutputP = SafeCDbl(v("OutputBtuP")) * SafeCInt(v("NumOfBoilerP"));
            in.effE = SafeCDbl(v("BoilerEfficiencyE")) / 100;
            in.effP = SafeCDbl(v("BoilerEfficiencyP")) / 100;
            in.load = SafeCDbl(v("AverageAnnualLoad")) / 100;
            in.hours = SafeCInt(SafeCDbl(v("AnnualOperatingHours")));
            in.enteringRise = static_cast<qint16>(SafeCInt(v("EnteringFlueGasTemp")) - 60);
            in.leavingRise = static_cast<qint16>(SafeCInt(v("LeavingFlueGasTemp")) - 60);
            in.inputP = SafeCDbl(v("InputBtuP"));
            in.outputTypeP = SafeCInt(v("BoilerOutTypeP"));
            in.buildingType = SafeCInt(v("BuildingType"));
            in.buildingSize = SafeCLng(v("BuildingSize"));
            in.constructionYear = SafeCInt(v("BuildingConstructionYear"));
            in.setback = SafeCInt(v("Setback"));
            in.occupancy = SafeCInt(v("OccupancySchedule"));
            city = SafeCInt(v("City"));
        }
        rs.Close();
    }
    in.zone = found ? GetWeatherZone(city) : qint16(0);
    return in;
}

NewBoilerTherms CalcNewBoilerTherms(const NewBoilerInputs& in)
{
    NewBoilerTherms t;
    const double standard = GetBoilerStdEfficiency(in.outputTypeP, in.inputP) / 100;
    // The existing efficiency never counts below the standard of the proposed boiler's class.
    const double effE = in.effE > 0 ? GetHigherValue(in.effE, standard) : 0;
    const double hours = in.hours;

    switch (in.application) {
    case 1:
        if (effE > 0 && in.effP > 0) {
            t.baseline = Round(in.totalOutputP * hours * in.load / (effE * 100000));
            t.proposed = Round(in.totalOutputP * hours * in.load / (in.effP * 100000));
        }
        break;
    case 2: {
        const double ceE = GetCombustionEfficiency(in.enteringRise) / 100;
        const double ceP = GetCombustionEfficiency(in.leavingRise) / 100;
        if (ceE > 0 && ceP > 0) {
            t.baseline = Round(in.outputE * hours * in.load / (ceE * 100000));
            t.proposed = Round(in.outputE * hours * in.load / (ceP * 100000));
        }
        break;
    }
    case 3: {
        double rate = 0;
        double factor = 0;
        if (in.buildingType > 0 && in.occupancy > 0 && in.zone >= 0 && in.setback >= 0 && in.constructionYear > 0) {
            rate = GetBoilerUsageRate(in.buildingType, in.occupancy, in.zone, in.setback);
            factor = GetCorrectionFactor(in.buildingType, in.constructionYear);
        }
        if (effE > 0 && in.effP > 0 && in.totalOutputP > 0 && in.buildingSize > 0) {
            t.sizeWarning = BoilerSizeWarningText(in.totalOutputP, in.buildingSize);
            // A missing reference row would turn into negative therms: no figures then.
            if (rate < 0) {
                t.computed = false;
                t.reason = QStringLiteral("the usage-rate table has no rate for this building type, city, "
                                          "occupancy schedule and setback.");
                break;
            }
            if (factor < 0) {
                t.computed = false;
                t.reason = QStringLiteral("the correction-factor table has no factor for this building type "
                                          "and construction year.");
                break;
            }
            const double raw = 17 * rate * 5 * in.buildingSize * (0.8 / effE);
            t.baseline = Round(factor * raw);
            t.proposed = Round(effE * t.baseline / in.effP);
        }
        break;
    }
    default: break;
    }
    return t;
}

double GetCombustionEfficiency(qint16 rise)
{
    // Over the rows above the rise: the highest efficiency and the lowest
    // rise; over the rows at or below it: the lowest efficiency and the
    // highest rise. With a table whose efficiency falls as the rise grows
    // these are the two neighbouring rows.
    const QVariantList at = {QVariant(static_cast<int>(rise))};
    double effHi = 0, riseHi = 0, effLo = 0, riseLo = 0;
    bool above = false, below = false;
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT Max(Efficiency) AS EffHi, Min(Tem_rise) AS RiseHi, Count(*) AS N "
                               "FROM CombustionEfficiency WHERE Tem_rise > ?"),
                WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, at);
        if (!rs.Eof() && SafeCLng(rs.Value(QStringLiteral("N"))) > 0) {
            above = true;
            effHi = SafeCDbl(rs.Value(QStringLiteral("EffHi")));
            riseHi = SafeCDbl(rs.Value(QStringLiteral("RiseHi")));
        }
        rs.Close();
    }
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT Min(Efficiency) AS EffLo, Max(Tem_rise) AS RiseLo, Count(*) AS N "
                               "FROM CombustionEfficiency WHERE Tem_rise <= ?"),
                WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, at);
        if (!rs.Eof() && SafeCLng(rs.Value(QStringLiteral("N"))) > 0) {
            below = true;
            effLo = SafeCDbl(rs.Value(QStringLiteral("EffLo")));
            riseLo = SafeCDbl(rs.Value(QStringLiteral("RiseLo")));
        }
        rs.Close();
    }
    // No pair of rows around the rise: no efficiency. (Divisions by nothing give 0.)
    if (!above || !below || riseHi == riseLo)
        return 0;
    return effLo + (effHi - effLo) * (rise - riseLo) / (riseHi - riseLo);
}

QString GetBoilerRateColumn(qint16 buildingType)
{
    switch (buildingType) {
    case 1:
    case 5:
    case 6: return QStringLiteral("Office");
    case 2:
    case 4: return QStringLiteral("Retail");
    case 3: return QStringLiteral("EducationalFacility");
    default: return QString();
    }
}

double GetBoilerUsageRate(qint16 buildingType, qint16 occupancy, qint16 zone, qint16 setback)
{
    const QString column = GetBoilerRateColumn(buildingType);
    if (column.isEmpty())
        return -1;
    return LookupDouble(column, QStringLiteral("BoilerUsageRate"),
                        QStringLiteral("WeatherZone=? AND Occupancy=? AND Setback=?"), -1, nullptr,
                        {QVariant(static_cast<int>(zone)), QVariant(static_cast<int>(occupancy)),
                         QVariant(static_cast<int>(setback))});
}
