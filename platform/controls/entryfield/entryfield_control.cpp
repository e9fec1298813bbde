// WC_ENTRYFIELD: the window procedure, the pointer, the focus and the EM_ messages.
#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "control_classes.h"
#include "control_data.h"
#include "entry_data.h"
#include "mouse_params.h"
#include "pm/dialog.h"
#include "relations.h"
#include "utf8.h"
#include "window_text.h"

namespace pm::ctl {
namespace {

constexpr USHORT kToEnd = 0xFFFF;

// Positions in messages are 16 bits wide, and 0xFFFF means the end. In a text of 10 bytes, 3 stays
// 3, while 50 and 0xFFFF both become 10.
std::size_t Offset(const EntryData& data, USHORT value) {
    return value == kToEnd ? data.edit.Text().size() : std::min<std::size_t>(value, data.edit.Text().size());
}

MRESULT Create(HWND hwnd, MPARAM mp1, MPARAM mp2) {
    auto data = std::make_unique<EntryData>();
    const auto* create = static_cast<const CREATESTRUCT*>(PVOIDFROMMP(mp2));
    const auto* init = static_cast<const ENTRYFDATA*>(PVOIDFROMMP(mp1));
    // The limit is set before the text, so the first text is cut to it; without control data the
    // default of EntryData holds.
    if (init && init->cb >= sizeof(ENTRYFDATA)) data->edit.SetLimit(init->cchEditLimit);
    data->edit.SetText(create && create->pszText ? create->pszText : "");
    // Comes after SetText, which puts the cursor and anchor back to the start.
    if (init && init->cb >= sizeof(ENTRYFDATA)) data->edit.Select(init->ichMinSel, init->ichMaxSel);
    // TRUE from WM_CREATE makes the creation fail. On success the data stays with the window until
    // WM_DESTROY.
    return MRFROMLONG(AttachData(hwnd, std::move(data)) ? FALSE : TRUE);
}

MRESULT SetParams(HWND hwnd, EntryData& data, const WNDPARAMS* wp) {
    if (!wp || !(wp->fsStatus & WPM_TEXT)) return MRFROMLONG(TRUE);
    const char* text = wp->pszText ? wp->pszText : "";
    // strnlen bounds the read by cchText and stops early at a null, so the text need not be
    // terminated.
    Changed(hwnd, data, data.edit.SetText(std::string_view(text, strnlen(text, wp->cchText))));
    return MRFROMLONG(TRUE);
}

MRESULT QueryParams(const EntryData& data, WNDPARAMS* wp) {
    if (!wp) return nullptr;
    AnswerTextQuery(data.edit.Text(), *wp);
    if (wp->fsStatus & WPM_CBCTLDATA) wp->cbCtlData = 0;
    return MRFROMLONG(TRUE);
}

void FocusChanged(HWND hwnd, EntryData& data, bool receiving) {
    data.focused = receiving;
    data.cursorShown = receiving;
    const HAB hab = WinQueryAnchorBlock(hwnd);
    if (receiving) {
        WinStartTimer(hab, hwnd, kBlinkTimer, static_cast<ULONG>(WinQuerySysValue(HWND_DESKTOP, SV_CURSORRATE)));
    } else {
        WinStopTimer(hab, hwnd, kBlinkTimer);
        data.selecting = false;
    }
    Redraw(hwnd);
    // Told last: the owner may destroy the field, and data must not be used after that.
    NotifyOwner(hwnd, receiving ? EN_SETFOCUS : EN_KILLFOCUS, MPFROMHWND(hwnd));
}

MRESULT Blink(HWND hwnd, EntryData& data, MPARAM mp1) {
    if (SHORT1FROMMP(mp1) != kBlinkTimer) return WinDefWindowProc(hwnd, WM_TIMER, mp1, nullptr);
    data.cursorShown = !data.cursorShown;
    Redraw(hwnd);
    return nullptr;
}

MRESULT ButtonDown(HWND hwnd, EntryData& data, MPARAM mp1, MPARAM mp2, bool word) {
    if (!WinIsWindowEnabled(hwnd)) return nullptr;
    if (WinQueryFocus(HWND_DESKTOP) != hwnd) {
        WinSetFocus(HWND_DESKTOP, hwnd);
        // Taking the focus sends EN_SETFOCUS to the owner, which may destroy the field; data would
        // then be dangling.
        if (!WinIsWindow(NULLHANDLE, hwnd)) return MRFROMLONG(TRUE);
    }
    const std::size_t pos = PositionAt(hwnd, data, PointOf(mp1).x);
    if (word) {
        data.edit.SelectWordAt(pos);
    } else {
        data.edit.MoveTo(pos, MouseKeys(mp2) & KC_SHIFT);
        data.selecting = true;
        // Capture brings the pointer moves here even when the pointer leaves the field. A double
        // click selects a word and starts no drag.
        WinSetCapture(HWND_DESKTOP, hwnd);
    }
    Changed(hwnd, data, {});
    return MRFROMLONG(TRUE);
}

MRESULT PointerMoved(HWND hwnd, EntryData& data, MPARAM mp1) {
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_TEXT, FALSE));
    if (data.selecting) {
        // Past an edge this can give a position out of view, which Changed then scrolls in.
        data.edit.MoveTo(PositionAt(hwnd, data, PointOf(mp1).x), true);
        Changed(hwnd, data, {});
    }
    return MRFROMLONG(TRUE);
}

MRESULT ButtonUp(HWND hwnd, EntryData& data) {
    if (!data.selecting) return nullptr;
    data.selecting = false;
    // Another window may have taken the capture meanwhile and must not lose it.
    if (WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    return MRFROMLONG(TRUE);
}

MRESULT SetReadOnly(HWND hwnd, bool readOnly) {
    const ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
    WinSetWindowULong(hwnd, QWL_STYLE, readOnly ? style | ES_READONLY : style & ~ES_READONLY);
    Redraw(hwnd);
    // Answers the state before the change, from the style read at the top.
    return MRFROMLONG((style & ES_READONLY) ? TRUE : FALSE);
}

MRESULT EntryMessage(HWND hwnd, EntryData& data, ULONG msg, MPARAM mp1) {
    switch (msg) {
    case EM_QUERYCHANGED: {
        // Reading clears the flag, so the next query tells of changes since this one.
        const bool changed = std::exchange(data.changed, false);
        return MRFROMLONG(changed ? TRUE : FALSE);
    }
    case EM_QUERYSEL:
        return MRFROM2SHORT(static_cast<USHORT>(data.edit.SelFirst()), static_cast<USHORT>(data.edit.SelEnd()));
    case EM_SETSEL:
        // The first value becomes the anchor and the second the cursor; 0 and 0xFFFF select the
        // whole text.
        data.edit.Select(Offset(data, SHORT1FROMMP(mp1)), Offset(data, SHORT2FROMMP(mp1)));
        Changed(hwnd, data, {});
        return MRFROMLONG(TRUE);
    case EM_SETTEXTLIMIT: Changed(hwnd, data, data.edit.SetLimit(SHORT1FROMMP(mp1))); return MRFROMLONG(TRUE);
    case EM_QUERYTEXTLIMIT: return MRFROMLONG(static_cast<LONG>(data.edit.Limit()));
    case EM_COPY: CopySelection(data); return MRFROMLONG(TRUE);
    case EM_CUT:
        // Unlike the keys, the messages refuse without an alarm, with FALSE as the answer.
        if (IsReadOnly(hwnd)) return MRFROMLONG(FALSE);
        CopySelection(data);
        Changed(hwnd, data, data.edit.DeleteSelection());
        return MRFROMLONG(TRUE);
    case EM_CLEAR:
        if (IsReadOnly(hwnd)) return MRFROMLONG(FALSE);
        Changed(hwnd, data, data.edit.DeleteSelection());
        return MRFROMLONG(TRUE);
    case EM_PASTE:
        if (IsReadOnly(hwnd)) return MRFROMLONG(FALSE);
        PasteClipboard(hwnd, data);
        return MRFROMLONG(TRUE);
    // At the area's left edge the text x equals the scroll, so this is the first character in
    // view.
    case EM_QUERYFIRSTCHAR: return MRFROMLONG(static_cast<LONG>(PositionAt(hwnd, data, TextArea(hwnd).xLeft)));
    case EM_SETREADONLY: return SetReadOnly(hwnd, BOOLFROMMP(mp1));
    case EM_QUERYREADONLY: return MRFROMLONG(IsReadOnly(hwnd) ? TRUE : FALSE);
    default: return nullptr;
    }
}

MRESULT EntryWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) return Create(hwnd, mp1, mp2);
    EntryData* data = DataOf<EntryData>(hwnd);
    // Messages that come before WM_CREATE or after WM_DESTROY find no data.
    if (!data) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    // Everything in this range goes to EntryMessage, which answers null to a message it has no
    // case for, so support for another one belongs there.
    if (msg >= EM_QUERYCHANGED && msg <= EM_QUERYTEXTLIMIT) return EntryMessage(hwnd, *data, msg, mp1);
    switch (msg) {
    case WM_DESTROY: DetachData<EntryData>(hwnd); return nullptr;
    case WM_PAINT: Paint(hwnd, *data); return nullptr;
    case WM_SETWINDOWPARAMS: return SetParams(hwnd, *data, static_cast<const WNDPARAMS*>(PVOIDFROMMP(mp1)));
    case WM_QUERYWINDOWPARAMS: return QueryParams(*data, static_cast<WNDPARAMS*>(PVOIDFROMMP(mp1)));
    case WM_SETFOCUS: FocusChanged(hwnd, *data, SHORT1FROMMP(mp2) != 0); return nullptr;
    case WM_TIMER: return Blink(hwnd, *data, mp1);
    case WM_BUTTON1DOWN: return ButtonDown(hwnd, *data, mp1, mp2, false);
    case WM_BUTTON1DBLCLK: return ButtonDown(hwnd, *data, mp1, mp2, true);
    case WM_MOUSEMOVE: return PointerMoved(hwnd, *data, mp1);
    case WM_BUTTON1UP: return ButtonUp(hwnd, *data);
    case WM_CHAR: return EntryChar(hwnd, *data, mp1, mp2);
    case WM_QUERYDLGCODE: return MRFROMLONG(DLGC_ENTRYFIELD);
    // A wider field may need less scrolling, and a narrower one may hide the cursor.
    case WM_SIZE: KeepCursorInView(hwnd, *data); Redraw(hwnd); return nullptr;
    case WM_ENABLE:
    case WM_PRESPARAMCHANGED: Redraw(hwnd); return nullptr;
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

// Callers edit first and pass the result. The view, the timer and the redraw are settled before
// the first notification, since the owner may destroy the field while handling one; once false
// comes back, data must not be touched.
bool Changed(HWND hwnd, EntryData& data, EditText::Result result) {
    const bool scrolled = KeepCursorInView(hwnd, data);
    data.cursorShown = data.focused;
    if (data.focused) {
        // The cursor stays on while the user works; the blink starts over.
        WinStartTimer(WinQueryAnchorBlock(hwnd), hwnd, kBlinkTimer,
                      static_cast<ULONG>(WinQuerySysValue(HWND_DESKTOP, SV_CURSORRATE)));
    }
    Redraw(hwnd);
    // Set before EN_CHANGE, so an owner that sends EM_QUERYCHANGED while handling it gets TRUE.
    if (result.changed) data.changed = true;
    if (result.overflow) WinAlarm(HWND_DESKTOP, WA_WARNING);
    if (result.changed && !NotifyOwner(hwnd, EN_CHANGE, MPFROMHWND(hwnd))) return false;
    if (scrolled && !NotifyOwner(hwnd, EN_SCROLL, MPFROMHWND(hwnd))) return false;
    if (result.overflow && !NotifyOwner(hwnd, EN_OVERFLOW, MPFROMHWND(hwnd))) return false;
    return true;
}

// Must run before the first entry field is created, since creation finds the procedure by the
// class name.
void RegisterEntryFieldClass() { WinRegisterClass(NULLHANDLE, WC_ENTRYFIELD, EntryWndProc, 0, kControlWords); }

}  // namespace pm::ctl
