// The incentive, general measure and report pages by form name.
#include "shell/ApplicationPages.h"

#include "incentives/frmPeak.h"
#include "shell/PageRegistry.h"

void RegisterIncentivePages()
{
    RegisterPage(QStringLiteral("frmPeak"), [] { return new frmPeak; });
}
