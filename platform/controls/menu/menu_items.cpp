// The items of a menu: finding them (through submenus), highlighting, and the layout cache.
#include <algorithm>

#include "control_data.h"
#include "menu_data.h"
#include "menu_text.h"
#include "text_measure.h"

namespace pm::ctl {
namespace {

std::vector<ItemShape> ShapesOf(const MenuData& data) {
    std::vector<ItemShape> shapes;
    shapes.reserve(data.items.size());
    for (const MenuEntry& entry : data.items) {
        const ItemText text = SplitItemText(entry.text);
        shapes.push_back({entry.Separator(), entry.Submenu() != NULLHANDLE, text.label, text.keyName});
    }
    return shapes;
}

// Does nothing for index -1 or while no layout is cached, as there are no rectangles to invalidate
// then. SetHilite therefore makes sure of a layout before it calls this.
void InvalidateItem(HWND menu, MenuData& data, int index) {
    if (index < 0 || !data.layout || index >= static_cast<int>(data.layout->items.size())) return;
    WinInvalidateRect(menu, &data.layout->items[static_cast<std::size_t>(index)], FALSE);
}

}  // namespace

// Fills the cache on first use. The returned reference points into `data`, so it must not be used
// after InvalidateMenu has reset the layout.
const MenuLayout& MenuLayoutOf(HWND menu, MenuData& data) {
    if (!data.layout) {
        const TextMeasure measure(menu);
        data.layout = LayoutMenu(ShapesOf(data), measure.LineHeight(),
                                 [&](std::string_view text) { return measure.Width(text); });
    }
    return *data.layout;
}

void InvalidateMenu(HWND menu, MenuData& data, bool itemsChanged) {
    if (itemsChanged) {
        data.layout.reset();
        // A shown menu takes its new size at once.
        if (WinIsWindowVisible(menu)) {
            const MenuLayout& layout = MenuLayoutOf(menu, data);
            SWP swp;
            WinQueryWindowPos(menu, &swp);
            // The origin is the lower left corner, so y has to move for the top edge to stay put:
            // with y 100, height 60 and a new height of 80, y becomes 80 and the top remains 160.
            WinSetWindowPos(menu, NULLHANDLE, swp.x, swp.y + swp.cy - layout.size.cy, layout.size.cx, layout.size.cy,
                            SWP_MOVE | SWP_SIZE);
        }
    }
    WinInvalidateRect(menu, nullptr, FALSE);
}

// Depth first, in item order: an entry is compared before its submenu is searched. Separators
// never match, whatever id they carry, and the result names the submenu that holds the item, not
// the menu asked.
ItemRef FindItem(HWND menu, USHORT id, bool includeSubmenus) {
    MenuData* data = MenuDataOf(menu);
    if (!data) return {};
    for (std::size_t i = 0; i < data->items.size(); ++i) {
        const MenuEntry& entry = data->items[i];
        if (entry.item.id == id && !entry.Separator()) return {menu, static_cast<int>(i)};
        if (includeSubmenus && entry.Submenu()) {
            if (ItemRef found = FindItem(entry.Submenu(), id, true)) return found;
        }
    }
    return {};
}

void SetHilite(HWND menu, int index) {
    MenuData* data = MenuDataOf(menu);
    if (!data || data->hilite == index) return;
    // InvalidateItem needs row rectangles for both the old and the new highlight.
    MenuLayoutOf(menu, *data);
    InvalidateItem(menu, *data, data->hilite);
    data->hilite = index;
    InvalidateItem(menu, *data, index);
}

}  // namespace pm::ctl
