// The main display's parts, shared by its source files.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/player_state.h"
#include "main_window/display.h"
#include "pm/gpi.h"

namespace main_display {

// A presentation space of a window for the length of a scope.
class WindowPS {
public:
    explicit WindowPS(HWND window) : ps_(WinGetPS(window)) {}
    ~WindowPS() {
        if (ps_ != NULLHANDLE) WinReleasePS(ps_);
    }
    WindowPS(const WindowPS&) = delete;
    WindowPS& operator=(const WindowPS&) = delete;
    HPS Get() const { return ps_; }

private:
    HPS ps_;
};

inline void UseRgb(HPS ps) { GpiCreateLogColorTable(ps, LCOL_RESET, LCOLF_RGB, 0, 0, nullptr); }

// Where a group of digits stands and which indicator belongs to it.
struct DigitPlaces {
    std::span<std::int16_t> digits;  // the PlayerState field, -1 = blank
    std::span<const LONG> x;
    LONG y = 0;
    int indicator = 0;
};
DigitPlaces PlacesOf(PlayerState& state, DigitGroup group);

inline constexpr std::array<LONG, 4> kTimeDigitX{156, 174, 202, 220};
inline constexpr LONG kTimeDigitY = 30;
inline constexpr int kColon = 1;
inline constexpr int kRateLabel = 5;
inline constexpr int kBitrateLabel = 4;
inline constexpr int kSongSeparator = 6;
inline constexpr int kStereo = 7;

// Digit k of the text: 0..9, or -1 (blank) for a character that is not a digit or one past the
// end.
void DigitsOfText(std::string_view text, std::span<std::int16_t> digits);

// The four time characters of v seconds: minutes with at least two digits, then seconds with
// two; only the first four count.
std::array<std::int16_t, 4> TimeDigitsOf(std::int32_t seconds);

// Drawing of what the fields hold.
void DrawDigits(HPS ps, const DigitPlaces& places);
void DrawTimeDigits(HPS ps);
void CopyStrip(HPS ps);  // the visible part of the title strip at the scroll offset

// The title the strip shows for a song file, by the ScrollType setting.
HeapText ComposeSongTitle(const char* fileName);

}  // namespace main_display
