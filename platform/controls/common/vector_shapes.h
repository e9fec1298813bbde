// Small anti-aliased vector shapes for glyphs and icons: each shape is a signed distance
// function (pels, negative inside), and painting blends its colour over the pels already
// there by how much of each pel the shape covers.
#pragma once

#include <functional>

#include "pm/types.h"

namespace pm::ctl {

struct PointF {
    double x = 0;
    double y = 0;
};

// Distance from p to the shape's outline; negative inside.
using Distance = std::function<double(PointF p)>;

Distance Circle(PointF centre, double radius);
// A line from a to b with round ends, `halfWidth` to each side.
Distance Capsule(PointF a, PointF b, double halfWidth);
// A triangle with corners rounded by `rounding` (the corners given are before rounding).
Distance Triangle(PointF a, PointF b, PointF c, double rounding);
// A stroke of `halfWidth` along the circle of `radius`, counter-clockwise from `fromDeg` to
// `toDeg` (0 = to the right), with round ends.
Distance Arc(PointF centre, double radius, double halfWidth, double fromDeg, double toDeg);
Distance Union(Distance a, Distance b);
Distance Subtract(Distance from, Distance cut);

// How much of the pel with centre p the shape covers, 0..1.
double Coverage(const Distance& shape, PointF p);
std::uint32_t Blend(std::uint32_t under, std::uint32_t over, double amount);

// Paints the shape in `rgb` over the pels of `box` (PS coordinates, inclusive-exclusive);
// shape coordinates are PS coordinates with pel (x, y) centred at (x + 0.5, y + 0.5). The PS
// must be in RGB mode; its colour is left changed.
void PaintShape(HPS hps, const RECTL& box, std::uint32_t rgb, const Distance& shape);

}  // namespace pm::ctl
