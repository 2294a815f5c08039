// The motor and process drive pages by form name.
#include "shell/ApplicationPages.h"

#include "measures/motors/frmMotorDetails.h"
#include "shell/PageRegistry.h"

void RegisterMotorPages()
{
    RegisterPage(QStringLiteral("frmMotorDetails"), [] { return new frmMotorDetails; });
}
