// The record of a list box window and the pieces of the control that share it.
#pragma once

#include "list_model.h"
#include "pm/types.h"

namespace pm::ctl {

struct ListData {
    ListModel model;
    int top = 0;        // the first item in view
    int cursor = -1;    // the item with the keyboard cursor
    int anchor = -1;    // where a Shift range starts
    bool focused = false;
    enum class Track { None, Items } track = Track::None;
    bool dropDown = false;  // the drop-down list of a combo box (see list_drop.h)
    LONG itemHeight = 1;    // from the font: measured at creation and when the font changes
    HWND bar = NULLHANDLE;  // the vertical scroll bar (see list_bar.cpp), hidden when every item fits
};

// The height of an item in the list's font.
LONG MeasureItemHeight(HWND hwnd);

// Where the parts of a list box lie (window coordinates).
struct ListGeometry {
    RECTL items;         // the item column
    RECTL bar;           // the scroll bar; empty when every item fits
    LONG itemHeight = 1;
    int rows = 1;        // whole items that fit
};
ListGeometry GeometryOf(HWND hwnd, const ListData& data);
bool InRect(const RECTL& r, POINTL p);
// The item at a height of the item column; may be past the ends (no clamping).
int ItemAtY(const ListGeometry& g, const ListData& data, LONG y);
int LastTop(const ListGeometry& g, const ListData& data);

void Redraw(HWND hwnd, const ListData& data);
void PaintList(HWND hwnd, const ListData& data);

// The scroll bar child: created with the list, kept in step with the items, the top item and
// the size, and scrolling the list when the user works it.
HWND CreateBar(HWND hwnd);
void SyncBar(HWND hwnd, const ListData& data);
MRESULT ListScrolled(HWND hwnd, ListData& data, MPARAM mp2);
MRESULT ListWheel(HWND hwnd, ListData& data, MPARAM mp2);   // WM_MOUSEWHEEL
// Hands a press that the list received (holding the capture) over to the bar under it; false
// when the point is not on the bar.
bool PassPressToBar(HWND hwnd, const ListData& data, MPARAM mp1, MPARAM mp2);

// After the items, the size or the font changed: the top item stays within the list.
void KeepTopInRange(HWND hwnd, ListData& data);
// Scrolls so that `top` is the first item (as far as the list goes); true when it moved.
bool ScrollTo(HWND hwnd, ListData& data, int top);
bool ScrollIntoView(HWND hwnd, ListData& data, int index);

// Selection changes the user makes; each tells the owner (LN_SELECT) when something changed
// and answers whether the list still exists.
bool UserSelected(HWND hwnd, ListData& data, bool changed);
// Moves the cursor to `index` the way a key does: selecting it unless the style (or Ctrl)
// says otherwise, extending from the anchor with Shift.
bool MoveCursor(HWND hwnd, ListData& data, int index, USHORT kc);

MRESULT ListChar(HWND hwnd, ListData& data, MPARAM mp1, MPARAM mp2);
MRESULT ListButtonDown(HWND hwnd, ListData& data, MPARAM mp1, MPARAM mp2, bool doubleClick);
MRESULT ListPointerMoved(HWND hwnd, ListData& data, MPARAM mp1, MPARAM mp2);
MRESULT ListButtonUp(HWND hwnd, ListData& data, MPARAM mp1);

bool IsMultiple(HWND hwnd);   // LS_MULTIPLESEL
bool IsExtended(HWND hwnd);   // LS_EXTENDEDSEL

}  // namespace pm::ctl
