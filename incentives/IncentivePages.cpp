// The incentive, general measure and report pages by form name.
#include "shell/ApplicationPages.h"

#include "shell/PageRegistry.h"

void RegisterIncentivePages()
{
}
