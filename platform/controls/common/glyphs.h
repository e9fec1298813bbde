// The layer's own small pictures, drawn as vector shapes so they stay crisp at any size:
// menu check marks and submenu arrows, the frame's button symbols and the message box icons.
// Every function draws centred in `box` (PS coordinates) in a PS in RGB mode.
#pragma once

#include <cstdint>

#include "pm/types.h"

namespace pm::ctl {

void DrawCheckMark(HPS hps, const RECTL& box, std::uint32_t rgb);
void DrawSubmenuArrow(HPS hps, const RECTL& box, std::uint32_t rgb);

enum class FrameSymbol { Minimize, Maximize, Restore, Close };
void DrawFrameSymbol(HPS hps, const RECTL& box, FrameSymbol symbol, std::uint32_t rgb);

// The application icon of the system-menu control: a small window.
void DrawWindowIcon(HPS hps, const RECTL& box, std::uint32_t rgb);

enum class BoxIcon { Information, Query, Warning, Error };
// A round (or, for a warning, triangular) coloured badge with its white or dark symbol.
void DrawBoxIcon(HPS hps, const RECTL& box, BoxIcon icon);

}  // namespace pm::ctl
