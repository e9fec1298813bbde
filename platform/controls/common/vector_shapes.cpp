/*
 * Describes shapes as functions from a point to a signed distance and paints them pel by pel. The
 * makers capture their geometry by value, so a shape stays usable after its maker has returned and
 * can be nested in Union or Subtract. PaintShape samples the finished shape at each pel centre,
 * Coverage turns the distance into a share from 0 to 1, and Blend mixes the colour by that share.
 */
#include "vector_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "pm/gpi.h"

namespace pm::ctl {
namespace {

double Length(double x, double y) { return std::hypot(x, y); }

double SegmentDistance(PointF p, PointF a, PointF b) {
    const double abx = b.x - a.x, aby = b.y - a.y;
    const double lengthSquared = abx * abx + aby * aby;
    // t is where along a->b the nearest point lies; clamping it makes the ends round. When a and b
    // coincide it is 0, which avoids dividing by zero and leaves the distance to a point.
    const double t = lengthSquared > 0 ? std::clamp(((p.x - a.x) * abx + (p.y - a.y) * aby) / lengthSquared, 0.0, 1.0) : 0.0;
    return Length(p.x - (a.x + t * abx), p.y - (a.y + t * aby));
}

// Which side of the line a->b the point lies on (positive: left).
double Side(PointF p, PointF a, PointF b) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

PointF Towards(PointF from, PointF to, double by) {
    const double length = Length(to.x - from.x, to.y - from.y);
    if (length <= 0) return from;
    return {from.x + (to.x - from.x) * by / length, from.y + (to.y - from.y) * by / length};
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

Distance Circle(PointF centre, double radius) {
    return [=](PointF p) { return Length(p.x - centre.x, p.y - centre.y) - radius; };
}

Distance Capsule(PointF a, PointF b, double halfWidth) {
    return [=](PointF p) { return SegmentDistance(p, a, b) - halfWidth; };
}

Distance Triangle(PointF a, PointF b, PointF c, double rounding) {
    // Shrink the corners towards the centre by the rounding, then grow the distance back out.
    const PointF centre{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3};
    const auto inset = [&](PointF corner) {
        const double toCentre = Length(centre.x - corner.x, centre.y - corner.y);
        // In an equilateral triangle, moving a corner 2r towards the centre moves its edges in by
        // r, which the later growth by r undoes. The limit keeps a large rounding from pushing
        // corners past the centre.
        return Towards(corner, centre, std::min(rounding * 2, toCentre));
    };
    const PointF ia = inset(a), ib = inset(b), ic = inset(c);
    // Corners may be given in either direction; the sign makes "inside" positive for both.
    const double orientation = Side(ic, ia, ib) >= 0 ? 1.0 : -1.0;
    const double grow = rounding;
    return [=](PointF p) {
        const double edge = std::min({SegmentDistance(p, ia, ib), SegmentDistance(p, ib, ic), SegmentDistance(p, ic, ia)});
        const bool inside = orientation * Side(p, ia, ib) >= 0 && orientation * Side(p, ib, ic) >= 0 &&
                            orientation * Side(p, ic, ia) >= 0;
        return (inside ? -edge : edge) - grow;
    };
}

Distance Arc(PointF centre, double radius, double halfWidth, double fromDeg, double toDeg) {
    const double from = Radians(fromDeg);
    // toDeg must not be below fromDeg, as a negative sweep matches no angle. An arc across 0 is
    // written like 270 to 450.
    const double sweep = Radians(toDeg - fromDeg);
    const PointF start{centre.x + radius * std::cos(from), centre.y + radius * std::sin(from)};
    const PointF end{centre.x + radius * std::cos(from + sweep), centre.y + radius * std::sin(from + sweep)};
    return [=](PointF p) {
        double angle = std::atan2(p.y - centre.y, p.x - centre.x) - from;
        // fmod keeps the sign of its argument, so whole turns are added first. Starting from 90
        // degrees, a point at 0 gives -90 and becomes 270.
        angle = std::fmod(angle + 4 * std::numbers::pi, 2 * std::numbers::pi);
        if (angle <= sweep) return std::abs(Length(p.x - centre.x, p.y - centre.y) - radius) - halfWidth;
        // Outside the sweep the nearer end point counts, which draws the round ends.
        return std::min(Length(p.x - start.x, p.y - start.y), Length(p.x - end.x, p.y - end.y)) - halfWidth;
    };
}

Distance Union(Distance a, Distance b) {
    return [a = std::move(a), b = std::move(b)](PointF p) { return std::min(a(p), b(p)); };
}

Distance Subtract(Distance from, Distance cut) {
    // Negating `cut` swaps its inside and outside, so the maximum is negative only within `from`
    // and outside `cut`.
    return [from = std::move(from), cut = std::move(cut)](PointF p) { return std::max(from(p), -cut(p)); };
}

// The edge is one pel wide: a centre on the outline is half covered, one 0.25 outside gets 0.25,
// and from 0.5 outside nothing.
double Coverage(const Distance& shape, PointF p) { return std::clamp(0.5 - shape(p), 0.0, 1.0); }

std::uint32_t Blend(std::uint32_t under, std::uint32_t over, double amount) {
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double u = (under >> shift) & 0xFF;
        const double o = (over >> shift) & 0xFF;
        // With amount in 0..1 a channel stays in 0..255 and cannot spill into the next; 0 to 255
        // at 0.5 gives 128.
        out |= static_cast<std::uint32_t>(std::lround(u + (o - u) * amount)) << shift;
    }
    return out;
}

void PaintShape(HPS hps, const RECTL& box, std::uint32_t rgb, const Distance& shape) {
    for (LONG y = box.yBottom; y < box.yTop; ++y) {
        for (LONG x = box.xLeft; x < box.xRight; ++x) {
            const double amount = Coverage(shape, {x + 0.5, y + 0.5});
            if (amount <= 0) continue;
            const POINTL pel{x, y};
            std::uint32_t color = rgb;
            if (amount < 1) {
                const LONG under = GpiQueryPel(hps, &pel);
                // A pel that cannot be read has nothing to blend with and is left alone.
                if (under == CLR_ERROR) continue;
                color = Blend(static_cast<std::uint32_t>(under), rgb, amount);
            }
            GpiSetColor(hps, static_cast<LONG>(color));
            GpiSetPel(hps, &pel);
        }
    }
}

}  // namespace pm::ctl
