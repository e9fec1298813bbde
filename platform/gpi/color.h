// Colour values of the graphics calls resolved to 0xRRGGBB.
#pragma once

#include <cstdint>
#include <optional>

#include "gpi/window_ps.h"
#include "pm/types.h"

namespace pm::gpi {

// What CLR_DEFAULT means depends on whether a colour is a foreground or a back colour.
enum class ColorRole { Foreground, Background };

// The colours a presentation space starts from: a window's own, or black on white.
struct ColorDefaults {
    std::uint32_t foreground = 0x000000;
    std::uint32_t background = 0xFFFFFF;
};

// A colour as a presentation space in index or RGB mode understands it; nothing when the mode
// does not know the value.
std::optional<std::uint32_t> ResolveColor(LONG value, bool rgbMode, const ColorDefaults& defaults, ColorRole role);

}  // namespace pm::gpi
