/*
 * Computes the yearly baseline and proposed gas use of a boiler measure in therms.
 * ReadNewBoilerInputs turns the BoilerDetail row into plain numbers, with percentages as fractions
 * and flue gas temperatures as rises above 60 F, and CalcNewBoilerTherms applies the formula of
 * the chosen application to them. The formulas draw on reference tables whose lookups signal a
 * missing entry by a value that cannot be used, -1 for rates and factors and 0 for a combustion
 * efficiency. Each such gap, like a missing input, ends as a reason text with both figures at 0.
 */
#include "measures/boilers/modNewBoiler.h"

#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "measures/boilers/BoilerFuncs.h"

#include "ado/Ado.h"

#include <QStringList>

#include <cmath>

namespace {

double Round(double value)
{
    // So 2.5 becomes 2 and 3.5 becomes 4.
    return std::nearbyint(value); // halves to even in the default rounding mode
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

// Why a flue gas temperature (its rise above 60 F) finds no combustion
// efficiency: the range of temperatures the table covers.
QString CombustionTableGap(const QString& which, qint16 rise)
{
    // Adds back the 60 that ReadNewBoilerInputs took off, so that the message shows the
    // temperature as entered.
    const QString temperature = QString::number(rise + 60) + QStringLiteral(" F");
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT Min(Tem_rise), Max(Tem_rise), Count(*) FROM CombustionEfficiency"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly);
    // Min and Max without GROUP BY return one row even for an empty table; the count tells whether
    // they hold values.
    const qint32 rows = rs.Eof() ? 0 : SafeCLng(rs.Fields(2).Value());
    const double lowest = rows > 0 ? SafeCDbl(rs.Fields(0).Value()) : 0;
    const double highest = rows > 0 ? SafeCDbl(rs.Fields(1).Value()) : 0;
    rs.Close();
    const QString what =
        QStringLiteral("the ") + which + QStringLiteral(" flue gas temperature (") + temperature + QStringLiteral(")");
    // Interpolating takes a row on either side of the rise, so fewer than two rows cannot serve
    // any temperature.
    if (rows < 2)
        return QStringLiteral("the combustion-efficiency table has no rows for ") + what + QLatin1Char('.');
    // The upper end reads "to below" because a row strictly above the rise is needed: rises from
    // 200 to 1,000 cover 260 F to below 1,060 F.
    return what
           + QStringLiteral(" lies outside the combustion-efficiency table, which covers flue gas temperatures "
                            "from ")
           + Format(lowest + 60, QStringLiteral("#,##0")) + QStringLiteral(" F to below ")
           + Format(highest + 60, QStringLiteral("#,##0")) + QStringLiteral(" F.");
}

} // namespace

NewBoilerInputs ReadNewBoilerInputs(qint16 measureID)
{
    NewBoilerInputs in;
    qint16 city = 0;
    bool found = false;
    {
        ado::Recordset rs;
        OpenRowToRead(rs, QStringLiteral("BoilerDetail"), measureID);
        if (!rs.Eof()) {
            found = true;
            auto v = [&rs](const char* column) { return rs.Value(QLatin1String(column)); };
            in.application = SafeCInt(v("Application"));
            in.outputE = SafeCDbl(v("OutputBtuE"));
            // The stored output is that of one boiler; the formulas use the total of all proposed
            // ones.
            in.totalOutputP = SafeCDbl(v("OutputBtuP")) * SafeCInt(v("NumOfBoilerP"));
            in.effE = SafeCDbl(v("BoilerEfficiencyE")) / 100;
            in.effP = SafeCDbl(v("BoilerEfficiencyP")) / 100;
            in.load = SafeCDbl(v("AverageAnnualLoad")) / 100;
            in.hours = SafeCInt(SafeCDbl(v("AnnualOperatingHours")));
            // An entering temperature of 460 F becomes a rise of 400, the form in which the
            // combustion table is keyed.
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
    // Looked up after the row's recordset is closed. A negative zone is what CalcNewBoilerTherms
    // later reports as a missing city.
    in.zone = found ? GetWeatherZone(city) : qint16(0);
    return in;
}

// Each case first gathers all missing inputs, so that one message names them together, and
// computes only when there are none. Within this function computed is written by notComputed
// alone, so it keeps its initial value when a case runs through.
NewBoilerTherms CalcNewBoilerTherms(const NewBoilerInputs& in)
{
    NewBoilerTherms t;
    const double standard = GetBoilerStdEfficiency(in.outputTypeP, in.inputP) / 100;
    // The existing efficiency never counts below the standard of the proposed boiler's class.
    const double effE = in.effE > 0 ? GetHigherValue(in.effE, standard) : 0;
    const double hours = in.hours;

    // An input the formula needs that is missing or 0 would give 0 therms on
    // both sides, which are no result: the measure is not computed.
    QStringList missing;
    const auto need = [&missing](bool given, const char* what) {
        if (!given)
            missing << QLatin1String(what);
    };
    const auto notComputed = [&t](const QString& reason) {
        t.computed = false;
        t.reason = reason;
    };

    switch (in.application) {
    case 1:
        need(in.effE > 0, "the existing boiler efficiency");
        need(in.effP > 0, "the proposed boiler efficiency");
        need(in.totalOutputP > 0, "the output and number of the proposed boilers");
        need(in.hours > 0, "the annual operating hours");
        need(in.load > 0, "the average annual load");
        if (!missing.isEmpty())
            break;
        // Output needed over the year divided by efficiency gives fuel input. For 1,000,000 Btu/h,
        // 4,000 hours and a load of 0.5, an efficiency of 0.8 gives 25,000 therms and 0.9 gives
        // 22,222.
        t.baseline = Round(in.totalOutputP * hours * in.load / (effE * 100000));
        t.proposed = Round(in.totalOutputP * hours * in.load / (in.effP * 100000));
        break;
    case 2: {
        need(in.outputE > 0, "the output of the existing boiler");
        need(in.hours > 0, "the annual operating hours");
        need(in.load > 0, "the average annual load");
        if (!missing.isEmpty())
            break;
        // The gas temperature before the economizer gives the baseline efficiency and the one
        // after it the proposed efficiency; the boiler's output is the same on both sides.
        const double ceE = GetCombustionEfficiency(in.enteringRise) / 100;
        const double ceP = GetCombustionEfficiency(in.leavingRise) / 100;
        // Checked before dividing, since 0 stands for no efficiency found. When both are missing,
        // the message names the entering temperature.
        if (!(ceE > 0) || !(ceP > 0)) {
            notComputed(CombustionTableGap(!(ceE > 0) ? QStringLiteral("entering") : QStringLiteral("leaving"),
                                           !(ceE > 0) ? in.enteringRise : in.leavingRise));
            break;
        }
        t.baseline = Round(in.outputE * hours * in.load / (ceE * 100000));
        t.proposed = Round(in.outputE * hours * in.load / (ceP * 100000));
        break;
    }
    case 3: {
        need(in.buildingType > 0, "the building type");
        need(in.occupancy > 0, "the occupancy schedule");
        need(in.zone >= 0, "the city (one with a weather zone)");
        need(in.setback >= 0, "the setback");
        need(in.constructionYear > 0, "the construction year");
        need(in.buildingSize > 0, "the building size");
        need(in.effE > 0, "the existing boiler efficiency");
        need(in.effP > 0, "the proposed boiler efficiency");
        need(in.totalOutputP > 0, "the output and number of the proposed boilers");
        if (!missing.isEmpty())
            break;
        const double rate = GetBoilerUsageRate(in.buildingType, in.occupancy, in.zone, in.setback);
        const double factor = GetCorrectionFactor(in.buildingType, in.constructionYear);
        // Set before the table checks, so the warning can accompany a measure that is not
        // computed.
        t.sizeWarning = BoilerSizeWarningText(in.totalOutputP, in.buildingSize);
        // A missing reference row would turn into negative therms: no figures then.
        if (rate < 0) {
            notComputed(QStringLiteral("the usage-rate table has no rate for this building type, city, "
                                       "occupancy schedule and setback."));
            break;
        }
        if (factor < 0) {
            notComputed(QStringLiteral("the correction-factor table has no factor for this building type "
                                       "and construction year."));
            break;
        }
        // The factor 0.8 / effE scales the use to the existing boiler. With rate 0.01, size 20,000
        // and effE 0.8, raw is 17,000; a correction factor of 1.1 makes the baseline 18,700.
        const double raw = 17 * rate * 5 * in.buildingSize * (0.8 / effE);
        t.baseline = Round(factor * raw);
        // Starts from the already rounded baseline: 0.8 * 18,700 / 0.9 gives 16,622 therms.
        t.proposed = Round(effE * t.baseline / in.effP);
        break;
    }
    default: notComputed(QStringLiteral("no application is chosen on the first sheet.")); break;
    }
    // The cases leave the switch early when inputs are missing; their names become the reason
    // here.
    if (!missing.isEmpty())
        notComputed(MissingInputsReason(missing));
    if (!t.computed)
        t.baseline = t.proposed = 0;
    return t;
}

// Interpolates linearly between the table rows around the rise. With 80 percent at 200 and 78
// percent at 300, a rise of 250 gives 80 + (78 - 80) * 50 / 100 = 79. The result is a percentage,
// which the caller divides by 100.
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
        // A rise equal to a row's falls on this side and gets exactly that row's efficiency; a
        // rise equal to the table's highest has no row above it and gets 0.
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

// The returned name is used as a column of both BoilerUsageRate and BoilerCorrectionFactor, so it
// has to exist in the two tables. An unknown type gives an empty name, which the callers turn into
// -1 without a query.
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

// Zone, occupancy and setback select the row, the building type its column. The result is -1 when
// there is no such row, which CalcNewBoilerTherms must test for before multiplying.
double GetBoilerUsageRate(qint16 buildingType, qint16 occupancy, qint16 zone, qint16 setback)
{
    const QString column = GetBoilerRateColumn(buildingType);
    if (column.isEmpty())
        return -1;
    return LookupDouble(
        column, QStringLiteral("BoilerUsageRate"), QStringLiteral("WeatherZone=? AND Occupancy=? AND Setback=?"), -1,
        nullptr,
        {QVariant(static_cast<int>(zone)), QVariant(static_cast<int>(occupancy)), QVariant(static_cast<int>(setback))});
}
