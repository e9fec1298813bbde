// Where a popup menu and its submenus go on the screen.
#pragma once

#include "pm/types.h"

namespace pm::ctl {

struct PopupRequest {
    POINTL point;               // desktop
    SIZEL size;                 // of the menu
    bool hConstrain = false;
    bool vConstrain = false;
    // With an item to put under the point: its left edge and the distance of its middle
    // from the menu's top. Such a menu is pushed back onto the screen, never flipped.
    bool onItem = false;
    LONG itemLeft = 0;
    LONG itemMiddleFromTop = 0;
};

RECTL PlacePopup(const PopupRequest& request, const RECTL& screen);

// A submenu right of its parent menu (left when there is no room), its first item level
// with the parent item; always kept on the screen. `firstItemFromTop` is the distance of the
// submenu's first item top from its own top.
RECTL PlaceSubmenu(const RECTL& parentMenu, const RECTL& parentItem, SIZEL size, LONG firstItemFromTop,
                   const RECTL& screen);

}  // namespace pm::ctl
