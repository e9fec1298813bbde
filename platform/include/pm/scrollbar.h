// Scroll bars: an arrow at each end and a shaft between them with a thumb that shows which
// part of something longer is in view.
//
// A bar stands for the positions first .. last (signed 16-bit values) and shows one of them,
// the thumb's place in the shaft; SBM_SETTHUMBSIZE makes the thumb as long, against the
// shaft, as the visible part is against the whole. A bar that is disabled, or whose range
// holds a single position, draws no thumb and ignores the pointer and the keys.
//
// Who moves what: the bar never moves its own position. It tells its owner what the user
// asks for, and the owner scrolls and sets the new position with SBM_SETPOS (or
// SBM_SETSCROLLBAR). Only while the thumb is dragged does the bar draw it where the pointer
// holds it; once released, the thumb shows the position again.
//
// The user: a click on an arrow asks for a line, on the shaft beside the thumb for a page
// towards the pointer; held down, both repeat (after a pause) while the pointer stays on the
// arrow, or until the thumb reaches the pointer. Dragging the thumb reports the position it
// stands for as it goes and once more when it is released. With the focus (a click gives it
// to a bar with WS_TABSTOP), Up and Down (Left and Right across a SBS_HORZ bar) ask for a
// line, Page Up and Page Down for a page, Home and End for the first and the last position.
//
// The owner hears through WM_VSCROLL (WM_HSCROLL from a SBS_HORZ bar), sent: mp1 SHORT1 the
// bar's id; mp2 MPFROM2SHORT(position, SB_ command). The position is the bar's own, except
// for SB_SLIDERTRACK and SB_SLIDERPOSITION, where it is the one the thumb stands for (the
// first or the last for Home and End). Every press of the pointer, and every key, ends with
// SB_ENDSCROLL (a key when it is released). The owner may destroy the bar in its answer.
#pragma once

#include "pm/win.h"

constexpr PCSZ WC_SCROLLBAR = "#8";

// Styles.
constexpr ULONG SBS_VERT = 0x0000;   // top to bottom (the default)
constexpr ULONG SBS_HORZ = 0x0001;   // left to right

// Messages.
constexpr ULONG SBM_SETSCROLLBAR = 0x01B0;   // mp1 SHORT1 position; mp2 MPFROM2SHORT(first, last). TRUE
constexpr ULONG SBM_SETPOS = 0x01B1;         // mp1 SHORT1 position (kept within the range). TRUE
constexpr ULONG SBM_QUERYPOS = 0x01B2;       // the position (sign-extended)
constexpr ULONG SBM_QUERYRANGE = 0x01B3;     // MRFROM2SHORT(first, last)
constexpr ULONG SBM_SETTHUMBSIZE = 0x01B4;   // mp1 MPFROM2SHORT(visible, total); 0 total: a square thumb. TRUE

// A last below the first is taken as the first; a position outside the range as its nearer
// end; a visible part larger than the total as the total.

// Commands (SHORT2 of mp2).
constexpr USHORT SB_LINEUP = 1;
constexpr USHORT SB_LINEDOWN = 2;
constexpr USHORT SB_LINELEFT = SB_LINEUP;
constexpr USHORT SB_LINERIGHT = SB_LINEDOWN;
constexpr USHORT SB_PAGEUP = 3;
constexpr USHORT SB_PAGEDOWN = 4;
constexpr USHORT SB_PAGELEFT = SB_PAGEUP;
constexpr USHORT SB_PAGERIGHT = SB_PAGEDOWN;
constexpr USHORT SB_SLIDERTRACK = 5;      // the dragged thumb stands for another position
constexpr USHORT SB_SLIDERPOSITION = 6;   // the thumb was released (or Home, End)
constexpr USHORT SB_ENDSCROLL = 7;        // the press (or key) is over
