/*
 * Turns a slider's window size and scale into pel coordinates, and converts between positions and
 * x. The layout is computed afresh from the window on each call and nothing is cached, so
 * painting, hit testing and messages agree as long as they pass the same record. Both conversions
 * share the same origin and travel.
 */
#include <algorithm>
#include <cmath>

#include "slider_data.h"

namespace pm::ctl {
namespace {

constexpr LONG kMargin = 2;        // room for the arm's focus outline at the ends
constexpr LONG kArmWidth = 11;
constexpr LONG kArmMinHeight = 10;
constexpr LONG kArmMaxHeight = 22;
constexpr LONG kShaftBreadth = 5;
constexpr LONG kShaftOverhang = 3; // the groove reaches a little past the end positions

}  // namespace

SliderGeometry GeometryOf(HWND hwnd, const SliderData& data) {
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    const LONG cx = r.xRight - r.xLeft, cy = r.yTop - r.yBottom;
    SliderGeometry g;
    g.armWidth = kArmWidth;
    // A height of 40 gives an arm of 22; a height of 8 still gives 10, which overhangs the window
    // by one pel at each end.
    const LONG armHeight = std::clamp<LONG>(cy - 2 * kMargin, kArmMinHeight, kArmMaxHeight);
    g.armBottom = (cy - armHeight) / 2;
    g.armTop = g.armBottom + armHeight;
    g.first = kMargin + kArmWidth / 2;
    const LONG usable = std::max<LONG>(0, cx - 2 * kMargin - kArmWidth);
    // Spacing 20 with 11 increments asks for 200 pels, but a window 115 wide leaves 100. A single
    // position keeps the length at 0.
    if (data.increments > 1) g.length = data.spacing > 0 ? std::min<LONG>(data.spacing * (data.increments - 1), usable) : usable;
    const LONG shaftBottom = (cy - kShaftBreadth) / 2;
    g.shaft = {g.first - kShaftOverhang, shaftBottom, g.first + g.length + kShaftOverhang + 1, shaftBottom + kShaftBreadth};
    return g;
}

LONG SliderGeometry::CentreOf(const SliderData& data, int position) const {
    if (data.increments < 2) return first;
    // Scaling the whole distance and rounding once puts the last position exactly at first +
    // length.
    return first + static_cast<LONG>(std::lround(static_cast<double>(position) * length / (data.increments - 1)));
}

RECTL SliderGeometry::ArmRect(const SliderData& data, int position) const {
    const LONG left = CentreOf(data, position) - armWidth / 2;
    return {left, armBottom, left + armWidth, armTop};
}

int SliderGeometry::PositionAt(const SliderData& data, LONG x) const {
    // Without travel there is nothing to divide by, and position 0 is the answer.
    if (data.increments < 2 || length <= 0) return 0;
    const long nearest = std::lround(static_cast<double>(x - first) * (data.increments - 1) / length);
    return static_cast<int>(std::clamp<long>(nearest, 0, data.increments - 1));
}

}  // namespace pm::ctl
