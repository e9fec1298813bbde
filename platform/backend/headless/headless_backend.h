// The backend without a display: framebuffers in memory, a desktop composed on request,
// input injected by tests, and a clock that moves only when a test steps it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>

#include "backend/backend.h"

namespace pm::backend {

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(SIZEL screen = {1024, 768});

    const char* Name() const override { return "headless"; }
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
    std::int64_t NowMs() override { return clock_.load(); }
    bool ClockIsStepped() const override { return true; }
    SIZEL ScreenSize() override { return screen_; }
    void SetPointerShape(LONG sysPointerId) override;
    void Alarm(ULONG style) override;
    std::string ClipboardText() override;
    void SetClipboardText(const std::string& utf8) override;
    void AnswerOutsideDrag(bool accept, USHORT operation) override;
    bool OfferDragOutside(POINTL pos, const std::vector<std::string>& uris) override;
    bool OfferAccepted() override;
    void EndOffer(bool drop) override;

    // The test side. Input goes to the window manager as a real backend's would.
    void SetClock(std::int64_t ms);   // never backwards
    gpi::Surface ComposeDesktop(ULONG desktopColor);   // visible windows over the colour, in z-order
    bool WindowPixels(HWND hwnd, gpi::Surface& out);   // what was last presented
    std::vector<ULONG> Alarms();
    void ClearAlarms();
    LONG PointerShape();
    HWND ActiveWindow();   // the window last activated through the backend
    // What a real desktop would have been told about a window; nothing for an unknown window.
    struct DesktopEntry {
        WindowKind kind = WindowKind::Normal;
        std::string title;
        gpi::Surface icon;
        HWND owner = NULLHANDLE;
    };
    std::optional<DesktopEntry> EntryOf(HWND hwnd);

    // Drags across the desktop's edge, as a program beside ours would see them. What our
    // windows answered to an outside drag (Over and Drop), in order:
    struct OutsideAnswer {
        bool accept = false;
        USHORT operation = 0;
    };
    std::vector<OutsideAnswer> OutsideAnswers();
    // A drag of ours carried out: the URIs offered last, where, whether that program (set by
    // the test) takes them, and what the user did there.
    struct Offer {
        std::vector<std::string> uris;
        POINTL pos{};
        bool active = false;    // offered now
        bool dropped = false;   // the last offer ended with a drop
    };
    Offer LastOffer();
    void SetOutsideAccepts(bool accepts);

private:
    struct ScreenWindow {
        RECTL rect;
        bool visible = false;
        bool minimized = false;
        gpi::Surface pixels;
        DesktopEntry entry;
    };

    const SIZEL screen_;
    std::atomic<std::int64_t> clock_{0};
    std::mutex mutex_;
    std::condition_variable wake_cv_;
    bool woken_ = false;
    std::map<HWND, ScreenWindow> windows_;
    std::vector<HWND> frontToBack_;
    std::vector<ULONG> alarms_;
    std::string clipboard_;
    LONG pointerShape_ = 0;
    HWND active_ = NULLHANDLE;
    std::vector<OutsideAnswer> outsideAnswers_;
    Offer offer_;
    bool outsideAccepts_ = true;
};

}  // namespace pm::backend
