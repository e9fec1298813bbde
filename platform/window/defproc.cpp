// What a window does with the messages its procedure leaves alone.
#include <algorithm>
#include <cstring>

#include "window/layer_lock.h"
#include "window/manager.h"

namespace pm::win {
namespace {

bool IsFrameClient(const Window* w) { return w->parent && w->parent->IsFrame() && w->id == FID_CLIENT; }

MRESULT SetParams(Window* w, const WNDPARAMS* wp) {
    if (!wp) return nullptr;
    if (wp->fsStatus & WPM_TEXT) {
        const char* text = wp->pszText ? wp->pszText : "";
        // The copy stops at cchText or at the terminator, whichever comes first: "Hello" with a
        // count of 3 stores "Hel". A null pszText sets an empty text.
        w->text.assign(text, strnlen(text, wp->cchText));
        PublishTitle(w);
    }
    return MRFROMLONG(TRUE);
}

MRESULT QueryParams(Window* w, WNDPARAMS* wp) {
    if (!wp) return nullptr;
    const auto length = static_cast<ULONG>(w->text.size());
    if ((wp->fsStatus & WPM_TEXT) && wp->pszText && wp->cchText > 0) {
        // On entry cchText is the buffer size with the terminator, on return the copied length
        // without it: "Hello" into a size of 4 copies "Hel", ends it at index 3 and returns 3. The
        // test for a count above 0 keeps this unsigned subtraction from wrapping.
        const ULONG n = std::min(length, wp->cchText - 1);
        std::memcpy(wp->pszText, w->text.data(), n);
        wp->pszText[n] = '\0';
        wp->cchText = n;
    } else if (wp->fsStatus & WPM_CCHTEXT) {
        wp->cchText = length;
    }
    if (wp->fsStatus & WPM_CBCTLDATA) wp->cbCtlData = 0;
    return MRFROMLONG(TRUE);
}

// An unprocessed key goes up: to the parent, or from a top-level window to its owner.
MRESULT PassKeyUp(Window* w, MPARAM mp1, MPARAM mp2) {
    // A parent without a parent is the desktop, so w is then top-level and its owner is next.
    Window* next = w->parent && w->parent->parent ? w->parent : Find(w->owner);
    // The desktop takes no keys, and a window that owns itself would send the key to itself
    // without end.
    if (!next || !next->parent || next == w) return nullptr;
    return SendTo(next, WM_CHAR, mp1, mp2);
}

// The wheel goes up to the parent, which may scroll what its part shows.
MRESULT PassWheelUp(Window* w, MPARAM mp1, MPARAM mp2) {
    if (!w->parent || !w->parent->parent) return nullptr;
    // The cast to SHORT brings back negative coordinates before w's offset turns them into the
    // parent's: 0xFFFB is -5, which at xLeft 20 becomes 15.
    const LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1)) + w->rect.xLeft;
    const LONG y = static_cast<SHORT>(SHORT2FROMMP(mp1)) + w->rect.yBottom;
    return SendTo(w->parent, WM_MOUSEWHEEL, MPFROM2SHORT(static_cast<USHORT>(x), static_cast<USHORT>(y)), mp2);
}

}  // namespace
}  // namespace pm::win

using namespace pm::win;

MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    LayerLock lock;
    Window* w = Find(hwnd);
    if (!w || !w->parent) return nullptr;
    switch (msg) {
    case WM_CLOSE:
        // Closing the application's frame ends its message loop.
        if (IsFrameClient(w) || (w->IsFrame() && !w->parent->parent)) {
            PostToQueue(w->queue, {NULLHANDLE, WM_QUIT, nullptr, nullptr, static_cast<ULONG>(NowMs()), {}});
        }
        return nullptr;
    case WM_SETWINDOWPARAMS: return SetParams(w, static_cast<const WNDPARAMS*>(PVOIDFROMMP(mp1)));
    case WM_QUERYWINDOWPARAMS: return QueryParams(w, static_cast<WNDPARAMS*>(PVOIDFROMMP(mp1)));
    case WM_PAINT: {
        // Beginning and ending the paint validates the update region; without that WM_PAINT would
        // keep coming.
        const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
        if (hps) WinEndPaint(hps);
        return nullptr;
    }
    case WM_CHAR: return PassKeyUp(w, mp1, mp2);
    case WM_MOUSEWHEEL: return PassWheelUp(w, mp1, mp2);
    case WM_MOUSEMOVE:
        WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
        return MRFROMLONG(TRUE);
    // Sent back to w, so its own procedure sees the context menu request before any default
    // applies.
    case WM_BUTTON2CLICK: return SendTo(w, WM_CONTEXTMENU, mp1, MPFROM2SHORT(0, FALSE));
    case WM_BUTTON2MOTIONSTART: return SendTo(w, WM_BEGINDRAG, mp1, MPFROM2SHORT(0, FALSE));
    default: return nullptr;
    }
}
