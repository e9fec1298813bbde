/*
 * Keeps a desktop in memory: the window manager's calls change records keyed by window handle, and
 * tests read them back as copies or as one composed picture. One mutex guards this state, and
 * since it is not recursive, a method holding it must not call another that locks. The clock is
 * atomic and the screen size constant, so both are read without the lock. Calls that change a
 * window not created here, or already destroyed, are mostly ignored. A waiting loop is released
 * through a flag and a condition variable.
 */
#include "backend/headless/headless_backend.h"

#include <algorithm>

namespace pm::backend {
namespace {

// The constant exists for its initialiser, which registers the factory during static
// initialisation, before a backend can be chosen by name.
const bool registered = RegisterBackend("headless", [] { return std::make_unique<HeadlessBackend>(); });

}  // namespace

HeadlessBackend::HeadlessBackend(SIZEL screen) : screen_(screen) {}

// Indexing the map makes the record, hidden and not minimized by default. Right and top edges are
// exclusive, so a rectangle from (10, 20) to (110, 70) gets 100 by 50 pixels.
void HeadlessBackend::CreateWindow(HWND hwnd, const RECTL& rect, WindowKind kind) {
    std::lock_guard lock(mutex_);
    ScreenWindow& w = windows_[hwnd];
    w.rect = rect;
    w.entry.kind = kind;
    w.pixels.Resize(rect.xRight - rect.xLeft, rect.yTop - rect.yBottom);
}

void HeadlessBackend::DestroyWindow(HWND hwnd) {
    std::lock_guard lock(mutex_);
    windows_.erase(hwnd);
    std::erase(frontToBack_, hwnd);
}

void HeadlessBackend::SetWindowRect(HWND hwnd, const RECTL& rect) {
    std::lock_guard lock(mutex_);
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) return;
    it->second.rect = rect;
    const int width = rect.xRight - rect.xLeft, height = rect.yTop - rect.yBottom;
    // A move without a change of size keeps the pixels last presented, as no new Present need
    // follow it.
    if (it->second.pixels.width != width || it->second.pixels.height != height) it->second.pixels.Resize(width, height);
}

void HeadlessBackend::ShowWindow(HWND hwnd, bool visible) {
    std::lock_guard lock(mutex_);
    if (auto it = windows_.find(hwnd); it != windows_.end()) it->second.visible = visible;
}

void HeadlessBackend::MinimizeWindow(HWND hwnd, bool minimized) {
    std::lock_guard lock(mutex_);
    if (auto it = windows_.find(hwnd); it != windows_.end()) it->second.minimized = minimized;
}

void HeadlessBackend::ActivateWindow(HWND hwnd) {
    std::lock_guard lock(mutex_);
    active_ = hwnd;
}

void HeadlessBackend::Restack(const std::vector<HWND>& frontToBack) {
    std::lock_guard lock(mutex_);
    frontToBack_ = frontToBack;
}

void HeadlessBackend::SetWindowTitle(HWND hwnd, const std::string& utf8) {
    std::lock_guard lock(mutex_);
    if (auto it = windows_.find(hwnd); it != windows_.end()) it->second.entry.title = utf8;
}

void HeadlessBackend::SetWindowIcon(HWND hwnd, const gpi::Surface& icon) {
    std::lock_guard lock(mutex_);
    if (auto it = windows_.find(hwnd); it != windows_.end()) it->second.entry.icon = icon;
}

void HeadlessBackend::SetWindowOwner(HWND hwnd, HWND owner) {
    std::lock_guard lock(mutex_);
    if (auto it = windows_.find(hwnd); it != windows_.end()) it->second.entry.owner = owner;
}

// Copies just the dirty rectangles; the rest keeps what earlier calls left there.
void HeadlessBackend::Present(HWND hwnd, const gpi::Surface& framebuffer, const std::vector<RECTL>& dirty) {
    std::lock_guard lock(mutex_);
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) return;
    gpi::Surface& shown = it->second.pixels;
    if (shown.width != framebuffer.width || shown.height != framebuffer.height) {
        shown.Resize(framebuffer.width, framebuffer.height);
    }
    for (const RECTL& r : dirty) {
        // Clipped to the framebuffer: at a width of 100, a dirty span from -5 to 120 copies
        // columns 0 to 99.
        const LONG top = std::min<LONG>(r.yTop, framebuffer.height), right = std::min<LONG>(r.xRight, framebuffer.width);
        for (LONG y = std::max<LONG>(r.yBottom, 0); y < top; ++y) {
            for (LONG x = std::max<LONG>(r.xLeft, 0); x < right; ++x) shown.At(x, y) = framebuffer.At(x, y);
        }
    }
}

void HeadlessBackend::Wait(std::optional<std::int64_t> untilMs) {
    std::unique_lock lock(mutex_);
    // The clock moves only by SetClock, which wakes: a due time needs no real-time wait.
    if (untilMs && *untilMs <= clock_.load()) {
        // This return uses up a pending wake as well, so the next Wait does not end early because
        // of it.
        woken_ = false;
        return;
    }
    // The flag, not the notification, ends the wait: a Wake that came first is seen at once, and a
    // spurious wake-up goes back to sleep.
    wake_cv_.wait(lock, [this] { return woken_; });
    woken_ = false;
}

void HeadlessBackend::Wake() {
    {
        // Set under the mutex, so the change cannot fall between a waiter's test of the flag and
        // its going to sleep, where the notification would be missed.
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    wake_cv_.notify_all();
}

void HeadlessBackend::SetPointerShape(LONG sysPointerId) {
    std::lock_guard lock(mutex_);
    pointerShape_ = sysPointerId;
}

void HeadlessBackend::Alarm(ULONG style) {
    std::lock_guard lock(mutex_);
    alarms_.push_back(style);
}

std::string HeadlessBackend::ClipboardText() {
    std::lock_guard lock(mutex_);
    return clipboard_;
}

void HeadlessBackend::SetClipboardText(const std::string& utf8) {
    std::lock_guard lock(mutex_);
    clipboard_ = utf8;
}

void HeadlessBackend::SetClock(std::int64_t ms) {
    std::int64_t now = clock_.load();
    // A failed exchange reloads now, so the test runs again on the newer value: if another thread
    // has moved the clock from 100 to 200, a call with 150 stops without turning it back.
    while (ms > now && !clock_.compare_exchange_weak(now, ms)) {
    }
}

gpi::Surface HeadlessBackend::ComposeDesktop(ULONG desktopColor) {
    std::lock_guard lock(mutex_);
    gpi::Surface desktop(screen_.cx, screen_.cy, desktopColor);
    // Painted from back to front, so nearer windows cover farther ones. A window missing from the
    // last Restack is not drawn, even when visible.
    for (auto it = frontToBack_.rbegin(); it != frontToBack_.rend(); ++it) {
        auto w = windows_.find(*it);
        if (w == windows_.end() || !w->second.visible || w->second.minimized) continue;
        const RECTL& r = w->second.rect;
        const gpi::Surface& px = w->second.pixels;
        for (int y = 0; y < px.height; ++y) {
            for (int x = 0; x < px.width; ++x) {
                // Pixels off the screen are skipped: with xLeft at -10, the window's column 10
                // lands in desktop column 0.
                if (desktop.Contains(r.xLeft + x, r.yBottom + y)) desktop.At(r.xLeft + x, r.yBottom + y) = px.At(x, y);
            }
        }
    }
    return desktop;
}

bool HeadlessBackend::WindowPixels(HWND hwnd, gpi::Surface& out) {
    std::lock_guard lock(mutex_);
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) return false;
    out = it->second.pixels;
    return true;
}

std::vector<ULONG> HeadlessBackend::Alarms() {
    std::lock_guard lock(mutex_);
    return alarms_;
}

void HeadlessBackend::ClearAlarms() {
    std::lock_guard lock(mutex_);
    alarms_.clear();
}

LONG HeadlessBackend::PointerShape() {
    std::lock_guard lock(mutex_);
    return pointerShape_;
}

HWND HeadlessBackend::ActiveWindow() {
    std::lock_guard lock(mutex_);
    return active_;
}

// The entry is a copy and stays usable after the window is destroyed.
std::optional<HeadlessBackend::DesktopEntry> HeadlessBackend::EntryOf(HWND hwnd) {
    std::lock_guard lock(mutex_);
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) return std::nullopt;
    return it->second.entry;
}

void HeadlessBackend::AnswerOutsideDrag(bool accept, USHORT operation) {
    std::lock_guard lock(mutex_);
    outsideAnswers_.push_back({accept, operation});
}

std::vector<HeadlessBackend::OutsideAnswer> HeadlessBackend::OutsideAnswers() {
    std::lock_guard lock(mutex_);
    return outsideAnswers_;
}

bool HeadlessBackend::OfferDragOutside(POINTL pos, const std::vector<std::string>& uris) {
    std::lock_guard lock(mutex_);
    // Each call replaces the whole offer, which also clears the dropped mark of an earlier one.
    offer_ = {uris, pos, true, false};
    return true;
}

bool HeadlessBackend::OfferAccepted() {
    std::lock_guard lock(mutex_);
    return offer_.active && outsideAccepts_;
}

void HeadlessBackend::EndOffer(bool drop) {
    std::lock_guard lock(mutex_);
    // A repeated end changes nothing, so the result of the first one stands.
    if (!offer_.active) return;
    offer_.active = false;
    // A drop counts only if the other side accepts at this moment. The URIs and position stay for
    // LastOffer.
    offer_.dropped = drop && outsideAccepts_;
}

HeadlessBackend::Offer HeadlessBackend::LastOffer() {
    std::lock_guard lock(mutex_);
    return offer_;
}

// Also affects an offer already under way, since acceptance is read when asked for and again at
// the end.
void HeadlessBackend::SetOutsideAccepts(bool accepts) {
    std::lock_guard lock(mutex_);
    outsideAccepts_ = accepts;
}

}  // namespace pm::backend
