// GetTickCount: the display's clock, so that time moves with the input the
// application gets: the wall clock on a desktop, the script's clock headless.
#include "display/backend.h"
#include "platform/kernel.h"

DWORD GetTickCount() { return display::CurrentBackend().Now(); }
