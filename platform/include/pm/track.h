// Pointer tracking: the user drags a rectangle (to move or size a window) and the call returns
// where it ended.
//
// WinTrackRect runs a nested message loop with the pointer captured. When the tracked
// rectangle is exactly a top-level window of the calling thread, that window itself moves
// (and sizes) while the user drags; otherwise an outline shows the rectangle. Started with a
// mouse button down, tracking ends when the button goes up; started without, the pointer
// moves the rectangle until a button is pressed. The arrow keys move (or size) by the
// keyboard step, Enter ends and Escape cancels.
#pragma once

#include "pm/types.h"
#include "pm/win.h"

// Which edges move (TF_MOVE: all four, the rectangle moves without changing size).
constexpr ULONG TF_LEFT = 0x0001;
constexpr ULONG TF_TOP = 0x0002;
constexpr ULONG TF_RIGHT = 0x0004;
constexpr ULONG TF_BOTTOM = 0x0008;
constexpr ULONG TF_MOVE = TF_LEFT | TF_TOP | TF_RIGHT | TF_BOTTOM;
constexpr ULONG TF_SETPOINTERPOS = 0x0010;   // put the pointer on the moving edge (or centre) first
constexpr ULONG TF_GRID = 0x0020;            // positions snap to cxGrid x cyGrid
constexpr ULONG TF_STANDARD = 0x0040;        // the usual tracking; the only kind here, accepted as is
constexpr ULONG TF_ALLINBOUNDARY = 0x0080;   // the whole rectangle stays inside rclBoundary
constexpr ULONG TF_PARTINBOUNDARY = 0x0200;  // at least a strip of the rectangle stays inside

struct TRACKINFO {
    LONG cxBorder = 1;        // width of the outline
    LONG cyBorder = 1;
    LONG cxGrid = 1;          // with TF_GRID
    LONG cyGrid = 1;
    LONG cxKeyboard = 8;      // step of an arrow key
    LONG cyKeyboard = 8;
    RECTL rclTrack;           // in: the start; out: where tracking ended (coordinates of hwnd)
    RECTL rclBoundary;        // with TF_ALLINBOUNDARY / TF_PARTINBOUNDARY
    POINTL ptlMinTrackSize;   // smallest and largest size while sizing
    POINTL ptlMaxTrackSize;
    ULONG fs = 0;             // TF_ flags
};
using PTRACKINFO = TRACKINFO*;

// hwnd: the window whose coordinates rclTrack and rclBoundary are in (HWND_DESKTOP for the
// screen). hps is not used (the layer draws the outline itself) and may be null. TRUE with
// the final rectangle in pti->rclTrack; FALSE when cancelled (rclTrack is left as it was).
PM_API BOOL WinTrackRect(HWND hwnd, HPS hps, PTRACKINFO pti);
