/*
 * Converts a bar's numbers into distances along it, and a dragged thumb's distance back into a
 * position. Both directions add half the divisor before dividing, so they round to the nearest
 * value.
 */
#include <algorithm>

#include "scrollbar_data.h"

namespace pm::ctl {
namespace {

constexpr LONG kMinThumb = 12;

}  // namespace

BarGeometry GeometryOf(HWND hwnd, const ScrollBarData& data) {
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    BarGeometry g;
    g.vertical = !(WinQueryWindowULong(hwnd, QWL_STYLE) & SBS_HORZ);
    const LONG cx = r.xRight - r.xLeft, cy = r.yTop - r.yBottom;
    g.length = std::max<LONG>(0, g.vertical ? cy : cx);
    g.breadth = std::max<LONG>(0, g.vertical ? cx : cy);
    // In a short bar the arrows shrink to half its length each and leave no shaft.
    g.arrow = std::min(g.breadth, g.length / 2);
    const LONG shaft = g.ShaftEnd() - g.ShaftStart();
    if (shaft <= 0 || !data.Scrollable() || !WinIsWindowEnabled(hwnd)) return g;
    const LONG share = data.total > 0 ? shaft * std::min(data.visible, data.total) / data.total : g.breadth;
    // The lower bound gives way to a shaft under 12 pels, as clamp needs ordered bounds.
    const LONG thumb = std::clamp(share, std::min(kMinThumb, shaft), shaft);
    const LONG range = data.last - data.first;
    // For a shaft of 168, thumb 33 and position 50 of 0 to 100: (135 * 50 + 50) / 100 = 68.
    const LONG offset = ((shaft - thumb) * (data.Shown() - data.first) + range / 2) / range;
    g.thumbStart = g.ShaftStart() + offset;
    g.thumbEnd = g.thumbStart + thumb;
    return g;
}

SHORT PositionForThumbAt(const BarGeometry& g, const ScrollBarData& data, LONG thumbStart) {
    const LONG room = (g.ShaftEnd() - g.ShaftStart()) - (g.thumbEnd - g.thumbStart);
    // A thumb that fills the shaft cannot move; this also avoids dividing by zero.
    if (room <= 0) return data.Shown();
    const LONG offset = std::clamp<LONG>(thumbStart - g.ShaftStart(), 0, room);
    return static_cast<SHORT>(data.first + (offset * (data.last - data.first) + room / 2) / room);
}

RECTL BarGeometry::Span(LONG from, LONG to) const {
    // Window y grows upward, so in a bar 200 long the stretch 0 to 16 is y 184 to 200.
    if (vertical) return {0, length - to, breadth, length - from};
    return {from, 0, to, breadth};
}

bool BarGeometry::Contains(POINTL p) const {
    const LONG along = Along(p);
    const LONG across = vertical ? p.x : p.y;
    return along >= 0 && along < length && across >= 0 && across < breadth;
}

BarPart BarGeometry::PartAt(LONG along) const {
    if (along < 0) return BarPart::None;
    if (along < ShaftStart()) return BarPart::LineUp;
    if (along >= ShaftEnd()) return BarPart::LineDown;
    if (!HasThumb()) return BarPart::None;
    if (along < thumbStart) return BarPart::PageUp;
    if (along >= thumbEnd) return BarPart::PageDown;
    return BarPart::Thumb;
}

}  // namespace pm::ctl
