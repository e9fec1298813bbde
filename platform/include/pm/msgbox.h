// Message boxes: a modal window with a text, an icon and a row of buttons.
//
// WinMessageBox shows the box centred on the screen, disables its owner's frame (with a desktop
// owner, or MB_SYSTEMMODAL, every other top-level window of the thread) and runs a nested
// message loop until a button is pressed. Enter presses the default button; Escape and the
// system menu's Close answer Cancel, or the only button of a one-button box. The text is
// wrapped to a readable width; "\n" starts a new line.
#pragma once

#include "pm/types.h"
#include "pm/win.h"

// Buttons (one of).
constexpr ULONG MB_OK = 0x0000;
constexpr ULONG MB_OKCANCEL = 0x0001;
constexpr ULONG MB_RETRYCANCEL = 0x0002;
constexpr ULONG MB_YESNO = 0x0004;
constexpr ULONG MB_YESNOCANCEL = 0x0005;
constexpr ULONG MB_BUTTONMASK = 0x000F;

// Icons (one of).
constexpr ULONG MB_NOICON = 0x0000;
constexpr ULONG MB_QUERY = 0x0010;
constexpr ULONG MB_WARNING = 0x0020;
constexpr ULONG MB_INFORMATION = 0x0030;
constexpr ULONG MB_ERROR = 0x0040;
constexpr ULONG MB_ICONMASK = 0x00F0;

// The default button (the first one when none is given).
constexpr ULONG MB_DEFBUTTON1 = 0x0000;
constexpr ULONG MB_DEFBUTTON2 = 0x0100;
constexpr ULONG MB_DEFBUTTON3 = 0x0200;

// Modality and behaviour.
constexpr ULONG MB_APPLMODAL = 0x0000;
constexpr ULONG MB_SYSTEMMODAL = 0x1000;
constexpr ULONG MB_MOVEABLE = 0x4000;   // the title bar moves the box

// Answers.
constexpr ULONG MBID_OK = 1;
constexpr ULONG MBID_CANCEL = 2;
constexpr ULONG MBID_RETRY = 4;
constexpr ULONG MBID_YES = 6;
constexpr ULONG MBID_NO = 7;
constexpr ULONG MBID_ERROR = 0xFFFF;    // the box could not be shown, or the loop was quit

// hwndParent is where the box lives (the desktop); hwndOwner the window it is modal to (the
// desktop or null for none); idWindow the box's window id. Returns the MBID_ of the pressed
// button.
PM_API ULONG WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszTitle, ULONG idWindow,
                           ULONG flStyle);
