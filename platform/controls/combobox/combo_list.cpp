// A combo box's list: dropping it down and closing it, what the list and the entry field tell
// the combo box, and the keys that reach it.
#include <algorithm>
#include <string>
#include <vector>

#include "combo_data.h"
#include "list_drop.h"
#include "relations.h"
#include "text_measure.h"
#include "window_text.h"

namespace pm::ctl {
namespace {

// Rows shown when the window's own size gave no list height.
constexpr int kDefaultRows = 8;
constexpr LONG kItemPad = 4;   // as the list box adds to its line height

bool Notify(HWND combo, USHORT code) { return NotifyOwner(combo, code, MPFROMHWND(combo)); }

int ItemCount(const ComboData& data) { return LONGFROMMR(WinSendMsg(data.list, LM_QUERYITEMCOUNT, nullptr, nullptr)); }
int Selected(const ComboData& data) {
    return LONGFROMMR(WinSendMsg(data.list, LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(LIT_FIRST)), nullptr));
}

// Below the combo box, or above it when the screen ends first; no taller than its items.
RECTL DropRect(HWND combo, const ComboData& data) {
    SWP swp;
    WinQueryWindowPos(combo, &swp);
    POINTL corner{0, 0};
    WinMapWindowPoints(combo, HWND_DESKTOP, &corner, 1);
    const LONG item = TextMeasure(combo).LineHeight() + kItemPad;
    const LONG wanted = data.listHeight > 0 ? data.listHeight : kDefaultRows * item + 2;
    // With a line height of 16 an item takes 20 pels. Three items in a list of unknown height give
    // min(8 * 20 + 2, 3 * 20 + 2) = 62, and an empty list still gets one row, 22.
    const LONG height = std::max<LONG>(item + 2, std::min<LONG>(wanted, std::max(1, ItemCount(data)) * item + 2));
    // y grows upwards, so below means a smaller y. When neither side has room the list goes below
    // all the same.
    const bool below = corner.y - height >= 0 || corner.y + swp.cy + height > WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    const LONG y = below ? corner.y - height : corner.y + swp.cy;
    return {corner.x, y, corner.x + swp.cx, y + height};
}

// The list's selection follows the entry field's text, without changing that text.
void SelectEntryText(ComboData& data) {
    if (!data.entry) return;
    const std::string text = WindowText(data.entry);
    const int index = LONGFROMMR(WinSendMsg(data.list, LM_SEARCHSTRING,
                                            MPFROM2SHORT(0, static_cast<USHORT>(LIT_FIRST)), MPFROMP(text.c_str())));
    // LM_SELECTITEM can come back as LN_SELECT. While syncing is set PartNotified ignores it;
    // otherwise the item's text would replace the typed one and the owner would be told of a
    // selection.
    data.syncing = true;
    WinSendMsg(data.list, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(index)), MPFROMLONG(index != LIT_NONE));
    data.syncing = false;
}

// Walks up the parents from hwnd. The parent of a drop-down list is the desktop, not the combo
// box, so the list is compared as well. No window at all gives false.
bool IsPart(HWND combo, const ComboData& data, HWND hwnd) {
    for (HWND w = hwnd; w; w = WinQueryWindow(w, QW_PARENT)) {
        if (w == combo || w == data.list) return true;
        if (w == HWND_DESKTOP) break;
    }
    return false;
}

}  // namespace

std::string SelectedText(const ComboData& data) {
    const int index = Selected(data);
    if (index < 0) return {};
    // One byte more for the terminating null of the query; the resize below cuts it off again, so
    // a two-letter item uses a buffer of 3 and ends with size 2.
    std::string text(static_cast<std::size_t>(LONGFROMMR(WinSendMsg(data.list, LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(static_cast<USHORT>(index)), nullptr))) + 1, '\0');
    const LONG length = LONGFROMMR(WinSendMsg(data.list, LM_QUERYITEMTEXT,
                                              MPFROM2SHORT(static_cast<USHORT>(index), static_cast<USHORT>(text.size())),
                                              MPFROMP(text.data())));
    text.resize(static_cast<std::size_t>(std::max<LONG>(length, 0)));
    return text;
}

void ShowList(HWND combo, ComboData& data, bool show) {
    // Asking for the state the list already has does nothing, so callers can close it without
    // checking first.
    if (KindOf(combo) == CBS_SIMPLE || show == data.dropped) return;
    // Set before any message goes out, so that a nested call for the same state returns at the
    // test above.
    data.dropped = show;
    if (show) {
        // The typed text is looked up before the list appears, so that it opens on the matching
        // item.
        SelectEntryText(data);
        const RECTL r = DropRect(combo, data);
        WinSetWindowPos(data.list, HWND_TOP, r.xLeft, r.yBottom, r.xRight - r.xLeft, r.yTop - r.yBottom,
                        SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ZORDER);
        WinSendMsg(data.list, kListDropMode, MPFROMLONG(TRUE), nullptr);
        Redraw(combo, data);
        Notify(combo, CBN_SHOWLIST);
        return;
    }
    // Drop-down mode, and with it the capture, ends before the window is hidden.
    WinSendMsg(data.list, kListDropMode, MPFROMLONG(FALSE), nullptr);
    WinShowWindow(data.list, FALSE);
    Redraw(combo, data);
}

MRESULT PartNotified(HWND combo, ComboData& data, MPARAM mp1) {
    const USHORT id = SHORT1FROMMP(mp1), code = SHORT2FROMMP(mp1);
    if (id == CBID_EDIT) {
        switch (code) {
        case EN_CHANGE: Notify(combo, CBN_EFCHANGE); break;
        case EN_SETFOCUS: Redraw(combo, data); break;
        case EN_KILLFOCUS:
            // The focus may have gone to the list or stayed within the combo box; only a move
            // elsewhere closes the list.
            if (!IsPart(combo, data, WinQueryFocus(HWND_DESKTOP))) ShowList(combo, data, false);
            Redraw(combo, data);
            break;
        default: break;
        }
        return nullptr;
    }
    switch (code) {
    case LN_SELECT: {
        if (data.syncing) return nullptr;
        const std::string text = SelectedText(data);
        if (data.entry) {
            WinSetWindowText(data.entry, text.c_str());
            // Changing the text can notify the owner, whose code may destroy the combo box and
            // with it data.
            if (!WinIsWindow(NULLHANDLE, combo)) return nullptr;
            WinSendMsg(data.entry, EM_SETSEL, MPFROM2SHORT(0, 0xFFFF), nullptr);
        }
        Redraw(combo, data);
        Notify(combo, CBN_LBSELECT);
        return nullptr;
    }
    case LN_ENTER: Notify(combo, CBN_ENTER); return nullptr;
    case kDropChosen:
        // Closed first, so that the owner finds the list closed when it handles CBN_ENTER.
        ShowList(combo, data, false);
        Notify(combo, CBN_ENTER);
        return nullptr;
    case kDropCancelled: ShowList(combo, data, false); return nullptr;
    default: return nullptr;
    }
}

MRESULT ComboChar(HWND combo, ComboData& data, MPARAM mp1, MPARAM mp2) {
    const CHARMSG key = CHARMSGFROMMP(mp1, mp2);
    const auto passOn = [&] { return WinDefWindowProc(combo, WM_CHAR, mp1, mp2); };
    if (key.fs & KC_KEYUP) return passOn();
    const bool vk = key.fs & KC_VIRTUALKEY;
    const bool toggle = vk && (((key.fs & KC_ALT) && (key.vkey == VK_DOWN || key.vkey == VK_UP)) || key.vkey == VK_F4);
    if (toggle && KindOf(combo) != CBS_SIMPLE) {
        ShowList(combo, data, !data.dropped);
        return MRFROMLONG(TRUE);
    }
    if (key.fs & KC_ALT) return passOn();
    if (vk) {
        switch (key.vkey) {
        case VK_UP:
        case VK_DOWN:
        case VK_PAGEUP:
        case VK_PAGEDOWN:
            // Stepping starts from the item of the typed text.
            if (!data.dropped && Selected(data) < 0) SelectEntryText(data);
            // A selection the list makes comes back as LN_SELECT, by which PartNotified updates
            // the entry text, also while the list is closed.
            return WinSendMsg(data.list, WM_CHAR, mp1, mp2);
        case VK_HOME:
        case VK_END: return WinSendMsg(data.list, WM_CHAR, mp1, mp2);   // an entry field keeps these itself
        case VK_NEWLINE:
        case VK_ENTER:
        case VK_ESC:
            // With the list open these keys only close it and go no further; otherwise they get
            // the default handling.
            if (!data.dropped) return passOn();
            ShowList(combo, data, false);
            return MRFROMLONG(TRUE);
        case VK_TAB:
        case VK_BACKTAB: ShowList(combo, data, false); return passOn();
        default: break;
        }
    }
    // A drop-down list goes to the item of a typed character.
    if (!data.entry && (key.fs & KC_CHAR) && key.chr > ' ') return WinSendMsg(data.list, WM_CHAR, mp1, mp2);
    return passOn();
}

}  // namespace pm::ctl
