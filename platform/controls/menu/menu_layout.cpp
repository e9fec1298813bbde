/*
 * Turns item shapes and text widths into the menu's size and one rectangle per item, then finds
 * items by point in the same rectangles. LayoutMenu measures everything first, because rows are
 * placed downward from the top and y grows upward, so the total height must be known.
 */
#include "menu_layout.h"

#include <algorithm>

namespace pm::ctl {
namespace {

constexpr LONG kPadding = 3;          // between the border and the first and last item
constexpr LONG kSeparatorHeight = 7;
constexpr LONG kMinItemHeight = 22;
constexpr LONG kCheckGutter = 26;     // check mark column, left of the labels
constexpr LONG kKeyGap = 28;          // between the longest label and the key names
constexpr LONG kArrowGutter = 22;     // submenu arrow column, right of everything
constexpr LONG kMinWidth = 120;

}  // namespace

MenuLayout LayoutMenu(const std::vector<ItemShape>& items, LONG lineHeight,
                      const std::function<LONG(std::string_view)>& textWidth) {
    MenuLayout layout;
    // Line height 16 gives rows of 24; line height 12 gives 20, raised to 22.
    const LONG itemHeight = std::max(kMinItemHeight, lineHeight + 8);
    LONG labelWidth = 0, keyWidth = 0, height = 0;
    for (const ItemShape& item : items) {
        height += item.separator ? kSeparatorHeight : itemHeight;
        if (item.separator) continue;
        labelWidth = std::max(labelWidth, textWidth(item.label));
        if (!item.keyName.empty()) keyWidth = std::max(keyWidth, textWidth(item.keyName));
    }
    // Label 60 and key name 40 give 26 + 60 + 28 + 40 + 22 = 176.
    const LONG inner = std::max(kMinWidth, kCheckGutter + labelWidth + (keyWidth > 0 ? kKeyGap + keyWidth : 0) + kArrowGutter);
    layout.size = {inner + 2 * kMenuBorder, height + 2 * (kMenuBorder + kPadding)};
    layout.labelLeft = kMenuBorder + kCheckGutter;
    layout.keyRight = kMenuBorder + inner - kArrowGutter;

    // With rows of 24, 7 and 24 the height is 63, so the first row spans 35 to 59.
    LONG top = layout.size.cy - kMenuBorder - kPadding;
    for (const ItemShape& item : items) {
        const LONG h = item.separator ? kSeparatorHeight : itemHeight;
        layout.items.push_back({kMenuBorder, top - h, kMenuBorder + inner, top});
        top -= h;
    }
    return layout;
}

int ItemAt(const MenuLayout& layout, POINTL p) {
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
        const RECTL& r = layout.items[i];
        // Half-open bounds, so a point on a shared edge belongs to one row.
        if (p.x >= r.xLeft && p.x < r.xRight && p.y >= r.yBottom && p.y < r.yTop) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace pm::ctl
