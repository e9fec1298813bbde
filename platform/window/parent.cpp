// Moving a child window from one parent to another.
#include <algorithm>

#include "window/layer_lock.h"
#include "window/manager.h"

using namespace pm::win;

BOOL WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL fRedraw) {
    LayerLock lock;
    Window* w = Find(hwnd);
    Window* parent = Find(hwndNewParent);
    if (!w || !parent || !w->parent || w->destroying || parent->destroying) return FALSE;
    if (w->parent == parent) return TRUE;
    // A top-level window has a framebuffer and a backend window of its own.
    const Window* desktop = TheDesktop().window.get();
    if (w->parent == desktop || parent == desktop) return FALSE;
    if (IsAncestorOrSelf(w, parent) || parent->queue != w->queue) return FALSE;
    const bool visible = (w->style & WS_VISIBLE) != 0;
    if (visible && fRedraw) Invalidate(w->parent, &w->rect, true);
    std::erase(w->parent->children, w);
    w->parent = parent;
    parent->children.insert(parent->children.begin(), w);
    if (visible && fRedraw) Invalidate(w, nullptr, true);
    // The focus does not stay in a window that went out of sight with its new parent.
    if (!IsShown(w)) ReleaseInputFrom(w);
    return TRUE;
}
