/*
 * Fills the registry of pages by name and installs the message box and lookups the layers call;
 * main runs both functions before it loads the start screen.
 */
#include "app/ApplicationWiring.h"

#include "shell/AppServices.h"

#include "ComActivation.h"
#include "ui/MessageDialog.h"
#include "ui/MsgBox.h"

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
    // The layers below the widgets tell the user through the real message box.
    SetRealMsgBox(ShowMessageDialog);
    RegisterShellServices();
    RegisterProjectServices();
    RegisterIncentiveServices();
    // The lambda puts off com::RegistrationFile() until a lookup is made; fromStdString reads the
    // path as UTF-8.
    SetRegistrationFileLookup([] { return QString::fromStdString(com::RegistrationFile()); });
}
