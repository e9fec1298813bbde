/*
 * Rectangle arithmetic, and areas built from it as lists of rectangles that do not overlap.
 * Rectangles include their left and bottom edges but not the right and top ones, so neighbours can
 * touch without sharing a pel. Adding and subtracting both cut rectangles apart with
 * AppendDifference, while intersecting clips them. Each operation keeps the list disjoint and
 * leaves empty rectangles out, so an empty list means an empty area.
 */
#include "window/region.h"

#include <algorithm>

namespace pm::win {

// Inverted rectangles count as empty too, which lets IntersectRect detect a miss from crossed
// edges.
bool IsEmptyRect(const RECTL& r) { return r.xRight <= r.xLeft || r.yTop <= r.yBottom; }

RECTL IntersectRect(const RECTL& a, const RECTL& b) {
    RECTL r{std::max(a.xLeft, b.xLeft), std::max(a.yBottom, b.yBottom), std::min(a.xRight, b.xRight),
            std::min(a.yTop, b.yTop)};
    // A miss is normalised to the zero rectangle, so crossed edges do not leak to callers.
    return IsEmptyRect(r) ? RECTL{} : r;
}

RECTL UnionRect(const RECTL& a, const RECTL& b) {
    if (IsEmptyRect(a)) return b;
    if (IsEmptyRect(b)) return a;
    return {std::min(a.xLeft, b.xLeft), std::min(a.yBottom, b.yBottom), std::max(a.xRight, b.xRight),
            std::max(a.yTop, b.yTop)};
}

RECTL OffsetRect(RECTL r, LONG dx, LONG dy) {
    r.xLeft += dx;
    r.xRight += dx;
    r.yBottom += dy;
    r.yTop += dy;
    return r;
}

// A rectangle from 0 to 10 contains 9 but not 10.
bool RectContains(const RECTL& r, POINTL p) {
    return p.x >= r.xLeft && p.x < r.xRight && p.y >= r.yBottom && p.y < r.yTop;
}

RECTL Region::Bounds() const {
    // Starting from an empty rectangle does not pull the box towards the origin, because UnionRect
    // skips it.
    RECTL b{};
    for (const RECTL& r : rects_) b = UnionRect(b, r);
    return b;
}

// Pieces of `r` outside `cut`: at most four (below, above, left, right).
static void AppendDifference(const RECTL& r, const RECTL& cut, std::vector<RECTL>& out) {
    const RECTL in = IntersectRect(r, cut);
    if (IsEmptyRect(in)) {
        out.push_back(r);
        return;
    }
    // The bands below and above take the full width; the left and right pieces take only the
    // height of the cut, so corners are not covered twice. Cutting (2,3)-(6,7) from (0,0)-(10,10)
    // gives (0,0)-(10,3), (0,7)-(10,10), (0,3)-(2,7) and (6,3)-(10,7).
    if (r.yBottom < in.yBottom) out.push_back({r.xLeft, r.yBottom, r.xRight, in.yBottom});
    if (in.yTop < r.yTop) out.push_back({r.xLeft, in.yTop, r.xRight, r.yTop});
    if (r.xLeft < in.xLeft) out.push_back({r.xLeft, in.yBottom, in.xLeft, in.yTop});
    if (in.xRight < r.xRight) out.push_back({in.xRight, in.yBottom, r.xRight, in.yTop});
}

void Region::Add(const RECTL& r) {
    if (IsEmptyRect(r)) return;
    // Keep the rectangles disjoint: add only the parts of r not covered yet.
    std::vector<RECTL> pieces{r};
    // Each stored rectangle trims what the earlier ones left over; once nothing is left, `r` was
    // already covered and the list stays as it was.
    for (const RECTL& have : rects_) {
        std::vector<RECTL> next;
        for (const RECTL& p : pieces) AppendDifference(p, have, next);
        pieces.swap(next);
        if (pieces.empty()) return;
    }
    rects_.insert(rects_.end(), pieces.begin(), pieces.end());
}

void Region::Add(const Region& other) {
    for (const RECTL& r : other.rects_) Add(r);
}

void Region::Subtract(const RECTL& r) {
    if (IsEmptyRect(r)) return;
    std::vector<RECTL> next;
    for (const RECTL& have : rects_) AppendDifference(have, r, next);
    rects_.swap(next);
}

void Region::Subtract(const Region& other) {
    for (const RECTL& r : other.rects_) Subtract(r);
}

// An empty `r` clears the region, whereas Add and Subtract ignore one.
void Region::Intersect(const RECTL& r) {
    std::vector<RECTL> next;
    for (const RECTL& have : rects_) {
        const RECTL in = IntersectRect(have, r);
        if (!IsEmptyRect(in)) next.push_back(in);
    }
    rects_.swap(next);
}

void Region::Intersect(const Region& other) {
    Region result;
    for (const RECTL& r : other.rects_) {
        // Works on a copy, since Intersect narrows in place and each rectangle of `other` needs
        // the full original. The parts can be joined without cutting because both inputs are
        // disjoint.
        Region part = *this;
        part.Intersect(r);
        result.rects_.insert(result.rects_.end(), part.rects_.begin(), part.rects_.end());
    }
    *this = std::move(result);
}

void Region::Offset(LONG dx, LONG dy) {
    for (RECTL& r : rects_) r = OffsetRect(r, dx, dy);
}

// The same area can be split into different rectangles, so the lists are not compared directly:
// two regions are equal when neither has anything left after subtracting the other.
bool Region::operator==(const Region& other) const {
    Region a = *this;
    a.Subtract(other);
    Region b = other;
    b.Subtract(*this);
    return a.Empty() && b.Empty();
}

}  // namespace pm::win
