// The software rasterizer: pels, lines, rectangles, pixel copies and coverage masks drawn into a
// surface through a canvas that knows where the presentation space lies and what it may touch.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "gpi/surface.h"
#include "pm/types.h"

namespace pm::gpi {

enum class Mix { Overpaint, Xor, LeaveAlone };

RECTL Intersect(const RECTL& a, const RECTL& b);
inline bool IsEmpty(const RECTL& r) { return r.xRight <= r.xLeft || r.yTop <= r.yBottom; }
inline RECTL Offset(const RECTL& r, POINTL by) {
    return {r.xLeft + by.x, r.yBottom + by.y, r.xRight + by.x, r.yTop + by.y};
}

// Drawing calls take presentation-space coordinates; the canvas maps them to the surface
// (origin) and keeps them inside the clip rectangles (surface coordinates, inside the surface).
struct Canvas {
    Surface* surface = nullptr;
    POINTL origin;
    std::vector<RECTL> clip;

    // Clip rectangles are cut to the surface and empty ones dropped.
    Canvas(Surface& target, POINTL psOrigin, std::span<const RECTL> clipRects);
    // The same canvas with its clip cut to a rectangle in presentation-space coordinates.
    Canvas ClippedTo(const RECTL& psRect) const;
    bool Visible(LONG surfaceX, LONG surfaceY) const;
};

// The smallest rectangle holding every clip rectangle (surface coordinates; empty when none).
RECTL ClipBounds(const Canvas& canvas);

void FillRect(const Canvas& canvas, const RECTL& rect, std::uint32_t rgb, Mix mix);
// Both end points are drawn unless skipFirst; dotted lines draw every other pel.
void DrawLine(const Canvas& canvas, POINTL from, POINTL to, std::uint32_t rgb, Mix mix, bool dotted, bool skipFirst);
void PlotPel(const Canvas& canvas, POINTL at, std::uint32_t rgb, Mix mix);
// The pel at a point of the presentation space, when it lies on the surface.
std::optional<std::uint32_t> ReadPel(const Canvas& canvas, POINTL at);

// Copies source pels (rectangle in the source's bottom-up coordinates) to a target rectangle,
// stretching by nearest pel when the sizes differ. Source pels off the source surface leave
// the target as it was. The source may be the canvas's own surface.
void CopyPixels(const Canvas& canvas, const RECTL& target, const Surface& source, const RECTL& sourceRect);

// A coverage mask (0..255, top row first) composed over the surface in a colour; (left, top)
// is the presentation-space position of the mask's top-left pel.
struct CoverageMask {
    const std::uint8_t* values = nullptr;
    int width = 0;
    int rows = 0;
    int pitch = 0;
};
void BlendMask(const Canvas& canvas, LONG left, LONG top, const CoverageMask& mask, std::uint32_t rgb, Mix mix);

}  // namespace pm::gpi
