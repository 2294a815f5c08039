/*
 * Keeps one process-wide table from measure ID to calculation method, tied to one project and
 * programme year, and uses it to decide when ResetMeasureMissingData has to run.
 * RebuildMissingDataOnMethodChange resets the list and then stores the new method, so a second
 * call with the same method does nothing.
 */
#include "project/CalcMethodMemory.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"

#include <QHash>

namespace {

struct Memory {
    qint16 year = 0;
    qint16 projectID = -1;
    QHash<qint16, qint32> methods;
};

Memory& TheMemory()
{
    static Memory memory;
    return memory;
}

} // namespace

void RememberProjectCalcMethods(qint16 projectID, const QList<qint16>& measureIDs)
{
    Memory& memory = TheMemory();
    if (memory.year != ProgramYear || memory.projectID != projectID) {
        memory.methods.clear();
        memory.year = ProgramYear;
        memory.projectID = projectID;
    }
    // Built anew so that measures not in measureIDs drop out. A remembered method wins over the
    // stored one, so a change saved in the meantime is still noticed.
    QHash<qint16, qint32> kept;
    for (qint16 id : measureIDs) {
        if (memory.methods.contains(id))
            kept.insert(id, memory.methods.value(id));
        else
            kept.insert(id, GetMeasureCalcMethodID(id));
    }
    memory.methods = kept;
}

bool CalcMethodChanged(qint16 measureID, qint32 calcMethodID)
{
    Memory& memory = TheMemory();
    const auto it = memory.methods.constFind(measureID);
    if (it == memory.methods.constEnd()) {
        memory.methods.insert(measureID, calcMethodID);
        return false;
    }
    return it.value() != calcMethodID;
}

void RememberCalcMethod(qint16 measureID, qint32 calcMethodID)
{
    TheMemory().methods.insert(measureID, calcMethodID);
}

bool RebuildMissingDataOnMethodChange(qint16 measureID, qint32 calcMethodID)
{
    if (!CalcMethodChanged(measureID, calcMethodID))
        return false;
    ResetMeasureMissingData(measureID, GetMeasureTypeID(measureID), calcMethodID);
    RememberCalcMethod(measureID, calcMethodID);
    return true;
}

void ForgetCalcMethods()
{
    TheMemory() = Memory();
}
