// What a backend does for the window manager: it shows the top-level windows on a real or
// memory desktop, brings input in, keeps the clock of the timers and wakes a waiting loop.
//
// The window manager calls the Backend methods on a UI thread, with its own lock held, except
// Wake(), which any thread may call. The backend hands input to the layer with DeliverInput()
// (from any thread). Positions are desktop coordinates: pels, origin at the lower-left corner
// of the screen; a backend whose system counts from the top converts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/outside_drag.h"
#include "gpi/surface.h"
#include "pm/types.h"

namespace pm::backend {

// Input in desktop coordinates. `timeMs` is the backend clock when it happened.
struct PointerMove {
    POINTL pos;
};
struct ButtonChange {
    POINTL pos;
    int button = 1;   // 1 left, 2 right, 3 middle
    bool down = false;
};
struct KeyChange {
    bool down = true;
    bool repeat = false;        // held down: auto-repeat of an earlier press
    USHORT vkey = 0;            // VK_ code, 0 for a plain character key
    std::uint32_t chr = 0;      // Unicode code point the key types, 0 for none
    BYTE scancode = 0;
    bool shift = false, ctrl = false, alt = false;
};
// The wheel turned under the pointer: notches away from the user (up) are positive.
struct WheelTurn {
    POINTL pos;
    int notches = 0;
};
// A top-level window changed from outside the layer: the desktop's window manager minimized,
// restored or moved it, the user switched to or away from this program (Activated/Deactivated
// name the window that gained or lost the keyboard), or asked to close it from the taskbar.
// Changes the layer made itself through the Backend methods are not reported back.
struct WindowChange {
    HWND hwnd = NULLHANDLE;
    enum class What { Minimized, Restored, Moved, Activated, Deactivated, CloseRequested } what = What::Restored;
    // Moved: the window's rectangle on the desktop now, which the backend has taken as the
    // layer's (so setting it again changes nothing).
    RECTL rect{};
};

struct InputEvent {
    enum class Kind { PointerMove, Button, Key, OutsideDrag, Window, Wheel } kind = Kind::PointerMove;
    PointerMove move;
    ButtonChange button;
    WheelTurn wheel;
    KeyChange key;
    OutsideDrag outside;
    WindowChange window;
};

// What the desktop's own window manager should make of a top-level window.
enum class WindowKind {
    Normal,   // a window of the program: listed by the desktop, activated and given the keyboard
    Popup,    // a menu, drop-down list, hint or outline: left alone by the desktop (no decoration,
              // no task list entry) and never given the keyboard, which stays with the program's
              // active window
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* Name() const = 0;

    // Top-level windows, one per child of the desktop, identified by its handle. `rect` is the
    // window's rectangle on the desktop (xRight/yTop exclusive). New windows start hidden.
    virtual void CreateWindow(HWND hwnd, const RECTL& rect, WindowKind kind) = 0;
    virtual void DestroyWindow(HWND hwnd) = 0;
    virtual void SetWindowRect(HWND hwnd, const RECTL& rect) = 0;
    virtual void ShowWindow(HWND hwnd, bool visible) = 0;
    virtual void MinimizeWindow(HWND hwnd, bool minimized) = 0;
    virtual void ActivateWindow(HWND hwnd) = 0;
    virtual void Restack(const std::vector<HWND>& frontToBack) = 0;
    // How the desktop names and shows a window in its task list and window list: the title
    // (UTF-8) and the icon (any size, fully opaque).
    virtual void SetWindowTitle(HWND hwnd, const std::string& utf8) = 0;
    virtual void SetWindowIcon(HWND hwnd, const gpi::Surface& icon) = 0;
    // The top-level window `hwnd` belongs to and stays above (a dialog over the program's main
    // window); NULLHANDLE for none.
    virtual void SetWindowOwner(HWND hwnd, HWND owner) = 0;
    // The window's framebuffer (same size as the window) changed inside `dirty` (framebuffer
    // coordinates, bottom-up, merged and clipped by the caller). Called once per loop turn.
    virtual void Present(HWND hwnd, const gpi::Surface& framebuffer, const std::vector<RECTL>& dirty) = 0;

    // The loop: Wait blocks the calling UI thread until Wake() is called, input is delivered or
    // the clock reaches `untilMs` (none: no timer pending). A Wake() before the Wait is not lost.
    virtual void Wait(std::optional<std::int64_t> untilMs) = 0;
    virtual void Wake() = 0;
    // Milliseconds of the clock that drives timers; never goes backwards.
    virtual std::int64_t NowMs() = 0;
    // True when the clock moves only when told to (tests); Wait then ignores untilMs.
    virtual bool ClockIsStepped() const = 0;

    virtual SIZEL ScreenSize() = 0;
    virtual void SetPointerShape(LONG sysPointerId) = 0;   // SPTR_ id
    virtual void Alarm(ULONG style) = 0;                   // WA_ style
    virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(const std::string& utf8) = 0;

    // Another program's drag over our windows (reported as OutsideDrag input): the answer to
    // the last Over, whether the window there takes the drop and as what (DO_COPY, DO_LINK...),
    // for the program that drags; after a Drop, whether it was taken. A backend without such
    // drags ignores it.
    virtual void AnswerOutsideDrag(bool /*accept*/, USHORT /*operation*/) {}
    // A drag of ours left our windows: offers the URIs to the program under `pos`, again at
    // every move. False when this backend cannot carry a drag out.
    virtual bool OfferDragOutside(POINTL /*pos*/, const std::vector<std::string>& /*uris*/) { return false; }
    // Whether the program under the pointer last said it would take the offer.
    virtual bool OfferAccepted() { return false; }
    // Ends the offer: dropped there (true), or the pointer came back or the drag was given up.
    virtual void EndOffer(bool /*drop*/) {}
};

// Hands one input event to the window manager. Any thread; wakes the UI thread.
void DeliverInput(const InputEvent& event);

// Backends register by name; the window manager creates one when the first anchor block is
// made: PM_BACKEND=headless|sdl chooses, else "sdl" when a display is there ($DISPLAY or
// $WAYLAND_DISPLAY), else "headless".
using BackendFactory = std::function<std::unique_ptr<Backend>()>;
bool RegisterBackend(const std::string& name, BackendFactory factory);
std::unique_ptr<Backend> CreateChosenBackend();
// The same choice without the fall-back to "headless": null when there is no display.
std::unique_ptr<Backend> CreateDisplayBackend();
std::unique_ptr<Backend> CreateBackend(const std::string& name);   // null when not registered

// The running backend; null before the first WinInitialize and after the last WinTerminate.
Backend* Current();
// Makes `backend` the running one, destroying the previous one. Only while no anchor block
// exists: the window manager installs the chosen one at the first WinInitialize and removes
// it at the last WinTerminate; tests install a fresh headless desktop before that.
void Install(std::unique_ptr<Backend> backend);
// Wakes the running backend, if any; any thread. Safe while another thread replaces it.
void WakeCurrent();

}  // namespace pm::backend
