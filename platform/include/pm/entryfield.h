// Entry fields: one line of text that the user types, edits and selects.
//
// The text is UTF-8; the cursor and the selection move by whole characters, and positions in
// the messages below are byte offsets that always fall between characters. The field keeps at
// most its text limit in bytes (EM_SETTEXTLIMIT, 32 by default): typing or pasting past it
// keeps what fits (never half a character) and sounds the alarm. The window text
// (WinSetWindowText / WinQueryWindowText) is the field's text; a query with a short buffer
// gets the characters that fit.
//
// Keys: characters, Backspace, Delete, Home, End, Left and Right (with Ctrl by words, with
// Shift extending the selection), Ctrl+A selects all, Ctrl+C / Ctrl+Insert copy,
// Ctrl+X / Shift+Delete cut, Ctrl+V / Shift+Insert paste. Keys the field does not use (Tab,
// Enter, Escape, Up, Down ...) go on to its parent. Pointer: a click places the cursor
// (Shift+click extends the selection), dragging selects, a double click selects a word.
// A text longer than the field scrolls sideways to keep the cursor in sight.
//
// The owner hears of changes through WM_CONTROL (mp1 SHORT1 the id, SHORT2 the EN_ code;
// mp2 the field), sent; it may destroy the field in its answer.
#pragma once

#include "pm/win.h"

constexpr PCSZ WC_ENTRYFIELD = "#6";

// Styles.
constexpr ULONG ES_LEFT = 0x0000;
constexpr ULONG ES_AUTOSCROLL = 0x0004;   // scroll in small steps as the cursor moves (else by a third of the width)
constexpr ULONG ES_MARGIN = 0x0008;       // a border and a margin around the text
constexpr ULONG ES_READONLY = 0x0040;     // the user may select and copy but not change the text

// Creation data (pCtlData of WinCreateWindow, CTLDATA of a dialog item); optional.
struct ENTRYFDATA {
    USHORT cb = sizeof(ENTRYFDATA);
    USHORT cchEditLimit = 32;
    USHORT ichMinSel = 0;
    USHORT ichMaxSel = 0;
};

// Messages.
constexpr ULONG EM_QUERYCHANGED = 0x0140;   // TRUE when the text changed since the last query (which resets it)
constexpr ULONG EM_QUERYSEL = 0x0141;       // MRFROM2SHORT(first, end) of the selection; equal: the cursor
constexpr ULONG EM_SETSEL = 0x0142;         // mp1 MPFROM2SHORT(first, end); the cursor goes to end; 0xFFFF = the end of the text
constexpr ULONG EM_SETTEXTLIMIT = 0x0143;   // mp1 SHORT1 the most bytes; a longer text is cut. TRUE
constexpr ULONG EM_CUT = 0x0144;            // the selection to the clipboard, then deleted
constexpr ULONG EM_COPY = 0x0145;
constexpr ULONG EM_CLEAR = 0x0146;          // the selection deleted
constexpr ULONG EM_PASTE = 0x0147;          // the clipboard's text (its first line) replaces the selection
constexpr ULONG EM_QUERYFIRSTCHAR = 0x0148; // the byte offset of the first character in view
constexpr ULONG EM_SETREADONLY = 0x014B;    // mp1 TRUE / FALSE; the previous state
constexpr ULONG EM_QUERYREADONLY = 0x014C;
constexpr ULONG EM_QUERYTEXTLIMIT = 0x014D;

// Notifications.
constexpr USHORT EN_SETFOCUS = 0x0001;
constexpr USHORT EN_KILLFOCUS = 0x0002;
constexpr USHORT EN_CHANGE = 0x0004;     // the text changed (by the user or by a message)
constexpr USHORT EN_SCROLL = 0x0008;     // the text moved sideways
constexpr USHORT EN_OVERFLOW = 0x0040;   // something did not fit the text limit
