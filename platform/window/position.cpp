// Position, size, z-order, visibility and enabling of windows; mapping points between them.
#include <algorithm>
#include <set>

#include "window/layer_lock.h"
#include "window/manager.h"

namespace pm::win {
namespace {

// Changes where windows are, how large, in what order, and whether they are shown or enabled, and
// answers questions about it. SetWindowPosition is the centre: it works out a target rectangle
// from the flags, applies it, then handles z-order, visibility and activation in that order.
// Rectangles are relative to the parent with y growing upwards, and child lists run from front to
// back. Messages sent on the way can destroy the window, so the steps report that by returning
// false and SetWindowPosition stops there. A top-level window also has its changes passed on to
// the backend.
MPARAM SizeParam(LONG cx, LONG cy) { return MPFROM2SHORT(static_cast<USHORT>(cx), static_cast<USHORT>(cy)); }

RECTL ScreenRect() {
    const RECTL& r = TheDesktop().window->rect;
    return {0, 0, r.xRight - r.xLeft, r.yTop - r.yBottom};
}

void Reorder(Window* w, HWND behind) {
    auto& list = w->parent->children;
    std::erase(list, w);
    if (behind == HWND_BOTTOM) {
        list.push_back(w);
        return;
    }
    // Searched after w was taken out: moving C behind A in [A, B, C] goes through [A, B] to [A, C,
    // B]. A handle that is not in the list, HWND_TOP among them, puts w in front.
    auto it = std::find_if(list.begin(), list.end(), [behind](Window* s) { return s->handle == behind; });
    list.insert(it == list.end() ? list.begin() : it + 1, w);
}

// Moves and sizes w to `rect`, invalidating what changes, then tells it (WM_SIZE, WM_MOVE).
// False when a handler destroyed the window.
bool ApplyRect(Window* w, const RECTL& rect) {
    const RECTL old = w->rect;
    const bool moved = old.xLeft != rect.xLeft || old.yBottom != rect.yBottom;
    const bool sized = w->Width() != rect.xRight - rect.xLeft || w->Height() != rect.yTop - rect.yBottom;
    if (!moved && !sized) return true;
    const bool topLevel = !w->parent->parent;
    const LONG oldCx = w->Width(), oldCy = w->Height();
    if (!topLevel && (w->style & WS_VISIBLE)) {
        // What the window leaves uncovered in its parent.
        Region exposed(old);
        // Moving {0, 0, 50, 50} to {20, 0, 70, 50} uncovers {0, 0, 20, 50}.
        exposed.Subtract(rect);
        InvalidateRegion(w->parent, exposed, true);
    }
    w->rect = rect;
    if (topLevel) {
        if (sized) ResizeFramebuffer(w);
        if (auto* b = TheBackend()) b->SetWindowRect(w->handle, rect);
    }
    // A child draws into its top-level window's framebuffer, where its old pixels do not move
    // along, so a move repaints it all. A top-level window takes its framebuffer with it and needs
    // no repaint for a move.
    if ((!topLevel && moved) || (sized && (ClassStyle(w) & CS_SIZEREDRAW))) {
        Invalidate(w, nullptr, true);
    } else if (sized) {
        // Only the strips that are new.
        Region fresh(RECTL{0, 0, w->Width(), w->Height()});
        // Growing from 100 by 50 to 120 by 50 leaves {100, 0, 120, 50}; shrinking leaves nothing.
        fresh.Subtract(RECTL{0, 0, oldCx, oldCy});
        InvalidateRegion(w, fresh, true);
    }
    const HWND hwnd = w->handle;
    if (sized) SendTo(w, WM_SIZE, SizeParam(oldCx, oldCy), SizeParam(w->Width(), w->Height()));
    // Looked up by the saved handle, since the WM_SIZE handler may have destroyed the window.
    if (!Find(hwnd)) return false;
    if (moved) SendTo(w, WM_MOVE, nullptr, nullptr);
    return Find(hwnd) != nullptr;
}

bool Show(Window* w, bool visible) {
    if (((w->style & WS_VISIBLE) != 0) == visible) return true;
    const bool topLevel = !w->parent->parent;
    if (visible) {
        // Set before Invalidate, which ignores a window that is not shown.
        w->style |= WS_VISIBLE;
        if (topLevel) {
            if (auto* b = TheBackend()) b->ShowWindow(w->handle, true);
        }
        Invalidate(w, nullptr, true);
    } else {
        if (!topLevel) Invalidate(w->parent, &w->rect, true);
        w->style &= ~WS_VISIBLE;
        if (topLevel) {
            if (auto* b = TheBackend()) b->ShowWindow(w->handle, false);
        }
        ReleaseInputFrom(w);
    }
    const HWND hwnd = w->handle;
    SendTo(w, WM_SHOW, MPFROMLONG(visible ? TRUE : FALSE), nullptr);
    return Find(hwnd) != nullptr;
}

// The window at the end of w's chain of owning top-level windows (w itself when none owns it).
Window* GroupRootOf(Window* w, std::size_t windowCount) {
    // Owners are checked for cycles window by window, not by top-level window: the count ends
    // a cycle among top-level windows.
    for (std::size_t step = 0; step < windowCount; ++step) {
        Window* owner = OwningTopLevel(w);
        if (!owner) break;
        w = owner;
    }
    return w;
}

// Owned windows go just above their owner, and an owner with everything it owns goes where
// the topmost of them was, as a desktop keeps a dialog over its program's main window.
void KeepOwnedAboveOwners(std::vector<Window*>& frontToBack) {
    std::vector<Window*> ordered;
    ordered.reserve(frontToBack.size());
    std::set<Window*> placed;
    const auto place = [&](const auto& self, Window* w) -> void {
        // Marking w before going into what it owns means a window is placed once, and a cycle of
        // owners ends.
        if (!placed.insert(w).second) return;
        for (Window* other : frontToBack) {
            if (OwningTopLevel(other) == w) self(self, other);
        }
        ordered.push_back(w);
    };
    // For [Main, Dialog, Other] with Dialog owned by Main, Main's group is placed first, owned
    // windows ahead of it, giving [Dialog, Main, Other].
    for (Window* w : frontToBack) place(place, GroupRootOf(w, frontToBack.size()));
    frontToBack = std::move(ordered);
}

}  // namespace

void RestackTopLevels() {
    std::vector<Window*>& topLevels = TheDesktop().window->children;
    KeepOwnedAboveOwners(topLevels);
    if (auto* b = TheBackend()) b->Restack(HandlesOf(topLevels));
}

bool SetWindowPosition(Window* w, HWND behind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl) {
    if (!w || !w->parent) return false;
    // Holds the window's memory through the handlers called below, so w and keep can still be read
    // after one of them destroys it.
    std::shared_ptr<Window> keep = FindShared(w->handle);
    if (!keep) return false;
    const bool topLevel = !w->parent->parent;
    auto* backend = TheBackend();

    if ((fl & SWP_MINIMIZE) && !w->minimized) {
        w->minimized = true;
        if (topLevel && backend) backend->MinimizeWindow(w->handle, true);
        ReleaseInputFrom(w);
    }
    RECTL target = w->rect;
    if ((fl & SWP_MAXIMIZE) && !w->maximized) {
        // Saved only on the change to maximized; a second maximize would otherwise store the
        // maximized rectangle as the one to restore.
        w->restoreRect = w->rect;
        w->maximized = true;
        target = topLevel ? ScreenRect() : RECTL{0, 0, w->parent->Width(), w->parent->Height()};
    }
    if (fl & SWP_RESTORE) {
        if (w->minimized) {
            w->minimized = false;
            if (topLevel && backend) backend->MinimizeWindow(w->handle, false);
            Invalidate(w, nullptr, true);
        }
        if (w->maximized) {
            w->maximized = false;
            target = w->restoreRect;
        }
    }
    // The move comes first because the size is counted from the new corner: {10, 10, 110, 60} with
    // x 30, y 20, cx 50, cy 40 becomes {30, 20, 130, 70}, then {30, 20, 80, 60}.
    if (fl & SWP_MOVE) target = OffsetRect(target, x - target.xLeft, y - target.yBottom);
    if (fl & SWP_SIZE) {
        target.xRight = target.xLeft + std::max<LONG>(cx, 0);
        target.yTop = target.yBottom + std::max<LONG>(cy, 0);
    }
    if (!ApplyRect(w, target)) return false;

    if (fl & SWP_ZORDER) {
        const HWND where = behind == NULLHANDLE ? HWND_TOP : behind;
        // Behind itself means no change; Reorder takes w out first, would not find it and would
        // put it in front.
        if (where != w->handle) {
            Reorder(w, where);
            if (topLevel) {
                RestackTopLevels();
            } else {
                // A child brought forward may show parts that were covered, so it is repainted
                // whole.
                Invalidate(w, nullptr, true);
            }
        }
    }
    if ((fl & SWP_SHOW) && !Show(w, true)) return false;
    if ((fl & SWP_HIDE) && !Show(w, false)) return false;
    if ((fl & SWP_ACTIVATE) && topLevel && IsShown(w)) Activate(w);
    return Find(keep->handle) != nullptr;
}

}  // namespace pm::win

using namespace pm::win;

BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl) {
    LayerLock lock;
    Window* w = Find(hwnd);
    if (!w || !w->parent) return FALSE;
    return SetWindowPosition(w, hwndInsertBehind, x, y, cx, cy, fl);
}

BOOL WinQueryWindowPos(HWND hwnd, PSWP pswp) {
    LayerLock lock;
    Window* w = Find(hwnd);
    if (!w || !pswp) return FALSE;
    pswp->hwnd = hwnd;
    pswp->x = w->rect.xLeft;
    pswp->y = w->rect.yBottom;
    pswp->cx = w->Width();
    pswp->cy = w->Height();
    pswp->fl = (w->style & WS_VISIBLE ? SWP_SHOW : SWP_HIDE) | (w->minimized ? SWP_MINIMIZE : 0) |
               (w->maximized ? SWP_MAXIMIZE : 0);
    pswp->hwndInsertBehind = HWND_TOP;
    if (w->parent) {
        // Looks for the window just in front of this one; the first in the list, and the desktop,
        // report HWND_TOP.
        const auto& list = w->parent->children;
        auto it = std::find(list.begin(), list.end(), w);
        if (it != list.begin() && it != list.end()) pswp->hwndInsertBehind = (*(it - 1))->handle;
    }
    return TRUE;
}

BOOL WinQueryWindowRect(HWND hwnd, RECTL* prclDest) {
    LayerLock lock;
    Window* w = Find(hwnd);
    if (!w || !prclDest) return FALSE;
    *prclDest = {0, 0, w->Width(), w->Height()};
    return TRUE;
}

BOOL WinShowWindow(HWND hwnd, BOOL fNewVisibility) {
    LayerLock lock;
    Window* w = Find(hwnd);
    if (!w || !w->parent) return FALSE;
    // The zeros are not used, as none of SWP_MOVE, SWP_SIZE and SWP_ZORDER is given.
    return SetWindowPosition(w, NULLHANDLE, 0, 0, 0, 0, fNewVisibility ? SWP_SHOW : SWP_HIDE);
}

BOOL WinIsWindowVisible(HWND hwnd) {
    LayerLock lock;
    Window* w = Find(hwnd);
    return w && IsShown(w);
}

BOOL WinEnableWindow(HWND hwnd, BOOL fNewEnabled) {
    LayerLock lock;
    Window* w = Find(hwnd);
    if (!w || !w->parent) return FALSE;
    const bool enable = fNewEnabled != FALSE;
    // No change, so no WM_ENABLE is sent.
    if (((w->style & WS_DISABLED) == 0) == enable) return TRUE;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        ReleaseInputFrom(w);
    }
    SendTo(w, WM_ENABLE, MPFROMLONG(enable), nullptr);
    return TRUE;
}

BOOL WinIsWindowEnabled(HWND hwnd) {
    LayerLock lock;
    Window* w = Find(hwnd);
    // Looks at the window's own bit only; a disabled parent does not count.
    return w && !(w->style & WS_DISABLED);
}

BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, POINTL* prgptl, LONG cwpt) {
    LayerLock lock;
    Window* from = Find(hwndFrom);
    Window* to = Find(hwndTo);
    if (!from || !to || (!prgptl && cwpt > 0)) return FALSE;
    const POINTL a = OriginOnDesktop(from);
    const POINTL b = OriginOnDesktop(to);
    for (LONG i = 0; i < cwpt; ++i) {
        // With from at (100, 50) and to at (30, 20) on the desktop, (5, 5) becomes (75, 35).
        prgptl[i].x += a.x - b.x;
        prgptl[i].y += a.y - b.y;
    }
    return TRUE;
}

namespace pm::win {

// The deepest shown window under a point given in w's coordinates (w itself when no child).
Window* DeepestAt(Window* w, POINTL p) {
    // Front to back, so the first child that contains the point is the one on top. The point is
    // shifted into that child's coordinates for the next level.
    for (Window* child : w->children) {
        if ((child->style & WS_VISIBLE) && !child->minimized && RectContains(child->rect, p)) {
            return DeepestAt(child, {p.x - child->rect.xLeft, p.y - child->rect.yBottom});
        }
    }
    return w;
}

}  // namespace pm::win

HWND WinWindowFromPoint(HWND hwndParent, const POINTL* pptl, BOOL fChildren) {
    LayerLock lock;
    Window* parent = Find(hwndParent);
    if (!parent || !pptl) return NULLHANDLE;
    if (!RectContains({0, 0, parent->Width(), parent->Height()}, *pptl)) return NULLHANDLE;
    for (Window* child : parent->children) {
        if ((child->style & WS_VISIBLE) && !child->minimized && RectContains(child->rect, *pptl)) {
            if (!fChildren) return child->handle;
            return DeepestAt(child, {pptl->x - child->rect.xLeft, pptl->y - child->rect.yBottom})->handle;
        }
    }
    return parent->handle;
}
