#pragma once
// The start-up registration of the project layer (app/ApplicationWiring.h).

// Registers the hub, sponsor, customer, site, meter and measure pages, and
// names the pages the shell opens for their part (PageRole).
void RegisterProjectPages();
// Hands the shell and incentives/ the measure routes (MeasureRouteTable.cpp).
void RegisterProjectServices();
