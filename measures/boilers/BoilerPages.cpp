// The boiler pages by form name.

#include "measures/boilers/BoilerPages.h"

#include "measures/boilers/frmBoiler1.h"
#include "measures/boilers/frmBoiler2.h"
#include "measures/boilers/frmBoiler3.h"
#include "measures/boilers/frmNewBoiler1.h"
#include "measures/boilers/frmNewBoiler2a.h"
#include "measures/boilers/frmNewBoiler2b.h"
#include "measures/boilers/frmNewBoiler2c.h"
#include "measures/boilers/frmNewBoiler3.h"
#include "shell/PageRegistry.h"

// Each entry pairs a form name with a function that builds a new page when it is called, so no
// page is constructed in this function itself.
void RegisterBoilerPages()
{
    RegisterPage(QStringLiteral("frmBoiler1"), [] { return new frmBoiler1; });
    RegisterPage(QStringLiteral("frmBoiler2"), [] { return new frmBoiler2; });
    RegisterPage(QStringLiteral("frmBoiler3"), [] { return new frmBoiler3; });
    RegisterPage(QStringLiteral("frmNewBoiler1"), [] { return new frmNewBoiler1; });
    // The names of these three second sheets must stay equal to the strings NewBoilerSecondSheet
    // returns for applications 1, 2 and 3; a name changed in one place would no longer match the
    // other.
    RegisterPage(QStringLiteral("frmNewBoiler2a"), [] { return new frmNewBoiler2a; });
    RegisterPage(QStringLiteral("frmNewBoiler2b"), [] { return new frmNewBoiler2b; });
    RegisterPage(QStringLiteral("frmNewBoiler2c"), [] { return new frmNewBoiler2c; });
    RegisterPage(QStringLiteral("frmNewBoiler3"), [] { return new frmNewBoiler3; });
}
