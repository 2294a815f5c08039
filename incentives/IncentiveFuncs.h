#pragma once
// Incentive rates of a measure: dollars per kWh or per therm a year by the
// measure's end use, approach and the project's customer size, and the
// demand rate in dollars per kW. The rates are the reference rows of
// EndUseType in the working database, read afresh at every call.

#include <QString>

// The energy-rate column of a measure: "Incentive", "IncentiveCalc",
// "IncentiveL" or "IncentiveCalcL" ("Calc" for ApproachID 1, "L" when
// ProjectType is 2). Always one of those four names.
QString GetIncentiveRateColumn(qint16 MeasID);

// The measure's energy rate; a general measure's by its own end use.
// 0 when no rate can be found.
double GetMeasureIncentiveRate(qint16 MeasID);

// The "Incentive" column of a measure type's end use, whatever the approach
// and customer size; 0 when none.
double GetMeasureTypeIncentiveRate(qint16 MeasureTypeID);

// The demand rate of an end use for a customer size class (0 stands for
// ProjectType); 0 when the class is not 1 or 2 or the end use has no row.
double GetDemandIncentiveRate(qint16 EndUseID, qint32 ProgramSize);

// A rate column of the end use's EndUseType row through SafeCDbl; 0 when the
// end use has no row. column must be one of the six rate columns; any other
// name, or one the table lacks, reads as 0 and is never put into SQL.
double ReadEndUseRate(const QString& column, qint16 endUseID);
