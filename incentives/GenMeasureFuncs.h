#pragma once
// The general (engineering-calculation) measure: its record in memory, held
// in the GeneralMeasure row of the working database (one row per measure),
// and the general measure's incentive rate by its own end use.

#include <QList>
#include <QString>

struct GeneralMeasureRecord {
    qint32 LoadType = 0;  // 0 constant load, 1 variable load
    qint32 LoadUnits = 0; // 0 kW and kWh, 1 therms per hour and therms
    qint16 EndUseID = 0;  // EndUseType.ID; 0 while none is chosen
    QString ProcessDescription;
    QString BaseLoadDescription;
    double BaseLoad = 0;
    QString BaseHourDescription;
    double BaseHour = 0;
    QString PropLoadDescription;
    double PropLoad = 0;
    QString PropHourDescription;
    double PropHour = 0;
    double BaseUsage = 0;
    double PropUsage = 0;
};

// Every number 0, every text empty.
void InitGeneralMeasure(GeneralMeasureRecord& record);
// Reads the measure's row into the record (texts trimmed, Null as 0 or "");
// false, with an empty record, when the measure has no row.
bool LoadGeneralMeasure(qint16 measureID, GeneralMeasureRecord& record);
// Writes the record into the measure's row, adding it when missing. Mode 1
// writes the first sheet's columns, mode 2 also the proposed load and hours,
// any other mode (3, the results sheet) also both usages; columns a mode does
// not write keep their values. Texts are stored with one blank appended.
void SaveGeneralMeasure(qint16 measureID, const GeneralMeasureRecord& record, qint16 mode);
// True when the measure's type is 0 (false for a measure that does not exist).
bool IsGeneralMeasure(qint16 measureID);
// The rate of the end use in the measure's rate column; 0 without a row.
double GetGeneralMeasureRate(qint16 measureID, qint16 endUseID);

// ---------------------------------------------------------------- the project before a submittal

// A measure whose savings the project recalculation could not bring up to
// date; its stored savings and incentive are the ones written before.
struct MeasureNotRecalculated {
    qint16 measureID = 0;
    qint16 position = 0; // its number among the project's measures, from 1
    QString name;
    QString reason;
};

// Recalculates every measure of the project through its results sheet,
// without showing it. A measure that fails is listed and the others are
// still recalculated; measures passed over by design are not listed. A
// project without its row raises ado::DbError.
QList<MeasureNotRecalculated> RecalcProjectMeasures(qint16 projectID);

// 6 when no page of the project, its sponsor, customers, sites or measures
// has empty required fields; otherwise asks whether to go on anyway and
// returns the answer (6 Yes, 7 No). A project without its row raises ado::DbError.
qint16 CheckProjectDataComplete(qint16 projectID);

// The text that tells the user which measures could not be recalculated.
QString MeasuresNotRecalculatedText(const QList<MeasureNotRecalculated>& measures);

// What a hub runs before it writes a submittal: the recalculation (a
// measure that could not be recalculated is reported and stops the
// submittal) and the completeness check. True when the submittal may go on.
bool PrepareProjectForSubmittal(qint16 projectID);
