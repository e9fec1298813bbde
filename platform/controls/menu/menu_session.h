// A popup menu while it is up: the chain of open menus, pointer and keyboard, and the nested
// loop that runs until the user chooses or dismisses.
#pragma once

#include "pm/menu.h"

namespace pm::ctl {

// The body of WinPopupMenu.
BOOL RunPopupMenu(HWND parent, HWND owner, HWND menu, LONG x, LONG y, LONG idItem, ULONG fs);

// Closes the running popup when it shows `menu` (as its root or a submenu), without a choice.
void EndMenuSession(HWND menu);

}  // namespace pm::ctl
