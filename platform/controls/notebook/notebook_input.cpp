/*
 * Turns clicks and keys into page changes, which go through TurnIfAny so that the page already on
 * top is not turned to again. NotebookChar tries Ctrl+Page Up and Page Down first, then the tab
 * keys if the notebook itself has the focus and Alt is up, then Alt mnemonics. Whatever is left
 * goes to the default procedure.
 */
#include "notebook_input.h"

#include "menu_text.h"
#include "mouse_params.h"
#include "notebook_layout.h"
#include "notebook_pages.h"

namespace pm::ctl {
namespace {

// The first page in order wins when tabs share a mnemonic, and pages without a tab are passed
// over. A result of 0 means no match.
ULONG PageOfMnemonic(const NotebookData& data, char32_t c) {
    const char32_t wanted = FoldCase(c);
    for (const NotebookPage& page : data.pages) {
        if (page.HasTab() && MnemonicOf(page.tabText) == wanted) return page.id;
    }
    return 0;
}

// Turns to a page when there is one; true when the key was used.
bool TurnIfAny(HWND hwnd, NotebookData& data, ULONG id) {
    // An id of 0 or of the top page does nothing but still counts as used, so an arrow key with
    // nowhere to go is not passed on.
    if (id && id != data.top) TurnToPage(hwnd, data, id);
    return true;
}

// Keys while the notebook itself has the focus: on the tabs.
bool TabKey(HWND hwnd, NotebookData& data, const CHARMSG& key) {
    if (key.fs & KC_VIRTUALKEY) {
        switch (key.vkey) {
        case VK_UP:
        case VK_LEFT: return TurnIfAny(hwnd, data, PageBeside(data, -1, true));
        case VK_DOWN:
        case VK_RIGHT: return TurnIfAny(hwnd, data, PageBeside(data, 1, true));
        case VK_HOME: return TurnIfAny(hwnd, data, EndTabPage(data, false));
        case VK_END: return TurnIfAny(hwnd, data, EndTabPage(data, true));
        case VK_TAB:
        case VK_BACKTAB: {
            if (!(WinQueryWindowULong(hwnd, QWL_STYLE) & BKS_TABBEDDIALOG)) return false;
            const NotebookPage* top = data.Find(data.top);
            const HWND window = top ? PageWindowOf(*top) : NULLHANDLE;
            if (!window || !WinIsWindowVisible(window)) return false;
            WinSetFocus(HWND_DESKTOP, window);
            return true;
        }
        default: break;
        }
    }
    if (key.chr > ' ' && !(key.fs & KC_CTRL)) {
        const ULONG id = PageOfMnemonic(data, key.chr);
        // Unlike the arrows, a character that matches no tab is left unused and goes on to default
        // handling.
        return id && TurnIfAny(hwnd, data, id);
    }
    return false;
}

}  // namespace

MRESULT NotebookButtonDown(HWND hwnd, NotebookData& data, MPARAM mp1) {
    if (!WinIsWindowEnabled(hwnd)) return nullptr;
    WinSetFocus(HWND_DESKTOP, hwnd);
    // Changing the focus sends messages whose handlers may destroy the notebook and its record, so
    // this check has to come before `data` is read.
    if (!WinIsWindow(NULLHANDLE, hwnd)) return nullptr;
    const int index = TabAt(LayoutOf(hwnd, data), PointOf(mp1));
    if (index >= 0) TurnIfAny(hwnd, data, data.pages[static_cast<std::size_t>(index)].id);
    return MRFROMLONG(TRUE);
}

MRESULT NotebookChar(HWND hwnd, NotebookData& data, MPARAM mp1, MPARAM mp2) {
    const CHARMSG key = CHARMSGFROMMP(mp1, mp2);
    if (key.fs & KC_KEYUP) return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
    const bool ctrlOnly = (key.fs & (KC_CTRL | KC_ALT | KC_SHIFT)) == KC_CTRL;
    if ((key.fs & KC_VIRTUALKEY) && ctrlOnly && (key.vkey == VK_PAGEUP || key.vkey == VK_PAGEDOWN)) {
        TurnIfAny(hwnd, data, PageBeside(data, key.vkey == VK_PAGEUP ? -1 : 1, false));
        return MRFROMLONG(TRUE);
    }
    if (WinQueryFocus(HWND_DESKTOP) == hwnd && !(key.fs & KC_ALT)) {
        if (TabKey(hwnd, data, key)) return MRFROMLONG(TRUE);
    } else if ((key.fs & KC_ALT) && key.chr > ' ') {
        // A mnemonic no control of the page took.
        if (const ULONG id = PageOfMnemonic(data, key.chr)) return MRFROMLONG(TurnIfAny(hwnd, data, id));
    }
    return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
}

}  // namespace pm::ctl
