// WC_LISTBOX: the window procedure and the LM_ messages.
#include <algorithm>
#include <cstring>
#include <memory>

#include "control_classes.h"
#include "control_data.h"
#include "list_data.h"
#include "list_drop.h"
#include "relations.h"
#include "utf8.h"

namespace pm::ctl {
namespace {

MRESULT Index(int index) { return MRFROMLONG(index); }
// The signed cast keeps negative codes such as LIT_NONE intact: 0xFFFF becomes -1, not 65535.
int IndexOf(MPARAM mp) { return static_cast<SHORT>(SHORT1FROMMP(mp)); }
PCSZ TextOf(MPARAM mp) { return mp ? static_cast<PCSZ>(PVOIDFROMMP(mp)) : ""; }

// Items came or went at `index` (by `delta`): the indices the list keeps follow them.
void Shift(int& kept, int index, int delta) {
    if (kept < 0) return;
    if (delta > 0 && kept >= index) kept += delta;
    if (delta < 0 && kept > index) kept += delta;
    if (delta < 0 && kept == index) kept = -1;
}

void ItemsMoved(HWND hwnd, ListData& data, int index, int delta) {
    Shift(data.cursor, index, delta);
    Shift(data.anchor, index, delta);
    // Items added or removed above the view move the top with them, so the same items stay in
    // sight: an insertion at 2 turns top 5 into 6. An insertion at the top index itself shows the
    // new item in the first row.
    if (delta > 0 && data.top > index) data.top += delta;
    if (delta < 0 && data.top > index) data.top += delta;
    KeepTopInRange(hwnd, data);
}

MRESULT Insert(HWND hwnd, ListData& data, MPARAM mp1, MPARAM mp2) {
    const int index = data.model.Insert(IndexOf(mp1), TextOf(mp2));
    if (index >= 0) ItemsMoved(hwnd, data, index, 1);
    return Index(index);
}

// Answers with the number of items left. The owner gets no LN_SELECT, even if the deleted item was
// selected.
MRESULT Delete(HWND hwnd, ListData& data, MPARAM mp1) {
    const int index = IndexOf(mp1);
    if (!data.model.Remove(index)) return Index(LIT_ERROR);
    ItemsMoved(hwnd, data, index, -1);
    return Index(data.model.Count());
}

MRESULT Select(HWND hwnd, ListData& data, MPARAM mp1, MPARAM mp2) {
    const int index = IndexOf(mp1);
    const bool select = BOOLFROMMP(mp2);
    bool changed = false;
    // Tested before validity, because this code is no item index; it clears the whole selection
    // whatever mp2 says.
    if (index == LIT_NONE) {
        changed = data.model.SelectAll(false);
    } else if (!data.model.Valid(index)) {
        return MRFROMLONG(FALSE);
    } else if (select && !IsMultiple(hwnd) && !IsExtended(hwnd)) {
        changed = data.model.SelectOnly(index);
    } else {
        // Lists that take several items change just this one and leave the others selected.
        // Deselecting in a single-selection list also comes here.
        changed = data.model.SetSelected(index, select);
    }
    // Deselecting leaves the cursor and anchor alone. Selecting moves both, so a following Shift
    // range starts at this item.
    if (select && data.model.Valid(index)) {
        data.cursor = data.anchor = index;
        ScrollIntoView(hwnd, data, index);
    }
    Redraw(hwnd, data);
    // Also sent when a program, not the user, made the change. It comes last because the owner may
    // destroy the list in response.
    if (changed) NotifyOwner(hwnd, LN_SELECT, MPFROMHWND(hwnd));
    return MRFROMLONG(TRUE);
}

MRESULT QueryText(const ListData& data, MPARAM mp1, MPARAM mp2) {
    const int index = IndexOf(mp1);
    const USHORT size = SHORT2FROMMP(mp1);
    auto* buffer = static_cast<char*>(PVOIDFROMMP(mp2));
    // The size counts the terminating zero, so 10 leaves 9 bytes for text. A size of 0 must stop
    // here, or size - 1u would wrap to a huge limit.
    if (!data.model.Valid(index) || !buffer || size == 0) return MRFROMLONG(0);
    const std::string& text = data.model.At(index).text;
    const std::size_t n = FitBytes(text, size - 1u);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return MRFROMLONG(static_cast<LONG>(n));
}

MRESULT ListMessage(HWND hwnd, ListData& data, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case LM_QUERYITEMCOUNT: return Index(data.model.Count());
    case LM_INSERTITEM: return Insert(hwnd, data, mp1, mp2);
    // Clamped to the last possible top, silent towards the owner, and TRUE even if nothing moved.
    case LM_SETTOPINDEX: ScrollTo(hwnd, data, IndexOf(mp1)); return MRFROMLONG(TRUE);
    case LM_QUERYTOPINDEX: return Index(data.model.Count() ? data.top : LIT_NONE);
    case LM_DELETEITEM: return Delete(hwnd, data, mp1);
    case LM_DELETEALL:
        // The model is emptied first, so KeepTopInRange finds no items to scroll and brings the
        // bar into line.
        data.model.Clear();
        data.top = 0;
        data.cursor = data.anchor = -1;
        KeepTopInRange(hwnd, data);
        return MRFROMLONG(TRUE);
    case LM_SELECTITEM: return Select(hwnd, data, mp1, mp2);
    case LM_QUERYSELECTION: return Index(data.model.NextSelected(IndexOf(mp1)));
    case LM_SETITEMTEXT:
        if (!data.model.Valid(IndexOf(mp1))) return MRFROMLONG(FALSE);
        // The item keeps its place; a sorted list is not sorted again.
        data.model.At(IndexOf(mp1)).text = TextOf(mp2);
        Redraw(hwnd, data);
        return MRFROMLONG(TRUE);
    case LM_QUERYITEMTEXTLENGTH:
        // Counts bytes without the terminating zero, so a buffer for LM_QUERYITEMTEXT needs one
        // more.
        return Index(data.model.Valid(IndexOf(mp1)) ? static_cast<int>(data.model.At(IndexOf(mp1)).text.size()) : LIT_ERROR);
    case LM_QUERYITEMTEXT: return QueryText(data, mp1, mp2);
    case LM_SETITEMHANDLE:
        if (!data.model.Valid(IndexOf(mp1))) return MRFROMLONG(FALSE);
        data.model.At(IndexOf(mp1)).handle = reinterpret_cast<std::uintptr_t>(mp2);
        return MRFROMLONG(TRUE);
    case LM_QUERYITEMHANDLE:
        return data.model.Valid(IndexOf(mp1)) ? reinterpret_cast<MRESULT>(data.model.At(IndexOf(mp1)).handle) : nullptr;
    case LM_SEARCHSTRING: {
        // The low half of mp1 holds the match options and the high half the item to start after,
        // signed so that a negative value searches from the first item.
        const auto after = static_cast<SHORT>(SHORT2FROMMP(mp1));
        return Index(data.model.Search(TextOf(mp2), SHORT1FROMMP(mp1), after));
    }
    default: return nullptr;
    }
}

void FocusChanged(HWND hwnd, ListData& data, bool receiving) {
    data.focused = receiving;
    // A list gaining the focus without a cursor takes the first selected item; with none selected
    // the cursor stays unset.
    if (receiving && !data.model.Valid(data.cursor)) data.cursor = data.model.NextSelected(LIT_FIRST);
    Redraw(hwnd, data);
    NotifyOwner(hwnd, receiving ? LN_SETFOCUS : LN_KILLFOCUS, MPFROMHWND(hwnd));
}

MRESULT SetDropMode(HWND hwnd, ListData& data, bool on) {
    data.dropDown = on;
    // Forgets any press under way, so releasing the button that opened the drop-down is not taken
    // for a choice.
    data.track = ListData::Track::None;
    if (on) {
        data.cursor = data.model.NextSelected(LIT_FIRST);
        ScrollIntoView(hwnd, data, data.cursor);
        // The capture lasts as long as the drop-down mode, which is how ListButtonDown learns of
        // presses outside the window.
        WinSetCapture(HWND_DESKTOP, hwnd);
    } else if (WinQueryCapture(HWND_DESKTOP) == hwnd) {
        WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    }
    Redraw(hwnd, data);
    return MRFROMLONG(TRUE);
}

MRESULT ListWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) {
        auto created = std::make_unique<ListData>();
        created->itemHeight = MeasureItemHeight(hwnd);
        created->bar = CreateBar(hwnd);
        // TRUE from WM_CREATE makes the creation fail; the unique_ptr then frees the record.
        if (!created->bar) return MRFROMLONG(TRUE);
        return MRFROMLONG(AttachData(hwnd, std::move(created)) ? FALSE : TRUE);
    }
    ListData* data = DataOf<ListData>(hwnd);
    // Messages that arrive before the record is attached or after WM_DESTROY detached it get
    // default handling.
    if (!data) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    // Relies on the LM_ codes handled by ListMessage lying between these two.
    if (msg >= LM_QUERYITEMCOUNT && msg <= LM_DELETEALL) return ListMessage(hwnd, *data, msg, mp1, mp2);
    switch (msg) {
    // From here on the record must not be used, which is why code that notifies the owner checks
    // whether the list survived.
    case WM_DESTROY: DetachData<ListData>(hwnd); return nullptr;
    case WM_PAINT: PaintList(hwnd, *data); return nullptr;
    case WM_CHAR: return ListChar(hwnd, *data, mp1, mp2);
    case WM_BUTTON1DOWN: return ListButtonDown(hwnd, *data, mp1, mp2, false);
    case WM_BUTTON1DBLCLK: return ListButtonDown(hwnd, *data, mp1, mp2, true);
    case WM_MOUSEMOVE: return ListPointerMoved(hwnd, *data, mp1, mp2);
    case WM_BUTTON1UP: return ListButtonUp(hwnd, *data, mp1);
    case WM_SETFOCUS: FocusChanged(hwnd, *data, SHORT1FROMMP(mp2) != 0); return nullptr;
    case kListDropMode: return SetDropMode(hwnd, *data, BOOLFROMMP(mp1));
    case WM_SIZE: KeepTopInRange(hwnd, *data); return nullptr;
    case WM_PRESPARAMCHANGED:
        // Measured again before KeepTopInRange, which derives the number of rows from it.
        data->itemHeight = MeasureItemHeight(hwnd);
        KeepTopInRange(hwnd, *data);
        return nullptr;
    case WM_ENABLE:
        // The bar is a window of its own and has to be enabled or disabled along with the list;
        // CreateBar copies only the state at creation.
        WinEnableWindow(data->bar, SHORT1FROMMP(mp1) != 0);
        Redraw(hwnd, *data);
        return nullptr;
    case WM_VSCROLL: return ListScrolled(hwnd, *data, mp2);
    case WM_MOUSEWHEEL: return ListWheel(hwnd, *data, mp2);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

void RegisterListBoxClass() { WinRegisterClass(NULLHANDLE, WC_LISTBOX, ListWndProc, 0, kControlWords); }

}  // namespace pm::ctl
