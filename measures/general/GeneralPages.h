#pragma once
// The start-up registration of the general measure's sheets and the peak
// demand worksheet (app/ApplicationWiring.h).

// Registers the general measure's sheets and the peak demand worksheet by
// form name, and names the worksheet for the shell (PageRole::PeakWorksheet).
void RegisterGeneralPages();
