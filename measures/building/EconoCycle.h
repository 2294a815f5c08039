#pragma once
// The economizer measure's equipment record: the cooling equipment the new
// economizer serves (total tons, efficiency and its units, system type,
// on/off or modulating operation) and the economizer itself, as stored in
// the measure's EconoCycleDetail row; and the standard efficiency of a
// cooling system type.

#include <QtGlobal>

struct EconoCycleDetailRec {
    double RatedCap = 0;   // total tons of all retrofitted units
    qint16 NumUnits = 0;   // shown and stored only
    qint16 effType = 0;    // 1 COP, 2 EER, 3 SEER, 4 kW/Ton; 0 not chosen
    double Efficiency = 0; // in the units of effType
    qint16 SysType = 0;    // CoolSystemType.ID; 0 not chosen
    qint16 Modulating = 0; // 0 on/off, 1 modulating
    qint16 EconoType = 0;  // 1 compressor runs with the economizer, 2 does not; 0 not chosen
};

// CoolSystemType.StandardEff (a COP) of the type; 0 without a row.
double GetStandardEff(qint16 sysType);

// Fills rec from the EconoCycleDetail row; a missing row or a Null column
// reads as 0. Database errors pass on to the caller.
void LoadEconoCycleDetail(qint16 detailID, EconoCycleDetailRec& rec);
// Writes all seven columns, adding the row (with that ID) when there is
// none. Database errors pass on to the caller.
void SaveEconoCycleDetail(qint16 detailID, const EconoCycleDetailRec& rec);
