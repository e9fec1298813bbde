// The window manager's records: classes, windows, queues, and the one desktop they live on.
// Everything here is guarded by LayerLock, except where a field says otherwise.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "backend/backend.h"
#include "gpi/surface.h"
#include "pm/win.h"
#include "window/region.h"

namespace pm::win {

struct WindowClass {
    std::string name;
    PFNWP proc = nullptr;
    ULONG style = 0;
    ULONG cbWindowData = 0;
};

struct Queue;

struct Window {
    HWND handle = NULLHANDLE;
    std::shared_ptr<Queue> queue;             // the owning thread's queue; fixed at creation
    std::shared_ptr<const WindowClass> cls;
    PFNWP proc = nullptr;
    Window* parent = nullptr;                 // null only for the desktop
    HWND owner = NULLHANDLE;
    std::vector<Window*> children;            // z-order, topmost first
    ULONG style = 0;
    ULONG id = 0;
    RECTL rect;                               // in the parent's coordinates
    std::string text;
    std::vector<std::uintptr_t> words;        // one pointer-wide slot per 4 bytes of class words
    std::uintptr_t user = 0;                  // QWL_USER
    std::map<ULONG, std::vector<BYTE>> presParams;
    Region invalid;                           // window coordinates
    bool destroying = false;
    bool destroyed = false;
    unsigned paintCount = 0;                  // WinBeginPaint calls, to notice an unanswered WM_PAINT

    // Frames.
    ULONG frameFlags = 0;
    HWND lastFocus = NULLHANDLE;              // restored when the frame is activated again

    // Top-level windows (children of the desktop).
    bool popup = false;                       // left alone by the desktop (DesktopKindOf)
    std::unique_ptr<gpi::Surface> framebuffer;
    Region dirty;                             // framebuffer coordinates, not yet presented
    bool minimized = false;
    bool maximized = false;
    RECTL restoreRect;                        // position before minimize/maximize

    LONG Width() const { return rect.xRight - rect.xLeft; }
    LONG Height() const { return rect.yTop - rect.yBottom; }
    bool IsFrame() const;
};

// A message sent to a window of another thread, waiting for that thread to run it.
struct SentMessage {
    HWND hwnd = NULLHANDLE;
    ULONG msg = 0;
    MPARAM mp1 = nullptr;
    MPARAM mp2 = nullptr;
    std::shared_ptr<Queue> replyTo;   // the sender's queue, woken when done; null for a queue-less sender
    std::mutex mutex;
    std::condition_variable done_cv;
    bool done = false;
    MRESULT result = nullptr;
};

struct Timer {
    HWND hwnd = NULLHANDLE;
    ULONG id = 0;
    std::int64_t periodMs = 0;
    std::int64_t dueMs = 0;
};

using PreTranslateHook = std::function<bool(QMSG&)>;

struct Queue {
    HMQ handle = NULLHANDLE;
    HAB hab = NULLHANDLE;
    std::thread::id thread;
    bool isInputQueue = false;   // receives the backend's input and waits through the backend

    // Guarded by `mutex` (posted from any thread).
    std::mutex mutex;
    std::condition_variable wake_cv;
    bool wakePending = false;
    bool idle = false;           // blocked waiting with nothing to do (tests wait for this)
    std::condition_variable idle_cv;
    std::deque<QMSG> posted;
    std::deque<std::shared_ptr<SentMessage>> sent;
    std::deque<backend::InputEvent> input;
    bool alive = true;

    // Guarded by LayerLock.
    std::vector<Timer> timers;
    std::vector<std::pair<int, PreTranslateHook>> hooks;
    int nextHookId = 1;

    // Marks the queue busy and wakes its thread. Call with `mutex` not held.
    void Wake();
};

struct Desktop {
    std::shared_ptr<Window> window;           // HWND_DESKTOP
    std::unordered_map<HWND, std::shared_ptr<Window>> windows;   // writes also take tableMutex
    std::mutex tableMutex;                    // lets WinPostMsg and WinIsWindow run without LayerLock
    std::map<std::string, std::shared_ptr<const WindowClass>> classes;
    std::map<HMQ, std::weak_ptr<Queue>> queues;   // guarded by tableMutex
    std::uint64_t nextHandle = 0x10000;
    std::shared_ptr<Queue> inputQueue;        // guarded by tableMutex
    std::condition_variable queuesChanged;    // with tableMutex: a queue was made
    int anchorCount = 0;

    HWND focus = NULLHANDLE;
    HWND active = NULLHANDLE;
    HWND capture = NULLHANDLE;
    POINTL pointer;
    HPOINTER pointerShape = NULLHANDLE;
    USHORT shiftState = 0;                    // KC_SHIFT | KC_CTRL | KC_ALT now held
};

Desktop& TheDesktop();

// The window of a handle when it exists and is not destroyed; HWND_DESKTOP gives the desktop.
Window* Find(HWND hwnd);
std::shared_ptr<Window> FindShared(HWND hwnd);
// The queue of the calling thread, or null.
std::shared_ptr<Queue> CurrentQueue();
std::int64_t NowMs();
backend::Backend* TheBackend();

// Helpers on the tree.
Window* TopLevelOf(Window* w);            // the desktop child that holds w; null for the desktop
POINTL OriginInTopLevel(const Window* w); // w's lower-left corner in its top-level window
POINTL OriginOnDesktop(const Window* w);
bool IsShown(const Window* w);            // w and all its parents visible, top level not minimized
bool IsEnabledChain(const Window* w);
bool IsAncestorOrSelf(const Window* ancestor, const Window* w);
ULONG ClassStyle(const Window* w);
std::vector<HWND> HandlesOf(const std::vector<Window*>& windows);

// Calls the window's procedure on this thread (no thread check). The caller holds LayerLock.
MRESULT CallProc(Window* w, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm::win
