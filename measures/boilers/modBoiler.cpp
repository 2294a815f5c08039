/*
 * Carries a boiler measure between its database rows and the working record, and sums capacity,
 * efficiency and hours over a boiler's firing stages. Loading and saving follow the same path: the
 * BoilerMeasure row gives the IDs of the existing and proposed boilers, and each ID leads to a
 * BoilerDetail row holding both the engine model and the identification texts. The sums need no
 * database; they depend on the control type in the model to pick the stages that count.
 */
#include "measures/boilers/modBoiler.h"

#include "data/Conversions.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"

#include "ado/Ado.h"

namespace {

// Opens the existing row of table with that ID for changing it.
void OpenRowToChange(ado::Recordset& rs, const QString& table, qint16 id)
{
    rs.Open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ID=?"), WorkingConnection,
            ado::adOpenDynamic, ado::adLockPessimistic, {QVariant(static_cast<int>(id))});
}

// The stages a control type fires: rated, mid point, minimum.
struct Stages {
    bool rated = false;
    bool mid = false;
    bool min = false;
};

// An unknown control type fires no stage, so all the sums for such a boiler are 0.
Stages StagesOf(qint32 controlType)
{
    switch (controlType) {
    case ON_OFF: return {true, false, false};
    case HI_LO: return {true, false, true};
    case MODULATING: return {true, true, true};
    default: return {};
    }
}

// Adds each fired stage's term in the order rated, mid point, minimum.
template <class Term>
double SumStages(const BOILER_MODEL& m, Term term)
{
    const Stages s = StagesOf(m.iBoilerType);
    double sum = 0;
    if (s.rated)
        sum += term(m.dRatedCap, m.dRatedEff, m.dRatedHours);
    if (s.mid)
        sum += term(m.dMidCap, m.dMidEff, m.dMidHours);
    if (s.min)
        sum += term(m.dMinCap, m.dMinEff, m.dMinHours);
    return sum;
}

// The index is 1 for the existing and 2 for the proposed boiler. Texts are trimmed because
// SaveIdentification stores them with a trailing blank.
void LoadIdentification(qint16 boilerID, BoilerMeasureRec& rec, int index)
{
    ado::Recordset rs;
    OpenRowToRead(rs, QStringLiteral("BoilerDetail"), boilerID);
    if (!rs.Eof()) {
        rec.Manufacturer[index] = SafeCStr(rs.Value(QStringLiteral("Manufacturer"))).trimmed();
        rec.BrandName[index] = SafeCStr(rs.Value(QStringLiteral("BrandName"))).trimmed();
        rec.ModelNum[index] = SafeCStr(rs.Value(QStringLiteral("ModelNum"))).trimmed();
        rec.SerialNum[index] = SafeCStr(rs.Value(QStringLiteral("SerialNum"))).trimmed();
        rec.Temperature[index] = SafeCDbl(rs.Value(QStringLiteral("Temperature")));
        rec.Pressure[index] = SafeCDbl(rs.Value(QStringLiteral("Pressure")));
    }
    rs.Close();
}

void SaveIdentification(qint16 boilerID, const BoilerMeasureRec& rec, int index)
{
    ado::Recordset rs;
    OpenRowToChange(rs, QStringLiteral("BoilerDetail"), boilerID);
    if (!rs.Eof()) {
        // The added blank means that an empty text is stored as a single blank, which trimming
        // turns back into an empty text on loading.
        rs["Manufacturer"].SetValue(rec.Manufacturer[index] + QLatin1Char(' '));
        rs["BrandName"].SetValue(rec.BrandName[index] + QLatin1Char(' '));
        rs["ModelNum"].SetValue(rec.ModelNum[index] + QLatin1Char(' '));
        rs["SerialNum"].SetValue(rec.SerialNum[index] + QLatin1Char(' '));
        rs["Temperature"].SetValue(rec.Temperature[index]);
        rs["Pressure"].SetValue(rec.Pressure[index]);
        rs.Update();
    }
    rs.Close();
}

} // namespace

// Built on the first call and kept until the program ends. Values of an earlier measure stay in it
// wherever a later load finds no row, so a caller that needs a fresh start has to reset it.
BoilerMeasureRec& SharedBoilerMeasure()
{
    static BoilerMeasureRec rec;
    return rec;
}

double BoilerStdEff(double ratedCap, qint32 outputType)
{
    // The limit itself belongs to the lower class: steam at 300,000 gives 75, at 300,001 it gives
    // 80.
    if (ratedCap > 300000)
        return 80;
    return outputType == STEAM ? 75 : 80;
}

void LoadBoilerModel(qint16 boilerID, BOILER_MODEL& model)
{
    ado::Recordset rs;
    OpenRowToRead(rs, QStringLiteral("BoilerDetail"), boilerID);
    if (!rs.Eof()) {
        model.iBoilerType = static_cast<BOILER_TYPE>(SafeCLng(rs.Value(QStringLiteral("ControlType"))));
        model.iBoilerOutput = static_cast<BOILER_OUTPUT>(SafeCLng(rs.Value(QStringLiteral("OutputType"))));
        model.dRatedCap = SafeCDbl(rs.Value(QStringLiteral("RatedCap")));
        model.dMidCap = SafeCDbl(rs.Value(QStringLiteral("MidCap")));
        model.dMinCap = SafeCDbl(rs.Value(QStringLiteral("MinCap")));
        model.dRatedEff = SafeCDbl(rs.Value(QStringLiteral("RatedEff")));
        model.dMidEff = SafeCDbl(rs.Value(QStringLiteral("MidEff")));
        model.dMinEff = SafeCDbl(rs.Value(QStringLiteral("MinEff")));
        model.dRatedHours = SafeCDbl(rs.Value(QStringLiteral("RatedHours")));
        model.dMidHours = SafeCDbl(rs.Value(QStringLiteral("MidHours")));
        model.dMinHours = SafeCDbl(rs.Value(QStringLiteral("MinHours")));
        // Derived and not read from the row, so it must come after the rated capacity and the
        // output type are in the model.
        model.dStdEff = BoilerStdEff(model.dRatedCap, model.iBoilerOutput);
    }
    rs.Close();
}

void LoadBoilerMeasure(qint16 measureID, BoilerMeasureRec& rec)
{
    // -1 stands for no boiler. It stays when the measure has no row, and the tests below skip both
    // it and a stored 0.
    qint16 existingID = -1;
    qint16 proposedID = -1;
    {
        // The inner block closes and releases this recordset before the boiler rows are opened.
        ado::Recordset rs;
        OpenRowToRead(rs, QStringLiteral("BoilerMeasure"), measureID);
        if (!rs.Eof()) {
            existingID = SafeCInt(rs.Value(QStringLiteral("ExistingBoiler")));
            proposedID = SafeCInt(rs.Value(QStringLiteral("ProposedBoiler")));
            rec.Application = SafeCInt(rs.Value(QStringLiteral("Application")));
            rec.BuildingDetail = SafeCInt(rs.Value(QStringLiteral("BuildingDetail")));
        }
        rs.Close();
    }
    if (existingID > 0) {
        LoadBoilerModel(existingID, rec.Existing);
        LoadIdentification(existingID, rec, 1);
    }
    if (proposedID >= 1) {
        LoadBoilerModel(proposedID, rec.Proposed);
        LoadIdentification(proposedID, rec, 2);
    }
}

// Changes an existing row only. The standard efficiency is not written, since LoadBoilerModel
// works it out again from capacity and output type.
void SaveBoilerModel(qint16 boilerID, const BOILER_MODEL& model, qint16 sheet)
{
    ado::Recordset rs;
    OpenRowToChange(rs, QStringLiteral("BoilerDetail"), boilerID);
    if (!rs.Eof()) {
        rs["ControlType"].SetValue(static_cast<int>(model.iBoilerType));
        rs["OutputType"].SetValue(static_cast<int>(model.iBoilerOutput));
        // A save from sheet 1 must not overwrite the stored stage values with those in the record.
        if (sheet != 1) {
            rs["MidCap"].SetValue(model.dMidCap);
            rs["MidEff"].SetValue(model.dMidEff);
            rs["MidHours"].SetValue(model.dMidHours);
            rs["MinCap"].SetValue(model.dMinCap);
            rs["MinEff"].SetValue(model.dMinEff);
            rs["MinHours"].SetValue(model.dMinHours);
            rs["RatedCap"].SetValue(model.dRatedCap);
            rs["RatedEff"].SetValue(model.dRatedEff);
            rs["RatedHours"].SetValue(model.dRatedHours);
        }
        rs.Update();
    }
    rs.Close();
}

void SaveBoilerMeasure(qint16 measureID, const BoilerMeasureRec& rec, qint16 sheet)
{
    qint16 existingID = -1;
    qint16 proposedID = -1;
    {
        ado::Recordset rs;
        OpenRowToChange(rs, QStringLiteral("BoilerMeasure"), measureID);
        if (!rs.Eof()) {
            // The boiler IDs come from the row and not from the record, which does not hold them.
            // A measure without a row therefore saves neither boiler.
            existingID = SafeCInt(rs.Value(QStringLiteral("ExistingBoiler")));
            proposedID = SafeCInt(rs.Value(QStringLiteral("ProposedBoiler")));
            rs["Application"].SetValue(static_cast<int>(rec.Application));
            rs.Update();
        }
        rs.Close();
    }
    if (existingID > 0) {
        SaveBoilerModel(existingID, rec.Existing, sheet);
        SaveIdentification(existingID, rec, 1);
    }
    if (proposedID >= 1) {
        SaveBoilerModel(proposedID, rec.Proposed, sheet);
        SaveIdentification(proposedID, rec, 2);
    }
}

// Hours times Btu per hour, divided by 100,000. A Hi/Low/Off boiler with 1,000,000 Btu/h for 2,000
// rated hours and 400,000 Btu/h for 1,000 minimum hours gives 20,000 + 4,000 = 24,000 therms.
double BoilerInputTherms(const BOILER_MODEL& model)
{
    return SumStages(model, [](double cap, double, double hours) { return hours * cap / 100000; });
}

double BoilerStageHours(const BOILER_MODEL& model)
{
    return SumStages(model, [](double, double, double hours) { return hours; });
}

// Efficiencies are held as percentages, hence the division by 100: 1,000,000 Btu/h for 2,000 hours
// at 80 percent gives 1,600,000,000 Btu.
double BoilerOutputBtu(const BOILER_MODEL& model)
{
    return SumStages(model, [](double cap, double eff, double hours) { return hours * cap * (eff / 100); });
}
