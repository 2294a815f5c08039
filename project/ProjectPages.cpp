// The project pages by form name.
#include "shell/ApplicationPages.h"

#include "project/frmApplicationScope.h"
#include "shell/PageRegistry.h"

void RegisterProjectPages()
{
    RegisterPage(QStringLiteral("frmApplicationScope"), [] { return new frmApplicationScope; });
}
