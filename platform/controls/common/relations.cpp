/*
 * Reports a control's events to its owner and climbs the parent chain to the window directly below
 * the desktop.
 */
#include "relations.h"

namespace pm::ctl {

bool NotifyOwner(HWND control, USHORT code, MPARAM data) {
    const HWND owner = WinQueryWindow(control, QW_OWNER);
    if (owner) {
        WinSendMsg(owner, WM_CONTROL, MPFROM2SHORT(WinQueryWindowUShort(control, QWS_ID), code), data);
    }
    // WinSendMsg returns only after the owner has handled the message, so this sees its outcome.
    return WinIsWindow(NULLHANDLE, control);
}

HWND TopLevelOf(HWND hwnd) {
    while (hwnd && hwnd != HWND_DESKTOP && WinQueryWindow(hwnd, QW_PARENT) != HWND_DESKTOP) {
        hwnd = WinQueryWindow(hwnd, QW_PARENT);
    }
    return hwnd == HWND_DESKTOP ? NULLHANDLE : hwnd;
}

}  // namespace pm::ctl
