#include "menu_placement.h"

#include <algorithm>

namespace pm::ctl {
namespace {

constexpr LONG kSubmenuOverlap = 3;   // a submenu overlaps its parent's border a little
constexpr LONG kPointerInset = 12;    // how far into an item the point lands with onItem

RECTL At(LONG left, LONG top, SIZEL size) { return {left, top - size.cy, left + size.cx, top}; }

RECTL ShiftX(const RECTL& r, LONG dx) { return {r.xLeft + dx, r.yBottom, r.xRight + dx, r.yTop}; }
RECTL ShiftY(const RECTL& r, LONG dy) { return {r.xLeft, r.yBottom + dy, r.xRight, r.yTop + dy}; }

// Pushes the rectangle back inside the screen; the upper-left corner wins when it is larger.
RECTL PushInX(RECTL r, const RECTL& screen) {
    if (r.xRight > screen.xRight) r = ShiftX(r, screen.xRight - r.xRight);
    if (r.xLeft < screen.xLeft) r = ShiftX(r, screen.xLeft - r.xLeft);
    return r;
}
RECTL PushInY(RECTL r, const RECTL& screen) {
    if (r.yBottom < screen.yBottom) r = ShiftY(r, screen.yBottom - r.yBottom);
    if (r.yTop > screen.yTop) r = ShiftY(r, screen.yTop - r.yTop);
    return r;
}

}  // namespace

RECTL PlacePopup(const PopupRequest& request, const RECTL& screen) {
    const POINTL p = request.point;
    if (request.onItem) {
        RECTL r = At(p.x - request.itemLeft - kPointerInset, p.y + request.itemMiddleFromTop, request.size);
        if (request.hConstrain) r = PushInX(r, screen);
        if (request.vConstrain) r = PushInY(r, screen);
        return r;
    }
    RECTL r = At(p.x, p.y, request.size);
    if (request.hConstrain) {
        if (r.xRight > screen.xRight) r = ShiftX(r, p.x - r.xRight);   // open to the left of the point
        r = PushInX(r, screen);
    }
    if (request.vConstrain) {
        if (r.yBottom < screen.yBottom) r = ShiftY(r, p.y - r.yBottom);   // open above the point
        r = PushInY(r, screen);
    }
    return r;
}

RECTL PlaceSubmenu(const RECTL& parentMenu, const RECTL& parentItem, SIZEL size, LONG firstItemFromTop,
                   const RECTL& screen) {
    RECTL r = At(parentMenu.xRight - kSubmenuOverlap, parentItem.yTop + firstItemFromTop, size);
    if (r.xRight > screen.xRight) r = ShiftX(r, parentMenu.xLeft + kSubmenuOverlap - r.xRight);
    return PushInY(PushInX(r, screen), screen);
}

}  // namespace pm::ctl
