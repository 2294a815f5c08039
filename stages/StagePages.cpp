// The installation, first-year and M&V pages by form name.

#include "stages/StagePages.h"

#include "shell/AppServices.h"
#include "shell/PageRegistry.h"
#include "stages/frmInstallMeasure.h"
#include "stages/frmInstallReport.h"
#include "stages/frmMnV1.h"
#include "stages/frmMnV2.h"
#include "stages/frmStageScope.h"
#include "stages/frmYear1Measure.h"
#include "stages/frmYear1Report.h"

// A page is registered as a form name with a function that builds it, and a role then points to
// one of those names. Other code reaches a page by the same text, as frmMnV1 does when it moves on
// to frmMnV2, so a changed name has to change everywhere it is used.
void RegisterStagePages()
{
    RegisterPage(QStringLiteral("frmInstallScope"), [] { return new frmInstallScope; });
    RegisterPage(QStringLiteral("frmYear1Scope"), [] { return new frmYear1Scope; });
    RegisterPage(QStringLiteral("frmInstallMeasure"), [] { return new frmInstallMeasure; });
    RegisterPage(QStringLiteral("frmYear1Measure"), [] { return new frmYear1Measure; });
    RegisterPage(QStringLiteral("frmInstallReport"), [] { return new frmInstallReport; });
    RegisterPage(QStringLiteral("frmYear1Report"), [] { return new frmYear1Report; });
    RegisterPage(QStringLiteral("frmMnV1"), [] { return new frmMnV1; });
    RegisterPage(QStringLiteral("frmMnV2"), [] { return new frmMnV2; });
    // The pages the shell opens for their part.
    SetPageForRole(PageRole::InstallHub, QStringLiteral("frmInstallScope"));
    SetPageForRole(PageRole::Year1Hub, QStringLiteral("frmYear1Scope"));
    SetPageForRole(PageRole::InstallMeasure, QStringLiteral("frmInstallMeasure"));
    SetPageForRole(PageRole::Year1Measure, QStringLiteral("frmYear1Measure"));
    // Of the two M&V sheets the first alone gets a role here; frmMnV2 follows from it by name.
    SetPageForRole(PageRole::MnVPlan, QStringLiteral("frmMnV1"));
}
