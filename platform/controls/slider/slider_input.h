// What the user does to a slider: dragging the arm, stepping along the shaft, keys.
#pragma once

#include "slider_data.h"

namespace pm::ctl {

MRESULT SliderButtonDown(HWND hwnd, SliderData& data, MPARAM mp1);
MRESULT SliderPointerMoved(HWND hwnd, SliderData& data, MPARAM mp1, MPARAM mp2);
MRESULT SliderButtonUp(HWND hwnd, SliderData& data);
void SliderRepeatStep(HWND hwnd, SliderData& data);   // the shaft's repeat timer
MRESULT SliderChar(HWND hwnd, SliderData& data, MPARAM mp1, MPARAM mp2);
// Ends a drag or a stepping run early (the slider was disabled); the owner hears of a drag
// that moved the arm.
void SliderCancelTracking(HWND hwnd, SliderData& data);

constexpr ULONG kSliderRepeatTimer = 1;

}  // namespace pm::ctl
