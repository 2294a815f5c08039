// The incentive, general measure and report pages by form name.

#include "incentives/frmGeneral1.h"
#include "incentives/frmGeneral2.h"
#include "incentives/frmGeneral3.h"
#include "incentives/frmPeak.h"
#include "shell/PageRegistry.h"

// Pairs four form names with factory lambdas in the page registry: a page is constructed only when
// its factory is called, and each call returns a newly allocated one.
void RegisterIncentivePages()
{
    RegisterPage(QStringLiteral("frmPeak"), [] { return new frmPeak; });
    RegisterPage(QStringLiteral("frmGeneral1"), [] { return new frmGeneral1; });
    RegisterPage(QStringLiteral("frmGeneral2"), [] { return new frmGeneral2; });
    RegisterPage(QStringLiteral("frmGeneral3"), [] { return new frmGeneral3; });
}
