// Display modes, the toolbar's place on size changes and the inactive look.
#include "main_window/display_mode.h"

#include "controls/toolbar.h"
#include "core/player_state.h"
#include "core/private_messages.h"
#include "host/resource_ids.h"
#include "main_window/display.h"
#include "main_window/main_window.h"
#include "pm/menu.h"
#include "pm/screen.h"
#include "settings/settings.h"

namespace {

constexpr LONG kCondensedHeight = 32;

}  // namespace

void SetDisplayMode(bool move, bool minimize) {
    const PlayerState& state = *ThePlayerState;
    Settings& settings = *TheSettings;
    // Flipped first, so everything below reads the mode being entered. A caller that wants a
    // particular mode must have Condensed set to the opposite beforehand.
    settings.Condensed = !settings.Condensed;
    const LONG height = settings.Condensed ? kCondensedHeight : kNormalHeight;
    // The menu item names the mode that the next switch leads to, not the current one.
    const char* itemText = settings.Condensed ? "~Normal display" : "~Condensed mode";
    WinSendMsg(state.MainMenu, MM_SETITEMTEXT, MPFROMSHORT(CMD_DISPLAY_MODE), MPFROMP(itemText));
    if (move) {
        // A saved place off the screen (another screen size, a damaged value) is brought back on.
        const POINTL place = PmPlaceOnScreen({settings.MainX, settings.MainY}, {kMainWidth, height});
        settings.MainX = place.x;
        settings.MainY = place.y;
    }
    // Without SWP_MOVE the saved position is ignored and the lower left corner stays put, so the
    // window grows or shrinks at its top edge.
    const ULONG flags = SWP_SIZE | SWP_ZORDER | (move ? SWP_MOVE : 0) | (minimize ? SWP_MINIMIZE : SWP_SHOW);
    WinSetWindowPos(state.FrameWindow, HWND_TOP, settings.MainX, settings.MainY, kMainWidth, height, flags);
    SetInactiveFrameColour();
}

void OnMainSize(HWND /*window*/, MPARAM mp2) {
    const PlayerState& state = *ThePlayerState;
    // While the frame is minimized the toolbar keeps its last layout.
    if (WinQueryWindowULong(state.FrameWindow, QWL_STYLE) & WS_MINIMIZED) return;
    // The low half of mp2 is the new client width. The bar fills it along the lower edge, at a
    // fixed height.
    WinSetWindowPos(state.ToolbarWindow, NULLHANDLE, 0, 0, static_cast<SHORT>(SHORT1FROMMP(mp2)), kToolbarHeight,
                    SWP_MOVE | SWP_SIZE);
}

void OnMainActivate(HWND window, MPARAM mp1, MPARAM mp2) {
    PlayerState& state = *ThePlayerState;
    // WM_ACTIVATE names the window concerned in mp2; changes to windows other than the main frame
    // are ignored here.
    if (HWNDFROMMP(mp2) != state.FrameWindow) return;
    if (TheSettings->DimWhenInactive == 1) {
        state.InactiveLook = BOOLFROMMP(mp1) ? 0 : 1;
        WinSendMsg(window, MWM_TOOLBARLOOK, nullptr, nullptr);
    } else if (state.InactiveLook == 1) {
        // Dimming was switched off while the window was inactive.
        SetInactiveFrameColour();
        state.InactiveLook = 0;
        WinSendMsg(window, MWM_TOOLBARLOOK, nullptr, nullptr);
    }
}

void BringMainWindowForward() {
    // SWP_RESTORE brings a minimized frame back. Position and size are not flagged, so the zeros
    // have no effect.
    WinSetWindowPos(ThePlayerState->FrameWindow, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER | SWP_SHOW | SWP_RESTORE);
}
