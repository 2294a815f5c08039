// The lighting measure pages by form name.

#include "measures/lighting/LightingPages.h"

#include "measures/lighting/frmLighting1.h"
#include "measures/lighting/frmLighting2.h"
#include "measures/lighting/frmLighting3.h"
#include "measures/lighting/frmLightingControl1.h"
#include "measures/lighting/frmLightingControl2.h"
#include "measures/lighting/frmLightingControl3.h"
#include "shell/PageRegistry.h"

// Puts the lighting and lighting controls pages into the page registry, each form name with a
// factory that creates its page, so this has to run before OpenSheetAbove is asked for one of
// them: a name not registered there only gets the user a message.
void RegisterLightingPages()
{
    RegisterPage(QStringLiteral("frmLighting1"), [] { return new frmLighting1; });
    RegisterPage(QStringLiteral("frmLighting2"), [] { return new frmLighting2; });
    RegisterPage(QStringLiteral("frmLighting3"), [] { return new frmLighting3; });
    RegisterPage(QStringLiteral("frmLightingControl1"), [] { return new frmLightingControl1; });
    RegisterPage(QStringLiteral("frmLightingControl2"), [] { return new frmLightingControl2; });
    RegisterPage(QStringLiteral("frmLightingControl3"), [] { return new frmLightingControl3; });
}
