#pragma once
// Enter Measure Details of the measure page: from a measure's common data to
// the first sheet of its measure wizard.

#include <QString>

class frmMeasureData1;

// Runs Enter Measure Details for the measure the page shows: the checks of
// the common data, the programme's eligibility questions, the save, the
// measure's type-specific row and the first sheet of its wizard.
void EnterMeasureDetails(frmMeasureData1* page);

// The web address of a utility's programme information, by its short name,
// for the current programme year; empty for any other name.
QString GetUtilityWebAddress(const QString& utilityName);
