#pragma once
// The start-up registration of the boiler sheets (app/ApplicationWiring.h).

// Registers the boiler sheets by form name.
void RegisterBoilerPages();
