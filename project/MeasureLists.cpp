/*
 * Fills combo boxes for measures and supplies the names and years they offer, partly by
 * ProgramYear. FillCalcMethodList gathers the methods for a measure type, hands them to
 * FillComboEntries, which leaves nothing chosen, and then restores the kept position.
 */
#include "project/MeasureLists.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/Utils.h"

#include <QComboBox>
#include <QSignalBlocker>

void FillComboEntries(QComboBox* list, const QStringList& entries)
{
    // Signals stay blocked only until this returns, so the index FillCalcMethodList sets
    // afterwards is signalled.
    const QSignalBlocker block(list);
    list->clear();
    list->addItems(entries);
    list->setCurrentIndex(-1);
}

void FillCalcMethodList(QComboBox* list, qint16 measureTypeID, bool include, qint16 keepIndex)
{
    QStringList methods;
    const bool year2001 = ProgramYear == 2001;
    switch (measureTypeID) {
    case 1:
    case 2:
    case 3:
    case 8:
        if (year2001)
            methods << GetCalcMethodName(1);
        methods << GetCalcMethodName(2);
        break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 9:
    case 10: methods << GetCalcMethodName(2); break;
    case 11:
    case 12:
        if (!year2001)
            methods << GetCalcMethodName(2);
        break;
    default: break;
    }
    if (include && measureTypeID != 9)
        methods << GetCalcMethodName(3);

    FillComboEntries(list, methods);
    // The entry at the kept position stays chosen whenever the new list has
    // one there, its last entry included.
    if (keepIndex >= 0 && keepIndex < list->count())
        list->setCurrentIndex(keepIndex);
}

QStringList MeasureTypeListNames()
{
    return GetMeasureTypeNames(2);
}

QStringList LifeListEntries()
{
    QStringList years;
    // In 2001 the list runs from 0 to 20, 21 entries; otherwise from 5 to 20, 16 entries.
    for (int year = ProgramYear == 2001 ? 0 : 5; year <= 20; ++year)
        years << QString::number(year);
    return years;
}
