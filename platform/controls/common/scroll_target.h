// Where a scroll bar's command (the SB_ code of WM_VSCROLL / WM_HSCROLL) asks its owner to
// scroll: a line or a page back or on from where it stands, or to the thumb's position.
#pragma once

#include <optional>

#include "pm/scrollbar.h"

namespace pm::ctl {

// nullopt for the commands that move nothing (SB_ENDSCROLL).
inline std::optional<LONG> ScrollTarget(USHORT command, LONG current, LONG thumb, LONG line, LONG page) {
    switch (command) {
    case SB_LINEUP: return current - line;
    case SB_LINEDOWN: return current + line;
    case SB_PAGEUP: return current - page;
    case SB_PAGEDOWN: return current + page;
    case SB_SLIDERTRACK:
    case SB_SLIDERPOSITION: return thumb;
    default: return std::nullopt;
    }
}

}  // namespace pm::ctl
