// The record of a menu window: its items, the highlighted one and the cached layout.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "menu_layout.h"
#include "pm/menu.h"

namespace pm::ctl {

struct MenuEntry {
    MENUITEM item;       // iPosition is not kept up to date; the index in `items` is the position
    std::string text;

    bool Separator() const { return (item.afStyle & MIS_SEPARATOR) != 0; }
    bool Disabled() const { return (item.afAttribute & MIA_DISABLED) != 0; }
    HWND Submenu() const { return (item.afStyle & MIS_SUBMENU) ? item.hwndSubMenu : NULLHANDLE; }
    // Can be highlighted and chosen (or opened) by the user.
    bool Selectable() const { return !Separator() && !Disabled(); }
};

struct MenuData {
    std::vector<MenuEntry> items;
    int hilite = -1;
    std::optional<MenuLayout> layout;   // reset whenever items change
};

// The menu record of a WC_MENU window; null for any other window.
MenuData* MenuDataOf(HWND menu);

// The layout of the menu, computed with its font when needed.
const MenuLayout& MenuLayoutOf(HWND menu, MenuData& data);

// The one place a menu's look is invalidated: its layout (when items changed) and its pixels.
void InvalidateMenu(HWND menu, MenuData& data, bool itemsChanged);

// Where an item id lives: the menu holding it and the index there.
struct ItemRef {
    HWND menu = NULLHANDLE;
    int index = -1;
    explicit operator bool() const { return index >= 0; }
};
ItemRef FindItem(HWND menu, USHORT id, bool includeSubmenus);

// Highlights item `index` (-1: none) and repaints what changed.
void SetHilite(HWND menu, int index);

}  // namespace pm::ctl
