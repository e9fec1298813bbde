// The scrolling title: rendered once per title into an off-screen strip (the text, 40 pels of
// gap and the text's beginning again), of which every 20-ms tick copies a 230-pel window one
// pel further on, so the wrap back to the start is seamless and scrolling costs no text layout.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "core/engine_link.h"
#include "core/error_box.h"
#include "core/private_messages.h"
#include "core/window_system.h"
#include "main_window/display_internal.h"
#include "main_window/main_window.h"
#include "settings/setting_orders.h"
#include "settings/settings.h"

namespace {

using main_display::UseRgb;
using main_display::WindowPS;

constexpr LONG kTitleFont = 1;
constexpr LONG kGap = 40;
constexpr std::int16_t kScrollDelayMs = 2000;
constexpr std::int16_t kTickMs = 20;
constexpr LONG kFittingStripWidth = 2 * kStripShown;
constexpr std::int32_t kScrollOff = 0;
constexpr std::int32_t kScrollOnce = 1;

void SelectTitleFont(HPS ps) {
    FATTRS attrs;
    std::strncpy(attrs.szFacename, StripFontName, sizeof attrs.szFacename - 1);
    attrs.usCodePage = 850;
    attrs.lMaxBaselineExt = kStripHeight;
    attrs.lAveCharWidth = 8;
    attrs.fsFontUse = FATTR_FONTUSE_NOMIX;
    GpiCreateLogFont(ps, nullptr, kTitleFont, &attrs);
    GpiSetCharSet(ps, kTitleFont);
}

// The width of the title in the title font.
LONG MeasureTitle(HWND window, const char* title) {
    const WindowPS ps(window);
    SelectTitleFont(ps.Get());
    RECTL extent{0, 0, kStripShown, kStripHeight};
    WinDrawText(ps.Get(), -1, title, &extent, 0, 0, DT_QUERYEXTENT);
    GpiSetCharSet(ps.Get(), LCID_DEFAULT);
    GpiDeleteSetId(ps.Get(), kTitleFont);
    return extent.xRight;
}

void CreateStrip(PlayerState& state) {
    state.StripDC = DevOpenDC(AnchorBlock, OD_MEMORY, "*", 0, nullptr, NULLHANDLE);
    SIZEL size{state.StripWidth, kStripHeight};
    state.StripPS = GpiCreatePS(AnchorBlock, state.StripDC, &size, PU_PELS | GPIT_MICRO | GPIA_ASSOC);
    state.StripBitmapHeader = BITMAPINFOHEADER2{};
    state.StripBitmapHeader.cx = static_cast<ULONG>(state.StripWidth);
    state.StripBitmapHeader.cy = kStripHeight;
    state.StripBitmapHeader.cPlanes = 1;
    state.StripBitmapHeader.cBitCount = 8;
    state.StripBitmap = GpiCreateBitmap(state.StripPS, &state.StripBitmapHeader, 0, nullptr, nullptr);
    GpiSetBitmap(state.StripPS, state.StripBitmap);
}

void CopyStripToWindow(HWND window) {
    const WindowPS ps(window);
    main_display::CopyStrip(ps.Get());
}

// The 20-ms timer runs only while the title moves (its two still seconds included): a title that
// stands still costs no wake-ups.
void FollowScrollingWithTimer(HWND window) {
    if (ThePlayerState->Scrolling) {
        WinStartTimer(AnchorBlock, window, kScrollTimer, kTickMs);
    } else {
        WinStopTimer(AnchorBlock, window, kScrollTimer);
    }
}

}  // namespace

void OnBuildStrip(HWND window) {
    PlayerState& state = *ThePlayerState;
    state.Scrolling = false;
    state.ScrollOffset = 0;
    state.StripWidth = 0;
    state.ScrollDelay = 0;
    const char* title = state.StripText.CStr();
    // A title wider than the strip can hold scrolls as far as the strip reaches.
    const LONG width = std::min<LONG>(MeasureTitle(window, title), INT16_MAX - kStripShown - kGap);
    const bool fits = width <= kStripShown;
    state.StripWidth = static_cast<std::int16_t>(fits ? kFittingStripWidth : width + kStripShown + kGap);
    CreateStrip(state);
    SelectTitleFont(state.StripPS);
    UseRgb(state.StripPS);
    RECTL area{0, 0, state.StripWidth, kStripHeight};
    WinFillRect(state.StripPS, &area, kStripBackground);
    WinDrawText(state.StripPS, -1, title, &area, kStripText, kStripBackground, DT_LEFT | DT_TOP);
    if (!fits) {
        area.xLeft = width + kGap;
        WinDrawText(state.StripPS, -1, title, &area, kStripText, kStripBackground, DT_LEFT | DT_TOP);
        state.Scrolling = TheSettings->ScrollMode != kScrollOff;
    }
    FollowScrollingWithTimer(window);
    // The priority value tells the player whether the title scrolls.
    SendPriority();
}

void OnSetTitle(HWND window, const char* title) {
    PlayerState& state = *ThePlayerState;
    state.Scrolling = false;
    const HPS ps = std::exchange(state.StripPS, NULLHANDLE);
    const HDC dc = std::exchange(state.StripDC, NULLHANDLE);
    const HBITMAP bitmap = std::exchange(state.StripBitmap, NULLHANDLE);
    if (!GpiDestroyPS(ps)) ShowError("GpiDestroyPs Error");
    if (DevCloseDC(dc) != DEV_OK) ShowError("DevCloseDC error");
    GpiDeleteBitmap(bitmap);
    state.StripText = TextSub(title, 1, -1);
    WinSendMsg(window, MWM_BUILDSTRIP, nullptr, nullptr);
    const RECTL strip{kStripX, 65, kStripX + kStripShown, kStripY + kStripHeight};
    WinInvalidateRect(window, &strip, FALSE);
}

void OnScrollTimer(HWND window) {
    PlayerState& state = *ThePlayerState;
    if (!state.Scrolling) {
        FollowScrollingWithTimer(window);
        return;
    }
    // After every rebuild the title stands still for two seconds.
    if (state.ScrollDelay != kScrollDelayMs) {
        state.ScrollDelay = static_cast<std::int16_t>(state.ScrollDelay + kTickMs);
        return;
    }
    ++state.ScrollOffset;
    // The last offset shows what offset 0 shows: wrap there.
    if (state.ScrollOffset >= state.StripWidth - kStripShown) {
        state.ScrollOffset = 0;
        if (TheSettings->ScrollMode == kScrollOnce) state.Scrolling = false;
    }
    if (TheSettings->ScrollMode == kScrollOff) {
        state.ScrollOffset = 0;
        state.Scrolling = false;
    }
    CopyStripToWindow(window);
    if (!state.Scrolling) FollowScrollingWithTimer(window);
}
