/*
 * Turns a measure's stored building description into the records that the engine's COM objects
 * take, runs them and hands back the figures. LoadBuildingRunInputs and LoadBuildingSchedule read
 * the database; each run then checks the weather code, reads and scales the prototype building,
 * creates an engine object and goes through RunOnce. Cooling units and economizers run twice on
 * one object, drives and boilers once. The caller's savings record is written only on success; a
 * failure comes back as false with a code in why, which the text functions turn into wording for
 * the user.
 */
#include "measures/building/modBuildingEngine.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ComActivation.h"

#include <cmath>

namespace {

// Runs one read step of the prototype; a failed read leaves the record as it stands.
template <class Read>
void Guarded(Read read)
{
    try {
        read();
    } catch (const ado::DbError&) {
    }
}

// One run on an engine object: the building, both equipment records, the
// calculation. Every call's result is checked; the figures are taken over
// only when the whole run succeeded.
template <class Iface, class Equipment>
bool RunOnce(Iface* engine, const PrototypeBuilding& p, const Equipment& baseline, const Equipment& proposed,
             CALC_RESULTS& out)
{
    // The calls go through the interface's C function table, so the object is passed again as its
    // own first argument. FAILED is true only for error codes, so other non-zero success codes let
    // the run go on.
    if (FAILED(engine->lpVtbl->SetBldgParams(engine, &p.bldg, &p.walls, &p.windows, &p.doors, &p.hvac)))
        return false;
    if (FAILED(engine->lpVtbl->SetBaselineParams(engine, &baseline)))
        return false;
    if (FAILED(engine->lpVtbl->SetProposedParams(engine, &proposed)))
        return false;
    // The engine writes into a local record, so a calculation that fails halfway cannot leave
    // partial figures in the caller's record.
    CALC_RESULTS results{};
    if (FAILED(engine->lpVtbl->CalcResults(engine, &results)))
        return false;
    out = results;
    return true;
}

// Gives false in every case, so a caller can record the reason and leave in one statement. A null
// why means that the caller does not want the reason.
bool Fail(EngineRunError error, EngineRunError* why)
{
    if (why)
        *why = error;
    return false;
}

bool Succeed(EngineRunError* why)
{
    // Overwrites an error that an earlier run may have left in the caller's variable.
    if (why)
        *why = EngineRunError::None;
    return true;
}

// The two-run members: run A with the first economizer, run B with the
// second, on one object; baseline fields from A, proposed fields from B.
bool RunTwoEconomizers(const BuildingRunInputs& inputs, const HVAC_MODEL& baseline, const HVAC_MODEL& proposed,
                       qint32 econA, qint32 econB, bool roundKWh, CALC_RESULTS& savings, EngineRunError* why)
{
    // Checked before any database or COM work, so a building without a location is reported as
    // such even where the engine cannot be created.
    if (!IsEngineWeatherCode(inputs.iWeatherCode))
        return Fail(EngineRunError::NoLocation, why);
    PrototypeBuilding p = ReadPrototypeBuilding(inputs);
    com::ComPtr<IVorn2K_HVAC> engine;
    // A null pointer counts as a failure even when the call reports success, since RunOnce uses
    // the pointer without a test.
    if (FAILED(com::CreateInstance(CLSID_Vorn2K_HVAC, IID_IVorn2K_HVAC, engine)) || !engine)
        return Fail(EngineRunError::EngineUnavailable, why);

    CALC_RESULTS runA{};
    // Only the economizer type changes between the two runs. The building and both equipment
    // records stay the same, so run A and run B differ by the economizer alone.
    p.hvac.iEconType = static_cast<ECON_TYPE>(econA);
    if (!RunOnce(engine.Get(), p, baseline, proposed, runA))
        return Fail(EngineRunError::EngineFailed, why);
    CALC_RESULTS runB{};
    p.hvac.iEconType = static_cast<ECON_TYPE>(econB);
    if (!RunOnce(engine.Get(), p, baseline, proposed, runB))
        return Fail(EngineRunError::EngineFailed, why);

    // With baseline and proposed kWh of 1000 and 900 from run A, and 950 and 800 from run B, the
    // record gets 1000 and 800. The difference of 200 thus covers the new equipment and the new
    // economizer together. Fields not copied here stay 0.
    CALC_RESULTS r{};
    r.dBaselineKW = runA.dBaselineKW;
    r.dBaselineKWH = runA.dBaselineKWH;
    r.dBaselineTherms = runA.dBaselineTherms;
    r.dBaselineHourMod = runA.dBaselineHourMod;
    r.dBaselineHourFL = runA.dBaselineHourFL;
    r.dProposedKW = runB.dProposedKW;
    r.dProposedKWH = runB.dProposedKWH;
    r.dProposedTherms = runB.dProposedTherms;
    r.dProposedHourMod = runB.dProposedHourMod;
    r.dProposedHourFL = runB.dProposedHourFL;
    // Only the two kWh figures are rounded; kW, therms and hours keep their fractions. For
    // example, 12344.5 becomes 12344 and 12345.5 becomes 12346.
    if (roundKWh) {
        // The default rounding mode takes halves to the even neighbour.
        r.dBaselineKWH = std::nearbyint(r.dBaselineKWH);
        r.dProposedKWH = std::nearbyint(r.dProposedKWH);
    }
    savings = r;
    return Succeed(why);
}

// The one-run members: the prototype's own economizer, the whole record.
template <class Iface, class Equipment>
bool RunSingle(const CLSID& clsid, const IID& iid, const BuildingRunInputs& inputs, const Equipment& baseline,
               const Equipment& proposed, CALC_RESULTS& savings, EngineRunError* why)
{
    if (!IsEngineWeatherCode(inputs.iWeatherCode))
        return Fail(EngineRunError::NoLocation, why);
    const PrototypeBuilding p = ReadPrototypeBuilding(inputs);
    com::ComPtr<Iface> engine;
    if (FAILED(com::CreateInstance(clsid, iid, engine)) || !engine)
        return Fail(EngineRunError::EngineUnavailable, why);
    // The caller's record can be passed straight on, because RunOnce writes to it only after every
    // engine call has succeeded.
    if (!RunOnce(engine.Get(), p, baseline, proposed, savings))
        return Fail(EngineRunError::EngineFailed, why);
    return Succeed(why);
}

} // namespace

QString BuildingMeasureTable(qint32 measureTypeID)
{
    switch (measureTypeID) {
    case 2: return QStringLiteral("HVACMeasure");
    case 3: return QStringLiteral("VSDMeasure");
    case 9: return QStringLiteral("EconoCycleMeasure");
    default: return QStringLiteral("BoilerMeasure");
    }
}

bool LoadBuildingRunInputs(qint16 measureID, const QString& measureTable, BuildingRunInputs& inputs)
{
    try {
        const qint16 detailID =
            LookupInt(QStringLiteral("BuildingDetail"), measureTable, QStringLiteral("ID=%1").arg(measureID), -1);
        // A measure row that is not found gives the default of -1, and it ends here in the same
        // way as a stored ID of 0.
        if (detailID < 1)
            return false;
        ado::Recordset rs;
        OpenRowToRead(rs, QStringLiteral("BuildingDetail"), detailID);
        if (rs.Eof()) {
            // The reset also clears described. The function still returns true, but
            // MissingBuildingInputs will then name the building description as missing.
            inputs = BuildingRunInputs{};
            return true;
        }
        inputs.described = true;
        inputs.iWeatherCode = GetWeatherZone(SafeCInt(rs["City"].Value()));
        inputs.iBldgDefID = SafeCInt(rs["BldgType"].Value());
        inputs.dCondArea = SafeCDbl(rs["ConditionedArea"].Value());
        inputs.iStartStopTimes = SafeCInt(rs["StartStopTimes"].Value());
        rs.Close();
        return true;
    } catch (const ado::DbError&) {
        return false;
    }
}

void LoadBuildingSchedule(const BuildingRunInputs& inputs, double baselineOn[7], double baselineOff[7],
                          double proposedOn[7], double proposedOff[7])
{
    if (inputs.iStartStopTimes < 1)
        return;
    static const char* const kDays[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    // The week is collected in local arrays first, so a read that fails partway leaves both
    // records untouched. A missing row raises no error: its zeros are copied and replace any times
    // loaded earlier.
    double on[7] = {};
    double off[7] = {};
    try {
        ado::Recordset rs;
        OpenRowToRead(rs, QStringLiteral("StartStopTimes"), inputs.iStartStopTimes);
        if (!rs.Eof()) {
            for (int d = 0; d < 7; ++d) {
                // The column names are put together from the day and a suffix, such as MondayOn
                // and MondayOff.
                on[d] = SafeCDbl(rs[QString::fromLatin1(kDays[d]) + QStringLiteral("On")].Value());
                off[d] = SafeCDbl(rs[QString::fromLatin1(kDays[d]) + QStringLiteral("Off")].Value());
            }
        }
        rs.Close();
    } catch (const ado::DbError&) {
        return;
    }
    for (int d = 0; d < 7; ++d) {
        baselineOn[d] = proposedOn[d] = on[d];
        baselineOff[d] = proposedOff[d] = off[d];
    }
}

double AnnualHoursOfWeek(const double onTimes[7], const double offTimes[7])
{
    double total = 0;
    for (int d = 0; d < 7; ++d) {
        const double on = onTimes[d];
        const double off = offTimes[d];
        if (on >= 0 && off > on)
            total += (off - on) * 8760.0 / 168.0;
    }
    return total;
}

PrototypeBuilding ReadPrototypeBuilding(const BuildingRunInputs& inputs)
{
    PrototypeBuilding p;
    // Each read is guarded separately, so a database error in one definition table does not keep
    // the other four records from being read.
    Guarded([&] { ReadBuildingDef(inputs.iBldgDefID, p.bldg); });
    Guarded([&] { ReadWallDef(inputs.iBldgDefID, p.walls); });
    Guarded([&] { ReadWindowDef(inputs.iBldgDefID, p.windows); });
    Guarded([&] { ReadDoorDef(inputs.iBldgDefID, p.doors); });
    Guarded([&] { ReadHVACDef(inputs.iBldgDefID, p.hvac); });
    // Until this line the field holds the database's economizer code, afterwards the engine's
    // value. The conversion must happen once only, since a second pass would take an engine value
    // for a database code.
    p.hvac.iEconType = static_cast<ECON_TYPE>(EconomizerCodeToEngine(p.hvac.iEconType));
    // The cast does not check the range; the run functions test the code with IsEngineWeatherCode
    // before they call this function.
    p.bldg.iWeatherCode = static_cast<WEATHER_CODE>(inputs.iWeatherCode);
    // Scaling comes last because it works on all five records and needs them as read.
    ScaleBuildingModel(inputs.dCondArea, p.bldg, p.walls, p.windows, p.doors, p.hvac);
    return p;
}

bool IsEngineWeatherCode(qint32 weatherCode)
{
    // Both end values are accepted. A station added to the enumeration passes only if its value
    // lies between these two.
    return weatherCode >= ARCATA && weatherCode <= YUCCA_VALLEY_MARS;
}

bool RunHvacEngine(const BuildingRunInputs& inputs, const HVAC_MODEL& baseline, const HVAC_MODEL& proposed,
                   qint16 econoCycExist, qint16 econoCycNew, CALC_RESULTS& savings, EngineRunError* why)
{
    return RunTwoEconomizers(inputs, baseline, proposed, EconomizerCodeToEngine(econoCycExist),
                             EconomizerCodeToEngine(econoCycNew), true, savings, why);
}

bool RunEconoEngine(const BuildingRunInputs& inputs, const HVAC_MODEL& baseline, const HVAC_MODEL& proposed,
                    qint16 econoType, CALC_RESULTS& savings, EngineRunError* why)
{
    // NONE is already an engine value and is passed as it is, while the measure's own code has to
    // be converted first.
    return RunTwoEconomizers(inputs, baseline, proposed, NONE, EconomizerCodeToEngine(econoType), false, savings, why);
}

bool RunVsdEngine(const BuildingRunInputs& inputs, const VSD_MODEL& baseline, const VSD_MODEL& proposed,
                  CALC_RESULTS& savings, EngineRunError* why)
{
    // The class ID, the interface ID and the template argument must name the same interface;
    // otherwise RunOnce would call through the wrong function table.
    return RunSingle<IVorn2K_VSD>(CLSID_Vorn2K_VSD, IID_IVorn2K_VSD, inputs, baseline, proposed, savings, why);
}

bool RunBoilerEngine(const BuildingRunInputs& inputs, const BOILER_MODEL& baseline, const BOILER_MODEL& proposed,
                     CALC_RESULTS& savings, EngineRunError* why)
{
    return RunSingle<IVorn2K_Boiler>(CLSID_Vorn2K_Boiler, IID_IVorn2K_Boiler, inputs, baseline, proposed, savings, why);
}

QStringList MissingBuildingInputs(const BuildingRunInputs& inputs, const double onTimes[7], const double offTimes[7])
{
    // Without a description the other inputs would be missing as well, so only this one cause is
    // named.
    if (!inputs.described)
        return {QStringLiteral("the building description")};
    QStringList missing;
    // An ID of 1 or more is not enough: the definition must also exist in BuildingDef. A lookup
    // that fails with a database error counts as not defined.
    bool defined = inputs.iBldgDefID >= 1;
    if (defined) {
        try {
            defined = LookupInt(QStringLiteral("ID"), QStringLiteral("BuildingDef"),
                                QStringLiteral("ID=%1").arg(inputs.iBldgDefID), -1)
                      != -1;
        } catch (const ado::DbError&) {
            defined = false;
        }
    }
    if (!defined)
        missing << QStringLiteral("the building type");
    if (!(inputs.dCondArea > 0))
        missing << QStringLiteral("the conditioned area");
    if (!(AnnualHoursOfWeek(onTimes, offTimes) > 0))
        missing << QStringLiteral("the operating schedule (start and stop times)");
    return missing;
}

QString EngineRunErrorReason(EngineRunError error)
{
    switch (error) {
    case EngineRunError::None: return QString();
    case EngineRunError::NoLocation:
        return QStringLiteral("no location (city) with weather data is chosen on the building description sheet.");
    case EngineRunError::EngineUnavailable:
        return QStringLiteral("the building energy engine (VornEngine) could not be loaded.");
    case EngineRunError::EngineFailed:
        return QStringLiteral("the building energy engine could not calculate this measure; please check the "
                              "building description and the equipment data.");
    }
    return QString();
}

QString EngineRunErrorText(EngineRunError error)
{
    switch (error) {
    case EngineRunError::None: return QString();
    case EngineRunError::NoLocation:
        return QStringLiteral("Please select a location (city) on the building description sheet.  "
                              "The savings of this measure cannot be calculated without it.");
    case EngineRunError::EngineUnavailable:
        return QStringLiteral("The building energy engine (VornEngine) could not be loaded.  "
                              "The savings of this measure were not calculated; its stored savings are unchanged.");
    case EngineRunError::EngineFailed:
        return QStringLiteral("The building energy engine could not calculate this measure.  "
                              "Please check the building description and the equipment data; "
                              "the stored savings are unchanged.");
    }
    return QString();
}

void ReportEngineRunError(EngineRunError error, bool interactive)
{
    // A caller with no user at the screen passes false, because a message box would hold it up
    // until someone answered.
    if (!interactive || error == EngineRunError::None)
        return;
    MsgBox(EngineRunErrorText(error), vbOKOnly | vbExclamation);
}
