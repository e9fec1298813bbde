// WinDefDlgProc: the frame's own work and the dialog manager's keys; the dialog item calls.
#include "dialog_items.h"
#include "dialog_record.h"
#include "pm/button.h"
#include "pm/menu.h"
#include "utf8.h"

namespace pm::ctl {
namespace {

// A dialog that ends with a command: one on the desktop, or one run modally. A dialog inside
// another window (a notebook page) stays, and leaves Escape to the window around it.
bool EndsWithCommands(HWND dialog, const DialogRecord& record) {
    return record.modal || WinQueryWindow(dialog, QW_PARENT) == HWND_DESKTOP;
}

// Hands a message to the procedure the frame had before WinCreateDlg subclassed it. Until that
// procedure is stored, the default window procedure stands in.
MRESULT PassOn(HWND dialog, const DialogRecord& record, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return record.frameProc ? record.frameProc(dialog, msg, mp1, mp2) : WinDefWindowProc(dialog, msg, mp1, mp2);
}

// The click is sent, not posted, so its effects, even the end of the dialog, have happened on
// return. False means only that there was no button, which lets the key go on to the frame.
bool Press(HWND button) {
    if (!button) return false;
    WinSendMsg(button, BM_CLICK, nullptr, nullptr);
    return true;
}

// A focused, enabled push button takes Enter ahead of the default button; with the focus on a
// disabled one or on another kind of control, the default button is pressed.
bool Enter(HWND dialog) {
    const HWND focus = ItemHolding(dialog, WinQueryFocus(HWND_DESKTOP));
    if (focus && (DialogCodeOf(focus) & DLGC_PUSHBUTTON) && WinIsWindowEnabled(focus)) return Press(focus);
    return Press(DefaultButton(dialog));
}

bool Mnemonic(HWND dialog, char32_t c) {
    const HWND item = ItemOfMnemonic(dialog, c);
    if (!item) return false;
    const ULONG code = DialogCodeOf(item);
    if (code & DLGC_STATIC) {
        // A label gives the focus to the control it names: the next one that takes it.
        for (HWND next = WinQueryWindow(item, QW_NEXT); next; next = WinQueryWindow(next, QW_NEXT)) {
            // The walk runs from the label toward the bottom of the z-order and does not wrap
            // round.
            if (TakesFocus(next)) {
                FocusItem(next, FocusReason::Mnemonic);
                break;
            }
        }
        // The key counts as used even when no control after the label takes the focus.
        return true;
    }
    FocusItem(item, FocusReason::Mnemonic);
    // Moving the focus runs other windows' code, which may destroy the item, so it is checked
    // again before the click.
    if (WinIsWindow(NULLHANDLE, item)) Press(item);
    return true;
}

// Without a target the answer is false, and WinDefDlgProc passes the key on to the frame.
bool MoveFocus(HWND to, FocusReason reason) {
    if (!to) return false;
    FocusItem(to, reason);
    return true;
}

// True means the key is used up; false sends it to the frame's procedure. Key releases are refused
// first, so one keystroke doesn't act twice.
bool DialogKey(HWND dialog, const DialogRecord& record, const CHARMSG& key) {
    if (key.fs & KC_KEYUP) return false;
    const HWND focus = ItemHolding(dialog, WinQueryFocus(HWND_DESKTOP));
    if (key.fs & KC_VIRTUALKEY) {
        switch (key.vkey) {
        case VK_TAB: return MoveFocus(NextTabStop(dialog, focus, (key.fs & KC_SHIFT) != 0), FocusReason::Tab);
        case VK_BACKTAB: return MoveFocus(NextTabStop(dialog, focus, true), FocusReason::Tab);
        case VK_LEFT:
        case VK_UP:
            // Arrows with Ctrl or Alt leave here at once and go to the frame; Shift is not tested,
            // so Shift with an arrow still moves within the group.
            if (key.fs & (KC_CTRL | KC_ALT)) return false;
            return MoveFocus(NextInGroup(dialog, focus, true), FocusReason::Arrow);
        case VK_RIGHT:
        case VK_DOWN:
            if (key.fs & (KC_CTRL | KC_ALT)) return false;
            return MoveFocus(NextInGroup(dialog, focus, false), FocusReason::Arrow);
        case VK_NEWLINE:
        case VK_ENTER: return Enter(dialog);
        case VK_ESC:
            if (!EndsWithCommands(dialog, record)) return false;
            // Posting lets the handling of this key finish before the command can dismiss the
            // dialog.
            WinPostMsg(dialog, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
            return true;
        default: break;
        }
    }
    // Virtual keys that the switch left alone come here too if they carry a character. Space and
    // control codes fail the comparison, and Ctrl rules out the rest; Alt does not, so a letter
    // works with or without it.
    if (key.chr > ' ' && !(key.fs & KC_CTRL)) return Mnemonic(dialog, key.chr);
    return false;
}

// The focus came to the frame itself: it goes on to the first control.
void FocusToFirstItem(HWND dialog) {
    if (const HWND first = FirstFocusItem(dialog)) FocusItem(first, FocusReason::Tab);
}

}  // namespace
}  // namespace pm::ctl

using namespace pm::ctl;

MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // The shared pointer keeps the record alive to the end of the call, even if handling the
    // message destroys the dialog.
    const std::shared_ptr<DialogRecord> record = FindDialogRecord(hwndDlg);
    if (!record) return WinDefWindowProc(hwndDlg, msg, mp1, mp2);
    switch (msg) {
    case WM_INITDLG: return MRFROMLONG(FALSE);
    case WM_COMMAND:
        // The command's id becomes the dialog's result. A dialog that does not end with commands
        // swallows the message here.
        if (EndsWithCommands(hwndDlg, *record)) WinDismissDlg(hwndDlg, SHORT1FROMMP(mp1));
        return nullptr;
    // Closing turns into a cancel command, so a dialog procedure handles both in one place. Unlike
    // Escape this isn't tested first: a dialog that stays gets the command and ignores it in the
    // case above.
    case WM_CLOSE: WinPostMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE)); return nullptr;
    case WM_CHAR:
        if (DialogKey(hwndDlg, *record, CHARMSGFROMMP(mp1, mp2))) return MRFROMLONG(TRUE);
        return PassOn(hwndDlg, *record, msg, mp1, mp2);
    case WM_SETFOCUS:
        // Only a focus gained by the frame itself is moved on; one already placed on a control
        // stays there.
        if (SHORT1FROMMP(mp2) && WinQueryFocus(HWND_DESKTOP) == hwndDlg) FocusToFirstItem(hwndDlg);
        return PassOn(hwndDlg, *record, msg, mp1, mp2);
    default: return PassOn(hwndDlg, *record, msg, mp1, mp2);
    }
}

MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2) {
    const HWND item = WinWindowFromID(hwndDlg, idItem);
    return item ? WinSendMsg(item, msg, mp1, mp2) : nullptr;
}

BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText) {
    const HWND item = WinWindowFromID(hwndDlg, idItem);
    return item ? WinSetWindowText(item, pszText) : FALSE;
}

LONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG cchBufferMax, PSZ pchBuffer) {
    const HWND item = WinWindowFromID(hwndDlg, idItem);
    if (!item || !pchBuffer || cchBufferMax <= 0) return 0;
    const LONG length = WinQueryWindowText(item, cchBufferMax, pchBuffer);
    // Nothing was cut if the full text is no longer than what was copied. Otherwise, with a 4-byte
    // buffer and "abé", 4 bytes in UTF-8, 3 bytes arrive and the last is half of the é; the text
    // is cut back to "ab" and the answer is 2.
    if (WinQueryWindowTextLength(item) <= length) return length;
    // Controls that cut bytewise may have cut through the last character.
    const std::size_t whole = WithoutCutChar(std::string_view(pchBuffer, static_cast<std::size_t>(length)));
    pchBuffer[whole] = '\0';
    return static_cast<LONG>(whole);
}

BOOL WinEnableControl(HWND hwndDlg, ULONG idItem, BOOL fEnable) {
    const HWND item = WinWindowFromID(hwndDlg, idItem);
    return item ? WinEnableWindow(item, fEnable) : FALSE;
}
