// The general measure's sheets and the peak demand worksheet by form name.

#include "measures/general/GeneralPages.h"

#include "measures/general/frmGeneral1.h"
#include "measures/general/frmGeneral2.h"
#include "measures/general/frmGeneral3.h"
#include "measures/general/frmPeak.h"
#include "shell/AppServices.h"
#include "shell/PageRegistry.h"

// The shell can open a page by name without including its header: each lambda makes its page only
// when it is run, so nothing is built here. The names must match those the sheets pass to
// GoToNextSheet.
void RegisterGeneralPages()
{
    RegisterPage(QStringLiteral("frmPeak"), [] { return new frmPeak; });
    RegisterPage(QStringLiteral("frmGeneral1"), [] { return new frmGeneral1; });
    RegisterPage(QStringLiteral("frmGeneral2"), [] { return new frmGeneral2; });
    RegisterPage(QStringLiteral("frmGeneral3"), [] { return new frmGeneral3; });
    SetPageForRole(PageRole::PeakWorksheet, QStringLiteral("frmPeak"));
}
