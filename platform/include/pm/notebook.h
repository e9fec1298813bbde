// Notebooks: pages stacked on top of each other, one tab per page on the right-hand side, and
// a status line at the foot of the page on top.
//
// Each page is an id handed out by BKM_INSERTPAGE (never 0, never reused) with a window the
// application attaches (BKM_SETPAGEWINDOWHWND), often a dialog loaded once the page is first
// selected. The notebook adopts the page window as its child and lays it over the page area;
// only the window of the page on top is shown.
//
// The user turns pages by clicking a tab; with the focus on the notebook by Up and Down (or
// Left and Right), Home and End, or a tab's mnemonic character; from anywhere inside the
// notebook by Ctrl+PageUp and Ctrl+PageDown, or Alt and a tab's mnemonic character. Each turn
// is told to the owner: WM_CONTROL, mp1 MPFROM2SHORT(the notebook's id, BKN_PAGESELECTED),
// mp2 a PAGESELECTNOTIFY record. A turn made from inside the old page takes the focus along
// into the new one.
#pragma once

#include "pm/win.h"

constexpr PCSZ WC_NOTEBOOK = "#40";

// ---- Styles (the low half of the window style) ----------------------------------------------
constexpr ULONG BKS_BACKPAGESBR = 0x0001;       // edges of the pages behind, at the bottom and right
constexpr ULONG BKS_MAJORTABRIGHT = 0x0010;     // tabs on the right: the only placement, with or without it
constexpr ULONG BKS_ROUNDEDTABS = 0x0100;       // tabs with rounded outer corners (else square)
constexpr ULONG BKS_SPIRALBIND = 0x0400;        // a spiral binding at the left edge (else a solid one)
constexpr ULONG BKS_TABBEDDIALOG = 0x0800;      // Tab on the notebook's tabs moves the focus into the page on top
constexpr ULONG BKS_STATUSTEXTRIGHT = 0x1000;   // status text at the right (else at the left)
constexpr ULONG BKS_STATUSTEXTCENTER = 0x2000;  // status text centred

// ---- Page attributes (BKM_INSERTPAGE, SHORT1 of mp2) --------------------------------------------
constexpr USHORT BKA_MAJOR = 0x0040;            // the page has a tab; without it the page is reached by turning only
constexpr USHORT BKA_STATUSTEXTON = 0x0001;     // the page shows its status text
constexpr USHORT BKA_AUTOPAGESIZE = 0x0100;     // the page window is sized to the page area (else only placed at its top left)

// Where a page goes or which page is meant, relative to a reference page.
constexpr USHORT BKA_FIRST = 0x0004;
constexpr USHORT BKA_LAST = 0x0002;
constexpr USHORT BKA_NEXT = 0x0008;
constexpr USHORT BKA_PREV = 0x0010;
constexpr USHORT BKA_TOP = 0x0020;              // BKM_QUERYPAGEID only: the page on top

// BKM_SETDIMENSIONS: what is sized.
constexpr USHORT BKA_MAJORTAB = 0x0001;

// BKM_SETNOTEBOOKCOLORS: which colour, as a system colour index (SYSCLR_) or as 0xRRGGBB.
constexpr ULONG BKA_BACKGROUNDPAGECOLORINDEX = 0x0001;
constexpr ULONG BKA_BACKGROUNDPAGECOLOR = 0x0002;
constexpr ULONG BKA_BACKGROUNDMAJORCOLORINDEX = 0x0003;   // the tabs not on top
constexpr ULONG BKA_BACKGROUNDMAJORCOLOR = 0x0004;

// Answer of BKM_QUERYPAGEID and BKM_QUERYPAGEWINDOWHWND for a page id that is not in the notebook.
constexpr LONG BOOKERR_INVALID_PARAMETERS = -1;

// ---- Messages ---------------------------------------------------------------------------------
// mp1 the reference page id (unused for BKA_FIRST and BKA_LAST); mp2 MPFROM2SHORT(BKA_
// attributes, BKA_FIRST / BKA_LAST / BKA_NEXT / BKA_PREV). The new page id, 0 on failure. The
// first page of an empty notebook is put on top (without a notification).
constexpr ULONG BKM_INSERTPAGE = 0x01C0;
// mp1 the page id. Turns to the page, and notifies BKN_PAGESELECTED even when it is on top
// already. TRUE, FALSE for an unknown page.
constexpr ULONG BKM_TURNTOPAGE = 0x01C1;
// mp1 the reference page id (unused for BKA_FIRST, BKA_LAST and BKA_TOP); mp2 MPFROM2SHORT(
// BKA_FIRST / BKA_LAST / BKA_NEXT / BKA_PREV / BKA_TOP, BKA_MAJOR to count only pages with a
// tab, else 0). The page id; 0 when there is no such page; BOOKERR_INVALID_PARAMETERS for an
// unknown reference page.
constexpr ULONG BKM_QUERYPAGEID = 0x01C2;
// mp1 the page id, mp2 the value the application keeps with the page. TRUE / FALSE.
constexpr ULONG BKM_SETPAGEDATA = 0x01C3;
// mp1 the page id. The value, 0 for an unknown page.
constexpr ULONG BKM_QUERYPAGEDATA = 0x01C4;
// mp1 the page id, mp2 the window (NULLHANDLE: none). The notebook makes the window its child
// and places it; a window attached to the page before is hidden (it stays the notebook's child
// until the application destroys it). TRUE / FALSE.
constexpr ULONG BKM_SETPAGEWINDOWHWND = 0x01C5;
// mp1 the page id. The window, NULLHANDLE when none is attached, BOOKERR_INVALID_PARAMETERS
// for an unknown page.
constexpr ULONG BKM_QUERYPAGEWINDOWHWND = 0x01C6;
// mp1 the page id, mp2 the text ("~" marks the mnemonic; null: none). TRUE / FALSE.
constexpr ULONG BKM_SETTABTEXT = 0x01C7;
// mp1 the page id, mp2 the text (null: none). TRUE / FALSE.
constexpr ULONG BKM_SETSTATUSLINETEXT = 0x01C8;
// mp1 MPFROM2SHORT(width, height) in pels (0: fitted to the tab texts and the font), mp2
// BKA_MAJORTAB. TRUE, FALSE for anything else.
constexpr ULONG BKM_SETDIMENSIONS = 0x01C9;
// mp1 the colour, mp2 the BKA_ colour attribute. TRUE / FALSE.
constexpr ULONG BKM_SETNOTEBOOKCOLORS = 0x01CA;

// ---- Notifications ----------------------------------------------------------------------------
constexpr USHORT BKN_PAGESELECTED = 130;

struct PAGESELECTNOTIFY {
    HWND hwndBook = NULLHANDLE;
    ULONG ulPageIdCur = 0;   // the page that was on top (0: none)
    ULONG ulPageIdNew = 0;   // the page now on top
};
using PPAGESELECTNOTIFY = PAGESELECTNOTIFY*;
