// A set of pels as disjoint rectangles: invalid regions, visible regions, dirty areas.
#pragma once

#include <vector>

#include "pm/types.h"

namespace pm::win {

bool IsEmptyRect(const RECTL& r);
RECTL IntersectRect(const RECTL& a, const RECTL& b);
RECTL UnionRect(const RECTL& a, const RECTL& b);   // bounding box; empty rects are ignored
RECTL OffsetRect(RECTL r, LONG dx, LONG dy);
bool RectContains(const RECTL& r, POINTL p);

class Region {
public:
    Region() = default;
    explicit Region(const RECTL& r) { Add(r); }

    bool Empty() const { return rects_.empty(); }
    const std::vector<RECTL>& Rects() const { return rects_; }
    RECTL Bounds() const;

    void Clear() { rects_.clear(); }
    void Add(const RECTL& r);
    void Add(const Region& other);
    void Subtract(const RECTL& r);
    void Subtract(const Region& other);
    void Intersect(const RECTL& r);
    void Intersect(const Region& other);
    void Offset(LONG dx, LONG dy);
    bool operator==(const Region& other) const;

private:
    std::vector<RECTL> rects_;
};

}  // namespace pm::win
