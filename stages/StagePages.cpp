// The installation, first-year and M&V pages by form name.
#include "shell/ApplicationPages.h"

#include "shell/PageRegistry.h"
#include "stages/frmStageScope.h"

void RegisterStagePages()
{
    RegisterPage(QStringLiteral("frmInstallScope"), [] { return new frmInstallScope; });
    RegisterPage(QStringLiteral("frmYear1Scope"), [] { return new frmYear1Scope; });
}
