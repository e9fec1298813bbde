// Where the items of a menu go: one column, separators thin, a gutter for check marks on the
// left, key names right-aligned and a submenu arrow at the right. Pure arithmetic over the
// text widths, so hit-testing can be checked without windows.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "pm/types.h"

namespace pm::ctl {

struct ItemShape {
    bool separator = false;
    bool submenu = false;
    std::string_view label;     // with "~" (the measure function is handed it as is)
    std::string_view keyName;
};

struct MenuLayout {
    SIZEL size;
    std::vector<RECTL> items;   // menu coordinates, origin lower left; one per item
    LONG labelLeft = 0;         // x where labels start (check marks sit left of it)
    LONG keyRight = 0;          // x where key names end
};

constexpr LONG kMenuBorder = 1;

// `textWidth` gives the width in pels of a label or key name; `lineHeight` the font's height.
MenuLayout LayoutMenu(const std::vector<ItemShape>& items, LONG lineHeight,
                      const std::function<LONG(std::string_view)>& textWidth);

// The index of the item under a point of the menu, -1 for none (borders, padding, outside).
int ItemAt(const MenuLayout& layout, POINTL p);

}  // namespace pm::ctl
