// The screen the layer shows its windows on: opening it up front, and keeping windows on it.
#pragma once

#include "pm/win.h"

// For a program that is of no use without a screen: opens the display its windows will show on
// before the first WinInitialize, with no fall-back to the memory desktop unless PM_BACKEND
// asks for one. FALSE when there is no display ($DISPLAY and $WAYLAND_DISPLAY unset) or it
// cannot be opened.
PM_API BOOL PmOpenDisplay();

// Where a window of the given size on the desktop goes to lie wholly on the screen, as near to
// the wanted lower-left corner as can be; one larger than the screen keeps its top-left corner,
// and with it the title bar, on the screen. Safe for any values, absurd ones included.
PM_API POINTL PmPlaceOnScreen(POINTL wanted, SIZEL size);

// Called when the connection to the display breaks, on whichever thread finds it, just before
// the process ends (it cannot go on without its display): the last chance to save what must
// not be lost. Null for none.
PM_API void PmSetDisplayLostHandler(void (*handler)());
