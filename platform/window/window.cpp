// Window classes, creating and destroying windows, their relations, words and texts.
#include <algorithm>
#include <cstring>

#include "window/layer_lock.h"
#include "window/manager.h"

namespace pm::win {

// Sets up the desktop window and clears the input state. A backend that is already installed is
// kept. The desktop is the one window without a parent, which is how the functions below recognise
// and refuse it, and it lives in d.window, not in the d.windows table.
void InitDesktop() {
    if (!backend::Current()) backend::Install(backend::CreateChosenBackend());
    Desktop& d = TheDesktop();
    auto desktop = std::make_shared<Window>();
    desktop->handle = HWND_DESKTOP;
    desktop->style = WS_VISIBLE;
    if (auto* b = TheBackend()) {
        const SIZEL screen = b->ScreenSize();
        desktop->rect = {0, 0, screen.cx, screen.cy};
    }
    d.window = desktop;
    d.focus = d.active = d.capture = NULLHANDLE;
    d.pointer = {};
    d.pointerShape = NULLHANDLE;
    d.shiftState = 0;
    ResetInputState();
}

// Called before InitDesktop, this decides the backend, since InitDesktop only installs one when
// there is none.
bool OpenDisplay() {
    if (!backend::Current()) backend::Install(backend::CreateDisplayBackend());
    return backend::Current() != nullptr;
}

void TearDownDesktop() {
    Desktop& d = TheDesktop();
    // Windows of threads that never destroyed their queue: gone without messages.
    {
        std::lock_guard lock(d.tableMutex);
        for (auto& [handle, w] : d.windows) {
            // Others may still hold a shared pointer to the window, so it is marked as gone, and
            // its raw child pointers are dropped before the table lets go of the children.
            w->destroyed = true;
            w->children.clear();
        }
        d.windows.clear();
    }
    d.window.reset();
    d.classes.clear();
    backend::Install(nullptr);
}

// The owner may be a child window; its top-level window is what counts. The result is null for
// popups, for owners inside w itself and for owners that are popups.
Window* OwningTopLevel(const Window* w) {
    if (!w || w->popup) return nullptr;
    Window* owner = TopLevelOf(Find(w->owner));
    return owner && owner != w && !owner->popup ? owner : nullptr;
}

// The backend only gets titles of top-level windows; for any other window this does nothing.
void PublishTitle(const Window* w) {
    if (w->parent != TheDesktop().window.get()) return;
    if (auto* b = TheBackend()) b->SetWindowTitle(w->handle, w->text);
}

// Passing NULLHANDLE tells the backend that the window has no owner, so this also serves to clear
// one.
void PublishOwner(const Window* w) {
    if (w->parent != TheDesktop().window.get()) return;
    const Window* owner = OwningTopLevel(w);
    if (auto* b = TheBackend()) b->SetWindowOwner(w->handle, owner ? owner->handle : NULLHANDLE);
}

// Only builds the object; the caller still has to add it to the parent's children and to
// d.windows. The procedure is copied from the class, so subclassing one window leaves the others
// alone.
std::shared_ptr<Window> NewWindow(Window* parent, const WindowClass& cls) {
    Desktop& d = TheDesktop();
    auto w = std::make_shared<Window>();
    w->handle = d.nextHandle++;
    w->queue = CurrentQueue();
    w->cls = d.classes[cls.name];
    w->proc = cls.proc;
    w->parent = parent;
    // Rounds up to whole words of 4 bytes: 10 bytes give 3 slots. Each slot is a uintptr_t, so a
    // pointer fits although offsets advance by 4.
    w->words.assign((cls.cbWindowData + 3) / 4, 0);
    return w;
}

// Destroys w and everything below it; a parent gets WM_DESTROY before its children. The destroying
// flag makes a nested call from a handler return at once, and null or the desktop is ignored.
void DestroyWindowTree(Window* w) {
    if (!w || w->destroying || !w->parent) return;
    // Holds the object until the end of the function, because erasing it from the table may drop
    // the last other reference while w is still in use.
    std::shared_ptr<Window> keep = FindShared(w->handle);
    if (!keep) return;
    w->destroying = true;
    Desktop& d = TheDesktop();
    // Children of a window already out of sight need no hiding of their own.
    if (IsShown(w)) SetWindowPosition(w, NULLHANDLE, 0, 0, 0, 0, SWP_HIDE);
    ReleaseInputFrom(w);
    SendTo(w, WM_DESTROY, nullptr, nullptr);
    // Works on a copy of the handles, since each call removes an entry from w->children. A child
    // that a handler destroyed in the meantime is no longer found and is skipped.
    for (HWND child : HandlesOf(w->children)) DestroyWindowTree(Find(child));
    // Whatever the WM_DESTROY handlers did, nothing may point at this window any more.
    ReleaseInputFrom(w);
    RemoveTimersOf(*w->queue, w->handle);
    std::erase(w->parent->children, w);
    const bool topLevel = w->parent == d.window.get();
    {
        // The table entry and the flag change together under the table mutex, which WinIsWindow
        // takes without the layer lock.
        std::lock_guard lock(d.tableMutex);
        d.windows.erase(w->handle);
        w->destroyed = true;
    }
    if (topLevel) {
        if (auto* b = TheBackend()) b->DestroyWindow(w->handle);
        RestackTopLevels();
    }
}

namespace {

// Places w among its siblings: behind = HWND_TOP, HWND_BOTTOM or a sibling to go below.
void InsertAmongSiblings(Window* parent, Window* w, HWND behind) {
    auto& list = parent->children;
    if (behind == HWND_BOTTOM) {
        list.push_back(w);
        return;
    }
    auto it = std::find_if(list.begin(), list.end(), [behind](Window* s) { return s->handle == behind; });
    list.insert(it == list.end() ? list.begin() : it + 1, w);
}

// What the desktop's own window manager makes of a top-level window: frames with a title bar
// or a task list entry are the program's windows; everything else (menus, drop-down lists,
// tracking outlines, frames without either such as hints) is a popup it leaves alone.
backend::WindowKind DesktopKindOf(const Window& w) {
    const bool listed = w.IsFrame() && (w.frameFlags & (FCF_TITLEBAR | FCF_TASKLIST)) != 0;
    return listed ? backend::WindowKind::Normal : backend::WindowKind::Popup;
}

// WM_QUERYWINDOWPARAMS for the text, as WinQueryWindowText and the length query use it.
LONG QueryText(Window* w, LONG cch, PSZ buffer) {
    WNDPARAMS wp;
    wp.fsStatus = buffer ? WPM_TEXT | WPM_CCHTEXT : WPM_CCHTEXT;
    wp.cchText = static_cast<ULONG>(std::max<LONG>(cch, 0));
    wp.pszText = buffer;
    if (!SendTo(w, WM_QUERYWINDOWPARAMS, MPFROMP(&wp), nullptr)) return 0;
    return static_cast<LONG>(wp.cchText);
}

// Window words: byte offsets in steps of 4 into the class words, or the reserved indices.
std::uintptr_t* WordSlot(Window* w, LONG index) {
    if (index == QWL_USER) return &w->user;
    if (index < 0 || index % 4 != 0) return nullptr;
    const auto slot = static_cast<std::size_t>(index / 4);
    return slot < w->words.size() ? &w->words[slot] : nullptr;
}

}  // namespace

// Creates the window, announces it to the backend if it is top-level, then sends WM_CREATE and
// WM_SIZE and shows it last. Handlers run in between and may destroy the window, so the handle is
// looked up again after each step.
HWND CreateWindowWithFrameFlags(ULONG frameFlags, HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x,
                                LONG y, LONG cx, LONG cy, HWND hwndOwner, HWND hwndInsertBehind, ULONG id,
                                PVOID pCtlData, PVOID pPresParams) {
    LayerLock lock;
    Desktop& d = TheDesktop();
    std::shared_ptr<Queue> queue = CurrentQueue();
    Window* parent = Find(hwndParent);
    if (!queue || !parent || !pszClass) return NULLHANDLE;
    if (parent->parent && parent->queue != queue) return NULLHANDLE;   // children live on the parent's thread
    auto cls = d.classes.find(pszClass);
    if (cls == d.classes.end()) return NULLHANDLE;

    std::shared_ptr<Window> w = NewWindow(parent, *cls->second);
    // An unknown owner does not fail the call; the window is created without one.
    w->owner = Find(hwndOwner) ? hwndOwner : NULLHANDLE;
    w->style = flStyle & ~WS_VISIBLE;   // shown below, after WM_CREATE
    w->id = id;
    w->frameFlags = frameFlags;
    w->rect = {x, y, x + std::max<LONG>(cx, 0), y + std::max<LONG>(cy, 0)};
    w->text = pszName ? pszName : "";
    SetPresParams(w.get(), static_cast<const PRESPARAMS*>(pPresParams));
    InsertAmongSiblings(parent, w.get(), hwndInsertBehind);
    {
        // Must happen before WM_CREATE, so that the handler can already use the handle in other
        // calls.
        std::lock_guard table(d.tableMutex);
        d.windows[w->handle] = w;
    }
    const HWND hwnd = w->handle;
    if (parent == d.window.get()) {
        ResizeFramebuffer(w.get());
        const backend::WindowKind kind = DesktopKindOf(*w);
        // Has to be set before PublishOwner, because OwningTopLevel reports no owner for popups.
        w->popup = kind == backend::WindowKind::Popup;
        if (auto* b = TheBackend()) b->CreateWindow(hwnd, w->rect, kind);
        PublishTitle(w.get());
        PublishOwner(w.get());
        RestackTopLevels();
    }

    // Carries the caller's values, not the adjusted ones: a negative size and WS_VISIBLE are
    // passed on as given, whereas the window has them clamped and removed.
    CREATESTRUCT cs;
    cs.pPresParams = pPresParams;
    cs.pCtlData = pCtlData;
    cs.id = id;
    cs.hwndInsertBehind = hwndInsertBehind;
    cs.hwndOwner = w->owner;
    cs.cx = cx;
    cs.cy = cy;
    cs.x = x;
    cs.y = y;
    cs.flStyle = flStyle;
    cs.pszText = pszName;
    cs.pszClass = pszClass;
    cs.hwndParent = hwndParent;
    // A nonzero answer refuses the creation. The handle is looked up afresh because the handler
    // may have destroyed the window already, and DestroyWindowTree accepts null.
    if (SendTo(w.get(), WM_CREATE, pCtlData, MPFROMP(&cs))) {
        DestroyWindowTree(Find(hwnd));
        return NULLHANDLE;
    }
    // w still keeps the object alive here, so only the lookup shows that the handler destroyed the
    // window.
    if (!Find(hwnd)) return NULLHANDLE;
    // An empty window gets no WM_SIZE, but one with a single nonzero side does.
    if (w->Width() > 0 || w->Height() > 0) {
        SendTo(w.get(), WM_SIZE, MPFROM2SHORT(0, 0),
               MPFROM2SHORT(static_cast<USHORT>(w->Width()), static_cast<USHORT>(w->Height())));
        if (!Find(hwnd)) return NULLHANDLE;
    }
    if (flStyle & WS_VISIBLE) SetWindowPosition(w.get(), NULLHANDLE, 0, 0, 0, 0, SWP_SHOW);
    return Find(hwnd) ? hwnd : NULLHANDLE;
}

}  // namespace pm::win

using namespace pm::win;

BOOL WinRegisterClass(HAB, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle, ULONG cbWindowData) {
    LayerLock lock;
    // The desktop must exist first, as TearDownDesktop clears the class table.
    if (!pszClassName || !*pszClassName || !pfnWndProc || !TheDesktop().window) return FALSE;
    auto cls = std::make_shared<WindowClass>();
    cls->name = pszClassName;
    cls->proc = pfnWndProc;
    cls->style = flStyle;
    cls->cbWindowData = cbWindowData;
    // Registering again replaces the class for windows created from now on.
    TheDesktop().classes[cls->name] = cls;
    return TRUE;
}

HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x, LONG y, LONG cx,
                     LONG cy, HWND hwndOwner, HWND hwndInsertBehind, ULONG id, PVOID pCtlData, PVOID pPresParams) {
    return CreateWindowWithFrameFlags(0, hwndParent, pszClass, pszName, flStyle, x, y, cx, cy, hwndOwner,
                                      hwndInsertBehind, id, pCtlData, pPresParams);
}

BOOL WinDestroyWindow(HWND hwnd) {
    LayerLock lock;
    Window* w = Find(hwnd);
    if (!w || !w->parent || w->destroying) return FALSE;
    // WM_DESTROY would otherwise run the window procedure on a thread that does not own the
    // window.
    if (w->queue->thread != std::this_thread::get_id()) return FALSE;   // only the owning thread
    DestroyWindowTree(w);
    return TRUE;
}

// Takes only the table mutex, so it does not wait for a thread that holds the layer lock. The
// desktop is not in the table and needs its own answer.
BOOL WinIsWindow(HAB, HWND hwnd) {
    Desktop& d = TheDesktop();
    if (hwnd == HWND_DESKTOP) return TRUE;
    std::lock_guard lock(d.tableMutex);
    return d.windows.contains(hwnd);
}

// Returns the previous procedure so that the new one can pass messages on to it. Null means
// nothing was changed.
PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp) {
    LayerLock lock;
    Window* w = Find(hwnd);
    if (!w || !w->parent || !pfnwp) return nullptr;
    PFNWP old = w->proc;
    w->proc = pfnwp;
    return old;
}

HWND WinQueryWindow(HWND hwnd, LONG cmd) {
    LayerLock lock;
    Window* w = Find(hwnd);
    if (!w) return NULLHANDLE;
    // Steps through the parent's list, where +1 is the next window below. Stepping past either end
    // gives NULLHANDLE, as does the desktop, which has no siblings.
    auto sibling = [w](int step) -> HWND {
        if (!w->parent) return NULLHANDLE;
        const auto& list = w->parent->children;
        auto it = std::find(list.begin(), list.end(), w);
        const auto pos = it - list.begin() + step;
        return pos >= 0 && pos < static_cast<long>(list.size()) ? list[pos]->handle : NULLHANDLE;
    };
    switch (cmd) {
    case QW_NEXT: return sibling(1);
    case QW_PREV: return sibling(-1);
    case QW_TOP: return w->children.empty() ? NULLHANDLE : w->children.front()->handle;
    case QW_BOTTOM: return w->children.empty() ? NULLHANDLE : w->children.back()->handle;
    // The stored owner may have been destroyed since it was set, so the handle is only returned
    // while it still exists.
    case QW_OWNER: return Find(w->owner) ? w->owner : NULLHANDLE;
    case QW_PARENT: return w->parent ? w->parent->handle : NULLHANDLE;
    case QW_FRAMEOWNER: {
        // A direct child of a frame, such as a control in it, answers with the owner of that
        // frame.
        Window* frame = w->IsFrame() ? w : (w->parent && w->parent->IsFrame() ? w->parent : nullptr);
        return frame && Find(frame->owner) ? frame->owner : NULLHANDLE;
    }
    default: return NULLHANDLE;
    }
}

// Searches direct children only, from the top down, so with duplicate ids the topmost one is
// returned.
HWND WinWindowFromID(HWND hwndParent, ULONG id) {
    LayerLock lock;
    Window* parent = Find(hwndParent);
    if (!parent) return NULLHANDLE;
    for (Window* child : parent->children) {
        if (child->id == id) return child->handle;
    }
    return NULLHANDLE;
}

BOOL WinSetOwner(HWND hwnd, HWND hwndNewOwner) {
    LayerLock lock;
    Window* w = Find(hwnd);
    if (!w || !w->parent) return FALSE;
    if (hwndNewOwner == NULLHANDLE) {
        w->owner = NULLHANDLE;
        PublishOwner(w);
        return TRUE;
    }
    // An owner chain must not come back to the window itself.
    for (Window* o = Find(hwndNewOwner); o; o = Find(o->owner)) {
        if (o == w) return FALSE;
        if (!o->owner) break;
    }
    // An unknown handle skips the loop above altogether and is caught here.
    if (!Find(hwndNewOwner)) return FALSE;
    w->owner = hwndNewOwner;
    if (w->parent == TheDesktop().window.get()) {
        PublishOwner(w);
        RestackTopLevels();
    }
    return TRUE;
}

HWND WinQueryDesktopWindow(HAB, HDC) { return HWND_DESKTOP; }

ULONG WinQueryWindowULong(HWND hwnd, LONG index) {
    LayerLock lock;
    Window* w = Find(hwnd);
    if (!w) return 0;
    // The minimized and maximized bits come from the window's own flags, which is why they are
    // added on reading.
    if (index == QWL_STYLE) return w->style | (w->minimized ? WS_MINIMIZED : 0) | (w->maximized ? WS_MAXIMIZED : 0);
    if (index == QWS_ID) return w->id;
    const std::uintptr_t* slot = WordSlot(w, index);
    return slot ? static_cast<ULONG>(*slot) : 0;
}

BOOL WinSetWindowULong(HWND hwnd, LONG index, ULONG ul) {
    LayerLock lock;
    Window* w = Find(hwnd);
    if (!w || !w->parent) return FALSE;
    if (index == QWL_STYLE) {
        // Visibility and enabling go through their own calls; the rest are plain bits.
        constexpr ULONG kept = WS_VISIBLE | WS_DISABLED | WS_MINIMIZED | WS_MAXIMIZED;
        // Passing 0 clears the plain bits but leaves a visible window visible, and passing
        // WS_VISIBLE does not show a hidden one.
        w->style = (w->style & kept) | (ul & ~kept);
        return TRUE;
    }
    if (index == QWS_ID) {
        w->id = ul;
        return TRUE;
    }
    std::uintptr_t* slot = WordSlot(w, index);
    if (!slot) return FALSE;
    *slot = ul;
    return TRUE;
}

USHORT WinQueryWindowUShort(HWND hwnd, LONG index) { return static_cast<USHORT>(WinQueryWindowULong(hwnd, index)); }

PVOID WinQueryWindowPtr(HWND hwnd, LONG index) {
    LayerLock lock;
    Window* w = Find(hwnd);
    if (!w) return nullptr;
    const std::uintptr_t* slot = WordSlot(w, index);
    return slot ? reinterpret_cast<PVOID>(*slot) : nullptr;
}

// Stores the bare pointer value; destroying the window does not free what it points to.
BOOL WinSetWindowPtr(HWND hwnd, LONG index, PVOID p) {
    LayerLock lock;
    Window* w = Find(hwnd);
    if (!w || !w->parent) return FALSE;
    std::uintptr_t* slot = WordSlot(w, index);
    if (!slot) return FALSE;
    *slot = reinterpret_cast<std::uintptr_t>(p);
    return TRUE;
}

// The text goes through WM_SETWINDOWPARAMS, so the window's procedure decides what to do with it
// and whether the call succeeds. Null sets an empty text.
BOOL WinSetWindowText(HWND hwnd, PCSZ pszText) {
    LayerLock lock;
    Window* w = Find(hwnd);
    if (!w || !w->parent) return FALSE;
    WNDPARAMS wp;
    wp.fsStatus = WPM_TEXT;
    wp.pszText = const_cast<PSZ>(pszText ? pszText : "");
    wp.cchText = static_cast<ULONG>(std::strlen(wp.pszText));
    return BOOLFROMMP(SendTo(w, WM_SETWINDOWPARAMS, MPFROMP(&wp), nullptr));
}

LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PSZ pchBuffer) {
    LayerLock lock;
    Window* w = Find(hwnd);
    if (!w || !w->parent || !pchBuffer || cchBufferMax <= 0) return 0;
    return QueryText(w, cchBufferMax, pchBuffer);
}

LONG WinQueryClassName(HWND hwnd, LONG cchMax, PSZ pch) {
    LayerLock lock;
    const Window* w = Find(hwnd);
    if (!w || !w->cls || !pch || cchMax <= 0) return 0;
    // Leaves room for the terminating zero: a name of 6 characters with cchMax 5 is cut to 4, and
    // 4 is returned.
    const std::size_t n = std::min(w->cls->name.size(), static_cast<std::size_t>(cchMax - 1));
    std::memcpy(pch, w->cls->name.data(), n);
    pch[n] = '\0';
    return static_cast<LONG>(n);
}

LONG WinQueryWindowTextLength(HWND hwnd) {
    LayerLock lock;
    Window* w = Find(hwnd);
    if (!w || !w->parent) return 0;
    return QueryText(w, 0, nullptr);
}
