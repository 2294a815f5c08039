#pragma once
// Every subsystem registers its pages in one function of its own folder;
// the program and the test main register them all through RegisterApplicationPages.

void RegisterShellPages();
void RegisterProjectPages();
void RegisterIncentivePages();
void RegisterLightingPages();
void RegisterMotorPages();
void RegisterBuildingPages();
void RegisterBoilerPages();
void RegisterProcessPages();
void RegisterCalculatorPages();
void RegisterStagePages();

// Registers the pages of every subsystem.
void RegisterApplicationPages();

// What the layers need of one another without including upward: the shell
// hands the data layer its transfer progress and questions (data/TransferUi.h);
// project/ hands the shell the measure route lookup and incentives/ the
// report writer (shell/AppServices.h).
void RegisterShellServices();
void RegisterProjectServices();
void RegisterIncentiveServices();
// Hands them all over; the program and the test main call it at start-up.
void RegisterApplicationServices();
