#pragma once
// The start-up registration of the building and HVAC sheets (app/ApplicationWiring.h).

// Registers the building and HVAC sheets by form name.
void RegisterBuildingPages();
