/*
 * Draws into a Surface by moving presentation-space coordinates by the canvas origin, cutting the
 * result to the clip rectangles and writing the pels that remain. Rectangles are half open: left
 * and bottom edges are inside, right and top edges outside. The row loops index pixels without
 * bounds checks and rely on the Canvas constructor having cut the clip to the surface. Area calls
 * work through the clip rectangles one by one, while lines go pel by pel through PlotPel.
 */
#include "gpi/raster.h"

#include <algorithm>
#include <cstdlib>

namespace pm::gpi {
namespace {

// Coordinates count up from the bottom but storage starts with the top row: at height 3, y = 0 is
// stored row 2. Nothing is checked here, so y must already lie on the surface.
inline std::uint32_t* Row(Surface& s, LONG y) { return s.pixels.data() + static_cast<std::size_t>(s.height - 1 - y) * s.width; }
inline const std::uint32_t* Row(const Surface& s, LONG y) {
    return s.pixels.data() + static_cast<std::size_t>(s.height - 1 - y) * s.width;
}

inline void Apply(std::uint32_t& pel, std::uint32_t rgb, Mix mix) {
    switch (mix) {
        case Mix::Overpaint: pel = rgb; break;
        // The mask keeps the unused top byte zero. Applying the same colour twice restores a
        // 0x00RRGGBB pel.
        case Mix::Xor: pel = (pel ^ rgb) & 0xFFFFFF; break;
        case Mix::LeaveAlone: break;
    }
}

inline std::uint32_t Blend(std::uint32_t under, std::uint32_t over, unsigned alpha) {
    const unsigned rest = 255 - alpha;
    auto channel = [&](int shift) {
        const unsigned a = (over >> shift) & 0xFF;
        const unsigned b = (under >> shift) & 0xFF;
        // The weights add up to 255, so a channel cannot spill into its neighbour. Adding 127
        // rounds to nearest: 200 over 100 at alpha 2 is 25700 / 255, about 100.8, and gives 101
        // instead of 100.
        return ((a * alpha + b * rest + 127) / 255) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// Source column (or row) of target columns first..last-1 when n target pels show m source
// pels: the source pel under the centre of each target pel.
std::vector<LONG> SampleMap(LONG sourceStart, LONG m, LONG n, LONG first, LONG last) {
    std::vector<LONG> map;
    map.reserve(static_cast<std::size_t>(last - first));
    for (LONG i = first; i < last; ++i) {
        // Two source pels over four target pels give offsets 0, 0, 1, 1; four over two give 1, 3.
        // The product is formed in 64 bits because doubling and multiplying could overflow a LONG.
        map.push_back(sourceStart +
                      static_cast<LONG>((2 * static_cast<std::int64_t>(i) + 1) * m / (2 * static_cast<std::int64_t>(n))));
    }
    return map;
}

// a / n rounded to the nearest integer, halves away from zero (n > 0).
inline std::int64_t NearestStep(std::int64_t a, std::int64_t n) {
    // Integer division truncates toward zero, so negative values are mirrored: 3 / 2 gives 2 and
    // -3 / 2 gives -2.
    return a >= 0 ? (2 * a + n) / (2 * n) : -((-2 * a + n) / (2 * n));
}

}  // namespace

RECTL ClipBounds(const Canvas& canvas) {
    // The all-zero rectangle counts as empty, so DrawLine and CopyPixels stop early when nothing
    // is visible.
    if (canvas.clip.empty()) return {};
    RECTL bounds = canvas.clip.front();
    for (const RECTL& r : canvas.clip) {
        bounds = {std::min(bounds.xLeft, r.xLeft), std::min(bounds.yBottom, r.yBottom), std::max(bounds.xRight, r.xRight),
                  std::max(bounds.yTop, r.yTop)};
    }
    return bounds;
}

// Rectangles that do not meet give crossed edges, not a zero rectangle, so test the result with
// IsEmpty before using its sizes.
RECTL Intersect(const RECTL& a, const RECTL& b) {
    return {std::max(a.xLeft, b.xLeft), std::max(a.yBottom, b.yBottom), std::min(a.xRight, b.xRight),
            std::min(a.yTop, b.yTop)};
}

Canvas::Canvas(Surface& target, POINTL psOrigin, std::span<const RECTL> clipRects)
    : surface(&target), origin(psOrigin) {
    // The clip is cut to the surface's size at this moment, and only a pointer to the surface is
    // kept. The surface must outlive the canvas and must not shrink while it is in use.
    const RECTL bounds{0, 0, target.width, target.height};
    for (const RECTL& r : clipRects) {
        const RECTL cut = Intersect(r, bounds);
        if (!IsEmpty(cut)) clip.push_back(cut);
    }
}

Canvas Canvas::ClippedTo(const RECTL& psRect) const {
    Canvas cut = *this;
    // The clip is in surface coordinates, so the limit is moved there first. Pieces can only get
    // smaller, which keeps them on the surface.
    const RECTL limit = Offset(psRect, origin);
    cut.clip.clear();
    for (const RECTL& r : clip) {
        const RECTL piece = Intersect(r, limit);
        if (!IsEmpty(piece)) cut.clip.push_back(piece);
    }
    return cut;
}

bool Canvas::Visible(LONG x, LONG y) const {
    return std::any_of(clip.begin(), clip.end(), [&](const RECTL& r) {
        return x >= r.xLeft && x < r.xRight && y >= r.yBottom && y < r.yTop;
    });
}

void FillRect(const Canvas& canvas, const RECTL& rect, std::uint32_t rgb, Mix mix) {
    if (mix == Mix::LeaveAlone) return;
    const RECTL target = Offset(rect, canvas.origin);
    // A pel under two overlapping clip rectangles would be visited twice, which Xor would cancel
    // out, so Xor relies on the rectangles being disjoint.
    for (const RECTL& c : canvas.clip) {
        const RECTL r = Intersect(target, c);
        if (IsEmpty(r)) continue;
        for (LONG y = r.yBottom; y < r.yTop; ++y) {
            std::uint32_t* row = Row(*canvas.surface, y);
            if (mix == Mix::Overpaint) {
                std::fill(row + r.xLeft, row + r.xRight, rgb);
            } else {
                for (LONG x = r.xLeft; x < r.xRight; ++x) Apply(row[x], rgb, mix);
            }
        }
    }
}

void PlotPel(const Canvas& canvas, POINTL at, std::uint32_t rgb, Mix mix) {
    const LONG x = at.x + canvas.origin.x;
    const LONG y = at.y + canvas.origin.y;
    // A visible point lies on the surface, which is what permits the unchecked Row access.
    if (canvas.Visible(x, y)) Apply(Row(*canvas.surface, y)[x], rgb, mix);
}

std::optional<std::uint32_t> ReadPel(const Canvas& canvas, POINTL at) {
    const LONG x = at.x + canvas.origin.x;
    const LONG y = at.y + canvas.origin.y;
    // Reading is limited by the surface alone, so pels outside the clip can be read too.
    if (!canvas.surface->Contains(x, y)) return std::nullopt;
    return canvas.surface->At(x, y);
}

void DrawLine(const Canvas& canvas, POINTL from, POINTL to, std::uint32_t rgb, Mix mix, bool dotted, bool skipFirst) {
    // Step k of n along the longer axis; the other coordinate is the nearest pel to the ideal
    // line. Only the steps inside the clip's bounds are walked, so far-away end points cost
    // nothing. Coordinates are limited by the callers, so the products fit 64 bits.
    const RECTL bounds = Offset(ClipBounds(canvas), {-canvas.origin.x, -canvas.origin.y});
    if (IsEmpty(bounds)) return;
    const std::int64_t dx = static_cast<std::int64_t>(to.x) - from.x;
    const std::int64_t dy = static_cast<std::int64_t>(to.y) - from.y;
    const std::int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    std::int64_t first = 0, last = n;
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t start = alongX ? from.x : from.y;
    const std::int64_t direction = (alongX ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t low = alongX ? bounds.xLeft : bounds.yBottom;
    const std::int64_t high = (alongX ? bounds.xRight : bounds.yTop) - 1;
    // Turns the clip's edges into step numbers. With bounds 10 to 20, a line from 0 to 100 walks
    // steps 10..19, and one from 100 to 0 walks 81..90. A line wholly outside gets first > last
    // and draws nothing. The shorter axis is left to PlotPel's clip test.
    const std::int64_t k1 = (low - start) * direction;
    const std::int64_t k2 = (high - start) * direction;
    first = std::max(first, std::min(k1, k2));
    last = std::min(last, std::max(k1, k2));
    // Leaving out step 0 keeps a point shared with a previous segment from being Xored twice. A
    // single-point line then draws nothing.
    if (skipFirst) first = std::max<std::int64_t>(first, 1);
    for (std::int64_t k = first; k <= last; ++k) {
        // Parity counts from the line's start, not from the clip, so the dots stay in place when
        // only part is redrawn.
        if (dotted && k % 2 == 1) continue;
        // From (0,0) to (4,2) the y values are 0, 1, 1, 2, 2. A single point has n = 0 and must
        // not reach the division.
        const LONG x = static_cast<LONG>(from.x + (n == 0 ? 0 : NearestStep(k * dx, n)));
        const LONG y = static_cast<LONG>(from.y + (n == 0 ? 0 : NearestStep(k * dy, n)));
        PlotPel(canvas, {x, y}, rgb, mix);
    }
}

void CopyPixels(const Canvas& canvas, const RECTL& target, const Surface& source, const RECTL& sourceRect) {
    const LONG targetWidth = target.xRight - target.xLeft;
    const LONG targetHeight = target.yTop - target.yBottom;
    const LONG sourceWidth = sourceRect.xRight - sourceRect.xLeft;
    const LONG sourceHeight = sourceRect.yTop - sourceRect.yBottom;
    const RECTL placed = Offset(target, canvas.origin);
    const RECTL visible = Intersect(placed, ClipBounds(canvas));
    if (targetWidth <= 0 || targetHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0 || IsEmpty(visible)) return;

    // Copying within one surface reads from a snapshot, so overlapping areas come out right.
    Surface snapshot;
    const Surface* from = &source;
    RECTL fromRect = sourceRect;
    if (&source == canvas.surface) {
        const RECTL kept = Intersect(sourceRect, {0, 0, source.width, source.height});
        if (IsEmpty(kept)) return;
        snapshot.Resize(kept.xRight - kept.xLeft, kept.yTop - kept.yBottom);
        for (LONG y = kept.yBottom; y < kept.yTop; ++y) {
            const std::uint32_t* row = Row(source, y);
            std::copy(row + kept.xLeft, row + kept.xRight, Row(snapshot, y - kept.yBottom));
        }
        from = &snapshot;
        // The whole source rectangle is shifted, not the cut one, so the stretch ratio stays the
        // same. Parts that were off the surface still fall outside the snapshot and are skipped
        // below.
        fromRect = Offset(sourceRect, {-kept.xLeft, -kept.yBottom});
    }

    // Source column and row of every visible target column and row.
    const std::vector<LONG> columns =
        SampleMap(fromRect.xLeft, sourceWidth, targetWidth, visible.xLeft - placed.xLeft, visible.xRight - placed.xLeft);
    const std::vector<LONG> rows =
        SampleMap(fromRect.yBottom, sourceHeight, targetHeight, visible.yBottom - placed.yBottom, visible.yTop - placed.yBottom);
    for (const RECTL& c : canvas.clip) {
        const RECTL r = Intersect(visible, c);
        if (IsEmpty(r)) continue;
        for (LONG y = r.yBottom; y < r.yTop; ++y) {
            const LONG sy = rows[static_cast<std::size_t>(y - visible.yBottom)];
            if (sy < 0 || sy >= from->height) continue;
            const std::uint32_t* in = Row(*from, sy);
            std::uint32_t* out = Row(*canvas.surface, y);
            for (LONG x = r.xLeft; x < r.xRight; ++x) {
                const LONG sx = columns[static_cast<std::size_t>(x - visible.xLeft)];
                if (sx >= 0 && sx < from->width) out[x] = in[sx];
            }
        }
    }
}

void BlendMask(const Canvas& canvas, LONG left, LONG top, const CoverageMask& mask, std::uint32_t rgb, Mix mix) {
    if (mix == Mix::LeaveAlone || mask.width <= 0 || mask.rows <= 0) return;
    const LONG x0 = left + canvas.origin.x;
    const LONG yTop = top + canvas.origin.y;
    // The top pel's row is inside, hence the + 1: yTop 9 with 3 rows covers 7 up to but not
    // including 10.
    const RECTL placed{x0, yTop - mask.rows + 1, x0 + mask.width, yTop + 1};
    for (const RECTL& c : canvas.clip) {
        const RECTL r = Intersect(placed, c);
        if (IsEmpty(r)) continue;
        for (LONG y = r.yBottom; y < r.yTop; ++y) {
            const std::uint8_t* in = mask.values + static_cast<std::ptrdiff_t>(yTop - y) * mask.pitch;
            std::uint32_t* out = Row(*canvas.surface, y);
            for (LONG x = r.xLeft; x < r.xRight; ++x) {
                const unsigned alpha = in[x - x0];
                if (alpha == 0) continue;
                if (mix == Mix::Xor) {
                    // Xor cannot be applied in part, so coverage of at least half counts as a full
                    // pel and anything less as none.
                    if (alpha >= 128) out[x] = (out[x] ^ rgb) & 0xFFFFFF;
                } else {
                    out[x] = alpha == 255 ? rgb : Blend(out[x], rgb, alpha);
                }
            }
        }
    }
}

}  // namespace pm::gpi
