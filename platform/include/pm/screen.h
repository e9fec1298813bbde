// The screen the layer shows its windows on.
#pragma once

#include "pm/win.h"

// Called when the connection to the display breaks, on whichever thread finds it, just before
// the process ends (it cannot go on without its display): the last chance to save what must
// not be lost. Null for none.
PM_API void PmSetDisplayLostHandler(void (*handler)());
