// The compressed-air, dairy pump and injection molder pages by form name.

#include "measures/process/ProcessPages.h"

#include "measures/process/frmCMAirComp1.h"
#include "measures/process/frmCMAirComp2.h"
#include "measures/process/frmCMAirComp3.h"
#include "measures/process/frmCSAirComp1.h"
#include "measures/process/frmCSAirComp2.h"
#include "measures/process/frmCSDairyPumps1.h"
#include "measures/process/frmCSDairyPumps2.h"
#include "measures/process/frmInjMolder1.h"
#include "measures/process/frmInjMolder2.h"
#include "shell/PageRegistry.h"

// Ties each form name to a function that creates the page, so no page is built during registration
// itself. Each call of such a function makes a new object with no parent, and whoever calls it
// receives the bare pointer. The names are plain strings that must match those used for
// navigation: the first compressor sheet, for example, moves on by asking for "frmCMAirComp2".
void RegisterProcessPages()
{
    RegisterPage(QStringLiteral("frmCMAirComp1"), [] { return new frmCMAirComp1; });
    RegisterPage(QStringLiteral("frmCMAirComp2"), [] { return new frmCMAirComp2; });
    RegisterPage(QStringLiteral("frmCMAirComp3"), [] { return new frmCMAirComp3; });
    RegisterPage(QStringLiteral("frmCSAirComp1"), [] { return new frmCSAirComp1; });
    RegisterPage(QStringLiteral("frmCSAirComp2"), [] { return new frmCSAirComp2; });
    RegisterPage(QStringLiteral("frmCSDairyPumps1"), [] { return new frmCSDairyPumps1; });
    RegisterPage(QStringLiteral("frmCSDairyPumps2"), [] { return new frmCSDairyPumps2; });
    RegisterPage(QStringLiteral("frmInjMolder1"), [] { return new frmInjMolder1; });
    RegisterPage(QStringLiteral("frmInjMolder2"), [] { return new frmInjMolder2; });
}
