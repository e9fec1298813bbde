// The front end's handles from the window system.
#pragma once

#include "pm/win.h"

// The front end's anchor block in the window system.
inline HAB AnchorBlock = NULLHANDLE;

// The system's file pointer, the drag image of the playlist window's rows (not a copy).
inline HPOINTER FilePointer = NULLHANDLE;
