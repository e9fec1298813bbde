// The windows around a control: telling its owner, finding its top-level window.
#pragma once

#include "pm/win.h"

namespace pm::ctl {

// Sends WM_CONTROL (the control's id and `code`, mp2 `data`) to the control's owner and
// answers whether the control still exists afterwards: the owner may destroy it.
bool NotifyOwner(HWND control, USHORT code, MPARAM data);

// The top-level window holding a window (itself for one); null for the desktop or none.
HWND TopLevelOf(HWND hwnd);

}  // namespace pm::ctl
