// A desktop on the test's own thread with one top-level window that holds the controls under
// test and logs what they tell it; input goes in at window coordinates.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gpi/surface.h"
#include "message_log.h"
#include "pm/testing.h"
#include "pm/win.h"

namespace pm::test {

class ControlTest : public ::testing::Test {
protected:
    ControlTest();

    // A point of a window in desktop coordinates.
    static POINTL OnDesktop(HWND hwnd, LONG x, LONG y);
    void Click(HWND hwnd, LONG x, LONG y);
    void Idle();
    // The WM_CONTROL messages the owner received since the last call, other messages dropped.
    std::vector<LoggedMessage> Notifications();
    static Expected Notice(HWND owner, USHORT id, USHORT code, std::intptr_t data) {
        return MsgP(owner, WM_CONTROL, MPFROM2SHORT(id, code), MPFROMLONG(data));
    }
    // <build>/captures/<name>.png
    static std::string CapturePath(const std::string& name);
    ULONG Pixel(HWND hwnd, LONG x, LONG y) const { return desktop.WindowPixel(hwnd, x, y) & 0xFFFFFF; }

    // The pels of a window as presented now, read once for looking at many.
    class Picture {
    public:
        Picture(const pm::testing::Desktop& desktop, HWND hwnd);
        ULONG At(LONG x, LONG y) const;   // window coordinates; 0 outside the picture

    private:
        gpi::Surface surface_;
        POINTL origin_;   // the window's lower-left corner in its top-level window
    };
    Picture Look(HWND hwnd) const { return Picture(desktop, hwnd); }

    pm::testing::Desktop desktop;
    HWND owner = NULLHANDLE;   // a LogWindow at (100, 100), 400 x 300, active
};

}  // namespace pm::test
