// Turns the backend's raw input into mouse and keyboard messages: the target window, window
// coordinates, clicks, double clicks and drags (motion start/end), WM_CHAR to the focus.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "window/drag_services.h"
#include "window/layer_lock.h"
#include "window/manager.h"

namespace pm::win {
namespace {

struct ButtonMessages {
    ULONG down, up, dblclk, motionStart, motionEnd, click;
};
// A row's index is the button number less one, the same index as in InputState::buttons.
constexpr std::array<ButtonMessages, 3> kButtonMessages{{
    {WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1DBLCLK, WM_BUTTON1MOTIONSTART, WM_BUTTON1MOTIONEND, WM_BUTTON1CLICK},
    {WM_BUTTON2DOWN, WM_BUTTON2UP, WM_BUTTON2DBLCLK, WM_BUTTON2MOTIONSTART, WM_BUTTON2MOTIONEND, WM_BUTTON2CLICK},
    {WM_BUTTON3DOWN, WM_BUTTON3UP, WM_BUTTON3DBLCLK, WM_BUTTON3MOTIONSTART, WM_BUTTON3MOTIONEND, WM_BUTTON3CLICK},
}};

// The fields from havePress on outlast the release, so that the next press can be compared with
// this one. ButtonChanged fills the struct by position, so the order of the fields matters.
struct ButtonState {
    bool down = false;
    bool dragging = false;
    bool doubleClickPress = false;   // this press was the second of a double click
    HWND downWindow = NULLHANDLE;
    POINTL downPos;                  // desktop
    bool havePress = false;          // the last press, for recognising a double click
    std::int64_t pressTime = 0;
    POINTL pressPos;
    HWND pressWindow = NULLHANDLE;
};

struct InputState {
    std::array<ButtonState, 3> buttons;
    OutsideDragHandler outsideDragHandler;
};

InputState& State() {
    static InputState state;
    return state;
}

// Negative coordinates, usual under a capture when the pointer is left of or below the window,
// survive as 16-bit two's complement: -5 travels as 65531, and a receiver's cast to SHORT gives -5
// again.
MPARAM PointParam(POINTL p) { return MPFROM2SHORT(static_cast<USHORT>(p.x), static_cast<USHORT>(p.y)); }

POINTL ToWindow(const Window* w, POINTL desktop) {
    const POINTL o = OriginOnDesktop(w);
    return {desktop.x - o.x, desktop.y - o.y};
}

// The shown window under a desktop point, deepest first; null over the bare desktop.
Window* WindowAt(POINTL p) {
    for (Window* top : TheDesktop().window->children) {
        if (IsShown(top) && RectContains(top->rect, p)) {
            return DeepestAt(top, {p.x - top->rect.xLeft, p.y - top->rect.yBottom});
        }
    }
    return nullptr;
}

// A capture window gets the mouse wherever the pointer is, even when disabled. Without a capture,
// a disabled window under the pointer swallows the event; nothing behind it is tried.
Window* MouseTarget() {
    Desktop& d = TheDesktop();
    if (Window* capture = Find(d.capture)) return capture;
    Window* w = WindowAt(d.pointer);
    return w && IsEnabledChain(w) ? w : nullptr;
}

void PostMouse(Window* w, ULONG msg, POINTL desktopPos) {
    if (!w) return;
    // mp1 holds the point in the window's coordinates, while the message's own position stays in
    // desktop coordinates.
    PostToQueue(w->queue, {w->handle, msg, PointParam(ToWindow(w, desktopPos)), MPFROM2SHORT(0, MouseKeyFlags()),
                           static_cast<ULONG>(NowMs()), desktopPos});
}

void PointerMoved(POINTL pos) {
    Desktop& d = TheDesktop();
    d.pointer = pos;
    const LONG cx = SysValue(SV_CXMOTIONSTART), cy = SysValue(SV_CYMOTIONSTART);
    for (std::size_t i = 0; i < kButtonMessages.size(); ++i) {
        ButtonState& b = State().buttons[i];
        if (!b.down || b.dragging) continue;
        // Passing the limit on one axis is enough, and reaching it is not: with limits of 4, a
        // move of 4 is still a click and a move of 5 starts a drag.
        if (std::abs(pos.x - b.downPos.x) <= cx && std::abs(pos.y - b.downPos.y) <= cy) continue;
        b.dragging = true;
        // Reported where the drag began, to the window that got the press.
        Window* started = Find(d.capture) ? Find(d.capture) : Find(b.downWindow);
        PostMouse(started, kButtonMessages[i].motionStart, b.downPos);
    }
    // Posted after any motion start, so the window learns of the drag before it sees the move that
    // caused it.
    PostMouse(MouseTarget(), WM_MOUSEMOVE, pos);
}

void ButtonChanged(const backend::ButtonChange& change) {
    if (change.button < 1 || change.button > 3) return;
    Desktop& d = TheDesktop();
    d.pointer = change.pos;
    const std::size_t i = static_cast<std::size_t>(change.button - 1);
    ButtonState& b = State().buttons[i];
    const ButtonMessages& m = kButtonMessages[i];
    if (change.down) {
        Window* target = MouseTarget();
        // While a window holds the capture, a press changes no activation.
        if (target && !Find(d.capture)) {
            // A press activates the window's top-level window first.
            Window* top = TopLevelOf(target);
            if (top && d.active != top->handle) {
                // Activation sends messages whose procedures may destroy the target, so its handle
                // is kept rather than the pointer.
                const HWND hwnd = target->handle;
                WinSetActiveWindow(HWND_DESKTOP, top->handle);
                // If the target is gone the press is dropped; otherwise it is looked up afresh,
                // since activation may have changed the capture or what lies under the pointer.
                target = Find(hwnd) ? MouseTarget() : nullptr;
            }
        }
        // Nothing is recorded for a press without a target, so its release normally finds down
        // false and is ignored too.
        if (!target) return;
        const std::int64_t now = NowMs();
        // The second press must hit the same window, in time and close by. A press that was itself
        // a double click cannot start another: four quick presses give down, dblclk, down, dblclk.
        const bool doubleClick = b.havePress && !b.doubleClickPress && b.pressWindow == target->handle &&
                                 now - b.pressTime <= SysValue(SV_DBLCLKTIME) &&
                                 std::abs(change.pos.x - b.pressPos.x) <= SysValue(SV_CXDBLCLK) &&
                                 std::abs(change.pos.y - b.pressPos.y) <= SysValue(SV_CYDBLCLK);
        b = {true, false, doubleClick, target->handle, change.pos, true, now, change.pos, target->handle};
        PostMouse(target, doubleClick ? m.dblclk : m.down, change.pos);
        return;
    }
    if (!b.down) return;   // a release whose press went elsewhere
    b.down = false;
    // The release goes to the capture or to the window under the pointer now, which may differ
    // from the window that got the press; a click below goes to the latter unless there is a
    // capture.
    Window* target = MouseTarget();
    PostMouse(target, m.up, change.pos);
    // A drag ends without a click, and so does the second press of a double click: the whole
    // sequence is down, up, click, dblclk, up.
    if (b.dragging) {
        PostMouse(target, m.motionEnd, change.pos);
    } else if (!b.doubleClickPress) {
        Window* clicked = Find(d.capture) ? Find(d.capture) : Find(b.downWindow);
        PostMouse(clicked, m.click, change.pos);
    }
}

void KeyChanged(const backend::KeyChange& key) {
    Desktop& d = TheDesktop();
    // Kept on the desktop because mouse messages carry these flags too, through MouseKeyFlags.
    d.shiftState = static_cast<USHORT>((key.shift ? KC_SHIFT : 0) | (key.ctrl ? KC_CTRL : 0) | (key.alt ? KC_ALT : 0));
    Window* target = Find(d.focus);
    if (!target) target = Find(d.active);
    if (!target || !target->parent) return;
    // The message has 16 bits for the character, so a larger code is sent as 0 and without
    // KC_CHAR.
    const bool typesChar = key.chr != 0 && key.chr <= 0xFFFF;
    USHORT fs = d.shiftState;
    if (!key.down) fs |= KC_KEYUP | KC_PREVDOWN;
    if (key.down && key.repeat) fs |= KC_PREVDOWN;
    // With Ctrl or Alt held the key is a command, not text: the character stays for
    // accelerators, but KC_CHAR is off.
    if (key.down && typesChar && !key.ctrl && !key.alt) fs |= KC_CHAR;
    if (key.vkey) fs |= KC_VIRTUALKEY;
    if (key.scancode) fs |= KC_SCANCODE;
    // Flags fill the low 16 bits, a repeat count of 1 the next byte, and the scan code starts at
    // bit 24: flags 0x0007 with scan code 0x1E give 0x1E010007.
    const auto mp1 = static_cast<std::uintptr_t>(fs) | (std::uintptr_t{1} << 16) |
                     (static_cast<std::uintptr_t>(key.scancode) << 24);
    const USHORT chr = typesChar ? static_cast<USHORT>(key.chr) : 0;
    PostToQueue(target->queue, {target->handle, WM_CHAR, reinterpret_cast<MPARAM>(mp1), MPFROM2SHORT(chr, key.vkey),
                                static_cast<ULONG>(NowMs()), d.pointer});
}

constexpr int kWheelLines = 3;   // lines a notch scrolls

// The wheel goes to the window under the pointer, whoever holds the capture.
void WheelTurned(const backend::WheelTurn& turn) {
    TheDesktop().pointer = turn.pos;
    Window* w = WindowAt(turn.pos);
    if (!w || !IsEnabledChain(w) || turn.notches == 0) return;
    // The sign turns round: 2 notches become -6 lines, and -2 become 6. The clamp keeps the
    // product within a SHORT, where the cast could otherwise flip its direction.
    const auto lines = static_cast<SHORT>(std::clamp(-turn.notches * kWheelLines, -0x7FFF, 0x7FFF));
    PostToQueue(w->queue, {w->handle, WM_MOUSEWHEEL, PointParam(ToWindow(w, turn.pos)),
                           MPFROM2SHORT(static_cast<USHORT>(lines), MouseKeyFlags()), static_cast<ULONG>(NowMs()), turn.pos});
}

void OutsideDragged(const backend::OutsideDrag& drag) {
    // A Leave event does not move the pointer, which stays at its last known place.
    if (drag.what != backend::OutsideDrag::What::Leave) TheDesktop().pointer = drag.pos;
    if (State().outsideDragHandler) {
        State().outsideDragHandler(drag);
    } else if (drag.what == backend::OutsideDrag::What::Over || drag.what == backend::OutsideDrag::What::Drop) {
        if (auto* backend = TheBackend()) backend->AnswerOutsideDrag(false, 0);
    }
}

// The desktop's own window manager changed a top-level window; the backend already did it.
void WindowChanged(const backend::WindowChange& change) {
    Desktop& d = TheDesktop();
    Window* w = Find(change.hwnd);
    // Only direct children of the desktop are handled; an event for a window already gone is
    // dropped.
    if (!w || w->parent != d.window.get()) return;
    switch (change.what) {
    case backend::WindowChange::What::Minimized:
        // A report of a state the window already has does nothing, so input is not released twice.
        if (!w->minimized) {
            w->minimized = true;
            ReleaseInputFrom(w);
        }
        break;
    case backend::WindowChange::What::Restored:
        if (w->minimized) {
            w->minimized = false;
            Invalidate(w, nullptr, true);
        }
        break;
    case backend::WindowChange::What::Moved:
        // As the layer's own move: WM_MOVE to the frame, nothing to repaint.
        SetWindowPosition(w, NULLHANDLE, change.rect.xLeft, change.rect.yBottom, 0, 0, SWP_MOVE);
        break;
    case backend::WindowChange::What::Activated:
        // ChangeFocus sets d.active before it calls the backend's ActivateWindow, so a report of
        // that same activation stops here.
        if (d.active != w->handle && IsShown(w)) WinSetActiveWindow(HWND_DESKTOP, w->handle);
        break;
    case backend::WindowChange::What::Deactivated:
        // No window of the layer takes over. The top-level window's lastFocus remains, so a later
        // Activate can return the focus to it.
        if (d.active == w->handle) ChangeFocus(NULLHANDLE, NULLHANDLE);
        break;
    case backend::WindowChange::What::CloseRequested:
        // Posted rather than carried out, so the window's procedure decides whether to close.
        PostToQueue(w->queue, {w->handle, WM_CLOSE, nullptr, nullptr, static_cast<ULONG>(NowMs()), d.pointer});
        break;
    }
}

}  // namespace

USHORT MouseKeyFlags() { return TheDesktop().shiftState; }

std::optional<POINTL> HeldButtonPressPos() {
    for (const ButtonState& b : State().buttons) {
        if (b.down) return b.downPos;
    }
    return std::nullopt;
}

void TranslateInput(const backend::InputEvent& event) {
    switch (event.kind) {
    case backend::InputEvent::Kind::PointerMove: PointerMoved(event.move.pos); break;
    case backend::InputEvent::Kind::Button: ButtonChanged(event.button); break;
    case backend::InputEvent::Kind::Key: KeyChanged(event.key); break;
    case backend::InputEvent::Kind::OutsideDrag: OutsideDragged(event.outside); break;
    case backend::InputEvent::Kind::Window: WindowChanged(event.window); break;
    case backend::InputEvent::Kind::Wheel: WheelTurned(event.wheel); break;
    }
}

int HeldButton() {
    LayerLock lock;
    for (std::size_t i = 0; i < State().buttons.size(); ++i) {
        if (State().buttons[i].down) return static_cast<int>(i) + 1;
    }
    return 0;
}

void ResetInputState() {
    // Resetting State() would drop the handler as well, so it is moved out first and put back
    // after.
    OutsideDragHandler keep = std::move(State().outsideDragHandler);
    State() = {};
    State().outsideDragHandler = std::move(keep);
}

void SetOutsideDragHandler(OutsideDragHandler handler) {
    LayerLock lock;
    State().outsideDragHandler = std::move(handler);
}

}  // namespace pm::win

namespace pm::backend {

// Takes no LayerLock, so the backend need not wait for a running window procedure. The two mutexes
// are held one after the other, never together, and the shared pointer keeps the queue alive in
// between.
void DeliverInput(const InputEvent& event) {
    std::shared_ptr<win::Queue> queue;
    {
        win::Desktop& d = win::TheDesktop();
        std::lock_guard lock(d.tableMutex);
        queue = d.inputQueue;
    }
    if (!queue) return;
    {
        std::lock_guard lock(queue->mutex);
        // Checked under the same mutex as the push, so alive is read and the event added as one
        // step.
        if (!queue->alive) return;
        queue->input.push_back(event);
    }
    // Called with the mutex released, so the woken thread does not block on it at once.
    queue->Wake();
}

}  // namespace pm::backend
