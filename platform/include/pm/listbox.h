// List boxes: a column of text items to choose from, with a scroll bar of its own when they
// do not all fit.
//
// Items are UTF-8 texts, each with a pointer-sized handle for the application, addressed by
// index from 0. A plain list has at most one item selected; LS_MULTIPLESEL toggles items one
// by one (click, space bar); LS_EXTENDEDSEL selects one item or, with Shift, a range, and with
// Ctrl adds or removes single items. Keys: Up, Down, Page Up, Page Down, Home and End move
// (and select, except in LS_MULTIPLESEL lists and with Ctrl), a character moves to the next
// item beginning with it, Ctrl+A selects all in lists that take several, Enter reports
// LN_ENTER. Pointer: a click selects, dragging with button 1 held selects along, a double
// click reports LN_ENTER. The scroll bar is a WC_SCROLLBAR child (see pm/scrollbar.h): its
// arrows step a line, its shaft a page, its thumb drags the items along; working it focuses
// the list, and each move reports LN_SCROLL.
//
// Indices go in and come out as signed 16-bit values; results are sign-extended, so both
// LONGFROMMR and (SHORT)SHORT1FROMMR read LIT_NONE as -1.
//
// The owner hears of the user's actions through WM_CONTROL (mp1 SHORT1 the id, SHORT2 the
// LN_ code; mp2 the list box), sent; it may destroy the list in its answer. LN_SELECT also
// follows a selection made with LM_SELECTITEM.
#pragma once

#include "pm/win.h"

constexpr PCSZ WC_LISTBOX = "#7";

// Styles.
constexpr ULONG LS_MULTIPLESEL = 0x0001;
constexpr ULONG LS_EXTENDEDSEL = 0x0010;

// Special indices.
constexpr SHORT LIT_END = -1;             // LM_INSERTITEM: append
constexpr SHORT LIT_SORTASCENDING = -2;   // LM_INSERTITEM: in order, ignoring letter case
constexpr SHORT LIT_SORTDESCENDING = -3;
constexpr SHORT LIT_FIRST = -1;           // LM_QUERYSELECTION, LM_SEARCHSTRING: from the start
constexpr SHORT LIT_NONE = -1;            // no item (no selection, nothing found)
constexpr SHORT LIT_ERROR = -3;           // a bad index

// LM_SEARCHSTRING options (the default compares whole texts, ignoring letter case).
constexpr USHORT LSS_SUBSTRING = 0x0001;
constexpr USHORT LSS_PREFIX = 0x0002;
constexpr USHORT LSS_CASESENSITIVE = 0x0004;

// Messages.
constexpr ULONG LM_QUERYITEMCOUNT = 0x0160;       // the number of items
constexpr ULONG LM_INSERTITEM = 0x0161;           // mp1 SHORT1 index or LIT_; mp2 the text. The new index, or LIT_ERROR
constexpr ULONG LM_SETTOPINDEX = 0x0162;          // mp1 SHORT1 the item to show at the top (as far as the list goes). TRUE
constexpr ULONG LM_DELETEITEM = 0x0163;           // mp1 SHORT1 index. The number of items left, or LIT_ERROR
constexpr ULONG LM_SELECTITEM = 0x0164;           // mp1 SHORT1 index (LIT_NONE: every item), mp2 TRUE select / FALSE deselect
constexpr ULONG LM_QUERYSELECTION = 0x0165;       // mp1 SHORT1 LIT_FIRST or the index to search after. The index, or LIT_NONE
constexpr ULONG LM_SETITEMTEXT = 0x0166;          // mp1 SHORT1 index; mp2 the text. TRUE
constexpr ULONG LM_QUERYITEMTEXTLENGTH = 0x0167;  // mp1 SHORT1 index. Bytes, or LIT_ERROR
constexpr ULONG LM_QUERYITEMTEXT = 0x0168;        // mp1 MPFROM2SHORT(index, buffer size); mp2 the buffer. The length copied
constexpr ULONG LM_SETITEMHANDLE = 0x0169;        // mp1 SHORT1 index; mp2 the handle. TRUE
constexpr ULONG LM_QUERYITEMHANDLE = 0x016A;      // mp1 SHORT1 index. The handle (0 for a bad index)
constexpr ULONG LM_SEARCHSTRING = 0x016B;         // mp1 MPFROM2SHORT(LSS_ options, LIT_FIRST or the index to search after); mp2 the text
constexpr ULONG LM_QUERYTOPINDEX = 0x016C;        // the index of the top item, LIT_NONE when empty
constexpr ULONG LM_DELETEALL = 0x016E;            // TRUE

// Notifications.
constexpr USHORT LN_SELECT = 1;
constexpr USHORT LN_SETFOCUS = 2;
constexpr USHORT LN_KILLFOCUS = 3;
constexpr USHORT LN_SCROLL = 4;
constexpr USHORT LN_ENTER = 5;
