#include <algorithm>

#include "mouse_params.h"
#include "relations.h"
#include "slider_input.h"

namespace pm::ctl {
namespace {

constexpr ULONG kRepeatDelayMs = 400;   // before a held click on the shaft steps again
constexpr ULONG kRepeatRateMs = 50;

// Puts the arm at `position` (kept within the scale); true when it moved.
bool MoveArm(HWND hwnd, SliderData& data, int position) {
    position = std::clamp(position, 0, data.increments - 1);
    if (position == data.position) return false;
    data.position = position;
    RedrawSlider(hwnd);
    return true;
}

// Tells the owner. The owner may destroy the slider: false then, and `data` is gone.
bool Notify(HWND hwnd, USHORT code, int position) { return NotifyOwner(hwnd, code, MPFROMLONG(position)); }

// -1 or +1 while the pointer is left or right of the arm, 0 over it.
int SideOfArm(HWND hwnd, const SliderData& data, LONG x) {
    const RECTL arm = GeometryOf(hwnd, data).ArmRect(data, data.position);
    if (x < arm.xLeft) return -1;
    if (x >= arm.xRight) return 1;
    return 0;
}

void StopTracking(HWND hwnd, SliderData& data) {
    if (data.track == SliderData::Track::Shaft) WinStopTimer(WinQueryAnchorBlock(hwnd), hwnd, kSliderRepeatTimer);
    data.track = SliderData::Track::None;
    if (WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    RedrawSlider(hwnd);
}

// One step towards the pointer, told to the owner; false when the slider is gone.
bool StepTowards(HWND hwnd, SliderData& data, int direction) {
    if (!MoveArm(hwnd, data, data.position + direction)) return true;
    return Notify(hwnd, SLN_CHANGE, data.position);
}

bool Inside(HWND hwnd, POINTL p) {
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    return p.x >= r.xLeft && p.x < r.xRight && p.y >= r.yBottom && p.y < r.yTop;
}

}  // namespace

MRESULT SliderButtonDown(HWND hwnd, SliderData& data, MPARAM mp1) {
    if (!WinIsWindowEnabled(hwnd)) return nullptr;
    WinSetFocus(HWND_DESKTOP, hwnd);
    if (!WinIsWindow(NULLHANDLE, hwnd)) return nullptr;
    const POINTL p = PointOf(mp1);
    const int side = SideOfArm(hwnd, data, p.x);
    WinSetCapture(HWND_DESKTOP, hwnd);
    if (side == 0) {
        data.track = SliderData::Track::Arm;
        data.grabOffset = p.x - GeometryOf(hwnd, data).CentreOf(data, data.position);
        data.dragStart = data.position;
        RedrawSlider(hwnd);
        return MRFROMLONG(TRUE);
    }
    data.track = SliderData::Track::Shaft;
    data.pointerX = p.x;
    WinStartTimer(WinQueryAnchorBlock(hwnd), hwnd, kSliderRepeatTimer, kRepeatDelayMs);
    StepTowards(hwnd, data, side);
    return MRFROMLONG(TRUE);
}

MRESULT SliderPointerMoved(HWND hwnd, SliderData& data, MPARAM mp1, MPARAM mp2) {
    const POINTL p = PointOf(mp1);
    if (data.track == SliderData::Track::Shaft) {
        data.pointerX = Inside(hwnd, p) ? p.x : -1;
    } else if (data.track == SliderData::Track::Arm) {
        const int position = GeometryOf(hwnd, data).PositionAt(data, p.x - data.grabOffset);
        if (MoveArm(hwnd, data, position) && !Notify(hwnd, SLN_SLIDERTRACK, position)) return MRFROMLONG(TRUE);
    }
    return WinDefWindowProc(hwnd, WM_MOUSEMOVE, mp1, mp2);
}

MRESULT SliderButtonUp(HWND hwnd, SliderData& data) {
    if (data.track == SliderData::Track::None) return nullptr;
    SliderCancelTracking(hwnd, data);
    return MRFROMLONG(TRUE);
}

void SliderRepeatStep(HWND hwnd, SliderData& data) {
    if (data.track != SliderData::Track::Shaft) {
        WinStopTimer(WinQueryAnchorBlock(hwnd), hwnd, kSliderRepeatTimer);
        return;
    }
    WinStartTimer(WinQueryAnchorBlock(hwnd), hwnd, kSliderRepeatTimer, kRepeatRateMs);
    // The pointer away from the slider, or over the arm: the run waits.
    if (data.pointerX < 0) return;
    if (const int side = SideOfArm(hwnd, data, data.pointerX)) StepTowards(hwnd, data, side);
}

MRESULT SliderChar(HWND hwnd, SliderData& data, MPARAM mp1, MPARAM mp2) {
    const CHARMSG key = CHARMSGFROMMP(mp1, mp2);
    if (!(key.fs & KC_VIRTUALKEY) || (key.fs & (KC_CTRL | KC_ALT))) return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
    int target = 0;
    switch (key.vkey) {
    case VK_LEFT: target = data.position - 1; break;
    case VK_RIGHT: target = data.position + 1; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = data.increments - 1; break;
    default: return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
    }
    // The keys wait while button 1 holds the arm.
    if ((key.fs & KC_KEYUP) || data.track != SliderData::Track::None) return MRFROMLONG(TRUE);
    if (MoveArm(hwnd, data, target)) Notify(hwnd, SLN_CHANGE, data.position);
    return MRFROMLONG(TRUE);
}

void SliderCancelTracking(HWND hwnd, SliderData& data) {
    const bool dragged = data.track == SliderData::Track::Arm && data.position != data.dragStart;
    StopTracking(hwnd, data);
    if (dragged) Notify(hwnd, SLN_CHANGE, data.position);
}

}  // namespace pm::ctl
