/*
 * Works out what a motor driving a measured load delivers and draws, and moves the motor rows
 * between memory and the working database. CalcMotorLoad checks the inputs and picks one of two
 * paths, measured kW or volts and amps. Both paths fetch reference curves, iterate between
 * efficiency and load, and end in FinishResult. Results are reset at the start of each
 * calculation, so a path that stops early leaves zeros. Nothing is kept in memory between calls;
 * the shared state is WorkingConnection, and the rows read or written there must be keyed by the
 * caller.
 */
#include "measures/motors/modMotorDetails.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "VornEngineRecords.h"

#include <QStringList>

#include <cmath>

namespace {

constexpr double kKWPerHP = 0.7457;
constexpr double kSqrt3 = 1.7320508075688772;
// Here kW is fixed, so one loop is enough. The volts and amps path has to nest two loops, because
// its kW changes with the power factor at each load.
constexpr qint16 kMeasuredKWPasses = 4;
constexpr int kVoltsAmpsOuterPasses = 4;
constexpr qint16 kVoltsAmpsInnerPasses = 3;
constexpr double kHoursInYear = 8760.0;
// 52 weeks x 7 days x 24 hours = 8736, which is 24 hours short of the 8760 in a year of 365 days.
constexpr double kHoursIn52Weeks = 8736.0;

// The rated efficiency the model runs the measured motor with: one point
// less for a rewound motor.
double D(float value)
{
    // Records hold float; widening first keeps the arithmetic in double until a result is narrowed
    // again for storage.
    return static_cast<double>(value);
}

// The deduction is one percentage point, so a rewound motor at 93 runs at 92. The reduced figure
// both selects the motor's own curve and scales it in the iteration, so the two uses must stay
// together.
double RatedEfficiency(const MotorNameplate& motor)
{
    return motor.Rewound == 1 ? D(motor.Efficiency) - 1.0 : D(motor.Efficiency);
}

// Divides by three whatever was entered: 460, 460 and 0 would average about 307.
// IsMeasurementComplete therefore demands all three phases before the model relies on this mean.
double MeanVolts(const MotorMeasurement& m)
{
    return (D(m.VoltsAB) + D(m.VoltsBC) + D(m.VoltsCA)) / 3.0;
}

double MeanAmps(const MotorMeasurement& m)
{
    return (D(m.AmpsA) + D(m.AmpsB) + D(m.AmpsC)) / 3.0;
}

// The reference data both load paths read, by the measured motor's size,
// enclosure and speed class.
struct MotorReference {
    double epact = -1;   // EPACT minimum efficiency, percent
    MotorCurve own{};    // the measured motor's efficiency curve
    MotorCurve target{}; // the curve the target motor's efficiency is read from
    MotorCurve powerFactor{};
};

// False when the measured motor has no EPACT minimum: such a motor is not
// computed, as one without curves is not.
bool LoadMotorReference(const MotorNameplate& target, const MotorNameplate& measured, bool isExistingMotor,
                        bool withPowerFactor, MotorReference& ref)
{
    // The lookups compare RPM for equality, so the nameplate's full-load speed is first turned
    // into the speed the tables are keyed by.
    const float speed = SynchronousSpeed(measured.RPM);
    ref.epact = GetEPACTEfficiency(measured.HP, measured.Enclosure, speed);
    if (ref.epact < 0)
        return false;
    // Compared after the rewind deduction: with a minimum of 92.4, a rewound motor rated 93.0
    // counts as 92.0 and gets the curve for motors below the minimum.
    const qint16 ownType = RatedEfficiency(measured) >= ref.epact ? kCurveAtEPACT : kCurveBelowEPACT;
    // Curves start at zero because a lookup without a row leaves them untouched. A zero curve
    // evaluates to 0 at every load, which leads to a BHP or factor of 0 and so to the all-zero
    // result.
    MotorCurve epactCurve{};
    GetMotorCoefficients(measured.HP, measured.Enclosure, speed, ownType, ref.own);
    GetMotorCoefficients(measured.HP, measured.Enclosure, speed, kCurveAtEPACT, epactCurve);
    // Only the volts and amps path has to estimate a power factor, so the measured kW path skips
    // this query.
    if (withPowerFactor)
        GetMotorCoefficients(measured.HP, measured.Enclosure, speed, kCurvePowerFactor, ref.powerFactor);
    // A proposed motor below the minimum is read from the measured motor's own curve, whichever
    // type that turned out to be. The curve rows are chosen by the measured motor's size,
    // enclosure and speed, not by the target's.
    ref.target = (isExistingMotor || D(target.Efficiency) >= ref.epact) ? epactCurve : ref.own;
    return true;
}

// Load = BHP / target HP and KW = BHP / f x 0.7457; a failed division gives
// the all-zero result.
void FinishResult(const MotorNameplate& target, double bhp, double factor, MotorLoadResult& result)
{
    result = MotorLoadResult();
    if (bhp == 0.0)
        return;
    // A factor of 0 is a missing curve; a negative one comes only from a
    // curve read far outside its range and would give a negative input.
    if (!(target.HP > 0) || !(factor > 0))
        return;
    // BHP belongs to the driven load, so a different motor size changes only the fraction. With 60
    // BHP, a 75 HP target and a factor of 0.9, the load is 0.8 and the input is 60 / 0.9 x 0.7457,
    // about 49.7 kW.
    const double load = bhp / D(target.HP);
    const double kw = bhp / factor * kKWPerHP;
    // A NaN BHP is not equal to 0 and so gets past the first test; it is stopped here, before any
    // field is filled.
    if (!std::isfinite(load) || !std::isfinite(kw) || !std::isfinite(bhp))
        return;
    result.Load = static_cast<float>(load);
    result.BHP = static_cast<float>(bhp);
    result.KW = static_cast<float>(kw);
}

QVariant Bound(float value)
{
    return QVariant(D(value));
}

float NumberField(ado::Recordset& rs, const QString& name)
{
    return static_cast<float>(SafeCDbl(rs[name].Value()));
}

QString TextField(ado::Recordset& rs, const QString& name)
{
    return SafeCStr(rs[name].Value()).trimmed();
}

// Updates the row with that ID, or adds it holding the ID and these columns.
void Upsert(const QString& table, qint16 ID, const QStringList& columns, const QVariantList& values)
{
    // Column names are quoted as identifiers because the speed-bin columns are named by number; a
    // bare 5 in SQL would be a numeric literal.
    QStringList quoted;
    for (const QString& column : columns)
        quoted << QLatin1Char('"') + column + QLatin1Char('"');
    SaveRowByID(table, ID, quoted, values);
}

// Leaves the recordset open on the first row, or at the end when there is none, and the caller
// closes it in both cases. Table and key column are pasted into the SQL text, so they must be
// names fixed in the program; only the key is bound.
bool OpenRow(ado::Recordset& rs, const QString& table, const QString& keyColumn, qint16 key)
{
    rs.Open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" = ?"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {QVariant(static_cast<int>(key))});
    return !rs.Eof();
}

void LoadProfile(SpeedProfile& profile, const QString& table, const QString& keyColumn, qint16 key)
{
    // Cleared before the query, so a missing row gives an all-zero profile instead of the caller's
    // old values. Element 0 belongs to no bin and stays 0.
    profile.fill(0.0f);
    ado::Recordset rs;
    if (OpenRow(rs, table, keyColumn, key))
        for (int i = 1; i <= 20; ++i)
            profile[i] = NumberField(rs, SpeedBinColumn(i));
    rs.Close();
}

} // namespace

// ---------------------------------------------------------------- reference lookups

float GetEPACTEfficiency(float HP, qint16 Enclosure, float RPM)
{
    // RPM must already be the table's speed, as LoadMotorReference passes it; the full-load speed
    // is not converted here.
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT Efficiency FROM EPACTEfficiency WHERE HP = ? AND RPM = ? AND Enclosure = ?"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly,
            {Bound(HP), Bound(RPM), QVariant(static_cast<int>(Enclosure))});
    // Callers recognise a missing row by a negative value, so -1 must stay distinct from a stored
    // 0.
    float efficiency = -1;
    if (!rs.Eof())
        efficiency = static_cast<float>(SafeCDbl(rs.Fields(0).Value()));
    rs.Close();
    return efficiency;
}

void GetMotorCoefficients(float HP, qint16 Enclosure, float RPM, qint16 CoeffType, MotorCurve& curve)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT CoeffA, CoeffB, CoeffC FROM MotorCoefficients "
                           "WHERE HP = ? AND RPM = ? AND Enclosure = ? AND CoeffType = ?"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly,
            {Bound(HP), Bound(RPM), QVariant(static_cast<int>(Enclosure)), QVariant(static_cast<int>(CoeffType))});
    // Fields count from 0 but curve elements from 1, so CoeffA lands in element 1 and element 0 is
    // never written.
    if (!rs.Eof())
        for (int i = 0; i < 3; ++i)
            curve[i + 1] = static_cast<float>(SafeCDbl(rs.Fields(i).Value()));
    rs.Close();
}

bool HasMotorReferenceData(float HP, qint16 Enclosure, float RPM)
{
    // Takes the full-load speed and converts it itself, unlike the two lookups above, which expect
    // the converted speed.
    const float speed = SynchronousSpeed(RPM);
    const QVariantList keys{Bound(HP), Bound(speed), QVariant(static_cast<int>(Enclosure))};
    // The curve table is asked without a CoeffType, so one row of whatever type counts as found.
    // True does not promise that all three curve types are there.
    for (const char* table : {"MotorCoefficients", "EPACTEfficiency"}) {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT HP FROM ") + QLatin1String(table)
                    + QStringLiteral(" WHERE HP = ? AND RPM = ? AND Enclosure = ?"),
                WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, keys);
        const bool found = !rs.Eof();
        rs.Close();
        if (!found)
            return false;
    }
    return true;
}

QString MotorReferenceGap(float HP, qint16 Enclosure, float RPM)
{
    // An empty text here means "cannot tell yet", not "nothing is lacking"; MotorNotComputedReason
    // then falls through to its message about incomplete data.
    if (!(HP > 0) || !(RPM > 0) || Enclosure < 0)
        return QString();
    const float speed = SynchronousSpeed(RPM);
    const QString motor = QStringLiteral("a ") + NumberText(D(HP)) + QStringLiteral(" HP, ")
                          + (Enclosure == 0 ? QStringLiteral("ODP") : QStringLiteral("TEFC/TXPL"))
                          + QStringLiteral(", ") + NumberText(D(speed)) + QStringLiteral(" RPM motor");
    // The EPACT minimum is tested first. Once it is known to exist, a failure of
    // HasMotorReferenceData below can only come from the curve table, which is what the second
    // message says.
    if (GetEPACTEfficiency(HP, Enclosure, speed) < 0)
        return QStringLiteral("the motor efficiency table has no federal (EPACT) minimum full-load efficiency for ")
               + motor;
    if (!HasMotorReferenceData(HP, Enclosure, RPM))
        return QStringLiteral("the motor efficiency table has no part-load efficiency curves for ") + motor;
    return QString();
}

QString MotorNotComputedReason(qint16 detailID, qint16 measuredID, const QString& whose)
{
    // Judges the stored results and recomputes nothing. Without a row the record keeps its zeros,
    // so a motor never saved also gets a reason.
    MotorLoadResult result;
    LoadMotorResults(result, detailID);
    if (result.KW > 0)
        return QString();
    MotorNameplate measured;
    LoadMotorDetails(measured, measuredID);
    const QString gap = MotorReferenceGap(measured.HP, measured.Enclosure, measured.RPM);
    if (!gap.isEmpty())
        return whose + QStringLiteral("'s load and kW cannot be computed: ") + gap + QLatin1Char('.');
    return whose
           + QStringLiteral(" has no computed kW: its nameplate data or field measurements on the motor page "
                            "are incomplete.");
}

// ---------------------------------------------------------------- the model

double EvalMotorCurve(const MotorCurve& curve, double load)
{
    // A quadratic in load whose value multiplies a full-load rating. Coefficients 0.9, 0.2 and
    // -0.1 at load 0.5 give 0.9 + 0.1 - 0.025 = 0.975, so a rating of 90 percent becomes 87.75.
    return D(curve[1]) + D(curve[2]) * load + D(curve[3]) * load * load;
}

double EstimateLoadFromKW(double HP, double efficiency, double kW)
{
    if (!(efficiency > 0))
        return 0.0;
    // The divisor is the input kW at full load. For 100 HP at 90 percent it is 74.57 / 0.9, about
    // 82.9 kW, so 60 kW means a load of about 0.72. This assumes full-load efficiency, so it only
    // starts the iteration.
    const double divisor = HP * kKWPerHP / (efficiency / 100.0);
    if (!(divisor > 0))
        return 0.0;
    return kW / divisor;
}

double EstimateLoadFromVoltsAmps(const MotorNameplate& nameplate, const MotorMeasurement& measurement)
{
    // Without nameplate volts or amps the ratio has no base, and the iteration then starts from
    // load 0. Written as "not above 0", the test also catches NaN.
    if (!(nameplate.Volts > 0) || !(nameplate.Amps > 0))
        return 0.0;
    // A mean of 450 V and 80 A on a motor rated 460 V and 100 A gives 0.978 x 0.8, a load of about
    // 0.78.
    return (MeanVolts(measurement) / D(nameplate.Volts)) * (MeanAmps(measurement) / D(nameplate.Amps));
}

double CalcKWFromVoltsAmps(const MotorMeasurement& measurement, double powerFactor)
{
    // Three-phase power from line voltages: 460 V, 100 A and 85 percent give 460 x 100 x 0.85 x
    // 1.732 / 1000, about 67.7 kW.
    return MeanVolts(measurement) * MeanAmps(measurement) * (powerFactor / 100.0) * kSqrt3 / 1000.0;
}

void IterateMotorLoad(qint16 count, float ratedEfficiency, float kW, float HP, const MotorCurve& curve,
                      float& effAtLoad, float& bhp, float& load)
{
    // load is input and output: each pass reads the curve at the load the previous pass left. At
    // 90 percent efficiency, 60 kW gives 0.9 x 60 / 0.7457, about 72.4 BHP, and on 100 HP a load
    // of 0.724 for the next pass. The number of passes is fixed; there is no convergence test.
    for (qint16 i = 0; i < count; ++i) {
        effAtLoad = static_cast<float>(EvalMotorCurve(curve, D(load)) * D(ratedEfficiency));
        bhp = static_cast<float>(D(effAtLoad) / 100.0 * D(kW) / kKWPerHP);
        if (bhp != 0.0f && HP != 0.0f)
            load = static_cast<float>(D(bhp) / D(HP));
    }
}

bool IsMotorDataComplete(const MotorNameplate& nameplate)
{
    // Enclosure and Rewound are codes in which 0 is a valid choice, hence "at least 0". Volts,
    // amps and power factor are not required here, as the measured kW path does without them.
    return nameplate.Efficiency > 0 && nameplate.HP > 0 && nameplate.RPM > 0 && nameplate.Enclosure >= 0
           && nameplate.Rewound >= 0;
}

bool IsMeasurementComplete(const MotorMeasurement& m)
{
    // A kW reading is enough by itself; otherwise all six phase readings are needed, since the
    // means divide by three.
    return m.KW > 0 || (m.VoltsAB > 0 && m.VoltsBC > 0 && m.VoltsCA > 0 && m.AmpsA > 0 && m.AmpsB > 0 && m.AmpsC > 0);
}

void CalcMotorLoad(const MotorNameplate& target, const MotorNameplate& measured, const MotorMeasurement& measurement,
                   bool isExistingMotor, MotorLoadResult& result)
{
    result = MotorLoadResult();
    if (!IsMotorDataComplete(target) || !IsMotorDataComplete(measured) || !IsMeasurementComplete(measurement))
        return;
    // Best evidence first: a measured kW wins even when volts and amps were also entered. Next
    // comes kW computed with the measured power factor, and last the path that estimates the power
    // factor from the nameplate and its curve.
    if (measurement.KW > 0) {
        CalcLoadFromMeasuredKW(target, measured, measurement.KW, isExistingMotor, result);
    } else if (measurement.PowerFactor > 0) {
        // IsMeasurementComplete has seen all six phase readings.
        const auto kW = static_cast<float>(CalcKWFromVoltsAmps(measurement, D(measurement.PowerFactor)));
        CalcLoadFromMeasuredKW(target, measured, kW, isExistingMotor, result);
    } else {
        CalcLoadFromVoltsAmps(target, measured, measurement, isExistingMotor, result);
    }
}

void CalcLoadFromMeasuredKW(const MotorNameplate& target, const MotorNameplate& measured, float kW,
                            bool isExistingMotor, MotorLoadResult& result)
{
    // Reset here as well, because this function can be called without going through CalcMotorLoad.
    result = MotorLoadResult();
    try {
        MotorReference ref;
        if (!LoadMotorReference(target, measured, isExistingMotor, false, ref))
            return;
        const auto rated = static_cast<float>(RatedEfficiency(measured));
        auto load = static_cast<float>(EstimateLoadFromKW(D(measured.HP), D(rated), D(kW)));
        float effAtLoad = 0;
        float bhp = 0;
        // The iteration uses the measured motor's size and curve, since the kW was read on that
        // motor. A target of another size enters only afterwards, through its efficiency and
        // FinishResult.
        IterateMotorLoad(kMeasuredKWPasses, rated, kW, measured.HP, ref.own, effAtLoad, bhp, load);
        // For the existing motor the EPACT minimum goes with the EPACT curve held in ref.target,
        // so the resulting kW need not equal the kW that was measured.
        const double efficiency = isExistingMotor ? ref.epact : D(target.Efficiency);
        FinishResult(target, D(bhp), EvalMotorCurve(ref.target, D(load)) * efficiency / 100.0, result);
    } catch (const ado::DbError&) {
        // A database error from the lookups ends here and looks to the caller just like missing
        // reference data.
        result = MotorLoadResult();
    }
}

void CalcLoadFromVoltsAmps(const MotorNameplate& target, const MotorNameplate& measured,
                           const MotorMeasurement& measurement, bool isExistingMotor, MotorLoadResult& result)
{
    result = MotorLoadResult();
    try {
        MotorReference ref;
        if (!LoadMotorReference(target, measured, isExistingMotor, true, ref))
            return;
        const auto rated = static_cast<float>(RatedEfficiency(measured));
        float effAtLoad = 0;
        auto load = static_cast<float>(EstimateLoadFromVoltsAmps(measured, measurement));
        auto bhp = static_cast<float>(D(load) * D(measured.HP));
        // Power factor depends on load, and load on the kW that the power factor gives. Each outer
        // pass takes a new power factor and kW at the latest load, then three inner passes settle
        // efficiency against that kW: 12 inner passes altogether. A nameplate power factor of 0
        // makes kW and BHP 0, and so the result.
        for (int pass = 0; pass < kVoltsAmpsOuterPasses; ++pass) {
            const double powerFactor = EvalMotorCurve(ref.powerFactor, D(load)) * D(measured.PowerFactor);
            const auto kW = static_cast<float>(CalcKWFromVoltsAmps(measurement, powerFactor));
            IterateMotorLoad(kVoltsAmpsInnerPasses, rated, kW, measured.HP, ref.own, effAtLoad, bhp, load);
        }
        // For the existing motor this is the same efficiency that produced bhp in the last pass,
        // so it cancels out and the result is the last kW estimated from volts and amps. A
        // proposed motor gets its own rating, scaled by the curve at the measured motor's load.
        const double factor =
            isExistingMotor ? D(effAtLoad) / 100.0 : EvalMotorCurve(ref.target, D(load)) * D(target.Efficiency) / 100.0;
        FinishResult(target, D(bhp), factor, result);
    } catch (const ado::DbError&) {
        result = MotorLoadResult();
    }
}

void CalcOperatingHours(MotorHours& hours)
{
    // The factor stretches 52 weeks to a full year: 24 x 7 x 52 at duty 1 gives exactly 8760,
    // which does not trigger the warning below. Half duty gives 4380.
    const double annual = D(hours.HoursPerDay) * D(hours.DaysPerWeek) * D(hours.WeeksPerYear) * D(hours.DutyCycle)
                          * kHoursInYear / kHoursIn52Weeks;
    hours.Hours = static_cast<float>(annual);
    if (D(hours.Hours) > kHoursInYear)
        MsgBox(QStringLiteral("Please check input!"), vbExclamation, QStringLiteral("Error"));
}

void FillMotorSavings(const MotorLoadResult& existing, qint16 existingQuantity, const MotorHours& existingHours,
                      const MotorLoadResult& proposed, qint16 proposedQuantity, const MotorHours& proposedHours,
                      CALC_RESULTS& savings)
{
    // Quantities scale kW and kWh but not the hours: two motors at 50 kW for 4000 hours give 100
    // kW, 400000 kWh and 4000 full-load hours. Fields of the savings record not assigned here keep
    // the caller's values.
    const double qe = existingQuantity;
    const double qp = proposedQuantity;
    savings.dBaselineKW = qe * D(existing.KW);
    savings.dBaselineKWH = qe * D(existing.KW) * D(existingHours.Hours);
    savings.dBaselineTherms = 0;
    savings.dBaselineHourMod = 0;
    savings.dBaselineHourFL = D(existingHours.Hours);
    savings.dProposedKW = qp * D(proposed.KW);
    savings.dProposedKWH = qp * D(proposed.KW) * D(proposedHours.Hours);
    savings.dProposedTherms = 0;
    savings.dProposedHourMod = 0;
    savings.dProposedHourFL = D(proposedHours.Hours);
}

// ---------------------------------------------------------------- motor records

QString SpeedBinColumn(int element)
{
    // Loading and saving both take their names from here, so a change must match the table's
    // columns.
    return QString::number(5 * element);
}

// Reads only the nameplate part of the row; duty schedule and results share the row but have their
// own loaders. Pass a fresh record unless old values should survive a missing row.
void LoadMotorDetails(MotorNameplate& nameplate, qint16 ID)
{
    ado::Recordset rs;
    if (OpenRow(rs, QStringLiteral("MotorDetails"), QStringLiteral("ID"), ID)) {
        nameplate.Rewound = SafeCInt(rs[QStringLiteral("Rewound")].Value());
        nameplate.HP = NumberField(rs, QStringLiteral("HP"));
        nameplate.RPM = NumberField(rs, QStringLiteral("RPM"));
        nameplate.ServiceFactor = NumberField(rs, QStringLiteral("ServiceFactor"));
        nameplate.Volts = NumberField(rs, QStringLiteral("Volts"));
        nameplate.Amps = NumberField(rs, QStringLiteral("Amps"));
        nameplate.PowerFactor = NumberField(rs, QStringLiteral("PowerFactor"));
        nameplate.Efficiency = NumberField(rs, QStringLiteral("Efficiency"));
        nameplate.EffLetterCode = TextField(rs, QStringLiteral("EffLetterCode"));
        nameplate.Manufacturer = TextField(rs, QStringLiteral("Manufacturer"));
        nameplate.ModelNum = TextField(rs, QStringLiteral("ModelNum"));
        nameplate.SerialNum = TextField(rs, QStringLiteral("SerialNum"));
        nameplate.NEMAClass = SafeCInt(rs[QStringLiteral("NEMAClass")].Value());
        nameplate.Enclosure = SafeCInt(rs[QStringLiteral("Enclosure")].Value());
        nameplate.Frame = TextField(rs, QStringLiteral("Frame"));
    }
    rs.Close();
}

void LoadMotorFieldMeasurement(MotorMeasurement& measurement, qint16 ID)
{
    ado::Recordset rs;
    if (OpenRow(rs, QStringLiteral("MotorFieldMeasurement"), QStringLiteral("ID"), ID)) {
        measurement.CurDate = TextField(rs, QStringLiteral("CurDate"));
        measurement.CurTime = TextField(rs, QStringLiteral("CurTime"));
        measurement.NormalLoad = SafeCInt(rs[QStringLiteral("NormalLoad")].Value());
        measurement.KW = NumberField(rs, QStringLiteral("KW"));
        measurement.PowerFactor = NumberField(rs, QStringLiteral("PowerFactor"));
        measurement.VoltsAB = NumberField(rs, QStringLiteral("VoltsAB"));
        measurement.VoltsBC = NumberField(rs, QStringLiteral("VoltsBC"));
        measurement.VoltsCA = NumberField(rs, QStringLiteral("VoltsCA"));
        measurement.AmpsA = NumberField(rs, QStringLiteral("AmpsA"));
        measurement.AmpsB = NumberField(rs, QStringLiteral("AmpsB"));
        measurement.AmpsC = NumberField(rs, QStringLiteral("AmpsC"));
    }
    rs.Close();
}

void LoadMotorHours(MotorHours& hours, qint16 ID)
{
    ado::Recordset rs;
    // The answer is kept so that the recordset can be closed before CalcOperatingHours, which may
    // put up a message box. Without a row, Hours is not recomputed.
    const bool found = OpenRow(rs, QStringLiteral("MotorDetails"), QStringLiteral("ID"), ID);
    if (found) {
        hours.DaysPerWeek = NumberField(rs, QStringLiteral("DaysPerWeek"));
        hours.DutyCycle = NumberField(rs, QStringLiteral("DutyCycle"));
        hours.HoursPerDay = NumberField(rs, QStringLiteral("HoursPerDay"));
        hours.WeeksPerYear = NumberField(rs, QStringLiteral("WeeksPerYear"));
    }
    rs.Close();
    if (found)
        CalcOperatingHours(hours);
}

void LoadMotorResults(MotorLoadResult& result, qint16 ID)
{
    ado::Recordset rs;
    if (OpenRow(rs, QStringLiteral("MotorDetails"), QStringLiteral("ID"), ID)) {
        result.BHP = NumberField(rs, QStringLiteral("BHP"));
        result.Load = NumberField(rs, QStringLiteral("Load"));
        result.KW = NumberField(rs, QStringLiteral("KW"));
    }
    rs.Close();
}

void SaveMotorRow(const QString& table, qint16 ID, const QStringList& columns, const QVariantList& values)
{
    Upsert(table, ID, columns, values);
}

bool MotorRecordExists(const QString& table, const QString& keyColumn, qint16 key)
{
    ado::Recordset rs;
    const bool found = OpenRow(rs, table, keyColumn, key);
    rs.Close();
    return found;
}

void LoadOperatingPercentages(SpeedProfile& profile, qint16 ID)
{
    LoadProfile(profile, QStringLiteral("OperatingPercentages"), QStringLiteral("ID"), ID);
}

void LoadPVSDEfficiency(SpeedProfile& profile, qint16 strategy)
{
    // Keyed by Strategy rather than ID: a drive curve belongs to a control strategy, not to one
    // motor.
    LoadProfile(profile, QStringLiteral("PVSDEfficiency"), QStringLiteral("Strategy"), strategy);
}

void SaveMotorDetails(const MotorNameplate& n, qint16 ID)
{
    // Columns and values are matched by position, so a new field must go into the same place in
    // both lists. Empty texts are stored as one blank, which the trimming in TextField turns back
    // into empty on loading.
    Upsert(QStringLiteral("MotorDetails"), ID,
           {QStringLiteral("HP"), QStringLiteral("RPM"), QStringLiteral("ServiceFactor"), QStringLiteral("Volts"),
            QStringLiteral("Amps"), QStringLiteral("PowerFactor"), QStringLiteral("Efficiency"),
            QStringLiteral("EffLetterCode"), QStringLiteral("Manufacturer"), QStringLiteral("ModelNum"),
            QStringLiteral("SerialNum"), QStringLiteral("Frame"), QStringLiteral("Rewound"),
            QStringLiteral("NEMAClass"), QStringLiteral("Enclosure")},
           {Bound(n.HP), Bound(n.RPM), Bound(n.ServiceFactor), Bound(n.Volts), Bound(n.Amps), Bound(n.PowerFactor),
            Bound(n.Efficiency), SafeCStrOrSpace(n.EffLetterCode), SafeCStrOrSpace(n.Manufacturer),
            SafeCStrOrSpace(n.ModelNum), SafeCStrOrSpace(n.SerialNum), SafeCStrOrSpace(n.Frame),
            QVariant(static_cast<int>(n.Rewound)), QVariant(static_cast<int>(n.NEMAClass)),
            QVariant(static_cast<int>(n.Enclosure))});
}

void SaveMotorFieldMeasurement(const MotorMeasurement& m, qint16 ID)
{
    Upsert(QStringLiteral("MotorFieldMeasurement"), ID,
           {QStringLiteral("CurDate"), QStringLiteral("CurTime"), QStringLiteral("NormalLoad"), QStringLiteral("KW"),
            QStringLiteral("PowerFactor"), QStringLiteral("VoltsAB"), QStringLiteral("VoltsBC"),
            QStringLiteral("VoltsCA"), QStringLiteral("AmpsA"), QStringLiteral("AmpsB"), QStringLiteral("AmpsC")},
           {SafeCStrOrSpace(m.CurDate), SafeCStrOrSpace(m.CurTime), QVariant(static_cast<int>(m.NormalLoad)),
            Bound(m.KW), Bound(m.PowerFactor), Bound(m.VoltsAB), Bound(m.VoltsBC), Bound(m.VoltsCA), Bound(m.AmpsA),
            Bound(m.AmpsB), Bound(m.AmpsC)});
}

void SaveMotorHours(const MotorHours& hours, qint16 ID)
{
    // A plain UPDATE changes nothing when the row is missing, so the motor's row must already
    // exist. Hours is not stored; LoadMotorHours computes it again from the schedule.
    WorkingConnection->Execute(QStringLiteral("UPDATE MotorDetails SET DaysPerWeek = ?, DutyCycle = ?, "
                                              "HoursPerDay = ?, WeeksPerYear = ? WHERE ID = ?"),
                               {Bound(hours.DaysPerWeek), Bound(hours.DutyCycle), Bound(hours.HoursPerDay),
                                Bound(hours.WeeksPerYear), QVariant(static_cast<int>(ID))});
}

void SaveMotorResults(const MotorLoadResult& result, qint16 ID)
{
    // Touches only the three result columns, so nameplate and schedule in an existing row stay as
    // they are. A row added here holds just the ID and the results.
    Upsert(QStringLiteral("MotorDetails"), ID, {QStringLiteral("BHP"), QStringLiteral("Load"), QStringLiteral("KW")},
           {Bound(result.BHP), Bound(result.Load), Bound(result.KW)});
}

void SaveOperatingPercentages(const SpeedProfile& profile, qint16 ID)
{
    QStringList columns;
    QVariantList values;
    // Starts at 1 to match LoadProfile; element 0 has no column.
    for (int i = 1; i <= 20; ++i) {
        columns << SpeedBinColumn(i);
        values << Bound(profile[i]);
    }
    Upsert(QStringLiteral("OperatingPercentages"), ID, columns, values);
}
