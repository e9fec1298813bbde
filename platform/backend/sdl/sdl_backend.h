// The `sdl` backend: every top-level window of the layer is a borderless SDL window at the same
// place on the screen; SDL's input becomes the layer's input; the UI thread sleeps in SDL's
// event wait.
//
// SDL video belongs to one thread: the backend is made, used and destroyed on the UI thread
// (the player's main thread). Wake() and NowMs() may be called from any thread.
#pragma once

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/backend.h"
#include "backend/sdl/key_translator.h"
#include "backend/sdl/x11_pointer_event.h"
#include "backend/sdl/pointer_shapes.h"
#include "backend/sdl/x11_event_wait.h"
#include "backend/sdl/x11_presenter.h"
#include "backend/sdl/xdnd.h"

namespace pm::backend::sdl {

class SdlBackend final : public Backend {
public:
    using Sink = std::function<void(const InputEvent&)>;

    // How framebuffers reach the screen: straight to X11 where the window is on X11 with a
    // 24-bit true-colour visual, else (or always, with SdlSurface) through SDL's window surface.
    enum class Presentation { Best, SdlSurface };

    // Starts SDL video; null (with the reason on stderr) when there is no display to open.
    // Input goes to `sink`, the layer's DeliverInput in the running program.
    static std::unique_ptr<SdlBackend> Create(Sink sink, Presentation presentation = Presentation::Best);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    const char* Name() const override { return "sdl"; }

    void CreateWindow(HWND hwnd, const RECTL& rect, WindowKind kind) override;
    void DestroyWindow(HWND hwnd) override;
    void SetWindowRect(HWND hwnd, const RECTL& rect) override;
    void ShowWindow(HWND hwnd, bool visible) override;
    void MinimizeWindow(HWND hwnd, bool minimized) override;
    void ActivateWindow(HWND hwnd) override;
    void Restack(const std::vector<HWND>& frontToBack) override;
    void SetWindowTitle(HWND hwnd, const std::string& utf8) override;
    void SetWindowIcon(HWND hwnd, const gpi::Surface& icon) override;
    void SetWindowOwner(HWND hwnd, HWND owner) override;
    void Present(HWND hwnd, const gpi::Surface& framebuffer, const std::vector<RECTL>& dirty) override;

    void Wait(std::optional<std::int64_t> untilMs) override;
    void Wake() override;
    std::int64_t NowMs() override;
    bool ClockIsStepped() const override { return false; }

    SIZEL ScreenSize() override;
    void SetPointerShape(LONG sysPointerId) override;
    void Alarm(ULONG style) override;
    std::string ClipboardText() override;
    void SetClipboardText(const std::string& utf8) override;
    void AnswerOutsideDrag(bool accept, USHORT operation) override;
    bool OfferDragOutside(POINTL pos, const std::vector<std::string>& uris) override;
    bool OfferAccepted() override;
    void EndOffer(bool drop) override;

    // The SDL window that shows `hwnd`, null for none, and whether it is presented straight to
    // X11 (tests look at them).
    SDL_Window* SdlWindowOf(HWND hwnd) const;
    bool PresentsStraightToX11(HWND hwnd) const;

private:
    struct DestroySdlWindow {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };
    using WindowPtr = std::unique_ptr<SDL_Window, DestroySdlWindow>;

    struct VideoSubsystem {
        ~VideoSubsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    };

    struct TopLevel {
        HWND hwnd = NULLHANDLE;
        WindowKind kind = WindowKind::Normal;
        WindowPtr window;
        std::unique_ptr<X11Presenter> x11;   // null: presented through SDL's window surface
        Uint32 id = 0;                     // SDL's window id
        unsigned long x11Window = 0;       // 0 when not on X11
        RECTL rect;                        // on the desktop, as the layer placed it
        bool visible = false;
        bool minimized = false;            // as the layer knows it
        enum class Echo { None, Minimized, Restored } echo = Echo::None;   // our request SDL will confirm
        SDL_Surface* surface = nullptr;    // the window surface last drawn into (SDL owns it)
        bool needsWholeFrame = true;       // the surface is new: copy the whole framebuffer
    };

    SdlBackend(Sink sink, Presentation presentation, std::unique_ptr<VideoSubsystem> video, WindowPtr waker,
               Uint32 wakeEventType);

    using Echo = TopLevel::Echo;

    TopLevel* Find(HWND hwnd);
    TopLevel* FindById(Uint32 windowId);
    void Deliver(const InputEvent& event);   // all but keys, which the translator sends
    void DeliverWindowChange(HWND hwnd, WindowChange::What what, const RECTL& rect = {});
    void ApplyMinimized(TopLevel& top);   // brings SDL's window to the layer's minimized state
    void PresentToSurface(TopLevel& top, const gpi::Surface& framebuffer, std::vector<SDL_Rect> rects);
    void Refresh(TopLevel& top);          // puts what was presented on the screen again
    static bool Showing(const TopLevel& top) { return top.visible && !top.minimized; }

    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void HandleMoved(TopLevel& top, int x, int y);
    // A pointer position SDL reports relative to the window, on the desktop: where the X event
    // behind it says, else from the window's place.
    POINTL DesktopPointerPos(const TopLevel& top, int x, int y);
    void HandleMotion(const SDL_MouseMotionEvent& motion);
    void HandleButton(const SDL_MouseButtonEvent& button);
    void HandleWheel(const SDL_MouseWheelEvent& wheel);
    void HandleDrop(const SDL_DropEvent& drop);
    void DrainEvents();   // handles every queued event, then ends the batch
    void EndOfBatch();

    Sink sink_;
    const Presentation presentation_;
    std::unique_ptr<VideoSubsystem> video_;
    // A hidden window that is never shown: SDL waits for events without polling only while
    // it has a window to wake, and the bell and the X11 wait need one to find the display.
    WindowPtr waker_;
    const Uint32 wakeEventType_;
    std::unique_ptr<X11EventWait> x11Wait_;   // null: the wait is SDL's, woken by an SDL event
    // Drags to and from other programs on X11; null elsewhere, where SDL's drop events serve.
    std::unique_ptr<Xdnd> xdnd_;
    std::atomic<bool> wakePending_{false};
    const std::chrono::steady_clock::time_point epoch_ = std::chrono::steady_clock::now();

    std::vector<TopLevel> windows_;
    std::vector<HWND> stack_;              // front to back, as last restacked
    HWND active_ = NULLHANDLE;             // the window the layer activated last
    bool programHasFocus_ = false;         // one of our windows holds the keyboard
    std::optional<X11PointerEvent> lastX11Pointer_;   // the X event behind the SDL event that follows
    HWND focusGained_ = NULLHANDLE;        // focus changes of the current batch of events
    HWND focusLost_ = NULLHANDLE;

    KeyTranslator keys_;
    std::vector<std::string> dropped_;     // files of a drop in progress
    PointerShapes pointers_;
    LONG pointerShape_ = 0;
};

}  // namespace pm::backend::sdl
