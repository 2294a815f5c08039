// The project pages by form name.
#include "shell/ApplicationPages.h"

#include "shell/PageRegistry.h"

void RegisterProjectPages()
{
}
