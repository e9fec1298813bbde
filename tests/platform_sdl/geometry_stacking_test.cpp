// Coordinate conversion between the desktop and SDL, and restacking by raising windows.
#include <gtest/gtest.h>

#include <array>

#include "backend/sdl/geometry.h"
#include "backend/sdl/stacking.h"

namespace pm::backend::sdl {
namespace {

std::array<int, 4> Fields(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }

TEST(SdlGeometry, DesktopAndScreenCoordinatesMeetAtTheWindowsCorners) {
    const RECTL window{100, 100, 300, 250};   // 200 x 150, bottom edge 100 pels above the screen's
    EXPECT_EQ(Fields(ScreenRectOf(window, 768)), (std::array{100, 768 - 250, 200, 150}));
    // And back: the window SDL has at that screen point is the same rectangle.
    const RECTL back = DesktopRectAt(100, 768 - 250, {200, 150}, 768);
    EXPECT_EQ((std::array{back.xLeft, back.yBottom, back.xRight, back.yTop}), (std::array<LONG, 4>{100, 100, 300, 250}));

    const POINTL topLeft = DesktopPointOf(window, 0, 0);
    EXPECT_EQ(topLeft.x, 100);
    EXPECT_EQ(topLeft.y, 249);
    const POINTL bottomRight = DesktopPointOf(window, 199, 149);
    EXPECT_EQ(bottomRight.x, 299);
    EXPECT_EQ(bottomRight.y, 100);
    // While the mouse is captured, points outside the window keep counting.
    const POINTL below = DesktopPointOf(window, -5, 160);
    EXPECT_EQ(below.x, 95);
    EXPECT_EQ(below.y, 89);

    const POINTL screenCorner = DesktopPointOfScreen(0, 767, 768);
    EXPECT_EQ(screenCorner.x, 0);
    EXPECT_EQ(screenCorner.y, 0);
}

TEST(SdlGeometry, FramebufferRectanglesFlipAndClip) {
    struct Case {
        RECTL dirty;
        std::optional<SDL_Rect> expected;
    };
    const Case cases[] = {
        {{0, 0, 20, 10}, SDL_Rect{0, 0, 20, 10}},     // all of a 20 x 10 framebuffer
        {{2, 0, 5, 3}, SDL_Rect{2, 7, 3, 3}},         // bottom rows are the surface's last rows
        {{-4, 8, 3, 14}, SDL_Rect{0, 0, 3, 2}},       // clipped at the left and the top
        {{20, 0, 25, 10}, std::nullopt},              // right of it
        {{3, 4, 3, 9}, std::nullopt},                 // empty
    };
    for (const Case& c : cases) {
        const auto r = SurfaceRectOf(c.dirty, 20, 10);
        ASSERT_EQ(r.has_value(), c.expected.has_value()) << c.dirty.xLeft << "," << c.dirty.yBottom;
        if (r) {
            EXPECT_EQ(Fields(*r), Fields(*c.expected)) << c.dirty.xLeft << "," << c.dirty.yBottom;
        }
    }
}

TEST(SdlStacking, RaisesAsFewWindowsAsTheNewOrderAllows) {
    constexpr HWND A = 0x10, B = 0x11, C = 0x12, N = 0x20, X = 0x30;
    struct Case {
        const char* name;
        std::vector<HWND> current, wanted, raise;
    };
    const Case cases[] = {
        {"same order", {A, B, C}, {A, B, C}, {}},
        {"back window to the front", {A, B, C}, {C, A, B}, {C}},
        {"middle window to the front", {A, B, C}, {B, A, C}, {B}},
        {"reversed", {A, B, C}, {C, B, A}, {B, C}},
        {"new window in front", {A, B}, {N, A, B}, {N}},
        {"new window between: it and those above it", {A, B}, {A, N, B}, {N, A}},
        {"a window that went away is ignored", {A, X, B}, {B, A}, {B}},
        {"nothing known yet", {}, {A, B}, {B, A}},
        {"nothing wanted", {A, B}, {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(WindowsToRaise(c.current, c.wanted), c.raise) << c.name;
}

}  // namespace
}  // namespace pm::backend::sdl
