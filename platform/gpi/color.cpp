/*
 * Turns the colour values of graphics calls into 0xRRGGBB through fixed tables and the defaults of
 * the presentation space. ResolveColor tries the special values first, then negative values as
 * system colours, and only then lets the mode decide between a direct RGB value and the index
 * table. A value that no step knows gives nothing, which callers have to handle.
 */
#include "gpi/color.h"

#include <array>
#include <utility>

#include "pm/gpi.h"
#include "pm/win.h"

namespace pm::gpi {
namespace {

// One calm grey theme for the whole desktop.
constexpr std::array<std::pair<LONG, std::uint32_t>, 24> kSystemColors{{
    {SYSCLR_WINDOW, 0xFFFFFF},
    {SYSCLR_WINDOWTEXT, 0x000000},
    {SYSCLR_WINDOWFRAME, 0x404040},
    {SYSCLR_ACTIVEBORDER, 0xCCCCCC},
    {SYSCLR_INACTIVEBORDER, 0xCCCCCC},
    {SYSCLR_ACTIVETITLE, 0x3A5F8F},
    {SYSCLR_INACTIVETITLE, 0xB8B8B8},
    {SYSCLR_ACTIVETITLETEXT, 0xFFFFFF},
    {SYSCLR_INACTIVETITLETEXT, 0x404040},
    {SYSCLR_MENU, 0xE4E4E4},
    {SYSCLR_MENUTEXT, 0x000000},
    {SYSCLR_MENUHILITE, 0xFFFFFF},
    {SYSCLR_MENUHILITEBGND, 0x3A5F8F},
    {SYSCLR_BUTTONLIGHT, 0xFFFFFF},
    {SYSCLR_BUTTONMIDDLE, 0xCCCCCC},
    {SYSCLR_BUTTONDARK, 0x808080},
    {SYSCLR_BUTTONDEFAULT, 0x000000},
    {SYSCLR_HILITEBACKGROUND, 0x3A5F8F},
    {SYSCLR_HILITEFOREGROUND, 0xFFFFFF},
    {SYSCLR_BACKGROUND, 0x5A7090},
    {SYSCLR_DIALOGBACKGROUND, 0xCCCCCC},
    {SYSCLR_FIELDBACKGROUND, 0xDCDCDC},
    {SYSCLR_SHADOW, 0x404040},
    {SYSCLR_SHADOWHILITEBGND, 0x808080},
}};

// The index-mode colour table.
constexpr std::array<std::pair<LONG, std::uint32_t>, 14> kIndexColors{{
    {CLR_BLUE, 0x0000FF},
    {CLR_RED, 0xFF0000},
    {CLR_PINK, 0xFF00FF},
    {CLR_GREEN, 0x00FF00},
    {CLR_CYAN, 0x00FFFF},
    {CLR_YELLOW, 0xFFFF00},
    {CLR_DARKGRAY, 0x808080},
    {CLR_DARKBLUE, 0x000080},
    {CLR_DARKRED, 0x800000},
    {CLR_DARKPINK, 0x800080},
    {CLR_DARKGREEN, 0x008000},
    {CLR_DARKCYAN, 0x008080},
    {CLR_BROWN, 0x808000},
    {CLR_PALEGRAY, 0xCCCCCC},
}};

// A plain scan in table order; the template parameter lets both table sizes share it.
template <std::size_t N>
std::optional<std::uint32_t> Lookup(const std::array<std::pair<LONG, std::uint32_t>, N>& table, LONG value) {
    for (const auto& [key, rgb] : table) {
        if (key == value) return rgb;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::uint32_t> SystemColor(LONG value) { return Lookup(kSystemColors, value); }

std::optional<std::uint32_t> ResolveColor(LONG value, bool rgbMode, const ColorDefaults& defaults, ColorRole role) {
    // Tested ahead of the mode, so these values mean the same in index and RGB mode.
    switch (value) {
        case CLR_DEFAULT: return role == ColorRole::Foreground ? defaults.foreground : defaults.background;
        case CLR_NEUTRAL: return defaults.foreground;
        case CLR_BACKGROUND: return defaults.background;
        case CLR_BLACK: return 0x000000u;
        case CLR_WHITE: return 0xFFFFFFu;
        default: break;
    }
    // System colours are negative, so they cannot collide with an RGB value in either mode.
    if (value < 0) return SystemColor(value);
    if (rgbMode) {
        // In RGB mode 0x3A5F8F is returned unchanged, while 0x1000000 needs more than 24 bits and
        // is refused.
        if (value > 0xFFFFFF) return std::nullopt;
        return static_cast<std::uint32_t>(value);
    }
    return Lookup(kIndexColors, value);
}

}  // namespace pm::gpi
