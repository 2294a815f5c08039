#pragma once
// The fixed lists of the measure page: measure types, calculation methods
// for a measure type, lives and approaches, by programme year.

#include <QStringList>

class QComboBox;

// Fills the list with the calculation methods that the programme year gives
// the measure type ("Reference Tables", "Estimation Software", then
// "Engineering Calculations" when include is set, never for an economizer),
// and selects the entry at keepIndex when the new list has one there
// (-1, or an index past the end, leaves no selection).
void FillCalcMethodList(QComboBox* list, qint16 measureTypeID, bool include, qint16 keepIndex);

// The measure-type names in the order of the measure page's list.
QStringList MeasureTypeListNames();

// The life list's entries: years 0-20 in 2001, 5-20 from 2002. The stored
// Life is the 0-based index of the chosen entry.
QStringList LifeListEntries();

// Fills a list with entries, leaving it without a selection and without
// running its selection reactions.
void FillComboEntries(QComboBox* list, const QStringList& entries);
