// The test harness of pm/testing.h on top of the headless backend.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "backend/headless/headless_backend.h"
#include "gpi/png.h"
#include "pm/testing.h"
#include "window/layer_lock.h"
#include "window/manager.h"

namespace pm::testing {
namespace {

// Caps both the messages handled by one RunUntilIdle and the clock steps of one Advance, so a
// program that keeps making work for itself ends as Runaway and does not hang the test.
constexpr int kRunawayLimit = 100000;
constexpr int kDragSteps = 4;

backend::InputEvent MoveEvent(LONG x, LONG y) {
    backend::InputEvent e;
    e.kind = backend::InputEvent::Kind::PointerMove;
    e.move.pos = {x, y};
    return e;
}

backend::InputEvent ButtonEvent(LONG x, LONG y, int button, bool down) {
    backend::InputEvent e;
    e.kind = backend::InputEvent::Kind::Button;
    e.button = {{x, y}, button, down};
    return e;
}

backend::InputEvent KeyEvent(bool down, bool repeat, USHORT vkey, std::uint32_t chr, USHORT kc) {
    backend::InputEvent e;
    e.kind = backend::InputEvent::Kind::Key;
    e.key.down = down;
    e.key.repeat = repeat;
    e.key.vkey = vkey;
    e.key.chr = chr;
    // `kc` packs the held modifiers as bits; the event carries each one separately.
    e.key.shift = kc & KC_SHIFT;
    e.key.ctrl = kc & KC_CTRL;
    e.key.alt = kc & KC_ALT;
    return e;
}

// Code points of a UTF-8 text; a byte that does not start a valid sequence stands for itself.
std::vector<std::uint32_t> CodePoints(std::string_view text) {
    std::vector<std::uint32_t> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        const unsigned char b = byte(i);
        // The lead byte tells how many continuation bytes follow. ASCII gives 0 and takes the same
        // path as an invalid byte below: it stands for itself.
        const std::size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        // The last continuation byte must still lie inside the text, so a sequence cut off at the
        // end is invalid and is not read past.
        bool valid = extra > 0 && i + extra < text.size();
        // The mask keeps the payload bits of the lead byte. For the bytes C3 A9, `extra` is 1 and
        // the mask 0x1F, which leaves 3; the next byte makes it (3 << 6) | 0x29 = 0xE9.
        std::uint32_t cp = b & (0x3F >> extra);
        for (std::size_t k = 1; valid && k <= extra; ++k) {
            valid = (byte(i + k) & 0xC0) == 0x80;
            cp = (cp << 6) | (byte(i + k) & 0x3F);
        }
        out.push_back(valid ? cp : b);
        // After an invalid sequence only one byte is skipped, so decoding can pick up again at the
        // very next byte.
        i += valid ? extra + 1 : 1;
    }
    return out;
}

}  // namespace

struct Desktop::Impl {
    DesktopOptions options;
    backend::HeadlessBackend* screen = nullptr;   // owned by the window manager
    HAB hab = NULLHANDLE;
    HMQ hmq = NULLHANDLE;

    void Deliver(const backend::InputEvent& e) const { backend::DeliverInput(e); }
};

Desktop::Desktop(DesktopOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = options;
    auto screen = std::make_unique<backend::HeadlessBackend>(SIZEL{options.width, options.height});
    // The plain pointer is taken before Install receives ownership; the harness uses it later to
    // set the clock and read pixels.
    impl_->screen = screen.get();
    backend::Install(std::move(screen));
    impl_->hab = WinInitialize(0);
    // When the UI runs on another thread this one gets no queue, and the null `hmq` tells the
    // destructor to skip it.
    if (options.uiOnThisThread) impl_->hmq = WinCreateMsgQueue(impl_->hab, 0);
}

Desktop::~Desktop() {
    // The queue was made from `hab`, so it goes before `hab` is terminated.
    if (impl_->hmq) WinDestroyMsgQueue(impl_->hmq);
    WinTerminate(impl_->hab);
}

HAB Desktop::Hab() const { return impl_->hab; }

void Desktop::MoveTo(LONG x, LONG y) { impl_->Deliver(MoveEvent(x, y)); }

void Desktop::Press(LONG x, LONG y, int button) {
    // The pointer arrives first, as with a real mouse, so the window sees a move before the button
    // event.
    MoveTo(x, y);
    impl_->Deliver(ButtonEvent(x, y, button, true));
}

void Desktop::Release(LONG x, LONG y, int button) {
    MoveTo(x, y);
    impl_->Deliver(ButtonEvent(x, y, button, false));
}

void Desktop::Click(LONG x, LONG y, int button) {
    Press(x, y, button);
    Release(x, y, button);
}

// The clock is not advanced here between the two clicks.
void Desktop::DoubleClick(LONG x, LONG y, int button) {
    Click(x, y, button);
    Click(x, y, button);
}

void Desktop::Drag(POINTL from, POINTL to, int button) {
    Press(from.x, from.y, button);
    for (int step = 1; step <= kDragSteps; ++step) {
        // Multiplying before dividing keeps the integer steps even and makes the last one land
        // exactly on `to`: a drag from 0 to 10 visits 2, 5, 7 and 10.
        MoveTo(from.x + (to.x - from.x) * step / kDragSteps, from.y + (to.y - from.y) * step / kDragSteps);
    }
    Release(to.x, to.y, button);
}

void Desktop::KeyDown(USHORT vkey, std::uint32_t chr, USHORT kc, bool repeat) {
    impl_->Deliver(KeyEvent(true, repeat, vkey, chr, kc));
}

void Desktop::KeyUp(USHORT vkey, std::uint32_t chr, USHORT kc) { impl_->Deliver(KeyEvent(false, false, vkey, chr, kc)); }

void Desktop::Key(USHORT vkey, std::uint32_t chr, USHORT kc) {
    KeyDown(vkey, chr, kc);
    KeyUp(vkey, chr, kc);
}

void Desktop::Type(std::string_view utf8) {
    // A space is sent with its virtual key as well as its character; other characters carry no
    // virtual key.
    for (std::uint32_t cp : CodePoints(utf8)) Key(cp == ' ' ? VK_SPACE : 0, cp);
}

void Desktop::Wheel(LONG x, LONG y, int notches) {
    backend::InputEvent e;
    e.kind = backend::InputEvent::Kind::Wheel;
    e.wheel = {{x, y}, notches};
    impl_->Deliver(e);
}

void Desktop::DropFiles(LONG x, LONG y, const std::vector<std::string>& paths) {
    // One drop becomes a series of drag steps, delivered in the order DropAtOnce returns them.
    for (backend::OutsideDrag& step : backend::DropAtOnce({x, y}, paths)) {
        backend::InputEvent e;
        e.kind = backend::InputEvent::Kind::OutsideDrag;
        e.outside = std::move(step);
        impl_->Deliver(e);
    }
}

// With the UI on another thread this only waits, for at most guardMs of real time. Otherwise it
// pumps the messages itself until the queue has none left.
RunResult Desktop::RunUntilIdle() {
    if (!impl_->options.uiOnThisThread) {
        return win::WaitUntilInputIdle(std::chrono::milliseconds(impl_->options.guardMs)) ? RunResult::Idle
                                                                                           : RunResult::Timeout;
    }
    for (int i = 0; i < kRunawayLimit; ++i) {
        QMSG qmsg;
        if (!WinPeekMsg(impl_->hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE)) return RunResult::Idle;
        // WM_QUIT has already been taken off the queue and is not dispatched, so a later call
        // carries on with whatever follows it.
        if (qmsg.msg == WM_QUIT) return RunResult::Quit;
        WinDispatchMsg(impl_->hab, &qmsg);
    }
    return RunResult::Runaway;
}

// Moves the clock from one timer to the next, letting the program settle at each stop, so timers
// fire at their own times and not all at the end. With a 30 ms timer, advancing 100 from 0 stops
// at 30, 60, 90 and then 100. Any result other than Idle ends the advance early.
RunResult Desktop::Advance(std::int64_t ms) {
    const std::int64_t target = Now() + ms;
    for (int i = 0; i < kRunawayLimit; ++i) {
        if (RunResult r = RunUntilIdle(); r != RunResult::Idle) return r;
        std::optional<std::int64_t> next;
        {
            // Released before the clock moves, so that a UI thread needing the lock can run.
            win::LayerLock lock;
            next = win::NextTimerDueAnywhere();
        }
        // A timer still due after the program went idle would hold the clock in place, so that
        // case jumps straight to the target too.
        const bool last = !next || *next >= target || *next <= Now();
        impl_->screen->SetClock(last ? target : *next);
        // A thread waiting for its next timer must look at the clock again after the jump.
        win::WakeAllQueues();
        if (last) return RunUntilIdle();
    }
    return RunResult::Runaway;
}

std::int64_t Desktop::Now() const { return impl_->screen->NowMs(); }

ULONG Desktop::DesktopPixel(LONG x, LONG y) const {
    const gpi::Surface desktop = impl_->screen->ComposeDesktop(static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_BACKGROUND, 0)));
    // A point outside the desktop gives 0, which cannot be told from a black pixel.
    return desktop.Contains(x, y) ? desktop.At(x, y) : 0;
}

// Pixels are kept per top-level window, so a child's coordinates are shifted first: (3,4) in a
// child at (10,20) reads (13,24). Points outside the pixels and unknown windows give 0.
ULONG Desktop::WindowPixel(HWND hwnd, LONG x, LONG y) const {
    HWND top = hwnd;
    POINTL p{x, y};
    {
        win::LayerLock lock;
        win::Window* w = win::Find(hwnd);
        win::Window* topLevel = w ? win::TopLevelOf(w) : nullptr;
        if (!topLevel) return 0;
        const POINTL origin = win::OriginInTopLevel(w);
        p = {x + origin.x, y + origin.y};
        top = topLevel->handle;
    }
    gpi::Surface pixels;
    if (!impl_->screen->WindowPixels(top, pixels) || !pixels.Contains(p.x, p.y)) return 0;
    return pixels.At(p.x, p.y);
}

bool Desktop::CaptureDesktop(const std::string& pngPath) const {
    return gpi::WritePng(pngPath, impl_->screen->ComposeDesktop(
                                      static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_BACKGROUND, 0))));
}

// The picture shows the whole top-level window, even when `hwnd` is a child in it.
bool Desktop::CaptureWindow(HWND hwnd, const std::string& pngPath) const {
    HWND top = NULLHANDLE;
    {
        win::LayerLock lock;
        win::Window* w = win::Find(hwnd);
        win::Window* topLevel = w ? win::TopLevelOf(w) : nullptr;
        if (!topLevel) return false;
        top = topLevel->handle;
    }
    gpi::Surface pixels;
    return impl_->screen->WindowPixels(top, pixels) && gpi::WritePng(pngPath, pixels);
}

std::vector<ULONG> Desktop::Alarms() const { return impl_->screen->Alarms(); }
void Desktop::ClearAlarms() { impl_->screen->ClearAlarms(); }
LONG Desktop::PointerShape() const { return impl_->screen->PointerShape(); }
std::string Desktop::Clipboard() const { return impl_->screen->ClipboardText(); }
void Desktop::SetClipboard(const std::string& utf8) { impl_->screen->SetClipboardText(utf8); }

// std::thread has no join with a time limit, so `finished` and its condition variable give Join
// something it can wait on.
struct UiThread::Impl {
    std::mutex mutex;
    std::condition_variable finished_cv;
    bool finished = false;
    std::thread thread;
};

UiThread::UiThread(std::function<void()> body) : impl_(std::make_unique<Impl>()) {
    // The thread holds a plain pointer to Impl, which stays valid because the destructor joins
    // before Impl is freed.
    impl_->thread = std::thread([impl = impl_.get(), body = std::move(body)] {
        body();
        {
            // Setting the flag under the mutex keeps the notification from falling between Join's
            // check and its wait.
            std::lock_guard lock(impl->mutex);
            impl->finished = true;
        }
        impl->finished_cv.notify_all();
    });
}

UiThread::~UiThread() {
    // Waits without a limit, so a body that does not return blocks here even after Join has timed
    // out.
    if (impl_->thread.joinable()) impl_->thread.join();
}

bool UiThread::Join(int guardMs) {
    std::unique_lock lock(impl_->mutex);
    // The condition also covers a body that finished before Join was called. On a timeout the
    // thread keeps running and Join may be called again.
    if (!impl_->finished_cv.wait_for(lock, std::chrono::milliseconds(guardMs), [this] { return impl_->finished; })) {
        return false;
    }
    lock.unlock();
    // The check lets a repeated Join succeed after the thread has already been joined.
    if (impl_->thread.joinable()) impl_->thread.join();
    return true;
}

}  // namespace pm::testing
