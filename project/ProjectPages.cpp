// The project pages by form name.

#include "project/ProjectPages.h"

#include "project/frmApplicationScope.h"
#include "project/frmCustomerData1.h"
#include "project/frmMeasureData1.h"
#include "project/frmMeasureSelection.h"
#include "project/frmProjSponsor1.h"
#include "project/frmSiteData1.h"
#include "project/frmSiteData2.h"
#include "shell/AppServices.h"
#include "shell/PageRegistry.h"

// Stores a factory under each form name, so registering builds no page; a page is made when its
// factory is called. The names must match those used elsewhere, such as frmApplicationScope in
// ReturnToLevelHub.
void RegisterProjectPages()
{
    RegisterPage(QStringLiteral("frmApplicationScope"), [] { return new frmApplicationScope; });
    RegisterPage(QStringLiteral("frmMeasureData1"), [] { return new frmMeasureData1; });
    RegisterPage(QStringLiteral("frmProjSponsor1"), [] { return new frmProjSponsor1; });
    RegisterPage(QStringLiteral("frmCustomerData1"), [] { return new frmCustomerData1; });
    RegisterPage(QStringLiteral("frmSiteData1"), [] { return new frmSiteData1; });
    RegisterPage(QStringLiteral("frmSiteData2"), [] { return new frmSiteData2; });
    RegisterPage(QStringLiteral("frmMeasureSelection"), [] { return new frmMeasureSelection; });
    // The pages the shell opens for their part.
    SetPageForRole(PageRole::ProjectHub, QStringLiteral("frmApplicationScope"));
    // The role takes a form name, which has to be one of those registered above. Three of the
    // seven pages have a role; the sponsor, customer and site pages have none.
    SetPageForRole(PageRole::ProjectMeasure, QStringLiteral("frmMeasureData1"));
    SetPageForRole(PageRole::CalculatorMeasures, QStringLiteral("frmMeasureSelection"));
}
