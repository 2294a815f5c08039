// The lighting measure pages by form name.
#include "shell/ApplicationPages.h"

#include "measures/lighting/frmLighting1.h"
#include "shell/PageRegistry.h"

void RegisterLightingPages()
{
    RegisterPage(QStringLiteral("frmLighting1"), [] { return new frmLighting1; });
}
