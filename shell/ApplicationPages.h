#pragma once
// Every subsystem registers its pages in one function of its own folder;
// the program and the test main register them all through RegisterApplicationPages.

void RegisterShellPages();
void RegisterDataPages();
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

// What the page framework needs of the layers above it (shell/AppServices.h):
// project/ hands over the measure route lookup, incentives/ the report writer.
void RegisterProjectServices();
void RegisterIncentiveServices();
// Hands both over; the program and the test main call it at start-up.
void RegisterApplicationServices();
