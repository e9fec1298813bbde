// Lines, boxes, fills, colours and clipping, checked pel by pel.
#include <gtest/gtest.h>

#include <vector>

#include "gpi/surface.h"
#include "gpi/window_ps.h"
#include "gpi_fixture.h"
#include "pm/win.h"

using gpi_test::MemoryPS;
using gpi_test::Rows;

namespace {

// Draws on small white bitmaps and compares the result with pictures of text, in which '#' is any
// pel that is not white and the top row comes first although y counts upwards. Most tests use a
// memory PS in RGB mode: set the colour, move to a start point, draw, then read the pels back
// through the PS. Where the exact colour matters, single pels are checked as well. The clipping
// tests create a window PS over a surface of their own and read that surface directly, so they see
// what reached the frame itself.
struct LineCase {
    const char* name;
    POINTL from;
    POINTL to;
    std::string picture;
};

TEST(Lines, BothEndPointsAreDrawn) {
    // Each picture lists y = 3 first, so a line at y = 1 shows in the third string. In the shallow
    // case y rises by 2 over 5 columns: 0.4, 0.8, 1.2 and 1.6 at x = 1 to 4 round to 0, 1, 1 and
    // 2, which gives the pairs of pels.
    const std::vector<LineCase> cases{
        {"horizontal", {1, 1}, {4, 1}, Rows({"......", "......", ".####.", "......"})},
        {"leftwards", {4, 2}, {0, 2}, Rows({"......", "#####.", "......", "......"})},
        {"vertical", {5, 0}, {5, 3}, Rows({".....#", ".....#", ".....#", ".....#"})},
        {"diagonal", {0, 0}, {3, 3}, Rows({"...#..", "..#...", ".#....", "#....."})},
        {"shallow", {0, 0}, {5, 2}, Rows({"......", "....##", "..##..", "##...."})},
        {"one pel", {2, 2}, {2, 2}, Rows({"......", "..#...", "......", "......"})},
    };
    for (const LineCase& c : cases) {
        MemoryPS m(6, 4);
        GpiSetColor(m.ps(), 0x000000);
        ASSERT_TRUE(GpiMove(m.ps(), &c.from)) << c.name;
        ASSERT_EQ(GpiLine(m.ps(), &c.to), GPI_OK) << c.name;
        EXPECT_EQ(m.Picture(), c.picture) << c.name;
        // A line moves the current position to its end, which is what lets the next line continue
        // from there.
        POINTL now;
        GpiQueryCurrentPosition(m.ps(), &now);
        EXPECT_EQ(now.x, c.to.x) << c.name;
        EXPECT_EQ(now.y, c.to.y) << c.name;
    }
}

TEST(Lines, PolyLineDrawsEachCornerOnce) {
    // With exclusive-or a corner drawn twice would vanish.
    MemoryPS m(6, 4);
    // White exclusive-or the white background gives black, and a second pass over the same pel
    // gives white again, which the picture would show as a dot.
    GpiSetColor(m.ps(), 0xFFFFFF);
    GpiSetMix(m.ps(), FM_XOR);
    const POINTL start{0, 0};
    // The polyline starts at the current position, so three points make three segments. They share
    // the corners (0, 3) and (5, 3).
    const POINTL corners[] = {{0, 3}, {5, 3}, {5, 1}};
    GpiMove(m.ps(), &start);
    ASSERT_EQ(GpiPolyLine(m.ps(), 3, corners), GPI_OK);
    EXPECT_EQ(m.Picture(), Rows({"######", "#....#", "#....#", "#....."}));
}

TEST(Lines, DottedLinesDrawEveryOtherPel) {
    MemoryPS m(7, 1);
    GpiSetColor(m.ps(), 0);
    GpiSetLineType(m.ps(), LINETYPE_DOT);
    const POINTL from{0, 0}, to{6, 0};
    GpiMove(m.ps(), &from);
    GpiLine(m.ps(), &to);
    EXPECT_EQ(m.Picture(), "#.#.#.#\n");
}

TEST(Lines, FarEndPointsAreClippedNotWalked) {
    MemoryPS m(4, 4);
    GpiSetColor(m.ps(), 0);
    // Walking this line pel by pel would take 200 million steps for the four that are visible.
    const POINTL from{-100000000, 1}, to{100000000, 1};
    GpiMove(m.ps(), &from);
    ASSERT_EQ(GpiLine(m.ps(), &to), GPI_OK);
    EXPECT_EQ(m.Picture(), Rows({"....", "....", "####", "...."}));
    // 1 << 28 is 268435456. Coordinates have a limit somewhere above the 100000000 accepted
    // before, and past it the call fails instead of clipping.
    const POINTL beyond{1 << 28, 0};
    EXPECT_EQ(GpiLine(m.ps(), &beyond), GPI_ERROR);
}

TEST(Boxes, CornersAreInclusive) {
    struct BoxCase {
        const char* name;
        LONG control;
        POINTL from;
        POINTL to;
        std::string picture;
    };
    const std::vector<BoxCase> cases{
        {"outline", DRO_OUTLINE, {0, 0}, {4, 3}, Rows({"......", "#####.", "#...#.", "#...#.", "#####."})},
        {"fill", DRO_FILL, {1, 1}, {3, 2}, Rows({"......", "......", ".###..", ".###..", "......"})},
        {"outline and fill", DRO_OUTLINEFILL, {1, 1}, {2, 3}, Rows({"......", ".##...", ".##...", ".##...", "......"})},
        {"corners swapped", DRO_OUTLINE, {5, 4}, {3, 2}, Rows({"...###", "...#.#", "...###", "......", "......"})},
        {"one row", DRO_OUTLINE, {0, 0}, {5, 0}, Rows({"......", "......", "......", "......", "######"})},
    };
    // The current position is one corner of the box and the argument the opposite one, in either
    // order. Both belong to the box, so the start pel must have the drawing colour in every case.
    for (const BoxCase& c : cases) {
        MemoryPS m(6, 5);
        GpiSetColor(m.ps(), 0x102030);
        GpiMove(m.ps(), &c.from);
        ASSERT_EQ(GpiBox(m.ps(), c.control, &c.to, 0, 0), GPI_OK) << c.name;
        EXPECT_EQ(m.Picture(), c.picture) << c.name;
        POINTL now;
        GpiQueryCurrentPosition(m.ps(), &now);
        EXPECT_EQ(now.x, c.from.x) << c.name << ": the box leaves the position";
        EXPECT_EQ(m.Pel(c.from.x, c.from.y), 0x102030) << c.name;
    }
}

TEST(Boxes, ExclusiveOrOutlineStaysWhole) {
    MemoryPS m(4, 3);
    GpiSetColor(m.ps(), 0xFFFFFF);
    GpiSetMix(m.ps(), FM_XOR);
    const POINTL from{0, 0}, to{3, 2};
    GpiMove(m.ps(), &from);
    // Each corner belongs to two sides. If both sides drew it, exclusive-or would turn it white
    // again.
    GpiBox(m.ps(), DRO_OUTLINE, &to, 0, 0);
    EXPECT_EQ(m.Picture(), Rows({"####", "#..#", "####"}));
}

TEST(Fills, RectanglesExcludeTheirTopAndRightEdges) {
    MemoryPS m(5, 4);
    // Covers x 1 to 3 and y 1 to 2, so 3 x 2 pels. The same corners given to GpiBox would cover 4
    // x 3.
    const RECTL r{1, 1, 4, 3};
    ASSERT_TRUE(WinFillRect(m.ps(), &r, 0x00FF00));
    EXPECT_EQ(m.Picture(), Rows({".....", ".###.", ".###.", "....."}));
    EXPECT_EQ(m.Pel(1, 1), 0x00FF00);
    // Left and right are equal, so there is nothing to fill. That counts as success and not as an
    // error.
    const RECTL empty{3, 3, 3, 4};
    EXPECT_TRUE(WinFillRect(m.ps(), &empty, 0));
    EXPECT_EQ(m.Pel(3, 3), 0xFFFFFF);
}

TEST(Colors, IndexModeSystemColoursAndRgbMode) {
    MemoryPS m(1, 1);
    const RECTL pel{0, 0, 1, 1};
    struct ColorCase {
        bool rgb;
        LONG value;
        LONG expected;   // CLR_ERROR: the value is refused
    };
    // Index mode takes the CLR_ values but not a plain RGB number; RGB mode takes both. System
    // colours work in either. 0x1000000 is one past the largest RGB value, 0xFFFFFF.
    const std::vector<ColorCase> cases{
        {false, CLR_BLACK, 0x000000},
        {false, CLR_RED, 0xFF0000},
        {false, CLR_PALEGRAY, 0xCCCCCC},
        {false, 0x123456, CLR_ERROR},
        {false, SYSCLR_DIALOGBACKGROUND, 0xCCCCCC},
        {true, 0x123456, 0x123456},
        {true, CLR_WHITE, 0xFFFFFF},
        {true, SYSCLR_SHADOWHILITEBGND, 0x808080},
        {true, 0x1000000, CLR_ERROR},
        {true, -99, CLR_ERROR},
    };
    for (const ColorCase& c : cases) {
        GpiCreateLogColorTable(m.ps(), LCOL_RESET, c.rgb ? LCOLF_RGB : LCOLF_INDRGB, 0, 0, nullptr);
        // Wipes out the colour of the previous case, so that a fill which does nothing can't pass
        // on old pels. CLR_WHITE is valid in both modes.
        WinFillRect(m.ps(), &pel, CLR_WHITE);
        const bool accepted = WinFillRect(m.ps(), &pel, c.value) == TRUE;
        EXPECT_EQ(accepted, c.expected != CLR_ERROR) << c.value;
        // GpiSetColor has to accept and refuse exactly the values that WinFillRect does.
        EXPECT_EQ(GpiSetColor(m.ps(), c.value) == TRUE, accepted) << c.value;
        if (accepted) {
            EXPECT_EQ(m.Pel(0, 0), c.expected) << c.value;
        }
    }
    EXPECT_EQ(pm::gpi::SystemColor(CLR_ERROR), std::nullopt);
}

TEST(Clipping, WindowDrawingStaysInItsClipRectangles) {
    // A window at (2, 1) of an 8 x 6 framebuffer whose visible part is two pieces.
    pm::gpi::Surface frame(8, 6, 0xFFFFFF);
    pm::gpi::WindowPSParams params;
    params.target = &frame;
    params.origin = {2, 1};
    // Clip rectangles are in framebuffer coordinates, while drawing uses window coordinates
    // shifted by the origin. The first covers columns 2 to 4 of rows 1 and 2. The second reaches
    // past the 8 x 6 frame, which cuts it to columns 6 and 7 of rows 3 to 5.
    params.clip = {{2, 1, 5, 3}, {6, 3, 20, 20}};
    params.foreground = 0x000000;
    const HPS hps = pm::gpi::CreateWindowPS(params);
    ASSERT_NE(hps, NULLHANDLE);
    const RECTL everything{-10, -10, 100, 100};
    EXPECT_TRUE(WinFillRect(hps, &everything, CLR_NEUTRAL));
    const auto picture = [&] {
        std::string text;
        for (int y = frame.height - 1; y >= 0; --y) {
            for (int x = 0; x < frame.width; ++x) text += frame.At(x, y) == 0xFFFFFF ? '.' : '#';
            text += '\n';
        }
        return text;
    };
    const std::string clipped = Rows({"......##", "......##", "......##", "..###...", "..###...", "........"});
    EXPECT_EQ(picture(), clipped);

    // Paints the frame white again in place. The surface object stays the same, so the target
    // pointer held by the PS is still good.
    frame.Resize(8, 6, 0xFFFFFF);
    const POINTL from{-2, 3}, to{20, 3};   // window row 3 = framebuffer row 4
    GpiMove(hps, &from);
    GpiLine(hps, &to);
    EXPECT_EQ(picture(), Rows({"........", "......##", "........", "........", "........", "........"}));
    pm::gpi::DestroyWindowPS(hps);
    EXPECT_FALSE(WinFillRect(hps, &everything, CLR_BLACK));
}

TEST(Clipping, AnEmptyClipDrawsNothing) {
    pm::gpi::Surface frame(4, 4, 0xFFFFFF);
    pm::gpi::WindowPSParams params;
    params.target = &frame;
    const HPS hps = pm::gpi::CreateWindowPS(params);
    const RECTL all{0, 0, 4, 4};
    // The parameters name no clip rectangle, and that means nothing is visible, not that
    // everything is. The call still succeeds.
    EXPECT_TRUE(WinFillRect(hps, &all, CLR_BLACK));
    EXPECT_EQ(frame.At(0, 0), 0xFFFFFFu);
    EXPECT_FALSE(GpiDestroyPS(hps)) << "a window PS is released by the window manager";
    pm::gpi::DestroyWindowPS(hps);
    // Default parameters have no target surface, so no PS is made.
    EXPECT_EQ(pm::gpi::CreateWindowPS({}), NULLHANDLE);
}

}  // namespace
