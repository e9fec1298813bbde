// Where a tracked rectangle goes for a pointer offset: edges, grid, size limits, boundary.
#include <gtest/gtest.h>

#include "rect_print.h"
#include "window/track_geometry.h"

namespace pm::win {
namespace {

TEST(TrackGeometry, OffsetsUnderTheFlags) {
    struct Case {
        const char* name;
        ULONG fs;
        LONG dx, dy;
        RECTL expected;
    };
    // This rectangle is 200 wide and 100 high; the rows apply their offsets to it.
    const RECTL start{100, 100, 300, 200};
    // On the grid the lower-left corner goes to the nearest multiple of 8: 113 becomes 112, 103
    // becomes 104. The maximum height turns a bottom of -200 into 200 - 300 = -100. The last row
    // first limits the width to 600, giving 700, which is already inside 800.
    const Case cases[] = {
        {"move", TF_MOVE, 30, -20, {130, 80, 330, 180}},
        {"right edge", TF_RIGHT, 30, -20, {100, 100, 330, 200}},
        {"top-left corner", TF_TOP | TF_LEFT, -10, 15, {90, 100, 300, 215}},
        {"move on a grid of 8", TF_MOVE | TF_GRID, 13, 3, {112, 104, 312, 204}},
        {"right edge no smaller than the minimum", TF_RIGHT, -180, 0, {100, 100, 150, 200}},
        {"bottom edge no larger than the maximum", TF_BOTTOM, 0, -300, {100, -100, 300, 200}},
        {"move kept all inside", TF_MOVE | TF_ALLINBOUNDARY, -500, 900, {0, 400, 200, 500}},
        {"move kept partly inside", TF_MOVE | TF_PARTINBOUNDARY, -500, 900, {-190, 490, 10, 590}},
        {"sizing edge kept inside", TF_LEFT | TF_ALLINBOUNDARY, -150, 0, {0, 100, 300, 200}},
        {"size limit before the boundary", TF_RIGHT | TF_ALLINBOUNDARY, 900, 0, {100, 100, 700, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRACKINFO info;
        info.fs = c.fs;
        // For the partly inside move this is how much must remain visible: 10 columns at the left
        // and 10 rows below the top at 500.
        info.cxBorder = info.cyBorder = 10;
        info.cxGrid = info.cyGrid = 8;
        info.rclBoundary = {0, 0, 800, 500};
        info.ptlMinTrackSize = {50, 20};
        info.ptlMaxTrackSize = {600, 300};
        EXPECT_EQ(TrackedRect(info, start, c.dx, c.dy), c.expected);
    }
}

TEST(TrackGeometry, MoveKeepsTheSizeEvenWhenLargerThanTheBoundary) {
    TRACKINFO info;
    info.fs = TF_MOVE | TF_ALLINBOUNDARY;
    // The offset would give x 60 to 260. Aligning the right edge to 100 would put the left one at
    // -100, so the left edge is held at 0.
    info.rclBoundary = {0, 0, 100, 100};
    // Larger than the boundary: the lower-left corner wins.
    EXPECT_EQ(TrackedRect(info, {10, 10, 210, 60}, 50, 0), (RECTL{0, 10, 200, 60}));
}

}  // namespace
}  // namespace pm::win
