/*
 * Calls the subsystems' own registration functions in turn; a new subsystem's function must be
 * added here to run with the rest.
 */
#include "shell/ApplicationPages.h"

void RegisterApplicationPages()
{
    RegisterShellPages();
    RegisterDataPages();
    RegisterProjectPages();
    RegisterIncentivePages();
    RegisterLightingPages();
    RegisterMotorPages();
    RegisterBuildingPages();
    RegisterBoilerPages();
    RegisterProcessPages();
    RegisterCalculatorPages();
    RegisterStagePages();
}

void RegisterApplicationServices()
{
    RegisterProjectServices();
    RegisterIncentiveServices();
}
