// Frame decorations: the title bar, the system menu and the min/max buttons that a frame
// made with WinCreateStdWindow gets from its FCF_ flags, and the system commands they give.
//
// The decorations are child windows of the frame (ids FID_TITLEBAR, FID_SYSMENU, FID_MINMAX)
// in a row along the top inside the border; the client fills the rest. Dragging the title bar
// moves the frame, dragging a sizing border sizes it (the client receives WM_SIZE), double-
// clicking the title bar maximizes or restores. The system-menu control answers the MM_
// messages for its menu, so items can be disabled with MM_SETITEMATTR as on any menu.
#pragma once

#include "pm/track.h"
#include "pm/win.h"

constexpr PCSZ WC_TITLEBAR = "#9";

// System commands: WM_SYSCOMMAND (pm/menu.h) to a frame, from its system menu, its min/max
// buttons or an accelerator with AF_SYSCOMMAND.
constexpr USHORT SC_SIZE = 0x8000;       // size with the keyboard (or the pointer, until a click)
constexpr USHORT SC_MOVE = 0x8001;       // move likewise
constexpr USHORT SC_MINIMIZE = 0x8002;
constexpr USHORT SC_MAXIMIZE = 0x8003;
constexpr USHORT SC_CLOSE = 0x8004;      // WM_CLOSE to the client (to the frame when it has none)
constexpr USHORT SC_RESTORE = 0x8008;

// To a frame: track its rectangle with the pointer. mp1: the TF_ edges (TF_MOVE to move).
// A frame procedure that wants to stay put answers it without passing it on.
constexpr ULONG WM_TRACKFRAME = 0x0048;

// With fClient TRUE, *prcl is a rectangle for the frame and becomes the client's rectangle
// inside it; with FALSE, *prcl is a client rectangle and becomes the frame's rectangle around
// it. Computed from the frame's FCF_ flags, in the same coordinates.
PM_API BOOL WinCalcFrameRect(HWND hwndFrame, RECTL* prcl, BOOL fClient);
