/*
 * Turns button, pointer, timer and key messages into scroll messages to the owner. A press starts
 * in BarButtonDown, which takes the capture and records the part in data.held; moves and timer
 * steps act on that part until BarEndPress clears it. The code here never changes data.position:
 * it reports what was asked for, and the owner sets the position. Any notification may end with
 * the bar destroyed, so its data is not touched after one that returns false.
 */
#include <utility>

#include "scrollbar_input.h"

namespace pm::ctl {
namespace {

constexpr ULONG kRepeatDelayMs = 400;   // before a held arrow or shaft asks again
constexpr ULONG kRepeatRateMs = 50;

// The words are signed: with the capture held, a pointer left of or below the bar has negative
// coordinates.
POINTL PointIn(MPARAM mp1) { return {static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))}; }

// Sends the owner WM_VSCROLL or WM_HSCROLL; false when the owner destroyed the bar.
bool Notify(HWND hwnd, USHORT command, SHORT position) {
    const ULONG msg = WinQueryWindowULong(hwnd, QWL_STYLE) & SBS_HORZ ? WM_HSCROLL : WM_VSCROLL;
    if (const HWND owner = WinQueryWindow(hwnd, QW_OWNER)) {
        WinSendMsg(owner, msg, MPFROMSHORT(WinQueryWindowUShort(hwnd, QWS_ID)),
                   MPFROM2SHORT(static_cast<USHORT>(position), command));
    }
    return WinIsWindow(NULLHANDLE, hwnd);
}

USHORT CommandOf(BarPart part) {
    switch (part) {
    case BarPart::LineUp: return SB_LINEUP;
    case BarPart::LineDown: return SB_LINEDOWN;
    case BarPart::PageUp: return SB_PAGEUP;
    case BarPart::PageDown: return SB_PAGEDOWN;
    default: return 0;
    }
}

bool TakesInput(HWND hwnd, const ScrollBarData& data) { return WinIsWindowEnabled(hwnd) && data.Scrollable(); }

// Asks again while the pointer is still on the held arrow, or on the shaft beside the thumb
// on the side it was pressed.
bool RepeatHeld(HWND hwnd, ScrollBarData& data) {
    // A pointer that left the part only pauses the repeats, and the timer runs on. Paging up also
    // pauses once the thumb has reached the pointer.
    if (GeometryOf(hwnd, data).PartAt(data.pointer) != data.held) return true;
    return Notify(hwnd, CommandOf(data.held), data.position);
}

void GiveBackCapture(HWND hwnd, HWND former) {
    // A capture someone else has taken since is not disturbed.
    if (WinQueryCapture(HWND_DESKTOP) != hwnd) return;
    // A drop-down list holds the capture while it is shown and gets it back.
    const bool back = former != hwnd && WinIsWindow(NULLHANDLE, former) && WinIsWindowVisible(former);
    WinSetCapture(HWND_DESKTOP, back ? former : NULLHANDLE);
}

}  // namespace

MRESULT BarButtonDown(HWND hwnd, ScrollBarData& data, MPARAM mp1) {
    if (!TakesInput(hwnd, data) || data.held != BarPart::None) return MRFROMLONG(TRUE);
    if (WinQueryWindowULong(hwnd, QWL_STYLE) & WS_TABSTOP) {
        WinSetFocus(HWND_DESKTOP, hwnd);
        // Losing the focus may make another window's code destroy this bar.
        if (!WinIsWindow(NULLHANDLE, hwnd)) return MRFROMLONG(TRUE);
    }
    const BarGeometry g = GeometryOf(hwnd, data);
    const POINTL p = PointIn(mp1);
    const BarPart part = g.Contains(p) ? g.PartAt(g.Along(p)) : BarPart::None;
    if (part == BarPart::None) return MRFROMLONG(TRUE);
    data.formerCapture = WinQueryCapture(HWND_DESKTOP);
    WinSetCapture(HWND_DESKTOP, hwnd);
    data.held = part;
    data.pointer = g.Along(p);
    RedrawBar(hwnd);
    if (part == BarPart::Thumb) {
        // Keeps the thumb at the same place under the pointer: pressed at 90 with the thumb at 84,
        // grab is 6, and a move to 100 puts the thumb at 94.
        data.grab = data.pointer - g.thumbStart;
        data.trackPosition = data.position;
        return MRFROMLONG(TRUE);
    }
    // The timer starts before the owner is told, as the bar may be gone afterwards. The first
    // command goes out at once, the next after 400 ms.
    WinStartTimer(WinQueryAnchorBlock(hwnd), hwnd, kBarRepeatTimer, kRepeatDelayMs);
    Notify(hwnd, CommandOf(part), data.position);
    return MRFROMLONG(TRUE);
}

MRESULT BarPointerMoved(HWND hwnd, ScrollBarData& data, MPARAM mp1, MPARAM mp2) {
    const BarGeometry g = GeometryOf(hwnd, data);
    const POINTL p = PointIn(mp1);
    if (data.held == BarPart::Thumb) {
        const SHORT position = PositionForThumbAt(g, data, g.Along(p) - data.grab);
        // Small moves that round to the same position send nothing.
        if (position != data.trackPosition) {
            data.trackPosition = position;
            RedrawBar(hwnd);
            if (!Notify(hwnd, SB_SLIDERTRACK, position)) return MRFROMLONG(TRUE);
        }
    } else if (data.held != BarPart::None) {
        data.pointer = g.Contains(p) ? g.Along(p) : -1;
    }
    return WinDefWindowProc(hwnd, WM_MOUSEMOVE, mp1, mp2);
}

MRESULT BarButtonUp(HWND hwnd, ScrollBarData& data) {
    if (data.held == BarPart::None) return nullptr;
    BarEndPress(hwnd, data);
    return MRFROMLONG(TRUE);
}

void BarEndPress(HWND hwnd, ScrollBarData& data) {
    // Cleared before anything else, so that an owner who disables the bar during the messages
    // below does not end the press twice.
    const BarPart held = std::exchange(data.held, BarPart::None);
    if (held == BarPart::None) return;
    WinStopTimer(WinQueryAnchorBlock(hwnd), hwnd, kBarRepeatTimer);
    GiveBackCapture(hwnd, std::exchange(data.formerCapture, NULLHANDLE));
    RedrawBar(hwnd);
    // The final thumb position goes out first. SB_ENDSCROLL then carries data.position, which the
    // owner may just have set in answer.
    if (held == BarPart::Thumb && !Notify(hwnd, SB_SLIDERPOSITION, data.trackPosition)) return;
    Notify(hwnd, SB_ENDSCROLL, data.position);
}

void BarRepeatStep(HWND hwnd, ScrollBarData& data) {
    if (data.held == BarPart::None || data.held == BarPart::Thumb) {
        WinStopTimer(WinQueryAnchorBlock(hwnd), hwnd, kBarRepeatTimer);
        return;
    }
    // Someone took the capture away: the press is over.
    if (WinQueryCapture(HWND_DESKTOP) != hwnd) {
        BarEndPress(hwnd, data);
        return;
    }
    // Starting the same timer again replaces the first, longer delay with the repeat rate. It
    // comes before RepeatHeld, which may cost the bar its life.
    WinStartTimer(WinQueryAnchorBlock(hwnd), hwnd, kBarRepeatTimer, kRepeatRateMs);
    RepeatHeld(hwnd, data);
}

MRESULT BarChar(HWND hwnd, ScrollBarData& data, MPARAM mp1, MPARAM mp2) {
    const CHARMSG key = CHARMSGFROMMP(mp1, mp2);
    if (!(key.fs & KC_VIRTUALKEY) || (key.fs & (KC_CTRL | KC_ALT)) || !TakesInput(hwnd, data)) {
        return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
    }
    const bool vertical = GeometryOf(hwnd, data).vertical;
    USHORT command = 0;
    SHORT position = data.position;
    switch (key.vkey) {
    // Arrow keys across the bar's direction leave the command 0 and go to the default procedure.
    case VK_UP: command = vertical ? SB_LINEUP : 0; break;
    case VK_DOWN: command = vertical ? SB_LINEDOWN : 0; break;
    case VK_LEFT: command = vertical ? 0 : SB_LINELEFT; break;
    case VK_RIGHT: command = vertical ? 0 : SB_LINERIGHT; break;
    case VK_PAGEUP: command = SB_PAGEUP; break;
    case VK_PAGEDOWN: command = SB_PAGEDOWN; break;
    // Home and End ask for an end of the range as a finished drag would; data.position waits for
    // the owner.
    case VK_HOME: command = SB_SLIDERPOSITION; position = data.first; break;
    case VK_END: command = SB_SLIDERPOSITION; position = data.last; break;
    default: break;
    }
    if (command == 0) return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
    // The keys wait while button 1 holds a part.
    if (data.held != BarPart::None) return MRFROMLONG(TRUE);
    // Releasing a key ends the scrolling just as releasing the button does.
    if (key.fs & KC_KEYUP) {
        Notify(hwnd, SB_ENDSCROLL, data.position);
    } else {
        Notify(hwnd, command, position);
    }
    return MRFROMLONG(TRUE);
}

}  // namespace pm::ctl
