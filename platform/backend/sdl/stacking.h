// Restacking with the one operation a desktop offers everywhere: raise a window to the top.
#pragma once

#include <vector>

#include "pm/types.h"

namespace pm::backend::sdl {

// The windows to raise, in the order to raise them, so that `current` (front to back) becomes
// `wanted` (front to back). Raises as few windows as the order allows: bringing one window to
// the front raises only that one. Windows of `current` missing from `wanted` are ignored.
std::vector<HWND> WindowsToRaise(const std::vector<HWND>& current, const std::vector<HWND>& wanted);

}  // namespace pm::backend::sdl
