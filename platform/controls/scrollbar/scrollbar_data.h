// The record of a scroll bar and where its parts lie.
#pragma once

#include "pm/scrollbar.h"

namespace pm::ctl {

// The parts of a bar, from its start (top or left) to its end.
enum class BarPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct ScrollBarData {
    SHORT first = 0;
    SHORT last = 0;
    SHORT position = 0;
    USHORT visible = 0;   // the thumb's share: visible of total; total 0 gives a square thumb
    USHORT total = 0;
    bool focused = false;

    // Button 1 is down on a part (the bar holds the capture).
    BarPart held = BarPart::None;
    LONG pointer = -1;          // arrows and shaft: where the pointer is along the bar, -1 away
    LONG grab = 0;              // thumb: the pointer's distance from the thumb's start
    SHORT trackPosition = 0;    // thumb: the position the dragged thumb stands for
    HWND formerCapture = NULLHANDLE;   // who held the capture before the press

    bool Scrollable() const { return last > first; }
    // The position the thumb is drawn at.
    SHORT Shown() const { return held == BarPart::Thumb ? trackPosition : position; }
};

// Distances along the bar run from its start: the top of a vertical bar, the left end of a
// horizontal one.
struct BarGeometry {
    bool vertical = true;
    LONG length = 0;    // along the bar
    LONG breadth = 0;   // across it
    LONG arrow = 0;     // the length of each arrow button
    LONG thumbStart = 0;
    LONG thumbEnd = 0;  // equal to thumbStart when there is no thumb

    LONG ShaftStart() const { return arrow; }
    LONG ShaftEnd() const { return length - arrow; }
    bool HasThumb() const { return thumbEnd > thumbStart; }
    // The window rectangle of the stretch from..to along the bar, across its whole breadth.
    RECTL Span(LONG from, LONG to) const;
    // How far along the bar a point (window coordinates) lies, on the bar or not.
    LONG Along(POINTL p) const { return vertical ? length - 1 - p.y : p.x; }
    bool Contains(POINTL p) const;
    BarPart PartAt(LONG along) const;
};

BarGeometry GeometryOf(HWND hwnd, const ScrollBarData& data);
// The position a thumb starting `thumbStart` along the bar stands for.
SHORT PositionForThumbAt(const BarGeometry& g, const ScrollBarData& data, LONG thumbStart);

// The one place a bar is invalidated.
void RedrawBar(HWND hwnd);
void PaintBar(HWND hwnd, const ScrollBarData& data);

}  // namespace pm::ctl
