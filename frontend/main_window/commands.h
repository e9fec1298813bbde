// The commands of the main window: from the toolbar, the menus, the accelerator table and the
// keyword arguments (posted to itself).
#pragma once

#include "host/resource_ids.h"
#include "pm/types.h"

// Carries out a command for the main client window; false for a number it does not know,
// which then gets default processing.
bool HandleCommand(HWND window, USHORT command);
