// The hint window: a small yellow label that appears below a button 750 ms after the pointer
// came to rest on it, and a fast timer that notices when the pointer leaves the bar.
#include <cstring>

#include "controls/toolbar_internal.h"
#include "pm/static.h"

namespace toolbar {
namespace {

constexpr const char* kHintFont = "8.Helv";
constexpr ULONG kHintBackground = 0xFFFF4E;  // a light yellow
constexpr LONG kHintHeight = 20;
constexpr LONG kHintDrop = 16;  // the hint's lower edge lies this far below the button's

bool CanShowHint(const ToolBarState& state) {
    return !state.HintShown && state.HotItem != nullptr && !state.HotItem->Hint.View().empty() &&
           state.PressedItem == nullptr;
}

void ShowHint(HWND window, ToolBarState& state) {
    const ToolButton& button = *state.HotItem;
    RECTL extent{3, 2, 8000, 12};
    const HPS ps = WinGetPS(state.HintLabel);
    WinDrawText(ps, -1, button.Hint.CStr(), &extent, 0, 0, DT_QUERYEXTENT);
    WinReleasePS(ps);
    const HeapText label = TextJoin({" ", button.Hint});
    WinSetWindowText(state.HintLabel, label.CStr());

    POINTL corner{button.X, button.Y};
    WinMapWindowPoints(window, HWND_DESKTOP, &corner, 1);
    if (corner.y < kHintDrop) corner.y += 2 * kHintDrop;  // near the bottom of the screen: above
    WinSetWindowPos(state.HintFrame, HWND_TOP, corner.x, corner.y - kHintDrop, extent.xRight + 5, kHintHeight,
                    SWP_MOVE | SWP_SIZE | SWP_ZORDER | SWP_SHOW);
    WinStartTimer(WinQueryAnchorBlock(window), window, kHintTimer, kHintWatchMs);
    state.HintShown = true;
}

bool PointerOffToolBar(HWND window) {
    SWP bar;
    WinQueryWindowPos(window, &bar);
    POINTL pointer;
    WinQueryPointerPos(HWND_DESKTOP, &pointer);
    WinMapWindowPoints(HWND_DESKTOP, WinQueryWindow(window, QW_PARENT), &pointer, 1);
    return pointer.x < bar.x || pointer.x > bar.x + bar.cx || pointer.y < bar.y || pointer.y > bar.y + bar.cy;
}

}  // namespace

void CreateHintWindow(ToolBarState& state) {
    ULONG flags = FCF_BORDER;
    state.HintFrame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, WC_STATIC, "", SS_TEXT | DT_TEXTATTRS | DT_VCENTER,
                                         NULLHANDLE, 0, &state.HintLabel);
    WinSetPresParam(state.HintLabel, PP_FONTNAMESIZE, static_cast<ULONG>(std::strlen(kHintFont) + 1),
                    const_cast<char*>(kHintFont));
    ULONG background = kHintBackground;
    WinSetPresParam(state.HintLabel, PP_BACKGROUNDCOLOR, sizeof background, &background);
    WinSetWindowPos(state.HintFrame, NULLHANDLE, 0, 0, 500, kHintHeight, SWP_SIZE);
}

void HideHint(ToolBarState& state) {
    if (!state.HintShown) return;
    WinShowWindow(state.HintFrame, FALSE);
    state.HintShown = false;
}

void OnHintTimer(HWND window, ToolBarState& state) {
    if (CanShowHint(state)) {
        ShowHint(window, state);
    } else if (PointerOffToolBar(window)) {
        HideHint(state);
        state.HotItem = nullptr;
        WinStopTimer(WinQueryAnchorBlock(window), window, kHintTimer);
    }
}

}  // namespace toolbar
