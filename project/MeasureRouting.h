#pragma once
// Enter Measure Details of the measure page: from a measure's common data to
// the first sheet of its measure wizard.

class frmMeasureData1;

// Runs Enter Measure Details for the measure the page shows.
void EnterMeasureDetails(frmMeasureData1* page);
