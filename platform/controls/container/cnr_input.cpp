// The keys, the pointer and the wheel of a container, and the selection they make: one
// record, Ctrl toggling, Shift extending from the anchor, keys moving the cursor.
#include <algorithm>
#include <utility>

#include "cnr_data.h"
#include "mouse_params.h"
#include "relations.h"

namespace pm::ctl {
namespace {

// Keys and presses are turned into a record, by MoveCursorBy from the cursor and by HitAt from a
// point, and mostly end in SelectByUser, which moves the cursor and then applies the selection
// rules of the window's style. A press can leave work behind in data.pointer: a split bar drag
// lasts until the button is released, narrowing waits for CnrClick, and a delayed edit waits for
// CnrTimer. Emphasis changes reach the owner, which may destroy the container, so a false result
// means that data must not be used again.
constexpr LONG kWheelStep = 16;   // pels a wheel line scrolls sideways

bool Alive(HWND hwnd) { return WinIsWindow(NULLHANDLE, hwnd); }

// Selects exactly the records from index a to index b.
bool SelectRange(HWND hwnd, CnrData& data, int a, int b) {
    // The ends may come in either order: anchor 5 and record 2 select rows 2 to 5.
    const int low = std::min(a, b), high = std::max(a, b);
    const std::vector<PRECORDCORE> rows = Rows(data);   // a copy: the owner may change the records
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const PRECORDCORE r = rows[static_cast<std::size_t>(i)];
        // An earlier notification in this loop may have removed the record, and its attributes
        // must not be read then.
        if (!InsertedSlot(data, r)) continue;
        const bool want = i >= low && i <= high;
        // Only records whose state differs are changed, so the cost in notifications follows the
        // difference, not the number of rows.
        if (want != static_cast<bool>(r->flRecordAttr & CRA_SELECTED) && !ChangeEmphasis(hwnd, data, r, CRA_SELECTED, want)) {
            return false;
        }
    }
    return true;
}

bool SelectOnly(HWND hwnd, CnrData& data, PRECORDCORE record) {
    const int index = IndexOf(data, record);
    return SelectRange(hwnd, data, index, index);
}

int SelectedCount(CnrData& data) {
    int n = 0;
    // Follows the links in the slots, so a stale row table need not be rebuilt for the count.
    for (PRECORDCORE r = data.first; r; r = data.records.at(r).next) n += (r->flRecordAttr & CRA_SELECTED) ? 1 : 0;
    return n;
}

bool Notify(HWND hwnd, USHORT code, MPARAM data) { return NotifyOwner(hwnd, code, data); }

bool Enter(HWND hwnd, PRECORDCORE record, bool byKey) {
    NOTIFYRECORDENTER notice{hwnd, byKey ? TRUE : FALSE, record};
    return Notify(hwnd, CN_ENTER, MPFROMP(&notice));
}

bool MoveCursorBy(HWND hwnd, CnrData& data, const CHARMSG& key) {
    if (data.count == 0) return true;
    const CnrGeometry g = GeometryOf(hwnd, data);
    // One row less than fits, so a row of the old page stays in view: 10 whole rows give steps of
    // 9. A very low window still moves by 1.
    const int page = std::max(1, g.visibleRows - 1);
    // With -1 for no cursor, Down lands on row 0, and Page Down counts from row 0.
    const int from = data.cursor ? IndexOf(data, data.cursor) : -1;
    int to = 0;
    switch (key.vkey) {
    case VK_UP: to = from < 0 ? 0 : from - 1; break;
    case VK_DOWN: to = from + 1; break;
    case VK_PAGEUP: to = from - page; break;
    case VK_PAGEDOWN: to = std::max(from, 0) + page; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = data.count - 1; break;
    default: return false;
    }
    // Steps past an end stop there: with 20 records, row 15 plus a page of 9 gives 24, which
    // becomes 19. The result can be dropped because data is not used afterwards.
    SelectByUser(hwnd, data, RowAt(data, std::clamp(to, 0, data.count - 1)), key.fs, true);
    return true;
}

void ToggleCursor(HWND hwnd, CnrData& data) {
    if (!data.cursor) return;
    // The anchor moves along, so a later Shift range starts at the record toggled last.
    data.anchor = data.cursor;
    ChangeEmphasis(hwnd, data, data.cursor, CRA_SELECTED, !(data.cursor->flRecordAttr & CRA_SELECTED));
}

// All branches answer TRUE, so while the editor is open no key moves the cursor or reaches
// WinDefWindowProc.
MRESULT EditingKey(HWND hwnd, CnrData& data, const CHARMSG& key) {
    switch (key.vkey) {
    case VK_NEWLINE:
    case VK_ENTER: CloseEdit(hwnd, data, EditEnd::Keep); return MRFROMLONG(TRUE);
    case VK_ESC: CloseEdit(hwnd, data, EditEnd::Cancel); return MRFROMLONG(TRUE);
    default: return MRFROMLONG(TRUE);   // the rest stays with the editor
    }
}

struct Hit {
    CnrGeometry g;
    POINTL p;
    PRECORDCORE record = nullptr;
    PFIELDINFO column = nullptr;
    bool inRows = false;
};

Hit HitAt(HWND hwnd, CnrData& data, MPARAM mp1) {
    Hit hit{GeometryOf(hwnd, data), PointOf(mp1)};
    const RECTL& rows = hit.g.rows;
    hit.inRows = hit.p.x >= rows.xLeft && hit.p.x < rows.xRight && hit.p.y >= rows.yBottom && hit.p.y < rows.yTop;
    // A point over the titles or the scroll bars yields neither record nor column. Inside the rows
    // the record can still be null, below the last one.
    if (hit.inRows) {
        hit.record = RowAt(data, RowIndexAtY(hit.g, data, hit.p.y));
        hit.column = ColumnAt(hit.g, data, hit.p);
    }
    return hit;
}

void TakeFocus(HWND hwnd) {
    if (WinQueryFocus(HWND_DESKTOP) != hwnd) WinSetFocus(HWND_DESKTOP, hwnd);
}

}  // namespace

bool IsExtendedSel(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE) & CCS_EXTENDSEL; }
bool IsMultipleSel(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE) & CCS_MULTIPLESEL; }

bool SelectByUser(HWND hwnd, CnrData& data, PRECORDCORE record, USHORT kc, bool byKey) {
    // Nothing to select, but the container still exists, which is what true tells the caller.
    if (!record) return true;
    if (!ChangeEmphasis(hwnd, data, record, CRA_CURSORED, true)) return false;
    ScrollIntoView(hwnd, data, record);
    // With CCS_MULTIPLESEL a plain click toggles too; with CCS_EXTENDSEL it takes Ctrl.
    const bool toggles = IsMultipleSel(hwnd) || (IsExtendedSel(hwnd) && (kc & KC_CTRL));
    if (toggles) {
        if (byKey) return true;   // the keys move the cursor; Space toggles
        data.anchor = record;
        return ChangeEmphasis(hwnd, data, record, CRA_SELECTED, !(record->flRecordAttr & CRA_SELECTED));
    }
    // The anchor stays put during Shift: from anchor 3, Shift at row 7 selects 3 to 7, and Shift
    // at row 1 then selects 1 to 3. If the anchor is no longer inserted, this falls through to a
    // plain selection that sets a new one.
    if (IsExtendedSel(hwnd) && (kc & KC_SHIFT) && InsertedSlot(data, data.anchor)) {
        return SelectRange(hwnd, data, IndexOf(data, data.anchor), IndexOf(data, record));
    }
    data.anchor = record;
    return IsExtendedSel(hwnd) ? SelectOnly(hwnd, data, record) : ChangeEmphasis(hwnd, data, record, CRA_SELECTED, true);
}

MRESULT CnrChar(HWND hwnd, CnrData& data, MPARAM mp1, MPARAM mp2) {
    const CHARMSG key = CHARMSGFROMMP(mp1, mp2);
    if ((key.fs & KC_KEYUP) || !WinIsWindowEnabled(hwnd)) return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
    // Comes before all other key handling, because Enter and Esc mean something else while a cell
    // is being edited.
    if (data.edit.field) return EditingKey(hwnd, data, key);
    if (!(key.fs & KC_VIRTUALKEY) || (key.fs & KC_ALT)) return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
    if (MoveCursorBy(hwnd, data, key)) return MRFROMLONG(TRUE);
    switch (key.vkey) {
    case VK_NEWLINE:
    case VK_ENTER:
        if (data.cursor) Enter(hwnd, data.cursor, true);
        return MRFROMLONG(TRUE);
    case VK_SPACE:
        if ((key.fs & KC_CTRL) || IsMultipleSel(hwnd)) {
            ToggleCursor(hwnd, data);
        } else if (data.cursor) {
            // Passing no modifier keys makes this a plain click on the cursored record: it is
            // selected and becomes the anchor.
            SelectByUser(hwnd, data, data.cursor, 0, false);
        }
        return MRFROMLONG(TRUE);
    case VK_F2:
        if (data.cursor) {
            // The hint may be null, removed or read-only by now; CanEdit refuses it then, and the
            // first editable column in column order is taken.
            const PFIELDINFO column = CanEdit(hwnd, data, data.cursor, data.editColumnHint)
                                          ? data.editColumnHint
                                          : FirstEditableColumn(hwnd, data, data.cursor);
            if (column) OpenEdit(hwnd, data, data.cursor, column);
        }
        return MRFROMLONG(TRUE);
    case VK_F10:
        if (!(key.fs & KC_SHIFT)) break;
        return CnrContextMenu(hwnd, data, nullptr, true);
    case VK_MENU: return CnrContextMenu(hwnd, data, nullptr, true);   // the context-menu key
    case VK_LEFT:
    case VK_RIGHT: {
        // The pane of the column last clicked.
        const Pane pane = PaneOfColumn(data, data.editColumnHint);
        const LONG step = key.vkey == VK_LEFT ? -kWheelStep : kWheelStep;
        ScrollPaneTo(hwnd, data, pane, data.scrollX[static_cast<std::size_t>(pane)] + step);
        return MRFROMLONG(TRUE);
    }
    default: break;
    }
    return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
}

MRESULT CnrButtonDown(HWND hwnd, CnrData& data, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (!WinIsWindowEnabled(hwnd)) return MRFROMLONG(TRUE);
    if (data.edit.field && !CloseEdit(hwnd, data, EditEnd::Keep)) return MRFROMLONG(TRUE);
    if (!Alive(hwnd)) return MRFROMLONG(TRUE);
    // Read before TakeFocus, since gaining the focus sets data.focused; a click that merely brings
    // the focus must not go on to open an edit.
    const bool hadFocus = data.focused;
    TakeFocus(hwnd);
    if (!Alive(hwnd)) return MRFROMLONG(TRUE);
    // Worked out only now, because closing the edit may have changed column widths and scroll
    // positions.
    const Hit hit = HitAt(hwnd, data, mp1);
    data.pointer = {};
    // A double click also arrives here, so its second press cancels the edit that the first click
    // had scheduled.
    WinStopTimer(NULLHANDLE, hwnd, kEditTimer);
    // Button 2 ends an edit and takes the focus but leaves cursor and selection as they are.
    if (msg == WM_BUTTON2DOWN) return MRFROMLONG(TRUE);
    if (OnSplitBar(hit.g, hit.p) && msg == WM_BUTTON1DOWN) {
        data.pointer.kind = PointerWork::Kind::SplitBar;
        // A press at 202 on a bar starting at 200 stores 2, the pointer's offset within the bar.
        data.pointer.splitGrab = hit.p.x - hit.g.splitBar.xLeft;
        // With the capture, moves and the release still arrive when the pointer leaves the window
        // during the drag.
        WinSetCapture(HWND_DESKTOP, hwnd);
        return MRFROMLONG(TRUE);
    }
    if (!hit.record) return MRFROMLONG(TRUE);
    if (hit.column) data.editColumnHint = hit.column;
    if (msg == WM_BUTTON1DBLCLK) {
        Enter(hwnd, hit.record, false);
        return MRFROMLONG(TRUE);
    }
    const USHORT kc = MouseKeys(mp2);
    data.pointer.kind = PointerWork::Kind::Press;
    if (kc & KC_ALT) {
        // Alt opens the cell at once, without the pause; 0 is passed as the keys, so Ctrl or Shift
        // held as well changes nothing.
        if (SelectByUser(hwnd, data, hit.record, 0, false) && CanEdit(hwnd, data, hit.record, hit.column)) {
            OpenEdit(hwnd, data, hit.record, hit.column);
        }
        return MRFROMLONG(TRUE);
    }
    // Taken before SelectByUser below, which would make a first click look like a click on a
    // record already selected.
    const bool selected = hit.record->flRecordAttr & CRA_SELECTED;
    if (kc == 0 && hadFocus && hit.record == data.cursor && selected && CanEdit(hwnd, data, hit.record, hit.column)) {
        data.pointer.editCandidate = hit.record;
        data.pointer.editColumn = hit.column;
    }
    // A plain press on one of several selected records may begin dragging them all: the
    // selection narrows only when the press ends as a click.
    if (kc == 0 && selected && IsExtendedSel(hwnd) && SelectedCount(data) > 1) {
        data.pointer.narrowOnClick = hit.record;
        // Only the cursor moves now; the other records keep their selection in case a drag
        // follows.
        ChangeEmphasis(hwnd, data, hit.record, CRA_CURSORED, true);
        return MRFROMLONG(TRUE);
    }
    SelectByUser(hwnd, data, hit.record, kc, false);
    return MRFROMLONG(TRUE);
}

MRESULT CnrClick(HWND hwnd, CnrData& data, MPARAM, MPARAM) {
    if (data.pointer.narrowOnClick) {
        // Taken out before use, so one press narrows the selection once. A false result means the
        // container is gone, and editCandidate must not be read.
        const PRECORDCORE record = std::exchange(data.pointer.narrowOnClick, nullptr);
        if (InsertedSlot(data, record) && !SelectByUser(hwnd, data, record, 0, false)) return MRFROMLONG(TRUE);
    }
    // A click on the cursored, selected record opens its cell after a pause, unless a
    // double click follows.
    if (data.pointer.editCandidate) WinStartTimer(NULLHANDLE, hwnd, kEditTimer, WinQuerySysValue(HWND_DESKTOP, SV_DBLCLKTIME) + 50);
    return MRFROMLONG(TRUE);
}

void CnrTimer(HWND hwnd, CnrData& data, USHORT id) {
    if (id == kAutoScrollTimer) {
        AutoScrollTick(hwnd, data);
        return;
    }
    if (id != kEditTimer) return;
    // A PM timer keeps ticking until stopped, and the edit is to be tried once.
    WinStopTimer(NULLHANDLE, hwnd, kEditTimer);
    const PRECORDCORE record = std::exchange(data.pointer.editCandidate, nullptr);
    // Things may have changed during the pause: a key may have moved the cursor, or, with
    // CCS_MULTIPLESEL, the click itself may have deselected the record. Neither opens an edit.
    if (record && record == data.cursor && (record->flRecordAttr & CRA_SELECTED) &&
        CanEdit(hwnd, data, record, data.pointer.editColumn)) {
        OpenEdit(hwnd, data, record, data.pointer.editColumn);
    }
}

MRESULT CnrButtonUp(HWND hwnd, CnrData& data, MPARAM, MPARAM) {
    // Only a split bar drag ends here; what an ordinary press left in data.pointer is kept for
    // CnrClick.
    if (data.pointer.kind == PointerWork::Kind::SplitBar) {
        data.pointer.kind = PointerWork::Kind::None;
        if (WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    }
    return MRFROMLONG(TRUE);
}

MRESULT CnrPointerMoved(HWND hwnd, CnrData& data, MPARAM mp1, MPARAM mp2) {
    const POINTL p = PointOf(mp1);
    if (data.pointer.kind == PointerWork::Kind::SplitBar) {
        DragSplitBar(hwnd, data, p.x);
    } else if (!OnSplitBar(GeometryOf(hwnd, data), p)) {
        return WinDefWindowProc(hwnd, WM_MOUSEMOVE, mp1, mp2);
    }
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_SIZEWE, FALSE));
    return MRFROMLONG(TRUE);
}

MRESULT CnrContextMenu(HWND hwnd, CnrData& data, MPARAM mp1, bool byKey) {
    // By key the menu belongs to the cursored record, by pointer to the record under it. Either
    // may be null, and the owner is then told of no record.
    PRECORDCORE record = data.cursor;
    if (!byKey) {
        const Hit hit = HitAt(hwnd, data, mp1);
        record = hit.record;
    }
    Notify(hwnd, CN_CONTEXTMENU, MPFROMP(record));
    return MRFROMLONG(TRUE);
}

MRESULT CnrWheel(HWND hwnd, CnrData& data, MPARAM mp1, MPARAM mp2) {
    // The cast keeps the sign, so 0xFFFD is -3 lines. Three lines forward add 3 to the top row, or
    // with Shift 48 pels to the pane under the pointer.
    const auto lines = static_cast<SHORT>(SHORT1FROMMP(mp2));
    if (SHORT2FROMMP(mp2) & KC_SHIFT) {
        const Pane pane = PaneAt(GeometryOf(hwnd, data), PointOf(mp1));
        ScrollPaneTo(hwnd, data, pane, data.scrollX[static_cast<std::size_t>(pane)] + lines * kWheelStep);
    } else {
        ScrollRowsTo(hwnd, data, data.top + lines);
    }
    return MRFROMLONG(TRUE);
}

void FocusChanged(HWND hwnd, CnrData& data, bool receiving) {
    data.focused = receiving;
    RedrawView(hwnd);
    // The owner is told last, since it may destroy the container and data is not needed after
    // this.
    NotifyOwner(hwnd, receiving ? CN_SETFOCUS : CN_KILLFOCUS, MPFROMHWND(hwnd));
}

}  // namespace pm::ctl
