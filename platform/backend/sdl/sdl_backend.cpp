#include "backend/sdl/sdl_backend.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "backend/sdl/desktop_bell.h"
#include "backend/sdl/geometry.h"
#include "backend/sdl/stacking.h"
#include "backend/sdl/transient_owner.h"
#include "backend/sdl/x11_connection_lost.h"
#include "backend/sdl/x11_window_of.h"
#include "pm/win.h"

namespace pm::backend::sdl {
namespace {

void SetHints() {
    // Where SDL's window surface serves, it goes through X's shared-memory images, not a GPU
    // texture: our windows change a few small rectangles at a time, and a software GL would
    // redraw all of them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Ctrl+C and SIGTERM end the program as usual instead of becoming an event nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Ordinary windows: let the desktop compositor show them as it shows any other.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The press that brings one of our windows to the front counts, as in other programs of the
    // desktop: a drag may start with it (SDL drops a press that comes with the focus).
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}

// SDL falls back to video drivers that show nothing when no display can be opened; to us that
// is no display, unless SDL_VIDEODRIVER asked for such a driver.
bool ShowsNothing(const char* driver) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
           (asked == nullptr || std::strcmp(asked, driver) != 0);
}

// 1 left, 2 right, 3 middle; 0 for the rest.
int LayerButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
    }
}

void Copy(const gpi::Surface& from, SDL_Surface* to, const SDL_Rect& r) {
    const auto* src = reinterpret_cast<const Uint8*>(from.pixels.data()) +
                      (static_cast<std::size_t>(r.y) * from.width + r.x) * 4;
    const int srcPitch = from.width * 4;
    auto* dst = static_cast<Uint8*>(to->pixels) + r.y * to->pitch + r.x * to->format->BytesPerPixel;
    if (to->format->format == SDL_PIXELFORMAT_RGB888 || to->format->format == SDL_PIXELFORMAT_ARGB8888) {
        for (int row = 0; row < r.h; ++row) std::memcpy(dst + row * to->pitch, src + row * srcPitch, r.w * 4u);
    } else {
        SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGB888, src, srcPitch, to->format->format, dst, to->pitch);
    }
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(Sink sink, Presentation presentation) {
    SetHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "sdl backend: no display: %s\n", SDL_GetError());
        return nullptr;
    }
    auto video = std::make_unique<VideoSubsystem>();
    if (ShowsNothing(SDL_GetCurrentVideoDriver())) {
        std::fprintf(stderr, "sdl backend: no display: only SDL's %s video driver could start\n",
                     SDL_GetCurrentVideoDriver());
        return nullptr;
    }
    WatchX11ConnectionLoss();
    WindowPtr waker(SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS));
    const Uint32 wakeEventType = SDL_RegisterEvents(1);
    if (!waker || wakeEventType == static_cast<Uint32>(-1)) {
        std::fprintf(stderr, "sdl backend: cannot set up the event wait: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_EventState(SDL_DROPTEXT, SDL_DISABLE);
    // The window system's own messages: X's pointer events tell where on the screen they were.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return std::unique_ptr<SdlBackend>(
        new SdlBackend(std::move(sink), presentation, std::move(video), std::move(waker), wakeEventType));
}

SdlBackend::SdlBackend(Sink sink, Presentation presentation, std::unique_ptr<VideoSubsystem> video, WindowPtr waker,
                       Uint32 wakeEventType)
    : sink_(std::move(sink)),
      presentation_(presentation),
      video_(std::move(video)),
      waker_(std::move(waker)),
      wakeEventType_(wakeEventType),
      x11Wait_(X11EventWait::For(waker_.get())),
      xdnd_(x11Wait_ ? Xdnd::For(
                           waker_.get(),
                           [this](const OutsideDrag& drag) {
                               InputEvent event;
                               event.kind = InputEvent::Kind::OutsideDrag;
                               event.outside = drag;
                               Deliver(event);
                           },
                           [this] { return ScreenSize().cy; })
                     : nullptr),
      keys_([this](const KeyChange& key) {
          InputEvent event;
          event.kind = InputEvent::Kind::Key;
          event.key = key;
          sink_(event);
      }) {}

void SdlBackend::Deliver(const InputEvent& event) {
    // A key press still waiting for its text goes first, so the layer sees input in order.
    keys_.Flush();
    sink_(event);
}

SdlBackend::~SdlBackend() {
    SDL_CaptureMouse(SDL_FALSE);
    windows_.clear();
    waker_.reset();
}

SdlBackend::TopLevel* SdlBackend::Find(HWND hwnd) {
    auto it = std::find_if(windows_.begin(), windows_.end(), [hwnd](const TopLevel& t) { return t.hwnd == hwnd; });
    return it == windows_.end() ? nullptr : &*it;
}

SdlBackend::TopLevel* SdlBackend::FindById(Uint32 windowId) {
    auto it = std::find_if(windows_.begin(), windows_.end(), [windowId](const TopLevel& t) { return t.id == windowId; });
    return it == windows_.end() ? nullptr : &*it;
}

SDL_Window* SdlBackend::SdlWindowOf(HWND hwnd) const {
    auto it = std::find_if(windows_.begin(), windows_.end(), [hwnd](const TopLevel& t) { return t.hwnd == hwnd; });
    return it == windows_.end() ? nullptr : it->window.get();
}

bool SdlBackend::PresentsStraightToX11(HWND hwnd) const {
    auto it = std::find_if(windows_.begin(), windows_.end(), [hwnd](const TopLevel& t) { return t.hwnd == hwnd; });
    return it != windows_.end() && it->x11 != nullptr;
}

// ---------------------------------------------------------------------------------------
// Windows.

void SdlBackend::CreateWindow(HWND hwnd, const RECTL& rect, WindowKind kind) {
    if (Find(hwnd)) return;
    const SDL_Rect r = ScreenRectOf(rect, ScreenSize().cy);
    // A popup is an X11 override-redirect window: the desktop's window manager neither frames
    // nor focuses it, so the program's own window keeps the keyboard and its active look.
    const Uint32 kindFlags = kind == WindowKind::Popup ? SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR : 0;
    // SDL refuses windows of no size; a 1x1 window stands in until the layer sizes it.
    WindowPtr window(SDL_CreateWindow(program_invocation_short_name, r.x, r.y, std::max(r.w, 1), std::max(r.h, 1),
                                      SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | kindFlags));
    if (!window) {
        std::fprintf(stderr, "sdl backend: cannot create a window: %s\n", SDL_GetError());
        return;
    }
    TopLevel top;
    top.hwnd = hwnd;
    top.kind = kind;
    top.id = SDL_GetWindowID(window.get());
    top.x11Window = X11WindowOf(window.get());
    if (presentation_ == Presentation::Best) top.x11 = X11Presenter::For(window.get());
    if (xdnd_) xdnd_->TakeDropsFor(window.get());
    top.window = std::move(window);
    top.rect = rect;
    windows_.push_back(std::move(top));
}

void SdlBackend::DestroyWindow(HWND hwnd) {
    std::erase_if(windows_, [hwnd](const TopLevel& t) { return t.hwnd == hwnd; });
    std::erase(stack_, hwnd);
    if (active_ == hwnd) active_ = NULLHANDLE;
}

void SdlBackend::SetWindowRect(HWND hwnd, const RECTL& rect) {
    TopLevel* top = Find(hwnd);
    if (!top) return;
    const SDL_Rect was = ScreenRectOf(top->rect, ScreenSize().cy);
    const SDL_Rect now = ScreenRectOf(rect, ScreenSize().cy);
    top->rect = rect;
    if (now.w != was.w || now.h != was.h) {
        SDL_SetWindowSize(top->window.get(), std::max(now.w, 1), std::max(now.h, 1));
        top->needsWholeFrame = true;
    }
    if (now.x != was.x || now.y != was.y) SDL_SetWindowPosition(top->window.get(), now.x, now.y);
}

void SdlBackend::ShowWindow(HWND hwnd, bool visible) {
    TopLevel* top = Find(hwnd);
    if (!top || top->visible == visible) return;
    top->visible = visible;
    if (!visible) {
        SDL_HideWindow(top->window.get());
        return;
    }
    SDL_ShowWindow(top->window.get());
    if (top->minimized) {
        ApplyMinimized(*top);
    } else {
        Refresh(*top);
    }
}

void SdlBackend::Refresh(TopLevel& top) {
    if (top.x11) {
        top.x11->Refresh();
    } else if (top.surface) {
        SDL_UpdateWindowSurface(top.window.get());
    }
}

void SdlBackend::MinimizeWindow(HWND hwnd, bool minimized) {
    TopLevel* top = Find(hwnd);
    if (!top || top->minimized == minimized) return;
    top->minimized = minimized;
    if (top->visible) ApplyMinimized(*top);
}

void SdlBackend::ApplyMinimized(TopLevel& top) {
    // SDL knows a window is minimized only once the desktop has said so; until then it takes a
    // restore for a no-op. The answer to our own request comes back as an event (the echo),
    // which applies the layer's wish again if it changed meanwhile.
    SDL_Window* window = top.window.get();
    const bool sdlMinimized = (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
    if (top.minimized && !sdlMinimized) {
        top.echo = Echo::Minimized;
        SDL_MinimizeWindow(window);
    } else if (!top.minimized && sdlMinimized) {
        top.echo = Echo::Restored;
        SDL_RestoreWindow(window);
    }
}

void SdlBackend::ActivateWindow(HWND hwnd) {
    TopLevel* top = Find(hwnd);
    // The keyboard stays where it is: a popup is worked through the window that opened it.
    if (top && top->kind == WindowKind::Popup) return;
    active_ = hwnd;
    if (!top || !top->visible || top->minimized) return;
    SDL_RaiseWindow(top->window.get());
    SDL_SetWindowInputFocus(top->window.get());
}

void SdlBackend::Restack(const std::vector<HWND>& frontToBack) {
    std::vector<HWND> wanted;
    for (HWND h : frontToBack) {
        if (Find(h)) wanted.push_back(h);
    }
    for (HWND h : WindowsToRaise(stack_, wanted)) SDL_RaiseWindow(Find(h)->window.get());
    stack_ = std::move(wanted);
}

void SdlBackend::SetWindowTitle(HWND hwnd, const std::string& utf8) {
    // A window without a text goes by the program's name in the desktop's lists.
    if (TopLevel* top = Find(hwnd)) SDL_SetWindowTitle(top->window.get(), utf8.empty() ? program_invocation_short_name : utf8.c_str());
}

void SdlBackend::SetWindowIcon(HWND hwnd, const gpi::Surface& icon) {
    TopLevel* top = Find(hwnd);
    if (!top || icon.width <= 0 || icon.height <= 0) return;
    std::vector<Uint32> argb(icon.pixels.size());
    std::transform(icon.pixels.begin(), icon.pixels.end(), argb.begin(), [](std::uint32_t rgb) { return rgb | 0xFF000000u; });
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), icon.width, icon.height, 32, icon.width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    // SDL hands a copy to the desktop at once.
    SDL_SetWindowIcon(top->window.get(), surface);
    SDL_FreeSurface(surface);
}

void SdlBackend::SetWindowOwner(HWND hwnd, HWND owner) {
    TopLevel* top = Find(hwnd);
    if (!top || top->kind == WindowKind::Popup) return;
    const TopLevel* over = owner == hwnd ? nullptr : Find(owner);
    SetTransientOwner(top->window.get(), over ? over->window.get() : nullptr);
}

void SdlBackend::Present(HWND hwnd, const gpi::Surface& framebuffer, const std::vector<RECTL>& dirty) {
    TopLevel* top = Find(hwnd);
    if (!top) return;
    std::vector<SDL_Rect> rects;
    for (const RECTL& d : dirty) {
        if (auto r = SurfaceRectOf(d, framebuffer.width, framebuffer.height)) rects.push_back(*r);
    }
    if (top->x11) {
        top->x11->Update(framebuffer, rects, Showing(*top));
    } else {
        PresentToSurface(*top, framebuffer, std::move(rects));
    }
}

void SdlBackend::PresentToSurface(TopLevel& top, const gpi::Surface& framebuffer, std::vector<SDL_Rect> rects) {
    SDL_Surface* surface = SDL_GetWindowSurface(top.window.get());
    if (!surface) return;
    if (surface != top.surface) top.needsWholeFrame = true;
    top.surface = surface;
    if (top.needsWholeFrame) {
        rects = {{0, 0, framebuffer.width, framebuffer.height}};
        top.needsWholeFrame = false;
    }
    // While a resize is on its way the surface may be smaller than the framebuffer.
    const SDL_Rect bounds{0, 0, surface->w, surface->h};
    std::erase_if(rects, [&](SDL_Rect& r) { return !SDL_IntersectRect(&r, &bounds, &r); });
    if (rects.empty()) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    for (const SDL_Rect& r : rects) Copy(framebuffer, surface, r);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    // A hidden window shows the surface when it is mapped again.
    if (Showing(top)) SDL_UpdateWindowSurfaceRects(top.window.get(), rects.data(), static_cast<int>(rects.size()));
}

// ---------------------------------------------------------------------------------------
// The loop.

void SdlBackend::Wait(std::optional<std::int64_t> untilMs) {
    int timeout = -1;
    if (untilMs) timeout = static_cast<int>(std::clamp<std::int64_t>(*untilMs - NowMs(), 0, INT_MAX));
    if (x11Wait_) {
        // A drop of ours that waits for another program's answer ends on time even if none comes.
        const std::optional<int> dragDue = xdnd_ ? xdnd_->DueInMs() : std::nullopt;
        if (dragDue && (timeout < 0 || *dragDue < timeout)) timeout = *dragDue;
        // Events SDL queued itself (a resize it made, say) need no wait.
        const bool queued = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0 ||
                            (xdnd_ && xdnd_->HasEvents());
        const X11EventWait::Result result = x11Wait_->Wait(queued ? 0 : timeout, xdnd_ ? xdnd_->Fd() : -1);
        if (result.woken) wakePending_ = false;
        if (queued || result.input) DrainEvents();
        if (xdnd_) xdnd_->Pump();
        return;
    }
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, timeout)) return;
    Handle(event);
    DrainEvents();
}

void SdlBackend::DrainEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    EndOfBatch();
}

void SdlBackend::Wake() {
    // One wake in flight is enough: the wait that takes it returns and the caller looks at
    // everything that came before.
    if (wakePending_.exchange(true)) return;
    if (x11Wait_) {
        x11Wait_->Wake();
        return;
    }
    SDL_Event event{};
    event.type = wakeEventType_;
    if (SDL_PushEvent(&event) != 1) wakePending_ = false;
}

std::int64_t SdlBackend::NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - epoch_).count();
}

void SdlBackend::Handle(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT) {
        keys_.Feed(event);
        return;
    }
    if (event.type == wakeEventType_) {
        wakePending_ = false;
        return;
    }
    switch (event.type) {
    case SDL_SYSWMEVENT: lastX11Pointer_ = X11PointerEventOf(*event.syswm.msg); break;
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
    case SDL_MOUSEMOTION: HandleMotion(event.motion); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: HandleButton(event.button); break;
    case SDL_MOUSEWHEEL: HandleWheel(event.wheel); break;
    case SDL_DROPBEGIN:
    case SDL_DROPFILE:
    case SDL_DROPCOMPLETE: HandleDrop(event.drop); break;
    default: break;
    }
}

void SdlBackend::EndOfBatch() {
    keys_.Flush();
    // Focus moving between two of our windows is the layer's own business; only focus coming
    // from or going to another program is news to it.
    if (focusGained_ && !programHasFocus_) {
        programHasFocus_ = true;
        const TopLevel* gained = Find(focusGained_);
        if (focusGained_ != active_ && gained && gained->kind != WindowKind::Popup) {
            active_ = focusGained_;
            DeliverWindowChange(focusGained_, WindowChange::What::Activated);
        }
    } else if (focusLost_ && !focusGained_ && programHasFocus_) {
        programHasFocus_ = false;
        active_ = NULLHANDLE;   // the layer deactivates; coming back is news again
        DeliverWindowChange(focusLost_, WindowChange::What::Deactivated);
    }
    focusGained_ = focusLost_ = NULLHANDLE;
}

void SdlBackend::DeliverWindowChange(HWND hwnd, WindowChange::What what, const RECTL& rect) {
    InputEvent event;
    event.kind = InputEvent::Kind::Window;
    event.window = {hwnd, what, rect};
    Deliver(event);
}

void SdlBackend::HandleMoved(TopLevel& top, int x, int y) {
    const LONG screenHeight = ScreenSize().cy;
    const SDL_Rect wanted = ScreenRectOf(top.rect, screenHeight);
    // SDL reports the layer's own moves only where the window ended up (it waits for the X
    // server to carry out each move, and a newer report replaces one still queued), so a report
    // of the place the layer asked for last is no news, and any other is the desktop's.
    if (x == wanted.x && y == wanted.y) return;
    // The desktop moved it. Taken as the layer's rectangle at once, so that the layer setting
    // it in answer does not move the window again, and an echo of it is no news either.
    top.rect = DesktopRectAt(x, y, {wanted.w, wanted.h}, screenHeight);
    DeliverWindowChange(top.hwnd, WindowChange::What::Moved, top.rect);
}

void SdlBackend::HandleWindowEvent(const SDL_WindowEvent& e) {
    TopLevel* top = FindById(e.windowID);
    if (!top) return;
    switch (e.event) {
    case SDL_WINDOWEVENT_EXPOSED: Refresh(*top); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: top->needsWholeFrame = true; break;
    case SDL_WINDOWEVENT_MOVED: HandleMoved(*top, e.data1, e.data2); break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_RESTORED: {
        const bool minimized = e.event == SDL_WINDOWEVENT_MINIMIZED;
        if (top->echo == (minimized ? Echo::Minimized : Echo::Restored)) {
            top->echo = Echo::None;
            if (top->visible) ApplyMinimized(*top);
        } else if (top->minimized != minimized) {
            top->minimized = minimized;
            DeliverWindowChange(top->hwnd, minimized ? WindowChange::What::Minimized : WindowChange::What::Restored);
        }
        break;
    }
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focusGained_ = top->hwnd;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST: focusLost_ = top->hwnd; break;
    case SDL_WINDOWEVENT_CLOSE: DeliverWindowChange(top->hwnd, WindowChange::What::CloseRequested); break;
    default: break;
    }
}

POINTL SdlBackend::DesktopPointerPos(const TopLevel& top, int x, int y) {
    if (lastX11Pointer_ && top.x11Window != 0 && lastX11Pointer_->x11Window == top.x11Window) {
        return DesktopPointOfScreen(lastX11Pointer_->screenX, lastX11Pointer_->screenY, ScreenSize().cy);
    }
    return DesktopPointOf(top.rect, x, y);
}

void SdlBackend::HandleMotion(const SDL_MouseMotionEvent& motion) {
    const TopLevel* top = FindById(motion.windowID);
    if (!top) return;
    InputEvent event;
    event.kind = InputEvent::Kind::PointerMove;
    event.move.pos = DesktopPointerPos(*top, motion.x, motion.y);
    Deliver(event);
}

void SdlBackend::HandleButton(const SDL_MouseButtonEvent& button) {
    const TopLevel* top = FindById(button.windowID);
    const int layerButton = LayerButtonOf(button.button);
    if (!top || layerButton == 0) return;
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    // Keep the pointer while a button is held, so a drag may leave the window and still end
    // where it was released.
    if (down) {
        SDL_CaptureMouse(SDL_TRUE);
    } else if (SDL_GetMouseState(nullptr, nullptr) == 0) {
        SDL_CaptureMouse(SDL_FALSE);
    }
    InputEvent event;
    event.kind = InputEvent::Kind::Button;
    event.button.pos = DesktopPointerPos(*top, button.x, button.y);
    event.button.button = layerButton;
    event.button.down = down;
    Deliver(event);
}

void SdlBackend::HandleWheel(const SDL_MouseWheelEvent& wheel) {
    const TopLevel* top = FindById(wheel.windowID);
    if (!top || wheel.y == 0) return;
    InputEvent event;
    event.kind = InputEvent::Kind::Wheel;
    event.wheel.pos = DesktopPointerPos(*top, wheel.mouseX, wheel.mouseY);
    event.wheel.notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    Deliver(event);
}

void SdlBackend::HandleDrop(const SDL_DropEvent& drop) {
    if (drop.type == SDL_DROPBEGIN) {
        dropped_.clear();
        return;
    }
    if (drop.type == SDL_DROPFILE) {
        if (drop.file) {
            std::string path(drop.file);
            SDL_free(drop.file);
            if (path.starts_with('/')) dropped_.push_back(std::move(path));
        }
        return;
    }
    if (dropped_.empty()) return;
    // SDL tells no drop position; the pointer is where the files were let go.
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    for (OutsideDrag& step : DropAtOnce(DesktopPointOfScreen(x, y, ScreenSize().cy), dropped_)) {
        InputEvent event;
        event.kind = InputEvent::Kind::OutsideDrag;
        event.outside = std::move(step);
        Deliver(event);
    }
    dropped_.clear();
}

// ---------------------------------------------------------------------------------------
// The rest of the desktop.

SIZEL SdlBackend::ScreenSize() {
    // The union of all displays: X puts them side by side on one root window.
    SDL_Rect all{0, 0, 0, 0};
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0) SDL_UnionRect(&all, &bounds, &all);
    }
    return {all.x + all.w, all.y + all.h};
}

void SdlBackend::SetPointerShape(LONG sysPointerId) {
    if (sysPointerId == pointerShape_) return;
    if (SDL_Cursor* cursor = pointers_.For(sysPointerId)) {
        SDL_SetCursor(cursor);
        pointerShape_ = sysPointerId;
    }
}

void SdlBackend::Alarm(ULONG style) {
    const int percent = style == WA_ERROR ? 100 : style == WA_WARNING ? 50 : 0;
    RingDesktopBell(waker_.get(), percent);
}

std::string SdlBackend::ClipboardText() {
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    std::string copy(text);
    SDL_free(text);
    return copy;
}

void SdlBackend::SetClipboardText(const std::string& utf8) { SDL_SetClipboardText(utf8.c_str()); }

// ---------------------------------------------------------------------------------------
// Drags across the program's edge (X11 only; SDL's drop events need no answer).

void SdlBackend::AnswerOutsideDrag(bool accept, USHORT operation) {
    if (xdnd_) xdnd_->AnswerOutsideDrag(accept, operation);
}

bool SdlBackend::OfferDragOutside(POINTL pos, const std::vector<std::string>& uris) {
    if (!xdnd_) return false;
    xdnd_->OfferDragOutside(pos, uris);
    return true;
}

bool SdlBackend::OfferAccepted() { return xdnd_ && xdnd_->OfferAccepted(); }

void SdlBackend::EndOffer(bool drop) {
    if (xdnd_) xdnd_->EndOffer(drop);
}

}  // namespace pm::backend::sdl
