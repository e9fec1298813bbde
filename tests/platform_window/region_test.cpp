// The rectangle sets behind invalid and visible regions.
#include <gtest/gtest.h>

#include "window/region.h"

namespace pm::win {
namespace {

// Adds up the rectangles one by one, so an overlap would be counted twice. The sum equals the true
// area only while the rectangles are disjoint, which is what the test relies on.
LONG Area(const Region& r) {
    LONG a = 0;
    for (const RECTL& x : r.Rects()) a += (x.xRight - x.xLeft) * (x.yTop - x.yBottom);
    return a;
}

TEST(RegionTest, OperationsKeepTheRectanglesDisjoint) {
    struct Case {
        const char* name;
        Region region;
        LONG area;
        RECTL bounds;
    };
    // Expected areas: 100 + 100 - 25 = 175 for the overlap, 100 - 9 = 91 for the hole, 5 x 5 = 25
    // for the cut, and 2 x 2 + 1 x 1 = 5 for the two squares.
    Region overlap({0, 0, 10, 10});
    overlap.Add({5, 5, 15, 15});
    Region hole({0, 0, 10, 10});
    hole.Subtract({3, 3, 6, 6});
    Region cut({0, 0, 10, 10});
    cut.Intersect({5, -5, 20, 5});
    Region emptyAdd;
    // Left equals right, so nothing may be added.
    emptyAdd.Add({5, 5, 5, 9});
    Region both({0, 0, 4, 4});
    both.Add({10, 10, 12, 12});
    both.Intersect(Region({2, 2, 11, 11}));
    for (const Case& c : {Case{"overlap", overlap, 175, {0, 0, 15, 15}}, Case{"hole", hole, 91, {0, 0, 10, 10}},
                          Case{"cut", cut, 25, {5, 0, 10, 5}}, Case{"empty", emptyAdd, 0, {}},
                          Case{"intersect regions", both, 5, {2, 2, 11, 11}}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Area(c.region), c.area);
        const RECTL b = c.region.Bounds();
        EXPECT_EQ(b.xLeft, c.bounds.xLeft);
        EXPECT_EQ(b.yBottom, c.bounds.yBottom);
        EXPECT_EQ(b.xRight, c.bounds.xRight);
        EXPECT_EQ(b.yTop, c.bounds.yTop);
    }
    EXPECT_TRUE(hole == hole);
    // Both have the same bounds, so comparing bounds would not be enough.
    EXPECT_FALSE(hole == Region({0, 0, 10, 10}));
}

}  // namespace
}  // namespace pm::win
