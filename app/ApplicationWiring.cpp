#include "app/ApplicationWiring.h"

void RegisterApplicationPages()
{
    RegisterShellPages();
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
    RegisterShellServices();
    RegisterProjectServices();
    RegisterIncentiveServices();
}
