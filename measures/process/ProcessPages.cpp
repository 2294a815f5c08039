// The compressed-air, dairy pump and injection molder pages by form name.
#include "shell/ApplicationPages.h"

#include "shell/PageRegistry.h"

void RegisterProcessPages()
{
}
