#pragma once
// The route table of the measure wizards: for a measure type and calculation
// method, the operation that makes the measure's type-specific row, the
// wizard's first sheet and its results sheet, or the text that refuses the
// pair. The one definition of that mapping: the measure page, the first sheet
// of a calculator measure and the project recalculation all read it.

#include <QString>

// The operations that make a measure's type-specific row.
enum class EnsureOperation {
    None,
    Calc,
    Lighting,
    LightingControl,
    HVAC,
    VSD,
    Boiler,
    PVSD,
    InjMolder,
    Motor,
    AirComp,
    EconoCycle,
    DairyPump,
    CoolRoof,
    General,
};

struct MeasureRoute {
    enum Kind { Route, Refusal, NoRoute };
    Kind kind = NoRoute;
    // A refusal: the method's name followed by the cell's text, shown to the user.
    QString refusal;
    EnsureOperation ensure = EnsureOperation::None;
    qint32 calcMethodID = 0; // the method the route was looked up for (AirComp's row uses it)
    QString firstSheet;
    QString resultsSheet;
};

// The route of a measure type and calculation method in a programme year
// (the boiler's sheets follow the year). Every method other than 1 and 2 is
// Engineering Calculations, which routes every type to the general sheets.
MeasureRoute LookupMeasureRoute(qint32 measureTypeID, qint32 calcMethodID, qint16 programYear);

// Runs the route's Ensure operation on the measure: the measure ID when it
// made the row, -1 when the row existed already or the route has none.
qint16 RunEnsureOperation(const MeasureRoute& route, qint16 measureID);

// The results sheet that recalculates a stored measure before a submittal;
// empty for a measure that is passed over (Estimation Software with a type
// outside 1..12). Reference Tables go to the reference-table results sheet
// (the air compressor's own for type 8), which reports a type it has no
// tables for instead of storing zeros; lighting controls are recalculated
// through their own results sheet like every other measure type.
QString RecalcResultsSheet(qint32 measureTypeID, qint32 calcMethodID, qint16 programYear);
