// Shared by the frame's decoration controls: the frame's state and its title-row colours.
#pragma once

#include <cstdint>

#include "pm/win.h"

namespace pm::ctl {

ULONG FrameFlagsOf(HWND frame);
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

}  // namespace pm::ctl
