/*
 * Computes a compressor's energy use by two routes and moves its record between the database and
 * the sheets. The worksheet route works per unit: bhp per 100 ACFM is corrected to the operating
 * pressure, reduced by a part-load factor, and turned into kW and yearly kWh through flow and
 * motor efficiency. The library route picks the rated pressure nearest the operating one, corrects
 * its power and gives a baseline for all units together. Both need the record's pressures, flow
 * and months filled first, as LoadAirCompMeasure does. No state is kept here between calls.
 */
#include "measures/process/modAirCompWrkSht.h"

#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "measures/motors/modMotorDetails.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <cmath>

namespace {

constexpr double kAtmosphere = 14.5;           // psia
constexpr double kHeatRatio = 1.395;           // k of air
// Kept apart from WorksheetExponent, which gives about 0.28315412; merging the two could shift the
// last digits of either route's results.
constexpr double kLibraryExponent = 0.2831541; // (k - 1) / k as the library correction writes it
constexpr double kKWPerHP = 0.746;
constexpr double kBaselineBhp100 = 24.0; // bhp per 100 ACFM at 100 psig
constexpr double kBaselinePressure = 100.0;
constexpr double kBaselineFlowShare = 0.75;
constexpr double kLibraryLoadFactor = 0.923;
constexpr double kNoUpperPressure = 30000.0;

// In code order, so that list position equals control code less one; ControlMethodText and
// SelectControlMethod both depend on it.
const char* const kControlTexts[] = {
    "Inlet modulation without unloading",
    "Inlet Modulation with unloading",
    "Variable displacement with unloading",
    "Load/Unload",
};

// Zero-based, while MonthlyHours counts from 1, hence the month - 1 wherever the two meet.
const char* const kMonthColumns[] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

double D(float value)
{
    return static_cast<double>(value);
}

double WorksheetExponent()
{
    return (kHeatRatio - 1.0) / kHeatRatio;
}

// ((P + 14.5) / 14.5)^e - 1, the quotient taken to single precision first.
double CompressionTerm(double P)
{
    const float quotient = static_cast<float>((P + kAtmosphere) / kAtmosphere);
    return std::pow(D(quotient), WorksheetExponent()) - 1.0;
}

// The library's term: literal exponent, quotient in double precision.
double LibraryTerm(double P)
{
    return std::pow((P + kAtmosphere) / kAtmosphere, kLibraryExponent) - 1.0;
}

// a / b, or 0 when the division gives no finite number.
double SafeRatio(double a, double b)
{
    if (b == 0.0)
        return 0.0;
    const double r = a / b;
    return std::isfinite(r) ? r : 0.0;
}

float NumberField(ado::Recordset& rs, const QString& name)
{
    return static_cast<float>(SafeCDbl(rs[name].Value()));
}

// Trimming takes off the blank that StoredText appends, so repeated loading and saving does not
// lengthen a text.
QString TextField(ado::Recordset& rs, const QString& name)
{
    return SafeCStr(rs[name].Value()).trimmed();
}

// Texts are stored with one trailing blank.
QVariant StoredText(const QString& text)
{
    return QVariant(text + QLatin1Char(' '));
}

// The overload follows the type of the record field. A plain double or int argument would be
// ambiguous between the two and not compile.
QVariant Bound(float value)
{
    return QVariant(D(value));
}

QVariant Bound(qint16 value)
{
    return QVariant(static_cast<int>(value));
}

} // namespace

QString ControlMethodText(qint16 control)
{
    if (control < 1 || control > 4)
        return QString();
    return QString::fromLatin1(kControlTexts[control - 1]);
}

float GetThreeQuarterLoadFactor(qint16 control)
{
    switch (control) {
    case kControlInletModNoUnload:
    case kControlInletModUnload: return 0.923f;
    case kControlVariableDisplacement:
    case kControlLoadUnload: return 0.814f;
    default: return 0.0f;
    }
}

float SumMonthlyHours(const std::array<float, 13>& monthlyHours)
{
    float total = 0.0f;
    for (int month = 1; month <= 12; ++month)
        total += monthlyHours[month];
    return total;
}

void FillControlMethodList(QComboBox* combo, qint16 typeIndex, qint16 controlIndex)
{
    combo->clear();
    if (typeIndex == 0 || typeIndex == 1) {
        for (const char* text : kControlTexts)
            combo->addItem(QString::fromLatin1(text));
        // Checked after the items are added, since count() is the upper limit; -1 leaves the list
        // without a selection.
        combo->setCurrentIndex(controlIndex >= 0 && controlIndex < combo->count() ? controlIndex : -1);
    } else {
        combo->addItem(ControlMethodText(kControlLoadUnload));
        combo->setCurrentIndex(0);
    }
}

void FillCompTypeList(QComboBox* combo)
{
    // Must come before clear() and last to the end of the function, so that neither the emptying,
    // the first item added nor the final -1 sets off a handler.
    const QSignalBlocker block(combo);
    combo->clear();
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM CompType ORDER BY ID"), WorkingConnection, ado::adOpenForwardOnly,
            ado::adLockReadOnly);
    while (!rs.Eof()) {
        const QString description = SafeCStr(rs.Value(QStringLiteral("Description")));
        // A description of blanks only is left out, so a list position matches the row's place in
        // ID order only while no blank row precedes it.
        if (!description.trimmed().isEmpty())
            combo->addItem(description);
        rs.MoveNext();
    }
    rs.Close();
    combo->setCurrentIndex(-1);
}

void SelectControlMethod(QComboBox* combo, qint16 control)
{
    // Code 4 sits at position 3 in the full list but at position 0 when FillControlMethodList
    // offered it alone, so it is looked up by text.
    if (control == kControlLoadUnload)
        SelectComboItemByText(combo, QStringLiteral("Load/Unload"));
    else
        combo->setCurrentIndex(control >= 1 && control <= combo->count() ? control - 1 : -1);
}

// Example: 125 against 100 psig gives 0.8984 / 0.7952, about 1.130, so compressing to 125 psig
// takes some 13 % more power.
double AirPressureRatio(double P, double Pref)
{
    return SafeRatio(CompressionTerm(P), CompressionTerm(Pref));
}

// The baseline is a fixed reference compressor: 24 bhp per 100 ACFM at 100 psig with inlet
// modulation and no unloading, whatever control the record names. Example: 400 ACFM at 100 psig
// and 93 % efficiency gives a flow of 300, a ratio of 1, 24 * 0.923 = 22.152 bhp per 100 ACFM,
// 66.456 bhp in all and, times 0.746 / 0.93, about 53.3 kW.
void CalcBaselineAirWorksheet(const AirCompRecord& record, float epactEfficiency, AirWorksheetColumn& column)
{
    const double hours = D(SumMonthlyHours(record.MonthlyHours));
    column = AirWorksheetColumn();
    column.FullLoadBhp100 = static_cast<float>(kBaselineBhp100);
    column.ThreeQuarterFlow = static_cast<float>(kBaselineFlowShare * D(record.CompAirFlow));
    // Written as a negated test so that a NaN pressure stops here too. The reference bhp and the
    // flow are already set; the other fields stay 0.
    if (!(record.OpPressure > 0))
        return;
    const float ratio = static_cast<float>(AirPressureRatio(D(record.OpPressure), kBaselinePressure));
    column.CorrectedBhp100 = static_cast<float>(D(ratio) * kBaselineBhp100);
    column.ThreeQuarterBhp100 =
        static_cast<float>(D(GetThreeQuarterLoadFactor(kControlInletModNoUnload)) * D(column.CorrectedBhp100));
    // The -1 that stands for no minimum efficiency fails this test, leaving kW and kWh at 0
    // instead of negative.
    if (epactEfficiency > 0)
        column.MotorAvgKW = static_cast<float>(D(column.ThreeQuarterFlow) * D(column.ThreeQuarterBhp100) / 100.0
                                               * kKWPerHP / (D(epactEfficiency) / 100.0));
    column.UnitAnnualKWh = static_cast<float>(hours * D(column.MotorAvgKW));
}

void CalcBaselineAirWorksheet(const AirCompRecord& record, AirWorksheetColumn& column)
{
    CalcBaselineAirWorksheet(record, GetEPACTEfficiency(record.MotorHP, record.MotorEncl, record.MotorRPM), column);
}

// Starts from the record's own bhp and flow, not a reference. Example: 80 bhp at 400 ACFM is 20
// bhp per 100 ACFM; rated at 125 and run at 100 psig that becomes 20 * 0.7952 / 0.8984 = 17.70,
// and with load/unload control 17.70 * 0.814 = 14.41. Over 400 ACFM this is 57.6 bhp, or 43.0 kW
// before the motor efficiency.
void CalcProposedAirWorksheet(const AirCompRecord& record, AirWorksheetColumn& column)
{
    const double hours = D(SumMonthlyHours(record.MonthlyHours));
    column = AirWorksheetColumn();
    // Without a flow the division is skipped and the column's bhp and kW figures come out as 0.
    if (record.CompAirFlow > 0)
        column.FullLoadBhp100 = static_cast<float>(D(record.CompBHP) * 100.0 / D(record.CompAirFlow));
    column.ThreeQuarterFlow = record.CompAirFlow;
    if (!(record.OpPressure > 0))
        return;
    column.CorrectedBhp100 = static_cast<float>(SafeRatio(
        D(column.FullLoadBhp100) * CompressionTerm(D(record.OpPressure)), CompressionTerm(D(record.CompPressure))));
    column.ThreeQuarterBhp100 =
        static_cast<float>(D(GetThreeQuarterLoadFactor(record.CompControl)) * D(column.CorrectedBhp100));
    if (record.MotorNomEff > 0)
        column.MotorAvgKW = static_cast<float>(D(record.CompAirFlow) * D(column.ThreeQuarterBhp100) / 100.0 * kKWPerHP
                                               / (D(record.MotorNomEff) / 100.0));
    column.UnitAnnualKWh = static_cast<float>(D(column.MotorAvgKW) * hours);
}

// ---------------------------------------------------------------- compressor library

qint16 CompressorLibHP(const AirCompRecord& record)
{
    return SafeCInt(QVariant(D(record.MotorHP)));
}

// Only the lookup key is remapped; record.CompType keeps its value. Example: type 2 rated at 140
// psig is looked up as type 1, at 141 psig as type 2.
qint16 CompressorLibType(const AirCompRecord& record)
{
    if ((record.CompType == 2 && record.CompPressure <= 140) || (record.CompType == 5 && record.MotorHP <= 75))
        return static_cast<qint16>(record.CompType - 1);
    return record.CompType;
}

// Example: with rows at 100 and 125 psig, an operating pressure of 110 is 10 from the lower and 15
// from the upper, so the 100 psig power is taken and scaled up to 110. Outside the range of the
// rows one side keeps its zero power and nothing is found; there is no extrapolation.
double CompressorLibSpecificPower(const std::vector<CompressorLibRow>& rows, float opPressure, bool& found)
{
    found = false;
    double upperP = kNoUpperPressure;
    double upperQ = 0.0;
    double lowerP = 0.0;
    double lowerQ = 0.0;
    for (const CompressorLibRow& row : rows) {
        const double W = row.RatedPressure;
        // opPressure is a float, so W is narrowed before comparing. A rated 100.1 held as a double
        // would otherwise differ from the same 100.1 held as a float, and the exact match would be
        // missed.
        const float Wf = static_cast<float>(W);
        // W <= upperP lets a later row of the same pressure replace an earlier one, as does W >=
        // lowerP below, so the order of the rows decides between duplicates.
        if (Wf >= opPressure && W <= upperP) {
            upperP = W;
            upperQ = row.SpecPackagePower;
        }
        if (W >= lowerP && Wf <= opPressure) {
            lowerP = W;
            lowerQ = row.SpecPackagePower;
        }
    }
    if (upperQ == 0.0 || lowerQ == 0.0)
        return 0.0;
    // Reached when one row matches opPressure exactly and serves as both bounds, or when two
    // bounds carry the same power; the power is then returned without a pressure correction.
    if (upperQ == lowerQ) {
        found = true;
        return upperQ;
    }
    const double op = D(opPressure);
    const bool takeLower = (upperP - op) > (op - lowerP);
    const double power = takeLower ? lowerQ : upperQ;
    // The power choice and this one must use the same takeLower, or a power would be corrected
    // from the wrong pressure. The rated pressure is rounded to a whole psig for the correction
    // only, not for the choice of the row.
    const double nominal = std::nearbyint(takeLower ? lowerP : upperP);
    const double S = SafeRatio(power * LibraryTerm(op), LibraryTerm(nominal));
    // A rated pressure that rounds to 0 gives no correction to scale by:
    // no usable library value.
    found = S > 0.0;
    return found ? S : 0.0;
}

AirLibraryBaseline CalcLibraryBaseline(const AirCompRecord& record, const std::vector<CompressorLibRow>& rows)
{
    AirLibraryBaseline baseline;
    const double S = CompressorLibSpecificPower(rows, record.OpPressure, baseline.Found);
    if (!baseline.Found)
        return baseline;
    // The 0.923 applies whatever the control code, which has already chosen the rows. Example: 400
    // ACFM at S = 18 and 2 units gives 4 * 18 * 0.923 * 2 = 132.9 kW.
    baseline.KW = D(record.CompAirFlow) / 100.0 * S * kLibraryLoadFactor * static_cast<double>(record.NumUnits);
    // KW already covers all units, so the hours must stay those of one unit; multiplying by
    // NumUnits again would count them twice.
    baseline.KWh = baseline.KW * D(SumMonthlyHours(record.MonthlyHours));
    return baseline;
}

std::vector<CompressorLibRow> GetCompressorLibRows(const AirCompRecord& record)
{
    std::vector<CompressorLibRow> rows;
    ado::Recordset rs;
    // The ID order matters to CompressorLibSpecificPower, where the last of several rows with the
    // same pressure wins. The three bound values must follow the order of the placeholders.
    rs.Open(QStringLiteral("SELECT RatedPressure, SpecPackagePower FROM CompressorLib "
                           "WHERE HP = ? AND IDCompType = ? AND IDControlType = ? ORDER BY ID"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly,
            {Bound(CompressorLibHP(record)), Bound(CompressorLibType(record)), Bound(record.CompControl)});
    while (!rs.Eof()) {
        rows.push_back({SafeCDbl(rs.Fields(0).Value()), SafeCDbl(rs.Fields(1).Value())});
        rs.MoveNext();
    }
    rs.Close();
    return rows;
}

// ---------------------------------------------------------------- results

AirCompSavings CalcAirCompSavingsFigures(double baseKW, double baseKWh, double propKW, double propKWh, double rate)
{
    AirCompSavings s;
    s.SaveKW = RoundHalfAway(baseKW - propKW, 1);
    s.SaveKWh = RoundHalfAway(baseKWh - propKWh, 0);
    // Uses the rounded saving, so the incentive agrees with the kWh on the sheet. Example: 1000.6
    // kWh at 0.10 is shown as 1001 and pays 100.10, not 100.06.
    s.Incentive = RoundHalfAway(s.SaveKWh * rate, 2);
    return s;
}

// ---------------------------------------------------------------- record

void LoadAirCompMeasure(qint16 measureID, AirCompRecord& record)
{
    qint16 hoursID = 0;
    {
        ado::Recordset rs;
        OpenRowToRead(rs, QStringLiteral("AirCompressorMeasure"), measureID);
        if (!rs.Eof()) {
            record.NumUnits = SafeCInt(rs[QStringLiteral("NumUnits")].Value());
            record.Description = TextField(rs, QStringLiteral("Description"));
            record.CompManuf = TextField(rs, QStringLiteral("CompManuf"));
            record.CompModel = TextField(rs, QStringLiteral("CompModel"));
            record.CompType = SafeCInt(rs[QStringLiteral("CompType")].Value());
            record.CompControl = SafeCInt(rs[QStringLiteral("CompControl")].Value());
            record.CompStorage = NumberField(rs, QStringLiteral("CompStorage"));
            record.CompPressure = NumberField(rs, QStringLiteral("CompPressure"));
            record.CompAirFlow = NumberField(rs, QStringLiteral("CompAirFlow"));
            record.CompBHP = NumberField(rs, QStringLiteral("CompBHP"));
            record.MotorManuf = TextField(rs, QStringLiteral("MotorManuf"));
            record.MotorModel = TextField(rs, QStringLiteral("MotorModel"));
            record.MotorHP = NumberField(rs, QStringLiteral("MotorHP"));
            record.MotorRPM = NumberField(rs, QStringLiteral("MotorRPM"));
            record.MotorServFactor = NumberField(rs, QStringLiteral("MotorServFactor"));
            record.MotorEncl = SafeCInt(rs[QStringLiteral("MotorEncl")].Value());
            record.MotorNomEff = NumberField(rs, QStringLiteral("MotorNomEff"));
            record.OpPressure = NumberField(rs, QStringLiteral("OpPressure"));
            hoursID = SafeCInt(rs[QStringLiteral("OpHoursID")].Value());
        }
        rs.Close();
    }
    // A measure without an OpHoursID uses the hours row that carries its own ID.
    // SaveAirCompMeasure applies the same fallback, so both reach the same row.
    if (hoursID == 0)
        hoursID = measureID;
    ado::Recordset rs;
    OpenRowToRead(rs, QStringLiteral("HoursPerMonth"), hoursID);
    const bool found = !rs.Eof();
    // Runs even when the measure row was missing, so the months are overwritten in every case
    // while the other fields may keep their old values.
    for (int month = 1; month <= 12; ++month)
        record.MonthlyHours[month] = found ? NumberField(rs, QString::fromLatin1(kMonthColumns[month - 1])) : 0.0f;
    rs.Close();
}

void SaveAirCompMeasure(qint16 measureID, const AirCompRecord& record, qint16 page)
{
    qint16 hoursID = 0;
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT OpHoursID FROM AirCompressorMeasure WHERE ID = ?"), WorkingConnection,
                ado::adOpenForwardOnly, ado::adLockReadOnly, {Bound(measureID)});
        const bool found = !rs.Eof();
        if (found)
            hoursID = SafeCInt(rs.Fields(0).Value());
        rs.Close();
        // Leaving here also protects HoursPerMonth: SaveHoursPerMonth adds a missing row, which
        // would then belong to no measure.
        if (!found)
            return;
    }
    if (hoursID == 0)
        hoursID = measureID;

    // Columns and values are paired by position alone, so a field added to one list needs its
    // counterpart at the same place in the other.
    QStringList columns{QStringLiteral("NumUnits"),    QStringLiteral("Description"),  QStringLiteral("CompManuf"),
                        QStringLiteral("CompType"),    QStringLiteral("CompModel"),    QStringLiteral("CompControl"),
                        QStringLiteral("CompStorage"), QStringLiteral("CompPressure"), QStringLiteral("OpPressure"),
                        QStringLiteral("CompAirFlow"), QStringLiteral("CompBHP")};
    QVariantList values{Bound(record.NumUnits),    StoredText(record.Description), StoredText(record.CompManuf),
                        Bound(record.CompType),    StoredText(record.CompModel),   Bound(record.CompControl),
                        Bound(record.CompStorage), Bound(record.CompPressure),     Bound(record.OpPressure),
                        Bound(record.CompAirFlow), Bound(record.CompBHP)};
    if (page != 1) {
        columns << QStringLiteral("MotorManuf") << QStringLiteral("MotorModel") << QStringLiteral("MotorHP")
                << QStringLiteral("MotorRPM") << QStringLiteral("MotorServFactor") << QStringLiteral("MotorEncl")
                << QStringLiteral("MotorNomEff") << QStringLiteral("OpHoursID");
        // The resolved hoursID is stored, so a measure that had 0 points explicitly to its hours
        // row from then on.
        values << StoredText(record.MotorManuf) << StoredText(record.MotorModel) << Bound(record.MotorHP)
               << Bound(record.MotorRPM) << Bound(record.MotorServFactor) << Bound(record.MotorEncl)
               << Bound(record.MotorNomEff) << Bound(hoursID);
    }
    QStringList sets;
    for (const QString& column : columns)
        sets << column + QStringLiteral(" = ?");
    // Appended last because the WHERE placeholder follows all the SET placeholders.
    values << Bound(measureID);
    WorkingConnection->Execute(QStringLiteral("UPDATE AirCompressorMeasure SET ") + sets.join(QStringLiteral(", "))
                                   + QStringLiteral(" WHERE ID = ?"),
                               values);
    if (page > 1)
        SaveHoursPerMonth(hoursID, record);
}

void SaveHoursPerMonth(qint16 hoursID, const AirCompRecord& record)
{
    QStringList names;
    QVariantList values;
    for (int month = 1; month <= 12; ++month) {
        names << QString::fromLatin1(kMonthColumns[month - 1]);
        values << Bound(record.MonthlyHours[month]);
    }
    SaveRowByID(QStringLiteral("HoursPerMonth"), hoursID, names, values);
}

// ---------------------------------------------------------------- sheets

bool PressureInTypeWindow(qint16 compType, float pressure)
{
    // An unknown type keeps both bounds at 0, so only a pressure of exactly 0 passes for it.
    float lowest = 0.0f;
    float highest = 0.0f;
    switch (compType) {
    case 1:
    case 2:
        lowest = 100.0f;
        highest = 200.0f;
        break;
    case 3:
        lowest = 80.0f;
        highest = 150.0f;
        break;
    case 4:
    case 5:
        lowest = 80.0f;
        highest = 125.0f;
        break;
    default: break;
    }
    return lowest <= pressure && pressure <= highest;
}

bool ContinueWithInvalidPressure()
{
    // Only a No stops the caller; any other answer counts as going on.
    return MsgBox(QStringLiteral("Your Pressure is invalid based on your Size(HP), Compressor Type and Control Method.")
                      + QStringLiteral("\n") + QStringLiteral("Your incentive will not be correct.")
                      + QStringLiteral("\n") + QStringLiteral("Continue?"),
                  vbExclamation | vbYesNo, kAppTitle)
           != vbNo;
}
