/*
 * Finds windows by handle, walks the parent chain for position, visibility and enablement, and
 * runs window procedures. A window marked destroyed counts as gone even while its record is still
 * in the table. The walks rely on the desktop being the window without a parent. CallProc builds
 * on FindShared to hold a record through a call that may destroy it.
 */
#include "window/state.h"

#include "window/layer_lock.h"

namespace pm::win {

bool Window::IsFrame() const { return cls && cls->name == WC_FRAME; }

void Queue::Wake() {
    bool throughBackend;
    {
        // The flags change under the mutex, so a thread that checks them under it before waiting
        // does not miss the wake. The backend is called after the lock is released, using the
        // copied flag.
        std::lock_guard lock(mutex);
        wakePending = true;
        idle = false;
        throughBackend = isInputQueue;
    }
    if (throughBackend) backend::WakeCurrent();
    wake_cv.notify_all();
}

Desktop& TheDesktop() {
    static Desktop desktop;
    return desktop;
}

// The table lock covers only the lookup and the raw pointer does not keep the record alive. Use
// FindShared where the window must outlive a call into its procedure.
Window* Find(HWND hwnd) {
    Desktop& d = TheDesktop();
    if (hwnd == HWND_DESKTOP) return d.window.get();
    std::lock_guard lock(d.tableMutex);
    auto it = d.windows.find(hwnd);
    if (it == d.windows.end() || it->second->destroyed) return nullptr;
    return it->second.get();
}

std::shared_ptr<Window> FindShared(HWND hwnd) {
    Desktop& d = TheDesktop();
    if (hwnd == HWND_DESKTOP) return d.window;
    std::lock_guard lock(d.tableMutex);
    auto it = d.windows.find(hwnd);
    if (it == d.windows.end() || it->second->destroyed) return nullptr;
    return it->second;
}

std::int64_t NowMs() {
    auto* backend = backend::Current();
    return backend ? backend->NowMs() : 0;
}

backend::Backend* TheBackend() { return backend::Current(); }

Window* TopLevelOf(Window* w) {
    while (w && w->parent && w->parent->parent) w = w->parent;
    return w && w->parent ? w : nullptr;
}

// Leaves out the top-level window's own position, which OriginOnDesktop adds. For a child at
// (10,20) in a top-level window at (100,50) this gives (10,20), the other (110,70).
POINTL OriginInTopLevel(const Window* w) {
    POINTL p;
    for (; w && w->parent && w->parent->parent; w = w->parent) {
        p.x += w->rect.xLeft;
        p.y += w->rect.yBottom;
    }
    return p;
}

POINTL OriginOnDesktop(const Window* w) {
    POINTL p;
    for (; w && w->parent; w = w->parent) {
        p.x += w->rect.xLeft;
        p.y += w->rect.yBottom;
    }
    return p;
}

bool IsShown(const Window* w) {
    for (; w && w->parent; w = w->parent) {
        if (!(w->style & WS_VISIBLE) || w->minimized) return false;
    }
    // The desktop itself counts as shown, a null window does not.
    return w != nullptr;
}

bool IsEnabledChain(const Window* w) {
    for (; w && w->parent; w = w->parent) {
        if (w->style & WS_DISABLED) return false;
    }
    return true;
}

bool IsAncestorOrSelf(const Window* ancestor, const Window* w) {
    for (; w; w = w->parent) {
        if (w == ancestor) return true;
    }
    return false;
}

ULONG ClassStyle(const Window* w) { return w->cls ? w->cls->style : 0; }

std::vector<HWND> HandlesOf(const std::vector<Window*>& windows) {
    std::vector<HWND> handles;
    handles.reserve(windows.size());
    for (const Window* w : windows) handles.push_back(w->handle);
    return handles;
}

// A null result can come from the procedure or mean that it was not called.
MRESULT CallProc(Window* w, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (!w || w->destroyed || !w->proc) return nullptr;
    // Keep the record alive while its procedure runs, even if the procedure destroys it.
    std::shared_ptr<Window> keep = FindShared(w->handle);
    if (!keep) return nullptr;
    return keep->proc(keep->handle, msg, mp1, mp2);
}

}  // namespace pm::win
