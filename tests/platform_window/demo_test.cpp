// The demo frame drawn on the headless desktop, checked by pixels at known points.
#include <filesystem>

#include <gtest/gtest.h>

#include "demo/demo_window.h"
#include "pm/testing.h"

namespace pm::demo {
namespace {

class DemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::path(ZEPHTUN_BINARY_DIR) / "tests" / "platform_window" / "demo_images";
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(WriteDemoBitmap(folder.string()));
        ASSERT_TRUE(RegisterDemo(desktop.Hab(), folder.string()));
        frame = CreateDemoFrame(40, 30, &client);
        ASSERT_NE(client, NULLHANDLE);
        ASSERT_EQ(desktop.RunUntilIdle(), pm::testing::RunResult::Idle);
    }

    pm::testing::Desktop desktop{{.width = 400, .height = 260}};
    std::filesystem::path folder;
    HWND frame = NULLHANDLE;
    HWND client = NULLHANDLE;
};

TEST_F(DemoTest, ClientShowsLinesBoxesTextAndTheStretchedBitmap) {
    const auto at = [&](LONG x, LONG y) { return desktop.WindowPixel(client, x, y); };
    EXPECT_EQ(at(5, 5), 0xFFFFFFu);                    // background
    EXPECT_EQ(at(150, kRedLineY), 0xFF0000u);          // the line
    EXPECT_EQ(at(150, kRedLineY + 1), 0xFFFFFFu);
    EXPECT_EQ(at(30, 120), 0x0000FFu);                 // filled box
    EXPECT_EQ(at(kOutlineBox.xLeft, 120), 0x00A000u);  // outline box: edge, not inside
    EXPECT_EQ(at(95, 120), 0xFFFFFFu);
    // The bitmap, 4 x 4 stretched to 64 x 64: one colour per quadrant.
    EXPECT_EQ(at(kBitmapAt.x + 5, kBitmapAt.y + 5), 0xFF0000u);
    EXPECT_EQ(at(kBitmapAt.x + 60, kBitmapAt.y + 5), 0x00FF00u);
    EXPECT_EQ(at(kBitmapAt.x + 5, kBitmapAt.y + 60), 0x0000FFu);
    EXPECT_EQ(at(kBitmapAt.x + 60, kBitmapAt.y + 60), 0xFFFF00u);
    // Both texts left ink: dark pels in the 8.Helv line, red ones in the System VIO line.
    int dark = 0, red = 0;
    for (LONG y = kHelvText.yBottom; y < kHelvText.yTop; ++y) {
        for (LONG x = kHelvText.xLeft; x < 150; ++x) dark += (at(x, y) & 0x808080u) == 0;   // anti-aliased
    }
    for (LONG y = kVioTextAt.y - 4; y < kVioTextAt.y + 16; ++y) {
        for (LONG x = kVioTextAt.x; x < kVioTextAt.x + 15 * 8; ++x) red += at(x, y) == 0xF00000u;
    }
    EXPECT_GT(dark, 40);
    EXPECT_GT(red, 60);
    // The frame's border around the client, on the desktop.
    EXPECT_EQ(desktop.DesktopPixel(41, 31), static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_ACTIVEBORDER, 0)));
    EXPECT_TRUE(desktop.CaptureDesktop((folder / "demo_desktop.png").string()));
}

}  // namespace
}  // namespace pm::demo
