// How the window manager hands a window's piece of a framebuffer to the graphics layer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gpi/surface.h"
#include "pm/types.h"

namespace pm::gpi {

struct WindowPSParams {
    Surface* target = nullptr;       // the top-level window's framebuffer
    POINTL origin;                   // the window's lower-left corner in target coordinates
    std::vector<RECTL> clip;         // visible parts, in target coordinates; drawing stays inside
    std::string fontNameSize;        // the window's PP_FONTNAMESIZE, empty for the default font
    ULONG foreground = 0x000000;     // default colours of the window (RGB)
    ULONG background = 0xFFFFFF;
};

// A presentation space drawing into a window: window coordinates, clipped as given.
HPS CreateWindowPS(const WindowPSParams& params);
void DestroyWindowPS(HPS hps);
// The window's PP_FONTNAMESIZE changed while the PS exists: its default font follows.
void SetWindowPSFont(HPS hps, const std::string& fontNameSize);

// The RGB value of a SYSCLR_ value (pm/win.h), nothing for a value that is none. Drawing
// resolves system colours with it; WinQuerySysColor answers from it, so both agree.
std::optional<std::uint32_t> SystemColor(LONG value);

}  // namespace pm::gpi
