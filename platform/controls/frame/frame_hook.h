// What the window manager's frame calls to get its decorations: the controls along the top
// (created per FCF_ flags, laid out on WM_SIZE), the room they take, and the messages the
// decorations give the frame (system commands, tracking, sizing borders, activation).
#pragma once

#include <optional>

#include "pm/win.h"

namespace pm::ctl {

// Height of the row of title bar, system menu and min/max buttons; 0 when the flags ask for
// none of them.
LONG TitleRowHeight(ULONG frameFlags);

void CreateFrameControls(HWND frame);
void LayoutFrameControls(HWND frame);

// A message to a frame that the decorations handle; nothing when the frame's own procedure
// should go on with it.
std::optional<MRESULT> FrameControlMessage(HWND frame, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm::ctl
