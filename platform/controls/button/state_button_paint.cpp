/*
 * Paints a check box or radio button in one pass: background, mark, text, then the focus frame.
 * ColorsOf settles the mark's three colours from the state first, so the two mark painters deal
 * with shape alone.
 */
#include <algorithm>
#include <string>

#include "glyphs.h"
#include "paint.h"
#include "state_button.h"
#include "vector_shapes.h"
#include "window_text.h"

namespace pm::ctl {
namespace {

constexpr LONG kMarkSize = 13;   // the box or circle
constexpr LONG kTextGap = 6;     // between it and the text

struct MarkColors {
    std::uint32_t edge;
    std::uint32_t fill;
    std::uint32_t sign;   // the check mark or the dot
};

// A checked button is filled with the accent colour, as a chosen menu item is; pressed, it
// darkens.
MarkColors ColorsOf(const ButtonData& data, bool enabled, std::uint32_t background) {
    const std::uint32_t dark = SysRgb(SYSCLR_BUTTONDARK);
    const std::uint32_t field = SysRgb(SYSCLR_WINDOW);
    const std::uint32_t accent = SysRgb(SYSCLR_HILITEBACKGROUND);
    if (!enabled) {
        // Disabled marks use the half-way tone between edge and background. A checked one is
        // filled with it and its sign takes the background colour, so the sign looks cut out.
        const std::uint32_t faint = Blend(dark, background, 0.5);
        return {faint, data.checked ? faint : background, background};
    }
    if (data.checked) {
        const std::uint32_t fill = data.pressed ? Blend(accent, 0x000000, 0.25) : accent;
        return {fill, fill, SysRgb(SYSCLR_HILITEFOREGROUND)};
    }
    // The sign colour is not used here, as an unchecked mark draws no sign.
    return {dark, data.pressed ? Blend(field, dark, 0.3) : field, field};
}

void PaintBox(HPS hps, const RECTL& box, const MarkColors& c, bool checked) {
    // The edge is what remains of the first fill once the second, one pixel smaller on each side,
    // covers the middle.
    Fill(hps, box, c.edge);
    Fill(hps, Inset(box, 1, 1), c.fill);
    if (checked) DrawCheckMark(hps, Inset(box, 1, 1), c.sign);
}

void PaintRound(HPS hps, const RECTL& box, const MarkColors& c, bool checked) {
    // A box of 13 has radius 6.5: the edge circle gets 6.3, the fill 5.3, leaving a ring one pixel
    // wide, and the dot 2.34. The box has to be square, as the width alone gives the radius and
    // centre.
    const double radius = (box.xRight - box.xLeft) / 2.0;
    const PointF centre{box.xLeft + radius, box.yBottom + radius};
    PaintShape(hps, box, c.edge, Circle(centre, radius - 0.2));
    PaintShape(hps, box, c.fill, Circle(centre, radius - 1.2));
    if (checked) PaintShape(hps, box, c.sign, Circle(centre, radius * 0.36));
}

// The focus: a dotted accent frame around the text.
void PaintFocus(HPS hps, const std::string& text, const RECTL& textRect) {
    RECTL extent = textRect;
    // DT_QUERYEXTENT draws nothing and shrinks the rectangle to the text; the other flags match
    // those of the real drawing, so the frame fits it.
    WinDrawText(hps, static_cast<LONG>(text.size()), text.data(), &extent, 0, 0, DT_LEFT | DT_VCENTER | DT_MNEMONIC | DT_QUERYEXTENT);
    if (extent.xRight <= extent.xLeft) return;
    GpiSetLineType(hps, LINETYPE_DOT);
    GpiSetColor(hps, static_cast<LONG>(SysRgb(SYSCLR_HILITEBACKGROUND)));
    // The frame stands a little off the text but is held inside the text area. GpiBox draws on its
    // corner points, while the right and top of a rectangle are already outside, hence the -1.
    const POINTL from{extent.xLeft - 2, std::max(textRect.yBottom, extent.yBottom - 1)};
    const POINTL to{std::min(textRect.xRight - 1, extent.xRight + 1), std::min(textRect.yTop - 1, extent.yTop)};
    GpiMove(hps, &from);
    GpiBox(hps, DRO_OUTLINE, &to, 0, 0);
    // Put back so later drawing in this presentation space is not dotted.
    GpiSetLineType(hps, LINETYPE_DEFAULT);
}

}  // namespace

// The box or circle at the left, centred on the height, then the text.
void PaintStateButton(HWND hwnd, const ButtonData& data) {
    const PaintScope paint(hwnd);
    if (!paint) return;
    const HPS hps = paint.Ps();
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    const bool enabled = WinIsWindowEnabled(hwnd);
    const std::uint32_t background = PresRgb(hwnd, PP_BACKGROUNDCOLOR, SYSCLR_DIALOGBACKGROUND);
    Fill(hps, r, background);

    // A window lower than 13 pixels shrinks the mark to its height. At height 20 the mark starts
    // at (20 - 13) / 2 = 3 and ends at 16.
    const LONG size = std::min(kMarkSize, r.yTop - r.yBottom);
    const LONG bottom = r.yBottom + (r.yTop - r.yBottom - size) / 2;
    const RECTL box{r.xLeft + 1, bottom, r.xLeft + 1 + size, bottom + size};
    const MarkColors colors = ColorsOf(data, enabled, background);
    if (IsRadioKind(WinQueryWindowULong(hwnd, QWL_STYLE))) {
        PaintRound(hps, box, colors, data.checked);
    } else {
        PaintBox(hps, box, colors, data.checked);
    }

    const std::string text = WindowText(hwnd);
    // With the left edge at 0 the mark covers 1 to 14 and the text starts at 20, which leaves room
    // for the focus frame at 18.
    const RECTL textRect{box.xRight + kTextGap, r.yBottom, r.xRight, r.yTop};
    // A copy is drawn with, so PaintFocus measures from the unchanged rectangle.
    RECTL drawn = textRect;
    const std::uint32_t ink = enabled ? PresRgb(hwnd, PP_FOREGROUNDCOLOR, SYSCLR_WINDOWTEXT) : SysRgb(SYSCLR_BUTTONDARK);
    WinDrawText(hps, static_cast<LONG>(text.size()), text.data(), &drawn, static_cast<LONG>(ink), 0, DT_LEFT | DT_VCENTER | DT_MNEMONIC);
    if (WinQueryFocus(HWND_DESKTOP) == hwnd && !text.empty()) PaintFocus(hps, text, textRect);
}

}  // namespace pm::ctl
