// The building, HVAC and cool-roof pages by form name.
#include "shell/ApplicationPages.h"

#include "shell/PageRegistry.h"

void RegisterBuildingPages()
{
}
