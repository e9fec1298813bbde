// The keys and the pointer of a list box.
#include <algorithm>
#include <utility>

#include "char_fold.h"
#include "list_data.h"
#include "list_drop.h"
#include "mouse_params.h"
#include "relations.h"
#include "utf8.h"

namespace pm::ctl {
namespace {

// False means the list did not survive the owner's handling of the notice. Its ListData is gone by
// then, so a caller must return without touching it.
bool Notify(HWND hwnd, USHORT code) { return NotifyOwner(hwnd, code, MPFROMHWND(hwnd)); }

// The next item after the cursor whose text starts with the character, going round.
int ItemStartingWith(const ListData& data, char32_t c) {
    // Steps run from 1 to count, so the cursor's own item is tried last: with the cursor on 2 of 4
    // items the order is 3, 0, 1, 2, and typing a letter again moves on to the next match. Without
    // a cursor, step 1 gives item 0. An empty list skips the loop and so the division by count.
    const int count = data.model.Count();
    for (int step = 1; step <= count; ++step) {
        const int i = ((data.cursor < 0 ? -1 : data.cursor) + step) % count;
        const std::string& text = data.model.At(i).text;
        if (!text.empty() && FoldCase(CharAt(text, 0)) == FoldCase(c)) return i;
    }
    return LIT_NONE;
}

// Moves the anchor too, so a later Shift range starts at the toggled item. Without a cursor it
// answers true, meaning only that the list still exists.
bool ToggleCursorItem(HWND hwnd, ListData& data) {
    if (!data.model.Valid(data.cursor)) return true;
    data.anchor = data.cursor;
    const bool changed = data.model.SetSelected(data.cursor, !data.model.At(data.cursor).selected);
    return UserSelected(hwnd, data, changed);
}

// Keys that move the cursor; false for the rest.
bool MovingKey(HWND hwnd, ListData& data, const CHARMSG& key) {
    const ListGeometry g = GeometryOf(hwnd, data);
    const int last = data.model.Count() - 1;
    // With no usable cursor, -1 makes both Up and Down land on item 0.
    const int from = data.model.Valid(data.cursor) ? data.cursor : -1;
    int to = 0;
    switch (key.vkey) {
    case VK_UP: to = from < 0 ? 0 : from - 1; break;
    case VK_DOWN: to = from + 1; break;
    // A page is one row less than the view, so neighbouring pages share an item: with 10 rows the
    // cursor goes from 20 to 11.
    case VK_PAGEUP: to = from - std::max(1, g.rows - 1); break;
    case VK_PAGEDOWN: to = std::max(from, 0) + std::max(1, g.rows - 1); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = last; break;
    default: return false;
    }
    // An empty list has last at -1, which would hand std::clamp a lower bound above the upper one.
    // The key still counts as handled.
    if (last >= 0) MoveCursor(hwnd, data, std::clamp(to, 0, last), key.fs);
    return true;
}

}  // namespace

bool IsMultiple(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE) & LS_MULTIPLESEL; }
bool IsExtended(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE) & LS_EXTENDEDSEL; }

// Redraws even when the selection stayed the same, because callers may have moved the cursor. The
// notice comes last, since the list may not outlive it.
bool UserSelected(HWND hwnd, ListData& data, bool changed) {
    Redraw(hwnd, data);
    return !changed || Notify(hwnd, LN_SELECT);
}

bool MoveCursor(HWND hwnd, ListData& data, int index, USHORT kc) {
    data.cursor = index;
    const bool scrolled = ScrollIntoView(hwnd, data, index);
    Redraw(hwnd, data);
    if (scrolled && !Notify(hwnd, LN_SCROLL)) return false;
    if (IsMultiple(hwnd) || (IsExtended(hwnd) && (kc & KC_CTRL))) return true;
    // Shift leaves the anchor where it is, so ranges pivot on it: with the anchor at 3, moving to
    // 6 selects 3 to 6, and then moving to 2 selects 2 to 3.
    if (IsExtended(hwnd) && (kc & KC_SHIFT) && data.model.Valid(data.anchor)) {
        return UserSelected(hwnd, data, data.model.SelectRange(data.anchor, index));
    }
    data.anchor = index;
    return UserSelected(hwnd, data, data.model.SelectOnly(index));
}

MRESULT ListChar(HWND hwnd, ListData& data, MPARAM mp1, MPARAM mp2) {
    const CHARMSG key = CHARMSGFROMMP(mp1, mp2);
    if ((key.fs & (KC_KEYUP | KC_ALT)) || !WinIsWindowEnabled(hwnd)) return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
    const bool several = IsMultiple(hwnd) || IsExtended(hwnd);
    if (key.fs & KC_VIRTUALKEY) {
        if (MovingKey(hwnd, data, key)) return MRFROMLONG(TRUE);
        switch (key.vkey) {
        case VK_NEWLINE:
        case VK_ENTER: Notify(hwnd, LN_ENTER); return MRFROMLONG(TRUE);
        case VK_SPACE:
            if (several) {
                ToggleCursorItem(hwnd, data);
            } else if (data.model.Valid(data.cursor)) {
                UserSelected(hwnd, data, data.model.SelectOnly(data.cursor));
            }
            return MRFROMLONG(TRUE);
        default: return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
        }
    }
    if ((key.fs & KC_CTRL) && FoldCase(key.chr) == 'a' && several) {
        UserSelected(hwnd, data, data.model.SelectAll(true));
        return MRFROMLONG(TRUE);
    }
    if ((key.fs & KC_CHAR) && key.chr > ' ' && !(key.fs & KC_CTRL)) {
        const int index = ItemStartingWith(data, key.chr);
        // Key state 0 keeps the Shift of a capital letter from extending a range.
        if (index != LIT_NONE) MoveCursor(hwnd, data, index, 0);
        return MRFROMLONG(TRUE);
    }
    return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
}

// The right and top edges are outside, so the item column and the bar, which share an edge, never
// both claim a point.
bool InRect(const RECTL& r, POINTL p) { return p.x >= r.xLeft && p.x < r.xRight && p.y >= r.yBottom && p.y < r.yTop; }

namespace {

// The selection a press (or a drag reaching `index`) makes, by the style and the keys held.
bool SelectByPointer(HWND hwnd, ListData& data, int index, USHORT kc, bool dragging) {
    data.cursor = index;
    if (IsMultiple(hwnd)) {
        // Only the press toggles; a drag would otherwise flip each item it crossed.
        if (dragging) return true;
        data.anchor = index;
        return UserSelected(hwnd, data, data.model.SetSelected(index, !data.model.At(index).selected));
    }
    if (IsExtended(hwnd)) {
        // A drag extends from the anchor as Shift does, and both win over Ctrl. SelectRange also
        // deselects what lies outside the range.
        if ((kc & KC_SHIFT || dragging) && data.model.Valid(data.anchor)) {
            return UserSelected(hwnd, data, data.model.SelectRange(data.anchor, index));
        }
        data.anchor = index;
        if (kc & KC_CTRL) return UserSelected(hwnd, data, data.model.SetSelected(index, !data.model.At(index).selected));
    }
    data.anchor = index;
    return UserSelected(hwnd, data, data.model.SelectOnly(index));
}

}  // namespace

MRESULT ListButtonDown(HWND hwnd, ListData& data, MPARAM mp1, MPARAM mp2, bool doubleClick) {
    if (!WinIsWindowEnabled(hwnd)) return nullptr;
    const POINTL p = PointOf(mp1);
    RECTL whole;
    WinQueryWindowRect(hwnd, &whole);
    // A drop-down list holds the capture, so presses outside its window arrive here as well and
    // are reported as a cancel.
    if (data.dropDown && !InRect(whole, p)) {
        NotifyOwner(hwnd, kDropCancelled, MPFROMHWND(hwnd));
        return MRFROMLONG(TRUE);
    }
    if (!data.dropDown && WinQueryFocus(HWND_DESKTOP) != hwnd) {
        WinSetFocus(HWND_DESKTOP, hwnd);
        // The focus change notifies the owner, after which the list may no longer exist.
        if (!WinIsWindow(NULLHANDLE, hwnd)) return MRFROMLONG(TRUE);
    }
    if (PassPressToBar(hwnd, data, mp1, mp2)) return MRFROMLONG(TRUE);
    const ListGeometry g = GeometryOf(hwnd, data);
    const int index = ItemAtY(g, data, p.y);
    // ItemAtY looks only at the height and does not clamp, so blank space below the last item
    // fails the first test and a point beside the column fails the second.
    if (!data.model.Valid(index) || !InRect(g.items, p)) return MRFROMLONG(TRUE);
    data.track = ListData::Track::Items;
    if (!data.dropDown) WinSetCapture(HWND_DESKTOP, hwnd);
    // In a drop-down the press only highlights; ListButtonUp makes the choice.
    if (data.dropDown) {
        data.cursor = index;
        Redraw(hwnd, data);
        return MRFROMLONG(TRUE);
    }
    if (doubleClick) {
        // The first press of the double click selected the item already.
        data.track = ListData::Track::None;
        if (WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
        // In a multiple-selection list the first press may have toggled the item off, so it is
        // selected again here and LN_ENTER finds it selected.
        if (!data.model.At(index).selected && !SelectByPointer(hwnd, data, index, 0, false)) return MRFROMLONG(TRUE);
        Notify(hwnd, LN_ENTER);
        return MRFROMLONG(TRUE);
    }
    SelectByPointer(hwnd, data, index, MouseKeys(mp2), false);
    return MRFROMLONG(TRUE);
}

MRESULT ListPointerMoved(HWND hwnd, ListData& data, MPARAM mp1, MPARAM mp2) {
    const POINTL p = PointOf(mp1);
    const ListGeometry g = GeometryOf(hwnd, data);
    if (data.dropDown) {
        // The pointer highlights the item under it.
        const int index = ItemAtY(g, data, p.y);
        if (InRect(g.items, p) && data.model.Valid(index) && index != data.cursor) {
            data.cursor = index;
            Redraw(hwnd, data);
        }
        return WinDefWindowProc(hwnd, WM_MOUSEMOVE, mp1, mp2);
    }
    // Ruling out an empty list also keeps the clamp bounds below in order.
    if (data.track != ListData::Track::Items || data.model.Count() == 0) return WinDefWindowProc(hwnd, WM_MOUSEMOVE, mp1, mp2);
    // Above or below the items the list scrolls a step and the selection follows.
    const int index = std::clamp(ItemAtY(g, data, p.y), std::max(0, data.top - 1),
                                 std::min(data.model.Count() - 1, data.top + g.rows));
    // With top 5 and 10 rows, a pointer far below gives 15, and ScrollIntoView moves the top to 6:
    // one row for each such move message.
    if (index != data.cursor) {
        if (ScrollIntoView(hwnd, data, index) && !Notify(hwnd, LN_SCROLL)) return MRFROMLONG(TRUE);
        SelectByPointer(hwnd, data, index, MouseKeys(mp2), true);
    }
    return WinDefWindowProc(hwnd, WM_MOUSEMOVE, mp1, mp2);
}

MRESULT ListButtonUp(HWND hwnd, ListData& data, MPARAM mp1) {
    // The state is cleared first, so every way out of this function ends the tracking.
    const ListData::Track track = std::exchange(data.track, ListData::Track::None);
    if (!data.dropDown && WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    // An ordinary list selected at the press and is done. A drop-down chooses only if the press
    // began on an item, so the release of the press that opened it chooses nothing.
    if (!data.dropDown || track != ListData::Track::Items) return MRFROMLONG(TRUE);
    const ListGeometry g = GeometryOf(hwnd, data);
    const POINTL p = PointOf(mp1);
    const int index = ItemAtY(g, data, p.y);
    if (!InRect(g.items, p) || !data.model.Valid(index)) return MRFROMLONG(TRUE);
    data.cursor = index;
    if (!UserSelected(hwnd, data, data.model.SelectOnly(index))) return MRFROMLONG(TRUE);
    // Sent even when the chosen item was already selected, a case in which LN_SELECT is not.
    NotifyOwner(hwnd, kDropChosen, MPFROMHWND(hwnd));
    return MRFROMLONG(TRUE);
}

}  // namespace pm::ctl
