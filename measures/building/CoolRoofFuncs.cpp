/*
 * Calculates a building's cooling and heating energy with its existing and its proposed roof, and
 * loads and saves the inputs for this in CoolRoofMeasure. CalcCoolRoofSavings fills the global
 * tables, turns away unusable inputs, finds the city's climate row and evaluates six regressions
 * for each roof. Their results combine into cooling and heating loads, which the equipment's
 * efficiencies turn into kWh and therms. Code that calls EvalCoolRoofModel directly must call
 * InitCoolRoofCoefficients first, because the model reads the global table.
 */
#include "measures/building/CoolRoofFuncs.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/Utils.h"

#include <QStringList>

#include <cmath>

// Both arrays have one element more than their source tables: element 0 stays blank and the rows
// count from 1.
CoolRoofZone CoolRoofZones[kCoolRoofZoneCount + 1];
CoolRoofCoefficient CoolRoofCoefficients[kCoolRoofCoefficientRows + 1];

namespace {

// Row z is weather station z - 1.
constexpr CoolRoofZone kZones[kCoolRoofZoneCount] = {
    {5195.5, 3.5, 1245.4},   //  0 Arcata
    {3716, 781, 1358},       //  1 Santa Rosa
    {3238.5, 68.5, 1509.3},  //  2 Oakland
    {2794, 565, 1534},       //  3 Sunnyvale
    {3158.5, 59, 1644.4},    //  4 Santa Maria
    {1308.5, 942.5, 1578.8}, //  5 Long Beach
    {1075.5, 766, 1612.1},   //  6 San Diego
    {1675, 972, 1593},       //  7 El Toro
    {1800, 1310, 1626},      //  8 Burbank
    {2052, 1459, 1734},      //  9 Riverside
    {2830, 1536, 1586},      // 10 Red Bluff
    {2793.5, 1144, 1557.5},  // 11 Sacramento
    {2100, 2367, 1663},      // 12 Fresno
    {1739.5, 2983, 1856.8},  // 13 China Lake
    {1270, 3812, 1834},      // 14 El Centro
    {5581, 307, 1467},       // 15 Mount Shasta
};

// Regression k takes rows 4k-3 .. 4k: its constant, SR, SR^2 and IE terms.
// Regressions 1-3 make the cooling polynomial, 4-6 the heating one.
constexpr CoolRoofCoefficient kCoefficients[kCoolRoofCoefficientRows] = {
    {6.166349, -0.6149114, 0.02421292, -0.0003242013},      {-0.04067531, 0.004050719, -0.0001594409, 2.132209e-6},
    {-4.038664e-5, 5.071835e-6, -2.208129e-7, 3.121782e-9}, {-0.01901489, 0.001827197, -7.086481e-5, 9.417621e-7},
    {-17.15558, 1.721291, -0.06827492, 0.000918483},        {0.10838, -0.01090608, 0.0004328992, -5.817554e-6},
    {0.0001086734, -1.505764e-5, 6.81989e-7, -9.847479e-9}, {0.06871741, -0.006648131, 0.0002590283, -3.450568e-6},
    {18.43792, -1.849797, 0.0734148, -0.0009875173},        {-0.1122777, 0.01129477, -0.0004483983, 6.022056e-6},
    {-8.646863e-5, 1.372025e-5, -6.489757e-7, 9.580065e-9}, {-0.08252233, 0.007998026, -0.0003117334, 4.150482e-6},
    {1.020846, -0.08905603, 0.003355879, -4.480762e-5},     {0.004592476, -0.0003957861, 1.213616e-5, -9.878549e-8},
    {4.849194e-6, -1.189679e-6, 8.28964e-8, -1.744763e-9},  {0.01224311, -0.001278288, 5.099679e-5, -6.843651e-7},
    {-0.2694653, 0.007774995, -0.0003089922, 8.742061e-6},  {-0.002706463, -2.985072e-5, 1.780932e-5, -5.367452e-7},
    {-1.476107e-6, 3.09554e-6, -2.882777e-7, 6.828094e-9},  {-0.01876501, 0.001956051, -7.789254e-5, 1.04294e-6},
    {0.1675949, -0.007956414, 0.0004658325, -1.160538e-5},  {6.686345e-5, 0.0002768591, -2.691367e-5, 6.472895e-7},
    {3.307784e-6, -3.066733e-6, 2.795741e-7, -6.593542e-9}, {0.00980728, -0.001022154, 4.063014e-5, -5.426564e-7},
};

// A whole number, halves to the even neighbour (the default rounding mode).
double RoundEven(double x)
{
    // 2.5 gives 2 and 3.5 gives 4, where std::round would give 3 and 4. The result follows the
    // floating-point rounding mode in force.
    return std::nearbyint(x);
}

} // namespace

void InitCoolRoofCoefficients()
{
    CoolRoofZones[0] = {};
    for (int z = 0; z < kCoolRoofZoneCount; ++z)
        CoolRoofZones[z + 1] = kZones[z];
    CoolRoofCoefficients[0] = {};
    for (int j = 0; j < kCoolRoofCoefficientRows; ++j)
        CoolRoofCoefficients[j + 1] = kCoefficients[j];
}

double EvalCoolRoofModel(double R, double SR, double IE, qint16 k)
{
    // k = 6 ends at row 24, the last one; a larger k would read past the table, and k = 0 would
    // start before it.
    if (k < 1 || k > 6)
        return 0;
    double c[4];
    for (int t = 0; t < 4; ++t) {
        // k = 2 reads rows 5 to 8, one for each t.
        const CoolRoofCoefficient& row = CoolRoofCoefficients[4 * k - 3 + t];
        // Each coefficient of the model is itself a cubic in the R-value. For k = 1 and R = 10 the
        // constant term is 6.166349 - 6.149114 + 2.421292 - 0.3242013, about 2.114.
        c[t] = row.A + row.B * R + row.C * R * R + row.D * R * R * R;
    }
    return c[0] + c[1] * SR + c[2] * SR * SR + c[3] * IE;
}

QString CoolRoofMissingInputs(const CoolRoofInputs& in)
{
    // Gathers the captions of the unusable inputs in the order below; an empty answer means that
    // all can be used, which is what CalcCoolRoofSavings tests. The > 0 comparisons turn away NaN
    // as well. The city is not checked here, since a city without climate data has its own
    // outcome.
    QStringList missing;
    const auto need = [&missing](bool usable, const char* caption) {
        if (!usable)
            missing << QLatin1String(caption);
    };
    need(in.RValue > 0, "R-Value");
    need(in.SolarReflectanceEx > 0, "existing Solar Reflectance");
    need(in.SolarReflectancePr > 0, "proposed Solar Reflectance");
    need(in.InfraredEmittanceEx > 0, "existing Infrared Emittance");
    need(in.InfraredEmittancePr > 0, "proposed Infrared Emittance");
    need(in.AirCondEfficiencyUnits > 0, "Air Conditioner Efficiency Units");
    need(in.AirCondEfficiency > 0, "Air Conditioner Efficiency");
    need(in.HeatingSystemEfficiencySource > 0, "Heating System Source");
    need(in.HeatingSystemEfficiency > 0, "Heating System Efficiency");
    need(in.BldgSize > 0, "Roof Area");
    return missing.join(QStringLiteral(", "));
}

CoolRoofOutcome CalcCoolRoofSavings(const CoolRoofInputs& in, CALC_RESULTS& results)
{
    // Filling the tables here means a calculation depends on no earlier set-up call; a repeat
    // writes the same constants again.
    InitCoolRoofCoefficients();
    // Cleared before the first check, so that each early return leaves a cleared record and not
    // the figures of an earlier run.
    results = ClearSavingsRecord();
    if (!CoolRoofMissingInputs(in).isEmpty())
        return CoolRoofOutcome::UnusableInputs;

    // The city's weather station picks the climate row; a city without a
    // station of the table has no climate and no result.
    qint16 station = -1;
    try {
        station = GetWeatherZone(in.City);
    } catch (const ado::DbError&) {
        station = -1;
    }
    if (station < 0 || station >= kCoolRoofZoneCount)
        return CoolRoofOutcome::NoClimate;
    // Station 12, Fresno, is row 13 here.
    const CoolRoofZone& zone = CoolRoofZones[station + 1];

    // The efficiency is a percentage: 80 becomes 0.8. The input check has ruled out 0, so the
    // divisions by eta below are defined.
    const double eta = in.HeatingSystemEfficiency / 100;
    const double area = static_cast<double>(in.BldgSize);
    // Seven elements let the index equal the regression number; element 0 is never set or read.
    double e[7];
    double p[7];
    for (qint16 k = 1; k <= 6; ++k) {
        // Both roofs are evaluated at the same R-value, so the savings come from reflectance and
        // emittance alone.
        e[k] = EvalCoolRoofModel(in.RValue, in.SolarReflectanceEx, in.InfraredEmittanceEx, k);
        p[k] = EvalCoolRoofModel(in.RValue, in.SolarReflectancePr, in.InfraredEmittancePr, k);
    }
    // Brings the climate figures to the scale of the regressions: cooling 2500 with solar 1600
    // gives G = 0.5 * 1600 / 24 / 100, about 0.333, and heating 2500 gives H = 0.25.
    const double G = (zone.cooling / 5000) * zone.solar / 24 / 100;
    const double H = zone.heating / 10000;
    // Neither polynomial has a constant term, so a climate with no cooling or no heating figure
    // gives a load of exactly 0 for it.
    const auto cooling = [G](const double* s) { return (s[1] * G + s[2] * G * G + s[3] * G * G * G) * 60000; };
    const auto heating = [H](const double* s) { return (s[4] * H + s[5] * H * H + s[6] * H * H * H) * 60000; };
    const double qcE = cooling(e);
    const double qcP = cooling(p);
    const double qhE = heating(e);
    const double qhP = heating(p);

    const double cop = EfficiencyToCOP(in.AirCondEfficiency, in.AirCondEfficiencyUnits);
    // Written as a negation so that NaN is refused along with 0 and negative values, before cop is
    // divided by.
    if (!(cop > 0))
        return CoolRoofOutcome::UnusableInputs;
    // 3412 Btu make one kWh. A load of 6824 per square foot at a COP of 2 over 1000 sq ft gives
    // 6824 / 3412 / 2 * 1000 = 1000 kWh.
    double baseKWh = RoundEven(qcE / 3412 / cop * area);
    double propKWh = RoundEven(qcP / 3412 / cop * area);
    double baseTherms = 0;
    double propTherms = 0;
    if (in.HeatingSystemEfficiencySource == 1) {
        // Source 1 heats with electricity, so heating joins cooling in the kWh. The two are
        // rounded separately: 10.4 and 20.4 add up to 30, not 31.
        baseKWh += RoundEven(qhE / 3412 / eta * area);
        propKWh += RoundEven(qhP / 3412 / eta * area);
    } else {
        // Any other source is counted in therms of 100000 Btu: a load of 8000 at 0.8 over 1000 sq
        // ft gives 100 therms. The kWh then hold cooling only.
        baseTherms = RoundEven(qhE / 100000 / eta * area);
        propTherms = RoundEven(qhP / 100000 / eta * area);
    }
    // Only these four fields are filled; the rest of the record stays as ClearSavingsRecord left
    // it.
    results.dBaselineKWH = baseKWh;
    results.dBaselineTherms = baseTherms;
    results.dProposedKWH = propKWh;
    results.dProposedTherms = propTherms;
    return CoolRoofOutcome::Computed;
}

void LoadCoolRoofInputs(qint16 measureID, CoolRoofInputs& inputs)
{
    ado::Recordset rs;
    OpenRowToRead(rs, QStringLiteral("CoolRoofMeasure"), measureID);
    // Without a row the inputs keep what the caller passed in, so pass a fresh record, or another
    // measure's values would remain.
    if (!rs.Eof()) {
        inputs.City = SafeCInt(rs.Value(QStringLiteral("City")));
        inputs.RValue = SafeCDbl(rs.Value(QStringLiteral("RValue")));
        inputs.SolarReflectanceEx = SafeCDbl(rs.Value(QStringLiteral("SolarReflectanceEx")));
        inputs.SolarReflectancePr = SafeCDbl(rs.Value(QStringLiteral("SolarReflectancePr")));
        inputs.InfraredEmittanceEx = SafeCDbl(rs.Value(QStringLiteral("InfraredEmittanceEx")));
        inputs.InfraredEmittancePr = SafeCDbl(rs.Value(QStringLiteral("InfraredEmittancePr")));
        inputs.AirCondEfficiencyUnits = SafeCInt(rs.Value(QStringLiteral("AirCondEfficiencyUnits")));
        inputs.AirCondEfficiency = SafeCDbl(rs.Value(QStringLiteral("AirCondEfficiency")));
        inputs.HeatingSystemEfficiencySource = SafeCInt(rs.Value(QStringLiteral("HeatingSystemEfficiencySource")));
        inputs.HeatingSystemEfficiency = SafeCDbl(rs.Value(QStringLiteral("HeatingSystemEfficiency")));
        inputs.BldgSize = SafeCLng(rs.Value(QStringLiteral("BldgSize")));
    }
    rs.Close();
}

void SaveCoolRoofInputs(qint16 measureID, const CoolRoofInputs& inputs)
{
    ado::Recordset rs;
    // Writes the same columns that LoadCoolRoofInputs reads, so a new input has to be added to
    // both. Nothing is checked here: incomplete inputs can be stored and are turned away only when
    // the savings are calculated.
    OpenRowToWrite(rs, QStringLiteral("CoolRoofMeasure"), measureID);
    rs[QStringLiteral("City")] = static_cast<int>(inputs.City);
    rs[QStringLiteral("RValue")] = inputs.RValue;
    rs[QStringLiteral("SolarReflectanceEx")] = inputs.SolarReflectanceEx;
    rs[QStringLiteral("SolarReflectancePr")] = inputs.SolarReflectancePr;
    rs[QStringLiteral("InfraredEmittanceEx")] = inputs.InfraredEmittanceEx;
    rs[QStringLiteral("InfraredEmittancePr")] = inputs.InfraredEmittancePr;
    rs[QStringLiteral("AirCondEfficiencyUnits")] = static_cast<int>(inputs.AirCondEfficiencyUnits);
    rs[QStringLiteral("AirCondEfficiency")] = inputs.AirCondEfficiency;
    rs[QStringLiteral("HeatingSystemEfficiencySource")] = static_cast<int>(inputs.HeatingSystemEfficiencySource);
    rs[QStringLiteral("HeatingSystemEfficiency")] = inputs.HeatingSystemEfficiency;
    rs[QStringLiteral("BldgSize")] = static_cast<qint32>(inputs.BldgSize);
    rs.Update();
    rs.Close();
}
