#pragma once
// The start-up registration of the motor and drive sheets and the motor details page (app/ApplicationWiring.h).

// Registers the motor and drive sheets and the motor details page by form name.
void RegisterMotorPages();
