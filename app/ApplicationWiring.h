#pragma once
// The program's start-up wiring: every layer registers its pages by name
// (shell/PageRegistry.h) and hands the layers below it what they need of it
// (shell/AppServices.h, data/TransferUi.h) in one function of its own folder;
// only app/ names them all. The program's main, the test main and the
// benchmarks call RegisterApplicationPages and RegisterApplicationServices.

// The pages of each layer (tests register single layers' pages again).
void RegisterShellPages();
void RegisterProjectPages();
void RegisterLightingPages();
void RegisterMotorPages();
void RegisterBuildingPages();
void RegisterBoilerPages();
void RegisterProcessPages();
void RegisterCalculatorPages();
void RegisterGeneralPages();
void RegisterStagePages();

// Registers the pages of every layer.
void RegisterApplicationPages();

// What the layers need of one another without calling upward: the shell
// hands the data layer its transfer progress and questions (data/TransferUi.h);
// project/ hands the shell and incentives/ the measure routes, and incentives/
// the shell the report writer (shell/AppServices.h).
void RegisterShellServices();
void RegisterProjectServices();
void RegisterIncentiveServices();

// Hands them all over.
void RegisterApplicationServices();
