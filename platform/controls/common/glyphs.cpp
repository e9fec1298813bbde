/*
 * Draws check marks, arrows, frame symbols and message icons inside a given box, in one of two
 * ways. Slanted and round pictures place their points through Frame, which maps 0..1 units onto a
 * centred square, and hand the combined shape to PaintShape. Pictures of straight lines work out
 * whole-pel coordinates and fill them with FillRect. Nothing is kept between calls, and later
 * fills cover earlier ones, so a badge is painted before its symbol. In both ways y grows upwards.
 */
#include "glyphs.h"

#include <algorithm>

#include "pm/gpi.h"
#include "vector_shapes.h"

namespace pm::ctl {
namespace {

// A square of side `size` centred in the box, and points inside it given in 0..1 units.
struct Frame {
    double left;
    double bottom;
    double size;

    // The excess of the longer side is split evenly: a box 30 by 20 gives a size of 20 and a left
    // edge 5 pels in.
    explicit Frame(const RECTL& box) {
        const double w = box.xRight - box.xLeft;
        const double h = box.yTop - box.yBottom;
        size = std::min(w, h);
        left = box.xLeft + (w - size) / 2;
        bottom = box.yBottom + (h - size) / 2;
    }
    PointF At(double u, double v) const { return {left + u * size, bottom + v * size}; }
    double Len(double u) const { return u * size; }
};

constexpr std::uint32_t kWhite = 0xFFFFFF;

void FillRect(HPS hps, LONG x0, LONG y0, LONG x1, LONG y1, std::uint32_t rgb) {
    const RECTL r{x0, y0, x1, y1};
    WinFillRect(hps, &r, static_cast<LONG>(rgb));
}

}  // namespace

void DrawCheckMark(HPS hps, const RECTL& box, std::uint32_t rgb) {
    const Frame f(box);
    // At a size of 10 the share would be 0.7, so the lower limit of 0.9 keeps a small mark from
    // fading.
    const double stroke = std::max(0.9, f.Len(0.07));
    // Both strokes share b, the lowest point, so they join without a gap.
    const PointF a = f.At(0.22, 0.52), b = f.At(0.42, 0.30), c = f.At(0.80, 0.74);
    PaintShape(hps, box, rgb, Union(Capsule(a, b, stroke), Capsule(b, c, stroke)));
}

void DrawSubmenuArrow(HPS hps, const RECTL& box, std::uint32_t rgb) {
    const Frame f(box);
    PaintShape(hps, box, rgb, Triangle(f.At(0.38, 0.25), f.At(0.68, 0.5), f.At(0.38, 0.75), f.Len(0.03)));
}

// Frame symbols are made of straight pel-aligned lines, which look sharpest unsmoothed; the
// close cross is diagonal and uses shapes.
void DrawFrameSymbol(HPS hps, const RECTL& box, FrameSymbol symbol, std::uint32_t rgb) {
    const LONG w = box.xRight - box.xLeft;
    const LONG h = box.yTop - box.yBottom;
    // Five eighths of the shorter side, but at least 8: a box 24 by 20 gives 12, starting 6 pels
    // in and 4 up.
    const LONG side = std::max<LONG>(8, std::min(w, h) * 5 / 8);
    const LONG x0 = box.xLeft + (w - side) / 2;
    const LONG y0 = box.yBottom + (h - side) / 2;
    switch (symbol) {
    case FrameSymbol::Minimize:
        FillRect(hps, x0, y0, x0 + side, y0 + 2, rgb);
        break;
    case FrameSymbol::Maximize:
        FillRect(hps, x0, y0 + side - 2, x0 + side, y0 + side, rgb);   // thick top like a title bar
        FillRect(hps, x0, y0, x0 + side, y0 + 1, rgb);
        FillRect(hps, x0, y0, x0 + 1, y0 + side, rgb);
        FillRect(hps, x0 + side - 1, y0, x0 + side, y0 + side, rgb);
        break;
    case FrameSymbol::Restore: {
        // With a side of 12 each window is 9 pels wide and the two are 3 apart, the one in front
        // at the lower left and the one behind at the upper right.
        const LONG small = side * 3 / 4;
        const LONG off = side - small;
        // The window behind: only its top and right edges show.
        FillRect(hps, x0 + off, y0 + side - 2, x0 + side, y0 + side, rgb);
        FillRect(hps, x0 + side - 1, y0 + off, x0 + side, y0 + side, rgb);
        // The window in front.
        FillRect(hps, x0, y0 + small - 2, x0 + small, y0 + small, rgb);
        FillRect(hps, x0, y0, x0 + small, y0 + 1, rgb);
        FillRect(hps, x0, y0, x0 + 1, y0 + small, rgb);
        FillRect(hps, x0 + small - 1, y0, x0 + small, y0 + small, rgb);
        break;
    }
    case FrameSymbol::Close: {
        const Frame f(box);
        const double half = std::max(0.7, f.Len(0.045));
        PaintShape(hps, box, rgb,
                   Union(Capsule(f.At(0.32, 0.32), f.At(0.68, 0.68), half), Capsule(f.At(0.32, 0.68), f.At(0.68, 0.32), half)));
        break;
    }
    }
}

void DrawWindowIcon(HPS hps, const RECTL& box, std::uint32_t rgb) {
    // A window outline with a thick title strip, pel-aligned.
    const LONG w = box.xRight - box.xLeft, h = box.yTop - box.yBottom;
    const LONG side = std::min(w, h);
    // A box 16 by 16 gives x from 2 to 14 and y from 3 to 14, with a title strip 3 pels thick.
    const LONG x0 = box.xLeft + (w - side) / 2 + side / 8, x1 = box.xLeft + (w + side) / 2 - side / 8;
    const LONG y0 = box.yBottom + (h - side) / 2 + side / 5, y1 = box.yBottom + (h + side) / 2 - side / 6;
    const LONG strip = std::max<LONG>(2, side / 5);
    FillRect(hps, x0, y1 - strip, x1, y1, rgb);
    FillRect(hps, x0, y0, x1, y0 + 1, rgb);
    FillRect(hps, x0, y0, x0 + 1, y1, rgb);
    FillRect(hps, x1 - 1, y0, x1, y1, rgb);
}

void DrawBoxIcon(HPS hps, const RECTL& box, BoxIcon icon) {
    const Frame f(box);
    const PointF centre = f.At(0.5, 0.5);
    switch (icon) {
    case BoxIcon::Information: {
        PaintShape(hps, box, 0x2F6DB5, Circle(centre, f.Len(0.48)));
        const double bar = f.Len(0.065);
        PaintShape(hps, box, kWhite, Union(Circle(f.At(0.5, 0.74), f.Len(0.075)), Capsule(f.At(0.5, 0.24), f.At(0.5, 0.52), bar)));
        break;
    }
    case BoxIcon::Query: {
        PaintShape(hps, box, 0x2F6DB5, Circle(centre, f.Len(0.48)));
        const double stroke = f.Len(0.065);
        // The capsule begins at (0.6, 0.505), where the arc ends at -50 degrees: 0.5 + 0.15 * cos
        // 50 is about 0.6 and 0.62 - 0.15 * sin 50 about 0.505. Moving or resizing the arc means
        // moving that point too.
        const auto hook = Union(Arc(f.At(0.5, 0.62), f.Len(0.15), stroke, -50, 180), Capsule(f.At(0.6, 0.505), f.At(0.5, 0.43), stroke));
        PaintShape(hps, box, kWhite, Union(Union(hook, Capsule(f.At(0.5, 0.43), f.At(0.5, 0.38), stroke)),
                                           Circle(f.At(0.5, 0.24), f.Len(0.075))));
        break;
    }
    case BoxIcon::Warning: {
        PaintShape(hps, box, 0xF2A81D, Triangle(f.At(0.5, 0.97), f.At(0.02, 0.08), f.At(0.98, 0.08), f.Len(0.06)));
        const double bar = f.Len(0.06);
        PaintShape(hps, box, 0x2B2B2B, Union(Capsule(f.At(0.5, 0.40), f.At(0.5, 0.66), bar), Circle(f.At(0.5, 0.24), f.Len(0.07))));
        break;
    }
    case BoxIcon::Error: {
        PaintShape(hps, box, 0xC93A30, Circle(centre, f.Len(0.48)));
        const double stroke = f.Len(0.07);
        PaintShape(hps, box, kWhite,
                   Union(Capsule(f.At(0.33, 0.33), f.At(0.67, 0.67), stroke), Capsule(f.At(0.33, 0.67), f.At(0.67, 0.33), stroke)));
        break;
    }
    }
}

}  // namespace pm::ctl
