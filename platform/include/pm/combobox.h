// Combo boxes: an entry field joined to a list box.
//
// CBS_SIMPLE shows the list below the entry field at all times. CBS_DROPDOWN shows the entry
// field with a button that drops the list down; CBS_DROPDOWNLIST shows only the selected item,
// and a click anywhere on it drops the list. The drop-down list is a window of its own on the
// desktop, so it may reach past the dialog; it closes when an item is clicked, on a press
// outside it, on Enter or Escape, and when the combo box loses the focus. Alt+Down, Alt+Up
// and F4 drop and close it; Up and Down step through the items whether it is down or not.
//
// A drop-down combo box made taller than its entry field (as dialog templates give it: the
// height with the list dropped) keeps its entry field at the top of that place and takes the
// rest as the height of its drop-down list.
//
// The window text (WinSetWindowText / WinQueryWindowText) is the entry field's text; for
// CBS_DROPDOWNLIST it is the selected item's, and setting it selects the item of that text
// (ignoring letter case). The entry field keeps up to 255 bytes. LM_ messages (pm/listbox.h)
// go to the list and EM_ messages (pm/entryfield.h) to the entry field; selecting an item
// puts its text into the entry field.
//
// The owner hears of changes through WM_CONTROL (mp1 SHORT1 the id, SHORT2 the CBN_ code;
// mp2 the combo box), sent; it may destroy the combo box in its answer.
#pragma once

#include "pm/entryfield.h"
#include "pm/listbox.h"
#include "pm/win.h"

constexpr PCSZ WC_COMBOBOX = "#2";

// Styles (one of).
constexpr ULONG CBS_SIMPLE = 0x0001;
constexpr ULONG CBS_DROPDOWN = 0x0002;
constexpr ULONG CBS_DROPDOWNLIST = 0x0004;

// Ids of the parts (WinWindowFromID on the combo box finds the entry field; the drop-down list
// is not a child).
constexpr ULONG CBID_LIST = 0x029A;
constexpr ULONG CBID_EDIT = 0x029B;

// Messages.
constexpr ULONG CBM_SHOWLIST = 0x0170;        // mp1 TRUE drops the list, FALSE closes it. TRUE
constexpr ULONG CBM_ISLISTSHOWING = 0x0171;   // TRUE while the list is down (always for CBS_SIMPLE)

// Notifications.
constexpr USHORT CBN_EFCHANGE = 1;    // the entry field's text changed
constexpr USHORT CBN_LBSELECT = 4;    // the list's selection changed
constexpr USHORT CBN_SHOWLIST = 6;    // the list dropped down
constexpr USHORT CBN_ENTER = 7;       // the user chose an item: double click in a simple list, click in a dropped one
