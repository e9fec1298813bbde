// Where a dialog on the desktop may go.
#pragma once

#include "pm/win.h"

namespace pm::ctl {

// The rectangle moved, at its size, to lie wholly on the screen; one larger than the screen
// keeps its top-left corner, and with it the title bar, on the screen.
RECTL KeepOnScreen(const RECTL& wanted);

}  // namespace pm::ctl
