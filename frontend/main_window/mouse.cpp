// The mouse on the main window: the volume bar is set by clicking or dragging in its zone,
// the window is moved by dragging anywhere else, a double click switches the display mode,
// and button 2 opens the time menu over the time digits and the main menu elsewhere.
#include "main_window/mouse.h"

#include <algorithm>
#include <cmath>

#include "core/engine_link.h"
#include "core/player_state.h"
#include "main_window/display.h"
#include "main_window/display_mode.h"
#include "pm/menu.h"
#include "pm/track.h"
#include "settings/setting_orders.h"
#include "settings/settings.h"

namespace {

struct PointerAt {
    SHORT x;
    USHORT y;  // as the message carries it: a negative row is above 32767
};

PointerAt PointerOf(MPARAM mp1) { return {static_cast<SHORT>(SHORT1FROMMP(mp1)), SHORT2FROMMP(mp1)}; }

bool InVolumeZone(PointerAt p) { return kVolumeZoneLeft < p.x && p.x < kVolumeZoneRight; }

// The time digits: button 2 there opens the time menu.
bool InTimeZone(PointerAt p) { return 156 < p.x && p.x < 234 && 30 < p.y && p.y < 59; }

void SetVolumeFromPointer(USHORT y) {
    const std::int16_t step = VolumeStepAt(y);
    if (step == TheSettings->Volume) return;
    TheSettings->Volume = step;
    RedrawVolumeBar();
    SendVolume();
}

void FocusClient(HWND window) { WinSetFocus(HWND_DESKTOP, window); }

void PopUpMenu(HWND window, PointerAt p) {
    const PlayerState& state = *ThePlayerState;
    const HWND menu = InTimeZone(p) ? state.TimeMenu : state.MainMenu;
    POINTL at{p.x, static_cast<SHORT>(p.y)};
    WinMapWindowPoints(window, HWND_DESKTOP, &at, 1);
    WinPopupMenu(HWND_DESKTOP, window, menu, at.x, at.y, 0,
                 PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_MOUSEBUTTON2 | PU_KEYBOARD);
}

}  // namespace

std::int16_t VolumeStepAt(USHORT y) {
    const double row = y > 32767 ? 0.0 : static_cast<double>(y);
    const double step = std::round((row - 28.0) / 3.0 + 1.0);  // halves away from zero
    return static_cast<std::int16_t>(std::clamp(step, 0.0, static_cast<double>(kVolumeSteps)));
}

MRESULT OnMainMouse(HWND window, ULONG message, MPARAM mp1) {
    PlayerState& state = *ThePlayerState;
    const PointerAt p = PointerOf(mp1);
    switch (message) {
    case WM_BUTTON1DOWN:
        if (InVolumeZone(p) && p.y > kToolbarHeight) {
            FocusClient(window);
            SetVolumeFromPointer(p.y);
        }
        break;
    case WM_BUTTON1CLICK:
        BringMainWindowForward();
        FocusClient(window);
        if (InVolumeZone(p)) SetVolumeFromPointer(p.y);
        break;
    case WM_BUTTON1MOTIONSTART:
        if (!InVolumeZone(p)) {
            MoveMainWindow(state.FrameWindow);
            break;
        }
        state.VolumeDrag = true;
        FocusClient(window);
        WinSetCapture(HWND_DESKTOP, window);
        return MRFROMLONG(TRUE);
    case WM_MOUSEMOVE:
        // While dragging the bar only the row counts, wherever the pointer is.
        if (state.VolumeDrag) SetVolumeFromPointer(p.y);
        WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
        break;
    case WM_BUTTON1MOTIONEND:
        state.VolumeDrag = false;
        if (WinQueryCapture(HWND_DESKTOP) == window) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
        break;
    case WM_BUTTON2MOTIONSTART: MoveMainWindow(state.FrameWindow); break;
    case WM_BUTTON1DBLCLK:
        if (!InVolumeZone(p)) SetDisplayMode(false, false);
        break;
    case WM_BUTTON2CLICK: PopUpMenu(window, p); break;
    default: break;
    }
    return MRFROMLONG(0);
}

void MoveMainWindow(HWND frame) {
    SWP place;
    if (!WinQueryWindowPos(frame, &place)) return;
    TRACKINFO track;
    track.cxBorder = track.cyBorder = 1;
    track.cxGrid = track.cyGrid = 1;
    track.cxKeyboard = track.cyKeyboard = 8;
    track.rclTrack = {place.x, place.y, place.x + place.cx, place.y + place.cy};
    WinQueryWindowRect(HWND_DESKTOP, &track.rclBoundary);
    track.ptlMinTrackSize = {0, 0};
    track.ptlMaxTrackSize = {place.cx, place.cy};
    track.fs = TF_MOVE | TF_STANDARD | TF_ALLINBOUNDARY;
    if (!WinTrackRect(HWND_DESKTOP, NULLHANDLE, &track)) return;
    WinSetWindowPos(frame, NULLHANDLE, track.rclTrack.xLeft, track.rclTrack.yBottom, 0, 0,
                    SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
}
