// The main window under the mouse: the volume set by pointing, the popup menus, and moving
// the frame by dragging it.
#pragma once

#include <cstdint>

#include "pm/win.h"

// The volume zone of the mouse: 239 < x < 250.
inline constexpr SHORT kVolumeZoneLeft = 239;
inline constexpr SHORT kVolumeZoneRight = 250;

// The volume step for a pointer row: (y - 28) / 3 + 1 rounded, within 0..19; a row above
// 32767 (a negative coordinate) counts as 0.
std::int16_t VolumeStepAt(USHORT y);

MRESULT OnMainMouse(HWND window, ULONG message, MPARAM mp1);

// Lets the user drag the frame's outline and moves the frame where it was dropped.
void MoveMainWindow(HWND frame);
