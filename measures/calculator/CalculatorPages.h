#pragma once
// The start-up registration of the Energy Savings Calculator's sheets (app/ApplicationWiring.h).

// Registers the Energy Savings Calculator's sheets by form name.
void RegisterCalculatorPages();
