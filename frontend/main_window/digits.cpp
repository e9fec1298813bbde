// The time display and the groups of small digits: which digits the fields hold, and drawing
// them one bitmap at a time without repainting the window.
#include <algorithm>
#include <string>

#include "main_window/display_internal.h"
#include "settings/settings.h"

namespace main_display {
namespace {

// DrawDigits indexes these arrays by digit position, so each needs at least as many entries as the
// PlayerState field PlacesOf pairs it with.
constexpr std::array<LONG, 3> kSongNumberX{4, 13, 22};
constexpr std::array<LONG, 3> kSongCountX{39, 48, 57};
constexpr std::array<LONG, 2> kRateX{113, 122};
constexpr std::array<LONG, 3> kBitrateX{104, 113, 122};
constexpr LONG kLowerRowY = 31;
constexpr LONG kBitrateY = 46;

// Pads but does not cut: with width 3, 7 becomes "007" and 1234 stays "1234".
std::string WithLeadingZeros(std::int32_t value, std::size_t width) {
    std::string text = std::to_string(value);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

HBITMAP DigitBitmap(const std::array<HBITMAP, 11>& bitmaps, std::int16_t digit) {
    // Entry 0 is the blank and digit d stands at d + 1, so 7 uses entry 8. The clamp keeps the
    // index within 0..10 whatever the field holds.
    return bitmaps[static_cast<std::size_t>(std::clamp<std::int16_t>(digit, -1, 9) + 1)];
}

}  // namespace

// The digits span refers to the PlayerState field itself, so writing through the result changes
// the state that later paints read.
DigitPlaces PlacesOf(PlayerState& state, DigitGroup group) {
    switch (group) {
    case DigitGroup::SongNumber: return {state.SongNumberDigits, kSongNumberX, kLowerRowY, kSongSeparator};
    case DigitGroup::SongCount: return {state.SongCountDigits, kSongCountX, kLowerRowY, kSongSeparator};
    case DigitGroup::SampleRate: return {state.RateDigits, kRateX, kLowerRowY, kRateLabel};
    case DigitGroup::Bitrate: return {state.BitrateDigits, kBitrateX, kBitrateY, kBitrateLabel};
    }
    return {};
}

void DigitsOfText(std::string_view text, std::span<std::int16_t> digits) {
    for (std::size_t k = 0; k < digits.size(); ++k) {
        const char c = k < text.size() ? text[k] : ' ';
        digits[k] = (c >= '0' && c <= '9') ? static_cast<std::int16_t>(c - '0') : std::int16_t{-1};
    }
}

std::array<std::int16_t, 4> TimeDigitsOf(std::int32_t seconds) {
    const std::int32_t v = std::max(seconds, 0);  // the player reports no negative times but -1
    // 65 seconds give "01" and "05", so 0, 1, 0, 5. From 100 minutes on the last digit is lost:
    // 6005 seconds give "10005", shown as 1, 0, 0, 0.
    const std::string text = WithLeadingZeros(v / 60, 2) + WithLeadingZeros(v % 60, 2);
    std::array<std::int16_t, 4> digits{};
    DigitsOfText(text, digits);
    return digits;
}

void DrawDigits(HPS ps, const DigitPlaces& places) {
    const PlayerState& state = *ThePlayerState;
    for (std::size_t k = 0; k < places.digits.size(); ++k) {
        const POINTL at{places.x[k], places.y};
        // A blank is a bitmap too, so it covers the digit drawn there before and nothing has to be
        // erased first.
        WinDrawBitmap(ps, DigitBitmap(state.SmallDigits, places.digits[k]), nullptr, &at, 0, 0, DBM_NORMAL);
    }
}

void DrawTimeDigits(HPS ps) {
    const PlayerState& state = *ThePlayerState;
    for (std::size_t k = 0; k < kTimeDigitX.size(); ++k) {
        const POINTL at{kTimeDigitX[k], kTimeDigitY};
        WinDrawBitmap(ps, DigitBitmap(state.BigDigits, state.TimeDigits[k]), nullptr, &at, 0, 0, DBM_NORMAL);
    }
}

}  // namespace main_display

using namespace main_display;

void ShowTime(std::int32_t seconds, bool draw) {
    PlayerState& state = *ThePlayerState;
    if (seconds == state.ShownTime) return;
    // Holds the seconds played even when the remaining time is on display, so the comparison above
    // works alike in both modes.
    state.ShownTime = seconds;
    Indicator& colon = state.Indicators[kColon - 1];
    if (seconds == -1) {
        state.TimeDigits.fill(-1);
        colon.Lit = false;
    } else {
        std::int32_t shown = seconds;
        // Without a SongInfo there is no length to count down from: the elapsed time shows.
        if (TheSettings->TimeMode == 1 && state.CurrentInfo) shown = std::max(state.CurrentInfo->Seconds - seconds, 0);
        state.TimeDigits = TimeDigitsOf(shown);
        if (state.TimeDigits[0] == 0) state.TimeDigits[0] = -1;  // 1:05, not 01:05
        // Lit on even seconds, so the colon blinks as the time advances: on at 1:04, off at 1:05.
        colon.Lit = state.TimeDigits[3] >= 0 && state.TimeDigits[3] % 2 == 0;
    }
    if (!draw) return;
    const WindowPS ps(state.ClientWindow);
    DrawTimeDigits(ps.Get());
    DrawIndicator(ps.Get(), kColon);
}

void ShowDigits(std::int32_t value, DigitGroup group, bool draw) {
    PlayerState& state = *ThePlayerState;
    const DigitPlaces places = PlacesOf(state, group);
    // Indicators are numbered from 1, the array from 0. Song number and song count share the
    // separator, so the later of two calls decides whether it is lit.
    Indicator& indicator = state.Indicators[static_cast<std::size_t>(places.indicator - 1)];
    if (value == -1) {
        std::fill(places.digits.begin(), places.digits.end(), std::int16_t{-1});
        indicator.Lit = false;
    } else {
        // The first digits: 1234 in three digits shows 123.
        DigitsOfText(WithLeadingZeros(value, places.digits.size()), places.digits);
        indicator.Lit = true;
    }
    if (!draw) return;
    const WindowPS ps(state.ClientWindow);
    DrawDigits(ps.Get(), places);
    DrawIndicator(ps.Get(), places.indicator);
}
