/*
 * Gives control tests a desktop with one active owner window and a log of what it receives. Input
 * is mapped from window to desktop coordinates, and a click then runs the desktop until idle, so
 * its effects can be checked at once. Reading the notices empties the shared log, so each check
 * starts afresh. Pictures are read back through a temporary PNG.
 */
#include "control_fixture.h"

#include <filesystem>

#include "gpi/png.h"

namespace pm::test {

ControlTest::ControlTest() {
    Log().Clear();
    RegisterLogClass(desktop.Hab());
    owner = CreateLogWindow(HWND_DESKTOP, 100, 100, 400, 300);
    WinSetActiveWindow(HWND_DESKTOP, owner);
    desktop.RunUntilIdle();
    // Creating and activating the owner logs messages of its own, which must not reach the first
    // check.
    Log().Clear();
}

POINTL ControlTest::OnDesktop(HWND hwnd, LONG x, LONG y) {
    POINTL p{x, y};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, &p, 1);
    return p;
}

void ControlTest::Click(HWND hwnd, LONG x, LONG y) {
    const POINTL p = OnDesktop(hwnd, x, y);
    desktop.Click(p.x, p.y);
    Idle();
}

void ControlTest::Idle() { ASSERT_EQ(desktop.RunUntilIdle(), pm::testing::RunResult::Idle); }

std::vector<LoggedMessage> ControlTest::Notifications() {
    std::vector<LoggedMessage> out;
    for (const LoggedMessage& m : Log().Take()) {
        if (m.msg == WM_CONTROL) out.push_back(m);
    }
    return out;
}

std::string ControlTest::CapturePath(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(ZEPHTUN_BINARY_DIR) / "captures";
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}

ControlTest::Picture::Picture(const pm::testing::Desktop& desktop, HWND hwnd) {
    HWND top = hwnd;
    while (WinQueryWindow(top, QW_PARENT) != HWND_DESKTOP) top = WinQueryWindow(top, QW_PARENT);
    // The capture shows the whole top-level window, so the corner of hwnd inside it is needed to
    // find a pel.
    origin_ = {0, 0};
    WinMapWindowPoints(hwnd, top, &origin_, 1);
    // Named by the test as well: the tests run side by side, and their window handles repeat.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string path = CapturePath("picture-" + std::string(test->test_suite_name()) + "." + test->name() + "-" +
                                         std::to_string(hwnd));
    // ASSERT cannot be used in a constructor, so a failed capture is only recorded.
    EXPECT_TRUE(desktop.CaptureWindow(hwnd, path) && gpi::ReadPng(path, surface_));
    std::filesystem::remove(path);
}

ULONG ControlTest::Picture::At(LONG x, LONG y) const {
    const LONG px = x + origin_.x, py = y + origin_.y;
    return surface_.Contains(px, py) ? surface_.At(px, py) & 0xFFFFFF : 0;
}

}  // namespace pm::test
