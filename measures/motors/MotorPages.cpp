// The motor and process drive pages by form name.

#include "measures/motors/MotorPages.h"

#include "measures/motors/frmCMMotors1.h"
#include "measures/motors/frmCMMotors2.h"
#include "measures/motors/frmCMPVSD1.h"
#include "measures/motors/frmCMPVSD2.h"
#include "measures/motors/frmMotorDetails.h"
#include "shell/PageRegistry.h"

// Pairs each form name with a factory, so no page is built here. The names must match the strings
// used elsewhere to find a page, such as "frmCMMotors2" in the OK handler of frmCMMotors1.
void RegisterMotorPages()
{
    RegisterPage(QStringLiteral("frmMotorDetails"), [] { return new frmMotorDetails; });
    RegisterPage(QStringLiteral("frmCMMotors1"), [] { return new frmCMMotors1; });
    RegisterPage(QStringLiteral("frmCMMotors2"), [] { return new frmCMMotors2; });
    RegisterPage(QStringLiteral("frmCMPVSD1"), [] { return new frmCMPVSD1; });
    RegisterPage(QStringLiteral("frmCMPVSD2"), [] { return new frmCMPVSD2; });
}
