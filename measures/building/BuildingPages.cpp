// The building, HVAC and cool-roof pages by form name.

#include "measures/building/BuildingPages.h"

#include "measures/building/frmBuildingDef1.h"
#include "measures/building/frmCoolRoof1.h"
#include "measures/building/frmCoolRoof2.h"
#include "measures/building/frmCustomBldg1.h"
#include "measures/building/frmCustomBldg2.h"
#include "measures/building/frmEconoCycle1.h"
#include "measures/building/frmEconoCycle2.h"
#include "measures/building/frmHVACClgUnit1.h"
#include "measures/building/frmHVACClgUnit2.h"
#include "measures/building/frmHvacVSD1.h"
#include "measures/building/frmHvacVSD2.h"
#include "shell/PageRegistry.h"

// Pairs each form name with a function that makes its page. No page is built here, so registering
// needs neither a database nor an open project. Each call makes a new page and keeps no pointer to
// it, so the caller has to take charge of the page.
void RegisterBuildingPages()
{
    // The string is what a page is looked up by, so it must match the name used when opening the
    // form, letter for letter; the compiler cannot notice a mismatch.
    RegisterPage(QStringLiteral("frmBuildingDef1"), [] { return new frmBuildingDef1; });
    RegisterPage(QStringLiteral("frmCustomBldg1"), [] { return new frmCustomBldg1; });
    RegisterPage(QStringLiteral("frmCustomBldg2"), [] { return new frmCustomBldg2; });
    RegisterPage(QStringLiteral("frmHVACClgUnit1"), [] { return new frmHVACClgUnit1; });
    RegisterPage(QStringLiteral("frmHVACClgUnit2"), [] { return new frmHVACClgUnit2; });
    RegisterPage(QStringLiteral("frmHvacVSD1"), [] { return new frmHvacVSD1; });
    RegisterPage(QStringLiteral("frmHvacVSD2"), [] { return new frmHvacVSD2; });
    RegisterPage(QStringLiteral("frmEconoCycle1"), [] { return new frmEconoCycle1; });
    RegisterPage(QStringLiteral("frmEconoCycle2"), [] { return new frmEconoCycle2; });
    RegisterPage(QStringLiteral("frmCoolRoof1"), [] { return new frmCoolRoof1; });
    RegisterPage(QStringLiteral("frmCoolRoof2"), [] { return new frmCoolRoof2; });
}
