#pragma once
// The program's start-up wiring: every layer registers its pages by name
// (shell/PageRegistry.h) and hands the layers below it what they need of it
// (shell/AppServices.h, data/TransferUi.h) in functions of its own folder,
// declared in a header of that folder; only app/ names them all. The
// program's main, the test main and the benchmarks call
// RegisterApplicationPages and RegisterApplicationServices (tests register
// single layers' pages again).

#include "incentives/ReportFuncs.h"
#include "measures/boilers/BoilerPages.h"
#include "measures/building/BuildingPages.h"
#include "measures/calculator/CalculatorPages.h"
#include "measures/general/GeneralPages.h"
#include "measures/lighting/LightingPages.h"
#include "measures/motors/MotorPages.h"
#include "measures/process/ProcessPages.h"
#include "project/ProjectPages.h"
#include "shell/AppServices.h"
#include "shell/PageRegistry.h"
#include "stages/StagePages.h"

// Registers the pages of every layer.
void RegisterApplicationPages();

// Hands over what the layers need of one another without calling upward:
// the shell hands the data layer its transfer progress and questions
// (data/TransferUi.h); project/ hands the shell and incentives/ the measure
// routes, and incentives/ the shell the report writer (shell/AppServices.h).
void RegisterApplicationServices();
