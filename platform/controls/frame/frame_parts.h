// Shared by the frame and its decoration controls: the frame's state and geometry, the
// decorations along the top (created per FCF_ flags, laid out on WM_SIZE), the messages they
// give the frame (system commands, tracking, sizing borders, activation), title-row colours.
#pragma once

#include <cstdint>
#include <optional>

#include "pm/win.h"
#include "window_services.h"

namespace pm::ctl {

using win::FrameFlagsOf;
bool FrameIsActive(HWND frame);
bool FrameIsMaximized(HWND frame);
bool FrameIsMinimized(HWND frame);

struct TitleColors {
    std::uint32_t background;
    std::uint32_t text;
    std::uint32_t pressed;   // a pressed button on the title row
};
TitleColors TitleColorsOf(HWND frame);

// Repaints the decorations, whose colours follow the frame's activation and state.
void InvalidateFrameControls(HWND frame);

// Lets the user move (TF_MOVE) or size (edges) the frame.
void TrackFrame(HWND frame, ULONG edges);

// Width of one min/max button.
LONG FrameButtonWidth();

// The border of a frame with these flags, and the height of the row of title bar, system
// menu and min/max buttons (0 when the flags ask for none of them).
LONG FrameBorderWidth(ULONG frameFlags);
LONG TitleRowHeight(ULONG frameFlags);
// Where the client goes: inside the border and the title row, in frame coordinates.
RECTL FrameClientRect(HWND frame);

void CreateFrameControls(HWND frame);
void LayoutFrameControls(HWND frame);

// A message to a frame that the decorations handle; nothing when the frame's own procedure
// should go on with it.
std::optional<MRESULT> FrameControlMessage(HWND frame, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm::ctl
