/*
 * Lets a test act as the user of a desktop whose windows live on another thread. Work for the
 * windows goes through ui_, Idle() then waits for its effects, and the result is read back as
 * pixels or rectangles. Captures are written below the build directory, which is created on
 * demand.
 */
#include "ui_fixture.h"

#include <filesystem>
#include <utility>

#include "gpi/png.h"

namespace pm::test {

void UiTest::OnUi(const std::function<void()>& call) { ui_.OnUi(call); }

void UiTest::StartOnUi(std::function<void()> call) { ui_.StartOnUi(std::move(call)); }

void UiTest::Idle() { ASSERT_EQ(desktop.RunUntilIdle(), pm::testing::RunResult::Idle); }

std::string UiTest::CapturePath(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(ZEPHTUN_BINARY_DIR) / "captures";
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}

gpi::Surface UiTest::Screen() const {
    // Named by the test: the tests run side by side, each in a process of its own.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string path = CapturePath("screen-" + std::string(test->test_suite_name()) + "." + test->name());
    gpi::Surface screen;
    EXPECT_TRUE(desktop.CaptureDesktop(path) && gpi::ReadPng(path, screen));
    // The pels are already in memory, so the file goes whether or not the read worked.
    std::filesystem::remove(path);
    return screen;
}

// Left all zero when the window's rectangle can't be queried.
RECTL ScreenRect(HWND hwnd) {
    RECTL r{};
    if (!WinQueryWindowRect(hwnd, &r)) return r;
    POINTL corners[2] = {{r.xLeft, r.yBottom}, {r.xRight, r.yTop}};
    WinMapWindowPoints(hwnd, HWND_DESKTOP, corners, 2);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

}  // namespace pm::test
