#include "paint.h"
#include "slider_data.h"
#include "vector_shapes.h"

namespace pm::ctl {

void RedrawSlider(HWND hwnd) { WinInvalidateRect(hwnd, nullptr, FALSE); }

// A groove in the field colour, filled with the accent colour up to the arm; the arm looks
// like a push button and, as a focused push button, is outlined in the accent colour.
void PaintSlider(HWND hwnd, const SliderData& data) {
    const PaintScope paint(hwnd);
    if (!paint) return;
    const HPS hps = paint.Ps();
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    const bool enabled = WinIsWindowEnabled(hwnd);
    const std::uint32_t background = PresRgb(hwnd, PP_BACKGROUNDCOLOR, SYSCLR_DIALOGBACKGROUND);
    const std::uint32_t dark = SysRgb(SYSCLR_BUTTONDARK);
    const std::uint32_t accent = SysRgb(SYSCLR_HILITEBACKGROUND);
    const std::uint32_t edge = enabled ? dark : Blend(dark, background, 0.5);
    Fill(hps, r, background);

    const SliderGeometry g = GeometryOf(hwnd, data);
    const LONG centre = g.CentreOf(data, data.position);
    Fill(hps, g.shaft, enabled ? SysRgb(SYSCLR_WINDOW) : background);
    RECTL done = Inset(g.shaft, 1, 1);
    done.xRight = centre;
    if (done.xRight > done.xLeft) Fill(hps, done, enabled ? accent : Blend(dark, background, 0.4));
    Outline(hps, g.shaft, edge);

    const RECTL arm = g.ArmRect(data, data.position);
    const std::uint32_t face = SysRgb(SYSCLR_BUTTONMIDDLE);
    std::uint32_t armFill = Blend(face, 0xFFFFFF, 0.35);
    if (!enabled) armFill = background;
    else if (data.track == SliderData::Track::Arm) armFill = Blend(face, dark, 0.35);
    Fill(hps, Inset(arm, 1, 1), armFill);
    const bool focusLook = data.focused && enabled;
    Outline(hps, arm, focusLook ? accent : edge);
    if (focusLook) Outline(hps, Inset(arm, 1, 1), accent);
    // A grip line down the middle of the arm.
    const LONG mid = (arm.xLeft + arm.xRight) / 2;
    Fill(hps, {mid, arm.yBottom + 4, mid + 1, arm.yTop - 4}, edge);
}

}  // namespace pm::ctl
