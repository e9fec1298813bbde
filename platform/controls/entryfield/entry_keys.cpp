// The keys of an entry field: typing, deleting, moving and selecting, the clipboard.
#include "char_fold.h"
#include "entry_data.h"
#include "utf8.h"
#include "window_services.h"

namespace pm::ctl {
namespace {

using Result = EditText::Result;

MRESULT PassOn(HWND hwnd, MPARAM mp1, MPARAM mp2) { return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2); }

// Encodes in one, two or three bytes: 0xE9 becomes C3 A9 and 0x20AC becomes E2 82 AC. Three bytes
// reach up to 0xFFFF.
std::string Utf8Of(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// An edit the field refuses while read-only: the alarm, nothing changes.
bool Refused(HWND hwnd) {
    if (!IsReadOnly(hwnd)) return false;
    WinAlarm(HWND_DESKTOP, WA_WARNING);
    return true;
}

bool Move(HWND hwnd, EntryData& data, std::size_t pos, bool extend) {
    data.edit.MoveTo(pos, extend);
    // An empty result tells Changed that the text stayed as it was, so the owner gets no
    // EN_CHANGE.
    return Changed(hwnd, data, {});
}

// Ctrl with a letter: select all and the clipboard.
bool ControlLetter(HWND hwnd, EntryData& data, char32_t letter) {
    switch (FoldCase(letter)) {
    case 'a': data.edit.SelectAll(); return Changed(hwnd, data, {});
    case 'c': CopySelection(data); return true;
    case 'x':
        // A refused key still counts as handled, so it isn't passed on to the default procedure
        // after the alarm.
        if (Refused(hwnd)) return true;
        CopySelection(data);
        return Changed(hwnd, data, data.edit.DeleteSelection());
    case 'v': return Refused(hwnd) || PasteClipboard(hwnd, data);
    default: return false;
    }
}

// Editing and moving keys; false for keys the field leaves to its parent.
bool VirtualKey(HWND hwnd, EntryData& data, USHORT vkey, USHORT fs) {
    const bool shift = fs & KC_SHIFT, ctrl = fs & KC_CTRL;
    EditText& edit = data.edit;
    switch (vkey) {
    case VK_LEFT: {
        // A plain arrow drops the selection at its near edge instead of stepping: with 2 to 5
        // selected, Left goes to 2 and Right to 5, wherever the cursor was.
        if (!shift && !ctrl && edit.HasSelection()) return Move(hwnd, data, edit.SelFirst(), false);
        return Move(hwnd, data, ctrl ? edit.WordLeft(edit.Cursor()) : edit.CharLeft(edit.Cursor()), shift);
    }
    case VK_RIGHT: {
        if (!shift && !ctrl && edit.HasSelection()) return Move(hwnd, data, edit.SelEnd(), false);
        return Move(hwnd, data, ctrl ? edit.WordRight(edit.Cursor()) : edit.CharRight(edit.Cursor()), shift);
    }
    case VK_HOME: return Move(hwnd, data, 0, shift);
    case VK_END: return Move(hwnd, data, edit.Text().size(), shift);
    case VK_BACKSPACE: return Refused(hwnd) || Changed(hwnd, data, edit.DeleteBackward(ctrl));
    case VK_DELETE:
        // Shift+Delete, Ctrl+Insert and Shift+Insert are the older cut, copy and paste keys and
        // share the code of Ctrl+X, C and V.
        if (shift) return ControlLetter(hwnd, data, 'x');
        return Refused(hwnd) || Changed(hwnd, data, edit.DeleteForward(ctrl));
    case VK_INSERT:
        if (ctrl) return ControlLetter(hwnd, data, 'c');
        if (shift) return ControlLetter(hwnd, data, 'v');
        return false;
    default: return false;
    }
}

}  // namespace

bool IsReadOnly(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE) & ES_READONLY; }

void CopySelection(const EntryData& data) {
    // Without a selection the clipboard keeps what it has.
    if (data.edit.HasSelection()) win::SetClipboardText(data.edit.Selected());
}

bool PasteClipboard(HWND hwnd, EntryData& data) {
    const std::string clip = win::ClipboardText();
    // Cut at the first line break, since Replace would turn the breaks into blanks and join the
    // lines. Without a break find_first_of gives npos and substr takes the whole text.
    return Changed(hwnd, data, data.edit.Replace(std::string_view(clip).substr(0, clip.find_first_of("\r\n"))));
}

MRESULT EntryChar(HWND hwnd, EntryData& data, MPARAM mp1, MPARAM mp2) {
    const CHARMSG key = CHARMSGFROMMP(mp1, mp2);
    // Key releases and Alt combinations are never edits, so they go on untouched.
    if ((key.fs & KC_KEYUP) || (key.fs & KC_ALT)) return PassOn(hwnd, mp1, mp2);
    // Space can carry a virtual key too but is typed text, so it falls through to the character
    // branch.
    if ((key.fs & KC_VIRTUALKEY) && key.vkey != VK_SPACE) {
        if (VirtualKey(hwnd, data, key.vkey, key.fs)) return MRFROMLONG(TRUE);
        return PassOn(hwnd, mp1, mp2);
    }
    if (key.fs & KC_CTRL) return ControlLetter(hwnd, data, key.chr) ? MRFROMLONG(TRUE) : PassOn(hwnd, mp1, mp2);
    if ((key.fs & KC_CHAR) && key.chr >= 0x20 && key.chr != 0x7F) {
        if (!Refused(hwnd)) Changed(hwnd, data, data.edit.Replace(Utf8Of(key.chr)));
        return MRFROMLONG(TRUE);
    }
    return PassOn(hwnd, mp1, mp2);
}

}  // namespace pm::ctl
