/*
 * Links controls to their owner, their text, the clipboard and system colours. Notifications are
 * sent synchronously, so a control's state can change or vanish before the call returns, and
 * callers must heed the answer. Clipboard access goes to the backend under the layer lock.
 */
#include "controls/text/control_link.h"

#include <cstring>

#include "controls/text/utf8.h"
#include "window/layer_lock.h"
#include "window/manager.h"

namespace pm::ctl {

bool NotifyOwner(HWND control, USHORT code, MPARAM data) {
    const HWND owner = WinQueryWindow(control, QW_OWNER);
    if (owner) {
        WinSendMsg(owner, WM_CONTROL, MPFROM2SHORT(WinQueryWindowUShort(control, QWS_ID), code), data);
    }
    // Asked only after the send has returned; on false the caller must not touch the control's
    // record again.
    return WinIsWindow(NULLHANDLE, control);
}

std::string WindowText(HWND hwnd) {
    // One byte more than the length leaves room for the terminator; the resize then trims to the
    // count copied.
    std::string text(static_cast<std::size_t>(WinQueryWindowTextLength(hwnd)) + 1, '\0');
    text.resize(static_cast<std::size_t>(WinQueryWindowText(hwnd, static_cast<LONG>(text.size()), text.data())));
    return text;
}

void AnswerTextQuery(std::string_view text, WNDPARAMS& wp) {
    // A text request wins over a length request. On entry cchText is the buffer size, on return
    // the bytes copied: a size of 5 leaves at most 4 for text.
    if ((wp.fsStatus & WPM_TEXT) && wp.pszText && wp.cchText > 0) {
        const std::size_t n = FitBytes(text, wp.cchText - 1);
        std::memcpy(wp.pszText, text.data(), n);
        wp.pszText[n] = '\0';
        wp.cchText = static_cast<ULONG>(n);
    } else if (wp.fsStatus & WPM_CCHTEXT) {
        wp.cchText = static_cast<ULONG>(text.size());
    }
}

HWND TopLevelOf(HWND hwnd) {
    // Climbs until the parent is the desktop; a chain that ends without reaching it gives null.
    while (hwnd && hwnd != HWND_DESKTOP && WinQueryWindow(hwnd, QW_PARENT) != HWND_DESKTOP) {
        hwnd = WinQueryWindow(hwnd, QW_PARENT);
    }
    return hwnd == HWND_DESKTOP ? NULLHANDLE : hwnd;
}

std::string ClipboardText() {
    win::LayerLock lock;
    auto* backend = win::TheBackend();
    return backend ? backend->ClipboardText() : std::string();
}

void SetClipboardText(std::string_view utf8) {
    win::LayerLock lock;
    if (auto* backend = win::TheBackend()) backend->SetClipboardText(std::string(utf8));
}

std::uint32_t OwnRgb(HWND hwnd, ULONG presParam, LONG sysColor) {
    ULONG rgb = 0;
    ULONG found = 0;
    // Only a full-sized value counts as found; otherwise the system colour is used.
    if (WinQueryPresParam(hwnd, presParam, 0, &found, sizeof rgb, &rgb, QPF_NOINHERIT) == sizeof rgb) {
        return rgb & 0xFFFFFF;
    }
    return static_cast<std::uint32_t>(WinQuerySysColor(HWND_DESKTOP, sysColor, 0)) & 0xFFFFFF;
}

POINTL PointOf(MPARAM mp1) {
    // The halves are signed: with the pointer captured, a position left of the window arrives as,
    // say, 0xFFFB and must become -5.
    return {static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
}

USHORT MouseKeys(MPARAM mp2) { return SHORT2FROMMP(mp2); }

}  // namespace pm::ctl
