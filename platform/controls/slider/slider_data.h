// The record of a slider and where its parts lie.
#pragma once

#include "pm/slider.h"

namespace pm::ctl {

struct SliderData {
    int increments = 1;   // positions 0 .. increments - 1
    LONG spacing = 0;     // pels between positions; 0: spread over the width
    int position = 0;
    bool focused = false;

    // Button 1 is down on the slider (the pointer is captured).
    enum class Track { None, Arm, Shaft } track = Track::None;
    LONG grabOffset = 0;   // Arm: the pointer's x less the arm's centre when it was grabbed
    int dragStart = 0;     // Arm: the position the drag began at
    LONG pointerX = 0;     // Shaft: where the pointer is, to step towards
};

struct SliderGeometry {
    LONG first = 0;    // x of the arm's centre at position 0
    LONG length = 0;   // pels from position 0 to the last position
    RECTL shaft;       // the groove the arm runs in
    LONG armWidth = 0;
    LONG armBottom = 0;
    LONG armTop = 0;

    LONG CentreOf(const SliderData& data, int position) const;
    RECTL ArmRect(const SliderData& data, int position) const;
    // The position whose centre is nearest to x.
    int PositionAt(const SliderData& data, LONG x) const;
};

SliderGeometry GeometryOf(HWND hwnd, const SliderData& data);

// The one place a slider is invalidated.
void RedrawSlider(HWND hwnd);
void PaintSlider(HWND hwnd, const SliderData& data);

}  // namespace pm::ctl
