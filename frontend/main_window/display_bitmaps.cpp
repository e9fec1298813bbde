// The indicator and digit bitmaps of the panel, loaded once at the sizes they are drawn at.
#include "main_window/display_internal.h"

namespace {

struct IndicatorLayout {
    ULONG lit;
    ULONG dark;
    LONG width;
    LONG height;
    std::int16_t x;
    std::int16_t y;
};

// 1 the time colon, 2 and 3 never lit, 4 the bit-rate label, 5 the kHz label, 6 the separator
// between song number and count, 7 stereo.
constexpr std::array<IndicatorLayout, 7> kIndicators{{
    {601, 600, 4, 15, 193, 37},
    {603, 602, 7, 7, 4, 46},
    {605, 604, 28, 7, 15, 46},
    {607, 606, 19, 9, 131, 46},
    {609, 608, 14, 9, 131, 31},
    {611, 610, 5, 10, 31, 31},
    {613, 612, 14, 8, 96, 31},
}};

constexpr ULONG kBigBlank = 649;  // then 0..9
constexpr ULONG kSmallBlank = 669;

void Replace(HBITMAP& held, HBITMAP loaded) {
    if (held != NULLHANDLE) GpiDeleteBitmap(held);
    held = loaded;
}

void LoadDigits(HPS ps, std::array<HBITMAP, 11>& digits, ULONG blank, LONG width, LONG height) {
    for (std::size_t k = 0; k < digits.size(); ++k) {
        Replace(digits[k], GpiLoadBitmap(ps, NULLHANDLE, blank + static_cast<ULONG>(k), width, height));
    }
}

}  // namespace

void OnLoadBitmaps(HWND window) {
    PlayerState& state = *ThePlayerState;
    const main_display::WindowPS ps(window);
    for (std::size_t i = 0; i < kIndicators.size(); ++i) {
        const IndicatorLayout& layout = kIndicators[i];
        Indicator& indicator = state.Indicators[i];
        Replace(indicator.LitBitmap, GpiLoadBitmap(ps.Get(), NULLHANDLE, layout.lit, layout.width, layout.height));
        Replace(indicator.DarkBitmap, GpiLoadBitmap(ps.Get(), NULLHANDLE, layout.dark, layout.width, layout.height));
        indicator.Spare = 0;
        indicator.X = layout.x;
        indicator.Y = layout.y;
        indicator.Lit = false;
    }
    LoadDigits(ps.Get(), state.BigDigits, kBigBlank, 14, 29);
    LoadDigits(ps.Get(), state.SmallDigits, kSmallBlank, 6, 11);
}
