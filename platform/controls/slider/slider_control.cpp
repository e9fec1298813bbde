// WC_SLIDER: the window procedure, creation from SLDCDATA, and the SLM_ messages.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

#include "control_classes.h"
#include "control_data.h"
#include "slider_input.h"

namespace pm::ctl {
namespace {

// The scale of the control data; false when there is none or it has no positions.
bool ReadScale(const void* controlData, SliderData& data) {
    if (!controlData) return false;
    SLDCDATA scale{};
    // The size is copied on its own first, because a caller may pass a structure shorter than
    // SLDCDATA and only cbSize says how many bytes can be read.
    std::memcpy(&scale.cbSize, controlData, sizeof scale.cbSize);
    // The size must reach past both scale 1 fields, the only ones used here; the scale 2 fields
    // may be absent and then stay zero.
    if (scale.cbSize < offsetof(SLDCDATA, usScale2Increments)) return false;
    std::memcpy(&scale, controlData, std::min<std::size_t>(scale.cbSize, sizeof scale));
    if (scale.usScale1Increments == 0) return false;
    data.increments = scale.usScale1Increments;
    data.spacing = scale.usScale1Spacing;
    return true;
}

// Answering TRUE to WM_CREATE refuses the window, so a slider without a usable scale never comes
// into being. The record then dies with the unique_ptr; otherwise it is handed to AttachData.
MRESULT Create(HWND hwnd, MPARAM controlData) {
    auto data = std::make_unique<SliderData>();
    if (!ReadScale(PVOIDFROMMP(controlData), *data)) return MRFROMLONG(TRUE);
    return MRFROMLONG(AttachData(hwnd, std::move(data)) ? FALSE : TRUE);
}

// Sets the position from the program. Values outside the scale are refused, not clamped as the
// keys' are, and the owner gets no notification of the change.
MRESULT SetInfo(HWND hwnd, SliderData& data, MPARAM mp1, MPARAM mp2) {
    if (SHORT1FROMMP(mp1) != SMA_SLIDERARMPOSITION) return MRFROMLONG(FALSE);
    int position = 0;
    switch (SHORT2FROMMP(mp1)) {
    // Read as signed, so 0xFFFF becomes -1 and fails the range check below.
    case SMA_INCREMENTVALUE: position = static_cast<SHORT>(SHORT1FROMMP(mp2)); break;
    case SMA_RANGEVALUE: {
        const SliderGeometry g = GeometryOf(hwnd, data);
        const auto offset = static_cast<SHORT>(SHORT1FROMMP(mp2));
        if (offset < 0 || offset > g.length) return MRFROMLONG(FALSE);
        // The offset counts pels from position 0 and snaps to the nearest position: with 11
        // increments over 100 pels, 34 gives position 3.
        position = g.PositionAt(data, g.first + offset);
        break;
    }
    default: return MRFROMLONG(FALSE);
    }
    if (position < 0 || position >= data.increments) return MRFROMLONG(FALSE);
    if (position != data.position) {
        data.position = position;
        RedrawSlider(hwnd);
    }
    return MRFROMLONG(TRUE);
}

MRESULT QueryInfo(HWND hwnd, const SliderData& data, MPARAM mp1) {
    if (SHORT1FROMMP(mp1) != SMA_SLIDERARMPOSITION) return nullptr;
    switch (SHORT2FROMMP(mp1)) {
    case SMA_INCREMENTVALUE: return MRFROMLONG(data.position);
    case SMA_RANGEVALUE: {
        const SliderGeometry g = GeometryOf(hwnd, data);
        // The low word is the arm's offset from position 0, the high word the full travel:
        // position 3 of 11 over 100 pels answers 30 and 100.
        return MRFROM2SHORT(static_cast<USHORT>(g.CentreOf(data, data.position) - g.first), static_cast<USHORT>(g.length));
    }
    default: return nullptr;
    }
}

void FocusChanged(HWND hwnd, SliderData& data, bool receiving) {
    data.focused = receiving;
    RedrawSlider(hwnd);
}

// Disabling in mid-press must release the capture and stop the timer. The cancel redraws by
// itself, before it tells the owner.
void EnableChanged(HWND hwnd, SliderData& data, bool enabled) {
    if (!enabled && data.track != SliderData::Track::None) {
        SliderCancelTracking(hwnd, data);
        return;   // the owner may have destroyed the slider
    }
    RedrawSlider(hwnd);
}

MRESULT SliderWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // Creation comes before the lookup because the record does not exist until Create attaches it.
    if (msg == WM_CREATE) return Create(hwnd, mp1);
    SliderData* data = DataOf<SliderData>(hwnd);
    if (!data) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
    case WM_DESTROY: DetachData<SliderData>(hwnd); return nullptr;
    case WM_PAINT: PaintSlider(hwnd, *data); return nullptr;
    case WM_BUTTON1DOWN:
    // A double click counts as another press, so fast clicking on the shaft loses no steps.
    case WM_BUTTON1DBLCLK: return SliderButtonDown(hwnd, *data, mp1);
    case WM_MOUSEMOVE: return SliderPointerMoved(hwnd, *data, mp1, mp2);
    case WM_BUTTON1UP: return SliderButtonUp(hwnd, *data);
    case WM_TIMER:
        if (SHORT1FROMMP(mp1) != kSliderRepeatTimer) return WinDefWindowProc(hwnd, msg, mp1, mp2);
        SliderRepeatStep(hwnd, *data);
        return nullptr;
    case WM_CHAR: return SliderChar(hwnd, *data, mp1, mp2);
    case WM_SETFOCUS: FocusChanged(hwnd, *data, SHORT1FROMMP(mp2) != 0); return nullptr;
    case WM_ENABLE: EnableChanged(hwnd, *data, SHORT1FROMMP(mp1) != 0); return nullptr;
    case WM_PRESPARAMCHANGED: RedrawSlider(hwnd); return nullptr;
    case SLM_SETSLIDERINFO: return SetInfo(hwnd, *data, mp1, mp2);
    case SLM_QUERYSLIDERINFO: return QueryInfo(hwnd, *data, mp1);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

// The layout follows from the window size, so CS_SIZEREDRAW has the whole slider repainted when
// that changes.
void RegisterSliderClass() { WinRegisterClass(NULLHANDLE, WC_SLIDER, SliderWndProc, CS_SIZEREDRAW, kControlWords); }

}  // namespace pm::ctl
