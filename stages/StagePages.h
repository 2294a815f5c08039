#pragma once
// The start-up registration of the stages (app/ApplicationWiring.h).

// Registers the installation, first-year and M&V pages, and names the pages
// the shell opens for their part (PageRole).
void RegisterStagePages();
