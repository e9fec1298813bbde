// Menu arithmetic without windows: layout and hit-testing, placement on the screen, texts.
#include <gtest/gtest.h>

#include "controls/menu/menu_layout.h"
#include "controls/menu/menu_placement.h"
#include "controls/common/menu_text.h"
#include "rect_print.h"

namespace pm::ctl {
namespace {

// Checks menu arithmetic by passing plain sizes, rectangles and strings in and comparing what
// comes back. Coordinates have y growing upwards, and a RECTL is written left, bottom, right, top,
// so the first item has the greatest yTop and a popup that opens downwards has its top edge at the
// point. TenPerChar replaces font measuring with ten units per byte, which makes "Play" 40 wide
// whatever fonts are installed. A layout from LayoutMenu feeds ItemAt directly, while the
// placement tests share an 800 by 600 screen.
LONG TenPerChar(std::string_view text) { return static_cast<LONG>(text.size()) * 10; }

TEST(MenuLayout, ItemsStackDownwardsWithThinSeparatorsAndKeyNamesWidenTheMenu) {
    const std::vector<ItemShape> items{{false, false, "Play", "P"}, {true, false, "", ""}, {false, true, "Time", ""}};
    const MenuLayout layout = LayoutMenu(items, 14, TenPerChar);
    ASSERT_EQ(layout.items.size(), 3u);
    const RECTL& play = layout.items[0];
    const RECTL& separator = layout.items[1];
    const RECTL& time = layout.items[2];
    // Neighbouring rows share an edge, with no gap or overlap, so a point between the first and
    // last row always belongs to exactly one item.
    EXPECT_EQ(play.yBottom, separator.yTop);
    EXPECT_EQ(separator.yBottom, time.yTop);
    EXPECT_LT(separator.yTop - separator.yBottom, play.yTop - play.yBottom);
    EXPECT_EQ(play.yTop - play.yBottom, time.yTop - time.yBottom);
    // Border and padding frame the items on every side.
    EXPECT_GT(time.yBottom, 0);
    EXPECT_LT(play.yTop, layout.size.cy);
    EXPECT_EQ(play.xLeft, kMenuBorder);
    EXPECT_EQ(play.xRight, layout.size.cx - kMenuBorder);
    // Labels start after the check-mark column and key names end before the arrow column.
    EXPECT_GT(layout.labelLeft, play.xLeft + 16);
    EXPECT_LT(layout.keyRight, play.xRight - 16);

    const std::vector<ItemShape> longKey{{false, false, "Play", "Ctrl+Shift+P"}};
    // The key name alone makes the difference here: its 12 characters measure 120, against nothing
    // for the empty one.
    EXPECT_GT(LayoutMenu(longKey, 14, TenPerChar).size.cx, LayoutMenu({{false, false, "Play", ""}}, 14, TenPerChar).size.cx);
}

TEST(MenuLayout, ItemAtFindsRowsAndNothingOnBorderOrPadding) {
    const MenuLayout layout = LayoutMenu({{false, false, "One", ""}, {false, false, "Two", ""}}, 14, TenPerChar);
    const RECTL& one = layout.items[0];
    const RECTL& two = layout.items[1];
    // Rows include their left and bottom edges but not their right and top ones, hence the -1 at
    // xRight and yTop. The shared edge of two rows therefore counts for the upper one.
    EXPECT_EQ(ItemAt(layout, {one.xLeft, one.yTop - 1}), 0);
    EXPECT_EQ(ItemAt(layout, {one.xRight - 1, one.yBottom}), 0);
    EXPECT_EQ(ItemAt(layout, {two.xLeft + 5, two.yTop - 1}), 1);
    EXPECT_EQ(ItemAt(layout, {0, one.yBottom}), -1);                       // the border
    EXPECT_EQ(ItemAt(layout, {one.xLeft + 5, layout.size.cy - 1}), -1);     // above the first item
    EXPECT_EQ(ItemAt(layout, {two.xLeft + 5, two.yBottom - 1}), -1);        // below the last item
}

struct PlacementCase {
    const char* name;
    POINTL point;
    bool hConstrain, vConstrain;
    RECTL expected;
};

TEST(MenuPlacement, PopupOpensDownRightAndFlipsOrStaysOnScreenWhenConstrained) {
    const RECTL screen{0, 0, 800, 600};
    const SIZEL size{200, 150};
    // Without a flip the popup spans x to x + 200 and y - 150 to y. At {700, 400} the right edge
    // would be 900, so the popup ends at x = 700 instead; at {100, 50} the bottom would be -100,
    // so it starts at y = 50.
    const PlacementCase cases[] = {
        {"room everywhere", {100, 400}, true, true, {100, 250, 300, 400}},
        {"too far right: opens to the left", {700, 400}, true, true, {500, 250, 700, 400}},
        {"too low: opens upwards", {100, 50}, true, true, {100, 50, 300, 200}},
        {"corner: both", {750, 20}, true, true, {550, 20, 750, 170}},
        {"not constrained: leaves the screen", {750, 20}, false, false, {750, -130, 950, 20}},
        {"left of the screen: pushed back", {-40, 400}, true, true, {0, 250, 200, 400}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlacePopup({c.point, size, c.hConstrain, c.vConstrain}, screen), c.expected);
    }
}

TEST(MenuPlacement, PositionOnItemPutsTheItemUnderThePointAndNeverFlips) {
    const RECTL screen{0, 0, 800, 600};
    PopupRequest request{{300, 300}, {200, 150}, true, true, true, 1, 60};
    const RECTL r = PlacePopup(request, screen);
    EXPECT_EQ(r.yTop - 60, 300);                 // the item's middle is level with the point
    EXPECT_LT(r.xLeft + 1, 300);
    EXPECT_GT(r.xRight, 300);
    // Opening to the left would put the right edge near 790; an edge at exactly 800 shows that the
    // popup was only shifted back.
    request.point = {790, 300};
    const RECTL pushed = PlacePopup(request, screen);
    EXPECT_EQ(pushed.xRight, 800);
}

TEST(MenuPlacement, SubmenuSitsBesideItsItemAndSwitchesSidesAtTheScreenEdge) {
    const RECTL screen{0, 0, 800, 600};
    const RECTL item{101, 380, 299, 402};
    const RECTL right = PlaceSubmenu({100, 250, 300, 406}, item, {150, 100}, 4, screen);
    EXPECT_GT(right.xLeft, 290);
    // The submenu's top is the item's top plus the 4 passed in: 402 + 4 = 406.
    EXPECT_EQ(right.yTop, 406);
    const RECTL left = PlaceSubmenu({600, 250, 800, 406}, {601, 380, 799, 402}, {150, 100}, 4, screen);
    EXPECT_LT(left.xRight, 610);
    const RECTL low = PlaceSubmenu({100, 0, 300, 60}, {101, 10, 299, 32}, {150, 100}, 4, screen);
    // Level with its item the submenu would reach from 36 down to -64, so it is raised until its
    // bottom is 0.
    EXPECT_EQ(low.yBottom, 0);
}

TEST(MenuText, MnemonicsAndKeyNames) {
    struct Case {
        const char* text;
        const char* label;
        const char* key;
        char32_t mnemonic;
    };
    // The tilde stays in the label, and a mnemonic of 0 means none, also when nothing follows the
    // tilde. The umlaut literals are split because "be" would otherwise be read as more hex digits
    // of the \x escape.
    const Case cases[] = {
        {"~Play\tP", "~Play", "P", U'p'},
        {"Random ~order", "Random ~order", "", U'o'},
        {"No mnemonic", "No mnemonic", "", 0},
        {"Trailing ~", "Trailing ~", "", 0},
        {"~\xC3\x9C" "ber\tF1", "~\xC3\x9C" "ber", "F1", 0xFC},   // upper-case U umlaut folds
        {"E~xit", "E~xit", "", U'x'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ItemText text = SplitItemText(c.text);
        EXPECT_EQ(text.label, c.label);
        EXPECT_EQ(text.keyName, c.key);
        EXPECT_EQ(MnemonicOf(text.label), c.mnemonic);
    }
}

}  // namespace
}  // namespace pm::ctl
