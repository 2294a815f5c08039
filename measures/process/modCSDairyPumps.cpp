/*
 * Estimates the power and energy saved by changing a dairy's vacuum pumps, and keeps the measure's
 * inputs in its database row. CalcDairyPumpSavings turns size codes into horsepower, looks up
 * motor efficiencies by that horsepower, works out kW for the primary and additional pumps on both
 * sides and multiplies by yearly hours. It also writes two demand reductions into the record, so
 * it has to run before SaveDairyPumpMeasure if the row is to hold the new figures.
 */
#include "measures/process/modCSDairyPumps.h"

#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"

#include "VornEngineRecords.h"

#include <QStringList>
#include <QVariantList>

#include <array>

namespace {

constexpr double kKWPerHP = 0.7457;
constexpr double kMotorLoad = 0.9;
// Share of the proposed primary pump's kW taken off when its drive flag is 1.
constexpr double kDriveReduction = 0.469;
constexpr double kDaysPerYear = 365.0;

// Indexed by size code minus 1, so code 8 is 10 hp. Saved rows hold the code, so inserting or
// reordering sizes would change what they mean. Each size also needs a row in kEfficiencies, or
// its efficiency is 0.
constexpr std::array<double, 14> kPumpSizes = {0, 1, 1.5, 2, 3, 5, 7.5, 10, 15, 20, 25, 30, 40, 50};

struct Efficiency {
    double hp;
    double standard;
    double premium;
    double nepa;
};
constexpr std::array<Efficiency, 14> kEfficiencies = {{
    {0, 0, 0, 0},
    {1, 75.3, 84.8, 82.46},
    {1.5, 77.8, 85.4, 84.0},
    {2, 80.3, 85.1, 83.84},
    {3, 81.3, 88.5, 87.54},
    {5, 83.9, 88.8, 87.5},
    {7.5, 85.3, 91.2, 89.74},
    {10, 86.5, 91.4, 89.78},
    {15, 88.0, 92.7, 91.16},
    {20, 89.0, 93.0, 91.12},
    {25, 89.8, 93.7, 92.56},
    {30, 90.3, 93.8, 92.56},
    {40, 90.6, 94.3, 93.16},
    {50, 91.4, 94.4, 93.12},
}};

const Efficiency* EfficiencyRow(double hp)
{
    for (const Efficiency& row : kEfficiencies) {
        // Exact comparison works because both tables write the sizes as the same literals; a
        // computed horsepower might match no row.
        if (row.hp == hp)
            return &row;
    }
    return nullptr;
}

// SaveDairyPumpMeasure lists its values in this same order, which is not that of the record's
// fields, so the two lists must change together.
const QStringList kColumns{"Location",          "OpHoursPerDayE",   "PrimPumpSizeE",      "PrimTypeofMotorE",
                           "AddPumpSizeE",      "AddPumpNumE",      "OpHoursPerDayP",     "PrimPumpSizeP",
                           "PrimASDInstalledP", "PrimTypeofMotorP", "AddTypeofServiceP",  "VacuumTypeE",
                           "VacuumTypeP",       "Description",      "MilkingReductionkW", "WashReductionkW"};

QVariant Int(qint32 value)
{
    return QVariant(static_cast<int>(value));
}

} // namespace

double GetDairyPumpSizeHP(qint16 code)
{
    // The range test keeps codes such as 0 or 15 from indexing outside the array.
    return code >= 1 && code <= 14 ? kPumpSizes[static_cast<size_t>(code - 1)] : 0.0;
}

QString GetDairyMotorTypeName(qint16 code)
{
    switch (code) {
    case 1: return QStringLiteral("NEPA Motor");
    case 2: return QStringLiteral("Premium Motor");
    default: return QString();
    }
}

QString GetDairyServiceName(qint16 code)
{
    switch (code) {
    case 1: return QStringLiteral("Remove from Service");
    case 2: return QStringLiteral("Replace with a NEPA motor");
    case 3: return QStringLiteral("Replace with a premium motor");
    default: return QString();
    }
}

QString GetVacuumPumpTypeName(qint32 code)
{
    switch (code) {
    case 1: return QStringLiteral("Turbine");
    case 2: return QStringLiteral("Water Ring");
    case 3: return QStringLiteral("Blower");
    case 4: return QStringLiteral("Vane");
    default: return QString();
    }
}

double GetVacuumTypeFactor(qint32 code)
{
    // The calculation uses only the ratio of two factors: going from Water Ring to Blower
    // multiplies the proposed kW by 0.4507 / 0.5098, about 0.884. No factor is 0, so that division
    // holds for any code.
    switch (code) {
    case 2: return 0.50979381443299;
    case 3: return 0.450704225352113;
    case 4: return 0.432432432432432;
    default: return 1.0;
    }
}

double GetStandardMotorEfficiency(double hp)
{
    const Efficiency* row = EfficiencyRow(hp);
    return row ? row->standard : 0.0;
}

double GetPremiumMotorEfficiency(double hp)
{
    const Efficiency* row = EfficiencyRow(hp);
    return row ? row->premium : 0.0;
}

double GetNepaMotorEfficiency(double hp)
{
    const Efficiency* row = EfficiencyRow(hp);
    return row ? row->nepa : 0.0;
}

void LoadDairyPumpMeasure(qint16 measureID, DairyPumpRecord& record)
{
    ado::Recordset rs;
    OpenRowToRead(rs, QStringLiteral("DairyPumpMeasure"), measureID);
    if (!rs.Eof()) {
        // Fields are read by name, so the column order of the table does not matter here.
        auto v = [&rs](const char* name) { return rs.Value(QString::fromLatin1(name)); };
        record.Location = SafeCStr(v("Location"));
        record.OpHoursPerDayE = SafeCInt(v("OpHoursPerDayE"));
        record.PrimPumpSizeE = SafeCInt(v("PrimPumpSizeE"));
        record.PrimTypeofMotorE = SafeCInt(v("PrimTypeofMotorE"));
        record.AddPumpSizeE = SafeCInt(v("AddPumpSizeE"));
        record.AddPumpNumE = SafeCInt(v("AddPumpNumE"));
        record.VacuumTypeE = SafeCInt(v("VacuumTypeE"));
        record.OpHoursPerDayP = SafeCInt(v("OpHoursPerDayP"));
        record.PrimPumpSizeP = SafeCInt(QVariant(SafeCDbl(v("PrimPumpSizeP"))));
        record.PrimASDInstalledP = SafeCInt(v("PrimASDInstalledP"));
        record.PrimTypeofMotorP = SafeCInt(v("PrimTypeofMotorP"));
        record.AddTypeofServiceP = SafeCInt(v("AddTypeofServiceP"));
        record.VacuumTypeP = SafeCInt(v("VacuumTypeP"));
        record.Description = SafeCStr(v("Description"));
        record.MilkingReductionkW = SafeCDbl(v("MilkingReductionkW"));
        record.WashReductionkW = SafeCDbl(v("WashReductionkW"));
    }
    rs.Close();
}

void SaveDairyPumpMeasure(qint16 measureID, const DairyPumpRecord& record)
{
    const QVariantList values{record.Location,
                              Int(record.OpHoursPerDayE),
                              Int(record.PrimPumpSizeE),
                              Int(record.PrimTypeofMotorE),
                              Int(record.AddPumpSizeE),
                              Int(record.AddPumpNumE),
                              Int(record.OpHoursPerDayP),
                              Int(record.PrimPumpSizeP),
                              Int(record.PrimASDInstalledP),
                              Int(record.PrimTypeofMotorP),
                              Int(record.AddTypeofServiceP),
                              Int(record.VacuumTypeE),
                              Int(record.VacuumTypeP),
                              record.Description,
                              record.MilkingReductionkW,
                              record.WashReductionkW};
    SaveRowByID(QStringLiteral("DairyPumpMeasure"), measureID, kColumns, values);
}

DairyPumpRecord& CalcDairyPumpSavings(DairyPumpRecord& record, CALC_RESULTS& results)
{
    const double hoursE = static_cast<double>(record.OpHoursPerDayE) * kDaysPerYear;
    const double hoursP = static_cast<double>(record.OpHoursPerDayP) * kDaysPerYear;
    const double hpE = GetDairyPumpSizeHP(record.PrimPumpSizeE);
    const double hpP = GetDairyPumpSizeHP(record.PrimPumpSizeP);
    const double hpA = GetDairyPumpSizeHP(record.AddPumpSizeE);
    const double n = static_cast<double>(record.AddPumpNumE);

    // Any motor code but 1, 0 included, takes the premium table. The tables hold percents, hence
    // the division by 100.
    const double effE =
        (record.PrimTypeofMotorE == 1 ? GetNepaMotorEfficiency(hpE) : GetPremiumMotorEfficiency(hpE)) / 100.0;
    const double effP =
        (record.PrimTypeofMotorP == 1 ? GetNepaMotorEfficiency(hpP) : GetPremiumMotorEfficiency(hpP)) / 100.0;
    double effAE = 0.0;
    double effAP = 0.0;
    double kept = 0.0;
    // The service code sets the additional motors' efficiencies and whether they still run. With
    // code 1 kept stays 0, so they count in the baseline only. With no valid code both
    // efficiencies stay 0, which leaves them out of both sides.
    switch (record.AddTypeofServiceP) {
    case 1:
        effAE = GetStandardMotorEfficiency(hpA) / 100.0;
        effAP = effAE;
        break;
    case 2:
        effAE = GetNepaMotorEfficiency(hpA) / 100.0;
        effAP = effAE;
        kept = 1.0;
        break;
    case 3:
        effAE = GetNepaMotorEfficiency(hpA) / 100.0;
        effAP = GetPremiumMotorEfficiency(hpA) / 100.0;
        kept = 1.0;
        break;
    default: break;
    }
    // A proposed pump smaller than the existing one is counted at full load, any other at 0.9.
    const double loadP = hpE > hpP ? 1.0 : kMotorLoad;

    // An efficiency of 0 means no pump or an unlisted size and gives 0 kW, not a division by zero.
    // With NEPA motors, 10 hp existing gives 10 * 0.9 * 0.7457 / 0.8978 = 7.475 kW, and 7.5 hp
    // proposed gives 7.5 * 1.0 * 0.7457 / 0.8974 = 6.232 kW.
    const double e1 = effE > 0 ? hpE * kMotorLoad * kKWPerHP / effE : 0.0;
    const double e2 = hpA > 0 && effAE > 0 ? n * hpA * kMotorLoad * kKWPerHP / effAE : 0.0;
    double p1 = effP > 0 ? hpP * loadP * kKWPerHP / effP : 0.0;
    const double p2 = hpA > 0 && effAP > 0 ? n * kept * hpA * kMotorLoad * kKWPerHP / effAP : 0.0;
    // The pump type ratio has to be applied before the drive, whose reduction is a share of the
    // scaled kW.
    p1 = GetVacuumTypeFactor(record.VacuumTypeP) / GetVacuumTypeFactor(record.VacuumTypeE) * p1;
    double drive = 0.0;
    if (record.PrimASDInstalledP == 1) {
        drive = p1 * kDriveReduction;
        p1 -= drive;
    }

    results.dBaselineHourMod = hoursE;
    results.dBaselineKW = e1 + e2;
    results.dBaselineKWH = e1 * hoursE + e2 * hoursE;
    results.dBaselineTherms = 0;
    results.dProposedHourMod = hoursP;
    results.dProposedKW = p1 + p2;
    results.dProposedKWH = p1 * hoursP + p2 * hoursP;
    results.dProposedTherms = 0;
    // The wash reduction leaves out what the drive saves. In the 10 to 7.5 hp example with a drive
    // and equal pump types, the drive takes 2.923 of 6.232 kW, so milking saves 7.475 - 3.309 =
    // 4.166 kW and washing 1.243 kW. Either figure is negative when the proposed side draws more.
    record.MilkingReductionkW = results.dBaselineKW - results.dProposedKW;
    record.WashReductionkW = record.MilkingReductionkW - drive;
    return record;
}
