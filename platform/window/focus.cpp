// Keyboard focus, the active top-level window and the mouse capture.
#include <algorithm>

#include "window/layer_lock.h"
#include "window/manager.h"

namespace pm::win {
namespace {

// Where the focus goes when a top-level window is activated: where it was last, else the
// frame's client, else the window itself.
HWND FocusTargetOf(Window* top) {
    // The remembered window may be gone or may now sit under another top-level window, so both are
    // checked before it is used.
    if (Window* last = Find(top->lastFocus); last && IsAncestorOrSelf(top, last)) return last->handle;
    for (Window* child : top->children) {
        if (top->IsFrame() && child->id == FID_CLIENT) return child->handle;
    }
    return top->handle;
}

void RaiseToTop(Window* top) {
    // The desktop's children run from front to back, so the first entry is the topmost window and
    // needs no restacking.
    auto& list = TheDesktop().window->children;
    if (!list.empty() && list.front() == top) return;
    std::erase(list, top);
    list.insert(list.begin(), top);
    RestackTopLevels();
}

}  // namespace

// Stores the new state first, then tells the old focus, the old active window, the new active
// window and the new focus, in that order. The procedures called can destroy windows or call back
// in here, so each window is looked up again by handle just before its message.
void ChangeFocus(HWND newFocus, HWND newActive) {
    Desktop& d = TheDesktop();
    const HWND oldFocus = d.focus;
    const HWND oldActive = d.active;
    // This also ends the recursion when a window answers WM_SETFOCUS by asking for the focus it
    // already has.
    if (oldFocus == newFocus && oldActive == newActive) return;
    d.focus = newFocus;
    d.active = newActive;
    if (Window* nf = Find(newFocus)) {
        if (Window* top = TopLevelOf(nf)) top->lastFocus = newFocus;
    }
    // Each message may change the focus again; later steps go on only while it stands.
    if (oldFocus != newFocus) {
        if (Window* of = Find(oldFocus)) SendTo(of, WM_SETFOCUS, MPFROMHWND(newFocus), MPFROMLONG(FALSE));
    }
    if (oldActive != newActive) {
        if (Window* oa = Find(oldActive)) SendTo(oa, WM_ACTIVATE, MPFROMLONG(FALSE), MPFROMHWND(oldActive));
        // If the deactivated window's procedure made another window active, this one is neither
        // raised nor told.
        if (Window* na = Find(newActive); na && d.active == newActive) {
            RaiseToTop(na);
            if (auto* b = TheBackend()) b->ActivateWindow(newActive);
            SendTo(na, WM_ACTIVATE, MPFROMLONG(TRUE), MPFROMHWND(newActive));
        }
    }
    if (oldFocus != newFocus && d.focus == newFocus) {
        if (Window* nf = Find(newFocus)) SendTo(nf, WM_SETFOCUS, MPFROMHWND(oldFocus), MPFROMLONG(TRUE));
    }
}

// Needs a w that lies below the desktop, since the top-level window is used unchecked.
void Activate(Window* w) {
    Window* top = TopLevelOf(w);
    ChangeFocus(FocusTargetOf(top), top->handle);
}

// Walks from front to back, so the topmost window that is shown, enabled and not being destroyed
// wins.
HWND NextActivatable(const Window* except) {
    for (Window* top : TheDesktop().window->children) {
        if (top != except && !top->destroying && IsShown(top) && IsEnabledChain(top)) return top->handle;
    }
    return NULLHANDLE;
}

void ReleaseInputFrom(Window* w) {
    Desktop& d = TheDesktop();
    if (Window* c = Find(d.capture); c && IsAncestorOrSelf(w, c)) d.capture = NULLHANDLE;
    Window* top = TopLevelOf(w);
    // When the active top-level window goes, activation and focus move together to the next one,
    // or to none.
    if (top == w && d.active == w->handle) {
        Window* next = Find(NextActivatable(w));
        ChangeFocus(next ? FocusTargetOf(next) : NULLHANDLE, next ? next->handle : NULLHANDLE);
        return;
    }
    if (Window* f = Find(d.focus); f && IsAncestorOrSelf(w, f)) {
        // A child's focus falls back to its top-level window and the active window stays. An
        // inactive top-level window that held the focus leaves it empty.
        ChangeFocus(top && top != w ? top->handle : NULLHANDLE, d.active);
    }
}

}  // namespace pm::win

using namespace pm::win;

BOOL WinSetFocus(HWND, HWND hwndFocus) {
    LayerLock lock;
    Desktop& d = TheDesktop();
    if (hwndFocus == NULLHANDLE || hwndFocus == HWND_DESKTOP) {
        // Only the focus is cleared; keys then go to the active window, as KeyChanged falls back
        // to it.
        ChangeFocus(NULLHANDLE, d.active);
        return TRUE;
    }
    Window* w = Find(hwndFocus);
    if (!w || w->destroying) return FALSE;
    ChangeFocus(hwndFocus, TopLevelOf(w)->handle);
    return TRUE;
}

HWND WinQueryFocus(HWND) {
    LayerLock lock;
    // The stored handle can outlive its window, so it is reported only while it can be found.
    return Find(TheDesktop().focus) ? TheDesktop().focus : NULLHANDLE;
}

BOOL WinSetActiveWindow(HWND, HWND hwnd) {
    LayerLock lock;
    Window* w = Find(hwnd);
    if (!w || !w->parent || w->destroying) return FALSE;
    Activate(w);
    return TRUE;
}

HWND WinQueryActiveWindow(HWND) {
    LayerLock lock;
    return Find(TheDesktop().active) ? TheDesktop().active : NULLHANDLE;
}

BOOL WinSetCapture(HWND, HWND hwnd) {
    LayerLock lock;
    Desktop& d = TheDesktop();
    if (hwnd == NULLHANDLE) {
        d.capture = NULLHANDLE;
        return TRUE;
    }
    Window* w = Find(hwnd);
    if (!w || !w->parent || w->destroying) return FALSE;
    d.capture = hwnd;
    return TRUE;
}

HWND WinQueryCapture(HWND) {
    LayerLock lock;
    return Find(TheDesktop().capture) ? TheDesktop().capture : NULLHANDLE;
}
