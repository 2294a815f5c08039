#include "app/ApplicationWiring.h"

#include "shell/AppServices.h"

#include "ComActivation.h"

void RegisterApplicationPages()
{
    RegisterShellPages();
    RegisterProjectPages();
    RegisterLightingPages();
    RegisterMotorPages();
    RegisterBuildingPages();
    RegisterBoilerPages();
    RegisterProcessPages();
    RegisterCalculatorPages();
    RegisterGeneralPages();
    RegisterStagePages();
}

void RegisterApplicationServices()
{
    RegisterShellServices();
    RegisterProjectServices();
    RegisterIncentiveServices();
    SetRegistrationFileLookup([] { return QString::fromStdString(com::RegistrationFile()); });
}
