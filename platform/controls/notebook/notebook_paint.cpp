/*
 * Paints a notebook from back to front, with layout and colours worked out anew for each paint.
 * The sheets behind and the tabs not on top come first, then the body covers what reaches under
 * it, followed by binding and status line. The tab on top is drawn last, because it has to wipe
 * out a piece of the body's edge to look joined to the page. Changing this order would leave edges
 * showing that are meant to be covered.
 */
#include "notebook_paint.h"

#include <algorithm>
#include <cmath>

#include "notebook_layout.h"
#include "paint.h"
#include "vector_shapes.h"

namespace pm::ctl {
namespace {

constexpr double kTabRounding = 5;
constexpr LONG kSpiralPitch = 12;   // pels between the rings of a spiral binding
constexpr LONG kStatusIndent = 6;

struct Palette {
    std::uint32_t background;   // around the notebook
    std::uint32_t page;
    std::uint32_t tab;          // tabs not on top
    std::uint32_t edge;
    std::uint32_t ink;
    std::uint32_t accent;
};

std::uint32_t Resolve(const std::optional<NotebookColor>& color, std::uint32_t fallback) {
    if (!color) return fallback;
    // An index is looked up among the system colours; a direct value keeps its low 24 bits, so
    // 0xFF112233 becomes 0x112233.
    return color->isIndex ? SysRgb(color->value) : static_cast<std::uint32_t>(color->value) & 0xFFFFFF;
}

// A tab colour that was not set is derived from the page colour and so follows it. A disabled
// notebook gets a softer edge and the dark button colour as ink, whatever foreground was set.
Palette PaletteOf(HWND hwnd, const NotebookData& data) {
    Palette p;
    p.background = PresRgb(hwnd, PP_BACKGROUNDCOLOR, SYSCLR_DIALOGBACKGROUND);
    p.page = PageRgb(data);
    const std::uint32_t dark = SysRgb(SYSCLR_BUTTONDARK);
    p.tab = Resolve(data.tabColor, Blend(p.page, dark, 0.18));
    const bool enabled = WinIsWindowEnabled(hwnd);
    p.edge = enabled ? dark : Blend(dark, p.page, 0.5);
    p.ink = enabled ? PresRgb(hwnd, PP_FOREGROUNDCOLOR, SYSCLR_WINDOWTEXT) : dark;
    p.accent = SysRgb(SYSCLR_HILITEBACKGROUND);
    return p;
}

// A box whose right-hand corners are rounded by `radius`; its left edge reaches past the
// rectangle, so that a tab joins the page flush.
Distance TabShape(const RECTL& r, double radius) {
    // With radius 5 and xLeft 100 the shape starts at 94, so its left corners have straightened
    // out at 99, before the tab begins.
    const double left = r.xLeft - radius - 1, right = r.xRight, bottom = r.yBottom, top = r.yTop;
    const double cx = (left + right) / 2, cy = (bottom + top) / 2;
    const double hx = (right - left) / 2 - radius, hy = (top - bottom) / 2 - radius;
    // The distance is negative inside, 0 on the edge and positive outside. For a half width of 30
    // and radius 5, hx is 25; a point 30 right of the centre has qx 5, and 5 - 5 gives 0. The
    // values are captured by copy, so the function may outlive r.
    return [=](PointF p) {
        const double qx = std::abs(p.x - cx) - hx, qy = std::abs(p.y - cy) - hy;
        const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
        return outside + std::min(std::max(qx, qy), 0.0) - radius;
    };
}

void PaintTab(HPS hps, const RECTL& tab, double radius, std::uint32_t fill, std::uint32_t edge) {
    const Distance outer = TabShape(tab, radius);
    // The fill is a pel smaller at the top, right and bottom, which leaves the edge colour as a
    // border there; the left side stays open towards the page. The radius shrinks along, from 5 to
    // 4, and stays 0 for square tabs.
    const RECTL inside{tab.xLeft, tab.yBottom + 1, tab.xRight - 1, tab.yTop - 1};
    PaintShape(hps, tab, edge, outer);
    PaintShape(hps, tab, fill, TabShape(inside, std::max(0.0, radius - 1)));
}

// Rings from the binding through holes near the page's edge, left of the page area.
void PaintSpiral(HPS hps, const NotebookLayout& layout, const Palette& p) {
    const RECTL& b = layout.binding;
    const double holeX = layout.body.xLeft + (layout.pageArea.xLeft - layout.body.xLeft) / 2.0;
    // Half a pitch is left free at both ends: a body from 2 to 198 gets rings at 192, 180 and so
    // on down to 12.
    for (LONG y = layout.body.yTop - kSpiralPitch / 2; y > layout.body.yBottom + kSpiralPitch / 2; y -= kSpiralPitch) {
        const PointF hole{holeX, y + 0.5};
        PaintShape(hps, layout.body, Blend(p.page, p.edge, 0.7), Circle(hole, 1.6));
        const RECTL ringBox{b.xLeft, y - 4, layout.pageArea.xLeft, y + 5};
        PaintShape(hps, ringBox, p.edge, Capsule({b.xLeft + 2.0, y - 1.5}, hole, 1.1));
    }
}

void PaintBinding(HPS hps, HWND hwnd, const NotebookLayout& layout, const Palette& p) {
    if (WinQueryWindowULong(hwnd, QWL_STYLE) & BKS_SPIRALBIND) {
        PaintSpiral(hps, layout, p);
        return;
    }
    const RECTL& b = layout.binding;
    Fill(hps, b, Blend(p.page, p.edge, 0.45));
    // One pel wider than the binding, so its right line falls on the body's left edge instead of
    // beside it.
    Outline(hps, {b.xLeft, b.yBottom, b.xRight + 1, b.yTop}, p.edge);
}

void PaintBackPages(HPS hps, const NotebookLayout& layout, const Palette& p) {
    // The farthest sheet goes first and the nearer one covers it. With a step of 3, sheet 2 lies 6
    // pels right and down, sheet 1 lies 3.
    for (int k = layout.backPages; k >= 1; --k) {
        const LONG d = k * layout.backPageStep;
        const RECTL sheet{layout.body.xLeft + d, layout.body.yBottom - d, layout.body.xRight + d, layout.body.yTop - d};
        Fill(hps, sheet, Blend(p.page, p.edge, 0.08 * k));
        Outline(hps, sheet, Blend(p.edge, p.page, 0.2));
    }
}

void PaintTabText(HPS hps, const std::string& text, const RECTL& tab, std::uint32_t ink) {
    RECTL box = Inset(tab, 3, 1);
    WinDrawText(hps, static_cast<LONG>(text.size()), text.data(), &box, static_cast<LONG>(ink), 0,
                DT_CENTER | DT_VCENTER | DT_MNEMONIC);
}

void PaintStatus(HPS hps, HWND hwnd, const NotebookLayout& layout, const NotebookPage* top, const Palette& p) {
    const RECTL& s = layout.status;
    // The separator lies in the row LayoutOf leaves free between status line and page area. It is
    // drawn even when there is no status text.
    Fill(hps, {s.xLeft + 4, s.yTop, s.xRight - 4, s.yTop + 1}, Blend(p.edge, p.page, 0.5));
    if (!top || !(top->attributes & BKA_STATUSTEXTON) || top->statusText.empty()) return;
    const ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
    // Centring wins when both style bits are set; with neither, the text is at the left.
    const ULONG align = (style & BKS_STATUSTEXTCENTER) ? DT_CENTER : (style & BKS_STATUSTEXTRIGHT) ? DT_RIGHT : DT_LEFT;
    RECTL box = Inset(s, kStatusIndent, 0);
    WinDrawText(hps, static_cast<LONG>(top->statusText.size()), top->statusText.data(), &box, static_cast<LONG>(p.ink), 0,
                align | DT_VCENTER);
}

}  // namespace

void RedrawNotebook(HWND hwnd) { WinInvalidateRect(hwnd, nullptr, FALSE); }

std::uint32_t PageRgb(const NotebookData& data) { return Resolve(data.pageColor, SysRgb(SYSCLR_DIALOGBACKGROUND)); }

void PaintNotebook(HWND hwnd, const NotebookData& data) {
    const PaintScope paint(hwnd);
    if (!paint) return;
    const HPS hps = paint.Ps();
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    const NotebookLayout layout = LayoutOf(hwnd, data);
    const Palette p = PaletteOf(hwnd, data);
    const double radius = (WinQueryWindowULong(hwnd, QWL_STYLE) & BKS_ROUNDEDTABS) ? kTabRounding : 0;
    Fill(hps, r, p.background);
    PaintBackPages(hps, layout, p);

    const NotebookPage* top = data.Find(data.top);
    for (std::size_t i = 0; i < data.pages.size(); ++i) {
        const NotebookPage& page = data.pages[i];
        // The tab on top is left for the end, after the body.
        if (!page.HasTab() || page.id == data.top) continue;
        PaintTab(hps, layout.tabs[i], radius, p.tab, p.edge);
        PaintTabText(hps, page.tabText, layout.tabs[i], p.ink);
    }

    Fill(hps, layout.body, p.page);
    Outline(hps, layout.body, p.edge);
    PaintBinding(hps, hwnd, layout, p);
    PaintStatus(hps, hwnd, layout, top, p);

    if (top && top->HasTab()) {
        const RECTL& tab = layout.tabs[static_cast<std::size_t>(data.IndexOf(data.top))];
        // The tab on top is part of the page: a bridge over the page's edge and the pages behind.
        PaintTab(hps, tab, radius, p.page, p.edge);
        // With the body ending at 232 and the tab starting at 238, this fills 231 to 239: the
        // body's edge, the sheets behind and the tab's first column. The two rows after it carry
        // the tab's upper and lower border across the same gap.
        Fill(hps, {layout.body.xRight - 1, tab.yBottom + 1, tab.xLeft + 1, tab.yTop - 1}, p.page);
        Fill(hps, {layout.body.xRight - 1, tab.yTop - 1, tab.xLeft, tab.yTop}, p.edge);
        Fill(hps, {layout.body.xRight - 1, tab.yBottom, tab.xLeft, tab.yBottom + 1}, p.edge);
        PaintTabText(hps, top->tabText, tab, p.ink);
        if (data.focused) Outline(hps, Inset(tab, 3, 3), p.accent);
    }
}

}  // namespace pm::ctl
