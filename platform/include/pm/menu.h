// Menus: popup menus loaded from the host's resources or built item by item, with submenus,
// separators, check marks, disabled items and "~" mnemonics.
//
// A menu is a window of class WC_MENU. A popup menu is a top-level window of its own while it
// is up, so it may reach past its owner's window. WinPopupMenu runs the menu until the user
// chooses an item or dismisses it and returns then; the chosen item reaches the owner as a
// posted WM_COMMAND (CMDSRC_MENU), or WM_SYSCOMMAND for items with MIS_SYSCOMMAND. The owner is
// sent WM_MENUEND when the menu closes, before the command arrives.
#pragma once

#include "pm/types.h"
#include "pm/win.h"

constexpr PCSZ WC_MENU = "#4";

// ---------------------------------------------------------------------------------------
// Messages to the owner of a menu.

constexpr ULONG WM_SYSCOMMAND = 0x0021;   // mp1 SHORT1 SC_ command, mp2 SHORT1 source, SHORT2 TRUE = pointer
constexpr ULONG WM_MENUEND = 0x0035;      // mp1 SHORT1 menu id, mp2 the menu: it has closed

// Where a WM_COMMAND or WM_SYSCOMMAND came from (mp2 SHORT1).
constexpr USHORT CMDSRC_OTHER = 0;
constexpr USHORT CMDSRC_PUSHBUTTON = 1;
constexpr USHORT CMDSRC_MENU = 2;
constexpr USHORT CMDSRC_ACCELERATOR = 3;

// ---------------------------------------------------------------------------------------
// Items.

// Item styles (fixed when the item is inserted).
constexpr USHORT MIS_TEXT = 0x0001;
constexpr USHORT MIS_SEPARATOR = 0x0004;
constexpr USHORT MIS_SUBMENU = 0x0010;
constexpr USHORT MIS_SYSCOMMAND = 0x0040;   // choosing the item sends WM_SYSCOMMAND, not WM_COMMAND

// Item attributes (changed with MM_SETITEMATTR).
constexpr USHORT MIA_NODISMISS = 0x0020;   // a submenu item that stays open when chosen
constexpr USHORT MIA_HILITED = 0x0100;     // shown highlighted (set by the menu itself)
constexpr USHORT MIA_CHECKED = 0x2000;
constexpr USHORT MIA_DISABLED = 0x4000;

constexpr SHORT MIT_END = -1;       // MENUITEM.iPosition: append
constexpr SHORT MIT_ERROR = -1;     // result of MM_INSERTITEM and position queries on failure

struct MENUITEM {
    SHORT iPosition = MIT_END;
    USHORT afStyle = MIS_TEXT;
    USHORT afAttribute = 0;
    USHORT id = 0;
    HWND hwndSubMenu = NULLHANDLE;   // a WC_MENU window, owned by the item from then on
    ULONG hItem = 0;                 // spare word for the application
};
using PMENUITEM = MENUITEM*;

// ---------------------------------------------------------------------------------------
// Menu messages. "Include submenus" (TRUE) looks for the id in the submenus too, depth first.

// mp1 PMENUITEM, mp2 the text (may contain "~" before the mnemonic and "\t" before a key
// name shown at the right). Result: the new item's position, or MIT_ERROR.
constexpr ULONG MM_INSERTITEM = 0x0180;
// mp1 SHORT1 id, SHORT2 include submenus. The item and its submenu are destroyed.
// Result: the number of items left in the menu that held it, MIT_ERROR when not found.
constexpr ULONG MM_DELETEITEM = 0x0181;
constexpr ULONG MM_QUERYITEMCOUNT = 0x0182;   // result: the number of items
// mp1 SHORT1 id, SHORT2 include submenus; mp2 SHORT1 attribute mask, SHORT2 new attribute
// bits (only those in the mask change). Result TRUE, FALSE when not found.
constexpr ULONG MM_SETITEMATTR = 0x0183;
// mp1 SHORT1 id, SHORT2 include submenus; mp2 SHORT1 mask. Result: the attributes & mask.
constexpr ULONG MM_QUERYITEMATTR = 0x0184;
// mp1 SHORT1 id; mp2 the new text. Result TRUE, FALSE when not found (submenus are searched).
constexpr ULONG MM_SETITEMTEXT = 0x0185;
// mp1 SHORT1 id, SHORT2 buffer size; mp2 buffer. Result: the length of the text (without
// the NUL) copied, 0 when not found.
constexpr ULONG MM_QUERYITEMTEXT = 0x0186;
// mp1 SHORT1 id, SHORT2 include submenus; mp2 PMENUITEM filled in. Result TRUE when found.
constexpr ULONG MM_QUERYITEM = 0x0187;
constexpr ULONG MM_ITEMIDFROMPOSITION = 0x0188;    // mp1 SHORT1 position; result the id or MIT_ERROR
constexpr ULONG MM_ENDMENUMODE = 0x0189;           // closes the running popup without a choice

// ---------------------------------------------------------------------------------------
// WinPopupMenu options.

constexpr ULONG PU_NONE = 0x0000;
constexpr ULONG PU_POSITIONONITEM = 0x0001;   // place item idItem under the point
constexpr ULONG PU_HCONSTRAIN = 0x0002;       // keep the menu on the screen horizontally
constexpr ULONG PU_VCONSTRAIN = 0x0004;       // ... and vertically
constexpr ULONG PU_SELECTITEM = 0x0008;       // highlight item idItem at the start
constexpr ULONG PU_MOUSEBUTTON1DOWN = 0x0010; // button 1 is held: its release chooses
constexpr ULONG PU_MOUSEBUTTON2DOWN = 0x0020; // button 2 is held: its release chooses
constexpr ULONG PU_MOUSEBUTTON1 = 0x0040;     // button 1 chooses items
constexpr ULONG PU_MOUSEBUTTON2 = 0x0080;     // button 2 chooses items
constexpr ULONG PU_MOUSEBUTTON3 = 0x0100;     // button 3 chooses items
constexpr ULONG PU_KEYBOARD = 0x0200;         // arrows, Enter and mnemonics work (Escape always)

// ---------------------------------------------------------------------------------------
// Calls.

// A menu from the module's menu resource (0: the executable), hidden, with id FID_MENU and the
// given window as its owner. NULLHANDLE when the resource is missing.
PM_API HWND WinLoadMenu(HWND hwndOwner, HMODULE hmod, ULONG idMenu);
// An empty menu with the given owner and id, filled with MM_INSERTITEM.
PM_API HWND WinCreateMenu(HWND hwndOwner, ULONG id);

// Shows the menu with its upper-left corner at the point (x, y) of hwndParent, or so that item
// idItem lies under the point with PU_POSITIONONITEM, and runs it until it closes. With the
// constraints a menu that would leave the screen opens to the other side of the point (or is
// pushed back onto it). The owner becomes hwndOwner. FALSE when the menu could not be shown.
PM_API BOOL WinPopupMenu(HWND hwndParent, HWND hwndOwner, HWND hwndMenu, LONG x, LONG y, LONG idItem, ULONG fs);
