// A headless desktop for tests: windows render into memory, input is injected at desktop
// coordinates, timers run on a clock the test steps, and pictures are read back or saved.
//
// Two ways to run the UI:
//  - on the test's own thread (the default): the Desktop makes the thread's anchor block and
//    queue; the test creates windows itself and calls RunUntilIdle() to dispatch.
//  - on a thread of its own (uiOnThisThread = false), for code that runs its own message loop
//    such as a program's entry: start it with UiThread. The Desktop then keeps an anchor block
//    without a queue, RunUntilIdle() waits until that UI thread has nothing left to do, and the
//    test may call the layer's functions directly in between (they are serialised with it).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pm/win.h"

namespace pm::testing {

struct DesktopOptions {
    LONG width = 1024;
    LONG height = 768;
    bool uiOnThisThread = true;
    int guardMs = 10000;   // how long RunUntilIdle waits for another UI thread before giving up
};

enum class RunResult {
    Idle,      // nothing left to do
    Quit,      // WM_QUIT was fetched (UI on this thread only)
    Runaway,   // still busy after 100000 messages: something keeps posting or invalidating
    Timeout,   // the UI thread did not become idle within the guard time
};

class PM_API Desktop {
public:
    explicit Desktop(DesktopOptions options = {});
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    HAB Hab() const;

    // Input at desktop coordinates (origin lower left). `kc` holds KC_SHIFT, KC_CTRL, KC_ALT.
    void MoveTo(LONG x, LONG y);
    void Press(LONG x, LONG y, int button = 1);
    void Release(LONG x, LONG y, int button = 1);
    void Click(LONG x, LONG y, int button = 1);
    void DoubleClick(LONG x, LONG y, int button = 1);
    void Drag(POINTL from, POINTL to, int button = 1);   // press, move in steps, release
    void KeyDown(USHORT vkey, std::uint32_t chr = 0, USHORT kc = 0, bool repeat = false);
    void KeyUp(USHORT vkey, std::uint32_t chr = 0, USHORT kc = 0);
    void Key(USHORT vkey, std::uint32_t chr = 0, USHORT kc = 0);   // down and up
    void Type(std::string_view utf8);                            // one key per character
    // The wheel turned over (x, y): notches away from the user (up) are positive.
    void Wheel(LONG x, LONG y, int notches);
    void DropFiles(LONG x, LONG y, const std::vector<std::string>& paths);

    // The loop and the clock.
    RunResult RunUntilIdle();
    // Steps the clock by `ms`, stopping at every timer due on the way and running the loop
    // there, so a 20 ms timer fires 50 times in Advance(1000).
    RunResult Advance(std::int64_t ms);
    std::int64_t Now() const;

    // What is on the screen (what the windows last presented).
    ULONG DesktopPixel(LONG x, LONG y) const;
    // A pixel of any window, in its own coordinates, as presented on the screen.
    ULONG WindowPixel(HWND hwnd, LONG x, LONG y) const;
    bool CaptureDesktop(const std::string& pngPath) const;
    bool CaptureWindow(HWND hwnd, const std::string& pngPath) const;   // the window's top-level window

    std::vector<ULONG> Alarms() const;   // WA_ styles in order
    void ClearAlarms();
    LONG PointerShape() const;           // SPTR_ id last set, 0 for none
    std::string Clipboard() const;
    void SetClipboard(const std::string& utf8);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Runs `body` on a thread of its own, for code that makes its own anchor block, queue and
// message loop. The destructor waits for the body to return.
class PM_API UiThread {
public:
    explicit UiThread(std::function<void()> body);
    ~UiThread();
    UiThread(const UiThread&) = delete;
    UiThread& operator=(const UiThread&) = delete;
    // Waits up to `guardMs` for the body to return; false when it is still running.
    bool Join(int guardMs = 10000);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pm::testing
