// Accelerator tables: keys that become commands.
//
// A table set for a frame is consulted for every key press that goes to a window inside that
// frame, before the key is delivered as WM_CHAR. A key that matches becomes WM_COMMAND
// (CMDSRC_ACCELERATOR) to the frame's client (the frame itself when it has none), or
// WM_SYSCOMMAND to the frame for AF_SYSCOMMAND entries. The frames around the key's window are
// tried from the innermost out. Keys for a disabled frame (one whose owner shows a modal message
// box) and keys typed while a menu or tracking loop owns the input are not translated.
#pragma once

#include "pm/types.h"
#include "pm/win.h"

// ACCEL.fs: what `key` means, and the shift keys that must be held.
constexpr USHORT AF_CHAR = 0x0001;         // a character, compared ignoring letter case
constexpr USHORT AF_VIRTUALKEY = 0x0002;   // a VK_ code
constexpr USHORT AF_SCANCODE = 0x0004;     // a hardware scan code
constexpr USHORT AF_SHIFT = 0x0008;
constexpr USHORT AF_CONTROL = 0x0010;
constexpr USHORT AF_ALT = 0x0020;
constexpr USHORT AF_SYSCOMMAND = 0x0100;   // send WM_SYSCOMMAND with cmd (an SC_ value)

struct ACCEL {
    USHORT fs = 0;
    USHORT key = 0;
    USHORT cmd = 0;
};
using PACCEL = ACCEL*;

struct ACCELTABLE {
    USHORT cAccel = 0;
    USHORT codepage = 0;
    ACCEL aaccel[1];   // cAccel entries
};
using PACCELTABLE = ACCELTABLE*;

// A table from the module's accelerator resource (0: the executable); NULLHANDLE when missing.
PM_API HACCEL WinLoadAccelTable(HAB hab, HMODULE hmod, ULONG idAccelTable);
PM_API HACCEL WinCreateAccelTable(HAB hab, const ACCELTABLE* pAccelTable);
// Frees a table; it stops working for every frame that used it.
PM_API BOOL WinDestroyAccelTable(HACCEL haccel);
// Sets (or with NULLHANDLE removes) the table of a frame, from the frame's own thread. The
// frame does not own the table.
PM_API BOOL WinSetAccelTable(HAB hab, HACCEL haccel, HWND hwndFrame);
PM_API HACCEL WinQueryAccelTable(HAB hab, HWND hwndFrame);
