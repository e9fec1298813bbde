// Painting the LED panel: black background, volume bar, panel frame, the visible part of the
// title strip, the indicators and every digit from the current fields.
#include <optional>

#include "main_window/display_internal.h"
#include "settings/settings.h"

namespace main_display {
namespace {

// These and the segment colours are RGB values, so the presentation space must have gone through
// UseRgb first.
constexpr LONG kFrameGrey = 0x808080;
constexpr LONG kFrameWhite = 0xFFFFFF;

void Line(HPS ps, LONG colour, POINTL from, POINTL to) {
    GpiSetColor(ps, colour);
    GpiMove(ps, &from);
    GpiLine(ps, &to);
}

// Segments 1-10 green, 11-15 yellow, 16-19 red; lit up to the volume.
LONG SegmentColour(std::int16_t segment, bool lit) {
    if (segment <= 10) return lit ? 0x00FF00 : 0x008000;
    if (segment <= 15) return lit ? 0xFFFF00 : 0x808000;
    return lit ? 0xFF0000 : 0x800000;
}

// Grey runs up the left side and along the top, white down the right side and along the bottom.
// White starts at row 86 and ends at column 1, which leaves the grey corner points intact.
void DrawPanelFrame(HPS ps) {
    GpiSetColor(ps, kFrameGrey);
    const POINTL grey[] = {{0, 26}, {0, 87}, {251, 87}};
    GpiMove(ps, &grey[0]);
    GpiPolyLine(ps, 2, &grey[1]);
    GpiSetColor(ps, kFrameWhite);
    const POINTL white[] = {{251, 86}, {251, 26}, {1, 26}};
    GpiMove(ps, &white[0]);
    GpiPolyLine(ps, 2, &white[1]);
}

}  // namespace

void CopyStrip(HPS ps) {
    const PlayerState& state = *ThePlayerState;
    // Target lower left, target upper right, source lower left; with three points the copy is not
    // stretched. At a scroll offset of 50, strip columns 50 to 279 appear.
    const POINTL points[] = {
        {kStripX, kStripY}, {kStripX + kStripShown, kStripY + kStripHeight}, {state.ScrollOffset, 0}};
    GpiBitBlt(ps, state.StripPS, 3, points, ROP_SRCCOPY, BBO_IGNORE);
}

}  // namespace main_display

using namespace main_display;

void DrawIndicator(HPS ps, int index) {
    const Indicator& indicator = ThePlayerState->Indicators[static_cast<std::size_t>(index - 1)];
    const POINTL at{indicator.X, indicator.Y};
    // Declared outside the condition so that a borrowed presentation space lives until the bitmap
    // is drawn; inside it, the space would be released too early.
    std::optional<WindowPS> own;
    if (ps == NULLHANDLE) ps = own.emplace(ThePlayerState->ClientWindow).Get();
    WinDrawBitmap(ps, indicator.Lit ? indicator.LitBitmap : indicator.DarkBitmap, nullptr, &at, 0, 0, DBM_NORMAL);
}

void DrawVolumeBar(HPS ps) {
    for (std::int16_t segment = 1; segment <= kVolumeSteps; ++segment) {
        // Two rows are drawn out of every three, leaving a gap. Segment 1 covers rows 29 and 30,
        // segment 19 rows 83 and 84. Volume 0 lights none.
        const LONG y = kVolumeBottom + 3 * (segment - 1);
        const LONG colour = SegmentColour(segment, segment <= TheSettings->Volume);
        Line(ps, colour, {kVolumeLeft, y}, {kVolumeRight, y});
        Line(ps, colour, {kVolumeLeft, y + 1}, {kVolumeRight, y + 1});
    }
}

void RedrawVolumeBar() {
    const WindowPS ps(ThePlayerState->ClientWindow);
    // A newly obtained presentation space takes colours as table indexes, so RGB mode must be set
    // before the bar is drawn.
    UseRgb(ps.Get());
    DrawVolumeBar(ps.Get());
}

void OnMainPaint(HWND window) {
    PlayerState& state = *ThePlayerState;
    const HPS ps = WinBeginPaint(window, NULLHANDLE, nullptr);
    if (ps == NULLHANDLE) return;
    RECTL client;
    WinQueryWindowRect(window, &client);
    // The fill covers the whole client area and therefore comes before everything else.
    WinFillRect(ps, &client, CLR_BLACK);
    // Needed before the volume bar and panel frame, which pass RGB values.
    UseRgb(ps);
    DrawVolumeBar(ps);
    DrawPanelFrame(ps);
    CopyStrip(ps);
    for (int index = 1; index <= static_cast<int>(state.Indicators.size()); ++index) DrawIndicator(ps, index);
    DrawTimeDigits(ps);
    for (DigitGroup group : {DigitGroup::SongNumber, DigitGroup::SongCount, DigitGroup::SampleRate, DigitGroup::Bitrate}) {
        DrawDigits(ps, PlacesOf(state, group));
    }
    WinEndPaint(ps);
}
