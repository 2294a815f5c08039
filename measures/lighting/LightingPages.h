#pragma once
// The start-up registration of the lighting and lighting controls sheets (app/ApplicationWiring.h).

// Registers the lighting and lighting controls sheets by form name.
void RegisterLightingPages();
