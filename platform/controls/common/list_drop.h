// How a combo box uses a list box as its drop-down list: a top-level window owned by the
// combo box that follows the pointer (it holds the capture while shown) without taking the
// focus. The pointer highlights the cursor item; a release on an item selects it.
#pragma once

#include "pm/win.h"

namespace pm::ctl {

// To the list: mp1 TRUE enters drop-down mode (and takes the capture), FALSE leaves it.
constexpr ULONG kListDropMode = WM_USER + 0x70;

// Notifications of a list in drop-down mode to its owner (WM_CONTROL codes).
constexpr USHORT kDropChosen = 0x0100;     // an item was clicked (and selected before)
constexpr USHORT kDropCancelled = 0x0101;  // a press outside the list

}  // namespace pm::ctl
