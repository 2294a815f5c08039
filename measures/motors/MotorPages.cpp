// The motor and process drive pages by form name.
#include "shell/ApplicationPages.h"

#include "shell/PageRegistry.h"

void RegisterMotorPages()
{
}
