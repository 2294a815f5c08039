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
