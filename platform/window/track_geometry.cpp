#include "window/track_geometry.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace pm::win {
namespace {

// One axis of the rectangle: its low and high edge and which of them move.
struct Axis {
    LONG low;
    LONG high;
    bool lowMoves;
    bool highMoves;

    bool Moving() const { return lowMoves && highMoves; }
    bool Sizing() const { return lowMoves != highMoves; }
};

LONG Snap(LONG value, LONG grid) {
    if (grid <= 1) return value;
    return static_cast<LONG>(std::lround(static_cast<double>(value) / grid)) * grid;
}

void Shift(Axis& a, LONG by) {
    if (a.lowMoves) a.low += by;
    if (a.highMoves) a.high += by;
}

void SnapToGrid(Axis& a, LONG grid) {
    if (a.Moving()) {
        Shift(a, Snap(a.low, grid) - a.low);
    } else if (a.lowMoves) {
        a.low = Snap(a.low, grid);
    } else if (a.highMoves) {
        a.high = Snap(a.high, grid);
    }
}

// A size limit of 0 or below, or below the minimum, means none.
void LimitSize(Axis& a, LONG minSize, LONG maxSize) {
    if (!a.Sizing()) return;
    const LONG upper = maxSize > 0 && maxSize >= minSize ? maxSize : LONG_MAX;
    const LONG size = std::clamp(a.high - a.low, std::max<LONG>(minSize, 0), upper);
    if (a.lowMoves) {
        a.low = a.high - size;
    } else {
        a.high = a.low + size;
    }
}

// Moves the rectangle back so that all of it (strip 0), or a strip of it, lies inside
// [boundLow, boundHigh); a moving edge of a sizing rectangle stays inside the boundary.
void KeepInside(Axis& a, LONG boundLow, LONG boundHigh, LONG strip) {
    if (a.Moving()) {
        if (strip <= 0) {
            if (a.high > boundHigh) Shift(a, boundHigh - a.high);
            if (a.low < boundLow) Shift(a, boundLow - a.low);
        } else {
            if (a.high < boundLow + strip) Shift(a, boundLow + strip - a.high);
            if (a.low > boundHigh - strip) Shift(a, boundHigh - strip - a.low);
        }
    } else if (a.lowMoves) {
        a.low = std::clamp(a.low, boundLow, std::max(boundLow, a.high));
    } else if (a.highMoves) {
        a.high = std::clamp(a.high, std::min(boundHigh, a.low), boundHigh);
    }
}

}  // namespace

RECTL TrackedRect(const TRACKINFO& info, const RECTL& start, LONG dx, LONG dy) {
    Axis x{start.xLeft, start.xRight, (info.fs & TF_LEFT) != 0, (info.fs & TF_RIGHT) != 0};
    Axis y{start.yBottom, start.yTop, (info.fs & TF_BOTTOM) != 0, (info.fs & TF_TOP) != 0};
    Shift(x, dx);
    Shift(y, dy);
    if (info.fs & TF_GRID) {
        SnapToGrid(x, info.cxGrid);
        SnapToGrid(y, info.cyGrid);
    }
    LimitSize(x, info.ptlMinTrackSize.x, info.ptlMaxTrackSize.x);
    LimitSize(y, info.ptlMinTrackSize.y, info.ptlMaxTrackSize.y);
    if (info.fs & (TF_ALLINBOUNDARY | TF_PARTINBOUNDARY)) {
        const bool all = (info.fs & TF_ALLINBOUNDARY) != 0;
        KeepInside(x, info.rclBoundary.xLeft, info.rclBoundary.xRight, all ? 0 : std::max<LONG>(info.cxBorder, 1));
        KeepInside(y, info.rclBoundary.yBottom, info.rclBoundary.yTop, all ? 0 : std::max<LONG>(info.cyBorder, 1));
    }
    return RECTL{x.low, y.low, x.high, y.high};
}

}  // namespace pm::win
