// Lines, boxes, pels, filled rectangles and borders.
#include <algorithm>

#include "gpi/objects.h"
#include "pm/win.h"

using namespace pm::gpi;

namespace {

// Runs a drawing step with the PS and its canvas; GPI_ERROR for a bad handle or no target.
template <typename Draw>
LONG WithCanvas(HPS hps, Draw draw) {
    // The lock stays held while draw runs, so another thread that takes it cannot remove the PS or
    // its bitmap under the pointers in use.
    auto lock = Objects().Hold();
    PresentationSpace* ps = Objects().FindPS(hps);
    if (ps == nullptr) return GPI_ERROR;
    const std::optional<Canvas> canvas = CanvasOf(*ps);
    if (!canvas) return GPI_ERROR;
    return draw(*ps, *canvas) ? GPI_OK : GPI_ERROR;
}

void Line(const PresentationSpace& ps, const Canvas& canvas, POINTL from, POINTL to, bool skipFirst) {
    DrawLine(canvas, from, to, ForegroundOf(ps), MixOf(ps), ps.lineType == LINETYPE_DOT, skipFirst);
}

// The box's outline, each pel drawn once so that an exclusive-or outline stays whole.
void Outline(const PresentationSpace& ps, const Canvas& canvas, POINTL a, POINTL c) {
    const POINTL b{c.x, a.y};
    const POINTL d{a.x, c.y};
    // A box without width or height is one line. Going round four sides would pass over the same
    // pels twice, and a second exclusive-or would restore them.
    if (a.x == c.x || a.y == c.y) {
        Line(ps, canvas, a, c, false);
        return;
    }
    Line(ps, canvas, a, b, false);
    // This side starts at the corner where the previous one ended, so its first pel is skipped.
    Line(ps, canvas, b, c, true);
    Line(ps, canvas, c, d, true);
    Line(ps, canvas, d, {a.x, a.y + 1}, true);
}

}  // namespace

BOOL GpiMove(HPS hps, const POINTL* pptlPoint) {
    // The position is checked before it is stored because later calls compute from it, as GpiBox
    // does with + 1, without checking it again.
    if (pptlPoint == nullptr || !InRange(*pptlPoint)) return FALSE;
    auto lock = Objects().Hold();
    PresentationSpace* ps = Objects().FindPS(hps);
    if (ps == nullptr) return FALSE;
    ps->position = *pptlPoint;
    return TRUE;
}

BOOL GpiQueryCurrentPosition(HPS hps, POINTL* pptlPoint) {
    auto lock = Objects().Hold();
    const PresentationSpace* ps = Objects().FindPS(hps);
    if (ps == nullptr || pptlPoint == nullptr) return FALSE;
    *pptlPoint = ps->position;
    return TRUE;
}

// A null end point needs no test here, since GpiPolyLine refuses it.
LONG GpiLine(HPS hps, const POINTL* pptlEndPoint) { return GpiPolyLine(hps, 1, pptlEndPoint); }

LONG GpiPolyLine(HPS hps, LONG lCount, const POINTL* aptlPoints) {
    if (lCount <= 0 || aptlPoints == nullptr) return GPI_ERROR;
    const std::span points(aptlPoints, static_cast<std::size_t>(lCount));
    // The whole array is checked before anything is drawn, so a bad point near its end leaves both
    // the target and the current position untouched.
    if (!std::all_of(points.begin(), points.end(), [](const POINTL& p) { return InRange(p); })) return GPI_ERROR;
    return WithCanvas(hps, [&](PresentationSpace& ps, const Canvas& canvas) {
        // The current position moves to the end of each segment, so the next one starts there and
        // the last point is the position after the call. From (0, 0) through (3, 0) and (3, 2),
        // the first segment covers four pels and the second adds two.
        bool first = true;
        for (const POINTL& to : points) {
            // Shared corners are drawn once.
            Line(ps, canvas, ps.position, to, !first);
            ps.position = to;
            first = false;
        }
        return true;
    });
}

// The current position is one corner, pptlPoint the opposite one, in either order; the position
// itself does not move. The last two parameters are ignored, so corners are square.
LONG GpiBox(HPS hps, LONG lControl, const POINTL* pptlPoint, LONG, LONG) {
    if (pptlPoint == nullptr || !InRange(*pptlPoint) || lControl < DRO_FILL || lControl > DRO_OUTLINEFILL) return GPI_ERROR;
    return WithCanvas(hps, [&](const PresentationSpace& ps, const Canvas& canvas) {
        const POINTL a = ps.position;
        const POINTL c = *pptlPoint;
        if (lControl == DRO_OUTLINE) {
            Outline(ps, canvas, a, c);
        } else {
            // Both corners belong to the box, while a rectangle's right and top edges lie outside
            // it, hence the + 1. Corners (5, 2) and (1, 4) give {1, 2, 6, 5}, which is 5 by 3
            // pels.
            const RECTL box{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x) + 1, std::max(a.y, c.y) + 1};
            FillRect(canvas, box, ForegroundOf(ps), MixOf(ps));
        }
        return true;
    });
}

LONG GpiSetPel(HPS hps, const POINTL* pptlPoint) {
    if (pptlPoint == nullptr || !InRange(*pptlPoint)) return GPI_ERROR;
    return WithCanvas(hps, [&](const PresentationSpace& ps, const Canvas& canvas) {
        PlotPel(canvas, *pptlPoint, ForegroundOf(ps), MixOf(ps));
        return true;
    });
}

// Takes the same steps as WithCanvas by hand because it returns a colour, and its failure value is
// CLR_ERROR.
LONG GpiQueryPel(HPS hps, const POINTL* pptlPoint) {
    if (pptlPoint == nullptr || !InRange(*pptlPoint)) return CLR_ERROR;
    auto lock = Objects().Hold();
    PresentationSpace* ps = Objects().FindPS(hps);
    if (ps == nullptr) return CLR_ERROR;
    const std::optional<Canvas> canvas = CanvasOf(*ps);
    if (!canvas) return CLR_ERROR;
    const std::optional<std::uint32_t> pel = ReadPel(*canvas, *pptlPoint);
    return pel ? static_cast<LONG>(*pel) : CLR_ERROR;
}

// The LONG from WithCanvas is returned as a BOOL, which relies on GPI_ERROR being zero and GPI_OK
// not.
BOOL WinFillRect(HPS hps, const RECTL* prcl, LONG lColor) {
    if (prcl == nullptr || !InRange(*prcl)) return FALSE;
    return WithCanvas(hps, [&](const PresentationSpace& ps, const Canvas& canvas) {
        // The colour is resolved in the PS's mode before drawing, so an invalid one changes no
        // pel. The PS's own mix plays no part.
        const std::optional<std::uint32_t> rgb = ColorArgument(ps, lColor, ColorRole::Foreground);
        if (!rgb) return false;
        FillRect(canvas, *prcl, *rgb, Mix::Overpaint);
        return true;
    });
}

BOOL WinDrawBorder(HPS hps, const RECTL* prcl, LONG cx, LONG cy, LONG clrFore, LONG clrBack, ULONG flCmd) {
    // Bounding the widths as well as the rectangle keeps the sums and differences below within
    // 2^28 in size, which fits a 32-bit LONG.
    if (prcl == nullptr || !InRange(*prcl) || cx < 0 || cy < 0 || cx >= kMaxCoordinate || cy >= kMaxCoordinate) {
        return FALSE;
    }
    return WithCanvas(hps, [&](const PresentationSpace& ps, const Canvas& canvas) {
        const bool attrs = (flCmd & DB_AREAATTRS) != 0;
        const std::optional<std::uint32_t> fore =
            attrs ? ForegroundOf(ps) : ColorArgument(ps, clrFore, ColorRole::Foreground);
        const std::optional<std::uint32_t> back =
            attrs ? BackgroundOf(ps) : ColorArgument(ps, clrBack, ColorRole::Background);
        // Both colours must resolve, even when DB_INTERIOR is absent and the back colour goes
        // unused.
        if (!fore || !back) return false;
        const RECTL& r = *prcl;
        if ((flCmd & DB_INTERIOR) != 0) FillRect(canvas, {r.xLeft + cx, r.yBottom + cy, r.xRight - cx, r.yTop - cy}, *back, Mix::Overpaint);

        std::uint32_t topLeft = *fore;
        std::uint32_t bottomRight = *fore;
        // Light on the top and left with dark on the bottom and right looks raised; the reverse
        // looks sunken. With both flags set, DB_RAISED wins. The system colours then replace the
        // fore colour altogether.
        if ((flCmd & (DB_RAISED | DB_DEPRESSED)) != 0) {
            const std::uint32_t light = *SystemColor(SYSCLR_BUTTONLIGHT);
            const std::uint32_t dark = *SystemColor(SYSCLR_BUTTONDARK);
            const bool raised = (flCmd & DB_RAISED) != 0;
            topLeft = raised ? light : dark;
            bottomRight = raised ? dark : light;
        }
        // The top and bottom strips take the full width and the side strips fit between them. For
        // {0, 0, 10, 6} with cx and cy of 1, that is 10 pels each for top and bottom and 4 for
        // each side, 28 in all.
        FillRect(canvas, {r.xLeft, r.yTop - cy, r.xRight, r.yTop}, topLeft, Mix::Overpaint);
        FillRect(canvas, {r.xLeft, r.yBottom + cy, r.xLeft + cx, r.yTop - cy}, topLeft, Mix::Overpaint);
        FillRect(canvas, {r.xLeft, r.yBottom, r.xRight, r.yBottom + cy}, bottomRight, Mix::Overpaint);
        FillRect(canvas, {r.xRight - cx, r.yBottom + cy, r.xRight, r.yTop - cy}, bottomRight, Mix::Overpaint);
        return true;
    });
}
