#include <algorithm>

#include "paint.h"
#include "vector_shapes.h"
#include "scrollbar_data.h"

namespace pm::ctl {
namespace {

// A small triangle centred in the box, its tip towards the bar's start (`towardsStart`) or end.
void DrawArrow(HPS hps, const RECTL& box, bool vertical, bool towardsStart, std::uint32_t rgb) {
    const double cx = (box.xLeft + box.xRight) / 2.0, cy = (box.yBottom + box.yTop) / 2.0;
    const double half = std::max(2.5, std::min(box.xRight - box.xLeft, box.yTop - box.yBottom) / 4.0);
    const double sign = towardsStart ? 1 : -1;
    // forward: towards the tip; side: across the bar.
    const auto at = [&](double forward, double side) -> PointF {
        return vertical ? PointF{cx + side, cy + sign * forward} : PointF{cx - sign * forward, cy + side};
    };
    const double rise = half * 0.6;
    PaintShape(hps, box, rgb, Triangle(at(rise, 0), at(-rise, -half), at(-rise, half), 0.6));
}

}  // namespace

void RedrawBar(HWND hwnd) { WinInvalidateRect(hwnd, nullptr, FALSE); }

// A shaft a shade darker than a field; the arrows as small flat buttons; the thumb dark, and
// darker while it is dragged, outlined in the accent colour when the bar has the focus.
void PaintBar(HWND hwnd, const ScrollBarData& data) {
    const PaintScope paint(hwnd);
    if (!paint) return;
    const HPS hps = paint.Ps();
    const BarGeometry g = GeometryOf(hwnd, data);
    const bool active = WinIsWindowEnabled(hwnd) && data.Scrollable();
    const std::uint32_t field = SysRgb(SYSCLR_WINDOW);
    const std::uint32_t dark = SysRgb(SYSCLR_BUTTONDARK);
    const std::uint32_t shaft = Blend(field, SysRgb(SYSCLR_BUTTONMIDDLE), 0.5);
    const std::uint32_t face = Blend(SysRgb(SYSCLR_BUTTONMIDDLE), 0xFFFFFF, 0.35);
    Fill(hps, g.Span(0, g.length), shaft);

    for (const BarPart arrow : {BarPart::LineUp, BarPart::LineDown}) {
        const bool start = arrow == BarPart::LineUp;
        const RECTL box = start ? g.Span(0, g.arrow) : g.Span(g.length - g.arrow, g.length);
        const bool pressed = data.held == arrow;
        Fill(hps, Inset(box, 1, 1), pressed ? Blend(face, dark, 0.35) : face);
        DrawArrow(hps, box, g.vertical, start,
                  active ? SysRgb(SYSCLR_WINDOWTEXT) : Blend(dark, face, 0.5));
    }
    if (!g.HasThumb()) return;
    const RECTL span = g.Span(g.thumbStart, g.thumbEnd);
    const RECTL thumb = g.vertical ? Inset(span, 2, 1) : Inset(span, 1, 2);
    Fill(hps, thumb, data.held == BarPart::Thumb ? dark : Blend(dark, field, 0.35));
    if (data.focused) Outline(hps, thumb, SysRgb(SYSCLR_HILITEBACKGROUND));
}

}  // namespace pm::ctl
