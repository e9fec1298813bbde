// Text over several lines: broken at blanks to a width as WinDrawText's DT_WORDBREAK breaks
// it, with "\n" (or "\r\n") starting a new line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pm/types.h"

namespace pm::ctl {

// The lines of `text` in the PS's current font, each without its line end and trailing blanks.
std::vector<std::string_view> WrapLines(HPS hps, std::string_view text, LONG width, bool mnemonics);

// The text as it fits `width` on one line: whole, or cut at a character and ended with "…".
std::string FitWithEllipsis(HPS hps, std::string_view text, LONG width);

// Draws the lines from the top of `rect` down (or centred, or at the bottom, after the DT_
// vertical flag), each aligned by the DT_ horizontal flag; `lineHeight` apart.
void DrawLines(HPS hps, const std::vector<std::string_view>& lines, const RECTL& rect, LONG lineHeight,
               std::uint32_t rgb, ULONG flags);

}  // namespace pm::ctl
