/*
 * Decides from type, calculation method and programme year which sheets a measure's wizard uses.
 * LookupMeasureRoute tests the method first and the type second, and answers with a route, a
 * refusal text or no route. RunEnsureOperation takes that answer and calls the one database
 * function it names. RecalcResultsSheet uses the same lookup for method 2 and fixed sheet names
 * for the other methods. RegisterProjectServices hands all of this out as callbacks, so it has to
 * run before anything asks for them.
 */
#include "project/MeasureRouteTable.h"

#include "data/DatabaseFuncs.h"
#include "project/ProjectPages.h"
#include "shell/AppServices.h"
#include "shell/Utils.h"

namespace {

// One row of the table below, found by position and not by a stored type: the row for type n
// stands at index n - 1, so rows must not be reordered or left out.
struct EstimationRoute {
    EnsureOperation ensure;
    const char* firstSheet;
    const char* resultsSheet;
};

// Estimation Software (2), by measure type 1..12; the boiler's sheets depend
// on the programme year and are chosen below.
const EstimationRoute kEstimation[] = {
    {EnsureOperation::Lighting, "frmLighting1", "frmLighting3"},
    {EnsureOperation::HVAC, "frmHVACClgUnit1", "frmHVACClgUnit2"},
    {EnsureOperation::VSD, "frmHvacVSD1", "frmHvacVSD2"},
    {EnsureOperation::Boiler, "frmBoiler1", "frmBoiler3"},
    {EnsureOperation::PVSD, "frmCMPVSD1", "frmCMPVSD2"},
    {EnsureOperation::InjMolder, "frmInjMolder1", "frmInjMolder2"},
    {EnsureOperation::Motor, "frmCMMotors1", "frmCMMotors2"},
    {EnsureOperation::AirComp, "frmCMAirComp1", "frmCMAirComp3"},
    {EnsureOperation::EconoCycle, "frmEconoCycle1", "frmEconoCycle2"},
    {EnsureOperation::DairyPump, "frmCSDairyPumps1", "frmCSDairyPumps2"},
    {EnsureOperation::LightingControl, "frmLightingControl1", "frmLightingControl3"},
    {EnsureOperation::CoolRoof, "frmCoolRoof1", "frmCoolRoof2"},
};

// The text after the method's name where Reference Tables refuse a type;
// empty where they route it.
QString ReferenceTableRefusal(qint32 measureTypeID)
{
    // Types 1, 2, 3 and 8 fall to the default, and its empty text is what LookupMeasureRoute reads
    // as "accepted". A new type without a case here is therefore routed to the reference tables.
    switch (measureTypeID) {
    case 0: return QStringLiteral(" can not be used for general measures.");
    case 4: return QStringLiteral(" can not be used for boiler replacement.");
    case 5: return QStringLiteral(" can not be used for process VSD.");
    case 6: return QStringLiteral(" can not be used for injection molders.");
    case 7: return QStringLiteral(" can not be used for motor replacement.");
    case 9: return QStringLiteral(" can not be used for ") + GetMeasureTypeName(9) + QStringLiteral(".");
    case 10: return QStringLiteral(" can not be used for dairy pumps.");
    // The reference tables price lighting fixtures, cooling units and drives;
    // a lighting-controls measure would get no lines and zero savings.
    case 11: return QStringLiteral(" can not be used for lighting controls.");
    case 12: return QStringLiteral(" can not be used for cool roof.");
    default: return QString();
    }
}

// A new MeasureRoute starts as NoRoute, so the kind has to be set along with the sheets.
MeasureRoute Routed(EnsureOperation ensure, qint32 method, const QString& first, const QString& results)
{
    MeasureRoute route;
    route.kind = MeasureRoute::Route;
    route.ensure = ensure;
    route.calcMethodID = method;
    route.firstSheet = first;
    route.resultsSheet = results;
    return route;
}

} // namespace

MeasureRoute LookupMeasureRoute(qint32 measureTypeID, qint32 calcMethodID, qint16 programYear)
{
    // This comes before the range check, so a type outside 0..12 still gets the general sheets
    // under method 3, for example.
    if (calcMethodID != 1 && calcMethodID != 2)
        return Routed(EnsureOperation::General, calcMethodID, QStringLiteral("frmGeneral1"),
                      QStringLiteral("frmGeneral3"));
    // Keeps the table index below within its twelve rows.
    if (measureTypeID < 0 || measureTypeID > 12)
        return MeasureRoute();

    // Type 0 is refused under method 2 as well, since its table index would be -1. The refusal
    // text is then the name of method 2 followed by the sentence about general measures.
    if (measureTypeID == 0 || (calcMethodID == 1 && !ReferenceTableRefusal(measureTypeID).isEmpty())) {
        MeasureRoute refused;
        refused.kind = MeasureRoute::Refusal;
        refused.calcMethodID = calcMethodID;
        refused.refusal = GetCalcMethodName(calcMethodID) + ReferenceTableRefusal(measureTypeID);
        return refused;
    }

    if (calcMethodID == 1) {
        // Type 8 has its own reference sheets and row; types 1, 2 and 3 share the general
        // calculation sheets.
        if (measureTypeID == 8)
            return Routed(EnsureOperation::AirComp, 1, QStringLiteral("frmCSAirComp1"),
                          QStringLiteral("frmCSAirComp2"));
        return Routed(EnsureOperation::Calc, 1, QStringLiteral("frmCalcSavings1"), QStringLiteral("frmCalcSavings2"));
    }

    // Only method 2 with a type of 1..12 gets this far. Type 4 reads index 3, the boiler row.
    const EstimationRoute& cell = kEstimation[measureTypeID - 1];
    // The row operation stays the same and only the sheets change: 2002 opens frmBoiler1, 2003
    // opens frmNewBoiler1.
    if (measureTypeID == 4 && programYear > 2002)
        return Routed(cell.ensure, 2, QStringLiteral("frmNewBoiler1"), QStringLiteral("frmNewBoiler3"));
    return Routed(cell.ensure, 2, QLatin1String(cell.firstSheet), QLatin1String(cell.resultsSheet));
}

qint16 RunEnsureOperation(const MeasureRoute& route, qint16 measureID)
{
    // A refusal or a missing route carries None, so callers may pass any lookup result without
    // testing its kind.
    switch (route.ensure) {
    case EnsureOperation::None: return -1;
    case EnsureOperation::Calc: return EnsureCalcMeasure(measureID);
    case EnsureOperation::Lighting: return EnsureLightingMeasure(measureID);
    case EnsureOperation::LightingControl: return EnsureLightingControlMeasure(measureID);
    case EnsureOperation::HVAC: return EnsureHVACMeasure(measureID);
    case EnsureOperation::VSD: return EnsureVSDMeasure(measureID);
    case EnsureOperation::Boiler: return EnsureBoilerMeasure(measureID);
    case EnsureOperation::PVSD: return EnsurePVSDMeasure(measureID);
    case EnsureOperation::InjMolder: return EnsureInjMolderMeasure(measureID);
    case EnsureOperation::Motor: return EnsureMotorMeasure(measureID);
    // Both methods of type 8 share this operation, so the method is passed on to tell them apart.
    case EnsureOperation::AirComp: return EnsureAirCompMeasure(measureID, route.calcMethodID);
    case EnsureOperation::EconoCycle: return EnsureEconoCycleMeasure(measureID);
    case EnsureOperation::DairyPump: return EnsureDairyPumpMeasure(measureID);
    case EnsureOperation::CoolRoof: return EnsureCoolRoofMeasure(measureID);
    case EnsureOperation::General: return EnsureGeneralMeasure(measureID);
    }
    return -1;
}

QString RecalcResultsSheet(qint32 measureTypeID, qint32 calcMethodID, qint16 programYear)
{
    // Answered without the lookup, which would refuse a type such as 4 and leave the sheet name
    // empty, so that the measure would be passed over.
    if (calcMethodID == 1)
        return measureTypeID == 8 ? QStringLiteral("frmCSAirComp2") : QStringLiteral("frmCalcSavings2");
    if (calcMethodID == 2) {
        if (measureTypeID < 1 || measureTypeID > 12)
            return QString();
        return LookupMeasureRoute(measureTypeID, calcMethodID, programYear).resultsSheet;
    }
    return QStringLiteral("frmGeneral3");
}

void RegisterProjectServices()
{
    SetMeasureFirstSheetLookup([](qint32 measureTypeID, qint32 calcMethodID, qint16 programYear) {
        const MeasureRoute route = LookupMeasureRoute(measureTypeID, calcMethodID, programYear);
        // A refused pair gives an empty name, and its refusal text is dropped here.
        return route.kind == MeasureRoute::Route ? route.firstSheet : QString();
    });
    SetMeasureRowsMaker([](qint32 measureTypeID, qint32 calcMethodID, qint16 programYear, qint16 measureID) {
        // The result is dropped, so the caller does not learn whether a row was made or was there
        // already.
        RunEnsureOperation(LookupMeasureRoute(measureTypeID, calcMethodID, programYear), measureID);
    });
    SetRecalcSheetLookup(RecalcResultsSheet);
}
