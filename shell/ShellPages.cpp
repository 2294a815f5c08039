// The pages of the application shell, registered by form name.
#include "shell/PageRegistry.h"
#include "shell/frmAbout.h"
#include "shell/frmHelpViewer.h"
#include "shell/frmImport.h"
#include "shell/frmProjectSelection.h"
#include "shell/frmStartScreen.h"
#include "shell/frmSubmitViewer.h"
#include "shell/frmSubmittalLevel.h"

// Fills the page registry with one factory per form name; each lambda builds a fresh page when it
// is called, so nothing is constructed here. The names are the strings that lookups such as
// GetForm and FindLoadedForm pass, so a name must match its callers letter for letter.
void RegisterShellPages()
{
    // Registration has to come before the first lookup by name, such as the start-up recovery's
    // GetForm for frmSubmittalLevel.
    RegisterPage(QStringLiteral("frmStartScreen"), [] { return new frmStartScreen; });
    RegisterPage(QStringLiteral("frmHelpViewer"), [] { return new frmHelpViewer; });
    RegisterPage(QStringLiteral("frmSubmitViewer"), [] { return new frmSubmitViewer; });
    RegisterPage(QStringLiteral("frmAbout"), [] { return new frmAbout; });
    RegisterPage(QStringLiteral("frmWait"), [] { return new frmWait; });
    RegisterPage(QStringLiteral("frmSubmittalLevel"), [] { return new frmSubmittalLevel; });
    RegisterPage(QStringLiteral("frmProjectSelection"), [] { return new frmProjectSelection; });
    RegisterPage(QStringLiteral("frmImport"), [] { return new frmImport; });
}
