// A user interface on a thread of its own, driven from the test as a user would: the test
// injects input, waits until the UI thread has nothing left to do, and looks. Nested loops
// (menus, message boxes, tracking) run on the UI thread while the test keeps going.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "gpi/surface.h"
#include "pm/testing.h"
#include "pm/win.h"
#include "ui_runner.h"

namespace pm::test {

class UiTest : public ::testing::Test {
protected:
    // Runs `call` on the UI thread and waits for it (it must not start a nested loop).
    void OnUi(const std::function<void()>& call);
    // Starts `call` on the UI thread and returns at once; for calls that run a nested loop.
    void StartOnUi(std::function<void()> call);
    // Waits until the UI thread is idle; fails the test when it does not get there.
    void Idle();

    // Where captures go: <build>/captures/<name>.png.
    static std::string CapturePath(const std::string& name);
    // The screen as the user sees it now, read once for looking at many pels.
    gpi::Surface Screen() const;

    pm::testing::Desktop desktop{{.uiOnThisThread = false}};

private:
    test_fixtures::UiRunner ui_;  // after the desktop, which it needs
};

// A pel of the screen, as the user sees it.
inline ULONG ScreenPixel(const pm::testing::Desktop& d, LONG x, LONG y) { return d.DesktopPixel(x, y) & 0xFFFFFF; }

// A window's rectangle on the screen.
RECTL ScreenRect(HWND hwnd);

}  // namespace pm::test
