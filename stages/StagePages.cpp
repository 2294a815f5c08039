// The installation, first-year and M&V pages by form name.
#include "shell/ApplicationPages.h"

#include "shell/PageRegistry.h"
#include "stages/frmInstallMeasure.h"
#include "stages/frmStageScope.h"
#include "stages/frmYear1Measure.h"

void RegisterStagePages()
{
    RegisterPage(QStringLiteral("frmInstallScope"), [] { return new frmInstallScope; });
    RegisterPage(QStringLiteral("frmYear1Scope"), [] { return new frmYear1Scope; });
    RegisterPage(QStringLiteral("frmInstallMeasure"), [] { return new frmInstallMeasure; });
    RegisterPage(QStringLiteral("frmYear1Measure"), [] { return new frmYear1Measure; });
}
