#pragma once
// The start-up registration of the process sheets (app/ApplicationWiring.h).

// Registers the process sheets by form name.
void RegisterProcessPages();
