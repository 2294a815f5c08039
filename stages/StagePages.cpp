// The installation, first-year and M&V pages by form name.
#include "shell/ApplicationPages.h"

#include "shell/PageRegistry.h"

void RegisterStagePages()
{
}
